// Which actors an attack reaches: the slot's hit spheres, an effect's box and an effect's screen
// quad against the actors' outlines, with the filters that decide who may be hit and the
// registration that starts the hit reactions.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/world/field_contact_calls.h"
#include "overlays/field/world/field_contacts.h"
#include "overlays/field/world/field_contacts_private.h"

namespace {

// Names the test that is asking. Spheres and box come with an attack slot and end in register_hit;
// quad passes a null slot, so allowed skips the slot's side choice and target list for it.
enum class Collector { spheres, box, quad };

// Commands during which an actor cannot be hit, and the one that may hit its targets again.
bool unhittable_command(std::int16_t command) { return command == 135 || command == 145 || command == 174; }
constexpr std::int16_t k_command_multi_hit = 145;
constexpr std::int16_t k_command_raw_reaction = 188;
constexpr std::int32_t k_guard_animation = 60;
constexpr std::int32_t k_fallen_animation = 56;
constexpr std::uint32_t k_effect_retires_on_hit = 1u << 27;
constexpr std::uint8_t k_retired = 255;
// Compared with >, so a source with 8 listed targets still takes a ninth, stored at index 8; at a
// count of 9 further hits are refused.
constexpr std::int32_t k_source_target_limit = 8;

bool party(std::int32_t index) { return index <= 2; }
// Only the low 24 bits hold hit points; a value with nothing but its top byte set counts as dead.
bool alive(std::int32_t index) { return (g_field_object_states[index].current_hp & 0xFFFFFF) != 0; }
// The upper half of collision is the signed extent, and the lower half is an x offset used by the
// overlap query. For example, 0x00200005 gives an extent of 32 and an offset of 5.
std::int32_t extent_of(std::int32_t index) { return static_cast<std::int16_t>(g_field_object_states[index].collision >> 16); }
// The count shares its word with the contact flags, which is why register_hit raises it by adding
// 1 << 24.
std::int32_t source_target_count(std::int32_t source) { return static_cast<std::int32_t>(g_field_object_states[source].contact >> 24); }

bool listed(const std::uint8_t* list, std::int32_t count, std::int32_t index) {
    for (std::int32_t k = 0; k < count; ++k)
        if (list[k] == index) return true;
    return false;
}

// Every collector passes its candidates through here before any geometry. The order matters little
// except that the slot's own list is read last and only for spheres and box, because quad has no
// slot.
bool allowed(Collector kind, std::int32_t source, const FieldActorSlot* slot, std::int32_t target) {
    const FieldActor& actor = g_field_actors[target];
    const FieldObjectState& state = g_field_object_states[target];
    if (g_field_duel_mode == 0) {
        // Outside duel mode a hit normally crosses sides: with source 1, target 2 is refused and
        // target 5 passes. A slot that targets its own side reverses this, and duel mode drops the
        // side test altogether.
        const bool own_side = kind != Collector::quad && slot && field_slot_targets_own_side(slot);
        if ((party(target) == party(source)) != own_side) return false;
    }
    if (target == source || actor.presence == field_actor_free || !alive(target)) return false;
    // Spheres and box measure against the collision extent, so a zero word leaves them nothing to
    // reach; quad works from the outlines instead.
    if (kind != Collector::quad && state.collision == 0) return false;
    if (unhittable_command(actor.command)) return false;
    const std::int32_t animation = actor.animation & 0x7F;
    if (kind == Collector::spheres && target <= 1 && animation == k_guard_animation) return false;
    // Masking the lowest bit makes this match animations 56 and 57.
    if (kind == Collector::quad && (animation & ~1) == k_fallen_animation) return false;
    if (state.contact & field_contact_animation_hidden) {
        if (kind != Collector::quad) return false;
        // A hidden actor can be reached only by a quad whose source is its controller, held in
        // bits 16 to 23 of contact, and only while it is not linked.
        const std::int32_t controller = static_cast<std::int32_t>((state.contact >> 16) & 0xFF);
        if (controller != source || (state.contact & field_contact_linked)) return false;
    }
    if (!party(target) && (state.group & 15) != g_field_active_group) return false;
    if ((state.contact & field_contact_no_hit_test) || (state.movement & field_movement_invulnerable)) return false;
    // register_hit sets this flag, so a target already taken is refused to everyone except a
    // source running command 145 that has the target in its own list.
    if (state.contact & field_contact_targeted) {
        const FieldObjectState& src = g_field_object_states[source];
        const std::int32_t count = std::min<std::int32_t>(source_target_count(source), 13);
        if (g_field_actors[source].command != k_command_multi_hit || !listed(src.targets, count, target)) return false;
    }
    if (field_object_held_by_binding(target)) return false;
    if (state.flags & field_object_no_hit_mask) return false;
    // Even a command that may hit again cannot take the same target twice through one slot, since
    // the slot keeps its own list.
    if (kind != Collector::quad && listed(slot->targets, std::min<std::int32_t>(slot->target_count, 9), target))
        return false;
    if (kind == Collector::box) {
        // One nonzero vertex or bound is enough to keep the target; only an entirely zero set is
        // refused.
        bool blank = true;
        for (const FieldVec2s& v : state.effect_vertices) blank = blank && v.x == 0 && v.y == 0;
        for (std::int16_t b : state.bounds) blank = blank && b == 0;
        if (blank) return false;
    }
    return true;
}

// The reaction a hit starts: raw values up to 11, others mapped onto the object hits or, unmapped,
// a contact hit.
void react(std::int32_t source, std::int32_t target, std::int32_t reaction, Collector kind) {
    // This comes before the map, so under command 188 a reaction of 62 is passed on as 62, while
    // under other commands it becomes 25.
    if (reaction <= 11 || g_field_actors[source].command == k_command_raw_reaction) {
        field_resolve_object_hit(source, target, reaction);
        return;
    }
    static constexpr std::int32_t k_map[][2] = {{62, 25}, {69, 26}, {78, 20}, {79, 21}, {80, 18}, {81, 19}};
    for (const auto& m : k_map)
        if (m[0] == reaction) return void(field_resolve_object_hit(source, target, m[1]));
    // Reaction 52 becomes object hit 22 for the box only; from spheres it falls through to the
    // contact hit.
    if (kind == Collector::box && reaction == 52) return void(field_resolve_object_hit(source, target, 22));
    field_resolve_contact_hit(source, target);
}

// Books the hit on both sides before react runs, so the reaction code sees the target flagged,
// listed and free of its grab link. A full source returns before anything is changed, leaving the
// target unflagged.
void register_hit(FieldActorSlot* slot, std::int32_t source, std::int32_t target, Collector kind) {
    FieldObjectState& src = g_field_object_states[source];
    const std::int32_t count = source_target_count(source);
    if (count > k_source_target_limit) return;
    FieldObjectState& state = g_field_object_states[target];
    state.contact |= field_contact_targeted;
    // Spheres clear bit 10 alone; the box also clears bits 7, 9 and 13. Bits 7 and 9 are the ones
    // that keep an actor from playing the bump animation.
    state.flags &= kind == Collector::spheres ? ~(1u << 10) : ~((1u << 7) | (1u << 9) | (1u << 10) | (1u << 13));
    src.targets[count] = static_cast<std::uint8_t>(target);
    src.contact += 1u << 24;
    // The mask bit and the list entry must use the same index, so the count rises last: with three
    // targets listed, bit 3 is set and index 3 filled. A full slot list does not stop the hit
    // itself.
    if (slot->target_count < 9) {
        slot->track_mask = static_cast<std::uint8_t>(slot->track_mask | (1u << slot->target_count));
        slot->targets[slot->target_count++] = static_cast<std::uint8_t>(target);
    }
    // Only actors 0 and 1 under input control have a command history to drop here.
    if (target <= 1 && (g_field_actors[target].control & field_control_mode_mask) == field_control_input)
        field_command_history_clear(target);
    field_release_object_link(&g_field_actors[target]);
    react(source, target, slot->hit_reaction, kind);
}

struct Point {
    std::int32_t x, y;
};

// The sign tells on which side of the line o-a the point b lies, and zero means all three are in
// line. The products are widened to 64 bits so that large coordinates cannot overflow.
std::int64_t cross(Point o, Point a, Point b) {
    return static_cast<std::int64_t>(a.x - o.x) * (b.y - o.y) - static_cast<std::int64_t>(a.y - o.y) * (b.x - o.x);
}

bool within(std::int32_t v, std::int32_t a, std::int32_t b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Where segments a-b and c-d cross (collinear overlaps give the first shared end).
bool crossing(Point a, Point b, Point c, Point d, Point* at) {
    // Both positions along the segments stay numerators over this denominator, so acceptance needs
    // no division. For (0,0)-(10,0) against (4,-5)-(4,5) the denominator is 100, t is 40 and u is
    // 50, giving the point (4,0).
    const std::int64_t denominator = cross({0, 0}, {b.x - a.x, b.y - a.y}, {d.x - c.x, d.y - c.y});
    if (denominator == 0) {
        // Parallel segments can meet only when c lies on the line a-b; then the first end inside
        // both ranges is taken, tried in the order c, d, a, b.
        if (cross(a, b, c) != 0) return false;
        for (Point p : {c, d, a, b})
            if (within(p.x, a.x, b.x) && within(p.y, a.y, b.y) && within(p.x, c.x, d.x) && within(p.y, c.y, d.y))
                return *at = p, true;
        return false;
    }
    const std::int64_t t = cross({0, 0}, {c.x - a.x, c.y - a.y}, {d.x - c.x, d.y - c.y});
    const std::int64_t u = cross({0, 0}, {c.x - a.x, c.y - a.y}, {b.x - a.x, b.y - a.y});
    // A negative denominator turns the valid range round, so the comparisons are mirrored. Both
    // ends are included, and touching at a corner counts as crossing.
    if (denominator > 0 ? (t < 0 || t > denominator || u < 0 || u > denominator)
                        : (t > 0 || t < denominator || u > 0 || u < denominator))
        return false;
    at->x = static_cast<std::int32_t>(a.x + (b.x - a.x) * t / denominator);
    at->y = static_cast<std::int32_t>(a.y + (b.y - a.y) * t / denominator);
    return true;
}

// Packs a point as NormalClip takes it, y in the upper half and x in the lower. The 16-bit casts
// keep a negative x from spilling into y: (3,-1) becomes 0xFFFF0003.
std::int32_t sxy(Point p) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.y)) << 16) |
                                     static_cast<std::uint16_t>(p.x));
}

