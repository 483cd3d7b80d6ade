// The ring menu's list pages over a synthetic saved game: their navigation rings, the rows each
// lists, what their rows draw, and the confirm and cancel of the lists opened for a member's slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "menu/menu_harness.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_pages.h"

namespace {

using menu_test::world;
namespace pad = menu_test::pad;

// The tests build a small saved game by hand, open a list page and check its rows, its drawing and
// what a button press changes. A page is opened into a window slot, and the slot's content
// callback is then called directly with one input word, so the slot pass with its animation and
// ticks takes no part. Drawing and sounds come back as event strings, while selections and
// equipment are read from the slot and the saved game. These share global state, so the saved game
// must be filled before the page that counts it is opened.
class MenuPages : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        reset_windows();
        g_menu_scene_type = 29;
        g_menu_char_slot = 0;
        g_menu_equipment_base = &saved().characters[0].equipment[0];
    }
    static SavedGameLayout& saved(void) { return g_saved_game.layout; }
    // Resetting first makes the new page land in slot 0, which is the slot returned. A reference
    // kept from an earlier call refers to that same slot and sees the new page.
    static MenuSlot& open_page(std::uint32_t page) {
        menu_reset_slots();
        menu_open_content_page(page);
        return g_menu_slots[0];
    }
    // One call of a slot's list callback with input `word` (0: no input).
    static std::vector<std::string> run(MenuSlot& slot, std::uint32_t word, bool active = true) {
        // Events are cleared before the call, so the returned copy holds what this one call drew
        // and played. A test that needs both the drawing and a later press has to keep the first
        // result.
        world().events.clear();
        g_pad_input = word;
        OT_TYPE ot[2];
        ClearOTagR(ot, 2);
        MenuViewPos origin{0, 0};
        slot.content_cb(&ot[1], &slot, reinterpret_cast<std::uint8_t*>(buffers_[0].packets), &origin, active ? 1 : 0);
        return world().events;
    }
    static std::vector<std::string> starting(const std::vector<std::string>& events, const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    // Stages are four bits wide, eight to a word, starting at word 8. Event 10 lies in word 9 at
    // bit 8, and event 127 in word 23 at bit 28. The old four bits are cleared before the new ones
    // are set, so neighbouring events keep their stages; a stage must be 0 to 15.
    static void set_stage(int event, int stage) {
        auto& word = reinterpret_cast<std::uint32_t&>(saved().words[8 + event / 8]);
        word = (word & ~(0xFu << (4 * (event % 8)))) | static_cast<std::uint32_t>(stage) << (4 * (event % 8));
    }
};

TEST_F(MenuPages, NavigationRingsWrapFromTheFirstRowToTheLast) {
    std::uint32_t entries[270];
    // The fill makes an entry that was not written recognisable, which the empty list below relies
    // on.
    std::memset(entries, 0xFF, sizeof entries);
    menu_write_nav_ring(entries, 270, 0);
    EXPECT_EQ(entries[0], 0u);
    EXPECT_EQ(entries[1], 0xFFFFFFFFu) << "an empty list writes entry 0 only";

    menu_write_nav_ring(entries, 270, 1);
    EXPECT_EQ(entries[0], 0u) << "one row: its own previous and next";

    menu_write_nav_ring(entries, 270, 3);
    // An entry packs y from bit 0, the previous row from bit 14 and the next row from bit 23. Here
    // previous 2 gives 0x8000 and next 1 gives 0x00800000. Row 0 points back to row 2 and row 2
    // forward to row 0, which closes the ring.
    EXPECT_EQ(entries[0], 0x00808000u);  // y 0, previous 2, next 1
    EXPECT_EQ(entries[1], 0x01000010u);  // y 16, previous 0, next 2
    EXPECT_EQ(entries[2], 0x00004020u);  // y 32, previous 1, next 0

    // 270 rows need row numbers above 255. In entry 268, y is 4288 (0x10C0), previous 267 gives
    // 0x0042C000 and next 269 gives 0x86800000, together 0x86C2D0C0.
    menu_write_nav_ring(entries, 270, 270);
    EXPECT_EQ(entries[0], 0x00C34000u);
    EXPECT_EQ(entries[1], 0x01000010u);
    EXPECT_EQ(entries[268], 0x86C2D0C0u);
    EXPECT_EQ(entries[269], 0x004310D0u);
    // Stepping forward and then back must return to the same row, including across the wrap from
    // 269 to 0.
    for (std::uint32_t i = 0; i < 270; ++i) {
        EXPECT_EQ(menu_nav_entry::previous(entries[menu_nav_entry::next(entries[i])]), i);
        EXPECT_EQ(menu_nav_entry::y(entries[i]), 16 * i);
    }

    // Action windows: nothing for no rows, the same ring otherwise.
    g_menu_item_nav_entries[0] = 0x1234;
    // With no rows this function leaves entry 0 alone, whereas menu_write_nav_ring sets it to 0.
    menu_init_item_nav_entries(0);
    EXPECT_EQ(g_menu_item_nav_entries[0], 0x1234u);
    menu_init_item_nav_entries(3);
    EXPECT_EQ(std::vector<std::uint32_t>(g_menu_item_nav_entries, g_menu_item_nav_entries + 3),
              (std::vector<std::uint32_t>{0x00808000u, 0x01000010u, 0x00004020u}));
}

TEST_F(MenuPages, InventoryPagesCountTheirCategoryUpToTheFirstEmptyRecord) {
    menu_test::put_item(0, 0, "SWORD");
    menu_test::put_item(1, 1, "MAIL");
    menu_test::put_item(2, 0, "AXE");
    menu_test::put_item(4, 0, "LOST");  // behind an empty record
    // Category 0 counts records 0 and 2. Record 3 is empty and ends the count, so record 4 is
    // missed although its category matches.
    const int expected[3] = {2, 1, 0};
    for (std::uint32_t page = 0; page < 3; ++page) {
        const MenuSlot& slot = open_page(page);
        EXPECT_EQ(menu_nav::count(slot.navigation), static_cast<std::uint32_t>(expected[page])) << page;
        EXPECT_EQ(slot.content_cb, &menu_inventory_list_callback);
        EXPECT_EQ(slot.w, 240);
        EXPECT_EQ(slot.h, 96);
        EXPECT_EQ(g_menu_active_item_category, static_cast<std::int32_t>(page));
    }
    // A message page leaves the category; a page past 7 only clears the marked row.
    const MenuSlot& message = open_page(7);
    EXPECT_EQ(message.h, 48);
    EXPECT_EQ(message.has_title, 0);
    EXPECT_EQ(menu_nav::count(message.navigation), 1u);
    // The 2 is left from the last pass of the loop above, which opened page 2.
    EXPECT_EQ(g_menu_active_item_category, 2);
    EXPECT_EQ(g_menu_draw_early_out, 1);
    // The slots are freed first, so that slot 0 being free afterwards shows that page 8 opened no
    // window.
    menu_reset_slots();
    g_menu_pending_item_row = 4;
    menu_open_content_page(8);
    EXPECT_EQ(g_menu_pending_item_row, 255);
    EXPECT_EQ(g_menu_slots[0].active, MENU_SLOT_FREE);
}

