// Land effect 12: a timeline of 248 frames under a green tint; a sprite fades in at the focus with a
// flash, a hundred-particle fountain rises, two slowly turning layers glow, a five-particle
// fountain, and a second sprite with five sprites circling the focus close the effect.
#include "overlays/wmap/effects/wmap_land_effect_12.h"

#include "overlays/wmap/effects/wmap_effect_layer_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

// Three levels of script drive the effect: the top script starts the timeline, the timeline's cues
// start the numbered sequences, and each sequence then times its own steps. A handler acts on a
// script by passing its object from here, so passing the wrong one would advance or time a
// different script.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_12);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_12_timeline);
// The empty entry 0 lets a sequence's number be its index, so k_sequence[3] is sequence 3; entry 0
// has no script behind it and must not be run.
const WmapScript k_sequence[8] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_12_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_12_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_12_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_12_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_12_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_12_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_12_sequence_7)};

// Timeline entries 1, 3, .., 9; entry 11 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound, 0x304010, 4, 31,
     {wmap_land_effect_12_run_sequence_1, wmap_land_effect_12_run_sequence_4}, 8},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_12_run_sequence_5}, 24},
    {0, 0, 0, 0, {wmap_land_effect_12_run_sequence_3}, 60},
    {0, 0, 0, 0, {wmap_land_effect_12_run_sequence_6}, 30},
    {0, 0, 0, 0, {wmap_land_effect_12_run_sequence_2, wmap_land_effect_12_run_sequence_7}, 120},
};

// Cue steps sit at the odd entries with a wait after each, so (entry - 1) / 2 packs them into the
// table: entry 1 gives 0, 3 gives 1 and 9 gives 4, the last of the five cues. Entry 11 would give
// 5, past the end, and an even entry would repeat the cue before it. The closing numbers 8, 24,
// 60, 30 and 120 add up to 242; the six frames left of 248 fit one for each cue step and one for
// the finish.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Indexed by sequence number like k_sequence. Just sequences 1 and 2 use these rows, so n must be
// 1 or 2 here and in k_sprite_frames.
constexpr WmapEffectSprite k_sprites[3] = {{}, {4, 1, 0, 0, 128, 8, 25, 14}, {5, 0, 0, 128, 128, 8, 26, 15}};
constexpr std::int32_t k_sprite_frames[3] = {0, 126, 121};

// The row stores the address of the model pack global, not its value, so it can be constexpr even
// though what the global holds is settled at run time.
constexpr WmapLayerPair k_layers{{&g_wmap_effect_model_pack_1, 16, 0x36, 0x7880, 1}, false, 12, 4, 0, 0, 2, 129, 1};

// One spec goes to the setup, body and stop calls of sequence 5, which keeps them all on the same
// particles; k_small_fountain does the same for sequence 6.
constexpr WmapFountainSpec k_fountain{0, wmap_keep_value, 2, 4, 32, 8, 4, 1000, 100, 8, 2, 4000, 100, 100, 2,
                                      0, 127, 4, 0};
constexpr WmapFountainSpec k_small_fountain{40, wmap_keep_value, 4, 2, 32, 1, 2, 2000, 20, 8, 1, 1000, 20, 5, 2,
                                            0, 127, 4, 0};

// Sequence 7: five sprites a fifth of a turn apart (once their angles wrap to 12 bits) circling the
// focus at a fixed radius.
constexpr std::int32_t k_circle = 200, k_circle_size = 5;
// A turn is 4096 units, so a fifth is about 819, the gap between neighbours. Modulo 4096 the
// values are 4056, 779, 1598, 2417 and 3236. The last four exceed 32767 and turn negative when
// stored in 16 bits (33547 becomes -31989), but the low 12 bits stay the same, so the directions
// do too.
constexpr std::int32_t k_circle_angles[k_circle_size] = {32728, 33547, 34366, 35185, 36004};

void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// Shared by all four steps of sequence 7, so the sprites are updated in each of them, including
// the calls that set up or start the fade. The bounds 200 and 205 cover the motions filled by
// setup_circle, 205 being one past the last.
void circle_body(void) {
    wmap_update_spiral_particles(k_circle, k_circle + k_circle_size, 8, 0, 14);
    wmap_script_wait(k_sequence[7]);
}

// Must run before the first circle_body, which works on these motions. Actor and motion share an
// index, so sprite 200 + i is moved by motion 200 + i.
void setup_circle(void) {
    for (std::int32_t i = 0; i < k_circle_size; ++i) {
        // The cast is required: braces do not allow a run-time 32-bit value to narrow silently.
        wmap_effect_start_sprite({static_cast<std::int16_t>(k_circle + i), 2, 0, 1, 127, 8, 8, 14});
        WmapMotion& m = wmap_motion(k_circle + i);
        m.state = 1;
        m.angle = static_cast<std::int16_t>(k_circle_angles[i]);
        m.velocity = 0;
        m.radius = 380000;
        // Far longer than the 64 and 16 frames of the sequence, so it is the fade in step 03 that
        // takes the sprites away, not their lifetime.
        m.lifetime = 9999;
        m.z = 0;
        // With 4096 units to a turn, steps of 80 take about 51 updates to go once round. All five
        // get the same value, which keeps their spacing.
        m.angular_velocity = 80;
    }
}

}  // namespace

