#pragma once
// The fields of the live saved game that the host reads, at their byte offsets in the saved-game
// layout (the card save format fixes them).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "main/main_globals.h"

namespace saved_game {

// Offsets of the fields; their types and bits are those of `SavedGameLayout`.
constexpr std::size_t spawn = offsetof(SavedGameLayout, spawn);
constexpr std::size_t sound_bank_id = offsetof(SavedGameLayout, sound_bank_id);
constexpr std::size_t secondary_music_id = offsetof(SavedGameLayout, secondary_music_id);
constexpr std::size_t location = offsetof(SavedGameLayout, location);
constexpr std::size_t scene_id = offsetof(SavedGameLayout, scene_id);
constexpr std::size_t object_id = offsetof(SavedGameLayout, object_id);
constexpr std::size_t music_id = offsetof(SavedGameLayout, music_id);
constexpr std::size_t options = offsetof(SavedGameLayout, options);
constexpr std::size_t identity = offsetof(SavedGameLayout, identity);
constexpr std::size_t characters = offsetof(SavedGameLayout, characters);
constexpr std::size_t character_bytes = sizeof(FieldCharacterRecord);
constexpr std::size_t character_name_bytes = sizeof(FieldCharacterRecord::name);
constexpr std::size_t character_info = offsetof(FieldCharacterRecord, info);
constexpr std::size_t joined_golem = offsetof(SavedGameLayout, joined_golem);
constexpr std::size_t joined_pet = offsetof(SavedGameLayout, joined_pet);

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
