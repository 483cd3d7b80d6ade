#pragma once
// The full-screen player on a table of recording services: frames, uploads, pads, the game's
// sound and the HD layer are seen by the test; every test ends with everything released.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "main/controller/controller_types.h"
#include "movie/movie.h"
#include "movie/movie_player_host.h"
#include "movie/movie_test_support.h"

namespace movie_test {

struct PlayerRecord {
    int pauses = 0;
    int unpauses = 0;
    int gains_asked = 0;
    int hd_begins = 0;
    int hd_frames = 0;
    int hd_ends = 0;
    int frames_done = 0;
    int vsyncs = 0;
    int uploads = 0;
    std::vector<int> upload_pages;  // y of the rectangle of each upload (0 or 240)
    std::vector<std::uint16_t> first_upload;
    bool every_pixel_bit15 = true;
    int hook_swaps = 0;
    int quit_at_frame = 0;                             // quit requested once this many frames are done
    std::map<int, std::uint16_t> presses;              // frame (1 = first) -> newly pressed buttons
    std::uint8_t device_type = 0;                      // the pad's device type
    std::function<void(const void*)> on_hd_frame;      // sees every HD frame
    bool skip_switch = false;
    bool real_hd_layer = false;                        // also drive the graphics layer's HD movie layer
    bool hd_layer_active = true;                       // the layer was active at every HD frame
};

/// The record of the player host in use.
PlayerRecord& player_record();

class MoviePlayerTest : public MovieFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Writes MOVIE/<name> below the disc root.
    void write_movie(const char* name, const std::vector<std::uint8_t>& bytes);
    /// The edition found at folder_/remaster with HD movies on, and `movie`'s HD file written.
    void use_hd_movie(int movie, const std::vector<std::uint8_t>& bytes);
    /// Plays a movie with standard error captured into err_.
    SovNativeMovieStatus play(unsigned movie);

    std::filesystem::path disc_;
    std::string err_;
};

}  // namespace movie_test
