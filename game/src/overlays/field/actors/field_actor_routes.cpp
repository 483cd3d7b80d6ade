// Retirement, revives, routes toward a point or another actor, and animations spawned on an actor.
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_leader_route.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/world/field_collision.h"

namespace {

constexpr std::int32_t k_none = -1;
constexpr std::int32_t k_centre_pan = 128;
constexpr std::uint8_t k_retire_delay = 2;
constexpr std::uint8_t k_revive_tint_frames = 60;
constexpr std::uint16_t k_path_animation_state = 255;
constexpr int k_route_points = 16;
constexpr int k_slot_columns = 9;

// A map cell is 256 units wide and 512 deep, and the far edges are outside. With a width of 10, x
// may run from 0 to 2559.
bool on_map(std::int32_t x, std::int32_t z) {
    const FieldMapBounds* bounds = field_map_bounds();
    return x >= 0 && x < bounds->width * 256 && z >= 0 && z < bounds->depth * 512;
}

/// Spawns on a free slot of `pool`, for the actor's object, on `count` columns aimed at itself.
std::int32_t spawn_on(std::int32_t key, std::int32_t pool_of_zero, std::int32_t animation, std::int32_t count) {
    // Returns -1 for a key without an actor, 1 when no slot is free or the animation does not
    // start, and 0 on success.
    const FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    const std::int32_t object = field_key_object(*actor);
    std::int32_t targets[k_slot_columns];
    // All nine columns are filled, so any count up to 9 finds the actor's own object.
    for (std::int32_t& t : targets) t = object;
    const std::int32_t slot = field_find_free_actor_slot(pool_of_zero ? 0 : object, 0);
    if (slot < 0 || field_start_builtin_animation(object, slot, animation) == 0) return 1;
    field_start_actor_animation(slot, count, count != 0 ? targets : nullptr);
    return 0;
}

}  // namespace

// Returns the slot used, or -1 when none is free or the animation does not start.
// field_revive_actor hands this number on as the actor's animation index.
std::int32_t field_start_object_builtin_animation(std::int32_t pool, std::int32_t object, std::int32_t animation) {
    const std::int32_t slot = field_find_free_actor_slot(pool, 0);
    if (slot < 0 || field_start_builtin_animation(object, slot, animation) == 0) return -1;
    field_start_actor_animation(slot, 0, nullptr);
    return slot;
}

// Replaces the path in the actor's state, with either the waypoints found or one straight step to
// x, z. The map test covers the actor's position and bounds_x, bounds_z, which may differ from the
// goal: field_route_actor_to_object passes the previous target there.
void field_search_actor_path(FieldActor& actor, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t bounds_x,
                             std::int32_t bounds_z) {
    FieldObjectState& state = field_key_state(actor);
    state.path_index = 0;
    if (on_map(actor.x, actor.z) && on_map(bounds_x, bounds_z)) {
        // Bits 16 to 23 of the appearance word select the probe size. A value of 64 there gives a
        // 12 by 8 footprint, anything else 9 by 6.
        const bool large = ((g_field_object_parts[field_key_object(actor)].appearance >> 16) & 0xFF) == 64;
        const std::uint16_t width = large ? 12 : 9;
        const std::uint16_t depth = large ? 8 : 6;
        const FieldCollisionQuery start{actor.x, actor.y, actor.z, width, 16, depth};
        const FieldCollisionQuery goal{x, y, z, width, 16, depth};
        field_collision_dilate_query(&start);
        FieldPathPoint points[k_route_points]{};
        const std::int32_t count = field_collision_find_path(&start, &goal, points, 0);
        if (count > 0) {
            // The points array and the loop both stop at 16, so a reported count of 20 would keep
            // the first 16 waypoints.
            const std::int32_t kept = count < k_route_points ? count : k_route_points;
            for (std::int32_t k = 0; k < kept; ++k) {
                state.path[k][0] = points[k].x;
                state.path[k][1] = points[k].z;
            }
            state.path_length = static_cast<std::uint16_t>(kept);
            return;
        }
    }
    // Reached when either position is off the map or the search finds nothing, so the actor still
    // gets a path of length 1.
    state.path[0][0] = x;
    state.path[0][1] = z;
    state.path_length = 1;
}

// An index outside the actor table leaves the old route in place. With restart 0 the target and
// path are renewed while the actor's command and animation carry on, which suits an actor already
// under way.
void field_route_actor_to_object(FieldActor* actor, std::int32_t target, std::int32_t restart) {
    if (target < 0 || target >= field_actor_count) return;
    FieldObjectState& state = field_key_state(*actor);
    const FieldActor& to = g_field_actors[target];
    // The old target has to be read before the lines below overwrite it, since the path search
    // needs it for its map test.
    const std::int32_t bounds_x = state.target_x;
    const std::int32_t bounds_z = state.target_z;
    state.target_x = to.x;
    state.target_y = to.y;
    state.target_z = to.z;
    field_search_actor_path(*actor, to.x, to.y, to.z, bounds_x, bounds_z);
    if (restart == 0) return;
    actor->command = FIELD_ACTOR_COMMAND_LEAVE_PATH;
    actor->animation_state = k_path_animation_state;
    actor->animation_active = 1;
    field_restart_actor_animation(actor);
}

