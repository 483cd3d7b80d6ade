// The ring menu, the item drop menu, the hosted modal screens and the party action rebuild, on a
// synthetic icon sheet, a fake saved game and scripted screens.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/script_shared_globals.h"
#include "core/unit.h"
#include "field_interface_fakes.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/ui/field_interface.h"
#include "overlays/field/ui/field_item_drop_menu.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_player_icons.h"
#include "overlays/field/ui/field_ring_menu.h"
#include "overlays/field/world/field_contact_calls.h"

// Declared at global scope on purpose: inside the unnamed namespace below, it would name a
// different variable, local to this file.
extern std::int32_t g_field_card_pet_slot;

namespace {

using interface_fakes::entries;
using interface_fakes::world;

// Drives the real menu code frame by frame: a test loads a fake icon sheet, feeds pad values and
// looks at the field's globals after each step.
class FieldInterfaceMenus : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because it discards the World and rebinds the saved game and disc buffer;
        // the ring, item menu and menu elements are then put at rest by their own functions.
        interface_fakes::reset();
        render = std::make_unique<FieldRenderHalf>();
        // Set by hand, next to the call that clears the remembered selections, so that a ring left
        // open by an earlier test doesn't carry over.
        g_field_ring_menu_state = 0;
        field_reset_ring_selections();
        field_reset_item_menu();
        field_reset_menu_elements();
    }
    // A sheet of `count` 16 x 16 icons with ring radius 64.
    void load_sheet(int count) {
        world().cd_resource.assign(512, 0);
        // Packs the sheet's description into one word, with the icon count starting at bit 10 and
        // the radius field at bit 16. Five icons give 0x81442: 2, plus 0x40, plus 0x1400 for the
        // count, plus 0x80000. The count must stay below 64 or it runs into the radius.
        const std::uint32_t word = 2u | (2u << 5) | (static_cast<std::uint32_t>(count) << 10) | (8u << 16);
        // The word sits at byte 500 of the 512, so a sheet cut to 400 bytes no longer contains it.
        std::memcpy(world().cd_resource.data() + 500, &word, sizeof word);
    }
    // Plays one frame with the given pad, 0 meaning nothing pressed. The packet cursor is rewound
    // each time, so long runs of frames keep reusing the start of the arena and can't run past its
    // end.
    int ring_frame(std::uint32_t pad = 0) {
        g_pad_input = pad;
        render->primitive_cursor = render->primitive_arena;
        return field_update_ring_menu(render.get());
    }
    // Opens a ring and plays 32 idle frames, enough for the opening to finish. The assertion at
    // the end leaves this helper alone; the calling test goes on, with the failure recorded.
    void open_ring(int menu, std::uint16_t mask, int cancel, int icons = 5) {
        load_sheet(icons);
        field_open_ring_menu(0, menu, mask, cancel);
        for (int i = 0; i < 32; ++i) ring_frame();
        ASSERT_EQ(g_field_ring_menu_state, FIELD_RING_IDLE);
    }
    // One frame with the button, then ten without, so that the turn has come to rest before the
    // next press. Pressing again sooner would be ignored.
    void turn(std::uint32_t pad) {
        ring_frame(pad);
        for (int i = 0; i < 10; ++i) ring_frame();
    }
    std::unique_ptr<FieldRenderHalf> render;
};

