/*
 * Declares the state and the step handlers of a land effect built from nine scripts: a top script,
 * a timeline and seven sequences. Each script has a step table, a current step and a timer, and a
 * run function that drives it. Control passes from the top script to the timeline and from there
 * to the sequences, which then run side by side. The state is global with one set per script, so
 * the effect cannot run twice at once with separate progress.
 */
#pragma once
// Land effect 12: a timeline of 248 frames; a tint, sprites and a flash at the focus, a hundred-
// particle fountain, two slowly turning layers, a small fountain and five sprites circling the focus.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

// The names share the stem given to WMAP_EFFECT_SCRIPT where the scripts are built, so a rename
// has to cover both. The six entries match the top script's six handlers, from reset to end.
extern WmapSequenceStep g_wmap_land_effect_12_steps[6];
extern std::uint32_t g_wmap_land_effect_12_step;
extern std::int32_t g_wmap_land_effect_12_timer;
// Twelve entries match the timeline's handlers: reset, five cue steps each with a wait, and
// finish. Adding a cue takes two more entries, the step and its wait.
extern WmapSequenceStep g_wmap_land_effect_12_timeline_steps[12];
extern std::uint32_t g_wmap_land_effect_12_timeline_step;
extern std::int32_t g_wmap_land_effect_12_timeline_timer;
// Four entries fit a sequence with one timed phase: reset, setup, body and end. Sequences 2 and 4
// have the same shape.
extern WmapSequenceStep g_wmap_land_effect_12_sequence_1_steps[4];
extern std::uint32_t g_wmap_land_effect_12_sequence_1_step;
extern std::int32_t g_wmap_land_effect_12_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_effect_12_sequence_2_steps[4];
extern std::uint32_t g_wmap_land_effect_12_sequence_2_step;
extern std::int32_t g_wmap_land_effect_12_sequence_2_timer;
// Six entries fit a sequence with two timed phases, as in sequences 5, 6 and 7: setup and body,
// then a second start and body for the way out.
extern WmapSequenceStep g_wmap_land_effect_12_sequence_3_steps[6];
extern std::uint32_t g_wmap_land_effect_12_sequence_3_step;
extern std::int32_t g_wmap_land_effect_12_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_12_sequence_4_steps[4];
extern std::uint32_t g_wmap_land_effect_12_sequence_4_step;
extern std::int32_t g_wmap_land_effect_12_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_12_sequence_5_steps[6];
extern std::uint32_t g_wmap_land_effect_12_sequence_5_step;
extern std::int32_t g_wmap_land_effect_12_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_effect_12_sequence_6_steps[6];
extern std::uint32_t g_wmap_land_effect_12_sequence_6_step;
extern std::int32_t g_wmap_land_effect_12_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_12_sequence_7_steps[6];
extern std::uint32_t g_wmap_land_effect_12_sequence_7_step;
extern std::int32_t g_wmap_land_effect_12_sequence_7_timer;

// All run functions share one signature because the timeline and the sequences are started through
// function pointers; changing one would break its use in the cue table.
std::int32_t wmap_land_effect_12_run(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_timeline(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_12_run_sequence_7(std::int32_t reset);

void wmap_land_effect_12_reset(void);
void wmap_land_effect_12_step_01(void);
void wmap_land_effect_12_wait_idle_02(void);
void wmap_land_effect_12_step_03(void);
void wmap_land_effect_12_wait_idle_04(void);
void wmap_land_effect_12_end(void);
// The number in a handler's name is its place in the step table, counting reset as 0. The cue
// lookup relies on this: step 09 asks for entry 9.
void wmap_land_effect_12_timeline_reset(void);
void wmap_land_effect_12_timeline_step_01(void);
void wmap_land_effect_12_timeline_wait_02(void);
void wmap_land_effect_12_timeline_step_03(void);
void wmap_land_effect_12_timeline_wait_04(void);
void wmap_land_effect_12_timeline_step_05(void);
void wmap_land_effect_12_timeline_wait_06(void);
void wmap_land_effect_12_timeline_step_07(void);
void wmap_land_effect_12_timeline_wait_08(void);
void wmap_land_effect_12_timeline_step_09(void);
void wmap_land_effect_12_timeline_wait_10(void);
void wmap_land_effect_12_timeline_finish(void);
void wmap_land_effect_12_sequence_1_reset(void);
void wmap_land_effect_12_sequence_1_step_01(void);
void wmap_land_effect_12_sequence_1_step_02(void);
void wmap_land_effect_12_sequence_1_end(void);
void wmap_land_effect_12_sequence_2_reset(void);
void wmap_land_effect_12_sequence_2_step_01(void);
void wmap_land_effect_12_sequence_2_step_02(void);
void wmap_land_effect_12_sequence_2_end(void);
void wmap_land_effect_12_sequence_3_reset(void);
void wmap_land_effect_12_sequence_3_step_01(void);
void wmap_land_effect_12_sequence_3_step_02(void);
void wmap_land_effect_12_sequence_3_step_03(void);
void wmap_land_effect_12_sequence_3_step_04(void);
void wmap_land_effect_12_sequence_3_end(void);
void wmap_land_effect_12_sequence_4_reset(void);
void wmap_land_effect_12_sequence_4_step_01(void);
void wmap_land_effect_12_sequence_4_step_02(void);
void wmap_land_effect_12_sequence_4_end(void);
void wmap_land_effect_12_sequence_5_reset(void);
void wmap_land_effect_12_sequence_5_step_01(void);
void wmap_land_effect_12_sequence_5_step_02(void);
void wmap_land_effect_12_sequence_5_step_03(void);
void wmap_land_effect_12_sequence_5_step_04(void);
void wmap_land_effect_12_sequence_5_end(void);
void wmap_land_effect_12_sequence_6_reset(void);
void wmap_land_effect_12_sequence_6_step_01(void);
void wmap_land_effect_12_sequence_6_step_02(void);
void wmap_land_effect_12_sequence_6_step_03(void);
void wmap_land_effect_12_sequence_6_step_04(void);
void wmap_land_effect_12_sequence_6_end(void);
// Step 01 has to come before the others, since it fills the motions that the later steps update.
void wmap_land_effect_12_sequence_7_reset(void);
void wmap_land_effect_12_sequence_7_step_01(void);
void wmap_land_effect_12_sequence_7_step_02(void);
void wmap_land_effect_12_sequence_7_step_03(void);
void wmap_land_effect_12_sequence_7_step_04(void);
void wmap_land_effect_12_sequence_7_end(void);
