// The field's own stream code under the host's music stream and the real disc queue.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/field_music.h"
#include "field/field_music_fakes.h"
#include "main/audio/zemo_state.h"
#include "overlays/field/field_stream.h"

namespace music_test {
namespace {

// The bank is 64 + 48 + 4,992 = 5,104 bytes and the file 10,116, five sectors in all. The bank
// begins at byte 5,012, in the same sector as the song's end, so that one sector has to be split
// between both.
TEST_F(MusicTest, SongOverSeveralSectorsAndItsBankStreamThroughTheFieldsOwnSteps) {
    // 5,000 song bytes end inside the third sector; the bank runs over three more sectors.
    const std::vector<std::uint8_t> file = music_file(5000, 4, 3, 4992, 0, 3);
    write_music(1, file);
    std::string errors;
    EXPECT_EQ(run_field(
                  [&] {
                      sov_sound_start_music_stream(1);
                      sov_native_field_music_drain();
                  },
                  &errors),
              0)
        << errors;
    EXPECT_EQ(g_field_stream_resource, 0u);
    EXPECT_EQ(g_field_stream_song_bytes, 5000u);
    EXPECT_EQ(g_seen.uploaded, bank_of(file));
    EXPECT_EQ(std::memcmp(g_resident_song_buffer, song_of(file).data(), 5000), 0);
}

TEST_F(MusicTest, BankShorterThanASectorAfterTheSongGoesUpAsOneLastChunk) {
    // The header and song fill 12 + 4,084 = 4,096 bytes, exactly two sectors, so the third holds
    // nothing but the bank of 64 + 16 + 320 = 400 bytes.
    const std::vector<std::uint8_t> file = music_file(4084, 5, 1, 320, 0, 4);
    write_music(0, file);
    g_seen.transfer_after_upload = 1;
    std::string errors;
    EXPECT_EQ(run_field(
                  [&] {
                      sov_sound_start_music_stream(0);
                      frames(3);
                      EXPECT_EQ(g_field_stream_state, 4u);
                      EXPECT_EQ(g_seen.chunks, std::vector<int>{static_cast<int>(bank_of(file).size())});
                      frames(2);
                      EXPECT_NE(g_field_stream_resource, 0u);  // the transfer is still busy
                      g_seen.transfer = 0;
                      frames(1);
                      EXPECT_EQ(g_field_stream_resource, 0u);
                  },
                  &errors),
              0)
        << errors;
    EXPECT_EQ(std::memcmp(g_resident_song_buffer, song_of(file).data(), 4084), 0);
}

}  // namespace
}  // namespace music_test
