// The typesetter: word wrapping, line-end spaces, scrolls, clears, macros and number formatting.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "field_text_fixture.h"

namespace {

using namespace text_test;

// Each test starts from reset(), lays text out through window() and then reads the state of slot 0
// or the raster pixels. Most call field_text_typeset directly, where a budget of 0 sets no limit
// on glyphs; the scroll and random tests go through frames() because they need the per-frame
// update.
class FieldTextTypesetTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    FieldTextState* window(int width, int height, const std::string& text, std::uint32_t portrait_flags = 0,
                           const FieldPortrait* portrait = nullptr) {
        // The layout must be in place before the open, which takes its size from it. The text goes
        // on as a C string, so it ends at its first zero byte.
        configure(0, 0, width, height, portrait_flags, portrait);
        return open_ready(0, text.c_str());
    }
};

TEST_F(FieldTextTypesetTest, AWordThatEndsOnePixelPastTheLineWraps) {
    struct Case {
        int width;
        int line;
        int remaining;
    };
    // "AA AAAA": 12 + 4 + 24 = 40 pixels.
    for (const Case c : {Case{40, 0, 0}, Case{39, 1, 15}}) {
        // At 40 pixels the last glyph ends exactly at the edge and still fits, leaving 0. At 39
        // the whole second word moves down and leaves 39 - 24 = 15.
        SCOPED_TRACE(c.width);
        reset();
        FieldTextState* s = window(c.width, 32, "AA AAAA");
        field_text_typeset(s, 0);
        EXPECT_EQ(s->line_count, c.line);
        EXPECT_EQ(s->remaining_width, c.remaining);
    }
}

TEST_F(FieldTextTypesetTest, AWordLongerThanALineBreaksGlyphByGlyph) {
    FieldTextState* s = window(20, 48, "AAAAAAA");
    field_text_typeset(s, 0);
    EXPECT_EQ(s->line_count, 2);
    EXPECT_EQ(s->remaining_width, 20 - 6);
    // Lines lie side by side in the raster and cursor_u marks the start of the current line, not
    // the next glyph: 2 lines * 20 = 40.
    EXPECT_EQ(s->cursor_u, 40);
}

TEST_F(FieldTextTypesetTest, ASpaceAtTheEndOfALineIsSwallowed) {
    FieldTextState* s = window(24, 32, "AAAA B");
    field_text_typeset(s, 0);
    EXPECT_EQ(s->line_count, 1);
    EXPECT_EQ(s->remaining_width, 24 - 6) << "the next word starts at the left edge";
    EXPECT_EQ(row(5, 24, 31), "222223.");
}

TEST_F(FieldTextTypesetTest, TextThatFillsTheLastLineScrollsAndPlacesTheGlyphAfterTheScroll) {
    FieldTextState* s = window(12, 32, "AAMAIB");
    frames(1);
    EXPECT_EQ(s->scroll_timer, 16);
    // Line 0 "AA", line 1 "M"; the second A is 3 pixels too wide.
    EXPECT_EQ(*s->text_cursor, 'A') << "the glyph that did not fit waits";
    EXPECT_EQ(row(5, 0, 24), "222223222223222222223...");
    // The timer drops by 4 a frame: 16 to 4 in three frames, 0 in the fourth. The waiting A is
    // placed one frame later still.
    frames(3);
    EXPECT_EQ(s->scroll_timer, 4);
    frames(1);
    EXPECT_EQ(s->scroll_timer, 0);
    EXPECT_EQ(row(5, 0, 24), "222222223...............") << "the first line holds the second, the last is empty";
    EXPECT_EQ(s->cursor_u, 12);
    frames(1);
    EXPECT_EQ(row(5, 0, 24), "222222223...22222323....") << "A and I on the last line";
}

TEST_F(FieldTextTypesetTest, AClearAfterAGlyphWaitsForTheNextCall) {
    // The literal is split because a hex escape swallows following hex digits: \x04B would be read
    // as one character. The clear takes a call of its own; run together with the A, it would erase
    // the glyph in the call that placed it.
    FieldTextState* s = window(100, 32, "A\x04" "B");
    field_text_typeset(s, 0);
    EXPECT_EQ(pixel(0, 5), 2);
    EXPECT_EQ(*s->text_cursor, 0x04);
    field_text_typeset(s, 0);
    EXPECT_EQ(pixel(0, 5), 0);
    EXPECT_EQ(*s->text_cursor, 'B');
    field_text_typeset(s, 0);
    EXPECT_EQ(pixel(0, 5), 2);
}

TEST_F(FieldTextTypesetTest, MacroLimitsCountBytes) {
    struct Case {
        const char* name;
        const char* text;
        int limit;
        int width;
    };
    // The limit is compared after a glyph is placed, so 0 still lets one through. With limit 3,
    // the pair 0x19 0x41 uses two bytes and B the third, giving 9 + 6 pixels.
    const Case cases[] = {
        {"limit 3", "ABCD", 3, 3 * k_width_other},
        {"a two-byte glyph costs 2", "\x19\x41" "BCD", 3, 9 + k_width_other},
        {"limit 0 ends after the first glyph", "ABCD", 0, k_width_other},
        {"no limit", "ABCD", 255, 4 * k_width_other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        g_field_text_macros[2].text = message(c.text);
        g_field_text_macros[2].character_limit = static_cast<std::uint8_t>(c.limit);
        FieldTextState* s = window(200, 16, std::string("\x0E\x02" "I", 3));
        field_text_typeset(s, 0);
        EXPECT_EQ(200 - s->remaining_width, c.width + k_width_I);
    }
}

TEST_F(FieldTextTypesetTest, TheBudgetCountsPlacedGlyphsUnlessTheWindowIsInstant) {
    FieldTextState* s = window(200, 16, "AAAAAA\x02" "B");
    field_text_typeset(s, 4);
    EXPECT_EQ(s->remaining_width, 200 - 4 * k_width_other);
    EXPECT_EQ(s->flow_code, 0);
    // The next call continues from the fifth A, places the remaining two and halts at 0x02 with B
    // unplaced: a flow code stops an instant window too.
    s->flags |= FIELD_TEXT_INSTANT;
    field_text_typeset(s, 4);
    EXPECT_EQ(s->remaining_width, 200 - 6 * k_width_other);
    EXPECT_EQ(s->flow_code, FIELD_TEXT_FLOW_LINE) << "up to the first wait";
}

TEST_F(FieldTextTypesetTest, TheIndentIs24PixelsOr12BesideALeftPortrait) {
    static FieldPortrait portrait{};
    struct Case {
        const char* name;
        const char* text;
        const FieldPortrait* portrait;
        int used;
    };
    // 0x13 indents only at the start of a line; after a glyph it adds nothing, so two A's use 12
    // pixels. A zeroed portrait with no flags counts as a left one.
    const Case cases[] = {
        {"line start", "\x13" "A", nullptr, 24 + k_width_other},
        {"left portrait", "\x13" "A", &portrait, 12 + k_width_other},
        {"mid line", "A\x13" "A", nullptr, 2 * k_width_other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        FieldTextState* s = window(200, 48, c.text, 0, c.portrait);
        field_text_typeset(s, 0);
        EXPECT_EQ(200 - s->remaining_width, c.used);
    }
}

TEST_F(FieldTextTypesetTest, NumbersAreRightAlignedAndOverflowShowsNine) {
    struct Case {
        std::uint32_t value;
        std::uint8_t digits;
        const char* text;
    };
    // A value too large for its places has only its leading place capped: 1234 in 3 places is 12
    // hundreds, shown as 9, followed by the true 34.
    const Case cases[] = {
        {7, 3, "  7"}, {0, 2, " 0"}, {1234, 3, "934"}, {105, 3, "105"}, {5, 1, "5"}, {4000000000u, 12, "  4000000000"},
    };
    for (const Case& c : cases) {
        field_text_format_number(1, c.value, c.digits);
        EXPECT_STREQ(reinterpret_cast<const char*>(field_text_window(1)->inline_text), c.text) << c.value;
    }
    field_text_format_number(1, 3, 200);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(field_text_window(1)->inline_text)), 40u)
        << "the inline text holds 40 places";
}

TEST_F(FieldTextTypesetTest, ArbitraryMessagesStayInsideTheRasterAndTheirWindow) {
    // The fixed seed repeats the same number sequence on each run, and the failure message prints
    // the round.
    std::mt19937 random(55);
    for (int round = 0; round < 200; ++round) {
        reset();
        std::string text(64, '\0');
        // The range 1 to 255 leaves out zero, so the 64 random bytes, control codes included, all
        // come before the terminator.
        for (char& c : text) c = static_cast<char>(random() % 255 + 1);
        const int width = static_cast<int>(random() % 240) + 8, height = static_cast<int>(random() % 60) + 8;
        configure(0, 0, width, height, (random() % 4) << 8);
        FieldTextState* s = open_ready(static_cast<int>(random() % 4), text.c_str(), random() % 2);
        for (int frame = 0; frame < 40; ++frame) {
            // Cross on each third frame gets past waits and choices, which would otherwise hold
            // the typesetter for the rest of the round.
            recorder().pad.pressed_buttons = (frame % 3 == 0) ? 0x4000 : 0;
            recorder().pad.repeat_buttons = static_cast<std::uint16_t>(random() & 0x50);
            frames(1);
            ASSERT_LE(s->remaining_width, s->width) << round;
        }
    }
}

}  // namespace
