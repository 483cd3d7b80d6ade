// The field's pad input on fake port records: the logical pad word and the press-and-repeat rule.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "common/script_shared_globals.h"
#include "main/controller/controller.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// The defaults describe a connected digital pad at rest. The tests fill the members by position,
// so their order matters: {buttons} sets only the held word, and {0, device, x, y} a stick.
struct PortInput {
    std::uint16_t held = 0;  // console button order
    std::uint8_t device = CONTROLLER_DEVICE_DIGITAL;
    std::int16_t stick_x = 0;
    std::int16_t stick_y = 0;
};

// Buttons go into the published sample and the stick into the current one, while the device type
// goes into both so that the two samples agree on what is plugged in.
void set_port(int index, const PortInput& in) {
    ControllerPortState& port = sov_controller_state()->ports[index];
    port.published_sample.device_type = in.device;
    port.published_sample.held_buttons = in.held;
    port.current_sample.device_type = in.device;
    port.current_sample.left_stick_x = in.stick_x;
    port.current_sample.left_stick_y = in.stick_y;
}

class FieldPadInput : public ::testing::Test {
protected:
    // The repeat test also calls this between its cases, so it must put back all the state that
    // the repeat rule carries from frame to frame. The ports are set after the memset to make both
    // of them digital pads at rest.
    void SetUp() override {
        std::memset(sov_controller_state(), 0, sizeof(ControllerState));
        set_port(0, {});
        set_port(1, {});
        g_field_modal_state = 0;
        g_field_primary_held_buttons = g_field_primary_repeat_delay = 0;
        g_field_secondary_held_buttons = g_field_secondary_repeat_delay = 0;
        g_pad_input = g_pad_input_inject = g_field_buffered_input = 0;
    }
    // The modal flag is a global, and left set it would change how directions repeat in later
    // tests.
    void TearDown() override { g_field_modal_state = 0; }
};

TEST_F(FieldPadInput, LogicalWordSwapsTheBytesAndExchangesTheFacePairs) {
    struct Case {
        std::uint16_t held;
        std::int32_t logical;
    };
    // The sixteen buttons land on sixteen different bits, so a lost or doubled bit shows up.
    for (const Case c : {Case{CONTROLLER_L2, 0x0001}, Case{CONTROLLER_R2, 0x0002}, Case{CONTROLLER_L1, 0x0004},
                         Case{CONTROLLER_R1, 0x0008}, Case{CONTROLLER_CROSS, 0x0020}, Case{CONTROLLER_CIRCLE, 0x0040},
                         Case{CONTROLLER_SQUARE, 0x0010}, Case{CONTROLLER_TRIANGLE, 0x0080},
                         Case{CONTROLLER_SELECT, 0x0100}, Case{CONTROLLER_L3, 0x0200}, Case{CONTROLLER_R3, 0x0400},
                         Case{CONTROLLER_START, 0x0800}, Case{CONTROLLER_UP, 0x1000}, Case{CONTROLLER_RIGHT, 0x2000},
                         Case{CONTROLLER_DOWN, 0x4000}, Case{CONTROLLER_LEFT, 0x8000}}) {
        set_port(1, {c.held});
        EXPECT_EQ(field_read_controller_buttons(1), c.logical) << std::hex << c.held;
    }
    // Ports 0 and 1 are the two pads; an index past them reads as nothing held.
    EXPECT_EQ(field_read_controller_buttons(2), 0);
}

