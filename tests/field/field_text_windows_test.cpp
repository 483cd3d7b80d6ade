// Opening, queueing and closing text windows and their per-frame update.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "field_text_fixture.h"
#include "overlays/field/field_session.h"

namespace {

using namespace text_test;

// Cross is sent in the pressed mask, while up and down go through the repeat mask that moves the
// choice cursor.
constexpr std::uint16_t k_cross = 0x4000;
constexpr std::uint16_t k_up = 0x10;
constexpr std::uint16_t k_down = 0x40;

// The low three bits of flags hold the window state. The bits above them carry options and queued
// requests, so they must be masked off before a comparison.
std::uint32_t state_of(int slot) { return field_text_window(slot)->flags & 7; }

// A window's life here is configure(), an open call for a slot, a string, and then frames() to run
// the transitions, typing and input. States go from closed through opening to open, and back
// through closing; the tests check at which frame each change happens and what is kept for later.
class FieldTextWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    // Presses a button for one frame.
    void press(std::uint16_t pressed, std::uint16_t repeat = 0) {
        recorder().pad.pressed_buttons = pressed;
        recorder().pad.repeat_buttons = repeat;
        frames(1);
        // Both masks are released after the one frame, so later frames() calls run without input.
        recorder().pad.pressed_buttons = recorder().pad.repeat_buttons = 0;
    }
};

TEST_F(FieldTextWindowsTest, InitUploadsTheWindowPalettesAndTexturesAndClosesEveryWindow) {
    std::vector<std::uint8_t> blob(128 + 4096);
    // The pattern repeats only after 256 bytes, so an upload taken 128 bytes off would not match.
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 13 + 1);
    recorder().window_textures = blob;
    configure(0, 0, 100, 16);
    // An open window and a non-zero slot count are set up first, so that the checks at the end can
    // tell that init cleared them.
    field_text_open_fixed_window(3);
    field_workspace()->portrait_slots = 3;
    field_text_init();
    const auto& up = recorder().direct_uploads;
    ASSERT_EQ(up.size(), 2u);
    // Upload widths count 16-bit words: 16 * 4 * 2 = 128 bytes of palettes, then 64 * 32 * 2 =
    // 4096 bytes of texture from offset 128.
    EXPECT_EQ((std::vector<int>{up[0].rect.x, up[0].rect.y, up[0].rect.w, up[0].rect.h}),
              (std::vector<int>{304, 508, 16, 4}));
    EXPECT_EQ(std::memcmp(up[0].words.data(), blob.data(), 128), 0);
    EXPECT_EQ((std::vector<int>{up[1].rect.x, up[1].rect.y, up[1].rect.w, up[1].rect.h}),
              (std::vector<int>{960, 480, 64, 32}));
    EXPECT_EQ(std::memcmp(up[1].words.data(), blob.data() + 128, 4096), 0);
    EXPECT_EQ(recorder().waits, 1);
    const FieldWorkspace* w = field_workspace();
    EXPECT_EQ(w->draw_mode0, 0xE100041Fu);
    EXPECT_EQ(w->draw_mode1, 0xE100041Fu);
    // A CLUT id is y << 6 | x >> 4. For the text palette, 508 << 6 | 304 >> 4 = 0x7F13, the first
    // uploaded row; window, prompt and alternate text use rows 509, 510 and 511. The portrait
    // palettes are in rows 506 and 507, above the uploaded block.
    EXPECT_EQ((std::vector<int>{w->text_clut, w->text_alt_clut, w->window_clut, w->prompt_clut, w->portrait_clut[0],
                                w->portrait_clut[1]}),
              (std::vector<int>{0x7F13, 0x7FD3, 0x7F53, 0x7F93, 0x7E93, 0x7ED3}));
    EXPECT_EQ(w->portrait_slots, 0);
    EXPECT_EQ(state_of(3), FIELD_TEXT_CLOSED);
}

TEST_F(FieldTextWindowsTest, AWindowOfHeight40HasThreeLinesEndingOneBandDown) {
    configure(10, 10, 100, 40);
    field_text_open_fixed_window(0);
    const FieldTextState* s = field_text_window(0);
    EXPECT_EQ(s->line_advance, 100);
    EXPECT_EQ(s->line_height, 12);
    EXPECT_EQ(state_of(0), FIELD_TEXT_OPENING);
    // Lines are laid end to end in bands 256 pixels wide: 3 * 100 = 300 runs 44 pixels into the
    // next band, which lies one line height of 12 lower.
    EXPECT_EQ(s->region_end_u, 44);
    EXPECT_EQ(s->region_end_v, 12);
    configure(10, 10, 100, 40);
    field_text_open_fixed_window(2);
    // A fixed window's region depends on its slot and not on its neighbours: slot 2 starts at v 48
    // although slot 1 has not been opened.
    EXPECT_EQ(field_text_window(2)->region_start_v, 48);
    EXPECT_EQ(field_text_window(2)->region_end_v, 60);

    configure(0, 0, 100, 16, FIELD_TEXT_STYLE_PLAIN << 2);  // layout bit 8: the plain style
    field_text_open_fixed_window(1);
    EXPECT_EQ(field_text_window(1)->line_advance, 104);
    EXPECT_EQ(field_text_window(1)->line_height, 13);
    EXPECT_EQ(state_of(1), FIELD_TEXT_OPEN) << "the plain style has no transition";
}

