// The menu's set-up on each opening and its per-frame tick: the pad word with its one-class and
// every-other-frame filters, and the scripted input that replays a cursor path after the menu
// reopens.
#include "common/script_shared_globals.h"
#include "gpu/draw_labels.h"
#include "main/render_buffers.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_field_calls.h"
#include "remaster/remaster_text.h"

namespace {

constexpr std::uint32_t k_pad_vertical = 0x5000;
constexpr std::uint32_t k_pad_horizontal = 0xA000;
constexpr std::uint32_t k_pad_shoulders = 0x000F;
// Scripts 1 to 3 bring the cursor back to an item page and then walk to the item shown before.
constexpr std::int32_t k_last_item_script = 3;

std::uint32_t one_button_class(std::uint32_t word) {
    if ((word & k_pad_vertical) != 0) return word & k_pad_vertical;
    if ((word & k_pad_horizontal) != 0) return word & k_pad_horizontal;
    if ((word & k_pad_shoulders) != 0) return word & k_pad_shoulders;
    return word;
}

void end_script(void) {
    if (g_active_script >= 1 && g_active_script <= k_last_item_script) {
        for (std::int32_t i = 0; i < g_script_repeat_count; ++i) menu_select_next_item();
        g_script_repeat_last = g_script_repeat_count;
    }
    g_active_script = 0;
}

// A script's next word replaces the pad word. The table's scripts end with 0xFFFF within their 24
// words; a script without it ends after its 24th word, and a script number outside the table ends
// at once.
void replay_script(void) {
    g_pad_input = 0;
    if (g_active_script < 1 || g_active_script >= menu_script_count) {
        g_active_script = 0;
        return;
    }
    const MenuScript& script = g_script_table[g_active_script];
    const std::uint16_t word =
        g_script_cursor >= 0 && g_script_cursor < menu_script_words ? script.inputs[g_script_cursor] : menu_script_end;
    if (word == menu_script_end) {
        end_script();
        return;
    }
    g_pad_input = word;
    ++g_script_cursor;
}

}  // namespace

bool menu_second_player_joins(void) {
    const FieldCharacterRecord& second = g_saved_game_ctx->characters[1];
    return second.info.kind.pad_controlled != 0 && second.name[0] != 0;
}

void menu_select_next_item(void) {
    FieldItemRecord* items = g_saved_game_ctx->items;
    g_menu_item_ptr = nullptr;
    std::int32_t index = g_menu_inventory_index + 1;
    // The walk wraps past the last record; after one pass without a match nothing is selected.
    for (int seen = 0; seen < SAVED_GAME_ITEMS; ++seen, ++index) {
        if (index < 0 || index >= SAVED_GAME_ITEMS) {
            g_menu_inventory_index = -1;
            index = 0;
        }
        FieldItemRecord& item = items[index];
        if (item.name[0] == 0 || static_cast<std::int32_t>(item.info.category) != g_menu_active_item_category)
            continue;
        g_menu_item_ptr = &item;
        g_menu_inventory_index = index;
        if (item.info.category == FIELD_ITEM_WEAPON) g_menu_weapon_item = &item;
        else if (item.info.category == FIELD_ITEM_ARMOR) g_menu_armor_item = &item;
        else if (item.info.category == FIELD_ITEM_INSTRUMENT) g_menu_instrument_item = &item;
        return;
    }
}

void menu_play_se(std::int32_t sound_id, std::int32_t volume) {
    if (g_active_script == 0) field_play_sound(sound_id, volume);
}

void menu_state_init(void) {
    g_menu_state_ptr = static_cast<std::uint8_t*>(const_cast<void*>(sov_native_text_menu(g_menu_state_data)));
}

void menu_init(void) {
    menu_upload_graphics();
    menu_state_init();
    for (MenuSlot& slot : g_menu_slots) slot.active = 0;
    g_active_slot = -1;
    field_reset_input_repeat();
    g_menu_compare_window_active = 0;
    menu_upload_party_portraits();
    g_menu_frame = 0;
    g_script_cursor = 0;
    menu_node_tree_init();
}

void menu_tick(RenderContext* render_ctx) {
    std::uint8_t* start = render_ctx->prim_cursor;
    render_ctx->prim_cursor = menu_build_grid(render_ctx);
    sov_native_draw_label_part("MENU grid", 0, start, render_ctx->prim_cursor);
    ++g_menu_frame;
    ++g_frame_counter;

    field_update_input_repeat();
    if (menu_second_player_joins()) g_pad_input |= g_pad_input_inject;
    g_pad_input = one_button_class(g_pad_input);
    // A frame with input is always followed by one without.
    if (g_pad_input_latched != 0) g_pad_input = 0;
    g_pad_input_latched = static_cast<std::int32_t>(g_pad_input);
    if (g_active_script != 0) replay_script();

    start = render_ctx->prim_cursor;
    render_ctx->prim_cursor = menu_update_slots(render_ctx);
    sov_native_draw_label_part("MENU windows", 0, start, render_ctx->prim_cursor);
}
