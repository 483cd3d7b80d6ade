#pragma once
// The flying vehicle: a sprite circling above the view's centre while the map scrolls under it,
// turning to face its way before each leg of a flight between two cells.
#include <cstdint>

#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_records.h"

/// The vehicle's motion, the first of the actor motions.
struct WmapVehicleMotion {
    std::int16_t active;   ///< the drawing callback ends when it is 0
    std::int16_t heading;  ///< 4096ths of a turn
    std::int32_t ot_override;  ///< the depth when non-zero
    std::int32_t radius;
    std::int16_t height;
    std::int16_t ot_index;  ///< the depth without an override
};
static_assert(sizeof(WmapVehicleMotion) <= sizeof(WmapMotion));

constexpr int wmap_vehicle_actor = 255;
/// The vehicle's sprite texture entry and draw variant.
constexpr std::int32_t wmap_vehicle_texture = 40;
constexpr std::int32_t wmap_vehicle_variant = 2;

inline WmapVehicleMotion& wmap_vehicle_motion() { return *reinterpret_cast<WmapVehicleMotion*>(g_wmap_actor_motions); }

extern std::int32_t g_wmap_vehicle_bank_flipped;
extern std::int32_t g_wmap_vehicle_cell_x;
extern std::int32_t g_wmap_vehicle_cell_y;
extern std::int32_t g_wmap_vehicle_target_x;
extern std::int32_t g_wmap_vehicle_target_y;
/// The direction index of the leg being flown, (sign dx + 1) + 3 (sign dy + 1), or -1.
extern std::int32_t g_wmap_vehicle_route;
/// The heading of each direction index.
extern std::int16_t g_wmap_route_headings[9];
extern std::int32_t g_wmap_vehicle_phase;
extern std::int32_t g_wmap_vehicle_flying;
extern std::int32_t g_wmap_vehicle_screen_position;  ///< packed screen position

/// Per-frame callback: draws the vehicle above the view; the motion's `active`.
std::int32_t wmap_draw_vehicle(std::int32_t reset);
/// Turns the heading by 32 (or 0), picks the sequence, bank and depth that face it; actor 255.
WmapSpriteActor* wmap_turn_vehicle(std::int32_t advance);
/// Sequence: turns 32 a frame until the heading reaches 992, then clears the vehicle phase.
std::int32_t wmap_finish_vehicle_turn(std::int32_t reset);
/// One-shot callback: plans the flight to the target cell and installs its leg.
std::int32_t wmap_start_vehicle_flight(std::int32_t reset);
/// Leg callbacks: the straight or diagonal leg to the target, and the straight leg before it.
std::int32_t wmap_fly_vehicle(std::int32_t reset);
std::int32_t wmap_fly_vehicle_first_leg(std::int32_t reset);

// Shared by the scripts that fly the vehicle.
/// Slot 255 on bank 0, actor 255 restarted at full shade, the motion active above the view with
/// the depth override, and the drawing callback installed.
void wmap_place_vehicle(std::int32_t ot_override);
/// A climb frame: turn by 32, rise to height 100, widen the circle by `radius_step` while below
/// `radius_limit`, and every 4th frame grow the sprite up to scale 15.
void wmap_climb_vehicle(std::int32_t radius_step, std::int32_t radius_limit);
/// A fly-away frame: the vehicle drawn where it is at `depth` without turning, then moved `step`
/// to the left.
void wmap_fly_vehicle_away(std::int32_t step, std::int32_t depth);
/// The direction index from one cell toward another.
std::int32_t wmap_direction_index(std::int32_t dx, std::int32_t dy);
