#pragma once
// Land effect 18: a timeline of 372 frames; flash, twin, flickering, rushing and glow models, a spark
// pool, two sprites at the focused land, two particle bursts and a camera offset reset. Most
// sequences start at once: their first step runs in the call that starts them. The top script does
// not wait for the timeline.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

extern WmapSequenceStep g_wmap_land_effect_18_steps[6];
extern std::uint32_t g_wmap_land_effect_18_step;
extern std::int32_t g_wmap_land_effect_18_timer;
extern WmapSequenceStep g_wmap_land_effect_18_timeline_steps[22];
extern std::uint32_t g_wmap_land_effect_18_timeline_step;
extern std::int32_t g_wmap_land_effect_18_timeline_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_1_steps[6];
extern std::uint32_t g_wmap_land_effect_18_sequence_1_step;
extern std::int32_t g_wmap_land_effect_18_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_2_steps[10];
extern std::uint32_t g_wmap_land_effect_18_sequence_2_step;
extern std::int32_t g_wmap_land_effect_18_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_3_steps[8];
extern std::uint32_t g_wmap_land_effect_18_sequence_3_step;
extern std::int32_t g_wmap_land_effect_18_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_4_steps[6];
extern std::uint32_t g_wmap_land_effect_18_sequence_4_step;
extern std::int32_t g_wmap_land_effect_18_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_5_steps[6];
extern std::uint32_t g_wmap_land_effect_18_sequence_5_step;
extern std::int32_t g_wmap_land_effect_18_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_6_steps[6];
extern std::uint32_t g_wmap_land_effect_18_sequence_6_step;
extern std::int32_t g_wmap_land_effect_18_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_7_steps[4];
extern std::uint32_t g_wmap_land_effect_18_sequence_7_step;
extern std::int32_t g_wmap_land_effect_18_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_8_steps[6];
extern std::uint32_t g_wmap_land_effect_18_sequence_8_step;
extern std::int32_t g_wmap_land_effect_18_sequence_8_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_9_steps[4];
extern std::uint32_t g_wmap_land_effect_18_sequence_9_step;
extern std::int32_t g_wmap_land_effect_18_sequence_9_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_10_steps[4];
extern std::uint32_t g_wmap_land_effect_18_sequence_10_step;
extern std::int32_t g_wmap_land_effect_18_sequence_10_timer;
extern WmapSequenceStep g_wmap_land_effect_18_sequence_11_steps[6];
extern std::uint32_t g_wmap_land_effect_18_sequence_11_step;
extern std::int32_t g_wmap_land_effect_18_sequence_11_timer;
/// Model c's colour scale while it fades, and its step through the depth list.
extern std::int32_t g_wmap_land_effect_18_flash_2_fade;
extern std::uint32_t g_wmap_land_effect_18_depth_stage;

