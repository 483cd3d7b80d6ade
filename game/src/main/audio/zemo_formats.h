#pragma once
// The sound data formats read from the disc: sequences, sample banks, effect sets and lists, song
// files and streamed-sample programs. Every block starts with a 16-byte ZemoHeader whose first word
// is "ZEMO"; all fields are little-endian, as on the host, so the records are read in place.
#include <cstddef>
#include <cstdint>

/// "ZEMO" read as one little-endian word.
constexpr std::uint32_t ZEMO_MAGIC = 0x4F4D455Au;

/// Build time in packed BCD; informational, never read by the driver.
struct ZemoTimeStamp {
    std::uint8_t year_bcd;
    std::uint8_t month_bcd;
    std::uint8_t day_bcd;
    std::uint8_t hours_bcd;
    std::uint8_t minutes_bcd;
    std::uint8_t seconds_bcd;
};
static_assert(sizeof(ZemoTimeStamp) == 6);

/// Head of every sound data block; the word at byte 4 (id low, length high) is a bank's key.
struct ZemoHeader {
    std::uint32_t magic;
    std::uint16_t id;
    std::uint16_t length;
    std::uint16_t reverb_type;
    ZemoTimeStamp timestamp;
};
static_assert(sizeof(ZemoHeader) == 16);
static_assert(offsetof(ZemoHeader, reverb_type) == 8 && offsetof(ZemoHeader, timestamp) == 10);

/// The pair a bank is known by: its magic and its key (the word at byte 4).
struct ZemoBankIdentity {
    std::uint32_t magic;
    std::uint32_t key;
};
static_assert(sizeof(ZemoBankIdentity) == 8);

/// Head of a sample bank; the articulation records follow at byte 64, the samples after them.
struct ZemoBankHeader {
    ZemoHeader header;
    std::uint32_t spu_dest_addr;
    std::uint32_t sample_size;
    std::uint32_t bank_id;
    std::uint32_t articulation_count;
    std::uint32_t unused_20;
    std::uint8_t reserved[28];
};
static_assert(sizeof(ZemoBankHeader) == 64);
static_assert(offsetof(ZemoBankHeader, spu_dest_addr) == 16 && offsetof(ZemoBankHeader, articulation_count) == 28);

/// One instrument sample and its envelope; addresses are bank-relative in a file, absolute once loaded.
struct ZemoArticulation {
    std::uint32_t sample_addr;
    std::uint32_t loop_addr;
    std::uint16_t fine_tune;
    std::int16_t root_key;
    std::uint16_t adsr_low;
    std::uint16_t adsr_high;
};
static_assert(sizeof(ZemoArticulation) == 16);
static_assert(offsetof(ZemoArticulation, fine_tune) == 8 && offsetof(ZemoArticulation, adsr_high) == 14);

/// Head of a song file: section 0 the sequence, section 1 the sample bank (offsets from the file start).
struct ZemoContainerHeader {
    std::uint32_t section_count;
    std::uint32_t section_offsets[2];
};
static_assert(sizeof(ZemoContainerHeader) == 12);

/// Head of a song's sequence data; `channel_offsets` holds one self-relative u16 per set mask bit.
struct ZemoSongDescriptor {
    ZemoHeader header;
    std::uint32_t unused_10;
    std::int32_t match_value;
    std::uint8_t padding_18[8];
    std::int32_t channel_mask;
    std::int32_t voice_alloc_low_mask;
    std::int32_t static_voice_mask;
    std::uint32_t unused_2c;
    std::int32_t key_map_offset;
    std::int32_t note_table_offset;
    std::uint8_t padding_38[8];
    std::uint16_t channel_offsets[1];
};
static_assert(offsetof(ZemoSongDescriptor, match_value) == 20);
static_assert(offsetof(ZemoSongDescriptor, channel_mask) == 32);
static_assert(offsetof(ZemoSongDescriptor, key_map_offset) == 48 && offsetof(ZemoSongDescriptor, note_table_offset) == 52);
static_assert(offsetof(ZemoSongDescriptor, channel_offsets) == 64);
/// Bytes of a descriptor before its channel offsets.
constexpr std::uint32_t ZEMO_SONG_DESCRIPTOR_HEAD = 64;

/// One key range of a key map; a list ends where the next entry's `sustain_mode` is 0.
struct ZemoKeyMapEntry {
    std::uint8_t articulation;
    std::uint8_t key_low;
    std::uint8_t key_high;
    std::uint8_t attack_rate;
    std::uint8_t sustain_rate;
    std::uint8_t sustain_mode;
    std::uint8_t release_rate;
    std::uint8_t volume_scale;
};
static_assert(sizeof(ZemoKeyMapEntry) == 8);

/// Key-map entries above this value mean "no map"; the map starts 32 bytes into the area.
constexpr std::uint16_t ZEMO_KEY_MAP_NONE_ABOVE = 0x8000;
constexpr std::uint32_t ZEMO_KEY_MAP_LIST_BASE = 32;

