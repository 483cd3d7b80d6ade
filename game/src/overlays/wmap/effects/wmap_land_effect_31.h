/*
 * Declares the shared state and the functions of a scripted effect that is split into one top
 * script, one timeline and twenty numbered sequences. Each of these 22 scripts has the same four
 * parts: a table of steps, a current step, a timer, and a runner that takes a reset value and
 * returns a 32-bit result. The handlers neither take nor return anything, so whatever must last
 * from one frame to the next has to live in globals, as the two rotations here do. There is a
 * single copy of each script's state. Different sequences can therefore overlap in time, while two
 * runs of the same sequence would share one step and one timer.
 */
#pragma once
// Land effect 31: a timeline of 778 frames; sprites, box particles and frame-animated models at the
// focused land, the view mode and screen fade, backdrop colours, an effect-camera turn and shift,
// flash models and particle bursts, and the backdrop gradient restored at the end.
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/wmap_records.h"

/// The turning box of sequence 5 and the model of sequence 11.
extern SVECTOR g_wmap_land_effect_31_sequence_5_rotation;
// libgte's SVECTOR holds 16-bit parts, and as an angle 4096 is one full turn. The value is global
// because a handler has no argument or result through which to pass an angle on to the next frame.
extern SVECTOR g_wmap_land_effect_31_sequence_11_rotation;

// The bound matches the handlers declared below for the top script: the reset and steps 1 to 5
// make 6. The bound is part of the type, so a handler added to the table needs a new bound both
// here and at the definition. The element type must be complete for such an array, which is why
// wmap_records.h is included rather than a forward declaration.
extern WmapSequenceStep g_wmap_land_effect_31_steps[6];
// With six entries in the table, the usable positions are 0 to 5. The type is unsigned, so
// counting down from 0 would give a huge position and not -1.
extern std::uint32_t g_wmap_land_effect_31_step;
// Signed, unlike the step, so a countdown that goes past 0 becomes negative and does not wrap to a
// large positive number.
extern std::int32_t g_wmap_land_effect_31_timer;
// The reset, steps 1 to 42 and the finish make 44 entries, so the last position is 43. This is by
// far the longest table of the effect; the sequences have 4 or 6 entries.
extern WmapSequenceStep g_wmap_land_effect_31_timeline_steps[44];
extern std::uint32_t g_wmap_land_effect_31_timeline_step;
extern std::int32_t g_wmap_land_effect_31_timeline_timer;
// Six entries is the longer of the two sequence shapes: a reset, four steps and an end. Each
// sequence has its own step and timer, so moving one along leaves the others where they are.
extern WmapSequenceStep g_wmap_land_effect_31_sequence_1_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_1_step;
extern std::int32_t g_wmap_land_effect_31_sequence_1_timer;
// Four entries is the shorter shape: a reset, two steps and an end. Sequences 7, 8, 9 and 17 share
// it. Code that walks these tables must not assume one length for all twenty sequences.
extern WmapSequenceStep g_wmap_land_effect_31_sequence_2_steps[4];
extern std::uint32_t g_wmap_land_effect_31_sequence_2_step;
extern std::int32_t g_wmap_land_effect_31_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_3_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_3_step;
extern std::int32_t g_wmap_land_effect_31_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_4_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_4_step;
extern std::int32_t g_wmap_land_effect_31_sequence_4_timer;
// The step and timer are not the whole state of this sequence, as its box also has the rotation
// declared at the top. Setting only these two back does not by itself set the angle back.
extern WmapSequenceStep g_wmap_land_effect_31_sequence_5_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_5_step;
extern std::int32_t g_wmap_land_effect_31_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_6_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_6_step;
extern std::int32_t g_wmap_land_effect_31_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_7_steps[4];
extern std::uint32_t g_wmap_land_effect_31_sequence_7_step;
extern std::int32_t g_wmap_land_effect_31_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_8_steps[4];
extern std::uint32_t g_wmap_land_effect_31_sequence_8_step;
extern std::int32_t g_wmap_land_effect_31_sequence_8_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_9_steps[4];
extern std::uint32_t g_wmap_land_effect_31_sequence_9_step;
extern std::int32_t g_wmap_land_effect_31_sequence_9_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_10_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_10_step;
extern std::int32_t g_wmap_land_effect_31_sequence_10_timer;
// As with sequence 5, a rotation declared at the top belongs to this sequence besides its step and
// timer, so the two angles can change independently when both sequences run at once.
extern WmapSequenceStep g_wmap_land_effect_31_sequence_11_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_11_step;
extern std::int32_t g_wmap_land_effect_31_sequence_11_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_12_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_12_step;
extern std::int32_t g_wmap_land_effect_31_sequence_12_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_13_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_13_step;
extern std::int32_t g_wmap_land_effect_31_sequence_13_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_14_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_14_step;
extern std::int32_t g_wmap_land_effect_31_sequence_14_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_15_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_15_step;
extern std::int32_t g_wmap_land_effect_31_sequence_15_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_16_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_16_step;
extern std::int32_t g_wmap_land_effect_31_sequence_16_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_17_steps[4];
extern std::uint32_t g_wmap_land_effect_31_sequence_17_step;
extern std::int32_t g_wmap_land_effect_31_sequence_17_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_18_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_18_step;
extern std::int32_t g_wmap_land_effect_31_sequence_18_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_19_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_19_step;
extern std::int32_t g_wmap_land_effect_31_sequence_19_timer;
extern WmapSequenceStep g_wmap_land_effect_31_sequence_20_steps[6];
extern std::uint32_t g_wmap_land_effect_31_sequence_20_step;
extern std::int32_t g_wmap_land_effect_31_sequence_20_timer;

