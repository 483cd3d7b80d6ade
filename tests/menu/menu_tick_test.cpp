// The menu tick's pad word: one class of buttons a frame, every other frame, the second player's
// pad, and the scripted input with the item step after scripts 1 to 3.
#include <gtest/gtest.h>

#include "common/script_shared_globals.h"
#include "main/render_buffers.h"
#include "menu/menu_harness.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "main/main_globals.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace {

using menu_test::world;
namespace pad = menu_test::pad;

class MenuTick : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        g_pad_input_latched = 0;
        g_script_cursor = 0;
    }
    // The menu's pad word of each of `frames` ticks.
    std::vector<std::uint32_t> tick(int frames) {
        std::vector<std::uint32_t> words;
        for (int i = 0; i < frames; ++i) {
            buffers_[0].prim_cursor = reinterpret_cast<std::uint8_t*>(buffers_[0].packets);
            menu_tick(&buffers_[0]);
            words.push_back(g_pad_input);
        }
        return words;
    }
    static FieldItemRecord* item(int index) { return &g_saved_game.layout.items[index]; }
};

TEST_F(MenuTick, KeepsOneClassOfButtons) {
    struct Case {
        std::uint32_t pressed, kept;
    };
    const Case cases[] = {
        {pad::up | pad::right, pad::up},
        {pad::up | pad::down | pad::left, pad::up | pad::down},
        {pad::left | pad::right | pad::confirm, pad::left | pad::right},
        {pad::l1 | pad::confirm, pad::l1},
        {pad::r2 | pad::l2 | pad::cancel | pad::start, pad::r2 | pad::l2},
        {pad::start | pad::confirm, pad::start | pad::confirm},
        {pad::start, pad::start},
    };
    for (const Case& c : cases) {
        g_pad_input_latched = 0;
        world().input_frames = 0;
        world().pad = menu_test::pad_words({c.pressed});
        EXPECT_EQ(tick(1)[0], c.kept) << std::hex << c.pressed;
    }
}

TEST_F(MenuTick, AFrameWithInputIsFollowedByOneWithout) {
    // What the field's repeat gives for a held button: a press, then repeats on later frames.
    world().pad = menu_test::pad_words({pad::confirm, pad::confirm, pad::confirm, 0, pad::down, pad::down});
    EXPECT_EQ(tick(6), (std::vector<std::uint32_t>{pad::confirm, 0, pad::confirm, 0, pad::down, 0}));
}

TEST_F(MenuTick, TheSecondPadDrivesTheMenuOnlyForANamedSecondPlayer) {
    world().pad2 = [](int) { return pad::cancel; };
    EXPECT_EQ(tick(1)[0], 0u);
    menu_test::join_second_member(0, true, "");
    g_pad_input_latched = 0;
    EXPECT_EQ(tick(1)[0], 0u);
    menu_test::join_second_member(0, false, "P2");
    g_pad_input_latched = 0;
    EXPECT_EQ(tick(1)[0], 0u);
    menu_test::join_second_member(0, true, "P2");
    g_pad_input_latched = 0;
    EXPECT_EQ(tick(1)[0], pad::cancel);
    // Both pads' words pass the same filter.
    world().pad = [](int) { return pad::up; };
    g_pad_input_latched = 0;
    EXPECT_EQ(tick(1)[0], pad::up);
}

TEST_F(MenuTick, AScriptReplacesThePadWordUntilItsEnd) {
    world().pad = [](int) { return pad::confirm; };
    g_active_script = 10;  // down, down, end
    // The pad's word comes back after the script, still every other frame.
    EXPECT_EQ(tick(5), (std::vector<std::uint32_t>{pad::down, pad::down, 0, 0, pad::confirm}));
    EXPECT_EQ(g_active_script, 0);
    EXPECT_EQ(g_script_cursor, 2);
}

TEST_F(MenuTick, AScriptWithoutItsEndWordStopsAfterItsWords) {
    g_active_script = 2;  // 24 downs, no end word
    const std::vector<std::uint32_t> words = tick(26);
    EXPECT_EQ(std::vector<std::uint32_t>(words.begin(), words.begin() + 24), std::vector<std::uint32_t>(24, pad::down));
    EXPECT_EQ(words[24], 0u);
    EXPECT_EQ(g_active_script, 0);
    // A script number outside the table ends at once.
    for (const std::int32_t script : {17, -1, 1000}) {
        g_active_script = script;
        g_script_cursor = 0;
        EXPECT_EQ(tick(1)[0], 0u) << script;
        EXPECT_EQ(g_active_script, 0) << script;
    }
}

TEST_F(MenuTick, ScriptsOneToThreeStepToTheItemShownBefore) {
    menu_test::put_item(0, 1, "ARMOR");
    menu_test::put_item(3, 0, "SWORD");
    menu_test::put_item(5, 2, "FLUTE");
    menu_test::put_item(7, 0, "AXE");
    menu_test::put_item(9, 0, "BOW");
    struct Case {
        std::int32_t script, category, start, repeats;
        int item;  // -1 none
        std::int32_t index;
    };
    const Case cases[] = {
        {1, 0, -1, 2, 7, 7},   // two steps from the start: 3, then 7
        {3, 0, 7, 2, 3, 3},    // 9, then past record 99 around to 3
        {2, 2, -1, 1, 5, 5},   // instruments, after script 2's 24 words
        {1, 1, 0, 3, 0, 0},    // the only armour, found again on each pass
        {1, 3, -1, 1, -1, -1},  // nothing of the category: one pass, nothing selected
        {10, 0, -1, 2, -1, -1},  // other scripts don't step
    };
    for (const Case& c : cases) {
        g_menu_item_ptr = g_menu_weapon_item = g_menu_armor_item = g_menu_instrument_item = nullptr;
        g_menu_active_item_category = c.category;
        g_menu_inventory_index = c.start;
        g_script_repeat_count = c.repeats;
        g_script_repeat_last = -5;
        g_active_script = c.script;
        g_script_cursor = 0;
        tick(26);
        EXPECT_EQ(g_active_script, 0) << c.script;
        EXPECT_EQ(g_menu_item_ptr, c.item < 0 ? nullptr : item(c.item)) << c.script << " " << c.category;
        EXPECT_EQ(g_script_repeat_last, c.script <= 3 ? c.repeats : -5) << c.script;
        if (c.item >= 0) {
            EXPECT_EQ(g_menu_inventory_index, c.index) << c.script;
        }
        FieldItemRecord* const by_category[] = {g_menu_weapon_item, g_menu_armor_item, g_menu_instrument_item};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(by_category[k], c.item >= 0 && k == c.category ? item(c.item) : nullptr) << c.script << " " << k;
    }
}

TEST_F(MenuTick, CountsFramesAndIsSilentWhileAScriptRuns) {
    g_menu_frame = 0;
    const std::uint32_t field_frames = g_frame_counter;
    tick(3);
    EXPECT_EQ(g_menu_frame, 3);
    EXPECT_EQ(g_frame_counter, field_frames + 3);
    g_active_script = 10;
    menu_play_se(MENU_SOUND_CONFIRM, menu_sound_volume);
    g_active_script = 0;
    menu_play_se(MENU_SOUND_CANCEL, menu_sound_volume);
    EXPECT_EQ(menu_test::sounds(), std::vector<int>{127});
    EXPECT_EQ(menu_test::count("sound 127"), 1);
}

}  // namespace
