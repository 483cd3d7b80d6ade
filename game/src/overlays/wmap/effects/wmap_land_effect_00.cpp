// Land effect 00's top script and timeline: the top script focuses the cell, starts the timeline
// and waits for both on the busy flag; the timeline starts the sequences on its schedule, tints the
// map, dims the backdrop and finally commits the land to the focus cell.
#include "overlays/wmap/effects/wmap_land_effect_00.h"

#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"

namespace {

// Runs two scripts side by side, each with its own step table, step number and timer. The top
// script starts the focus, waits, starts the timeline, waits again and pauses for 5 counts before
// it ends. Counting only its timers, the timeline starts sequence 9 at 0, 4 and 1 at 30, 7 at 34,
// 8 at 54, 6 at 56, 2 at 73, 5 at 111 and 3 at 115, and finishes at 271. A changed timer therefore
// shifts everything after it.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_00);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_00_timeline);

constexpr std::int32_t k_sound_rise = 40;
constexpr std::int32_t k_pan_centre = 128;

void tint_and_backdrop(std::uint32_t tint, std::int32_t backdrop) {
    wmap_start_map_tint(tint);
    g_wmap_backdrop_target_level = backdrop;
}

}  // namespace

std::int32_t wmap_land_effect_00_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_00_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }

void wmap_land_effect_00_reset(void) { wmap_script_reset(k_top); }

void wmap_land_effect_00_step_01(void) { wmap_effect_start_focus(k_top, false); }

void wmap_land_effect_00_wait_idle_02(void) {
    // Step 03 is called directly, so the timeline starts in the same call that finds the script
    // idle.
    if (wmap_script_idle(k_top)) wmap_land_effect_00_step_03();
}

// The busy flag is raised again for the timeline; without it the idle wait of step 04 would have
// nothing to hold it.
void wmap_land_effect_00_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_00_run_timeline, true); }

void wmap_land_effect_00_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_00_step_05();
}

void wmap_land_effect_00_step_05(void) { wmap_script_next(k_top, 5); }
void wmap_land_effect_00_wait_06(void) { wmap_script_wait(k_top); }
void wmap_land_effect_00_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_00_timeline_reset(void) { wmap_script_reset(k_timeline); }

void wmap_land_effect_00_timeline_step_01(void) {
    g_wmap_event_active = 1;
    tint_and_backdrop(0x404045, 8);
    wmap_play_sound(k_sound_rise, k_pan_centre);
    wmap_start_sequence(wmap_land_effect_00_run_sequence_9);
    wmap_script_next(k_timeline, 30);
}

void wmap_land_effect_00_timeline_step_03(void) {
    // Both start in the same call, so the fading model of sequence 4 and the sprite of sequence 1
    // set out together.
    wmap_start_sequence(wmap_land_effect_00_run_sequence_4);
    wmap_start_sequence(wmap_land_effect_00_run_sequence_1);
    wmap_script_next(k_timeline, 4);
}

void wmap_land_effect_00_timeline_step_05(void) {
    wmap_start_sequence(wmap_land_effect_00_run_sequence_7);
    g_wmap_placement_overlay_hidden = 1;
    // The dark stretch runs from here to step 13: the backdrop target drops from 8 to 3 and
    // returns to 8 after timers of 20, 2, 17 and 38, which is 77 counts.
    tint_and_backdrop(0x202540, 3);
    wmap_script_next(k_timeline, 20);
}

void wmap_land_effect_00_timeline_step_07(void) {
    wmap_start_sequence(wmap_land_effect_00_run_sequence_8);
    wmap_script_next(k_timeline, 2);
}

void wmap_land_effect_00_timeline_step_09(void) {
    wmap_start_sequence(wmap_land_effect_00_run_sequence_6);
    wmap_script_next(k_timeline, 17);
}

void wmap_land_effect_00_timeline_step_11(void) {
    wmap_start_sequence(wmap_land_effect_00_run_sequence_2);
    wmap_script_next(k_timeline, 38);
}

void wmap_land_effect_00_timeline_step_13(void) {
    wmap_start_sequence(wmap_land_effect_00_run_sequence_5);
    tint_and_backdrop(0x404050, 8);
    wmap_script_next(k_timeline, 4);
}

void wmap_land_effect_00_timeline_step_15(void) {
    wmap_start_sequence(wmap_land_effect_00_run_sequence_3);
    // Sequence 3 has a phase of 157 counts, one more than this wait, so change the two together.
    // By their timers the other sequences end earlier, the latest being sequence 7 at about 34 +
    // 176 = 210, well before the land is committed at 271.
    wmap_script_next(k_timeline, 156);
}

void wmap_land_effect_00_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_00_timeline_finish(void) { wmap_script_finish_land(k_timeline); }
