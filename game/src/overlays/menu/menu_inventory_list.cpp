// The inventory lists of the ring menu (weapons, armour, instruments): opened from a member's slot
// a confirmed row goes into the slot; opened from the bag's nodes rows are marked and swapped, and
// a row confirmed twice opens the item window. The list also switches its node's view, greys
// conflicting rows and composes the selected record's help.
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_content_values.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_list_frame.h"

namespace {

using menu_list::row_height;
constexpr std::uint32_t k_switch_view = 0x10, k_left = 0x8000;
constexpr std::uint32_t k_confirm = menu_list::pad_confirm | menu_list::pad_confirm_alt;
constexpr std::uint32_t k_cancel = menu_list::pad_cancel;
constexpr std::int32_t k_no_mark = 255;
// Scene nodes below 19 belong to the members, three to each; from 19 on they are the bag's.
constexpr std::int32_t k_first_browser_node = 19;
constexpr int k_description_table = 25, k_material_table = 11;
constexpr int k_joiner_table = 0, k_joiner_entry = 109;
constexpr int k_description_room = 52;
constexpr int k_icon_x = 16, k_name_x = 34, k_marker_x = -2;
// Equipment slots 7-10 map to entries 0-3 of the compare data by subtracting 7.
constexpr int k_first_equipment_slot = 7, k_last_equipment_slot = 10;
constexpr int k_first_skill_slot = 3, k_last_skill_slot = 6;
constexpr std::uint8_t k_scroll_frames = 4;
constexpr int k_item_window_ot = 3;

// Where the marked row's record was when it was last listed.
FieldItemRecord* s_marked_record;

// Decides between the two uses of the list: what cancel does, whether left masks cancel, and
// whether a confirm equips or marks.
bool equip_context(void) { return g_menu_scene_type < k_first_browser_node; }

SavedGameLayout& saved(void) { return *g_saved_game_ctx; }

// An empty name means a free record. Rows are numbered over the records that pass this test, so a
// row number is not a bag index.
bool in_category(const FieldItemRecord& item) {
    return item.name[0] != 0 && static_cast<std::int32_t>(item.info.category) == g_menu_active_item_category;
}

// The index must lie within the bag. Only the pointer of the record's own category is set; the
// caller clears the others if they must not linger.
void select_record(std::int32_t index) {
    FieldItemRecord* item = &saved().items[index];
    g_menu_inventory_index = index;
    g_menu_item_ptr = item;
    switch (item->info.category) {
    case FIELD_ITEM_WEAPON: g_menu_weapon_item = item; break;
    case FIELD_ITEM_ARMOR: g_menu_armor_item = item; break;
    case FIELD_ITEM_INSTRUMENT: g_menu_instrument_item = item; break;
    default: break;
    }
}

void set_node_page(int node, std::uint8_t content_index, std::uint8_t label) {
    g_menu_nodes[node].view.self_idx = content_index;
    g_menu_nodes[node].label_id = label;
}

void close_all_slots(void) {
    for (MenuSlot& slot : g_menu_slots) slot.active = MENU_SLOT_FREE;
}

void reset_browser_labels(void) {
    g_menu_nodes[19].label_id = 17;
    g_menu_nodes[22].label_id = 20;
    g_menu_nodes[25].label_id = 22;
}

// Each category has its own ring of views: weapons go 19, 33, 34, 35, 36 and back to 33, armour
// 22, 37, 38, 39 and back to 37, instruments 25, 40, 41 and back to 40. The bag node's starting
// view is not part of the ring, and an index outside these comes back unchanged.
std::uint8_t next_view(std::uint8_t index) {
    switch (g_menu_active_item_category) {
    case 0:
        if (index == 19 || index == 36) return 33;
        return index >= 33 && index <= 35 ? index + 1 : index;
    case 1:
        if (index == 22 || index == 39) return 37;
        return index == 37 || index == 38 ? index + 1 : index;
    default:
        if (index == 25 || index == 41) return 40;
        return index == 40 ? 41 : index;
    }
}

void switch_view(void) {
    if (g_menu_active_item_category < 0 || g_menu_active_item_category > 2) return;
    if (g_menu_scene_type < 0 || g_menu_scene_type >= menu_node_count) return;
    menu_play_se(MENU_SOUND_MOVE, menu_sound_volume);
    MenuNode& node = g_menu_nodes[g_menu_scene_type];
    const std::uint8_t index = next_view(node.view.self_idx);
    node.view.self_idx = index;
    // The label tables have one entry per node, so a larger index leaves the label as it was.
    if (index < menu_node_count)
        node.label_id = g_menu_active_item_category == 2 ? g_menu_technique_page_label_ids[index]
                                                         : g_menu_list_page_label_ids[index];
}

// Cancel; true when the list closed and draws nothing more.
bool cancel(void) {
    if (equip_context()) {
        menu_play_se(MENU_SOUND_CANCEL, menu_sound_volume);
        g_menu_content_ready = 0;
        const int c = g_menu_char_slot;
        // Gives the member's node its normal page back. For member 1 an instrument list restores
        // node 5 with label 5, a weapon or armour list node 4 with label 6.
        if (g_menu_active_item_category == 2) set_node_page(3 * c + 2, 2, static_cast<std::uint8_t>(3 * c + 2));
        else set_node_page(3 * c + 1, 1, static_cast<std::uint8_t>(3 * c + 3));
        close_all_slots();
        return true;
    }
    // With a row marked, the first cancel just drops the mark; the next one leaves the list.
    if (g_menu_pending_item_row != k_no_mark) {
        g_menu_pending_item_row = k_no_mark;
        return false;
    }
    reset_browser_labels();
    g_menu_content_ready = 0;
    menu_list::back_to_node(1);
    return false;
}

// Sets a target one row above the current offset and lets the slot's interpolation move there in 4
// steps. The offset is stored unsigned but read as signed, so a negative one survives the round
// trip.
void scroll_up_one_row(ScrollListState& state) {
    const int scroll = static_cast<std::int16_t>(state.lerp_cur_b);
    state.lerp_target_b = static_cast<std::uint16_t>(scroll - row_height);
    state.lerp_steps = k_scroll_frames;
}

// The icons of the three categories follow each other, with 11 places for weapons and 12 for
// armour before the instruments: armour type 3 gives 83.
int icon_of(const FieldItemRecord& item) {
    const int type = static_cast<int>(item.info.item_type);
    switch (item.info.category) {
    case FIELD_ITEM_WEAPON: return type + 69;
    case FIELD_ITEM_ARMOR: return type + 80;
    case FIELD_ITEM_INSTRUMENT: return type + 92;
    default: return 69;
    }
}

bool conflicts(const FieldItemRecord& item) { return (g_menu_equipment_conflicts & menu_item_conflict_byte(item)) != 0; }

// The selected record's kind in the text language's order, as the help line.
void describe(const FieldItemRecord& item) {
    const int category = static_cast<int>(item.info.category);
    // The kind names are laid out with the same 11 and 12 places as the icons, so armour type 2 is
    // entry 13.
    const int entry = static_cast<int>(item.info.item_type) + (category == 0 ? 0 : category == 1 ? 11 : 23);
    // A record equal to bare hands is described by its kind alone, without material or joining
    // word.
    const bool bare = menu_item_differs_from_bare_hands(&item) == 0;
    menu_join_item_kind(g_menu_item_description_buffer, k_description_room,
                        bare ? nullptr : menu_text(k_material_table, static_cast<int>(item.info.material)),
                        bare ? nullptr : menu_text(k_joiner_table, k_joiner_entry),
                        menu_text(k_description_table, entry));
    // The help line is kept as a pointer and drawn later, so the text has to sit in a global
    // buffer rather than a local one.
    g_menu_help_text = g_menu_item_description_buffer;
}

// An instrument goes into skill slot `g_menu_active_subtype` and the old one (or the empty record)
// takes its place in the bag.
void equip_instrument(FieldItemRecord& selected) {
    const std::int32_t s = g_menu_active_subtype;
    std::uint8_t* slot_byte = menu_action_slot_byte();
    // Everything is checked before the first change, so a refused call leaves bag and slot as they
    // were.
    if (s < k_first_skill_slot || s > k_last_skill_slot || slot_byte == nullptr || g_menu_active_equipped_item == nullptr)
        return;
    menu_swap_item_records(&selected, g_menu_active_equipped_item);
    // Closes the gap left when the slot held an empty record. Records can move here, so `selected`
    // may name another one afterwards and must not be used again. The slot's action byte then
    // becomes 125 + s, 128 to 131 for slots 3 to 6.
    field_compact_inventory();
    *slot_byte = static_cast<std::uint8_t>(125 + s);
    menu_play_se(MENU_SOUND_CONFIRM, menu_sound_volume);
    const int c = g_menu_char_slot;
    set_node_page(3 * c + 2, 2, static_cast<std::uint8_t>(3 * c + 2));
    close_all_slots();
    g_menu_content_ready = 0;
}

// A weapon or armour piece goes into equipment slot `g_menu_active_subtype` and the compare window
// opens. The bag is compacted only when the compare window closes.
void equip_piece(FieldItemRecord& selected) {
    const std::int32_t s = g_menu_active_subtype;
    FieldItemRecord* worn = g_menu_active_equipped_item;
    if (s < k_first_equipment_slot || s > k_last_equipment_slot || worn == nullptr) return;
    // A greyed row is refused before any window closes or record moves.
    if (conflicts(selected)) {
        menu_play_se(MENU_SOUND_REFUSE, menu_sound_volume);
        return;
    }
    menu_play_se(MENU_SOUND_CONFIRM, menu_sound_volume);
    // Must come before the compare window opens, or that window would be freed too.
    close_all_slots();
    FieldItemRecord* reference = &selected;
    // With nothing but bare hands worn there is no old piece to return: the record is copied over
    // and its bag place freed by blanking the name. Otherwise the two records trade contents, and
    // `selected` now holds the piece taken off.
    if (menu_item_differs_from_bare_hands(worn) == 0) {
        field_copy_inventory_record(worn, &selected);
        selected.name[0] = 0;
        reference = nullptr;
    } else {
        menu_swap_item_records(worn, &selected);
    }
    // Points into the bag at the old piece, or is null after bare hands. Compacting the bag while
    // the compare window is open could leave it pointing at a different record.
    g_item_slot_data[s - k_first_equipment_slot] = reference;
    menu_set_compare_flag(s - k_first_equipment_slot, true);
    menu_open_compare_window(menu_slot_count - 1);
    g_menu_content_ready = 0;
    const int c = g_menu_char_slot;
    set_node_page(3 * c + 1, 1, static_cast<std::uint8_t>(3 * c + 3));
}

void open_item_window(void) {
    const MenuSlotRect rect{176, 96, 112, 48};
    MenuSlot* slot = menu_slot_alloc(k_item_window_ot, &rect);
    // Without a free slot nothing opens; the row stays marked, so another confirm tries again.
    if (slot == nullptr) return;
    slot->navigation = menu_nav::with_count(slot->navigation, 2);
    slot->content_cb = menu_item_action_callback;
    menu_init_item_nav_entries(2);
}

// Marking row 2 and confirming row 2 again opens the item window with the mark kept; confirming
// row 5 instead swaps the two records and clears the mark. The swap goes through the record
// pointer noted while listing, since rows skip the other categories.
void browser_confirm(FieldItemRecord& selected, std::int32_t selected_row) {
    reset_browser_labels();
    menu_play_se(MENU_SOUND_MOVE, menu_sound_volume);
    if (g_menu_pending_item_row == selected_row) {
        open_item_window();
    } else if (g_menu_pending_item_row == k_no_mark) {
        g_menu_pending_item_row = selected_row;
    } else {
        if (s_marked_record != nullptr) menu_swap_item_records(s_marked_record, &selected);
        g_menu_pending_item_row = k_no_mark;
    }
}

}  // namespace