TEST_F(FieldInterfaceMenus, RingLeavesOutExcludedIconsAndTurnsAQuarterAStep) {
    // Bit 2 of the mask leaves out icon 2, so five icons become four positions holding icons 0, 1,
    // 3 and 4.
    open_ring(0, 0x0004, -1);
    ASSERT_EQ(g_field_ring_entry_count, 4);
    EXPECT_EQ(std::vector<int>(g_field_ring_entries, g_field_ring_entries + 4), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(g_field_ring_angle, 8192);  // two full turns while opening
    EXPECT_EQ(g_field_ring_radius, 64);
    EXPECT_EQ(g_field_ring_brightness, 128);
    turn(0x2000);
    EXPECT_EQ(g_field_ring_cursor, 1);
    // A full turn is 4096, so four positions are 4096 / 4 = 1024 apart. The result is -1024 and
    // not 8192 - 1024 = 7168: the two opening turns are dropped once the ring is at rest.
    EXPECT_EQ(g_field_ring_angle, -1024);
    EXPECT_EQ(field_get_ring_cursor_entry(), 1);
    // From position 1 the first turn leads to 0 and the second wraps to 3, where the ring holds
    // icon 4. Position and icon number differ because icon 2 is missing.
    turn(0x1000);
    turn(0x1000);  // back past the first position: the last one
    EXPECT_EQ(g_field_ring_cursor, 3);
    EXPECT_EQ(field_get_ring_cursor_entry(), 4);
}

// The first press starts a turn to position 1. The second turn and the confirm arrive while it is
// still moving, so the cursor doesn't reach 2 and the ring doesn't begin to close.
TEST_F(FieldInterfaceMenus, RingIgnoresInputWhileTurning) {
    open_ring(0, 0, -1);
    ring_frame(0x2000);
    ring_frame(0x2000);
    ring_frame(0x0020);
    EXPECT_EQ(g_field_ring_cursor, 1);
    EXPECT_EQ(g_field_ring_menu_state, FIELD_RING_IDLE);
}

TEST_F(FieldInterfaceMenus, RingForgetsASavedSelectionBeyondItsPositions) {
    // Three icons give positions 0 to 2, so a remembered 4 points past the end. Both the cursor
    // and the stored value must go back to 0, or the bad value would return at the next opening.
    g_field_ring_saved_selections[2] = 4;
    open_ring(2, 0, -1, 3);
    EXPECT_EQ(g_field_ring_cursor, 0);
    EXPECT_EQ(g_field_ring_saved_selections[2], 0);
}

// The sheet is described by the word its own read delivered: a sheet too short to hold it, or one
// that can't be read, opens a ring without icons, not with the word an earlier sheet left in the
// disc buffer.
TEST_F(FieldInterfaceMenus, ASheetTooShortForItsWordOpensNoIcons) {
    // Opening a good sheet first matters: it leaves a word that says five icons at byte 500 of the
    // disc buffer. The 400 bytes read next don't reach it, so code that trusted the buffer would
    // still find five.
    open_ring(0, 0, -1);
    ASSERT_EQ(g_field_ring_entry_count, 5);
    // The ring is closed by hand, skipping the closing frames, so that the next open starts from a
    // closed ring.
    g_field_ring_menu_state = FIELD_RING_CLOSED;
    world().cd_resource.assign(400, 0);
    field_open_ring_menu(0, 1, 0, -1);
    EXPECT_EQ(g_field_ring_icon_count, 0);
    EXPECT_EQ(g_field_ring_entry_count, 0);
    EXPECT_EQ(g_field_ring_target_radius, 0);
    g_field_ring_menu_state = FIELD_RING_CLOSED;
    load_sheet(5);
    // The sheet itself is good here, but the failing read never copies it. The word from the very
    // first opening is still in the buffer and must not be used.
    world().cd_read_fails = true;
    field_open_ring_menu(0, 2, 0, -1);
    EXPECT_EQ(g_field_ring_entry_count, 0);
    EXPECT_EQ(field_get_ring_cursor_entry(), 255);  // a ring without positions names no icon
}

TEST_F(FieldInterfaceMenus, EveryRingSheetRemembersItsOwnLastChoice) {
    // Menus 0 and 8 are the first and last of the nine sheets (resources 3048-3056).
    for (int menu : {8, 0}) {
        open_ring(menu, 0, -1);
        // Two steps for menu 8 and three for menu 0, so the two choices differ. If the menus
        // shared one memory, the later choice of 3 would show up when menu 8 is opened again.
        for (int step = 0; step < (menu == 8 ? 2 : 3); ++step) turn(0x2000);
        ring_frame(0x0020);
        for (int i = 0; i < 16; ++i) ring_frame();
        ASSERT_EQ(g_field_ring_menu_state, FIELD_RING_CLOSED);
    }
    // The resource number is 3048 plus the menu number. This is checked before the openings below
    // add reads of their own.
    EXPECT_EQ(entries("read"), (std::vector<std::string>{"read 3056", "read 3048"}));
    open_ring(8, 0, -1);
    EXPECT_EQ(g_field_ring_cursor, 2);
    g_field_ring_menu_state = FIELD_RING_CLOSED;
    open_ring(0, 0, -1);
    EXPECT_EQ(g_field_ring_cursor, 3);
    field_reset_ring_selections();
    for (int menu = 0; menu < FIELD_RING_MENUS; ++menu) EXPECT_EQ(g_field_ring_saved_selections[menu], 0) << menu;
}

// Three ways to reach an empty ring: a sheet with no icons, mask 0x001F covering all five icons,
// and mask 0x0007 covering all three, the last with a cancel position that doesn't exist.
TEST_F(FieldInterfaceMenus, ARingWithoutPositionsStillClosesOnConfirm) {
    struct Case {
        int icons;
        std::uint16_t mask;
        int cancel;
    };
    // An unreadable sheet describes no icons; a mask can leave every icon out.
    const Case cases[] = {{0, 0, -1}, {5, 0x001F, -1}, {3, 0x0007, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.icons << " icons, mask " << c.mask);
        // Run again by hand so that every case starts from a fresh World and a closed ring, not
        // from what the case before it left.
        SetUp();
        open_ring(4, c.mask, c.cancel, c.icons);
        ASSERT_EQ(g_field_ring_entry_count, 0);
        // Both turns and the jump to the cancel position have nowhere to go, so neither a turn may
        // start nor the cursor leave 0.
        for (std::uint32_t turn_pad : {0x2000u, 0x1000u, 0x0040u}) {
            ring_frame(turn_pad);
            EXPECT_EQ(g_field_ring_step, 0);
            EXPECT_EQ(g_field_ring_cursor, 0);
        }
        // -1 means that the ring hasn't finished yet, while 255 means that it finished without an
        // icon. A caller waiting for an answer has to tell the two apart.
        EXPECT_EQ(field_get_ring_result(), -1);
        ring_frame(0x0020);
        EXPECT_EQ(g_field_ring_menu_state, FIELD_RING_CLOSING);
        for (int i = 0; i < 16; ++i) ring_frame();
        EXPECT_EQ(g_field_ring_menu_state, FIELD_RING_CLOSED);
        EXPECT_EQ(field_get_ring_result(), 255);  // no icon was chosen
    }
}

TEST_F(FieldInterfaceMenus, ConfirmingTheCancelPositionStoresZeroButAnswersItsIcon) {
    open_ring(1, 0x0001, 2);  // icons 1, 2, 3, 4; cancel jumps to position 2 (icon 3)
    // Jumps straight to the cancel position, 2, which holds icon 3 because icon 0 is masked out.
    turn(0x0040);
    EXPECT_EQ(g_field_ring_cursor, 2);
    ring_frame(0x0020);
    // The answer is held back until the closing frames have run, even though the choice has
    // already been made.
    EXPECT_EQ(field_get_ring_result(), -1);
    for (int i = 0; i < 16; ++i) ring_frame();
    EXPECT_EQ(g_field_ring_menu_state, FIELD_RING_CLOSED);
    EXPECT_EQ(field_get_ring_result(), 3);
    // Position 2 was confirmed, yet 0 is remembered, so the next opening doesn't start on the
    // cancel entry. The answer above still names icon 3.
    EXPECT_EQ(g_field_ring_saved_selections[1], 0);
    EXPECT_EQ(ring_frame(), 0);
}

class FieldItemDropMenu : public FieldInterfaceMenus {
protected:
    // Opens the menu and marks its window as fully open, which skips the zoom so that the list
    // takes input at once. Needs at least one droppable item in the saved game, since the menu
    // otherwise refuses to open.
    FieldMenuElement& open_list(void) {
        field_open_item_drop_menu();
        FieldMenuElement& e = g_field_menu_elements[0];
        // The fields are unpacked into a copy, so a change takes effect only once it is written
        // back with field_menu_set_fields.
        FieldMenuFields f = field_menu_fields(e);
        f.state = FIELD_MENU_OPEN;
        field_menu_set_fields(e, f);
        return e;
    }
    // The list handles its input while it is being drawn, so one draw call is one press. The
    // scroll ticks are zeroed first; any ticks found afterwards were set by this press.
    void press(FieldMenuElement& e, std::uint32_t pad) {
        g_field_buffered_input = pad;
        e.scroll_ticks = 0;
        field_draw_item_drop_list(&render->ordering_table[0], render->primitive_arena, 0, e.scroll, 0, &e);
    }
};

TEST_F(FieldItemDropMenu, NoDroppableItemRefusesWithASound) {
    // Ids 95 and 144 lie just outside the range from 96 to 143 whose two ends the paging test
    // lists, so owning them doesn't give the menu anything to show.
    world().game.item_counts[95] = 3;
    world().game.item_counts[144] = 3;
    field_open_item_drop_menu();
    EXPECT_EQ(g_field_item_drop_menu_open, 0u);
    EXPECT_EQ(entries("sound"), (std::vector<std::string>{"sound 120 128"}));
}

TEST_F(FieldItemDropMenu, TheWindowZoomsFromItsFirstStepAfterOneFreedWhileOpen) {
    world().game.item_counts[100] = 1;
    FieldMenuElement& e = open_list();
    FieldMenuFields f = field_menu_fields(e);
    // Puts the window at a late zoom step before it is freed. The next opening uses the same
    // element and must start again at step 1, not carry on from 8.
    f.step = 8;
    field_menu_set_fields(e, f);
    field_reset_menu_elements();  // the window is freed at full size
    field_open_item_drop_menu();
    f = field_menu_fields(e);
    EXPECT_EQ(f.state, FIELD_MENU_OPENING);
    EXPECT_EQ(f.step, 1u);
}

TEST_F(FieldItemDropMenu, TheListNamesItsItemsFromTheItemNamesTable) {
    // The table as the field image holds it: 16-bit offsets by item id, then the names.
    const SovUnit* field = sov_unit_find("field");
    ASSERT_NE(field, nullptr);
    std::uint8_t* names = nullptr;
    std::size_t size = 0;
    for (std::size_t i = 0; i < field->global_count; ++i) {
        // Looks the table up by name among the field unit's globals. If the name isn't found, size
        // stays 0 and the check below ends the test before the pointer is used.
        if (std::strcmp(field->globals[i].name, "g_field_item_names") != 0) continue;
        names = static_cast<std::uint8_t*>(field->globals[i].host);
        size = field->globals[i].host_size;
    }
    ASSERT_EQ(size, SOV_JP ? 2480u : 2552u);
    std::memset(names, 0, size);
    // Writes the 16-bit offset at 2 * id and then the text, unless the offset lies outside the
    // table. The byte count includes the terminator, so "Rope" takes 5. Ids 96 to 99 use bytes 192
    // to 199, well clear of the names at 400 and 500.
    const auto name = [&](int id, std::size_t at, const char* text, std::size_t bytes) {
        const auto offset = static_cast<std::uint16_t>(at);
        std::memcpy(names + 2 * id, &offset, 2);
        if (at < size) std::memcpy(names + at, text, bytes);
    };
    name(96, 400, "Rope", 5);
    name(97, size, "", 0);            // past the table
    name(98, size - 3, "Oil", 3);     // its terminator would lie past the table
    name(99, 500, "Salt", 5);
    for (int id = 96; id <= 99; ++id) world().game.item_counts[id] = 1;
    FieldMenuElement& e = open_list();
    press(e, 0);
    std::vector<std::string> drawn;
    for (const interface_fakes::DrawnText& t : world().texts)
        if (t.x == 0) drawn.push_back(t.text);
    // The two bad entries are drawn as empty text and not skipped, so the rows below them stay in
    // line with their items.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Rope", "", "", "Salt"}));
}

TEST_F(FieldItemDropMenu, PagingStopsAtTheEndsAndStepsWrap) {
    for (int id : {96, 100, 110, 120, 143}) world().game.item_counts[id] = 2;
    g_field_item_list_cursor = 2;
    FieldMenuElement& e = open_list();
    ASSERT_EQ(g_field_item_list_count, 5u);
    EXPECT_EQ(g_field_item_list[4].item_id, 143);
    // 0x0008 and 0x0004 jump to the last and first entry and stop there. 0x4000 and 0x1000 move by
    // one and wrap, which is why the cursor goes from 4 to 0 and back to 4.
    press(e, 0x0008);
    EXPECT_EQ(g_field_item_list_cursor, 4u);
    press(e, 0x4000);
    EXPECT_EQ(g_field_item_list_cursor, 0u);
    press(e, 0x1000);
    EXPECT_EQ(g_field_item_list_cursor, 4u);
    press(e, 0x0004);
    EXPECT_EQ(g_field_item_list_cursor, 0u);
}

TEST_F(FieldItemDropMenu, TheListScrollsToKeepTheCursorVisible) {
    for (int id = 96; id < 108; ++id) world().game.item_counts[id] = 1;
    g_field_item_list_cursor = 11;
    FieldMenuElement& e = open_list();
    // Entry 11 starts at 11 * 16 = 176 and ends at 192. A scroll of 32 brings that end to 160, so
    // the last row just fits at the bottom of the window.
    EXPECT_EQ(e.scroll_target, 32);
    g_field_item_list_cursor = 0;
    FieldMenuElement& again = open_list();
    // Stepping up from entry 0 wraps to entry 11. The target is the same 32 as before, but this
    // time it is reached by a scroll of 4 ticks.
    press(again, 0x1000);  // to the last entry: row 176 lies below the window
    EXPECT_EQ(again.scroll_target, 32);
    EXPECT_EQ(again.scroll_ticks, 4);
}

TEST_F(FieldItemDropMenu, ADroppedItemPickedUpAgainRestoresTheCount) {
    world().game.item_counts[101] = 3;
    g_field_actors[0].direction = 0;
    // The player stands at the origin, so the expected position of -16, -32 comes from this offset
    // alone, with its signs turned round.
    g_field_direction_offsets[0] = {16, 32};
    FieldMenuElement& e = open_list();
    press(e, 0x0020);
    EXPECT_EQ(g_field_item_drop_menu_open, 0u);
    EXPECT_EQ(world().game.item_counts[101], 2);
    // With every slot free the drop takes slot 12. The key in its object state, 32, is the same
    // one that the item record is logged with.
    const FieldActor& dropped = g_field_actors[12];
    EXPECT_EQ(dropped.presence, 0xFE);
    EXPECT_EQ(dropped.animation, 5);
    EXPECT_EQ(dropped.x, -16);
    EXPECT_EQ(dropped.z, -32);
    EXPECT_EQ(g_field_object_states[12].key, 32);
    EXPECT_EQ(entries("item record"), (std::vector<std::string>{"item record 32 101"}));
    // Undoes the drop completely: the count goes from 2 back to 3, the actor slot is free again
    // and its interaction is cleared, so the item can't be collected twice.
    field_pick_up_item_actor(12);
    EXPECT_EQ(world().game.item_counts[101], 3);
    EXPECT_EQ(g_field_actors[12].presence, field_actor_free);
    EXPECT_EQ(g_field_object_states[12].interaction_kind, 0);
}

TEST_F(FieldItemDropMenu, TheFrameStepResetsTheTextWindowsOnlyWhenTheListCloses) {
    // Closed all along: a talk window that is open stays open.
    field_update_item_menu(render.get());
    EXPECT_TRUE(entries("reset windows").empty());
    // Open, then closed by a drop during the frame.
    world().game.item_counts[101] = 3;
    // Input and scroll ticks are set by hand here, because field_update_item_menu draws the list
    // itself; going through press() would miss the step being tested.
    FieldMenuElement& e = open_list();
    e.scroll_ticks = 0;
    g_field_buffered_input = 0x0020;
    render->primitive_cursor = render->primitive_arena;
    field_update_item_menu(render.get());
    EXPECT_EQ(g_field_item_drop_menu_open, 0u);
    EXPECT_EQ(entries("reset windows"), (std::vector<std::string>{"reset windows"}));
}

TEST_F(FieldItemDropMenu, AFullFieldRefusesTheDropAndKeepsTheCount) {
    world().game.item_counts[101] = 3;
    // Occupies slots 3 to 12 so that the drop finds no place. The count must then stay at 3, or
    // the item would be lost without appearing in the field.
    for (int k = 3; k <= 12; ++k) g_field_actors[k].presence = 0;
    FieldMenuElement& e = open_list();
    press(e, 0x0020);
    EXPECT_EQ(world().game.item_counts[101], 3);
    // The last sound, 120, is the refusal that is also heard when there is nothing to drop.
    EXPECT_EQ(entries("sound"), (std::vector<std::string>{"sound 185 128", "sound 126 128", "sound 120 128"}));
}

TEST_F(FieldInterfaceMenus, ASecondModalOpenerIsIgnored) {
    // One owned item is needed, because this shop mode shows a notice and loads no screen when
    // nothing is owned.
    world().game.item_counts[5] = 1;
    field_open_shop_mode_0(3);
    field_open_niki(0);
    field_open_carda(0);
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_SHOP);
    // A single stream entry shows that the two later openers stopped before loading anything,
    // which would have replaced the shop's screen while it was in use.
    EXPECT_EQ(entries("stream"), (std::vector<std::string>{"stream 7"}));
    field_update_modal(render.get());
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_NONE);
}

