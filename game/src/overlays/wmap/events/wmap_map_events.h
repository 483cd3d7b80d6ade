/*
 * Gives each of six map events its own scripted sequence: a step table, a current-step number, a
 * timer, the functions that make up the script and one run function. The table length matches the
 * number of functions from reset to end, so adding or removing a function means changing the array
 * bound here along with its definition. Odd-numbered functions are steps and the even-numbered
 * ones after them are waits. Since no two events share a step number or timer, the progress of one
 * is kept apart from that of the others.
 */
#pragma once
// The pending-event starter and the map's own event scripts: events 12 and 13 send the view to a
// land whose effect then plays, events 15, 16 and 21 walk a figure from one land to another, and
// event 24 lets the vehicle take off from land 24.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

/// Starts the first pending event by priority when no sequence runs; each call consumes one.
void wmap_start_pending_event(void);

// The event scripts of other families that the starter starts.
std::int32_t wmap_effect35_run(std::int32_t reset);
std::int32_t wmap_land_event_00_a_run(std::int32_t reset);
std::int32_t wmap_land_event_00_b_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_event_17_run(std::int32_t reset);

// Four entries for four functions: reset, one step, one wait and end. Counting reset as 0, the
// numbers in the names run on to 2 and leave 3, the last index, for end.
extern WmapSequenceStep g_wmap_land_event_12_steps[4];
extern std::uint32_t g_wmap_land_event_12_step;
extern std::int32_t g_wmap_land_event_12_timer;
void wmap_land_event_12_reset(void);
void wmap_land_event_12_step_01(void);
void wmap_land_event_12_wait_02(void);
void wmap_land_event_12_end(void);
// Has the signature of the other run functions here, a reset flag in and a 32-bit result out, and
// must keep it to stay interchangeable with them.
std::int32_t wmap_land_event_12_run(std::int32_t reset);

// Same shape as event 12 but with separate storage, so a change to one event's table leaves the
// other's as it was.
extern WmapSequenceStep g_wmap_land_event_13_steps[4];
extern std::uint32_t g_wmap_land_event_13_step;
extern std::int32_t g_wmap_land_event_13_timer;
void wmap_land_event_13_reset(void);
void wmap_land_event_13_step_01(void);
void wmap_land_event_13_wait_02(void);
void wmap_land_event_13_end(void);
std::int32_t wmap_land_event_13_run(std::int32_t reset);

// Sixteen entries: reset, seven pairs of a step and a wait numbered 1 to 14, and end at index 15.
extern WmapSequenceStep g_wmap_land_event_15_steps[16];
extern std::uint32_t g_wmap_land_event_15_step;
extern std::int32_t g_wmap_land_event_15_timer;
void wmap_land_event_15_reset(void);
void wmap_land_event_15_step_01(void);
void wmap_land_event_15_wait_02(void);
void wmap_land_event_15_step_03(void);
void wmap_land_event_15_wait_04(void);
void wmap_land_event_15_step_05(void);
void wmap_land_event_15_wait_06(void);
void wmap_land_event_15_step_07(void);
void wmap_land_event_15_wait_08(void);
void wmap_land_event_15_step_09(void);
void wmap_land_event_15_wait_10(void);
void wmap_land_event_15_step_11(void);
void wmap_land_event_15_wait_12(void);
void wmap_land_event_15_step_13(void);
void wmap_land_event_15_wait_14(void);
void wmap_land_event_15_end(void);
std::int32_t wmap_land_event_15_run(std::int32_t reset);

// The bound again counts reset and end besides the fourteen numbered functions: 1 + 14 + 1 = 16.
extern WmapSequenceStep g_wmap_land_event_16_steps[16];
extern std::uint32_t g_wmap_land_event_16_step;
extern std::int32_t g_wmap_land_event_16_timer;
void wmap_land_event_16_reset(void);
void wmap_land_event_16_step_01(void);
void wmap_land_event_16_wait_02(void);
void wmap_land_event_16_step_03(void);
void wmap_land_event_16_wait_04(void);
void wmap_land_event_16_step_05(void);
void wmap_land_event_16_wait_06(void);
void wmap_land_event_16_step_07(void);
void wmap_land_event_16_wait_08(void);
void wmap_land_event_16_step_09(void);
void wmap_land_event_16_wait_10(void);
void wmap_land_event_16_step_11(void);
void wmap_land_event_16_wait_12(void);
void wmap_land_event_16_step_13(void);
void wmap_land_event_16_wait_14(void);
void wmap_land_event_16_end(void);
std::int32_t wmap_land_event_16_run(std::int32_t reset);

// Matches events 15 and 16 in length, yet the three tables are distinct objects and must be
// resized one by one.
extern WmapSequenceStep g_wmap_land_event_21_steps[16];
extern std::uint32_t g_wmap_land_event_21_step;
extern std::int32_t g_wmap_land_event_21_timer;
void wmap_land_event_21_reset(void);
void wmap_land_event_21_step_01(void);
void wmap_land_event_21_wait_02(void);
void wmap_land_event_21_step_03(void);
void wmap_land_event_21_wait_04(void);
void wmap_land_event_21_step_05(void);
void wmap_land_event_21_wait_06(void);
void wmap_land_event_21_step_07(void);
void wmap_land_event_21_wait_08(void);
void wmap_land_event_21_step_09(void);
void wmap_land_event_21_wait_10(void);
void wmap_land_event_21_step_11(void);
void wmap_land_event_21_wait_12(void);
void wmap_land_event_21_step_13(void);
void wmap_land_event_21_wait_14(void);
void wmap_land_event_21_end(void);
std::int32_t wmap_land_event_21_run(std::int32_t reset);

// Four pairs of a step and a wait instead of seven, so the table holds 1 + 8 + 1 = 10 entries and
// end falls at index 9.
extern WmapSequenceStep g_wmap_land_event_24_steps[10];
extern std::uint32_t g_wmap_land_event_24_step;
extern std::int32_t g_wmap_land_event_24_timer;
void wmap_land_event_24_reset(void);
void wmap_land_event_24_step_01(void);
void wmap_land_event_24_wait_02(void);
void wmap_land_event_24_step_03(void);
void wmap_land_event_24_wait_04(void);
void wmap_land_event_24_step_05(void);
void wmap_land_event_24_wait_06(void);
void wmap_land_event_24_step_07(void);
void wmap_land_event_24_wait_08(void);
void wmap_land_event_24_end(void);
std::int32_t wmap_land_event_24_run(std::int32_t reset);

