// The remastered edition in each disc edition's build: the NTSC-J build never uses the edition's
// text, shows the Japanese art and words, and its text hooks leave the disc's glyphs in place.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "cd/cd_disc.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_edition.h"
#include "remaster/remaster_game_art.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_screens_fixtures.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/revised_text_files.h"
#include "ruze/gpu.h"
#include "support/test_files.h"
#include "ui/menu_backend.h"

namespace fs = std::filesystem;

namespace {

// The settings backend is asked for the revised-text switch by this number, so it must follow the
// backend's own numbering.
constexpr int kTextSwitch = 12;

// The start-up's search for the edition, on a temporary install folder named by SOV_REMASTER_ROOT.
class EditionDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each value is copied into a string before setenv runs, since the pointer from getenv may
        // not outlive a change to the environment. An unset variable is kept as nullopt, apart
        // from one set to an empty text.
        for (const char* name : {"SOV_REMASTER_ROOT", "SOV_REMASTER_TEXT"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        folder_ = fresh_test_folder("edition-remaster");
        // This empty folder is all the install folder holds, and the start-up is still expected to
        // find an edition there.
        fs::create_directories(folder_ / "hdmap");
        setenv("SOV_REMASTER_ROOT", folder_.c_str(), 1);
        setenv("SOV_REMASTER_TEXT", "1", 1);
        // The reset follows the new environment, so the next start-up doesn't answer from what an
        // earlier test left.
        sov_remaster_reset();
    }
    // The edition's state, the disc replacement, the command handlers and the environment belong
    // to the whole process, so each is put back here for the tests that run afterwards.
    void TearDown() override {
        sov_remaster_reset();
        sov_native_cd_set_replacement(nullptr);
        // Both ends are included: twelve codes lose their handler and their packet mark, whether
        // or not the test gave them one.
        for (int code = 20; code <= 31; ++code) {
            Ruze_GpuRegisterCommandHandler(code, nullptr, nullptr);
            sov_ruze_gpu_command_is_packet(code, 0);
        }
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        fs::remove_all(folder_);
    }
    // Runs the start-up with its messages captured and dropped. The result is held in a variable
    // because the capture has to be ended before returning.
    int initialize() {
        ::testing::internal::CaptureStderr();
        const int found = sov_native_remaster_initialize();
        ::testing::internal::GetCapturedStderr();
        return found;
    }

    fs::path folder_;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(EditionDiscoveryTest, RevisedTextIsUnsupportedAfterEveryInitialisationOfTheJapaneseBuild) {
    ASSERT_EQ(initialize(), 1);
    EXPECT_EQ(sov_native_remaster_text(), SOV_REMASTER_TEXT_ENGLISH) << "SOV_REMASTER_TEXT still chooses";
    EXPECT_EQ(sov_native_remaster_text_supported(), SOV_JP ? 0 : 1);
    // The choice and its use are separate: the NTSC-J build keeps English as the chosen language
    // but reports the disc's text as the one in use.
    EXPECT_EQ(sov_native_remaster_text_in_use(), SOV_JP ? SOV_REMASTER_TEXT_PS1 : SOV_REMASTER_TEXT_ENGLISH);
    sov::settings::GameBackend backend;
    EXPECT_EQ(backend.remaster_switch_available(kTextSwitch), !SOV_JP) << "the menu's revised-text switch";

    // No order of calls turns it on: every initialisation clears the flag again.
    sov_native_remaster_set_text_supported(1);
    EXPECT_EQ(initialize(), 1);
    // Only the NTSC-J build proves the clearing here; in the NTSC-U build the flag is 1 with or
    // without the call above.
    EXPECT_EQ(sov_native_remaster_text_supported(), SOV_JP ? 0 : 1);
    EXPECT_EQ(sov_native_text_in_use(), 0) << "no revised text file was opened";
}

using namespace screens_test;

constexpr const char* kTitle = "system/image/title/title.psb.m";

// The art and words of the new-game screens with the edition found and the start-up's first step.
class EditionArtTest : public ScreensTest {
protected:
    // The text containers are added after the edition's first step, so these tests rely on words
    // being looked up later than that. One key has a different word in each language, which lets
    // the word returned tell which container was read.
    void SetUp() override {
        ScreensTest::SetUp();
        sov_remaster_edition_initialize();
        using remaster_test::text_container;
        add_file("text/EN_US.psb.m", text_container({{"graphic_str", {{"font00.png_NewGame_Character_Select", "Choose"}}}}));
        add_file("text/JA_JP.psb.m", text_container({{"graphic_str", {{"font00.png_NewGame_Character_Select", "Erabu"}}}}));
        add_file("text/FR_FR.psb.m", text_container({{"graphic_str", {{"font00.png_NewGame_Character_Select", "Choix"}}}}));
    }
};

TEST_F(EditionArtTest, WithoutRevisedTextTheEditionsLanguageIsTheDefault) {
    struct Case {
        int chosen;  // the revised-text language chosen
        int us, jp;  // the language of the art and words
    };
    // With the disc's text chosen, the NTSC-U build falls back to 1, the same as for English, and
    // French gives 3. The NTSC-J build gives 5 whatever is chosen.
    const Case cases[] = {{SOV_REMASTER_TEXT_PS1, 1, 5}, {SOV_REMASTER_TEXT_FRENCH, 3, 5}, {SOV_REMASTER_TEXT_ENGLISH, 1, 5}};
    for (const Case& c : cases) {
        sov_native_remaster_set_text(c.chosen);
        EXPECT_EQ(sov_remaster_names_language(), SOV_JP ? c.jp : c.us) << c.chosen;
    }
    EXPECT_EQ(sov_remaster_default_language(), SOV_JP ? SOV_REMASTER_TEXT_JAPANESE : SOV_REMASTER_TEXT_ENGLISH);

    sov_native_remaster_set_text(SOV_REMASTER_TEXT_PS1);
    EXPECT_STREQ(remaster_word(&g_remaster_hero_words, 0), SOV_JP ? "Erabu" : "Choose");
    // Nothing is reset between the two lookups, so in the NTSC-U build a word kept from the
    // previous language would fail here.
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_FRENCH);
    EXPECT_STREQ(remaster_word(&g_remaster_hero_words, 0), SOV_JP ? "Erabu" : "Choix");
}

TEST_F(EditionArtTest, TheTitleNeedsTheEditionsLogo) {
    // Only the Japanese logo is supplied, so the same file is complete for one build and lacks a
    // needed picture for the other.
    add_file(kTitle, picture_file({sparse("background", 1920, 1080), sparse("logo-ja", 1920, 1080)}));
    EXPECT_EQ(title_art_ready(), SOV_JP ? 1 : 0);
    const int screen[4] = {0, 0, 320, 224};
    SovRemasterPart parts[2];
    // Both parts are returned even in the NTSC-U build, where the logo's picture is absent: the
    // parts name what to draw, and title_art_ready tells whether it is there.
    ASSERT_EQ(sov_remaster_title_parts(sov_remaster_names_language(), screen, 0, parts, 2), 2);
    EXPECT_STREQ(parts[1].label, SOV_JP ? "logo-ja" : "logo-en");
}

// The wide HD ring menu, with every picture it needs and the edition's captions at hand: the
// Japanese build shows its own icons and keeps the disc's prompt icons, with no captions.
TEST_F(EditionArtTest, TheRingMenuHasCaptionsOnlyInTheEnglishBuild) {
    // Both icon files are present, so the file named below shows the build's choice and not which
    // one happened to exist.
    for (const char* icons : {"micon_en.psb.m", "micon_jp.psb.m"}) add_file(icons, menu_icons());
    add_file("system/image/mainmenu_bg.psb.m", picture_file({sparse("mainmenu_bg", 1920, 1080)}));
    add_file("system/image/keytop.psb.m",
             picture_file({sparse("left", 24, 72), sparse("mid", 24, 72), sparse("right", 24, 72)}));
    add_file("system/font/debug_font.psb.m", font_file({{"S", 0, 0, 0, 2, 2, 2, 0}}, {{2, Bytes(4, 255)}}));
    // The captions are supplied in both builds, so a null prompt in the NTSC-J build can't come
    // from missing text.
    const remaster_test::TextMembers captions = {
        {"mcapt_67", "S"}, {"mcapt_68", "W"}, {"mcapt_69", "A"}, {"mcapt_70", "I"}};
    add_file("text/EN_US.psb.m", remaster_test::text_container({{"menucapt", captions}}));
    // The wide layout has to be enabled before the menu begins, as the result of
    // sov_remaster_menu_begin is what shows it was taken.
    sov_native_widescreen_set_enabled(1);

    ASSERT_EQ(sov_remaster_menu_begin(), 1) << "the wide layout, in both builds";
    EXPECT_EQ(sov_remaster_menu_hd(), 1);
    EXPECT_GT(reads_of("system/image/keytop.psb.m"), 0) << "the key tops are readied in both builds";
    const int rect[4] = {0, 0, 34, 16};
    SovRemasterPart part;
    ASSERT_NE(sov_remaster_menu_icon_part(1, 0, rect, &part), 0);
    EXPECT_STREQ(part.file, SOV_JP ? "micon_jp.psb.m" : "micon_en.psb.m");
    for (int which = 0; which < 4; ++which) EXPECT_EQ(sov_remaster_menu_prompt(which) != nullptr, !SOV_JP) << which;

    std::vector<std::uint32_t> key = sprite_run(4);
    // The key top is written over the sprite run in place, so a copy is needed to see whether
    // anything was drawn.
    const std::vector<std::uint32_t> before = key;
    sov_remaster_menu_key(key.data(), 16, 100, 200, 40, 16, "L1");
    EXPECT_EQ(key != before, !SOV_JP) << "a key top is drawn only with captions";
    sov_remaster_menu_end();
}

#if SOV_JP
// The HD text hooks answer as the callers that fall back to the disc's glyphs expect.
TEST_F(EditionArtTest, TextHooksLeaveTheDiscsGlyphs) {
    // A revised language is chosen on purpose: the hooks must decline because of the build, not
    // because the disc's text was selected.
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_ENGLISH);
    // Values no layout would be likely to give. A hook that answers 0 must also leave both
    // untouched, which the comparisons below check.
    int left = -7, width = -9;
    EXPECT_EQ(sov_remaster_text_place(nullptr, "A", 0xFFFFFF, 0, 511, 10, 20, 0, &left, &width), 0);
    EXPECT_EQ(std::vector<int>({left, width}), std::vector<int>({-7, -9}));
    EXPECT_EQ(sov_native_text_glyph('A'), nullptr);
    std::uint32_t words[16] = {};
    EXPECT_EQ(sov_remaster_menu_text(words, "A", 0, 10, 20, 0, &left, &width), 0);
    EXPECT_EQ(sov_remaster_screen_text(words, "A", 0, 10, 20, 0, &left, &width), 0);
    EXPECT_EQ(std::vector<int>({left, width}), std::vector<int>({-7, -9}));
    EXPECT_EQ(sov_remaster_cards_text(words, "A", 10, 20, 0, 0), 0);
    // The last argument is the disc's own advance, and getting the same 8 back means the window
    // keeps its spacing.
    EXPECT_EQ(sov_remaster_text_window_advance(0, 0, 0, 'A', 8), 8);

    // Even with the HD message windows and shop ready, their texts stay the disc's.
    add_file("message_window.psb.m", picture_file({sparse("wide_3line", 1384, 260), sparse("forwardpage_on", 36, 27)}));
    add_file("system/image/shop_win.psb.m", picture_file({sparse("shop_win", 64, 64)}));
    // Both fonts hold the very letter asked for below, so an unchanged advance can't be put down
    // to a missing glyph.
    for (const char* font : {"us", "jp"})
        add_file(std::string("system/font/font_") + font + ".psb.m",
                 font_file({{"A", 0, 0, 0, 2, 2, 10, 0}}, {{2, Bytes(4, 255)}}));
    // These two stop the test if the HD art isn't ready, since the checks after them would then
    // prove nothing new.
    ASSERT_EQ(sov_remaster_dialog_ready(), 1);
    ASSERT_EQ(sov_remaster_shop_begin(), 1);
    EXPECT_EQ(sov_remaster_screen_text_hd(), 0);
    sov_remaster_shop_end();
    // Asked again once the shop has ended, with the message window's art still at hand.
    EXPECT_EQ(sov_remaster_text_window_advance(0, 0, 0, 'A', 8), 8);
    // A glyph is handed over before the line, so the line hook is tried after some text has gone
    // through the window.
    sov_remaster_text_window_glyph(0, 0, 0, 'A', 0);
    std::uint32_t line[4] = {0x64808080u, 1, 2, 3};
    const int area[4] = {0, 0, 100, 12};
    sov_remaster_text_window_line(line, 4, 16, 1, 0, 0, 0, area, 100, 0);
    // The line hook can write to the run it is given; an unchanged first word shows that it left
    // the disc's sprite there.
    EXPECT_EQ(line[0], 0x64808080u);
}
#endif

}  // namespace
