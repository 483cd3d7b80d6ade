/*
 * Declares a land effect as a set of step sequences: one outer sequence, one timeline and eighteen
 * numbered sequences. Each has a table of WmapSequenceStep records, a step counter, a timer, a
 * runner that takes a reset argument, and its own group of handlers. The handlers take no
 * arguments and return nothing, so whatever must last from one step to the next has to live in
 * shared state such as these counters and timers. Because no two sequences share a counter or
 * timer, they can stand at different steps in the same frame. Table lengths and handler groups
 * agree throughout, so a step added to one has to be added to the other.
 */
#pragma once
// Land effect 25: a timeline of 601 frames with the map's models under the effect camera; sprites
// at the focused land, model flashes, four spinning models, a fountain, two particle swirls, a box
// of still particles and falling particles while the camera turns and rises and snaps back.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

// Six entries for the six handlers of the outer sequence: the reset, three numbered steps and two
// idle waits. The bound is part of the array's type, so a definition that sees this declaration
// must use the same length or it will not compile.
extern WmapSequenceStep g_wmap_land_effect_25_steps[6];
// Unsigned, so it cannot go below zero; as a position in the six-entry table its valid values are
// 0 to 5.
extern std::uint32_t g_wmap_land_effect_25_step;
// Signed, unlike the step counter, so comparing or mixing the two converts a negative timer to a
// large unsigned value.
extern std::int32_t g_wmap_land_effect_25_timer;
// The longest table here: one reset, fifteen pairs of a step and a wait, and one finish give 1 +
// 30 + 1 = 32 entries.
extern WmapSequenceStep g_wmap_land_effect_25_timeline_steps[32];
// Valid positions in the timeline table run from 0 to 31. If entries follow the handler numbers,
// the reset is entry 0, wait 30 is entry 30 and the finish is entry 31.
extern std::uint32_t g_wmap_land_effect_25_timeline_step;
extern std::int32_t g_wmap_land_effect_25_timeline_timer;
// From here on each numbered sequence repeats the same trio of table, step counter and timer.
// There is one trio for each sequence, not one for each run, so a sequence started again before it
// ends has no second place to keep its position: both runs would share it.
extern WmapSequenceStep g_wmap_land_effect_25_sequence_1_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_1_step;
extern std::int32_t g_wmap_land_effect_25_sequence_1_timer;
// Sequences 2 to 5 have the shorter form of four entries: a reset, two steps and an end. Valid
// positions are 0 to 3, so a limit copied from a six-entry sequence would read past the table.
extern WmapSequenceStep g_wmap_land_effect_25_sequence_2_steps[4];
extern std::uint32_t g_wmap_land_effect_25_sequence_2_step;
extern std::int32_t g_wmap_land_effect_25_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_3_steps[4];
extern std::uint32_t g_wmap_land_effect_25_sequence_3_step;
extern std::int32_t g_wmap_land_effect_25_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_4_steps[4];
extern std::uint32_t g_wmap_land_effect_25_sequence_4_step;
extern std::int32_t g_wmap_land_effect_25_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_5_steps[4];
extern std::uint32_t g_wmap_land_effect_25_sequence_5_step;
extern std::int32_t g_wmap_land_effect_25_sequence_5_timer;
// Sequences 6 to 9 go back to six entries, with four steps between the reset and the end.
extern WmapSequenceStep g_wmap_land_effect_25_sequence_6_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_6_step;
extern std::int32_t g_wmap_land_effect_25_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_7_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_7_step;
extern std::int32_t g_wmap_land_effect_25_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_8_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_8_step;
extern std::int32_t g_wmap_land_effect_25_sequence_8_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_9_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_9_step;
extern std::int32_t g_wmap_land_effect_25_sequence_9_timer;
// Sequence 10 is a four-entry one standing between six-entry neighbours, so the length cannot be
// taken from the sequences around it.
extern WmapSequenceStep g_wmap_land_effect_25_sequence_10_steps[4];
extern std::uint32_t g_wmap_land_effect_25_sequence_10_step;
extern std::int32_t g_wmap_land_effect_25_sequence_10_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_11_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_11_step;
extern std::int32_t g_wmap_land_effect_25_sequence_11_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_12_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_12_step;
extern std::int32_t g_wmap_land_effect_25_sequence_12_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_13_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_13_step;
extern std::int32_t g_wmap_land_effect_25_sequence_13_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_14_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_14_step;
extern std::int32_t g_wmap_land_effect_25_sequence_14_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_15_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_15_step;
extern std::int32_t g_wmap_land_effect_25_sequence_15_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_16_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_16_step;
extern std::int32_t g_wmap_land_effect_25_sequence_16_timer;
// The only numbered sequence with eight entries: a reset, six steps and an end, with valid
// positions 0 to 7.
extern WmapSequenceStep g_wmap_land_effect_25_sequence_17_steps[8];
extern std::uint32_t g_wmap_land_effect_25_sequence_17_step;
extern std::int32_t g_wmap_land_effect_25_sequence_17_timer;
extern WmapSequenceStep g_wmap_land_effect_25_sequence_18_steps[6];
extern std::uint32_t g_wmap_land_effect_25_sequence_18_step;
extern std::int32_t g_wmap_land_effect_25_sequence_18_timer;

