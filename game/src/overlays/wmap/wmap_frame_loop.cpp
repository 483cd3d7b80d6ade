// One frame of the world map's loop: input, the soft-reset chord, the exit, the map's per-frame
// work, then the frame end that waits two vertical blanks, draws and services the disc.
#include "overlays/wmap/wmap_frame_loop.h"

#include <cstdio>
#include <cstdlib>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "core/game_random.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "overlays/wmap_host.h"

namespace {

// The caller keeps looping only on -1; the two other results end the visit.
constexpr std::int32_t k_go_on = -1;
constexpr std::int32_t k_leave = 0;
constexpr std::int32_t k_soft_reset = 2;
/// L1, L2, R1, R2, Start and Select in the world-map pad word.
constexpr std::uint32_t k_soft_reset_chord = 0x90F;
constexpr std::uint32_t k_direction_bits = 0xF000;
// The count is raised before input is read, so the frames counted up to 39 accept directions only.
constexpr std::uint32_t k_direction_only_frames = 39;
constexpr std::int32_t k_exit_commit_frame = 11;
constexpr std::int32_t k_exit_last_frame = 120;
constexpr std::int32_t k_sound_exit = 20;
constexpr std::int32_t k_pending_event_frame = 51;
/// A frame whose vertical-blank reading reaches this is slow: artifact shadows go off.
constexpr std::int32_t k_slow_frame_lines = 526;
constexpr std::uint32_t k_exit_panel_colors[4] = {0x201010, 0x101810, 0x201020, 0x202010};

// Swaps the two bytes of the pad's word: 0x1234 becomes 0x3412. The masks and button constants in
// this code apply to the swapped form.
std::uint32_t pad_word(std::uint16_t buttons) { return std::uint32_t((buttons & 0xFF) << 8 | buttons >> 8); }

std::uint8_t* frame_buffer(const WmapFrame& frame) {
    return &frame == &g_wmap_frames[0] ? g_wmap_packet_buffer_0 : g_wmap_packet_buffer_1;
}

void read_input(void) {
    // The real pad counts only while nothing is moving or locked: no mesh transition, view scroll
    // or running sequence, and a selection phase no later than ARTIFACTS. The phase test relies on
    // the numeric order of the enum.
    const bool pad_allowed = g_wmap_input_locked == 0 && g_wmap_selection_phase <= WMAP_SELECTION_ARTIFACTS &&
                             g_wmap_mesh_transition_frames == 0 && g_wmap_view_scroll_mode == 0 &&
                             g_wmap_sequence_count == 0;
    if (pad_allowed) {
        wmap_read_controller();
    } else {
        wmap_clear_buttons();
    }
    if (g_wmap_frame_count <= k_direction_only_frames) {
        g_wmap_buttons_held &= k_direction_bits;
        g_wmap_buttons_repeat &= k_direction_bits;
    }
    if (g_wmap_input_script == 0) return;
    // The script acts after the pad has been read and masked. A delay of 3 clears the buttons for
    // two frames and steps the script on the third; while a wait is set, the delay does not count
    // down.
    if (g_wmap_script_wait != 0) {
        wmap_wait_for_script_event();
    } else if (--g_wmap_script_delay == 0) {
        wmap_step_input_script();
    } else {
        wmap_clear_buttons();
    }
}

bool soft_reset_held(void) {
    // Reads the pad sample itself, not the filtered words, so the chord works while input is
    // locked or scripted. All six buttons must be down; further buttons do not matter.
    const ControllerSample* pad = sov_input_sample(0);
    return pad != nullptr && (pad_word(pad->held_buttons) & k_soft_reset_chord) == k_soft_reset_chord;
}

// The frame in which the exit counter reaches 11: the land is committed and the shown picture is
// kept, semi-transparent, at (320, 0) for the exit panels.
void commit_exit(WmapFrame& frame) {
    sov_sound_fade_song_volume_from(wmap_music_handle(), 90, 127, 0);
    if (g_wmap_exit_mode == WMAP_EXIT_SCREEN_PANELS) wmap_play_sound(k_sound_exit, 128);
    wmap_commit_land_entry(g_wmap_travelers[0].cell_x, g_wmap_travelers[0].cell_y);
    // Drawing must have finished before the picture is read back from video memory.
    sov_graphics_wait(0);
    RECT shown = frame.disp_env.disp;
    sov_graphics_download(&shown, g_wmap_load_buffer);
    sov_graphics_copy(&shown, frame.draw_env.ofs[0], frame.draw_env.ofs[1]);
    auto* pixels = reinterpret_cast<std::uint16_t*>(g_wmap_load_buffer);
    // Bit 15 of a 16-bit texture pixel marks it as semi-transparent for the GPU. The picture takes
    // 320 * 240 * 2 = 153600 bytes, which fits the 262144-byte load buffer.
    for (int i = 0; i < 320 * 240; ++i) pixels[i] |= 0x8000;
    RECT kept{320, 0, 320, 240};
    sov_graphics_upload(&kept, g_wmap_load_buffer);
    g_wmap_effect_model_c_rotation = {};
    g_wmap_effect_model_d_rotation = {};
    g_wmap_effect_model_c_position = {160, 120, 0, 0};
    g_wmap_effect_model_d_position = {160, 120, 0, 0};
    // Dithering is turned off in both frames, because the exit alternates between them.
    g_wmap_frames[0].draw_env.dtd = 0;
    g_wmap_frames[1].draw_env.dtd = 0;
    g_wmap_effect_model_b_position = {3, 0, 0, 0};
    g_wmap_effect_model_b_rotation = {8, 12, 0, 0};
    g_wmap_exit_panel_color = k_exit_panel_colors[sov_native_rand() & 3];
    sov_graphics_wait(0);
}

// With none the map is updated as usual, with frame_end the exit's own drawing replaces the map's
// work, and with leave the frame is dropped without being finished.
enum class Exit { none, frame_end, leave };

// Zero means no exit is under way. Once the counter is 1, this frame makes it 2 and each later one
// adds 1, so the land is committed nine frames after that first one. Until then the map goes on
// being drawn with input locked; from 11 on it is not updated any more.
Exit run_exit(WmapFrame& frame) {
    if (g_wmap_exit_frame == 0) return Exit::none;
    g_wmap_input_locked = 1;
    wmap_clear_buttons();
    if (g_wmap_exit_frame == 1) {
        g_wmap_exit_frame = 2;
        return Exit::none;
    }
    if (++g_wmap_exit_frame < k_exit_commit_frame) return Exit::none;
    if (g_wmap_exit_frame == k_exit_commit_frame) commit_exit(frame);
    if (g_wmap_exit_frame == k_exit_last_frame) return Exit::leave;
    switch (g_wmap_exit_mode) {
        case WMAP_EXIT_SCREEN_PANELS: wmap_update_exit_panels(); break;
        case WMAP_EXIT_FADE_OVERLAY: wmap_draw_exit_fade(); break;
        // A direct exit leaves in the very frame that committed the land, without drawing; an
        // unlisted mode draws nothing but still runs to frame 120.
        case WMAP_EXIT_DIRECT: return Exit::leave;
        default: break;
    }
    return Exit::frame_end;
}

void update_map(void) {
    wmap_update_menu();
    if (g_wmap_script_prompt_visible) wmap_draw_help_picture();
    if (g_wmap_view_mode == 1) {
        g_wmap_auxiliary_label_mode = 1;
    } else if (g_wmap_view_mode == 0) {
        // A selected artifact takes precedence over the open ring. View modes other than 0 and 1
        // leave the label mode as it was.
        g_wmap_auxiliary_label_mode = g_wmap_selected_artifact != -1                          ? 3
                                      : g_wmap_selection_phase == WMAP_SELECTION_ARTIFACTS ? 2
                                                                                           : 0;
        if (g_wmap_game_start_delay != 0) wmap_update_artifact_selection();
    }
    wmap_update_view_zoom();
    wmap_update_callbacks();
    wmap_update_sequences();
    wmap_update_map_game();
    if (g_wmap_game_start_delay != 0) wmap_draw_lands();
    if (g_wmap_pending_event_count > 0) {
        // Input is locked as soon as an event is pending, although the event itself waits for
        // frame 51. This frame's buttons have been read already, so the lock reaches the pad from
        // the next frame.
        g_wmap_input_locked = 1;
        if (g_wmap_frame_count >= k_pending_event_frame) wmap_start_pending_event();
    }
    if (g_wmap_view_mode != 0) wmap_set_map_label(-1);
    wmap_draw_status_panel();
    wmap_update_party_travel();
    wmap_update_map_display();
    wmap_update_land_preview();
    wmap_draw_artifact_carousel();
    wmap_draw_transition_mesh();
}

// The first of the disc-error message strips, over the map while the disc reports an error.
void add_cd_error_strip(void) {
    POLY_FT4 strip{};
    strip.len = 9;
    strip.r0 = strip.g0 = strip.b0 = 0x80;
    strip.code = 0x2E;
    strip.x0 = 100, strip.y0 = 80, strip.x1 = 228, strip.y1 = 80;
    strip.x2 = 100, strip.y2 = 112, strip.x3 = 228, strip.y3 = 112;
    strip.u0 = strip.u2 = 128, strip.u1 = strip.u3 = 255;
    strip.v0 = strip.v1 = 0, strip.v2 = strip.v3 = 32;
    strip.tpage = 0x5E;
    strip.clut = 0x7F70;
    // Entry 1 is drawn next to last, which puts the strip over the map.
    wmap_add_packet(1, &strip, sizeof strip, 40);
}

void end_frame(WmapFrame& frame) {
    if (g_wmap_cd_error != 0) add_cd_error_strip();
    wmap_land_layout_stub_1();
    g_wmap_land_image_cache_missed = 0;
    // The reading is taken before the waits below, so that it reflects this frame's work and not
    // the time spent waiting.
    const int lines = sov_time_wait(1);
    sov_graphics_wait(0);
    set_controller_vsync_interval(2);
    sov_time_wait(2);
    if (lines >= k_slow_frame_lines) g_wmap_artifact_shadows_enabled = 0;
    // Comes after the slow-frame test so that it wins: a slow frame 65 turns shadows off until
    // frame 96, while a slow frame 64 leaves them on.
    if (g_wmap_frame_count % 32 == 0) g_wmap_artifact_shadows_enabled = 1;
    sov_graphics_set_display(&frame.disp_env);
    sov_graphics_set_drawing(&frame.draw_env);
    if (g_wmap_pending_palette[0] != 0) {
        // The first word doubles as the pending flag. It is cleared before the upload, so the
        // palette's colour 0 goes out as 0, which the GPU treats as transparent in textures.
        g_wmap_pending_palette[0] = 0;
        RECT row{576, 337, 16, 1};
        sov_graphics_upload(&row, g_wmap_pending_palette);
    }
    wmap_draw_entry_fade();
    sov_native_draw_label_part("WMAP", 0, frame_buffer(frame), frame.packet_cursor);
    // The table was cleared in reverse order, so the chain starts at its last entry and runs down
    // to entry 0.
    sov_native_wmap_DrawOTag(&frame.ordering_table[wmap_ordering_table_entries - 1]);
    update_controllers();
    cdrom_process_state();
    // Taken at the end of the frame, the error state blocks the pad and shows the strip from the
    // next frame on.
    g_wmap_cd_error = cdrom_get_error_status();
}

}  // namespace

