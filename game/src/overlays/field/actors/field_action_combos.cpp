// The recovery window in which two heroes' held actions combine into one ability, and the bound
// start of an action animation on the object's streamed binding.
#include <algorithm>

#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/render/field_frame_quad_calls.h"

namespace {

constexpr std::int32_t k_layers = 1 << 10;
constexpr std::int32_t k_layered = 1 << 14;
constexpr std::int32_t k_loaded = 2;
constexpr int k_slot_count = 80;

// The remainder keeps the index inside the actor arrays.
std::int32_t object_of(const FieldActor& a) { return a.object_index % field_actor_count; }

// Abilities that stay the object's current action once combined.
bool kept_as_action(std::int32_t ability) {
    switch (ability) {
    case 52:
    case 62:
    case 69:
    case 78:
    case 79:
    case 80:
    case 81: return true;
    default: return false;
    }
}

// The slot goes into bits 8 to 15 of contact, and the other bits stay: contact 0x02000401 with
// slot 0x2A becomes 0x02002A01. A slot of -1 is stored as 0xFF.
void record_animation_actor(std::int32_t object, std::int32_t slot) {
    FieldObjectState& s = g_field_object_states[object % field_actor_count];
    s.contact = (s.contact & ~0xFF00u) | ((static_cast<std::uint32_t>(slot) & 0xFF) << 8);
}

void fire_combination(FieldActor& a, std::int32_t ability) {
    const std::int32_t object = object_of(a);
    FieldObjectState& s = g_field_object_states[object];
    FieldActionSlot combined{};
    combined.command = static_cast<std::uint16_t>(ability);
    // Abilities from 82 up skip the parameter table. Their animation stays 0, so no builtin
    // animation is started for them below.
    if (ability < 82) {
        combined.animation = g_field_action_animation_parameters[ability][0];
        combined.parameter = g_field_action_animation_parameters[ability][1];
    }
    if (kept_as_action(ability)) s.action = static_cast<std::uint8_t>(ability);
    if (combined.animation != 0) {
        const std::int32_t slot = field_find_free_actor_slot(object, 0);
        field_start_builtin_animation(object, slot, combined.animation);
        record_animation_actor(object, slot);
    }
    field_apply_action_animation(&a, &s, &combined);
    // A zero timer closes the window, so the same held buttons can't fire the combination again on
    // the next call.
    g_field_player_records[object].combo_timer = 0;
    field_command_history_clear(object);
    field_release_object_link(&a);
    // The top byte of contact is the target count, limited to the size of the target array. It is
    // cleared only after the loop has taken the targeted mark off each valid target.
    const std::uint32_t count = std::min<std::uint32_t>(s.contact >> 24, sizeof s.targets);
    for (std::uint32_t k = 0; k < count; ++k)
        if (s.targets[k] < field_actor_count) g_field_object_states[s.targets[k]].contact &= ~field_contact_targeted;
    s.contact &= 0x00FFFFFFu;
}

}  // namespace

// While the timer runs, each call tries the pair of held actions 0 and 1. A combination replaces
// the normal action update for that call; otherwise the timer drops by one and the update runs, so
// a timer of 3 gives three tries.
void field_update_combined_ability(FieldActor* actor) {
    FieldActor& a = *actor;
    const std::int32_t object = object_of(a);
    if (object <= 1) {
        FieldPlayerRecord& record = g_field_player_records[object];
        if (record.character_kind == 0 && record.combo_timer != 0) {
            if (field_get_held_action_buttons(object, 0, actor) && field_get_held_action_buttons(object, 1, actor)) {
                // A resource index outside the action rows falls back to row 0.
                const FieldActionSlot* row = g_field_resource_actions[a.resource_index < field_action_row_count ? a.resource_index : 0];
                const std::int32_t ability = field_find_combined_ability(row[0].command, row[1].command);
                if (ability != 255) {
                    fire_combination(a, ability);
                    return;
                }
            }
            --record.combo_timer;
        }
    }
    field_update_actor_action(actor, 1);
}

std::int32_t field_start_bound_action_animation(std::int32_t object_index, std::int32_t target_count, const std::int32_t* targets,
                                                std::int32_t request) {
    const std::int32_t object = object_index % field_actor_count;
    // Objects from 2 up share the third binding, so the owner test below decides which of them may
    // use it: object 5 gets 0 unless it is the owner.
    const FieldActorBinding& binding = g_field_actor_bindings[std::min(object, 2)];
    if (binding.owner != object || binding.state != k_loaded || binding.slot < 0 || binding.slot >= k_slot_count) return 0;
    FieldActorSlot& slot = g_field_actor_slots[binding.slot];
    auto* animations = static_cast<FieldAnimationDef*>(slot.animations);
    if (!animations) return 0;
    std::int32_t chosen = 0;
    slot.animation_index = 0;
    slot.duration = animations[0].duration;
    // Bit 14 makes bits 12 and 13 count. With bit 10 they give the number of extra layers: 0x6400
    // plays animation 0 on the bound slot and animations 1 and 2 on copies. Without bit 10 they
    // choose one animation: 0x6000 plays number 2. If bit 14 is clear, animation 0 plays.
    if ((request & k_layered) && (request & k_layers)) {
        // Each extra layer plays on a copy of the bound slot, all started with the same targets.
        slot.sequence_active = 1;
        const std::int32_t extra = (request >> 12) & 3;
        for (std::int32_t k = 1; k <= extra; ++k) {
            const std::int32_t free = field_find_free_actor_slot(object, 0);
            // Running out of slots drops the remaining layers; those already started and the bound
            // slot still play.
            if (free < 0 || free >= k_slot_count) break;
            FieldActorSlot& copy = g_field_actor_slots[free];
            // The whole slot is copied first, since the copy would otherwise overwrite the layer's
            // own index, animation and flags set below.
            copy = slot;
            copy.slot_index = static_cast<std::uint8_t>(free);
            copy.animation_index = static_cast<std::uint8_t>(k);
            // Layers take the duration of animation 0, not their own, so they match the bound
            // slot.
            copy.duration = animations[0].duration;
            copy.track_interval = 0;
            copy.animation = &animations[k];
            copy.sequence_active = 1;
            copy.active = 1;
            field_start_actor_animation(free, target_count, targets);
        }
    } else if (request & k_layered) {
        chosen = (request >> 12) & 3;
        slot.animation_index = static_cast<std::uint8_t>(chosen);
        slot.duration = animations[chosen].duration;
    }
    // The bound slot is started last, after the copies were taken from it, and its number is then
    // recorded in the object's contact word.
    slot.track_interval = animations[chosen].track_interval;
    slot.animation = &animations[chosen];
    slot.active = 1;
    field_start_actor_animation(binding.slot, target_count, targets);
    record_animation_actor(object, binding.slot);
    return 1;
}