// The saved game is empty after the reset, so there is nothing to sell. The notice is a modal
// state of its own, and no screen is streamed for it.
TEST_F(FieldInterfaceMenus, SellingWithNothingOwnedShowsTheNoticeUntilSouthOrL3) {
    field_open_shop_mode_0(3);
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_EMPTY_SHOP);
    EXPECT_TRUE(entries("stream").empty());
    EXPECT_EQ(entries("sound"), (std::vector<std::string>{"sound 199 128"}));
    for (std::uint32_t other : {0x0040u, 0x0800u, 0x1000u}) {
        g_pad_input = other;
        field_update_modal(render.get());
        EXPECT_EQ(g_field_modal_state, FIELD_MODAL_EMPTY_SHOP) << other;
    }
    g_pad_input = 0x0020;
    field_update_modal(render.get());
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_NONE);
}

// State 1 means the sequence is running and 2 that its results can be read. The update in which
// the screen reports its end still leaves 1; the one after it sets 2 and closes the modal. A
// script polling for 2 therefore waits one frame longer than the screen.
TEST_F(FieldInterfaceMenus, WorkshopResultsReachScriptsOneFrameAfterTheScreenEnds) {
    const std::int32_t sequence[] = {0, 254};
    field_open_gosub_screen_sequence(sequence);
    EXPECT_EQ(g_field_gosub_state, 1);
    field_update_modal(render.get());
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_GOSUB);
    world().gosub_done = 1;
    field_update_modal(render.get());
    EXPECT_EQ(g_field_gosub_state, 1);
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_GOSUB);
    field_update_modal(render.get());
    EXPECT_EQ(g_field_gosub_state, 2);
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_NONE);
}

