// The ring menu's item rules and action windows over a synthetic saved game: best gear and its
// staging, the compare window's keep and undo, removing equipment with a full bag, the inventory
// lists' views, marks, swaps and equipping, the item kind join and the selection walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "menu/menu_content_fixture.h"
#include "menu/menu_harness.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"

namespace {
// Test switches behind the two text queries defined below. SetUp turns both off, so a test may
// leave them on.
bool g_edition_text = false;
bool g_type_first = false;
}  // namespace

int sov_native_text_in_use(void) { return g_edition_text ? 1 : 0; }
int sov_native_text_type_first(void) { return g_type_first ? 1 : 0; }

namespace {

using menu_test::world;
namespace pad = menu_test::pad;

// Gives each test a hero with bare hands, an empty bag and no window open, with the menu on node
// 1. Helpers open one window in a chosen state, and run() hands its callback a single pad word, so
// a test checks one step of a screen without the frame loop.
class MenuItemActions : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        // The base setup must come first: it loads the menu image and clears the saved game, and
        // would overwrite the values set below.
        MenuScreenTest::SetUp();
        reset_windows();
        menu_test::bind_text_block();
        g_edition_text = g_type_first = false;
        std::memset(g_field_weapon_type_conflicts, 0, sizeof g_field_weapon_type_conflicts);
        std::memset(g_field_armor_type_conflicts, 0, sizeof g_field_armor_type_conflicts);
        g_field_bare_hands_item = FieldItemRecord{};
        std::memcpy(g_field_bare_hands_item.name, "FIST", 5);
        g_field_bare_hands_item.info.item_type = 1;
        g_field_bare_hands_item.derived.weapon.power = 1;
        // The hero wears an exact copy of the bare-hands record, since tests compare the two byte
        // for byte.
        hero().equipment[0] = g_field_bare_hands_item;
        g_menu_char_slot = 0;
        g_menu_scene_type = 1;
        g_menu_equipment_base = hero().equipment;
        g_item_slot_flags = 0;
        for (FieldItemRecord*& r : g_item_slot_data) r = nullptr;
        g_menu_equipment_conflicts = 0;
        // 255 means that no row is marked for a swap.
        g_menu_pending_item_row = 255;
        g_menu_inventory_index = 0;
    }
    static SavedGameLayout& saved(void) { return g_saved_game.layout; }
    static FieldCharacterRecord& hero(void) { return saved().characters[0]; }
    static FieldItemRecord& bag(int i) { return saved().items[i]; }
    static FieldItemRecord make(int category, const char* name, int type, int value) {
        FieldItemRecord r{};
        std::snprintf(reinterpret_cast<char*>(r.name), sizeof r.name, "%s", name);
        r.info.category = static_cast<std::uint32_t>(category);
        r.info.item_type = static_cast<std::uint32_t>(type);
        r.key.first = value * 7 + type;  // tells copies apart byte for byte
        // Weapons keep the value as power; other categories keep it in the first of the four
        // armour values, leaving the rest at zero.
        if (category == 0) r.derived.weapon.power = static_cast<std::uint16_t>(value);
        else r.derived.armor_values[0] = static_cast<std::uint16_t>(value);
        return r;
    }
    // Each junk record gets its own index as value, so a whole-save comparison notices two records
    // that changed places.
    static void fill_bag(int from) {
        for (int i = from; i < SAVED_GAME_ITEMS; ++i) bag(i) = make(3, "JUNK", 0, i);
    }
    // A window of `rows` rows with row `row` selected, in the first free slot.
    static MenuSlot& open_window(MenuContentCallback callback, int rows, int row) {
        const MenuSlotRect rect{176, 48, 112, 96};
        MenuSlot* slot = menu_slot_alloc(3, &rect);
        slot->content_cb = callback;
        // The slot is put straight into the open state, so no opening frames have to run first.
        slot->active = MENU_SLOT_OPEN;
        menu_init_item_nav_entries(rows);
        slot->navigation = menu_nav::with_selected(menu_nav::with_count(slot->navigation, static_cast<std::uint32_t>(rows)),
                                                   static_cast<std::uint32_t>(row));
        return *slot;
    }
    // Subtypes 7 to 10 stand for equipment[0] to equipment[3], the weapon first. Of the five rows,
    // 0 opens the item list, 1 picks the best piece for this slot, 2 the best for every slot, 3
    // shows details and 4 removes the piece.
    static MenuSlot& equipment_window(int s, int row) {
        g_menu_active_subtype = s;
        g_menu_active_equipped_item = &hero().equipment[s - 7];
        return open_window(menu_equipment_action_callback, 5, row);
    }
    // Opens the list through the menu's own code, so the active slot is the new list. The scene
    // number goes in first: the tests use 1 for a list opened for a worn slot and 19 or 20 for
    // browsing.
    static MenuSlot& inventory_list(int category, int scene, int row = 0) {
        g_menu_scene_type = scene;
        menu_open_content_page(static_cast<std::uint32_t>(category));
        MenuSlot& list = g_menu_slots[g_active_slot];
        list.navigation = menu_nav::with_selected(list.navigation, static_cast<std::uint32_t>(row));
        return list;
    }
    // Calls the window's callback once with `word` as the pad input. Old events are cleared first,
    // so the result and played() cover this one call even after several runs. The events are
    // returned by value and survive the next call.
    static std::vector<std::string> run(MenuSlot& slot, std::uint32_t word) {
        world().events.clear();
        g_pad_input = word;
        // Cleared before each call, so a value left by an earlier window cannot carry over.
        g_menu_draw_early_out = 0;
        OT_TYPE ot[2];
        ClearOTagR(ot, 2);
        MenuViewPos origin{0, 0};
        slot.content_cb(&ot[1], &slot, reinterpret_cast<std::uint8_t*>(buffers_[0].packets), &origin, 1);
        return world().events;
    }
    static std::vector<int> played(void) { return menu_test::sounds(); }
    static bool same(const FieldItemRecord& a, const FieldItemRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    static std::string name(const FieldItemRecord& r) { return reinterpret_cast<const char*>(r.name); }
    // The compare window is expected in slot 0. Tests that open it directly reset the slots first
    // so that it lands there.
    static MenuSlot& compare_window(void) { return g_menu_slots[0]; }
    // Checks the flag, the slot state and the callback together, because slot 0 may also hold an
    // ordinary equipment window.
    static bool compare_open(void) {
        return g_menu_compare_window_active == 1 && compare_window().active != MENU_SLOT_FREE &&
               compare_window().content_cb == menu_equipment_compare_callback;
    }
};

