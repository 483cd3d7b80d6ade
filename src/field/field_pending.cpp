// The field's music stream and widescreen view are not built yet.
#include "field/field_host.h"
#include "field/field_music.h"

void sov_native_field_music_drain(void) {}
int sov_native_field_widescreen_begin_frame(void) { return 0; }
void sov_native_field_widescreen_end(void) {}
