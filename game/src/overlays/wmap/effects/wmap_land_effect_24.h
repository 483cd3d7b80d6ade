/*
 * Declares the state and the functions of seventeen scripts: a top script, a timeline and fifteen
 * numbered sequences. A script consists of a step table, a step index and a timer, one runner that
 * takes a reset value, and a family of step functions without parameters or results. Steps can
 * therefore pass things on only through globals, and the index and timer of their script are
 * declared here for that purpose. All of this state has external linkage and exists once, so code
 * that includes the header works on the same running script. The bound of a table equals the
 * number of step functions declared for its script, and the two have to change together.
 */
#pragma once
// Land effect 24: a timeline of 632 frames under red and violet tints; sprites at the focused land
// with a trail of afterimages, three model flashes, two particle fountains and falling particles
// under a turning, rising effect camera, two model cycles and a climbing sprite.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

/// The afterimages of sequence 4's sprite: draws and fades the live copies of actors 174 to 188 and,
/// on even frames, copies actor 7 into the first free one.
void wmap_land_effect_24_update_focus_sprites(void);

// State of the top script. Its six entries allow index values 0 to 5, and C++ does not check array
// bounds, so the index must never be left at 6. The bound is part of the declared type: a
// definition with another bound does not match this line and will not compile beside it.
extern WmapSequenceStep g_wmap_land_effect_24_steps[6];
extern std::uint32_t g_wmap_land_effect_24_step;
extern std::int32_t g_wmap_land_effect_24_timer;
// The 26 entries are the numbered steps 00 to 24 plus the finish step, so the highest valid index
// is 25.
extern WmapSequenceStep g_wmap_land_effect_24_timeline_steps[26];
extern std::uint32_t g_wmap_land_effect_24_timeline_step;
extern std::int32_t g_wmap_land_effect_24_timeline_timer;
// The same trio repeats for each sequence. Separate indexes and timers let different sequences
// overlap in time. One sequence cannot overlap itself, though: a second start while it is running
// would work on the same index and timer and disturb the first.
extern WmapSequenceStep g_wmap_land_effect_24_sequence_1_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_1_step;
extern std::int32_t g_wmap_land_effect_24_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_2_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_2_step;
extern std::int32_t g_wmap_land_effect_24_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_3_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_3_step;
extern std::int32_t g_wmap_land_effect_24_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_4_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_4_step;
extern std::int32_t g_wmap_land_effect_24_sequence_4_timer;
// Sequences 5 to 9 have four entries instead of six. Take care when copying code from a six-entry
// sequence: index 4 is an ordinary step there, but lies one past the end of the table here.
extern WmapSequenceStep g_wmap_land_effect_24_sequence_5_steps[4];
extern std::uint32_t g_wmap_land_effect_24_sequence_5_step;
extern std::int32_t g_wmap_land_effect_24_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_6_steps[4];
extern std::uint32_t g_wmap_land_effect_24_sequence_6_step;
extern std::int32_t g_wmap_land_effect_24_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_7_steps[4];
extern std::uint32_t g_wmap_land_effect_24_sequence_7_step;
extern std::int32_t g_wmap_land_effect_24_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_8_steps[4];
extern std::uint32_t g_wmap_land_effect_24_sequence_8_step;
extern std::int32_t g_wmap_land_effect_24_sequence_8_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_9_steps[4];
extern std::uint32_t g_wmap_land_effect_24_sequence_9_step;
extern std::int32_t g_wmap_land_effect_24_sequence_9_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_10_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_10_step;
extern std::int32_t g_wmap_land_effect_24_sequence_10_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_11_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_11_step;
extern std::int32_t g_wmap_land_effect_24_sequence_11_timer;
// The longest of the sequences, with eight entries and index values 0 to 7.
extern WmapSequenceStep g_wmap_land_effect_24_sequence_12_steps[8];
extern std::uint32_t g_wmap_land_effect_24_sequence_12_step;
extern std::int32_t g_wmap_land_effect_24_sequence_12_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_13_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_13_step;
extern std::int32_t g_wmap_land_effect_24_sequence_13_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_14_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_14_step;
extern std::int32_t g_wmap_land_effect_24_sequence_14_timer;
extern WmapSequenceStep g_wmap_land_effect_24_sequence_15_steps[6];
extern std::uint32_t g_wmap_land_effect_24_sequence_15_step;
extern std::int32_t g_wmap_land_effect_24_sequence_15_timer;

