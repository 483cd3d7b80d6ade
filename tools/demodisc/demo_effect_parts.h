#pragma once
// The bits of the field's animation parts and definitions that the demo disc's effects use (the
// drops' and the slam's builtin animations and the shrine's streamed one), and the floor ring that
// the shrine and the slam both show.
#include <cstdint>

#include "overlays/field/actors/field_actor_records.h"

namespace demo_disc::effect {

// Effect kinds a part draws: 249 mesh 0 of its resource, 250 a ring and 251 a six-pointed star of
// gouraud triangles.
inline constexpr std::uint8_t k_mesh = 249;
inline constexpr std::uint8_t k_ring = 250;
inline constexpr std::uint8_t k_star = 251;

// Placement: kind 39 (the owner's position plus the part's offset), a literal count rather than a
// curve's, and no more spawns once that many were made.
inline constexpr std::uint32_t k_at_owner = 39u << 18;
inline constexpr std::uint32_t k_literal_count = 1u << 24;
inline constexpr std::uint32_t k_spawn_limit = 1u << 30;

// Behaviour: semitransparent, retired at the end of its lifetime, sized by a curve (curve number in
// bits 28 to 31), attached to its anchor, sized on every axis alike, added to what lies behind.
inline constexpr std::uint32_t k_semitransparent = 1u << 1;
inline constexpr std::uint32_t k_end_at_lifetime = 1u << 4;
inline constexpr std::uint32_t k_curve_scale = 1u << 7;
inline constexpr std::uint32_t k_attached = 2u << 13;
inline constexpr std::uint32_t k_scale_all = 2u << 20;
inline constexpr std::uint32_t k_additive = 1u << 22;
inline constexpr std::uint32_t k_scale_curve_shift = 28;

// Track flags: a quarter turn about x (a ring or star then lies in the screen's plane), and a turn
// that grows with the record's age (rotation source 3) about the axis in bits 24 and 25, by the
// 256ths of a turn a frame in bits 26 on.
inline constexpr std::uint32_t k_quarter_about_x = 1u << 17;
inline constexpr std::uint32_t k_spin_by_age = 3u << 6;
inline constexpr std::uint32_t k_spin_axis_shift = 24;
inline constexpr std::uint32_t k_spin_shift = 26;

// A part's own scale of 64 is its shape's size.
inline constexpr std::uint8_t k_unit_scale = 64;

// A definition's flags: the 10-byte extension (its own duration, hit test and sync flags) is
// stored, and no curve flashes the screen (the low byte names it; 255 none). Vibration curves 255:
// none.
inline constexpr std::uint16_t k_extension = 0x8000;
inline constexpr std::uint16_t k_no_flash = 0x00FF;
inline constexpr std::uint8_t k_no_curve = 0xFF;

// Appearance: the colour channels drawn from curves (bits 7, 6 and 5: red, green, blue).
inline constexpr std::uint32_t k_tracked_colour = 0xE0;

/// A glowing ring on the floor around its owner, half as high as wide (a ring on the floor seen from
/// above at a slant): it appears on frame `start` of its animation, lives `frames` frames, sized by
/// curve `size` and coloured by curves `red`, `green` and `blue`; its inner edge lies at `inner`
/// 256ths of the outer. With `once`, no more rings spawn after the first.
inline FieldObjectPart floor_ring_part(std::uint8_t size, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                       std::uint8_t inner, int start, int frames, bool once) {
    FieldObjectPart p{};
    p.track_flags = k_quarter_about_x;
    p.behavior_flags = k_semitransparent | k_end_at_lifetime | k_curve_scale | k_attached | k_scale_all | k_additive |
                       static_cast<std::uint32_t>(size) << k_scale_curve_shift;
    p.effect_animation_active = inner;
    p.effect_kind = k_ring;
    p.effect_count = 1;
    p.start_frame = static_cast<std::uint8_t>(start);
    p.active_frames = static_cast<std::uint8_t>(frames);
    p.tint_red = red;
    p.tint_green = green;
    p.tint_blue = blue;
    p.motion_scale = 256;
    p.appearance = k_tracked_colour | std::uint32_t{k_unit_scale} << 16;
    p.scale_y = k_unit_scale / 2;
    p.placement_flags = k_at_owner | k_literal_count | (once ? k_spawn_limit : 0u);
    return p;
}

}  // namespace demo_disc::effect