bool quad_touches(const Point* quad, const FieldVec2s* outline, Point* at) {
    Point o[4];
    for (int k = 0; k < 4; ++k) o[k] = Point{outline[k].x, outline[k].y};
    // All sixteen edge pairs are tried and the first crossing wins. The wrap from vertex 3 to 0
    // requires both shapes to list their corners in order around the edge.
    for (int q = 0; q < 4; ++q)
        for (int e = 0; e < 4; ++e)
            if (crossing(quad[q], quad[(q + 1) % 4], o[e], o[(e + 1) % 4], at)) return true;
    // With no edges crossing, the quad may still lie wholly inside the outline, which its centre
    // reveals.
    const Point centre{(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4, (quad[0].y + quad[1].y + quad[2].y + quad[3].y) / 4};
    int positive = 0, negative = 0;
    for (int e = 0; e < 4; ++e) {
        // Inside a convex outline the centre is on the same side of all four edges, whichever way
        // the outline winds. A centre exactly on an edge yields zero and fails.
        const std::int32_t side = NormalClip(sxy(o[e]), sxy(o[(e + 1) % 4]), sxy(centre));
        positive += side > 0;
        negative += side < 0;
    }
    if (positive != 4 && negative != 4) return false;
    *at = centre;
    return true;
}

}  // namespace

void field_collect_attack_sphere_hits(FieldActorSlot* slot, std::int32_t part_index) {
    FieldObjectPart* part = &slot->parts[part_index];
    const std::int32_t source = slot->owner_object_index;
    const std::int32_t radius = static_cast<std::int32_t>(field_resolve_effect_extent(slot, part));
    VECTOR centres[3];
    // Bits 1 to 4 of status choose the number of spheres: a status of 0x10 gives 8 and uses
    // attachments 0 to 2, other values only attachment 0.
    const std::int32_t count = ((slot->status >> 1) & 15) == 8 ? 3 : 1;
    for (std::int32_t c = 0; c < count; ++c) field_resolve_actor_part_anchor(slot, part, &centres[c], c);
    for (std::int32_t target = 0; target < field_actor_count; ++target) {
        if (!allowed(Collector::spheres, source, slot, target)) continue;
        const FieldActor& actor = g_field_actors[target];
        const VECTOR at{actor.x, actor.y, actor.z, 0};
        // The reach is the part's radius plus half the target's extent: radius 20 and extent 30
        // hit at a distance of 34 but not 35.
        for (std::int32_t c = 0; c < count; ++c)
            if (field_get_position_distance(&centres[c], &at) < radius + extent_of(target) / 2)
                register_hit(slot, source, target, Collector::spheres);
    }
}

