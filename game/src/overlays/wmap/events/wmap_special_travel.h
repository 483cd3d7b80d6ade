#pragma once
// The special travel to land 24 by air and the special return from it: the vehicle picks the hero
// up, flies to the destination, sets the hero down, flies off, and the map closes.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

extern std::int32_t g_wmap_special_travel_pending;

extern WmapSequenceStep g_wmap_special_travel_steps[20];
extern std::uint32_t g_wmap_special_travel_step;
extern std::int32_t g_wmap_special_travel_timer;

void wmap_special_travel_reset(void);
void wmap_special_travel_step_01(void);
void wmap_special_travel_wait_02(void);
void wmap_special_travel_step_03(void);
void wmap_special_travel_wait_04(void);
void wmap_special_travel_step_05(void);
void wmap_special_travel_wait_06(void);
void wmap_special_travel_step_07(void);
void wmap_special_travel_wait_08(void);
void wmap_special_travel_step_09(void);
void wmap_special_travel_wait_10(void);
void wmap_special_travel_step_11(void);
void wmap_special_travel_wait_12(void);
void wmap_special_travel_step_13(void);
void wmap_special_travel_wait_14(void);
void wmap_special_travel_step_15(void);
void wmap_special_travel_wait_16(void);
void wmap_special_travel_step_17(void);
void wmap_special_travel_wait_18(void);
void wmap_special_travel_end(void);

extern WmapSequenceStep g_wmap_special_return_steps[14];
extern std::uint32_t g_wmap_special_return_step;
extern std::int32_t g_wmap_special_return_timer;

void wmap_special_return_reset(void);
void wmap_special_return_step_01(void);
void wmap_special_return_wait_02(void);
void wmap_special_return_step_03(void);
void wmap_special_return_wait_04(void);
void wmap_special_return_step_05(void);
void wmap_special_return_wait_06(void);
void wmap_special_return_step_07(void);
void wmap_special_return_wait_08(void);
void wmap_special_return_step_09(void);
void wmap_special_return_wait_10(void);
void wmap_special_return_step_11(void);
void wmap_special_return_wait_12(void);
void wmap_special_return_end(void);

/// Sequences of the special travel and return.
std::int32_t wmap_run_special_travel(std::int32_t reset);
std::int32_t wmap_run_special_return(std::int32_t reset);
