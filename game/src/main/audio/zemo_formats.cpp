// Helpers over the sound data formats. Blocks come from the disc and are read in place; fields are
// copied out byte-wise because a block need not be aligned for the host.
#include <bit>
#include <cstring>

#include "main/audio/zemo_formats.h"

namespace {

std::uint32_t read32(const void* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
std::uint16_t read16(const void* at) {
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
const std::uint8_t* bytes(const void* at) { return static_cast<const std::uint8_t*>(at); }

// A descriptor's s32 self-relative field (key-map area, note table): null when 0.
const std::uint8_t* relative_field(const void* field) {
    const auto offset = static_cast<std::int32_t>(read32(field));
    return offset == 0 ? nullptr : zemo_self_relative(field, offset);
}

}  // namespace

std::int32_t zemo_check_magic(const void* block) {
    if (!block) return -1;
    return static_cast<std::int32_t>(read32(block) - ZEMO_MAGIC);
}

std::uint32_t zemo_bank_key(const void* block) { return read32(bytes(block) + 4); }

const std::uint8_t* zemo_self_relative(const void* field, std::int32_t offset) { return bytes(field) + offset; }

const std::uint8_t* zemo_song_channel_data(const ZemoSongDescriptor* song, int channel) {
    if (channel < 0 || channel >= 32) return nullptr;
    const std::uint32_t mask = read32(bytes(song) + offsetof(ZemoSongDescriptor, channel_mask));
    const std::uint32_t bit = 1u << channel;
    if ((mask & bit) == 0) return nullptr;
    // Every set bit below this channel owns one offset entry, started or not.
    const int index = std::popcount(mask & (bit - 1));
    const std::uint8_t* entry = bytes(song) + ZEMO_SONG_DESCRIPTOR_HEAD + 2 * index;
    return zemo_self_relative(entry, read16(entry));
}

const std::uint8_t* zemo_song_key_map_area(const ZemoSongDescriptor* song) {
    return relative_field(bytes(song) + offsetof(ZemoSongDescriptor, key_map_offset));
}

const ZemoNoteArticulationSlot* zemo_song_note_table(const ZemoSongDescriptor* song) {
    return reinterpret_cast<const ZemoNoteArticulationSlot*>(
        relative_field(bytes(song) + offsetof(ZemoSongDescriptor, note_table_offset)));
}

const ZemoKeyMapEntry* zemo_key_map_at(const std::uint8_t* area, int map) {
    const std::uint16_t entry = read16(area + 2 * map);
    if (entry > ZEMO_KEY_MAP_NONE_ABOVE) return nullptr;
    return reinterpret_cast<const ZemoKeyMapEntry*>(area + ZEMO_KEY_MAP_LIST_BASE + entry);
}

std::uint16_t zemo_sustain_mode_bits(std::uint8_t code) {
    switch (code) {
    case 3: return 0x4000;
    case 5: return 0x8000;
    case 7: return 0xC000;
    default: return 0;
    }
}