/// One drum note, indexed by key number (octave x 12 + pitch class).
struct ZemoNoteArticulationSlot {
    std::uint8_t articulation;
    std::uint8_t key;
    std::uint8_t attack_rate;
    std::uint8_t sustain_rate;
    std::uint8_t sustain_mode;
    std::uint8_t release_rate;
    std::uint8_t volume_scale;
    std::uint8_t pan_and_reverb;  ///< bits 0-6 pan, bit 7 reverb on
};
static_assert(sizeof(ZemoNoteArticulationSlot) == 8);

/// One LFO waveform sample; (0, 0) followed by an s16 offset in samples is a loop marker.
using ZemoLfoSample = std::int16_t;

/// The effect set registered for a scene: program table, bank-key table and sequences after the header.
constexpr std::uint32_t ZEMO_SFX_SET_PROGRAMS = 16;
constexpr std::uint32_t ZEMO_SFX_SET_BANK_KEYS = 16 + 1536;
constexpr std::uint32_t ZEMO_SFX_SET_SEQUENCES = 16 + 2304;
/// Program numbers are taken modulo 1024.
constexpr std::uint32_t ZEMO_SFX_PROGRAM_MASK = 0x3FF;
/// A program's or list entry's sequence offset that means "no sequence".
constexpr std::uint16_t ZEMO_SFX_NO_SEQUENCE = 0xFFFF;

/// Head of an effect list carried with caller data; `entry_offsets` (one per entry, running past
/// this record when there are more than four) are relative to byte 32 of the list.
struct ZemoSfxListHeader {
    std::uint32_t magic;
    std::int32_t entry_count;
    std::int32_t bank_key;
    std::uint8_t reserved[4];
    std::int32_t entry_offsets[4];
};
static_assert(sizeof(ZemoSfxListHeader) == 32);
/// Bytes of an effect list before the entries its offsets point at.
constexpr std::uint32_t ZEMO_SFX_LIST_ENTRIES = 32;

/// Head of a streamed-sample program; the samples follow at byte 64.
struct ZemoXaProgramHeader {
    std::uint32_t magic;
    std::uint32_t key;
    std::uint8_t padding_08[8];
    std::uint32_t sample_size;
    std::uint32_t loop_offset;
    std::uint32_t flags;  ///< ZEMO_XA_STEREO, ZEMO_XA_LOOPED, ZEMO_XA_RING_FROM_FRAME
    std::uint16_t pitch;
    std::uint8_t padding_1e[2];
    std::uint32_t spu_addr;
    std::uint32_t right_offset;
    std::int32_t fade_in_ticks;
    std::uint8_t padding_2c[20];
};
static_assert(sizeof(ZemoXaProgramHeader) == 64);
static_assert(offsetof(ZemoXaProgramHeader, sample_size) == 16 && offsetof(ZemoXaProgramHeader, pitch) == 28);
static_assert(offsetof(ZemoXaProgramHeader, spu_addr) == 32 && offsetof(ZemoXaProgramHeader, fade_in_ticks) == 40);

constexpr std::uint32_t ZEMO_XA_STEREO = 1u << 0;
constexpr std::uint32_t ZEMO_XA_LOOPED = 1u << 1;
constexpr std::uint32_t ZEMO_XA_RING_FROM_FRAME = 1u << 24;

/// One 4096-byte block of a streamed ring.
struct ZemoXaRingBlock {
    std::uint8_t padding_000[128];
    ZemoXaProgramHeader header;
    std::uint8_t padding_0c0[16];
    std::uint8_t samples[3888];
};
static_assert(sizeof(ZemoXaRingBlock) == 4096);
static_assert(offsetof(ZemoXaRingBlock, header) == 128 && offsetof(ZemoXaRingBlock, samples) == 208);

// Helpers over the formats.

/// 0 when the block starts with "ZEMO", else the non-zero difference of the first word from it.
std::int32_t zemo_check_magic(const void* block);
/// The bank key of a block: the little-endian word at byte 4.
std::uint32_t zemo_bank_key(const void* block);
/// The address a self-relative offset stored at `field` points to.
const std::uint8_t* zemo_self_relative(const void* field, std::int32_t offset);
/// The byte code of `channel` (0-31), or null when its bit of `channel_mask` is clear.
const std::uint8_t* zemo_song_channel_data(const ZemoSongDescriptor* song, int channel);
/// The key-map area of a song, or null when its offset is 0.
const std::uint8_t* zemo_song_key_map_area(const ZemoSongDescriptor* song);
/// The drum note table of a song, or null when its offset is 0.
const ZemoNoteArticulationSlot* zemo_song_note_table(const ZemoSongDescriptor* song);
/// Map `map` of a key-map area, or null when its entry is above 0x8000.
const ZemoKeyMapEntry* zemo_key_map_at(const std::uint8_t* area, int map);
/// The envelope-word-2 mode bits of a sustain-mode code: 3 -> 0x4000, 5 -> 0x8000, 7 -> 0xC000, else 0.
std::uint16_t zemo_sustain_mode_bits(std::uint8_t code);
