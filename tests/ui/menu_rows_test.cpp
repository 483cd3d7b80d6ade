// The rows of each category as snapshots (kind, label, value, flags) over a fake backend, and the
// translated labels the model recognises rows by, in every menu language.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/fake_menu_backend.h"
#include "ui/menu_model.h"
#include "ui/menu_row_tables.h"
#include "ui/menu_text.h"

namespace {

using sov::settings::MenuCategory;
using sov::settings::MenuDevice;
using sov::settings::MenuInput;
using sov::settings::MenuModel;
using sov::settings::MenuRow;
using sov::settings::ModOptionView;
using sov::settings::testing::FakeMenuBackend;

// One line per row: kind, label, " = value", " / pad value", then the flags and indices that are
// not at their defaults.
std::string snapshot(const std::vector<MenuRow>& rows) {
    // Indexed by the number of row.kind, so the names must stay in the order of that enum, and a
    // new kind needs a name here or the lookup runs past the end.
    static const char* const kinds[] = {"Choice", "Switch", "Meter", "Action", "Binding"};
    std::string text;
    for (const MenuRow& row : rows) {
        text += kinds[static_cast<int>(row.kind)];
        text += " " + row.label;
        if (!row.value.empty()) text += " = " + row.value;
        if (!row.pad_value.empty()) text += " / " + row.pad_value;
        if (row.on) text += " [on]";
        if (row.child) text += " [child]";
        if (row.dimmed) text += " [dimmed]";
        if (row.listening_key) text += " [key?]";
        if (row.listening_pad) text += " [pad?]";
        // Index 0 is a real toggle, option or switch, so these three are printed from 0 upwards
        // and a negative index means the row has none.
        if (row.mod_toggle >= 0) text += " toggle=" + std::to_string(row.mod_toggle);
        if (row.mod_option >= 0) text += " option=" + std::to_string(row.mod_option);
        if (row.remaster_switch >= 0) text += " switch=" + std::to_string(row.remaster_switch);
        // A level of 0 prints nothing here, so a silent meter shows only its value, as in "Meter
        // Sound effects = 0%".
        if (row.percent != 0) text += " percent=" + std::to_string(row.percent);
        text += "\n";
    }
    return text;
}

class MenuRows : public ::testing::Test {
protected:
    // The menu language is shared by the whole process. It is set before each test and put back
    // afterwards, since the last test in this file goes through every language.
    void SetUp() override { sov::ui::set_menu_language("en"); }
    void TearDown() override { sov::ui::set_menu_language("en"); }

    // Moves the model to the category with no row selected and returns its rows. The model stays
    // there, so a later model.rows() in the same test reads the same category again.
    std::vector<MenuRow> rows_of(MenuCategory category) {
        model.point(category, -1);
        return model.rows();
    }

    // The backend is declared first because the model is built on it and must be destroyed before
    // it. Tests change the backend's fields directly, and the next call to rows() shows the change
    // without telling the model.
    FakeMenuBackend backend;
    MenuModel model{backend};
};

TEST_F(MenuRows, DisplayShowsTheNearestEntryForNumbersOutOfRange) {
    // The filter 9 is past the last entry and shows as xBR, and the resolution -4 is below the
    // first and shows as 1x. The second half of the test swaps the directions: -1 gives Sharp and
    // 7 gives 4x.
    backend.display_values = {9, -4, true, false};
    EXPECT_EQ(snapshot(rows_of(MenuCategory::Display)),
              "Choice Scaling filter = xBR\n"
              "Choice Internal resolution = 1x\n"
              "Switch Fullscreen [on]\n"
              "Switch Widescreen\n"
              "Action Restore display defaults\n");
    EXPECT_EQ(model.rows()[0].description,
              "Rounds off diagonal edges while keeping the shapes of the pixel art. Shortcut: F5.");
    backend.display_values = {-1, 7, false, true};
    const std::vector<MenuRow> rows = model.rows();
    EXPECT_EQ(rows[0].value, "Sharp");
    EXPECT_EQ(rows[1].value, "4x");
}

TEST_F(MenuRows, AMutedGroupKeepsItsLevelDimmedWithItsMuteSwitchOn) {
    // Entry 0 is the music and entry 1 the sound effects, each a level and a mute flag. Muting
    // must not lose the level: music still reads 40% and is only dimmed, so unmuting can bring
    // back the same loudness.
    backend.categories[0] = {40, true};
    backend.categories[1] = {0, false};
    EXPECT_EQ(snapshot(rows_of(MenuCategory::Audio)),
              "Meter Volume = 100% percent=100\n"
              "Switch Mute\n"
              "Meter Music = 40% [dimmed] percent=40\n"
              "Switch Mute music [on]\n"
              "Meter Sound effects = 0%\n"
              "Switch Mute sound effects\n"
              "Action Restore audio defaults\n");
}

TEST_F(MenuRows, ControlsForPlayerTwoWithoutAGamepad) {
    model.point(MenuCategory::Controls, 0);
    // Right on row 0 steps from player 1 to player 2, and the rows that follow are then built for
    // that player.
    model.handle(MenuInput::Right, MenuDevice::Keyboard);
    const std::vector<MenuRow> rows = model.rows();
    // Row 0 chooses the player, row 17 restores the defaults, and the 16 rows between them are the
    // bindings, ending with R3 on row 16.
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0].value, "Player 2");
    EXPECT_EQ(rows[0].description,
              "Keyboard and gamepad inputs combine. For two-player gameplay, recruit a companion and give player 2 a "
              "controller or keys. Player 2: no gamepad connected.");
    EXPECT_EQ(rows[17].label, "Restore player 2 defaults");
    // Ports count from 0, so player 2 is port 1, which is the first number in key1.12 and also the
    // index into backend.pads below.
    EXPECT_EQ(snapshot({rows[1], rows[2], rows[16]}),
              "Binding Up = key1.12 / pad1.12\n"
              "Binding Down = key1.14 / pad1.14\n"
              "Binding R3 = key1.10 / pad1.10\n");

    backend.pads[1] = "Pad Two";
    // Searching from the end for the capital P cuts off the general advice, which also mentions
    // player 2 but in small letters, and leaves just the sentence about the gamepad.
    EXPECT_EQ(model.rows()[0].description.substr(model.rows()[0].description.rfind("Player 2")), "Player 2: Pad Two.");
}

TEST_F(MenuRows, OnlyTheCapturedButtonOfTheShownPlayerListens) {
    model.point(MenuCategory::Controls, -1);
    backend.capturing = true;
    backend.capture_port = 0;
    backend.capture_button = 6;  // Cross
    backend.capture_pad = false;
    std::vector<MenuRow> rows = model.rows();
    // Button 6 is shown on row 7. Every other row is checked too, so a capture that lit a second
    // box would fail here with its row number.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].listening_key, r == 7) << r;
        EXPECT_FALSE(rows[r].listening_pad) << r;
    }
    EXPECT_EQ(rows[7].label, "Cross");

    backend.capture_pad = true;
    EXPECT_TRUE(model.rows()[7].listening_pad);
    EXPECT_FALSE(model.rows()[7].listening_key);

    // Player 2 shown: nothing of player 1's capture.
    backend.capturing = false;
    // The capture is off while Select on row 0 switches to player 2, and on again for the reading.
    // capture_port is still 0, so none of the rows now shown belongs to it.
    model.point(MenuCategory::Controls, 0);
    model.handle(MenuInput::Select, MenuDevice::Keyboard);
    backend.capturing = true;
    for (const MenuRow& row : model.rows()) EXPECT_FALSE(row.listening_key || row.listening_pad) << row.label;
}

TEST_F(MenuRows, RemasterRowsFollowWhatIsFoundOnAndAvailable) {
    backend.found = false;
    EXPECT_EQ(snapshot(rows_of(MenuCategory::Remaster)), "Action No Remaster linked [dimmed]\n");

    backend.found = true;
    backend.switches.fill(true);
    // Switch 0 governs the whole page. All the others are still on, yet they disappear while it is
    // off, leaving only it and the restore action.
    backend.switches[0] = false;
    EXPECT_EQ(snapshot(model.rows()),
              "Switch Use the Remaster switch=0\n"
              "Action Restore Remaster defaults\n");

    backend.switches[0] = true;
    backend.switches[10] = true;
    backend.switches[14] = false;
    // Parts listed here vanish, whereas a part that is merely off stays: 14 is shown without [on].
    // The rows keep the page's own order, not that of the switch numbers, so 13, 14 and 17 come
    // before 8. Language is a choice without a switch index, and 3 reads as French.
    backend.unavailable = {2, 3, 4, 5, 6, 7, 15, 16};
    backend.language = 3;
    EXPECT_EQ(snapshot(model.rows()),
              "Switch Use the Remaster [on] switch=0\n"
              "Switch Backgrounds [on] [child] switch=1\n"
              "Switch Game menu [on] [child] switch=13\n"
              "Switch Save screens [child] switch=14\n"
              "Switch Shops [on] [child] switch=17\n"
              "Switch Movies [on] [child] switch=8\n"
              "Switch Music [on] [child] switch=9\n"
              "Choice Recordings = Arranged [child] switch=10\n"
              "Switch Sound effects [on] [child] switch=11\n"
              "Switch Text [on] [child] switch=12\n"
              "Choice Language = French [child]\n"
              "Action Restore Remaster defaults\n");
}

