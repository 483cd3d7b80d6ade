// The screens' fade, menu pad word with its repeat, and the sound-container reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "main/audio/zemo_state.h"
#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/screens/screen_menu_input.h"
#include "overlays/screens/screen_sound.h"
#include "overlays/title/title_menu.h"
#include "title_test_support.h"

namespace {

using namespace title_test;

ScreenFrame s_frame;

// One fade step into a fresh table; the words linked at entry 0.
std::string fade_step(void) {
    // The table is relinked and the packet cursor rewound each time, so a step's words hold
    // nothing from the step before.
    ClearOTagR(s_frame.ordering_table, 4);
    s_frame.primitive_cursor = reinterpret_cast<std::uint8_t*>(s_frame.primitives);
    update_and_draw_fade(&s_frame);
    // Entry 0 leads to the packets linked there and then to the table's end packet.
    std::string words = frame_words(&s_frame.ordering_table[0]);
    // The table's end packet reads as four zero words. With it cut off, an empty string means that
    // the fade linked no packet.
    const std::string end = "00000000 00000000 00000000 00000000\n";
    if (words.size() >= end.size() && words.compare(words.size() - end.size(), end.size(), end) == 0)
        words.resize(words.size() - end.size());
    return words;
}

// Red has to stay below 256 through step 19 and land on it exactly at step 20, so a fade that
// finishes early fails as well as one that falls short.
TEST(ScreenFade, ReachesFullBrightnessOnTheLastOfItsSteps) {
    reset_fade_state();
    set_fade_target(256, 256, 256, 20);
    for (int step = 1; step <= 20; ++step) {
        const std::string words = fade_step();
        if (step < 20) {
            EXPECT_LT(g_fade_current.red, 256) << step;
            EXPECT_FALSE(words.empty()) << step;
        } else {
            EXPECT_EQ(g_fade_current.red, 256);
            EXPECT_EQ(words, "") << "full brightness draws nothing";
        }
    }
    EXPECT_EQ(g_fade_target.steps_remaining, 0);
}

// 256 is neutral. Below it the tile subtracts 255 minus the level, held at 0: {128, 200, 256}
// gives 7F, 37 and 00, which the word stores as blue, green, red, hence 6200377F. Above it the
// tile adds the level minus 257: {300, 257, 260} gives 2B, 00 and 03. The blend mode sits in bits
// 5 and 6 of the draw mode word, 2 (subtract) in E1000045 and 1 (add) in E1000025.
TEST(ScreenFade, LevelsGiveSubtractiveOrAdditiveTiles) {
    struct Case {
        ScreenFadeColour colour;
        const char* words;
    };
    // The draw mode is linked last at entry 0, so it comes first; the tile spans 320 x 240.
    const Case cases[] = {
        {{256, 256, 256}, ""},
        {{255, 255, 255}, "E1000045\n62000000 00000000 00F00140\n"},
        {{0, 0, 0}, "E1000045\n62FFFFFF 00000000 00F00140\n"},
        {{128, 200, 256}, "E1000045\n6200377F 00000000 00F00140\n"},
        {{300, 257, 260}, "E1000025\n6203002B 00000000 00F00140\n"},
    };
    for (const Case& c : cases) {
        // With 0 steps left the target shows in the very next fade step, so a case doesn't depend
        // on the one before it.
        g_fade_target = {c.colour.red, c.colour.green, c.colour.blue, 0};
        EXPECT_EQ(fade_step(), c.words) << c.colour.red << " " << c.colour.green << " " << c.colour.blue;
    }
}

// Drives the menu input through port 0's sample. The three repeat words live in the fixture and
// words_ refers to them, so a test reads result_ directly after an update; they are declared
// before words_ because members are initialised in that order.
class MenuPad : public ::testing::Test {
protected:
    void SetUp() override { std::memset(sov_input_ports(), 0, 2 * sizeof(ControllerPortState)); }
    static void hold(std::uint16_t buttons, std::uint8_t device = 0) {
        sov_input_ports()[0].published_sample.device_type = device;
        sov_input_ports()[0].published_sample.held_buttons = buttons;
    }
    std::int32_t last_ = 0, timer_ = 0, result_ = 0;
    MenuRepeatWords words_{last_, timer_, result_};
};

// The held buttons' low byte moves up to bits 8 to 15 (Start, 0x0008, becomes 0x800), and their
// upper byte appears twice, in bits 0 to 7 and 16 to 23 (0x0100 becomes 0x010001). Device types
// 0xFE and 0xFF give 0 even with Cross held.
TEST_F(MenuPad, WordHasTheMenuLayoutAndRepeatsTheUpperByte) {
    struct Case {
        std::uint16_t held;
        std::uint8_t device;
        std::int32_t word;
    };
    // The NTSC-U disc's program exchanges Cross with Circle and Triangle with Square in the low
    // word; the Japanese disc's takes them as read. The upper byte is the console's either way.
    const Case cases[] = {
        {pad_cross, 0, SOV_JP ? 0x400040 : 0x400020},
        {pad_circle, 0, SOV_JP ? 0x200020 : 0x200040},
        {0x8000, 0, SOV_JP ? 0x800080 : 0x800010} /* Square */,
        {0x1000, 0, SOV_JP ? 0x100010 : 0x100080} /* Triangle */,
        {0x0100, 0, 0x010001},     {pad_select, 0, 0x100},
        {pad_up | pad_left, 0, 0x9000}, {0x0008, 0, 0x800} /* Start */,
        {pad_cross, 0xFE, 0},       {pad_cross, 0xFF, 0},
    };
    for (const Case& c : cases) {
        hold(c.held, c.device);
        EXPECT_EQ(read_pad_buttons(), c.word) << std::hex << c.held << " device " << int(c.device);
    }
    // No button is held, so the word comes from the stick alone: x -2 gives left, 0x8000, and y 3
    // gives down, 0x4000.
    hold(0, 2);
    sov_input_ports()[0].current_sample.left_stick_x = -2;
    sov_input_ports()[0].current_sample.left_stick_y = 3;
    EXPECT_EQ(read_pad_buttons(), 0x8000 | 0x4000) << "an analog stick adds directions";
}

// The last word starts at 0, so frame 0 counts as a press. The next repeat after 28 would be frame
// 31, past the 30 frames run here.
TEST_F(MenuPad, HeldDirectionRepeatsEveryThirdFrameAfterSixteen) {
    std::vector<int> fired;
    hold(pad_up);
    for (int frame = 0; frame < 30; ++frame) {
        update_menu_input(words_);
        if (result_ != 0) {
            EXPECT_EQ(result_, 0x1000);
            fired.push_back(frame);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 16, 19, 22, 25, 28}));
}