// Marks the actor for retirement and does not remove it here. A resource of -1 skips the closing
// animation, and the result of starting one is ignored, so retirement goes ahead even without a
// free slot.
std::int32_t field_retire_actor(std::int32_t key, std::int32_t resource) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    const std::int32_t object = field_key_object(*actor);
    if (resource != k_none) field_start_object_builtin_animation(object, object, resource);
    actor->command = FIELD_ACTOR_COMMAND_RETIRE;
    actor->removal_delay = k_retire_delay;
    actor->script_busy = 1;
    actor->script_index = 0;
    // Swaps the control mode for the scripted one and keeps the bits outside the mask.
    actor->control = (actor->control & ~field_control_mode_mask) | field_control_scripted;
    return 0;
}

// Stores the revive settings in the player record and starts nothing itself. Objects above 2 are
// refused, as is an unknown key, and each value is cut to 16 bits.
std::int32_t field_schedule_actor_revive(std::int32_t key, std::int32_t animation, std::int32_t effect,
                                         std::int32_t sound, std::int32_t delay) {
    const FieldActor* actor = field_key_actor(key);
    if (actor == nullptr || field_key_object(*actor) > 2) return -1;
    FieldPlayerRecord& record = g_field_player_records[field_key_object(*actor)];
    record.revive_delay = static_cast<std::int16_t>(delay);
    record.revive_time = 0;
    record.revive_animation = static_cast<std::int16_t>(animation);
    record.revive_effect = static_cast<std::int16_t>(effect);
    record.revive_sound = static_cast<std::int16_t>(sound);
    return 0;
}

// For animation, effect and sound, -1 means none given: the animation falls back to 0 and the
// other two are skipped.
std::int32_t field_revive_actor(std::int32_t key, std::int32_t animation, std::int32_t effect, std::int32_t sound) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    const std::int32_t object = field_key_object(*actor);
    FieldObjectState& state = field_key_state(*actor);
    actor->command = 0;
    actor->script_busy = 0;
    actor->animation_state = 1;
    actor->animation_frame = 0;
    actor->animation_active = 1;
    actor->presence = 0;
    actor->animation = field_mirror_kept(*actor, animation == k_none ? 0 : animation);
    field_restart_actor_animation(actor);
    if (effect != k_none) field_set_animation_actor_index(state, field_start_object_builtin_animation(object, object, effect));
    if (sound != k_none) field_play_sound(sound, k_centre_pan);
    field_count_revived_record(key);
    state.contact &= ~field_contact_no_hit_test;
    state.movement |= field_movement_invulnerable;
    state.flags = 0;
    // Hit points occupy the low 24 bits, and the top byte of hp_display is kept. A maximum of 100
    // turns a display word of 0x02000000 into 0x02000064.
    const std::uint32_t hp = state.maximum_hp & 0xFFFFFF;
    state.current_hp = hp;
    state.hp_display = (state.hp_display & 0xFF000000u) | hp;
    state.tint_timer = k_revive_tint_frames;
    // One of objects 0 to 2 revived outside the camera window is sent toward a companion. The loop
    // takes the lowest-numbered other object that is present and has hit points left; with none,
    // the actor stays where it is.
    if (object <= 2 && !field_actor_inside_camera_window(*actor)) {
        for (std::int32_t m = 0; m <= 2; ++m) {
            if (m == object || g_field_actors[m].presence == field_actor_free) continue;
            if ((g_field_object_states[m].current_hp & 0xFFFFFF) == 0) continue;
            field_route_actor_to_object(actor, m, 1);
            break;
        }
    }
    return 0;
}

std::int32_t field_spawn_animation_actor(std::int32_t key, std::int32_t animation) { return spawn_on(key, 0, animation, 0); }

// Differs from field_spawn_animation_actor in searching pool 0 for the free slot instead of the
// pool of the actor's own object.
std::int32_t field_spawn_shared_animation_actor(std::int32_t key, std::int32_t animation) {
    return spawn_on(key, 1, animation, 0);
}

// The target list is ignored: spawn_on aims all count columns at the actor's own object.
std::int32_t field_spawn_targeted_animation_actor(std::int32_t key, std::int32_t animation, std::int32_t count,
                                                  const std::int32_t*) {
    return spawn_on(key, 0, animation, count);
}
