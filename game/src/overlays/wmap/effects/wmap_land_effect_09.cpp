// Land effect 09: a timeline of 315 frames; four sprites spiralling in, flash models, a glow, a
// fountain and a ring of particles, sprites rising around the focus, and two sprites at the focus.
#include "overlays/wmap/effects/wmap_land_effect_09.h"

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

// Runs a land effect through a top script, a timeline and nine sequences. The top script starts
// the focus and then the timeline, waiting for idle after both. Seven cues with waits between them
// start the sequences, change the tint and backdrop, and hide and show parts of the picture; the
// sequences then run beside the timeline on their own timers. Most are thin calls into shared
// helpers driven by constant specs, while sequence 7 fills the motion records of its four sprites
// itself. A script's progress is kept outside these functions, so a step does the work of one
// frame and returns.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_09);
// The unnamed namespace keeps these names private to the file, so other effects can define their
// own k_timeline, k_cues and cue without a clash.
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_09_timeline);
const WmapScript k_sequence[10] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_7),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_8),
    WMAP_EFFECT_SCRIPT(land_effect_09_sequence_9)};

// Timeline entries 1, 3, .., 13; entry 15 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 48, {wmap_land_effect_09_run_sequence_7}, 40},
    {wmap_cue_hide_mesh | wmap_cue_tint | wmap_cue_backdrop,
     0x701040,
     4,
     0,
     {wmap_land_effect_09_run_sequence_3, wmap_land_effect_09_run_sequence_5, wmap_land_effect_09_run_sequence_8,
      wmap_land_effect_09_run_sequence_1},
     1},
    {wmap_cue_hide_overlay, 0, 0, 0, {}, 35},
    {0, 0, 0, 0, {wmap_land_effect_09_run_sequence_6}, 8},
    {0, 0, 0, 0, {wmap_land_effect_09_run_sequence_9}, 50},
    {wmap_cue_show_mesh | wmap_cue_backdrop | wmap_cue_tint, 0x808080, 16, 0, {wmap_land_effect_09_run_sequence_4}, 2},
    {0, 0, 0, 0, {wmap_land_effect_09_run_sequence_2}, 171},
};

// Rows pair with odd entries: 3 gives (3 - 1) / 2 = 1 and 13 gives 6, the last row. An even entry
// would quietly repeat the cue before it, as 4 also gives 1. The seven waits add up to 307; one
// frame for each cue and one for the finish bring that to 315.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// The row is the sequence number and the table ends at 2, so sprite_setup and sprite_body take
// only 1 or 2 here.
constexpr WmapEffectSprite k_sprites[3] = {{}, {4, 1, 0, 129, 129, 0, 15, 4}, {5, 0, 0, 0, 128, 8, 23, 8}};
// The 172 frames of sequence 2 match the last cue's wait of 171 plus the frame of the cue itself,
// so the sprite fills the tail of the timeline.
constexpr std::int32_t k_sprite_frames[3] = {0, 76, 172};

// Sequence 5: a glow of fifty particles fading in and out; sequence 8: a fountain spawning on even
// frame counts (an interval of -2); sequence 9: a ring. The game's ring leaves its lifetime words
// to whatever an earlier effect wrote there (zeros never expire); here each particle lives the 32
// frames of the run-out, so all twenty are out when the ring's 20 + 32 frames end.
constexpr WmapFountainSpec k_glow{0, wmap_keep_value, 0, 0, 255, 0, 2, 1000, 200, 8, 0, 18200, 204, 50, 2, 127, 1, 4, 5};
// Spawning on even counts for 64 frames gives 32 chances for twelve particles. The glow differs:
// its 100 frames at an interval of 2 give exactly its fifty.
constexpr WmapFountainSpec k_fountain{120, wmap_keep_value, 1, 3, 64, 30, -2, 1000, 20, 15, 0, 10000, 24, 12, 3,
                                      0, 127, 2, 0};
// The lifetime of 32 belongs with the 32 that sequence 9 passes to its stop call. A longer life
// alone would leave the late particles still out when the sequence ends.
constexpr WmapFountainSpec k_ring{40, wmap_keep_value, 0, 0, 32, 0, 1, 120, 100, 15, 2,
                                  18500, 104, 20, 3, 127, 127, 4, 0};

