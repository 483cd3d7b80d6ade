// Where an effect record's target lies, how far from its anchor an effect reaches, and the anchor a
// part's placement names. Actors are read through their views; a missing target leaves the caller's
// vector as it was.
#include <cstdint>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_console_math.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/world/field_contact_calls.h"
#include "ruze/gte.h"

namespace {

// Converts a record's position source, or a part's placement kind, into a field position, and
// measures effect sizes against the same objects. Objects come from the owning slot: its owner
// index, or the target entry chosen by the global track index, which must therefore be set for the
// record or part in hand before these functions run. The position functions write into the
// caller's vector and leave it alone when nothing resolves, so callers should fill it with a
// usable default first. Screen-fixed places are stored with the view offset added and lose it
// again when resolved.
constexpr std::int32_t k_no_target = 255;

// Positions carry 256 units to a pixel, so 3 pixels become 768.
std::int32_t units(std::int32_t pixels) { return field_console_multiply(pixels, 256); }

VECTOR at(std::int32_t x, std::int32_t y, std::int32_t z) { return VECTOR{x, y, z, 0}; }

// Does no range check, so an index taken from the target array must pass is_object first.
VECTOR actor_at(std::int32_t object) {
    const FieldActor* a = sov_native_field_actor_view(object);
    return at(a->x, a->y, a->z);
}

VECTOR record_at(std::int32_t index) {
    const FieldMotionRecord& r = g_field_effect_records[index & 0xFF];
    return at(r.x, r.y, r.z);
}

// A real object the target arrays hold: a target entry of 255 (or past the actors) names none.
bool is_object(std::int32_t object) { return object >= 0 && object < field_actor_count; }

const FieldActorSlot& slot_of(const FieldMotionRecord& r) { return g_field_actor_slots[r.owner_slot % 80]; }

// Uses the global track index, not the record's own. The result may be 255 for no target and must
// be tested before it is used as an object.
std::int32_t target_of(const FieldActorSlot& slot) { return slot.targets[g_field_track_index % 9]; }

// The body's centre: the actor's position moved to the middle of its screen bounds.
VECTOR body_centre(std::int32_t object) {
    const std::int16_t* b = sov_native_field_object_state_view(object)->bounds;
    VECTOR v = actor_at(object);
    // Adding both edges and multiplying by 128 averages and converts to field units in one step:
    // edges -10 and 30 give 20 * 128 = 2560, which is 10 pixels.
    v.vx = field_console_add(v.vx, (b[0] + b[2]) * 128);
    v.vy = field_console_add(v.vy, (b[1] + b[3]) * 128);
    return v;
}

// Two bits of the part choose one of four attachment points. They shift x and y only; z stays the
// owner's.
VECTOR attachment(std::int32_t owner, const FieldObjectPart& p) {
    VECTOR v = actor_at(owner);
    const FieldVec2s point = sov_native_field_object_state_view(owner)->attachment_points[(p.effect_flags >> 21) & 3];
    v.vx = field_console_add(v.vx, units(point.x));
    v.vy = field_console_add(v.vy, units(point.y));
    return v;
}

bool facing_set(std::int32_t object) { return !field_effect_actor_facing_clear(object); }

// Source 9: beside S, on the side away from Q; the record may turn to face that side.
VECTOR beside(FieldMotionRecord& r, const FieldObjectPart& p, std::int32_t s, std::int32_t q) {
    const FieldMotionRecord& sm = *sov_native_field_motion_view(s);
    const FieldMotionRecord& qm = *sov_native_field_motion_view(q);
    const bool turns = (p.placement_flags & (1u << 10)) || (field_effect_motion_flags(p) & (1u << 11));
    const auto wx = static_cast<std::int32_t>(r.work_x);
    // The x given here is a placeholder that both branches below replace; y and z are final.
    VECTOR v = at(sm.x, field_console_add(sm.y, static_cast<std::int32_t>(r.work_y)),
                  field_console_add(sm.z, static_cast<std::int32_t>(r.work_z)));
    // Equal x positions take the second branch. That includes passing one object as both S and Q,
    // which therefore adds work_x and, if turning is enabled, sets the facing bit.
    if (qm.x < sm.x) {
        v.vx = field_console_subtract(sm.x, wx);
        if (turns) r.facing_or_reward_kind &= 0x7F;
    } else {
        v.vx = field_console_add(sm.x, wx);
        if (turns) r.facing_or_reward_kind |= 0x80;
    }
    return v;
}

// The objects of placement kinds: the owner for 0-9 and 38-63, the target for 10-37.
std::int32_t placement_object(std::int32_t kind, std::int32_t owner, std::int32_t target) {
    return kind >= 10 && kind <= 37 ? target : owner;
}

std::int32_t root3(std::int32_t dx, std::int32_t dy, std::int32_t dz) {
    // Squared in the console's wrapping multiply: a distance past 46,340 does not fit a signed square.
    const std::uint32_t sum = static_cast<std::uint32_t>(field_console_multiply(dx, dx)) +
                              static_cast<std::uint32_t>(field_console_multiply(dy, dy)) +
                              static_cast<std::uint32_t>(field_console_multiply(dz, dz));
    return SquareRoot0(static_cast<std::int32_t>(sum));
}

// Half the object's width (bit 16) and height (bit 17) added to an extent.
std::int32_t add_bounds(std::int32_t e, const FieldObjectPart& p, std::int32_t object) {
    const std::int16_t* b = sov_native_field_object_state_view(object)->bounds;
    if (p.placement_flags & (1u << 16)) {
        const std::int32_t half = (b[2] - b[0]) >> 1;
        // The absolute value keeps the extent growing even if the edges are stored in reverse
        // order. Edges -12 and 20 add 16.
        e = field_console_add(e, half < 0 ? -half : half);
    }
    if (p.placement_flags & (1u << 17)) {
        const std::int32_t half = (b[3] - b[1]) >> 1;
        e = field_console_add(e, half < 0 ? -half : half);
    }
    return e;
}

// The first (or last) live record of part `part` of the slot on track column 0.
const FieldMotionRecord* sibling_record(const FieldActorSlot& slot, std::int32_t part, bool last) {
    // First and last mean pool order, not age. The result is null when no live record matches, and
    // callers must test for that.
    const FieldMotionRecord* found = nullptr;
    for (std::int32_t i = 0; i < field_effect_pool_size; ++i) {
        const FieldMotionRecord& r = g_field_effect_records[i];
        if (r.state == field_effect_free || r.owner_slot != slot.slot_index || r.owner_part != part || r.track_index != 0)
            continue;
        found = &r;
        if (!last) break;
    }
    return found;
}

VECTOR offset_of(const FieldObjectPart& p, bool mirror_x) {
    return at(mirror_x ? -units(p.offset_x) : units(p.offset_x), units(p.offset_y), units(p.offset_z));
}

// Positions add and subtract in the console's wrapping arithmetic: the image's may be any word.
VECTOR plus(VECTOR a, const VECTOR& b) {
    return at(field_console_add(a.vx, b.vx), field_console_add(a.vy, b.vy), field_console_add(a.vz, b.vz));
}

// Takes the view offset away, so a place held fixed on the screen becomes the field position under
// it for the current view.
VECTOR minus_view(VECTOR v) {
    return at(field_console_subtract(v.vx, g_field_view_offset_x), field_console_subtract(v.vy, g_field_view_offset_y),
              field_console_subtract(v.vz, g_field_view_offset_z));
}

}  // namespace

void sov_native_gte_ldlvl(const VECTOR* v) {
    Ruze_GteDataWrite(9, static_cast<std::uint32_t>(v->vx));
    Ruze_GteDataWrite(10, static_cast<std::uint32_t>(v->vy));
    Ruze_GteDataWrite(11, static_cast<std::uint32_t>(v->vz));
}

void field_resolve_effect_position(FieldMotionRecord* record, FieldObjectPart* part, VECTOR* out) {
    FieldMotionRecord& r = *record;
    const FieldObjectPart& p = *part;
    const FieldActorSlot& slot = slot_of(r);
    const std::int32_t owner = slot.owner_object_index;
    const std::int32_t target = target_of(slot);
    const std::int32_t kind = field_effect_placement_kind(p);
    switch (field_effect_position_source(r)) {
    case 1:
        if (is_object(target)) *out = actor_at(target);
        break;
    case 2: *out = actor_at(owner); break;
    // Here the work fields hold a screen-fixed place, in the form that
    // field_swap_effect_position_source stores.
    case 3:
        *out = minus_view(at(static_cast<std::int32_t>(r.work_x), static_cast<std::int32_t>(r.work_y),
                             static_cast<std::int32_t>(r.work_z)));
        break;
    // If the referenced record has been freed, the record's own position stands in, so a shape
    // drawn between the two shrinks to a point.
    case 4: *out = g_field_effect_records[r.reference_index & 0xFF].state == field_effect_free ? at(r.x, r.y, r.z)
                                                                                              : record_at(r.reference_index);
        break;
    case 5: *out = attachment(owner, p); break;
    case 6: {
        const std::int32_t a = placement_object(kind, owner, target);
        if (!is_object(a)) break;
        // The sideways offset follows the object's facing: added when the facing bit is set,
        // subtracted when it is clear. The y and z offsets are not mirrored.
        const auto wx = static_cast<std::int32_t>(r.work_x);
        *out = plus(actor_at(a), at(facing_set(a) ? wx : -wx, static_cast<std::int32_t>(r.work_y),
                                    static_cast<std::int32_t>(r.work_z)));
        break;
    }
    case 7:
        if (is_object(target)) {
            // The history point is a ground position: its second component goes to z, and the
            // height is set to 0.
            const FieldVec2s first = sov_native_field_object_state_view(target)->route_history[0];
            *out = at(units(first.x), 0, units(first.y));
        }
        break;
    case 8: *out = record_at(r.position_data); break;
    case 9:
        // The kind decides which object the record stands beside and which one it is compared
        // with. From 38 up the owner fills both roles, so there is no comparison to win and work_x
        // is added.
        if (kind < 10) {
            *out = beside(r, p, owner, target);
        } else if (kind < 38) {
            *out = beside(r, p, target, owner);
        } else {
            *out = beside(r, p, owner, owner);
        }
        break;
    case 10: *out = body_centre(owner); break;
    case 11:
        if (is_object(target)) *out = body_centre(target);
        break;
    case 12:
    case 13:
    case 14:
    case 15: {
        if (!is_object(target)) break;
        const VECTOR o = actor_at(owner);
        const VECTOR t = actor_at(target);
        const std::int32_t source = field_effect_position_source(r);
        // Mirrored in the console's wrapping arithmetic: positions from the image may be any word.
        const auto mirror = [](std::int32_t about, std::int32_t p) {
            // Reflects p through a centre: about 1000, the position 1600 becomes 2 * 1000 - 1600 =
            // 400.
            return field_console_subtract(field_console_multiply(2, about), p);
        };
        // Source 12 reflects the target through the owner and 13 the owner through the target,
        // both in x only and with the owner's y and z. Sources 14 and 15 reflect x and z through
        // the target at its height, 15 starting from another record instead of the owner.
        if (source == 12) *out = at(mirror(o.vx, t.vx), o.vy, o.vz);
        if (source == 13) *out = at(mirror(t.vx, o.vx), o.vy, o.vz);
        if (source == 14) *out = at(mirror(t.vx, o.vx), t.vy, mirror(t.vz, o.vz));
        if (source == 15) {
            const VECTOR l = record_at(r.position_data);
            *out = at(mirror(t.vx, l.vx), t.vy, mirror(t.vz, l.vz));
        }
        break;
    }
    default: break;
    }
}

void field_swap_effect_position_source(FieldMotionRecord* record, FieldObjectPart* part) {
    FieldMotionRecord& r = *record;
    // Source 0 names no target, so there is no place to trade with.
    if (field_effect_position_source(r) == 0) return;
    // Preloaded with the record's own position, so a target that cannot be resolved leaves the
    // record where it is.
    VECTOR t = at(r.x, r.y, r.z);
    field_resolve_effect_position(record, part, &t);
    // The source may change only after the resolve above, which still needed the old one and may
    // have read the work fields overwritten below.
    r.color_position = (r.color_position & 0x00FFFFFFu) | (3u << 24);
    // Stored with the view offset so that source 3 can take it off again: x 500 under offset 200
    // is kept as 700, and under a later offset of 260 it resolves to 440.
    r.work_x = static_cast<std::uint32_t>(g_field_view_offset_x + r.x);
    r.work_y = static_cast<std::uint32_t>(g_field_view_offset_y + r.y);
    r.work_z = static_cast<std::uint32_t>(g_field_view_offset_z + r.z);
    r.x = t.vx;
    r.y = t.vy;
    r.z = t.vz;
}

std::uint32_t field_resolve_effect_extent(FieldActorSlot* slot, FieldObjectPart* part) {
    const FieldObjectPart& p = *part;
    const std::uint32_t b = p.rotation_extent & 0xFF;
    const std::int32_t hi = static_cast<std::int32_t>(p.palette_extent >> 29);
    // For the curve modes, one bit of the low byte and the top three bits of palette_extent form a
    // curve number from 0 to 15.
    const std::int32_t curve = static_cast<std::int32_t>((b & 1) << 3) | hi;
    const std::int32_t owner = slot->owner_object_index;
    const std::int32_t target = target_of(*slot);
    std::int32_t e = 0;
    switch (b >> 6) {
    // A plain constant split over two fields: low bits 5 and high part 2 give (5 << 3) | 2 = 42,
    // with 511 as the largest value.
    case 0: e = static_cast<std::int32_t>((b & 63) << 3) | hi; break;
    case 1: e = field_evaluate_parameter_track(slot, curve); break;
    // Samples the curve at time 0, so the extent does not change as the effect plays.
    case 2: e = field_evaluate_parameter_track_at_time(slot, curve, 0); break;
    default: {
        static bool noted = false;
        sov_native_note_once(noted, "field_resolve_effect_extent: value mode 3");
        break;
    }
    }
    // The value becomes a percentage of the distance from owner to target in pixels: at distance
    // 150 a value of 40 gives 60. The steps from here on run in order, with the object's bounds
    // added last so that none of the scaling touches them.
    if (p.effect_flags & (1u << 24)) {
        const VECTOR o = actor_at(owner);
        const VECTOR t = actor_at(target);
        const std::int32_t distance =
            root3(field_console_subtract(t.vx, o.vx) >> 8, field_console_subtract(t.vy, o.vy) >> 8,
                  field_console_subtract(t.vz, o.vz) >> 8);
        e = field_console_multiply(distance, e) / 100;
    }
    // Scaled in the console's wrapping multiply, as the distance above: an extent from the image
    // may be any word.
    if (p.placement_flags & (1u << 15)) e = field_console_multiply(sov_native_rand(), e) >> 15;
    if (p.palette_extent & (1u << 24))
        e = field_console_multiply(
                e, static_cast<std::int32_t>(sov_native_field_object_state_view(owner)->movement & 0x3FF)) /
            100;
    const std::int32_t kind = field_effect_placement_kind(p);
    if (kind < 20) {
        const std::int32_t object = kind < 10 ? owner : target;
        // The owner is used without a check, while a target must be a real object before its
        // bounds are read.
        if (kind < 10 || is_object(object)) e = add_bounds(e, p, object);
    } else if (const std::int32_t n = field_effect_sibling_part(kind); n >= 0) {
        if (kind >= 55 && (p.placement_flags & (1u << 16))) {
            static bool noted = false;
            sov_native_note_once(noted, "field_resolve_effect_extent: unresolved attachment with owner bounds");
        }
        const std::int32_t sibling = kind >= 55 ? 0 : n;
        // A sibling part of kind 2 has the extent measured on the owner, any other on the target.
        // Kinds from 55 up look at part 0 for this.
        const bool frames = sibling < slot->part_count && slot->parts[sibling].effect_kind == 2;
        const std::int32_t object = frames ? owner : target;
        if (is_object(object)) e = add_bounds(e, p, object);
    }
    return static_cast<std::uint32_t>(e);
}

void field_resolve_actor_part_anchor(FieldActorSlot* slot, FieldObjectPart* part, VECTOR* out, std::int32_t attachment_index) {
    FieldObjectPart& p = *part;
    const std::int32_t k = field_effect_placement_kind(p);
    const std::int32_t owner = slot->owner_object_index;
    const std::int32_t target = target_of(*slot);
    if (k < 20) {
        const std::int32_t object = k < 10 ? owner : target;
        // Returning here leaves both the caller's vector and the part's scales as they were.
        if (!is_object(object)) return;
        // Here the lower corners run right then left.
        std::int32_t j = k % 10;
        if (j == 8 || j == 9) j = 17 - j;
        field_effect_object_point(object, j, out);
        const std::int16_t* b = sov_native_field_object_state_view(object)->bounds;
        // Fits the part to the object by rewriting its scale. Scales count 64 as full size, so
        // doubling the width makes a 32-pixel object exactly 64 and a 40-pixel one 80. Only eight
        // bits are kept, so a width of 128 wraps to 0.
        if (p.placement_flags & (1u << 9))
            p.appearance = (p.appearance & ~0x00FF0000u) | ((static_cast<std::uint32_t>((b[2] - b[0]) * 2) & 0xFF) << 16);
        // The same fit for the height. It changes the part itself, so later uses of that part see
        // the new scale too.
        if (p.placement_flags & (1u << 1)) p.scale_y = static_cast<std::uint8_t>((b[3] - b[1]) * 2);
        return;
    }
    if (const std::int32_t n = field_effect_sibling_part(k); n >= 0) {
        // Kinds from 55 up follow the last matching record in the pool, lower ones the first. With
        // no live sibling the vector stays unchanged.
        if (const FieldMotionRecord* r = sibling_record(*slot, n, k >= 55)) *out = at(r->x, r->y, r->z);
        return;
    }
    if (k <= 36) {
        VECTOR shift;
        field_effect_view_anchor(k, &shift);
        *out = minus_view(shift);
        return;
    }
    switch (k) {
    // The offset alone is the anchor, taken relative to the view, so the effect keeps its place on
    // the screen.
    case 37: *out = minus_view(offset_of(p, false)); break;
    case 39: {
        const bool turns = (p.placement_flags & (1u << 10)) || (field_effect_motion_flags(p) & (1u << 11));
        *out = plus(actor_at(owner), offset_of(p, turns && field_effect_actor_facing_clear(owner)));
        break;
    }
    case 40: {
        if (!is_object(target)) return;
        // Two switches can mirror the offset: motion bit 11 goes by the owner's facing, placement
        // bit 10 by the target's. Both facings being clear does not flip it twice.
        const bool mirror = ((field_effect_motion_flags(p) & (1u << 11)) && field_effect_actor_facing_clear(owner)) ||
                            ((p.placement_flags & (1u << 10)) && field_effect_actor_facing_clear(target));
        *out = plus(actor_at(target), offset_of(p, mirror));
        break;
    }
    case 41: *out = attachment(owner, p); break;
    case 50: {
        // Mixes two anchors: x comes from the attachment point, while y and z come from the
        // owner's position. The part's y offset is not used for this kind.
        const VECTOR o = actor_at(owner);
        const bool mirror = (p.placement_flags & (1u << 10)) && field_effect_actor_facing_clear(owner);
        *out = at(attachment(owner, p).vx + (mirror ? -units(p.offset_x) : units(p.offset_x)), o.vy,
                  o.vz + units(p.offset_z));
        break;
    }
    case 51: {
        // The index wraps over three ground points. Their second component moves z, so the anchor
        // keeps the actor's own height.
        const FieldVec2s point = sov_native_field_object_state_view(owner)->ground_effect_points[attachment_index % 3];
        *out = plus(actor_at(owner), at(units(point.x), 0, units(point.y)));
        break;
    }
    case 52:
    case 53:
    case 63: *out = at(0, 0, 0); break;
    // Used as a position in the field itself, without the view offset that kind 37 takes off.
    case 54: *out = offset_of(p, false); break;
    default: break;  // 38: no anchor
    }
}
