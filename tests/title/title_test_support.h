#pragma once
// Fakes and fixtures of the title tests: recording sound calls, scripted pads, a disc of sound
// files in memory, frames captured as their primitive words, and a small TITLE image.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libgpu.h"
#include "support/unit_image.h"
#include "title/title_image.h"

namespace title_test {

/// What the fakes saw and what they answer.
struct World {
    std::vector<std::string> events;  ///< sound calls and screen transitions, in order
    std::map<std::int32_t, std::vector<std::uint8_t>> files;  ///< disc resources by number
    /// Held buttons (console order) of port 1 for each controller update, counted from 0.
    std::function<std::uint16_t(int update)> pad;
    int updates = 0;
    std::deque<int> random_values;  ///< answers of the random source before it counts on its own
    std::vector<std::string> frames;  ///< each drawn frame's primitive words, one packet per line
    std::vector<std::string> uploads;  ///< VRAM uploads "x,y wxh"
};
World& world(void);
void note(const std::string& event);
/// Number of events equal to `event`.
int count(const std::string& event);

/// The packets of a list from `ot` on, one line of 32-bit words per packet (a draw-mode packet's
/// single word is the low half of its slot).
std::string frame_words(OT_TYPE* ot);
/// Compares `text` with the snapshot file `name` under tests/fixtures/title, in the Japanese disc's
/// program with "jp-" + `name` where that exists (rewritten instead when SOV_UPDATE_SNAPSHOTS is
/// set, the Japanese program writing "jp-" + `name`).
void expect_snapshot(const std::string& name, const std::string& text);

/// A sound container: the u32 section offsets at bytes 4 and 8, then the two sections.
std::vector<std::uint8_t> sound_file(std::size_t first, std::size_t second);

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Loads the fixture image's unit.
    void load_title(void);
    /// Presses `buttons` on updates [from, to).
    static std::function<std::uint16_t(int)> press(std::uint16_t buttons, int from, int to);
    TestUnitImage image_{title_image()};
};

/// Console-order button bits of port 1.
constexpr std::uint16_t pad_select = 0x0001;
constexpr std::uint16_t pad_up = 0x0010;
constexpr std::uint16_t pad_right = 0x0020;
constexpr std::uint16_t pad_down = 0x0040;
constexpr std::uint16_t pad_left = 0x0080;
constexpr std::uint16_t pad_circle = 0x2000;
constexpr std::uint16_t pad_cross = 0x4000;
/// The buttons that confirm and go back: Cross and Circle for the NTSC-U disc, the reverse for the
/// Japanese disc.
constexpr std::uint16_t pad_confirm = SOV_JP ? pad_circle : pad_cross;
constexpr std::uint16_t pad_back = SOV_JP ? pad_cross : pad_circle;

}  // namespace title_test