// Exercises the search for the best piece directly, without a window: the weapon search over a
// table of bags, then the armour search for one slot.
TEST_F(MenuItemActions, BestGearPicksTheFirstOfTheHighestThatFitsAndBeatsTheWornPiece) {
    struct Case {
        const char* what;
        int worn;                        // power of the worn weapon (0: bare hands)
        std::vector<std::pair<int, int>> bag;  // (record, power) of bag weapons of type 2
        std::uint8_t type2_conflict;     // conflict byte of weapon type 2
        int expected;                    // record, -1 none
    };
    // In the first case records 2 and 5 both have power 20 against a worn 10. Record 2 wins for
    // its lower number, although the case lists 5 first.
    const Case cases[] = {
        {"a tie keeps the lower record", 10, {{5, 20}, {2, 20}, {7, 15}}, 0, 2},
        {"equal to the worn weapon never wins", 20, {{1, 20}}, 0, -1},
        {"a conflicting record is skipped", 10, {{0, 50}}, 1, -1},
        {"an empty weapon record counts as 0", 0, {{3, 2}}, 0, 3},
    };
    // The helm worn in each case is of type 4. Its conflict byte 1 rules out a type 2 weapon just
    // where the case gives that type a 1 as well.
    g_field_armor_type_conflicts[4] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(saved().items, 0, sizeof saved().items);
        hero().equipment[0] = c.worn != 0 ? make(0, "WORN", 2, c.worn) : g_field_bare_hands_item;
        // An empty first name byte marks the whole record as empty, whatever its power field still
        // holds.
        if (c.worn == 0) hero().equipment[0].name[0] = 0;
        hero().equipment[1] = make(1, "HELM", 4, 5);
        g_field_weapon_type_conflicts[2] = c.type2_conflict;
        for (const auto& [record, power] : c.bag) bag(record) = make(0, "W", 2, power);
        FieldItemRecord* best = menu_find_best_weapon();
        // Subtracting the start of the bag turns the returned pointer into a record number; null
        // becomes -1.
        EXPECT_EQ(best == nullptr ? -1 : static_cast<int>(best - saved().items), c.expected);
    }

    // Armour: a piece of the same value is not staged, one point more is.
    std::memset(saved().items, 0, sizeof saved().items);
    // Armour is judged by the sum of its four values, so the worn mail counts 10 + 0 + 0 + 0.
    hero().equipment[2] = make(1, "MAIL", 3, 10);
    bag(0) = make(1, "SAME", 3, 0);
    bag(0).derived.armor_values[1] = 4;
    bag(0).derived.armor_values[3] = 6;  // 0 + 4 + 0 + 6: a tie
    // The armour search has no slot argument but reads the active subtype; 9 means equipment[2],
    // the mail.
    g_menu_active_subtype = 9;
    EXPECT_EQ(menu_find_best_armor(), nullptr);
    EXPECT_EQ(menu_stage_best_armor(), 0);
    bag(1) = make(1, "MORE", 3, 11);
    EXPECT_EQ(menu_find_best_armor(), &bag(1));
    g_menu_active_subtype = 7;
    EXPECT_EQ(menu_find_best_armor(), nullptr) << "not an armour slot";
}

