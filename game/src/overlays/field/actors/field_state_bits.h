#pragma once
// Bits of an object state's control, movement and contact words that control and contacts share.
#include <cstdint>

constexpr std::uint32_t field_control_moving = 1u << 9;
constexpr std::uint32_t field_control_moving_bits = 3u << 9;
constexpr std::uint32_t field_movement_charged = 1u << 10;
constexpr std::uint32_t field_movement_sequence = 3u << 11;
constexpr std::uint32_t field_movement_outside_bounds = 1u << 13;
constexpr std::uint32_t field_movement_overlapping = 1u << 14;
constexpr std::uint32_t field_movement_invulnerable = 1u << 15;
constexpr std::uint32_t field_contact_animation_hidden = 1u << 0;
constexpr std::uint32_t field_contact_linked = 1u << 1;
constexpr std::uint32_t field_contact_damage_scale = 7u << 2;
constexpr std::uint32_t field_contact_no_hit_test = 1u << 5;
constexpr std::uint32_t field_contact_action_pending = 1u << 6;
constexpr std::uint32_t field_contact_targeted = 1u << 7;
// Object `flags` bits the action code toggles.
constexpr std::uint32_t field_flag_action_refused = 1u << 10;
constexpr std::uint32_t field_flag_held_by_grab = 1u << 13;
constexpr std::uint32_t field_flag_dash = 1u << 14;
constexpr std::uint32_t field_flag_chaining = 1u << 15;
