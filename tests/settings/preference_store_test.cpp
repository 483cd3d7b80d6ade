// preferences.ini: what each line does when read, the exact text written, and when the store
// writes, fails and retries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "settings/preferences.h"
#include "support/sdl_input.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace sov::settings;

namespace {

// The service's defaults: the record's own with the default bindings.
Preferences defaults() {
    Preferences p;
    p.controls = default_bindings();
    return p;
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
    EXPECT_FALSE(fs::exists(folder / "preferences.ini.tmp"));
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

TEST_F(PreferenceStoreTest, FailedTemporaryWriteLeavesTheOldFile) {
    std::ofstream(path) << "filter=1\n";
    fs::create_directories(folder / "preferences.ini.tmp" / "inside");
    Preferences p = store.load(path.string(), defaults());
    p.display.filter = 2;
    EXPECT_FALSE(store.save(p, PreferenceStore::SaveReason::Changed));
    EXPECT_EQ(slurp(path), "filter=1\n");
    EXPECT_TRUE(fs::is_directory(folder / "preferences.ini.tmp" / "inside"));  // not the store's to remove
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

}  // namespace
