// The handlers of the status bits that do more than play a body animation: freeze, petrification,
// sleep, paralysis and hypnosis restart the sprite or let go of a held object, mini shrinks the
// object, chaining and dash stop their animation when they end.
#include <cstdint>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_status_effects.h"
#include "overlays/field/render/field_frame_quad_calls.h"

namespace {

// Each handler gets the actor and whether its status is set, and combines a few shared steps:
// start or stop the animation in the object's body slot, restart its sprite, release what it
// holds. The status update can call a handler again while the status lasts, so handlers must bear
// repetition. Sprite and body animation are separate: the first lives in the actor, the second in
// slot 64 plus the object's number.
constexpr std::int32_t k_body_slot = 64;
constexpr std::uint32_t k_petrified = 1u << 18;
constexpr std::uint8_t k_frozen_presence = 254;
constexpr std::uint8_t k_sleep_sprite = 27;
constexpr std::uint8_t k_stone_sprite = 20;
constexpr std::uint8_t k_small_scale = 32;
constexpr std::uint8_t k_normal_scale = 64;
// Builtin body animations of the handlers.
constexpr std::int32_t k_chaining_body = 14;
constexpr std::int32_t k_dash_body = 25;
constexpr std::int32_t k_freeze_body = 12;
constexpr std::int32_t k_thaw_body = 13;
constexpr std::int32_t k_hypnosis_body = 10;
constexpr std::int32_t k_paralysis_body = 7;
constexpr std::int32_t k_stone_end_body = 145;
constexpr std::int32_t k_sleep_body = 9;

std::int32_t object_of(const FieldActor* actor) { return actor->object_index % field_actor_count; }

void body_animation(const FieldActor* actor, std::int32_t animation) {
    const std::int32_t object = object_of(actor);
    field_start_builtin_animation(object, k_body_slot + object, animation);
    field_start_actor_animation(k_body_slot + object, 0, nullptr);
}

void stop_body(const FieldActor* actor) {
    FieldActorSlot& body = g_field_actor_slots[k_body_slot + object_of(actor)];
    body.active = 0;
    body.track_mask = 0;
}

void restart_sprite(FieldActor* actor, std::uint8_t animation) {
    // Bit 7 carries the facing and is kept, so the object does not turn round when its sprite
    // changes; the low seven bits take the new number.
    actor->animation = static_cast<std::uint8_t>((actor->animation & 0x80) | animation);
    actor->animation_state = 1;
    actor->animation_frame = 0;
    actor->animation_active = 1;
    g_field_object_states[object_of(actor)].movement &= ~field_movement_sequence;
    field_restart_actor_animation(actor);
}

// A grab lets go: the object this one holds is no longer marked as held. The Japanese disc's field
// keeps the mark.
void free_held_object(const FieldActor* actor) {
    if (SOV_JP) return;
    const FieldObjectState& s = g_field_object_states[object_of(actor)];
    // The linked index is used only while the contact bit says that a link exists.
    if (!(s.contact & field_contact_linked)) return;
    g_field_object_states[s.linked_object_index % field_actor_count].flags &= ~field_flag_held_by_grab;
}

}  // namespace

void field_handle_object_chaining(FieldActor* actor, std::int32_t is_set) {
    if (is_set) body_animation(actor, k_chaining_body);
    else stop_body(actor);
}

void field_handle_object_dash(FieldActor* actor, std::int32_t is_set) {
    if (is_set) body_animation(actor, k_dash_body);
    else stop_body(actor);
}

void field_handle_object_freeze(FieldActor* actor, std::int32_t is_set) {
    if (is_set) {
        body_animation(actor, k_freeze_body);
        // Presence keeps this value until the status is cleared; the other branch sets it back to
        // 0 as the thaw animation starts.
        actor->presence = k_frozen_presence;
        free_held_object(actor);
    } else {
        body_animation(actor, k_thaw_body);
        actor->presence = 0;
    }
}

void field_handle_object_hypnosis(FieldActor* actor, std::int32_t is_set) {
    // Only the onset is acted on; nothing is undone here when the status ends.
    if (!is_set) return;
    restart_sprite(actor, 0);
    body_animation(actor, k_hypnosis_body);
}

// The flag is ignored, so the held object is released both when the status is set and when it is
// cleared.
void field_handle_object_knocked_out(FieldActor* actor, std::int32_t) { free_held_object(actor); }

void field_handle_object_mini(FieldActor* actor, std::int32_t is_set) {
    FieldObjectPart& part = g_field_object_parts[object_of(actor)];
    const std::uint8_t scale = is_set ? k_small_scale : k_normal_scale;
    // The horizontal scale sits in bits 16 to 23 and the other bits must stay: 0x00401234 becomes
    // 0x00201234. Both scales change together, which keeps the proportions, and as the values are
    // absolute, a repeated call does not shrink the object further.
    part.appearance = (part.appearance & ~(0xFFu << 16)) | (std::uint32_t{scale} << 16);  // scale_xz
    part.scale_y = scale;
}

void field_handle_object_paralysis(FieldActor* actor, std::int32_t is_set) {
    if (!is_set) return;
    restart_sprite(actor, 0);
    body_animation(actor, k_paralysis_body);
    free_held_object(actor);
}

void field_handle_object_petrification(FieldActor* actor, std::int32_t is_set) {
    if (is_set) {
        restart_sprite(actor, k_stone_sprite);
        actor->control |= field_control_play_once | k_petrified;
        free_held_object(actor);
    } else {
        // Sprite 0 replaces the stone sprite before the closing body animation starts.
        restart_sprite(actor, 0);
        body_animation(actor, k_stone_end_body);
        actor->control &= ~k_petrified;
    }
}

void field_handle_object_sleep(FieldActor* actor, std::int32_t is_set) {
    if (!is_set) return;
    body_animation(actor, k_sleep_body);
    // The facing bit is masked out of the comparison. An object already in the sleep sprite keeps
    // its place in it, so a repeated call does not start it over.
    if ((actor->animation & 0x7F) != k_sleep_sprite) {
        restart_sprite(actor, k_sleep_sprite);
        actor->control |= field_control_play_once;
    }
    // Runs whether or not the sprite was restarted, so an object already in the sleep sprite lets
    // go too.
    free_held_object(actor);
}
