// The content page of the node in focus: its texts, icons, values, clock and purse, the page title
// and the list counter, and the node tabs of the HD column layout.
#include <cstdio>

#include "common/script_shared_globals.h"
#include "core/frame_wait.h"
#include "gpu/draw_hooks.h"
#include "libgpu.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_content_values.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_frame.h"

namespace {

constexpr std::int32_t k_money_shown_max = 10000000;
// At 60 frames a second an hour is 60 * 60 * 60 frames and a minute 60 * 60.
constexpr std::int32_t k_frames_per_hour = 216000, k_frames_per_minute = 3600;
// The two differ on screen: 33 is an icon that gets drawn for a state that is off, while 255 makes
// `draw_icon_item` draw nothing.
constexpr int k_icon_off = 33, k_icon_none = 255;
constexpr int k_conditional_guest = 2;
constexpr int k_record_title = 19;
constexpr int k_inventory_limit = 100;
// The clock's separator; the game text keeps digits and signs at their character codes.
constexpr std::uint8_t k_colon[] = {':', 0};
// The minutes' steps right: before the leading zero, then before the right-aligned minutes. The
// Japanese disc's wider digits space them further.
constexpr int k_minutes_zero_step = SOV_JP ? 8 : 7;
constexpr int k_minutes_step = SOV_JP ? 20 : 16;

int bit_icon(std::uint32_t bits, int bit, int on) { return (bits >> bit & 1) != 0 ? on : k_icon_off; }

// Joins the flags of equipment records 1 to 3 with OR, so a flag counts once however many pieces
// carry it. Record 0, which the menu treats as the weapon, stays out, and unnamed records add
// nothing.
std::uint8_t armor_bits(const FieldCharacterRecord& member, bool element) {
    std::uint8_t bits = 0;
    for (int k = 1; k < 4; ++k)
        if (member.equipment[k].name[0] != 0)
            bits |= element ? member.equipment[k].element_flags : member.equipment[k].status_flags;
    return bits;
}

// Each of the first three categories has its own run of icons, entered by item type: category 1
// with type 4 gives 80 + 4 = 84. A null or unnamed record draws nothing; a category of 3 or more
// gets the off icon.
int record_icon(const FieldItemRecord* record) {
    if (record == nullptr || record->name[0] == 0) return k_icon_none;
    const int base[] = {69, 80, 92};
    const int category = static_cast<int>(record->info.category);
    return category < 3 ? static_cast<int>(record->info.item_type) + base[category] : k_icon_off;
}

// Maps an icon item's action code to an icon id. The tests run upwards and each relies on the ones
// before it, so a range starts just after the previous limit; a new range must keep that order.
// Null records and a null member are handled in each branch.
int choose_icon(int a) {
    const FieldCharacterRecord* member = menu_shown_member();
    const FieldItemRecord* armor = g_menu_armor_item;
    const SavedGameOptions& options = g_saved_game_ctx->options;
    if (a <= 1) return 30;
    // Codes 2 to 9 stand for flag bits 0 to 7: code 5 tests bit 3 and shows icon 64 when it is
    // set, 33 when it is clear or no armor is picked.
    if (a <= 9) return bit_icon(armor != nullptr ? armor->status_flags : 0, a - 2, a + 59);
    if (a <= 17) return bit_icon(armor != nullptr ? armor->element_flags : 0, a - 10, a + 43);
    if (a <= 25) return bit_icon(member != nullptr ? armor_bits(*member, false) : 0, a - 18, a + 43);
    if (a <= 33) return bit_icon(member != nullptr ? armor_bits(*member, true) : 0, a - 26, g_menu_element_icon_ids[a]);
    if (a <= 41) return bit_icon(g_menu_weapon_item != nullptr ? g_menu_weapon_item->status_flags : 0, a - 34, a + 19);
    // `button_actions` is indexed by button and holds actions, so the button is found by searching
    // for the action: code 45 looks for value 3. With no match `p` stays 8, the last entry of the
    // nine-entry icon table.
    if (a <= 49) {
        int p = 8;
        for (int i = 0; member != nullptr && i < 8; ++i)
            if (member->button_actions[i] == a - 42) {
                p = i;
                break;
            }
        return g_menu_button_icon_ids[p];
    }
    // Codes 50 to 53 show equipment records 0 to 3. An unnamed one is caught here to get the off
    // icon, since `record_icon` would answer 255 and leave the place blank.
    if (a <= 53) {
        if (member == nullptr || g_menu_char_slot == 2) return k_icon_none;
        const FieldItemRecord& piece = member->equipment[a - 50];
        return piece.name[0] != 0 ? record_icon(&piece) : k_icon_off;
    }
    if (a == 54) return record_icon(g_menu_item_ptr);
    if (a <= 84) return g_menu_action_icon_ids[a];
    // Options come as pairs of codes of which exactly one shows icon 106: with stereo on, 85 gets
    // it and 86 gets the off icon.
    if (a <= 86) return (options.stereo != 0) == (a == 85) ? 106 : k_icon_off;
    if (a <= 88) return (options.vibration != 0) == (a == 87) ? 106 : k_icon_off;
    if (a <= 90) {
        const bool pad = g_saved_game_ctx->characters[1].info.kind.pad_controlled != 0;
        return pad == (a == 89) ? 106 : k_icon_off;
    }
    return k_icon_none;
}

// The HD column layout's prompt row: the prompts' right end, the key glyph size and the key sprites
// (the HD key is drawn over four: its label and the key top's left, middle and right).
constexpr int k_prompt_right = 362;
constexpr int k_key_w = 11, k_key_h = 8, k_key_sprites = 4;
constexpr int k_key_stride = 32;
static_assert(sizeof(SPRT) == k_key_stride, "the HD key reads its sprites 32 bytes apart");

// The list prompt of the inventory list nodes (1-3); 0 on other nodes.
int list_prompt(std::int32_t node) {
    switch (node) {
    case 20: case 21: return 1;
    case 23: case 24: return 2;
    case 26: case 27: return 3;
    default: return 0;
    }
}

// Whether the prompt row replaces the icons of items 76-79: the column layout with its main prompt
// and, on a list node, its list prompt.
bool prompts_shown(void) {
    if (sov_draw_menu_columns() == 0 || sov_draw_menu_prompt(0) == nullptr) return false;
    const int list = list_prompt(g_menu_scene_type);
    return list == 0 || sov_draw_menu_prompt(list) != nullptr;
}

// Four sprites of the same place and size are built one after another in the packet buffer. The HD
// call gets the first one's code field and steps to the others by the stride, so nothing may be
// put between them.
void draw_key(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, const char* name) {
    SPRT* first = nullptr;
    for (int i = 0; i < k_key_sprites; ++i) {
        SPRT* s = menu_draw::sprite(cursor, ot, x, y, k_key_w, k_key_h, 0, 0, 0);
        if (first == nullptr) first = s;
    }
    sov_draw_menu_key(screen_code(first), k_key_stride, x, y, k_key_w, k_key_h, name);
}

// The list prompt is laid out first because its left edge decides how far the main prompt may
// reach. Without a list prompt the limit stays at the row's right end.
std::uint8_t* draw_prompts(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item) {
    const int text_y = item.y - 5, key_y = item.y - 3;
    int limit = k_prompt_right;
    if (const int list = list_prompt(g_menu_scene_type); list != 0) {
        int left = 0;
        SPRT* prompt = menu_draw::hd_text(cursor, sov_draw_menu_prompt(list), 0, k_prompt_right, text_y, 1, &left, nullptr);
        if (prompt != nullptr) {
            AddPrim(ot, prompt);
            // Keys are 11 wide and 17 apart. With the prompt's left edge at 300 they stand at 266
            // and 283, and the main prompt has to end by 254.
            draw_key(cursor, ot, left - 34, key_y, "LT");
            draw_key(cursor, ot, left - 17, key_y, "RT");
            limit = left - 46;
        }
    }
    // The main prompt stays only when it ends before the list prompt's keys.
    std::uint8_t* before = cursor;
    int left = 0, width = 0;
    SPRT* prompt = menu_draw::hd_text(cursor, sov_draw_menu_prompt(0), 0, item.x + 34, text_y, 0, &left, &width);
    // `hd_text` moves the cursor on but the sprites are linked only here. A prompt that is too
    // long is therefore dropped by setting the cursor back, which frees its packets for the keys
    // that follow.
    if (prompt != nullptr && left + width <= limit) AddPrim(ot, prompt);
    else cursor = before;
    draw_key(cursor, ot, item.x, key_y, "LB");
    draw_key(cursor, ot, item.x + 17, key_y, "RB");
    return cursor;
}

// Items 76 to 79 act as one group when the prompt row is shown: item 76 draws the whole row at its
// own position and the other three draw nothing.
std::uint8_t* draw_icon_item(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item) {
    if (item.action_type >= 76 && item.action_type <= 79 && prompts_shown()) {
        const std::int32_t node = g_menu_scene_type;
        // On the first page of each character the row is left empty, and the old icons are not
        // drawn there either.
        const bool no_prompts = node == 0 || node == 3 || node == 6 || node == 9 || node == 12;
        return item.action_type == 76 && !no_prompts ? draw_prompts(cursor, ot, item) : cursor;
    }
    const int icon = choose_icon(item.action_type);
    if (icon == k_icon_none) return cursor;
    SPRT* face = menu_draw::icon(cursor, ot, icon, item.x, item.y - 8);
    if (face == nullptr) return cursor;
    menu_draw::offer_icon(face, nullptr, icon);
    menu_draw::draw_mode(cursor, ot);
    return cursor;
}

// `action_type` 1 shows the money and 2 the play time; other values draw nothing.
std::uint8_t* draw_clock(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item) {
    MenuViewPos at{static_cast<std::int16_t>(item.x), static_cast<std::int16_t>(item.y - 8)};
    const SavedGameLayout& game = *g_saved_game_ctx;
    if (item.action_type == 1) {
        // The limit is applied while the amount is still unsigned, so a value beyond the signed
        // range shows as the maximum and not as a negative number.
        const std::int32_t money = game.money > static_cast<std::uint32_t>(k_money_shown_max)
                                       ? k_money_shown_max
                                       : static_cast<std::int32_t>(game.money);
        return hd_text_number(ot, cursor, money, 1, &at, item.action_index);
    }
    if (item.action_type != 2) return cursor;
    // Play time is the saved total plus the frames since the origin that was noted for this
    // session.
    const std::int32_t frames = game.play_time + sov_time_frames() - static_cast<std::int32_t>(g_playtime_vsync_origin);
    // The clock is treated as 50 wide: index 1 moves it left by all of that, index 2 by half.
    if (item.action_index == 1) at.x -= 50;
    else if (item.action_index == 2) at.x -= 25;
    at.x += 20;
    const std::int32_t hours = frames / k_frames_per_hour;
    cursor = hd_text_number(ot, cursor, hours, 1, &at, 1);
    // The colon blinks on a 30-frame cycle, hidden for counter values 0 to 14 and drawn for 15 to
    // 29.
    if ((g_frame_counter / 15) % 2 != 0) cursor = hd_text_draw(cursor, ot, k_colon, 1, at.x, at.y, 0);
    at.x += k_minutes_zero_step;
    // Total minutes less those in the full hours: 800000 frames are 3 hours and 222 minutes in
    // all, which leaves 222 - 180 = 42.
    const std::int32_t minutes = frames / k_frames_per_minute - 60 * hours;
    // Only the zero is conditional. Both steps to the right are taken in any case, which keeps the
    // minutes in place when they pass from 9 to 10.
    if (minutes < 10) cursor = hd_text_number(ot, cursor, 0, 1, &at, 0);
    at.x += k_minutes_step;
    return hd_text_number(ot, cursor, minutes, 1, &at, 1);
}

// Tells whether type 7 texts are left out for the shown member: they are for a type 2 character of
// variant 5 or 8. With no member they are drawn.
bool hides_conditional(void) {
    const FieldCharacterRecord* member = menu_shown_member();
    if (member == nullptr) return false;
    const int variant = member->info.actions.variant;
    return member->info.kind.type == k_conditional_guest && (variant == 5 || variant == 8);
}

// Points the shared record pointers at the shown member's equipment before the items are drawn, as
// the icon and value items read them. With no member they keep their earlier values.
void set_records_in_focus(void) {
    FieldCharacterRecord* member = menu_shown_member();
    if (member == nullptr) return;
    FieldItemRecord* first = &member->equipment[0];
    g_menu_equipment_base = g_menu_shown_equipment = g_menu_shown_armor = g_menu_shown_equipment_copy = first;
    // This node has no item picked by the cursor, so its weapon and armor pointers are set here to
    // the first two equipment records.
    if (g_menu_scene_type == 16) {
        g_menu_weapon_item = first;
        g_menu_armor_item = g_menu_instrument_item = &member->equipment[1];
    }
}

std::uint8_t* draw_title(std::uint8_t* cursor, OT_TYPE* ot) {
    const std::int32_t node = g_menu_scene_type;
    if (node < 0 || node >= menu_node_count) return cursor;
    const int label = g_menu_nodes[node].label_id;
    const std::uint8_t* title = nullptr;
    // Label 19 takes the picked record's own name as the title, and no title is drawn while
    // nothing is picked. Other labels are entries of text table 1, with entry 60 in place of the
    // label on node 29.
    if (label == k_record_title) title = g_menu_item_ptr != nullptr ? g_menu_item_ptr->name : nullptr;
    else title = menu_text(1, node == 29 ? 60 : label);
    if (title == nullptr || title[0] == 0) return cursor;
    return hd_text_draw(cursor, ot, title, 1, sov_draw_menu_columns() != 0 ? 212 : 172, 12, 2);
}

std::uint8_t* draw_counter(std::uint8_t* cursor, OT_TYPE* ot) {
    const std::int32_t node = g_menu_scene_type;
    if (!(node == 20 || node == 21 || node == 23 || node == 24 || node == 26 || node == 27)) return cursor;
    const bool columns = sov_draw_menu_columns() != 0;
    FieldVec2s at{static_cast<std::int16_t>(columns ? 280 : 136), static_cast<std::int16_t>(columns ? 14 : 40)};
    // Counts records up to the first unnamed one, at most 100, whatever their category.
    std::int32_t held = 0;
    while (held < k_inventory_limit && g_saved_game_ctx->items[held].name[0] != 0) ++held;
    // `g_script_repeat_last` counts from 0, hence the + 1. The first of 4 records in a category
    // with 12 held in all reads 1, 4, 12; an empty category starts with 0.
    const std::int32_t values[] = {g_menu_page_count == 0 ? 0 : g_script_repeat_last + 1, g_menu_page_count, held};
    for (int i = 0; i < 3; ++i) {
        cursor = static_cast<std::uint8_t*>(field_draw_sprite_number(ot, cursor, values[i], 3, &at, 3));
        if (i == 2) break;
        cursor = reinterpret_cast<std::uint8_t*>(
            field_draw_sprite_glyph(reinterpret_cast<SPRT*>(cursor), ot, 11, &at, 3));
        at.x = static_cast<std::int16_t>(at.x + 8);
    }
    return cursor;
}

}  // namespace

