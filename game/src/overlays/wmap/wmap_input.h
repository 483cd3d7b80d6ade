#pragma once
// Input scripts that play tutorials and demonstrations through the map's button words, and the
// help menu opened with Select (their globals' storage is generated from the image's table).
#include <cstdint>

#include "libgpu.h"
#include "overlays/wmap/wmap_records.h"

enum WmapHelpPage : std::int32_t {
    WMAP_HELP_NOT_LOADED = -1,
    WMAP_HELP_MENU = 0,
    WMAP_HELP_DIRECTIONS = 1,
    WMAP_HELP_VEYL = 2,
    WMAP_HELP_VEYL_SPIRITS = 3,
    WMAP_HELP_ELEMENTAL_PROPERTIES = 4,
    WMAP_HELP_ENEMY_STRENGTH = 5,
    WMAP_HELP_LAND_PLACEMENT = 6,
};

enum WmapSound : std::int32_t {
    WMAP_SOUND_ZOOM_OUT = 1,
    WMAP_SOUND_ZOOM_IN = 2,
    WMAP_SOUND_CURSOR = 3,
    WMAP_SOUND_OPEN_ARTIFACTS = 4,
    WMAP_SOUND_TURN_RIGHT = 8,
    WMAP_SOUND_TURN_LEFT = 9,
    WMAP_SOUND_BACK = 11,
    WMAP_SOUND_OPEN_MENU = 17,
    WMAP_SOUND_PLACE_ARTIFACT = 22,
    WMAP_SOUND_CONFIRM = 23,
    WMAP_SOUND_CLOSE_ARTIFACTS = 24,
};

// World-map pad word bits (the pad's two bytes swapped, face buttons not exchanged).
constexpr std::uint32_t WMAP_BUTTON_TRIANGLE = 0x0010;
constexpr std::uint32_t WMAP_BUTTON_CIRCLE = 0x0020;
constexpr std::uint32_t WMAP_BUTTON_CROSS = 0x0040;
constexpr std::uint32_t WMAP_BUTTON_SQUARE = 0x0080;
constexpr std::uint32_t WMAP_BUTTON_SELECT = 0x0100;
constexpr std::uint32_t WMAP_BUTTON_START = 0x0800;
constexpr std::uint32_t WMAP_BUTTON_UP = 0x1000;
constexpr std::uint32_t WMAP_BUTTON_RIGHT = 0x2000;
constexpr std::uint32_t WMAP_BUTTON_DOWN = 0x4000;
constexpr std::uint32_t WMAP_BUTTON_LEFT = 0x8000;
constexpr std::uint32_t WMAP_BUTTON_L3 = 0x0200;
// The map reads the pad as it is and tests the other face button instead: on the NTSC-U disc
// Cross confirms and Circle goes back, on the NTSC-J disc the reverse.
constexpr std::uint32_t WMAP_BUTTON_CONFIRM = SOV_JP ? WMAP_BUTTON_CIRCLE : WMAP_BUTTON_CROSS;
constexpr std::uint32_t WMAP_BUTTON_BACK = SOV_JP ? WMAP_BUTTON_CROSS : WMAP_BUTTON_CIRCLE;

constexpr std::size_t wmap_help_image_bytes = 66560;
constexpr int wmap_menu_triangle_count = 28;

/// Scripts 1 to 3: streams of signed 16-bit words in the world-map image.
extern std::int16_t* g_wmap_input_scripts[3];
extern std::int32_t g_wmap_party_moving;
extern std::int32_t g_wmap_small_motor;
extern std::int32_t g_wmap_large_motor;
extern std::uint8_t g_wmap_help_image[wmap_help_image_bytes];
extern WmapGouraudTriangle g_wmap_menu_triangles[wmap_menu_triangle_count];

/// Clears the frame's held and repeat words.
void wmap_clear_buttons(void);
/// Pad 1's repeat buttons as a world-map pad word (0 without a pad).
std::int32_t wmap_get_controller_repeat_buttons(void);
/// The help picture last uploaded, in ordering-table entry 1 behind texture page 213.
void wmap_draw_help_picture(void);
