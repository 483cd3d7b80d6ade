// The columns of the ring menu's, the workshop's and the shop's texts and numbers, which the
// Japanese disc's program places differently: the help line beside the remastered menu columns,
// the play time's minutes, the workshop's equipment value and the shop's item values and money
// label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "main/main_globals.h"
#include "menu/menu_content_fixture.h"
#include "menu/menu_harness.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/gosub/gosub.h"
#include "overlays/gosub/gosub_globals.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/shop/shop.h"
#include "overlays/shop/shop_globals.h"
#include "overlays/shop/shop_records.h"

namespace {

using menu_test::world;

class EditionLayout : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        reset_windows();
        menu_test::start_content_drawing(ot_);
        world().events.clear();
    }
    // The events that drew texts and numbers.
    static std::vector<std::string> drawn(void) {
        std::vector<std::string> out;
        for (const std::string& e : world().events)
            if (e.rfind("number ", 0) == 0 || e.rfind("text ", 0) == 0) out.push_back(e);
        return out;
    }
    static std::uint8_t* packets(void) { return reinterpret_cast<std::uint8_t*>(buffers_[0].packets); }
    OT_TYPE ot_[4];
};

TEST_F(EditionLayout, HelpBesideTheMenuColumns) {
    world().hooks.columns = true;
    // The fakes draw 8 pixels a byte: 37 bytes are 296 pixels, past 291 but not past 300.
    const std::string text = std::string(18, 'a') + " " + std::string(18, 'b');
    menu_draw_help(packets(), &ot_[1], reinterpret_cast<const std::uint8_t*>(text.c_str()));
    if (SOV_JP) {
        EXPECT_EQ(drawn(), (std::vector<std::string>{"text 212,202 a2 c0 " + text}));
    } else {
        EXPECT_EQ(drawn(), (std::vector<std::string>{"text 71,196 a0 c0 " + std::string(18, 'a'),
                                                     "text 71,208 a0 c0 " + std::string(18, 'b')}));
    }
    // Wider than 300 pixels, both split, about the same anchor.
    world().events.clear();
    const std::string wide = std::string(20, 'c') + " " + std::string(20, 'd');
    menu_draw_help(packets(), &ot_[1], reinterpret_cast<const std::uint8_t*>(wide.c_str()));
    const std::string anchor = SOV_JP ? "212," : "71,";
    const std::string align = SOV_JP ? " a2 " : " a0 ";
    EXPECT_EQ(drawn(), (std::vector<std::string>{"text " + anchor + "196" + align + "c0 " + std::string(20, 'c'),
                                                 "text " + anchor + "208" + align + "c0 " + std::string(20, 'd')}));
}

TEST_F(EditionLayout, PlayTimeMinutesSteps) {
    std::vector<MenuContentItem> clock = {menu_test::content_item(100, 50, 6, 2)};
    menu_test::show_page(0, clock, 5);
    g_menu_nodes[0].view.self_idx = 0;
    g_playtime_vsync_origin = 0;
    world().time_frames = 0;
    g_frame_counter = 0;
    g_saved_game.layout.play_time = 3 * 216000 + 5 * 3600;
    menu_draw_scene_content(packets(), &ot_[1]);
    std::vector<std::string> numbers;
    for (const std::string& e : drawn())
        if (e.rfind("number ", 0) == 0) numbers.push_back(e);
    // The hours end at x 120; the leading zero follows 7 or 8 pixels on, the minutes end 16 or 20
    // pixels after that.
    const int zero = SOV_JP ? 128 : 127;
    const int minutes = zero + (SOV_JP ? 20 : 16);
    EXPECT_EQ(numbers, (std::vector<std::string>{"number 3 120,42 a1 c1",
                                                 "number 0 " + std::to_string(zero) + ",42 a0 c1",
                                                 "number 5 " + std::to_string(minutes) + ",42 a1 c1"}));
}

TEST_F(EditionLayout, WorkshopEquipmentValueByKind) {
    struct Case {
        int kind;
        int value, us_x, jp_x;
    };
    const Case cases[] = {{1, 10, 96, 96}, {0, 7, 104, 64}, {2, 7, 56, 48}, {15, 7, 56, 48}};
    for (const Case& c : cases) {
        GosubListRow& row = g_gosub_rows[0];
        row = GosubListRow{};
        row.equipment_kind = static_cast<std::uint8_t>(c.kind);
        row.primary_value = 7;
        row.stats[0] = 1;
        row.stats[1] = 2;
        row.stats[2] = 3;
        row.stats[3] = 4;
        g_gosub_cursor_row = 0;
        world().events.clear();
        // The window's inset is subtracted from every column.
        gosub_draw_equipment_details(packets(), &ot_[1], 4, 0);
        const std::string expected =
            "number " + std::to_string(c.value) + " " + std::to_string((SOV_JP ? c.jp_x : c.us_x) - 4) + ",18";
        int found = 0;
        for (const std::string& e : drawn()) found += e.rfind(expected, 0) == 0 ? 1 : 0;
        EXPECT_EQ(found, 1) << "kind " << c.kind << ": " << ::testing::PrintToString(drawn());
    }
}

TEST_F(EditionLayout, ShopMoneyLabelColumn) {
    g_saved_game_ctx->money = 12345678;
    shop_draw_money_window(&ot_[1], packets(), 0, 0);
    const std::vector<std::string> seen = drawn();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind(SOV_JP ? "text 96,2 a0 " : "text 80,2 a0 ", 0), 0u) << seen[0];
    EXPECT_EQ(seen[1].rfind("number 10000000 48,2 a2 ", 0), 0u) << seen[1];
}

TEST_F(EditionLayout, ShopDetailValueColumns) {
    struct Case {
        std::uint8_t category;
        std::string us, jp;  // the value's event up to its alignment
    };
    const Case cases[] = {
        {1, "number 10 116,18 a0", "number 10 96,18 a0"},   // the sum of four values
        {2, "number 9 66,18 a0", "number 9 48,18 a0"},      // one byte value
        {0, "number 50 112,18 a1", "number 50 96,18 a1"},   // the power, right-aligned
    };
    FieldItemRecord record{};
    ShopEntry entry{shop_record_id, 0, 0};
    g_shop_item_records = &record;
    g_shop_entries = &entry;
    g_shop_entry_count = 1;
    g_shop_cursor = 0;
    for (const Case& c : cases) {
        record = FieldItemRecord{};
        record.info.category = c.category;
        // Armour values 1 to 4; an instrument's value byte 9; a weapon's power 50 (none worn).
        if (c.category == 1) {
            for (int k = 0; k < 4; ++k) record.derived.armor_values[k] = static_cast<std::uint16_t>(k + 1);
        } else if (c.category == 2) {
            record.derived.bytes[2] = 9;
        } else {
            record.derived.armor_values[0] = 50;
        }
        world().events.clear();
        shop_draw_detail_window(&ot_[1], packets(), 0, 0);
        const std::string want = SOV_JP ? c.jp : c.us;
        int found = 0;
        for (const std::string& e : drawn()) found += e.rfind(want + " ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(found, 1) << want << ": " << ::testing::PrintToString(drawn());
        // The power's comparison text starts at 112 in both programs.
        if (c.category == 0) {
            int compared = 0;
            for (const std::string& e : drawn()) compared += e.rfind("text 112,18 a0 ", 0) == 0 ? 1 : 0;
            EXPECT_EQ(compared, 1) << ::testing::PrintToString(drawn());
        }
    }
    g_shop_item_records = nullptr;
    g_shop_entries = nullptr;
    g_shop_entry_count = 0;
}

}  // namespace