std::uint8_t* menu_draw_scene_content(std::uint8_t* packet_cursor, OT_TYPE* ot_entry) {
    const MenuContentItem* items;
    int count = 0;
    if (g_menu_scene_type == -1) {
        // The image gives the count: no more items than the default page's table holds.
        constexpr std::int32_t k_default_items = sizeof g_menu_default_content_items / sizeof(MenuContentItem);
        // The stored value is the count minus one. Comparing it before adding 1 also keeps the
        // largest integer from overflowing; -1 gives an empty page.
        const std::int32_t last = g_menu_default_content_count_minus_one;
        items = g_menu_default_content_items;
        count = last < k_default_items ? last + 1 : k_default_items;
        static bool noted = false;
        if (last >= k_default_items && !noted)
            std::fprintf(stderr, "[sov-native] The MENU image's default page count runs past its table.\n");
        noted = noted || last >= k_default_items;
    } else {
        const std::uint8_t index = menu_node_content_index(g_menu_scene_type);
        // This has to be tested before the lookup, which answers null for the marker as it does
        // for an empty page. The load request is raised and nothing is drawn.
        if (index < menu_node_count && reinterpret_cast<std::uintptr_t>(g_menu_content_table[index]) == 1) {
            g_menu_load_request = 1;
            return packet_cursor;
        }
        items = menu_shown_items(&count);
    }
    set_records_in_focus();
    std::uint8_t* cursor = packet_cursor;
    for (int i = 0; items != nullptr && i < count; ++i) {
        const MenuContentItem& item = items[i];
        // Slot items (5) and action items (15) fall to the default: they are places for the
        // cursor, while other items at the same spot carry the visible text or icon.
        switch (item.type) {
        case 1: cursor = menu_draw_content_text(cursor, ot_entry, menu_text(1, item.action_type), 1, &item); break;
        case 2: cursor = draw_icon_item(cursor, ot_entry, item); break;
        case 3: cursor = menu_draw_record_value(cursor, ot_entry, item); break;
        case 4: cursor = menu_draw_member_value(cursor, ot_entry, item); break;
        case 6: cursor = draw_clock(cursor, ot_entry, item); break;
        case 7:
            if ((item.action_type == 1 || item.action_type == 2) && !hides_conditional())
                cursor = menu_draw_content_text(cursor, ot_entry, menu_text(1, 57 + item.action_type), 1, &item);
            break;
        default: break;
        }
    }
    cursor = draw_title(cursor, ot_entry);
    return draw_counter(cursor, ot_entry);
}

