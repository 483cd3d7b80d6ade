// The game program on a test-built disc with a save the tool wrote on card 1: the script skips the
// opening movie, chooses Continue on the title, picks the save on the continue screen and loads
// it; the game then enters the field with the save's party and position and quits there.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "cd/cd_test_compressor.h"
#include "demodisc/demo_save.h"
#include "overlays/field/records/saved_game_layout.h"
#include "support/run_process.h"
#include "support/test_files.h"
#include "title/title_disc.h"
#include "title/title_probe_run.h"

extern const SovUnit sov_unit_field;

namespace {

constexpr std::uint32_t k_field_id = 4;

bool write_packed(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    const std::vector<std::uint8_t> packed = cd_test::compress(bytes);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    return static_cast<bool>(out);
}

// The field's window textures (resource 177): four 16-colour grey palettes, then 64 x 32 texels
// of a bordered panel.
std::vector<std::uint8_t> window_textures(void) {
    std::vector<std::uint8_t> bytes;
    auto put16 = [&bytes](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 16; ++c) put16(static_cast<std::uint16_t>(c == 0 ? 0 : (2 * c) * 0x421));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) put16(x % 16 == 0 || y % 16 == 0 ? 0x5555 : 0x2222);
    return bytes;
}

// The title test disc with the continue screen, its pictures, the field's window textures and a
// field image that holds only its id word and the card names (the demo rooms come with the
// field's own data).
bool write_save_test_disc(const std::filesystem::path& disc) {
    if (!title_test::write_title_disc(disc) || !demo_disc::write_demo_save(disc, false)) return false;
    TestUnitImage field(sov_unit_field);
    std::memcpy(field.bytes.data(), &k_field_id, sizeof k_field_id);
    demo_disc::put_demo_card_names(field, false);
    return write_packed(disc / "BIN/FIELD.BIN", field.bytes) &&
           write_packed(disc / "MAP/FDATA/WINDOW.TIM", window_textures());
}

ProcessResult run_save_probe(const std::filesystem::path& work) {
    const std::filesystem::path disc = work / "disc";
    if (!write_save_test_disc(disc)) return {-1, "", "the save test disc could not be written in " + disc.string()};
    std::filesystem::create_directories(work / "probe");
    std::vector<std::string> env = title_test::headless_environment(work);
    env.push_back("SOV_CARD_ROOT=" + (work / "cards").string());
    env.push_back("SOV_SAVE_PROBE_DIR=" + (work / "probe").string());
    // A run that stops making progress is ended rather than left waiting for a press that never comes.
    return run_process(find_on_path("timeout"), {"-s", "KILL", "180", SOV_SAVE_PROBE, disc.string()}, env,
                       work.string());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The program's own stop and refusal lines; the movie's note on the file it prepared is not one.
std::vector<std::string> error_lines(const std::string& err) {
    std::vector<std::string> out;
    for (const std::string& line : lines(err))
        if ((line.rfind("[sov-native]", 0) == 0 && line.rfind("[sov-native] Prepared ", 0) != 0) ||
            line.find("not built yet") != std::string::npos)
            out.push_back(line);
    return out;
}

void expect_clean_run(const ProcessResult& run) {
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(error_lines(run.err), std::vector<std::string>{}) << run.err;
}

TEST(SaveProcess, ContinuesFromTheToolsSaveIntoTheFieldWithItsPartyAndPosition) {
    const title_test::ProbeFolder folder("sov-save-continue");
    const auto& work = folder.path;
    const SavedGameLayout game = demo_disc::demo_saved_game(demo_disc::k_demo_second_room, false);
    const std::vector<std::uint8_t> file = demo_disc::demo_save_file(game);
    ASSERT_TRUE(demo_disc::write_demo_card_file(work / "cards", demo_disc::demo_save_name(false, 1, 0), file));

    const ProcessResult run = run_save_probe(work);
    expect_clean_run(run);
    EXPECT_EQ(lines(slurp(work / "probe" / "stages.txt")),
              (std::vector<std::string>{"movie: skip", "title: cursor to Continue", "title: Continue",
                                        "load: choose the save", "load: answer yes", "load: load it",
                                        "field: entered"}))
        << run.err;

    const std::string entry = slurp(work / "probe" / "field_entry.bin");
    ASSERT_EQ(entry.size(), sizeof(SavedGameLayout) + 8) << run.err;
    SavedGameLayout loaded;
    std::memcpy(&loaded, entry.data(), sizeof loaded);
    std::uint32_t place[2];
    std::memcpy(place, entry.data() + sizeof loaded, sizeof place);
    EXPECT_EQ(std::memcmp(loaded.characters, game.characters, sizeof game.characters), 0) << "party";
    EXPECT_EQ(loaded.scene_id, game.scene_id);
    EXPECT_EQ(loaded.location.current_land, game.location.current_land);
    EXPECT_EQ(loaded.spawn.id, 6u);
    EXPECT_EQ(place[0], game.scene_id) << "entry scene";
    EXPECT_EQ(place[1], game.location.current_land) << "land";
}

}  // namespace
