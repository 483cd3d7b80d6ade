/*
 * Holds the synthetic data builders and the driver reset to byte offsets worked out by hand, so a
 * layout mistake shows up here before it misleads a sequencer or voice test. The builder tests
 * read the returned byte vectors through two little-endian helpers and set no driver state. The
 * last test works on the driver's globals, and it needs FakeTables to leave its scope before the
 * restored table is read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/audio/zemo_test_support.h"

namespace {

// Joins single bytes, so `at` may be odd; at + 1 must lie inside the vector, since the index is
// not range-checked.
std::uint16_t u16(const std::vector<std::uint8_t>& v, std::size_t at) {
    return static_cast<std::uint16_t>(v[at] | v[at + 1] << 8);
}
std::uint32_t u32(const std::vector<std::uint8_t>& v, std::size_t at) {
    return u16(v, at) | static_cast<std::uint32_t>(u16(v, at + 2)) << 16;
}

TEST(ZemoSupportTest, SongChannelOffsetsAreSelfRelativeAndSkipUnusedChannels) {
    zemo_test::SongBuilder song(7);
    song.channel(5, {0xA1, 0x00}).channel(0, {0x10}).key_map_area(std::vector<std::uint8_t>(40, 0)).note_table({{}});
    const std::vector<std::uint8_t> data = song.build();
    ASSERT_EQ(data.size() % 4, 0u);
    EXPECT_EQ(u32(data, 0), ZEMO_MAGIC);
    EXPECT_EQ(u16(data, 4), 7);
    EXPECT_EQ(u32(data, 32), (1u << 0) | (1u << 5));
    // One entry per set bit, lowest channel first, each relative to its own address.
    EXPECT_EQ(64u + u16(data, 64), song.channel_offset(0));
    EXPECT_EQ(66u + u16(data, 66), song.channel_offset(5));
    EXPECT_EQ(data[song.channel_offset(0)], 0x10);
    EXPECT_EQ(data[song.channel_offset(5)], 0xA1);
    // Also self-relative: 64 descriptor bytes plus two 2-byte channel offsets put the key maps at
    // 68, and their 40 bytes put the note table at 108.
    EXPECT_EQ(48u + u32(data, 48), 68u);
    EXPECT_EQ(52u + u32(data, 52), 108u);
}

TEST(ZemoSupportTest, BankRecordsAndSamplesFollowTheHeader) {
    const std::vector<std::uint8_t> bank = zemo_test::make_bank(0x12345678, 0x43100, 128, {{0x10, 0x20, 0, 60, 1, 2}}, 8);
    ASSERT_EQ(bank.size(), 64u + 16u + 8u);
    EXPECT_EQ(u32(bank, 4), 0x12345678u);
    EXPECT_EQ(u32(bank, 28), 1u);
    EXPECT_EQ(u32(bank, 64 + 4), 0x20u);
    // 64 header bytes and one 16-byte record come first, so byte 80 is the first sample and holds
    // the default seed.
    EXPECT_EQ(bank[80], 1);
}

TEST(ZemoSupportTest, EffectSetAndListEntriesPointAtTheirSequences) {
    const std::vector<zemo_test::SfxProgram> programs = {{{0x11}, {}, 0x55}, {{0x22}, {0x33}, 0}};
    const std::vector<std::uint8_t> set = zemo_test::make_effect_set(programs);
    EXPECT_EQ(u16(set, ZEMO_SFX_SET_PROGRAMS + 2), ZEMO_SFX_NO_SEQUENCE);
    // A program takes 4 bytes of the table, so +6 is program 1's second offset.
    EXPECT_EQ(set[ZEMO_SFX_SET_SEQUENCES + u16(set, ZEMO_SFX_SET_PROGRAMS + 6)], 0x33);
    EXPECT_EQ(u16(set, ZEMO_SFX_SET_BANK_KEYS), 0x55);
    const std::vector<std::uint8_t> list = zemo_test::make_effect_list(programs, 9);
    EXPECT_EQ(u32(list, 4), 2u);
    // An entry opens with two u16 offsets, both counted from entry + 4.
    const std::size_t entry = ZEMO_SFX_LIST_ENTRIES + u32(list, 20);
    EXPECT_EQ(list[entry + 4 + u16(list, entry)], 0x22);
    EXPECT_EQ(list[entry + 4 + u16(list, entry + 2)], 0x33);
}

void fake_command(ZemoCommandParam* params) { params[0].value = 1; }

TEST(ZemoSupportTest, FakeTablesRestoreTheDiscTablesAndResetClearsTheDriver) {
    {
        // The block ends this object's life, so its destructor has restored the tables before the
        // check that follows.
        zemo_test::FakeTables tables;
        tables.command(16, fake_command);
        tables.opcode(0xC0, nullptr, 3);
        EXPECT_EQ(g_zemo_command_handlers[16], reinterpret_cast<SovUnitCode>(fake_command));
        // Opcode tables start at 0xA0: 0xC0 - 0xA0 = 0x20.
        EXPECT_EQ(g_zemo_opcode_len_table[0x20], 3);
    }
    EXPECT_EQ(g_zemo_command_handlers[16], nullptr);
    g_zemo_seq_channels[3].voice = 5;
    g_zemo_sfx_control.active_mask = 1u << 12;
    sov_native_spu_registers[0x188] = 1;
    zemo_test::reset_driver();
    EXPECT_EQ(g_zemo_seq_channels[3].voice, 0u);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 0u);
    EXPECT_EQ(zemo_test::register_image()[0x188 / 2], 0);
    EXPECT_EQ(g_zemo_seq_channel0, &g_zemo_seq_master_state);
    EXPECT_EQ(g_zemo_seq_channels_base, g_zemo_seq_channels);
}

}  // namespace
