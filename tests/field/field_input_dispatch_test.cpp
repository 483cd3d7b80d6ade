// The field's per-frame input dispatch, the pause screen and the pause menu's runs, on fake pads,
// a fake disc and scripted menu answers.
#include <gtest/gtest.h>

#include <memory>

#include "common/script_shared_globals.h"
#include "field_interface_fakes.h"
#include "main/controller/controller_types.h"
#include "main/game_state.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_interface.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

using interface_fakes::entries;
using interface_fakes::set_port;
using interface_fakes::world;

constexpr std::uint16_t k_reset_combo =
    CONTROLLER_L1 | CONTROLLER_L2 | CONTROLLER_R1 | CONTROLLER_R2 | CONTROLLER_SELECT | CONTROLLER_START;

class FieldInputDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        interface_fakes::reset();
        // A new, zeroed render half per test. Its cursor must point into its own arena before
        // anything is drawn.
        render = std::make_unique<FieldRenderHalf>();
        render->primitive_cursor = render->primitive_arena;
        field_reset_text_session();
    }
    // Sets the input words of both pads and runs one dispatch. The cursor is rewound so that long
    // tests do not fill the arena.
    void frame(std::uint32_t pad1, std::uint32_t pad2 = 0) {
        g_pad_input = pad1;
        g_pad_input_inject = pad2;
        render->primitive_cursor = render->primitive_arena;
        field_process_input(render.get());
    }
    // A creature of the active group in object slot `slot`, labelled `name`.
    void place_creature(int slot, const char* name, std::int32_t x = 0, std::int32_t z = 0) {
        g_field_actors[slot].presence = 0;
        g_field_actors[slot].x = x;
        g_field_actors[slot].z = z;
        g_field_object_states[slot].current_hp = 10;
        g_field_object_states[slot].group = 1;
        // The value sits one bit up in this field: 7 << 1 is what the label test sees drawn as
        // number 7.
        g_field_object_states[slot].hud = 7 << 1;
        // The label keeps the pointer and not a copy, so the name must outlive the test's frames;
        // string literals do.
        g_field_object_states[slot].label.name = reinterpret_cast<const std::uint8_t*>(name);
        // The horizontal scale is in bits 16 to 23. Starting at 64 makes the selected creature's
        // 128 easy to tell apart.
        g_field_object_parts[slot].appearance = 64u << 16;
        g_field_object_parts[slot].scale_y = 64;
    }
    std::unique_ptr<FieldRenderHalf> render;
};

TEST_F(FieldInputDispatch, OnlyTheExactComboOnPadOneResetsToTheTitle) {
    struct Case {
        const char* what;
        int port;
        std::uint16_t held;
        bool resets;
    };
    for (const Case c : {Case{"exact combination", 0, k_reset_combo, true},
                         Case{"an extra button", 0, static_cast<std::uint16_t>(k_reset_combo | CONTROLLER_CROSS), false},
                         Case{"Start missing", 0, static_cast<std::uint16_t>(k_reset_combo & ~CONTROLLER_START), false},
                         Case{"on pad 2", 1, k_reset_combo, false}}) {
        // Without this reset, the state requested by the first case would still be pending in the
        // cases that expect 0.
        interface_fakes::reset();
        set_port(c.port, c.held);
        // The frame's own input word is 0, because the combination is read from the port's held
        // buttons.
        frame(0);
        EXPECT_EQ(g_pending_game_state, c.resets ? static_cast<int>(GAME_STATE_RETURN_TO_TITLE) : 0) << c.what;
        EXPECT_EQ(entries("resume 0").size(), c.resets ? 1u : 0u) << c.what;
    }
}

TEST_F(FieldInputDispatch, StartWithAnotherButtonNeitherOpensNorClosesThePauseScreen) {
    // With the menu locked, Start opens the plain pause screen, so the test can follow the session
    // flag.
    g_field_menu_locked = 1;
    frame(0x0820);
    EXPECT_EQ(g_field_text_session_active, 0);
    frame(0x0800);
    EXPECT_EQ(g_field_text_session_active, 1);
    EXPECT_TRUE(entries("stream").empty());  // a locked menu never streams its image
    frame(0x0840);
    EXPECT_EQ(g_field_text_session_active, 1);
    // The draw count is 1 while the screen is up and must be back at 0 once it closes.
    EXPECT_EQ(g_field_draw_count, 1);
    frame(0x0800);
    EXPECT_EQ(g_field_text_session_active, 0);
    EXPECT_EQ(g_field_draw_count, 0);
}

TEST_F(FieldInputDispatch, TheMenuLoopsThroughTheWorkshopAndNameEntryUntilItCloses) {
    // The scripted answers in order: 10 asks for the workshop, 12 for the name entry, and 0 closes
    // the menu.
    world().menu_answers = {10, 12, 0};
    frame(0x0010);
    // Image 6 is loaded again before each run of the menu, as the workshop and the name entry
    // stream images of their own in between.
    EXPECT_EQ(entries("stream"), (std::vector<std::string>{"stream 6", "stream 9", "stream 6", "stream 5", "stream 6"}));
    // The menu resumes at the top, then at the workshop's node, then at the name entry's.
    EXPECT_EQ(entries("menu"), (std::vector<std::string>{"menu 0", "menu 10", "menu 12"}));
    EXPECT_EQ(entries("entry"), (std::vector<std::string>{"entry screen 1"}));  // id 12 runs as screen 1
    EXPECT_EQ(entries("golem"), (std::vector<std::string>{"golem 1"}));
}

TEST_F(FieldInputDispatch, TheEncyclopediaStreamsItsImageAndRunsTheAskedCategory) {
    field_run_zukan(3);
    EXPECT_EQ(entries("stream"), (std::vector<std::string>{"stream 8"}));
    EXPECT_EQ(entries("zukan"), (std::vector<std::string>{"zukan 3"}));
}

TEST_F(FieldInputDispatch, BusyFieldOrModalScreenIgnoresStart) {
    g_field_modal_state = 1;
    frame(0x0800);
    // Cleared again so that the open dialogue alone has to block the second press.
    g_field_modal_state = 0;
    world().text_status = 0;  // a dialogue window is open
    frame(0x0800);
    EXPECT_TRUE(entries("menu").empty());
    EXPECT_EQ(g_field_text_session_active, 0);
}

TEST_F(FieldInputDispatch, PullingAConnectedPadOpensTheMenu) {
    // The pad must be seen connected for a frame first: it is the change to absent that opens the
    // menu, not the absence.
    set_port(1, 0, CONTROLLER_DEVICE_DIGITAL);
    frame(0);
    EXPECT_TRUE(entries("menu").empty());
    set_port(1, 0, 255);
    frame(0);
    EXPECT_EQ(entries("menu").size(), 1u);
    // Once the missing pad has been seen, it does not open the menu again.
    frame(0);
    EXPECT_EQ(entries("menu").size(), 1u);
}

TEST_F(FieldInputDispatch, TheDropButtonRefusesWithMoreThanFourPlacedItems) {
    g_field_item_drop_enabled = 1;
    // Slots 3 to 8 hold six placed items, two more than the limit of four.
    for (int slot = 3; slot < 9; ++slot) {
        g_field_actors[slot].presence = 0xFE;
        g_field_object_states[slot].key = 20 + slot;
    }
    // One item in stock, so the refusal cannot come from having nothing to drop.
    world().game.item_counts[100] = 1;
    frame(0x0080);
    EXPECT_EQ(entries("sound"), (std::vector<std::string>{"sound 120 128"}));
    EXPECT_EQ(g_field_item_drop_menu_open, 0u);
    // The flag is a global that outlives the test, so it is put back by hand.
    g_field_item_drop_enabled = 0;
}

TEST_F(FieldInputDispatch, ADiscErrorHoldsThePauseScreenUntilTheDiscAnswers) {
    world().cd_error = 1;
    frame(0);
    EXPECT_EQ(g_field_text_session_active, 1);
    EXPECT_EQ(g_field_text_session_cd_error, 1);
    frame(0x0800);  // Start does not close it
    EXPECT_EQ(g_field_text_session_active, 1);
    world().cd_error = 0;
    frame(0);
    EXPECT_EQ(g_field_text_session_active, 0);
}

TEST_F(FieldInputDispatch, UpAndDownStepThroughTheLabelsWithWrapping) {
    g_field_active_group = 1;
    place_creature(4, "A");
    field_begin_text_session();
    ASSERT_EQ(g_field_label_actor_count, 1);
    // With a single label the selection has nowhere to go, so it stays at 0 and no sound is
    // played.
    frame(0x1000);
    EXPECT_EQ(g_field_selected_actor_label, 0);
    EXPECT_TRUE(entries("sound 125").empty());

    interface_fakes::reset();
    g_field_active_group = 1;
    for (int slot : {3, 5, 7}) place_creature(slot, "B");
    // Slot 6 copies a creature that is labelled and differs in its group, which makes the group
    // the reason it is left out.
    g_field_object_states[6] = g_field_object_states[5];
    g_field_object_states[6].group = 2;  // another group: not labelled
    g_field_actors[6].presence = 0;
    field_begin_text_session();
    ASSERT_EQ(g_field_label_actor_count, 3);
    frame(0x1000);
    // Going up from label 0 wraps to the last of three, 2; going down from there wraps back to 0.
    EXPECT_EQ(g_field_selected_actor_label, 2);
    frame(0x4000);
    EXPECT_EQ(g_field_selected_actor_label, 0);
    EXPECT_EQ(entries("sound 125").size(), 2u);
    // The selected creature is shown at full scale; the others keep theirs.
    EXPECT_EQ((g_field_object_parts[3].appearance >> 16) & 0xFF, 128u);
    EXPECT_EQ((g_field_object_parts[7].appearance >> 16) & 0xFF, 64u);
    // Closing the screen must give the enlarged creature its stored scale back, or it would stay
    // at 128 in the field.
    frame(0x0800);
    EXPECT_EQ((g_field_object_parts[3].appearance >> 16) & 0xFF, 64u);
    EXPECT_EQ(g_field_object_parts[3].scale_y, 64);
}

TEST_F(FieldInputDispatch, LabelsStayOnScreen) {
    g_field_active_group = 1;
    g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
    place_creature(3, "ABCD", 200 * 256, 0);       // x 360: past the right edge
    // A depth of 160 pixels is halved to 80, so 112 - 80 = 32, which is then lowered to the top
    // limit of 50.
    place_creature(4, "AB", -150 * 256, 80 * 512);  // x 10, y 32: past the left edge and the top
    field_begin_text_session();
    frame(0);
    ASSERT_EQ(world().texts.size(), 2u);
    // The label is moved left until it fits: 320 - 24 = 296 instead of 360.
    EXPECT_EQ(world().texts[0].x, 320 - 24);
    EXPECT_EQ(world().texts[0].style, 4);
    EXPECT_EQ(world().texts[1].x, 12 + 8);
    EXPECT_EQ(world().texts[1].y, 50);
    EXPECT_EQ(world().texts[1].style, 5);
    // The number follows the corrected label position, 16 pixels right and 8 up: 296 and 112
    // become 312 and 104, and 20 and 50 become 36 and 42.
    EXPECT_EQ(entries("number"), (std::vector<std::string>{"number 7 2 312 104 129", "number 7 2 36 42 130"}));
}

TEST_F(FieldInputDispatch, LowHpBeepsOnTheLeadersFrame) {
    g_field_active_group = 1;
    g_field_object_states[0].maximum_hp = 100;
    // 24 of 100 is below a quarter and beeps, while 25 is not. At 0 the leader is down and there
    // is no warning, so three calls leave one sound.
    g_field_object_states[0].current_hp = 24;
    g_frame_counter = 32;
    field_play_low_hp_warning();
    g_field_object_states[0].current_hp = 25;
    field_play_low_hp_warning();
    g_field_object_states[0].current_hp = 0;
    field_play_low_hp_warning();
    EXPECT_EQ(entries("sound 166"), (std::vector<std::string>{"sound 166 128"}));
}

TEST_F(FieldInputDispatch, RenamingAStoredCompanionOutsideZeroToFourDoesNothing) {
    // 5 and -1 are the nearest values outside the range, so both ends of the check are covered.
    field_rename_stored_companion(5);
    field_rename_stored_companion(-1);
    EXPECT_TRUE(entries("name entry").empty());
}

}  // namespace
