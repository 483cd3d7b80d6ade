#pragma once
// The game's text tables as the overlays read them: each overlay hands its table or archive to a
// lookup before every string read and reads from the one that comes back, the game's own unless
// the edition's revised text is in use. A table is u16 offsets from its start, one per string; an
// archive is a u32 count, count u32 offsets from its start, then the tables.

/// The text resources that the revised text can replace.
enum SovRemasterTextTable {
    SOV_REMASTER_TABLE_MENU = 0,      ///< the ring menu's archive (34 tables)
    SOV_REMASTER_TABLE_SHOP = 1,      ///< the shop's archive (4 tables)
    SOV_REMASTER_TABLE_GOSUB = 2,     ///< the crafting screens' archive (12 tables)
    SOV_REMASTER_TABLE_FIELD_UI = 3,  ///< the field's interface words (one table)
    SOV_REMASTER_TABLE_CARD = 4,      ///< the card screens' messages (one table)
    SOV_REMASTER_TABLE_ZUKAN = 5,     ///< the encyclopedia's names (4 tables)
    SOV_REMASTER_TABLE_COUNT = 6,
};

/// The ring menu's text archive to read.
const void* sov_native_text_menu(const void* resources);
/// The shop's text archive to read.
const void* sov_native_text_shop(const void* resources);
/// The crafting screens' text archive to read.
const void* sov_native_text_gosub(const void* resources);
/// The field's interface word table to read (g_field_ui_text_table).
const void* sov_native_text_field_ui(const void* table);
/// The card screens' message table to read (g_card_menu_text_table; in carda g_carda_text_checking_card).
const void* sov_native_text_card(const void* table);
/// The encyclopedia's name archive to read.
const void* sov_native_text_zukan(const void* archive);

/// Lays the edition's text of the encyclopedia page of disc `resource` into its 12 rows around the
/// picture; 1 with `lines` pointing at them, 0 when the disc's lines `ps1` are to be drawn.
int sov_native_text_encyclopedia(int resource, const char* const* ps1, const char** lines);
/// The edition's name for a game item name (game-encoded bytes), or `name` itself.
const char* sov_native_text_item_name(const char* name);
/// 1 when the language in use puts an item's type word before its material word (French, Spanish).
int sov_native_text_type_first(void);