// The runners share one signature, so they can be called or stored in the same way. The reset
// argument is a full 32-bit integer rather than a bool, and the result is an integer too, so
// callers should not narrow either one.
std::int32_t wmap_land_effect_25_run(std::int32_t reset);
// Works on the timeline's own counter and timer, which are separate from those of the outer
// sequence; resetting one set of variables does not by itself touch the other.
std::int32_t wmap_land_effect_25_run_timeline(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_10(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_11(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_12(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_13(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_14(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_15(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_16(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_17(std::int32_t reset);
std::int32_t wmap_land_effect_25_run_sequence_18(std::int32_t reset);

// Handlers of the outer sequence. All handlers in this header have the same type, so the compiler
// accepts two of them swapped in a table, or one placed in another sequence's table; only the
// order of the entries keeps the steps right.
void wmap_land_effect_25_reset(void);
void wmap_land_effect_25_step_01(void);
// The two idle waits stand between the numbered steps, at positions 2 and 4, so steps 1, 3 and 5
// are kept apart from each other.
void wmap_land_effect_25_wait_idle_02(void);
void wmap_land_effect_25_step_03(void);
void wmap_land_effect_25_wait_idle_04(void);
void wmap_land_effect_25_step_05(void);

// Handlers of the timeline. Odd numbers are steps and even numbers are waits, from 01 to 30, so a
// new event normally needs a step and a wait together, and the table grows by two, from 32 to 34.
void wmap_land_effect_25_timeline_reset(void);
void wmap_land_effect_25_timeline_step_01(void);
void wmap_land_effect_25_timeline_wait_02(void);
void wmap_land_effect_25_timeline_step_03(void);
void wmap_land_effect_25_timeline_wait_04(void);
void wmap_land_effect_25_timeline_step_05(void);
void wmap_land_effect_25_timeline_wait_06(void);
void wmap_land_effect_25_timeline_step_07(void);
void wmap_land_effect_25_timeline_wait_08(void);
void wmap_land_effect_25_timeline_step_09(void);
void wmap_land_effect_25_timeline_wait_10(void);
void wmap_land_effect_25_timeline_step_11(void);
void wmap_land_effect_25_timeline_wait_12(void);
void wmap_land_effect_25_timeline_step_13(void);
void wmap_land_effect_25_timeline_wait_14(void);
void wmap_land_effect_25_timeline_step_15(void);
void wmap_land_effect_25_timeline_wait_16(void);
void wmap_land_effect_25_timeline_step_17(void);
void wmap_land_effect_25_timeline_wait_18(void);
void wmap_land_effect_25_timeline_step_19(void);
void wmap_land_effect_25_timeline_wait_20(void);
void wmap_land_effect_25_timeline_step_21(void);
void wmap_land_effect_25_timeline_wait_22(void);
void wmap_land_effect_25_timeline_step_23(void);
void wmap_land_effect_25_timeline_wait_24(void);
void wmap_land_effect_25_timeline_step_25(void);
void wmap_land_effect_25_timeline_wait_26(void);
void wmap_land_effect_25_timeline_step_27(void);
void wmap_land_effect_25_timeline_wait_28(void);
void wmap_land_effect_25_timeline_step_29(void);
void wmap_land_effect_25_timeline_wait_30(void);
// Takes position 31, after the last wait, and is the one timeline handler besides the reset that
// carries no number.
void wmap_land_effect_25_timeline_finish(void);

// Each numbered sequence has its own reset and end even where the lengths match, so a change to
// one sequence's handlers leaves the others alone.
void wmap_land_effect_25_sequence_1_reset(void);
void wmap_land_effect_25_sequence_1_step_01(void);
void wmap_land_effect_25_sequence_1_step_02(void);
void wmap_land_effect_25_sequence_1_step_03(void);
void wmap_land_effect_25_sequence_1_step_04(void);
void wmap_land_effect_25_sequence_1_end(void);

// With two steps instead of four, the end handler of this sequence falls at position 3, not 5.
void wmap_land_effect_25_sequence_2_reset(void);
void wmap_land_effect_25_sequence_2_step_01(void);
void wmap_land_effect_25_sequence_2_step_02(void);
void wmap_land_effect_25_sequence_2_end(void);

void wmap_land_effect_25_sequence_3_reset(void);
void wmap_land_effect_25_sequence_3_step_01(void);
void wmap_land_effect_25_sequence_3_step_02(void);
void wmap_land_effect_25_sequence_3_end(void);

void wmap_land_effect_25_sequence_4_reset(void);
void wmap_land_effect_25_sequence_4_step_01(void);
void wmap_land_effect_25_sequence_4_step_02(void);
void wmap_land_effect_25_sequence_4_end(void);

void wmap_land_effect_25_sequence_5_reset(void);
void wmap_land_effect_25_sequence_5_step_01(void);
void wmap_land_effect_25_sequence_5_step_02(void);
void wmap_land_effect_25_sequence_5_end(void);

void wmap_land_effect_25_sequence_6_reset(void);
void wmap_land_effect_25_sequence_6_step_01(void);
void wmap_land_effect_25_sequence_6_step_02(void);
void wmap_land_effect_25_sequence_6_step_03(void);
void wmap_land_effect_25_sequence_6_step_04(void);
void wmap_land_effect_25_sequence_6_end(void);

void wmap_land_effect_25_sequence_7_reset(void);
void wmap_land_effect_25_sequence_7_step_01(void);
void wmap_land_effect_25_sequence_7_step_02(void);
void wmap_land_effect_25_sequence_7_step_03(void);
void wmap_land_effect_25_sequence_7_step_04(void);
void wmap_land_effect_25_sequence_7_end(void);

void wmap_land_effect_25_sequence_8_reset(void);
void wmap_land_effect_25_sequence_8_step_01(void);
void wmap_land_effect_25_sequence_8_step_02(void);
void wmap_land_effect_25_sequence_8_step_03(void);
void wmap_land_effect_25_sequence_8_step_04(void);
void wmap_land_effect_25_sequence_8_end(void);

void wmap_land_effect_25_sequence_9_reset(void);
void wmap_land_effect_25_sequence_9_step_01(void);
void wmap_land_effect_25_sequence_9_step_02(void);
void wmap_land_effect_25_sequence_9_step_03(void);
void wmap_land_effect_25_sequence_9_step_04(void);
void wmap_land_effect_25_sequence_9_end(void);

// Same short layout as sequences 2 to 5: the end comes directly after step 02.
void wmap_land_effect_25_sequence_10_reset(void);
void wmap_land_effect_25_sequence_10_step_01(void);
void wmap_land_effect_25_sequence_10_step_02(void);
void wmap_land_effect_25_sequence_10_end(void);

void wmap_land_effect_25_sequence_11_reset(void);
void wmap_land_effect_25_sequence_11_step_01(void);
void wmap_land_effect_25_sequence_11_step_02(void);
void wmap_land_effect_25_sequence_11_step_03(void);
void wmap_land_effect_25_sequence_11_step_04(void);
void wmap_land_effect_25_sequence_11_end(void);

void wmap_land_effect_25_sequence_12_reset(void);
void wmap_land_effect_25_sequence_12_step_01(void);
void wmap_land_effect_25_sequence_12_step_02(void);
void wmap_land_effect_25_sequence_12_step_03(void);
void wmap_land_effect_25_sequence_12_step_04(void);
void wmap_land_effect_25_sequence_12_end(void);

void wmap_land_effect_25_sequence_13_reset(void);
void wmap_land_effect_25_sequence_13_step_01(void);
void wmap_land_effect_25_sequence_13_step_02(void);
void wmap_land_effect_25_sequence_13_step_03(void);
void wmap_land_effect_25_sequence_13_step_04(void);
void wmap_land_effect_25_sequence_13_end(void);

void wmap_land_effect_25_sequence_14_reset(void);
void wmap_land_effect_25_sequence_14_step_01(void);
void wmap_land_effect_25_sequence_14_step_02(void);
void wmap_land_effect_25_sequence_14_step_03(void);
void wmap_land_effect_25_sequence_14_step_04(void);
void wmap_land_effect_25_sequence_14_end(void);

void wmap_land_effect_25_sequence_15_reset(void);
void wmap_land_effect_25_sequence_15_step_01(void);
void wmap_land_effect_25_sequence_15_step_02(void);
void wmap_land_effect_25_sequence_15_step_03(void);
void wmap_land_effect_25_sequence_15_step_04(void);
void wmap_land_effect_25_sequence_15_end(void);

void wmap_land_effect_25_sequence_16_reset(void);
void wmap_land_effect_25_sequence_16_step_01(void);
void wmap_land_effect_25_sequence_16_step_02(void);
void wmap_land_effect_25_sequence_16_step_03(void);
void wmap_land_effect_25_sequence_16_step_04(void);
void wmap_land_effect_25_sequence_16_end(void);

// Steps 05 and 06 exist only in this sequence among the numbered ones, and they move its end
// handler to position 7.
void wmap_land_effect_25_sequence_17_reset(void);
void wmap_land_effect_25_sequence_17_step_01(void);
void wmap_land_effect_25_sequence_17_step_02(void);
void wmap_land_effect_25_sequence_17_step_03(void);
void wmap_land_effect_25_sequence_17_step_04(void);
void wmap_land_effect_25_sequence_17_step_05(void);
void wmap_land_effect_25_sequence_17_step_06(void);
void wmap_land_effect_25_sequence_17_end(void);

// Back to the six-entry layout, with the end at position 5; a limit taken from the eight-entry
// sequence above would overrun this table by two.
void wmap_land_effect_25_sequence_18_reset(void);
void wmap_land_effect_25_sequence_18_step_01(void);
void wmap_land_effect_25_sequence_18_step_02(void);
void wmap_land_effect_25_sequence_18_step_03(void);
void wmap_land_effect_25_sequence_18_step_04(void);
void wmap_land_effect_25_sequence_18_end(void);
