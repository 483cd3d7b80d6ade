// The text windows as scripts open them: layouts, portrait selectors and scene strings.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game_diagnostic.h"
#include "field_text_fixture.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/text/field_text_script.h"

namespace {

using namespace text_test;

// Strings section: offsets of strings 0 and 1, then "MI" and "W".
const std::uint8_t k_section[] = {4, 0, 7, 0, 'M', 'I', 0, 'W', 0, 0, 0, 0};

// Drives the script-level window calls against small tables: window layouts, a strings section and
// two scene portraits. SetUp points the globals at these; the calls look up layout, portrait and
// string by number, and the tests read the result from the window state. A layout's x is ten times
// its number and its y the slot, so a position shows which entry was used. Some globals point into
// the test object, so TearDown clears them before it goes away.
class FieldTextScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        for (int l = 0; l < FIELD_TEXT_LAYOUTS; ++l)
            for (int s = 0; s < 4; ++s)
                g_field_text_window_layouts[l][s] = {static_cast<std::int16_t>(10 * l), static_cast<std::int16_t>(s),
                                                     100, 32};
        std::memcpy(section_, k_section, sizeof k_section);
        g_field_scene_strings = section_;
        g_field_event_scripts = reinterpret_cast<std::uint16_t*>(section_ + 12);
        g_field_scene_portraits = reinterpret_cast<std::uint8_t*>(scene_portraits_);
        g_field_scene_portrait_count = 2;
    }
    void TearDown() override {
        g_field_scene_strings = nullptr;
        g_field_event_scripts = nullptr;
        g_field_scene_portraits = nullptr;
        g_field_scene_portrait_count = 0;
    }
    // Aligned because byte 12, the end of the strings, is also handed out as a 16-bit pointer to
    // the event scripts.
    alignas(4) std::uint8_t section_[sizeof k_section];
    FieldPortrait scene_portraits_[2] = {};
};

TEST_F(FieldTextScriptTest, TheSelectorPicksThePortraitAndItsSide) {
    // A null portrait on a layout 0 row stands for scene portrait 1, which selector 0x41 picks; on
    // the other layouts it means no portrait. Selector 0x81 picks party portrait 1.
    const struct {
        int layout, selector;
        const void* portrait;
        std::uint32_t placement;
    } cases[] = {
        {0, 0x41, nullptr, 0x10},
        {0, 0x81, g_field_party_portraits + field_portrait_bytes, 0},
        {3, 0x41, nullptr, 0x10},  // layouts 2-4 never show one
        {1, -1, nullptr, 0x10},
    };
    for (const auto& c : cases) {
        // Called by hand to start each case over, since the framework runs it once per test.
        SetUp();
        field_open_text_window(2, c.layout, 0, c.selector);
        const FieldTextState* s = field_text_window(2);
        const void* expected = c.portrait != nullptr ? c.portrait : (c.layout == 0 ? &scene_portraits_[1] : nullptr);
        EXPECT_EQ(static_cast<const void*>(s->portrait), expected) << c.layout << " " << c.selector;
        EXPECT_EQ(s->flags & FIELD_TEXT_PLACEMENT_MASK, c.placement) << c.layout << " " << c.selector;
        EXPECT_EQ((std::vector<int>{s->x, s->y, s->width}), (std::vector<int>{10 * c.layout, 2, 100}));
    }
}

TEST_F(FieldTextScriptTest, LayoutSixIsPlainAndLayoutFiveOpensPackedAfterTheOpenWindows) {
    field_open_text_window(0, 1, 0, -1);
    field_open_text_window(1, 6, 0, -1);
    const FieldTextState* plain = field_text_window(1);
    EXPECT_EQ(plain->flags & 7, FIELD_TEXT_OPEN);
    EXPECT_EQ(plain->flags & FIELD_TEXT_STYLE_MASK, FIELD_TEXT_STYLE_PLAIN);
    // Layout 5 takes its raster space from the end of slot 1's region, the last one opened, and
    // begins with a transition where the plain window was open at once.
    field_open_text_window(2, 5, 0, -1);
    const FieldTextState* packed = field_text_window(2);
    EXPECT_EQ(packed->region_start_u, plain->region_end_u);
    EXPECT_EQ(packed->region_start_v, plain->region_end_v);
    EXPECT_EQ(packed->flags & 7, FIELD_TEXT_OPENING);
}

TEST_F(FieldTextScriptTest, AStringOpenedIntoAClosingWindowShowsOnceItReopens) {
    field_open_text_window_with_string(0, 0, 1, 0, -1);
    // String 0 starts at byte 4 of the section, after the two offsets.
    EXPECT_EQ(field_text_window(0)->text_cursor, section_ + 4);
    EXPECT_TRUE(field_text_window(0)->flags & FIELD_TEXT_CLOSE_AT_END);
    frames(4);
    field_close_text_window(0);
    // Asked for in the middle of the closing, the window goes on closing and the new string is
    // held back.
    field_open_text_window_with_string(1, 0, 1, 0, -1);
    EXPECT_EQ(field_text_window(0)->flags & 7, FIELD_TEXT_CLOSING);
    // Long enough for the rest of the closing, the reopening and the first glyph.
    frames(16);
    const FieldTextState* s = field_text_window(0);
    EXPECT_EQ(s->flags & 7, FIELD_TEXT_OPEN);
    EXPECT_EQ(row(5, 0, 10), "2222222222");  // the 'W' of string 1
}

TEST_F(FieldTextScriptTest, TimedTextUsesLayoutFourSlotZero) {
    field_show_timed_text(1);
    const FieldTextState* s = field_text_window(0);
    EXPECT_EQ(s->flags & 7, FIELD_TEXT_TIMED);
    // x 40 comes from layout 4 and y 0 from slot 0.
    EXPECT_EQ((std::vector<int>{s->x, s->y, s->width, s->height}), (std::vector<int>{40, 0, 100, 32}));
    EXPECT_EQ(s->text_cursor, section_ + 7);
    EXPECT_EQ(s->portrait, nullptr);
}

TEST_F(FieldTextScriptTest, NumbersOutsideTheTablesAreNotedAndChangeNothing) {
    field_open_text_window(0, 1, 0, -1);
    // Two offsets fit before the first string at byte 4, so 0 and 1 are the valid numbers. Entry 2
    // would read the letters MI as an offset, and entry 6 would lie at byte 12, past the section.
    const struct {
        int string_index;
    } strings[] = {{2}, {6}, {-1}};
    for (const auto& c : strings) {
        // Cleared for each case, so that a status left by the one before cannot satisfy the check.
        g_game_diagnostic_status = 0;
        field_set_text_window_string(0, c.string_index, 0);
        EXPECT_EQ(field_text_window(0)->text_cursor, nullptr) << c.string_index;
        EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001)) << c.string_index;
    }
    g_game_diagnostic_status = 0;
    // Slots run from 0 to 3, so this call is refused for its slot and the next one for its layout.
    field_open_text_window(4, 1, 0, -1);
    field_open_text_window(1, 16, 0, -1);
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
    EXPECT_EQ(field_text_window(1)->flags & 7, FIELD_TEXT_CLOSED);
    // Layout 0 can show portraits, so the null comes from index 5 being beyond the two scene
    // portraits.
    field_open_text_window(1, 0, 0, 0x05);  // scene portrait 5 of 2
    EXPECT_EQ(field_text_window(1)->portrait, nullptr);
}

}  // namespace
