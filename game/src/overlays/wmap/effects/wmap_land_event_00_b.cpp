// Land event 00_b, the second story event on land 0: the view scrolls to the land, spinning and
// still model layers fade in under changing tints while sprites flash and sparks fall, then the
// overlay fade darkens the screen and the world map exits directly. Sequence 1 is its top script;
// the timeline lasts 546 frames after the scroll. Sequences 7 and 11 are never started.
#include "overlays/wmap/effects/wmap_land_event_00_b.h"

#include "cd/cd_queue.h"
#include "overlays/wmap/effects/wmap_effect_event_steps.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scene_steps.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_event_00_b_timeline);
// Slot 0 is empty so that the index equals the sequence number, as in k_sequence[12] for sequence
// 12. The entries below rely on that, and k_layers and k_sprites are indexed the same way.
const WmapScript k_sequence[13] = {{},
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_event_00_b_sequence_12)};
const WmapScript& k_top = k_sequence[1];

constexpr std::int32_t k_land = 0;
// Packed with y in the high 16 bits and x in the low 16: 0x31 is 49 and 0x94 is 148.
constexpr std::uint32_t k_focus_point = 0x310094;  // x 148, y 49

// The event's resources: three images uploaded at once, then the animation bank and seven model
// packs queued (pack 7's before packs 5 and 6); the sparks then overwrite pack 4.
constexpr WmapEventRead k_reads[] = {
    {4643, wmap_event_bank_0}, {4644, 0}, {4645, 1}, {4646, 2}, {4647, 3}, {4648, 4}, {4649, 7}, {4650, 5}, {4651, 6}};
// The three images begin at 4640 and so take 4640 to 4642, which is why the reads go on from 4643.
// In k_reads the second value, not the place in the list, tells where a file goes: 4649 belongs to
// 7, while 4650 and 4651 belong to 5 and 6.
constexpr WmapEventLoad k_load{{0x2000, 0x5000, 0x8000, 0xB000, 0xE000, 0x11000, 0x14000}, 4640, 3, k_reads};

void load(void) { wmap_event_load(k_load); }

void start_up(void) {
    // The bank and the model packs were only queued by load, so this wait comes first: the
    // sequences would otherwise draw from memory that is still being filled.
    cdrom_wait_queue_empty();
    g_wmap_focus_screen_position = k_focus_point;
    g_wmap_overlay_fade_depth = 4;
    // Level and target begin equal at 255, so there is nothing to fade until timeline entry 1
    // lowers the target to 127.
    g_wmap_overlay_fade_level = 255;
    g_wmap_overlay_fade_target = 255;
}

// Ties load and start_up to the top script, whose entries pass this record to the shared
// wmap_event_top helpers. The timeline goes in by its run function, so it is started from there
// and not by a cue.
const WmapEventTop k_event{k_land, load, start_up, wmap_land_event_00_b_run_timeline, WMAP_EXIT_DIRECT};

// Timeline entries 1, 3, .., 19: what each sets and starts and the wait after it, and where each
// moves the overlay fade (-1 leaves it).
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound | wmap_cue_tint | wmap_cue_backdrop,
     0x904060,
     14,
     56,
     {wmap_land_event_00_b_run_sequence_10, wmap_land_event_00_b_run_sequence_8, wmap_land_event_00_b_run_sequence_12},
     90},
    {0, 0, 0, 0, {wmap_land_event_00_b_run_sequence_2}, 4},
    {wmap_cue_backdrop, 0, 9, 0, {wmap_land_event_00_b_run_sequence_2}, 119},
    {0, 0, 0, 0, {wmap_land_event_00_b_run_sequence_9}, 20},
    {0, 0, 0, 0, {wmap_land_event_00_b_run_sequence_3}, 36},
    {wmap_cue_backdrop | wmap_cue_tint, 0x755085, 17, 0, {wmap_land_event_00_b_run_sequence_6}, 20},
    {wmap_cue_backdrop, 0, 14, 0, {}, 4},
    {wmap_cue_tint | wmap_cue_backdrop, 0x654080, 10, 0, {wmap_land_event_00_b_run_sequence_4}, 30},
    {0, 0, 0, 0, {wmap_land_event_00_b_run_sequence_5}, 100},
    {0, 0, 0, 0, {}, 112},
};
// One target for each row of k_cues, in the same order, so a row added there needs a value here.
// Entry 1 gives 127, entry 7 gives 1, entry 11 gives 35 and entry 19 gives 255. The marker is
// negative because cue accepts 0 as a target.
constexpr std::int32_t k_overlay_targets[] = {127, -1, -1, 1, -1, 35, -1, -1, -1, 255};

// Takes an odd timeline entry from 1 to 19. By the waits alone, entries 3, 5, 7, 9, 11, 13, 15, 17
// and 19 come 90, 94, 213, 233, 269, 289, 293, 323 and 423 frames after entry 1, and the last wait
// of 112 ends at 535. Changing one wait moves all later cues.
void cue(int entry) {
    // Entry 1 gives row 0 and entry 19 gives row 9. Integer division would take entry 2 to row 0
    // as well, and 21 would read past the end of both tables.
    const std::int32_t target = k_overlay_targets[(entry - 1) / 2];
    if (target >= 0) g_wmap_overlay_fade_target = target;
    wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]);
}

// Sprite flashes of sequences 2 and 3 at the focus point.
constexpr WmapEffectSprite k_sprites[4] = {{}, {}, {4, 0, 0, 129, 1, 16, 15, 2}, {5, 0, 1, 1, 129, 2, 15, 5}};
// Indexed by sequence number like k_sprites. Two rows of k_cues start sequence 2 with a wait of 4
// between them, so its second start comes before the 16 frames of the first are over.
constexpr std::int32_t k_sprite_frames[4] = {0, 0, 16, 280};

// Model layers of sequences 4, 5, 6, 8, 9 and 10: the still ones beside the land (4 to 6) and the
// spinning ones over it.
struct Layer {
    WmapModelLoop loop;
    // Index 0 is passed on when the layer starts, index 1 when its fall starts. Layer 8 has 180
    // and 64, so 244 frames in all.
    std::int32_t frames[2];
};
constexpr WmapEffectModel layer_model(std::uint8_t* const* pack, std::int32_t ot, std::int32_t tpage, std::int32_t x,
                                      std::int32_t y) {
    // The position is stored y first, while the parameters take x first: row 4's -90, -10 becomes
    // y -10, x -90.
    return {pack, ot, tpage, 0x7800, 1, 0, y, x};
}
// Rows 0 to 3 and 7 are empty, and 11 and 12 are left out and so zero-filled; their pointers are
// null, so the layer helpers must not be called with those numbers. No two filled rows share a
// pointer, which lets layers 8 and 10, started by the same cue, keep their state apart. No row
// uses pack 4, since the sparks overwrite it.
const Layer k_layers[13] = {
    {},
    {},
    {},
    {},
    {{layer_model(&g_wmap_effect_model_pack_1, 5, 55, -90, -10), &g_wmap_effect_model_e_rotation,
      &g_wmap_effect_wave_phase, &g_wmap_particle_velocity_min, 4, 4, 0, 2, 129, 4},
     {169, 32}},
    {{layer_model(&g_wmap_effect_model_pack_2, 5, 55, 95, -20), &g_wmap_effect_model_f_rotation, &g_wmap_effect_fade_e,
      &g_wmap_particle_velocity_range, 4, 4, 0, 4, 113, 4},
     {168, 32}},
    {{layer_model(&g_wmap_effect_model_pack_3, 5, 55, 20, 10), &g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a,
      &g_wmap_particle_lifetime_min, 4, 4, 0, 2, 129, 4},
     {190, 32}},
    {},
    {{layer_model(&g_wmap_effect_model_pack_5, 10, 53, 0, -10), &g_wmap_effect_model_c_rotation, &g_wmap_effect_fade_c,
      &g_wmap_particle_spawn_interval, 16, 4, 32, 8, 129, 2},
     {180, 64}},
    {{layer_model(&g_wmap_effect_model_pack_6, 10, 53, 0, 0), &g_wmap_effect_model_d_rotation, &g_wmap_effect_fade_d,
      &g_wmap_particle_radial_step, 8, 4, 4, 2, 129, 4},
     {248, 32}},
    {{layer_model(&g_wmap_effect_model_pack_7, 10, 53, 0, -10), &g_wmap_effect_model_g_rotation,
      &g_wmap_aux_effect_fade_c, &g_wmap_particle_first_motion, 8, 4, 4, 8, 129, 2},
     {180, 64}},
};

