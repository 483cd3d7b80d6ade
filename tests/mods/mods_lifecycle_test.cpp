/*
 * Runs the mod host on mod folders and a mods.ini written for the test, then judges it by its C
 * functions, the captured stderr and the files left on disk. The host's state and the SOV_MODS_DIR
 * variable belong to the whole process, so the fixture sets up and clears both around a test.
 * Manifests and list have to be on disk before the host starts, and a test that starts it twice
 * stops it in between. The index given to the id, version and running functions follows the order
 * in mods.ini, counting the mods that loaded. Parsing of the list is also tested alone, without
 * the host.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "card/card_internal.h"
#include "mods/mod_options.h"
#include "mods/mod_toggles.h"
#include "mods/mods_host.h"
#include "mods/mods_list.h"
#include "mods/switches.h"
#include "support/test_files.h"
#include "support/user_file_faults.h"
#include "ui/notices.h"

namespace fs = std::filesystem;

namespace {

// Replaces a file that is already there. Binary mode keeps the "\r\n" of a test's list as written,
// and the temporary stream closes at the end of its statement, so the text is on disk before the
// host looks for it.
void put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The search resumes one character after the last hit, so overlapping hits count too: "aa" is in
// "aaa" twice.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ModsLifecycleTest : public ::testing::Test {
protected:
    // The bundled folder is unset as well, so that a value from the developer's shell can't add
    // mods to a test; a test that wants one sets it after this.
    void SetUp() override {
        setenv("SOV_MODS_DIR", mods_.c_str(), 1);
        unsetenv("SOV_BUNDLED_MODS_DIR");
    }
    // Runs after a failed ASSERT too, so a host left running doesn't reach the next test.
    void TearDown() override {
        sov_native_mods_stop();
        unsetenv("SOV_MODS_DIR");
        unsetenv("SOV_BUNDLED_MODS_DIR");
    }
    // A mod folder with a manifest holding `extra` members, and main.lua when `script` is given.
    void mod(const std::string& id, const std::string& extra = "", const char* script = nullptr,
             const fs::path& under = {}) {
        const fs::path folder = (under.empty() ? mods_ : under) / id;
        std::string members = extra;
        // A null script means no main.lua at all, while "" still writes an empty one and names it
        // in the manifest. That is how a test gets a scripted mod that does nothing.
        if (script) {
            put(folder / "main.lua", script);
            // The comma goes in when there is something before it: an extra of "seed": true
            // becomes "seed": true, "scripts": ["main.lua"], and an empty extra becomes the
            // scripts member alone.
            members += std::string(members.empty() ? "" : ", ") + R"("scripts": ["main.lua"])";
        }
        put(folder / "mod.json", R"({"id": ")" + id + R"(", "name": "Mod )" + id +
                                     R"(", "version": "1.0.0", "game": "SLUS-04729", "api": 6)" +
                                     (members.empty() ? "" : ", " + members) + "}");
    }
    void list(const std::string& text) { put(mods_ / "mods.ini", text); }
    // Gives the number of mods taken from the list. A mod whose script fails while loading is
    // still in that number; sov_native_mods_running tells the two apart.
    int start() { return sov_native_mods_start("SLUS-04729"); }
    // Copies the texts, so a test can compare them without holding pointers into the host across a
    // later stop or start.
    std::vector<std::string> refused() const {
        std::vector<std::string> texts;
        for (int i = 0; i < sov_native_mods_refused_count(); ++i) texts.emplace_back(sov_native_mods_refused(i));
        return texts;
    }

    fs::path mods_ = fresh_test_folder("mods-lifecycle");
};

}  // namespace

// An id loses the spaces around it and its "\r", and its repeat is dropped; the note, the blank
// line and the unknown key give nothing. The text after "off=" is kept as it stands, so " modA"
// with its space is a different entry from "modA".
TEST(ModsListTest, ParsesIdsSeedsAndOffLines) {
    // GoogleTest allows one stderr capture at a time, so a capture is ended before the next
    // begins, even where its text isn't looked at.
    testing::internal::CaptureStderr();
    const auto list = sov::mods::parse_mods_list("  modA\r\nmodA\n# note\n   \nfoo=bar\noff= modA\noff=modB\n");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(list.order, std::vector<std::string>{"modA"});
    EXPECT_EQ(list.off, (std::vector<std::string>{" modA", "modB"}));
    EXPECT_FALSE(list.has_seed);

    struct Case {
        const char* text;
        bool valid;
        std::uint32_t seed;
        bool logs;
    };
    // 4294967295 is the largest 32-bit value and 4294967296 is one past it, so a seed that is too
    // big is refused, not wrapped round to 0. In the last two cases the later line decides: a good
    // seed replaces a bad one, and a bad one takes away the 7 before it.
    const Case cases[] = {
        {"seed=0", true, 0, false},           {"seed=4294967295", true, 4294967295u, false},
        {"seed=", false, 0, true},            {"seed=12345678901", false, 0, true},
        {"seed=4294967296", false, 0, true},  {"seed=12a4", false, 0, true},
        {"seed=x\nseed=7\r", true, 7, true},  {"seed=7\nseed=x", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStderr();
        const auto parsed = sov::mods::parse_mods_list(c.text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(parsed.has_seed, c.valid);
        EXPECT_EQ(parsed.seed, c.seed);
        // Compared with c.logs in both directions, so a good seed that logs the complaint fails as
        // surely as a bad one that doesn't.
        EXPECT_EQ(log.find("isn't a seed from 0 to 4294967295, so new games get their own") != std::string::npos,
                  c.logs);
    }
}

TEST_F(ModsLifecycleTest, FindsModsAndReportsRefusals) {
    const fs::path bundled = fresh_test_folder("mods-bundled");
    setenv("SOV_BUNDLED_MODS_DIR", bundled.c_str(), 1);
    mod("here", R"("in_game_toggle": true)");
    mod("shipped", "", nullptr, bundled);
    mod("both", R"("description": "mine")");
    mod("both", R"("description": "shipped", "version": "2.0.0")", nullptr, bundled);
    list("here\noff= here\nshipped\nboth\nmissing\nBad Id\nseed=9\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(start(), 3);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(sov_native_mods_id(1), "shipped");
    EXPECT_STREQ(sov_native_mods_version(2), "1.0.0");  // the mods folder wins
    EXPECT_EQ(std::string(sov_native_mods_digest(0)).size(), 64u);
    // Three mods loaded, so 3 is the first index past the end; it and a negative index give null.
    EXPECT_EQ(sov_native_mods_id(3), nullptr);
    EXPECT_EQ(sov_native_mods_id(-1), nullptr);
    EXPECT_EQ(refused(), (std::vector<std::string>{"missing: there's no mod by that name in the mods folder",
                                                   "Bad Id: there's no mod by that name in the mods folder"}));
    // "off= here" names no mod: the toggle stays on.
    EXPECT_EQ(sov_native_mod_toggles_wanted(0), 1);
    std::uint32_t seed = 0;
    EXPECT_EQ(sov_native_mods_seed_setting(&seed), 1);
    EXPECT_EQ(seed, 9u);
    EXPECT_EQ(sov_native_mods_cards_name(), nullptr);  // no scripts, no card folder of its own
    // This mod has no scripts and still counts as running.
    EXPECT_EQ(sov_native_mods_running(0), 1);
}

// A line of mods.ini is the player's (or a mod installer's) text: its refusal line escapes what
// could start a line of its own or colour the terminal, and the ordinary line stays as it was.
TEST_F(ModsLifecycleTest, ARefusalLineCarriesNoRawControlBytes) {
    list("gone\nfake\rid\x1b[31m\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(start(), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[sov-native] mods: gone is refused: there's no mod by that name in the mods folder.\n"),
              std::string::npos);
    // A control byte is shown as a backslash and its decimal value: carriage return is 13 and
    // escape is 27. The printable "[31m" after the escape stays as it is, harmless without it.
    EXPECT_NE(log.find("[sov-native] mods: fake\\13id\\27[31m is refused: there's no mod by that name in the mods "
                       "folder.\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find('\r'), std::string::npos);
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
}

TEST_F(ModsLifecycleTest, RelationsRefuseTheLowerModAndLogWarningsOnce) {
    mod("a");
    mod("b", R"("incompatible": {"a": "*"})");
    mod("c", R"("requires": {"b": "*"})");
    mod("d", R"("load_after": ["e"])");
    mod("e");
    list("a\nb\nc\nd\ne\n");
    testing::internal::CaptureStderr();
    // a, d and e load. b is refused for a above it, and c falls with b because it requires it; d
    // is only in the wrong place, which earns a warning and not a refusal.
    EXPECT_EQ(start(), 3);
    const std::string log = testing::internal::GetCapturedStderr();
    // An ASSERT, because the lines below index the first two refusals.
    ASSERT_EQ(refused().size(), 2u);
    EXPECT_EQ(refused()[0], "b: it can't be on with a, higher in the list");
    EXPECT_EQ(refused()[1].rfind("c: ", 0), 0u);
    EXPECT_EQ(occurrences(log, "[sov-native] mods: d: it should be below e in the list.\n"), 1u);

    sov_native_mods_stop();
    // Only b's manifest names the conflict, yet with b on top it is a that is refused: the
    // relation holds both ways and the place in the list decides.
    list("b\na\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(start(), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused(), std::vector<std::string>{"a: it can't be on with b, higher in the list"});
}

TEST_F(ModsLifecycleTest, CardsFolderIsNamedByTheScriptedMods) {
    mod("b", "", "");
    mod("a", "", "");
    mod("plain");
    list("b\nplain\na\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(start(), 3);
    testing::internal::GetCapturedStderr();
    // The expected name is spelled out, so a change in how it is made from the mods fails here.
    EXPECT_STREQ(sov_native_mods_cards_name(), "mods-911169ddaaf1");
}

TEST_F(ModsLifecycleTest, TogglingRewritesOnlyTheOffLines) {
    mod("keep", R"("in_game_toggle": true, "switches": {"always_run": true})");
    // The mixed line endings, the note and the seed are there to be kept byte for byte when the
    // off line comes and goes.
    const std::string original = "# mine\r\nkeep\nseed=3\n";
    list(original);
    testing::internal::CaptureStderr();
    start();
    testing::internal::GetCapturedStderr();
    const int run = sov_native_switch_find("always_run");
    EXPECT_EQ(sov_native_switch_wanted(run), 1);
    sov_native_mod_toggles_set(0, 0);
    EXPECT_EQ(slurp(mods_ / "mods.ini"), original + "off=keep\n");
    // While its mod is off, nobody holds the switch; turning the mod on again brings its wish
    // back.
    EXPECT_EQ(sov_native_switch_mod(run), nullptr);
    sov_native_mod_toggles_set(0, 1);
    EXPECT_EQ(slurp(mods_ / "mods.ini"), original);
    EXPECT_EQ(sov_native_switch_wanted(run), 1);
}

// A list that is there but cannot be read when a toggle changes holds the player's mods and their
// order: nothing is written over it, and the log says the change won't stay. A folder in its place
// is a real fault; the I/O error comes through the read calls.
TEST_F(ModsLifecycleTest, TogglingNeverRewritesAListThatCouldNotBeRead) {
    mod("keep", R"("in_game_toggle": true)");
    mod("other");
    const std::string original = "keep\nother\n";
    list(original);
    testing::internal::CaptureStderr();
    start();
    testing::internal::GetCapturedStderr();
    {
        // The fault lives to the end of this block, so it is gone before the list is read back
        // below.
        user_file_faults::Failing fault(user_file_faults::Step::Read);
        testing::internal::CaptureStderr();
        sov_native_mod_toggles_set(0, 0);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fault.creations(), 0);
        EXPECT_NE(log.find("couldn't save mods.ini, so what was turned off in the game's menu won't stay off."),
                  std::string::npos)
            << log;
    }
    EXPECT_EQ(slurp(mods_ / "mods.ini"), original);

    fs::rename(mods_ / "mods.ini", mods_ / "kept.ini");
    // The folder inside shows that the one in the list's place was neither removed nor replaced.
    fs::create_directories(mods_ / "mods.ini" / "inside");
    testing::internal::CaptureStderr();
    sov_native_mod_toggles_set(0, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_directory(mods_ / "mods.ini" / "inside"));
    EXPECT_FALSE(fs::exists(mods_ / "mods.ini.partial"));

    // Missing is not such a case: the list is written with what it has to keep.
    fs::remove_all(mods_ / "mods.ini");
    testing::internal::CaptureStderr();
    sov_native_mod_toggles_set(0, 0);
    testing::internal::GetCapturedStderr();
    // The ids "keep" and "other" don't come back: they stood in the lost file, and the rewrite
    // adds just the off line.
    EXPECT_EQ(slurp(mods_ / "mods.ini"), "off=keep\n");
}

TEST_F(ModsLifecycleTest, SavedChoicesKeepWhatFits) {
    sov_native_mods_choices_loaded(1, "a:b=cde\na:c=xyz\nb:=e\n", 21);
    char text[32] = {};
    testing::internal::CaptureStderr();
    // The lines are 8, 8 and 5 bytes long. After the first, the second would make 16, more than
    // 14, so it is left out; the third still fits and makes 13. A line too long is skipped and
    // doesn't end the writing.
    EXPECT_EQ(sov_native_mods_save_choices(1, text, 14), 13);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(text, 13), "a:b=cde\nb:=e\n");
    EXPECT_NE(log.find("game 1's save has no room for 1 of the choices it keeps"), std::string::npos);

    const std::string loaded = "nocolon=x\nk=a:b\nm:o=v:w\nm:o=last:one\n";
    sov_native_mods_choices_loaded(2, loaded.data(), static_cast<int>(loaded.size()));
    // Only the line with its ':' before the '=' counts, its value whole; the later line wins.
    EXPECT_EQ(sov_native_mods_save_choices(2, text, sizeof text), 13);
    EXPECT_EQ(std::string(text, 13), "m:o=last:one\n");
    EXPECT_EQ(sov_native_mods_save_choices(3, text, sizeof text), 0);
    // Game 1 has choices, but without a buffer nothing is written and the result is 0.
    EXPECT_EQ(sov_native_mods_save_choices(1, nullptr, 14), 0);
}

TEST_F(ModsLifecycleTest, ScriptsRunWhileTheirModIsOn) {
    mod("counter", R"("in_game_toggle": true)", R"(frames = 0
        sov.on("frame", function() frames = frames + 1; sov.log("frame", frames) end)
        sov.on("artifact_award", function(land) return 0 end))");
    mod("broken", "", "error('no good')");
    mod("nil.award", "", R"(sov.on("artifact_award", function(land) return nil end))");
    list("counter\nbroken\nnil.award\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(start(), 3);
    EXPECT_EQ(sov_native_mods_running(0), 1);
    EXPECT_EQ(sov_native_mods_running(1), 0);
    sov_native_mods_hook(SOV_MOD_HOOK_FRAME, 0);
    sov_native_mod_toggles_set(0, 0);
    sov_native_mods_hook(SOV_MOD_HOOK_FRAME, 0);
    sov_native_mod_toggles_set(0, 1);
    sov_native_mods_hook(SOV_MOD_HOOK_FRAME, 0);
    // With no lands to give, 0 is out of range: that mod stops and the land stays.
    EXPECT_EQ(sov_native_mods_artifact_award(5, 0), 5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[sov-native] mods: broken's scripts stopped: main.lua:1: no good"), std::string::npos);
    // Three frame calls give a count of 2: the one made while the mod was off didn't reach it. The
    // count also went on from 1, so turning a mod off and on keeps its script's variables.
    EXPECT_NE(log.find("[sov-native] mod counter: frame 2\n"), std::string::npos);
    EXPECT_EQ(log.find("frame 3"), std::string::npos);
    EXPECT_EQ(sov_native_mods_running(0), 0);
    // A nil answer is no error, unlike the 0 that stopped the first mod.
    EXPECT_EQ(sov_native_mods_running(2), 1);
    bool stopped_notice = false;
    for (int i = 0; i < sov_native_notice_count(); ++i)
        stopped_notice |= std::string(sov_native_notice_subject(i)) == "broken";
    EXPECT_TRUE(stopped_notice);
}

TEST_F(ModsLifecycleTest, SeedsAndPerGameChoicesTravelInSaves) {
    mod("seeded", R"("seed": true, "options": [{"id": "speed", "name": "Speed", "per_game": true, "default": "fast",
        "choices": [{"id": "slow", "name": "Slow"}, {"id": "fast", "name": "Fast", "switches": {"always_run": true}}]}])",
        R"(sov.on("game_start", function(seed) sov.log("seeded", seed, sov.seed(), sov.option("speed")) end))");
    mod("plain.script", "", R"(sov.on("game_start", function(seed) sov.log("plain", seed, sov.seed()) end))");
    list("seeded\nplain.script\nseed=77\n");
    testing::internal::CaptureStderr();
    start();
    // The 1234 passed here gives way to the list's seed=77. The script of the mod with "seed":
    // true sees 77, and the other mod's script gets nil for both values.
    sov_native_mods_game_start(5, 1234);
    const std::string first = testing::internal::GetCapturedStderr();
    EXPECT_NE(first.find("[sov-native] mods: game 5 starts with seed 77.\n"), std::string::npos);
    EXPECT_NE(first.find("[sov-native] mod seeded: seeded 77 77 fast\n"), std::string::npos);
    EXPECT_NE(first.find("[sov-native] mod plain.script: plain nil nil\n"), std::string::npos);
    std::uint32_t seed = 0;
    EXPECT_EQ(sov_native_mods_save_seed(5, &seed), 1);
    EXPECT_EQ(seed, 77u);
    EXPECT_EQ(sov_native_switch_wanted(sov_native_switch_find("always_run")), 1);

    std::vector<std::uint8_t> save(16384, 0);
    // The 5 is the game number used above; it ties this otherwise blank save to the seed and
    // choices of that game.
    save[596] = 5;
    std::vector<std::uint8_t> written;
    ASSERT_TRUE(card_with_mod_data(save.data(), written));

    // Another run: the save brings its seed and choices back, whatever the list and menu say now.
    sov_native_mods_stop();
    list("seeded\nplain.script\n");
    testing::internal::CaptureStderr();
    start();
    // Picks "slow" in the menu, and the list has no seed now, so neither 77 nor "fast" can come
    // from anywhere but the save.
    sov_native_mod_options_choose(0, 0);
    // Has to come before game_start, which then finds the save's seed and choices and uses them in
    // place of 999 and the menu's.
    card_note_mod_data(written.data());
    sov_native_mods_game_start(5, 999);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sov_native_mods_save_seed(5, &seed), 1);
    EXPECT_EQ(seed, 77u);
    EXPECT_STREQ(sov_native_mods_option("seeded", "speed"), "fast");
    EXPECT_EQ(sov_native_mods_option("seeded", "size"), nullptr);
    char text[64];
    // The returned length bounds the string, since text was never cleared.
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(sov_native_mods_save_choices(5, text, sizeof text))),
              "seeded:speed=fast\n");
}

TEST_F(ModsLifecycleTest, OptionsPastTheTablesKeepTheirDefaults) {
    std::string choices;
    for (int c = 0; c < 17; ++c) choices += std::string(c ? ", " : "") + R"({"id": "c)" + std::to_string(c) + R"(", "name": "C"})";
    std::string options = R"({"id": "wide", "name": "Wide", "choices": [)" + choices + "]}";
    // Each option starts with a comma because "wide" is already in front. With it there are 65,
    // one more than the table's 64, so o63 is the one left out.
    for (int o = 0; o < 64; ++o) options += R"(, {"id": "o)" + std::to_string(o) + R"(", "name": "O", "choices": [{"id": "x", "name": "X"}, {"id": "y", "name": "Y"}]})";
    mod("many", R"("options": [)" + options + "]");
    mod("late", R"("options": [{"id": "last", "name": "Last", "default": "on",
        "choices": [{"id": "off", "name": "Off"}, {"id": "on", "name": "On", "switches": {"skip_movies": true}}]}])");
    list("many\nlate\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(start(), 2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sov_native_mod_options_count(), 64);
    // Of the 17 choices, c0 to c15 are kept and c16 is logged as dropped.
    EXPECT_EQ(sov_native_mod_options_choice_count(0), 16);
    EXPECT_EQ(occurrences(log, "c16"), 1u);
    EXPECT_EQ(occurrences(log, "its option o63"), 1u);
    EXPECT_EQ(occurrences(log, "its option last"), 1u);
    EXPECT_EQ(sov_native_switch_wanted(sov_native_switch_find("skip_movies")), 1);  // the default choice
}
