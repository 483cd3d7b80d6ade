#pragma once
// Special effect 34, the show of special land events 4 to 8: a model recedes and spins away, the view
// tours the other lands of the five-land set and then the event's own, sprites slide in and show at
// the focus, and the world map leaves into the land. It runs as a per-frame callback.
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/wmap_records.h"

extern WmapSequenceStep g_wmap_special_effect_34_steps[8];
extern std::uint32_t g_wmap_special_effect_34_step;
extern std::int32_t g_wmap_special_effect_34_timer;
extern WmapSequenceStep g_wmap_special_effect_34_timeline_steps[14];
extern std::uint32_t g_wmap_special_effect_34_timeline_step;
extern std::int32_t g_wmap_special_effect_34_timeline_timer;
extern WmapSequenceStep g_wmap_special_effect_34_sequence_1_steps[8];
extern std::uint32_t g_wmap_special_effect_34_sequence_1_step;
extern std::int32_t g_wmap_special_effect_34_sequence_1_timer;
extern WmapSequenceStep g_wmap_special_effect_34_sequence_2_steps[10];
extern std::uint32_t g_wmap_special_effect_34_sequence_2_step;
extern std::int32_t g_wmap_special_effect_34_sequence_2_timer;
extern WmapSequenceStep g_wmap_special_effect_34_sequence_3_steps[6];
extern std::uint32_t g_wmap_special_effect_34_sequence_3_step;
extern std::int32_t g_wmap_special_effect_34_sequence_3_timer;
extern WmapSequenceStep g_wmap_special_effect_34_sequence_4_steps[6];
extern std::uint32_t g_wmap_special_effect_34_sequence_4_step;
extern std::int32_t g_wmap_special_effect_34_sequence_4_timer;

/// The five lands of the special set; event e (4 to 8) owns entry e - 4.
extern std::int32_t g_wmap_special_effect_34_lands[5];
/// The map cursor saved at the start and restored at the end.
extern std::int32_t g_wmap_special_effect_34_saved_cursor_column;
extern std::int32_t g_wmap_special_effect_34_saved_cursor_row;

std::int32_t wmap_special_effect_34_run(std::int32_t reset);
std::int32_t wmap_special_effect_34_run_timeline(std::int32_t reset);
std::int32_t wmap_special_effect_34_run_sequence_1(std::int32_t reset);
std::int32_t wmap_special_effect_34_run_sequence_2(std::int32_t reset);
std::int32_t wmap_special_effect_34_run_sequence_3(std::int32_t reset);
std::int32_t wmap_special_effect_34_run_sequence_4(std::int32_t reset);
/// Loads the rotation and translation straight into the geometry engine, without the map camera.
void wmap_special_effect_34_set_model_transform(VECTOR* translation, SVECTOR* rotation);

void wmap_special_effect_34_step_00(void);
void wmap_special_effect_34_step_01(void);
void wmap_special_effect_34_step_02(void);
void wmap_special_effect_34_step_03(void);
void wmap_special_effect_34_step_04(void);
void wmap_special_effect_34_step_05(void);
void wmap_special_effect_34_step_06(void);
void wmap_special_effect_34_step_07(void);
void wmap_special_effect_34_timeline_step_00(void);
void wmap_special_effect_34_timeline_step_01(void);
void wmap_special_effect_34_timeline_step_02(void);
void wmap_special_effect_34_timeline_step_03(void);
void wmap_special_effect_34_timeline_step_04(void);
void wmap_special_effect_34_timeline_step_05(void);
void wmap_special_effect_34_timeline_step_06(void);
void wmap_special_effect_34_timeline_step_07(void);
void wmap_special_effect_34_timeline_step_08(void);
void wmap_special_effect_34_timeline_step_09(void);
void wmap_special_effect_34_timeline_step_10(void);
void wmap_special_effect_34_timeline_step_11(void);
void wmap_special_effect_34_timeline_step_12(void);
void wmap_special_effect_34_timeline_finish(void);
void wmap_special_effect_34_sequence_1_reset(void);
void wmap_special_effect_34_sequence_1_step_01(void);
void wmap_special_effect_34_sequence_1_step_02(void);
void wmap_special_effect_34_sequence_1_step_03(void);
void wmap_special_effect_34_sequence_1_step_04(void);
void wmap_special_effect_34_sequence_1_step_05(void);
void wmap_special_effect_34_sequence_1_step_06(void);
void wmap_special_effect_34_sequence_1_step_07(void);
void wmap_special_effect_34_sequence_2_reset(void);
void wmap_special_effect_34_sequence_2_step_01(void);
void wmap_special_effect_34_sequence_2_step_02(void);
void wmap_special_effect_34_sequence_2_step_03(void);
void wmap_special_effect_34_sequence_2_step_04(void);
void wmap_special_effect_34_sequence_2_step_05(void);
void wmap_special_effect_34_sequence_2_step_06(void);
void wmap_special_effect_34_sequence_2_step_07(void);
void wmap_special_effect_34_sequence_2_step_08(void);
void wmap_special_effect_34_sequence_2_step_09(void);
void wmap_special_effect_34_sequence_3_reset(void);
void wmap_special_effect_34_sequence_3_step_01(void);
void wmap_special_effect_34_sequence_3_step_02(void);
void wmap_special_effect_34_sequence_3_step_03(void);
void wmap_special_effect_34_sequence_3_step_04(void);
void wmap_special_effect_34_sequence_3_end(void);
void wmap_special_effect_34_sequence_4_reset(void);
void wmap_special_effect_34_sequence_4_step_01(void);
void wmap_special_effect_34_sequence_4_step_02(void);
void wmap_special_effect_34_sequence_4_step_03(void);
void wmap_special_effect_34_sequence_4_step_04(void);
void wmap_special_effect_34_sequence_4_end(void);