WmapFrame* wmap_current_frame(void) {
    static bool noted = false;
    WmapFrame* frame = g_wmap_current_frame;
    if (frame == nullptr || frame == &g_wmap_frames[0] || frame == &g_wmap_frames[1]) return frame;
    if (!noted) std::fprintf(stderr, "[sov-native] The WMAP image's current frame names neither frame.\n");
    noted = true;
    return nullptr;
}

WmapFrame& wmap_begin_frame(void) {
    WmapFrame& frame = g_wmap_frames[(g_wmap_frame_count & 1u) == 0 ? 1 : 0];
    g_wmap_current_frame = &frame;
    frame.packet_cursor = frame_buffer(frame);
    g_wmap_packet_bytes = 0;
    sov_native_wmap_ClearOTagR(frame.ordering_table, wmap_ordering_table_entries);
    // Counted after the frame was chosen, so the rest of the loop sees the new number: the first
    // call, at count 0, builds frame 1 while the count reads 1.
    ++g_wmap_frame_count;
    return frame;
}

std::int32_t wmap_run_frame(void) {
    WmapFrame& frame = wmap_begin_frame();
    read_input();
    // Both early returns skip the frame end, so what was queued in this frame is not drawn. The
    // chord is tested before the exit and therefore wins over it.
    if (soft_reset_held()) return k_soft_reset;
    const Exit exit = run_exit(frame);
    if (exit == Exit::leave) return k_leave;
    if (exit == Exit::none) update_map();
    end_frame(frame);
    return k_go_on;
}

void wmap_read_controller(void) {
    const ControllerSample* pad = sov_input_sample(0);
    if (g_wmap_input_locked != 0 || g_wmap_cd_error != 0 || pad == nullptr) return wmap_clear_buttons();
    std::uint32_t held = pad_word(pad->held_buttons);
    std::uint32_t repeat = pad_word(pad->repeat_buttons);
    if (pad->device_type == 1 || pad->device_type == 2) {
        // A stick pushed further repeats its direction more often: every 512 >> m frames.
        const auto stick = [](std::int32_t value, std::uint32_t negative, std::uint32_t positive) -> std::uint32_t {
            // A deflection of 3 repeats every 512 >> 3 = 64 frames; 7 or more is held at 7 and
            // repeats every 4. Without the limit, large values would shift the interval to zero
            // and the remainder would divide by it.
            const std::int32_t m = std::abs(value) < 7 ? std::abs(value) : 7;
            if (value == 0 || g_wmap_frame_count % (512u >> m) != 0) return 0;
            return value < 0 ? negative : positive;
        };
        // The stick feeds only the repeat word; the held word keeps the pad's own buttons.
        repeat |= stick(pad->left_stick_x, 0x8000, 0x2000) | stick(pad->left_stick_y, 0x1000, 0x4000);
    } else if (pad->device_type == 0) {
        g_wmap_small_motor = 0;
        g_wmap_large_motor = 0;
    } else {
        held = repeat = 0;
    }
    // L3 doubles as the confirm button.
    if (held & WMAP_BUTTON_L3) held |= WMAP_BUTTON_CONFIRM;
    if (repeat & WMAP_BUTTON_L3) repeat |= WMAP_BUTTON_CONFIRM;
    held &= g_wmap_script_button_mask;
    repeat &= g_wmap_script_button_mask;
    if (g_wmap_map_controls_active) {
        held &= g_wmap_map_button_mask;
        repeat &= g_wmap_map_button_mask;
    }
    g_wmap_buttons_held = held;
    g_wmap_buttons_repeat = repeat;
    if (g_wmap_controller_ports != nullptr) {
        g_wmap_controller_ports->small_motor_command = static_cast<std::uint8_t>(g_wmap_small_motor);
        // Only the low byte is replaced: 0x1234 with a large motor of 0xFF becomes 0x12FF.
        g_wmap_controller_ports->actuator_control = static_cast<std::uint16_t>(
            (g_wmap_controller_ports->actuator_control & 0xFF00) | (g_wmap_large_motor & 0xFF));
    }
}

std::int32_t wmap_get_controller_repeat_buttons(void) {
    // Skips the locks, masks and stick repeats that wmap_read_controller applies; a missing pad
    // reads as no buttons.
    const ControllerSample* pad = sov_input_sample(0);
    return pad == nullptr ? 0 : static_cast<std::int32_t>(pad_word(pad->repeat_buttons));
}

void wmap_clear_buttons(void) {
    g_wmap_buttons_held = 0;
    g_wmap_buttons_repeat = 0;
}