TEST_F(FieldPadInput, SticksAddDirectionsOnAnalogPadsOnly) {
    struct Case {
        PortInput in;
        std::int32_t logical;
    };
    // A deflection of 1 is ignored and 2 counts. Positive x adds right and positive y adds down.
    // The stick's bits are ORed with the buttons, so up on both stays 0x1000, while the left
    // button with the stick to the right gives both bits. A pad that is being configured or is
    // disconnected reads 0 even with cross held.
    for (const Case c : {
             Case{{0, CONTROLLER_DEVICE_ANALOG, 2, 0}, 0x2000},
             Case{{0, CONTROLLER_DEVICE_ANALOG, 1, -1}, 0},
             Case{{0, CONTROLLER_DEVICE_ANALOG_JOYSTICK, -2, 2}, 0x8000 | 0x4000},
             Case{{0, CONTROLLER_DEVICE_ANALOG, 0, -7}, 0x1000},
             Case{{CONTROLLER_UP, CONTROLLER_DEVICE_ANALOG, 0, -7}, 0x1000},
             Case{{CONTROLLER_LEFT, CONTROLLER_DEVICE_ANALOG, 7, 0}, 0x8000 | 0x2000},
             Case{{0, CONTROLLER_DEVICE_DIGITAL, 7, 7}, 0},
             Case{{CONTROLLER_CROSS, CONTROLLER_DEVICE_CONFIGURING, 7, 0}, 0},
             Case{{CONTROLLER_CROSS, CONTROLLER_DEVICE_DISCONNECTED, 7, 0}, 0},
         }) {
        set_port(0, c.in);
        EXPECT_EQ(field_read_controller_buttons(0), c.logical)
            << int{c.in.device} << " " << c.in.stick_x << "," << c.in.stick_y;
    }
}

// Frames of port 1's input and what fires on them.
struct RepeatCase {
    const char* what;
    int frames;
    std::function<PortInput(int)> input;
    // Maps a frame to the pad word expected on it. A frame that is not listed must produce 0.
    std::map<int, std::uint32_t> fires;
    bool modal = false;
    bool reset_first = false;
};

PortInput held(std::uint16_t buttons) { return {buttons}; }

