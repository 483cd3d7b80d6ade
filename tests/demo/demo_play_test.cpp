// The demo play-through: the demo disc written by the tool and the recorded sessions of the
// scripted player, replayed twice by the game program of each disc edition. Both replays run to
// the recorded quit without a fault line, present the same frames and make the same sound, and the
// pictures the scripted player marked (the title, the hero and weapon selection, the name entry, the
// world select, the world map's arrival, tutorial, carousel, land effect and travel, the rooms, the
// shrine's effect, the text window, the battle, its reward feed and results screens, the menu's
// pages, the golem workshop, the crafting screens, the encyclopedia, the shop, the card screens, the
// continued game) match the golden images, and the title, the world map, the rooms, the shrine's
// chime and the battle are heard. The still screens looked at keep what they show in every frame,
// the room comes back with its textures and palettes after every screen the field opens, and the
// card screens show the texts written for their roles: card 2, holding a note that is no card file,
// shows its card error in the save and continue screens, and "no memory card" once taken out, with
// the continue screen's margins as they are beside a listed save. The save the play-through wrote
// is on card 1 under the edition's save name with what the battle gave and the screens changed,
// and the continued game came back with its party and place; there the
// villager's field ring menus open where they were last picked, and an item dropped from the item
// drop list is picked up again (the ring and the list among the pictures). The game-over session
// loses a battle, shows the game-over screen with its song and ends at the title.
// SOV_UPDATE_SNAPSHOTS=1 records the sessions again and rewrites the golden images.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>

#include "common/card_save_file.h"
#include "demo/battle/blow_checks.h"
#include "demo/demo_run.h"
#include "demo/demo_view_checks.h"
#include "demo/field/talk_checks.h"
#include "demo/menus/menus_checks.h"
#include "demo_field.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_save.h"
#include "overlays/field/records/saved_game.h"
#include "support/test_files.h"
#include "title/title_probe_run.h"

