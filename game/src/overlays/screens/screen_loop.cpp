/*
 * Runs a double-buffered screen until its exit flag is set. screen_loop_prepare must come first,
 * because the loop relies on its rectangles and environments. Each pass builds packets in one
 * buffer, waits, then draws them under the other buffer's environments and swaps.
 */
#include "overlays/screens/screen_loop.h"

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/title_frames.h"

void screen_loop_prepare(RenderContext* buffers) {
    RenderContext& a = buffers[0];
    RenderContext& b = buffers[1];
    // Matches the drawing area of b, not of a, because a's packets are drawn with b's environment;
    // b's rectangle matches a's area in the same way.
    a.clear_rect = RECT{0, 8, 320, 224};
    b.clear_rect = RECT{0, 240, 320, 224};
    screen_set_up_environments(&a.disp_env, &a.draw_env, &b.disp_env, &b.draw_env);
    a.frame_parity = 0;
    b.frame_parity = 1;
}

void screen_loop_run(RenderContext* buffers, const ScreenLoop& loop) {
    sov_native_gname_ClearOTagR(buffers[0].ot, render_context_ordering_table_entries);
    sov_native_gname_ClearOTagR(buffers[1].ot, render_context_ordering_table_entries);
    sov_time_wait(0);
    sov_graphics_set_display(&buffers[0].disp_env);
    update_controllers();

    for (int current = 0;; current ^= 1) {
        RenderContext& frame = buffers[current];
        RenderContext& other = buffers[current ^ 1];
        if (loop.begin_frame != nullptr) loop.begin_frame();
        sov_native_gname_ClearOTagR(frame.ot, render_context_ordering_table_entries);
        frame.prim_cursor = reinterpret_cast<std::uint8_t*>(frame.packets);
        field_text_reset_scratch();
        field_update_input_repeat();
        loop.update(&frame);
        // Must follow the update, which leaves prim_cursor at the end of the packets being
        // labelled.
        sov_native_draw_label_part(loop.label, 0, frame.packets, frame.prim_cursor);
        field_text_upload_immediate_cache();
        sov_graphics_wait(0);
        set_controller_vsync_interval(2);
        sov_time_wait(2);
        // Tested before the submit, so the packets of the frame that requests the exit are built
        // but never drawn.
        if (*loop.exit_requested != 0) break;
        sov_graphics_fill(&frame.clear_rect, 0, 0, 0);
        sov_graphics_set_display(&other.disp_env);
        sov_graphics_set_drawing(&other.draw_env);
        // The reverse clear links the table from its last entry down, so drawing starts there and
        // entry 0 comes out last.
        sov_native_gname_DrawOTag(&frame.ot[render_context_ordering_table_entries - 1]);
        update_controllers();
        cdrom_process_state();
    }
}
