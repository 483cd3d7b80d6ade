#pragma once
// The pad word that menus and field screens read: the port's buttons with the two bytes swapped
// (L2 0x0001, R2, L1, R1, the face buttons 0x0010-0x0080, Select 0x0100, L3, R3, Start, Up 0x1000,
// Right 0x2000, Down 0x4000, Left 0x8000) and a press-and-repeat rule over it.
#include <cstdint>

struct ControllerPortState;

enum PadLogicalButton : std::uint32_t {
    PAD_LOGICAL_UP = 0x1000,
    PAD_LOGICAL_RIGHT = 0x2000,
    PAD_LOGICAL_DOWN = 0x4000,
    PAD_LOGICAL_LEFT = 0x8000,
    PAD_LOGICAL_DIRECTIONS = 0xF000,
};

/// The face buttons exchanged in pairs, 0x0020 with 0x0040 and 0x0010 with 0x0080; the other bits
/// (0xFF0F: shoulders, Select, Start, L3, R3, directions) are kept.
constexpr std::uint32_t pad_exchange_face_buttons(std::uint32_t word) {
    return (word & ~0xF0u) | ((word & 0x20u) << 1) | ((word & 0x40u) >> 1) | ((word & 0x10u) << 3) |
           ((word & 0x80u) >> 3);
}
/// The same on the low pad byte alone (L2 to Square).
constexpr std::uint8_t pad_exchange_face_byte(std::uint8_t byte) {
    return static_cast<std::uint8_t>(pad_exchange_face_buttons(byte));
}
/// A pad word as game logic reads it: the build for the Japanese disc takes it as read, the other
/// build exchanges the face buttons, so that the Cross-position button confirms there.
std::uint32_t pad_game_buttons(std::uint32_t word);
/// The low pad byte as game logic reads it, by the same rule.
std::uint8_t pad_game_byte(std::uint8_t byte);

/// Frames after a fresh press before the first repeat fires, counted down to 0.
constexpr std::uint32_t PAD_REPEAT_FIRST_DELAY = 15;

/// A port as a logical pad word (after `pad_game_buttons`, then the left stick's directions); 0 while
/// its pad is missing or being configured.
std::uint32_t pad_logical_word(const ControllerPortState& port);
/// One frame of the repeat rule for a port's word `buttons`: the word that fires (0 for none), with
/// `held` the set being repeated and `delay` the frames until its next repeat. With `modal` a
/// repeat of a set holding directions fires the directions alone.
std::uint32_t pad_repeat_step(std::uint32_t buttons, std::uint32_t& held, std::uint32_t& delay, bool modal);
