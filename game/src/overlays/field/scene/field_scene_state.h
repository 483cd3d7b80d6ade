#pragma once
// The current scene's state and the selected map object's bounds, kept at fixed places of the
// console-memory image (console addresses 0x801ED480 and 0x801ED400).
#include <cstdint>

struct SceneState {
    std::uint16_t map_id;
    std::uint16_t object_index;
    std::int32_t camera_x, camera_y, camera_z;  ///< 24.8
    std::uint32_t pixel_lookup_selector;
};
static_assert(sizeof(SceneState) == 20, "SceneState is the console's record");

struct FieldMapBounds {
    std::uint16_t width;  ///< whole units
    std::uint16_t depth;
    std::uint8_t background_flag;  ///< bit 1 of the map object's background flags
    std::uint8_t unused[3];
};
static_assert(sizeof(FieldMapBounds) == 8, "FieldMapBounds is the console's record");

SceneState* field_scene_state(void);
FieldMapBounds* field_map_bounds(void);