TEST_F(FieldTextWindowsTest, PackedWindowsFollowTheHighestOpenLowerWindow) {
    configure(0, 0, 200, 32);  // two lines: 200 + 56 on the next band
    field_text_open_packed_window(0);
    configure(0, 0, 100, 16);
    field_text_open_packed_window(1);
    // Slot 0 uses 2 * 200 = 400 pixels, which ends at 400 - 256 = 144 in the second band. Slot 1
    // starts there, and its 100 pixels put slot 2 at 244.
    EXPECT_EQ(field_text_window(1)->region_start_u, 144);
    EXPECT_EQ(field_text_window(1)->region_start_v, 12);
    configure(0, 0, 60, 16);
    field_text_open_packed_window(2);
    EXPECT_EQ(field_text_window(2)->region_start_u, 244);
    EXPECT_EQ(field_text_window(2)->region_start_v, 12);
    EXPECT_EQ(field_workspace()->portrait_slots, 3);

    field_text_close(field_text_window(1), 0);
    field_text_close(field_text_window(2), 0);
    configure(0, 0, 60, 16);
    field_text_open_packed_window(2);
    // With slot 1 closed, the nearest open window below is slot 0, so slot 2 now starts where slot
    // 0 ends and reuses the freed region.
    EXPECT_EQ(field_text_window(2)->region_start_u, 144);
    EXPECT_EQ(field_text_window(2)->region_start_v, 12);
}

TEST_F(FieldTextWindowsTest, AWindowReopenedWhileClosingOpensAsTheTransitionEndsWithTheNewString) {
    configure(20, 20, 100, 32);
    open_ready(0, "AB");
    field_text_close_window(0);
    ASSERT_EQ(state_of(0), FIELD_TEXT_CLOSING);
    configure(40, 50, 120, 16);
    // The slot is still closing, so the open is only queued. The string and its close option, set
    // next, must wait with it and reach the new window, not the one that is going away.
    field_text_open_fixed_window(0);
    const std::uint8_t* second = message("C");
    field_text_set_string(0, second, 1);
    EXPECT_EQ(state_of(0), FIELD_TEXT_CLOSING);
    EXPECT_EQ(field_text_window(0)->flags & FIELD_TEXT_QUEUED_FIXED, FIELD_TEXT_QUEUED_FIXED);
    // Closing takes four frames: three leave it running, and the fourth ends it and starts the
    // queued window with the new layout.
    frames(3);
    EXPECT_EQ(state_of(0), FIELD_TEXT_CLOSING);
    frames(1);
    const FieldTextState* s = field_text_window(0);
    EXPECT_EQ(state_of(0), FIELD_TEXT_OPENING) << "opened in the frame the closing transition ended";
    EXPECT_EQ(s->x, 40);
    EXPECT_EQ(s->width, 120);
    EXPECT_EQ(s->text_cursor, second);
    EXPECT_EQ(s->flags & FIELD_TEXT_CLOSE_AT_END, FIELD_TEXT_CLOSE_AT_END);
}

// One way for a message to end: waits tells whether the player must press cross first, and
// final_state is the window state afterwards.
struct EndCase {
    const char* name;
    const char* text;
    std::uint32_t options;
    bool waits;
    std::uint32_t final_state;
};

TEST_F(FieldTextWindowsTest, TheEndOfAMessageWaitsAndClosesAsItsOptionsSay) {
    // The terminator decides the wait and the option decides the closing: 0x00 waits for cross,
    // 0x06 does not, and option 1 closes the window in either case.
    const EndCase cases[] = {
        {"0x00, option 0", "A", 0, true, FIELD_TEXT_OPEN},
        {"0x00, option 1", "A", 1, true, FIELD_TEXT_CLOSING},
        {"0x06, option 0", "A\x06", 0, false, FIELD_TEXT_OPEN},
        {"0x06, option 1", "A\x06", 1, false, FIELD_TEXT_CLOSING},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        configure(0, 0, 100, 32);
        open_ready(0, c.text, c.options);
        frames(1);
        if (c.waits) {
            EXPECT_EQ(field_text_get_status(0), 2);
            frames(20);
            EXPECT_EQ(field_text_get_status(0), 2) << "waits for the player";
            press(k_cross);
            // The press only starts the prompt's frames. The message counts as ended two frames
            // later, so the state is checked after those.
            EXPECT_EQ(field_text_window(0)->prompt_frame, 2);
            frames(2);
        }
        EXPECT_EQ(state_of(0), c.final_state);
        if (c.final_state == FIELD_TEXT_OPEN) {
            EXPECT_EQ(field_text_get_status(0), 0);
            EXPECT_EQ(pixel(0, 0), 2) << "the text stays shown";
        }
    }
}

