// The menu model's navigation over a recording backend: where each input leaves the cursor and
// which commands reach the game; then the footer hints and the message line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/fake_menu_backend.h"
#include "ui/menu_model.h"
#include "ui/menu_text.h"

namespace {

using sov::settings::MenuCategory;
using sov::settings::MenuDevice;
using sov::settings::MenuHint;
using sov::settings::MenuInput;
using sov::settings::MenuModel;
using sov::settings::ModOptionView;
using sov::settings::testing::FakeMenuBackend;
using C = MenuCategory;
using I = MenuInput;
using Step = std::function<void(MenuModel&)>;
using Arrange = std::function<void(FakeMenuBackend&)>;

// Returns a step to run later, so a case can list its inputs before there is a model. The input is
// captured by value because the step outlives this call.
Step key(I input) {
    return [input](MenuModel& m) { m.handle(input, MenuDevice::Keyboard); };
}
// The device matters beyond the hints: Select on a binding row starts a capture for a key or for a
// gamepad button depending on which device sent it, the last number in "begin_binding 1 7 1".
Step pad(I input) {
    return [input](MenuModel& m) { m.handle(input, MenuDevice::Gamepad); };
}
// Does what a click does. A row of -1, or one past the end, selects the category and leaves the
// cursor in the column at row 0: Audio has rows 0 to 6, so row 7 ends there. Category numbers
// outside 0 to 7 are ignored.
Step point(C category, int row) {
    return [=](MenuModel& m) { m.point(category, row); };
}
// Sets a level directly, as a click on the bar does. Levels are held to 0 to 100, so -3 sends 0
// and 150 sends 100. A row that isn't a meter sends nothing and doesn't take the focus: after
// meters 4, 0 and 2, trying rows 1 and 7 leaves the cursor on 2.
Step meter(int row, int percent) {
    return [=](MenuModel& m) { m.set_meter(row, percent); };
}

// Where a case should leave the model. The last two members have defaults, so cases that involve
// neither the player choice nor the quit confirmation can omit them.
struct Cursor {
    C category;
    bool in_rows;
    // Leaving the rows keeps this number, so Back from Display row 3 expects false and 3. Moving
    // to another category sets it to 0.
    int row;
    // Counted from 0, with two players, and the choice wraps: Right, Right, Left from player 0
    // goes 1, 0, 1. It stays set when the cursor moves to other rows, so bindings are captured and
    // restored for the player shown.
    int player = 0;
    // True when Quit rather than Keep playing is chosen in the confirmation. It starts false and
    // any direction flips it, so five direction inputs end on true and Select then sends
    // confirm_quit.
    bool quit_selected = false;
};

// One row of the navigation table: `setup` arranges the backend before the model is built, `steps`
// run in order, and the end state is compared with `expected` and `calls`.
struct NavigationCase {
    const char* name;
    Arrange setup;
    std::vector<Step> steps;
    Cursor expected;
    // The commands in the order they were sent, each ending in a newline. The comparison is exact,
    // so an empty string asserts that nothing reached the game.
    std::string calls;
};

// A function rather than an empty Arrange, because calling an empty std::function throws.
void no_setup(FakeMenuBackend&) {}

// Remaster rows: 0 master, 1 Music, 2 Recordings, 3 Text, 4 Language, 5 restore.
void music_and_text_only(FakeMenuBackend& b) {
    // Switch 10 starts off, so the case that flips it expects a 1, while 12 starts on and is
    // expected to go to 0.
    b.switches.fill(true);
    b.switches[10] = false;
    // Leaves 0, 9 and 12 available, which gives the master, Music and Text rows. Switch 10 is
    // listed as unavailable too, yet the Recordings row that flips it still appears.
    for (int which = 1; which <= 17; ++which)
        if (which != 9 && which != 12) b.unavailable.push_back(which);
}

// `chosen` is the index of the current choice. With 3 choices and 0 chosen, Left wraps to 2 and
// Right returns to 0. With 0 choices there is nothing to step to, and the model must send no
// command instead of dividing by the count.
ModOptionView option(const char* mod, int chosen, int choices) {
    ModOptionView view;
    view.mod = mod;
    view.mod_name = "Mod";
    view.name = "Pace";
    view.chosen = chosen;
    view.choices = choices;
    return view;
}

// Restoring writes all 18 switches, including those the backend reports as unavailable, and then
// the text language. Switch 10 is the exception that goes to 0, and the order of the lines has to
// match the order of the calls.
std::string restore_remaster_calls() {
    std::string calls;
    for (int which = 0; which < 18; ++which)
        calls += "set_remaster_switch " + std::to_string(which) + (which == 10 ? " 0\n" : " 1\n");
    return calls + "set_text_language 1\n";
}

// Cases without a pointing step start on Display, in the category column, at row 0. In Controls,
// row 0 is the player, odd rows 1 to 15 are left cells, even rows 2 to 16 right cells, and 17 is
// restore. Up and Down therefore move by two within a column: 4 goes to 6, 15 and 16 both go to
// 17, and 1 and 2 both go up to 0. Up from 17 lands on 16.
const std::vector<NavigationCase>& navigation_cases() {
    static const std::vector<NavigationCase> cases = {
        // Categories.
        {"up from Resume reaches Quit and resets the row", no_setup,
         {point(C::Display, 2), key(I::Back), key(I::Up), key(I::Up)}, {C::Quit, false, 0}, ""},
        {"down from Quit reaches Resume", no_setup, {point(C::Quit, -1), key(I::Down)}, {C::Resume, false, 0}, ""},
        {"right on Resume does nothing, select resumes", no_setup,
         {point(C::Resume, -1), key(I::Right), key(I::Select)}, {C::Resume, false, 0}, "resume\n"},
        {"right on Quit does nothing, select asks first", no_setup,
         {point(C::Quit, -1), key(I::Right), key(I::Select)}, {C::Quit, false, 0}, "request_quit\n"},
        {"select opens a category at its first row", no_setup, {key(I::Down), key(I::Select)}, {C::Audio, true, 0}, ""},
        {"back leaves the rows, then resumes", no_setup,
         {point(C::Display, 3), key(I::Back), key(I::Back)}, {C::Display, false, 3}, "resume\n"},
        {"pointing past the rows stays in the column", no_setup, {point(C::Audio, 7)}, {C::Audio, false, 0}, ""},
        {"pointing at no category does nothing", no_setup,
         {point(static_cast<C>(8), 0), point(static_cast<C>(-1), 0)}, {C::Display, false, 0}, ""},
        // Rows clamp without wrapping.
        {"up on the first row stays", no_setup, {key(I::Right), key(I::Up)}, {C::Display, true, 0}, ""},
        {"down on the last row stays", no_setup,
         {key(I::Right), key(I::Down), key(I::Down), key(I::Down), key(I::Down), key(I::Down), key(I::Down)},
         {C::Display, true, 4}, ""},
        {"left on an action leaves the rows, right does nothing", no_setup,
         {point(C::Display, 4), key(I::Right), key(I::Left)}, {C::Display, false, 4}, ""},
        // The Controls grid.
        {"down from the player row reaches the first left cell", no_setup,
         {point(C::Controls, 0), key(I::Down)}, {C::Controls, true, 1}, ""},
        {"down from the last left cell reaches restore", no_setup,
         {point(C::Controls, 15), key(I::Down)}, {C::Controls, true, 17}, ""},
        {"down from the last right cell reaches restore", no_setup,
         {point(C::Controls, 16), key(I::Down)}, {C::Controls, true, 17}, ""},
        {"up from restore reaches the last right cell", no_setup,
         {point(C::Controls, 17), key(I::Up)}, {C::Controls, true, 16}, ""},
        {"up from the first right cell reaches the player row", no_setup,
         {point(C::Controls, 2), key(I::Up)}, {C::Controls, true, 0}, ""},
        {"down in the grid skips a line's other cell", no_setup,
         {point(C::Controls, 4), key(I::Down)}, {C::Controls, true, 6}, ""},
        {"left from a left cell returns to the categories", no_setup,
         {point(C::Controls, 3), key(I::Left)}, {C::Controls, false, 3}, ""},
        {"right from a right cell does nothing", no_setup,
         {point(C::Controls, 4), key(I::Right)}, {C::Controls, true, 4}, ""},
        {"right then left crosses one grid line", no_setup,
         {point(C::Controls, 3), key(I::Right), key(I::Left), key(I::Right)}, {C::Controls, true, 4}, ""},
        {"the player choice wraps both ways", no_setup,
         {point(C::Controls, 0), key(I::Right), key(I::Right), key(I::Left)}, {C::Controls, true, 0, 1}, ""},
        {"select with the keyboard captures a key", no_setup,
         {point(C::Controls, 1), key(I::Select)}, {C::Controls, true, 1}, "begin_binding 0 12 0\n"},
        {"select with a gamepad captures a button for the shown player", no_setup,
         {point(C::Controls, 0), key(I::Select), point(C::Controls, 8), pad(I::Select)},
         {C::Controls, true, 8, 1}, "begin_binding 1 7 1\n"},
        {"a capture ignores navigation, pointing and meters", no_setup,
         {point(C::Controls, 7), key(I::Select), key(I::Down), key(I::Back), point(C::Audio, 0), meter(0, 5)},
         {C::Controls, true, 7}, "begin_binding 0 6 0\n"},
        {"restore resets the shown player's bindings", no_setup,
         {point(C::Controls, 0), key(I::Right), point(C::Controls, 17), key(I::Select)},
         {C::Controls, true, 17, 1}, "restore_bindings 1\n"},
        // Display.
        {"left flips a switch and stays in the rows", no_setup,
         {point(C::Display, 2), key(I::Left)}, {C::Display, true, 2}, "set_display 0 0 1 0\n"},
        {"the filter wraps both ways", no_setup,
         {point(C::Display, 0), key(I::Left), key(I::Right)}, {C::Display, true, 0},
         "set_display 3 0 0 0\nset_display 0 0 0 0\n"},
        {"a filter out of range steps from the stored number", [](FakeMenuBackend& b) { b.display_values.filter = 5; },
         {point(C::Display, 0), key(I::Right)}, {C::Display, true, 0}, "set_display 2 0 0 0\n"},
        {"the resolution wraps both ways", no_setup,
         {point(C::Display, 1), key(I::Left), key(I::Right)}, {C::Display, true, 1},
         "set_display 0 2 0 0\nset_display 0 0 0 0\n"},
        {"restore display", [](FakeMenuBackend& b) { b.display_values = {2, 2, true, true}; },
         {point(C::Display, 4), key(I::Select)}, {C::Display, true, 4}, "set_display 0 0 0 0\n"},
        // Audio.
        {"the volume steps by 5 and stops at 100", [](FakeMenuBackend& b) { b.master.volume = 97; },
         {point(C::Audio, 0), key(I::Right), key(I::Right)}, {C::Audio, true, 0}, "set_audio 100 0\nset_audio 100 0\n"},
        {"the volume stops at 0 and keeps the mute flag", [](FakeMenuBackend& b) { b.categories[0] = {3, true}; },
         {point(C::Audio, 2), key(I::Left), key(I::Left)}, {C::Audio, true, 2},
         "set_category_audio 0 0 1\nset_category_audio 0 0 1\n"},
        {"select on a meter does nothing", no_setup, {point(C::Audio, 0), key(I::Select)}, {C::Audio, true, 0}, ""},
        {"a mute switch flips its own group", no_setup,
         {point(C::Audio, 5), key(I::Select)}, {C::Audio, true, 5}, "set_category_audio 1 100 1\n"},
        {"set_meter sets any level, keeps the mute flag and focuses the row",
         [](FakeMenuBackend& b) { b.categories[1] = {40, true}; },
         {point(C::Audio, 0), meter(4, 73), meter(0, -3), meter(2, 150), meter(1, 50), meter(7, 50)}, {C::Audio, true, 2},
         "set_category_audio 1 73 1\nset_audio 0 0\nset_category_audio 0 100 0\n"},
        {"set_meter outside Audio does nothing", no_setup, {point(C::Display, 1), meter(0, 50)}, {C::Display, true, 1}, ""},
        {"restore audio", no_setup, {point(C::Audio, 6), key(I::Select)}, {C::Audio, true, 6},
         "set_audio 100 0\nset_category_audio 0 100 0\nset_category_audio 1 100 0\n"},
        // General.
        {"any step flips pause when unfocused", no_setup,
         {point(C::General, 0), key(I::Select), key(I::Left)}, {C::General, true, 0},
         "set_pause_unfocused 1\nset_pause_unfocused 0\n"},
        // Remaster.
        {"the text language wraps 1 to 8 and back", music_and_text_only,
         {point(C::Remaster, 4), key(I::Left), key(I::Right)}, {C::Remaster, true, 4},
         "set_text_language 8\nset_text_language 1\n"},
        {"the recordings choice flips switch 10", music_and_text_only,
         {point(C::Remaster, 2), key(I::Left)}, {C::Remaster, true, 2}, "set_remaster_switch 10 1\n"},
        {"a part switch flips its own switch", music_and_text_only,
         {point(C::Remaster, 3), key(I::Right)}, {C::Remaster, true, 3}, "set_remaster_switch 12 0\n"},
        {"restore Remaster turns on all but the arranged recordings", music_and_text_only,
         {point(C::Remaster, 5), key(I::Select)}, {C::Remaster, true, 5}, restore_remaster_calls()},
        {"without a Remaster its only row does nothing", [](FakeMenuBackend& b) { b.found = false; },
         {point(C::Remaster, 0), key(I::Select), key(I::Right)}, {C::Remaster, true, 0}, ""},
        // Mods.
        {"a mod option wraps both ways", [](FakeMenuBackend& b) { b.options = {option("m", 0, 3)}; },
         {point(C::Mods, 0), key(I::Left), key(I::Right)}, {C::Mods, true, 0},
         "choose_mod_option 0 2\nchoose_mod_option 0 0\n"},
        {"an option reported without choices is left unchanged", [](FakeMenuBackend& b) { b.options = {option("m", 0, 0)}; },
         {point(C::Mods, 0), key(I::Select), key(I::Left)}, {C::Mods, true, 0}, ""},
        {"a mod toggle flips", [](FakeMenuBackend& b) { b.toggles = {{"m", "Mod", "", true}}; },
         {point(C::Mods, 0), key(I::Left)}, {C::Mods, true, 0}, "set_mod_toggle 0 0\n"},
        {"the seed row does nothing", [](FakeMenuBackend& b) { b.seed = "42"; },
         {point(C::Mods, 0), key(I::Select)}, {C::Mods, true, 0}, ""},
        // The quit confirmation.
        {"every direction flips the choice; Select confirms quit", [](FakeMenuBackend& b) { b.confirming = true; },
         {key(I::Up), key(I::Down), key(I::Left), key(I::Right), pad(I::Right), key(I::Select)},
         {C::Display, false, 0, 0, true}, "confirm_quit\n"},
        {"Select with keep playing chosen cancels", [](FakeMenuBackend& b) { b.confirming = true; },
         {key(I::Select)}, {C::Display, false, 0}, "cancel_quit\n"},
        {"Back cancels and chooses keep playing for next time", [](FakeMenuBackend& b) { b.confirming = true; },
         {key(I::Up), key(I::Back)}, {C::Display, false, 0}, "cancel_quit\n"},
        {"the confirmation ignores pointing and meters", [](FakeMenuBackend& b) { b.confirming = true; },
         {point(C::Audio, 0), meter(0, 10)}, {C::Display, false, 0}, ""},
    };
    // Some expected numbers follow from the stepping rules. The filter has four values, so a
    // stored 5 steps right to (5 + 1) mod 4 = 2. The volume moves by 5 within 0 to 100: 97 becomes
    // 100 and 3 becomes 0, and a further step at the limit still sends the same value again.
    // Binding rows aren't in button order, so row 1 captures button 12 while row 7 captures button
    // 6.
    return cases;
}

TEST(MenuModelNavigation, EachInputMovesTheCursorAndTellsTheGame) {
    sov::ui::set_menu_language("en");
    for (const NavigationCase& test : navigation_cases()) {
        // Adds the case name to a failure message. The checks below don't stop the test, so one
        // run reports every failing case.
        SCOPED_TRACE(test.name);
        // A new backend and model for each case keep one case's calls and cursor out of the next.
        // The model is built on a reference to the backend, which is therefore declared first and
        // destroyed last.
        FakeMenuBackend backend;
        test.setup(backend);
        MenuModel model(backend);
        for (const Step& step : test.steps) step(model);
        EXPECT_EQ(model.category(), test.expected.category);
        EXPECT_EQ(model.in_rows(), test.expected.in_rows);
        EXPECT_EQ(model.row(), test.expected.row);
        EXPECT_EQ(model.player(), test.expected.player);
        EXPECT_EQ(model.quit_selected(), test.expected.quit_selected);
        EXPECT_EQ(backend.take_calls(), test.calls);
    }
}

TEST(MenuModelNavigation, OpeningResetsTheCursorButKeepsCategoryAndPlayer) {
    FakeMenuBackend backend;
    MenuModel model(backend);
    // The set-up gives each value something to lose: Right on the player row selects player 1,
    // pointing puts the cursor on row 9, and Up during a confirmation chooses Quit.
    model.point(MenuCategory::Controls, 0);
    model.handle(MenuInput::Right, MenuDevice::Gamepad);
    model.point(MenuCategory::Controls, 9);
    backend.confirming = true;
    model.handle(MenuInput::Up, MenuDevice::Keyboard);
    ASSERT_TRUE(model.quit_selected());
    // The confirmation is ended without Back or Select, which would have reset the choice
    // themselves, so opened() has to do it.
    backend.confirming = false;

    model.opened();
    EXPECT_EQ(model.category(), MenuCategory::Controls);
    EXPECT_FALSE(model.in_rows());
    EXPECT_EQ(model.row(), 0);
    EXPECT_EQ(model.player(), 1);
    EXPECT_FALSE(model.quit_selected());
    // The keyboard sent the last input, the Up during the confirmation, and opening the menu
    // doesn't change that.
    EXPECT_EQ(model.device(), MenuDevice::Keyboard);
}

TEST(MenuModelNavigation, DeviceOfTheLatestInputIsKeptEvenWhenIgnored) {
    FakeMenuBackend backend;
    // During a capture the model drops navigation, so the Down below must not move the category,
    // though it still says which device the player is holding.
    backend.capturing = true;
    MenuModel model(backend);
    model.handle(MenuInput::Down, MenuDevice::Gamepad);
    EXPECT_EQ(model.device(), MenuDevice::Gamepad);
    EXPECT_EQ(model.category(), MenuCategory::Display);
}

// Writes each hint as the number of its control and its text, such as "0:Move ". The expected
// strings depend on the order of the control enum.
std::string hints_text(const std::vector<MenuHint>& hints) {
    std::string text;
    for (const MenuHint& hint : hints) text += std::to_string(static_cast<int>(hint.control)) + ":" + hint.text + " ";
    return text;
}

// The quit confirmation comes before a capture, a capture before the cursor's position, and in the
// rows the kind of row decides. A meter offers Change but no Select, since Select does nothing
// there; an action offers Select but no Change.
TEST(MenuModelHints, TheFirstSituationThatAppliesDecides) {
    // The language is shared by the whole process, and the expected hints are English, so the test
    // sets it rather than rely on what ran before.
    sov::ui::set_menu_language("en");
    struct Case {
        const char* name;
        Arrange setup;
        std::vector<Step> steps;
        const char* hints;
    };
    // Builds a set-up for a running capture. The values are captured by copy because the returned
    // function runs long after this call. Button 6 is shown as Cross and 11 as Start, while 16 has
    // no name and falls back to "it".
    const auto capture = [](int button, bool pad_capture) {
        return [=](FakeMenuBackend& b) {
            b.capturing = true;
            b.capture_button = button;
            b.capture_pad = pad_capture;
            b.confirming = false;
        };
    };
    const std::vector<Case> cases = {
        {"quit confirmation over a capture", [](FakeMenuBackend& b) { b.confirming = b.capturing = true; }, {},
         "4:Choose 2:Confirm 3:Keep playing "},
        {"key capture", capture(6, false), {}, "7:Press a key for Cross 5:Cancel 6:Clear "},
        {"gamepad capture", capture(11, true), {}, "7:Press a gamepad button for Start 5:Cancel 6:Clear "},
        {"capture of an unknown button", capture(16, false), {}, "7:Press a key for it 5:Cancel 6:Clear "},
        {"category column on Display", no_setup, {}, "0:Move 2:Open 3:Resume "},
        {"category column on Resume", no_setup, {point(C::Resume, -1)}, "0:Move 2:Resume 3:Resume "},
        {"category column on Quit", no_setup, {point(C::Quit, -1)}, "0:Move 2:Quit 3:Resume "},
        {"choice row", no_setup, {point(C::Display, 0)}, "0:Move 1:Change 2:Select 3:Back "},
        {"switch row", no_setup, {point(C::Display, 2)}, "0:Move 1:Change 2:Select 3:Back "},
        {"meter row", no_setup, {point(C::Audio, 0)}, "0:Move 1:Change 3:Back "},
        {"action row", no_setup, {point(C::Audio, 6)}, "0:Move 2:Select 3:Back "},
        {"binding row", no_setup, {point(C::Controls, 5)}, "0:Move 2:Rebind 3:Back "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FakeMenuBackend backend;
        MenuModel model(backend);
        // The steps run before the set-up here, the reverse of the navigation test, because a
        // capture or confirmation that was already active would make the model ignore the
        // pointing.
        for (const Step& step : test.steps) step(model);
        test.setup(backend);
        EXPECT_EQ(hints_text(model.hints()), test.hints);
    }
}

TEST(MenuModelHints, RowsThatShrankUnderTheCursorUseTheLastRow) {
    FakeMenuBackend backend;
    backend.toggles = {{"m", "Mod", "", true}};
    // Both options carry the toggle's mod id "m", so switching that toggle off hides them. The
    // rows are then the toggle at 0 and the options at 1 and 2.
    backend.options = {option("m", 0, 2), option("m", 1, 2)};
    MenuModel model(backend);
    model.point(MenuCategory::Mods, 2);
    // The backend changes without telling the model, whose cursor still says row 2. Both hints()
    // and handle() must bring it back within the single row left before using it.
    backend.toggles[0].on = false;  // hides both options: one row left
    EXPECT_EQ(hints_text(model.hints()), "0:Move 1:Change 2:Select 3:Back ");
    model.handle(MenuInput::Select, MenuDevice::Keyboard);
    // The toggle was just turned off, so Select on row 0 turns it on again.
    EXPECT_EQ(backend.take_calls(), "set_mod_toggle 0 1\n");
}

TEST(MenuModelMessage, QuitErrorThenTheCategorysOwnMessage) {
    FakeMenuBackend backend;
    // Set from the start but shown just while confirming: the first check still expects the
    // Display message.
    backend.quit_failure = "quit failed";
    backend.display_failure = "display failed";
    backend.bind_message = "Binding updated.";
    MenuModel model(backend);
    EXPECT_EQ(model.message(), "display failed");
    model.point(MenuCategory::Controls, -1);
    EXPECT_EQ(model.message(), "Binding updated.");
    // Audio has no message of its own here, and messages of other categories don't show through.
    model.point(MenuCategory::Audio, -1);
    EXPECT_EQ(model.message(), "");
    // During the confirmation the quit error takes the place of the category's message, whichever
    // category is selected.
    backend.confirming = true;
    EXPECT_EQ(model.message(), "quit failed");
}

}  // namespace
