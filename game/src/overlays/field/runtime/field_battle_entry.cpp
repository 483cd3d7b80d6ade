/*
 * Exchanges the sprite packages of party members 0 and 1 for their battle forms in steps, while
 * field_update_battle_entry moves on by at most one state per call. Queued opening changes are
 * applied once the package reads are in the disc queue, and the forms are installed only when
 * reads, animations and walking members have come to rest. A nonzero reload resource id marks a
 * package as pending: the request sets it and the install clears it. The request and install steps
 * can also be called on their own, but the caller must then wait for the read to finish before
 * installing. The queued changes stay counted until field_reset_battle_entry clears them.
 */
#include "overlays/field/runtime/field_battle_entry.h"

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/actors/field_state_bits.h"

namespace {

// A started entry runs through the states from 1 to 4 in this order and then returns to idle.
enum : std::int32_t { k_idle = 0, k_await_bindings = 1, k_request = 2, k_apply = 3, k_install = 4 };

constexpr std::int16_t k_none = -1;
constexpr std::int16_t k_new_builtin_animation = 10, k_replaced_builtin_animation = 0;
constexpr std::uint8_t k_battle_stance = 17;
constexpr std::int32_t k_entry_sound = 121, k_centre_pan = 128;
constexpr std::uint16_t k_bound_animations = 47;
constexpr std::uint32_t k_no_collision = 0x80u << 16;
constexpr std::uint8_t k_tint_frames = 60;
constexpr std::ptrdiff_t k_first_read_place = 0x8000, k_read_place_step = 0x18000;
constexpr int k_party_slots = 3;

bool member_active(std::int32_t m) { return (g_field_player_records[m].head & 1) != 0; }
// Member 0 reads to 0x8000 and member 1 to 0x20000 in the CD buffer, so a package may take up to
// 0x18000 bytes before it reaches the next place.
std::uint8_t* read_place(std::int32_t m) { return g_field_cd_buffer + k_first_read_place + m * k_read_place_step; }

// Applies the three parts of a change independently; a part of -1 is skipped. An index outside the
// current actors drops the whole change.
void apply_change(const FieldBattleEntryChange& change) {
    if (change.actor_index < 0 || change.actor_index >= field_actor_count) return;
    FieldActor& actor = g_field_actors[change.actor_index];
    if (change.animation != k_none) {
        // For actors outside the party slots, party_settling waits until this command has ended
        // before the battle forms go in.
        actor.command = FIELD_ACTOR_COMMAND_SEQUENCE_STEP;
        // The change's low byte is OR-ed over the kept mirror bit: an opening can turn the form
        // to face right (bit 7) but never turns a mirrored one back.
        actor.animation = static_cast<std::uint8_t>((actor.animation & field_animation_mirror) | (change.animation & 0xFF));
        // Taken from the merged animation, so the direction agrees with the mirror bit that was
        // kept or newly set.
        actor.direction = (actor.animation & field_animation_mirror) == 0 ? 128 : 0;
        actor.animation_state = 1;
        actor.animation_active = 1;
        actor.control &= ~field_control_play_once;
        actor.script_offset = static_cast<std::uint16_t>(actor.script_offset + 3);
        field_restart_actor_animation(&actor);
    }
    if (change.builtin_animation != k_none) {
        // Without a free slot, or when the start fails, the built-in animation is left out and the
        // sound below still plays.
        const std::int32_t slot = field_find_free_actor_slot(actor.object_index, 0);
        if (slot >= 0 && field_start_builtin_animation(actor.object_index, slot, change.builtin_animation) == 1) {
            field_start_actor_animation(slot, 0, nullptr);
            field_set_animation_actor_index(g_field_object_states[change.actor_index], slot);
        }
    }
    if (change.sound != k_none) {
        field_play_sound(change.sound, k_centre_pan);
        sov_time_wait(0);
    }
}

// An id of 0 means no reload is pending. Otherwise the resource counts as being read for as long
// as the disc queue won't take it again.
bool reading(std::int32_t m) {
    return g_field_party_reload_resource_ids[m] != 0 && cdrom_can_queue_resource(g_field_party_reload_resource_ids[m]) == 0;
}

// True while something still has to finish before the packages can be exchanged: a read, an
// animation track of a changed actor, a sequence step outside the party, or an active member still
// following or walking a path. The loop over walking members starts at 1, so member 0 doesn't hold
// up the entry.
bool party_settling(void) {
    if (reading(0) || reading(1)) return true;
    for (int i = 0; i < g_field_battle_entry_change_count; ++i)
        if (field_object_has_active_actor_tracks(g_field_battle_entry_changes[i].actor_index) != 0) return true;
    for (int i = k_party_slots; i < field_actor_count; ++i)
        if (g_field_actors[i].presence != field_actor_free && g_field_actors[i].command == FIELD_ACTOR_COMMAND_SEQUENCE_STEP) return true;
    for (int m = 1; m < k_party_slots; ++m) {
        const std::int16_t command = g_field_actors[m].command;
        if (member_active(m) && (command == FIELD_ACTOR_COMMAND_FOLLOW_LEADER || command == FIELD_ACTOR_COMMAND_RUN_PATH)) return true;
    }
    return false;
}

// Puts a package that has been read into the member's resource entry. It doesn't test whether the
// read is over, so callers must; with no pending id it does nothing, which makes a second call
// harmless.
void install(std::int32_t s, std::int32_t action_set) {
    if (g_field_party_reload_resource_ids[s] == 0) return;
    // The old entry is released before its fields are filled again for the new package.
    field_release_resource_entry(s);
    FieldResourceEntry& entry = g_field_resource_entries[s];
    entry.slot_index = static_cast<std::uint8_t>(s);
    entry.multi_image = 0;
    field_set_party_palettes();
    entry.bound_animation_flags = k_bound_animations;
    entry.flags = (entry.flags & ~field_entry_action_set) | (action_set & field_entry_action_set);
    // The resource cursor is noted before and after the unpacking, so the two values bracket the
    // space the package takes.
    entry.start = g_field_resource_cursor;
    field_unpack_resource_package(read_place(s), g_field_party_reload_sizes[s], s, s);
    entry.end = g_field_resource_cursor;
    entry.flags |= field_entry_loaded;
    // Cleared last, since this id is what marks the reload as pending.
    g_field_party_reload_resource_ids[s] = 0;
}

void install_battle_forms(void) {
    for (int m = 0; m < k_party_slots; ++m) {
        g_field_object_parts[m].spawn_flags &= ~k_no_collision;
        g_field_actors[m].command = 0;
    }
    field_play_sound(k_entry_sound, k_centre_pan);
    for (int s = 0; s < 2; ++s) {
        // A member without a pending package keeps the present sprites and stance.
        if (g_field_party_reload_resource_ids[s] == 0) continue;
        install(s, 1);
        FieldActor& actor = g_field_actors[s];
        actor.command = FIELD_ACTOR_COMMAND_IDLE_AFTER_ANIMATION;
        g_field_object_states[s].movement &= ~field_movement_sequence;
        // The stance starts after the install, so it plays from the battle package and not from
        // the one just released.
        field_restart_actor_stance(&actor, k_battle_stance);
    }
    for (int m = 0; m < k_party_slots; ++m) {
        if (!member_active(m)) continue;
        g_field_object_states[m].tint_timer = k_tint_frames;
        g_field_object_states[m].movement |= field_movement_invulnerable;
    }
    sov_graphics_wait(0);
    field_reset_actor_resources();
    field_restore_default_action_animation_mappings();
    // Battle setup comes last, once the forms, stances and default animation mappings are in
    // place.
    field_battle_setup(g_field_active_group);
}

}  // namespace

