/*
 * Declares the state and functions of one land effect: a top script, a timeline and ten sequences,
 * each made of a table of entries, the index of the current entry and a timer. The run functions
 * drive a script and the void entries fill its table, so an entry gets no argument and has to know
 * its own script. Every table length here equals the number of entries declared for that script,
 * counting the reset and the closing entry. All of this state is global, so a script has one
 * position at a time and cannot play twice independently.
 */
#pragma once
// Land effect 32: a timeline of 284 frames under a dim tint; sprites at the focus point, three
// spinning models that approach from depth, two flash models, a spark fountain and a rising and
// falling burst, then the focused cell takes the placed land.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

// Six entries: reset, step_01, wait_idle_02, step_03, wait_idle_04 and end. An entry added to the
// declarations below needs a larger bound here and in the definition, because the two array types
// must agree.
extern WmapSequenceStep g_wmap_land_effect_32_steps[6];
extern std::uint32_t g_wmap_land_effect_32_step;
extern std::int32_t g_wmap_land_effect_32_timer;
// Sixteen entries, numbered 0 for the reset to 15 for the finish. In between, seven steps on odd
// numbers alternate with seven waits on even ones, so an insertion has to come as a step and its
// wait to keep that parity.
extern WmapSequenceStep g_wmap_land_effect_32_timeline_steps[16];
extern std::uint32_t g_wmap_land_effect_32_timeline_step;
extern std::int32_t g_wmap_land_effect_32_timeline_timer;
// The longest sequence: eight entries, six of them between the reset and the end, against four or
// two in the other nine.
extern WmapSequenceStep g_wmap_land_effect_32_sequence_1_steps[8];
extern std::uint32_t g_wmap_land_effect_32_sequence_1_step;
extern std::int32_t g_wmap_land_effect_32_sequence_1_timer;
// Sequences 2 to 5 and sequence 10 have six entries. Land effect 33 gives that shape the roles
// reset, setup, body, fade or stop, body again and end, which makes two timed phases.
extern WmapSequenceStep g_wmap_land_effect_32_sequence_2_steps[6];
extern std::uint32_t g_wmap_land_effect_32_sequence_2_step;
extern std::int32_t g_wmap_land_effect_32_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_32_sequence_3_steps[6];
extern std::uint32_t g_wmap_land_effect_32_sequence_3_step;
extern std::int32_t g_wmap_land_effect_32_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_32_sequence_4_steps[6];
extern std::uint32_t g_wmap_land_effect_32_sequence_4_step;
extern std::int32_t g_wmap_land_effect_32_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_32_sequence_5_steps[6];
extern std::uint32_t g_wmap_land_effect_32_sequence_5_step;
extern std::int32_t g_wmap_land_effect_32_sequence_5_timer;
// Sequences 6 to 9 have four entries, which leaves two between reset and end, the shape of a
// single phase such as the flash in land effect 33's sequence 10.
extern WmapSequenceStep g_wmap_land_effect_32_sequence_6_steps[4];
extern std::uint32_t g_wmap_land_effect_32_sequence_6_step;
extern std::int32_t g_wmap_land_effect_32_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_32_sequence_7_steps[4];
extern std::uint32_t g_wmap_land_effect_32_sequence_7_step;
extern std::int32_t g_wmap_land_effect_32_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_effect_32_sequence_8_steps[4];
extern std::uint32_t g_wmap_land_effect_32_sequence_8_step;
extern std::int32_t g_wmap_land_effect_32_sequence_8_timer;
extern WmapSequenceStep g_wmap_land_effect_32_sequence_9_steps[4];
extern std::uint32_t g_wmap_land_effect_32_sequence_9_step;
extern std::int32_t g_wmap_land_effect_32_sequence_9_timer;
// Back to six entries, so the ten sequence tables cannot be handled as one uniform array.
extern WmapSequenceStep g_wmap_land_effect_32_sequence_10_steps[6];
extern std::uint32_t g_wmap_land_effect_32_sequence_10_step;
extern std::int32_t g_wmap_land_effect_32_sequence_10_timer;

