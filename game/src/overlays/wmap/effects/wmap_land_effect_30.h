/*
 * Declares the state and the functions of sixteen step scripts: one top script, one timeline and
 * fourteen numbered sequences. Each script has the same three globals, a step table, an unsigned
 * step position and a signed timer, and a runner that takes a reset flag and returns a 32-bit
 * result. The parameterless functions further down are the steps, listed per script in table order
 * from its reset to its end or finish. Progress lives in these globals and not in the calls, so a
 * script has one running copy at most.
 */
#pragma once
// Land effect 30: a timeline of 240 frames under a blue tint; sprites at the focused land, two
// flash models, two rings of particles with trails, falling particles and two flat radial bursts.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

// Six entries for the six functions from wmap_land_effect_30_reset to wmap_land_effect_30_end. The
// bound is part of the type, so it has to change together with the definition whenever a step is
// added or dropped.
extern WmapSequenceStep g_wmap_land_effect_30_steps[6];
// Unsigned position of the top script; with a table of six the usable values are 0 to 5.
extern std::uint32_t g_wmap_land_effect_30_step;
extern std::int32_t g_wmap_land_effect_30_timer;
// Twenty-four entries: the reset, steps 01 to 22 and the finish. Odd numbers are named as steps
// and even ones as waits, so a new cue takes two entries and shifts the numbers of those behind
// it.
extern WmapSequenceStep g_wmap_land_effect_30_timeline_steps[24];
extern std::uint32_t g_wmap_land_effect_30_timeline_step;
extern std::int32_t g_wmap_land_effect_30_timeline_timer;
// Sequences 1 to 5 have four entries each: reset, two steps, end.
extern WmapSequenceStep g_wmap_land_effect_30_sequence_1_steps[4];
extern std::uint32_t g_wmap_land_effect_30_sequence_1_step;
// Each sequence owns its timer, which lets several sequences count different phases during the
// same stretch of the timeline.
extern std::int32_t g_wmap_land_effect_30_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_2_steps[4];
extern std::uint32_t g_wmap_land_effect_30_sequence_2_step;
extern std::int32_t g_wmap_land_effect_30_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_3_steps[4];
extern std::uint32_t g_wmap_land_effect_30_sequence_3_step;
extern std::int32_t g_wmap_land_effect_30_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_4_steps[4];
extern std::uint32_t g_wmap_land_effect_30_sequence_4_step;
extern std::int32_t g_wmap_land_effect_30_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_5_steps[4];
extern std::uint32_t g_wmap_land_effect_30_sequence_5_step;
extern std::int32_t g_wmap_land_effect_30_sequence_5_timer;
// Sequences 6 to 11 have six entries each, two steps more than sequences 1 to 5, so a table of one
// group cannot stand in for one of the other.
extern WmapSequenceStep g_wmap_land_effect_30_sequence_6_steps[6];
extern std::uint32_t g_wmap_land_effect_30_sequence_6_step;
extern std::int32_t g_wmap_land_effect_30_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_7_steps[6];
extern std::uint32_t g_wmap_land_effect_30_sequence_7_step;
extern std::int32_t g_wmap_land_effect_30_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_8_steps[6];
extern std::uint32_t g_wmap_land_effect_30_sequence_8_step;
extern std::int32_t g_wmap_land_effect_30_sequence_8_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_9_steps[6];
extern std::uint32_t g_wmap_land_effect_30_sequence_9_step;
extern std::int32_t g_wmap_land_effect_30_sequence_9_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_10_steps[6];
extern std::uint32_t g_wmap_land_effect_30_sequence_10_step;
extern std::int32_t g_wmap_land_effect_30_sequence_10_timer;
extern WmapSequenceStep g_wmap_land_effect_30_sequence_11_steps[6];
extern std::uint32_t g_wmap_land_effect_30_sequence_11_step;
extern std::int32_t g_wmap_land_effect_30_sequence_11_timer;
// Back to four entries, as in sequences 1 to 5; the length follows the steps declared below and
// not the sequence number.
extern WmapSequenceStep g_wmap_land_effect_30_sequence_12_steps[4];
extern std::uint32_t g_wmap_land_effect_30_sequence_12_step;
extern std::int32_t g_wmap_land_effect_30_sequence_12_timer;
// The longest of the numbered sequences: eight entries for the reset, six steps and the end.
extern WmapSequenceStep g_wmap_land_effect_30_sequence_13_steps[8];
extern std::uint32_t g_wmap_land_effect_30_sequence_13_step;
extern std::int32_t g_wmap_land_effect_30_sequence_13_timer;
// Four entries again: reset, two steps, end.
extern WmapSequenceStep g_wmap_land_effect_30_sequence_14_steps[4];
extern std::uint32_t g_wmap_land_effect_30_sequence_14_step;
extern std::int32_t g_wmap_land_effect_30_sequence_14_timer;

