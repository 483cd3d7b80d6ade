// Once per frame per object: a change of the status bits becomes an animation of the object's body
// slot or a call of its handler, one bit per frame, and the actor takes its tint (red for a frame
// after a hit).
#include "overlays/field/effects/field_status_effects.h"

#include <cstdint>
#include <cstring>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/script/field_runtime.h"

namespace {

// An object's flags hold the statuses it has now, and previous_flags those already dealt with.
// While the body slot is active, an update only checks whether its animation must be cut; once the
// slot is idle, the highest status with an entry in the handler table gets its turn and is copied
// into previous_flags. The tint is set last, on every update.
constexpr std::int32_t k_body_slot = 64;
// Any of these statuses (bits 2, 5-9, 13) stops a dash or a chain.
constexpr std::uint32_t k_stops_dash = 0x23E4;
constexpr std::uint32_t k_hit = 1u << 28;
constexpr std::uint8_t k_hit_tint = 32;
// 255 is tested as "no handling" before the comparison with the last animation, so the animations
// that can start are 0 to 254.
constexpr std::uintptr_t k_no_handling = 255;
constexpr std::uintptr_t k_last_animation = 255;

// Builtin body animations 5 to 12 and the status bits they show.
constexpr std::int8_t k_status_of_animation[8] = {0, 1, 2, 3, 6, 5, 4, 7};

// Copying the bytes gives the entry as a plain number whichever member was stored, so small
// animation numbers can be told from handler addresses.
std::uintptr_t entry_word(const FieldObjectFlagHandler& h) {
    std::uintptr_t word = 0;
    static_assert(sizeof word == sizeof h);
    std::memcpy(&word, &h, sizeof word);
    return word;
}

// Zero is answered separately because __builtin_clz is undefined for it. 0x2400 gives 13.
std::int32_t highest_bit(std::uint32_t bits) { return bits == 0 ? -1 : 31 - __builtin_clz(bits); }

void stop_body(FieldActorSlot& body) {
    body.active = 0;
    body.track_mask = 0;
    field_clear_actor_effects(&body);
}

// A status animation still plays: cut it when the status it shows has ended.
void end_playing_status(std::int32_t index, FieldObjectState& s, FieldActorSlot& body) {
    const std::uint32_t f = s.flags;
    auto previous = static_cast<std::uint32_t>(s.previous_flags);
    if ((previous & field_flag_chaining) && !(f & field_flag_chaining)) {
        stop_body(body);
        // Recording the end here means that this bit no longer counts as a change on the next
        // update.
        s.previous_flags = static_cast<std::int32_t>(previous & ~field_flag_chaining);
        return;
    }
    if ((previous & field_flag_dash) && !(f & field_flag_dash)) {
        stop_body(body);
        s.previous_flags = static_cast<std::int32_t>(previous & ~field_flag_dash);
        return;
    }
    // Only the end of the status being shown cuts the animation. Its bit stays in previous_flags,
    // so handle_next_status still finds it once the slot is idle and can tell the handler.
    const std::int32_t ended = highest_bit(previous & ~f & 0xFFFF);
    if (ended < 0 || ended != field_status_of_body_animation(body.status >> 16)) return;
    stop_body(body);
    // An object the animation hid comes back.
    if ((s.contact & field_contact_animation_hidden) &&
        static_cast<std::int32_t>((s.contact >> 16) & 0xFF) == k_body_slot + index) {
        g_field_actors[index].presence = 0;
        s.contact &= ~field_contact_animation_hidden;
    }
}

void handle_next_status(std::int32_t index, FieldObjectState& s) {
    const std::uint32_t f = s.flags;
    const std::uint32_t both = f | static_cast<std::uint32_t>(s.previous_flags);
    // Ended statuses count as well as current ones. A lasting status is taken again whenever the
    // slot is idle, which repeats its animation, and lower bits wait as long as a higher handled
    // one is set.
    for (std::int32_t i = 15; i >= 0; --i) {
        if (!(both & (1u << i))) continue;
        const std::uintptr_t entry = entry_word(g_field_object_flag_handlers[i]);
        if (entry == k_no_handling) continue;
        const std::uint32_t bit = 1u << i;
        if (entry > k_last_animation) {
            g_field_object_flag_handlers[i].function(&g_field_actors[index], static_cast<std::int32_t>(f & bit));
        } else if (f & bit) {
            field_start_builtin_animation(index, k_body_slot + index, static_cast<std::int32_t>(entry));
            field_start_actor_animation(k_body_slot + index, 0, nullptr);
        }
        // Copies just this bit from flags. For an ended status with a plain animation entry, this
        // is all that happens.
        s.previous_flags = static_cast<std::int32_t>((static_cast<std::uint32_t>(s.previous_flags) & ~bit) | (f & bit));
        return;
    }
}

}  // namespace

std::int32_t field_status_of_body_animation(std::uint32_t animation) {
    return animation >= 5 && animation <= 12 ? k_status_of_animation[animation - 5] : -1;
}

void field_update_object_effects(std::int32_t index) {
    if (index < 0 || index >= field_actor_count) return;
    FieldObjectState& s = g_field_object_states[index];
    // Cleared before the comparison below, so a running dash or chain can be cut in this same
    // update.
    if (s.flags & k_stops_dash) s.flags &= ~(field_flag_dash | field_flag_chaining);
    if ((s.flags | static_cast<std::uint32_t>(s.previous_flags)) != 0) {
        FieldActorSlot& body = g_field_actor_slots[k_body_slot + index];
        if (body.active) end_playing_status(index, s, body);
        else handle_next_status(index, s);
    }

    FieldActor& a = g_field_actors[index];
    if (s.flags & k_hit) {
        // The flag is used up here, so the next update without a new hit restores the part's own
        // colours. Red is left as it was; lowering green and blue alone makes the tint.
        s.flags &= ~k_hit;
        a.tint_green = a.tint_blue = k_hit_tint;
    } else {
        const FieldObjectPart& part = g_field_object_parts[index];
        a.tint_red = part.tint_red, a.tint_green = part.tint_green, a.tint_blue = part.tint_blue;
    }
}

void field_update_spawned_actor(FieldActor* actor) {
    // Set before the record runs, so that code reached from it can find its actor.
    g_field_updating_actor = actor;
    field_update_actor_record(g_field_object_states[actor->object_index % field_actor_count].key);
}
