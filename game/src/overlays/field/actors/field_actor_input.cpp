// The player controller: one pad turned into movement on the walk mesh, facing, running and action
// commands, and the walk, run and standing animations chosen from a movement.
#include <cstdlib>

#include "common/pad_repeat.h"
#include "core/game_random.h"
#include "field/field_routines.h"
#include "libgte.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_leader_route.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/world/field_collision.h"

namespace {

constexpr std::uint32_t k_reverse_pad = 1u << 3;
// The upper half of `movement` holds the ground height and the lower half holds flags, so height
// writes must leave the lower half as it is.
constexpr std::uint32_t k_movement_height = 0xFFFF0000u;
constexpr std::int32_t k_full = 4096;

const ControllerSample* pad_sample(std::int32_t pad_index) {
    if (pad_index != 0 && pad_index != 1) return nullptr;
    return &sov_input_ports()[pad_index].published_sample;
}

// Device types 254 and 255 count as no controller, as does a missing sample.
bool has_device(const ControllerSample* sample) { return sample && sample->device_type <= 253; }

bool large_footprint(const FieldActor& actor) {
    // The third byte of `appearance` is the xz scale, and 64 is full size. The remainder keeps the
    // index inside the 13 parts.
    return ((g_field_object_parts[actor.object_index % field_actor_count].appearance >> 16) & 0xFF) == 64;
}

bool leaves_screen(FieldActor* actor, std::int32_t dx, std::int32_t dz) {
    const std::int32_t delta[3] = {dx, 0, dz};
    return field_move_leaves_screen(actor, delta) != 0;
}

bool hits_group_markers(const FieldActor& actor, const VECTOR& at) {
    FieldCollisionQuery probe{};
    probe.x = at.vx;
    probe.y = at.vy;
    probe.z = at.vz;
    // Uses the same footprint as `field_actor_mover`, so the marker test covers the area that the
    // move was resolved for.
    const bool large = large_footprint(actor);
    probe.width = large ? 12 : 9;
    probe.depth = large ? 8 : 6;
    probe.height_tolerance = 16;
    return field_collision_hit_markers(&probe) != -1;
}

// Step 8 of the controller: where the motion takes the actor (its own place when it stays).
VECTOR resolve_motion(FieldActor& actor, FieldObjectState& state, std::int32_t mx, std::int32_t mz) {
    // Each refusal below returns this starting place, so the caller can take the result without
    // asking whether the move succeeded.
    VECTOR at{actor.x, actor.y, actor.z, 0};
    if (g_field_collision_disabled) {
        at.vx += mx;
        at.vz += mz;
        return at;
    }
    // The wanted move is tested first; the move the mesh really allows can differ and is tested
    // again further down.
    if (leaves_screen(&actor, mx, mz)) {
        actor.control &= ~field_control_moving;
        return at;
    }
    if (!field_actor_inside_map(actor)) {
        // The actor stays where it is, and the old cursor is dropped because it no longer
        // describes the ground below.
        field_reset_actor_ground(state);
        return at;
    }
    FieldCollisionMover mover = field_actor_mover(actor, state, mx, mz);
    // Both low bits: nothing of the horizontal move was applied.
    if ((field_collision_resolve_move(&mover) & 3) == 3) actor.control &= ~field_control_moving;
    // Height and cursor are stored even if a test below refuses the horizontal move;
    // `take_position` writes only x and z.
    field_keep_actor_ground(actor, state, mover);
    at.vy = mover.height;
    // Unlike the first screen test, this one leaves the moving bit set, so the walk animation
    // continues in place.
    if (leaves_screen(&actor, mover.x - actor.x, mover.z - actor.z)) return at;
    const VECTOR moved{mover.x, mover.height, mover.z, 0};
    if (g_field_active_group != 0 && hits_group_markers(actor, moved)) {
        actor.control &= ~field_control_moving;
        return at;
    }
    return moved;
}

// Step 10: party members walk through each other; anyone else blocks and is talked to.
void take_position(FieldActor& actor, FieldObjectState& state, VECTOR& to) {
    const std::int32_t at[3] = {to.vx, to.vy, to.vz};
    // An actor that already overlaps another moves freely until it is clear. Blocking it here
    // would leave it stuck inside the other.
    if (state.movement & field_movement_overlapping) {
        actor.x = to.vx;
        actor.z = to.vz;
        if (field_find_actor_overlap(&actor, at, 0) == 0) state.movement &= ~field_movement_overlapping;
        return;
    }
    const std::int32_t overlap = field_find_actor_overlap(&actor, at, 0);
    // The low byte is the other actor's index; the whole value is 0 when nobody is met.
    const std::int32_t other = overlap & 0xFF;
    if (overlap == 0 || other < 3) {
        actor.x = to.vx;
        actor.z = to.vz;
        return;
    }
    const std::int32_t here[3] = {actor.x, actor.y, actor.z};
    // If the actor overlaps someone even where it stands, the bit set here lets the next call walk
    // it out.
    if (field_find_actor_overlap(&actor, here, 0) != 0) state.movement |= field_movement_overlapping;
    actor.control &= ~field_control_moving;
    field_start_actor_contact_interaction(&actor, other);
}

// ratan2's 4096 per turn brought to 256 and shifted half a sector, so sector h / 32 is centred
// on one of the eight principal directions.
std::int32_t heading_of(std::int32_t dx, std::int32_t dz) {
    // Right gives 0 + 16 = 16, sector 0. Up (dz 4096) gives -1024, then 192 + 16 = 208, sector 6.
    // Down gives 80, sector 2, and left 144, sector 4.
    return (((ratan2(-dz, dx) >> 4) & 255) + 16) & 255;
}

void plain_movement_animation(FieldActor& actor, std::int32_t h) {
    const std::uint8_t number = actor.animation & 0x7F;
    if (actor.control & field_control_moving) {
        // Numbers come in banks of five: standing from 0, walking from 5, running from 10. Mode 2
        // walks as 7 and runs as 12.
        std::uint8_t target = static_cast<std::uint8_t>((g_field_direction_animation_modes[h >> 5] & 0xFF) + 5);
        if (actor.running & 1) target = static_cast<std::uint8_t>(target + 5);
        if (target != actor.animation) {
            actor.direction = static_cast<std::uint8_t>(h & ~31);
            field_start_actor_animation_number(&actor, static_cast<std::uint8_t>(target & 0x7F));
        }
        // Reloaded on each moving call, so standing starts on the third still call and a short gap
        // in the input does not break the walk.
        actor.stop_delay = 3;
        actor.animation_active = 1;
        return;
    }
    if (actor.stop_delay != 0 && --actor.stop_delay != 0) return;
    if (number < 5) return;
    // The remainder finds the standing pose of the same facing: 7 and 12 both return to 2, with
    // the mirror bit kept.
    field_start_actor_animation_number(&actor, static_cast<std::uint8_t>((number % 5) | (actor.animation & field_animation_mirror)));
}

void action_set_movement_animation(FieldActor& actor, std::int32_t h, std::int32_t delta_z) {
    const std::int32_t sector = h >> 5;
    const std::uint8_t mirror = actor.animation & field_animation_mirror;
    const std::uint8_t number = actor.animation & 0x7F;
    if (actor.control & field_control_moving) {
        // Sectors 2 and 6 are straight down and up, which have no side of their own. Only the
        // number is compared and the current mirror is kept, so the actor does not flip when it
        // turns to walk vertically.
        if (sector == 2 || sector == 6) {
            const std::uint8_t walk = g_field_actor_walk_animations[sector] & 0x7F;
            if (number != walk) {
                actor.direction = static_cast<std::uint8_t>(h & ~63);
                field_start_actor_animation_number(&actor, static_cast<std::uint8_t>(walk | mirror));
            }
        } else {
            // Any z at all selects the diagonal table, even a slight stick tilt within sector 0 or
            // 4. These entries carry their own mirror bit, so the whole byte is compared.
            const std::uint32_t* table = delta_z != 0 ? g_field_actor_diagonal_walk_animations : g_field_actor_walk_animations;
            const std::uint8_t entry = static_cast<std::uint8_t>(table[sector]);
            if (actor.animation != entry) {
                actor.direction = static_cast<std::uint8_t>(h & ~31);
                field_start_actor_animation_number(&actor, entry);
            }
        }
        actor.stop_delay = 3;
        actor.animation_active = 1;
        return;
    }
    const bool standing = number <= 1;
    const bool playing = actor.animation_state != 0;
    if (actor.stop_delay != 0) {
        --actor.stop_delay;
        // A standing animation plays to its end before another is picked; a walk is held only
        // until the delay runs out.
        if (standing ? playing : actor.stop_delay != 0) return;
    } else if (standing && playing) {
        return;
    }
    // Now and then the idle fidget (1) instead of the plain stance (0).
    const std::uint8_t idle = sov_native_rand() >= 24577 ? 1 : 0;
    field_start_actor_animation_number(&actor, static_cast<std::uint8_t>(idle | mirror));
}

}  // namespace

