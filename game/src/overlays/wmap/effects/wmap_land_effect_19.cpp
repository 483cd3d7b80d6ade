// Land effect 19: a timeline of 440 frames; three sprites at the focused land, two flash models,
// two turning models, four groups of falling particles and a particle burst under the effect camera.
#include "overlays/wmap/effects/wmap_land_effect_19.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_19);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_19_timeline);
const WmapScript k_sequence[13] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_19_sequence_12)};

// Timeline entries 1, 3, .., 21; entry 23 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound,
     0x702540,
     8,
     43,
     {wmap_land_effect_19_run_sequence_7},
     32},
    {wmap_cue_hide_mesh | wmap_cue_hide_overlay | wmap_cue_backdrop | wmap_cue_tint,
     0x201010,
     1,
     0,
     {wmap_land_effect_19_run_sequence_3, wmap_land_effect_19_run_sequence_1},
     10},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_5}, 30},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_6}, 12},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_10, wmap_land_effect_19_run_sequence_11}, 68},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_4}, 2},
    {wmap_cue_show_mesh | wmap_cue_tint | wmap_cue_backdrop, 0x504060, 8, 0, {}, 30},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_9}, 16},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_8, wmap_land_effect_19_run_sequence_2}, 100},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_12}, 4},
    {0, 0, 0, 0, {wmap_land_effect_19_run_sequence_8}, 124},
};

void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sprites of sequences 1, 2 and 12 at the focus point: actor, bank, sequence, shade, target, step,
// texture, depth; and the frames each shows.
constexpr WmapEffectSprite k_sprites[13] = {
    {}, {4, 1, 1, 1, 129, 8, 25, 8},   {5, 0, 0, 0, 128, 4, 31, 8}, {}, {}, {}, {}, {}, {}, {}, {},
    {}, {6, 4, 0, 128, 128, 0, 31, 7},
};
constexpr std::int32_t k_sprite_frames[13] = {0, 128, 136, 0, 0, 0, 0, 0, 0, 0, 0, 0, 130};

void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// Flash models of sequences 3 and 4: model 0 of the load buffer's pack and of pack 1, fading from
// 128 by 2 over 64 frames and by 1 over 128.
const WmapFlashModel k_flashes[2] = {
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, wmap_fading_model(nullptr), 2, 64},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, wmap_fading_model(&g_wmap_effect_model_pack_1), 1, 128},
};

// Turning models of sequences 5 and 6: model 0 of pack 2 ten rows low, turning by 22 a frame,
// rising from 1 by its step to 129, then falling by 2 for 64 frames.
struct Turning {
    SVECTOR* rotation;
    std::int32_t* fade;
    WmapEffectModel model;
    std::int32_t rise, frames;
};
constexpr std::int32_t k_turn = 22, k_turning_limit = 129, k_turning_fall = 2, k_fall_frames = 64;
const Turning k_turning[2] = {
    {&g_wmap_effect_model_c_rotation,
     &g_wmap_effect_fade_c,
     {&g_wmap_effect_model_pack_2, 10, 54, 0x7880, 0x1001, 0, 10},
     4,
     64},
    {&g_wmap_effect_model_d_rotation,
     &g_wmap_effect_fade_d,
     {&g_wmap_effect_model_pack_2, 10, 54, 0x78C0, 0x1001, 0, 10},
     8,
     20},
};

void turning_body(int n, bool rising) {
    const Turning& t = k_turning[n - 5];
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, *t.rotation, t.model, 0, *t.fade, k_turn);
    if (rising) {
        wmap_effect_raise_fade(*t.fade, t.rise, k_turning_limit);
    } else {
        wmap_effect_lower_fade(*t.fade, k_turning_fall);
    }
    wmap_script_wait(k_sequence[n]);
}
void turning_setup(int n) {
    const Turning& t = k_turning[n - 5];
    *t.fade = 1;
    *t.rotation = g_wmap_zero_rotation;
    wmap_script_next(k_sequence[n], t.frames);
    turning_body(n, true);
}
void turning_fall(int n) {
    wmap_script_next(k_sequence[n], k_fall_frames);
    turning_body(n, false);
}