// Tests the record's position against each target's body box grown by the radius. Positions carry
// 256 steps per pixel, while radius and body edges are in pixels.
void field_collect_effect_hits(FieldMotionRecord* record, std::int32_t radius, FieldActorSlot* slot) {
    const std::int32_t source = slot->owner_object_index;
    for (std::int32_t target = 0; target < field_actor_count; ++target) {
        if (!allowed(Collector::box, source, slot, target)) continue;
        const FieldActor& actor = g_field_actors[target];
        const FieldBody body = field_object_body(target);
        const std::int32_t dz = actor.z - record->z;
        // Dividing by 384 instead of 256 shrinks depth to two thirds. A dz of 7680 counts as 20,
        // which radius 8 and extent 24 just fail to reach.
        if (std::abs(dz) / 384 >= radius + extent_of(target) / 2) continue;
        // The body's edges may come in either order, hence the min and max before the radius is
        // added outwards.
        const std::int32_t x_lo = actor.x + 256 * (std::min(body.left, body.right) - radius);
        const std::int32_t x_hi = actor.x + 256 * (std::max(body.left, body.right) + radius);
        // The box shifts vertically by a quarter of the depth difference in pixels: a dz of 4096
        // moves both edges up by 4.
        const std::int32_t y_lo = actor.y + 256 * (std::min(body.top, body.bottom) - radius - dz / 1024);
        const std::int32_t y_hi = actor.y + 256 * (std::max(body.top, body.bottom) + radius - dz / 1024);
        if (!(x_lo < record->x && record->x < x_hi) || !(y_lo < record->y && record->y < y_hi)) continue;
        // The offset must be stored before register_hit, which raises target_count; afterwards the
        // index would belong to the next target.
        if (slot->target_count < 9) {
            const bool mirrored = (actor.animation & 0x80) != 0;
            // The x offset follows the target's facing: a record 2560 to the right gives 10, or
            // -10 when the animation's mirror bit is set.
            const std::int32_t ox = mirrored ? (actor.x - record->x) / 256 : (record->x - actor.x) / 256;
            const std::int32_t oy = (record->y - actor.y) / 256 - ((record->z - actor.z) / 256) / 2;
            slot->track_offsets[slot->target_count] = FieldVec2s{static_cast<std::int16_t>(ox), static_cast<std::int16_t>(oy)};
        }
        register_hit(slot, source, target, Collector::box);
        if (record->flags & k_effect_retires_on_hit) {
            // The old state is saved before being overwritten with 255. Returning here means such
            // a record hits only the first match in index order.
            record->height_or_retired_state = record->state;
            record->state = k_retired;
            return;
        }
    }
}

// Returns 0 for no contact, the outline number 1 or 2, or 3 when actor 0 or 1 is met in animation
// 63 or 64. result->actor is written only on a contact, so read it only after a nonzero return;
// the point is preset to -32768 on both axes.
std::int32_t field_test_quad_actor_contacts(const DVECTOR* quad, FieldMotionRecord* record, FieldQuadContact* result) {
    result->point = DVECTOR{static_cast<short>(0x8000), static_cast<short>(0x8000)};
    const std::int32_t source = record->source_object_index;
    if (source >= field_actor_count || g_field_actors[source].command == 0) return 0;
    Point q[4];
    for (int k = 0; k < 4; ++k) q[k] = Point{quad[k].vx, quad[k].vy};
    for (std::int32_t target = 0; target < field_actor_count; ++target) {
        if (!allowed(Collector::quad, source, nullptr, target)) continue;
        const std::int32_t dz = std::abs(g_field_actors[target].z - g_field_actors[source].z);
        if (dz / 224 >= std::abs(extent_of(source)) + std::abs(extent_of(target))) continue;
        const FieldVec2s* outlines = g_field_object_states[target].effect_vertices;
        // Outline 2 is vertices 4 to 7 and is tried before outline 1, vertices 0 to 3, so it wins
        // when both touch. An outline whose first two vertices are zero is treated as absent.
        for (std::int32_t outline = 2; outline >= 1; --outline) {
            const FieldVec2s* o = outlines + 4 * (outline - 1);
            Point at{};
            if ((o[0].x == 0 && o[0].y == 0 && o[1].x == 0 && o[1].y == 0) || !quad_touches(q, o, &at)) continue;
            result->actor = target;
            result->point = DVECTOR{static_cast<short>(at.x), static_cast<short>(at.y)};
            FieldActor& hit = g_field_actors[target];
            const std::int32_t animation = hit.animation & 0x7F;
            if (target <= 1 && (animation == 64 || animation == 63)) {
                // The command has to be in place before field_prepare_actor_action runs its first
                // frame. Bits 2 to 4 of flags are replaced afterwards: animation 64 leaves 16,
                // animation 63 leaves 8.
                hit.command = static_cast<std::int16_t>(animation == 64 ? 901 : 645);
                field_prepare_actor_action(&hit);
                FieldObjectState& state = g_field_object_states[target];
                state.flags = (state.flags & ~0x1Cu) | (animation == 64 ? 16u : 8u);
                return 3;
            }
            return outline;
        }
    }
    return 0;
}
