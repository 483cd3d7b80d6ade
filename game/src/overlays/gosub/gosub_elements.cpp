// The crafting screens' panels: the element pool and the panel layout of each kind of screen.
#include "overlays/gosub/gosub_globals.h"

namespace {

struct Box {
    std::int32_t x, y, w, h;
};

// The masks keep x and width within 0 to 511 and y and height within 0 to 255. Larger values wrap
// instead of being clamped: a height of 300 would become 44.
void open_element(GosubElement& e, const Box& box, GosubDrawHandler handler) {
    e.state = GOSUB_ELEMENT_STATE_ENTERING;
    e.transition_step = 1;
    e.x = static_cast<std::uint64_t>(box.x) & 0x1FF;
    e.y = static_cast<std::uint64_t>(box.y) & 0xFF;
    e.width = static_cast<std::uint64_t>(box.w) & 0x1FF;
    e.height = static_cast<std::uint64_t>(box.h) & 0xFF;
    e.draw_handler = handler;
}

void add(const Box& box, GosubDrawHandler handler) { open_element(*gosub_allocate_element(), box, handler); }

// The list window: its x centres the list's window width, its height follows the visible rows.
void add_list(std::int32_t y, std::int32_t width) {
    // A window width of 232 gives x 44, and seven visible rows of 16 give a height of 116. The
    // panel's own width is a separate argument, so it's centred only when it matches the window
    // width.
    add({160 - g_gosub_window_width / 2, y, width, g_gosub_visible_row_count * g_gosub_row_height + 4},
        gosub_draw_item_list);
}

constexpr Box k_title{28, 16, 264, 20};
constexpr Box k_description{28, 176, 264, 20};
constexpr Box k_details{28, 176, 264, 36};

}  // namespace

// Takes the first inactive slot from 1 upwards and marks it as entering at once, so the next call
// can't return it again. The result is never null: with all those slots busy it's element 0, and
// the new panel then takes the dialog's place.
GosubElement* gosub_allocate_element(void) {
    for (int i = 1; i < gosub_element_count; ++i) {
        GosubElement& e = g_gosub_elements[i];
        if (e.state != GOSUB_ELEMENT_STATE_INACTIVE) continue;
        e.state = GOSUB_ELEMENT_STATE_ENTERING;
        return &e;
    }
    return &g_gosub_elements[0];
}

void gosub_clear_elements(void) {
    for (GosubElement& e : g_gosub_elements) e.state = GOSUB_ELEMENT_STATE_INACTIVE;
}

// Slots that were active become free for gosub_allocate_element at once and have their step set to
// 8; slots already inactive keep theirs.
void gosub_close_elements(void) {
    for (GosubElement& e : g_gosub_elements) {
        if (e.state == GOSUB_ELEMENT_STATE_INACTIVE) continue;
        e.state = GOSUB_ELEMENT_STATE_INACTIVE;
        e.transition_step = 8;
    }
}

// Like the other builders, this adds panels to whatever slots are free and clears none, so panels
// still active stay beside the new ones. The pick count restarts at 0.
void gosub_build_list_screen_elements(std::int32_t include_middle) {
    g_gosub_selection_count = 0;
    add_list(40, 232);
    if (include_middle != 0) add(k_description, gosub_draw_row_description);
    add(k_title, gosub_draw_title);
}

// The lower panel is 36 high here, which makes room for the equipment line drawn at y 18.
void gosub_build_equipment_screen_elements(void) {
    g_gosub_selection_count = 0;
    add_list(40, 232);
    add(k_details, gosub_draw_row_description);
    add(k_title, gosub_draw_title);
}

// The header covers y 16 to 51, so the list starts at 56 rather than 40, keeping the gap of 4 that
// the 20-high title leaves.
void gosub_build_golem_parts_elements(void) {
    g_gosub_selection_count = 0;
    add_list(56, 232);
    add({28, 16, 264, 36}, gosub_draw_golem_parts_header);
    add(k_details, gosub_draw_row_description);
}

// The preview takes y 32 to 67 above the list, and the header panel sits at the bottom.
void gosub_build_block_components_elements(void) {
    g_gosub_selection_count = 0;
    add_list(72, 232);
    add({28, 176, 264, 36}, gosub_draw_block_components_header);
    add({28, 32, 264, 36}, gosub_draw_block_preview);
}

void gosub_build_companion_list_elements(void) {
    g_gosub_selection_count = 0;
    add_list(48, 280);
    add(k_title, gosub_draw_title);
}

void gosub_build_logic_block_list_elements(void) {
    g_gosub_selection_count = 0;
    add_list(40, 288);
    add(k_description, gosub_draw_row_description);
    add(k_title, gosub_draw_title);
}

// Only the panel and the choice are set; the caller installs the handler that receives the answer.
void gosub_open_confirmation_dialog(void) {
    g_gosub_dialog_choice = 0;
    open_element(g_gosub_elements[0], {32, 112, 256, 36}, gosub_draw_confirmation_prompt);
}
