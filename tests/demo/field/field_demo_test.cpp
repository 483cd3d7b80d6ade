// The game program on the demo disc's field, played by the scripted player: from the opening movie
// through a new game, the name entry and the world map into the first room, along to its exit into
// the second room, to the villager there, whose talk opens a text window that Cross closes; up into
// the battle region, where the battle with the room's monster is won; back to the save stone, whose
// talk opens the save screen: the game is saved to card 1 and the program returns to the title,
// then quits. The screens of the world map, the first room, the second room and the text window,
// read back from the real GPU device at internal resolution 1, are compared with the committed
// golden images (SOV_UPDATE_SNAPSHOTS=1 writes them instead).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "demo_field.h"
#include "demo_wmap.h"
#include "common/card_save_file.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_save.h"
#include "field_demo_steps.h"
#include "support/run_process.h"
#include "support/unit_image.h"
#include "support/test_files.h"
#include "title/title_disc.h"
#include "title/title_probe_run.h"

namespace {

ProcessResult run_probe(const std::filesystem::path& work) {
    const std::filesystem::path disc = work / "disc";
    const std::filesystem::path home = work / "home";
    std::filesystem::create_directories(work / "log");
    std::filesystem::create_directories(home);
    // A kept work folder starts each run with a fresh card 1.
    std::filesystem::remove_all(work / "cards");
    if (!title_test::write_title_disc(disc) || !demo_field::write_demo_field(disc, false) ||
        !demo_wmap::write_demo_wmap(disc, false) || !demo_disc::write_demo_battle(disc, false) ||
        !demo_disc::write_demo_save(disc, false) || !demo_disc::write_demo_card_folder(work / "cards"))
        return {-1, "", "the demo disc could not be written in " + disc.string()};
    return run_process(SOV_FIELD_DEMO_PROBE, {disc.string()},
                       {"SDL_VIDEO_DRIVER=offscreen", "SDL_AUDIO_DRIVER=dummy", "SOV_NO_ERROR_DIALOG=1",
                        "HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                        "XDG_STATE_HOME=" + (home / "state").string(), "TEMP=" + work.string(),
                        "SOV_FIELD_PROBE_DIR=" + (work / "log").string(), "SOV_CARD_ROOT=" + (work / "cards").string()},
                       work.string());
}

// The title disc's own notes: the movie it prepares and its sound files' sections.
bool title_disc_note(const std::string& line) {
    return line.find("Prepared SoV STR") != std::string::npos || line.find("Sound file 2") != std::string::npos;
}

// The saved game the running field held as the save screen opened ("save_screen.game").
SavedGameLayout field_at_save(const std::filesystem::path& log) {
    SavedGameLayout game{};
    const std::string bytes = slurp(log / "save_screen.game");
    if (bytes.size() == sizeof game) std::memcpy(&game, bytes.data(), sizeof game);
    return game;
}

// Card 1 holds one save of this edition, written with the party and place the field had.
void expect_save_on_card(const std::filesystem::path& work) {
    std::vector<std::filesystem::path> saves;
    for (const auto& file : std::filesystem::directory_iterator(work / "cards" / "slot0"))
        if (file.path().filename().string().rfind(demo_disc::demo_save_prefix(false), 0) == 0) saves.push_back(file.path());
    ASSERT_EQ(saves.size(), 1u) << "saves on card 1";
    const std::string file = slurp(saves[0]);
    ASSERT_EQ(file.size(), SAVE_FILE_BYTES) << saves[0];
    SavedGameLayout saved;
    std::memcpy(&saved, file.data() + offsetof(SaveFile, saved_game), sizeof saved);
    const SavedGameLayout field = field_at_save(work / "log");
    EXPECT_EQ(std::memcmp(saved.characters, field.characters, sizeof field.characters), 0) << "saved party";
    EXPECT_EQ(saved.scene_id, demo_field::k_second_room_scene);
    EXPECT_EQ(saved.scene_id, field.scene_id);
    EXPECT_EQ(saved.location.current_land, field.location.current_land);
    EXPECT_NE(saved.characters[0].name[0], 0) << "the hero is named";
}

TEST(FieldDemo, WalksTalksFightsAndSavesInTheSecondRoom) {
    const title_test::ProbeFolder folder("sov-field-demo");
    // SOV_FIELD_DEMO_WORK names a folder that keeps the disc and the log after the run.
    const char* keep = std::getenv("SOV_FIELD_DEMO_WORK");
    const std::filesystem::path work = keep != nullptr ? std::filesystem::path(keep) : folder.path;
    const ProcessResult run = run_probe(work);
    const std::string steps = slurp(work / "log" / "steps.txt");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);)
        if (line.find("[sov-native]") != std::string::npos) EXPECT_TRUE(title_disc_note(line)) << line;
    EXPECT_EQ(run.err.find("not built yet"), std::string::npos) << run.err;
    // Every step was reached, in order, and none stuck.
    std::istringstream lines(steps);
    std::string line;
    for (std::size_t i = 0; i < field_demo::step_count(); ++i) {
        ASSERT_TRUE(std::getline(lines, line)) << "missing step " << field_demo::step(i).name << "\n" << steps << run.err;
        EXPECT_EQ(line.substr(0, line.find(' ')), field_demo::step(i).name) << steps;
    }
    expect_save_on_card(work);
    for (const char* screen : {"world_map", "first_room", "second_room", "text_window"})
        title_test::expect_golden_file(work / "log" / (std::string(screen) + ".bin"),
                                       std::filesystem::path(SOV_SOURCE_DIR) / "tests/fixtures/demo" /
                                           ("field_" + std::string(screen) + ".bin"),
                                       run);
}

}  // namespace
