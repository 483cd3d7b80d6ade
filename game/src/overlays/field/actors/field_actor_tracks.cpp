// Slot animations over target columns: each column has its own frame counter, so one definition
// can strike several targets one after another.
#include "overlays/field/actors/field_actor_tracks.h"

#include <algorithm>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

// Carries slot animations from start to wind-up. A start only arms the slot; the next per-frame
// update opens its columns, then advances effects, tests hits, spawns for each open column and
// either finalizes the slot or steps its counters. Column 0's counter alone decides when the
// animation ends. A zero `duration` in the slot marks it as idle, and `g_field_track_index` tells
// the called helpers which column they work on.
constexpr int k_slot_count = 80;
// The arrays have nine columns, but the track mask has 8 bits, so stepping and spawning reach only
// the first eight.
constexpr int k_columns = 9;
constexpr std::uint8_t k_no_target = 255;
constexpr std::uint32_t k_contact_hidden = 1;

FieldAnimationDef* definition(FieldActorSlot* slot) { return static_cast<FieldAnimationDef*>(slot->animation); }
std::uint32_t status_flags(const FieldActorSlot* slot) { return slot->status & 0xFF; }
std::uint32_t status_animation(const FieldActorSlot* slot) { return slot->status >> 16; }
// Bits 8 to 15 of `contact` hold the index of the slot animating this object; finalizing compares
// it with its own index before it releases anything.
std::uint32_t animation_actor(const FieldObjectState& s) { return (s.contact >> 8) & 0xFF; }

void show_again(FieldActor& actor, FieldObjectState& state) {
    actor.presence = 0;
    state.contact &= ~k_contact_hidden;
}

void retire_effects(FieldActorSlot* slot) { field_clear_actor_effects(slot); }

bool slot_uses_color_scale(const FieldActorSlot* slot) {
    const FieldAnimationDef* def = static_cast<const FieldAnimationDef*>(slot->animation);
    return slot->duration != 0 && def && (def->flags & (1u << 10)) != 0;
}

void step_columns(FieldActorSlot* slot) {
    for (int c = 0; c < 8; ++c)
        if (slot->track_mask & (1u << c)) ++slot->track_frames[c];
    ++slot->frame_counter;
    // Opens further columns one interval apart. With interval 6 and 3 targets, column 1 opens when
    // the counter reaches 6 and column 2 at 12. The counters were stepped above, so a new column
    // spends its first update at frame 0.
    if (slot->target_count && slot->track_interval && slot->frame_counter % slot->track_interval == 0) {
        const int q = slot->frame_counter / slot->track_interval;
        if (q < slot->target_count && q < 8) slot->track_mask |= static_cast<std::uint8_t>(1u << q);
    }
}

void collect_hits(FieldActorSlot* slot, const FieldAnimationDef* def) {
    // The mode must be exactly 2, so one with bit 7 set tests nothing until the next start clears
    // that bit.
    if (def->hit_test_mode != 2) return;
    const int h = def->hit_test_part;
    // A hit test on a part the animation lacks finds nothing.
    if (h >= slot->part_count) {
        static bool noted = false;
        sov_native_note_once(noted, "streamed animation: a hit test names a part the slot lacks");
        return;
    }
    const FieldObjectPart& part = slot->parts[h];
    const int first = part.start_frame;
    const int window = part.active_frames;
    // Both ends are excluded: start 10 with 5 active frames tests frames 11 to 14.
    auto in_window = [&](int t) { return first < t && t < first + window; };
    if (part.spawn_flags & (1u << 26)) {
        for (int c = 0; c < k_columns; ++c)
            if (in_window(slot->track_frames[c])) {
                g_field_track_index = c;
                field_collect_attack_sphere_hits(slot, h);
            }
    } else if (first == 255) {
        // A start frame of 255 means no delay, so the window counts from frame 0: 8 active frames
        // test frames 0 to 7.
        for (int c = 0; c < k_columns; ++c)
            if (slot->track_frames[c] < window) {
                g_field_track_index = c;
                field_collect_attack_sphere_hits(slot, h);
            }
    } else if (in_window(slot->track_frames[0])) {
        // Parts not marked per column are tested once, on column 0's time.
        g_field_track_index = 0;
        field_collect_attack_sphere_hits(slot, h);
    }
}

}  // namespace

