// The field's pad reading: the Japanese disc takes the console's button word as the pad reports
// it, the English one exchanges Circle with Cross and Triangle with Square first.
#include <gtest/gtest.h>

#include "common/script_shared_globals.h"
#include "main/controller/controller.h"
#include "main/controller/controller_types.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// The port's held buttons in console byte order for a console button word.
std::uint16_t held_for(std::uint16_t word) { return static_cast<std::uint16_t>((word << 8) | (word >> 8)); }

TEST(FieldPadEdition, FaceButtonsReachTheFieldAsTheEditionReadsThem) {
    struct Case {
        const char* name;
        std::uint16_t pressed;
        std::uint16_t jp, us;
    };
    const Case cases[] = {
        {"Circle", 0x0020, 0x0020, 0x0040},
        {"Cross", 0x0040, 0x0040, 0x0020},
        {"Triangle", 0x0010, 0x0010, 0x0080},
        {"Square", 0x0080, 0x0080, 0x0010},
        {"soft reset combination", 0x090F, 0x090F, 0x090F},
        {"Up and L3", 0x1200, 0x1200, 0x1200},
    };
    ControllerPortState& port = sov_input_ports()[0];
    port.published_sample.device_type = CONTROLLER_DEVICE_DIGITAL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.published_sample.held_buttons = held_for(c.pressed);
        const std::uint16_t want = SOV_JP ? c.jp : c.us;
        EXPECT_EQ(field_read_controller_buttons(0), want);
        field_reset_input_repeat();
        EXPECT_EQ(g_field_primary_held_buttons, want) << "the repeat layer starts from the same word";
    }
    port.published_sample.held_buttons = 0;
}

}  // namespace