bool field_actor_inside_map(const FieldActor& actor) {
    const FieldMapBounds* bounds = field_map_bounds();
    // The lower edges belong to the map and the upper ones do not: a width of 4 allows x from 0 to
    // 1023.
    return actor.x >= 0 && actor.x < bounds->width * 256 && actor.z >= 0 && actor.z < bounds->depth * 512;
}

void field_reset_actor_ground(FieldObjectState& state) {
    // The unknown node makes the next move search for the ground afresh.
    state.collision_node = field_collision_node_unknown;
    state.collision_flags = 0;
    state.movement &= ~k_movement_height;
}

FieldCollisionMover field_actor_mover(const FieldActor& actor, const FieldObjectState& state, std::int32_t dx, std::int32_t dz) {
    FieldCollisionMover mover{};
    mover.x = actor.x;
    mover.height = actor.y;
    mover.z = actor.z;
    mover.move_x = dx;
    mover.move_z = dz;
    mover.height_bias = 16;
    const bool large = large_footprint(actor);
    mover.footprint_width = large ? 12 : 9;
    // `mode` takes the footprint's second side, to go with the width above.
    mover.mode = large ? 8 : 6;
    // Node and flags continue from the last move; `field_keep_actor_ground` must store them back
    // after the move is resolved.
    mover.collision_node = state.collision_node;
    mover.flags = state.collision_flags;
    return mover;
}