// Follows row 2 through the four slots. The stick's 10 loses to the sword's 30, the helm's 9 beats
// the cap's 5, and for the empty slot 9 the boots' 7 beat the cap now lying in the bag. The cape's
// 50 has no rival.
TEST_F(MenuItemActions, BestOfAllWithoutABetterWeaponStillStagesArmourAndOpensTheCompareWindow) {
    hero().equipment[0] = make(0, "SWORD", 1, 30);
    hero().equipment[1] = make(1, "CAP", 0, 5);
    bag(0) = make(0, "STICK", 1, 10);
    bag(1) = make(1, "HELM", 0, 9);
    bag(2) = make(1, "BOOTS", 2, 7);  // for the empty slot 9
    hero().equipment[3] = make(1, "CAPE", 5, 50);
    // Copies are needed because the records trade places during the run, and pointers would follow
    // the place, not the piece.
    const FieldItemRecord cap = hero().equipment[1], helm = bag(1), boots = bag(2);
    MenuSlot& window = equipment_window(7, 2);
    run(window, pad::confirm);
    EXPECT_EQ(name(hero().equipment[0]), "SWORD");
    EXPECT_TRUE(same(hero().equipment[1], helm));
    EXPECT_TRUE(same(hero().equipment[2], boots));
    EXPECT_TRUE(same(bag(1), cap)) << "the old cap trades places with the helm";
    EXPECT_EQ(bag(2).name[0], 0) << "the boots left the bag, not yet compacted";
    EXPECT_TRUE(compare_open());
    EXPECT_EQ(g_active_slot, 0);
    // The walk over the slots leaves the active subtype at the last one, 10.
    EXPECT_EQ(g_menu_active_subtype, 10);
    EXPECT_EQ(played(), (std::vector<int>{125}));

    // Best on a single slot with nothing better: no compare window, the equipment window stays.
    menu_reset_slots();
    // The first compare window was neither kept nor undone, so its staging flags and open mark
    // have to be cleared by hand.
    g_item_slot_flags = 0;
    g_menu_compare_window_active = 0;
    MenuSlot& weapon_window = equipment_window(7, 1);
    run(weapon_window, pad::confirm);
    EXPECT_FALSE(compare_open());
    EXPECT_EQ(weapon_window.content_cb, menu_equipment_action_callback);
    EXPECT_EQ(weapon_window.active, MENU_SLOT_OPEN);
    EXPECT_EQ(g_item_slot_flags, 0u);
}

// Undo has to reverse a chain of swaps in which one cap was both taken off and put on, so the
// whole saved game is compared instead of single slots.
TEST_F(MenuItemActions, UndoAfterBestOfAllGivesBackTheSameRecordsToTheSameSlots) {
    // The weapon goes from bare hands to a bag weapon; armour slot 8 trades with the bag and its
    // old piece is then the best for slot 9, whose piece goes to the bag in turn.
    g_field_bare_hands_item.info.item_type = 1;
    hero().equipment[0] = g_field_bare_hands_item;
    hero().equipment[1] = make(1, "CAP", 0, 8);
    hero().equipment[2] = make(1, "HOOD", 0, 3);
    hero().equipment[3] = make(1, "CAPE", 5, 50);
    bag(0) = make(0, "AXE", 1, 40);
    bag(1) = make(1, "CROWN", 0, 20);
    // The rod is weaker than the axe and stays in record 2. The axe leaves record 0 empty, which
    // is also the first free record when the undo puts it back.
    bag(2) = make(0, "ROD", 3, 2);
    // Taken before the window runs, so it holds the layout that the undo must restore.
    const SavedGameLayout before = saved();
    MenuSlot& window = equipment_window(7, 2);
    run(window, pad::confirm);
    EXPECT_EQ(name(hero().equipment[0]), "AXE");
    EXPECT_EQ(name(hero().equipment[1]), "CROWN");
    EXPECT_EQ(name(hero().equipment[2]), "CAP") << "the cap moved on to the next slot";
    EXPECT_EQ(name(bag(1)), "HOOD");
    ASSERT_TRUE(compare_open());

    run(compare_window(), pad::cancel);
    EXPECT_EQ(played(), (std::vector<int>{127}));
    EXPECT_EQ(std::memcmp(&saved(), &before, sizeof before), 0) << "byte for byte";
    EXPECT_EQ(g_item_slot_flags, 0u);
    EXPECT_EQ(g_menu_compare_window_active, 0);
    EXPECT_EQ(compare_window().active, MENU_SLOT_CLOSING);

    // Two emptied slots take the first free bag records in slot order: the pieces may trade places.
    std::memset(saved().items, 0, sizeof saved().items);
    hero().equipment[1] = FieldItemRecord{};
    hero().equipment[2] = FieldItemRecord{};
    // Slot 8 takes the hat from record 1 and slot 9 the shoes from record 0. The undo returns slot
    // 8 first, so the hat lands in record 0 and the shoes in record 1.
    bag(0) = make(1, "SHOE", 2, 3);
    bag(1) = make(1, "HAT", 0, 6);
    menu_reset_slots();
    run(equipment_window(7, 2), pad::confirm);
    EXPECT_EQ(name(hero().equipment[1]), "HAT");
    EXPECT_EQ(name(hero().equipment[2]), "SHOE");
    run(compare_window(), pad::cancel);
    EXPECT_EQ(hero().equipment[1].name[0], 0);
    EXPECT_EQ(hero().equipment[2].name[0], 0);
    EXPECT_EQ(name(bag(0)), "HAT");
    EXPECT_EQ(name(bag(1)), "SHOE");
}

