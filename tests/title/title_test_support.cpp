/*
 * Supports the title tests with one shared record of what the fakes saw, snapshot comparison, and
 * a freshly loaded title unit. Fakes append to the record through note(), and tests read it back
 * through world() and count(). SetUp clears that record and seeds game memory before it loads the
 * unit; TearDown resets the unit again.
 */
#include "title_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/ps1_memory.h"
#include "core/unit.h"
#include "support/ot_words.h"
#include "libgpu.h"
#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/title/title_menu.h"

extern const SovUnit sov_unit_title;

namespace title_test {

namespace {

World s_world;

}  // namespace

World& world(void) { return s_world; }

void note(const std::string& event) { s_world.events.push_back(event); }

int count(const std::string& event) {
    int n = 0;
    for (const std::string& e : s_world.events) n += e == event ? 1 : 0;
    return n;
}

std::string frame_words(OT_TYPE* ot) { return test_ot_words(ot); }

void expect_snapshot(const std::string& name, const std::string& text) {
    // The Japanese disc's program draws some frames differently: those have their own snapshots,
    // named with a "jp-" prefix; the frames it draws alike share the NTSC-U disc's.
    const std::string folder = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/title/";
    std::string path = folder + name;
    // In an update run the Japanese build picks the "jp-" path even if no such file exists yet, so
    // it can't overwrite the shared snapshot.
    if (SOV_JP && (std::getenv("SOV_UPDATE_SNAPSHOTS") != nullptr || std::ifstream(folder + "jp-" + name).good()))
        path = folder + "jp-" + name;
    if (std::getenv("SOV_UPDATE_SNAPSHOTS") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A failed ASSERT returns from this function only; the calling test carries on.
    ASSERT_TRUE(in.good()) << path;
    std::ostringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(text, stored.str()) << name;
}

std::vector<std::uint8_t> sound_file(std::size_t first, std::size_t second) {
    std::vector<std::uint8_t> file;
    put32(file, 2);
    put32(file, 12);
    // Offsets count from the start of the file: sound_file(64, 32) stores 12 and 76 and is 108
    // bytes long.
    put32(file, static_cast<std::uint32_t>(12 + first));
    for (std::size_t i = 0; i < first + second; ++i) file.push_back(static_cast<std::uint8_t>(i * 13 + 5));
    return file;
}

void TitleTest::SetUp() {
    // Must come first, since it also empties `files`.
    s_world = World{};
    s_world.files[21] = sound_file(64, 32);
    s_world.files[23] = sound_file(128, 32);
    std::memset(g_saved_game.bytes, 0xEE, sizeof g_saved_game.bytes);
    std::memset(sov_input_ports(), 0, 2 * sizeof(ControllerPortState));
    g_previous_game_state = 255;
    load_title();
}

void TitleTest::TearDown() { sov_unit_reset(); }

void TitleTest::load_title(void) { sov_unit_load(&sov_unit_title, image_.bytes.data(), image_.bytes.data()); }

std::function<std::uint16_t(int)> TitleTest::press(std::uint16_t buttons, int from, int to) {
    // Captures by value, so the function outlives this call; press(b, 3, 5) holds b on updates 3
    // and 4.
    return [=](int update) -> std::uint16_t { return update >= from && update < to ? buttons : 0; };
}

}  // namespace title_test
