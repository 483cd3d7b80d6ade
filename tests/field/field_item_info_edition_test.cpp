// How each disc edition describes a shared item to the script that asked: the Japanese disc gives
// the shown value's low byte and the special flag as two bytes, the English one packs the flag
// into the top bit of a 16-bit value.
#include <gtest/gtest.h>

#include "field_menu_ops_fixture.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/niki/card_transfer.h"

namespace {

class FieldItemInfoEditionTest : public FieldMenuOpsTest {
protected:
    static FieldItemRecord& shared(int i) { return g_field_shared_items[i]; }
};

TEST_F(FieldItemInfoEditionTest, ValueAndSpecialFlagFollowTheEdition) {
    name_item(3);
    struct Case {
        const char* name;
        std::uint32_t category;
        std::uint32_t bonus_nibbles;
        std::uint8_t first_byte;
        std::int32_t jp_value, jp_special;
        std::int32_t us_half;
    };
    // Armour sums its four words (300 here); instruments show their third byte.
    const Case cases[] = {
        {"armour, plain", 1, 0x22222222u, 0, 300 & 0xFF, 0, 300},
        {"armour, special", 1, 0x66666666u, 0, 300 & 0xFF, 1, static_cast<std::int16_t>(0x8000 + 300)},
        {"instrument, first byte 7", 2, 0, 7, 77, 7, static_cast<std::int16_t>(0x8000 + 77)},
        {"instrument, first byte 0", 2, 0, 0, 77, 0, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared(1) = keyed_item("Far", 41);
        shared(1).info.category = c.category & 3;
        shared(1).info.material = 3;
        shared(1).bonus_nibbles.word = c.bonus_nibbles;
        shared(1).stat_nibbles.word = 0x00000011u;
        if (c.category == 1) {
            const std::uint16_t words[4] = {100, 100, 50, 50};
            for (int k = 0; k < 4; ++k) shared(1).derived.armor_values[k] = words[k];
        } else {
            shared(1).derived.bytes[0] = c.first_byte;
            shared(1).derived.bytes[2] = 77;
        }
        shared(1).value = 1234;
        set_half(6, 0x5A5A);
        set_byte(2, 1);
        field_menu_describe_shared_item();
        EXPECT_EQ(byte(3), 0);
        if (SOV_JP) {
            EXPECT_EQ(byte(6), c.jp_value);
            EXPECT_EQ(byte(7), c.jp_special);
        } else {
            EXPECT_EQ(half(6), c.us_half);
        }
        EXPECT_EQ(word(8), 1234);
        EXPECT_EQ(byte(12), 4);
    }
}

}  // namespace
