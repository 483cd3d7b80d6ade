// The targets of an action and the target filters its action slot chooses between.
#include "overlays/field/actors/field_actor_targets.h"

#include <cstdint>
#include <limits>

#include "core/game_diagnostic.h"
#include "libgte.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"

namespace {

/// Object flags that keep an object out of every target list.
constexpr std::uint32_t k_untargetable = 0x2280;
// The ring is shifted outward by this amount, so a radius of 100 accepts distances from 65 to 163.
constexpr std::int32_t k_ring_inner = 64;
/// The box filter's depth reach: 32 units either way (24.8).
constexpr std::int32_t k_box_depth = 8192;
// The facing cone is as wide as the radius at this distance, which makes radius 100 a half angle
// of 45 degrees.
constexpr std::int32_t k_cone_length = 100;

// The index comes from pointer subtraction, so the actor must be an element of g_field_actors and
// not a copy.
std::int32_t object_of(const FieldActor* a) { return static_cast<std::int32_t>(a - g_field_actors); }
bool present(const FieldActor* a) { return a->presence != field_actor_free; }

/// Whole units of the difference of two 24.8 positions (arithmetic shift, 32-bit wrap).
std::int32_t units(std::int32_t to, std::int32_t from) {
    // Subtracting as unsigned gives the wrap without signed overflow. The shift rounds down, so a
    // difference of 255 is 0 units but -1 is -1 unit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from)) >> 8;
}

/// The integer distance of a whole-unit offset; a sum past 32 bits saturates instead of wrapping.
std::int32_t distance(std::int32_t dx, std::int32_t dy, std::int32_t dz) {
    // An offset of 50000 units squares to 2,500,000,000, past the 32-bit maximum. Capping it
    // yields a distance of about 46340, where a wrapped sum would turn negative.
    const std::int64_t sum = std::int64_t{dx} * dx + std::int64_t{dy} * dy + std::int64_t{dz} * dz;
    const std::int64_t top = std::numeric_limits<std::int32_t>::max();
    return SquareRoot0(static_cast<std::int32_t>(sum < top ? sum : top));
}

std::int32_t distance_from(const FieldActor* candidate, std::int32_t x, std::int32_t y, std::int32_t z) {
    return distance(units(candidate->x, x), units(candidate->y, y), units(candidate->z, z));
}

// The point is an offset from the source in whole units, and its second component runs along z.
// The height is the source's own.
std::int32_t near_point(const FieldActor* source, const FieldActor* candidate, std::int32_t radius, int point) {
    const FieldVec2s p = g_field_object_states[object_of(source)].ground_effect_points[point];
    // A negative offset is sign-extended by the cast, so -3 adds -768 in 24.8 under the unsigned
    // wrap.
    const std::int32_t x = static_cast<std::int32_t>(static_cast<std::uint32_t>(source->x) + (static_cast<std::uint32_t>(p.x) << 8));
    const std::int32_t z = static_cast<std::int32_t>(static_cast<std::uint32_t>(source->z) + (static_cast<std::uint32_t>(p.y) << 8));
    return distance_from(candidate, x, source->y, z) < radius;
}

}  // namespace

bool field_actor_may_be_targeted(std::int32_t t, bool check_group) {
    const FieldActor& actor = g_field_actors[t];
    const FieldObjectState& s = g_field_object_states[t];
    if (actor.presence == field_actor_free || s.current_hp == 0) return false;
    if (s.contact & (field_contact_animation_hidden | field_contact_no_hit_test | field_contact_targeted)) return false;
    // Only the low four bits of the group word name the group; the rest is masked off before the
    // comparison.
    if (check_group && static_cast<std::int32_t>(s.group & 0xF) != g_field_active_group) return false;
    if (actor.command == FIELD_ACTOR_COMMAND_INSTRUMENT || actor.command == FIELD_ACTOR_COMMAND_TECHNIQUE ||
        actor.command == FIELD_ACTOR_COMMAND_DEFEAT_DELAY)
        return false;
    // Actors 0 and 1 have a binding each and the others share the third, so the owner must match
    // too: actor 7 is held back by binding 2 only while it is the owner, and not once its action
    // is pending.
    const FieldActorBinding& b = g_field_actor_bindings[t < 2 ? t : 2];
    const bool busy_bound = b.state != 0 && b.owner == t;
    if (busy_bound && !(s.contact & field_contact_action_pending)) return false;
    return s.collision != 0 && !(s.flags & k_untargetable) && !(s.movement & field_movement_invulnerable);
}

