#pragma once
// Stand-ins for the field's own stream code and the sound driver's bank streaming, as the field
// music stream drives them, plus a small disc of music files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace music_test {

/// What the stand-ins saw.
struct Observed {
    std::vector<std::uint8_t> uploaded;     ///< bank bytes given to the driver, in order
    std::vector<int> chunks;                ///< the size of each upload
    std::vector<std::uint8_t> played;       ///< the resident buffer's song when the field started it
    int songs_started = 0;
    int own_updates = 0;                    ///< field updates while the host was not in charge
    int transfer_after_upload = 0;          ///< the transfer state each upload leaves
    int transfer = 0;
};
extern Observed g_seen;

/// The two 2,048-byte sector halves the stand-in stream code hands to the disc layer.
std::uint8_t* music_sectors(void);
/// Resets the stand-ins.
void reset_fakes(void);

/// A music file: song of `song_size` bytes (id `song_id`), bank with `articulations` and
/// `sample_bytes`, `omit` bytes of the bank left out at the end.
std::vector<std::uint8_t> music_file(std::uint32_t song_size, std::uint16_t song_id, std::uint32_t articulations,
                                     std::uint32_t sample_bytes, std::uint32_t omit, std::uint32_t seed);
/// The song part of a music file made by `music_file`.
std::vector<std::uint8_t> song_of(const std::vector<std::uint8_t>& file);
/// The bank part of a music file made by `music_file`.
std::vector<std::uint8_t> bank_of(const std::vector<std::uint8_t>& file);

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Writes the file of music `index`.
    void write_music(int index, const std::vector<std::uint8_t>& bytes);
    /// Runs `body` as a field run; the run's status (-2 after a field stop) and standard error.
    int run_field(const std::function<void()>& body, std::string* errors);
    /// Frames of the field: one CD step and one stream update each.
    static void frames(int count);
    std::filesystem::path root;
};

}  // namespace music_test
