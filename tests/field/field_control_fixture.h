#pragma once
// A room for actor control: actors on a 300 x 300 map, the walk mesh, contacts and slots recorded
// by the control fakes, and fixture tables in place of the disc's.
#include <gtest/gtest.h>

#include <cstring>

#include "field_call_log.h"
#include "field_control_fakes.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_leader_route.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_state.h"

class FieldControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        control_fakes::reset();
        field_clear_actor_arrays();
        for (FieldActor& a : g_field_actors) a.presence = field_actor_free;
        for (FieldObjectPart& p : g_field_object_parts) {
            p.appearance = 64u << 16;
            p.scale_y = 64;
        }
        g_field_collision_disabled = 0;
        g_field_battle_entry_state = 0;
        g_field_active_group = 0;
        g_field_actions_limited = 0;
        g_field_scroll_ease_timer = 0;
        g_field_party_routes_stale = 0;
        field_map_bounds()->width = 300;
        field_map_bounds()->depth = 300;
        *field_scene_state() = SceneState{};
        for (int port = 0; port < 2; ++port) sov_input_ports()[port].published_sample = ControllerSample{};
        // Fixture tables (not the disc's): views per heading sector right, up-right, up, ...
        const std::uint32_t views[8] = {2, 1, 0, 1, 2, 3, 4, 3};
        std::memcpy(g_field_direction_animation_modes, views, sizeof views);
        for (int s = 0; s < 8; ++s) {
            g_field_actor_walk_animations[s] = static_cast<std::uint32_t>(20 + s);
            g_field_actor_diagonal_walk_animations[s] = static_cast<std::uint32_t>(0x80 | (30 + s));
        }
        std::memset(g_field_action_sound_ids, 255, sizeof g_field_action_sound_ids);
    }

    /// A present actor of its own object at whole-unit (x, z), one step of 16 per frame.
    static FieldActor& place(int i, int x, int z, std::uint32_t mode = field_control_input) {
        FieldActor& a = g_field_actors[i];
        a.presence = 0;
        a.object_index = static_cast<std::uint8_t>(i);
        a.resource_index = static_cast<std::uint8_t>(i);
        a.x = x * 256;
        a.z = z * 256;
        a.control = mode;
        a.frame_timer = 1;
        a.speed_accumulator = 16;
        g_field_object_states[i].collision = 1;
        g_field_object_states[i].current_hp = 10;
        return a;
    }
    static void pad(std::uint16_t held, std::int16_t stick_x = 0, std::int16_t stick_y = 0,
                    std::uint8_t device = CONTROLLER_DEVICE_DIGITAL) {
        ControllerSample& s = sov_input_ports()[0].published_sample;
        s.device_type = device;
        s.held_buttons = held;
        s.left_stick_x = stick_x;
        s.left_stick_y = stick_y;
    }
    static control_fakes::World& world() { return control_fakes::world(); }
    static std::vector<std::string> log(const std::string& prefix) { return control_fakes::starting_with(prefix); }
};
