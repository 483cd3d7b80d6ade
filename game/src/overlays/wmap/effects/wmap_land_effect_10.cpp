// Land effect 10: a timeline of 431 frames; a ring and a fountain of particles, flash models, a
// shower of falling streaks bursting into sprites, cycling model layers and a swirl into the focus.
#include "overlays/wmap/effects/wmap_land_effect_10.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_layer_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"

namespace {

// Drives a land effect whose nine-cue run of sequences ends in a tenth cue that only resets the
// tint and backdrop. Most sequences hand constant specs to shared sprite, fountain, model and
// layer helpers and move on by timer. Two carry code of their own: the swirl releases and steps
// its sprites itself and ends when none is left, and the shower copies a configuration into shared
// storage and has its sparks updated from it. Motion records, sprite actors and animations are
// parallel tables under one slot number, so a setup step has to prepare its slots before the first
// body call.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_10);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_10_timeline);
// Eleven sequences with an unused slot 0, so the index is the sequence number in the steps below.
const WmapScript k_sequence[12] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_7),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_8),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_9),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_10),
    WMAP_EFFECT_SCRIPT(land_effect_10_sequence_11)};

// Timeline entries 1, 3, .., 19; entry 21 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 38, {wmap_land_effect_10_run_sequence_2}, 32},
    {0, 0, 0, 0, {wmap_land_effect_10_run_sequence_5}, 2},
    {0, 0, 0, 0, {wmap_land_effect_10_run_sequence_4}, 40},
    {wmap_cue_tint | wmap_cue_backdrop,
     0x602030,
     4,
     0,
     {wmap_land_effect_10_run_sequence_7, wmap_land_effect_10_run_sequence_1},
     8},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_10_run_sequence_11}, 60},
    {0, 0, 0, 0, {wmap_land_effect_10_run_sequence_9}, 50},
    {0, 0, 0, 0, {wmap_land_effect_10_run_sequence_10, wmap_land_effect_10_run_sequence_3}, 40},
    {0, 0, 0, 0, {wmap_land_effect_10_run_sequence_8}, 2},
    {0, 0, 0, 0, {wmap_land_effect_10_run_sequence_6}, 160},
    {wmap_cue_tint | wmap_cue_backdrop, 0x808080, 15, 0, {}, 26},
};

// Entry 13 gives (13 - 1) / 2 = row 6, which starts sequences 10 and 3 together; 19 gives 9, the
// last row. The ten waits add up to 420, and one frame for each cue plus one for the finish make
// 431.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Indexed by sequence number. Rows 4 and 5 are blank because those sequences are fountains, and
// the table ends at 6, so no higher number may reach sprite_setup or sprite_body.
constexpr WmapEffectSprite k_sprites[7] = {
    {},
    {4, 0, 0, 1, 129, 8, 19, 30},
    {8, 0, 1, 1, 129, 2, 19, 2},
    {5, 1, 0, 1, 129, 16, 23, 10},
    {}, {},
    {6, 1, 1, 0, 128, 8, 23, 10},
};
// The 188 of sequence 6 equals the waits of the last two cues, 160 + 26, plus one frame for each,
// so the sprite lasts to the end of the timeline.
constexpr std::int32_t k_sprite_frames[7] = {0, 40, 96, 160, 0, 0, 188};

// Sequence 4 spawns for 40 frames at an interval of 2, twenty chances for ten particles.
constexpr WmapFountainSpec k_fountain{40, wmap_keep_value, 1, 4, 144, 1, 2, 6, 40, 29, 2, 12000, 44, 10, 0,
                                      0, 127, 2, 0};
// Sequence 5 also spawns for 40 frames at an interval of 2, which here matches the twenty
// particles exactly.
constexpr WmapFountainSpec k_ring{80, wmap_keep_value, 0, 0, 128, 0, 2, 1000, 20, 29, 3, 13000, 20, 20, 0,
                                  0, 127, 1, 0};

// Sequence 9: pack 2's eight models, cycled by the wave table.
constexpr WmapLayerPair k_layers{{&g_wmap_effect_model_pack_2, 8, 0x35, 0x7800, 0}, true, -20, 48, 6, 3, 1, 128, 2};

