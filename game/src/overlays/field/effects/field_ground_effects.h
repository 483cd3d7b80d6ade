#pragma once
// The glowing figures that grow on the ground while an actor charges an action. The start and the
// per-frame draw are declared with the other calls of actor control (field_control_calls.h).
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"

enum GroundEffectKind : std::uint32_t {
    GROUND_EFFECT_DOME = 0,
    GROUND_EFFECT_STRIPS = 1,
    GROUND_EFFECT_SPIRAL = 2,
    GROUND_EFFECT_CURVES = 3,
    GROUND_EFFECT_SCATTERED_DOMES = 4,
    GROUND_EFFECT_DRIFTING_DOME = 5,
    GROUND_EFFECT_AIMED_DOME = 6,
};

/// The phase of the figure being built; the draw copies the object's phase here.
extern std::int32_t g_field_effect_angle;

/// The kind's radius limits; a kind above 6 leaves both untouched.
void field_get_ground_effect_radius_limits(std::int32_t kind, std::int32_t* min_radius, std::int32_t* max_radius);

// Figure builders (field_ground_figures.cpp): each returns the cursor after its last packet.
/// One rotating dome of `radius` pixels at `position` (20 quads, 17 draw-mode packets).
std::uint8_t* field_build_effect_dome(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t radius);
/// Four arches on a circle around `position` (36 quads, 36 draw-mode packets).
std::uint8_t* field_build_effect_strips(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t radius);
/// The conical spiral, opening to the right when `facing` has bit 7 (36 quads, 1 draw-mode packet).
std::uint8_t* field_build_effect_spiral(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t tilt,
                                        std::int32_t facing);
/// Up to four rolling bands, to +x when `forward` is non-zero, else to -x (up to 36 quads and a draw mode).
std::uint8_t* field_build_effect_curves(OT_TYPE* ordering_table, std::uint8_t* packet, VECTOR* position, std::int32_t extent,
                                        std::int32_t forward);