// Writes the indices of the qualifying actors in ascending order and returns their number. The
// output must have room for the whole candidate range; the source itself is left out.
std::int32_t field_collect_action_targets(std::int32_t source_index, const FieldActionSlot* action, std::int32_t group_mode,
                                          std::int32_t effect_radius, std::int32_t* output) {
    if (source_index < 0 || source_index >= field_actor_count) return 0;
    const bool party = source_index <= 2;
    std::int32_t first = 0;
    std::int32_t last = field_actor_count - 1;
    // In a duel the full actor range stays in play and the group mode is not looked at.
    if (g_field_duel_mode == 0) {
        if (group_mode != 0 && group_mode != 1) {
            sov_native_note_undefined_path("field_collect_action_targets: group mode 2/3");
            return 0;
        }
        // Mode 1 selects the source's own side and mode 0 the other. Source 1 with mode 1 searches
        // 0 to 2, source 5 with mode 1 searches from 3 up, and source 5 with mode 0 searches the
        // party.
        const bool take_party = (group_mode == 1) == party;
        first = take_party ? 0 : 3;
        last = take_party ? 2 : field_actor_count - 1;
    }
    const std::uint32_t slot = action->flags & 0xFF;
    const FieldTargetFilter filter = slot < field_target_filter_count ? g_field_target_filters[slot] : nullptr;
    if (filter == nullptr) {
        // The console would call past the table (or through an empty slot); nothing qualifies.
        sov_native_note_undefined_path("field_collect_action_targets: target filter outside the table");
        return 0;
    }
    std::int32_t count = 0;
    for (std::int32_t t = first; t <= last; ++t) {
        // Party members are exempt from the active group test; only actors from 3 up must belong
        // to that group.
        if (t == source_index || !field_actor_may_be_targeted(t, t >= 3)) continue;
        if (filter(&g_field_actors[source_index], &g_field_actors[t], effect_radius) != 0) output[count++] = t;
    }
    return count;
}

std::int32_t field_actor_within_distance(FieldActor* source, FieldActor* candidate, std::int32_t radius) {
    // The comparison is strict, so a candidate exactly at the radius is outside.
    return present(candidate) && distance_from(candidate, source->x, source->y, source->z) < radius;
}

std::int32_t field_actor_within_ring(FieldActor* source, FieldActor* candidate, std::int32_t radius) {
    if (!present(candidate)) return 0;
    const std::int32_t d = distance_from(candidate, source->x, source->y, source->z);
    return d > k_ring_inner && d < radius + k_ring_inner;
}

// Tests direction only, not distance or presence, so a free record has to be ruled out by the
// caller, as field_collect_action_targets does.
std::int32_t field_actor_faces_target(FieldActor* source, FieldActor* candidate, std::int32_t radius) {
    std::int32_t dz = units(candidate->z, source->z);
    std::int32_t dx = units(candidate->x, source->x);
    // An unmirrored source faces negative x, so the offset is turned round to put straight ahead
    // at angle 0. A candidate 50 units to that side has dx -50, which becomes 50 and gives angle
    // 0.
    if (!(source->animation & field_animation_mirror)) {
        dz = -dz;
        dx = -dx;
    }
    std::int32_t a = ratan2(dz, dx);
    if (a > 2048) a = 4096 - a;
    // A full turn is 4096, so radius 100 gives a limit of 512, or 45 degrees to either side, with
    // the edges excluded.
    const std::int32_t limit = ratan2(radius, k_cone_length);
    return a > -limit && a < limit;
}

std::int32_t field_actor_within_box(FieldActor* source, FieldActor* candidate, std::int32_t radius) {
    if (!present(candidate)) return 0;
    // The differences are taken in 64 bits, so far-apart positions cannot wrap into the box.
    // Height is ignored and the edges count as inside: radius 40 allows 10240 in x.
    const std::int64_t dz = std::int64_t{candidate->z} - source->z;
    const std::int64_t dx = std::int64_t{candidate->x} - source->x;
    return (dz < 0 ? -dz : dz) <= k_box_depth && (dx < 0 ? -dx : dx) <= std::int64_t{radius} * 256;
}

std::int32_t field_actor_near_ground_effect_points(FieldActor* source, FieldActor* candidate, std::int32_t radius) {
    if (!present(candidate)) return 0;
    // One point in range is enough, and the search stops at the first that matches.
    for (int p = 0; p < 3; ++p)
        if (near_point(source, candidate, radius, p)) return 1;
    return 0;
}

std::int32_t field_actor_near_first_ground_effect_point(FieldActor* source, FieldActor* candidate, std::int32_t radius) {
    return present(candidate) && near_point(source, candidate, radius, 0);
}