// Clears counters and live counts but leaves the masks, targets and sound flags alone. Live
// effects should be cleared first, since their counts are forgotten here.
void field_reset_actor_track_state(FieldActorSlot* slot) {
    for (auto& f : slot->track_frames) f = 0;
    slot->frame_counter = 0;
    for (int i = 0; i < slot->part_count && i < field_slot_part_columns; ++i) {
        if (slot->parts) slot->parts[i].part_index = static_cast<std::uint8_t>(i);
        for (int c = 0; c < k_columns; ++c) {
            slot->active_counts[c][i] = 0;
            slot->track_counters[c][i] = 0;
        }
        slot->mesh_texture_frames[i] = 0;
    }
}

void field_bind_slot_parts(FieldActorSlot* slot, FieldObjectPart* parts, std::uint32_t count) {
    // The slot keeps the caller's pointer and writes into that array, so it must outlive the
    // slot's use of it.
    slot->parts = parts;
    slot->part_count = static_cast<std::uint8_t>(std::min<std::uint32_t>(count, field_slot_part_columns));
    for (int i = 0; i < slot->part_count; ++i) parts[i].part_index = static_cast<std::uint8_t>(i);
}

void field_start_actor_animation(std::int32_t slot_index, std::int32_t target_count, const std::int32_t* targets) {
    FieldActorSlot* slot = &g_field_actor_slots[slot_index];
    slot->sound_flags[0] = 0;
    slot->sound_flags[1] = 0;
    // A slot without parts isn't started; its earlier masks and targets stay as they were.
    if (slot->part_count == 0) return;
    definition(slot)->hit_test_mode &= 0x7F;
    slot->track_mask = 0;
    // Columns open in the next update, which turns this into the real mask.
    slot->pending_track_mask = 1;
    slot->targets[0] = 0;
    slot->target_count = static_cast<std::uint8_t>(target_count);
    slot->status &= ~0xFF00u;
    if (target_count == 0) {
        slot->target_count = 1;
        // An untargeted animation still runs one column, with 255 marking the missing target.
        slot->targets[0] = k_no_target;
    } else if (target_count < 0) {
        // The mask cleared above makes the finalizer treat the slot as over even though its
        // duration hasn't been reached.
        field_finalize_actor_animation(slot);
        return;
    } else {
        // The slot's lists hold nine columns; further targets have no place.
        for (int i = 0; i < target_count && i < k_columns; ++i) slot->targets[i] = static_cast<std::uint8_t>(targets[i]);
    }
    retire_effects(slot);
    field_reset_actor_track_state(slot);
    // The sound flags were cleared on entry, so the start event isn't blocked by the slot's
    // previous run.
    field_dispatch_actor_audio_event(slot, 1, 0);
    field_reset_actor_track_state(slot);
}

void field_update_actor_animations(void) {
    ControllerPortState* ports = sov_input_ports();
    // Only the low byte is cleared, because each running slot ORs its own value into it below.
    for (int p = 0; p < 2; ++p) ports[p].actuator_control &= 0xFF00;
    for (int s = 0; s < k_slot_count; ++s) {
        FieldActorSlot* slot = &g_field_actor_slots[s];
        if (slot->duration == 0) continue;
        const FieldAnimationDef* def = definition(slot);
        if (slot->pending_track_mask) {
            // Without an interval all columns open together: 3 targets give binary 111, and 9 are
            // cut to 0xFF by the cast. With one, only column 0 opens and `step_columns` adds the
            // rest.
            slot->track_mask = slot->track_interval ? 1 : static_cast<std::uint8_t>((1u << slot->target_count) - 1);
            slot->pending_track_mask = 0;
        }
        if (slot->track_mask == 0) {
            slot->sound_flags[0] &= ~1u;
            slot->sound_flags[1] &= ~1u;
            continue;
        }
        // Runs before the spawns, so effects spawned below are first advanced by this call in the
        // next update.
        field_advance_actor_effects(slot);
        collect_hits(slot, def);
        // Bit 15 enables the sound, the low byte is its frame and bits 8 to 14 the sequence
        // argument: 0x8C1E passes 12 at frame 30.
        if ((def->frame_sound & 0x8000) && slot->track_frames[0] == (def->frame_sound & 0xFF))
            field_control_sequence((def->frame_sound >> 8) & 0x7F, 0);
        if (slot->target_count == 0) {
            g_field_track_index = 0;
            field_update_actor_part_effects(slot);
        }
        for (int c = 0; c < slot->target_count && c < 8; ++c) {
            if (!(slot->track_mask & (1u << c))) continue;
            g_field_track_index = c;
            field_update_actor_part_effects(slot);
        }
        // The end is tested after spawning and before stepping, so frame `duration` itself still
        // spawns.
        if (!field_finalize_actor_animation(slot)) step_columns(slot);
        // The vibration curves below must read column 0, not the last column spawned.
        g_field_track_index = 0;
        if (def->vibration_curves[0] < 16) {
            const auto v = static_cast<std::uint8_t>(field_evaluate_parameter_track(slot, def->vibration_curves[0]));
            // This is an assignment, so the last slot with such a curve wins, while the other
            // motor's values are ORed together.
            for (int p = 0; p < 2; ++p) ports[p].small_motor_command = v;
        }
        if (def->vibration_curves[1] < 16) {
            const auto v = static_cast<std::uint16_t>(field_evaluate_parameter_track(slot, def->vibration_curves[1]) & 0xFF);
            for (int p = 0; p < 2; ++p) ports[p].actuator_control |= v;
        }
        // Bit 0 blocks a repeated sound within one frame only.
        slot->sound_flags[0] &= ~1u;
        slot->sound_flags[1] &= ~1u;
    }
}

