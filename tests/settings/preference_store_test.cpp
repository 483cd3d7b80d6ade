// preferences.ini: what each line does when read, the exact text written, and when the store
// writes, fails and retries.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "settings/preferences.h"
#include "support/fault_child.h"
#include "support/sdl_input.h"
#include "support/test_files.h"
#include "support/user_file_faults.h"
#include "support/writer_race.h"

namespace fs = std::filesystem;
using namespace sov::settings;
using user_file_faults::Step;

namespace {

// The service's defaults: the record's own with the default bindings.
Preferences defaults() {
    Preferences p;
    p.controls = default_bindings();
    return p;
}

// Every file in `folder` whose name begins with the temporary files' stem ("preferences.ini.tmp").
std::vector<std::string> temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("preferences.ini.tmp"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fresh_test_folder("sov-preferences");
        path = folder / "preferences.ini";
    }
    void TearDown() override { fs::remove_all(folder); }
    Preferences load_text(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        return store.load(path.string(), defaults());
    }
    fs::path folder;
    fs::path path;
    PreferenceStore store;
};

TEST_F(PreferenceStoreTest, EachLineChangesOnlyWhatItNames) {
    struct Case {
        const char* text;
        std::function<void(Preferences&)> expect;  // applied to the defaults
    };
    const auto none = [](Preferences&) {};
    const Case cases[] = {
        {"text_language=0\n", none},
        {"text_language=9\n", none},
        {"text_language=8\n", [](Preferences& p) { p.text_language = 8; }},
        {"master_volume=+50\n", [](Preferences& p) { p.audio.master.volume = 50; }},
        {"master_volume= 50\n", [](Preferences& p) { p.audio.master.volume = 50; }},
        {"master_volume=7\nmaster_volume=100x\n", [](Preferences& p) { p.audio.master.volume = 7; }},
        {"master_volume=7\nmaster_volume= \n", [](Preferences& p) { p.audio.master.volume = 7; }},
        {"master_volume=7\nmaster_volume=100 \r\n", none},
        {"master_volume=101\nmute=-1\nsfx_volume=4294967346\n", none},
        {"music_volume=0\nmusic_mute=1\nsfx_volume=9\r\n",
         [](Preferences& p) {
             p.audio.categories[audio_music] = {0, true};
             p.audio.categories[audio_effects].volume = 9;
         }},
        {"filter=4\n", none},
        {"filter=3\nresolution=2\nfullscreen=1\nwidescreen=1\npause_unfocused=1\n",
         [](Preferences& p) {
             p.display = {3, 2, true, true};
             p.pause_unfocused = true;
         }},
        {"Filter=1\n filter=1\nfilter =1\n# filter=1\n\nunknown=1\n", none},
        {"remaster_music=0\nsoundtrack=0\n", [](Preferences& p) { p.remaster_music = false; }},
        {"remaster_music=0\narranged_music=0\nsoundtrack=2\n", [](Preferences& p) { p.arranged_music = true; }},
        {"arranged_music=1\nsoundtrack=1\n", none},
        {"hd_pictures=0\n",
         [](Preferences& p) {
             for (bool* b : {&p.hd_faces, &p.hd_encyclopedia, &p.hd_title, &p.hd_name_entry, &p.hd_world_select,
                             &p.hd_world_map, &p.hd_menu, &p.hd_saves, &p.hd_hero_select, &p.hd_dialog, &p.hd_shop})
                 *b = false;
         }},
        {"hd_pictures=0\nhd_pictures=1\nhd_movies=0\n", [](Preferences& p) { p.hd_movies = false; }},
        {"remaster_sound_effects=0\nremaster_effects=0\n", [](Preferences& p) { p.remaster_effects = false; }},
        {"remaster_sound_effects=0\nremaster_effects=1\n", none},
        {"remaster_text=0\ntext=0\n", [](Preferences& p) { p.remaster_text = false; }},
        {"remaster_text=0\ntext=5\n", [](Preferences& p) { p.text_language = 5; }},
        {"mod_option:m:o=\nmod_option::o=c\nmod_option:m:=c\nmod_option:mo=c\nmod_option:mo=c:x\n"
         "mod_option:m:o=  \r\nmod_option:m:o\n",
         none},
        {"mod_option:m:o:x=c  \n", [](Preferences& p) { p.mod_options["m:o:x"] = "c"; }},
        {"mod_option:m:o= c\r\nmod_option:n:o=a\nmod_option:n:o=b\n",
         [](Preferences& p) {
             p.mod_options["m:o"] = " c";
             p.mod_options["n:o"] = "b";
         }},
        {"pad1_0=6\nkey1_0=41\nkey1_1=512\npad1_1=29\n", none},
        {"pad1_0=0\n", [](Preferences& p) { p.controls.pads[0][0] = -1; }},
        {"key2_15=69\npad2_10=28\n",
         [](Preferences& p) {
             p.controls.keys[1][15] = 69;
             p.controls.pads[1][10] = 27;
             p.controls.pads[1][1] = -1;  // the default right trigger of R2 gives way
         }},
        {"key1_00=69\nkey3_0=69\nkey1_16=69\nkey1_0 =69\nKEY1_0=69\n", none},
    };
    for (const Case& c : cases) {
        Preferences want = defaults();
        c.expect(want);
        EXPECT_TRUE(load_text(c.text) == want) << c.text;
    }
}

TEST_F(PreferenceStoreTest, BindingsFromTheFileWinOverDefaults) {
    // The file binds player 1's Cross to player 2's default Cross key (91) and Square to Cross's pad button.
    const Preferences p = load_text("key1_6=91\npad1_7=1\n");
    EXPECT_EQ(p.controls.keys[0][6], 91);
    EXPECT_EQ(p.controls.keys[1][6], 0);  // taken by player 1
    EXPECT_EQ(p.controls.pads[0][7], 0);
    EXPECT_NE(p.controls.pads[0][6], 0);  // no longer shared within the player
}

TEST_F(PreferenceStoreTest, MissingOrUnreadableFileKeepsTheDefaults) {
    EXPECT_TRUE(store.load((folder / "absent.ini").string(), defaults()) == defaults());
    EXPECT_TRUE(store.load(folder.string(), defaults()) == defaults());
    EXPECT_TRUE(store.load("", defaults()) == defaults());
    EXPECT_TRUE(store.error().empty());
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "the text ends with a line feed";
    return lines;
}

TEST_F(PreferenceStoreTest, WrittenTextIsExact) {
    Preferences p = defaults();
    p.display = {2, 1, true, false};
    p.audio.categories[audio_effects] = {35, true};
    p.text_language = 4;
    p.arranged_music = true;
    p.mod_options = {{"b.mod:speed", "fast"}, {"a-mod:x:y", "z"}};
    p.controls.pads[1][15] = -1;
    p.controls.keys[1][15] = 0;
    const std::string text = compose_preferences(p);
    const std::string head =
        "# Song of Veyl native preferences\n"
        "filter=2\nresolution=1\nfullscreen=1\nwidescreen=0\npause_unfocused=0\nremaster=1\nhd_backgrounds=1\n"
        "hd_faces=1\nhd_encyclopedia=1\nhd_title=1\nhd_name_entry=1\nhd_world_select=1\nhd_world_map=1\n"
        "hd_menu=1\nhd_saves=1\nhd_hero_select=1\nhd_dialog=1\nhd_shop=1\nhd_movies=1\nremaster_music=1\n"
        "arranged_music=1\nremaster_sound_effects=1\nremaster_text=1\ntext_language=4\nmaster_volume=100\n"
        "mute=0\nmusic_volume=100\nmusic_mute=0\nsfx_volume=35\nsfx_mute=1\n"
        "mod_option:a-mod:x:y=z\nmod_option:b.mod:speed=fast\n"
        "key1_0=26\npad1_0=27\nkey1_1=8\npad1_1=28\nkey1_2=20\npad1_2=10\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 1u + 30u + 2u + 64u);
    EXPECT_EQ(lines[33 + 32], "key2_0=77");
    EXPECT_EQ(lines[33 + 20], "key1_10=31");
    EXPECT_EQ(lines.back(), "pad2_15=0");
    EXPECT_EQ(lines[lines.size() - 2], "key2_15=0");
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // What is written reads back as the same values.
    ASSERT_TRUE(store.load(path.string(), defaults()) == defaults());
    ASSERT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_EQ(slurp(path), text);
    PreferenceStore again;
    EXPECT_TRUE(again.load(path.string(), defaults()) == p);
}

TEST_F(PreferenceStoreTest, EqualValuesNeverTouchTheDisk) {
    store.load(path.string(), defaults());
    EXPECT_TRUE(store.save(defaults(), PreferenceStore::SaveReason::ExplicitRetry));
    EXPECT_FALSE(fs::exists(path));  // a missing file is not created for the defaults
    Preferences p = defaults();
    p.pause_unfocused = true;
    ASSERT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    ASSERT_TRUE(fs::exists(path));
    fs::remove(path);
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::ExplicitRetry));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(store.persisted() == p);
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsWhatIsThereAndRetriesOnlyWhenAsked) {
    // A folder where the file goes: the rename fails, whoever runs the test.
    fs::create_directories(path);
    std::ofstream(path / "keep") << "kept";
    store.load(path.string(), defaults());
    Preferences p = defaults();
    p.display.filter = 1;
    {
        LogCapture log;
        EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::Changed));
        EXPECT_TRUE(log.contains("Preferences could not be saved. Changes still work this session. "));
    }
    EXPECT_EQ(store.error(), "Preferences could not be saved. Changes still work this session.");
    EXPECT_TRUE(temporaries(folder).empty());
    EXPECT_EQ(slurp(path / "keep"), "kept");
    EXPECT_TRUE(store.persisted() == defaults());

    // Same values again: not retried, even once the place is free.
    fs::remove_all(path);
    EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::ExplicitRetry));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(store.error().empty());

    // New values are tried at once.
    fs::remove(path);
    fs::create_directories(path);
    p.display.filter = 2;
    EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::Changed));
    fs::remove_all(path);
    p.display.filter = 3;
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_NE(slurp(path).find("\nfilter=3\n"), std::string::npos);
}

// Each write has a temporary file of its own, created where nothing is: what holds the names that
// an older version or another program used (a folder, a link, a file) is never written through or
// removed, and is no obstacle either.
TEST_F(PreferenceStoreTest, WhatLiesAtOtherTemporaryNamesIsNeitherUsedNorRemoved) {
    std::ofstream(path) << "filter=1\n";
    fs::create_directories(folder / "preferences.ini.tmp" / "inside");
    std::ofstream(folder / "elsewhere") << "not to be written through";
    fs::create_symlink(folder / "elsewhere", folder / ("preferences.ini.tmp-" + std::to_string(::getpid()) + "-0"));
    std::ofstream(folder / "preferences.ini.tmp-x-0123abcd") << "mine";
    const std::vector<std::string> before = temporaries(folder);
    Preferences p = store.load(path.string(), defaults());
    p.display.filter = 2;
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_EQ(slurp(path), compose_preferences(p));
    EXPECT_EQ(temporaries(folder), before);
    EXPECT_TRUE(fs::is_directory(folder / "preferences.ini.tmp" / "inside"));
    EXPECT_EQ(slurp(folder / "elsewhere"), "not to be written through");
    EXPECT_EQ(slurp(folder / "preferences.ini.tmp-x-0123abcd"), "mine");
}

// sov and sov-jp share preferences.ini: two of them saving over and over at once never leave the
// file empty or mixed, and no save of either fails.
TEST_F(PreferenceStoreTest, TwoProgramsSavingAtOnceNeverLeaveAnEmptyOrMixedFile) {
    constexpr int rounds = 200;
    const auto values = [](int writer, int round) {
        Preferences p = defaults();
        p.audio.master.volume = writer * 50 + round % 50;
        p.display.filter = writer + 1;
        return p;
    };
    std::set<std::string> whole;
    for (int writer = 0; writer < 2; ++writer)
        for (int round = 0; round < 50; ++round) whole.insert(compose_preferences(values(writer, round)));
    store.load(path.string(), defaults());
    ASSERT_TRUE(store.save(values(0, 0), PreferenceStore::SaveReason::Changed));
    writer_race::race(
        path, rounds,
        [&](int writer, int round) {
            return store.save(values(writer, round + 1), PreferenceStore::SaveReason::Changed);
        },
        [&](const std::string& text) { return whole.count(text) == 1; });
    EXPECT_TRUE(temporaries(folder).empty());
}

TEST_F(PreferenceStoreTest, NoPlaceToSave) {
    store.load("", defaults());
    Preferences p = defaults();
    p.hd_shop = false;
    LogCapture log;
    EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::ExplicitRetry));
    EXPECT_EQ(store.error(), "Preferences could not be saved: no settings directory.");
    EXPECT_TRUE(log.lines.empty());
    // Back to what the store holds: nothing to save, the error clears.
    EXPECT_TRUE(store.save(defaults(), PreferenceStore::SaveReason::Changed));
    EXPECT_TRUE(store.error().empty());
}

constexpr const char* k_write_error = "Preferences could not be saved. Changes still work this session.";

// The file as a first save leaves it, and a change to save over it.
Preferences saved_once(PreferenceStore& store, const fs::path& path) {
    store.load(path.string(), defaults());
    Preferences p = defaults();
    p.audio.master.volume = 40;
    p.display.filter = 2;
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    p.display.fullscreen = true;
    return p;
}

TEST_F(PreferenceStoreTest, EveryFailedStepKeepsTheOldFileByteForByte) {
    for (const Step step : user_file_faults::replacement_steps) {
        SCOPED_TRACE(user_file_faults::name(step));
        fs::remove_all(folder);
        fs::create_directories(folder);
        PreferenceStore store;
        const Preferences changed = saved_once(store, path);
        const std::string before = slurp(path);
        const Preferences persisted = store.persisted();
        {
            user_file_faults::Failing fault(step);
            LogCapture log;
            EXPECT_FALSE(store.save(changed, PreferenceStore::SaveReason::Changed));
            EXPECT_TRUE(log.contains(std::string(k_write_error) + " ")) << (log.lines.empty() ? "" : log.lines[0]);
        }
        EXPECT_EQ(store.error(), k_write_error);
        EXPECT_EQ(slurp(path), before);
        EXPECT_TRUE(temporaries(folder).empty());
        EXPECT_TRUE(store.persisted() == persisted);
        // Once the fault is gone the values are still waiting for the next explicit save.
        ASSERT_TRUE(store.save(changed, PreferenceStore::SaveReason::ExplicitRetry));
        EXPECT_EQ(slurp(path), compose_preferences(changed));
    }
}

// A real file system with no room left, and a file size limit a few hundred bytes into the file: the
// data of the new file cannot all be written, so the save fails and the old file stays.
TEST_F(PreferenceStoreTest, AFullDiskKeepsTheOldFileAndSaysSo) {
    const struct {
        const char* name;
        std::function<void()> fault;
    } cases[] = {
        {"a full file system", [&] { fault_child::fill_file_system(folder); }},
        {"300 bytes allowed", [] { fault_child::limit_file_size(300); }},
    };
    bool ran = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran = fault_child::in_child([&] {
                  fault_child::mount_small_file_system(folder, 64);
                  PreferenceStore store;
                  const Preferences changed = saved_once(store, path);
                  const std::string before = slurp(path);
                  ASSERT_FALSE(before.empty());
                  c.fault();
                  EXPECT_FALSE(store.save(changed, PreferenceStore::SaveReason::Changed));
                  EXPECT_EQ(store.error(), k_write_error);
                  EXPECT_EQ(slurp(path), before);
                  EXPECT_TRUE(temporaries(folder).empty());
                  // Room again: the next change is written whole.
                  fault_child::limit_file_size(RLIM_INFINITY);
                  fs::remove(folder / ".fill");
                  Preferences later = changed;
                  later.audio.master.volume = 41;
                  EXPECT_TRUE(store.save(later, PreferenceStore::SaveReason::Changed));
                  PreferenceStore again;
                  EXPECT_TRUE(again.load(path.string(), defaults()) == later);
              }) ||
              ran;
    }
    if (!ran) GTEST_SKIP() << "no mount namespace here for a small file system";
}

// A file that is there but cannot be read (an I/O error through the read calls) may still hold the
// player's settings: it is never saved over in that run, and each try says why.
TEST_F(PreferenceStoreTest, AFileThatCouldNotBeReadIsNotSavedOver) {
    std::ofstream(path, std::ios::binary) << "master_volume=40\nfilter=2\n";
    Preferences p;
    {
        user_file_faults::Failing fault(Step::Read);
        p = store.load(path.string(), defaults());
    }
    EXPECT_TRUE(p == defaults());
    EXPECT_TRUE(store.error().empty());
    p.display.fullscreen = true;
    LogCapture log;
    EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::ExplicitRetry));
    EXPECT_EQ(store.error(), k_write_error);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(slurp(path), "master_volume=40\nfilter=2\n");
    // A missing file is not such a file: the first change creates it.
    fs::remove(path);
    store.load(path.string(), defaults());
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
}

// Values that come and go (a display change pending, then in force) do not make a failed save
// retry: only new values or an explicit retry do.
TEST_F(PreferenceStoreTest, AFailedSaveWaitsForNewValuesWhateverComesBetween) {
    const Preferences changed = saved_once(store, path);
    const Preferences persisted = store.persisted();
    user_file_faults::Failing fault(Step::Create);
    LogCapture log;
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_FALSE(store.save(changed, PreferenceStore::SaveReason::Changed));
        EXPECT_EQ(store.error(), k_write_error);
        EXPECT_TRUE(store.save(persisted, PreferenceStore::SaveReason::Changed));
        EXPECT_TRUE(store.error().empty());
    }
    EXPECT_EQ(fault.creations(), 1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(store.save(changed, PreferenceStore::SaveReason::ExplicitRetry));
    EXPECT_EQ(fault.creations(), 2);
    Preferences other = changed;
    other.audio.master.volume = 7;
    EXPECT_FALSE(store.save(other, PreferenceStore::SaveReason::Changed));
    EXPECT_EQ(fault.creations(), 3);
}

// The copies that set-asides left beside the file, by name.
std::vector<fs::path> kept_copies(const fs::path& folder) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("preferences.ini.corrupt-")) copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
}

// preferences.ini as an editor that re-encodes to UTF-16 leaves it: a byte-order mark, two bytes a
// character.
std::string utf16(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// A file that gives not one setting may be the player's own in a form this reader does not know:
// the first save moves it aside under a name of its own, says so once, and writes the new file.
TEST_F(PreferenceStoreTest, AFileThatGivesNoSettingIsKeptAsideByTheFirstSave) {
    const struct {
        const char* name;
        std::string text;
    } unusable[] = {
        {"UTF-16", utf16("# Song of Veyl native preferences\nfilter=2\nmaster_volume=40\n")},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18)},
        {"heading, comments and blank lines", "# Song of Veyl native preferences\n\n# filter=2\n\n"},
        {"only refused values", "filter=4\nmaster_volume=101\nkey1_0=41\nmod_option:m:o=\n"},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        EXPECT_TRUE(load_text(c.text) == defaults());
        // Nothing to write yet: the file stays where it is.
        EXPECT_TRUE(store.save(defaults(), PreferenceStore::SaveReason::ExplicitRetry));
        EXPECT_EQ(slurp(path), c.text);
        EXPECT_TRUE(store.notice().empty());

        Preferences p = defaults();
        p.display.filter = 1;
        const long long before = std::time(nullptr);
        LogCapture log;
        ASSERT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
        const long long after = std::time(nullptr);
        const std::vector<fs::path> copies = kept_copies(folder);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(slurp(copies[0]), c.text);
        const std::string name = copies[0].filename().string();
        const long long seconds = std::stoll(name.substr(std::string("preferences.ini.corrupt-").size()));
        EXPECT_GE(seconds, before);
        EXPECT_LE(seconds, after);
        EXPECT_EQ(name, "preferences.ini.corrupt-" + std::to_string(seconds));
        EXPECT_EQ(slurp(path), compose_preferences(p));
        EXPECT_TRUE(store.error().empty());
        EXPECT_EQ(store.notice(), "Your preferences file could not be understood and was kept as " + name + ".");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("kept as " + copies[0].string()), std::string::npos) << log.lines[0];

        // Told once: later saves write over the new file and leave the copy and the notice alone.
        p.display.filter = 2;
        EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
        EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
        EXPECT_EQ(kept_copies(folder), copies);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(store.notice(), "Your preferences file could not be understood and was kept as " + name + ".");
    }
}