// The runners all have this one signature, so a single function pointer type can hold any of them.
// Land effect 32 relies on the same shape when it hands its runners to wmap_start_sequence and
// lists them in its cue table. A runner with another signature could not be used in that way.
std::int32_t wmap_land_effect_31_run(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_timeline(std::int32_t reset);
// The sequence number is part of the name and not an argument, so each sequence needs a function
// of its own that can be passed by address without any extra data.
std::int32_t wmap_land_effect_31_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_10(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_11(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_12(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_13(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_14(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_15(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_16(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_17(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_18(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_19(std::int32_t reset);
std::int32_t wmap_land_effect_31_run_sequence_20(std::int32_t reset);

// The top script's handlers. They have external linkage and no arguments, so a table can hold
// their addresses, and each must find its script's step and timer by name.
void wmap_land_effect_31_reset(void);
void wmap_land_effect_31_step_01(void);
void wmap_land_effect_31_step_02(void);
void wmap_land_effect_31_step_03(void);
void wmap_land_effect_31_step_04(void);
void wmap_land_effect_31_step_05(void);

// If the table keeps the order of these declarations, the reset is entry 0, step n is entry n and
// the finish is entry 43. Step 20, for example, is then the twenty-first entry. A step put in the
// middle would shift the position of every later one, so names, bound and table have to change
// together.
void wmap_land_effect_31_timeline_reset(void);
void wmap_land_effect_31_timeline_step_01(void);
void wmap_land_effect_31_timeline_step_02(void);
void wmap_land_effect_31_timeline_step_03(void);
void wmap_land_effect_31_timeline_step_04(void);
void wmap_land_effect_31_timeline_step_05(void);
void wmap_land_effect_31_timeline_step_06(void);
void wmap_land_effect_31_timeline_step_07(void);
void wmap_land_effect_31_timeline_step_08(void);
void wmap_land_effect_31_timeline_step_09(void);
void wmap_land_effect_31_timeline_step_10(void);
void wmap_land_effect_31_timeline_step_11(void);
void wmap_land_effect_31_timeline_step_12(void);
void wmap_land_effect_31_timeline_step_13(void);
void wmap_land_effect_31_timeline_step_14(void);
void wmap_land_effect_31_timeline_step_15(void);
void wmap_land_effect_31_timeline_step_16(void);
void wmap_land_effect_31_timeline_step_17(void);
void wmap_land_effect_31_timeline_step_18(void);
void wmap_land_effect_31_timeline_step_19(void);
void wmap_land_effect_31_timeline_step_20(void);
void wmap_land_effect_31_timeline_step_21(void);
void wmap_land_effect_31_timeline_step_22(void);
void wmap_land_effect_31_timeline_step_23(void);
void wmap_land_effect_31_timeline_step_24(void);
void wmap_land_effect_31_timeline_step_25(void);
void wmap_land_effect_31_timeline_step_26(void);
void wmap_land_effect_31_timeline_step_27(void);
void wmap_land_effect_31_timeline_step_28(void);
void wmap_land_effect_31_timeline_step_29(void);
void wmap_land_effect_31_timeline_step_30(void);
void wmap_land_effect_31_timeline_step_31(void);
void wmap_land_effect_31_timeline_step_32(void);
void wmap_land_effect_31_timeline_step_33(void);
void wmap_land_effect_31_timeline_step_34(void);
void wmap_land_effect_31_timeline_step_35(void);
void wmap_land_effect_31_timeline_step_36(void);
void wmap_land_effect_31_timeline_step_37(void);
void wmap_land_effect_31_timeline_step_38(void);
void wmap_land_effect_31_timeline_step_39(void);
void wmap_land_effect_31_timeline_step_40(void);
void wmap_land_effect_31_timeline_step_41(void);
void wmap_land_effect_31_timeline_step_42(void);
// The timeline closes with a finish, where the sequences close with an end. Together with the
// reset it brings the 42 numbered steps up to the 44 entries of the table.
void wmap_land_effect_31_timeline_finish(void);

// The handlers are grouped by sequence in the same order as the tables above, so the number of
// lines in a group can be checked against its bound: six here, for a bound of 6.
void wmap_land_effect_31_sequence_1_reset(void);
void wmap_land_effect_31_sequence_1_step_01(void);
void wmap_land_effect_31_sequence_1_step_02(void);
void wmap_land_effect_31_sequence_1_step_03(void);
void wmap_land_effect_31_sequence_1_step_04(void);
void wmap_land_effect_31_sequence_1_end(void);

// Only two numbered steps stand between reset and end, in line with the bound of 4.
void wmap_land_effect_31_sequence_2_reset(void);
void wmap_land_effect_31_sequence_2_step_01(void);
void wmap_land_effect_31_sequence_2_step_02(void);
void wmap_land_effect_31_sequence_2_end(void);

void wmap_land_effect_31_sequence_3_reset(void);
void wmap_land_effect_31_sequence_3_step_01(void);
void wmap_land_effect_31_sequence_3_step_02(void);
void wmap_land_effect_31_sequence_3_step_03(void);
void wmap_land_effect_31_sequence_3_step_04(void);
void wmap_land_effect_31_sequence_3_end(void);

void wmap_land_effect_31_sequence_4_reset(void);
void wmap_land_effect_31_sequence_4_step_01(void);
void wmap_land_effect_31_sequence_4_step_02(void);
void wmap_land_effect_31_sequence_4_step_03(void);
void wmap_land_effect_31_sequence_4_step_04(void);
void wmap_land_effect_31_sequence_4_end(void);

void wmap_land_effect_31_sequence_5_reset(void);
void wmap_land_effect_31_sequence_5_step_01(void);
void wmap_land_effect_31_sequence_5_step_02(void);
void wmap_land_effect_31_sequence_5_step_03(void);
void wmap_land_effect_31_sequence_5_step_04(void);
void wmap_land_effect_31_sequence_5_end(void);

void wmap_land_effect_31_sequence_6_reset(void);
void wmap_land_effect_31_sequence_6_step_01(void);
void wmap_land_effect_31_sequence_6_step_02(void);
void wmap_land_effect_31_sequence_6_step_03(void);
void wmap_land_effect_31_sequence_6_step_04(void);
void wmap_land_effect_31_sequence_6_end(void);

void wmap_land_effect_31_sequence_7_reset(void);
void wmap_land_effect_31_sequence_7_step_01(void);
void wmap_land_effect_31_sequence_7_step_02(void);
void wmap_land_effect_31_sequence_7_end(void);

void wmap_land_effect_31_sequence_8_reset(void);
void wmap_land_effect_31_sequence_8_step_01(void);
void wmap_land_effect_31_sequence_8_step_02(void);
void wmap_land_effect_31_sequence_8_end(void);

void wmap_land_effect_31_sequence_9_reset(void);
void wmap_land_effect_31_sequence_9_step_01(void);
void wmap_land_effect_31_sequence_9_step_02(void);
void wmap_land_effect_31_sequence_9_end(void);

// From here on the six-handler shape is the rule again, with sequence 17 as the one exception.
void wmap_land_effect_31_sequence_10_reset(void);
void wmap_land_effect_31_sequence_10_step_01(void);
void wmap_land_effect_31_sequence_10_step_02(void);
void wmap_land_effect_31_sequence_10_step_03(void);
void wmap_land_effect_31_sequence_10_step_04(void);
void wmap_land_effect_31_sequence_10_end(void);

void wmap_land_effect_31_sequence_11_reset(void);
void wmap_land_effect_31_sequence_11_step_01(void);
void wmap_land_effect_31_sequence_11_step_02(void);
void wmap_land_effect_31_sequence_11_step_03(void);
void wmap_land_effect_31_sequence_11_step_04(void);
void wmap_land_effect_31_sequence_11_end(void);

void wmap_land_effect_31_sequence_12_reset(void);
void wmap_land_effect_31_sequence_12_step_01(void);
void wmap_land_effect_31_sequence_12_step_02(void);
void wmap_land_effect_31_sequence_12_step_03(void);
void wmap_land_effect_31_sequence_12_step_04(void);
void wmap_land_effect_31_sequence_12_end(void);

void wmap_land_effect_31_sequence_13_reset(void);
void wmap_land_effect_31_sequence_13_step_01(void);
void wmap_land_effect_31_sequence_13_step_02(void);
void wmap_land_effect_31_sequence_13_step_03(void);
void wmap_land_effect_31_sequence_13_step_04(void);
void wmap_land_effect_31_sequence_13_end(void);

void wmap_land_effect_31_sequence_14_reset(void);
void wmap_land_effect_31_sequence_14_step_01(void);
void wmap_land_effect_31_sequence_14_step_02(void);
void wmap_land_effect_31_sequence_14_step_03(void);
void wmap_land_effect_31_sequence_14_step_04(void);
void wmap_land_effect_31_sequence_14_end(void);

void wmap_land_effect_31_sequence_15_reset(void);
void wmap_land_effect_31_sequence_15_step_01(void);
void wmap_land_effect_31_sequence_15_step_02(void);
void wmap_land_effect_31_sequence_15_step_03(void);
void wmap_land_effect_31_sequence_15_step_04(void);
void wmap_land_effect_31_sequence_15_end(void);

void wmap_land_effect_31_sequence_16_reset(void);
void wmap_land_effect_31_sequence_16_step_01(void);
void wmap_land_effect_31_sequence_16_step_02(void);
void wmap_land_effect_31_sequence_16_step_03(void);
void wmap_land_effect_31_sequence_16_step_04(void);
void wmap_land_effect_31_sequence_16_end(void);

// The last of the short groups, with four handlers between two groups of six.
void wmap_land_effect_31_sequence_17_reset(void);
void wmap_land_effect_31_sequence_17_step_01(void);
void wmap_land_effect_31_sequence_17_step_02(void);
void wmap_land_effect_31_sequence_17_end(void);

void wmap_land_effect_31_sequence_18_reset(void);
void wmap_land_effect_31_sequence_18_step_01(void);
void wmap_land_effect_31_sequence_18_step_02(void);
void wmap_land_effect_31_sequence_18_step_03(void);
void wmap_land_effect_31_sequence_18_step_04(void);
void wmap_land_effect_31_sequence_18_end(void);

void wmap_land_effect_31_sequence_19_reset(void);
void wmap_land_effect_31_sequence_19_step_01(void);
void wmap_land_effect_31_sequence_19_step_02(void);
void wmap_land_effect_31_sequence_19_step_03(void);
void wmap_land_effect_31_sequence_19_step_04(void);
void wmap_land_effect_31_sequence_19_end(void);

void wmap_land_effect_31_sequence_20_reset(void);
void wmap_land_effect_31_sequence_20_step_01(void);
void wmap_land_effect_31_sequence_20_step_02(void);
void wmap_land_effect_31_sequence_20_step_03(void);
void wmap_land_effect_31_sequence_20_step_04(void);
void wmap_land_effect_31_sequence_20_end(void);
