/*
 * Declares the state and entry points of eight scripts: a top script, a timeline and six
 * sequences. Each script is a table of steps, an unsigned position and a signed timer, all
 * globals, driven through a run function that takes a reset argument. The table entries take no
 * arguments and return nothing, so whatever one entry leaves for the next has to pass through
 * those globals or other shared state. There is one set of state per script, so two playings of
 * this effect cannot run side by side.
 */
#pragma once
// Land effect 02: the top script of land effect 00 without its last wait; a timeline of 268
// frames; six sequences of sprites, arcing sparks, a fading model, four heads spiralling in with
// trails, and falling sparks.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

// Six slots for the six top entries declared below: reset, four numbered ones and end. The bound
// is part of the array's type, so adding an entry means changing it here and in the definition
// together.
extern WmapSequenceStep g_wmap_land_effect_02_steps[6];
extern std::uint32_t g_wmap_land_effect_02_step;
extern std::int32_t g_wmap_land_effect_02_timer;
// Twelve slots: reset, ten numbered entries and finish. The number in an entry's name is its slot,
// with reset at 0 and finish at 11.
extern WmapSequenceStep g_wmap_land_effect_02_timeline_steps[12];
extern std::uint32_t g_wmap_land_effect_02_timeline_step;
extern std::int32_t g_wmap_land_effect_02_timeline_timer;
extern WmapSequenceStep g_wmap_land_effect_02_sequence_1_steps[4];
extern std::uint32_t g_wmap_land_effect_02_sequence_1_step;
extern std::int32_t g_wmap_land_effect_02_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_effect_02_sequence_2_steps[4];
extern std::uint32_t g_wmap_land_effect_02_sequence_2_step;
extern std::int32_t g_wmap_land_effect_02_sequence_2_timer;
// Sequences 3 and 6 need eight slots, for six numbered steps between reset and end; the other four
// sequences have two steps and so four slots.
extern WmapSequenceStep g_wmap_land_effect_02_sequence_3_steps[8];
extern std::uint32_t g_wmap_land_effect_02_sequence_3_step;
extern std::int32_t g_wmap_land_effect_02_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_02_sequence_4_steps[4];
extern std::uint32_t g_wmap_land_effect_02_sequence_4_step;
extern std::int32_t g_wmap_land_effect_02_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_02_sequence_5_steps[4];
extern std::uint32_t g_wmap_land_effect_02_sequence_5_step;
extern std::int32_t g_wmap_land_effect_02_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_effect_02_sequence_6_steps[8];
extern std::uint32_t g_wmap_land_effect_02_sequence_6_step;
extern std::int32_t g_wmap_land_effect_02_sequence_6_timer;

// All eight run functions share this signature so that one function pointer type can hold any of
// them, which is how a timeline cue lists the sequences it starts. A changed parameter or result
// breaks that use.
std::int32_t wmap_land_effect_02_run(std::int32_t reset);
std::int32_t wmap_land_effect_02_run_timeline(std::int32_t reset);
std::int32_t wmap_land_effect_02_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_02_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_02_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_02_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_02_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_02_run_sequence_6(std::int32_t reset);

// The top script's entries.
void wmap_land_effect_02_reset(void);
void wmap_land_effect_02_step_01(void);
void wmap_land_effect_02_wait_idle_02(void);
void wmap_land_effect_02_step_03(void);
void wmap_land_effect_02_wait_idle_04(void);
void wmap_land_effect_02_end(void);
// The timeline's entries.
void wmap_land_effect_02_timeline_reset(void);
void wmap_land_effect_02_timeline_step_01(void);
// Steps sit in the odd slots 1 to 9 and each is followed by its wait in the next even slot, so a
// new cue takes two slots and shifts the numbers after it.
void wmap_land_effect_02_timeline_wait_02(void);
void wmap_land_effect_02_timeline_step_03(void);
void wmap_land_effect_02_timeline_wait_04(void);
void wmap_land_effect_02_timeline_step_05(void);
void wmap_land_effect_02_timeline_wait_06(void);
void wmap_land_effect_02_timeline_step_07(void);
void wmap_land_effect_02_timeline_wait_08(void);
void wmap_land_effect_02_timeline_step_09(void);
void wmap_land_effect_02_timeline_wait_10(void);
void wmap_land_effect_02_timeline_finish(void);
// The sequences' entries: each has a reset, its steps and an end.
void wmap_land_effect_02_sequence_1_reset(void);
void wmap_land_effect_02_sequence_1_step_01(void);
void wmap_land_effect_02_sequence_1_step_02(void);
void wmap_land_effect_02_sequence_1_end(void);
void wmap_land_effect_02_sequence_2_reset(void);
void wmap_land_effect_02_sequence_2_step_01(void);
void wmap_land_effect_02_sequence_2_step_02(void);
void wmap_land_effect_02_sequence_2_end(void);
void wmap_land_effect_02_sequence_3_reset(void);
void wmap_land_effect_02_sequence_3_step_01(void);
void wmap_land_effect_02_sequence_3_step_02(void);
void wmap_land_effect_02_sequence_3_step_03(void);
void wmap_land_effect_02_sequence_3_step_04(void);
void wmap_land_effect_02_sequence_3_step_05(void);
void wmap_land_effect_02_sequence_3_step_06(void);
void wmap_land_effect_02_sequence_3_end(void);
void wmap_land_effect_02_sequence_4_reset(void);
void wmap_land_effect_02_sequence_4_step_01(void);
void wmap_land_effect_02_sequence_4_step_02(void);
void wmap_land_effect_02_sequence_4_end(void);
void wmap_land_effect_02_sequence_5_reset(void);
void wmap_land_effect_02_sequence_5_step_01(void);
void wmap_land_effect_02_sequence_5_step_02(void);
void wmap_land_effect_02_sequence_5_end(void);
void wmap_land_effect_02_sequence_6_reset(void);
void wmap_land_effect_02_sequence_6_step_01(void);
void wmap_land_effect_02_sequence_6_step_02(void);
void wmap_land_effect_02_sequence_6_step_03(void);
void wmap_land_effect_02_sequence_6_step_04(void);
void wmap_land_effect_02_sequence_6_step_05(void);
void wmap_land_effect_02_sequence_6_step_06(void);
void wmap_land_effect_02_sequence_6_end(void);
