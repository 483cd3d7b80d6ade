// The pause menu of the demo disc: its MENU image, decoded as the field streams it, run frame by
// frame with the screen harness's pad. The weapon list opened from the equipment page is the only
// help line while it has the input, and the controls and the buttons nodes show pages of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "demodisc/demo_menu.h"
#include "main/main_globals.h"
#include "menu/menu_harness.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"

namespace {

using menu_test::world;
namespace pad = menu_test::pad;

constexpr int k_settle_frames = 10;

// One press, then frames without buttons for the menu to answer it.
struct Press {
    std::uint32_t word;
    int wait = k_settle_frames;
};

class DemoMenuScreens : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        image_ = demo_menu::menu_unit_image();
        load_menu(&image_);
    }

    // Plays `presses` from frame `k_settle_frames` on, calling `look` at the start of every frame
    // (the state the frame before left), then Start closes the menu.
    void play(const std::vector<Press>& presses, const std::function<void(int frame)>& look) {
        std::vector<int> at;
        int frame = k_settle_frames;
        for (const Press& p : presses) {
            at.push_back(frame);
            frame += 1 + p.wait;
        }
        const int end = frame;
        world().pad = [presses, at, end, look](int f) -> std::uint32_t {
            look(f);
            for (std::size_t i = 0; i < at.size(); ++i)
                if (at[i] == f) return presses[i].word;
            return f == end ? pad::start : 0;
        };
        run_menu();
    }

    // The help lines (the texts drawn at the help line's place) of every drawn frame, in order.
    static std::vector<std::vector<std::string>> help_lines(void) {
        const std::string prefix = "text 160,202 a2 c0 ";
        std::vector<std::vector<std::string>> frames(1);
        for (const std::string& e : world().events) {
            if (e == "draw") frames.emplace_back();
            else if (e.rfind(prefix, 0) == 0) frames.back().push_back(e.substr(prefix.size()));
        }
        return frames;
    }
};

bool list_has_input(void) {
    if (g_active_slot < 0 || g_menu_suppress_cursor != 0) return false;
    const MenuSlot& slot = g_menu_slots[g_active_slot];
    return slot.active == MENU_SLOT_OPEN && slot.content_cb == menu_inventory_list_callback;
}

void name_record(FieldItemRecord& record, const char* name, std::uint32_t type, std::uint32_t material) {
    std::snprintf(reinterpret_cast<char*>(record.name), sizeof record.name, "%s", name);
    record.info.category = 0;
    record.info.item_type = type;
    record.info.material = material;
}

TEST_F(DemoMenuScreens, TheWeaponListsHelpIsTheOnlyHelpLineWhileTheListHasTheInput) {
    FieldCharacterRecord& hero = g_saved_game.layout.characters[0];
    name_record(hero.equipment[0], "Sword", 1, 2);
    name_record(g_saved_game.layout.items[0], "Axe", 2, 3);
    // The equipment node, its page, onto the weapon, its window, and Equip: the weapon list.
    std::vector<bool> listing;
    play({{pad::down}, {pad::confirm}, {pad::confirm}, {pad::confirm}, {pad::confirm, 20}, {pad::cancel}, {pad::cancel}},
         [&listing](int f) {
             if (static_cast<std::size_t>(f) >= listing.size()) listing.resize(static_cast<std::size_t>(f) + 1);
             listing[static_cast<std::size_t>(f)] = list_has_input();
         });
    const std::vector<std::vector<std::string>> help = help_lines();
    int frames_listing = 0;
    std::string list_help;
    for (std::size_t f = 0; f + 1 < listing.size() && f < help.size(); ++f) {
        // The list had the input from the start of frame f (what the frame before left) to its end.
        if (!listing[f] || !listing[f + 1]) continue;
        ++frames_listing;
        ASSERT_EQ(help[f].size(), 1u) << "frame " << f << " draws " << help[f].size() << " help lines";
        if (list_help.empty()) list_help = help[f][0];
        EXPECT_EQ(help[f][0], list_help) << "frame " << f;
    }
    EXPECT_GT(frames_listing, 10);
    // The list's line names the bag's weapon (item type 2), not the one the page's weapon slot holds.
    EXPECT_NE(list_help.find(reinterpret_cast<const char*>(menu_text(25, 2))), std::string::npos) << list_help;
}

TEST_F(DemoMenuScreens, TheControlsAndButtonsNodesShowTheirOwnPages) {
    constexpr int k_diary = 29, k_controls = 30, k_buttons = 31, k_first_button_row = 17;
    struct Seen {
        std::int32_t scene = -1, mode = 0, item = -1;
        bool windows = false;
    };
    std::vector<Seen> seen;
    // Down to the diary (its event list opens), to the controls node, to its buttons node, and
    // onto the buttons page.
    play({{pad::down}, {pad::down}, {pad::down}, {pad::down}, {pad::confirm}, {pad::down}, {pad::confirm},
          {pad::down}, {pad::confirm}, {pad::confirm}, {pad::cancel}},
         [&seen](int) {
             bool windows = false;
             for (const MenuSlot& slot : g_menu_slots) windows |= slot.active != MENU_SLOT_FREE;
             seen.push_back({g_menu_scene_type, g_menu_cursor_mode, g_menu_hit_item_idx, windows});
         });
    // The state once each press has been answered, k_settle_frames after it.
    const auto after = [&seen](int press) { return seen.at(static_cast<std::size_t>(k_settle_frames + (press + 1) * (1 + k_settle_frames) - 1)); };
    EXPECT_EQ(after(4).scene, k_diary);
    EXPECT_TRUE(after(4).windows) << "the diary's event list";
    EXPECT_EQ(after(6).scene, k_controls);
    EXPECT_FALSE(after(6).windows) << "the diary's list closes with its page";
    EXPECT_EQ(after(8).scene, k_buttons);
    EXPECT_FALSE(after(8).windows);
    EXPECT_EQ(after(9).mode, 1) << "the cursor is on the buttons page";
    EXPECT_EQ(after(9).item, k_first_button_row);
}

}  // namespace
