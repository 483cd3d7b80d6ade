// The text table lookups. Callers ask before every string read, so the answer must be cheap and
// stable: the game's own table while the revised text is off, else the rebuilt copy, which is
// cached per language and source.
#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_text.h"

namespace {

const void* lookup(SovRemasterTextTable table, const void* source) {
    if (!source) return nullptr;
    const int language = sov_native_remaster_text_in_use();
    if (language == SOV_REMASTER_TEXT_PS1) return source;
    const void* copy = sov_remaster_text_table(table, source, language);
    return copy ? copy : source;
}

}  // namespace

const void* sov_native_text_menu(const void* resources) { return lookup(SOV_REMASTER_TABLE_MENU, resources); }
const void* sov_native_text_shop(const void* resources) { return lookup(SOV_REMASTER_TABLE_SHOP, resources); }
const void* sov_native_text_gosub(const void* resources) { return lookup(SOV_REMASTER_TABLE_GOSUB, resources); }
const void* sov_native_text_field_ui(const void* table) { return lookup(SOV_REMASTER_TABLE_FIELD_UI, table); }
const void* sov_native_text_card(const void* table) { return lookup(SOV_REMASTER_TABLE_CARD, table); }
const void* sov_native_text_zukan(const void* archive) { return lookup(SOV_REMASTER_TABLE_ZUKAN, archive); }
