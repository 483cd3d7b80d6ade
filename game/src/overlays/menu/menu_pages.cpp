// The list and message pages of the ring menu: opening one in a window slot, and the item bag,
// artifact and event lists drawn over the saved game.
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_list_frame.h"
#include "overlays/menu/menu_pages.h"

namespace {

constexpr std::int32_t k_list_ot_entry = 3;
constexpr std::uint32_t k_last_page = 7;
constexpr int k_other_category = 3;
constexpr int k_bag_count_limit = 99;
constexpr int k_placed_icon = 44;
constexpr int k_completed_icon = 112, k_reached_icon = 105;

// One window's place, drawing callback and row source. A null row source marks a message page,
// which has no list to navigate.
struct Page {
    MenuSlotRect rect;
    MenuContentCallback callback;
    std::int32_t (*rows)(void);
    std::int32_t category;  ///< -1: unchanged
};

// These bind a category so that the page table can hold plain functions without arguments.
std::int32_t inventory_0(void) { return menu_build_inventory_nav_entries(0); }
std::int32_t inventory_1(void) { return menu_build_inventory_nav_entries(1); }
std::int32_t inventory_2(void) { return menu_build_inventory_nav_entries(2); }

// The position in this table is the content id passed to menu_open_content_page, so the order of
// entries must not change.
const Page k_pages[k_last_page + 1] = {
    {{64, 96, 240, 96}, menu_inventory_list_callback, inventory_0, 0},
    {{64, 96, 240, 96}, menu_inventory_list_callback, inventory_1, 1},
    {{64, 96, 240, 96}, menu_inventory_list_callback, inventory_2, 2},
    {{64, 44, 232, 144}, menu_event_list_callback, menu_build_event_nav_entries, k_other_category},
    {{64, 44, 232, 128}, menu_item_list_callback, menu_build_item_nav_entries, k_other_category},
    {{64, 44, 232, 144}, menu_artifact_list_callback, menu_build_artifact_nav_entries, k_other_category},
    {{16, 96, 288, 32}, menu_message_callback, nullptr, -1},
    {{16, 96, 288, 48}, menu_two_line_message_callback, nullptr, -1},
};

// The lists over the node's page: the cursor moves first, cancel sends it back to the tree, then
// the rows in view and, with the input, the selected row's help from `help_table`.
template <class DrawRow>
std::uint8_t* page_list(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim, MenuViewPos* origin,
                        std::int32_t active, const std::int32_t* ids, int rows, int help_table, DrawRow draw) {
    // Drawing the list updates the cursor before the rows are laid out, so they and the help text
    // use the state it leaves.
    prim = scroll_list_draw(prim, ot, state, g_menu_scroll_nav_entries, origin, active);
    // The result is ignored on purpose: the rows are still drawn in the frame where cancel was
    // pressed.
    menu_list::back_to_node(active);
    prim = menu_list::each_row_in_view(prim, *state, *origin, ids, rows, draw);
    if (active != 0) menu_list::set_help(*state, ids, rows, help_table);
    return prim;
}

}  // namespace

namespace menu_list {

int selected_row(const ScrollListState& state, int rows) {
    const int row = static_cast<int>(menu_nav::selected(state.navigation));
    // A selection left over from a longer list falls back to the top: row 4 of 3 becomes 0. An
    // empty list also gives 0, so check the row count before using it as an index.
    return row < rows ? row : 0;
}

void set_help(const ScrollListState& state, const std::int32_t* ids, int rows, int table) {
    // The check on rows keeps an empty list from reading an id that was not filled in; the
    // previous help text then stays.
    if (rows > 0) g_menu_help_text = const_cast<std::uint8_t*>(menu_text(table, ids[selected_row(state, rows)]));
}

bool back_to_node(std::int32_t active) {
    if (active == 0 || (g_pad_input & pad_cancel) == 0) return false;
    menu_play_se(MENU_SOUND_CANCEL, menu_sound_volume);
    menu_reset_content_view();
    // Clearing the input keeps the same press from being handled again by code that runs later.
    g_pad_input = 0;
    return true;
}

std::uint8_t* icon_at(std::uint8_t* prim, OT_TYPE* ot, int icon, int x, int y) {
    // Both offsets are 0, so the icon has no shadow and stays exactly at x, y.
    prim = menu_emit_icon_sprite(prim, ot, icon, x, y, 0, 0, 0);
    // Added after the icon and therefore drawn before it, so the icon is drawn under this mode.
    menu_draw::draw_mode(prim, ot);
    return prim;
}

void close_list(ScrollListState& state) {
    menu_play_se(MENU_SOUND_CANCEL, menu_sound_volume);
    // Only the state changes here; the slot is not freed at this point.
    state.active = MENU_SLOT_CLOSING;
}

}  // namespace menu_list