// One setting the reader takes is enough, even a default or an old version's key; an empty file
// holds nothing to keep.
TEST_F(PreferenceStoreTest, AFileWithOneSettingOrNothingInItIsSavedOverInPlace) {
    for (const char* text : {"filter=0\n", "\xFF\xFEgarbage\nsoundtrack=0\n", "mod_option:m:o=c", "key1_0=26\r\n", ""}) {
        SCOPED_TRACE(text);
        Preferences p = load_text(text);
        p.display.filter = 3;
        EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
        EXPECT_TRUE(kept_copies(folder).empty());
        EXPECT_TRUE(store.notice().empty());
        EXPECT_EQ(slurp(path), compose_preferences(p));
    }
}

// Two runs in the same second each set a file aside: the second copy takes a name of its own.
TEST_F(PreferenceStoreTest, ASecondSetAsideNeverReplacesTheFirstCopy) {
    std::vector<std::string> texts = {"first garbage\n", "second garbage\n", "third garbage\n"};
    for (const std::string& text : texts) {
        PreferenceStore run;
        std::ofstream(path, std::ios::binary) << text;
        Preferences p = run.load(path.string(), defaults());
        p.hd_shop = false;
        ASSERT_TRUE(run.save(p, PreferenceStore::SaveReason::Changed));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    std::vector<std::string> kept;
    for (const fs::path& copy : kept_copies(folder)) kept.push_back(slurp(copy));
    std::sort(kept.begin(), kept.end());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(kept, texts);
}

// Each step of the first save failing in turn (the set-aside rename, then each step of writing the
// new file): the old file's bytes are still there, either in its place or in its one copy, the
// player is told, and the next try finishes the job without a second copy.
TEST_F(PreferenceStoreTest, EveryFailedStepOfTheFirstSaveKeepsTheFileThatGaveNoSetting) {
    const std::string garbage = utf16("filter=2\n");
    std::vector<Step> steps = {Step::SetAside};
    steps.insert(steps.end(), std::begin(user_file_faults::replacement_steps),
                 std::end(user_file_faults::replacement_steps));
    for (const Step step : steps) {
        SCOPED_TRACE(user_file_faults::name(step));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Preferences p = load_text(garbage);
        p.audio.master.volume = 30;
        {
            user_file_faults::Failing fault(step);
            LogCapture log;
            EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::Changed));
            EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::Changed));
            EXPECT_TRUE(log.contains(std::string(k_write_error) + " "));
            EXPECT_EQ(log.lines.size(), step == Step::SetAside ? 1u : 2u) << "the set-aside and the failure, once";
        }
        EXPECT_EQ(store.error(), k_write_error);
        EXPECT_TRUE(temporaries(folder).empty());
        const std::vector<fs::path> copies = kept_copies(folder);
        if (step == Step::SetAside) {
            EXPECT_EQ(slurp(path), garbage);
            EXPECT_TRUE(copies.empty());
            EXPECT_TRUE(store.notice().empty());
        } else {
            EXPECT_FALSE(fs::exists(path));
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(slurp(copies[0]), garbage);
            EXPECT_FALSE(store.notice().empty());
        }
        ASSERT_TRUE(store.save(p, PreferenceStore::SaveReason::ExplicitRetry));
        EXPECT_EQ(slurp(path), compose_preferences(p));
        const std::vector<fs::path> after = kept_copies(folder);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(slurp(after[0]), garbage);
        EXPECT_NE(store.notice().find(after[0].filename().string()), std::string::npos);
    }
}