void field_keep_actor_ground(FieldActor& actor, FieldObjectState& state, const FieldCollisionMover& mover) {
    state.collision_node = mover.collision_node;
    state.collision_flags = mover.flags;
    actor.y = mover.height;
    // A resolved height of 2560 is stored as 10 in the upper half, and the flags below it are
    // kept.
    state.movement = (state.movement & ~k_movement_height) | (static_cast<std::uint32_t>(mover.resolved_height / 256) << 16);
}

bool field_actor_has_action_set(const FieldActor& actor) {
    // The index is checked first, so one past the table means no action set and is not read.
    return actor.resource_index < field_actor_count && (g_field_resource_entries[actor.resource_index].flags & 1) != 0;
}

void field_start_actor_animation_number(FieldActor* actor, std::uint8_t animation) {
    actor->animation = animation;
    // State 1 marks the animation as playing; code that waits for its end tests for 0. All four
    // fields are set before the restart, which receives only the actor.
    actor->animation_state = 1;
    actor->animation_frame = 0;
    actor->animation_active = 1;
    field_restart_actor_animation(actor);
}

void field_start_action_animation_number(FieldActor* actor, std::uint8_t animation) {
    g_field_object_states[actor->object_index % field_actor_count].movement &= ~field_movement_sequence;
    field_start_actor_animation_number(actor, animation);
}

void field_update_actor_movement_animation(FieldActor* actor, std::int32_t delta_x, std::int32_t delta_z) {
    const std::int32_t h = heading_of(delta_x, delta_z);
    // Only the action-set branch needs z, to choose between its two tables.
    if (field_actor_has_action_set(*actor)) action_set_movement_animation(*actor, h, delta_z);
    else plain_movement_animation(*actor, h);
}