void menu_open_content_page(std::uint32_t content_id) {
    // Reset before any check, so the pending row is dropped even if no page opens.
    g_menu_pending_item_row = 255;
    if (content_id > k_last_page) return;
    const Page& page = k_pages[content_id];
    MenuSlot* slot = menu_slot_alloc(k_list_ot_entry, &page.rect);
    // Without a window slot the call ends here, with the navigation and the active category
    // unchanged.
    if (slot == nullptr) return;
    slot->content_cb = page.callback;
    // The window starts in its open state at frame 5, unlike the compare window, which starts
    // opening at frame 0.
    slot->anim_frame = 5;
    slot->active = MENU_SLOT_OPEN;
    if (page.rows != nullptr) {
        slot->has_title = 1;
        // The row source does two jobs: it writes the scroll ring and returns the count stored
        // here, so ring and count match when the list is first drawn.
        slot->navigation = menu_nav::with_count(slot->navigation, static_cast<std::uint32_t>(page.rows()));
        g_menu_active_item_category = page.category;
        return;
    }
    slot->has_title = 0;
    // A message counts as one row, and the zeroed entry below makes that row its own neighbour.
    slot->navigation = menu_nav::with_ot_entry(menu_nav::with_count(0, 1), k_list_ot_entry);
    g_menu_item_nav_entries[0] = 0;
    g_menu_draw_early_out = 1;
}

std::uint8_t* menu_item_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                      MenuViewPos* view_origin, std::int32_t active) {
    // Room for every kind; the rows are collected afresh at each draw, so they follow changes in
    // the bag.
    std::int32_t ids[256];
    const int rows = menu_bag_rows(ids);
    return page_list(ot, state, prim_buf, view_origin, active, ids, rows, 10,
                     [&](std::uint8_t* prim, std::int32_t kind, int y) {
        // Subtracting the view origin turns a position inside the list into a screen position, as
        // the row's y already is.
        prim = hd_text_draw(prim, ot, menu_text(11, kind), 1, 16 - view_origin->x, y, 0);
        const int count = g_saved_game_ctx->item_counts[kind];
        MenuViewPos at{static_cast<std::int16_t>(192 - view_origin->x), static_cast<std::int16_t>(y)};
        // Only the displayed number is capped: a stored count of 120 shows as 99 and stays 120.
        return hd_text_number(ot, prim, count > k_bag_count_limit ? k_bag_count_limit : count, 1, &at, 1);
    });
}

std::uint8_t* menu_artifact_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                          MenuViewPos* view_origin, std::int32_t active) {
    std::int32_t ids[FIELD_LAND_RECORD_COUNT];
    const int rows = menu_artifact_rows(ids);
    return page_list(ot, state, prim_buf, view_origin, active, ids, rows, 4,
                     [&](std::uint8_t* prim, std::int32_t land, int y) {
        prim = hd_text_draw(prim, ot, menu_text(5, land), 1, 32 - view_origin->x, y, 0);
        // Listed artifacts have been obtained; those also placed on the map get the icon in the 16
        // pixels left free before the name.
        if (g_saved_game_ctx->lands[land].flags.placed)
            prim = menu_list::icon_at(prim, ot, k_placed_icon, 16 - view_origin->x, y);
        return prim;
    });
}

std::uint8_t* menu_event_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                       MenuViewPos* view_origin, std::int32_t active) {
    std::int32_t ids[128];
    const int rows = menu_event_rows(ids);
    return page_list(ot, state, prim_buf, view_origin, active, ids, rows, 32,
                     [&](std::uint8_t* prim, std::int32_t event, int y) {
        prim = hd_text_draw(prim, ot, menu_text(26, event), 1, 32 - view_origin->x, y, 0);
        const int stage = menu_event_stage(event);
        // Stages 2 to 7 show the name alone, 8 to 14 add the reached icon and 15 the completed
        // one.
        if (stage >= 8)
            prim = menu_list::icon_at(prim, ot, stage == 15 ? k_completed_icon : k_reached_icon, 16 - view_origin->x, y);
        return prim;
    });
}