// Puts a lance into bare hands from the item list, undoes it, then restores the staged state and
// keeps it. Keeping is the step that closes the gap in the bag and drops the techniques of the old
// weapon type.
TEST_F(MenuItemActions, TheCompareWindowKeepsOrUndoesAWeaponPutIntoBareHands) {
    hero().info.actions.skills[0] = 4;    // technique
    hero().info.actions.skills[1] = 130;  // instrument
    hero().info.actions.skills[2] = 255;
    hero().info.actions.skills[3] = 23;
    bag(0) = make(0, "LANCE", 5, 30);
    bag(1) = make(3, "HERB", 0, 0);
    const FieldItemRecord lance = bag(0);
    MenuSlot& list = inventory_list(0, 1);
    // inventory_list does not say which worn slot the list is for, so the target is set here as
    // the equipment window would set it.
    g_menu_active_subtype = 7;
    g_menu_active_equipped_item = &hero().equipment[0];
    run(list, pad::confirm);
    EXPECT_TRUE(same(hero().equipment[0], lance));
    EXPECT_EQ(bag(0).name[0], 0) << "a gap stays until the compare window closes";
    EXPECT_EQ(name(bag(1)), "HERB");
    // Bare hands never go into the bag, so the staging entry is null; the undo then restores the
    // bare-hands record itself.
    EXPECT_EQ(g_item_slot_data[0], nullptr);
    ASSERT_TRUE(compare_open());
    EXPECT_EQ(g_menu_nodes[1].view.self_idx, 1);
    EXPECT_EQ(g_menu_nodes[1].label_id, 3);

    // Undo: the lance goes back to the first free record and the bare hands return.
    const SavedGameLayout equipped = saved();
    run(compare_window(), pad::cancel);
    EXPECT_TRUE(same(hero().equipment[0], g_field_bare_hands_item));
    EXPECT_EQ(name(bag(0)), "LANCE");
    EXPECT_EQ(name(bag(1)), "HERB");

    // Keep, with another weapon type: the techniques go, the instrument and the empty slot stay.
    saved() = equipped;
    // Bit 0 marks the weapon slot as staged. The undo cleared it, so it must be set again before
    // the window reopens.
    g_item_slot_flags = 1;
    menu_reset_slots();
    menu_open_compare_window(3);
    run(compare_window(), pad::confirm);
    EXPECT_TRUE(same(hero().equipment[0], lance));
    EXPECT_EQ(name(bag(0)), "HERB") << "compacted";
    EXPECT_EQ(std::vector<int>(hero().info.actions.skills, hero().info.actions.skills + 4),
              (std::vector<int>{255, 130, 255, 255}));
    // Fixture texts read "table.number": this is text 29 of table 1.
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.29");
    EXPECT_EQ(played(), (std::vector<int>{126}));
}

// Runs the keep step alone for five sets of skill slots, each with a change from type 1 to a type
// 5 lance.
TEST_F(MenuItemActions, KeepingAnotherWeaponTypeDropsTechniquesByTheSlotRule) {
    struct Case {
        std::vector<int> before, after;
        bool message;
    };
    // 255 is empty, 128-131 instruments, below 128 techniques. A technique in the third slot takes
    // the fourth slot with it, instrument or not.
    const Case cases[] = {
        {{4, 130, 255, 23}, {255, 130, 255, 255}, true},
        {{255, 129, 7, 131}, {255, 129, 255, 255}, true},
        {{2, 128, 129, 130}, {255, 128, 129, 130}, true},
        {{255, 255, 255, 9}, {255, 255, 255, 255}, true},
        {{128, 129, 130, 131}, {128, 129, 130, 131}, false},
    };
    for (const Case& c : cases) {
        hero().equipment[0] = make(0, "LANCE", 5, 30);
        for (int k = 0; k < 4; ++k) hero().info.actions.skills[k] = static_cast<std::uint8_t>(c.before[k]);
        g_item_slot_data[0] = nullptr;  // the bare hands, item type 1, were worn before
        g_item_slot_flags = 1;
        // Cleared for each case, because a message left by the case before would hide a missing
        // one.
        g_menu_message_line1 = nullptr;
        menu_reset_slots();
        menu_open_compare_window(3);
        run(compare_window(), pad::confirm);
        EXPECT_EQ(std::vector<int>(hero().info.actions.skills, hero().info.actions.skills + 4), c.after);
        if (c.message) EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.29");
        else EXPECT_EQ(g_menu_message_line1, nullptr);
    }
}

// Removing a weapon may also push armour into the bag, so the removal has to succeed as a whole or
// leave the saved game unchanged.
TEST_F(MenuItemActions, RemovingEquipmentNeedsRoomInTheBag) {
    // The bare-hands weapon: nothing changes.
    const SavedGameLayout bare = saved();
    run(equipment_window(7, 4), pad::confirm);
    EXPECT_EQ(std::memcmp(&saved(), &bare, sizeof bare), 0);
    EXPECT_EQ(g_menu_slots[0].active, MENU_SLOT_CLOSING);

    // A weapon of another type must take the type-0 armour with it: one free record is not enough.
    menu_reset_slots();
    hero().equipment[0] = make(0, "AXE", 3, 20);
    hero().equipment[1] = make(1, "RING", 2, 3);
    hero().equipment[2] = make(1, "GLOVE", 0, 3);
    hero().info.actions.skills[0] = 5;
    fill_bag(0);
    // Emptying the name is enough to free a record; its other bytes keep the junk. The snapshot is
    // taken afterwards and includes them.
    bag(99).name[0] = 0;
    const SavedGameLayout full = saved();
    run(equipment_window(7, 4), pad::confirm);
    EXPECT_EQ(std::memcmp(&saved(), &full, sizeof full), 0) << "rolled back completely";
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.86");

    // With two free records both go; the techniques of the old type go with message 29.
    menu_reset_slots();
    // Records 98 and 99 are now free. The axe goes into the first and the glove into the second,
    // while the type 2 ring stays on.
    bag(98).name[0] = 0;
    run(equipment_window(7, 4), pad::confirm);
    EXPECT_TRUE(same(hero().equipment[0], g_field_bare_hands_item));
    EXPECT_EQ(hero().equipment[2].name[0], 0);
    EXPECT_EQ(name(hero().equipment[1]), "RING");
    EXPECT_EQ(name(bag(98)), "AXE");
    EXPECT_EQ(name(bag(99)), "GLOVE");
    EXPECT_EQ(hero().info.actions.skills[0], 255);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.29");

    // A full bag keeps an armour piece on.
    menu_reset_slots();
    // Fills the bag again, overwriting the axe and the glove, so the ring has no free record to go
    // to.
    fill_bag(0);
    run(equipment_window(8, 4), pad::confirm);
    EXPECT_EQ(name(hero().equipment[1]), "RING");
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.86");
}