TEST_F(MenuRows, RemasterChoicesHideWithTheirPartAndClampTheLanguage) {
    backend.switches.fill(true);
    // Switch 9 is Music, the part that Recordings belongs to, so that row goes. Language belongs
    // to another part and must stay.
    backend.switches[9] = false;
    struct Case {
        int language;
        const char* shown;
    };
    for (const Case& test : {Case{0, "English"}, Case{-5, "English"}, Case{9, "Chinese (Traditional)"}}) {
        backend.language = test.language;
        const std::vector<MenuRow> rows = rows_of(MenuCategory::Remaster);
        // These start empty and are filled only when a row with the label turns up, so an empty
        // recordings means that the row was not there.
        std::string recordings;
        std::string language;
        for (const MenuRow& row : rows) {
            if (row.label == "Recordings") recordings = row.value;
            if (row.label == "Language") language = row.value;
        }
        EXPECT_EQ(recordings, "") << test.language;
        EXPECT_EQ(language, test.shown) << test.language;
    }
}

// Builds an option of one of two mods. "tiny" matches the id of the toggle in the next test, while
// "loner" has no toggle there, which is what makes its options stand alone.
ModOptionView option(const std::string& mod, const std::string& name, const std::string& choice) {
    ModOptionView view;
    view.mod = mod;
    view.mod_name = mod == "tiny" ? "Tiny Mod" : "Loner";
    view.name = name;
    view.choice = choice;
    view.choices = 2;
    return view;
}

TEST_F(MenuRows, AToggleShowsItsOptionsOnlyWhileOn) {
    backend.toggles = {{"tiny", "Tiny Mod", "Makes things tiny.", true}};
    // The two options of tiny are placed around the one of loner. They are gathered under their
    // toggle as options 0 and 2, and option 1 follows with its mod's name in front. The index is
    // the place in this list, not on the page, so it stays right when rows are regrouped or
    // hidden.
    backend.options = {option("tiny", "Size", "Small"), option("loner", "Mood", "Calm"), option("tiny", "Speed", "Fast")};
    EXPECT_EQ(snapshot(rows_of(MenuCategory::Mods)),
              "Switch Tiny Mod [on] toggle=0\n"
              "Choice Size = Small [child] option=0\n"
              "Choice Speed = Fast [child] option=2\n"
              "Choice Loner: Mood = Calm option=1\n");
    EXPECT_EQ(model.rows()[0].description,
              "Makes things tiny. Turned off here, it stays off until you turn it back on here. The launcher's Mods "
              "window decides which mods are on this page.");

    backend.toggles[0].on = false;
    // With no description of its own, the text must begin directly with the fixed sentence,
    // without a leading space. The 18 characters compared reach just into its second clause.
    backend.toggles[0].description.clear();
    EXPECT_EQ(snapshot(model.rows()),
              "Switch Tiny Mod toggle=0\n"
              "Choice Loner: Mood = Calm option=1\n");
    EXPECT_EQ(model.rows()[0].description.substr(0, 18), "Turned off here, i");
}

TEST_F(MenuRows, ModOptionDescriptionsJoinTheirPartsWithSpaces) {
    struct Case {
        const char* description;
        const char* choice_description;
        bool per_game;
        const char* game_choice;
        const char* expected;
    };
    // The first four cases cover each combination of the two descriptions, so a missing part
    // leaves no stray space. The last two cover options kept per game: with no game_choice the
    // text speaks only of new games, and with "Slow" it first says what this game keeps.
    const Case cases[] = {
        {"", "", false, "", ""},
        {"Pace.", "", false, "", "Pace."},
        {"", "Half speed.", false, "", "Half speed."},
        {"Pace.", "Half speed.", false, "", "Pace. Half speed."},
        {"", "", true, "", "A new game starts with this, and keeps it."},
        {"Pace.", "", true, "Slow", "Pace. This game keeps Slow. A new game starts with the choice here."},
    };
    for (const Case& test : cases) {
        ModOptionView view = option("loner", "Pace", "Fast");
        view.description = test.description;
        view.choice_description = test.choice_description;
        view.per_game = test.per_game;
        view.game_choice = test.game_choice;
        backend.options = {view};
        // at(0) throws when the page is empty, which fails the test cleanly where indexing with
        // brackets would be undefined.
        EXPECT_EQ(rows_of(MenuCategory::Mods).at(0).description, test.expected) << test.expected;
    }
}