TEST_F(FieldInterfaceMenus, AddPartnerCodesOutsideOneToThreeKeepItOpen) {
    field_open_addhero(1);
    // Code 4 is not an ending, so the screen has to stay up; the same screen then closes on code
    // 1.
    world().addhero_code = 4;
    field_update_modal(render.get());
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_ADDHERO);
    world().addhero_code = 1;
    world().game.characters[1].info.kind.type = 1;
    g_field_player_records[1].head = 0xFF01;
    field_update_modal(render.get());
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_NONE);
    // The low byte of head goes from 1 to 2 while the high byte, 0xFF, is kept.
    EXPECT_EQ(g_field_player_records[1].head, 0xFF02);
    EXPECT_EQ(entries("activate"), (std::vector<std::string>{"activate -2 0 0"}));
}

// The replaced failure function throws, which makes the order visible: the mode is refused before
// the modal state is set or any screen is streamed, so both are still untouched afterwards.
TEST_F(FieldInterfaceMenus, CardModesAboveOneStopTheField) {
    try {
        field_open_carda(2);
        FAIL() << "card mode 2 opened";
    } catch (const std::runtime_error& stop) {
        EXPECT_STREQ(stop.what(), "CARDA PocketStation mode unavailable");
    }
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_NONE);
    EXPECT_TRUE(entries("stream").empty());
}