// Checks the step from the equipment window to the item list: which page node 1 shows, which
// conflict bits the list filters by, and how cancelling restores the node.
TEST_F(MenuItemActions, TheEquipmentWindowOpensTheListWithTheOtherPiecesConflicts) {
    hero().equipment[1] = make(1, "HELM", 4, 5);
    g_field_armor_type_conflicts[4] = 6;
    // The weapon's 1 and the helm's 6 combine to 1 | 6 = 7, the mask expected after the list
    // opens.
    g_field_weapon_type_conflicts[1] = 1;
    // Gives each page its own label, so label 239 proves that entry 39 was read.
    for (int i = 0; i < 44; ++i) g_menu_armor_page_label_ids[i] = static_cast<std::uint8_t>(200 + i);
    MenuSlot& idle = equipment_window(9, 0);
    // A zero pad word just draws the window, which shows its five rows without choosing one.
    const std::vector<std::string> rows = run(idle, 0);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& e) { return e.rfind("text 48,", 0) == 0; }),
              5);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "text 48,64 a2 c1 1.67"), rows.end());

    run(idle, pad::confirm);
    EXPECT_EQ(g_menu_nodes[1].view.self_idx, 39);
    EXPECT_EQ(g_menu_nodes[1].label_id, 239);
    EXPECT_EQ(g_menu_equipment_conflicts, 7) << "the weapon's and slot 8's bytes, not slot 9's own";
    EXPECT_EQ(g_menu_content_ready, 1);
    EXPECT_EQ(g_menu_active_item_category, 1);
    MenuSlot& list = g_menu_slots[g_active_slot];
    EXPECT_EQ(list.content_cb, menu_inventory_list_callback);

    // Cancel in the list opened for a slot: the node's page comes back and every window closes.
    run(list, pad::cancel);
    EXPECT_EQ(g_menu_nodes[1].view.self_idx, 1);
    EXPECT_EQ(g_menu_nodes[1].label_id, 3);
    EXPECT_EQ(g_menu_content_ready, 0);
    for (const MenuSlot& slot : g_menu_slots) EXPECT_EQ(slot.active, MENU_SLOT_FREE);
    // Left is not a cancel there.
    MenuSlot& again = inventory_list(1, 1);
    run(again, pad::left);
    EXPECT_EQ(again.active, MENU_SLOT_OPEN);
}

// Takes one skill slot through its window: removal with a full bag and with room, then refilling
// from the instrument list, and last the technique list.
TEST_F(MenuItemActions, TheSkillWindowOpensListsAndEmptiesItsSlot) {
    // Subtypes 3 to 6 stand for skills[0] to skills[3]. A value from 128 on names an instrument
    // record: 129 - 128 = 1.
    hero().info.actions.skills[1] = 129;  // slot 4: instrument record 1
    hero().instruments[1] = make(2, "LYRE", 0, 0);
    const FieldItemRecord lyre = hero().instruments[1];
    g_menu_active_subtype = 4;
    g_menu_active_equipped_item = &hero().instruments[1];

    // Remove with a full bag keeps the instrument; with room it goes back to the bag.
    fill_bag(0);
    // Row 2 removes the skill in this four-row window. With row 1 the instrument list opens and
    // with row 0 the technique list; those two are tested below with three rows, while the slot is
    // empty.
    run(open_window(menu_skill_action_callback, 4, 2), pad::confirm);
    EXPECT_EQ(hero().info.actions.skills[1], 129);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.86");
    std::memset(saved().items, 0, sizeof saved().items);
    menu_reset_slots();
    MenuSlot& window = open_window(menu_skill_action_callback, 4, 2);
    run(window, pad::confirm);
    EXPECT_EQ(hero().info.actions.skills[1], 255);
    EXPECT_TRUE(same(bag(0), lyre));
    EXPECT_EQ(hero().instruments[1].name[0], 0);
    EXPECT_EQ(window.active, MENU_SLOT_CLOSING);

    // The instrument row opens the instrument list; its confirm puts the record into the slot.
    menu_reset_slots();
    // Labels start at 150, so page 41 must show 191.
    for (int i = 0; i < 44; ++i) g_menu_technique_page_label_ids[i] = static_cast<std::uint8_t>(150 + i);
    run(open_window(menu_skill_action_callback, 3, 1), pad::confirm);
    EXPECT_EQ(g_menu_nodes[2].view.self_idx, 41);
    EXPECT_EQ(g_menu_nodes[2].label_id, 191);
    EXPECT_EQ(g_menu_equipment_conflicts, 0);
    MenuSlot& list = g_menu_slots[g_active_slot];
    ASSERT_EQ(list.content_cb, menu_inventory_list_callback);
    EXPECT_EQ(g_menu_active_item_category, 2);
    run(list, pad::confirm);
    EXPECT_EQ(hero().info.actions.skills[1], 129) << "125 + slot 4";
    EXPECT_TRUE(same(hero().instruments[1], lyre));
    EXPECT_EQ(bag(0).name[0], 0) << "the empty record left behind is compacted away";
    EXPECT_EQ(g_menu_nodes[2].view.self_idx, 2);
    EXPECT_EQ(g_menu_nodes[2].label_id, 2);
    EXPECT_EQ(played(), (std::vector<int>{126}));

    // The technique row: the list opens at the equipped weapon type's first technique.
    menu_reset_slots();
    // Type 0 has two techniques (bits 0 and 1) and type 1 has one (bit 2), three rows in total.
    // The first technique of type 1 is therefore row 2, where the selection must start.
    saved().technique_bits[0] = 0x3;
    saved().technique_bits[1] = 0x4;  // the bare hands are type 1
    MenuSlot& skill = open_window(menu_skill_action_callback, 3, 0);
    run(skill, pad::confirm);
    MenuSlot& techniques = g_menu_slots[g_active_slot];
    ASSERT_EQ(techniques.content_cb, menu_special_technique_list_callback);
    EXPECT_EQ(menu_nav::count(techniques.navigation), 3u);
    EXPECT_EQ(menu_nav::selected(techniques.navigation), 2u);
    EXPECT_EQ(techniques.lerp_target_b, 32);
    EXPECT_EQ(techniques.active, MENU_SLOT_OPEN);
}

