// The name entry's frame loop, its set-up and the mirroring of the third party member's new name
// into the joined pet's or golem's record.
#include <cstring>

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "main/controller/controller.h"
#include "main/saved_game_fields.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/screens/screen_tim.h"
#include "overlays/screens/screens.h"
#include "overlays/title_frames.h"

// Runs the name entry from set-up to result. gname_run copies the caller's default texts, prepares
// two render buffers and alternates between them, building a frame's table with gname_tick, then
// waiting and drawing it, until the input sets g_overlay_result. The globals here are the state
// shared by drawing, input and name editing. The caller's name buffer is edited in place, so its
// text changes while the screen is still running.
GnameRenderContext* g_render_buf_base;
std::uint8_t g_initial_name[gname_name_copy_bytes];
std::uint8_t g_custom_name_buf[gname_name_copy_bytes];
std::uint8_t* g_active_name;
std::int32_t g_name_source_mode, g_history_name_idx, g_allow_empty_cancel;
std::int32_t g_overlay_result;
std::int32_t g_navigation_mode;
// The last column and row are outputs of the grid drawing that the input uses as its limits; the
// panel and the cell are set by the input.
std::int32_t g_char_panel, g_char_cursor, g_char_last_col, g_char_last_row;
std::int32_t g_kanji_cat;
std::int32_t g_scroll_pos, g_scroll_target, g_scroll_steps;
std::int32_t g_cursor_x, g_cursor_y, g_cursor_x_target, g_cursor_y_target, g_cursor_lerp_steps;
std::int32_t g_activated_entry;
// Two bytes for each glyph it may hold, plus space for the terminator.
std::uint8_t g_name_clipboard[2 * gname_clipboard_glyphs + 2];
std::int32_t g_name_pixel_width;
// The width starts at 0 and glides to the target; the step count is what remains of the glide.
std::int32_t g_strip_width, g_strip_width_target, g_strip_width_steps;
std::uint8_t g_glyph_append_anim_frame, g_glyph_append_anim_timer;
std::int32_t g_startup_delay;

namespace {

constexpr int k_startup_frames = 40;
constexpr int k_palette_colours = 256;
constexpr std::uint16_t k_opaque_bit = 0x8000;
constexpr int k_source_companion = 3;
constexpr int k_companion_slot = 2;
constexpr std::uint8_t k_golem_type = 4;

// Copies at most 47 bytes of the caller's text and never reads past its terminator.
void keep_name(std::uint8_t* copy, const std::uint8_t* text) {
    // Zeroing the whole copy first gives an empty name for a null text and a terminator for a text
    // cut at the limit.
    std::memset(copy, 0, gname_name_copy_bytes);
    if (text == nullptr) return;
    for (int i = 0; i < gname_name_copy_bytes - 1 && text[i] != 0; ++i) copy[i] = text[i];
}

// Colour 0 stays transparent; every other colour of the picture's palettes is drawn opaque.
void upload_picture(void) {
    ScreenTim tim{};
    // A picture that cannot be read is not uploaded, and set-up carries on.
    if (!screen_tim_read(g_name_entry_tim, sizeof g_name_entry_tim, &tim)) return;
    if (tim.has_palette) {
        // The palette is changed through its offset in the picture data, before the upload below
        // sends it on. The 16-bit copies allow for an odd address.
        const std::size_t at = static_cast<std::size_t>(tim.palette.pixels - g_name_entry_tim);
        const std::size_t colours = std::size_t{tim.palette.w} * tim.palette.h;
        for (std::size_t i = 0; i < colours && i < k_palette_colours; ++i) {
            std::uint16_t c;
            std::memcpy(&c, g_name_entry_tim + at + 2 * i, 2);
            // Any entry with the value 0 keeps it, whatever its index; 0x1234 becomes 0x9234.
            if (c != 0) c |= k_opaque_bit;
            std::memcpy(g_name_entry_tim + at + 2 * i, &c, 2);
        }
    }
    // The position 320, 0 and the palette row 498 must agree with the texture page and palette row
    // used by the drawing code.
    screen_upload_tim(tim, 320, 0, 0, 498);
}

// The two buffers' areas are 224 lines high, from 8 to 231 and from 240 to 463, so clearing one
// leaves the other intact.
void set_up_buffers(GnameRenderContext* a, GnameRenderContext* b) {
    a->clear_rect = RECT{0, 8, 320, 224};
    b->clear_rect = RECT{0, 240, 320, 224};
    sov_time_wait(0);
    sov_graphics_wait(0);
    screen_set_up_environments(&a->disp_env, &a->draw_env, &b->disp_env, &b->draw_env);
    a->frame_parity = 0;
    b->frame_parity = 1;
}

// The third party member's name also names the pet or golem that joined; one outside the records
// has nothing to name.
void mirror_companion_name(void) {
    // Compares addresses, not text: a name edited in some other buffer leaves the pet and golem
    // records alone.
    if (g_active_name != reinterpret_cast<std::uint8_t*>(saved_game::character_name(k_companion_slot))) return;
    SavedGameLayout& game = g_saved_game.layout;
    std::uint8_t* record = nullptr;
    // The mask drops the top bit, so 0x84 counts as type 4 just as 0x04 does.
    if ((saved_game::character_info_byte(k_companion_slot) & 0x7F) == k_golem_type) {
        if (game.joined_golem >= 0 && game.joined_golem < SAVED_GAME_GOLEMS)
            record = game.golem_records[game.joined_golem].name;
    } else if (game.joined_pet >= 0 && game.joined_pet < SAVED_GAME_PETS) {
        record = game.pets[game.joined_pet].name;
    }
    if (record != nullptr) gname_copy_text(record, sizeof(PetRecord::name), g_active_name, sizeof(PetRecord::name));
}

}  // namespace