// Falling groups 0 to 3 of sequences 7, 9, 10 and 11.
std::int16_t random_sequence(std::int32_t) { return static_cast<std::int16_t>(sov_native_rand() % 3 + 2); }
std::int16_t parity_sequence(std::int32_t particle) { return static_cast<std::int16_t>(particle & 1); }

struct Falling {
    WmapFallingSpec spec;
    std::int32_t spawn_count;
    WmapParticleSequence sequence;
    std::int32_t frames[3];
};
const Falling k_falling[4] = {
    {{1, 0, 6, 10, 20, 6, -1, -1, -6, 0, 25, -50, 100, -50, 100, 1, 127, 127, 0, 0}, 1, nullptr, {16, 60, 20}},
    {{1, 0, 2, 80, 140, 2, -1, 20, 4, 360, 25, -50, 100, -50, 100, 180, 129, 129, 8, 1},
     1,
     random_sequence,
     {16, 24, 24}},
    {{2, 0, 1, 150, 210, 1, -1, -1, -3, 0, 8, -180, 400, -160, 400, 1, 1, 129, 4, 2},
     12,
     parity_sequence,
     {16, 48, 160}},
    {{3, 0, 2, 210, 230, 2, -1, -1, -8, 40, 8, -180, 360, -180, 360, 1, 1, 129, 4, 3}, 8, nullptr, {16, 40, 160}},
};

const Falling& falling(int n) { return k_falling[n == 7 ? 0 : n - 8]; }
void falling_setup(int n) {
    const Falling& f = falling(n);
    wmap_effect_falling_start(k_sequence[n], f.spec, f.frames[0], f.spawn_count, f.sequence);
}
void falling_body(int n) { wmap_effect_falling_body(k_sequence[n], falling(n).spec); }
void falling_phase(int n) { wmap_effect_falling_phase(k_sequence[n], falling(n).spec, falling(n).frames[1]); }
void falling_stop(int n) { wmap_effect_falling_stop(k_sequence[n], falling(n).spec, falling(n).frames[2]); }

// Sequence 8: a burst of 12 on the record at the parameter area's start, actors and motions 20 on.
constexpr WmapFountainSpec k_burst{0, wmap_keep_value, 0, 0, 32, 0, 2, 900, 20, 8, 1, 13000, 20, 12, 3, 255, 1, 8, 0};

}  // namespace

std::int32_t wmap_land_effect_19_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_19_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_19_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_19_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_19_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_19_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_19_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_19_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_19_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_19_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_19_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_19_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_19_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_19_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }

void wmap_land_effect_19_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_19_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_19_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_19_step_03();
}
void wmap_land_effect_19_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_19_run_timeline, true); }
void wmap_land_effect_19_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_19_end();
}
void wmap_land_effect_19_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_19_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_19_timeline_step_01(void) { cue(1); }
void wmap_land_effect_19_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_03(void) { cue(3); }
void wmap_land_effect_19_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_05(void) { cue(5); }
void wmap_land_effect_19_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_07(void) { cue(7); }
void wmap_land_effect_19_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_09(void) { cue(9); }
void wmap_land_effect_19_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_11(void) { cue(11); }
void wmap_land_effect_19_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_13(void) { cue(13); }
void wmap_land_effect_19_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_15(void) { cue(15); }
void wmap_land_effect_19_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_17(void) { cue(17); }
void wmap_land_effect_19_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_19(void) { cue(19); }
void wmap_land_effect_19_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_step_21(void) { cue(21); }
void wmap_land_effect_19_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_19_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_19_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_19_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_19_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_19_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_19_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_19_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_19_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_19_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_19_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_19_sequence_3_step_01(void) { wmap_effect_flash_start(k_sequence[3], k_flashes[0]); }
void wmap_land_effect_19_sequence_3_step_02(void) { wmap_effect_flash_body(k_sequence[3], k_flashes[0]); }
void wmap_land_effect_19_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_19_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_19_sequence_4_step_01(void) { wmap_effect_flash_start(k_sequence[4], k_flashes[1]); }
void wmap_land_effect_19_sequence_4_step_02(void) { wmap_effect_flash_body(k_sequence[4], k_flashes[1]); }
void wmap_land_effect_19_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_19_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_19_sequence_5_step_01(void) { turning_setup(5); }
void wmap_land_effect_19_sequence_5_step_02(void) { turning_body(5, true); }
void wmap_land_effect_19_sequence_5_step_03(void) { turning_fall(5); }
void wmap_land_effect_19_sequence_5_step_04(void) { turning_body(5, false); }
void wmap_land_effect_19_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_19_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_19_sequence_6_step_01(void) { turning_setup(6); }
void wmap_land_effect_19_sequence_6_step_02(void) { turning_body(6, true); }
void wmap_land_effect_19_sequence_6_step_03(void) { turning_fall(6); }
void wmap_land_effect_19_sequence_6_step_04(void) { turning_body(6, false); }
void wmap_land_effect_19_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_19_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_19_sequence_7_step_01(void) { falling_setup(7); }
void wmap_land_effect_19_sequence_7_step_02(void) { falling_body(7); }
void wmap_land_effect_19_sequence_7_step_03(void) { falling_phase(7); }
void wmap_land_effect_19_sequence_7_step_04(void) { falling_body(7); }
void wmap_land_effect_19_sequence_7_step_05(void) { falling_stop(7); }
void wmap_land_effect_19_sequence_7_step_06(void) { falling_body(7); }
void wmap_land_effect_19_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_19_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_19_sequence_8_step_01(void) { wmap_effect_camera_fountain_setup(k_sequence[8], k_burst, 24); }
void wmap_land_effect_19_sequence_8_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[8], k_burst); }
void wmap_land_effect_19_sequence_8_step_03(void) { wmap_effect_camera_fountain_stop(k_sequence[8], k_burst, 32); }
void wmap_land_effect_19_sequence_8_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[8], k_burst); }
void wmap_land_effect_19_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_19_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_19_sequence_9_step_01(void) { falling_setup(9); }
void wmap_land_effect_19_sequence_9_step_02(void) { falling_body(9); }
void wmap_land_effect_19_sequence_9_step_03(void) { falling_phase(9); }
void wmap_land_effect_19_sequence_9_step_04(void) { falling_body(9); }
void wmap_land_effect_19_sequence_9_step_05(void) { falling_stop(9); }
void wmap_land_effect_19_sequence_9_step_06(void) { falling_body(9); }
void wmap_land_effect_19_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_19_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_19_sequence_10_step_01(void) { falling_setup(10); }
void wmap_land_effect_19_sequence_10_step_02(void) { falling_body(10); }
void wmap_land_effect_19_sequence_10_step_03(void) { falling_phase(10); }
void wmap_land_effect_19_sequence_10_step_04(void) { falling_body(10); }
void wmap_land_effect_19_sequence_10_step_05(void) { falling_stop(10); }
void wmap_land_effect_19_sequence_10_step_06(void) { falling_body(10); }
void wmap_land_effect_19_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_19_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_19_sequence_11_step_01(void) { falling_setup(11); }
void wmap_land_effect_19_sequence_11_step_02(void) { falling_body(11); }
void wmap_land_effect_19_sequence_11_step_03(void) { falling_phase(11); }
void wmap_land_effect_19_sequence_11_step_04(void) { falling_body(11); }
void wmap_land_effect_19_sequence_11_step_05(void) { falling_stop(11); }
void wmap_land_effect_19_sequence_11_step_06(void) { falling_body(11); }
void wmap_land_effect_19_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_19_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_19_sequence_12_step_01(void) { sprite_setup(12); }
void wmap_land_effect_19_sequence_12_step_02(void) { sprite_body(12); }
void wmap_land_effect_19_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }
