// The columns of the ring menu's, the workshop's and the shop's texts and numbers, which the
// Japanese disc's program places differently: the help line beside the remastered menu columns,
// the play time's minutes, the workshop's equipment value and the shop's money label.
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

namespace {

using menu_test::world;

class EditionLayout : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        reset_windows();
        menu_test::bind_text_block(256);
        ClearOTagR(ot_, 4);
        g_menu_char_slot = 0;
        g_menu_scene_type = 0;
        g_frame_counter = 0;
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

}  // namespace