std::int32_t wmap_land_effect_12_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_12_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_12_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_12_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_12_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_12_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_12_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_12_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_12_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }

void wmap_land_effect_12_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_12_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Calls step 03 directly once the script is idle, so the timeline starts in the same frame instead
// of a frame later; wait_idle_04 does the same with the end.
void wmap_land_effect_12_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_12_step_03();
}
void wmap_land_effect_12_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_12_run_timeline, true); }
void wmap_land_effect_12_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_12_end();
}
void wmap_land_effect_12_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_12_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_12_timeline_step_01(void) { cue(1); }
void wmap_land_effect_12_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_12_timeline_step_03(void) { cue(3); }
void wmap_land_effect_12_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_12_timeline_step_05(void) { cue(5); }
void wmap_land_effect_12_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_12_timeline_step_07(void) { cue(7); }
void wmap_land_effect_12_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_12_timeline_step_09(void) { cue(9); }
void wmap_land_effect_12_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_12_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_12_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_12_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_12_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_12_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_12_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_12_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_12_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_12_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_12_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_12_sequence_3_step_01(void) { wmap_effect_layer_pair_setup(k_sequence[3], k_layers, 64); }
// The flag is true in this step and false in step 04, after the fall has begun; otherwise both
// steps run the same body on the same layers.
void wmap_land_effect_12_sequence_3_step_02(void) { wmap_effect_layer_pair_body(k_sequence[3], k_layers, true); }
void wmap_land_effect_12_sequence_3_step_03(void) { wmap_effect_layer_pair_fall(k_sequence[3], k_layers, 128); }
void wmap_land_effect_12_sequence_3_step_04(void) { wmap_effect_layer_pair_body(k_sequence[3], k_layers, false); }
void wmap_land_effect_12_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_12_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// Start and body must be given the same rotation, model, fade and 4. The rotation and the fade are
// globals that effect 13 uses as well, so the two effects would disturb each other if they ran
// together.
void wmap_land_effect_12_sequence_4_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 4, 32);
}
void wmap_land_effect_12_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 4);
}
void wmap_land_effect_12_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_12_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// The 144 frames here and the 32 after the stop make 176, within the 234 frames (24 + 60 + 30 +
// 120) that the timeline still waits from this sequence's cue onwards.
void wmap_land_effect_12_sequence_5_step_01(void) { wmap_effect_fountain_setup(k_sequence[5], k_fountain, 144); }
void wmap_land_effect_12_sequence_5_step_02(void) { wmap_effect_fountain_body(k_sequence[5], k_fountain); }
// The body goes on in step 04 after the stop, which leaves 32 frames for particles already in
// flight.
void wmap_land_effect_12_sequence_5_step_03(void) { wmap_effect_fountain_stop(k_sequence[5], k_fountain, 32); }
void wmap_land_effect_12_sequence_5_step_04(void) { wmap_effect_fountain_body(k_sequence[5], k_fountain); }
void wmap_land_effect_12_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_12_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_12_sequence_6_step_01(void) { wmap_effect_fountain_setup(k_sequence[6], k_small_fountain, 10); }
void wmap_land_effect_12_sequence_6_step_02(void) { wmap_effect_fountain_body(k_sequence[6], k_small_fountain); }
void wmap_land_effect_12_sequence_6_step_03(void) { wmap_effect_fountain_stop(k_sequence[6], k_small_fountain, 32); }
void wmap_land_effect_12_sequence_6_step_04(void) { wmap_effect_fountain_body(k_sequence[6], k_small_fountain); }
void wmap_land_effect_12_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_12_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
// The order matters: the motions are filled first, then the script is given its 64 frames, and
// only then does the body update the sprites and wait on that count. Running the body here puts
// the circle in motion in the first frame.
void wmap_land_effect_12_sequence_7_step_01(void) {
    setup_circle();
    wmap_script_next(k_sequence[7], 64);
    circle_body();
}
void wmap_land_effect_12_sequence_7_step_02(void) { circle_body(); }
// Starts the fade on actors 200 to 204 and allows 16 frames for it; the sprites keep circling
// meanwhile because the body still runs.
void wmap_land_effect_12_sequence_7_step_03(void) {
    wmap_effect_fade_actors(k_circle, k_circle_size, 0, 8);
    wmap_script_next(k_sequence[7], 16);
    circle_body();
}
void wmap_land_effect_12_sequence_7_step_04(void) { circle_body(); }
void wmap_land_effect_12_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }
