// The text windows as each disc edition lays out its text: glyph widths, the typing pace, the
// button that answers prompts and choices, and numbers written into a window's inline text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_text_fixture.h"
#include "main/audio/sound_calls.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/text/field_sprite_text.h"

// Runs the text windows through typesetting, button waits, number formatting and closing, with
// expected values chosen by SOV_JP where the builds differ. Many tests go through window(), which
// configures and opens slot 0 and runs one frame; they then call field_text_typeset or step
// frames() and read the window state back. Windows and recorder are shared, so a case that opens a
// window starts from reset(). The function here supplies the table whose entry 16
// field_format_number puts before negative numbers.
const void* sov_native_text_field_ui(const void*) {
    // Entry 16, the minus text, at byte 40: the two-byte code 0x119 0x00.
    static std::uint8_t table[64] = {};
    // Entries are two-byte offsets from the table's start, low byte first, so entry 16 sits at
    // byte 32 and its high byte stays 0.
    table[2 * 16] = 40;
    table[40] = 0x19;
    return table;
}

#if SOV_JP
// The Japanese program has no window-closing function of the typesetter's: a weak reference to it
// stays unresolved.
std::uint32_t field_text_close(FieldTextState* state, int animate) __attribute__((weak));
#endif

namespace {

using namespace text_test;

class FieldTextEditionTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    // Configures first, because the open takes the place and size from the configuration.
    FieldTextState* window(int width, int height, const std::string& text, std::uint32_t options = 0) {
        configure(0, 0, width, height);
        return open_ready(0, text, options);
    }

    // Pixels taken on the current line only: a line break gives the whole width back.
    static int used(const FieldTextState* s) { return s->width - s->remaining_width; }

    // Copies a given count instead of stopping at a 0 byte, since the two-byte digit 0 is 0x1D
    // 0x00.
    static std::vector<std::uint8_t> inline_bytes(int slot, std::size_t count) {
        const std::uint8_t* p = field_text_window(slot)->inline_text;
        return {p, p + count};
    }
};

TEST_F(FieldTextEditionTest, OneByteDigitsAndHyphenAreNarrowOnlyOnTheJapaneseDisc) {
    FieldTextState* s = window(200, 16, "12-3");
    // A limit of 0 puts no cap on the glyphs: setting runs on until the text ends, a prompt or
    // choice waits, or the window is full.
    field_text_typeset(s, 0);
    EXPECT_EQ(used(s), SOV_JP ? 32 : 4 * k_width_other);
}

TEST_F(FieldTextEditionTest, TypingSetsTwoGlyphsAFrameOnTheJapaneseDiscAndFourOtherwise) {
    FieldTextState* s = window(200, 16, "AAAAAAAA");
    // Measured after the opening frame, so the difference is one frame's work: two glyphs of 12 or
    // four of 6, 24 pixels either way.
    const int before = used(s);
    frames(1);
    const int glyph = SOV_JP ? 12 : k_width_other;
    EXPECT_EQ(used(s) - before, (SOV_JP ? 2 : 4) * glyph);
}

TEST_F(FieldTextEditionTest, CircleAnswersChoicesOnTheJapaneseDiscAndCrossOtherwise) {
    // The pad bytes as stored: 0x2000 is the console's Circle, 0x4000 its Cross.
    const std::uint16_t circle = 0x2000, cross = 0x4000;
    struct Case {
        const char* name;
        std::uint16_t pressed;
        bool picks;
    };
    const Case cases[] = {
        {"Circle", circle, SOV_JP != 0},
        {"Cross", cross, SOV_JP == 0},
        {"L3", 0x0002, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The literals are split because a hex escape takes in every hex digit after it: \x07A
        // would be the single character 0x7A.
        FieldTextState* s = window(200, 48, "\x07" "A\x01\x07" "B");
        field_text_typeset(s, 0);
        // Starts on the second choice, so the index check below shows that a press accepts the
        // selection without moving it.
        s->choice_index = 1;
        ASSERT_EQ(s->flow_code, FIELD_TEXT_FLOW_CHOICE);
        recorder().pad.pressed_buttons = c.pressed;
        frames(1);
        EXPECT_EQ(s->flow_code, c.picks ? FIELD_TEXT_FLOW_NONE : FIELD_TEXT_FLOW_CHOICE);
        EXPECT_EQ(s->choice_index, 1);
        EXPECT_EQ(recorder().sounds, c.picks ? std::vector<int>{126} : std::vector<int>{});
    }
}

TEST_F(FieldTextEditionTest, PromptsWaitForTheSameButtonAsChoices) {
    FieldTextState* s = window(200, 16, "A\x02" "B");
    field_text_typeset(s, 0);
    ASSERT_EQ(s->flow_code, FIELD_TEXT_FLOW_LINE);
    // The button that must do nothing goes first, since the accepted one moves prompt_frame to 2.
    recorder().pad.pressed_buttons = SOV_JP ? 0x4000 : 0x2000;
    frames(1);
    EXPECT_NE(s->prompt_frame, 2) << "the other face button does nothing";
    recorder().pad.pressed_buttons = SOV_JP ? 0x2000 : 0x4000;
    frames(1);
    EXPECT_EQ(s->prompt_frame, 2);
}

TEST_F(FieldTextEditionTest, NumbersUseTwoByteDigitsOnTheJapaneseDisc) {
    struct Case {
        std::uint32_t value;
        std::uint8_t digits;
        std::vector<std::uint8_t> jp;
        std::string us;
    };
    // Unused places become one-byte spaces in both builds. A value too large for its places keeps
    // its lower digits under a leading 9: 1234 in three places has 12 hundreds, shown as 9, then 3
    // and 4.
    const Case cases[] = {
        {1234, 6, {0x20, 0x20, 0x1D, 0x01, 0x1D, 0x02, 0x1D, 0x03, 0x1D, 0x04, 0x00}, "  1234"},
        {0, 1, {0x1D, 0x00, 0x00}, "0"},
        {1234, 3, {0x1D, 0x09, 0x1D, 0x03, 0x1D, 0x04, 0x00}, "934"},
        {7, 3, {0x20, 0x20, 0x1D, 0x07, 0x00}, "  7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        field_text_format_number(1, c.value, c.digits);
        if (SOV_JP) {
            EXPECT_EQ(inline_bytes(1, c.jp.size()), c.jp);
        } else {
            EXPECT_STREQ(reinterpret_cast<const char*>(field_text_window(1)->inline_text), c.us.c_str());
        }
    }
}

TEST_F(FieldTextEditionTest, AskingForMorePlacesThanTheInlineTextHoldsKeepsTheLastOnes) {
    FieldTextState* s = field_text_window(1);
    s->last_was_break = 0xA5;  // the byte after the inline text
    field_text_format_number(1, 3, 200);
    // A digit may take two bytes, so 20 places need the same 40 bytes as 40 one-byte places.
    const int places = SOV_JP ? 20 : 40;
    // Index of the terminator: 19 one-byte spaces and the two-byte digit 3 put it at 21.
    const int bytes = SOV_JP ? places - 1 + 2 : places;
    for (int i = 0; i < places - 1; ++i) EXPECT_EQ(s->inline_text[i], ' ') << i;
    EXPECT_EQ(s->inline_text[bytes], 0);
    EXPECT_EQ(s->last_was_break, 0xA5) << "nothing is written past the inline text";
}

TEST_F(FieldTextEditionTest, SpriteNumbersAreWideOnlyWhereAskedOnTheJapaneseDisc) {
    struct Case {
        std::int32_t value;
        int wide;
        std::vector<std::uint8_t> jp;
        std::vector<std::uint8_t> us;
    };
    // The minus is the text of entry 16, so its 0x00 is part of a code and no terminator. The wide
    // flag changes the digits alone.
    const Case cases[] = {
        {-305, 1, {0x19, 0x00, 0x1D, 0x03, 0x1D, 0x00, 0x1D, 0x05, 0x00}, {0x19, 0x00, 0x33, 0x30, 0x35, 0x00}},
        {-305, 0, {0x19, 0x00, 0x33, 0x30, 0x35, 0x00}, {0x19, 0x00, 0x33, 0x30, 0x35, 0x00}},
        {0, 1, {0x1D, 0x00, 0x00}, {0x30, 0x00}},
        {1200, 1, {0x1D, 0x01, 0x1D, 0x02, 0x1D, 0x00, 0x1D, 0x00, 0x00}, {0x31, 0x32, 0x30, 0x30, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " wide " << c.wide);
        std::uint8_t out[64];
        // A nonzero fill, so that the terminator in each expected list matches only if the
        // function wrote it.
        std::memset(out, 0xAA, sizeof out);
        field_format_number(out, c.value, c.wide);
        const std::vector<std::uint8_t>& want = SOV_JP ? c.jp : c.us;
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + want.size()), want);
    }
}

#if SOV_JP

TEST_F(FieldTextEditionTest, JapaneseCodesTakeTheirFixedWidths) {
    struct Case {
        const char* name;
        std::string text;
        int width;
    };
    // Wide glyphs take 12 pixels and narrow ones 8: A, 0x0B 3, A is 12 + 36 + 12 = 60. Strings
    // holding a 0x00 are built with a length, as the constructor would otherwise stop there.
    const Case cases[] = {
        {"0x1A 0x00 is one narrow glyph, not an end", std::string("\x1A\x00" "A", 3), 8 + 12},
        {"0x1F 0x41 is a two-byte glyph", "\x1F\x41" "A", 24},
        {"0x14 to 0x18 set nothing", "\x14\x15\x16\x17\x18" "A", 12},
        {"0x12 0x00 is a narrow space", std::string("\x12\x00" "A", 3), 8 + 12},
        {"0x12 with another byte sets nothing", "\x12\x05" "A", 12},
        {"0x80 is an ordinary glyph", "\x80" "A", 24},
        {"0x08 sets two wide spaces", "A\x08" "A", 48},
        {"0x0B n sets n wide spaces", "A\x0B\x03" "A", 60},
        {"an indent at the line's start", "\x13" "A", 36},
        {"an indent in the middle of a line", "A\x13" "A", 24},
        {"digits from the inline text are wide", "\x0F", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        FieldTextState* s = window(200, 16, c.text);
        // Has to be in place before the typesetting, which reads it at 0x0F: three digits of 12
        // make 36.
        field_text_format_number(0, 123, 3);
        field_text_typeset(s, 0);
        EXPECT_EQ(used(s), c.width);
        EXPECT_EQ(s->flow_code, FIELD_TEXT_FLOW_END) << "the whole text was read";
    }
}

TEST_F(FieldTextEditionTest, AWordBreaksAtTheFirstGlyphThatDoesNotFit) {
    // 48 pixels hold four glyphs of 12, the space included, so the second word is cut after its
    // first A instead of moving down whole.
    FieldTextState* s = window(48, 32, "AA AAA");
    field_text_typeset(s, 0);
    EXPECT_EQ(s->line_count, 1);
    EXPECT_EQ(used(s), 24) << "\"AA A\" fills the first line, \"AA\" goes on the second";
}

TEST_F(FieldTextEditionTest, SpacesAtALineStartDoNotCountAgainstTheBudget) {
    FieldTextState* s = window(200, 16, "\x0B\x03" "ABC");
    // The three leading spaces take 36 pixels without using up the budget of two; A and B take 24.
    field_text_typeset(s, 2);
    EXPECT_EQ(used(s), 36 + 24);
    EXPECT_EQ(*s->text_cursor, 'C');
}

TEST_F(FieldTextEditionTest, MacroLimitsCountBytes) {
    struct Case {
        const char* name;
        std::string text;
        int glyphs;
    };
    std::string two_byte;
    for (int i = 0; i < 7; ++i) two_byte += "\x19\x41";
    // Both texts exceed the limit of 10 bytes: seven two-byte glyphs are 14 bytes and stop after
    // five, twelve one-byte glyphs stop after ten.
    const Case cases[] = {{"two-byte glyphs", two_byte, 5}, {"one-byte glyphs", std::string(12, 'A'), 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Must follow reset(), which clears the macros and frees the stored messages.
        g_field_text_macros[2].text = message(c.text);
        g_field_text_macros[2].character_limit = 10;
        FieldTextState* s = window(250, 16, std::string("\x0E\x02" "A", 3));
        field_text_typeset(s, 0);
        EXPECT_EQ(used(s), (c.glyphs + 1) * 12) << "the macro's glyphs and the message's last";
    }
}

TEST_F(FieldTextEditionTest, AGlyphPastAFullLastLineWaitsForTheScroll) {
    // Two lines of two glyphs hold A to D, so E stays unread at the cursor.
    FieldTextState* s = window(24, 32, "ABCDE");
    field_text_typeset(s, 0);
    EXPECT_EQ(s->scroll_timer, 16);
    EXPECT_EQ(*s->text_cursor, 'E');
    // These frames only scroll: the emptied last line gets no glyph until the frame after.
    frames(4);
    EXPECT_EQ(s->scroll_timer, 0);
    EXPECT_EQ(used(s), 0);
    frames(1);
    EXPECT_EQ(used(s), 12) << "the glyph that waited is set first";
    EXPECT_EQ(s->flow_code, FIELD_TEXT_FLOW_END);
}

#endif

#if SOV_JP
// An undefined weak function has a null address instead of failing the link, so this check fails
// once a definition is linked in.
TEST_F(FieldTextEditionTest, TheJapaneseProgramHasNoTypesettersClose) { EXPECT_EQ(&field_text_close, nullptr); }
#endif

// Every way a message ends a window opened to close, and the script's close, close alike in both
// builds: the window's portrait slot is freed and the closing transition starts from its first
// frame; the plain style closes at once.
TEST_F(FieldTextEditionTest, ClosingFreesThePortraitSlotAndStartsTheTransition) {
    static const FieldPortrait portrait{};
    const std::uint16_t confirm = SOV_JP ? 0x2000 : 0x4000;
    enum Path { end_code, choice_taken, end_confirmed, script_close };
    const struct {
        Path path;
        const char* text;
    } paths[] = {
        {end_code, "A\x06"},
        {choice_taken, "\x07" "A\x01\x07" "B"},
        {end_confirmed, "A"},
        {script_close, "A"},
    };
    // portrait_slots starts at 3, one bit for each window: closing slot 0 clears bit 0 and leaves
    // 2, closing slot 1 clears bit 1 and leaves 1.
    const struct {
        int slot;
        std::uint32_t style;  // open configuration bits 8-9; 1 is the plain style
        std::uint32_t state;
        std::uint16_t slots_left;
    } windows[] = {
        {0, 0, FIELD_TEXT_CLOSING, 2},
        {1, 0, FIELD_TEXT_CLOSING, 1},
        {1, 0x100, FIELD_TEXT_CLOSED, 1},
    };
    for (const auto& p : paths) {
        for (const auto& w : windows) {
            SCOPED_TRACE(testing::Message() << "path " << p.path << ", window " << w.slot << ", style " << w.style);
            reset();
            configure(0, 0, 200, 48, w.style, &portrait);
            FieldTextState* s = open_ready(w.slot, p.text, 1);
            field_workspace()->portrait_slots = 3;
            switch (p.path) {
            case end_code: field_text_typeset(s, 0); break;
            case choice_taken:
            case end_confirmed:
                field_text_typeset(s, 0);
                recorder().pad.pressed_buttons = confirm;
                // The button stays pressed, as nothing here changes the recorder's pad. A null
                // text_cursor marks the message as over; the limit of 16 frames keeps the test
                // from hanging if that never comes.
                for (int frame = 0; frame < 16 && s->text_cursor != nullptr; ++frame) frames(1);
                break;
            case script_close: field_text_close_window(w.slot); break;
            }
            if (p.path != script_close) {
                EXPECT_EQ(s->text_cursor, nullptr);
            }
            EXPECT_EQ(s->flags & FIELD_TEXT_STATE_MASK, w.state);
            EXPECT_EQ(field_workspace()->portrait_slots, w.slots_left);
            // Checked only where no frame runs after the close; on the button paths the close
            // happens inside frames(), whose update may already have moved the transition on.
            if (w.state == FIELD_TEXT_CLOSING && (p.path == end_code || p.path == script_close)) {
                EXPECT_EQ(s->transition_frame, 0);
            }
        }
    }
}

}  // namespace
