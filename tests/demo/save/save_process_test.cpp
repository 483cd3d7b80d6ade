// The game program on a test-built disc with a save the tool wrote on card 1: the script skips the
// opening movie, chooses Continue on the title, picks the save on the continue screen and loads
// it; the game then enters the field with the save's party and position and quits there.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "cd/cd_test_compressor.h"
#include "demodisc/demo_save.h"
#include "common/card_save_file.h"
#include "overlays/field/records/saved_game_layout.h"
#include "support/run_process.h"
#include "support/test_files.h"
#include "title/title_disc.h"
#include "title/title_image.h"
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

// The field panels' frame picture (resource 1498, read as it lies on the disc): a 4-bit TIM, one
// 16-colour palette and 64 x 64 texels of a light border around a dark inside.
std::vector<std::uint8_t> frame_picture(void) {
    std::vector<std::uint16_t> palette(16);
    for (std::size_t c = 1; c < palette.size(); ++c) palette[c] = static_cast<std::uint16_t>(2 * c * 0x421);
    std::vector<std::uint16_t> texels(16 * 64);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const std::size_t x = i % 16, y = i / 16;
        texels[i] = x == 0 || x == 15 || y < 2 || y > 61 ? 0xEEEE : 0x2222;
    }
    std::vector<std::uint8_t> tim;
    title_test::put32(tim, 0x10);
    title_test::put32(tim, 0x08);
    title_test::put_tim_block(tim, 0, 0, 16, palette);
    title_test::put_tim_block(tim, 0, 0, 16, texels);
    return tim;
}

// The title test disc with the continue and save screens, the continue screen's pictures, the
// field's window textures, panel frame and an empty actor sequence table (resource 1501), and a field image that holds only its id word and the
// card names (the demo rooms come with the field's own data).
bool write_save_test_disc(const std::filesystem::path& disc) {
    if (!title_test::write_title_disc(disc) || !demo_disc::write_demo_save(disc, false)) return false;
    TestUnitImage field(sov_unit_field);
    std::memcpy(field.bytes.data(), &k_field_id, sizeof k_field_id);
    demo_disc::put_demo_card_names(field, false);
    return write_packed(disc / "BIN/FIELD.BIN", field.bytes) &&
           write_packed(disc / "MAP/FDATA/WINDOW.TIM", window_textures()) &&
           test_write_file((disc / "ANA/ETC_ETC/WAKU1.TIM").string(), frame_picture()) &&
           test_write_file((disc / "ANA/ETC_ETC/ETC1501.DAT").string(), std::vector<std::uint8_t>(16, 0));
}

ProcessResult run_save_probe(const std::filesystem::path& work) {
    const std::filesystem::path disc = work / "disc";
    if (!write_save_test_disc(disc)) return {-1, "", "the save test disc could not be written in " + disc.string()};
    std::filesystem::create_directories(work / "probe");
    std::vector<std::string> env = title_test::headless_environment(work);
    env.push_back("SOV_CARD_ROOT=" + (work / "cards").string());
    env.push_back("SOV_SAVE_PROBE_DIR=" + (work / "probe").string());
    // A run that stops making progress is ended rather than left waiting for a press that never comes.
    return run_process(find_on_path("timeout"), {"-s", "KILL", "90", SOV_SAVE_PROBE, disc.string()}, env,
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

struct FieldEntry {
    SavedGameLayout game;
    std::uint32_t scene, land;
};

// A read-back of the probe: false when it was not written whole.
bool read_entry(const std::filesystem::path& path, FieldEntry& out) {
    const std::string bytes = slurp(path);
    if (bytes.size() != sizeof out.game + 8) return false;
    std::memcpy(&out.game, bytes.data(), sizeof out.game);
    std::memcpy(&out.scene, bytes.data() + sizeof out.game, 4);
    std::memcpy(&out.land, bytes.data() + sizeof out.game + 4, 4);
    return true;
}

// The party and position of `entry` are those of `save`, and the field was entered at its scene.
void expect_same_party_and_position(const FieldEntry& entry, const SavedGameLayout& save, const char* which) {
    EXPECT_EQ(std::memcmp(entry.game.characters, save.characters, sizeof save.characters), 0) << which << ": party";
    EXPECT_EQ(entry.game.scene_id, save.scene_id) << which;
    EXPECT_EQ(entry.game.location.current_land, save.location.current_land) << which;
    EXPECT_EQ(entry.game.spawn.id, 6u) << which;
    EXPECT_EQ(entry.scene, save.scene_id) << which << ": entry scene";
    EXPECT_EQ(entry.land, save.location.current_land) << which << ": land";
}

// Skips the movie, continues from the tool's save on card 1, saves anew on the save screen, goes
// back to the title and continues from the save the program wrote.
TEST(SaveProcess, SavesOnTheCardScreenAndContinuesFromThatSave) {
    const title_test::ProbeFolder folder("sov-save-continue");
    const auto& work = folder.path;
    const SavedGameLayout game = demo_disc::demo_saved_game(demo_disc::k_demo_second_room, false);
    const std::string tool_save = demo_disc::demo_save_name(false, 1, 0);
    ASSERT_TRUE(demo_disc::write_demo_card_file(work / "cards", tool_save, demo_disc::demo_save_file(game)));

    const ProcessResult run = run_save_probe(work);
    expect_clean_run(run);
    // Declining the overwrite question is needed only when the notice's press reached the list.
    std::vector<std::string> stages = lines(slurp(work / "probe" / "stages.txt"));
    std::erase(stages, "save: decline overwriting");
    EXPECT_EQ(stages,
              (std::vector<std::string>{
                  "movie: skip", "title: cursor to Continue", "title: Continue", "load: choose the save",
                  "load: answer yes", "load: load it", "field: entered", "save: cursor to the new save",
                  "save: choose the new save", "save: answer yes", "save: write it", "save: close the notice",
                  "save: leave", "field: save screen closed", "title: Continue", "load: choose the newest save",
                  "load: answer yes", "load: load it", "field: entered"}))
        << run.err;

    FieldEntry first{}, second{};
    ASSERT_TRUE(read_entry(work / "probe" / "field_entry1.bin", first)) << run.err;
    expect_same_party_and_position(first, game, "the tool's save");

    // Card 1 holds the tool's save and the one the program wrote, whole and checked.
    std::vector<std::filesystem::path> written;
    for (const auto& file : std::filesystem::directory_iterator(work / "cards" / "slot0"))
        if (file.path().filename() != tool_save) written.push_back(file.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].filename().string().rfind(demo_disc::demo_save_prefix(false), 0), 0u) << written[0];
    const std::string file = slurp(written[0]);
    ASSERT_EQ(file.size(), SAVE_FILE_BYTES);
    EXPECT_EQ(validate_save_file(reinterpret_cast<const std::uint8_t*>(file.data())), 1);
    SavedGameLayout saved;
    std::memcpy(&saved, file.data() + offsetof(SaveFile, saved_game), sizeof saved);
    EXPECT_EQ(std::memcmp(saved.characters, game.characters, sizeof game.characters), 0) << "saved party";
    EXPECT_EQ(saved.scene_id, game.scene_id);

    ASSERT_TRUE(read_entry(work / "probe" / "field_entry2.bin", second)) << run.err;
    expect_same_party_and_position(second, saved, "the program's save");
    // The play time shows it is the program's save that came back, not the tool's.
    EXPECT_EQ(second.game.play_time, saved.play_time);
    EXPECT_NE(saved.play_time, game.play_time);
}

}  // namespace