// The runners share one signature, so they can be kept as function pointers of a single type, as
// effect 25 does with its own runners in its cue table. Changing the parameter or the result of
// one runner alone would make it unusable in such a table.
std::int32_t wmap_land_effect_24_run(std::int32_t reset);
// The timeline has its own runner beside the top script's, so the two advance on separate indexes
// and timers.
std::int32_t wmap_land_effect_24_run_timeline(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_10(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_11(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_12(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_13(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_14(std::int32_t reset);
std::int32_t wmap_land_effect_24_run_sequence_15(std::int32_t reset);

// Step numbers start at 00, so the last of six is 05. Effect 25 tells resets, waits and ends apart
// by name; here the names carry only the number, and the role of a step has to be read from its
// body.
void wmap_land_effect_24_step_00(void);
void wmap_land_effect_24_step_01(void);
void wmap_land_effect_24_step_02(void);
void wmap_land_effect_24_step_03(void);
void wmap_land_effect_24_step_04(void);
void wmap_land_effect_24_step_05(void);

void wmap_land_effect_24_timeline_step_00(void);
void wmap_land_effect_24_timeline_step_01(void);
void wmap_land_effect_24_timeline_step_02(void);
void wmap_land_effect_24_timeline_step_03(void);
void wmap_land_effect_24_timeline_step_04(void);
void wmap_land_effect_24_timeline_step_05(void);
void wmap_land_effect_24_timeline_step_06(void);
void wmap_land_effect_24_timeline_step_07(void);
void wmap_land_effect_24_timeline_step_08(void);
void wmap_land_effect_24_timeline_step_09(void);
void wmap_land_effect_24_timeline_step_10(void);
void wmap_land_effect_24_timeline_step_11(void);
void wmap_land_effect_24_timeline_step_12(void);
void wmap_land_effect_24_timeline_step_13(void);
void wmap_land_effect_24_timeline_step_14(void);
void wmap_land_effect_24_timeline_step_15(void);
void wmap_land_effect_24_timeline_step_16(void);
void wmap_land_effect_24_timeline_step_17(void);
void wmap_land_effect_24_timeline_step_18(void);
void wmap_land_effect_24_timeline_step_19(void);
void wmap_land_effect_24_timeline_step_20(void);
void wmap_land_effect_24_timeline_step_21(void);
void wmap_land_effect_24_timeline_step_22(void);
void wmap_land_effect_24_timeline_step_23(void);
void wmap_land_effect_24_timeline_step_24(void);
// The only step here named for its role. It takes the place that number 25 would have, so a step
// added after 24 also means raising the bound of g_wmap_land_effect_24_timeline_steps above 26.
void wmap_land_effect_24_timeline_finish(void);

void wmap_land_effect_24_sequence_1_step_00(void);
void wmap_land_effect_24_sequence_1_step_01(void);
void wmap_land_effect_24_sequence_1_step_02(void);
void wmap_land_effect_24_sequence_1_step_03(void);
void wmap_land_effect_24_sequence_1_step_04(void);
void wmap_land_effect_24_sequence_1_step_05(void);

void wmap_land_effect_24_sequence_2_step_00(void);
void wmap_land_effect_24_sequence_2_step_01(void);
void wmap_land_effect_24_sequence_2_step_02(void);
void wmap_land_effect_24_sequence_2_step_03(void);
void wmap_land_effect_24_sequence_2_step_04(void);
void wmap_land_effect_24_sequence_2_step_05(void);

void wmap_land_effect_24_sequence_3_step_00(void);
void wmap_land_effect_24_sequence_3_step_01(void);
void wmap_land_effect_24_sequence_3_step_02(void);
void wmap_land_effect_24_sequence_3_step_03(void);
void wmap_land_effect_24_sequence_3_step_04(void);
void wmap_land_effect_24_sequence_3_step_05(void);

// The sequence that the afterimages belong to. Going by the comment on
// wmap_land_effect_24_update_focus_sprites, actors 174 to 188 make 15 slots and one is filled
// every second frame, so the slots last for 30 frames before the first has to be free again.
void wmap_land_effect_24_sequence_4_step_00(void);
void wmap_land_effect_24_sequence_4_step_01(void);
void wmap_land_effect_24_sequence_4_step_02(void);
void wmap_land_effect_24_sequence_4_step_03(void);
void wmap_land_effect_24_sequence_4_step_04(void);
void wmap_land_effect_24_sequence_4_step_05(void);

// Four steps, 00 to 03, in this and the next four sequences, matching their shorter tables.
void wmap_land_effect_24_sequence_5_step_00(void);
void wmap_land_effect_24_sequence_5_step_01(void);
void wmap_land_effect_24_sequence_5_step_02(void);
void wmap_land_effect_24_sequence_5_step_03(void);

void wmap_land_effect_24_sequence_6_step_00(void);
void wmap_land_effect_24_sequence_6_step_01(void);
void wmap_land_effect_24_sequence_6_step_02(void);
void wmap_land_effect_24_sequence_6_step_03(void);

void wmap_land_effect_24_sequence_7_step_00(void);
void wmap_land_effect_24_sequence_7_step_01(void);
void wmap_land_effect_24_sequence_7_step_02(void);
void wmap_land_effect_24_sequence_7_step_03(void);

void wmap_land_effect_24_sequence_8_step_00(void);
void wmap_land_effect_24_sequence_8_step_01(void);
void wmap_land_effect_24_sequence_8_step_02(void);
void wmap_land_effect_24_sequence_8_step_03(void);

void wmap_land_effect_24_sequence_9_step_00(void);
void wmap_land_effect_24_sequence_9_step_01(void);
void wmap_land_effect_24_sequence_9_step_02(void);
void wmap_land_effect_24_sequence_9_step_03(void);

void wmap_land_effect_24_sequence_10_step_00(void);
void wmap_land_effect_24_sequence_10_step_01(void);
void wmap_land_effect_24_sequence_10_step_02(void);
void wmap_land_effect_24_sequence_10_step_03(void);
void wmap_land_effect_24_sequence_10_step_04(void);
void wmap_land_effect_24_sequence_10_step_05(void);

void wmap_land_effect_24_sequence_11_step_00(void);
void wmap_land_effect_24_sequence_11_step_01(void);
void wmap_land_effect_24_sequence_11_step_02(void);
void wmap_land_effect_24_sequence_11_step_03(void);
void wmap_land_effect_24_sequence_11_step_04(void);
void wmap_land_effect_24_sequence_11_step_05(void);

// Eight steps, 00 to 07. Removing one without shrinking the table would leave an entry with no
// function to point to.
void wmap_land_effect_24_sequence_12_step_00(void);
void wmap_land_effect_24_sequence_12_step_01(void);
void wmap_land_effect_24_sequence_12_step_02(void);
void wmap_land_effect_24_sequence_12_step_03(void);
void wmap_land_effect_24_sequence_12_step_04(void);
void wmap_land_effect_24_sequence_12_step_05(void);
void wmap_land_effect_24_sequence_12_step_06(void);
void wmap_land_effect_24_sequence_12_step_07(void);

void wmap_land_effect_24_sequence_13_step_00(void);
void wmap_land_effect_24_sequence_13_step_01(void);
void wmap_land_effect_24_sequence_13_step_02(void);
void wmap_land_effect_24_sequence_13_step_03(void);
void wmap_land_effect_24_sequence_13_step_04(void);
void wmap_land_effect_24_sequence_13_step_05(void);

void wmap_land_effect_24_sequence_14_step_00(void);
void wmap_land_effect_24_sequence_14_step_01(void);
void wmap_land_effect_24_sequence_14_step_02(void);
void wmap_land_effect_24_sequence_14_step_03(void);
void wmap_land_effect_24_sequence_14_step_04(void);
void wmap_land_effect_24_sequence_14_step_05(void);

void wmap_land_effect_24_sequence_15_step_00(void);
void wmap_land_effect_24_sequence_15_step_01(void);
void wmap_land_effect_24_sequence_15_step_02(void);
void wmap_land_effect_24_sequence_15_step_03(void);
void wmap_land_effect_24_sequence_15_step_04(void);
void wmap_land_effect_24_sequence_15_step_05(void);
