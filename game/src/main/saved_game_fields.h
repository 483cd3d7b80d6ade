#pragma once
// The fields of the live saved game that the host reads, at their byte offsets in the saved-game
// layout (the card save format fixes them).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "main/main_globals.h"

namespace saved_game {

constexpr std::size_t spawn = offsetof(SavedGameLayout, spawn);                            // bits 0-24 the spawn point
constexpr std::size_t sound_bank_id = offsetof(SavedGameLayout, sound_bank_id);            // s16
constexpr std::size_t secondary_music_id = offsetof(SavedGameLayout, secondary_music_id);  // s8
constexpr std::size_t location = offsetof(SavedGameLayout, location);  // low 16 bits the current land
constexpr std::size_t scene_id = offsetof(SavedGameLayout, scene_id);  // u16
constexpr std::size_t object_id = offsetof(SavedGameLayout, object_id);  // u8
constexpr std::size_t music_id = offsetof(SavedGameLayout, music_id);    // u8
constexpr std::size_t options = offsetof(SavedGameLayout, options);  // bits 2 and 3 send a continued game to world select
constexpr std::size_t identity = offsetof(SavedGameLayout, identity);  // u16 game id, u16 save id
constexpr std::size_t characters = offsetof(SavedGameLayout, characters);
constexpr std::size_t character_bytes = sizeof(FieldCharacterRecord);
constexpr std::size_t character_name_bytes = sizeof(FieldCharacterRecord::name);
constexpr std::size_t character_info = offsetof(FieldCharacterRecord, info);  // u8: low 7 bits the type
constexpr std::size_t joined_golem = offsetof(SavedGameLayout, joined_golem);  // s8
constexpr std::size_t joined_pet = offsetof(SavedGameLayout, joined_pet);      // s32

template <class T>
inline T read(std::size_t offset) {
    T value;
    std::memcpy(&value, g_saved_game.bytes + offset, sizeof value);
    return value;
}

template <class T>
inline void write(std::size_t offset, T value) {
    std::memcpy(g_saved_game.bytes + offset, &value, sizeof value);
}

/// The name of party slot `slot` (24 bytes, terminated by a 0 byte when shorter).
inline char* character_name(int slot) {
    return reinterpret_cast<char*>(g_saved_game.layout.characters[slot].name);
}

inline std::uint8_t character_info_byte(int slot) {
    return read<std::uint8_t>(characters + static_cast<std::size_t>(slot) * character_bytes + character_info);
}

}  // namespace saved_game
