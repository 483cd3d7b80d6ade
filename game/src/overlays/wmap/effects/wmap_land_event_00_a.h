/*
 * Declares the shared state and the entry functions of ten small scripts that together play one
 * world map event: a top script, a timeline and eight numbered sequences. Each script consists of
 * a table of WmapSequenceStep entries, a step and a timer, and is driven through its own run
 * function. The entry functions take no arguments and return nothing, so whatever passes between
 * them goes through globals. Table bounds, entry functions and run functions belong together and
 * have to be changed together.
 */
#pragma once
// Land event 00_a, the first story event on land 0: the view scrolls to the land, model layers
// spin in under a dark tint while sprites and a model flash and sparks fall, then the overlay fade
// darkens the screen and the world map exits directly.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

// The bound of 6 matches the top script's entries below: reset, step_01 to step_03, wait_idle and
// step_05. A new entry needs a larger bound both here and in the definition, or the two
// declarations conflict.
extern WmapSequenceStep g_wmap_land_event_00_a_steps[6];
// There is one step and one timer per script, not per start, so a script that is started again
// while it runs reuses the same two variables.
extern std::uint32_t g_wmap_land_event_00_a_step;
extern std::int32_t g_wmap_land_event_00_a_timer;
// The 22 entries are the reset, ten steps at odd numbers, ten waits at even numbers from 2 to 20,
// and the finish.
extern WmapSequenceStep g_wmap_land_event_00_a_timeline_steps[22];
extern std::uint32_t g_wmap_land_event_00_a_timeline_step;
extern std::int32_t g_wmap_land_event_00_a_timeline_timer;
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_1_steps[4];
extern std::uint32_t g_wmap_land_event_00_a_sequence_1_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_2_steps[4];
extern std::uint32_t g_wmap_land_event_00_a_sequence_2_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_3_steps[4];
extern std::uint32_t g_wmap_land_event_00_a_sequence_3_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_3_timer;
// Sequences 4, 6, 7 and 8 have six entries and sequences 1, 2, 3 and 5 have four, so the bound has
// to be checked when one is modelled on another.
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_4_steps[6];
extern std::uint32_t g_wmap_land_event_00_a_sequence_4_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_5_steps[4];
extern std::uint32_t g_wmap_land_event_00_a_sequence_5_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_6_steps[6];
extern std::uint32_t g_wmap_land_event_00_a_sequence_6_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_7_steps[6];
extern std::uint32_t g_wmap_land_event_00_a_sequence_7_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_event_00_a_sequence_8_steps[6];
extern std::uint32_t g_wmap_land_event_00_a_sequence_8_step;
extern std::int32_t g_wmap_land_event_00_a_sequence_8_timer;

// The ten run functions have the same signature, so a single function pointer type can hold any of
// them; they stay interchangeable only if they are changed together.
std::int32_t wmap_land_event_00_a_run(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_timeline(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run_sequence_8(std::int32_t reset);

// The top script's entries.
void wmap_land_event_00_a_reset(void);
void wmap_land_event_00_a_step_01(void);
void wmap_land_event_00_a_step_02(void);
void wmap_land_event_00_a_step_03(void);
// Takes the place of number 04 between step_03 and step_05, so the entry after it keeps a number
// equal to its place in this list, counted from 0.
void wmap_land_event_00_a_wait_idle(void);
void wmap_land_event_00_a_step_05(void);
// The timeline's entries.
void wmap_land_event_00_a_timeline_reset(void);
// Each numbered step is followed by a wait with the next number, so inserting a pair shifts the
// numbers of everything after it.
void wmap_land_event_00_a_timeline_step_01(void);
void wmap_land_event_00_a_timeline_wait_02(void);
void wmap_land_event_00_a_timeline_step_03(void);
void wmap_land_event_00_a_timeline_wait_04(void);
void wmap_land_event_00_a_timeline_step_05(void);
void wmap_land_event_00_a_timeline_wait_06(void);
void wmap_land_event_00_a_timeline_step_07(void);
void wmap_land_event_00_a_timeline_wait_08(void);
void wmap_land_event_00_a_timeline_step_09(void);
void wmap_land_event_00_a_timeline_wait_10(void);
void wmap_land_event_00_a_timeline_step_11(void);
void wmap_land_event_00_a_timeline_wait_12(void);
void wmap_land_event_00_a_timeline_step_13(void);
void wmap_land_event_00_a_timeline_wait_14(void);
void wmap_land_event_00_a_timeline_step_15(void);
void wmap_land_event_00_a_timeline_wait_16(void);
void wmap_land_event_00_a_timeline_step_17(void);
void wmap_land_event_00_a_timeline_wait_18(void);
void wmap_land_event_00_a_timeline_step_19(void);
void wmap_land_event_00_a_timeline_wait_20(void);
void wmap_land_event_00_a_timeline_finish(void);
// The sequences' entries.
void wmap_land_event_00_a_sequence_1_reset(void);
void wmap_land_event_00_a_sequence_1_step_01(void);
void wmap_land_event_00_a_sequence_1_step_02(void);
void wmap_land_event_00_a_sequence_1_end(void);
void wmap_land_event_00_a_sequence_2_reset(void);
void wmap_land_event_00_a_sequence_2_step_01(void);
void wmap_land_event_00_a_sequence_2_step_02(void);
void wmap_land_event_00_a_sequence_2_end(void);
void wmap_land_event_00_a_sequence_3_reset(void);
void wmap_land_event_00_a_sequence_3_step_01(void);
void wmap_land_event_00_a_sequence_3_step_02(void);
void wmap_land_event_00_a_sequence_3_end(void);
void wmap_land_event_00_a_sequence_4_reset(void);
void wmap_land_event_00_a_sequence_4_step_01(void);
void wmap_land_event_00_a_sequence_4_step_02(void);
void wmap_land_event_00_a_sequence_4_step_03(void);
void wmap_land_event_00_a_sequence_4_step_04(void);
void wmap_land_event_00_a_sequence_4_end(void);
void wmap_land_event_00_a_sequence_5_reset(void);
void wmap_land_event_00_a_sequence_5_step_01(void);
void wmap_land_event_00_a_sequence_5_step_02(void);
void wmap_land_event_00_a_sequence_5_end(void);
void wmap_land_event_00_a_sequence_6_reset(void);
void wmap_land_event_00_a_sequence_6_step_01(void);
void wmap_land_event_00_a_sequence_6_step_02(void);
void wmap_land_event_00_a_sequence_6_step_03(void);
void wmap_land_event_00_a_sequence_6_step_04(void);
void wmap_land_event_00_a_sequence_6_end(void);
void wmap_land_event_00_a_sequence_7_reset(void);
void wmap_land_event_00_a_sequence_7_step_01(void);
void wmap_land_event_00_a_sequence_7_step_02(void);
void wmap_land_event_00_a_sequence_7_step_03(void);
void wmap_land_event_00_a_sequence_7_step_04(void);
void wmap_land_event_00_a_sequence_7_end(void);
void wmap_land_event_00_a_sequence_8_reset(void);
void wmap_land_event_00_a_sequence_8_step_01(void);
void wmap_land_event_00_a_sequence_8_step_02(void);
void wmap_land_event_00_a_sequence_8_step_03(void);
void wmap_land_event_00_a_sequence_8_step_04(void);
// Sequence 8's last entry goes by a number where the other seven sequences call it end; it is
// still the sixth, and the table bound of 6 counts it.
void wmap_land_event_00_a_sequence_8_step_05(void);
