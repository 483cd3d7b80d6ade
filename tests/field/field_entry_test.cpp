// The field's entry, scene reset, frame body, draw step, work-area set-up and the native views.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ps1_memory.h"
#include "field/field_map.h"
#include "field_world_fakes.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/runtime/field_entry.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_workspace.h"

namespace {

using field_fakes::logged;

// Runs the field's set-up, frame body and draw step against fakes that append their names to a
// shared log, then compares that log with the expected order of calls. The words that hold or
// redirect a frame are globals, so the fixture clears them before and after each test, and tests
// that loop over cases reset the log per case. Later tests leave the log aside and check node
// motion, the sizes and placement of the packet arenas, and the actor views that map an index to a
// real element or a scratch one.
void clear_frame_words(void) {
    g_field_active_group = 0;
    g_field_hide_actor_panels = 0;
    g_field_timed_panel_active = 0;
    g_field_gover_load_countdown = 0;
    g_field_modal_state = 0;
    g_field_text_session_active = 0;
    g_field_ring_menu_state = 0;
    g_field_scene_request_pending = 0;
    g_field_movie_video_active = 0;
}

// SetUp aims the packet cursor at the fixture's own arena, so the bytes the fakes write land
// there. TearDown also clears the map header's texture pointer, because some tests set it to a
// FieldScene on their own stack, which is gone once the test returns.
class FieldFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        field_fakes::reset();
        clear_frame_words();
        half = &get_field_render_buffers()[0];
        half->primitive_cursor = arena;
    }
    void TearDown() override {
        clear_frame_words();
        sov_native_field_map_header.texture = nullptr;
    }
    std::vector<std::string> log(void) const { return field_fakes::world().log; }
    FieldRenderHalf* half = nullptr;
    alignas(8) std::uint8_t arena[4096] = {};
};

// The four words are given non-zero values first, so the zeros checked at the end must have been
// written by the set-up. The CD buffer and the actor heap sit at fixed addresses, 0x18000 = 98304
// bytes apart.
TEST_F(FieldFrameTest, EntrySetsUpEverythingInOrder) {
    g_field_ring_menu_state = 3;
    g_field_modal_state = 2;
    g_field_audio_timer = 9;
    g_field_scene_mode_bit = 0x8000;
    field_initialize_subsystems(half);
    const std::vector<std::string> expected = {
        "field_capture_card_clock",        "field_bind_saved_game_context", "field_reset_actor_resource_slots",
        "field_bind_builtin_animations",   "field_upload_common_texture",   "field_initialize_actor_slots",
        "field_rebuild_party_actions 0",   "field_mark_entrance",           "field_clear_actor_slots",
        "field_reset_draw_state",          "field_reset_actor_resources",   "field_reset_object_states",
        "field_command_history_reset",     "field_pair_indicators_reset",   "field_reset_action_command_maps",
        "field_reset_text_session",        "field_reset_fade_state",        "field_load_actor_sequence_data",
        "field_clear_actor_texts",         "field_reset_battle_entry",      "field_reset_input_repeat",
        "field_clear_fade_prims",          "music stream reset",            "field_reset_ring_selections",
        "field_load_menu_frame_image",
    };
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(g_field_cd_buffer, sov_native_fixed_address(0x80140000));
    EXPECT_EQ(g_field_actor_heap, sov_native_fixed_address(0x80158000));
    EXPECT_EQ(g_field_render_context, half);
    EXPECT_EQ(g_field_scene_mode_bit, 0);
    EXPECT_EQ(g_field_ring_menu_state, 0);
    EXPECT_EQ(g_field_modal_state, 0u);
    EXPECT_EQ(g_field_audio_timer, 0);
}

// Music is kept when two conditions meet: the previous state is the world map and the land's song
// is not 255, which means no song. The rows break one condition at a time.
TEST_F(FieldFrameTest, WorldMapSongIsKeptOnlyFromTheWorldMapIntoALandWithASong) {
    struct Case {
        std::int32_t previous;
        std::uint8_t song;
        std::int32_t kept;
    };
    const Case cases[] = {{GAME_STATE_WORLD_MAP, 12, 1}, {GAME_STATE_WORLD_MAP, 255, 0}, {GAME_STATE_FIELD, 12, 0},
                          {GAME_STATE_TITLE, 12, 0}};
    for (const Case& c : cases) {
        g_previous_game_state = c.previous;
        g_current_land = 3;
        g_land_songs[3] = c.song;
        // Starting from 7, a value that is neither answer, shows that both outcomes are written
        // and not just left over.
        g_field_preserve_entry_music = 7;
        field_initialize_subsystems(half);
        EXPECT_EQ(g_field_preserve_entry_music, c.kept) << c.previous << " " << int(c.song);
    }
    // The previous state is a global that the fixture does not reset, so it is put back by hand.
    g_previous_game_state = 255;
}

// The reset is selective: map, object and lookup selector go to zero while camera_x keeps its 10.
// A change that zeroed the whole structure would fail here.
TEST_F(FieldFrameTest, SceneResetClearsTheSceneStateAndStartsTheText) {
    SceneState* state = field_scene_state();
    *state = SceneState{4, 2, 10, 20, 30, 1};
    field_workspace()->fade_mode = 3;
    field_scene_reset(nullptr);
    EXPECT_EQ(state->map_id, 0);
    EXPECT_EQ(state->object_index, 0);
    EXPECT_EQ(state->pixel_lookup_selector, 0u);
    EXPECT_EQ(state->camera_x, 10);
    EXPECT_EQ(field_workspace()->fade_mode, 0);
    EXPECT_TRUE(logged("field_text_init"));
}

// Input is handled before the runtime, and the runtime before actors are updated and drawn. The
// panel step field_draw_actor_hud is absent from the list because no battle group is active.
TEST_F(FieldFrameTest, FrameBodyRunsItsStepsInOrder) {
    const std::uint32_t frames = g_frame_counter;
    // Only the low byte survives the frame: 0x12345678 becomes 0x78.
    g_field_action_context = 0x12345678;
    field_build_frame_commands(half, 0);
    const std::vector<std::string> expected = {
        "field_update_input_repeat",      "field_process_input",
        "field_update_and_render_fade",   "field_update_battle_entry",
        "field_runtime_update",           "field_update_actor_objects",
        "field_update_ring_menu",         "field_cancel_animation_bindings",
        "field_update_actor_animations",  "draw actors 0",
        "field_draw_fade_prims",          "field_update_pair_indicators",
        "field_pair_indicators_get_list", "field_poll_streamed_animations",
        "field_restart_pending_bindings", "field_update_dialog_runtime",
        "field_update_return_to_title_prompt", "field_update_battle_end",
        "field_update_actor_texts",       "field_update_modal",
        "field_modal_frame_stub",         "field_update_timed_panel",
        "field_update_item_menu",         "music stream update",
        "field_update_audio_timer",       "field_update_gover_load",
    };
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(g_frame_counter, frames + 1);
    EXPECT_EQ(g_field_render_half, half);
    EXPECT_EQ(g_field_action_context, 0x78);
}

// The ring menu is the one hold that lets the runtime go on while actors and animations stop; the
// other holds stop all three. Fades, menus, dialog, music and the drawing of actors continue in
// every row, so the scene stays visible while it is held.
TEST_F(FieldFrameTest, WhatHoldsTheFieldStopsTheRuntimeAndTheActors) {
    struct Case {
        const char* name;
        std::int32_t* word;
        bool runtime, actors, animations;
    };
    // Just a tag for the modal row: the loop recognises its address and sets g_field_modal_state
    // instead, so this local is never written.
    std::int32_t modal = 0;
    const Case cases[] = {
        {"free", nullptr, true, true, true},
        {"text session", &g_field_text_session_active, false, false, false},
        {"timed panel", &g_field_timed_panel_active, false, false, false},
        {"game-over countdown", &g_field_gover_load_countdown, false, false, false},
        {"modal", &modal, false, false, false},
        {"ring menu", &g_field_ring_menu_state, true, false, false},
    };
    for (const Case& c : cases) {
        // Both resets are needed per row: the log would still contain the last row's calls, and
        // the last row's word would still be 1 and hold the field.
        field_fakes::reset();
        clear_frame_words();
        if (c.word == &modal) g_field_modal_state = 1;
        else if (c.word) *c.word = 1;
        field_build_frame_commands(half, 1);
        EXPECT_EQ(logged("field_runtime_update"), c.runtime) << c.name;
        EXPECT_EQ(logged("field_update_actor_objects"), c.actors) << c.name;
        EXPECT_EQ(logged("field_update_actor_animations"), c.animations) << c.name;
        for (const char* always : {"field_update_and_render_fade", "field_update_ring_menu", "draw actors 1",
                                   "field_update_dialog_runtime", "field_update_modal", "music stream update"})
            EXPECT_TRUE(logged(always)) << c.name << ": " << always;
    }
}

