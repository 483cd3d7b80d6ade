// The ring menu's entry and its own frame loop: two render buffers of 16-entry ordering tables,
// one frame per two vertical blanks, until a screen id is chosen or Start alone is pressed.
#include "cd/cd_queue.h"
#include "common/script_shared_globals.h"
#include "core/frame_wait.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_image_tables.h"
#include "overlays/overlay_loading.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/title_frames.h"

namespace {

constexpr std::uint32_t k_menu_overlay_id = 6;
constexpr std::uint32_t k_pad_start = 0x800;
// The display waits this many script-free frames before it comes on.
constexpr std::int32_t k_script_display_delay = 2;

void clear_black(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
    RECT area{x, y, w, h};
    sov_graphics_fill(&area, 0, 0, 0);
}

void wait_and_show(void) {
    sov_graphics_wait(0);
    sov_time_wait_menu(0);
    sov_graphics_show(1);
}

// The list built in one buffer is drawn with the other buffer's drawing environment, so each
// buffer's clear rectangle is where the other one draws.
void set_up_buffers(RenderContext& a, RenderContext& b, bool columns) {
    a.clear_rect = RECT{0, 8, 320, 224};
    b.clear_rect = RECT{0, 240, 320, 224};
    screen_set_up_environments(&a.disp_env, &a.draw_env, &b.disp_env, &b.draw_env);
    a.frame_parity = 0;
    b.frame_parity = 1;
    if (!columns) return;
    // The HD column layout shows two full 240-line pictures, one above the other; drawing keeps
    // the 8-line offset of the console layout.
    a.clear_rect = RECT{0, 0, 320, 240};
    b.clear_rect = RECT{0, 240, 320, 240};
    sov_graphics_default_display(&b.disp_env, 0, 240, 320, 240);
    sov_graphics_default_drawing(&a.draw_env, 0, 240, 320, 240);
    sov_graphics_default_drawing(&b.draw_env, 0, 0, 320, 240);
    a.draw_env.ofs[1] = 248;
    b.draw_env.ofs[1] = 8;
    a.draw_env.dtd = 0;
    b.draw_env.dtd = 0;
}

// Colour 0 of the menu picture, each 5-bit channel widened to 8 bits.
void clear_to_background(RenderContext& frame) {
    const std::uint32_t c = g_menu_initial_clut_pair & 0xFFFFu;
    sov_graphics_fill(&frame.clear_rect, static_cast<int>((c & 31u) << 3), static_cast<int>((c >> 5 & 31u) << 3),
                      static_cast<int>((c >> 10 & 31u) << 3));
}

}  // namespace

std::int32_t menu_run(RenderContext* render_buffers) {
    sov_overlay_require(k_menu_overlay_id, "MENU");
    menu_load_image_tables();
    sov_draw_menu_begin();
    const std::int32_t id = menu_run_unchecked(render_buffers);
    if (sov_draw_menu_columns() != 0) {
        // The strips above, between and below the two pictures.
        clear_black(0, 0, 320, 8);
        clear_black(0, 232, 320, 16);
        clear_black(0, 464, 320, 16);
        sov_graphics_wait(0);
    }
    sov_draw_menu_end();
    return id;
}

std::int32_t menu_run_unchecked(RenderContext* render_buffers) {
    const bool columns = sov_draw_menu_columns() != 0;
    g_menu_draw_buf_base = render_buffers;
    sov_graphics_wait(0);
    sov_time_wait_menu(0);
    sov_graphics_show(0);
    clear_black(0, 0, 320, columns ? 480 : 464);
    RenderContext* buffers[2] = {&render_buffers[0], &render_buffers[1]};
    set_up_buffers(*buffers[0], *buffers[1], columns);

    g_menu_load_request = 0;
    g_menu_transition_code = MENU_SCREEN_CLOSE;
    menu_init();
    sov_native_gname_ClearOTagR(buffers[0]->ot, render_context_ordering_table_entries);
    sov_native_gname_ClearOTagR(buffers[1]->ot, render_context_ordering_table_entries);
    sov_time_wait_menu(0);
    sov_graphics_set_display(&buffers[0]->disp_env);
    update_controllers();
    if (g_active_script == 0) {
        wait_and_show();
        g_menu_display_delay = 0;
    } else {
        g_menu_display_delay = k_script_display_delay;
    }

    for (int current = 0;; current ^= 1) {
        RenderContext& frame = *buffers[current];
        RenderContext& other = *buffers[current ^ 1];
        sov_native_gname_ClearOTagR(frame.ot, render_context_ordering_table_entries);
        sov_draw_menu_frame();
        frame.prim_cursor = reinterpret_cast<std::uint8_t*>(frame.packets);
        field_text_reset_scratch();
        menu_tick(&frame);
        sov_native_draw_label_part("MENU", 0, frame.packets, frame.prim_cursor);
        field_text_upload_immediate_cache();
        field_update_audio_timer();
        sov_graphics_wait(0);
        set_controller_vsync_interval(2);
        sov_time_wait_menu(2);
        if (g_menu_load_request != 0 || g_pad_input == k_pad_start) break;
        clear_to_background(frame);
        sov_graphics_set_display(&other.disp_env);
        sov_graphics_set_drawing(&other.draw_env);
        sov_native_gname_DrawOTag(&frame.ot[render_context_ordering_table_entries - 1]);
        update_controllers();
        cdrom_process_state();
        if (g_active_script == 0 && g_menu_display_delay != 0) {
            --g_menu_display_delay;
            if (g_menu_display_delay != 0) wait_and_show();
        }
    }

    ControllerPortState* ports = sov_input_ports();
    ports[0].small_motor_command = 0;
    ports[1].small_motor_command = 0;
    sov_graphics_wait(0);
    sov_time_wait_menu(0);
    field_reset_input_repeat();
    field_text_reset_windows();
    return g_menu_transition_code;
}