// Sequence 10: 24 sprites started one a frame on a wide circle, drawn in to the focus.
constexpr std::int32_t k_swirl = 60, k_swirl_size = 24;
// Losing 3500 a frame, the radius goes from 150000 to 6500 after 41 frames and to 3000 after 42,
// the first value not above 4999. At 96 units a frame that is 42 × 96 = 4032 of the 4096 in a
// turn, just short of one round, unless the shade ends the sprite sooner.
constexpr std::int32_t k_swirl_radius = 150000, k_swirl_pull = 3500, k_swirl_gone = 4999, k_swirl_turn = 96;

// Sequence 11: the shower of sparks 100 to 149 and its configuration.
constexpr std::int32_t k_sparks = 100, k_sparks_end = 150, k_spark_config = 120;
// Copied into slot 120 when sequence 11 starts. The update reads that copy, so a write to the slot
// during the shower would change the sparks.
constexpr WmapSparkConfig k_shower{1, 2, -1000, 6000, 5000, 5, -100, 0, -300, 8, 19, 3};

// Views a shared particle configuration slot as a spark configuration: the same storage under
// another layout, so it cannot serve as an ordinary configuration while the shower runs. The
// pointer may be null, and both callers test it.
WmapSparkConfig* spark_config(void) {
    return reinterpret_cast<WmapSparkConfig*>(wmap_effect_particle_config(k_spark_config));
}

void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// The spawn counter lives in the shared particle velocity minimum.
void swirl_body(void) {
    // Releases one sprite a frame until the counter reaches 24, after which the block is skipped.
    // The counter has to keep its value between frames, so nothing else may write this global
    // during the swirl. Filling the record ahead of the loop lets the new sprite be drawn in the
    // same frame.
    if (g_wmap_particle_velocity_min <= k_swirl_size - 1) {
        WmapMotion& m = wmap_motion(k_swirl + g_wmap_particle_velocity_min);
        m.state = 1;
        m.radius = k_swirl_radius;
        // The mask gives a random start from 0 to 4095, one full turn. Adding at most 4032 over a
        // sprite's life gives 8127, well inside 16 bits.
        m.angle = static_cast<std::int16_t>(sov_native_rand() & 0xFFF);
        m.z = 0;
        ++g_wmap_particle_velocity_min;
    }
    // Set before the end tests in the loop, so a sprite that finishes in this frame still counts
    // and the sequence closes one frame later. It cannot stay false while releases remain, because
    // the block above has just made a sprite live.
    bool live = false;
    for (std::int32_t i = k_swirl; i < k_swirl + k_swirl_size; ++i) {
        WmapMotion& m = wmap_motion(i);
        if (m.state == 0) continue;
        live = true;
        // The position is taken before the radius and angle change, so a sprite first appears at
        // the full radius of 150000.
        const std::uint32_t at = wmap_effect_project_on_circle(m.radius, m.angle, 3, m.z);
        WmapSpriteActor& actor = g_wmap_sprite_actors[i];
        wmap_step_actor_animation(&actor, &g_wmap_actor_animations[i]);
        m.radius -= k_swirl_pull;
        // Only marks the slot as free; the sprite is still drawn once more below, at the position
        // already worked out.
        if (m.radius <= k_swirl_gone) m.state = 0;
        m.angle = static_cast<std::int16_t>(m.angle + k_swirl_turn);
        wmap_draw_actor_sprite(&actor, at, 19, 10, 0);
        // The second way out: a sprite whose shade has dropped to 3 or less ends even if it is
        // still far from the focus. Testing after the draw lets its last shade be shown.
        if (actor.shade <= 3) m.state = 0;
    }
    // While a sprite is live the script just waits; otherwise the timer is cleared and the script
    // moved on by hand. By radius alone, the last sprite is released in frame 24 and drawn until
    // frame 65, and frame 66 ends the sequence.
    if (live) return wmap_script_wait(k_sequence[10]);
    *k_sequence[10].timer = 0;
    wmap_script_advance(k_sequence[10]);
}

