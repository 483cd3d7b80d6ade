// The scene top scripts, the camera shake and the model loops.
#include "overlays/wmap/effects/wmap_effect_scene_steps.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// The y coordinate sits in the high 16 bits: 0x69 is 105 and 0xA4 is 164.
constexpr std::uint32_t k_screen_centre = 0x6900A4;  // x 164, y 105
// From 0, steps of 4 reach 128 after 32 frames. At 128 the largest offset is 32767 * 128 / 16 >>
// 15 = 7, as the shift drops the fraction.
constexpr std::int32_t k_shake_limit = 128, k_shake_rise = 4;

void exit_into_land(void) {
    g_wmap_exit_frame = 1;
    g_wmap_exit_mode = WMAP_EXIT_FADE_OVERLAY;
}

// rand * M / 16 >> 15: 0 to M / 16 for the generator's 0 to 32767.
std::int32_t shake_offset(std::int32_t amplitude) { return sov_native_rand() * amplitude / 16 >> 15; }

// Four separate random draws, so the axes move independently. Offsets are never negative for an
// amplitude of 0 or more, and the z components are left alone.
void shake_offsets(std::int32_t amplitude) {
    g_wmap_effect_camera_rotation_offset.vx = static_cast<short>(shake_offset(amplitude));
    g_wmap_effect_camera_rotation_offset.vy = static_cast<short>(shake_offset(amplitude));
    g_wmap_effect_camera_translation_offset.vx = shake_offset(amplitude);
    g_wmap_effect_camera_translation_offset.vy = shake_offset(amplitude);
}

// Zeroes exactly the four fields shake_offsets writes. They are globals that outlive the shake, so
// without this the camera would stay displaced.
void clear_shake(void) {
    g_wmap_effect_camera_translation_offset.vx = 0;
    g_wmap_effect_camera_translation_offset.vy = 0;
    g_wmap_effect_camera_rotation_offset.vx = 0;
    g_wmap_effect_camera_rotation_offset.vy = 0;
}

}  // namespace

void wmap_effect_scene_start(const WmapScript& top, std::int32_t animated_land, WmapSequenceCallback timeline) {
    g_wmap_forced_animated_land_id = animated_land;
    g_wmap_focus_screen_position = k_screen_centre;
    wmap_start_sequence(timeline);
    // The wait entry polls this flag, so it has to be up before the script reaches that entry;
    // otherwise the exit would start without waiting for the timeline.
    g_wmap_sequence_busy = 1;
    wmap_script_advance(top);
}

// Stepping by 2 takes the index from 2 to 4, past the last entry 3, which keeps the exit from
// being started a second time.
void wmap_effect_scene_wait(const WmapScript& top) {
    if (g_wmap_sequence_busy != 0) return;
    exit_into_land();
    *top.step += 2;
}

void wmap_effect_scene_exit(const WmapScript& top) {
    exit_into_land();
    wmap_script_advance(top);
}

void wmap_effect_shake_start(const WmapScript& script, const WmapShakeSpec& shake) {
    *shake.amplitude = 0;
    // The step moves on before the body runs, so this frame counts as the first of the phase: with
    // rise_frames 40 the timer leaves here at 39, and 40 frames are shaken in total.
    wmap_script_next(script, shake.rise_frames);
    wmap_effect_shake_rise(script, shake);
}

// Offsets use the amplitude from before the increase, so the first frame has M = 0 and does not
// move the camera.
void wmap_effect_shake_rise(const WmapScript& script, const WmapShakeSpec& shake) {
    shake_offsets(*shake.amplitude);
    if (*shake.amplitude < k_shake_limit) *shake.amplitude += k_shake_rise;
    wmap_script_wait(script);
}

void wmap_effect_shake_settle(const WmapScript& script, const WmapShakeSpec& shake) {
    wmap_script_next(script, shake.fall_frames);
    wmap_effect_shake_fall(script, shake);
}

// Starting from 128, frames draw with 128 down to 0 and the 129th takes M to -1. A shorter
// fall_frames ends the phase by timer while offsets are still set, which is why the end step
// clears them too.
void wmap_effect_shake_fall(const WmapScript& script, const WmapShakeSpec& shake) {
    shake_offsets(*shake.amplitude);
    if (--*shake.amplitude < 0) {
        clear_shake();
        wmap_script_advance(script);
        // Returning here skips the timer; if it ran out on this same frame, the step would
        // otherwise advance twice and miss the end entry.
        return;
    }
    wmap_script_wait(script);
}

void wmap_effect_shake_end(const WmapScript& script) {
    clear_shake();
    wmap_script_advance(script);
}

// The shift binds before the mask: counter 37 with frame_shift 3 gives 4, and 4 & 3 selects model
// 0. The mask has to be a power of two less one for an unbroken cycle.
std::int32_t wmap_effect_loop_model(const WmapModelLoop& loop) { return *loop.counter >> loop.frame_shift & loop.mask; }

void wmap_effect_model_loop_start(const WmapScript& script, const WmapModelLoop& loop, std::int32_t timer) {
    *loop.fade = 1;
    *loop.rotation = g_wmap_zero_rotation;
    *loop.counter = 0;
    wmap_script_next(script, timer);
    wmap_effect_model_loop_body(script, loop, true);
}

// Draws with the current values first and changes them afterwards, so the starting fade and model
// 0 are seen for one frame.
void wmap_effect_model_loop_body(const WmapScript& script, const WmapModelLoop& loop, bool rising) {
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, *loop.rotation, loop.model, wmap_effect_loop_model(loop),
                                   *loop.fade, loop.turn);
    *loop.counter += loop.counter_step;
    if (rising) {
        wmap_effect_raise_fade(*loop.fade, loop.rise, loop.limit);
    } else {
        wmap_effect_lower_fade(*loop.fade, loop.fall);
    }
    wmap_script_wait(script);
}

// Counter, rotation and fade carry over from the rising phase, so the model continues without a
// jump.
void wmap_effect_model_loop_fall(const WmapScript& script, const WmapModelLoop& loop, std::int32_t timer) {
    wmap_script_next(script, timer);
    wmap_effect_model_loop_body(script, loop, false);
}