// Moves from the current bag index by `step`, wrapping at both ends, to the next record of the
// active category. With a step of 1 or -1 the last place looked at is the starting one, so a lone
// record selects itself. If none is found the item pointer stays null and the old index is
// returned.
std::uint32_t menu_step_item_selection(std::int32_t step) {
    g_menu_item_ptr = nullptr;
    std::int32_t index = g_menu_inventory_index;
    // One pass over the bag: a category without a record in use selects nothing.
    for (int seen = 0; seen < SAVED_GAME_ITEMS; ++seen) {
        index += step;
        if (index < 0 || index >= SAVED_GAME_ITEMS) index = step > 0 ? 0 : SAVED_GAME_ITEMS - 1;
        if (!in_category(saved().items[index])) continue;
        select_record(index);
        break;
    }
    return static_cast<std::uint32_t>(g_menu_inventory_index);
}

std::uint8_t* menu_inventory_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                           MenuViewPos* view_origin, std::int32_t active) {
    if (active != 0 && (g_pad_input & k_switch_view) != 0) switch_view();
    prim_buf = scroll_list_draw(prim_buf, ot, state, g_menu_scroll_nav_entries, view_origin, active);
    // Clears the cancel bit in the shared input word, so later readers this frame miss it as well.
    if (equip_context() && (g_pad_input & k_left) != 0) g_pad_input &= ~k_cancel;
    // Runs after the list's own drawing and input. When the list has closed, its slot is already
    // freed, so the rows and the confirm below are skipped.
    if (active != 0 && (g_pad_input & k_cancel) != 0 && cancel()) return prim_buf;

    // The rows: every record in use of the category, in bag order.
    g_menu_item_ptr = g_menu_weapon_item = g_menu_armor_item = g_menu_instrument_item = nullptr;
    // The record pointers were just cleared and are set again when the loop meets the selected
    // row, so a null item pointer afterwards means that no row matched.
    const std::int32_t selected_row = static_cast<std::int32_t>(menu_nav::selected(state->navigation));
    const int scroll = static_cast<std::int16_t>(state->lerp_cur_b);
    int rows = 0;
    for (std::int32_t index = 0; index < SAVED_GAME_ITEMS; ++index) {
        FieldItemRecord& item = saved().items[index];
        if (!in_category(item)) continue;
        const int row = rows++;
        const int in_view = row * row_height - scroll;
        // A row whose top is up to 15 pixels above the view is still drawn. At the lower end, a
        // window 112 high draws tops up to 95.
        const bool drawn = in_view >= -15 && in_view < state->h - 16;
        const int y = in_view - view_origin->y;
        if (drawn) {
            prim_buf = menu_list::icon_at(prim_buf, ot, icon_of(item), k_icon_x - view_origin->x, y);
            prim_buf = hd_text_draw(prim_buf, ot, item.name, conflicts(item) ? 3 : 1, k_name_x - view_origin->x, y, 0);
        }
        // The marked record is noted even when its row is scrolled out of view, because a swap may
        // need it from there.
        if (row == g_menu_pending_item_row) {
            if (drawn) prim_buf = menu_emit_swap_marker(prim_buf, ot, k_marker_x - view_origin->x, y - 2);
            s_marked_record = &item;
        }
        if (row == selected_row) select_record(index);
    }
    // When the last row sits at or above the top of the view, the list moves back by one row.
    // Waiting for `lerp_steps` to reach 0 keeps a running scroll from being restarted every frame.
    if ((rows - 1) * row_height - scroll <= 0 && state->lerp_steps == 0 && scroll != 0) scroll_up_one_row(*state);

    const std::int32_t count = menu_build_inventory_nav_entries(g_menu_active_item_category);
    state->navigation = menu_nav::with_count(state->navigation, static_cast<std::uint32_t>(count));
    g_menu_page_count = count;
    g_script_repeat_last = selected_row;
    // With 4 records left and row 4 selected, the loop above matched nothing. The search walks
    // back from the last selected bag index, and the selection becomes row 3.
    if (selected_row >= count && count > 0) {
        // The list shrank under the selection: the category's last record is selected.
        std::int32_t index = g_menu_inventory_index;
        for (int seen = 0; seen < SAVED_GAME_ITEMS; ++seen) {
            index = index <= 0 ? SAVED_GAME_ITEMS - 1 : index - 1;
            if (!in_category(saved().items[index])) continue;
            select_record(index);
            break;
        }
        state->navigation = menu_nav::with_selected(state->navigation, static_cast<std::uint32_t>(count - 1));
        g_script_repeat_last = count - 1;
        const int in_view = (count - 1) * row_height - scroll;
        // Computed from the same offset as the check above, so if both fire the list still moves
        // by one row, not two.
        if (in_view >= 0 && in_view < state->h - 16 && scroll != 0) scroll_up_one_row(*state);
    }

    // An inactive window or an empty category stops here, with its rows drawn but no help line and
    // no confirm.
    if (active == 0 || g_menu_item_ptr == nullptr) return prim_buf;
    describe(*g_menu_item_ptr);
    if ((g_pad_input & k_confirm) == 0) return prim_buf;
    FieldItemRecord& selected = *g_menu_item_ptr;
    // The row passed on is the corrected one, as `selected_row` may lie past the end. Confirming
    // comes last because it can move records that the rows above were drawn from.
    if (!equip_context()) browser_confirm(selected, g_script_repeat_last);
    else if (g_menu_active_item_category == FIELD_ITEM_INSTRUMENT) equip_instrument(selected);
    else equip_piece(selected);
    return prim_buf;
}