// Without a configuration the sparks are skipped, but the texture page is still queued and the
// wait still counts, so the sequence lasts equally long either way.
void shower_body(void) {
    if (const WmapSparkConfig* config = spark_config()) {
        // The storage of pack 3 serves as the array of spark particles here, so it cannot hold
        // models in use while the shower runs. The second bound, 150, is one past the last spark.
        wmap_land_effect_10_update_falling_sparks(k_sparks, k_sparks_end,
                                                  reinterpret_cast<WmapSparkParticle*>(g_wmap_effect_model_pack_3),
                                                  config);
    }
    wmap_queue_texture_page(37, 2);
    wmap_script_wait(k_sequence[11]);
}

}  // namespace

std::int32_t wmap_land_effect_10_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_10_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_10_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_10_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_10_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_10_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_10_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_10_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_10_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_10_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_10_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_10_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_10_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }

void wmap_land_effect_10_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_10_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Polls until the focus is finished, then calls the next step in the same call, so that no frame
// is lost between the focus and the timeline.
void wmap_land_effect_10_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_10_step_03();
}
void wmap_land_effect_10_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_10_run_timeline, true); }
void wmap_land_effect_10_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_10_end();
}
void wmap_land_effect_10_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_10_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_10_timeline_step_01(void) { cue(1); }
void wmap_land_effect_10_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_10_timeline_step_03(void) { cue(3); }
void wmap_land_effect_10_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_10_timeline_step_05(void) { cue(5); }
void wmap_land_effect_10_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
// Starts the first flash model and sequence 1 as the tint and backdrop change. The change lasts
// until cue 19, after 8 + 60 + 50 + 40 + 2 + 160 = 320 frames of waits.
void wmap_land_effect_10_timeline_step_07(void) { cue(7); }
void wmap_land_effect_10_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
// Hides the overlay and starts the shower. The shower's 200 frames outlast the waits of this cue
// and the next two, 60 + 50 + 40, so it plays on under the layers and the swirl.
void wmap_land_effect_10_timeline_step_09(void) { cue(9); }
void wmap_land_effect_10_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_10_timeline_step_11(void) { cue(11); }
void wmap_land_effect_10_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_10_timeline_step_13(void) { cue(13); }
void wmap_land_effect_10_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_10_timeline_step_15(void) { cue(15); }
void wmap_land_effect_10_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_10_timeline_step_17(void) { cue(17); }
void wmap_land_effect_10_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_10_timeline_step_19(void) { cue(19); }
void wmap_land_effect_10_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
// The last entry has no cue row; it closes the timeline with the land finish call.
void wmap_land_effect_10_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_10_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_10_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_10_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_10_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_10_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_10_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_10_sequence_2_step_02(void) { sprite_body(2); }
// After 96 full frames this fades slowly, a step of 4 over 32 frames. Sequence 3 takes a step of 8
// over 16; both make 128.
void wmap_land_effect_10_sequence_2_step_03(void) { wmap_effect_sprite_fade(k_sequence[2], k_sprites[2], 0, 4, 32); }
void wmap_land_effect_10_sequence_2_step_04(void) { sprite_body(2); }
void wmap_land_effect_10_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_10_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_10_sequence_3_step_01(void) { sprite_setup(3); }
void wmap_land_effect_10_sequence_3_step_02(void) { sprite_body(3); }
void wmap_land_effect_10_sequence_3_step_03(void) { wmap_effect_sprite_fade(k_sequence[3], k_sprites[3], 0, 8, 16); }
void wmap_land_effect_10_sequence_3_step_04(void) { sprite_body(3); }
void wmap_land_effect_10_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_10_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_10_sequence_4_step_01(void) { wmap_effect_fountain_setup(k_sequence[4], k_fountain, 40); }
void wmap_land_effect_10_sequence_4_step_02(void) { wmap_effect_fountain_body(k_sequence[4], k_fountain); }
// Follows the 40 spawning frames with 32 more, so sequence 4 takes 72 frames. The spec passed must
// be the one the setup was given.
void wmap_land_effect_10_sequence_4_step_03(void) { wmap_effect_fountain_stop(k_sequence[4], k_fountain, 32); }
void wmap_land_effect_10_sequence_4_step_04(void) { wmap_effect_fountain_body(k_sequence[4], k_fountain); }
void wmap_land_effect_10_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_10_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_10_sequence_5_step_01(void) { wmap_effect_fountain_setup(k_sequence[5], k_ring, 40); }
void wmap_land_effect_10_sequence_5_step_02(void) { wmap_effect_fountain_body(k_sequence[5], k_ring); }
void wmap_land_effect_10_sequence_5_step_03(void) { wmap_effect_fountain_stop(k_sequence[5], k_ring, 32); }
void wmap_land_effect_10_sequence_5_step_04(void) { wmap_effect_fountain_body(k_sequence[5], k_ring); }
void wmap_land_effect_10_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_10_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_10_sequence_6_step_01(void) { sprite_setup(6); }
// The last sprite has no fade of its own; the sequence simply ends when its frames are used up.
void wmap_land_effect_10_sequence_6_step_02(void) { sprite_body(6); }
void wmap_land_effect_10_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_10_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_10_sequence_7_step_01(void) {
    // The rate of 2 appears here and again in the body, along with the same rotation, model and
    // fade; the calls work on one piece of state and have to match.
    wmap_effect_model_fade_start(k_sequence[7], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_10_sequence_7_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[7], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_10_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_10_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_10_sequence_8_step_01(void) {
    // Uses pack 1 and the b state, so it does not disturb the a state of sequence 7. The rate is
    // the same 2, but it is given 128 frames, twice as many.
    wmap_effect_model_fade_start(k_sequence[8], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                 g_wmap_effect_fade_b, 2, 128);
}
void wmap_land_effect_10_sequence_8_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[8], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_10_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_10_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
// The layers get 128 frames here and 64 in the fall, 192 in all. Both counts stand outside
// k_layers and have to be edited here.
void wmap_land_effect_10_sequence_9_step_01(void) { wmap_effect_layer_pair_setup(k_sequence[9], k_layers, 128); }
void wmap_land_effect_10_sequence_9_step_02(void) { wmap_effect_layer_pair_body(k_sequence[9], k_layers, true); }
void wmap_land_effect_10_sequence_9_step_03(void) { wmap_effect_layer_pair_fall(k_sequence[9], k_layers, 64); }
// From the fall on the flag is false, where step 02 passed true; the spec stays the same.
void wmap_land_effect_10_sequence_9_step_04(void) { wmap_effect_layer_pair_body(k_sequence[9], k_layers, false); }
void wmap_land_effect_10_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_10_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_10_sequence_10_step_01(void) {
    // Must be zeroed before swirl_body runs, since the counter picks the first slot to release and
    // may hold a value left by other users of the global.
    g_wmap_particle_velocity_min = 0;
    for (std::int32_t i = k_swirl; i < k_swirl + k_swirl_size; ++i) {
        // Prepares all 24 sprites at once, though they are released one at a time. The cast is
        // required, as the loop variable would otherwise narrow inside the braces.
        wmap_effect_start_sprite({static_cast<std::int16_t>(i), 2, 0, 129, 1, 4, 19, 10});
        // Clears old states, so that leftovers in the shared records are not taken for live
        // sprites before their turn.
        wmap_motion(i).state = 0;
    }
    // Far longer than the swirl can last, so the sequence ends when swirl_body finds no live
    // sprite and not when the time runs out.
    wmap_script_next(k_sequence[10], 65535);
    swirl_body();
}
void wmap_land_effect_10_sequence_10_step_02(void) { swirl_body(); }
void wmap_land_effect_10_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_10_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_10_sequence_11_step_01(void) {
    // This call and the next take a start and a count, 150 - 100 = 50, while the spark update
    // takes a start and an end. Old motions are cleared before the first update.
    wmap_effect_free_motions(k_sparks, k_sparks_end - k_sparks);
    wmap_effect_set_banks(k_sparks, k_sparks_end - k_sparks, 2);
    // Written before shower_body, which reads this slot in the same frame.
    if (WmapSparkConfig* config = spark_config()) *config = k_shower;
    // The shower is ended by these 200 frames alone; there is no fade or run-out stage after them.
    wmap_script_next(k_sequence[11], 200);
    shower_body();
}
void wmap_land_effect_10_sequence_11_step_02(void) { shower_body(); }
void wmap_land_effect_10_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }
