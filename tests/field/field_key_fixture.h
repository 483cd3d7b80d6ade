#pragma once
// Actors for the key operations and motion scripts: every object state keyed 100 + index, actors
// free until placed, fixture tables in place of the disc's, and the key fakes reset.
#include <gtest/gtest.h>

#include <cstring>

#include "common/script_shared_globals.h"
#include "field_call_log.h"
#include "field_key_fakes.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_targets.h"
#include "overlays/field/actors/field_motion_script.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_scene_state.h"

class FieldKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_game_ = g_saved_game_ctx;
        g_saved_game_ctx = &saved_;
        reset_world();
    }
    void TearDown() override { g_saved_game_ctx = previous_game_; }

    /// Every actor free, keyed and cleared; the fixture tables in place.
    void reset_world() {
        key_fakes::reset();
        field_clear_actor_arrays();
        std::memset(g_field_actor_slots, 0, sizeof g_field_actor_slots);
        field_clear_pending_binding_restarts();
        for (int i = 0; i < field_actor_count; ++i) {
            g_field_actors[i].presence = field_actor_free;
            g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
            g_field_actors[i].script_index = field_script_none;
            g_field_object_states[i].key = key(i);
        }
        for (FieldActorBinding& b : g_field_actor_bindings) b.slot = -1;
        g_field_active_group = 0;
        g_field_actions_limited = 0;
        g_field_duel_mode = 0;
        g_field_scroll_ease_timer = 0;
        g_field_boss_hud_shake_frame = 0;
        field_map_bounds()->width = 300;
        field_map_bounds()->depth = 300;
        *field_scene_state() = SceneState{};
        saved_ = SavedGameLayout{};
        // Fixture tables (not the disc's).
        const std::uint32_t views[8] = {2, 1, 0, 1, 2, 3, 4, 3};
        std::memcpy(g_field_direction_animation_modes, views, sizeof views);
        for (int s = 0; s < 8; ++s) g_field_actor_walk_animations[s] = static_cast<std::uint32_t>(0x120 + s);
    }

    static std::int32_t key(int i) { return 100 + i; }
    /// A present actor of its own object and resource entry at whole units (x, z), HP 10.
    static FieldActor& place(int i, int x = 0, int z = 0) {
        FieldActor& a = g_field_actors[i];
        a.presence = 0;
        a.resource_index = static_cast<std::uint8_t>(i < field_action_row_count ? i : 0);
        a.x = x * 256;
        a.z = z * 256;
        a.control = field_control_scripted;
        g_field_object_states[i].collision = 1;
        g_field_object_states[i].current_hp = 10;
        g_field_object_states[i].maximum_hp = 10;
        return a;
    }
    static void set_action_set(int entry) { g_field_resource_entries[entry].flags |= 1; }
    static key_fakes::World& world() { return key_fakes::world(); }
    static std::vector<std::string> log(const std::string& prefix) { return key_fakes::starting_with(prefix); }

    SavedGameLayout saved_{};
    SavedGameLayout* previous_game_ = nullptr;
};