// init_pad_repeat takes the held button as already seen, standing in for the frame 0 press of the
// test above. The first repeat, 16 updates after it, therefore falls on frame 15 of this loop.
TEST_F(MenuPad, ButtonsHeldWhenAScreenOpensAreNotPresses) {
    hold(pad_cross);
    init_pad_repeat(words_);
    int first = -1;
    for (int frame = 0; frame < 20 && first < 0; ++frame) {
        update_menu_input(words_);
        if (result_ != 0) first = frame;
    }
    EXPECT_EQ(first, 15) << "the held button acts first as a repeat";

    // Cross is still held at this second init; one update with it released is what lets the next
    // one count as a press.
    init_pad_repeat(words_);
    hold(0);
    update_menu_input(words_);
    EXPECT_EQ(result_, 0);
    hold(pad_cross);
    update_menu_input(words_);
    EXPECT_EQ(result_, SOV_JP ? 0x400040 : 0x400020) << "released and pressed again";
}

TEST_F(MenuPad, HoldsRepeatOnlyTheirDirectionsAndChangingDirectionPressesAfresh) {
    hold(pad_up | pad_cross);
    update_menu_input(words_);
    EXPECT_EQ(result_, SOV_JP ? 0x401040 : 0x401020);
    // The count matters: the sixteenth update after the press is the one that repeats, and the
    // next two would give 0.
    for (int i = 0; i < 16; ++i) update_menu_input(words_);
    EXPECT_EQ(result_, 0x1000) << "the repeat of a set with a direction fires the direction alone";
    hold(pad_right | pad_cross);
    update_menu_input(words_);
    EXPECT_EQ(result_, 0) << "sharing Cross with the hold: still the same hold";
    hold(0);
    update_menu_input(words_);
    hold(pad_up);
    update_menu_input(words_);
    // Up and right share no bit, unlike the two sets above that had Cross in common, so this
    // counts as a new press without a release between them.
    hold(pad_right);
    update_menu_input(words_);
    EXPECT_EQ(result_, 0x2000) << "one direction to another alone is a new press";
}

class SoundFiles : public TitleTest {};

// A container is taken whole or not at all: a first section one byte over its limit also keeps the
// bank from being uploaded. The limits themselves still fit, 16384 for resource 23 and 0x10000 for
// resource 21.
TEST_F(SoundFiles, SectionsThatDoNotFitAreSkippedWithOneLine) {
    struct Case {
        std::int32_t resource;
        std::vector<std::uint8_t> file;
        bool loaded;
    };
    // Bytes 4 and 8 are the low bytes of the two little-endian section offsets, so changing one
    // byte is enough to break the layout.
    std::vector<std::uint8_t> outside = sound_file(16, 16);
    outside[8] = 0xFF;  // section 2 beyond the end of the file
    std::vector<std::uint8_t> reversed = sound_file(16, 16);
    reversed[4] = 40;  // section 1 after section 2
    const Case cases[] = {
        {23, sound_file(16384, 8), true},
        {23, sound_file(16385, 8), false},
        {23, outside, false},
        {23, reversed, false},
        {23, {1, 2, 3}, false},
        {21, sound_file(0x10000, 8), true},
        {21, sound_file(0x10001, 8), false},
    };
    for (const Case& c : cases) {
        // A fresh World also empties the call log, so the counts below belong to this case alone.
        world() = World{};
        world().files[c.resource] = c.file;
        g_previous_game_state = 255;
        ::testing::internal::CaptureStderr();
        if (c.resource == 23) {
            load_title_seq(0);
        } else {
            load_title_audio_bank();
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        const bool uploaded = count("upload bank 1") == 1;
        EXPECT_EQ(uploaded, c.loaded) << c.resource << " " << c.file.size();
        if (c.resource == 21) {
            EXPECT_EQ(count("register bank"), c.loaded ? 1 : 0);
        }
        if (c.loaded) {
            EXPECT_EQ(err, "");
        } else {
            // rfind from position 0 can match only at the very start, so this checks that the
            // message opens with the prefix.
            EXPECT_EQ(err.rfind("[sov-native] ", 0), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
    // With no files at all the load must still return and leave a message.
    world().files.clear();
    ::testing::internal::CaptureStderr();
    load_title_seq(0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[sov-native] "), std::string::npos) << "a missing file";
}

}  // namespace
