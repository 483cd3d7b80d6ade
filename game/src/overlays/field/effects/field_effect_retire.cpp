// Ending an effect: its slot's counters, the follow-up effects it leaves where it ends, the objects it
// hid or carried, and its link in a trail chain. Also the pool's liveness queries.
#include <algorithm>
#include <cstdint>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_effects.h"

namespace {

constexpr std::int32_t k_no_target = 255;
constexpr std::int32_t k_spawn_point_placement = 53;
// Commands of an actor that stays absent when its animation gives it back.
constexpr std::int16_t k_command_vanish = 0x90;
constexpr std::int16_t k_command_vanish_quiet = 0x94;

void show_object(std::int32_t object, std::uint8_t slot_index) {
    FieldObjectState* state = sov_native_field_object_state_for_write(object);
    if (((state->contact >> 16) & 0xFF) != slot_index) return;
    FieldActor* actor = sov_native_field_actor_for_write(object);
    const bool stays_away = (actor->command == k_command_vanish || actor->command == k_command_vanish_quiet) &&
                            !(state->flags & (1u << 9));
    actor->presence = stays_away ? 254 : 0;
    sov_native_field_actor_commit(object, actor);
    state->contact &= ~field_contact_animation_hidden;
    sov_native_field_object_state_commit(object, state);
}

void put_down(std::int32_t object, const FieldMotionRecord& e) {
    FieldActor* actor = sov_native_field_actor_for_write(object);
    actor->x = e.x;
    actor->y = 0;
    actor->z = e.z;
    actor->animation = static_cast<std::uint8_t>((actor->animation & 0x7F) | (e.facing_or_reward_kind & 0x80));
    sov_native_field_actor_commit(object, actor);
}

void spawn_follow_ups(FieldActorSlot* slot, FieldMotionRecord* e, FieldObjectPart* p) {
    const std::uint32_t mask = p->appearance >> 28;
    for (std::int32_t i = 0; i < 4; ++i) {
        if (!(mask & (1u << i))) continue;
        g_field_effect_spawn_point = VECTOR{e->x, e->y, e->z, 0};
        g_field_spawn_ground_point = 0;
        const std::int32_t child = (p->spawn_flags >> (4 * i)) & 15;
        // A follow-up part the animation lacks is left out.
        if (child >= slot->part_count) {
            static bool noted = false;
            sov_native_note_once(noted, "streamed animation: a follow-up names a part the slot lacks");
            continue;
        }
        const FieldObjectPart& child_part = slot->parts[child];
        const std::int32_t count =
            field_effect_placement_kind(child_part) == k_spawn_point_placement ? std::max<std::int32_t>(child_part.effect_count, 1) : 1;
        for (std::int32_t n = 0; n < count; ++n) {
            const std::int32_t index = field_spawn_actor_effect(slot, child, 0);
            // Nothing frees a record while the follow-ups are made: once the pool is full, the
            // rest of a count the image may set to thousands would only fail one by one.
            if (index < 0 && !field_effect_pool_has_room()) return;
            if (index < 0) continue;
            FieldMotionRecord& spawned = g_field_effect_records[index];
            // Aimed with the retiring part's fields, so a burst flies at what its parent was after.
            if (field_effect_motion_kind(spawned) == 0 && field_effect_position_source(spawned) != 0)
                field_face_effect_target(&spawned, p);
        }
    }
}

}  // namespace

void field_retire_effect(FieldMotionRecord* e, FieldObjectPart* p) {
    FieldActorSlot* slot = &g_field_actor_slots[e->owner_slot];
    g_field_track_index = e->track_index;
    slot->active_counts[e->track_index][p->part_index] -= 1;
    field_dispatch_actor_audio_event(slot, 3, e->owner_part);
    if (p->appearance >> 28) {
        // Live while its children are made, so none of them takes this record.
        e->state = std::min<std::uint8_t>(e->height_or_retired_state, field_effect_hidden);
        spawn_follow_ups(slot, e, p);
    }
    e->state = field_effect_free;

    const auto* def = static_cast<const FieldAnimationDef*>(slot->animation);
    const std::uint32_t sync = def->sync_flags, parts = def->sync_parts;
    const std::int32_t target = slot->targets[e->track_index];
    const std::int32_t owner = slot->owner_object_index;
    if ((sync & 0x14) == 0x14 && static_cast<std::int32_t>(parts >> 13) == e->owner_part && target != k_no_target)
        show_object(target, slot->slot_index);
    if ((sync & 0xA) == 0xA && static_cast<std::int32_t>((parts >> 10) & 7) == e->owner_part)
        show_object(owner, slot->slot_index);

    if (static_cast<std::int32_t>(parts & 31) - 1 == e->owner_part) put_down(owner, *e);
    if (static_cast<std::int32_t>((parts >> 5) & 31) - 1 == e->owner_part && target != k_no_target) put_down(target, *e);

    if (e->height_or_retired_state == field_effect_trail_segment && e->next_effect_index != 255)
        g_field_effect_records[e->next_effect_index].previous_effect_index = 255;
}

std::int32_t field_actor_has_live_effects(std::int32_t slot_index) {
    for (const FieldMotionRecord& r : g_field_effect_records)
        if (r.state != field_effect_free && r.owner_slot == slot_index) return 1;
    return 0;
}

void field_release_actor_if_no_effects(FieldMotionRecord* effect) {
    if (field_actor_has_live_effects(effect->owner_slot)) return;
    FieldActorSlot& slot = g_field_actor_slots[effect->owner_slot];
    slot.active = 0;
    slot.track_mask = 0;
    slot.pending_track_mask = 0;
}
