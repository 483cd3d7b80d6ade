#pragma once
// The party's walking figures on the map: their set-up, drawing, the travel button and their
// movement cell by cell along routes, each new cell of the hero passing a day.
#include <cstdint>

enum WmapTravelSequence : std::int16_t {
    WMAP_TRAVEL_IDLE = 0,
    WMAP_TRAVEL_DOWN = 1,
    WMAP_TRAVEL_RIGHT = 2,
    WMAP_TRAVEL_LEFT = 3,
    WMAP_TRAVEL_UP = 4,
};

/// Map position units per cell; cell c stands at 160c - 160.
constexpr std::int32_t wmap_travel_cell_units = 160;
/// Map position units a traveller walks in a frame.
constexpr std::int32_t wmap_travel_speed = 4;
constexpr std::size_t wmap_travel_bank_bytes = 1024;

extern std::int32_t g_wmap_travel_sound_active;
extern std::int32_t g_wmap_scripted_travel_active;
extern std::uint8_t g_wmap_travel_animation_buffer[4096];
extern std::uint8_t g_wmap_travel_second_animation_buffer[4096];
extern std::uint8_t g_wmap_travel_third_animation_buffer[4096];
extern std::uint8_t g_wmap_scripted_traveler_animation[wmap_travel_bank_bytes];

void wmap_update_travelers(void);
/// Puts a traveller on a cell, standing.
void wmap_set_traveler_position(std::int32_t index, std::int32_t x, std::int32_t y);
/// One day of travel growth, and the shown day follows the saved weekday.
void wmap_advance_travel_day(void);
/// The special travel from land 24 and back (a sequence).
std::int32_t wmap_run_special_travel(std::int32_t reset);
