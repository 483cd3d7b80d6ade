// The content cursor: its glide to the focused item, the hand, the help line of the item under it
// and the swap marker of a pending button pick.
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_content_values.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"

namespace {

constexpr int k_slot_item = 5, k_action_item = 15;
constexpr std::uint8_t k_no_pick = 255;
constexpr std::uint8_t k_none = 255;
constexpr int k_cursor_lift = 10;

// Codes below 240 index table 0 directly. The codes from 240 up name a table each, and the code
// itself stays the entry number in that table; 255 has no help.
const std::uint8_t* action_help(int a) {
    struct Entry {
        int action, table;
    };
    static constexpr Entry k_tables[] = {{240, 17}, {241, 4}, {242, 12}, {243, 8}, {244, 15},
                                         {245, 21}, {246, 19}, {247, 23}, {249, 6}, {250, 14}};
    if (a < 240) return menu_text(0, a);
    if (a == 255) return nullptr;
    if (a >= 251) return menu_text(10, a);
    if (a == 248) {
        const std::uint32_t pick = static_cast<std::uint32_t>(g_menu_help_skill_selection);
        // 255 has bit 7 set as well, so "none picked" must be ruled out before the bit is taken to
        // mean an instrument.
        return menu_text(pick != 255 && (pick & 0x80) != 0 ? 15 : 6, 248);
    }
    for (const Entry& e : k_tables)
        if (e.action == a) return menu_text(e.table, a);
    return nullptr;
}

const std::uint8_t* instrument_help(const FieldItemRecord* record) {
    if (record == nullptr) return nullptr;
    // The table holds 14 spell entries per spirit: spirit 2 with spell 5 reads entry 33.
    return menu_text(16, 14 * record->derived.instrument.spirit + record->derived.instrument.spell);
}

// `name` is the room a composed equipment name is built in.
const std::uint8_t* slot_help(int a, std::uint8_t* name) {
    // The result may point into `name`, so the caller has to keep that buffer until the text is
    // drawn. Null means no help line.
    FieldCharacterRecord* member = menu_shown_member();
    if (member == nullptr) return nullptr;
    const FieldItemRecord& weapon = member->equipment[0];
    const FieldItemRecord* record = g_menu_item_ptr;
    if (a == 1 || a == 2) return menu_text(14, member->info.actions.commands[a - 1]);
    if (a >= 3 && a <= 6) {
        // Values 128 to 131 stand for instruments 0 to 3, so 130 reads instrument 2. Lower values
        // are skills, 24 per weapon type: type 3 with skill 5 reads entry 77. Higher ones, 255 for
        // an empty place included, have no help.
        const std::uint8_t v = member->info.actions.skills[a - 3];
        if (v == k_none || (v > 131 && v != k_none)) return nullptr;
        if (v >= 128) return instrument_help(&member->instruments[v - 128]);
        return menu_text(6, 24 * weapon.info.item_type + v);
    }
    if (a >= 7 && a <= 10) {
        const FieldItemRecord& piece = member->equipment[a - 7];
        if (g_menu_char_slot > 1 || piece.name[0] == 0) return nullptr;
        menu_compose_item_name(name, piece);
        return name;
    }
    if (a >= 11 && a <= 13) return weapon.name[0] != 0 ? menu_text(23, weapon.derived.bytes[4 + a - 11]) : nullptr;
    if (a == 14) return menu_text(17, member->info.actions.variant);
    if (a == 15) return record != nullptr ? record->name : nullptr;
    if (a >= 16 && a <= 18) return record != nullptr ? menu_text(21, record->special_ids[a - 16]) : nullptr;
    if (a >= 19 && a <= 21) return record != nullptr ? menu_text(23, record->derived.bytes[4 + a - 19]) : nullptr;
    const FieldItemRecord* instrument = g_menu_instrument_item;
    if (a == 22) return instrument_help(instrument);
    if (a == 23) return instrument != nullptr ? menu_text(8, instrument->derived.instrument.spirit) : nullptr;
    if (a == 24) return instrument != nullptr ? menu_text(12, instrument->derived.instrument.spell) : nullptr;
    if (a == 25) return menu_text(29, member->companion_ability);
    return nullptr;
}

// Moves by the remaining distance divided by the frames left, so rounding evens out and the last
// frame lands exactly: a distance of 12 over 5 frames goes 2, 2, 2, 3, 3. At 0 the cursor is
// pinned to the view.
void glide(void) {
    const std::int32_t n = g_menu_suppress_cursor;
    if (n == 0) {
        g_content_cursor_x = g_content_view_x;
        g_content_cursor_y = g_content_view_y;
        return;
    }
    g_content_cursor_x += (g_content_view_x - g_content_cursor_x) / n;
    g_content_cursor_y += (g_content_view_y - g_content_cursor_y) / n;
    g_menu_suppress_cursor = n - 1;
}

}  // namespace

std::uint8_t* menu_draw_content_cursor(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t draw_label) {
    int count = 0;
    const MenuContentItem* items = menu_shown_items(&count);
    std::uint8_t* cursor = prim_buf;
    if (g_menu_content_ready == 0) {
        // A gliding hand goes ten ordering-table entries before `ot`, so `ot` must have at least
        // that many entries in front of it.
        OT_TYPE* entry = g_menu_suppress_cursor != 0 ? ot - k_cursor_lift : ot;
        const bool live = draw_label != 0 && menu_item_has_action() != 0;
        cursor = menu_emit_cursor(cursor, entry, g_content_cursor_x, g_content_cursor_y, live ? 1 : 0);
    }
    // The step follows the drawing, so the hand shows its new place on the next call. It also runs
    // while the hand is hidden, and a glide still finishes then.
    glide();
    const int i = g_menu_hit_item_idx;
    if (draw_label != 0 && items != nullptr && i >= 0 && i < count) {
        const MenuContentItem& item = items[i];
        const std::uint8_t* help = nullptr;
        // Declared outside the branches because `help` may point into it until `menu_draw_help`
        // has run.
        std::uint8_t name[menu_item_name_room];
        if (item.type == k_action_item) help = action_help(item.action_type);
        else if (item.type == k_slot_item) help = slot_help(item.action_type, name);
        if (help != nullptr) cursor = menu_draw_help(cursor, ot, help);
    }
    const MenuSwapMarker& marker = g_menu_button_swap_marker;
    // The marker stays at the first picked button while the hand moves on, and does not depend on
    // `draw_label`.
    if (marker.selected_idx != k_no_pick) {
        menu_draw::sprite(cursor, ot, marker.x, marker.y, 16, 16, 128, 0, menu_draw::clut_arrows, menu_draw::Tint::grey);
        menu_draw::draw_mode(cursor, ot);
    }
    return cursor;
}
