/*
 * Checks the host's music stream from start to finish: how it splits sectors into song and bank,
 * when it starts the song, which files it refuses and when the resident buffer may be overwritten.
 * Most tests write a file, run a body through `run_field` and compare the resident buffer and
 * `g_seen` with the file's own parts. A refused stream shows up as status -2 together with its
 * message on standard error. The driver's song and channel states are globals, so tests that set
 * them also reset them or point them at static objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "core/boundary.h"
#include "field/field_music.h"
#include "field/field_music_fakes.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_state.h"
#include "overlays/field/field_stream.h"

namespace music_test {
namespace {

using ::testing::HasSubstr;

std::vector<std::uint8_t> resident(std::size_t count) { return {g_resident_song_buffer, g_resident_song_buffer + count}; }

// Gives the bank the driver should receive when the file ends early: the bytes present, followed
// by zeros up to the declared length.
std::vector<std::uint8_t> with_zeros(std::vector<std::uint8_t> bytes, std::size_t zeros) {
    bytes.resize(bytes.size() + zeros, 0);
    return bytes;
}

// Starts music `index` and lets the stream run to its end.
void stream_whole(int index) {
    sov_sound_start_music_stream(index);
    sov_native_field_music_drain();
}

std::vector<std::int32_t> s_sound_events;
void observe(std::int32_t boundary, std::int32_t what, std::int32_t a, std::int32_t) {
    // Packs the event and its first argument into one number, so event 39 with argument 0 is
    // recorded as 39000. This stays unambiguous for arguments from 0 to 999.
    if (boundary == SOV_BOUNDARY_SOUND) s_sound_events.push_back(what * 1000 + a);
}

TEST_F(MusicTest, SongAndBankInOneSectorStartOnceTheBankTransferIsIdle) {
    // The file takes 12 + 256 + 736 = 1,004 bytes, so header, song and bank all arrive with the
    // first sector.
    const std::vector<std::uint8_t> file = music_file(256, 9, 2, 640, 0, 1);
    write_music(1, file);
    g_seen.transfer_after_upload = 1;
    std::string errors;
    EXPECT_EQ(run_field(
                  [&] {
                      sov_sound_start_music_stream(1);
                      frames(1);  // the only sector: song assembled, the whole bank as the final chunk
                      EXPECT_EQ(g_field_stream_state, 4u);
                      EXPECT_EQ(g_seen.chunks, std::vector<int>{static_cast<int>(bank_of(file).size())});
                      frames(2);  // the transfer is still busy
                      EXPECT_EQ(g_seen.songs_started, 0);
                      g_seen.transfer = 0;
                      frames(1);
                      EXPECT_EQ(g_seen.songs_started, 1);
                      frames(1);  // no longer in charge: the field's own step runs
                      EXPECT_EQ(g_seen.own_updates, 1);
                  },
                  &errors),
              0)
        << errors;
    EXPECT_EQ(g_seen.uploaded, bank_of(file));
    // `played` is a copy of 16,384 bytes of the buffer, of which only the first 256 belong to this
    // song.
    EXPECT_EQ(std::vector<std::uint8_t>(g_seen.played.begin(), g_seen.played.begin() + 256), song_of(file));
}

TEST_F(MusicTest, LongSongAndBankStreamThroughTheDrainWithTheLeftOutTailAsZeros) {
    // A song over three sectors and a bank of 9,728 bytes of which the file holds 48 fewer.
    const std::vector<std::uint8_t> file = music_file(5000, 3, 4, 9600, 48, 2);
    write_music(0, file);
    sov_native_boundary_set_observer(observe);
    s_sound_events.clear();
    std::string errors;
    EXPECT_EQ(run_field([&] { stream_whole(0); }, &errors),
              0)
        << errors;
    sov_native_boundary_set_observer(nullptr);
    EXPECT_EQ(g_seen.songs_started, 1);
    EXPECT_EQ(g_seen.uploaded, with_zeros(bank_of(file), 48));
    // The last chunk may have another size and is left out. Writing the bound as i + 1 also keeps
    // an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < g_seen.chunks.size(); ++i) EXPECT_EQ(g_seen.chunks[i], 2048) << i;
    EXPECT_EQ(resident(5000), song_of(file));
    EXPECT_EQ(g_zemo_driver_flags.upload_flags & ZEMO_UPLOAD_STREAMING, 0);
    // Stops the test here if fewer than two events came, since the next lines index the list.
    ASSERT_GE(s_sound_events.size(), 2u);
    EXPECT_EQ(s_sound_events[0], 39000);
    EXPECT_EQ(s_sound_events[1], 40000);
    EXPECT_EQ(g_field_stream_resource, 0u);
}

TEST_F(MusicTest, ContainerAndIndexLimits) {
    struct Case {
        const char* what;
        int index;
        std::vector<std::uint8_t> file;
        const char* stop;  // none: the song starts
    };
    std::vector<std::uint8_t> three_entries = music_file(64, 1, 0, 64, 0, 3);
    three_entries[0] = 3;
    std::vector<std::uint8_t> bank_magic = music_file(64, 1, 0, 64, 0, 3);
    bank_magic[12 + 64] = 'X';
    std::vector<std::uint8_t> tiny_song = music_file(64, 1, 0, 64, 0, 3);
    // Byte 6 of the song is the low byte of its length. The high byte is already 0, so the header
    // now says 63 while the song part still has 64 bytes.
    tiny_song[12 + 6] = 63;  // the header's length under 64
    // Several rows sit on either side of a limit: index 256 plays and 257 stops although its file
    // exists, and a song of 16,384 bytes plays where 16,388 stops. A missing bank tail is refused
    // when it is 8 bytes, or 16 bytes with 100 sample bytes, which is no multiple of 16; the test
    // above has 48 missing and plays. Leaving out 96 of 128 bank bytes keeps 32, half of the
    // 64-byte header.
    const Case cases[] = {
        {"index 256", 256, music_file(64, 1, 0, 64, 0, 3), nullptr},
        {"index 257", 257, music_file(64, 1, 0, 64, 0, 3), "music stream index"},
        {"song of 16,384 bytes", 0, music_file(16384, 1, 1, 128, 0, 4), nullptr},
        {"song of 16,388 bytes", 0, music_file(16388, 1, 1, 128, 0, 4), "music container offsets or song capacity"},
        {"three entries", 0, three_entries, "music container offsets or song capacity"},
        {"file of 8 bytes", 0, std::vector<std::uint8_t>(8, 0), "music container header truncated"},
        {"bank 8 bytes short", 0, music_file(64, 1, 0, 128, 8, 3), "music bank declared length"},
        {"bank 16 short, samples not whole blocks", 0, music_file(64, 1, 0, 100, 16, 3), "music bank declared length"},
        {"bank without magic", 0, bank_magic, "music bank declared length"},
        {"bank header cut", 0, music_file(64, 1, 0, 64, 96, 3), "music bank header truncated"},
        {"song header length", 0, tiny_song, "music song header length"},
    };
    for (const Case& c : cases) {
        // `SetUp` runs once for the whole table, so each case clears the record and the resident
        // buffer itself.
        reset_fakes();
        write_music(c.index, c.file);
        std::string errors;
        const int status = run_field([&] { stream_whole(c.index); }, &errors);
        if (c.stop) {
            EXPECT_EQ(status, -2) << c.what;
            // The newline is part of the match, so a longer message that merely begins with the
            // same words fails.
            EXPECT_THAT(errors, HasSubstr(std::string("[sov-native] FIELD stopped: ") + c.stop + "\n")) << c.what;
            EXPECT_EQ(g_seen.songs_started, 0) << c.what;
        } else {
            EXPECT_EQ(status, 0) << c.what << errors;
            EXPECT_EQ(g_seen.songs_started, 1) << c.what;
            EXPECT_EQ(g_seen.uploaded, bank_of(c.file)) << c.what;
        }
        // A stop can leave a stream half done, and a start is ignored while one runs, so the next
        // case needs both resets.
        sov_sound_reset_music_stream();
        cdrom_reset();
    }
}

TEST_F(MusicTest, SameIdMayReplaceOnlyAnIdenticalSongStillPlaying) {
    const std::vector<std::uint8_t> file = music_file(512, 42, 0, 64, 0, 5);
    std::vector<std::uint8_t> other = file;
    // Byte 100 lies behind the song's header, so both songs keep the same ID and length and differ
    // only in content.
    other[12 + 100] ^= 0xFF;
    // Static, because the driver's global pointers still refer to these objects after the test
    // body has returned.
    static ZemoSongState playing{};
    static ZemoSongState second{};
    struct Case {
        const char* what;
        const std::vector<std::uint8_t>* in_buffer;
        std::uint16_t second_id;  // 0: no second song
        bool second_in_buffer;
        const char* stop;
    };
    // Other bytes under the same ID stop the stream when that song plays alone, but not in the row
    // where a second song with ID 7 is present and has no pointer into the buffer. In the last row
    // the bytes are identical and the second song's pointer alone causes the stop.
    const Case cases[] = {
        {"identical song", &file, 0, false, nullptr},
        {"different bytes", &other, 0, false, "music: a different song with the same ID is still playing"},
        {"second song with another id", &other, 7, false, nullptr},
        {"second song plays from the buffer", &file, 7, true, "music: the second song still plays from the song buffer"},
    };
    for (const Case& c : cases) {
        reset_fakes();
        write_music(0, file);
        // This must follow `reset_fakes`, which fills the buffer with zeros.
        std::memcpy(g_resident_song_buffer, song_of(*c.in_buffer).data(), 512);
        playing = ZemoSongState{};
        playing.masks.active_mask = 1;
        playing.song_data = g_resident_song_buffer;
        playing.song_id = 42;
        g_zemo_seq_channel0 = &playing;
        if (c.second_id != 0) {
            second = ZemoSongState{};
            second.song_id = c.second_id;
            second.parked_mask = 2;
            // Offset 300 falls inside the 512-byte song, so the second song depends on bytes the
            // new song would replace.
            second.note_table = c.second_in_buffer
                                    ? reinterpret_cast<const ZemoNoteArticulationSlot*>(g_resident_song_buffer + 300)
                                    : nullptr;
            g_zemo_seq_channel1 = &second;
        }
        std::string errors;
        const int status = run_field([&] { stream_whole(0); }, &errors);
        EXPECT_EQ(status, c.stop ? -2 : 0) << c.what << errors;
        if (c.stop) {
            EXPECT_THAT(errors, HasSubstr(c.stop)) << c.what;
            EXPECT_EQ(resident(512), song_of(*c.in_buffer)) << c.what;  // left as it was
            EXPECT_EQ(g_field_stream_resource, 0u) << c.what;           // the stream was reset
        } else {
            // Where the buffer held the other bytes before, this shows that the new song was
            // really copied in.
            EXPECT_EQ(resident(512), song_of(file)) << c.what;
        }
        sov_sound_reset_music_stream();
        cdrom_reset();
    }
}

TEST_F(MusicTest, SoundEffectExecutingTheBufferBlocksTheSong) {
    write_music(0, music_file(128, 1, 0, 64, 0, 6));
    g_sfx_channels[5] = ZemoChannelState{};
    g_sfx_channels[5].loop_cursor[2] = g_resident_song_buffer + 10;
    // Effect channel 5 has bit 12 + 5 = 17 in this mask. Only the paused mask is set, so a paused
    // effect is enough to block the song, here through a single loop cursor into the buffer.
    g_zemo_sfx_control.paused_mask = 1u << (12 + 5);
    std::string errors;
    EXPECT_EQ(run_field([&] { stream_whole(0); }, &errors),
              -2);
    EXPECT_THAT(errors, HasSubstr("music: a sound effect still plays from the song buffer"));
    // `reset_fakes` does not touch the effect channels, so the pointer has to be removed here or
    // later tests would still see it.
    g_sfx_channels[5] = ZemoChannelState{};
}

TEST_F(MusicTest, CdResetDropsTheStreamWithoutAStop) {
    write_music(0, music_file(5000, 1, 0, 64, 0, 7));
    std::string errors;
    EXPECT_EQ(run_field(
                  [&] {
                      sov_sound_start_music_stream(0);
                      // Two sectors bring 4,096 bytes while the song ends at 5,012, so the reset
                      // hits the stream in the middle of the song.
                      frames(2);
                      EXPECT_NE(g_field_stream_resource, 0u);
                      cdrom_reset();
                      frames(1);
                      EXPECT_EQ(g_field_stream_resource, 0u);
                      EXPECT_EQ(g_field_stream_state, 0u);
                      // A new start after the reset streams again.
                      sov_sound_start_music_stream(0);
                      sov_native_field_music_drain();
                  },
                  &errors),
              0)
        << errors;
    EXPECT_EQ(g_seen.songs_started, 1);
}

TEST_F(MusicTest, StartWhileStreamingIsIgnoredAndMissingFileStops) {
    write_music(0, music_file(64, 1, 0, 64, 0, 8));
    std::string errors;
    EXPECT_EQ(run_field(
                  [&] {
                      sov_sound_start_music_stream(0);
                      // Music 1 has no file in this test. Had this start been taken up, the
                      // resource would be 24 and not 23.
                      sov_sound_start_music_stream(1);  // a stream runs: nothing happens
                      EXPECT_EQ(g_field_stream_resource, 23u);
                      sov_native_field_music_drain();
                  },
                  &errors),
              0)
        << errors;
    // The first run has drained its stream, so this start is not ignored and gets as far as the
    // missing file.
    EXPECT_EQ(run_field([&] { sov_sound_start_music_stream(1); }, &errors), -2);
    EXPECT_THAT(errors, HasSubstr("music callback read could not be queued"));
}

TEST(MusicCopy, RedirectedCopiesMustFitAndPlainCopiesReportExecutingChannels) {
    // This test has no fixture, so it must clear the shared state itself, before and after.
    reset_fakes();
    static ZemoSongState playing{};
    playing = ZemoSongState{};
    // Mask 0x5 marks channels 0 and 2 as active, but only channel 2 gets a cursor into the buffer,
    // hence mask 00000004 in the message. That cursor is at offset 40 and the copy covers 4 to 11,
    // so pointing anywhere into the buffer counts, not just into the copied bytes.
    playing.masks.active_mask = 0x5;
    playing.song_id = 12;
    g_zemo_seq_channel0 = &playing;
    g_zemo_seq_channels[0] = ZemoChannelState{};
    g_zemo_seq_channels[2] = ZemoChannelState{};
    g_zemo_seq_channels[2].seq_cursor = g_resident_song_buffer + 40;
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 40; ++i) sov_sound_copy_song_data(bytes, g_resident_song_buffer + 4, 8);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string line =
        "[sov-native] ZEMO: resident song buffer overwritten while channels still execute it: primary song 12 mask "
        "00000004, secondary song -1 mask 00000000 (tick 77)\n";
    std::string expected;
    // Of the 40 copies only the first 32 are reported; the rest still copy but print nothing.
    for (int i = 0; i < 32; ++i) expected += line;
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(std::memcmp(g_resident_song_buffer + 4, bytes, 8), 0);
    EXPECT_EQ(sov_native_zemo_loaded_bytes(g_resident_song_buffer, 0), 4u + 8) << "read as far as it was copied";

    // Overlapping copies move as memmove does; copies elsewhere are plain.
    std::uint8_t other[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(sov_sound_copy_song_data(other, other + 2, 8), other + 2);
    const std::uint8_t moved[12] = {1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};
    EXPECT_EQ(std::memcmp(other, moved, 12), 0);
    g_zemo_seq_channels[2] = ZemoChannelState{};
    reset_fakes();
}

}  // namespace
}  // namespace music_test