// Draws one node's tab as an icon with a second copy as its shadow, and returns the advanced
// packet cursor.
std::uint8_t* menu_draw_column_tab(std::int32_t node_index, std::int32_t column, std::int32_t row, std::int32_t mirror,
                                   std::uint8_t* prim_buf, OT_TYPE* ot) {
    if (node_index < 0 || node_index >= menu_node_count) return prim_buf;
    int x = 0, y = 0;
    sov_draw_menu_tab_xy(column, row, &x, &y);
    MenuNode& node = g_menu_nodes[node_index];
    const int a = node.anim_frames;
    const bool shown = node_index == g_menu_scene_type;
    // At rest the face sits up and left by 1 and the shadow down and right by 2: for x 100 they
    // are at 99 and 102. While `anim_frames` runs both share the plain position, which makes the
    // tab look pressed.
    SPRT* face = menu_draw::icon(prim_buf, ot, node.icon_id, a == 0 ? x - 1 : x, a == 0 ? y - 1 : y);
    SPRT* shadow = menu_draw::icon(prim_buf, ot, node.icon_id, a == 0 ? x + 2 : x, a == 0 ? y + 2 : y,
                                   shown ? menu_draw::Tint::highlight : menu_draw::Tint::shadow);
    // The flag is set only around the offer, because it is global and would otherwise mirror icons
    // offered later.
    g_menu_icon_mirror = mirror;
    menu_draw::offer_icon(face, shadow, node.icon_id);
    g_menu_icon_mirror = 0;
    // Mirrored draws do not count down, so drawing a tab a second time as a mirror leaves its
    // animation speed unchanged.
    if (mirror == 0 && a != 0) node.anim_frames = static_cast<std::uint16_t>(a - 1);
    return prim_buf;
}