TEST_F(MenuPages, TheBagHidesKind255AndShowsAtMost99) {
    saved().item_counts[255] = 7;
    // Opening the page itself sets the count of kind 255 to zero, so the saved game changes even
    // though nothing is listed.
    MenuSlot& empty = open_page(4);
    EXPECT_EQ(menu_nav::count(empty.navigation), 0u);
    EXPECT_EQ(saved().item_counts[255], 0);
    EXPECT_EQ(g_menu_scroll_nav_entries[0], 0u);

    saved().item_counts[1] = 150;
    saved().item_counts[2] = 5;
    MenuSlot& bag = open_page(4);
    EXPECT_EQ(bag.x, 64);
    EXPECT_EQ(bag.y, 44);
    EXPECT_EQ(bag.w, 232);
    EXPECT_EQ(bag.h, 128);
    EXPECT_EQ(bag.active, MENU_SLOT_OPEN);
    // The page starts open on the last animation frame, so it can be drawn and used without first
    // running the opening animation.
    EXPECT_EQ(bag.anim_frame, 5);
    EXPECT_EQ(bag.has_title, 1);
    EXPECT_EQ(menu_nav::count(bag.navigation), 2u);
    EXPECT_EQ(menu_nav::ot_entry(bag.navigation), 3u);
    EXPECT_EQ(g_menu_active_item_category, 3);
    EXPECT_EQ(g_menu_pending_item_row, 255);

    // Kind 1 is stored as 150 but drawn as 99, and kind 2 keeps its 5. Rows are 16 pixels apart,
    // and the pass also sets the help text.
    const std::vector<std::string> events = run(bag, 0);
    EXPECT_EQ(starting(events, "text"), (std::vector<std::string>{"text 16,0 a0 c1 11.1", "text 16,16 a0 c1 11.2"}));
    EXPECT_EQ(starting(events, "number"), (std::vector<std::string>{"number 99 192,0 a1 c1", "number 5 192,16 a1 c1"}));
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_help_text), "10.1");
}

TEST_F(MenuPages, TheEventLogListsStagesAboveOneWithTheirIcons) {
    // These go to events 10 to 15. Stage 1 is not listed; the other five and event 127 make six
    // rows, and three of those draw an icon.
    const int stages[] = {1, 2, 7, 8, 14, 15};
    for (int e = 0; e < 6; ++e) set_stage(e + 10, stages[e]);
    set_stage(127, 3);
    MenuSlot& log = open_page(3);
    EXPECT_EQ(menu_nav::count(log.navigation), 6u);
    // A window shows its height less 16 pixels, so 144 gives 128 pixels, or eight rows, enough for
    // the six. Rows outside the view would be missing from the events.
    log.h = 16 * 8 + 16;  // every row in view
    const std::vector<std::string> events = run(log, 0);
    EXPECT_EQ(starting(events, "hd icon"), (std::vector<std::string>{"hd icon 105", "hd icon 105", "hd icon 112"}));
    EXPECT_EQ(starting(events, "text").size(), 6u);
}

TEST_F(MenuPages, ArtifactsAreTheOwnedLandsWithAMarkForPlacedOnes) {
    saved().lands[2].flags.artifact_obtained = 1;
    saved().lands[5].flags.artifact_obtained = 1;
    saved().lands[5].flags.placed = 1;
    // Land 7 is placed but was never obtained, so it gets no row. The two rows are lands 2 and 5,
    // and the single icon 44 belongs to land 5.
    saved().lands[7].flags.placed = 1;
    MenuSlot& artifacts = open_page(5);
    EXPECT_EQ(menu_nav::count(artifacts.navigation), 2u);
    const std::vector<std::string> events = run(artifacts, pad::down);
    EXPECT_EQ(starting(events, "hd icon"), (std::vector<std::string>{"hd icon 44"}));
    EXPECT_EQ(starting(events, "sound"), (std::vector<std::string>{"sound 125"}));
    EXPECT_EQ(menu_nav::selected(artifacts.navigation), 1u);
}

TEST_F(MenuPages, CancelInAPageListSendsTheCursorBackToTheTree) {
    saved().item_counts[0] = 1;
    MenuSlot& bag = open_page(4);
    g_menu_cursor_mode = 1;
    g_menu_active_node = 29;
    const std::vector<std::string> events = run(bag, pad::cancel);
    EXPECT_EQ(starting(events, "sound"), (std::vector<std::string>{"sound 127"}));
    EXPECT_EQ(g_menu_cursor_mode, 2);
    EXPECT_EQ(g_menu_suppress_cursor, 5);
    // The press is used up by the list, so code that reads the pad later in the same frame does
    // not act on it again.
    EXPECT_EQ(g_pad_input, 0u);
    EXPECT_EQ(bag.active, MENU_SLOT_OPEN) << "the window stays";
    // Left is a cancel too.
    g_menu_cursor_mode = 1;
    // The mode is put back to 1 before this call because the first cancel already changed it to 2.
    run(bag, pad::left);
    EXPECT_EQ(g_menu_cursor_mode, 2);
}

TEST_F(MenuPages, AbilitiesGoIntoTheCommandSlotAndAnEmptyListEmptiesIt) {
    saved().ability_bits[0] = 1u << 3;
    // A word holds 32 abilities, so bit 8 of word 1 is 32 + 8 = 40. It is the second ability owned
    // and therefore row 1.
    saved().ability_bits[1] = 1u << 8;  // ability 40
    EXPECT_EQ(menu_build_ability_nav_entries(), 2);
    MenuSlot& list = open_page(4);  // any slot: the ability list borrows it
    list.content_cb = menu_ability_list_callback;
    list.navigation = menu_nav::with_selected(menu_nav::with_count(list.navigation, 2), 1);
    // Subtype 2 makes the list write to commands[1] of the member in g_menu_char_slot.
    g_menu_active_subtype = 2;
    run(list, pad::confirm);
    EXPECT_EQ(saved().characters[0].info.actions.commands[1], 40);
    EXPECT_EQ(list.active, MENU_SLOT_CLOSING);
    EXPECT_EQ(world().events.back(), "sound 126");

    saved().ability_bits[0] = saved().ability_bits[1] = 0;
    list.active = MENU_SLOT_OPEN;
    // The slot's row count was not changed by the test, only the ability bits, so the 255 for an
    // empty command comes from the bits. The alternative confirm button works like the first.
    run(list, pad::confirm_alt);
    EXPECT_EQ(saved().characters[0].info.actions.commands[1], 255);

    list.active = MENU_SLOT_OPEN;
    EXPECT_EQ(starting(run(list, pad::cancel), "sound"), (std::vector<std::string>{"sound 127"}));
    EXPECT_EQ(list.active, MENU_SLOT_CLOSING);
}

TEST_F(MenuPages, TheTechniqueListPreselectsTheEquippedWeaponTypesFirstTechnique) {
    // A word holds the techniques of one weapon type. The list has three rows: one of type 0, then
    // two of type 2.
    saved().technique_bits[0] = 1u << 5;
    saved().technique_bits[2] = 1u << 1 | 1u << 7;
    struct Case {
        FieldItemRecord* weapon;
        int type;
        std::int32_t result;
    };
    FieldItemRecord* weapon = &saved().characters[0].equipment[0];
    // The low half of the result is the row count and the high half the row to select. Type 2
    // starts at row 1, giving 3 | 1 << 16. Type 0 starts at row 0, and a type without techniques
    // or no weapon also gives row 0.
    for (const Case& c : {Case{weapon, 2, 3 | 1 << 16}, Case{weapon, 0, 3}, Case{weapon, 4, 3}, Case{nullptr, 0, 3}}) {
        weapon->info.item_type = static_cast<std::uint32_t>(c.type);
        g_menu_equipment_base = c.weapon;
        EXPECT_EQ(menu_build_special_technique_nav_entries(), c.result) << c.type;
    }
    EXPECT_EQ(menu_nav_entry::y(g_menu_scroll_nav_entries[2]), 32u);
}

