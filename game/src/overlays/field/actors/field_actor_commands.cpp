// The actor command machine: one handler per command value, run once per frame until it clears
// the command, with the animation steps, target and path walks it shares.
#include <cstdlib>

#include "libgte.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_leader_route.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_scene_state.h"

namespace {

// Runs an actor's current command for one frame, chosen by value, and clears it to 0 when it is
// finished. Walks, runs and path commands first turn the actor, then take a step along its facing,
// which is scaled, checked against the field and written back as the new position. That shared
// step can itself end the command, so the running commands look at the command again afterwards
// and drop their running flag with it. Countdowns, targets and path positions live in the actor
// and its object state between frames.
constexpr int k_path_points = 18;

struct Step {
    std::int32_t dx, dz;
};

FieldObjectState& state_of(const FieldActor& a) { return g_field_object_states[a.object_index % field_actor_count]; }
std::int32_t object_of(const FieldActor& a) { return a.object_index % field_actor_count; }

void end_command(FieldActor& a) { a.command = 0; }

void resolve_zero_move(FieldActor& a) {
    // Even an actor that stands still goes through the movement check, with a step of zero.
    std::int32_t none[3] = {0, 0, 0};
    field_resolve_actor_movement(&a, none, 0);
}

// The facing's step with the console's fixed-point sine and cosine: +x right, +z up the screen.
Step facing_step(const FieldActor& a) {
    // A direction of 0 to 255 is a full turn, and times 16 gives libgte's 4096 units. Direction 0
    // yields a step of 256, 0 and direction 64 yields 0, -256.
    const std::int32_t angle = a.direction * 16;
    return Step{rcos(angle) / 16, -rsin(angle) / 16};
}

std::uint8_t heading_to(const FieldActor& a, std::int32_t px, std::int32_t pz) {
    // The inverse of facing_step, with z negated to match. A target straight towards +z gives
    // -1024 / 16 = -64, which the cast wraps to 192.
    return static_cast<std::uint8_t>(ratan2(a.z - pz, px - a.x) / 16);
}

std::int32_t target_distance(const FieldActor& a) {
    const FieldObjectState& s = state_of(a);
    // The sum of both axis distances, not the straight line, with 256 units to a pixel.
    return std::abs(s.target_x - a.x) + std::abs(s.target_z - a.z);
}

void step_along_facing(FieldActor& a) {
    const Step s = facing_step(a);
    field_move_actor_step(&a, s.dx, 0, s.dz);
}

void head_for(FieldActor& a, std::int32_t px, std::int32_t pz) {
    a.direction = heading_to(a, px, pz);
    step_along_facing(a);
}

// These commands give up when a step is blocked; the others keep their command and try again next
// frame.
bool ends_when_refused(std::int16_t command) {
    switch (command) {
    case FIELD_ACTOR_COMMAND_WALK_TO_TARGET:
    case FIELD_ACTOR_COMMAND_WALK_FROM_TARGET:
    case FIELD_ACTOR_COMMAND_RUN_TO_TARGET:
    case FIELD_ACTOR_COMMAND_WALK_PATH:
    case FIELD_ACTOR_COMMAND_RUN_PATH: return true;
    default: return false;
    }
}

void displace(FieldActor& a, std::int32_t dx, std::int32_t vertical, std::int32_t dz, bool walking) {
    // A stopped animation ends whatever command asked for the step, before any movement.
    if (a.animation_state == 0) {
        end_command(a);
        return;
    }
    if (walking) field_update_actor_movement_animation(&a, dx, dz);
    // The frame timer divides the stored speed into this frame's multiplier. An accumulator of 7
    // over a timer of 3 gives 2 and leaves 5; a timer of 0 gives no horizontal movement.
    const std::int32_t q = a.frame_timer != 0 ? a.speed_accumulator / a.frame_timer : 0;
    a.speed_accumulator = static_cast<std::int8_t>(a.speed_accumulator - q);
    const FieldObjectPart& part = g_field_object_parts[object_of(a)];
    const std::int32_t scale_xz = (part.appearance >> 16) & 0xFF;
    // A scale of 64 is full size: a dx of 256 with q 2 moves 512 units. The vertical step is
    // scaled by its own factor and not multiplied by q.
    std::int32_t move[3] = {(dx * q * scale_xz) >> 6, (vertical * part.scale_y) >> 6, (dz * q * scale_xz) >> 6};
    if (field_resolve_actor_movement(&a, move, 0)) {
        // On success the array holds the new position instead of the step, so it is assigned and
        // not added.
        a.x = move[0];
        a.y = move[1];
        a.z = move[2];
    } else if (walking && ends_when_refused(a.command)) {
        end_command(a);
    }
}

// Counts `counter` down; true once it reaches 0 or was 0.
bool count_down(std::uint8_t& counter) { return counter == 0 || --counter == 0; }

void walk_path(FieldActor& a) {
    FieldObjectState& s = state_of(a);
    // The index is held to the last of the 18 points, so a bad value cannot read past the path.
    const int at = s.path_index < k_path_points ? s.path_index : k_path_points - 1;
    const std::int32_t px = s.path[at][0], pz = s.path[at][1];
    const std::int32_t dx = (px - a.x) / 256, dz = (pz - a.z) / 256;
    // Arrival means within 7 pixels: a gap of 5 and 5 gives 50 and keeps walking, 7 and 0 gives 49
    // and arrives.
    if (dx * dx + dz * dz > 49) {
        head_for(a, px, pz);
        return;
    }
    // Snapping to the point keeps small misses from adding up along the path.
    a.x = px;
    a.z = pz;
    // A path length of 0 or 1 ends at the first point.
    if (s.path_index + 1 >= s.path_length) end_command(a);
    else ++s.path_index;
}

void run_path(FieldActor& a) {
    FieldObjectState& s = state_of(a);
    const int at = s.path_index < k_path_points ? s.path_index : k_path_points - 1;
    const std::int32_t px = s.path[at][0], pz = s.path[at][1];
    // A runner arrives from further off than a walker, within 32 pixels counted over both axes.
    if (std::abs(px - a.x) + std::abs(pz - a.z) > 8191) {
        a.running = 1;
        head_for(a, px, pz);
        // The step may have ended the command, and the running flag must not outlive it.
        if (a.command == 0) a.running = 0;
        return;
    }
    a.x = px;
    a.z = pz;
    if (s.path_index + 1 >= s.path_length) {
        end_command(a);
        a.running = 0;
    } else {
        ++s.path_index;
    }
}

void knocked_down(FieldActor& a) {
    const std::int32_t object = object_of(a);
    if (object > 2) return;
    FieldPlayerRecord& record = g_field_player_records[object];
    // A delay of 0 means no revival is due, so the actor stays down.
    if (record.revive_delay == 0) return;
    // With a delay of 3, two frames return here and the third goes on to the revival.
    if (record.revive_time < record.revive_delay && ++record.revive_time < record.revive_delay) return;
    // Both counters are cleared first, so the revival happens once.
    record.revive_time = 0;
    record.revive_delay = 0;
    FieldObjectState& s = state_of(a);
    field_revive_actor(s.key, record.revive_animation, record.revive_effect, record.revive_sound);
    // Must follow the revival, whose result it alters when the switch is on.
    if (sov_native_switch(SOV_SWITCH_NO_NATURAL_HEALING)) field_get_up_without_healing(&s);
}

const FieldActorBinding& binding_of(const FieldActor& a) { return g_field_actor_bindings[object_of(a) < 2 ? object_of(a) : 2]; }

bool owns_binding(const FieldActor& a) {
    const FieldActorBinding& b = binding_of(a);
    // Objects from 2 up share the third binding, so a binding in use may belong to another object.
    return b.state != 0 && b.owner == object_of(a);
}

void defeat_animation(FieldActor& a, bool wait) {
    if (owns_binding(a)) {
        if (wait) field_start_defeat_wait_animation(&a);
        else field_start_defeat_bound_animation(&a);
        return;
    }
    // Without a binding of its own the actor streams the animation of its resource entry; an index
    // out of range uses entry 0.
    const std::int32_t entry = a.resource_index < field_actor_count ? a.resource_index : 0;
    field_start_streamed_animation(object_of(a), g_field_resource_entries[entry].bound_animation_flags & 0x3FF);
}

void turn(FieldActor& a) {
    if (field_actor_has_action_set(a)) {
        end_command(a);
        a.command_param = 0;
        // Actors with an action set turn in a single frame by flipping the mirror bit.
        a.animation ^= field_animation_mirror;
    } else {
        // Others step through the table one entry per frame, with command_param as the position;
        // the remainder keeps it inside the table.
        const std::size_t at = a.command_param % sizeof g_field_actor_turn_animations;
        a.animation = g_field_actor_turn_animations[at];
        ++a.command_param;
        // The size is tested before the next entry is read; 255 marks the end of a shorter list.
        if (a.command_param >= sizeof g_field_actor_turn_animations || g_field_actor_turn_animations[a.command_param] == 255) {
            end_command(a);
            a.command_param = 0;
        }
    }
    field_start_actor_animation_number(&a, a.animation);
}

void remove_actor(FieldActor& a) {
    // The animations are stopped while the actor still holds its place; freeing it comes second.
    field_stop_actor_animations_for_object(&a, 1);
    a.presence = field_actor_free;
}

void attached(FieldActor& a) {
    if (a.removal_delay != 0) --a.removal_delay;
    const FieldActor* holder = a.command_param < field_actor_count ? &g_field_actors[a.command_param] : nullptr;
    const bool tracks = field_object_has_active_actor_tracks(object_of(a)) != 0;
    // The actor goes when its holder is missing or gone, or when its delay has run out and no
    // track is left. With delay 0 and a track still playing it goes on following.
    if (!holder || holder->presence == field_actor_free || (a.removal_delay == 0 && !tracks)) {
        remove_actor(a);
        return;
    }
    // The position is copied straight over, without a movement check.
    a.x = holder->x;
    a.y = holder->y;
    a.z = holder->z;
}

void timed_countdown(FieldActor& a) {
    if (count_down(state_of(a).command_timer)) end_command(a);
}

}  // namespace

