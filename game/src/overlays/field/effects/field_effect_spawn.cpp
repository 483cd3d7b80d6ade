// Spawning an effect record from a part of an animating slot: the record's kind, colour, direction and
// distance, its sprite source, and its place by the part's placement kind.
#include <cstdint>
#include <cstdlib>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "libgte.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_console_math.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/world/field_contact_calls.h"

namespace {

// Stands in a slot's target entry for "nobody"; it has to be tested before the entry is used as an
// object index.
constexpr std::int32_t k_no_target = 255;
constexpr std::uint8_t k_neutral_tint = 128;

// The mask lets callers pass a whole shifted flag word or a byte: only the low four bits choose
// the track, so 17 reads track 1 and 15 + 1 wraps to track 0.
std::int32_t track(FieldActorSlot* slot, std::int32_t k) { return field_evaluate_parameter_track(slot, k & 15); }
std::int32_t track_at_start(FieldActorSlot* slot, std::int32_t k) {
    return field_evaluate_parameter_track_at_time(slot, k & 15, 0);
}

// Lets the actor animation routines run on an effect record, so the two structs must keep agreeing
// on the layout of the fields those routines touch.
FieldActor* as_actor(FieldMotionRecord& r) { return reinterpret_cast<FieldActor*>(&r); }

// Replaces the low 24 bits only. The top byte holds the target position source and must survive a
// colour change. Each channel is cut to a byte, so a track value of 256 becomes 0.
void set_color(FieldMotionRecord& r, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    r.color_position = (r.color_position & 0xFF000000u) | (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

// The mask is given unshifted, and bits of the value outside it are dropped rather than spilling
// into the neighbouring fields.
void set_field(std::uint32_t& word, std::uint32_t shift, std::uint32_t mask, std::uint32_t value) {
    word = (word & ~(mask << shift)) | (value & mask) << shift;
}

// Bits 16 to 23 carry the index of the slot that hid the object, as written by hide_object.
std::uint32_t controller_of(std::uint32_t contact) { return (contact >> 16) & 0xFF; }

// An object hidden by this same slot does not count, so an animation can still copy an actor it
// has hidden itself.
bool hidden_by_other(std::int32_t object, const FieldActorSlot* slot) {
    const std::uint32_t contact = sov_native_field_object_state_view(object)->contact;
    return (contact & field_contact_animation_hidden) && controller_of(contact) != slot->slot_index;
}

bool resource_has_data(std::int32_t entry) {
    // The bound is tested first, so an entry at or past the actor count never reaches the table.
    return entry < field_actor_count && g_field_resource_entries[entry].start != nullptr;
}

// The owner's own tint shows through a part that asks for no colour of its own.
void inherit_tint(FieldMotionRecord& r, const FieldObjectPart& p, std::int32_t object_index) {
    const bool neutral = p.tint_red == k_neutral_tint && p.tint_green == k_neutral_tint && p.tint_blue == k_neutral_tint;
    // Any one of these keeps the part's own colouring: the own-colour flag, a colour read from
    // tracks, a low appearance byte of 32 or more, or a tint other than 128, 128, 128.
    if ((p.behavior_flags & (1u << 11)) || (p.placement_flags & (1u << 25)) || (p.appearance & 0xFF) >= 32 || !neutral)
        return;
    const FieldObjectPart* source = sov_native_field_object_part_view(object_index);
    r.flags |= field_effect_literal_color | field_effect_own_color;
    set_color(r, source->tint_red, source->tint_green, source->tint_blue);
}

// Makes the record draw as the given actor: its object, resource, texture slot and palette. The
// facing bit is ORed in, so one already set by the part's byte stays set. The animation restarts
// only after the resource index is in place, and only if that resource has data.
void adopt_object(FieldMotionRecord& r, const FieldObjectPart& p, std::int32_t object) {
    const FieldActor a = *sov_native_field_actor_view(object);
    inherit_tint(r, p, a.object_index);
    r.source_object_index = a.object_index;
    r.resource_index = a.resource_index;
    r.texture_slot = a.texture_slot;
    r.facing_or_reward_kind |= a.animation & 0x80;
    field_effect_take_palette(r, a.control);
    if (resource_has_data(r.resource_index)) field_restart_actor_animation(as_actor(r));
}

// Writes bits 16 to 23 of the part, not of the record. Since the part belongs to the slot, the new
// scale also holds for later spawns from it.
void set_scale_xz(FieldObjectPart& p, std::uint32_t value) { set_field(p.appearance, 16, 0xFF, value); }

// The record shows a copy of actor a: frozen on a's current frame when the part names no animation.
void adopt_after_image(FieldActorSlot* slot, FieldMotionRecord& r, FieldObjectPart& p, std::int32_t object) {
    const FieldActor a = *sov_native_field_actor_view(object);
    r.source_object_index = a.object_index;
    // Here the record becomes hidden but keeps its place in the pool, so parts that ride on it can
    // still find it.
    if (hidden_by_other(a.object_index, slot)) {
        r.state = field_effect_hidden;
        return;
    }
    r.texture_slot = a.texture_slot;
    r.resource_index = a.resource_index;
    field_effect_take_palette(r, a.control);
    inherit_tint(r, p, a.object_index);
    // 255 means the part names no animation. The actor's animation byte, frame, timers and heights
    // are then copied as they stand, and its scales are written to the part so that the copy
    // matches in size.
    if (r.facing_or_reward_kind == 255) {
        r.facing_or_reward_kind = a.animation;
        r.saved_state = a.animation_frame;
        r.frame_ticks = a.frame_ticks;
        r.frame_length = a.frame_length;
        r.motion_remainder = a.speed_accumulator;
        r.vertical_offset = a.height;
        r.next_height = a.next_height;
        r.motion_divisor = a.frame_timer;
        r.track_index = a.unused_29;
        const FieldObjectPart* source = sov_native_field_object_part_view(a.object_index);
        set_scale_xz(p, (source->appearance >> 16) & 0xFF);
        p.scale_y = source->scale_y;
    } else {
        // With a named animation only the facing is taken from the actor, and the animation runs
        // from its beginning.
        r.facing_or_reward_kind |= a.animation & 0x80;
        if (resource_has_data(a.resource_index)) field_restart_actor_animation(as_actor(r));
    }
}

// Sizes the part from the object's bounds, each axis under its own flag. A span from 10 to 50
// gives 80. The result is kept in one byte, so only spans up to 127 fit.
void take_bounds_scales(FieldObjectPart& p, std::int32_t object) {
    const std::int16_t* b = sov_native_field_object_state_view(object)->bounds;
    if (p.placement_flags & (1u << 9)) set_scale_xz(p, static_cast<std::uint32_t>(std::abs(b[2] - b[0]) * 2));
    if (p.placement_flags & (1u << 1)) p.scale_y = static_cast<std::uint8_t>(std::abs(b[3] - b[1]) * 2);
}

// In the console's wrapping arithmetic: an anchor from the image may be any word.
void add(VECTOR& position, const VECTOR& anchor) {
    position.vx = field_console_add(position.vx, anchor.vx);
    position.vy = field_console_add(position.vy, anchor.vy);
    position.vz = field_console_add(position.vz, anchor.vz);
}

// Positions carry 8 fractional bits, hence the factor 256. Mirroring negates x alone: an x offset
// of 5 becomes -1280.
VECTOR offset_of(const FieldObjectPart& p, bool mirror_x) {
    return VECTOR{(mirror_x ? -p.offset_x : p.offset_x) * 256, p.offset_y * 256, p.offset_z * 256, 0};
}

// The state one spawn shares with the placement helpers. Part and record are references, so writes
// to them land in the slot and the pool at once, while position only gathers offsets and reaches
// the record after place succeeds.
struct Spawn {
    FieldActorSlot* slot;
    FieldObjectPart& part;
    FieldMotionRecord& record;
    std::int32_t part_index;
    std::int32_t track;
    std::int32_t owner;
    VECTOR position;
};

// Finds the next live record of part n at or after start, places this record on it, then spawns
// the same part again from the record after it. With siblings at 3, 7 and 9 the calls start at 0,
// 4, 8 and 10; the last finds nothing, returns false and has its record released, which ends the
// chain.
bool place_on_sibling(Spawn& s, std::int32_t kind, std::int32_t start) {
    const std::int32_t n = field_effect_sibling_part(kind);
    // A placement on a part the animation lacks has no sibling to ride on.
    if (n >= s.slot->part_count) {
        static bool noted = false;
        sov_native_note_once(noted, "streamed animation: an effect rides on a part the slot lacks");
        return false;
    }
    // Bit 2 on the sibling's part accepts records from any track; otherwise only those spawned on
    // the current track match.
    const bool any_track = (s.slot->parts[n].orientation_flags & 4) != 0;
    for (std::int32_t j = start; j < field_effect_pool_size; ++j) {
        const FieldMotionRecord& sibling = g_field_effect_records[j];
        if (sibling.state == field_effect_free || sibling.owner_part != n || sibling.owner_slot != s.slot->slot_index)
            continue;
        if (!any_track && sibling.track_index != s.track) continue;
        add(s.position, VECTOR{sibling.x, sibling.y, sibling.z, 0});
        // The bit is copied whether set or clear, because the sibling's coordinates only make
        // sense in the sibling's own space.
        s.record.flags = (s.record.flags & ~field_effect_screen_space) | (sibling.flags & field_effect_screen_space);
        // Takes over the sibling's angles. The distance offset already in the position was worked
        // out from the part's own direction and is not turned with them.
        if (s.part.palette_extent & (1u << 27)) {
            s.record.rotation_x = sibling.rotation_x;
            s.record.heading = sibling.heading;
            s.record.pitch = sibling.pitch;
        }
        s.record.reference_index = static_cast<std::uint16_t>(j);
        // Kinds from 55 up also add the part's offset. It is mirrored by the owner's facing under
        // motion bit 11, or by the sibling's facing bit under placement bit 10.
        if (kind >= 55) {
            const std::uint32_t motion = field_effect_motion_flags(s.part);
            const bool mirror = ((motion & (1u << 11)) && field_effect_actor_facing_clear(s.owner)) ||
                                ((s.part.placement_flags & (1u << 10)) && (sibling.facing_or_reward_kind & 0x80) == 0);
            add(s.position, offset_of(s.part, mirror));
        }
        if (s.record.state == field_effect_after_image) field_adopt_sibling_sprite(&s.record, j);
        // One effect rides on every sibling record.
        field_spawn_actor_effect(s.slot, s.part_index, j + 1);
        return true;
    }
    return false;
}

// True when another slot has hidden the owner and hit testing is not switched off for it. Slots
// below 64 are never held back by this.
bool owner_held_elsewhere(const Spawn& s) {
    const std::uint32_t contact = sov_native_field_object_state_view(s.owner)->contact;
    return (contact & field_contact_animation_hidden) && s.slot->slot_index >= 64 &&
           controller_of(contact) != s.slot->slot_index && !(contact & field_contact_no_hit_test);
}

// Adds the anchor of placement `kind`; false when the spawn is refused.
bool place(Spawn& s, std::int32_t kind, std::int32_t start) {
    FieldMotionRecord& r = s.record;
    FieldObjectPart& p = s.part;
    const std::int32_t target = s.slot->targets[s.track];
    if (kind < 20) {
        // Kinds 0 to 9 use the owner and 10 to 19 the track's target, with the last digit as the
        // object point: 13 is point 3 of the target.
        const std::int32_t object = kind < 10 ? s.owner : target;
        if (kind < 10 && owner_held_elsewhere(s)) return false;
        if (object == k_no_target) return false;
        VECTOR anchor;
        field_effect_object_point(object, kind % 10, &anchor);
        add(s.position, anchor);
        take_bounds_scales(p, object);
        if (r.state == field_effect_after_image) adopt_after_image(s.slot, r, p, object);
        return true;
    }
    // After a sibling in record 255 the follow-up call arrives with start 256, which is refused
    // here and ends the chain.
    if (field_effect_sibling_part(kind) >= 0) return start < field_effect_pool_size && place_on_sibling(s, kind, start);
    if (kind <= 36) {
        VECTOR shift;
        field_effect_view_anchor(kind, &shift);
        // Taking off the view offset fixes the anchor to the view; the flag set below marks the
        // position as screen space.
        add(s.position, VECTOR{shift.vx - g_field_view_offset_x, shift.vy - g_field_view_offset_y,
                               -g_field_view_offset_z, 0});
        r.flags |= field_effect_screen_space;
        return true;
    }
    switch (kind) {
    case 37:
        add(s.position, offset_of(p, false));
        add(s.position, VECTOR{-g_field_view_offset_x, -g_field_view_offset_y, -g_field_view_offset_z, 0});
        // This placement has no actor to copy, so an after-image is kept but not shown.
        if (r.state == field_effect_after_image) r.state = field_effect_hidden;
        return true;
    case 39: {
        if (owner_held_elsewhere(s)) return false;
        FieldActor* a = sov_native_field_actor_view(s.owner);
        add(s.position, VECTOR{a->x, a->y, a->z, 0});
        add(s.position, offset_of(p, (p.placement_flags & (1u << 10)) && field_effect_actor_facing_clear(s.owner)));
        // The actor's sprite is adopted only when the record names no animation of its own.
        if (r.state == field_effect_after_image && r.facing_or_reward_kind == 255)
            field_adopt_source_sprite(&r, sov_native_field_actor_view(s.owner), s.slot);
        return true;
    }
    case 40: {
        if (target == k_no_target) return false;
        FieldActor* a = sov_native_field_actor_view(target);
        add(s.position, VECTOR{a->x, a->y, a->z, 0});
        // Motion bit 11 takes precedence and mirrors by the owner's facing; without it, placement
        // bit 10 mirrors by the target's.
        const bool mirror = (field_effect_motion_flags(p) & (1u << 11))
                                ? field_effect_actor_facing_clear(s.owner)
                                : (p.placement_flags & (1u << 10)) && field_effect_actor_facing_clear(target);
        add(s.position, offset_of(p, mirror));
        if (r.state == field_effect_after_image && r.facing_or_reward_kind == 255)
            field_adopt_source_sprite(&r, sov_native_field_actor_view(target), s.slot);
        return true;
    }
    case 41:
    case 50: {
        VECTOR anchor;
        field_effect_frame_anchor(s.slot, &r, &p, &anchor);
        add(s.position, anchor);
        if (r.state == field_effect_after_image) {
            FieldActor* a = sov_native_field_actor_view(s.owner);
            r.source_object_index = a->object_index;
            field_effect_take_palette(r, a->control);
            field_attach_owner_sprite(&r, a, s.slot);
        }
        return true;
    }
    case 51: {
        // The ground point index goes into bits 13 and 14 of the record's flags, so each record of
        // the group remembers which point it belongs to.
        set_field(r.flags, field_effect_ground_point_shift, 3, g_field_spawn_ground_point);
        VECTOR anchor;
        field_effect_frame_anchor(s.slot, &r, &p, &anchor);
        add(s.position, anchor);
        return true;
    }
    case 52: {
        if (target == k_no_target) return false;
        VECTOR anchor;
        field_effect_frame_anchor(s.slot, &r, &p, &anchor);
        add(s.position, anchor);
        return true;
    }
    case 53:
        add(s.position, g_field_effect_spawn_point);
        return true;
    case 54:
        add(s.position, offset_of(p, false));
        if (r.state == field_effect_after_image) r.state = field_effect_hidden;
        return true;
    default:  // 38 and 63 add nothing
        return true;
    }
}

// Undoes a spawn refused after it was counted. Exits taken before the counting only set the state
// back to free and must not call this.
void release(Spawn& s) {
    s.record.state = field_effect_free;
    s.slot->active_counts[s.track][s.part_index] -= 1;
    s.slot->track_counters[s.track][s.part_index] -= 1;
}

// Finds the lowest free record but does not reserve it. The record stays free until its state is
// written, so nothing may spawn in between.
std::int32_t first_free_record(void) {
    for (std::int32_t i = 0; i < field_effect_pool_size; ++i)
        if (g_field_effect_records[i].state == field_effect_free) return i;
    return -1;
}

// The (n+1)-th live record of the linked part, or the last one when there are fewer.
std::int32_t linked_record(const FieldActorSlot* slot, std::int32_t linked_part, std::int32_t n) {
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < field_effect_pool_size; ++i) {
        const FieldMotionRecord& r = g_field_effect_records[i];
        if (r.state == field_effect_free || r.owner_part != linked_part || r.owner_slot != slot->slot_index) continue;
        found = i;
        // The count drops after the test: n = 0 stops at the first match, while n = 5 with three
        // live records runs out and leaves the third in found.
        if (n-- == 0) break;
    }
    return found;
}

// Rotation of (rotation_x, heading, pitch), turned about z and y by the record's extra rotations.
void effect_rotation(const FieldMotionRecord& r, MATRIX* m) {
    // Angles run 4096 to a turn. The extra rotations are bytes with 256 to a turn, hence the
    // factor 16: 64 becomes 1024, a quarter turn.
    SVECTOR angles{r.rotation_x, r.heading, r.pitch, 0};
    RotMatrix(&angles, m);
    RotMatrixZ(r.rotation_z_16 * 16, m);
    RotMatrixY(r.rotation_y_16 * 16, m);
}

// Takes the object off display and records which slot did it. The old slot byte is cleared before
// the new one is ORed in, otherwise the two indices would mix and hidden_by_other would compare
// against a wrong slot.
void hide_object(std::int32_t object, std::uint8_t slot_index) {
    FieldActor* a = sov_native_field_actor_for_write(object);
    a->presence = 254;
    sov_native_field_actor_commit(object, a);
    FieldObjectState* state = sov_native_field_object_state_for_write(object);
    state->contact = (state->contact & ~(0xFFu << 16)) | field_contact_animation_hidden | std::uint32_t{slot_index} << 16;
    sov_native_field_object_state_commit(object, state);
}

}  // namespace

// Only reports the state at this moment and reserves nothing.
bool field_effect_pool_has_room(void) { return first_free_record() >= 0; }

// Returns the record's index, or -1 when refused. Steps run in a fixed order: claim a free record,
// choose kind and angles, turn them into a direction and distance, attach a sprite source, add the
// placement anchor, then apply whatever needs the final position. It can call itself, through
// sibling placement and for ground points, so counts and globals may have moved on when such a
// call returns. The start argument matters only to sibling placements.
std::int32_t field_spawn_actor_effect(FieldActorSlot* slot, std::int32_t part_index, std::int32_t start) {
    // A part the animation lacks (a link in a part's own bytes naming one) spawns nothing.
    if (part_index < 0 || part_index >= slot->part_count) {
        static bool noted = false;
        sov_native_note_once(noted, "streamed animation: an effect of a part the slot lacks");
        return -1;
    }
    const std::int32_t index = first_free_record();
    if (index < 0) {
        // Leaves the reason for the failure in a global, since -1 alone does not tell a full pool
        // from another refusal.
        g_field_action_context = field_effect_pool_full_context;
        return -1;
    }
    FieldObjectPart& p = slot->parts[part_index];
    FieldMotionRecord& r = g_field_effect_records[index];
    const std::int32_t kind = field_effect_placement_kind(p);
    const std::int32_t t = g_field_track_index;
    const std::uint32_t motion = field_effect_motion_flags(p);
    if (p.effect_flags & (1u << 31)) r.previous_effect_index = 255;
    // A part placed on itself would match the records it is just creating, so it is refused before
    // anything is claimed.
    if (field_effect_sibling_part(kind) == part_index) return -1;

    Spawn s{slot, p, r, part_index, t, slot->owner_object_index, VECTOR{}};
    // Any of bits 4 to 7 of the orientation flags selects the four-bit source field, 0 to 15;
    // otherwise a three-bit field gives 0 to 7. Source 8 can therefore come only from the first.
    const std::uint32_t source =
        (p.orientation_flags & 0xF0) ? (p.effect_flags >> 16) & 15 : (p.behavior_flags >> 8) & 7;
    r.color_position = (r.color_position & 0x00FFFFFFu) | source << 24;

    bool semitransparent = (p.behavior_flags & 2) != 0;
    // Bit 23 lets a track, read at time 0, overrule the part's fixed semitransparency bit.
    if (p.effect_flags & (1u << 23)) semitransparent = track_at_start(slot, p.effect_flags >> 25) != 0;
    // Assigned whole, which clears what the record's previous use left behind. The flag changes
    // further down must therefore stay after this line.
    r.flags = ((p.behavior_flags >> 13) & 7) << field_effect_motion_kind_shift |
              ((p.rotation_extent >> 6) & 3) << field_effect_distance_mode_shift |
              (p.orientation_flags & 3) << field_effect_parameter_mode_shift |
              ((motion & 4) ? field_effect_retire_on_hit : 0) | (semitransparent ? field_effect_semitransparent : 0);
    r.lifetime = p.active_frames;
    r.motion_parameter = static_cast<std::int16_t>(p.orientation_flags >> 16);
    r.motion_scale = p.motion_scale;
    r.track_index = static_cast<std::uint8_t>(t);

    if (source == 8) {
        // The count of live records so far serves as the ordinal: with two already active, the
        // third spawn links to the third live record of the linked part. The spawn's own count
        // goes up later, so this must be read first.
        const std::int32_t linked = linked_record(slot, p.linked_effect_part, slot->active_counts[t][part_index]);
        if (linked < 0) {
            r.state = field_effect_free;
            return -1;
        }
        r.position_data = static_cast<std::uint8_t>(linked);
    }

    // From here the search for a free record passes this one by, unless the state is set back to
    // free.
    r.state = p.effect_kind;
    r.saved_state = 0;
    r.frame_ticks = 0;
    r.work_x = static_cast<std::uint32_t>(p.target_offset_x * 256);
    r.work_y = static_cast<std::uint32_t>(p.target_offset_y * 256);
    r.work_z = static_cast<std::uint32_t>(p.target_offset_z * 256);

    const std::int32_t alternatives = (p.appearance >> 24) & 15;
    if ((p.placement_flags & (1u << 8)) && alternatives != 0) {
        if (!(motion & 1)) {
            // The random value is 0 to 32767, so the shift yields 0 to alternatives - 1. With 5
            // alternatives, 20000 * 5 >> 15 gives 3.
            r.facing_or_reward_kind = static_cast<std::uint8_t>(p.facing_or_reward_kind + ((sov_native_rand() * alternatives) >> 15));
        } else {
            // The owner's reward counters: one drop per counter, as long as any is left.
            FieldObjectState* owner_state = sov_native_field_object_state_for_write(s.owner);
            std::uint8_t* counters = owner_state->signal;
            std::int32_t i = 0;
            while (i < alternatives && counters[i] == 0) ++i;
            // All counters are spent. Nothing has been counted for this spawn yet, so freeing the
            // record is enough.
            if (i == alternatives) {
                r.state = field_effect_free;
                return -1;
            }
            // With counters 0, 2, 1 the second is taken: it drops to 1 and the kind is the part's
            // value plus 1.
            counters[i] -= 1;
            sov_native_field_object_state_commit(s.owner, owner_state);
            r.facing_or_reward_kind = static_cast<std::uint8_t>(p.facing_or_reward_kind + i);
        }
    } else {
        r.facing_or_reward_kind = p.facing_or_reward_kind;
    }

    // Each byte is either the angle itself or a track number, depending on its two-bit mode below.
    const std::uint8_t z_byte = (p.rotation_extent >> 8) & 0xFF, y_byte = (p.rotation_extent >> 16) & 0xFF;
    switch ((p.placement_flags >> 26) & 3) {
    case 0: r.rotation_z_16 = z_byte; break;
    case 1: r.rotation_z_16 = static_cast<std::uint8_t>(track(slot, z_byte)); break;
    case 2: r.rotation_z_16 = static_cast<std::uint8_t>(track_at_start(slot, z_byte)); break;
    default: r.rotation_z_16 = 0; break;  // mode 3 names no value: no extra turn
    }
    switch ((p.placement_flags >> 28) & 3) {
    case 0: r.rotation_y_16 = y_byte; break;
    case 1: r.rotation_y_16 = static_cast<std::uint8_t>(track(slot, y_byte)); break;
    case 2: r.rotation_y_16 = static_cast<std::uint8_t>(track_at_start(slot, y_byte)); break;
    default: r.rotation_y_16 = 0; break;
    }
    const bool mirrored_part = (p.placement_flags & (1u << 10)) || (motion & (1u << 11));
    const bool owner_facing_clear = field_effect_actor_facing_clear(s.owner);
    // Reflects the angle left to right, with 128 as half a turn: 16 becomes 112. Parts with a
    // position source are mirrored later by negating x instead.
    if (mirrored_part && source == 0 && owner_facing_clear)
        r.rotation_y_16 = static_cast<std::uint8_t>(128 - r.rotation_y_16);

    r.age = 0;
    slot->active_counts[t][part_index] += 1;
    r.owner_part = static_cast<std::uint8_t>(part_index);
    r.owner_slot = slot->slot_index;

    if (p.placement_flags & (1u << 25)) {
        // Colour comes from three tracks in a row when bit 12 is set; otherwise one track fills
        // all three channels and gives a grey.
        const std::int32_t c = (p.behavior_flags >> 16) & 15;
        if (p.behavior_flags & (1u << 12))
            set_color(r, track(slot, c), track(slot, c + 1), track(slot, c + 2));
        else
            set_color(r, track(slot, c), track(slot, c), track(slot, c));
    }
    if (p.behavior_flags & (1u << 11)) r.flags |= field_effect_own_color;
    if (p.placement_flags & (1u << 25)) r.flags |= field_effect_literal_color;

    r.rotation_x = 0;
    std::uint16_t& spawns = slot->track_counters[t][p.part_index];
    const std::int32_t divisions = (p.palette_extent >> 16) & 0xFF;
    // Without divisions the heading is random, 0 to 4095. Otherwise successive spawns step evenly
    // round the circle: 8 divisions give 1024, 1536 and so on, and the seventh wraps to 0.
    r.heading = static_cast<std::int16_t>(divisions == 0 ? sov_native_rand() >> 3
                                                         : ((4096 / divisions) * spawns + 1024) & 4095);
    // Raised only after the heading is taken, so that the first spawn uses step 0.
    spawns += 1;

    // The product scales a random share of the spread into angle units: a spread of 64 gives 0 to
    // 511. This draw happens even when a track supplies the spread and a second draw follows, so
    // removing it would shift the random sequence.
    std::int32_t spread_a = sov_native_rand(), spread_b = p.pitch_spread;
    if (p.track_flags & (1u << 11)) spread_a = track(slot, p.pitch_spread), spread_b = sov_native_rand();
    r.pitch = static_cast<std::int16_t>((spread_a * spread_b) >> 12);
    r.pitch = static_cast<std::int16_t>(r.pitch + 8 * ((p.track_flags & (1u << 12)) ? track(slot, p.pitch_offset) : p.pitch_offset));

    MATRIX m;
    effect_rotation(r, &m);
    // Up is negative y, and 4096 stands for a length of 1, so d comes out as the unit direction of
    // the effect.
    SVECTOR up{0, -4096, 0, 0};
    VECTOR d;
    ApplyMatrix(&m, &up, &d);
    // Folds the extra z and y turns into heading and pitch by measuring them back from the final
    // direction. Pitch is the angle away from straight up, so a direction of 0, -4096, 0 gives 0.
    if ((p.behavior_flags & 4) || source != 0) {
        r.heading = static_cast<std::int16_t>(ratan2(-d.vz, d.vx));
        r.pitch = static_cast<std::int16_t>(std::abs(ratan2(field_effect_root_of_squares(d.vx, d.vz), -d.vy)));
        r.rotation_x = 0;
    }

    const std::uint32_t extent = field_resolve_effect_extent(slot, &p);
    r.flags = (r.flags & ~field_effect_distance) | (extent & field_effect_distance);
    const auto e = static_cast<std::int32_t>(extent);
    // The shift by 4 turns the 4096 scale of the direction into 256 per unit: straight along an
    // axis, an extent of 10 gives 4096 * 10 >> 4 = 2560, or 10 units.
    s.position = VECTOR{field_console_multiply(d.vx, e) >> 4, field_console_multiply(d.vy, e) >> 4,
                        field_console_multiply(d.vz, e) >> 4, 0};

    r.animation_active = p.effect_animation_active;
    r.source_object_index = static_cast<std::uint8_t>(s.owner);

    // The state picks the sprite source: built-in data, the slot's data, the owner or the target.
    // Other states, after-images among them, are dealt with during placement.
    switch (r.state) {
    case 0: field_begin_actor_animation_forward(as_actor(r), g_field_builtin_track_data); break;
    case 1:
        if (slot->track_data != nullptr) field_begin_actor_animation_forward(as_actor(r), slot->track_data);
        break;
    case 2:
        if (hidden_by_other(s.owner, slot))
            r.state = field_effect_free;
        else
            adopt_object(r, p, s.owner);
        break;
    case 3: {
        const std::int32_t target = slot->targets[t];
        if (target == k_no_target) {
            release(s);
            return -1;
        }
        // Targets 0 and 1 have a binding each and the rest share entry 2, so the owner check below
        // is needed to tell whether the shared entry concerns this target.
        const FieldActorBinding& binding = g_field_actor_bindings[target < 2 ? target : 2];
        const bool bound = !(sov_native_field_object_state_view(target)->contact & field_contact_action_pending) &&
                           binding.owner == target && binding.state != 0;
        if (bound || hidden_by_other(target, slot))
            r.state = field_effect_free;
        else
            adopt_object(r, p, target);
        break;
    }
    default: break;
    }

    // With bit 13 the part's scale is a track number, and the value read replaces the literal
    // stored earlier.
    if (p.track_flags & (1u << 13)) r.motion_scale = static_cast<std::int16_t>(track(slot, p.motion_scale));
    std::int32_t direction_x = d.vx;
    // Direction x is flipped along with the position, because the facing choice further down tests
    // its sign.
    if (mirrored_part && source != 0 && owner_facing_clear) {
        s.position.vx = -s.position.vx;
        direction_x = -direction_x;
    }
    const std::uint32_t start_from = (p.effect_flags >> 29) & 3;
    // Drops the distance offset for path motion and for effects that start from an actor. This
    // must precede place, which adds its anchor to whatever is here.
    if (field_effect_motion_kind(r) == 5 || start_from != 0) s.position = VECTOR{};

    if (!place(s, kind, start)) {
        release(s);
        return -1;
    }
    r.x = s.position.vx;
    r.y = s.position.vy;
    r.z = s.position.vz;

    if (start_from == 1 || start_from == 2) {
        const FieldActor* a = sov_native_field_actor_view(start_from == 2 ? slot->targets[t] : s.owner);
        // The angles run from the placed point towards the actor, and the record moves onto the
        // actor afterwards. Moving it first would make all three differences zero.
        const std::int32_t dx = (a->x - r.x) >> 8, dy = (a->y - r.y) >> 8, dz = (a->z - r.z) >> 8;
        r.heading = static_cast<std::int16_t>(ratan2(-dz, dx));
        r.pitch = static_cast<std::int16_t>(ratan2(field_effect_root_of_squares(dx, dz), -dy));
        r.rotation_x = 0;
        r.x = a->x;
        r.y = a->y;
        r.z = a->z;
    }
    if (field_effect_motion_kind(r) == 5) {
        field_init_path(&r, static_cast<std::int32_t>(field_resolve_effect_extent(slot, &p)),
                        (p.placement_flags >> 15) & 1, g_field_next_path_group);
        r.position_data = 0;
        r.path_group = static_cast<std::uint8_t>(g_field_next_path_group);
        field_update_path_position(&r.position_data, &r, g_field_next_path_group);
        // Groups are handed out in turn, 0 to 31 and then 0 again, and advance only after this
        // record's path has been set up with the current one.
        g_field_next_path_group = (g_field_next_path_group + 1) % 32;
    }
    if (p.palette_extent & (1u << 28)) field_swap_effect_position_source(&r, &p);
    // Needs the final position, so it comes after placement and the optional swap.
    if (field_effect_motion_kind(r) == 0 && source != 0) field_face_effect_target(&r, &p);
    if (p.placement_flags & (1u << 3)) {
        const std::int32_t h = track_at_start(slot, p.placement_flags >> 4);
        // Without motion bit 3 the track gives an absolute height: 20 sets y to -5120. With it,
        // the old height is saved in whole units and the record is raised by that amount.
        if (!(motion & (1u << 3))) {
            r.y = -h * 256;
        } else {
            r.height_or_retired_state = static_cast<std::uint8_t>(r.y >> 8);
            r.y -= h * 256;
        }
    }
    // Shifts the record by half a unit in z.
    if (p.placement_flags & 1) r.z += 128;

    // Modes 1 and 2 read the upper half of the orientation flags as a track number, at the current
    // time or at time 0. Mode 0 keeps the literal stored earlier.
    switch (field_effect_parameter_mode(r)) {
    case 1: r.motion_parameter = static_cast<std::int16_t>(track(slot, p.orientation_flags >> 16)); break;
    case 2: r.motion_parameter = static_cast<std::int16_t>(track_at_start(slot, p.orientation_flags >> 16)); break;
    case 3: {
        // Starts as the record's own position, so a target left unchanged gives distance 0.
        VECTOR target = VECTOR{r.x, r.y, r.z, 0};
        field_resolve_effect_position(&r, &p, &target);
        // In the console's wrapping arithmetic: a far-off target does not fit a signed square.
        const std::int32_t dx = field_console_subtract(target.vx, r.x) >> 8;
        const std::int32_t dy = field_console_subtract(target.vy, r.y) >> 8;
        const std::int32_t dz = field_console_subtract(target.vz, r.z) >> 8;
        const auto squares = static_cast<std::uint32_t>(field_console_multiply(dx, dx)) +
                             static_cast<std::uint32_t>(field_console_multiply(dy, dy)) +
                             static_cast<std::uint32_t>(field_console_multiply(dz, dz));
        std::int32_t v = SquareRoot0(static_cast<std::int32_t>(squares)) * 256;
        const auto divisor = static_cast<std::int16_t>(p.orientation_flags >> 16);
        // A distance of 100 units is 25600 here; divisor 20 makes it 1280, and the final shift
        // stores 320. A zero divisor leaves the distance undivided.
        if (divisor != 0) v /= divisor;
        r.motion_parameter = static_cast<std::int16_t>(v >> 2);
        break;
    }
    default: break;
    }

    // Motion bit 11 also makes the part count as mirrored, so clearing the bit first lets the next
    // line set it from the owner's facing alone, whatever the sprite source had put there.
    if (motion & (1u << 11)) r.facing_or_reward_kind &= 0x7F;
    if (mirrored_part && owner_facing_clear) r.facing_or_reward_kind ^= 0x80;
    if (p.placement_flags & (1u << 14)) {
        if (direction_x < 0) r.facing_or_reward_kind ^= 0x80;
        // With no pitch spread the owner's facing replaces the choice by direction just made.
        if (p.pitch_spread == 0)
            r.facing_or_reward_kind = static_cast<std::uint8_t>((r.facing_or_reward_kind & 0x7F) |
                                                                (sov_native_field_actor_view(s.owner)->animation & 0x80));
    }
    // Applied last, so it reverses the outcome of every rule above.
    if (motion & (1u << 5)) r.facing_or_reward_kind ^= 0x80;

    if ((slot->status & 0x1E) == 8 && kind == 51) {
        // Raised before the nested spawn, which reads it for its own ground point. Starting from
        // 0, the records take points 0, 1 and 2, and the global is left at 3.
        g_field_spawn_ground_point += 1;
        if (g_field_spawn_ground_point <= 2) {
            // One record per ground point, counted once.
            slot->active_counts[t][part_index] -= 1;
            slot->track_counters[t][part_index] -= 1;
            if (field_spawn_actor_effect(slot, part_index, 0) == -1) {
                // The nested spawn added nothing, so this record takes its own count back.
                slot->active_counts[t][part_index] += 1;
                slot->track_counters[t][part_index] += 1;
            }
        }
    }

    // Hidden and free records show nothing, so they must not take the real actor off display.
    if (r.state < field_effect_hidden) {
        const auto* def = static_cast<const FieldAnimationDef*>(slot->animation);
        const std::uint32_t sync = def->sync_flags;
        const std::int32_t target = slot->targets[t];
        // Both bits of 0x14 must be set, and the top bits name the one part whose appearance hides
        // the target. The owner has its own pair, 0xA, and its part number in bits 8 to 11.
        if (target != k_no_target && (sync & 0x14) == 0x14 && static_cast<std::int32_t>(sync >> 12) == part_index) {
            hide_object(target, slot->slot_index);
            slot->status = (slot->status & ~0xFF00u) | 0x100u;
        }
        if ((sync & 0xA) == 0xA && static_cast<std::int32_t>((sync >> 8) & 15) == part_index)
            hide_object(s.owner, slot->slot_index);
    }

    // Reached only when the spawn was not refused, so an early exit raises no audio event. Nested
    // spawns raise theirs first.
    field_dispatch_actor_audio_event(slot, 2, part_index);
    field_dispatch_actor_audio_event(slot, 5, part_index);
    return index;
}