TEST_F(FieldInterfaceMenus, ACardLoadTakesOverTheLoadedGamesScene) {
    // The pet slot is taken from the first script result value when the card screen opens, so it
    // must be set before the call.
    g_gosub_result_values[0] = 3;
    field_open_carda(1);
    EXPECT_EQ(g_field_card_pet_slot, 3);
    // Filled in after opening, the way a load would replace the saved game while the screen is up.
    // The scene change must use these values, 40 and 7, and pass 0 for the rest.
    world().game.scene_id = 40;
    world().game.spawn.id = 7;
    world().card_done = 1;
    world().card_final_mode = 2;
    field_update_modal(render.get());
    EXPECT_EQ(g_field_modal_state, FIELD_MODAL_NONE);
    EXPECT_EQ(g_gosub_result_count, 1);
    EXPECT_EQ(g_field_gosub_state, 2);
    EXPECT_EQ(entries("scene"), (std::vector<std::string>{"scene 40 0 7 0 0 0"}));
}

class FieldPartyRebuild : public FieldInterfaceMenus {
protected:
    // A record counts as a party member once it has a name, so one letter is enough. Player 0,
    // left unnamed in the first test, ends with bit 0 of its head clear, while the named player 1
    // has it set.
    FieldCharacterRecord& character(int p) {
        FieldCharacterRecord& c = world().game.characters[p];
        c.name[0] = 'A';
        return c;
    }
};