TEST_F(FieldTextWindowsTest, ASecondStringStartsWhereTheFirstEnded) {
    configure(0, 0, 100, 32);
    FieldTextState* s = open_ready(0, "AA\x06");
    frames(1);
    // A new string keeps the cursor and the raster, so its A is the third on the line: it starts
    // at pixel 12 and leaves 100 - 18.
    field_text_set_string(0, message("A\x06"), 0);
    frames(1);
    EXPECT_EQ(s->remaining_width, 100 - 3 * k_width_other);
    EXPECT_EQ(pixel(12, 0), 2);
}

TEST_F(FieldTextWindowsTest, DrawCountOneOnlyDraws) {
    configure(0, 0, 100, 32);
    FieldTextState* s = open_ready(0, "ABCDEFGH");
    const std::uint8_t* before = s->text_cursor;
    // The second argument of frames() is the draw count. At 1 the update draws and advances
    // transitions but neither types nor reads the pad.
    frames(3, 1);
    EXPECT_EQ(s->text_cursor, before) << "no typing";
    frames(3);
    ASSERT_EQ(s->flow_code, FIELD_TEXT_FLOW_END);
    recorder().pad.pressed_buttons = k_cross;
    frames(1, 1);
    EXPECT_EQ(s->prompt_frame, 0) << "no input";

    field_text_close_window(0);
    configure(0, 0, 50, 16);
    field_text_open_fixed_window(0);
    // Eight frames are more than the closing transition needs, so the slot gets to closed.
    // Starting the queued open is left to a full update, which the next frames(1) supplies.
    frames(8, 1);
    EXPECT_EQ(state_of(0), FIELD_TEXT_CLOSED) << "drawing runs the closing transition";
    EXPECT_NE(s->flags & FIELD_TEXT_QUEUED_FIXED, 0u) << "the queued open waits";
    frames(1);
    EXPECT_EQ(state_of(0), FIELD_TEXT_OPENING);
    EXPECT_EQ(s->width, 50);
}

TEST_F(FieldTextWindowsTest, TheChoiceCursorWrapsBothWays) {
    configure(0, 0, 100, 64);
    FieldTextState* s = open_ready(0, "Q\x01\x07" "A\x01\x07" "B\x01\x07" "C", 1);
    frames(2);
    ASSERT_EQ(s->flow_code, FIELD_TEXT_FLOW_CHOICE);
    EXPECT_EQ(s->choice_start_line, 1);
    EXPECT_EQ(s->choice_count, 3);
    // From index 0, up wraps to the last choice, 2; down then wraps back to 0, and the next down
    // gives 1.
    press(0, k_up);
    EXPECT_EQ(s->choice_index, 2);
    press(0, k_down);
    EXPECT_EQ(s->choice_index, 0);
    press(0, k_down);
    EXPECT_EQ(field_text_get_choice(0), 1);
    // A left stick off centre takes the direction from the stick instead of the buttons.
    recorder().pad.device_type = 1;
    recorder().pad.left_stick_y = -5;
    recorder().pad.analog_direction_bits = k_up;
    press(0, k_down);
    // The index was 1: up from the stick gives 0, while the down button would have given 2.
    EXPECT_EQ(s->choice_index, 0);
    EXPECT_EQ(recorder().sounds, (std::vector<int>{125, 125, 125, 125}));
    // Cross takes the choice with its own sound and ends the message; the window closes because it
    // was opened with option 1.
    press(k_cross);
    EXPECT_EQ(recorder().sounds.back(), 126);
    EXPECT_EQ(s->flow_code, 0);
    EXPECT_EQ(s->text_cursor, nullptr);
    EXPECT_EQ(state_of(0), FIELD_TEXT_CLOSING);
}