// Opens a skill slot and then the weapon slot on the same page, because the first one leaves the
// item pointers on the instrument.
TEST_F(MenuItemActions, TheWeaponDetailsShowTheWornWeaponAfterASkillSlotWasOpened) {
    hero().equipment[0] = make(0, "AXE", 3, 20);
    hero().info.actions.skills[0] = 128;
    hero().instruments[0] = make(2, "LYRE", 0, 0);
    menu_node_tree_init();
    // Item 0 leads to the skill window and item 1 to the equipment window, as the two
    // confirmations below check.
    std::vector<MenuContentItem> page = {menu_test::content_item(40, 50, 5, 3, 7), menu_test::content_item(40, 70, 5, 7)};
    menu_test::show_page(1, page, 5);
    g_menu_scene_type = g_menu_active_node = 1;
    g_menu_cursor_mode = 1;
    g_menu_suppress_cursor = 0;
    // Sets the item under the cursor directly and sends one confirm, so no cursor movement is
    // involved. The slots are reset but the item pointers are kept on purpose: they carry the
    // state under test.
    const auto confirm_item = [](int item) {
        menu_reset_slots();
        g_menu_hit_item_idx = item;
        g_pad_input = pad::confirm;
        menu_handle_input(1);
        return &g_menu_slots[g_active_slot];
    };
    // The skill slot's window points every selection at the instrument; the weapon slot's must
    // point the saved weapon back at the weapon, which the details page then shows.
    EXPECT_EQ(confirm_item(0)->content_cb, menu_skill_action_callback);
    MenuSlot* window = confirm_item(1);
    ASSERT_EQ(window->content_cb, menu_equipment_action_callback);
    window->navigation = menu_nav::with_selected(window->navigation, 3);
    run(*window, pad::confirm);
    EXPECT_EQ(g_menu_nodes[1].view.self_idx, 20);
    EXPECT_EQ(g_menu_nodes[1].label_id, 18);
    EXPECT_EQ(g_menu_item_ptr, &hero().equipment[0]);
    // The two pointers are checked apart, since the item pointer could be right while the weapon
    // pointer still named the instrument.
    EXPECT_EQ(g_menu_weapon_item, &hero().equipment[0]);
}

// Triangle steps the node's page through 33 to 36 and back to 33, and the label has to follow on
// each step.
TEST_F(MenuItemActions, SwitchViewCyclesTheWeaponListsViews) {
    menu_test::put_item(0, 0, "SWORD");
    MenuSlot& list = inventory_list(0, 20);
    // The fixture gives node 20 its own number as page, so the test first puts it on the first
    // weapon view.
    g_menu_nodes[20].view.self_idx = 33;
    for (int i = 0; i < 44; ++i) g_menu_list_page_label_ids[i] = static_cast<std::uint8_t>(100 + i);
    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
        run(list, pad::triangle);
        seen.push_back(g_menu_nodes[20].view.self_idx);
        EXPECT_EQ(g_menu_nodes[20].label_id, 100 + g_menu_nodes[20].view.self_idx);
    }
    EXPECT_EQ(seen, (std::vector<int>{34, 35, 36, 33}));
    EXPECT_EQ(played(), (std::vector<int>{125}));
}

