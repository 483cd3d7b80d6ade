// The program for the Japanese disc reads the face buttons without exchanging them.
#include <gtest/gtest.h>

#include <cstring>

#include "main/controller/controller.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

TEST(FieldPadInputJapanese, FaceButtonsKeepTheirPlaces) {
    std::memset(sov_controller_state(), 0, sizeof(ControllerState));
    struct Case {
        std::uint16_t held;
        std::int32_t logical;
    };
    for (const Case c : {Case{CONTROLLER_TRIANGLE, 0x0010}, Case{CONTROLLER_CIRCLE, 0x0020},
                         Case{CONTROLLER_CROSS, 0x0040}, Case{CONTROLLER_SQUARE, 0x0080},
                         Case{CONTROLLER_START | CONTROLLER_UP, 0x1800}}) {
        sov_controller_state()->ports[0].published_sample.held_buttons = c.held;
        EXPECT_EQ(field_read_controller_buttons(0), c.logical) << std::hex << c.held;
    }
}

}  // namespace