std::int32_t field_update_actor_input(FieldActor* actor, std::int32_t pad_index) {
    FieldActor& a = *actor;
    FieldObjectState& state = g_field_object_states[a.object_index % field_actor_count];
    const ControllerSample* sample = pad_sample(pad_index);
    const std::uint32_t raw = has_device(sample) ? sample->held_buttons : 0;
    // The sample's two bytes are swapped to match `FieldPadButton`: raw 0x0010 becomes 0x1000, up.
    g_field_pad_buttons = pad_game_buttons(((raw & 0xFF) << 8) | ((raw >> 8) & 0xFF));
    const bool follow_up = a.command == FIELD_ACTOR_COMMAND_RECOVER || a.command == FIELD_ACTOR_COMMAND_AIR_FOLLOW_UP;
    // Recorded before any early return, so the history has no gaps while a command runs. The last
    // argument is 0 during the two follow-up commands.
    field_command_history_record(pad_index, follow_up ? 0 : 1);
    const bool battle_entry = g_field_battle_entry_state != 0;
    // Entering battle hides the buttons from everything below, after the history has been
    // recorded.
    if (battle_entry) g_field_pad_buttons = 0;
    // A running command owns the actor: the pad moves nothing until the command returns to 0.
    if (a.command != 0) {
        field_update_actor_command(actor);
        return 0;
    }
    if (field_party_reload_pending()) return 0;

    // The moving bits are rebuilt from here on each call, so a refused or absent movement reads as
    // standing.
    a.control &= ~field_control_moving_bits;
    if (!battle_entry && field_actor_has_action_set(a))
        a.command = static_cast<std::int16_t>(field_resolve_action_command(actor, pad_index));
    // While text slot 0 or 1 reports anything but -1, the actor does not walk, unless
    // `field_actor_text_pending` holds.
    if (!field_actor_text_pending() && (field_text_get_status(0) != -1 || field_text_get_status(1) != -1)) return 0;

    std::int32_t x = 0, z = 0;
    if (sample && sample->device_type != 0 && !battle_entry && has_device(sample)) {
        x = sample->left_stick_x;
        z = -sample->left_stick_y;
    }
    // The direction buttons count only when the stick gives nothing. Opposite buttons cancel:
    // right and left make 4096 - 4096 = 0.
    if (x == 0 && z == 0) {
        if (g_field_pad_buttons & PAD_BTN_RIGHT) x = k_full;
        if (g_field_pad_buttons & PAD_BTN_LEFT) x -= k_full;
        if (g_field_pad_buttons & PAD_BTN_DOWN) z = -k_full;
        if (g_field_pad_buttons & PAD_BTN_UP) z += k_full;
    }
    if (x != 0 || z != 0) a.control = (a.control & ~field_control_moving_bits) | field_control_moving;
    // Reversed before the heading is taken, so the actor also faces the way it really goes.
    if (state.flags & k_reverse_pad) {
        x = -x;
        z = -z;
    }

    // Diagonals are normalised like straight moves, so both cover the same distance.
    VECTOR direction{x, 0, z, 0};
    SVECTOR normal{};
    sov_native_vector_normal(&direction, &normal);
    // The accumulated speed is shared over the frames left: 7 with the timer at 3, 2 and 1 gives
    // steps of 2, 2 and 3, so the division loses nothing. A timer of 0 gives no step.
    const std::int32_t step = a.frame_timer != 0 ? a.speed_accumulator / a.frame_timer : 0;
    a.speed_accumulator = static_cast<std::int8_t>(a.speed_accumulator - step);
    // A normal of 4096 is one whole unit, so step 2 moves 512 straight, or about 362 on each axis
    // of a diagonal. This must precede the animation choice, because a refused move clears the
    // moving bit that the choice reads.
    VECTOR to = resolve_motion(a, state, (step * normal.vx) >> 4, (step * normal.vz) >> 4);

    // An action chosen on this call gets its first frame here and takes the place of the walk
    // animation.
    if (a.command != 0) field_prepare_actor_action(actor);
    else field_update_actor_movement_animation(actor, x, z);
    // With a command set, x and z stay as they were, though `resolve_motion` may already have
    // updated the height.
    if (a.command == 0) take_position(a, state, to);

    field_update_actor_run_button(actor, pad_index);
    // A command set earlier in this call gets its first update now instead of waiting for the next
    // call.
    if (a.command != 0) field_update_actor_command(actor);
    return static_cast<std::int32_t>(a.control & field_control_moving_bits);
}