class MenuTechniques : public MenuPages {
protected:
    // Techniques are numbered 24 to a weapon type: 1 * 24 + 4 = 28 is row 0 and 3 * 24 + 2 = 74 is
    // row 1. The weapon is of type 3, so only row 1 can be equipped. The bag page merely supplies
    // an open slot, whose callback and row count are then replaced.
    void SetUp() override {
        MenuPages::SetUp();
        saved().technique_bits[1] = 1u << 4;   // technique 28
        saved().technique_bits[3] = 1u << 2;   // technique 74
        weapon().info.item_type = 3;
        g_menu_active_subtype = 4;             // skill slot 1
        list_ = &open_page(4);
        list_->content_cb = menu_special_technique_list_callback;
        list_->navigation = menu_nav::with_count(list_->navigation, 2);
    }
    static FieldItemRecord& weapon(void) { return saved().characters[0].equipment[0]; }
    static std::uint8_t& skill(void) { return saved().characters[0].info.actions.skills[1]; }
    void select(std::uint32_t row) { list_->navigation = menu_nav::with_selected(list_->navigation, row); }
    MenuSlot* list_ = nullptr;
};

TEST_F(MenuTechniques, AnotherWeaponTypesTechniqueIsRefused) {
    skill() = 255;
    select(0);
    EXPECT_EQ(starting(run(*list_, pad::confirm), "sound"), (std::vector<std::string>{"sound 120"}));
    EXPECT_EQ(skill(), 255);
    EXPECT_EQ(list_->active, MENU_SLOT_OPEN);
    // Rows of other weapon types are drawn in colour 3.
    const std::vector<std::string> texts = starting(run(*list_, 0), "text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("text 16,0 a0 c3 ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("text 16,16 a0 c1 ", 0), 0u) << texts[1];
}

TEST_F(MenuTechniques, AnInstrumentInTheSlotGoesBackToTheBag) {
    std::memcpy(saved().characters[0].instruments[1].name, "HARP", 5);
    // With 129 in the skill and a name in instruments[1], the slot holds an instrument that must
    // be moved before a technique can take its place.
    skill() = 129;
    select(1);
    run(*list_, pad::confirm);
    // The skill stores the number within the weapon type, here 74 % 24 = 2, not the full technique
    // number.
    EXPECT_EQ(skill(), 74 % 24);
    EXPECT_EQ(list_->active, MENU_SLOT_CLOSING);
    EXPECT_STREQ(reinterpret_cast<const char*>(saved().items[0].name), "HARP");
    EXPECT_EQ(saved().characters[0].instruments[1].name[0], 0);
}

TEST_F(MenuTechniques, WithAFullBagTheInstrumentStaysAndAMessageShows) {
    // Every item record gets a name, so there is no empty one to take the instrument.
    for (int i = 0; i < SAVED_GAME_ITEMS; ++i) menu_test::put_item(i, 3, "X");
    std::memcpy(saved().characters[0].instruments[1].name, "HARP", 5);
    skill() = 129;
    select(1);
    // The message takes slot 0; the list is another slot that the message closes.
    *list_ = g_menu_slots[0];
    g_menu_slots[1] = *list_;
    // The copy carried index 0 with it, so the index must be corrected to match the list's new
    // place in the array.
    g_menu_slots[1].index = 1;
    list_ = &g_menu_slots[1];
    run(*list_, pad::confirm);
    EXPECT_EQ(skill(), 129);
    EXPECT_STREQ(reinterpret_cast<const char*>(saved().characters[0].instruments[1].name), "HARP");
    // The list is freed at once instead of being set to closing, so no closing animation runs
    // behind the message.
    EXPECT_EQ(list_->active, MENU_SLOT_FREE);
    const MenuSlot& message = g_menu_slots[0];
    EXPECT_EQ(message.active, MENU_SLOT_OPEN);
    EXPECT_EQ(message.content_cb, &menu_message_callback);
    EXPECT_EQ(message.w, 288);
    EXPECT_EQ(message.h, 32);
    EXPECT_EQ(menu_nav::count(message.navigation), 1u);
    EXPECT_EQ(g_active_slot, 0);
    EXPECT_EQ(g_menu_draw_early_out, 1);
}

}  // namespace
