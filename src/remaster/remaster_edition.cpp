/*
 * Both functions branch on SOV_JP, for the default text language and for revised text support.
 */
#include "remaster/remaster_edition.h"

#include "remaster/remaster.h"

int sov_remaster_default_language(void) { return SOV_JP ? SOV_REMASTER_TEXT_JAPANESE : SOV_REMASTER_TEXT_ENGLISH; }

void sov_remaster_edition_initialize(void) {
    if (SOV_JP) sov_native_remaster_set_text_supported(0);
}
