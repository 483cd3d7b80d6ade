#pragma once
// The fields of the live saved game that the host reads, at their byte offsets in the saved-game
// layout (the card save format fixes them).
#include <cstdint>
#include <cstring>

#include "main/main_globals.h"

namespace saved_game {

constexpr std::size_t spawn = 24;               // u32: bits 0-24 the spawn point
constexpr std::size_t sound_bank_id = 28;       // s16
constexpr std::size_t secondary_music_id = 30;  // s8
constexpr std::size_t location = 32;            // u32: low 16 bits the current land
constexpr std::size_t scene_id = 36;            // u16
constexpr std::size_t object_id = 38;           // u8
constexpr std::size_t music_id = 39;            // u8
constexpr std::size_t options = 40;             // u32: bits 2 and 3 send a continued game to world select
constexpr std::size_t identity = 212;           // u16 game id, u16 save id
constexpr std::size_t characters = 1520;        // 3 records of 592 bytes
constexpr std::size_t character_bytes = 592;
constexpr std::size_t character_name_bytes = 24;
constexpr std::size_t character_info = 24;  // u8: low 7 bits the type
constexpr std::size_t joined_golem = 10711;  // s8
constexpr std::size_t joined_pet = 12016;    // s32

template <class T>
inline T read(std::size_t offset) {
    T value;
    std::memcpy(&value, g_saved_game + offset, sizeof value);
    return value;
}

template <class T>
inline void write(std::size_t offset, T value) {
    std::memcpy(g_saved_game + offset, &value, sizeof value);
}

/// The name of party slot `slot` (24 bytes, terminated by a 0 byte when shorter).
inline char* character_name(int slot) {
    return reinterpret_cast<char*>(g_saved_game + characters + static_cast<std::size_t>(slot) * character_bytes);
}

inline std::uint8_t character_info_byte(int slot) {
    return read<std::uint8_t>(characters + static_cast<std::size_t>(slot) * character_bytes + character_info);
}

}  // namespace saved_game
