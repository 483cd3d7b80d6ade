/*
 * Checks the field's sound code against disc files built in memory and a driver that records its
 * calls. A test stores bytes under a disc index, runs a loader, then compares the recorded calls,
 * the bytes copied and the first byte of the effect last played. The builders put marks in those
 * bytes so that a result shows which table or effect it came from. Loads must come before plays,
 * and a streamed sector must be filled before the next update. Tables, stream state and the record
 * are global, so each test starts by resetting them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/ps1_memory.h"
#include "field/field_sound_log.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_state.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_session.h"

namespace {

using ::testing::ElementsAre;
using sound_log::entries;
using sound_log::state;

// Grows the buffer just enough to hold the word and leaves other bytes alone, so a head can be
// written before its contents exist.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    std::memcpy(&bytes[at], &value, 4);
}

// An effect table of `effects` effects of `effect_bytes` each (n = effects + 1 offsets), then a
// bank whose first byte is `bank_mark`.
std::vector<std::uint8_t> effect_table(std::uint32_t effects, std::uint32_t effect_bytes, std::uint8_t bank_mark) {
    // The extra offset marks the end of the last effect, which is also where the bank begins. For
    // 2 effects of 8 bytes, n is 3 and the head 16 bytes; the offsets are 16, 24 and 32, and the
    // bank starts at 32.
    const std::uint32_t n = effects + 1;
    const std::uint32_t head = 4 * (n + 1);
    std::vector<std::uint8_t> t(head + effects * effect_bytes, 0);
    put32(t, 0, n);
    for (std::uint32_t i = 0; i < effects; ++i) {
        put32(t, 4 * (i + 1), head + i * effect_bytes);
        // Marks the effect with its number, so the first byte handed to the driver tells which
        // effect was played: 0xE1 is effect 1.
        t[head + i * effect_bytes] = static_cast<std::uint8_t>(0xE0 + i);
    }
    put32(t, 4 * n, static_cast<std::uint32_t>(t.size()));
    t.push_back(bank_mark);
    // Pads the bank to 16 bytes including its mark.
    t.resize(t.size() + 15, 0);
    return t;
}

// An effect set of the given entries.
std::vector<std::uint8_t> effect_set(const std::vector<std::vector<std::uint8_t>>& tables) {
    std::vector<std::uint8_t> set;
    put32(set, 0, static_cast<std::uint32_t>(tables.size()));
    std::size_t at = 4 + 4 * tables.size();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        put32(set, 4 + 4 * i, static_cast<std::uint32_t>(at));
        // On the first pass this reserves the whole head, whose later offsets are filled in as the
        // loop reaches them. After that the size already equals the offset and nothing changes.
        set.resize(at);
        set.insert(set.end(), tables[i].begin(), tables[i].end());
        at = set.size();
    }
    return set;
}

std::vector<std::uint8_t> song_container(std::uint32_t song_bytes, std::uint32_t bank_bytes) {
    std::vector<std::uint8_t> c(12 + song_bytes + bank_bytes);
    // Gives neighbouring bytes different values, in a pattern that repeats after 256 bytes, so
    // misplaced copies show up in comparisons. The three head words then overwrite the first 12
    // bytes.
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<std::uint8_t>(i * 7 + 3);
    put32(c, 0, 2);
    put32(c, 4, 12);
    // The bank has no length of its own: it runs from this offset to the end of the file.
    put32(c, 8, 12 + song_bytes);
    return c;
}

class FieldAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound_log::reset();
        // Static because the global pointer to it outlives a single test. The contents are not
        // cleared between tests.
        static std::vector<std::uint8_t> cd_buffer(0x10000);
        g_field_cd_buffer = cd_buffer.data();
        std::memset(&g_field_sfx_tables, 0, sizeof g_field_sfx_tables);
        std::memset(g_field_sound_tables, 0, sizeof g_field_sound_tables);
        std::memset(g_field_sfx_set_uses_slots, 0, sizeof g_field_sfx_set_uses_slots);
        // This is the 90 in the recorded song volume calls.
        g_field_song_volume = 90;
        // A stream left active by an earlier test would make the next start be ignored.
        field_reset_music_stream();
    }
    // The first byte of the effect data each play handed to the driver.
    static int played_mark(void) { return *static_cast<const std::uint8_t*>(state().last_effect_data); }
};

TEST_F(FieldAudioTest, EffectTableOfThreeOffsetsPlaysEffectsZeroAndOne) {
    // Effect set 4 is found at disc index 81 + 4.
    state().disc[81 + 4] = effect_set({effect_table(2, 8, 0xB0)});
    field_load_sfx_tables(4);
    // 176 is 0xB0, the mark at the start of the bank, so the upload began at the table's end
    // offset.
    EXPECT_THAT(entries("upload_bank"), ElementsAre("upload_bank 176 1"));
    // Copied tables begin after a 12-byte head, so this is the first one.
    EXPECT_EQ(g_field_sfx_tables.active_table_offset, 12);
    // The driver may read the set file as read and the table as copied (a head of 4 offsets and two
    // 8-byte effects), no further.
    EXPECT_EQ(sov_native_zemo_loaded_bytes(g_field_cd_buffer, 0), state().disc[81 + 4].size());
    EXPECT_EQ(sov_native_zemo_loaded_bytes(&g_field_sfx_tables, 0), 12u + 4 * 4 + 2 * 8);

    field_play_set_sfx(0, 64, 0, 1);
    EXPECT_EQ(played_mark(), 0xE0);
    field_play_set_sfx_group0(1, 32, 0);
    EXPECT_EQ(played_mark(), 0xE1);
    state().calls.clear();
    // The table has three offsets but two effects: number 2 is the end offset and must not be
    // played as data. The call after it names a valid effect and is refused for its last argument,
    // 8.
    field_play_set_sfx_group0(2, 32, 0);
    field_play_set_sfx(0, 32, 0, 8);
    EXPECT_TRUE(entries("effect_data").empty());
}

TEST_F(FieldAudioTest, VoiceGroupTakesTheFirstFreeVoiceOrDropsTheEffect) {
    const std::uint8_t data[4] = {1, 2, 3, 4};
    // Voices 0 and 1 are busy, so the effect goes to voice 2, recorded as mask 4. With all three
    // busy the next play leaves no record.
    state().busy_voices = 0b011;
    field_play_in_voice_group(data, 128, 0);
    state().busy_voices = 0b111;
    field_play_in_voice_group(data, 128, 0);
    state().busy_voices = 0;
    // A group has three voices, so group 7 starts at voice 21, mask 2097152, and ends at 23, the
    // last the hardware has. Group 8 would begin beyond it and is dropped.
    field_play_in_voice_group(data, 128, 7);
    field_play_sfx_buffer(reinterpret_cast<ZemoHeader*>(const_cast<std::uint8_t*>(data)), 128, 8);
    EXPECT_THAT(entries("effect_data"), ElementsAre("effect_data 4 128 127", "effect_data 2097152 128 127"));
}

TEST_F(FieldAudioTest, SetWithBankSlotsCopiesTablesUntilTheBufferIsFull) {
    g_field_sfx_set_uses_slots[3] = 1;
    // Each table is 3,000-odd bytes: two fit the 8,180 bytes, the third is dropped.
    state().disc[81 + 3] = effect_set({effect_table(2, 1500, 0xA0), effect_table(2, 1500, 0xA1), effect_table(2, 1500, 0xA2)});
    field_load_sfx_tables(3);
    // 160 and 161 are the bank marks 0xA0 and 0xA1. The table that didn't fit has no bank uploaded
    // either.
    EXPECT_THAT(entries("upper_slot"), ElementsAre("upper_slot 160 0 1", "upper_slot 161 1 1"));
    EXPECT_TRUE(entries("upload_bank").empty());
    // 16 bytes of head and 3,000 of effects make 3,016 per table. Two take 6,032 of the 8,180
    // bytes; a third would need 9,048.
    const std::uint32_t first = 4 * 4 + 2 * 1500;
    // The table copied last is the active one, at 12 + 3,016 = 3,028.
    EXPECT_EQ(g_field_sfx_tables.active_table_offset, static_cast<std::int32_t>(12 + first));
    EXPECT_EQ(sov_native_zemo_loaded_bytes(&g_field_sfx_tables, 0), 12u + 2 * first) << "the two tables copied";
    field_play_set_sfx_group0(1, 0, 0);
    EXPECT_EQ(played_mark(), 0xE1);

    // -2 keeps the set, -1 empties it.
    field_load_sfx_tables(-2);
    EXPECT_NE(g_field_sfx_tables.active_table_offset, 0);
    field_load_sfx_tables(-1);
    EXPECT_EQ(g_field_sfx_tables.active_table_offset, 0);
}

TEST_F(FieldAudioTest, WeaponTablesPlayInTheirOwnGroupAndNeverPastTheirEffects) {
    // Weapon table 6 is a bare table at disc index 131 + 6, without the head of a set, and is
    // loaded into slot 1.
    state().disc[131 + 6] = effect_table(3, 16, 0xC6);
    field_load_weapon_sfx_table(1, 6);
    EXPECT_THAT(entries("bank_slot"), ElementsAre("bank_slot 198 1 1"));
    // A head of five words and three effects of 16 bytes come to 68. The bank goes to the driver
    // and isn't part of the copy.
    EXPECT_EQ(sov_native_zemo_loaded_bytes(g_field_sound_tables[1], 0), 4u * 5 + 3 * 16) << "the table copied";
    field_play_weapon_sfx(2, 10, 1);
    EXPECT_EQ(played_mark(), 0xE2);
    // The successful play above is recorded too and would hide whether the next three were
    // refused.
    state().calls.clear();
    field_play_weapon_sfx(3, 10, 1);  // n - 1: the table's end
    field_play_weapon_sfx(0, 10, 0);  // an empty slot
    field_play_weapon_sfx(0, 10, 2);
    EXPECT_TRUE(entries("effect_data").empty());
    EXPECT_THAT(entries("play"), ::testing::IsEmpty());
}

TEST_F(FieldAudioTest, SongLoadsCopyTheSequenceAndUploadTheBank) {
    state().disc[23 + 256] = song_container(100, 32);
    // Song 256 is the highest accepted; 257 must be refused before the disc is read.
    field_load_song(257, 0);
    EXPECT_TRUE(state().reads.empty());
    field_load_song(256, 1);
    EXPECT_THAT(state().reads, ElementsAre(23 + 256));
    // The copy ends where the bank begins: 100 bytes, not the 132 that follow the head.
    EXPECT_THAT(entries("copy_song"), ElementsAre("copy_song 100"));
    EXPECT_EQ(g_field_second_song[0], state().disc[23 + 256][12]);
    EXPECT_EQ(sov_native_zemo_loaded_bytes(g_field_second_song, 0), 100u) << "the song copied";
    EXPECT_EQ(entries("upload_bank").size(), 1u);

    // A head pointing past the bytes read loads nothing.
    std::vector<std::uint8_t> bad = song_container(100, 32);
    // The file is 144 bytes long, so a bank offset of 4,000 must be caught before the song's
    // length is worked out from it.
    put32(bad, 8, 4000);
    state().disc[23 + 1] = bad;
    state().calls.clear();
    field_load_song(1, 0);
    EXPECT_TRUE(state().calls.empty());
}

TEST_F(FieldAudioTest, SongHandlesAndSections) {
    field_play_song();
    EXPECT_THAT(state().calls, ElementsAre("play_song", "song_volume 5 90", "master_volume 0", "tempo 0"));
    std::uint32_t offset = 64;
    // The word after the count is section 0's offset, so section 2's is at byte 12; it places the
    // section at byte 64.
    std::memcpy(g_resident_song_buffer + 4 + 4 * 2, &offset, 4);
    // 9 stands for a started song. Both 0 and -1 leave handle 0 and skip the volume calls, while
    // the tempo is set in all three cases.
    for (const int answer : {0, -1, 9}) {
        state().calls.clear();
        state().song_handle = answer;
        // A value that none of the answers gives, so a handle left untouched would be noticed.
        g_field_song_handles[0] = 33;
        field_play_song_section(2, 0x30);
        EXPECT_EQ(g_field_song_handles[0], answer == -1 ? 0 : answer);
        if (answer == 9) EXPECT_THAT(state().calls, ElementsAre("start_channels 48", "song_volume 0 90", "master_volume 0", "tempo 0"));
        else EXPECT_THAT(state().calls, ElementsAre("start_channels 48", "tempo 0"));
    }
    g_field_song_handles[1] = 12;
    state().calls.clear();
    field_fade_song(1, 30, 0);
    // Song 2 has no handle to fade, and the expected calls hold no trace of it.
    field_fade_song(2, 30, 0);
    field_stop_second_song();
    field_stop_song();
    EXPECT_THAT(state().calls, ElementsAre("fade_song 12 30 0", "stop_song 12", "stop_song 0"));
}

// A section's offset and the section itself lie inside the song the buffer holds (the sound
// driver knows how much was loaded there); others start nothing.
TEST_F(FieldAudioTest, SectionsLieInsideTheLoadedSong) {
    std::uint32_t offset = 64;
    std::memcpy(g_resident_song_buffer + 4 + 4 * 2, &offset, 4);
    std::memcpy(g_resident_song_buffer + 4 + 4 * 40, &offset, 4);
    // Declares 128 loaded bytes. Section 40 has its offset word at byte 164, beyond them, though
    // the buffer holds a plausible value there; section 2 has its word at 12 and its start at 64,
    // both inside.
    sov_native_zemo_declare_data(g_resident_song_buffer, sizeof g_resident_song_buffer, 128);
    state().song_handle = 9;
    for (const int section : {40, 2}) {
        state().calls.clear();
        field_play_song_section(section, 0x30);
        EXPECT_EQ(state().calls.front(), section == 2 ? "start_channels 48" : "tempo 0") << section;
    }
    // The offset word at byte 12 is still inside, but a start of 64 now equals the length, and the
    // end itself doesn't count as inside.
    sov_native_zemo_declare_data(g_resident_song_buffer, sizeof g_resident_song_buffer, 64);
    state().calls.clear();
    field_play_song_section(2, 0x30);
    EXPECT_THAT(state().calls, ElementsAre("tempo 0")) << "the section would start at the song's end";
    // The declared length is kept by the driver beyond this test, so it is withdrawn.
    sov_native_zemo_declare_data(g_resident_song_buffer, 0, 0);
}

// Feeds the stream the sectors of `file` as the disc layer would, one per update, with the bank
// transfer finishing at once.
void stream(const std::vector<std::uint8_t>& file) {
    field_start_music_stream(3);
    for (std::uint32_t done = 0; done < file.size(); done += 2048) {
        auto* sector = static_cast<std::uint8_t*>(field_stream_sector_callback(done, static_cast<std::uint32_t>(file.size() - done)));
        // This check needs a function returning void, and on failure it leaves this helper, not
        // the test that called it.
        ASSERT_NE(sector, nullptr);
        std::memcpy(sector, file.data() + done, std::min<std::size_t>(2048, file.size() - done));
        EXPECT_EQ(field_stream_sector_callback(done + 2048, 0), nullptr);  // the sector is held
        // A sector may take several updates before it is released, as when it holds the song's end
        // and the bank's start. The limit of four keeps a stuck stream from looping for ever.
        for (int frame = 0; frame < 4 && g_field_stream_sector_ready != 0; ++frame) field_update_music_stream();
    }
}

TEST_F(FieldAudioTest, StreamedSongEndingInsideASectorSpillsTheRestIntoTheBank) {
    // Song of 3,000 bytes: sector 0 holds 2,036 of them, sector 1 the other 964 and 1,084 bank bytes.
    const std::vector<std::uint8_t> file = song_container(3000, 1084 + 2048 + 500);
    stream(file);
    EXPECT_EQ(g_field_stream_song_bytes, 3000u);
    EXPECT_EQ(0, std::memcmp(g_resident_song_buffer, file.data() + 12, 3000));
    // Stream 3 reads disc index 23 + 3.
    EXPECT_THAT(entries("music_queue"), ElementsAre("music_queue 26"));
    ASSERT_EQ(state().chunks.size(), 2u);
    // The first chunk joins the 1,084 bank bytes of sector 1 with 964 from sector 2 to make a full
    // 2,048. The 3,012 is the head plus the song.
    EXPECT_EQ(state().chunks[0], std::vector<std::uint8_t>(file.begin() + 3012, file.begin() + 3012 + 2048));
    // What remains of the 3,632 bank bytes is 1,584, sent as a short last chunk.
    EXPECT_EQ(state().chunks[1], std::vector<std::uint8_t>(file.begin() + 3012 + 2048, file.end()));
    EXPECT_EQ(entries("reset_transfer").size(), 1u);
    EXPECT_EQ(entries("play_song").size(), 1u);
    EXPECT_EQ(g_field_stream_resource, 0u);
}

TEST_F(FieldAudioTest, BankShorterThanASectorGoesUpAsOneLastChunkThenTheSongPlays) {
    // Head and song fill exactly two sectors, 12 + 4,084 = 4,096, so the bank starts on a sector
    // boundary and all 700 bytes of it are in the last sector.
    const std::vector<std::uint8_t> file = song_container(4084, 700);
    field_start_music_stream(0);
    for (std::uint32_t done = 0; done < 4096; done += 2048) {
        auto* sector = static_cast<std::uint8_t*>(field_stream_sector_callback(done, static_cast<std::uint32_t>(file.size() - done)));
        std::memcpy(sector, file.data() + done, 2048);
        // The update takes the sector in and frees the buffer; without it the next request would
        // get null.
        field_update_music_stream();
    }
    auto* last = static_cast<std::uint8_t*>(field_stream_sector_callback(4096, 700));
    std::memcpy(last, file.data() + 4096, 700);
    // The transfer is held busy, so the chunk is handed over but the stream has to wait in state
    // 4. The song must not start until its bank has arrived.
    state().transfer_state = 1;
    field_update_music_stream();
    EXPECT_EQ(g_field_stream_state, 4u);
    ASSERT_EQ(state().chunks.size(), 1u);
    EXPECT_EQ(state().chunks[0], std::vector<std::uint8_t>(file.begin() + 4096, file.end()));
    field_update_music_stream();
    EXPECT_TRUE(entries("play_song").empty());
    // Once the transfer is done, a single update starts the song and clears the resource, which
    // lets another stream begin.
    state().transfer_state = 0;
    field_update_music_stream();
    EXPECT_THAT(entries("play_song"), ElementsAre("play_song"));
    EXPECT_EQ(g_field_stream_resource, 0u);
    EXPECT_EQ(g_field_stream_sector_ready, 0u);
}

TEST_F(FieldAudioTest, StreamStartsOnceAndResetClearsIt) {
    field_start_music_stream(5);
    field_start_music_stream(6);
    // The second start came while the first was active and queued nothing: 28 is 23 + 5.
    EXPECT_THAT(entries("music_queue"), ElementsAre("music_queue 28"));
    EXPECT_EQ(g_field_stream_read_handle, 77u);
    field_reset_music_stream();
    EXPECT_EQ(g_field_stream_resource, 0u);
}

}  // namespace