// Needs g_active_name and the copied initial name in place, since it writes the one into the other
// and measures it.
void gname_init(void) {
    upload_picture();
    field_reset_input_repeat();
    g_startup_delay = k_startup_frames;
    // The Japanese disc's name is measured by characters, without the text engine.
#if !SOV_JP
    field_text_reset_scratch();
#endif
    g_activated_entry = gname_no_entry;
    // With no buttons this just aims the hand at the End button, and the lines below put it there
    // at once by dropping the glide.
    g_navigation_mode = handle_navigation_input(GNAME_MODE_END, 0);
    g_cursor_x = g_cursor_x_target;
    g_cursor_y = g_cursor_y_target;
    g_cursor_lerp_steps = 0;
    g_scroll_pos = g_scroll_target = g_scroll_steps = 0;
    g_char_cursor = 0;
    g_name_clipboard[0] = 0;
    gname_copy_text(g_active_name, gname_name_room(), g_initial_name, sizeof g_initial_name);
    // Must come before the first measuring so that the strip opens from nothing; its glide waits
    // until the start-up delay has run out.
    g_strip_width = 0;
    gname_name_changed();
    g_glyph_append_anim_frame = 0;
    g_glyph_append_anim_timer = 2;
    g_char_panel = 0;
#if !SOV_JP
    field_text_upload_immediate_cache();
#endif
}

// Drawing first refreshes the last row and column that the input checks against. What the input
// changes shows in the next frame.
void gname_tick(GnameRenderContext* render_ctx) {
    gname_draw(render_ctx);
    gname_read_input();
}

int gname_run(RenderContext* render, const char* initial_name, char* active_name, int source_mode, int history_index,
              const char* custom_name, int allow_empty_cancel) {
    GnameRenderContext* render_buffers = render;
    g_render_buf_base = render_buffers;
    keep_name(g_initial_name, reinterpret_cast<const std::uint8_t*>(initial_name));
    keep_name(g_custom_name_buf, reinterpret_cast<const std::uint8_t*>(custom_name));
    g_active_name = reinterpret_cast<std::uint8_t*>(active_name);
    g_name_source_mode = source_mode;
    g_history_name_idx = history_index;
    g_allow_empty_cancel = allow_empty_cancel;
    GnameRenderContext* buffers[2] = {&render_buffers[0], &render_buffers[1]};
    set_up_buffers(buffers[0], buffers[1]);
    // Has to be set before the loop, which would otherwise leave on a result kept from an earlier
    // run.
    g_overlay_result = GNAME_RUNNING;
    g_fade_current = {0, 0, 0};
    set_fade_target(256, 256, 256, 20);

    gname_init();
    sov_native_gname_ClearOTagR(buffers[0]->ot, gname_ordering_table_entries);
    sov_native_gname_ClearOTagR(buffers[1]->ot, gname_ordering_table_entries);
    sov_time_wait(0);
    sov_graphics_set_display(&buffers[0]->disp_env);
    update_controllers();
    sov_graphics_show(1);
    field_reset_input_repeat();

    for (int current = 0;; current ^= 1) {
        GnameRenderContext& frame = *buffers[current];
        GnameRenderContext& other = *buffers[current ^ 1];
        sov_native_gname_ClearOTagR(frame.ot, gname_ordering_table_entries);
        // A frame's packets are rebuilt from the start of its own area, so nothing built for this
        // buffer earlier may be kept.
        frame.prim_cursor = reinterpret_cast<std::uint8_t*>(frame.packets);
        field_text_reset_scratch();
        field_update_input_repeat();
        // Linked first into entry 0, the entry drawn last, so the fade is drawn after everything
        // else and covers the whole picture.
        update_and_draw_fade_at(&frame.ot[0], frame.prim_cursor);
        gname_tick(&frame);
        sov_native_draw_label_part("GNAME", 0, frame.packets, frame.prim_cursor);
        field_text_upload_immediate_cache();
        // The frame that sets a result is built but not drawn, because the loop ends before its
        // table is sent.
        if (g_overlay_result != GNAME_RUNNING) break;
        field_update_audio_timer();
        sov_graphics_wait(0);
        set_controller_vsync_interval(2);
        sov_time_wait(2);
        if (g_overlay_result != GNAME_RUNNING) break;
        sov_graphics_fill(&frame.clear_rect, 0, 0, 0);
        sov_graphics_set_display(&other.disp_env);
        // This frame's table is drawn under the other buffer's environment. Builder::frame_env
        // depends on this pairing when it restores the environment after a window, so both must
        // change together.
        sov_graphics_set_drawing(&other.draw_env);
        // Drawing starts at the highest entry, since the reversed clear links the table down
        // towards entry 0.
        sov_native_gname_DrawOTag(&frame.ot[gname_ordering_table_entries - 1]);
        update_controllers();
        cdrom_process_state();
    }
    sov_graphics_wait(0);
    sov_time_wait(0);
    field_reset_input_repeat();
    // Done after the loop, so the record takes the name as it was finally left.
    if (g_name_source_mode == k_source_companion) mirror_companion_name();
    return g_overlay_result;
}
