/*
 * Plays small built songs through the driver's command calls and checks the global state left by
 * starting, pausing, resuming, suspending, switching and stopping them. The calls reach handlers
 * that the fixture puts in the command table, and the results show in the primary song state, the
 * channel array, the suspended song slot and the register image. No test runs a driver tick, so
 * the values seen are those the commands themselves left. Song bytes have to stay in memory while
 * a test uses them, because the driver keeps pointers into them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/audio/zemo_b_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_extents.h"

namespace {

// The tables member is built before SetUp runs, so the handlers go into emptied tables, and its
// destructor puts the real ones back after the test. reset_driver leaves the handler tables alone,
// so calling it later loses nothing.
class ZemoSongControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_b_fakes::reset();
        tables.command(ZEMO_CMD_PLAY_SONG, zemo_seq_reload_song);
        tables.command(ZEMO_CMD_PLAY_SONG_WITH_TICKS, zemo_seq_reload_song_with_ticks);
        tables.command(ZEMO_CMD_START_SONG_CHANNELS, zemo_seq_start_loaded_song);
        tables.command(ZEMO_CMD_SWITCH_SONG, zemo_seq_switch_song);
        tables.command(ZEMO_CMD_STOP_SONG, zemo_seq_stop_song_by_key);
        tables.command(ZEMO_CMD_STOP_ALL_SONGS, zemo_seq_stop_all_songs);
        tables.command(ZEMO_CMD_SUSPEND_SONG, zemo_seq_suspend_song);
        tables.command(ZEMO_CMD_PAUSE_SONG, zemo_seq_silence_unused_voices_and_pause);
        tables.command(ZEMO_CMD_RESUME_SONG, zemo_seq_resume_and_apply_pending_voices);
        tables.command(ZEMO_CMD_SET_MASTER_TEMPO_MODIFIER, zemo_master_set_tempo_modifier);
        tables.command(ZEMO_CMD_SET_SONG_VOLUME, zemo_seq_set_master_volume);
        // Each channel's code starts with a different byte, 0x01 to 0x04, so the byte under a
        // cursor tells whose code it points at.
        song = zemo_test::SongBuilder(0x31)
                   .channel(0, {0x01, 0xA0})
                   .channel(1, {0x02, 0xA0})
                   .channel(2, {0x03, 0xA0})
                   .channel(3, {0x04, 0xA0})
                   .static_mask(1 << 3)
                   .key_map_area(std::vector<std::uint8_t>(40, 0))
                   .build();
    }

    static ZemoSongState& primary(void) { return g_zemo_seq_master_state; }

    zemo_test::FakeTables tables;
    // Held by the fixture because channel cursors point into this buffer until the test ends.
    std::vector<std::uint8_t> song;
};

// 6 is binary 110, yet channels 0 to 2 start (binary 111), so the argument does not become the
// active mask unchanged.
TEST_F(ZemoSongControlTest, StartMaskZeroStartsEveryChannelAndSixStartsTheFirstThree) {
    EXPECT_EQ(zemo_start_song_channels(song.data(), 0), 0x31);
    EXPECT_EQ(primary().masks.active_mask, 0xFu);
    EXPECT_EQ(primary().song_id, 0x31);
    EXPECT_EQ(primary().tempo, 0xFFFF0000u);
    EXPECT_EQ(primary().tempo_acc, 1u);
    const ZemoChannelState& c1 = g_zemo_seq_channels[1];
    EXPECT_EQ(*c1.seq_cursor, 0x02);
    EXPECT_EQ(c1.note_ticks, 4);
    EXPECT_EQ(c1.gate_ticks, 2);
    EXPECT_EQ(c1.volume, 0x7F00);
    EXPECT_EQ(c1.expression, 0x3FFF0000);
    EXPECT_EQ(c1.pan, 0x8000);
    EXPECT_EQ(c1.flags, ZEMO_CHANNEL_FULL_GATE);
    EXPECT_EQ(g_zemo_seq_channels[3].flags, 0);  // static channels start without full gate
    EXPECT_EQ(c1.voice, ZEMO_VOICE_NONE);
    EXPECT_NE(primary().key_map_base, nullptr);

    // Clears what the first start left, so the 0x7 below can come only from the second start and
    // not from channels still marked active.
    primary().song_id = 0;
    primary().masks.active_mask = 0;
    zemo_start_song_channels(song.data(), 6);
    EXPECT_EQ(primary().masks.active_mask, 0x7u);
    // A channel left out of the start still gets defined state: the silent sequence, tick counts
    // of 3 and 1 instead of 4 and 2, and 5 in the release bits.
    const ZemoChannelState& skipped = g_zemo_seq_channels[3];
    EXPECT_EQ(skipped.seq_cursor, g_zemo_silent_sequence);
    EXPECT_EQ(skipped.note_ticks, 3);
    EXPECT_EQ(skipped.gate_ticks, 1);
    EXPECT_EQ(skipped.spu_adsr_high & 0x3F, 5);
    EXPECT_EQ(*g_zemo_seq_channels[2].seq_cursor, 0x03);  // channel 3's entry does not shift channel 2
}

// The game declares the bytes it loaded: a song whose channel table runs past them plays no
// channel, and a channel whose byte code starts past them reads the end at once.
TEST_F(ZemoSongControlTest, SongPastItsDeclaredDataPlaysWhatLiesInside) {
    zemo_test::SongBuilder builder(0x31);
    builder.channel(0, {0x01, 0xA0}).channel(1, {0x02, 0xA0}).key_map_area(std::vector<std::uint8_t>(40, 0));
    const std::vector<std::uint8_t> data = builder.build();
    // Two channels need a four-byte offset table, so head + 3 cuts off the high byte of the second
    // entry. Channel 0 does not start either, although its own entry is whole.
    sov_native_zemo_declare_data(data.data(), data.size(), ZEMO_SONG_DESCRIPTOR_HEAD + 3);
    zemo_start_song_channels(data.data(), 0);
    EXPECT_EQ(primary().masks.active_mask, 0u) << "the second channel offset is cut";
    EXPECT_EQ(primary().key_map_base, nullptr);

    // Channel 1's offset is where channel 0's code ends, so channel 0 lies inside the declared
    // size and channel 1's code just outside. That code really begins with 0x02, so reading 0xA0
    // shows the end was supplied in its place.
    sov_native_zemo_declare_data(data.data(), data.size(), builder.channel_offset(1));
    primary().song_id = 0;
    zemo_start_song_channels(data.data(), 0);
    EXPECT_EQ(primary().masks.active_mask, 0x3u);
    const ZemoChannelState& first = g_zemo_seq_channels[0];
    const ZemoChannelState& second = g_zemo_seq_channels[1];
    EXPECT_EQ(zemo_code_byte(&first, first.seq_cursor), 0x01);
    EXPECT_EQ(zemo_code_byte(&second, second.seq_cursor), 0xA0) << "its code lies past the loaded song";
    // Takes the declaration back before the vector is freed: reset_driver does not touch it, and a
    // later buffer may get the same address.
    sov_native_zemo_declare_data(data.data(), 0, 0);
}

// A start with no song data (a command slot re-pointed at the start) plays no channel.
TEST_F(ZemoSongControlTest, StartWithNoSongDataPlaysNoChannel) {
    zemo_seq_start_song(nullptr, 0);
    EXPECT_EQ(primary().masks.active_mask, 0u);
}

TEST_F(ZemoSongControlTest, PlayWithTicksFastForwardsOneMeasureLessThanAsked) {
    // The pending count is the request less one, held at zero: 3 gives 2, while 0, 1 and -4 give
    // 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 0}, {3, 2}, {-4, 0}};
    for (const auto& [measures, skipped] : cases) {
        primary().song_id = 0;
        zemo_play_song_with_ticks(song.data(), measures);
        EXPECT_EQ(g_zemo_seq_pending_ticks, skipped) << measures;
    }
}

// While songs are paused, a start puts its channels in parked_mask and leaves active_mask empty.
// Resume moves the 0xF from one mask to the other and flags the channels for an update.
TEST_F(ZemoSongControlTest, SongStartedWhilePausedWaitsForResume) {
    zemo_pause_audio(ZEMO_AUDIO_ALL);
    EXPECT_NE(g_zemo_driver_mode_flags & ZEMO_MODE_SONGS_PAUSED, 0u);
    zemo_play_song(song.data());
    EXPECT_EQ(primary().masks.active_mask, 0u);
    EXPECT_EQ(static_cast<std::uint32_t>(primary().parked_mask), 0xFu);
    zemo_resume_audio(ZEMO_AUDIO_ALL);
    EXPECT_EQ(primary().masks.active_mask, 0xFu);
    EXPECT_EQ(primary().parked_mask, 0);
    EXPECT_EQ(g_zemo_seq_channels[0].update_flags & ZEMO_UPDATE_RESUME, ZEMO_UPDATE_RESUME);
    EXPECT_EQ(g_zemo_driver_mode_flags & ZEMO_MODE_SONGS_PAUSED, 0u);
}

TEST_F(ZemoSongControlTest, PauseSilencesVoicesOutsideTheReservedSet) {
    zemo_play_song(song.data());
    // Marks voice 20 as used by an effect, which voice 4 is not. Both get a nonzero pitch, so the
    // one that pause clears stands out.
    g_zemo_sfx_control.active_mask = 1u << 20;
    zemo_spu_voice_registers(4)->pitch = 0x1000;
    zemo_spu_voice_registers(20)->pitch = 0x1000;
    zemo_pause_audio(ZEMO_AUDIO_SONG);
    EXPECT_EQ(zemo_spu_voice_registers(4)->pitch, 0);
    EXPECT_EQ(zemo_spu_voice_registers(20)->pitch, 0x1000);
    EXPECT_EQ(static_cast<std::uint32_t>(primary().parked_mask), 0xFu);
}

TEST_F(ZemoSongControlTest, TempoModifierIsASignedByteAtBits16To23) {
    // As a signed byte 255 is -1, and -1 shifted up 16 bits is 0xFFFF0000. 127 stays positive and
    // gives 0x7F0000.
    zemo_set_master_tempo_modifier(255);
    EXPECT_EQ(g_zemo_master_tempo_modifier_acc, 0xFFFF0000u);  // bits 16-23: 255, 1/256 slower
    zemo_set_master_tempo_modifier(127);
    EXPECT_EQ(g_zemo_master_tempo_modifier_acc, 0x7F0000u);
}

TEST_F(ZemoSongControlTest, SuspendedSongResumesFromAFreshCopyWithEveryPointerMoved) {
    zemo_play_song(song.data());
    // Saved as an offset because playing the second song overwrites the primary state.
    const std::ptrdiff_t key_maps_at = primary().key_map_base - song.data();
    // A reference to the live slot, not a copy, so after the resume it reads the restored channel.
    ZemoChannelState& c = g_zemo_seq_channels[1];
    // The offsets all differ, so a pointer restored into the wrong field is noticed.
    c.seq_cursor = song.data() + 70;
    c.loop_cursor[2] = song.data() + 72;
    c.return_cursor = song.data() + 74;
    c.key_map = reinterpret_cast<const ZemoKeyMapEntry*>(song.data() + 100);
    c.note_ticks = 5;
    primary().note_on_mask = 0x2;
    primary().masks.active_mask = 0x7;  // channel 3 has ended
    zemo_suspend_song();
    EXPECT_EQ(g_zemo_suspended_song.song_id, 0x31);

    zemo_play_song(zemo_test::SongBuilder(0x40).channel(0, {0xA0}).build().data());
    EXPECT_EQ(primary().song_id, 0x40);
    // The same bytes at another address. The id 0x31 matches the suspended song, so playing the
    // copy continues it, and a pointer that was not moved would still point into the first buffer.
    const std::vector<std::uint8_t> copy = song;
    EXPECT_EQ(zemo_play_song(copy.data()), 0x31);
    EXPECT_EQ(primary().song_id, 0x31);
    EXPECT_EQ(primary().song_data, copy.data());
    EXPECT_EQ(primary().key_map_base, copy.data() + key_maps_at);
    EXPECT_EQ(c.seq_cursor, copy.data() + 70);
    EXPECT_EQ(c.loop_cursor[2], copy.data() + 72);
    EXPECT_EQ(c.return_cursor, copy.data() + 74);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(c.key_map), copy.data() + 100);
    // The channel had 5 ticks left at the suspend, and the resume adds two.
    EXPECT_EQ(c.note_ticks, 7);
    EXPECT_EQ(c.update_flags & 0x1FF93, 0x1FF93);
    EXPECT_EQ(g_zemo_seq_channels[3].seq_cursor, g_zemo_silent_sequence);
    // Channel 1 had a note on at the suspend (bit 1 of note_on_mask), so the resume asks for it to
    // be keyed on again.
    EXPECT_EQ(primary().masks.key_on_mask, 0x2u);
    EXPECT_EQ(g_zemo_suspended_song.song_id, 0);
}

TEST_F(ZemoSongControlTest, StopReleasesOwnedVoicesLinearlyAndRunsChannelsOut) {
    zemo_play_song(song.data());
    g_zemo_voice_owners[6] = &primary();
    // Starting from all ones shows which bits the stop changes: the low six go from 0x3F to 5, a
    // linear release at rate 5, and the upper ten stay set, giving 0xFFC5.
    zemo_spu_voice_registers(6)->adsr_high = 0xFFFF;
    EXPECT_EQ(zemo_stop_song(0x99), 0);
    EXPECT_EQ(primary().song_id, 0x31);  // another key: nothing
    zemo_stop_song(0x31);
    EXPECT_EQ(primary().song_id, 0);
    EXPECT_EQ(primary().key_off_mask, 0xFFFFFFFFu);
    EXPECT_EQ(g_zemo_seq_channels[0].seq_cursor, g_zemo_silent_sequence);
    EXPECT_EQ(g_zemo_voice_owners[6], nullptr);
    EXPECT_EQ(zemo_spu_voice_registers(6)->adsr_high, 0xFFC5);
}

TEST_F(ZemoSongControlTest, SwitchKeepsTheOldSongPlayingAsTheSecondary) {
    zemo_play_song(song.data());
    const std::vector<std::uint8_t> next = zemo_test::SongBuilder(0x50).channel(0, {0xA0}).build();
    // The volume lands in the upper half of a 32-bit value, so 100 is stored as 100 << 16.
    zemo_switch_song(next.data(), 100);
    ASSERT_EQ(g_zemo_seq_channel1, &g_zemo_suspended_song);
    EXPECT_EQ(g_zemo_pending_channels, g_zemo_suspended_channels);
    EXPECT_EQ(g_zemo_suspended_song.song_id, 0x31);
    EXPECT_EQ(g_zemo_suspended_song.masks.active_mask, 0xFu);
    EXPECT_EQ(primary().song_id, 0x50);
    EXPECT_EQ(primary().volume, 100 << 16);

    zemo_stop_song(0x31);  // a key names the secondary too
    EXPECT_EQ(g_zemo_suspended_song.song_id, 0);
    EXPECT_EQ(g_zemo_suspended_song.key_off_mask, 0xFFFFFFFFu);
}

}  // namespace