// Removed by the player before the first save: nothing is left to keep, and nothing is said.
TEST_F(PreferenceStoreTest, AFileThatGaveNoSettingAndIsGoneIsNotMissed) {
    Preferences p = load_text("garbage\n");
    fs::remove(path);
    p.hd_title = false;
    LogCapture log;
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(store.notice().empty());
    EXPECT_TRUE(kept_copies(folder).empty());
    EXPECT_EQ(slurp(path), compose_preferences(p));
}

// A game killed in the middle of a save leaves its temporary file: the next save removes it once
// that game is gone, and keeps the one of a game whose save is still going on.
TEST_F(PreferenceStoreTest, TheNextSaveRemovesADeadProgramsTemporaryAndKeepsALiveOnes) {
    Preferences p = saved_once(store, path);
    const std::string before = slurp(path);
    const auto save_in_child = [&](int volume) {
        Preferences other = p;
        other.audio.master.volume = volume;
        store.save(other, PreferenceStore::SaveReason::Changed);
    };
    // The live one first: the dead one's save, a save like any other, would remove a dead one's file.
    user_file_faults::Stopped writing([&] { save_in_child(20); });
    const pid_t live = writing.pid();
    ASSERT_GT(live, 0);
    const pid_t dead = user_file_faults::interrupted_writer(SIGKILL, [&] { save_in_child(10); });
    ASSERT_GT(dead, 0);
    const std::vector<std::string> left = temporaries(folder);
    ASSERT_EQ(left.size(), 2u);
    const auto owned_by = [&](pid_t pid) {
        const std::string stem = "preferences.ini.tmp-" + std::to_string(pid) + "-";
        for (const std::string& name : left)
            if (name.starts_with(stem) && name.size() == stem.size() + 8) return name;
        return std::string();
    };
    const std::string dead_file = owned_by(dead);
    const std::string live_file = owned_by(live);
    EXPECT_FALSE(dead_file.empty()) << left[0] << " " << left[1];
    EXPECT_FALSE(live_file.empty()) << left[0] << " " << left[1];
    EXPECT_EQ(slurp(path), before);

    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_EQ(slurp(path), compose_preferences(p));
    EXPECT_EQ(temporaries(folder), std::vector<std::string>{live_file});
    writing.end();
    p.audio.master.volume = 70;
    EXPECT_TRUE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_TRUE(temporaries(folder).empty());
}

// A game killed before each call of a save, one after the other: the file is always the old one
// or the new one, whole, and the next save leaves no temporary file behind.
TEST_F(PreferenceStoreTest, AGameKilledAtAnyStepOfASaveLeavesTheOldFileOrTheNew) {
    Preferences changed = saved_once(store, path);
    const std::string before = slurp(path);
    const std::string after = compose_preferences(changed);
    int call = 1;
    int left = 0;
    for (; user_file_faults::killed_at_call(call, [&] { store.save(changed, PreferenceStore::SaveReason::Changed); });
         ++call) {
        SCOPED_TRACE("killed before call " + std::to_string(call));
        const std::string now = slurp(path);
        EXPECT_TRUE(now == before || now == after) << now.size() << " bytes";
        // Each save removed what the killed one before it left: at most its own file is there.
        const std::size_t temporaries_left = temporaries(folder).size();
        EXPECT_LE(temporaries_left, 1u);
        left += static_cast<int>(temporaries_left);
        // The parent's store still knows the old values: put the old file back for the next kill.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    }
    // The save's calls: create, write, sync, close, rename, then the folder's open, sync and close.
    EXPECT_GE(call, 9);
    EXPECT_GT(left, 0);
    EXPECT_EQ(slurp(path), after);  // the last child's save went through
    changed.audio.master.volume = 5;
    EXPECT_TRUE(store.save(changed, PreferenceStore::SaveReason::Changed));
    EXPECT_EQ(slurp(path), compose_preferences(changed));
    EXPECT_TRUE(temporaries(folder).empty());
}

}  // namespace
