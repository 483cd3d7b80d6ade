// The animation slots' life: free-slot searches, builtin and streamed starts, the per-frame poll of
// the streamed reads, stopping a slot (undoing what it changed in the world) and the bindings'
// release.
#include <algorithm>

#include "cd/cd_queue.h"
#include "core/unit.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/render/field_draw_state.h"

namespace {

// Tells a streamed slot from a builtin one: stopping a streamed slot also releases its owner's
// binding.
constexpr std::uint32_t k_streamed = 0x01;
constexpr std::uint32_t k_start_flags = 0x1E;
constexpr std::uint16_t k_camera_offsets = 0x1000;
constexpr std::uint16_t k_alternates = 0x0800;
constexpr std::uint16_t k_extension = 0x8000;
// The masked flags must equal 0x400 exactly, so 0x400 with any of bits 4 to 7 set does not count
// as a colour scale.
constexpr std::uint16_t k_tint_mask = 0x4F0;
constexpr std::uint16_t k_tint_scale = 0x400;
constexpr std::uint16_t k_sync_hide_owner = 1u << 1;
constexpr std::uint16_t k_sync_hide_targets = 1u << 2;
constexpr std::uint32_t k_knocked_down_flag = 1u << 9;
/// Builtin animation 33 (the chain break) runs on unless stopped by force.
constexpr std::uint32_t k_chain_break_animation = 33;
constexpr std::uint8_t k_no_curve = 255;
constexpr std::uint8_t k_no_target = 255;
constexpr std::int16_t k_neutral_color = 256;
constexpr std::uint32_t k_builtin_entry_bytes = 16;
// One index byte each for ids 2 to 255, with the definitions right behind them.
constexpr std::uint32_t k_definition_indices = 254;

// The status word holds flags in bits 0 to 7, the hiding objects in bits 8 to 15 and the animation
// id in the upper half: 0x0021001E is animation 33 with flags 0x1E, hiding nothing.
std::uint32_t slot_flags(const FieldActorSlot& slot) { return slot.status & 0xFF; }
std::uint32_t hiding_objects(const FieldActorSlot& slot) { return (slot.status >> 8) & 0xFF; }
std::uint32_t animation_id(const FieldActorSlot& slot) { return slot.status >> 16; }
void set_hiding_objects(FieldActorSlot& slot, std::uint32_t value) { slot.status = (slot.status & ~0xFF00u) | (value << 8); }

// An inactive slot can still be spoken for: field_execute_actor_sequence clears the loaded slot's
// active flag while the binding stays in state 2. Without this test a search could hand that slot
// to someone else.
bool held_by_binding(std::int32_t slot) {
    for (const FieldActorBinding& b : g_field_actor_bindings)
        if (b.state != 0 && b.slot == slot) return true;
    return false;
}

std::int32_t free_pool_slot(void) {
    for (std::int32_t i = 0; i < field_slot_pool_size; ++i)
        if (g_field_actor_slots[i].active == 0 && !held_by_binding(i)) return i;
    return -1;
}

std::uint8_t object_action(std::int32_t object) {
    return object >= 0 && object < field_actor_count ? g_field_object_states[object].action : 0;
}

// Sets presence to 0, not to the 255 that defeated objects end with and field_update_object_tints
// skips, and clears the animation-hidden bit.
void hide_actor(std::int32_t object) {
    if (object < 0 || object >= field_actor_count) return;
    g_field_actors[object].presence = 0;
    g_field_object_states[object].contact &= ~field_contact_animation_hidden;
}

/// What a definition changed in the world, put back when its slot stops.
void undo_definition(const FieldActorSlot& slot, const FieldAnimationDef& def) {
    if (def.flags & k_camera_offsets) g_field_camera_offset_x = g_field_camera_offset_y = g_field_camera_offset_z = 0;
    const std::int32_t owner = slot.owner_object_index;
    if ((def.sync_flags & k_sync_hide_owner) && owner < field_actor_count) {
        const std::int16_t command = g_field_actors[owner].command;
        const bool defeated = command == FIELD_ACTOR_COMMAND_DEFEATED || command == FIELD_ACTOR_COMMAND_DEFEAT_END;
        // A defeated owner keeps its presence unless it was only knocked down. The hidden bit goes
        // in either case, because start_defeat_animation does nothing but wait while it is set.
        if (!defeated || (g_field_object_states[owner].flags & k_knocked_down_flag)) g_field_actors[owner].presence = 0;
        g_field_object_states[owner].contact &= ~field_contact_animation_hidden;
    }
    if (def.sync_flags & k_sync_hide_targets)
        for (std::int32_t t = 0; t < slot.target_count && t < 9; ++t)
            if (slot.targets[t] != k_no_target) hide_actor(slot.targets[t]);
    if ((def.flags & k_tint_mask) == k_tint_scale)
        g_field_color_scale[0] = g_field_color_scale[1] = g_field_color_scale[2] = k_neutral_color;
    ControllerPortState* ports = sov_input_ports();
    // A curve number of 255 means the definition did not drive that motor, so it is left as it is;
    // otherwise it is switched off on both ports.
    if (def.vibration_curves[1] != k_no_curve)
        for (int p = 0; p < 2; ++p) ports[p].actuator_control &= static_cast<std::uint16_t>(~controller_large_motor_mask);
    if (def.vibration_curves[0] != k_no_curve)
        for (int p = 0; p < 2; ++p) ports[p].small_motor_command = 0;
}

// Last step of a streamed start. With parts unpacked the slot gets its owner and the binding
// enters state 2, which the sequence code waits for at position 1. Without parts everything is
// given back.
void unpack_binding(FieldActorBinding& binding) {
    binding.load_id = 0;
    FieldActorSlot* slot = field_binding_slot(binding);
    if (slot != nullptr) {
        field_unpack_actor_resource(binding.owner, slot);
        if (slot->part_count != 0) {
            slot->owner_object_index = static_cast<std::uint8_t>(binding.owner);
            slot->status |= k_streamed;
            binding.state = 2;
            return;
        }
        // Must come before the release below, which leaves a binding alone while its slot is
        // active.
        slot->active = 0;
    }
    field_release_actor_binding(binding.owner);
}

}  // namespace

std::int32_t field_find_free_actor_slot(std::int32_t binding_index, std::int32_t require_idle) {
    // With require_idle set, an object whose binding is in use gets -1 even when slots are free.
    if (require_idle != 0 && field_object_binding(binding_index).state != 0) return -1;
    return free_pool_slot();
}

std::int32_t field_count_free_actor_slots(std::int32_t) {
    std::int32_t count = 0;
    // Counts by the active flag alone, so an inactive slot held by a binding is included although
    // field_find_free_actor_slot passes it over.
    for (std::int32_t i = 0; i < field_slot_pool_size; ++i) count += g_field_actor_slots[i].active == 0;
    return count;
}

std::int32_t field_object_has_active_actor_tracks(std::int32_t object_index) {
    for (std::int32_t i = 0; i < field_slot_pool_size; ++i) {
        const FieldActorSlot& slot = g_field_actor_slots[i];
        // Looks at the track mask and not at the active flag; field_stop_actor_slot zeroes the
        // mask, which takes a stopped slot out of this test.
        if (slot.owner_object_index == object_index && slot.track_mask != 0) return 1;
    }
    return 0;
}

// Fills a slot from the table entry of the given id and returns 1. For an id that starts nothing
// it returns 0 and sets the part count to 0. It accepts all 80 slots, so callers can use those
// beyond the pool of 48, which the searches do not hand out.
std::int32_t field_start_builtin_animation(std::int32_t object_index, std::int32_t slot_index, std::int32_t animation_id) {
    if (slot_index < 0 || slot_index >= field_slot_count) return 0;
    FieldActorSlot& slot = g_field_actor_slots[slot_index];
    std::uint8_t* table = g_field_builtin_animations;
    // Ids past the table's 255 entries (and a table not bound yet) start nothing, as id 0 does.
    if (animation_id <= 0 || animation_id > 255 || table == nullptr) {
        slot.part_count = 0;
        return 0;
    }
    // An entry holds 16-bit offsets from the table's start to the parts, curves and curve
    // segments, then the duration at 6 and the part count at 8.
    const std::uint8_t* entry = table + k_builtin_entry_bytes * animation_id;
    if (entry[8] == 0) {
        slot.part_count = 0;
        return 0;
    }
    set_hiding_objects(slot, 0);
    slot.active = 1;
    field_bind_slot_parts(&slot, reinterpret_cast<FieldObjectPart*>(table + field_u16_at(entry)), entry[8]);
    slot.curves = table + field_u16_at(entry + 2);
    slot.curve_segments = reinterpret_cast<std::uint16_t*>(table + field_u16_at(entry + 4));
    // The tracks read as far as the table's image global goes.
    const std::size_t curve_bytes = sov_unit_host_bytes_left(slot.curves);
    const std::size_t segment_bytes = sov_unit_host_bytes_left(slot.curve_segments);
    // Bounds count as known only if both extents could be found. The counts below are capped to
    // what their 8-bit and 16-bit fields can hold.
    slot.bounds_known = curve_bytes != 0 && segment_bytes != 0 ? 1 : 0;
    slot.curve_count = static_cast<std::uint8_t>(std::min<std::size_t>(curve_bytes / sizeof(FieldParameterCurve), 0xFF));
    slot.segment_count = static_cast<std::uint16_t>(std::min<std::size_t>(segment_bytes / 2, 0xFFFF));
    // A slot last used for a streamed animation still has that bit; left on, stopping this one
    // would release the owner's binding.
    const std::uint32_t flags = (slot_flags(slot) | k_start_flags) & ~k_streamed;
    slot.status = (slot.status & 0xFF00u) | flags | (static_cast<std::uint32_t>(animation_id) << 16);
    const std::uint32_t definitions = field_u32_at(table + 8);
    // Two steps lead to the definition: id 33 reads index byte 31, and an index of 5 then selects
    // the sixth definition behind the 254 index bytes.
    const std::uint8_t index = table[definitions + animation_id - 2];
    auto* def = reinterpret_cast<FieldAnimationDef*>(table + definitions + k_definition_indices +
                                                     sizeof(FieldAnimationDef) * index);
    slot.animation = def;
    slot.duration = (def->flags & k_extension) ? def->duration : field_u16_at(entry + 6);
    slot.track_interval = 0;
    // Builtin definitions never play their alternates: the flag is cleared in the table itself.
    def->flags &= static_cast<std::uint16_t>(~k_alternates);
    slot.animation_index = 0;
    slot.sequence_active = 0;
    slot.owner_object_index = static_cast<std::uint8_t>(object_index);
    slot.hit_reaction = object_action(object_index);
    return 1;
}

