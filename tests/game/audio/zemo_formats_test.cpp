// The sound data formats' helpers on synthetic blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_formats.h"

namespace {

// A view into the vector's bytes, not a copy: it is valid only while the vector lives and is not
// resized.
const ZemoSongDescriptor* descriptor(const std::vector<std::uint8_t>& data) {
    return reinterpret_cast<const ZemoSongDescriptor*>(data.data());
}

TEST(ZemoFormatsTest, MagicCheckAndBankKey) {
    // After the four magic bytes come two little-endian halves: 34 12 is 0x1234, the low half of
    // the key, and 78 56 is 0x5678, the high half.
    std::vector<std::uint8_t> block = {'Z', 'E', 'M', 'O', 0x34, 0x12, 0x78, 0x56};
    EXPECT_EQ(zemo_check_magic(block.data()), 0);
    EXPECT_EQ(zemo_bank_key(block.data()), 0x56781234u);
    block[3] = 'P';
    EXPECT_NE(zemo_check_magic(block.data()), 0);
    EXPECT_NE(zemo_check_magic(nullptr), 0);
}

// Mask 0b101: channel 0 takes the first offset entry and channel 2 the second; channel 1 has none.
TEST(ZemoFormatsTest, EachSetChannelBitConsumesOneOffsetEntry) {
    zemo_test::SongBuilder builder(7);
    // Channel 31 is the highest mask bit and takes the third entry. Channel 32 lies past the mask
    // and must give null instead of reading on.
    builder.channel(0, {0x10, 0xA0}).channel(2, {0x20, 0xA0}).channel(31, {0x30, 0xA0});
    const std::vector<std::uint8_t> data = builder.build();
    const ZemoSongDescriptor* song = descriptor(data);
    EXPECT_EQ(zemo_song_channel_data(song, 0), data.data() + builder.channel_offset(0));
    EXPECT_EQ(zemo_song_channel_data(song, 1), nullptr);
    EXPECT_EQ(zemo_song_channel_data(song, 2), data.data() + builder.channel_offset(2));
    EXPECT_EQ(*zemo_song_channel_data(song, 2), 0x20);
    EXPECT_EQ(*zemo_song_channel_data(song, 31), 0x30);
    EXPECT_EQ(zemo_song_channel_data(song, 32), nullptr);
}

TEST(ZemoFormatsTest, KeyMapAreaAndNoteTableAreSelfRelativeOrAbsent) {
    // With neither part added, both lookups must report null and not an address inside the song.
    const std::vector<std::uint8_t> bare = zemo_test::SongBuilder(1).channel(0, {0xA0}).build();
    EXPECT_EQ(zemo_song_key_map_area(descriptor(bare)), nullptr);
    EXPECT_EQ(zemo_song_note_table(descriptor(bare)), nullptr);

    // 32 bytes of map offsets come first and the maps follow. The 9 at byte 32 is a marker:
    // finding it there shows that the returned pointer is the area's first byte.
    std::vector<std::uint8_t> area(40, 0);
    area[0] = 0x00;  // map 0 at byte 32
    area[32] = 9;
    const ZemoNoteArticulationSlot drum{5, 60, 1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> data = zemo_test::SongBuilder(1).channel(0, {0xA0}).key_map_area(area).note_table({drum}).build();
    const std::uint8_t* found = zemo_song_key_map_area(descriptor(data));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found[32], 9);
    const ZemoNoteArticulationSlot* notes = zemo_song_note_table(descriptor(data));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes[0].key, 60);
}

// 0x8000 is still a map; only values above it mean none.
TEST(ZemoFormatsTest, KeyMapEntriesUpTo0x8000AreMaps) {
    struct Case {
        std::uint16_t entry;
        bool is_map;
    };
    for (const Case c : {Case{0, true}, Case{8, true}, Case{0x8000, true}, Case{0x8001, false}, Case{0xFFFF, false}}) {
        // The entry under test is map 1, in bytes 2 and 3 with the low byte first. Its offset
        // counts from the end of the 32-byte table, so entry 8 means byte 40.
        std::uint8_t area[4] = {0, 0, static_cast<std::uint8_t>(c.entry), static_cast<std::uint8_t>(c.entry >> 8)};
        const ZemoKeyMapEntry* map = zemo_key_map_at(area, 1);
        EXPECT_EQ(map != nullptr, c.is_map) << c.entry;
        if (map) {
            // Compared as addresses: the map lies past this four-byte area.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(map) - reinterpret_cast<std::uintptr_t>(area), 32u + c.entry);
        }
    }
}

TEST(ZemoFormatsTest, SustainModeCodes) {
    // Odd codes put code >> 1 in the top two bits: 5 >> 1 = 2, and 2 << 14 = 0x8000. Even codes
    // give 0.
    const std::uint16_t expected[8] = {0, 0, 0, 0x4000, 0, 0x8000, 0, 0xC000};
    for (std::uint8_t code = 0; code < 8; ++code) EXPECT_EQ(zemo_sustain_mode_bits(code), expected[code]) << int{code};
    // Codes past 7 are not masked down: the low three bits of 0xFF alone would give 0xC000.
    EXPECT_EQ(zemo_sustain_mode_bits(0xFF), 0);
}

}  // namespace