// The runners share one signature, so a pointer to any of them fits the same kind of slot,
// whichever script stands behind it.
std::int32_t wmap_land_effect_30_run(std::int32_t reset);
// Has its own step and timer apart from the top script's, so the top script can wait on one step
// while the timeline moves through its twenty-four.
std::int32_t wmap_land_effect_30_run_timeline(std::int32_t reset);
// The number in a runner's name is the one in its globals and steps; keep the three in line when a
// sequence is inserted or renumbered.
std::int32_t wmap_land_effect_30_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_10(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_11(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_12(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_13(std::int32_t reset);
std::int32_t wmap_land_effect_30_run_sequence_14(std::int32_t reset);

// Table order of the top script. Both waits are named for idleness and not for a frame count,
// unlike the timeline's waits.
void wmap_land_effect_30_reset(void);
void wmap_land_effect_30_step_01(void);
void wmap_land_effect_30_wait_idle_02(void);
void wmap_land_effect_30_step_03(void);
void wmap_land_effect_30_wait_idle_04(void);
void wmap_land_effect_30_end(void);

// First of the timeline's entries. The numbers 01 to 22 in the names equal the table indexes, with
// this reset at index 0 and the finish at 23.
void wmap_land_effect_30_timeline_reset(void);
void wmap_land_effect_30_timeline_step_01(void);
void wmap_land_effect_30_timeline_wait_02(void);
void wmap_land_effect_30_timeline_step_03(void);
void wmap_land_effect_30_timeline_wait_04(void);
void wmap_land_effect_30_timeline_step_05(void);
void wmap_land_effect_30_timeline_wait_06(void);
void wmap_land_effect_30_timeline_step_07(void);
void wmap_land_effect_30_timeline_wait_08(void);
void wmap_land_effect_30_timeline_step_09(void);
void wmap_land_effect_30_timeline_wait_10(void);
void wmap_land_effect_30_timeline_step_11(void);
void wmap_land_effect_30_timeline_wait_12(void);
void wmap_land_effect_30_timeline_step_13(void);
void wmap_land_effect_30_timeline_wait_14(void);
void wmap_land_effect_30_timeline_step_15(void);
void wmap_land_effect_30_timeline_wait_16(void);
void wmap_land_effect_30_timeline_step_17(void);
void wmap_land_effect_30_timeline_wait_18(void);
void wmap_land_effect_30_timeline_step_19(void);
void wmap_land_effect_30_timeline_wait_20(void);
void wmap_land_effect_30_timeline_step_21(void);
void wmap_land_effect_30_timeline_wait_22(void);
// Takes index 23, the last slot of the table; its name ends in finish where the other scripts have
// an end.
void wmap_land_effect_30_timeline_finish(void);

// Index 0 of a four-entry table; the end sits at index 3.
void wmap_land_effect_30_sequence_1_reset(void);
void wmap_land_effect_30_sequence_1_step_01(void);
void wmap_land_effect_30_sequence_1_step_02(void);
void wmap_land_effect_30_sequence_1_end(void);

void wmap_land_effect_30_sequence_2_reset(void);
void wmap_land_effect_30_sequence_2_step_01(void);
void wmap_land_effect_30_sequence_2_step_02(void);
void wmap_land_effect_30_sequence_2_end(void);

void wmap_land_effect_30_sequence_3_reset(void);
void wmap_land_effect_30_sequence_3_step_01(void);
void wmap_land_effect_30_sequence_3_step_02(void);
void wmap_land_effect_30_sequence_3_end(void);

void wmap_land_effect_30_sequence_4_reset(void);
void wmap_land_effect_30_sequence_4_step_01(void);
void wmap_land_effect_30_sequence_4_step_02(void);
void wmap_land_effect_30_sequence_4_end(void);

void wmap_land_effect_30_sequence_5_reset(void);
void wmap_land_effect_30_sequence_5_step_01(void);
void wmap_land_effect_30_sequence_5_step_02(void);
void wmap_land_effect_30_sequence_5_end(void);

// Index 0 of a six-entry table; steps 01 to 04 fill indexes 1 to 4 and the end sits at 5.
// Sequences 7 to 11 repeat this layout.
void wmap_land_effect_30_sequence_6_reset(void);
void wmap_land_effect_30_sequence_6_step_01(void);
void wmap_land_effect_30_sequence_6_step_02(void);
void wmap_land_effect_30_sequence_6_step_03(void);
void wmap_land_effect_30_sequence_6_step_04(void);
void wmap_land_effect_30_sequence_6_end(void);

void wmap_land_effect_30_sequence_7_reset(void);
void wmap_land_effect_30_sequence_7_step_01(void);
void wmap_land_effect_30_sequence_7_step_02(void);
void wmap_land_effect_30_sequence_7_step_03(void);
void wmap_land_effect_30_sequence_7_step_04(void);
void wmap_land_effect_30_sequence_7_end(void);

void wmap_land_effect_30_sequence_8_reset(void);
void wmap_land_effect_30_sequence_8_step_01(void);
void wmap_land_effect_30_sequence_8_step_02(void);
void wmap_land_effect_30_sequence_8_step_03(void);
void wmap_land_effect_30_sequence_8_step_04(void);
void wmap_land_effect_30_sequence_8_end(void);

void wmap_land_effect_30_sequence_9_reset(void);
void wmap_land_effect_30_sequence_9_step_01(void);
void wmap_land_effect_30_sequence_9_step_02(void);
void wmap_land_effect_30_sequence_9_step_03(void);
void wmap_land_effect_30_sequence_9_step_04(void);
void wmap_land_effect_30_sequence_9_end(void);

void wmap_land_effect_30_sequence_10_reset(void);
void wmap_land_effect_30_sequence_10_step_01(void);
void wmap_land_effect_30_sequence_10_step_02(void);
void wmap_land_effect_30_sequence_10_step_03(void);
void wmap_land_effect_30_sequence_10_step_04(void);
void wmap_land_effect_30_sequence_10_end(void);

void wmap_land_effect_30_sequence_11_reset(void);
void wmap_land_effect_30_sequence_11_step_01(void);
void wmap_land_effect_30_sequence_11_step_02(void);
void wmap_land_effect_30_sequence_11_step_03(void);
void wmap_land_effect_30_sequence_11_step_04(void);
void wmap_land_effect_30_sequence_11_end(void);

// Only two steps between reset and end, so the end is at index 3 here and not at 5 as in sequence
// 11 just above.
void wmap_land_effect_30_sequence_12_reset(void);
void wmap_land_effect_30_sequence_12_step_01(void);
void wmap_land_effect_30_sequence_12_step_02(void);
void wmap_land_effect_30_sequence_12_end(void);

// Six steps between reset and end put the end at index 7.
void wmap_land_effect_30_sequence_13_reset(void);
void wmap_land_effect_30_sequence_13_step_01(void);
void wmap_land_effect_30_sequence_13_step_02(void);
void wmap_land_effect_30_sequence_13_step_03(void);
void wmap_land_effect_30_sequence_13_step_04(void);
void wmap_land_effect_30_sequence_13_step_05(void);
void wmap_land_effect_30_sequence_13_step_06(void);
void wmap_land_effect_30_sequence_13_end(void);

// The last script of the effect; its four functions match the four entries of its table.
void wmap_land_effect_30_sequence_14_reset(void);
void wmap_land_effect_30_sequence_14_step_01(void);
void wmap_land_effect_30_sequence_14_step_02(void);
void wmap_land_effect_30_sequence_14_end(void);