void field_restart_actor_stance(FieldActor* actor, std::int32_t animation) {
    actor->animation = field_mirror_kept(*actor, animation);
    actor->animation_state = 1;
    actor->animation_active = 1;
    actor->animation_frame = 0;
    actor->control &= ~field_control_play_once;
    field_restart_actor_animation(actor);
}

// Only arms the state; the work is done by later calls of field_update_battle_entry. The queue is
// left alone, so changes queued beforehand are still applied.
std::int32_t field_begin_battle_entry(void) {
    g_field_battle_entry_state = k_await_bindings;
    return 1;
}

void field_reset_battle_entry(void) {
    g_field_battle_entry_change_count = 0;
    g_field_battle_entry_state = k_idle;
    g_field_party_reload_resource_ids[0] = g_field_party_reload_resource_ids[1] = 0;
}

std::int32_t field_queue_battle_entry_change(std::int32_t actor_key, std::int32_t animation, std::int32_t builtin_animation,
                                             std::int32_t sound) {
    // A full queue refuses the call, even for an actor that already has a change in it.
    if (g_field_battle_entry_change_count >= FIELD_BATTLE_ENTRY_CHANGES) return -1;
    const std::int32_t index = field_lookup_actor(actor_key);
    if (index < 0 || g_field_actors[index].presence == field_actor_free) return -1;
    const std::int16_t object = g_field_actors[index].object_index;
    FieldBattleEntryChange* change = nullptr;
    // Each object has at most one change; a later call overwrites its animation, built-in
    // animation and sound together.
    for (int i = 0; i < g_field_battle_entry_change_count; ++i)
        if (g_field_battle_entry_changes[i].actor_index == object) change = &g_field_battle_entry_changes[i];
    const bool replaced = change != nullptr;
    if (!replaced) {
        change = &g_field_battle_entry_changes[g_field_battle_entry_change_count++];
        change->actor_index = object;
    }
    change->animation = static_cast<std::int16_t>(animation);
    change->builtin_animation = static_cast<std::int16_t>(builtin_animation);
    change->sound = static_cast<std::int16_t>(sound);
    // A built-in animation overrides the animation passed in. For built-in 5 with animation 3, the
    // stored animation is 10 when the change is new and 0 when it replaces an earlier one.
    if (builtin_animation != k_none) change->animation = replaced ? k_replaced_builtin_animation : k_new_builtin_animation;
    return 0;
}