void layer_start(int n) { wmap_effect_model_loop_start(k_sequence[n], k_layers[n].loop, k_layers[n].frames[0]); }
// Shared by entries 2 and 4 of a layer sequence: rising is true before the fall is started and
// false after it.
void layer_body(int n, bool rising) { wmap_effect_model_loop_body(k_sequence[n], k_layers[n].loop, rising); }
// The fall count fits the last two loop numbers of the row: 32 times 4, or 64 times 2, is 128, one
// less than the 129 found there. Row 5 is the exception, with 113 beside the same 32 and 4.
void layer_fall(int n) { wmap_effect_model_loop_fall(k_sequence[n], k_layers[n].loop, k_layers[n].frames[1]); }

}  // namespace

std::int32_t wmap_land_event_00_b_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// Sequence 1 is the top script, so no row of k_cues lists it; a cue that started it would load the
// event again.
std::int32_t wmap_land_event_00_b_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_event_00_b_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }

void wmap_land_event_00_b_timeline_step_00(void) { wmap_script_reset(k_timeline); }
void wmap_land_event_00_b_timeline_step_01(void) { cue(1); }
void wmap_land_event_00_b_timeline_step_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_03(void) { cue(3); }
void wmap_land_event_00_b_timeline_step_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_05(void) { cue(5); }
void wmap_land_event_00_b_timeline_step_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_07(void) { cue(7); }
void wmap_land_event_00_b_timeline_step_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_09(void) { cue(9); }
void wmap_land_event_00_b_timeline_step_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_11(void) { cue(11); }
void wmap_land_event_00_b_timeline_step_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_13(void) { cue(13); }
void wmap_land_event_00_b_timeline_step_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_15(void) { cue(15); }
void wmap_land_event_00_b_timeline_step_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_17(void) { cue(17); }
void wmap_land_event_00_b_timeline_step_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_step_19(void) { cue(19); }
void wmap_land_event_00_b_timeline_step_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_b_timeline_finish(void) {
    // The flag is cleared only after the last wait, as the top script's entry 4 waits for idle and
    // entry 5 then leaves the map. By the counts in the tables the sequences are done by then:
    // sequence 5 runs latest, to 323 + 168 + 32 = 523 of 535.
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

void wmap_land_event_00_b_sequence_1_step_00(void) { wmap_script_reset(k_top); }
// The order of these entries matters: the files are queued first, the scroll is waited out next,
// and the timeline is started only when the scroll is over.
void wmap_land_event_00_b_sequence_1_step_01(void) { wmap_event_top_load(k_top, k_event); }
void wmap_land_event_00_b_sequence_1_step_02(void) { wmap_event_top_wait_scroll(k_top, k_event); }
void wmap_land_event_00_b_sequence_1_step_03(void) { wmap_event_top_start(k_top, k_event); }
void wmap_land_event_00_b_sequence_1_step_04(void) { wmap_event_top_wait_idle(k_top, k_event); }
void wmap_land_event_00_b_sequence_1_step_05(void) { wmap_event_top_exit(k_top, k_event); }

void wmap_land_event_00_b_sequence_2_step_00(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_event_00_b_sequence_2_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[2], k_sprites[2], k_sprite_frames[2]);
}
void wmap_land_event_00_b_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_sprites[2]); }
void wmap_land_event_00_b_sequence_2_step_03(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_event_00_b_sequence_3_step_00(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_event_00_b_sequence_3_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[3], k_sprites[3], k_sprite_frames[3]);
}
void wmap_land_event_00_b_sequence_3_step_02(void) { wmap_effect_sprite_body(k_sequence[3], k_sprites[3]); }
void wmap_land_event_00_b_sequence_3_step_03(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_event_00_b_sequence_4_step_00(void) { wmap_script_reset(k_sequence[4]); }
// Layers 4, 5, 6, 8, 9 and 10 go through the same six entries: reset, start, body rising, fall,
// body falling, advance. Just the number differs, so it has to match the function's name in each
// line when a block is copied.
void wmap_land_event_00_b_sequence_4_step_01(void) { layer_start(4); }
void wmap_land_event_00_b_sequence_4_step_02(void) { layer_body(4, true); }
void wmap_land_event_00_b_sequence_4_step_03(void) { layer_fall(4); }
void wmap_land_event_00_b_sequence_4_step_04(void) { layer_body(4, false); }
void wmap_land_event_00_b_sequence_4_step_05(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_event_00_b_sequence_5_step_00(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_event_00_b_sequence_5_step_01(void) { layer_start(5); }
void wmap_land_event_00_b_sequence_5_step_02(void) { layer_body(5, true); }
void wmap_land_event_00_b_sequence_5_step_03(void) { layer_fall(5); }
void wmap_land_event_00_b_sequence_5_step_04(void) { layer_body(5, false); }
void wmap_land_event_00_b_sequence_5_step_05(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_event_00_b_sequence_6_step_00(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_event_00_b_sequence_6_step_01(void) { layer_start(6); }
void wmap_land_event_00_b_sequence_6_step_02(void) { layer_body(6, true); }
void wmap_land_event_00_b_sequence_6_step_03(void) { layer_fall(6); }
void wmap_land_event_00_b_sequence_6_step_04(void) { layer_body(6, false); }
void wmap_land_event_00_b_sequence_6_step_05(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_event_00_b_sequence_8_step_00(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_event_00_b_sequence_8_step_01(void) { layer_start(8); }
void wmap_land_event_00_b_sequence_8_step_02(void) { layer_body(8, true); }
void wmap_land_event_00_b_sequence_8_step_03(void) { layer_fall(8); }
void wmap_land_event_00_b_sequence_8_step_04(void) { layer_body(8, false); }
void wmap_land_event_00_b_sequence_8_step_05(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_event_00_b_sequence_9_step_00(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_event_00_b_sequence_9_step_01(void) { layer_start(9); }
void wmap_land_event_00_b_sequence_9_step_02(void) { layer_body(9, true); }
void wmap_land_event_00_b_sequence_9_step_03(void) { layer_fall(9); }
void wmap_land_event_00_b_sequence_9_step_04(void) { layer_body(9, false); }
void wmap_land_event_00_b_sequence_9_step_05(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_event_00_b_sequence_10_step_00(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_event_00_b_sequence_10_step_01(void) { layer_start(10); }
void wmap_land_event_00_b_sequence_10_step_02(void) { layer_body(10, true); }
void wmap_land_event_00_b_sequence_10_step_03(void) { layer_fall(10); }
void wmap_land_event_00_b_sequence_10_step_04(void) { layer_body(10, false); }
void wmap_land_event_00_b_sequence_10_step_05(void) { wmap_script_advance(k_sequence[10]); }

// Sequences 7 and 11 are never started: their entries only keep the scheme.
void wmap_land_event_00_b_sequence_7_step_00(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_event_00_b_sequence_7_step_01(void) { wmap_script_wait(k_sequence[7]); }
void wmap_land_event_00_b_sequence_7_step_02(void) { wmap_script_wait(k_sequence[7]); }
void wmap_land_event_00_b_sequence_7_step_03(void) { wmap_script_wait(k_sequence[7]); }
void wmap_land_event_00_b_sequence_7_step_04(void) { wmap_script_wait(k_sequence[7]); }
void wmap_land_event_00_b_sequence_7_step_05(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_event_00_b_sequence_11_step_00(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_event_00_b_sequence_11_step_01(void) { wmap_script_wait(k_sequence[11]); }
void wmap_land_event_00_b_sequence_11_step_02(void) { wmap_script_wait(k_sequence[11]); }
void wmap_land_event_00_b_sequence_11_step_03(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_event_00_b_sequence_12_step_00(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_event_00_b_sequence_12_step_01(void) {
    // The 180 equals the first count of layers 8 and 10, which the same cue starts. The shower's
    // stop count of 32 is shorter than their fall of 64, so the sparks end before those layers are
    // gone.
    wmap_effect_spark_shower_start(k_sequence[12], wmap_event_spark_shower, 180);
}
void wmap_land_event_00_b_sequence_12_step_02(void) {
    wmap_effect_spark_shower_body(k_sequence[12], wmap_event_spark_shower);
}
void wmap_land_event_00_b_sequence_12_step_03(void) {
    wmap_effect_spark_shower_stop(k_sequence[12], wmap_event_spark_shower, 32);
}
void wmap_land_event_00_b_sequence_12_step_04(void) {
    // The body is played again after the stop, for the 32 frames given there, so that the shower
    // runs out instead of vanishing at once.
    wmap_effect_spark_shower_body(k_sequence[12], wmap_event_spark_shower);
}
void wmap_land_event_00_b_sequence_12_step_05(void) { wmap_script_advance(k_sequence[12]); }