namespace {

namespace fs = std::filesystem;
using demo_play::DemoWork;

void copy_over(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

bool updating(void) { return std::getenv("SOV_UPDATE_SNAPSHOTS") != nullptr; }

// The snapshot list the replays keep: "name@frame,..." from the marks.
fs::path session_fixture(const DemoWork& work) { return work.edition.fixtures / "inputs.bin"; }
fs::path marks_fixture(const DemoWork& work) { return work.edition.fixtures / "marks.txt"; }

std::string snapshot_list(const DemoWork& work) {
    std::istringstream marks(slurp(marks_fixture(work)));
    std::string line, list;
    while (std::getline(marks, line))
        if (!line.empty()) list += (list.empty() ? "" : ",") + line;
    return list;
}

std::vector<std::string> snapshot_names(const DemoWork& work) {
    std::vector<std::string> names;
    std::istringstream marks(slurp(marks_fixture(work)));
    std::string line;
    while (std::getline(marks, line))
        if (const auto at = line.find('@'); at != std::string::npos) names.push_back(line.substr(0, at));
    return names;
}

struct Replays {
    std::string error;
    ProcessResult runs[2];
};

// The session up to the end of its last pad read: a replay that has fed the last recorded pads
// finishes there and ends the game through the window's quit, with the exit code left alone.
std::vector<char> up_to_last_pad_read(const std::vector<char>& session) {
    std::size_t at = 12, end = 0;
    while (at < session.size()) {
        std::size_t size = 0;
        switch (session[at]) {
        case 'P': size = 69; break;
        case 'V': case 'E': case 'R': case 'C': size = 5; break;
        case 'M': case 'S': size = 3; break;
        case 'A': size = 2; break;
        case 'Q': size = 1; break;
        default: return session;
        }
        if (session[at] == 'P') end = at + size;
        at += size;
    }
    return std::vector<char>(session.begin(), session.begin() + static_cast<std::ptrdiff_t>(end));
}

// The scripted player plays once with the session recorded; the session (up to its last pad
// read) and its marks become the fixtures.
std::string record(const DemoWork& work) {
    const ProcessResult r = demo_play::run_play(work, "record", {});
    const fs::path run = work.root / "record";
    fs::path inputs;
    if (fs::exists(run / "sessions"))
        for (const auto& entry : fs::directory_iterator(run / "sessions")) inputs = entry.path() / "inputs.bin";
    if (r.exit_code != 0 || inputs.empty() || r.err.find("demo: the scripted player stopped") != std::string::npos)
        return "the scripted player did not finish (exit " + std::to_string(r.exit_code) + "):\n" + r.err;
    const std::vector<char> session = up_to_last_pad_read(title_test::read_bytes(inputs));
    fs::create_directories(work.edition.fixtures);
    std::ofstream(session_fixture(work), std::ios::binary).write(session.data(), static_cast<std::streamsize>(session.size()));
    copy_over(run / "out" / "marks.txt", marks_fixture(work));
    return "";
}

Replays replay_twice(const DemoWork& work) {
    Replays replays;
    if (!work.write_disc(replays.error)) {
        replays.error = "the demo disc could not be written: " + replays.error;
        return replays;
    }
    if (updating() || !fs::exists(session_fixture(work))) replays.error = record(work);
    if (!replays.error.empty()) return replays;
    const std::string snaps = "SOV_DEMO_SNAP=" + snapshot_list(work);
    // The two replays run side by side, each in its own folder.
    std::future<ProcessResult> second = std::async(std::launch::async, [&] {
        return demo_play::run_play(work, "replay1", session_fixture(work), {snaps});
    });
    replays.runs[0] = demo_play::run_play(work, "replay0", session_fixture(work), {snaps});
    replays.runs[1] = second.get();
    return replays;
}

void expect_marked_pictures(const DemoWork& work, const fs::path& out, const ProcessResult& run) {
    const std::vector<std::string> names = snapshot_names(work);
    ASSERT_FALSE(names.empty()) << "the session has no marked pictures";
    for (const std::string& name : names)
        title_test::expect_golden_file(out / (name + ".bin"), work.edition.fixtures / (name + ".bin"), run);
}

// The running saved game, entry scene and land the replay kept beside the picture `name`.
struct KeptGame {
    SavedGameLayout game{};
    std::uint32_t scene = 0;
    std::uint32_t land = 0;
};

bool read_kept(const fs::path& path, KeptGame& out) {
    const std::string bytes = slurp(path);
    if (bytes.size() != sizeof out.game + 8) return false;
    std::memcpy(&out.game, bytes.data(), sizeof out.game);
    std::memcpy(&out.scene, bytes.data() + sizeof out.game, 4);
    std::memcpy(&out.land, bytes.data() + sizeof out.game + 4, 4);
    return true;
}

// What the battle left in the save, measured from the game as the second room was entered: the
// first monster's drop (one of its stackable item), the second's (an orb of experience for the
// room's base level, taken by the leader), the ability the first battle teaches, and the toll (on
// the results screen, before the shop takes and gives lucre).
void expect_battle_rewards_saved(const fs::path& run, const SavedGameLayout& saved) {
    KeptGame before;
    ASSERT_TRUE(read_kept(run / "out" / "second_room.game", before));
    const int item = demo_disc::k_demo_dropped_item, ability = demo_disc::k_demo_unlocked_ability;
    EXPECT_EQ(saved.item_counts[item], before.game.item_counts[item] + 1) << "the dropped item";
    EXPECT_EQ(saved.characters[0].progress.experience,
              before.game.characters[0].progress.experience + demo_disc::k_demo_base_monster_level)
        << "an orb is worth the base level up to level 10";
    EXPECT_EQ(before.game.ability_bits[ability / 32] >> (ability % 32) & 1u, 0u) << "known before the battle";
    EXPECT_EQ(saved.ability_bits[ability / 32] >> (ability % 32) & 1u, 1u) << "the ability learned";
    KeptGame totals;
    ASSERT_TRUE(read_kept(run / "out" / "results.game", totals));
    EXPECT_EQ(totals.game.money, before.game.money - demo_disc::k_demo_battle_toll) << "the toll";
}

// Card 1 holds the one save the play-through wrote, whole and checked, with the party and place the
// field had as it was written; the continued game came back with that party, in that room and land,
// at the saved-position spawn.
void expect_saved_and_continued(const fs::path& run, bool japanese) {
    std::vector<fs::path> saves;
    for (const auto& file : fs::directory_iterator(run / "cards" / "slot0"))
        if (file.path().filename().string().rfind(demo_disc::demo_save_prefix(japanese), 0) == 0) saves.push_back(file.path());
    ASSERT_EQ(saves.size(), 1u) << "saves on card 1";
    const std::string file = slurp(saves[0]);
    ASSERT_EQ(file.size(), SAVE_FILE_BYTES) << saves[0];
    EXPECT_EQ(validate_save_file(reinterpret_cast<const std::uint8_t*>(file.data())), 1);
    SavedGameLayout saved;
    std::memcpy(&saved, file.data() + offsetof(SaveFile, saved_game), sizeof saved);
    KeptGame at_save, continued;
    ASSERT_TRUE(read_kept(run / "out" / "saved.game", at_save));
    ASSERT_TRUE(read_kept(run / "out" / "continued.game", continued));
    EXPECT_EQ(std::memcmp(saved.characters, at_save.game.characters, sizeof saved.characters), 0) << "saved party";
    EXPECT_EQ(saved.scene_id, demo_field::k_second_room_scene);
    EXPECT_EQ(std::memcmp(continued.game.characters, saved.characters, sizeof saved.characters), 0) << "continued party";
    EXPECT_EQ(continued.game.scene_id, saved.scene_id);
    EXPECT_EQ(continued.game.location.current_land, saved.location.current_land);
    EXPECT_EQ(continued.game.spawn.id, 6u);
    EXPECT_EQ(continued.scene, saved.scene_id);
    EXPECT_EQ(continued.land, saved.location.current_land);
    EXPECT_EQ(continued.game.play_time, saved.play_time);
    expect_battle_rewards_saved(run, saved);
    demo_play::expect_menus_save(file);
}

// The continued game's item drop: the list's first row (the herbs) counts one less once an item
// was dropped, and as many as before once it was picked up again.
void expect_item_dropped_and_picked_up(const fs::path& out) {
    KeptGame listed, dropped, picked;
    ASSERT_TRUE(read_kept(out / "drop_list.game", listed));
    ASSERT_TRUE(read_kept(out / "item_dropped.game", dropped));
    ASSERT_TRUE(read_kept(out / "item_picked_up.game", picked));
    const int herb = demo_disc::k_demo_produce_kind;
    EXPECT_EQ(dropped.game.item_counts[herb], listed.game.item_counts[herb] - 1);
    EXPECT_EQ(picked.game.item_counts[herb], listed.game.item_counts[herb]);
}

// Where the leader stood at the picture `name`, from its labels ("x N", "z N").
demo_field::Point leader_place(const fs::path& out, const char* name) {
    std::istringstream lines(slurp(out / (std::string(name) + ".labels")));
    demo_field::Point at{-1, -1};
    std::string axis;
    int value = 0;
    while (lines >> axis >> value) (axis == "x" ? at.x : at.z) = value;
    return at;
}

// The continued game's walk: the floor's walls keep the leader's body (9 units across, centred on
// its place) on the floor at both sides, and on the row just behind the save stone the leader
// stops at the stone's block instead of walking on through its picture.
void expect_walls_and_stone_hold(const fs::path& out) {
    constexpr int k_half_body = 4;
    const demo_field::Box floor = demo_field::k_floor;
    const demo_field::Point right = leader_place(out, "right_wall");
    EXPECT_LE(right.x + k_half_body, floor.max_x) << "past the floor's right edge";
    EXPECT_GE(right.x + k_half_body, floor.max_x - 8) << "short of the right wall";
    const demo_field::Point left = leader_place(out, "left_wall");
    EXPECT_GE(left.x - k_half_body, floor.min_x) << "past the floor's left edge";
    EXPECT_LE(left.x - k_half_body, floor.min_x + 8) << "short of the left wall";
    const demo_field::Point stone = demo_disc::k_demo_save_stone;
    const demo_field::Point behind = leader_place(out, "behind_stone");
    EXPECT_GE(behind.z, stone.z + 16) << "the row behind the stone";
    EXPECT_LT(behind.z, stone.z + 16 + 3) << "the row just behind the stone";
    EXPECT_LT(behind.x + k_half_body, stone.x - 8) << "walked on behind the stone";
}

// What a player hears. On the title and the world map, in the two rooms and in the battle, music
// plays throughout: once a second has passed for the screen to load and start its song, at least
// nine frames in ten are heard above silence (the rest are the instants where the song's waves
// cross zero together), and no sample anywhere is cut off at full scale. In the play-through the
// first room's shrine sounds its chime while the room is shown (the frames its effect voices play
// are its own part).
void expect_audible_parts(const fs::path& out, std::initializer_list<const char*> heard) {
    struct Part {
        std::uint64_t frames = 0, audible = 0, clipped = 0;
    };
    std::map<std::string, Part> parts;
    std::istringstream lines(slurp(out / "sound.txt"));
    std::string name;
    Part part;
    while (lines >> name >> part.frames >> part.audible >> part.clipped) parts[name] = part;
    for (const char* wanted : heard) {
        const auto found = parts.find(wanted);
        ASSERT_NE(found, parts.end()) << "no sound measured in " << wanted;
        const Part& p = found->second;
        EXPECT_GT(p.frames, 0u) << wanted;
        EXPECT_GE(p.audible * 10, p.frames * 9) << wanted << ": " << p.audible << " of " << p.frames << " frames heard";
    }
    for (const auto& [where, p] : parts) EXPECT_EQ(p.clipped, 0u) << where << ": samples at full scale";
}

// Both replays ran to the recorded quit without a fault line, presented the same frames and made
// the same sound, and the pictures they kept match the golden images.
void expect_clean_deterministic(const DemoWork& work, const Replays& replays) {
    for (const ProcessResult& r : replays.runs) {
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(demo_play::fault_lines(r.err), std::vector<std::string>{}) << r.err;
    }
    const fs::path out0 = work.root / "replay0" / "out";
    const fs::path out1 = work.root / "replay1" / "out";
    const std::string frames = slurp(out0 / "frames.txt");
    ASSERT_FALSE(frames.empty());
    EXPECT_GT(std::stoul(frames), 100u) << "frames presented";
    EXPECT_TRUE(frames == slurp(out1 / "frames.txt")) << "the presented frames differ between replays";
    const std::string audio = slurp(out0 / "audio.txt");
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio, slurp(out1 / "audio.txt")) << "the sound differs between replays";
    expect_marked_pictures(work, out0, replays.runs[0]);
}

// One test an edition, so that each play-through runs once: every check looks at the same two replays.
void expect_clean_deterministic_replays(const demo_play::Edition& edition, bool japanese) {
    const DemoWork work(edition, "sov-demo-play");
    const Replays replays = replay_twice(work);
    ASSERT_TRUE(replays.error.empty()) << replays.error;
    expect_clean_deterministic(work, replays);
    const fs::path out0 = work.root / "replay0" / "out";
    expect_audible_parts(out0, {"title", "world_map", "first_room", "field_effect", "second_room", "battle"});
    demo_play::expect_screen_labels(out0);
    demo_play::expect_still_screens(out0, marks_fixture(work));
    demo_play::expect_field_vram_kept(out0);
    demo_play::expect_text_window_framed(out0);
    demo_play::expect_menu_windows_filled(out0);
    demo_play::expect_card_texts(out0);
    demo_play::expect_continue_bands_alike(out0);
    demo_play::expect_blows_land_where_the_blade_touches(out0, japanese);
    demo_play::expect_monsters_hit_and_fall(out0);
    expect_saved_and_continued(work.root / "replay0", japanese);
    expect_item_dropped_and_picked_up(out0);
    expect_walls_and_stone_hold(out0);
    demo_play::expect_talks_reach_from_every_side(out0);
}

// The game-over session: the lost battle's game-over screen is heard with its song, and the
// session ends back at the title (its last picture).
void expect_clean_game_over(const demo_play::Edition& edition) {
    const DemoWork work(edition, "sov-demo-game-over");
    const Replays replays = replay_twice(work);
    ASSERT_TRUE(replays.error.empty()) << replays.error;
    expect_clean_deterministic(work, replays);
    const std::vector<std::string> names = snapshot_names(work);
    EXPECT_EQ(names, (std::vector<std::string>{"game_over", "title_again"}));
    expect_audible_parts(work.root / "replay0" / "out", {"title", "game_over"});
}

TEST(DemoPlayThrough, ReplaysRunCleanDeterministicAndMatchTheGoldenImages) {
    expect_clean_deterministic_replays(demo_play::us_edition(), false);
}

TEST(DemoPlayThrough, JapaneseReplaysRunCleanDeterministicAndMatchTheGoldenImages) {
    expect_clean_deterministic_replays(demo_play::jp_edition(), true);
}

TEST(DemoGameOver, ALostBattleShowsTheGameOverScreenAndTheTitleFollows) {
    expect_clean_game_over(demo_play::us_game_over_edition());
}

TEST(DemoGameOver, JapaneseLostBattleShowsTheGameOverScreenAndTheTitleFollows) {
    expect_clean_game_over(demo_play::jp_game_over_edition());
}

}  // namespace