// Reserves a slot and queues the read; nothing plays yet. The binding goes from 0 to 1 here, and
// field_poll_streamed_animations takes it to 2 once the data is in. Returns 0 when a party reload
// is pending, the binding is busy, no slot is free or the read is refused.
std::int32_t field_start_streamed_animation(std::int32_t owner, std::int32_t animation) {
    FieldActorBinding& binding = field_object_binding(owner);
    if (field_party_reload_pending() != 0 || binding.state != 0) return 0;
    const std::int32_t index = free_pool_slot();
    if (index < 0) return 0;
    // Set before the request, but harmless if that is refused: the poll looks only at bindings in
    // state 1.
    binding.load_id = field_streamed_resource_base + animation;
    if (field_request_resource_read(binding.load_id) != 0) return 0;
    FieldActorSlot& slot = g_field_actor_slots[index];
    // Marking the slot active now keeps it reserved while the read runs.
    slot.active = 1;
    set_hiding_objects(slot, 0);
    slot.target_count = 0;
    slot.track_mask = 0;
    slot.pending_track_mask = 0;
    slot.status |= k_start_flags;
    slot.hit_reaction = object_action(owner);
    binding.slot = index;
    binding.state = 1;
    binding.resource_id = animation;
    binding.owner = owner;
    return 1;
}

// Unpacks at most one finished binding per call. The next read is issued only when nothing was
// ready and the current one is no longer in flight.
void field_poll_streamed_animations(void) {
    FieldActorBinding* ready = nullptr;
    bool read_in_flight = false;
    for (FieldActorBinding& b : g_field_actor_bindings) {
        if (b.state != 1 || b.load_id != g_field_loading_resource) continue;
        if (cdrom_can_queue_resource(b.load_id & 0xFFFF) == 0) read_in_flight = true;
        else if (ready == nullptr) ready = &b;
    }
    if (ready != nullptr) unpack_binding(*ready);
    else if (!read_in_flight) field_issue_next_resource_read();
}

void field_release_actor_binding(std::int32_t owner) {
    const std::int32_t tag = field_owner_tag(owner);
    FieldActorBinding& binding = g_field_actor_bindings[tag];
    // The binding is found by the owner's tag, so it may currently serve a different owner, whose
    // resources must stay.
    if (binding.owner != owner) return;
    const FieldActorSlot* slot = field_binding_slot(binding);
    // The slot may still be reading the resources freed below, so callers clear its active flag
    // first.
    if (slot != nullptr && slot->active != 0) return;
    field_release_sfx_group(owner);
    binding.state = 0;
    field_free_owner_resources(tag);
}

// Track masks and effects are cleared even for a slot that is already inactive; the rest applies
// to an active one. Without force, a slot hiding objects is left untouched, and so is builtin
// animation 33, while a streamed animation of the same number is stopped.
void field_stop_actor_slot(FieldActor*, FieldActorSlot* slot, std::int32_t force) {
    if (force == 0 &&
        (hiding_objects(*slot) != 0 || (animation_id(*slot) == k_chain_break_animation && !(slot_flags(*slot) & k_streamed))))
        return;
    slot->track_mask = 0;
    slot->pending_track_mask = 0;
    field_clear_actor_effects(slot);
    if (slot->active == 0) return;
    const auto* def = static_cast<const FieldAnimationDef*>(slot->animation);
    // A streamed slot still waiting for its resource has no definition yet.
    if (def != nullptr) undo_definition(*slot, *def);
    // Has to precede the releases below, which do nothing while the slot is active.
    slot->active = 0;
    if (def != nullptr && (def->flags & k_alternates)) {
        field_release_actor_binding(slot->owner_object_index);
        slot->sequence_active = 0;
    } else if (slot_flags(*slot) & k_streamed) {
        field_release_actor_binding(slot->owner_object_index);
    }
}

void field_stop_actor_animations_for_object(FieldActor* actor, std::int32_t force) {
    for (std::int32_t i = 0; i < field_slot_pool_size; ++i)
        if (g_field_actor_slots[i].owner_object_index == actor->object_index)
            field_stop_actor_slot(actor, &g_field_actor_slots[i], force);
    // The sound group goes even if a slot was left playing because force was 0.
    field_release_sfx_group(actor->object_index);
}
