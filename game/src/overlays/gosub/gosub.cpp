// The crafting screens' entry from the field: opening a screen sequence and running one frame of
// it inside the field's modal loop.
#include <cstdio>

#include "field/field_host.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/gosub/gosub_globals.h"
#include "overlays/overlay_loading.h"

std::uint32_t g_gosub_frame_parity;
std::int32_t g_gosub_finished;
std::int32_t g_gosub_scroll_frames_remaining;
std::int32_t g_gosub_scroll_target_y;
std::int32_t g_gosub_scroll_y;
std::int32_t g_gosub_cursor_row;
std::int32_t g_gosub_sort_ascending;
std::uint8_t g_gosub_screen_sequence[gosub_sequence_capacity];
std::uint8_t g_gosub_screen_sequence_index;
GosubDialogHandler g_gosub_dialog_handler;
std::int32_t g_gosub_dialog_accepting_input;
std::int32_t g_gosub_suppress_dialog_sound;
std::int32_t g_gosub_block_shape;
std::int32_t g_gosub_block_id;
std::int32_t g_gosub_block_level;
std::int32_t g_gosub_allow_duplicate_selection;
std::int32_t g_gosub_show_row_details;
std::uint8_t g_gosub_required_selection_count;
GosubSelectHandler g_gosub_select_handler;
GosubSelectHandler g_gosub_finish_handler;
std::int32_t g_gosub_row_count;
std::int32_t g_gosub_visible_row_count;
std::int32_t g_gosub_row_height;
std::int32_t g_gosub_window_width;
std::int32_t g_gosub_window_height;
std::int32_t g_gosub_dialog_choice;
const std::uint8_t* g_gosub_dialog_text;
const std::uint8_t* g_gosub_title_text;
std::uint8_t g_gosub_selected_rows[gosub_pick_capacity];
std::uint8_t g_gosub_selection_count;
std::int32_t g_gosub_result_rows[gosub_result_capacity];
GosubListRow g_gosub_rows[gosub_row_capacity];
GosubElement g_gosub_elements[gosub_element_count];
std::uint8_t g_gosub_text_buffers[gosub_text_buffer_count][gosub_text_buffer_bytes];
FieldRenderHalf* g_gosub_render;

namespace {

constexpr std::uint32_t k_gosub_overlay_id = 11;
/// Ids a request can hold before its end marker.
constexpr int k_request_ids = gosub_sequence_capacity - 1;

// Steps 4 to 12 of the opening: everything but the fade, parity, finished flag and input repeat.
void load_sequence(const std::int32_t* screen_sequence) {
    gosub_upload_ui_image();
    g_gosub_scroll_frames_remaining = 0;
    g_gosub_scroll_target_y = 0;
    g_gosub_scroll_y = 0;
    g_gosub_cursor_row = 0;
    gosub_clear_elements();
    g_gosub_sort_ascending = 0;
    g_gosub_screen_sequence_index = 0;
    g_gosub_result_count = 0;
    g_gosub_dialog_handler = gosub_handle_backtrack_dialog;
    // The field keeps its requests within 19 ids; a longer one is cut at 19 so the copy stays in
    // the 20-byte sequence.
    int n = 0;
    for (; n < k_request_ids && screen_sequence[n] != gosub_sequence_end; ++n)
        g_gosub_screen_sequence[n] = static_cast<std::uint8_t>(screen_sequence[n]);
    if (n == k_request_ids && screen_sequence[n] != gosub_sequence_end)
        std::fprintf(stderr, "[sov-native] GOSUB screen sequence longer than 19 ids; cut at 19.\n");
    g_gosub_screen_sequence[n] = gosub_sequence_end;
    g_gosub_dialog_accepting_input = 0;
    gosub_enter_screen(g_gosub_screen_sequence[0]);
    gosub_upload_font_texture();
}

}  // namespace

void gosub_open_screen_sequence(void* work, const std::int32_t* screen_sequence) {
    sov_overlay_require(k_gosub_overlay_id, "GOSUB");
    gosub_load_image_tables();
    if (screen_sequence == nullptr) sov_native_field_fail("GOSUB screen sequence missing");
    gosub_open_screen_sequence_unchecked(work, screen_sequence);
}

void gosub_open_screen_sequence_unchecked(void*, const std::int32_t* screen_sequence) {
    field_set_default_fade_target();
    g_gosub_frame_parity = 0;
    g_gosub_finished = 0;
    field_reset_input_repeat();
    load_sequence(screen_sequence);
}

void gosub_load_screen_sequence(const std::int32_t* screen_sequence) { load_sequence(screen_sequence); }

std::int32_t gosub_update_frame(FieldRenderHalf* render) {
    if (render == nullptr) sov_native_field_fail("GOSUB frame missing");
    // The panels read the display rectangle's y to know which half of VRAM they draw into.
    const short saved_y = render->display_rect.y;
    render->display_rect.y = render->draw_env.clip.y >= 240 ? 1 : 0;
    const std::int32_t finished = gosub_update_frame_unchecked(render);
    render->display_rect.y = saved_y;
    return finished;
}

std::int32_t gosub_update_frame_unchecked(FieldRenderHalf* render) {
    field_text_reset_scratch();
    gosub_update_screen(render);
    field_text_upload_immediate_cache();
    g_gosub_frame_parity ^= 1;
    return g_gosub_finished;
}