TEST_F(FieldPartyRebuild, CharacterTypesGiveTheirIdsAndKinds) {
    FieldCharacterRecord& golem = character(1);
    golem.info.actions.type = 4;
    golem.info.actions.variant = 3;
    FieldCharacterRecord& guest = character(2);
    guest.info.actions.type = 2;
    guest.info.actions.variant = 9;
    // Type 4 with variant 3 becomes id 68 and kind 2; type 2 takes its variant, 9, directly as the
    // id and gets kind 1.
    field_rebuild_party_actions(0);
    EXPECT_EQ(g_field_player_records[1].character_id, 68);
    EXPECT_EQ(g_field_player_records[1].character_kind, 2);
    EXPECT_EQ(g_field_player_records[2].character_id, 9);
    EXPECT_EQ(g_field_player_records[2].character_kind, 1);
    EXPECT_EQ(g_field_player_records[0].head & 1, 0);
    EXPECT_EQ(g_field_player_records[1].head & 1, 1);
}

TEST_F(FieldPartyRebuild, RefreshOnlyKeepsTheHpOfAChangedWeapon) {
    FieldCharacterRecord& hero = character(0);
    hero.hp = 80;
    hero.equipment[0].info.item_type = 3;
    // With 0 the rebuild is complete and takes the hit points from the saved record. With 1,
    // below, it takes over the new weapon type, 5, in the high byte of head but leaves the hit
    // points at 30 of 80, although the record now says 90.
    field_rebuild_party_actions(0);
    EXPECT_EQ(g_field_object_states[0].current_hp, 80u);
    g_field_object_states[0].current_hp = 30;
    hero.hp = 90;
    hero.equipment[0].info.item_type = 5;
    field_rebuild_party_actions(1);
    EXPECT_EQ(g_field_player_records[0].head >> 8, 5);
    EXPECT_EQ(g_field_object_states[0].current_hp, 30u);
    EXPECT_EQ(g_field_object_states[0].maximum_hp, 80u);
}