// Every run function has this one signature, taking the reset flag and returning a 32-bit value,
// so that a pointer to any of them can stand in a cue or be passed to wmap_start_sequence.
std::int32_t wmap_land_effect_32_run(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_timeline(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_32_run_sequence_10(std::int32_t reset);

// The top script's entries.
void wmap_land_effect_32_reset(void);
void wmap_land_effect_32_step_01(void);
void wmap_land_effect_32_wait_idle_02(void);
void wmap_land_effect_32_step_03(void);
void wmap_land_effect_32_wait_idle_04(void);
void wmap_land_effect_32_end(void);
// The timeline's entries.
void wmap_land_effect_32_timeline_reset(void);
void wmap_land_effect_32_timeline_step_01(void);
// A wait has its own place in the table because an entry does not block: it is called again until
// the timer set by the step before it has run out.
void wmap_land_effect_32_timeline_wait_02(void);
void wmap_land_effect_32_timeline_step_03(void);
void wmap_land_effect_32_timeline_wait_04(void);
void wmap_land_effect_32_timeline_step_05(void);
void wmap_land_effect_32_timeline_wait_06(void);
void wmap_land_effect_32_timeline_step_07(void);
void wmap_land_effect_32_timeline_wait_08(void);
void wmap_land_effect_32_timeline_step_09(void);
void wmap_land_effect_32_timeline_wait_10(void);
void wmap_land_effect_32_timeline_step_11(void);
void wmap_land_effect_32_timeline_wait_12(void);
void wmap_land_effect_32_timeline_step_13(void);
void wmap_land_effect_32_timeline_wait_14(void);
void wmap_land_effect_32_timeline_finish(void);
// The sequences' entries.
void wmap_land_effect_32_sequence_1_reset(void);
void wmap_land_effect_32_sequence_1_step_01(void);
void wmap_land_effect_32_sequence_1_step_02(void);
void wmap_land_effect_32_sequence_1_step_03(void);
void wmap_land_effect_32_sequence_1_step_04(void);
void wmap_land_effect_32_sequence_1_step_05(void);
void wmap_land_effect_32_sequence_1_step_06(void);
void wmap_land_effect_32_sequence_1_end(void);
void wmap_land_effect_32_sequence_2_reset(void);
void wmap_land_effect_32_sequence_2_step_01(void);
void wmap_land_effect_32_sequence_2_step_02(void);
void wmap_land_effect_32_sequence_2_step_03(void);
void wmap_land_effect_32_sequence_2_step_04(void);
void wmap_land_effect_32_sequence_2_end(void);
void wmap_land_effect_32_sequence_3_reset(void);
void wmap_land_effect_32_sequence_3_step_01(void);
void wmap_land_effect_32_sequence_3_step_02(void);
void wmap_land_effect_32_sequence_3_step_03(void);
void wmap_land_effect_32_sequence_3_step_04(void);
void wmap_land_effect_32_sequence_3_end(void);
void wmap_land_effect_32_sequence_4_reset(void);
void wmap_land_effect_32_sequence_4_step_01(void);
void wmap_land_effect_32_sequence_4_step_02(void);
void wmap_land_effect_32_sequence_4_step_03(void);
void wmap_land_effect_32_sequence_4_step_04(void);
void wmap_land_effect_32_sequence_4_end(void);
void wmap_land_effect_32_sequence_5_reset(void);
void wmap_land_effect_32_sequence_5_step_01(void);
void wmap_land_effect_32_sequence_5_step_02(void);
void wmap_land_effect_32_sequence_5_step_03(void);
void wmap_land_effect_32_sequence_5_step_04(void);
void wmap_land_effect_32_sequence_5_end(void);
void wmap_land_effect_32_sequence_6_reset(void);
void wmap_land_effect_32_sequence_6_step_01(void);
void wmap_land_effect_32_sequence_6_step_02(void);
void wmap_land_effect_32_sequence_6_end(void);
void wmap_land_effect_32_sequence_7_reset(void);
void wmap_land_effect_32_sequence_7_step_01(void);
void wmap_land_effect_32_sequence_7_step_02(void);
void wmap_land_effect_32_sequence_7_end(void);
void wmap_land_effect_32_sequence_8_reset(void);
void wmap_land_effect_32_sequence_8_step_01(void);
void wmap_land_effect_32_sequence_8_step_02(void);
void wmap_land_effect_32_sequence_8_end(void);
void wmap_land_effect_32_sequence_9_reset(void);
void wmap_land_effect_32_sequence_9_step_01(void);
void wmap_land_effect_32_sequence_9_step_02(void);
void wmap_land_effect_32_sequence_9_end(void);
void wmap_land_effect_32_sequence_10_reset(void);
void wmap_land_effect_32_sequence_10_step_01(void);
void wmap_land_effect_32_sequence_10_step_02(void);
void wmap_land_effect_32_sequence_10_step_03(void);
void wmap_land_effect_32_sequence_10_step_04(void);
void wmap_land_effect_32_sequence_10_end(void);