// Uses a bag with an armour piece between the weapons, so row numbers and record numbers differ:
// rows 0, 1 and 2 are records 0, 2 and 3.
TEST_F(MenuItemActions, TheBrowserMarksSwapsAndOpensTheItemWindow) {
    menu_test::put_item(0, 0, "SWORD");
    menu_test::put_item(1, 1, "MAIL");
    menu_test::put_item(2, 0, "AXE");
    menu_test::put_item(3, 0, "BOW");
    bag(3).info.item_type = 4;
    MenuSlot& list = inventory_list(0, 19, 0);
    // The first confirm only marks row 0; a second one decides between a swap and the item window.
    run(list, pad::confirm);
    EXPECT_EQ(g_menu_pending_item_row, 0);
    // Weapon icons are 69 on from the item type; the armour record is not a row.
    const std::vector<std::string> drawn = run(list, 0);
    std::vector<std::string> icons;
    for (const std::string& e : drawn)
        if (e.rfind("hd icon", 0) == 0 || e.rfind("text", 0) == 0) icons.push_back(e);
    EXPECT_EQ(icons, (std::vector<std::string>{"hd icon 69", "text 34,0 a0 c1 SWORD", "hd icon 69",
                                               "text 34,16 a0 c1 AXE", "hd icon 73", "text 34,32 a0 c1 BOW"}));
    // Row 2 is record 3, so the confirm swaps records 0 and 3. The mail in record 1 is not
    // touched.
    list.navigation = menu_nav::with_selected(list.navigation, 2);
    run(list, pad::confirm);
    EXPECT_EQ(name(bag(0)), "BOW");
    EXPECT_EQ(name(bag(3)), "SWORD");
    EXPECT_EQ(name(bag(1)), "MAIL");
    EXPECT_EQ(g_menu_pending_item_row, 255);

    // The same row twice: the item window opens over the list.
    run(list, pad::confirm);
    run(list, pad::confirm);
    MenuSlot& window = g_menu_slots[g_active_slot];
    ASSERT_EQ(window.content_cb, menu_item_action_callback);
    EXPECT_EQ(window.x, 176);
    EXPECT_EQ(window.y, 96);
    EXPECT_EQ(menu_nav::count(window.navigation), 2u);

    // Discard the selected (last) record: the selection moves to the category's last record.
    EXPECT_EQ(g_menu_item_ptr, &bag(3));
    window.navigation = menu_nav::with_selected(window.navigation, 1);
    run(window, pad::confirm);
    EXPECT_EQ(name(bag(2)), "AXE");
    EXPECT_EQ(bag(3).name[0], 0);
    EXPECT_EQ(g_menu_pending_item_row, 255);
    // The bow and the axe are left. The list still has row 2 selected, and this draw without input
    // moves the selection to row 1, record 2.
    run(list, 0);
    EXPECT_EQ(menu_nav::selected(list.navigation), 1u);
    EXPECT_EQ(g_menu_item_ptr, &bag(2));
    EXPECT_EQ(g_script_repeat_last, 1);
    EXPECT_EQ(g_menu_page_count, 2);

    // The item window's first row moves to the next node only when there is one.
    MenuSlot& again = open_window(menu_item_action_callback, 2, 0);
    // Node 43 is the last of the 44, so there is no next node and the window just closes.
    g_menu_scene_type = g_menu_active_node = 43;
    run(again, pad::confirm);
    EXPECT_EQ(g_menu_scene_type, 43);
    EXPECT_EQ(again.active, MENU_SLOT_CLOSING);
    menu_reset_slots();
    MenuSlot& next = open_window(menu_item_action_callback, 2, 0);
    g_menu_scene_type = g_menu_active_node = 19;
    run(next, pad::confirm);
    EXPECT_EQ(g_menu_scene_type, 20);
    EXPECT_EQ(g_menu_active_node, 20);
    EXPECT_EQ(g_menu_slots[0].active, MENU_SLOT_FREE);
}

// A record is refused when its type's conflict byte shares a bit with the list's mask. The pike's
// 4 meets the mask 4, while the dirk's byte is 0 and its row keeps the normal colour.
TEST_F(MenuItemActions, AConflictingRecordIsGreyAndRefused) {
    g_field_weapon_type_conflicts[6] = 4;
    bag(0) = make(0, "PIKE", 6, 30);
    bag(1) = make(0, "DIRK", 2, 5);
    MenuSlot& list = inventory_list(0, 1);
    // Set after the list is opened, standing in for the mask that the equipment window would work
    // out.
    g_menu_equipment_conflicts = 4;
    g_menu_active_subtype = 7;
    g_menu_active_equipped_item = &hero().equipment[0];
    // Covers the worn weapon and the bag together, so a refusal that still moved a record would be
    // noticed.
    const SavedGameLayout before = saved();
    const std::vector<std::string> events = run(list, pad::confirm);
    EXPECT_EQ(played(), (std::vector<int>{120}));
    EXPECT_EQ(std::memcmp(&saved(), &before, sizeof before), 0);
    EXPECT_FALSE(compare_open());
    EXPECT_NE(std::find(events.begin(), events.end(), "text 34,0 a0 c3 PIKE"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "text 34,16 a0 c1 DIRK"), events.end());
    // The help line joins the material, the joiner and the description.
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_help_text), "11.00.10925.6");
}