TEST_F(MenuRows, ASeedAloneIsTheOnlyRowAndNothingAtAllSaysSo) {
    // There are no toggles or options in this test, so the seed alone is enough to keep the "No
    // mods" row away. The number is the largest that fits in 32 unsigned bits and must not turn
    // negative on the page.
    backend.seed = "4294967295";
    EXPECT_EQ(snapshot(rows_of(MenuCategory::Mods)), "Action Seed: 4294967295\n");
    backend.seed.clear();
    EXPECT_EQ(snapshot(model.rows()), "Action No mods to turn on and off here [dimmed]\n");
}

TEST_F(MenuRows, GeneralHasOneSwitchAndResumeAndQuitHaveNone) {
    backend.pause = true;
    EXPECT_EQ(snapshot(rows_of(MenuCategory::General)), "Switch Pause when unfocused [on]\n");
    EXPECT_EQ(rows_of(MenuCategory::Resume).size(), 0u);
    // Still about Resume, the category that rows_of has just left the model on.
    EXPECT_EQ(model.row_count(), 0);
    EXPECT_EQ(rows_of(MenuCategory::Quit).size(), 0u);
}

TEST(MenuRowText, FormattedTextsAreCutWithoutSplittingACharacter) {
    using sov::settings::menu_tables::format_text;
    EXPECT_EQ(format_text(63, "Player %d", 2), "Player 2");
    // The limit counts bytes. This text has five: a, b, two for the accented e, and z. At 4 the z
    // goes, and at 3 only half of the e would fit, so the whole letter is dropped and "ab" is
    // left. The euro sign takes three bytes, so "a" and the sign need 4 and a limit of 3 leaves
    // "a". In these literals the letter after an escape must not be a hex digit, or it would be
    // read as part of it.
    EXPECT_EQ(format_text(5, "%s", "ab\xC3\xA9z"), "ab\xC3\xA9z");
    EXPECT_EQ(format_text(4, "%s", "ab\xC3\xA9z"), "ab\xC3\xA9");
    EXPECT_EQ(format_text(3, "%s", "ab\xC3\xA9z"), "ab");
    EXPECT_EQ(format_text(4, "%s", "a\xE2\x82\xAC"), "a\xE2\x82\xAC");
    EXPECT_EQ(format_text(3, "%s", "a\xE2\x82\xAC"), "a");
    EXPECT_EQ(format_text(255, "%s", std::string(300, 'x').c_str()).size(), 255u);
}

// The model finds these rows by their translated label, so a label repeated within a category
// would change the wrong setting.
TEST_F(MenuRows, LabelsAreDistinctAndDriveTheirSettingInEveryLanguage) {
    // With every part on, the Remaster page has all its rows, including Language, which is changed
    // below.
    backend.switches.fill(true);
    for (const std::string& language : sov::ui::menu_languages()) {
        SCOPED_TRACE(language);
        sov::ui::set_menu_language(language.c_str());
        for (MenuCategory category : {MenuCategory::Display, MenuCategory::Audio, MenuCategory::Remaster}) {
            std::set<std::string> labels;
            // insert reports false in second when the label was already in the set, which is how a
            // repeated one is caught.
            for (const MenuRow& row : rows_of(category)) EXPECT_TRUE(labels.insert(row.label).second) << row.label;
        }
        // Empties the log, so that the comparison below sees only the four changes of this
        // language.
        backend.take_calls();
        // Rows are reached by position here, because their labels differ by language. Row 3 is
        // Widescreen, the last number in set_display. Audio row 5 mutes the sound effects and row
        // 4 lowers them from 100 to 95, still muted because the first change was kept.
        model.point(MenuCategory::Display, 3);
        model.handle(MenuInput::Select, MenuDevice::Keyboard);
        model.point(MenuCategory::Audio, 5);
        model.handle(MenuInput::Select, MenuDevice::Keyboard);
        model.point(MenuCategory::Audio, 4);
        model.handle(MenuInput::Left, MenuDevice::Keyboard);
        // The model must be on Remaster before row_count can count its rows. Language is the last
        // but one, just above the restore action, and Right takes it from 1 to 2.
        model.point(MenuCategory::Remaster, -1);
        model.point(MenuCategory::Remaster, model.row_count() - 2);
        model.handle(MenuInput::Right, MenuDevice::Keyboard);
        EXPECT_EQ(backend.take_calls(),
                  "set_display 0 0 0 1\n"
                  "set_category_audio 1 100 1\n"
                  "set_category_audio 1 95 1\n"
                  "set_text_language 2\n");
        // The fake backend keeps what was set, so the values go back to their start. Otherwise the
        // next language would switch widescreen off again and log different calls.
        backend.display_values = {};
        backend.categories[1] = {};
        backend.language = 1;
    }
}

}  // namespace