// Used by sequence 6 through the falling helpers; setup, body, phase and stop must be given this
// same spec.
constexpr WmapFallingSpec k_rising{2, 1, 3, 150, 158, 3, -1, -1, -5, 0, 8, -80, 160, -80, 160, 1, 127, 1, 4, 0};

// Sequence 7: four sprites a quarter turn apart, spiralling in and sinking.
constexpr std::int32_t k_spiral = 140, k_spiral_size = 4;

void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// The update takes a start and an end one past the last slot, 140 and 144, whereas the fade call
// in step 03 takes a start and a count. Moving the sprites comes first, then the script's wait.
void spiral_body(void) {
    wmap_update_spiral_particles(k_spiral, k_spiral + k_spiral_size, 15, -6, 4);
    wmap_script_wait(k_sequence[7]);
}

// Has to run before the first spiral_body, which moves the sprites by the values written here. The
// records are shared storage, so the fields are set outright and nothing is assumed about what
// they held.
void setup_spiral(void) {
    for (std::int32_t i = 0; i < k_spiral_size; ++i) {
        // The cast is needed because a 32-bit variable may not narrow to 16 bits inside braces.
        wmap_effect_start_sprite({static_cast<std::int16_t>(k_spiral + i), 3, 1, 129, 129, 8, 15, 4});
        // A reference, so the lines below write straight into the shared record that has the same
        // number as the sprite.
        WmapMotion& m = wmap_motion(k_spiral + i);
        m.state = 1;
        // 0x400 is a quarter of a turn of 0x1000, giving 0x3000, 0x3400, 0x3800 and 0x3C00. The
        // largest is 15360, which fits the 16-bit angle.
        m.angle = static_cast<std::int16_t>(0x3000 + 0x400 * i);
        // The minus sign makes the movement run inward from the large starting radius below.
        m.velocity = -20000;
        m.radius = 990000;
        // Far above the 28 + 16 frames of sequence 7, so the spiral is ended by its timer and fade
        // and not by the age of the particles.
        m.lifetime = 9999;
        m.z = 240;
        m.angular_velocity = 160;
    }
}

}  // namespace

std::int32_t wmap_land_effect_09_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_09_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_09_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_09_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_09_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_09_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_09_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_09_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_09_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_09_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_09_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }

void wmap_land_effect_09_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_09_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Called again until the focus is done. It then calls step 03 itself, which saves the frame that a
// move to the next entry would cost.
void wmap_land_effect_09_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_09_step_03();
}
void wmap_land_effect_09_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_09_run_timeline, true); }
void wmap_land_effect_09_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_09_end();
}
void wmap_land_effect_09_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_09_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_09_timeline_step_01(void) { cue(1); }
void wmap_land_effect_09_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
// Starts sequences 3, 5, 8 and 1 in one cue and hides the mesh. The wait is 1, so the overlay is
// hidden by cue 5 directly afterwards.
void wmap_land_effect_09_timeline_step_03(void) { cue(3); }
void wmap_land_effect_09_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
// Has no sequence of its own; its wait of 35 lets the four started by cue 3 run before sequence 6
// joins them.
void wmap_land_effect_09_timeline_step_05(void) { cue(5); }
void wmap_land_effect_09_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_09_timeline_step_07(void) { cue(7); }
void wmap_land_effect_09_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_09_timeline_step_09(void) { cue(9); }
void wmap_land_effect_09_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
// Shows the mesh that cue 3 hid, after 1 + 35 + 8 + 50 = 94 frames of waits, and starts the second
// flash model in the same cue.
void wmap_land_effect_09_timeline_step_11(void) { cue(11); }
void wmap_land_effect_09_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_09_timeline_step_13(void) { cue(13); }
void wmap_land_effect_09_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_09_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_09_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// Gets 76 frames and has no fade step, so the sprite is drawn up to the end of its time.
void wmap_land_effect_09_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_09_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_09_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_09_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_09_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_09_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_09_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_09_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
// The first flash: no pack is named and the a rotation and fade are used. The body below repeats
// these arguments and has to agree with them.
void wmap_land_effect_09_sequence_3_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[3], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_09_sequence_3_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[3], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_09_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_09_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// Same rate and length as sequence 3, but with pack 1 and the b rotation and fade. The first flash
// is over by now: it lasts 64 frames, and 94 frames of waits lie between the two starts.
void wmap_land_effect_09_sequence_4_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                 g_wmap_effect_fade_b, 2, 64);
}
void wmap_land_effect_09_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_09_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_09_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// Spawning takes 100 frames and the run-out 64 more, so the glow is still there when the mesh
// comes back 94 frames of waits after its start.
void wmap_land_effect_09_sequence_5_step_01(void) { wmap_effect_fountain_setup(k_sequence[5], k_glow, 100); }
void wmap_land_effect_09_sequence_5_step_02(void) { wmap_effect_fountain_body(k_sequence[5], k_glow); }
void wmap_land_effect_09_sequence_5_step_03(void) { wmap_effect_fountain_stop(k_sequence[5], k_glow, 64); }
void wmap_land_effect_09_sequence_5_step_04(void) { wmap_effect_fountain_body(k_sequence[5], k_glow); }
void wmap_land_effect_09_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_09_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_09_sequence_6_step_01(void) { wmap_effect_falling_setup(k_sequence[6], k_rising, 16); }
void wmap_land_effect_09_sequence_6_step_02(void) { wmap_effect_falling_body(k_sequence[6], k_rising); }
// Second of three stages of 16, 24 and 20 frames, 60 in all. The body steps between them are
// identical calls.
void wmap_land_effect_09_sequence_6_step_03(void) { wmap_effect_falling_phase(k_sequence[6], k_rising, 24); }
void wmap_land_effect_09_sequence_6_step_04(void) { wmap_effect_falling_body(k_sequence[6], k_rising); }
void wmap_land_effect_09_sequence_6_step_05(void) { wmap_effect_falling_stop(k_sequence[6], k_rising, 20); }
void wmap_land_effect_09_sequence_6_step_06(void) { wmap_effect_falling_body(k_sequence[6], k_rising); }
void wmap_land_effect_09_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_09_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
// Moves for 28 frames and then fades for 16, 44 in all, so the spiral is still fading when cue 3
// comes after its wait of 40. The time is set before spiral_body because that ends in the script's
// wait.
void wmap_land_effect_09_sequence_7_step_01(void) {
    setup_spiral();
    wmap_script_next(k_sequence[7], 28);
    spiral_body();
}
void wmap_land_effect_09_sequence_7_step_02(void) { spiral_body(); }
// The fade is started, the new time of 16 is set, and then the body runs, so the sprites keep
// moving while they fade. A step of 8 over 16 frames makes 128; shortening the time needs a larger
// step.
void wmap_land_effect_09_sequence_7_step_03(void) {
    wmap_effect_fade_actors(k_spiral, k_spiral_size, 0, 8);
    wmap_script_next(k_sequence[7], 16);
    spiral_body();
}
void wmap_land_effect_09_sequence_7_step_04(void) { spiral_body(); }
void wmap_land_effect_09_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_09_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_09_sequence_8_step_01(void) { wmap_effect_fountain_setup(k_sequence[8], k_fountain, 64); }
void wmap_land_effect_09_sequence_8_step_02(void) { wmap_effect_fountain_body(k_sequence[8], k_fountain); }
// From here 32 frames remain; the body is still needed to move and draw the particles that are
// out.
void wmap_land_effect_09_sequence_8_step_03(void) { wmap_effect_fountain_stop(k_sequence[8], k_fountain, 32); }
void wmap_land_effect_09_sequence_8_step_04(void) { wmap_effect_fountain_body(k_sequence[8], k_fountain); }
void wmap_land_effect_09_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_09_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
// The 20 frames give one spawn for each of the twenty particles at the ring's interval of 1.
void wmap_land_effect_09_sequence_9_step_01(void) { wmap_effect_fountain_setup(k_sequence[9], k_ring, 20); }
void wmap_land_effect_09_sequence_9_step_02(void) { wmap_effect_fountain_body(k_sequence[9], k_ring); }
void wmap_land_effect_09_sequence_9_step_03(void) { wmap_effect_fountain_stop(k_sequence[9], k_ring, 32); }
void wmap_land_effect_09_sequence_9_step_04(void) { wmap_effect_fountain_body(k_sequence[9], k_ring); }
void wmap_land_effect_09_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }
