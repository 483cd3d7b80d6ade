// Where an effect is anchored: points of an object's body, the owner's and target's actors, sibling
// records and the view, at spawn and again every frame for attached motion.
#include <cstdint>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_scene.h"

namespace {

// A hidden owner's point is moved this many pixels away, out of sight (× 256 it wraps to -2^31).
constexpr std::uint32_t k_out_of_sight = 0x800000;

// Positions carry 8 fraction bits, 256 units to the pixel; part offsets, bounds and attachment
// points are in whole pixels and pass through here before they are added.
std::int32_t units(std::int32_t pixels) { return pixels * 256; }

// Held by the slot it belongs to for its own animation: such an owner is drawn by that slot alone.
bool owner_held(const FieldActorSlot* slot) {
    const std::uint32_t contact = sov_native_field_object_state_view(slot->owner_object_index)->contact;
    return (contact & field_contact_animation_hidden) && slot->slot_index >= 64 && !(contact & field_contact_no_hit_test);
}

void add_offset(VECTOR* out, const FieldObjectPart& p, bool mirror_x) {
    // Mirroring turns only x around; y and z are added the same way for both facings.
    out->vx += mirror_x ? -units(p.offset_x) : units(p.offset_x);
    out->vy += units(p.offset_y);
    out->vz += units(p.offset_z);
}

void actor_position(std::int32_t object, VECTOR* out) {
    const FieldActor* a = sov_native_field_actor_view(object);
    *out = VECTOR{a->x, a->y, a->z, 0};
}

void attachment_point(std::int32_t owner, const FieldObjectPart& p, VECTOR* out) {
    actor_position(owner, out);
    // Bits 21 and 22 of the part's flags pick one of four points. The point moves x and y only, so
    // the depth stays the actor's.
    const FieldVec2s point = sov_native_field_object_state_view(owner)->attachment_points[(p.effect_flags >> 21) & 3];
    out->vx += units(point.x);
    out->vy += units(point.y);
}

// Placements 28 to 36: the view's corners and edge midpoints, in pixels from its centre.
constexpr std::int16_t k_view_shifts[9][2] = {{0, 0},       {0, -112},   {0, 112},   {-160, 0},  {160, 0},
                                               {-160, -112}, {160, -112}, {-160, 112}, {160, 112}};

}  // namespace

std::int32_t field_effect_root_of_squares(std::int32_t a, std::int32_t b) {
    // Squared and summed in unsigned arithmetic, which wraps as the console's multiply does: a
    // distance past 46,340 in either axis does not fit a signed square.
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    return SquareRoot0(static_cast<std::int32_t>(ua * ua + ub * ub));
}

// Maps a placement to a part number: 20 to 27 give 0 to 7, 42 to 49 give 8 to 15, and 55 to 62
// give 0 to 7 again. Kind 45 gives 11. Other kinds give -1, which field_effect_frame_anchor uses
// as its test for a sibling placement.
std::int32_t field_effect_sibling_part(std::int32_t kind) {
    if (kind >= 20 && kind <= 27) return kind - 20;
    if (kind >= 42 && kind <= 49) return kind - 34;
    if (kind >= 55 && kind <= 62) return kind - 55;
    return -1;
}

bool field_effect_actor_facing_clear(std::int32_t object) {
    // Bit 7 of the animation byte is the facing; callers mirror a part's x offset when it is
    // clear.
    return (sov_native_field_actor_view(object)->animation & 0x80) == 0;
}

// `point` must be 0 to 9, as it indexes both tables unchecked. Point 0 is the actor's own
// position, 1 the middle of its bounds, 2 to 5 the edge points and 6 to 9 the corners. With bounds
// -20, -60, 20, 0 point 7 lies at (20, -60), which adds 5,120 to x and -15,360 to y.
void field_effect_object_point(std::int32_t object, std::int32_t point, VECTOR* out) {
    actor_position(object, out);
    const std::int16_t* b = sov_native_field_object_state_view(object)->bounds;
    const std::int32_t left = b[0], top = b[1], right = b[2], bottom = b[3];
    const std::int32_t cx = (left + right) >> 1, cy = (top + bottom) >> 1;
    const std::int32_t xs[10] = {0, cx, cx, cx, left, right, left, right, left, right};
    const std::int32_t ys[10] = {0, cy, 0, top, cy, cy, top, top, bottom, bottom};
    out->vx += units(xs[point]);
    out->vy += units(ys[point]);
}

void field_effect_view_anchor(std::int32_t kind, VECTOR* out) {
    // Valid for kinds 28 to 36 only. Kind 33 reads entry 5, (-160, -112), and gives (-40,960,
    // -28,672).
    const std::int16_t* shift = k_view_shifts[kind - 28];
    *out = VECTOR{units(shift[0]), units(shift[1]), 0, 0};
}

// Returns 1 with the point in `out`, 0 when the record was freed because its sibling is gone, and
// 2 when the record's own position is handed back. The tests run in order, and later ranges rely
// on earlier ones having taken their kinds.
std::int32_t field_effect_frame_anchor(FieldActorSlot* slot, FieldMotionRecord* record, FieldObjectPart* part,
                                       VECTOR* out) {
    const FieldObjectPart& p = *part;
    const std::int32_t k = field_effect_placement_kind(p);
    const std::int32_t owner = slot->owner_object_index;
    // Read for every kind, so the track index must be valid even where the target isn't used.
    const std::int32_t target = slot->targets[record->track_index];
    *out = VECTOR{};
    if (k < 10) {
        if (owner_held(slot)) {
            // The multiplication is unsigned because the product, 2^31, doesn't fit a signed
            // value. Depth is still the owner's.
            const auto far = static_cast<std::int32_t>(k_out_of_sight * 256u);
            *out = VECTOR{far, far, sov_native_field_actor_view(owner)->z, 0};
            return 1;
        }
        field_effect_object_point(owner, k, out);
    } else if (k < 20) {
        field_effect_object_point(target, k - 10, out);
    } else if (field_effect_sibling_part(k) >= 0) {
        const FieldMotionRecord& ref = g_field_effect_records[record->reference_index];
        // A freed sibling has no position to follow, so this record is freed with it and the
        // caller gets 0.
        if (ref.state == field_effect_free) {
            record->state = field_effect_free;
            return 0;
        }
        *out = VECTOR{ref.x, ref.y, ref.z, 0};
        // Kinds 55 to 62 add the part's offset to the sibling's position; 20 to 27 and 42 to 49
        // use the position alone. Either flag can mirror it, one by the owner's facing, the other
        // by the sibling's.
        if (k >= 55) {
            const bool mirror = ((field_effect_motion_flags(p) & (1u << 11)) && field_effect_actor_facing_clear(owner)) ||
                                ((p.placement_flags & (1u << 10)) && (ref.facing_or_reward_kind & 0x80) == 0);
            add_offset(out, p, mirror);
        }
    } else if (k <= 36) {
        field_effect_view_anchor(k, out);
    } else if (k == 37 || k == 54) {
        // `out` is still zero, so the offset itself is the position. Kind 37 then takes the view
        // offset away, while kind 54 keeps the plain offset.
        add_offset(out, p, false);
        if (k == 37) {
            out->vx -= g_field_view_offset_x;
            out->vy -= g_field_view_offset_y;
            out->vz -= g_field_view_offset_z;
        }
    } else if (k == 38) {
        // No anchor is known for this kind: the effect keeps where it is.
        static bool noted = false;
        if (!noted) sov_native_note_undefined_path("field_effect_frame_anchor: placement 38");
        noted = true;
        *out = VECTOR{record->x, record->y, record->z, 0};
        return 2;
    } else if (k == 39) {
        actor_position(owner, out);
        add_offset(out, p, (p.placement_flags & (1u << 10)) && field_effect_actor_facing_clear(owner));
    } else if (k == 40) {
        actor_position(target, out);
        // Bit 11 decides whose facing counts: when set, the owner's alone, and bit 10 isn't looked
        // at; when clear, the target's, and only if bit 10 is set.
        const bool mirror = (field_effect_motion_flags(p) & (1u << 11))
                                ? field_effect_actor_facing_clear(owner)
                                : (p.placement_flags & (1u << 10)) && field_effect_actor_facing_clear(target);
        add_offset(out, p, mirror);
    } else if (k == 41) {
        attachment_point(owner, p, out);
    } else if (k == 50) {
        attachment_point(owner, p, out);
        const FieldActor* a = sov_native_field_actor_view(owner);
        const bool mirror = (p.placement_flags & (1u << 10)) && (a->animation & 0x80) == 0;
        out->vx += mirror ? -units(p.offset_x) : units(p.offset_x);
        // Overwrites the height that attachment_point added, so of the attachment point only x
        // remains.
        out->vy = a->y;
        out->vz = a->z + units(p.offset_z);
    } else if (k == 51) {
        actor_position(owner, out);
        const FieldVec2s point =
            sov_native_field_object_state_view(owner)->ground_effect_points[(record->flags >> 13) & 3];
        out->vx += units(point.x);
        // The point's second coordinate goes to depth, not height: these points lie on the ground
        // plane.
        out->vz += units(point.y);
    } else if (k == 52) {
        actor_position(target, out);
        const FieldVec2s offset = slot->track_offsets[record->track_index];
        // The sense is the reverse of the part offsets above: x is negated when the facing bit is
        // set.
        out->vx += (sov_native_field_actor_view(target)->animation & 0x80) ? -units(offset.x) : units(offset.x);
        out->vy += units(offset.y);
    }
    // A kind that matches no branch, such as 53, also ends here, with `out` still zero.
    return 1;
}