TEST_F(FieldPartyRebuild, SkillEntriesKeepTheTopFiveBitsOfHalfOne) {
    FieldCharacterRecord& hero = character(0);
    // 255 stands for an empty skill entry and ends up as command 0. Skill 7 becomes 0x8000 + 7.
    hero.info.actions.skills[0] = 255;
    hero.info.actions.skills[1] = 7;
    hero.equipment[0].info.item_type = 2;
    // The flags are filled beforehand to show which bits survive: bits 11 to 15 are kept, 8 to 10
    // are cleared and the low byte becomes 0xFF. So 0xFFFF turns into 0xF8FF, and 0x8123 into
    // 0x80FF.
    g_field_resource_actions[0][4].flags = 0xFFFF;
    g_field_resource_actions[0][5].flags = 0x8123;
    field_rebuild_party_actions(0);
    const FieldActionSlot& none = g_field_resource_actions[0][4];
    EXPECT_EQ(none.command, 0);
    EXPECT_EQ(none.flags, 0xF8FF);
    const FieldActionSlot& technique = g_field_resource_actions[0][5];
    EXPECT_EQ(technique.command, 0x8007);
    EXPECT_EQ(technique.flags, 0x80FF);
    EXPECT_EQ(technique.animation, 2);
    // Weapon type 2 and skill 7 give 0x8088 + 48 + 7 = 0x80BF, so the parameters are laid out in
    // blocks of 24 skills per weapon type.
    EXPECT_EQ(technique.parameter, 0x8088 + 2 * 24 + 7);
}

// Sets up a party whose members can be placed along x. A pair's counter is -2 while the two stand
// apart, counts frames while their ribbon plays, and is -1 once it has played out and they are
// still together.
class FieldPairRibbons : public FieldInterfaceMenus {
protected:
    void SetUp() override {
        // The base set-up has to run first, since it puts the active group back to 0.
        FieldInterfaceMenus::SetUp();
        g_field_scene_mode_bit = 0x8000;
        g_field_active_group = 1;
        g_field_pair_indicators_disabled = 0;
        g_field_text_session_active = 0;
        for (std::int32_t& c : g_field_pair_indicator_counters) c = -2;
        for (int i = 0; i < 3; ++i) g_field_party_hud_order[i] = i;
    }
    // The common reset doesn't touch this bit, so it is cleared here to keep it out of the tests
    // that follow.
    void TearDown() override { g_field_scene_mode_bit = 0; }
    // Presence 0 puts the actor in the field, and 256 position units make one step of x. All other
    // coordinates stay 0, so the distance between two actors is the difference of their x.
    void stand(int actor, int x) {
        g_field_actors[actor].presence = 0;
        g_field_actors[actor].x = x * 256;
    }
    void frame(void) {
        render->primitive_cursor = render->primitive_arena;
        field_update_pair_indicators(render.get());
    }
    // The list holds actor numbers two by two and ends with 255; {0, 1, 1, 2} means the pairs 0-1
    // and 1-2.
    std::vector<int> list(void) {
        std::vector<int> out;
        for (const std::uint8_t* p = g_field_pair_indicator_list; *p != 255; ++p) out.push_back(*p);
        return out;
    }
};

