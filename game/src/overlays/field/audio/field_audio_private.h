#pragma once
// What the field's song, effect and stream code share: the sound load area and the effect-table
// shape of effect sets, weapon tables and the fixed song.
#include <cstddef>
#include <cstdint>

#include "core/ps1_memory.h"

/// Songs and banks are read here before they are copied or uploaded.
constexpr std::size_t field_sound_load_offset = 0x600000;
inline std::uint8_t* field_sound_load_area(void) { return sov_native_ram + field_sound_load_offset; }

struct FieldSoundSpan {
    const std::uint8_t* data;
    std::uint32_t size;
};

/// An effect table at `data` (word 0 = n, words 1 to n offsets, word n the table part's size) and
/// the sample bank after it; false when the table does not lie inside `size` bytes.
bool field_split_effect_table(const std::uint8_t* data, std::uint32_t size, FieldSoundSpan* table,
                              FieldSoundSpan* bank);
