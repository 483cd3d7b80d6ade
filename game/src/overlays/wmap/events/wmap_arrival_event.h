#pragma once
// Arrival events: figures fly in from the sides of the map toward a land, leaving fading
// after-images when all four sides come at once, and then fade away.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

/// A figure's motion (motions 20 to 23, and the after-images' copies at 40 to 103).
struct WmapArrivalMotion {
    std::int16_t active;
    std::int16_t angle;  ///< 4096ths of a turn
    std::int32_t radius_step;
    std::int32_t radius;
    std::int16_t depth;
    std::int16_t height;
    std::uint32_t screen;  ///< packed screen position
};
static_assert(sizeof(WmapArrivalMotion) == sizeof(WmapMotion));

/// Non-zero where a figure comes from that side (0 right, 1 below, 2 left, 3 above).
extern std::int32_t g_wmap_arrival_event_sides[4];
/// Set when all four come, with after-images.
extern std::int32_t g_wmap_arrival_event_all_sides;

/// The vehicle cell becomes the land's cell, and one side is chosen: the first neighbour holding a
/// land, else a random side.
void wmap_arrival_event_pick_sides(std::int32_t land_id);
/// Draws the four figures around the vehicle cell under the loaded transform.
void wmap_arrival_event_draw_sprites(void);
/// Draws the after-images and, every tenth frame, leaves a new group of them behind.
void wmap_arrival_event_draw_trails(void);

extern WmapSequenceStep g_wmap_arrival_event_steps[16];
extern std::uint32_t g_wmap_arrival_event_step;
extern std::int32_t g_wmap_arrival_event_timer;
void wmap_arrival_event_reset(void);
void wmap_arrival_event_step_01(void);
void wmap_arrival_event_wait_02(void);
void wmap_arrival_event_step_03(void);
void wmap_arrival_event_wait_04(void);
void wmap_arrival_event_step_05(void);
void wmap_arrival_event_wait_06(void);
void wmap_arrival_event_step_07(void);
void wmap_arrival_event_wait_08(void);
void wmap_arrival_event_step_09(void);
void wmap_arrival_event_wait_10(void);
void wmap_arrival_event_step_11(void);
void wmap_arrival_event_wait_12(void);
void wmap_arrival_event_step_13(void);
void wmap_arrival_event_wait_14(void);
void wmap_arrival_event_end(void);
std::int32_t wmap_arrival_event_run(std::int32_t reset);