// The panels need a non-zero group and a zero hide word. Both are assigned in each row, so nothing
// carries over from the row before.
TEST_F(FieldFrameTest, PartyPanelsOnlyWhileABattleGroupIsActiveAndShown) {
    const struct {
        std::int32_t group, hidden;
        bool drawn;
    } cases[] = {{0, 0, false}, {2, 0, true}, {2, 1, false}};
    for (const auto& c : cases) {
        field_fakes::reset();
        g_field_active_group = c.group;
        g_field_hide_actor_panels = c.hidden;
        field_build_frame_commands(half, 0);
        EXPECT_EQ(logged("field_draw_actor_hud"), c.drawn) << c.group << " " << c.hidden;
    }
}

// The fake runtime step raises the request. The body must return right there, before the later
// steps and before the frame counter is raised, so the counter still has its old value.
TEST_F(FieldFrameTest, SceneRequestFromTheRuntimeEndsTheBodyAtOnce) {
    field_fakes::world().request_scene = 5;
    const std::uint32_t frames = g_frame_counter;
    field_build_frame_commands(half, 0);
    EXPECT_EQ(log().back(), "field_runtime_update");
    EXPECT_EQ(g_frame_counter, frames);
    EXPECT_EQ(g_field_scene_request_pending, 1);
}

// With draw_bytes at 24 each drawing fake moves the cursor on by 24, and the label reports that
// difference. The frame-body test draws nothing and its log has no labels, so a step that wrote no
// bytes gets none. Fade and modal appear twice because two separate steps share each label;
// background and text come from field_draw_frame.
TEST_F(FieldFrameTest, DrawingStepsLabelTheBytesTheyWrote) {
    field_fakes::world().draw_bytes = 24;
    field_build_frame_commands(half, 0);
    field_draw_frame(0, half, 0, 0);
    const std::vector<std::string> expected = {
        "label FIELD fade 24",         "label FIELD ring menu 24",  "label FIELD actors 24",
        "label FIELD fade 24",         "label FIELD pair indicators 24", "label FIELD dialog 24",
        "label FIELD return to title 24", "label FIELD actor texts 24", "label FIELD modal 24",
        "label FIELD modal 24",        "label FIELD timed panel 24", "label FIELD item menu 24",
        "label FIELD background 24",   "label FIELD text 24",
    };
    EXPECT_EQ(field_fakes::starting_with("label "), expected);
    // Fourteen labelled steps and the input step's unlabelled bytes.
    EXPECT_EQ(half->primitive_cursor, arena + 15 * 24);
}

// The third argument is passed on to the text update, and the object step receives 1 in the first
// call and 2 in the second. While a movie is active its service hook runs twice per draw, after
// the scene fade and again after the text, so video work is not left waiting for the whole step.
TEST_F(FieldFrameTest, DrawStepModesAndTheMovieHook) {
    field_draw_frame(1, half, 1, 0);
    EXPECT_TRUE(logged("field_draw_scene_objects 1"));
    EXPECT_TRUE(logged("field_text_update 1"));
    EXPECT_FALSE(logged("movie_service_video_ops"));
    field_fakes::reset();
    g_field_movie_video_active = 1;
    field_draw_frame(1, half, 0, 1);
    const std::vector<std::string> expected = {"field_draw_scene_objects 2", "field_update_scene_fade",
                                               "movie_service_video_ops", "field_text_update 0",
                                               "movie_service_video_ops"};
    EXPECT_EQ(log(), expected);
}

// The nodes form a linked list that ends at nodes[1], and clearing must walk all of it even when
// the map is paused. Animations advance only if both arguments are zero.
TEST_F(FieldFrameTest, NodeMotionIsClearedEveryFrameAndMapAnimationsStandStillWhenPaused) {
    FieldNode nodes[2] = {};
    nodes[0].next = &nodes[1];
    FieldScene scene{};
    scene.nodes = nodes;
    sov_native_field_map_header.texture = &scene;
    const struct {
        int update_mode, force;
        bool animate;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        field_fakes::reset();
        for (FieldNode& n : nodes) n.motion_x = n.motion_height0 = n.motion_height1 = n.motion_z = 7;
        field_clear_node_accumulators(c.update_mode, c.force);
        // The four values are combined with OR, so the result is zero only if every one of them
        // is.
        for (const FieldNode& n : nodes) {
            EXPECT_EQ(n.motion_x | n.motion_height0 | n.motion_height1 | n.motion_z, 0);
        }
        EXPECT_EQ(logged("field_update_scene_animations"), c.animate) << c.update_mode << c.force;
    }
}

// Native packet sizes on a 64-bit host: a 16 x 16 sprite and a one-word draw mode 32 + 24 bytes, a
// free-size sprite the same, a textured quad 56, a shaded textured quad 64.
TEST_F(FieldFrameTest, ArenasAreSizedFromTheBackgroundInNativePackets) {
    FieldObjDef plain{}, wide_tall{}, wide{};
    wide_tall.flags[0] = 0x04 | 0x10 | 0x08;  // two copies across, doubled down
    wide.flags[0] = 0x04;                     // three copies across
    std::uint8_t record = 1;
    // The parts of the first object separate the sizing rules. Kind 0 counts all 2000 instances at
    // 56 bytes, kind 1 adds a single 56 whatever its count of 99, kind 3 adds 56 per instance and
    // kind 7 adds 64. The last part has no records, so its 100 instances must add nothing.
    FieldPart a[5] = {}, b{}, c{};
    const std::int32_t kinds[5] = {0, 1, 3, 7, 0};
    const std::int32_t counts[5] = {2000, 99, 5, 2, 100};
    for (int i = 0; i < 5; ++i) {
        a[i].kind = kinds[i];
        a[i].instance_count = counts[i];
        a[i].records = i < 4 ? &record : nullptr;
        a[i].next = i < 4 ? &a[i + 1] : nullptr;
    }
    // Copies multiply instances: three instances with 2 x 2 copies make 12 sprites, 672 bytes. The
    // single instance of the third object is repeated three times across, 168 bytes.
    b.kind = 0;
    b.instance_count = 3;
    b.records = &record;
    c.kind = 2;
    c.instance_count = 1;
    c.records = &record;
    FieldObj objects[3] = {};
    const FieldObjDef* defs[3] = {&plain, &wide_tall, &wide};
    FieldPart* parts[3] = {a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        objects[i].next = i < 2 ? &objects[i + 1] : nullptr;
        objects[i].def = defs[i];
        objects[i].parts = parts[i];
    }
    FieldScene scene{};
    scene.objects = objects;

    FieldWorkspace* workspace = field_workspace();
    auto* top = static_cast<std::uint8_t*>(sov_native_fixed_address(0x80180000));
    // The sum is 112000 + 56 + 280 + 128 + 672 + 168 = 113304 bytes. With the fixed 3 * 40960 on
    // top, an arena is 236184 bytes, more than the 221184 used when no scene is loaded.
    const std::size_t background = 2000 * 56 + 56 + 5 * 56 + 2 * 64 + 4 * 3 * 56 + 3 * 56;
    // A top the scene's records left off an 8-byte boundary moves up to the next one: the arenas
    // hold packets with 64-bit links.
    const struct {
        FieldScene* scene;
        std::size_t arena;
        std::size_t skew;
    } cases[] = {{&scene, background + 3 * 40960, 0}, {nullptr, 3 * 73728, 0}, {nullptr, 3 * 73728, 4}};
    for (const auto& k : cases) {
        sov_native_field_map_header.texture = k.scene;
        // The top has to be set again for each row, since sizing moves it past both arenas. With a
        // skew of 4 the first arena starts at top + 8; an aligned top is not moved.
        workspace->top = top + k.skew;
        field_size_work_buffer();
        EXPECT_EQ(workspace->primitive_buffers[0], top + (k.skew != 0 ? 8 : 0));
        EXPECT_EQ(workspace->primitive_buffers[1], workspace->primitive_buffers[0] + k.arena);
        EXPECT_EQ(workspace->top, workspace->primitive_buffers[0] + 2 * k.arena);
    }
}

// Order matters because both allocations move the same top: the text configs take the first 128
// bytes and the arenas follow directly. No scene is loaded, so each arena is 3 * 73728 = 221184
// bytes and the top ends 442368 bytes after the configs. Each half's cursor must start at its own
// arena, or the two frames would write over each other.
TEST_F(FieldFrameTest, WorkAreaSetUpTakesTheTextConfigsThenTheArenas) {
    FieldRenderHalf* halves = get_field_render_buffers();
    field_init_ctx(halves, 2);
    FieldWorkspace* workspace = field_workspace();
    auto* start = static_cast<std::uint8_t*>(sov_native_fixed_address(0x80180000));
    EXPECT_TRUE(logged("field_select_object 2"));
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(workspace->text_configs), start);
    EXPECT_EQ(workspace->primitive_buffers[0], start + 128);
    EXPECT_EQ(halves[0].primitive_cursor, workspace->primitive_buffers[0]);
    EXPECT_EQ(halves[1].primitive_cursor, workspace->primitive_buffers[1]);
    EXPECT_EQ(workspace->top, start + 128 + 2 * 3 * 73728);
}

// Indices 0 to 12 give the real global elements, and the motion view is the same actor storage
// under another type. Anything outside, negative numbers included, gives a zeroed scratch element,
// so a stray index neither reads nor changes a real actor.
TEST(FieldActorViews, NativeElementsUpToTwelveAndScratchBeyond) {
    EXPECT_EQ(sov_native_field_actor_view(12), &g_field_actors[12]);
    EXPECT_EQ(sov_native_field_object_state_view(0), &g_field_object_states[0]);
    EXPECT_EQ(sov_native_field_object_part_view(7), &g_field_object_parts[7]);
    EXPECT_EQ(reinterpret_cast<FieldActor*>(sov_native_field_motion_view(3)), &g_field_actors[3]);
    EXPECT_EQ(sov_native_field_actor_for_write(5), &g_field_actors[5]);

    FieldActor* first = sov_native_field_actor_view(13);
    EXPECT_NE(first, &g_field_actors[12] + 1);
    EXPECT_EQ(first->x, 0);
    first->x = 77;
    // These are the second to fourth scratch reads. They must all avoid the first element, even
    // when index 13 is asked for again, so a scratch pointer keeps its contents through three
    // further reads. The next one takes the first element again and zeroes it, which turns the 77
    // back into 0.
    FieldActor* others[3] = {sov_native_field_actor_view(-1), sov_native_field_actor_view(40),
                             sov_native_field_actor_view(13)};
    for (FieldActor* other : others) EXPECT_NE(other, first);
    EXPECT_EQ(first->x, 77);
    EXPECT_EQ(sov_native_field_actor_view(13), first);  // the fifth read reuses the first element
    EXPECT_EQ(first->x, 0);

    g_field_actors[5].x = 5;
    // A write to index 20 goes to scratch, and committing it must leave the real actors alone.
    // Committing actor 5 from its own element must keep its value of 5.
    FieldActor* written = sov_native_field_actor_for_write(20);
    written->x = 99;
    sov_native_field_actor_commit(20, written);
    sov_native_field_actor_commit(5, &g_field_actors[5]);
    EXPECT_EQ(g_field_actors[5].x, 5);
    // Object states follow the same rule: the 4 written to one scratch element is not seen by the
    // next request for index 13, which starts from zero again.
    FieldObjectState* state = sov_native_field_object_state_for_write(13);
    EXPECT_EQ(state->key, 0);
    state->key = 4;
    EXPECT_EQ(sov_native_field_object_state_for_write(13)->key, 0);
}

}  // namespace