TEST_F(FieldPairRibbons, TwoMembersCloseTogetherAnimateOnceUntilTheyPartAndMeetAgain) {
    stand(0, 0);
    // 31 is the largest whole distance that still counts as close; at 32, further down, the pair
    // has parted.
    stand(2, 31);
    frame();
    EXPECT_EQ(list(), (std::vector<int>{0, 2}));
    // Counter 0 serves the pair 0 and 2 here, so with two members present the counter doesn't
    // follow the actor numbers.
    EXPECT_EQ(g_field_pair_indicator_counters[0], 1);
    // Starts at 1 because one frame has already run, which makes 385 in all. The counter reads 1
    // after the first frame, so 384 is its last step before it becomes -1.
    for (int i = 1; i < 385; ++i) frame();
    EXPECT_EQ(g_field_pair_indicator_counters[0], -1);
    frame();
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(g_field_pair_indicator_counters[0], -1);
    stand(2, 32);
    frame();
    EXPECT_EQ(g_field_pair_indicator_counters[0], -2);
    stand(2, 20);
    frame();
    EXPECT_EQ(g_field_pair_indicator_counters[0], 1);
}

TEST_F(FieldPairRibbons, ThePauseScreenHoldsTheRibbon) {
    stand(0, 0);
    stand(1, 10);
    frame();
    // While a text session is active the counter stands still, so the ribbon goes on from 2
    // afterwards and neither restarts nor skips ahead.
    g_field_text_session_active = 1;
    frame();
    frame();
    EXPECT_EQ(g_field_pair_indicator_counters[0], 1);
    g_field_text_session_active = 0;
    frame();
    EXPECT_EQ(g_field_pair_indicator_counters[0], 2);
}

TEST_F(FieldPairRibbons, ThreeMembersUseOneCounterPerPair) {
    stand(0, 0);
    stand(1, 10);
    stand(2, 100);
    // Starts the pair 1-2 in the middle of a ribbon. They stand 90 apart, so the counter must drop
    // to -2 instead of counting on.
    g_field_pair_indicator_counters[1] = 5;
    frame();
    EXPECT_EQ(list(), (std::vector<int>{0, 1}));
    EXPECT_EQ(g_field_pair_indicator_counters[0], 1);
    EXPECT_EQ(g_field_pair_indicator_counters[1], -2);  // (1, 2) stand apart
    stand(2, 5);
    frame();
    // Pairs run 0-1, 1-2, 2-0 and use counters 0, 1 and 2 in that order. The last pair is listed
    // as 2, 0 and not as 0, 2.
    EXPECT_EQ(list(), (std::vector<int>{0, 1, 1, 2, 2, 0}));
    EXPECT_EQ(g_field_pair_indicator_counters[1], 1);
    EXPECT_EQ(g_field_pair_indicator_counters[2], 1);
}

TEST_F(FieldPairRibbons, TheRibbonFadesAfterFrame256) {
    stand(0, 0);
    stand(1, 10);
    g_field_pair_indicator_counters[0] = 300;
    frame();
    const auto* quad = reinterpret_cast<const POLY_FT4*>(render->primitive_arena);
    // 0xA7 is 167, which equals 255 - 2 * (300 - 256): from frame 256 on, the ribbon loses 2 of
    // its brightness per frame and is nearly black when it ends.
    EXPECT_EQ(quad->r0, 0xA7);
    EXPECT_EQ(quad->code & 2, 2);  // semi-transparent
    EXPECT_EQ(quad->tpage, 39);
}

TEST_F(FieldInterfaceMenus, APlayerIconIsDrawnOverItsShadowAfterItsTexturePage) {
    OT_TYPE ot{};
    std::uint8_t packets[256];
    // Writes three packets in a row: the icon, its shadow, then the texture page. The pointers
    // below rely on that layout.
    field_draw_player_icon(packets, &ot, 1, 10, 20, 1);
    const auto* icon = reinterpret_cast<const POLY_FT4*>(packets);
    const auto* shadow = icon + 1;
    EXPECT_EQ(icon->u0, 255);  // mirrored
    EXPECT_EQ(icon->u1, 208);
    EXPECT_EQ(icon->v0, 80);
    EXPECT_EQ(icon->x3, 10 + 47);
    // A palette id counts rows in steps of 64, so player 1 uses the row below the base one.
    EXPECT_EQ(icon->clut, 0x7611 + 64);
    // The shadow is the same quad moved 2 pixels to the right, from 10 to 12, and drawn in black.
    EXPECT_EQ(shadow->x0, 12);
    EXPECT_EQ(shadow->r0, 0);
    // The page is linked last, so it is drawn first; the icon, linked first, is drawn last.
    EXPECT_EQ(NextPrim(&ot), static_cast<const void*>(shadow + 1));
    EXPECT_EQ(NextPrim(const_cast<POLY_FT4*>(shadow)), static_cast<const void*>(icon));
}

}  // namespace