// Joins name parts into a buffer of a given size. Codes of several bytes must be copied whole or
// left out, since half a code would change how the following bytes are read.
TEST_F(MenuItemActions, KindJoinKeepsCodesWholeAndPutsTheTypeFirstWhenAsked) {
    const std::uint8_t material[] = {'I', 'R', 25, 'x', 0};
    const std::uint8_t joiner[] = {' ', 0};
    const std::uint8_t type[] = {'S', 'W', 0};
    std::uint8_t out[16];
    menu_join_item_kind(out, 16, material, joiner, type);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), std::string("IR\x19x SW"));
    // Room for three bytes and the end: the two-byte code is left out whole, the later parts still
    // fit one byte.
    std::memset(out, 0xEE, sizeof out);
    menu_join_item_kind(out, 4, material, joiner, type);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 5), (std::vector<std::uint8_t>{'I', 'R', ' ', 0, 0xEE}));
    // The edition's three-byte code (31 before 32 or more).
    g_edition_text = true;
    // The three-byte code after "A" needs five bytes with the end mark. A size of 4 leaves the
    // code out and a size of 5 takes it whole.
    const std::uint8_t wide[] = {'A', 31, 40, 41, 0};
    menu_join_item_kind(out, 4, wide, nullptr, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 2), (std::vector<std::uint8_t>{'A', 0}));
    menu_join_item_kind(out, 5, wide, nullptr, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 5), (std::vector<std::uint8_t>{'A', 31, 40, 41, 0}));
    g_edition_text = false;
    g_type_first = true;
    menu_join_item_kind(out, 16, material, joiner, type);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), std::string("SW IR\x19x"));
    // Null parts are skipped, so the type stands alone with no joiner after it.
    menu_join_item_kind(out, 16, nullptr, nullptr, type);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "SW");
    // A part may be read from the buffer it is joined into.
    std::memcpy(out, "AB", 3);
    // The type is still put first here, so the result is the buffer's own "AB" followed by the
    // joiner twice.
    menu_join_item_kind(out, 16, joiner, joiner, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "AB  ");
}

// The walk looks for records of the active category, passing empty and other ones, and goes round
// the 100 records at most once.
TEST_F(MenuItemActions, SelectionStepsWrapAndStopAfterOnePass) {
    menu_test::put_item(0, 1, "MAIL");
    menu_test::put_item(2, 0, "SWORD");
    menu_test::put_item(40, 0, "AXE");  // behind empty records
    g_menu_active_item_category = 0;
    // From record 2 the next weapon is 40. A further step runs past 99, skips the mail in record 0
    // and comes back to 2.
    g_menu_inventory_index = 2;
    EXPECT_EQ(menu_step_item_selection(1), 40u);
    EXPECT_EQ(g_menu_weapon_item, &bag(40));
    EXPECT_EQ(menu_step_item_selection(1), 2u) << "past record 99 the walk starts at 0";
    EXPECT_EQ(menu_step_item_selection(-1), 40u) << "before record 0 the walk starts at 99";
    g_menu_active_item_category = 2;
    // Starts out pointing at a weapon, so the null below shows that a failed search clears the
    // pointer.
    g_menu_item_ptr = &bag(2);
    EXPECT_EQ(menu_step_item_selection(1), 40u) << "no instrument: the index stays";
    EXPECT_EQ(g_menu_item_ptr, nullptr);
    // With no instrument in the bag the count is 1, not 0.
    EXPECT_EQ(menu_count_inventory_items(), 1);
}

// Covers the small record functions the windows rely on: modifier lookup, swapping, the bare-hands
// test and the conflict mask.
TEST_F(MenuItemActions, RecordHelpersCompareSwapAndReadModifiers) {
    g_field_stat_modifier_values[0] = -3;
    g_field_stat_modifier_values[9] = 7;
    FieldItemRecord a = make(0, "A", 1, 3), b = make(1, "B", 2, 4);
    // Entry 7 gets nibble 9, which selects modifier value 9, set to 7 above. Entry 0 stays at
    // nibble 0 and therefore gives -3.
    a.stat_nibbles.set(7, 9);
    EXPECT_EQ(menu_lookup_item_nibble(&a, 7), 7);
    EXPECT_EQ(menu_lookup_item_nibble(&a, 8), -3) << "an index past 7 reads entry 0";
    const FieldItemRecord a0 = a, b0 = b;
    menu_swap_item_records(&a, &b);
    EXPECT_TRUE(same(a, b0));
    EXPECT_TRUE(same(b, a0));
    EXPECT_EQ(menu_item_differs_from_bare_hands(&g_field_bare_hands_item), 0);
    EXPECT_EQ(menu_item_differs_from_bare_hands(&a), 1);
    hero().equipment[1] = make(1, "X", 3, 1);
    hero().equipment[2] = make(1, "Y", 4, 1);
    hero().equipment[3] = make(1, "Z", 5, 1);
    // The cape-slot record keeps its type 5 and loses just its name, so the 8 of that type must be
    // missing from the mask.
    hero().equipment[3].name[0] = 0;
    g_field_armor_type_conflicts[3] = 1;
    g_field_armor_type_conflicts[4] = 2;
    g_field_armor_type_conflicts[5] = 8;
    g_field_weapon_type_conflicts[1] = 16;
    // The slot asked about is left out. For the weapon that leaves 1 | 2 = 3; for slot 2 it leaves
    // the weapon's 16 and slot 1's 1, which make 17.
    EXPECT_EQ(menu_get_equipment_conflicts(0), 3) << "empty records add nothing";
    EXPECT_EQ(menu_get_equipment_conflicts(2), 17);
}

}  // namespace