TEST_F(FieldPadInput, RepeatFiresOnPressThenAfterSixteenThenEveryThirdFrame) {
    // The numbers fit a counter set to 15 on a press: frames 1 to 15 run it down, frame 16 fires,
    // and then each third frame does. A new direction restarts the count, so down pressed on frame
    // 5 fires again on 21. Cross added on frame 5 does not, and first appears in the repeat on
    // frame 16.
    const std::vector<RepeatCase> cases = {
        {"up held", 30, [](int) { return held(CONTROLLER_UP); },
         {{0, 0x1000}, {16, 0x1000}, {19, 0x1000}, {22, 0x1000}, {25, 0x1000}, {28, 0x1000}}},
        {"cross joins the running repeat", 23,
         [](int f) { return held(f < 5 ? CONTROLLER_UP : CONTROLLER_UP | CONTROLLER_CROSS); },
         {{0, 0x1000}, {16, 0x1020}, {19, 0x1020}, {22, 0x1020}}},
        {"up then down is a fresh press", 23, [](int f) { return held(f < 5 ? CONTROLLER_UP : CONTROLLER_DOWN); },
         {{0, 0x1000}, {5, 0x4000}, {21, 0x4000}}},
        {"a modal screen repeats the direction alone", 20,
         [](int) { return held(CONTROLLER_RIGHT | CONTROLLER_CROSS); },
         {{0, 0x2020}, {16, 0x2000}, {19, 0x2000}}, true},
        {"without a direction a modal screen repeats all", 17, [](int) { return held(CONTROLLER_CROSS); },
         {{0, 0x0020}, {16, 0x0020}}, true},
        {"a pad that goes missing releases", 40,
         [](int f) {
             // The buttons go on reporting up, so only the device type tells that the pad is gone.
             const std::uint8_t device = f < 3 ? CONTROLLER_DEVICE_DIGITAL : CONTROLLER_DEVICE_DISCONNECTED;
             return PortInput{CONTROLLER_UP, device};
         },
         {{0, 0x1000}}},
        {"a pad being configured releases; its return is a fresh press", 12,
         [](int f) {
             const bool configuring = f >= 3 && f < 6;
             return PortInput{CONTROLLER_UP, configuring ? CONTROLLER_DEVICE_CONFIGURING : CONTROLLER_DEVICE_DIGITAL};
         },
         {{0, 0x1000}, {6, 0x1000}}},
        {"a stick beyond the dead zone", 17,
         [](int) { return PortInput{0, CONTROLLER_DEVICE_ANALOG, 3, 0}; }, {{0, 0x2000}, {16, 0x2000}}},
        {"a digital pad ignores the stick", 17, [](int) { return PortInput{0, CONTROLLER_DEVICE_DIGITAL, 3, 0}; }, {}},
        {"a button held through a reset", 20, [](int) { return held(CONTROLLER_UP); }, {{15, 0x1000}, {18, 0x1000}},
         false, true},
    };
    for (const RepeatCase& c : cases) {
        SetUp();
        g_field_modal_state = c.modal ? 1 : 0;
        // The reset takes the buttons held at that moment as already pressed, so frame 0's input
        // must be in place before it. Otherwise up would count as a fresh press on frame 0.
        set_port(0, c.input(0));
        if (c.reset_first) {
            // Nonzero values are planted so that the checks can see the reset clear them.
            g_pad_input = 0x1234;
            g_field_buffered_input = 0x1234;
            field_reset_input_repeat();
            EXPECT_EQ(g_pad_input, 0u) << c.what;
            EXPECT_EQ(g_field_buffered_input, 0u) << c.what;
            EXPECT_EQ(g_field_primary_held_buttons, 0x1000u) << c.what;
            // The delay is the same 15, but no press frame comes before it: frames 0 to 14 run it
            // down and the first fire is on 15, not 16.
            EXPECT_EQ(g_field_primary_repeat_delay, 15u) << c.what;
        }
        std::map<int, std::uint32_t> fired;
        for (int f = 0; f < c.frames; ++f) {
            set_port(0, c.input(f));
            field_update_input_repeat();
            // Only nonzero words are recorded, so comparing the maps also proves that the other
            // frames stayed quiet.
            if (g_pad_input != 0) fired[f] = g_pad_input;
            EXPECT_EQ(g_field_buffered_input, g_pad_input) << c.what << " frame " << f;
            EXPECT_EQ(g_pad_input_inject, 0u) << c.what << " frame " << f;
        }
        EXPECT_EQ(fired, c.fires) << c.what;
    }
}

// The held set must become empty along with the delay; if up stayed in it, a returning pad would
// continue the old press instead of starting a fresh one.
TEST_F(FieldPadInput, MissingPadsReleaseTheirHeldSet) {
    set_port(0, held(CONTROLLER_UP));
    field_update_input_repeat();
    EXPECT_EQ(g_field_primary_held_buttons, 0x1000u);
    set_port(0, {CONTROLLER_UP, CONTROLLER_DEVICE_DISCONNECTED});
    field_update_input_repeat();
    EXPECT_EQ(g_field_primary_held_buttons, 0u);
    EXPECT_EQ(g_field_primary_repeat_delay, 0u);
    EXPECT_EQ(g_pad_input, 0u);
}

TEST_F(FieldPadInput, PortTwoRepeatsOnItsOwn) {
    set_port(1, held(CONTROLLER_CROSS));
    std::vector<int> fired;
    for (int f = 0; f < 20; ++f) {
        // The changing direction keeps restarting port 1's count. Port 2 holds cross throughout
        // and still fires on 0, 16 and 19, so the two ports share no counter.
        set_port(0, held(f % 2 ? CONTROLLER_UP : CONTROLLER_DOWN));  // port 1 presses afresh every frame
        field_update_input_repeat();
        if (g_pad_input_inject != 0) fired.push_back(f);
        EXPECT_NE(g_pad_input, 0u);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 16, 19}));
    EXPECT_EQ(g_field_secondary_held_buttons, 0x0020u);
}

}  // namespace
