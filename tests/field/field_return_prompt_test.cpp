// The return-to-title prompt through the actor runtime's update, the retry and entrance snapshots a
// continue restores, and the runtime's game-over, song and colour-scale services.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "field_interface_fakes.h"
#include "field_results_fakes.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/ui/field_player_icons.h"
#include "overlays/field/ui/field_return_prompt.h"

namespace {

using interface_fakes::entries;
using interface_fakes::world;

// Single-bit pad masks that frame() stores in g_pad_input for one update.
constexpr std::uint32_t k_cross = 0x0020;
constexpr std::uint32_t k_start = 0x0800;
constexpr std::uint32_t k_left = 0x8000;

// Drives the prompt one update at a time through the real globals. Tests call the helpers in the
// order enter_scene, open_prompt, confirm, since a continue needs a snapshot saved beforehand.
class FieldReturnPrompt : public ::testing::Test {
protected:
    // Some tests also call this halfway through to start a second case from a clean state;
    // switches and saved game values set earlier are lost and must be set again.
    void SetUp() override {
        results_fakes::reset();
        render = std::make_unique<FieldRenderHalf>();
        g_pending_game_state = 0;
        // Six different ids, so a swapped argument shows up in the logged scene request "scene 41
        // 2 3 4 5 6".
        g_field_pending_scene_id = 41;
        g_field_pending_object_id = 2;
        g_field_pending_spawn_id = 3;
        g_field_pending_music_id = 4;
        g_field_pending_sound_bank_id = 5;
        g_field_pending_secondary_music_id = 6;
    }
    // Keeps only the texts of the latest update and rewinds the primitive cursor, so long runs
    // don't fill the arena. The call log isn't cleared and grows over frames.
    void frame(std::uint32_t pad = 0) {
        g_pad_input = pad;
        world().texts.clear();
        render->primitive_cursor = render->primitive_arena;
        field_update_return_to_title_prompt(render.get());
    }
    /// Opens the prompt and runs out its delay and the windows' opening zoom.
    void open_prompt() {
        field_request_return_to_title(0);
        // 60 updates use up the delay and 8 more the zoom. A failed ASSERT below leaves only this
        // helper, and the calling test goes on.
        for (int i = 0; i < 60 + 8; ++i) frame();
        ASSERT_FALSE(field_menu_elements_animating());
    }
    /// Confirms the shown choice and runs the frames to the step after the close.
    void confirm() {
        // State 3 lasts until the windows have closed; the limit of 12 keeps a prompt that never
        // closes from hanging the test. The two further updates carry out the choice, after which
        // the state is 0 for a continue or 1 for the title.
        frame(k_cross);
        for (int i = 0; i < 12 && g_field_return_to_title_prompt_state == 3; ++i) frame();
        frame();
        frame();
    }
    /// A scene load with the saved game marked by `tag`.
    void enter_scene(std::uint8_t tag, std::uint16_t scene) {
        // The tag goes into an early field and into the snapshot's last byte, so a test can tell
        // which snapshot came back and that it came back to its end. Both must be written before
        // the save.
        g_saved_game.layout.summary_level = tag;
        g_saved_game.layout.scene_id = scene;
        g_saved_game.bytes[SAVED_GAME_SNAPSHOT_BYTES - 1] = tag;
        field_save_retry_snapshot();
    }
    std::unique_ptr<FieldRenderHalf> render;
};

TEST_F(FieldReturnPrompt, OpeningSetsUpTwoWindowsAndTheDelay) {
    // An argument of 1 opens nothing and logs nothing; 0 opens the prompt.
    field_request_return_to_title(1);
    EXPECT_EQ(g_field_return_to_title_prompt_state, 0);
    EXPECT_TRUE(world().log.empty());

    // Set to a nonzero value so the check below proves that opening the prompt clears a pending
    // revive delay.
    g_field_player_records[2].revive_delay = 30;
    field_request_return_to_title(0);
    EXPECT_EQ(g_field_return_to_title_prompt_state, 3);
    EXPECT_EQ(g_field_return_to_title_prompt_delay, 60);
    EXPECT_EQ(g_field_return_to_title_choice, 0);
    EXPECT_EQ(g_field_player_records[2].revive_delay, 0);
    EXPECT_EQ(entries("sound"), std::vector<std::string>{"sound 185 128"});
    EXPECT_EQ(entries("coordinate labels").size(), 1u);
    EXPECT_EQ(entries("release effects").size(), 1u);
    const FieldMenuFields panel = field_menu_fields(g_field_menu_elements[0]);
    const FieldMenuFields choices = field_menu_fields(g_field_menu_elements[1]);
    EXPECT_EQ(std::vector<int>({panel.x, panel.y, panel.width, panel.height}), std::vector<int>({32, 48, 256, 48}));
    EXPECT_EQ(std::vector<int>({choices.x, choices.y, choices.width, choices.height}),
              std::vector<int>({80, 128, 160, 34}));
}

TEST_F(FieldReturnPrompt, TheDelayDimsOnItsLastFrameAndInputWaitsForTheZoom) {
    field_request_return_to_title(0);
    // Shortens the 60 updates to 3, so two pass without dimming and the third is the last one.
    // Cross is down throughout to show that it isn't taken early.
    g_field_return_to_title_prompt_delay = 3;
    g_field_fade_target = {};
    frame(k_cross);
    frame(k_cross);
    EXPECT_EQ(g_field_fade_target.red, 0);
    frame(k_cross);
    EXPECT_EQ(g_field_fade_target.red, 192);  // dimmed on the third frame, no input taken
    EXPECT_EQ(g_field_fade_target.steps_remaining, 5);
    EXPECT_EQ(field_menu_fields(g_field_menu_elements[0]).state, FIELD_MENU_OPENING);
    frame(k_cross);  // first handled, but the windows still zoom open
    EXPECT_EQ(entries("sound 126").size(), 0u);
    for (int i = 0; i < 8; ++i) frame();
    // With the zoom finished, Start confirms just as Cross does, and the dimming is taken back
    // over 8 steps.
    frame(k_start);
    EXPECT_EQ(entries("sound 126").size(), 1u);
    EXPECT_EQ(g_field_fade_target.red, 0);
    EXPECT_EQ(g_field_fade_target.steps_remaining, 8);
}

TEST_F(FieldReturnPrompt, DirectionsFlipTheChoiceUnlessContinuingIsOff) {
    open_prompt();
    // Each update with a direction down flips the choice, with no release needed in between: 0 to
    // 1, then back to 0, with one sound per flip.
    frame(k_left);
    EXPECT_EQ(g_field_return_to_title_choice, 1);
    frame(k_left);
    EXPECT_EQ(g_field_return_to_title_choice, 0);
    EXPECT_EQ(entries("sound 125").size(), 2u);

    SetUp();
    // Has to follow SetUp, which sets all switches to 0, and precede opening, where the choice
    // already starts at 1.
    sov_native_switch_hold(SOV_SWITCH_NO_CONTINUE, 1);
    open_prompt();
    EXPECT_EQ(g_field_return_to_title_choice, 1);
    frame(k_left);
    EXPECT_EQ(g_field_return_to_title_choice, 1);
    EXPECT_EQ(entries("sound 125").size(), 0u);
    confirm();
    EXPECT_EQ(g_pending_game_state, 2);
    EXPECT_EQ(g_field_return_to_title_prompt_state, 1);  // repeats until the field is left
    frame();
    EXPECT_EQ(g_pending_game_state, 2);
}

TEST_F(FieldReturnPrompt, ContinuingRestoresTheRetrySnapshotByteForByte) {
    g_saved_game.layout.retry_count = 4;
    enter_scene(7, 100);
    std::vector<std::uint8_t> saved(g_saved_game.bytes, g_saved_game.bytes + SAVED_GAME_SNAPSHOT_BYTES);
    g_saved_game.layout.money = 99999;
    // Changes the last byte inside the snapshot and the first one behind it, so a restore that is
    // one byte short or one byte long fails.
    g_saved_game.bytes[SAVED_GAME_SNAPSHOT_BYTES - 1] = 0xEE;
    g_saved_game.bytes[SAVED_GAME_SNAPSHOT_BYTES] = 0xAB;  // past the snapshot: left alone
    open_prompt();
    // Drops the entries from opening, so the checks below see only what the confirm caused.
    world().log.clear();
    confirm();
    EXPECT_EQ(g_field_return_to_title_prompt_state, 0);
    EXPECT_EQ(g_pending_game_state, 0);
    // The retry count is the one expected difference, 4 becoming 5. Patching a single byte is
    // enough because both values fit the low byte, which comes first on a little-endian machine.
    saved[offsetof(SavedGameLayout, retry_count)] = 5;
    EXPECT_EQ(std::memcmp(g_saved_game.bytes, saved.data(), SAVED_GAME_SNAPSHOT_BYTES), 0);
    EXPECT_EQ(g_saved_game.bytes[SAVED_GAME_SNAPSHOT_BYTES], 0xAB);
    EXPECT_EQ(entries("rebuild"), std::vector<std::string>{"rebuild 0"});
    EXPECT_EQ(entries("scene"), std::vector<std::string>{"scene 41 2 3 4 5 6"});

    SetUp();
    // A count of -1 is left as it is; adding one would turn it into 0.
    g_saved_game.layout.retry_count = -1;
    enter_scene(1, 1);
    open_prompt();
    confirm();
    EXPECT_EQ(g_saved_game.layout.retry_count, -1);
}

TEST_F(FieldReturnPrompt, TheEntranceSnapshotIsTheFirstSceneAfterTheMark) {
    // The mark makes the next save the entrance snapshot as well. Of the three saves below, the
    // one tagged 1 fills it, while 2 and 3 replace only the retry snapshot.
    field_mark_entrance();
    g_saved_game.layout.object_id = 9;
    g_saved_game.layout.music_id = 8;
    g_saved_game.layout.sound_bank_id = 12;
    g_saved_game.layout.secondary_music_id = -1;
    g_saved_game.layout.spawn.id = 77;
    // Wider than 16 bits on purpose: only the low half, 0xABCD, is expected in g_current_land.
    g_saved_game.layout.location.current_land = 0x2ABCD;
    enter_scene(1, 300);
    enter_scene(2, 301);
    enter_scene(3, 302);
    // Stale values that the continue must replace, with 255 for the portrait and 0 for the
    // resource.
    g_field_player_records[1].portrait_index = 4;
    g_field_player_records[1].resource_id = 9;
    sov_native_switch_hold(SOV_SWITCH_CONTINUE_FROM_ENTRANCE, 1);
    open_prompt();
    world().log.clear();
    confirm();
    EXPECT_EQ(g_saved_game.layout.summary_level, 1);
    EXPECT_EQ(g_saved_game.bytes[SAVED_GAME_SNAPSHOT_BYTES - 1], 1);
    // These ids come from the restored saved game, not from the pending ids 41 and 2 to 6 that a
    // plain retry loads.
    EXPECT_EQ(entries("scene"), std::vector<std::string>{"scene 300 9 77 8 12 -1"});
    EXPECT_EQ(g_current_land, 0xABCD);
    EXPECT_EQ(g_field_player_records[1].portrait_index, 255);
    EXPECT_EQ(g_field_player_records[1].resource_id, 0);

    // Without the switch the last scene's snapshot comes back.
    sov_native_switch_hold(SOV_SWITCH_CONTINUE_FROM_ENTRANCE, 0);
    // SetUp isn't called in between, so both snapshots are still there; getting tag 3 shows that
    // the entrance restore didn't overwrite the retry snapshot.
    open_prompt();
    confirm();
    EXPECT_EQ(g_saved_game.layout.summary_level, 3);
}

TEST_F(FieldReturnPrompt, HitPointsAreFullUnlessTheEntryHpIsKept) {
    struct Case {
        int keep, from_entrance;
        std::uint32_t entry_hp, hp;
    };
    // Kept hit points count only for a plain retry: 50 stays 50 with the switch on. An entry value
    // of 0 gives the full 120, so nobody returns dead, and a continue from the entrance also fills
    // up to 120 despite the switch.
    const Case cases[] = {{0, 0, 50, 120}, {1, 0, 50, 50}, {1, 0, 0, 120}, {1, 0, 120, 120}, {1, 1, 50, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << " entry " << c.entry_hp);
        SetUp();
        // Lets the save below fill the entrance snapshot too, which the last case restores.
        field_mark_entrance();
        for (int k = 0; k < 3; ++k) {
            // The top byte is set to show that only the lower bits count as the maximum: the
            // result must be 120, not 0x7F000078.
            g_field_object_states[k].maximum_hp = 0x7F000000u | 120;
            g_field_object_states[k].current_hp = c.entry_hp;
        }
        // Marks only the first record as active, so the gauge check can compare a filled gauge
        // with an untouched one.
        g_field_player_records[0].head = 1;
        field_save_retry_snapshot();
        // Changed after the save, so the expected values can't be leftovers. The display word's
        // top byte must survive: with 50 hit points it becomes 0x33000032.
        for (int k = 0; k < 3; ++k) {
            g_field_object_states[k].current_hp = 0;
            g_field_object_states[k].hp_display = 0x33000000;
        }
        sov_native_switch_hold(SOV_SWITCH_CONTINUE_WITHOUT_HEALING, c.keep);
        sov_native_switch_hold(SOV_SWITCH_CONTINUE_FROM_ENTRANCE, c.from_entrance);
        open_prompt();
        confirm();
        EXPECT_EQ(g_field_object_states[1].current_hp, c.hp);
        EXPECT_EQ(g_field_object_states[1].hp_display, 0x33000000u | c.hp);
        EXPECT_EQ(g_field_object_states[0].technique_gauge, 255);
        EXPECT_EQ(g_field_object_states[1].technique_gauge, 0);  // its record is not active
    }
}

TEST_F(FieldReturnPrompt, TheChoiceLabelsHighlightTheChoice) {
    g_field_return_to_title_choice = 1;
    // With choice 1 the second label gets style 4 and the first style 5; the labels lie 16 apart,
    // at -3 and 13.
    field_draw_return_to_title_choices(nullptr, nullptr, 0, 4);
    ASSERT_EQ(world().texts.size(), 2u);
    const auto& texts = world().texts;
    EXPECT_EQ(std::vector<int>({texts[0].x, texts[0].y, texts[0].style, texts[0].flags}), std::vector<int>({80, -3, 5, 2}));
    EXPECT_EQ(std::vector<int>({texts[1].x, texts[1].y, texts[1].style, texts[1].flags}), std::vector<int>({80, 13, 4, 2}));

    // Needed here because the labels are drawn directly, without frame(), which would have cleared
    // the texts.
    world().texts.clear();
    sov_native_switch_hold(SOV_SWITCH_NO_CONTINUE, 1);
    field_draw_return_to_title_choices(nullptr, nullptr, 0, 0);
    ASSERT_EQ(world().texts.size(), 1u);
    EXPECT_EQ(world().texts[0].y, 9);
    EXPECT_EQ(world().texts[0].style, 4);
}

using FieldFrameServices = FieldReturnPrompt;

TEST_F(FieldFrameServices, TheGameOverTransitionKeepsTheFirstRequest) {
    // The second request comes while the first is counting down and changes nothing: one seek, one
    // pair of fades, and the final entry still carries 3 4 5.
    field_begin_gover_transition(3, 4, 5);
    field_begin_gover_transition(6, 7, 8);
    EXPECT_EQ(entries("seek"), std::vector<std::string>{"seek 10"});
    EXPECT_EQ(entries("fade"), (std::vector<std::string>{"fade handle 0 120 0", "fade effects 120 0"}));
    EXPECT_EQ(g_field_fade_target.steps_remaining, 60);
    // The countdown takes 60 updates, as many as the fade has steps. After 59 nothing has started;
    // the 60th streams the resource and enters the game-over program, and a 61st doesn't repeat
    // it.
    for (int i = 0; i < 59; ++i) field_update_gover_load();
    EXPECT_TRUE(entries("gover").empty());
    field_update_gover_load();
    EXPECT_EQ(entries("stream"), std::vector<std::string>{"stream 10"});
    EXPECT_EQ(entries("gover"), std::vector<std::string>{"gover 3 4 5"});
    field_update_gover_load();
    EXPECT_EQ(entries("gover").size(), 1u);
}

TEST_F(FieldFrameServices, TheFieldSongRestartsWhenItsTimerRunsOut) {
    // The first update takes the timer to 1 silently, the second to 0 and restarts the song, and
    // the third finds it at rest and adds nothing.
    g_field_audio_timer = 2;
    g_field_song_volume = 90;
    field_update_audio_timer();
    EXPECT_TRUE(world().log.empty());
    field_update_audio_timer();
    // Compares the whole log, so order counts: the old song fades out, the song starts, and then
    // its volume goes to the stored 90.
    EXPECT_EQ(world().log, (std::vector<std::string>{"fade out song", "play song", "fade song 0 1 90"}));
    field_update_audio_timer();
    EXPECT_EQ(world().log.size(), 3u);
}

TEST_F(FieldFrameServices, TheColourScaleIsStoredWithoutActivating) {
    // Storing a scale must leave this flag alone; the reset further down clears it and puts the
    // channels back to 256.
    g_field_color_scale_active = 0;
    field_set_global_color_scale(128, 64, 32);
    EXPECT_EQ(g_field_color_scale[0], 128);
    EXPECT_EQ(g_field_color_scale[2], 32);
    EXPECT_EQ(g_field_color_scale_active, 0);
    g_field_color_scale_active = 1;
    field_reset_global_color_scale();
    EXPECT_EQ(g_field_color_scale[1], 256);
    EXPECT_EQ(g_field_color_scale_active, 0);
}

}  // namespace