TEST_F(FieldTextWindowsTest, TimedWindowsTypeAtOnceAndCloseAfter50Frames) {
    configure(0, 0, 100, 16);
    field_text_open_fixed_window(0);
    configure(0, 0, 100, 16);
    // The timed window takes over slot 0, which was already opening. While it runs the slot
    // reports status -1.
    field_text_start_timed_window(message("ABC\x02" "D"));
    EXPECT_EQ(field_text_get_status(0), -1);
    frames(1);
    EXPECT_EQ(pixel(2 * k_width_other, 0), 2);
    // The 0x02 wait does not hold a timed window: the text is finished in the first frame.
    EXPECT_EQ(field_text_window(0)->text_cursor, nullptr);
    // 1 + 48 frames leave it in the timed state; the 50th closes it directly, with no closing
    // transition.
    frames(48);
    EXPECT_EQ(state_of(0), FIELD_TEXT_TIMED);
    frames(1);
    EXPECT_EQ(state_of(0), FIELD_TEXT_CLOSED);
}

TEST_F(FieldTextWindowsTest, AWindowSlotAbove3IsRecordedAndWritesNothing) {
    // Copies the whole workspace, so a stray write anywhere inside it fails the comparison, not
    // only one in a window's record.
    const std::vector<std::uint8_t> before(reinterpret_cast<std::uint8_t*>(field_workspace()),
                                           reinterpret_cast<std::uint8_t*>(field_workspace() + 1));
    configure(0, 0, 100, 16);
    field_text_open_fixed_window(4);
    field_text_open_packed_window(5);
    field_text_set_string(4, message("A"), 0);
    field_text_close_window(7);
    field_text_set_position(4, 1, 2);
    field_text_format_number(4, 12, 2);
    EXPECT_EQ(field_text_get_status(4), -1);
    EXPECT_EQ(g_last_error_status, static_cast<std::int16_t>(0x8001));
    EXPECT_EQ(std::memcmp(before.data(), field_workspace(), before.size()), 0);
}

TEST_F(FieldTextWindowsTest, AMessageWithoutItsTerminatorStopsAtTheEndOfItsMemory) {
    configure(0, 0, 100, 16);
    open_ready(0, "", 1);
    // The last two bytes of the memory block, which leaves no place for a terminator.
    std::uint8_t* tail = sov_native_ram + 4 * sov_ps1_ram_bytes - 2;
    tail[0] = 'A';
    tail[1] = 'B';
    field_text_set_string(0, tail, 1);
    FieldTextState* s = field_text_window(0);
    // Only the three state bits are replaced, so the close option survives. Setting the window
    // open by hand lets the next frame type at once.
    s->flags = (s->flags & ~7u) | FIELD_TEXT_OPEN;
    frames(1);
    EXPECT_EQ(pixel(k_width_other, 0), 2) << "both glyphs placed";
    EXPECT_EQ(s->text_cursor, nullptr);
    EXPECT_EQ(state_of(0), FIELD_TEXT_CLOSING) << "finished like 0x06";
    EXPECT_EQ(g_last_error_status, static_cast<std::int16_t>(0x8001));
}

TEST_F(FieldTextWindowsTest, SceneStringsAndMacrosStopAtTheEndOfTheirOwnMemory) {
    // A scene string section whose last string lacks its terminator, the event scripts right after.
    static std::uint8_t scene[8] = {'A', 'B', 0x01, 0x01, 0x02, 0x02, 0, 0};
    g_field_scene_strings = scene;
    // The scripts' address marks the end of the string section. Here it is two bytes in, so
    // reading must stop after B; the 0x01 that follows would otherwise start a new line.
    g_field_event_scripts = reinterpret_cast<std::uint16_t*>(scene + 2);
    configure(0, 0, 100, 16);
    FieldTextState* s = open_ready(0, "");
    field_text_set_string(0, scene, 0);
    frames(1);
    EXPECT_EQ(s->text_cursor, nullptr);
    EXPECT_EQ(s->remaining_width, 100 - 2 * k_width_other) << "no control codes read from the scripts";
    EXPECT_EQ(g_last_error_status, static_cast<std::int16_t>(0x8001));
    // These globals outlive the test, so they are cleared before other code can use them as
    // limits.
    g_field_scene_strings = nullptr;
    g_field_event_scripts = nullptr;

    // A macro at the end of console memory ends there and the message goes on.
    reset();
    std::uint8_t* tail = sov_native_ram + 4 * sov_ps1_ram_bytes - 1;
    tail[0] = 'M';
    g_field_text_macros[2].text = tail;
    // A limit of 255 is far more than the one byte left, so only the end of memory can stop this
    // macro.
    g_field_text_macros[2].character_limit = 255;
    configure(0, 0, 100, 16);
    s = open_ready(0, "\x0E\x02" "I");
    frames(1);
    EXPECT_EQ(s->remaining_width, 100 - k_width_M - k_width_I);
    // The message ends at its own 0x00 and waits as usual, unlike a message that itself runs out
    // of memory, which finishes without a wait.
    EXPECT_EQ(s->flow_code, FIELD_TEXT_FLOW_END);
}

}  // namespace