std::int32_t field_advance_actor_tracks(FieldActorSlot* slot) {
    // A slot whose mask is still pending has `track_mask` 0, which the finalizer takes as ended,
    // so its columns must have been opened by an update first.
    const std::int32_t ended = field_finalize_actor_animation(slot);
    if (!ended) step_columns(slot);
    return ended;
}

// Winds the slot up when column 0 reaches the duration or the mask is already 0. Objects are
// released only if they still name this slot as their animator, so one taken over by another slot
// is left alone.
std::int32_t field_finalize_actor_animation(FieldActorSlot* slot) {
    const FieldAnimationDef* def = definition(slot);
    if (slot->track_frames[0] == def->duration) {
        // Looping animations rewind all columns and keep their mask, so no wind-up happens.
        if (def->sync_flags & (1u << 5)) {
            for (auto& f : slot->track_frames) f = 0;
            return 0;
        }
        slot->track_mask = 0;
    } else if (slot->track_mask != 0) {
        return 0;
    }
    slot->pending_track_mask = 0;
    const int owner = slot->owner_object_index;
    const std::uint32_t me = slot->slot_index;
    if ((def->sync_flags & (1u << 1)) && owner < field_actor_count) {
        FieldObjectState& state = g_field_object_states[owner];
        FieldActor& actor = g_field_actors[owner];
        if (animation_actor(state) == me) {
            const bool defeated = actor.command == 144 || actor.command == 148;
            // Under commands 144 and 148 the owner's presence is restored only if its state has
            // flag bit 9.
            if (!defeated || (state.flags & (1u << 9))) actor.presence = 0;
            state.contact &= ~k_contact_hidden;
        }
    }
    if (def->sync_flags & (1u << 2)) {
        for (int j = 0; j < slot->target_count && j < k_columns; ++j) {
            const int t = slot->targets[j];
            // Also skips the 255 that marks a missing target.
            if (t >= field_actor_count) continue;
            FieldObjectState& state = g_field_object_states[t];
            if ((state.contact & k_contact_hidden) && animation_actor(state) == me) show_again(g_field_actors[t], state);
        }
    }
    if (def->flags & (1u << 12)) {
        g_field_camera_offset_x = 0;
        g_field_camera_offset_y = 0;
        g_field_camera_offset_z = 0;
    }
    if (def->flags & (1u << 10)) {
        // The colour scale is shared, so it returns to 256 only when no other running slot uses
        // it.
        bool other = false;
        for (int s = 0; s < k_slot_count && !other; ++s)
            other = &g_field_actor_slots[s] != slot && slot_uses_color_scale(&g_field_actor_slots[s]);
        if (!other) g_field_color_scale[0] = g_field_color_scale[1] = g_field_color_scale[2] = 256;
    }
    if (!((status_flags(slot) & 1) == 0 && status_animation(slot) == 12)) retire_effects(slot);
    slot->duration = 0;
    // Clearing `active` before the loop below keeps the nested calls from finalizing this slot
    // again, which bounds the recursion.
    slot->active = 0;
    if (!(def->flags & (1u << 11))) {
        if (status_flags(slot) & 1) field_release_actor_binding(owner);
        return 1;
    }
    if (slot->sequence_active) {
        field_release_actor_binding(owner);
        for (int s = 0; s < k_slot_count; ++s) {
            FieldActorSlot* other = &g_field_actor_slots[s];
            if (other == slot || !other->active || other->owner_object_index != owner || !(status_flags(other) & 1)) continue;
            // Makes the nested call wind up a slot that is still mid-run.
            other->track_mask = 0;
            field_finalize_actor_animation(other);
        }
    }
    slot->sequence_active = 0;
    return 1;
}