bool field_actor_inside_camera_window(const FieldActor& a) {
    const SceneState* scene = field_scene_state();
    // The bounds are pixel positions times 256: with the camera at 0, x must lie between 10 and
    // 310 and z between 10 and 438, edges excluded.
    return 2560 - scene->camera_x < a.x && a.x < 79360 - scene->camera_x && 2560 - scene->camera_z < a.z &&
           a.z < 112128 - scene->camera_z;
}

void field_move_actor_step(FieldActor* actor, std::int32_t dx, std::int32_t vertical, std::int32_t dz) {
    displace(*actor, dx, vertical, dz, true);
}

void field_apply_sequence_displacement(FieldActor* actor, std::int32_t dx, std::int32_t vertical, std::int32_t dz) {
    // Unlike a walking step, this leaves the movement animation alone and does not end the command
    // when the move is refused.
    displace(*actor, dx, vertical, dz, false);
}

void field_update_actor_command(FieldActor* actor) {
    FieldActor& a = *actor;
    // The value is kept apart because the handlers change a.command while they run.
    const std::int16_t command = a.command;
    // An action word whose slot byte was never stripped (0xB85 and the like) lands here too.
    if (command < FIELD_ACTOR_COMMAND_STEP || command > FIELD_ACTOR_COMMAND_INSTRUMENT_END) {
        resolve_zero_move(a);
        end_command(a);
        return;
    }
    const FieldObjectState& s = state_of(a);
    switch (command) {
    // A step of zero still lets the shared code end the command once the animation stops.
    case FIELD_ACTOR_COMMAND_STEP: field_move_actor_step(actor, 0, 0, 0); break;
    case FIELD_ACTOR_COMMAND_HIT: field_update_hit_reaction(actor); break;
    case FIELD_ACTOR_COMMAND_ACTION: field_start_actor_action(actor); break;
    case FIELD_ACTOR_COMMAND_RECOVER: field_update_combined_ability(actor); break;
    case FIELD_ACTOR_COMMAND_INSTRUMENT: field_update_instrument_command(actor); break;
    case FIELD_ACTOR_COMMAND_WALK: step_along_facing(a); break;
    case FIELD_ACTOR_COMMAND_RISE: field_move_actor_step(actor, 0, -256, 0); break;
    case FIELD_ACTOR_COMMAND_SINK: field_move_actor_step(actor, 0, 256, 0); break;
    case FIELD_ACTOR_COMMAND_WALK_TO_TARGET:
        if (target_distance(a) < 4096) end_command(a);
        else head_for(a, s.target_x, s.target_z);
        break;
    case FIELD_ACTOR_COMMAND_WALK_FROM_TARGET:
        // Adding 128 is half a turn, and the cast wraps it. No distance ends this walk; a blocked
        // step or a stopped animation does.
        a.direction = static_cast<std::uint8_t>(heading_to(a, s.target_x, s.target_z) + 128);
        step_along_facing(a);
        break;
    case FIELD_ACTOR_COMMAND_SEQUENCE_STEP: {
        const Step f = facing_step(a);
        field_apply_sequence_displacement(actor, f.dx, 0, f.dz);
        break;
    }
    case FIELD_ACTOR_COMMAND_KNOCKED_DOWN: knocked_down(a); break;
    case FIELD_ACTOR_COMMAND_JUMP: {
        const Step f = facing_step(a);
        field_update_actor_jump(actor, f.dx, 0, f.dz);
        break;
    }
    case FIELD_ACTOR_COMMAND_DEFEATED: field_update_defeated(actor); break;
    case FIELD_ACTOR_COMMAND_TECHNIQUE: field_update_technique_command(actor, s.sequence); break;
    case FIELD_ACTOR_COMMAND_DEFEAT_BOUND: defeat_animation(a, false); break;
    case FIELD_ACTOR_COMMAND_DEFEAT_WAIT: defeat_animation(a, true); break;
    case FIELD_ACTOR_COMMAND_DEFEAT_END: field_update_defeat_end(actor); break;
    case FIELD_ACTOR_COMMAND_SEQUENCE_WAIT:
        // Waits command_param frames, then restarts the animation and clears the command history.
        if (a.command_param != 0) {
            --a.command_param;
        } else {
            field_restart_sequence_animation(actor);
            end_command(a);
            field_command_history_clear(object_of(a));
        }
        break;
    // The 0 skips the action chain update, which the next two commands do run.
    case FIELD_ACTOR_COMMAND_AIR_FOLLOW_UP: field_update_actor_action(actor, 0); break;
    case FIELD_ACTOR_COMMAND_98:
    case FIELD_ACTOR_COMMAND_SECOND_JUMP: field_update_actor_action(actor, 1); break;
    case FIELD_ACTOR_COMMAND_IDLE_AFTER_ANIMATION: field_idle_actor_after_animation(actor); break;
    case FIELD_ACTOR_COMMAND_IDLE_AFTER_RELOAD: field_idle_actor_after_reload(actor); break;
    case FIELD_ACTOR_COMMAND_TIMED_LIFT: field_update_actor_lift(actor, 1); break;
    case FIELD_ACTOR_COMMAND_DESCEND_TO_GROUND: field_update_actor_lift(actor, 0); break;
    case FIELD_ACTOR_COMMAND_APPROACH_TARGET:
        if (target_distance(a) < 8192) {
            end_command(a);
        } else {
            a.direction = heading_to(a, s.target_x, s.target_z);
            const Step f = facing_step(a);
            field_slide_actor(actor, f.dx, f.dz);
        }
        break;
    case FIELD_ACTOR_COMMAND_ACTION_END:
        if (a.animation_state != 0) break;
        end_command(a);
        // Masking down to the mirror bit starts animation 0 with the same facing.
        field_start_actor_animation_number(actor, a.animation & field_animation_mirror);
        break;
    case FIELD_ACTOR_COMMAND_TIMED_WALK: {
        const Step f = facing_step(a);
        field_update_timed_walk(actor, f.dx, f.dz);
        // The timer falls after the step, so the last frame still moves.
        timed_countdown(a);
        break;
    }
    case FIELD_ACTOR_COMMAND_WAIT_ANIMATION:
        resolve_zero_move(a);
        if (a.animation_state == 0) end_command(a);
        break;
    case FIELD_ACTOR_COMMAND_RUN_TO_TARGET:
        if (target_distance(a) > 4095) {
            a.running = 1;
            head_for(a, s.target_x, s.target_z);
            // A refused step or stopped animation may have ended the command, so the flag is
            // dropped here as well as on arrival.
            if (a.command == 0) a.running = 0;
        } else {
            end_command(a);
            a.running = 0;
        }
        break;
    case FIELD_ACTOR_COMMAND_RUN:
        step_along_facing(a);
        if (a.command == 0) a.running = 0;
        break;
    case FIELD_ACTOR_COMMAND_DEFEAT_DELAY:
        if (a.command_param != 0) --a.command_param;
        else if (!(s.contact & field_contact_animation_hidden)) field_collapse_defeated_actor(actor);
        break;
    case FIELD_ACTOR_COMMAND_FOLLOW_LEADER: field_follow_leader(actor); break;
    case FIELD_ACTOR_COMMAND_WALK_PATH: walk_path(a); break;
    case FIELD_ACTOR_COMMAND_RUN_PATH: run_path(a); break;
    case FIELD_ACTOR_COMMAND_TURN: turn(a); break;
    case FIELD_ACTOR_COMMAND_STOP: end_command(a); break;
    case FIELD_ACTOR_COMMAND_LEAVE_PATH:
        walk_path(a);
        // Being inside the window ends the command even if path points remain.
        if (field_actor_inside_camera_window(a)) end_command(a);
        break;
    case FIELD_ACTOR_COMMAND_TIMED_SLIDE: {
        const Step f = facing_step(a);
        field_update_timed_slide(actor, f.dx, f.dz);
        timed_countdown(a);
        break;
    }
    case FIELD_ACTOR_COMMAND_WAIT:
        // The countdown runs only on frames without a playing animation, because the first test
        // must pass before the counter is touched.
        if (a.animation_state == 0 && count_down(a.command_param)) end_command(a);
        break;
    case FIELD_ACTOR_COMMAND_ATTACHED: attached(a); break;
    case FIELD_ACTOR_COMMAND_HOLD: break;
    case FIELD_ACTOR_COMMAND_RETIRE:
        if (a.removal_delay != 0) --a.removal_delay;
        // The place is freed only when both the delay and the tracks have run out.
        if (a.removal_delay == 0 && !field_object_has_active_actor_tracks(object_of(a))) a.presence = field_actor_free;
        break;
    case FIELD_ACTOR_COMMAND_WAIT_BOUND_ACTOR: {
        const std::int32_t slot = binding_of(a).slot;
        // A slot index outside the 80 slots also counts as finished, so an actor without a binding
        // does not wait forever.
        if (slot < 0 || slot >= 80 || g_field_actor_slots[slot].active == 0) end_command(a);
        break;
    }
    case FIELD_ACTOR_COMMAND_INSTRUMENT_END:
        if (a.animation_state != 0) break;
        // The instrument's lowering (15) is followed by putting it away (49).
        if ((a.animation & 0x7F) == 15) field_start_action_animation_number(actor, static_cast<std::uint8_t>(49 | (a.animation & field_animation_mirror)));
        else end_command(a);
        break;
    default:
        // Values inside the range that have no handler end like those outside it.
        resolve_zero_move(a);
        end_command(a);
        break;
    }
}