std::int32_t wmap_land_effect_18_run(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_timeline(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_10(std::int32_t reset);
std::int32_t wmap_land_effect_18_run_sequence_11(std::int32_t reset);

// The top script's entries.
void wmap_land_effect_18_reset(void);
void wmap_land_effect_18_step_01(void);
void wmap_land_effect_18_wait_idle_02(void);
void wmap_land_effect_18_step_03(void);
void wmap_land_effect_18_wait_idle_04(void);
void wmap_land_effect_18_end(void);
// The timeline's entries.
void wmap_land_effect_18_timeline_reset(void);
void wmap_land_effect_18_timeline_step_01(void);
void wmap_land_effect_18_timeline_wait_02(void);
void wmap_land_effect_18_timeline_step_03(void);
void wmap_land_effect_18_timeline_wait_04(void);
void wmap_land_effect_18_timeline_step_05(void);
void wmap_land_effect_18_timeline_wait_06(void);
void wmap_land_effect_18_timeline_step_07(void);
void wmap_land_effect_18_timeline_wait_08(void);
void wmap_land_effect_18_timeline_step_09(void);
void wmap_land_effect_18_timeline_wait_10(void);
void wmap_land_effect_18_timeline_step_11(void);
void wmap_land_effect_18_timeline_wait_12(void);
void wmap_land_effect_18_timeline_step_13(void);
void wmap_land_effect_18_timeline_wait_14(void);
void wmap_land_effect_18_timeline_step_15(void);
void wmap_land_effect_18_timeline_wait_16(void);
void wmap_land_effect_18_timeline_step_17(void);
void wmap_land_effect_18_timeline_wait_18(void);
void wmap_land_effect_18_timeline_step_19(void);
void wmap_land_effect_18_timeline_wait_20(void);
void wmap_land_effect_18_timeline_finish(void);
// The sequences' entries: each has a reset and its steps, most an end.
void wmap_land_effect_18_sequence_1_reset(void);
void wmap_land_effect_18_sequence_1_step_01(void);
void wmap_land_effect_18_sequence_1_step_02(void);
void wmap_land_effect_18_sequence_1_step_03(void);
void wmap_land_effect_18_sequence_1_step_04(void);
void wmap_land_effect_18_sequence_1_end(void);
void wmap_land_effect_18_sequence_2_reset(void);
void wmap_land_effect_18_sequence_2_step_01(void);
void wmap_land_effect_18_sequence_2_step_02(void);
void wmap_land_effect_18_sequence_2_step_03(void);
void wmap_land_effect_18_sequence_2_step_04(void);
void wmap_land_effect_18_sequence_2_step_05(void);
void wmap_land_effect_18_sequence_2_step_06(void);
void wmap_land_effect_18_sequence_2_step_07(void);
void wmap_land_effect_18_sequence_2_step_08(void);
void wmap_land_effect_18_sequence_2_end(void);
void wmap_land_effect_18_sequence_3_reset(void);
void wmap_land_effect_18_sequence_3_step_01(void);
void wmap_land_effect_18_sequence_3_step_02(void);
void wmap_land_effect_18_sequence_3_step_03(void);
void wmap_land_effect_18_sequence_3_step_04(void);
void wmap_land_effect_18_sequence_3_step_05(void);
void wmap_land_effect_18_sequence_3_step_06(void);
void wmap_land_effect_18_sequence_3_end(void);
void wmap_land_effect_18_sequence_4_reset(void);
void wmap_land_effect_18_sequence_4_step_01(void);
void wmap_land_effect_18_sequence_4_step_02(void);
void wmap_land_effect_18_sequence_4_step_03(void);
void wmap_land_effect_18_sequence_4_step_04(void);
void wmap_land_effect_18_sequence_4_end(void);
void wmap_land_effect_18_sequence_5_reset(void);
void wmap_land_effect_18_sequence_5_step_01(void);
void wmap_land_effect_18_sequence_5_step_02(void);
void wmap_land_effect_18_sequence_5_step_03(void);
void wmap_land_effect_18_sequence_5_step_04(void);
void wmap_land_effect_18_sequence_5_end(void);
void wmap_land_effect_18_sequence_6_reset(void);
void wmap_land_effect_18_sequence_6_step_01(void);
void wmap_land_effect_18_sequence_6_step_02(void);
void wmap_land_effect_18_sequence_6_step_03(void);
void wmap_land_effect_18_sequence_6_step_04(void);
void wmap_land_effect_18_sequence_6_end(void);
void wmap_land_effect_18_sequence_7_reset(void);
void wmap_land_effect_18_sequence_7_step_01(void);
void wmap_land_effect_18_sequence_7_step_02(void);
void wmap_land_effect_18_sequence_7_end(void);
void wmap_land_effect_18_sequence_8_reset(void);
void wmap_land_effect_18_sequence_8_step_01(void);
void wmap_land_effect_18_sequence_8_step_02(void);
void wmap_land_effect_18_sequence_8_step_03(void);
void wmap_land_effect_18_sequence_8_step_04(void);
void wmap_land_effect_18_sequence_8_step_05(void);
void wmap_land_effect_18_sequence_9_reset(void);
void wmap_land_effect_18_sequence_9_step_01(void);
void wmap_land_effect_18_sequence_9_step_02(void);
void wmap_land_effect_18_sequence_9_end(void);
void wmap_land_effect_18_sequence_10_reset(void);
void wmap_land_effect_18_sequence_10_step_01(void);
void wmap_land_effect_18_sequence_10_step_02(void);
void wmap_land_effect_18_sequence_10_end(void);
void wmap_land_effect_18_sequence_11_reset(void);
void wmap_land_effect_18_sequence_11_step_01(void);
void wmap_land_effect_18_sequence_11_step_02(void);
void wmap_land_effect_18_sequence_11_step_03(void);
void wmap_land_effect_18_sequence_11_step_04(void);
void wmap_land_effect_18_sequence_11_step_05(void);

/// One pass of sequence 5's 30 sparks: the live ones move out and are drawn, then free ones spawn
/// while the live count is within the particle intensity.
void wmap_land_effect_18_update_sparks(void);