// An inactive member gets id 0 and size 0, so the install step passes over it.
void field_request_party_reload(std::int32_t weapon_set) {
    for (int m = 0; m < 2; ++m) {
        FieldPlayerRecord& record = g_field_player_records[m];
        std::int32_t size = 0;
        g_field_party_reload_resource_ids[m] = 0;
        if (member_active(m)) {
            const std::int32_t resource = field_get_actor_resource_id(m, &record, weapon_set);
            g_field_party_reload_resource_ids[m] = resource;
            record.resource_id = static_cast<std::uint16_t>(resource);
            // The size is kept because the unpacking happens later and needs it again.
            size = cdrom_queue_read(resource, read_place(m));
        }
        g_field_party_reload_sizes[m] = size;
    }
}

// Slots other than 0 and 1 are ignored. Call it once field_party_reload_reading returns 0, as the
// package is unpacked straight from its read place.
void field_install_party_reload(std::int32_t alternate_layout, std::int32_t slot) {
    if (slot == 0 || slot == 1) install(slot, alternate_layout & 1);
}

// Stays 1 after the read has finished, until the package is installed; field_party_reload_reading
// covers only the read itself.
std::int32_t field_party_reload_pending(void) {
    return g_field_party_reload_resource_ids[0] != 0 || g_field_party_reload_resource_ids[1] != 0 ? 1 : 0;
}

std::int32_t field_party_reload_reading(void) { return reading(0) || reading(1) ? 1 : 0; }

void field_update_battle_entry(void) {
    switch (g_field_battle_entry_state) {
    case k_await_bindings:
        // The entry waits until no actor binding is in progress.
        for (const FieldActorBinding& binding : g_field_actor_bindings)
            if (binding.state != 0) return;
        g_field_battle_entry_state = k_request;
        break;
    case k_request:
        field_request_party_reload(1);
        g_field_battle_entry_state = k_apply;
        break;
    case k_apply:
        for (int i = 0; i < g_field_battle_entry_change_count; ++i) apply_change(g_field_battle_entry_changes[i]);
        g_field_battle_entry_state = k_install;
        break;
    case k_install:
        // Returning without a state change repeats the test on the next call.
        if (party_settling()) return;
        install_battle_forms();
        g_field_battle_entry_state = k_idle;
        break;
    default: break;
    }
}
