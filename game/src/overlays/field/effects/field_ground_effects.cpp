// The ground effects of a charging action: the start of a figure, its per-frame drawing with the
// charge it reports, and the steering of the aimed dome.
#include "overlays/field/effects/field_ground_effects.h"

#include <cstdint>

#include "common/script_shared_globals.h"
#include "core/game_random.h"
#include "field/field_routines.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/render/field_screen_point.h"

namespace {

// Starting a kind zeroes the object's phase, stores the start radius in the low bits of its
// movement word and places the points the kind needs. Each draw then turns the stored radius into
// a charge of 0 to 255, builds the figure at the current phase and only afterwards advances phase,
// radius and position, so the first frame shows the start values. The start therefore has to run
// before the first draw. The figure builders take the phase from a global that the draw fills in,
// and they hand back the packet cursor, which must be stored again.
constexpr std::uint32_t k_last_kind = GROUND_EFFECT_AIMED_DOME;
// Ten bits hold radii up to 1023, well above the table's largest limit of 200. The rest of the
// movement word belongs to other state and must survive a radius change.
constexpr std::uint32_t k_radius_bits = 0x3FF;
constexpr std::uint8_t k_golem_type = 4;
// A pad whose device type is above this reports no buttons.
constexpr std::uint8_t k_last_pad_device = 253;
constexpr std::int32_t k_point_spacing = 64;

struct KindRow {
    // Radii are in pixels. Both steps are added once per draw; with 4096 units to a turn, a phase
    // step of -128 gives a full turn in 32 draws.
    std::int32_t min_radius, max_radius, start_radius, radius_step, phase_step;
};
// Kinds 2 and 3 count their phase up and wrap at 80; the others turn it backward.
constexpr KindRow k_kinds[] = {
    {30, 96, 30, 2, -128}, {64, 128, 64, 2, -128}, {16, 64, 16, 1, 4}, {30, 200, 30, 2, 4},
    {30, 64, 30, 2, -128}, {0, 100, 0, 2, -128},   {30, 64, 30, 1, -128},
};
// The wrap does not show: the spiral's arms lie 80 apart, so at 80 each arm has reached the start
// of the next, and the curves repeat every 40. With a step of 4 the cycle lasts 20 draws.
constexpr std::int32_t k_phase_wrap = 80;

// The remainder keeps an object index at or past the table's size inside the table.
FieldObjectState& state_of(const FieldActor& actor) { return g_field_object_states[actor.object_index % field_actor_count]; }
std::int32_t radius_of(const FieldObjectState& s) { return static_cast<std::int32_t>(s.movement & k_radius_bits); }
void set_radius(FieldObjectState& s, std::int32_t r) {
    s.movement = (s.movement & ~k_radius_bits) | (static_cast<std::uint32_t>(r) & k_radius_bits);
}

// Object 2 standing for a golem shows no figure, but charges as usual.
bool figure_hidden(const FieldActor& actor) {
    const SavedGameLayout* game = g_saved_game_ctx;
    return actor.object_index == 2 && game != nullptr && game->characters[2].info.kind.type == k_golem_type;
}

// Point placed near a random place of the view, in whole pixels from the actor.
FieldVec2s random_point(const FieldActor& actor) {
    // For a 15-bit random value the shift leaves 0 to 255, so the place runs from -128 to 127.
    const std::int32_t x = (sov_native_rand() >> 7) - 128;
    const std::int32_t y = (sov_native_rand() >> 7) - 128;
    // View offset and actor position are in 1/256 pixel. With x 10, a view offset of -100 pixels
    // and the actor at 120, the stored value is 10 + 100 - 120 = -10.
    return {static_cast<std::int16_t>(x - g_field_view_offset_x / 256 - actor.x / 256),
            static_cast<std::int16_t>(y - g_field_view_offset_z / 256 - actor.z / 256)};
}

// Each point is drawn again until it lies at least 64 pixels from those already placed; the first
// has nothing to compare with and is taken at once.
void scatter_points(const FieldActor& actor, FieldObjectState& s) {
    for (std::int32_t i = 0; i < 3; ++i) {
        bool crowded = true;
        while (crowded) {
            s.ground_effect_points[i] = random_point(actor);
            crowded = false;
            for (std::int32_t j = 0; j < i && !crowded; ++j) {
                const FieldVec2s& p = s.ground_effect_points[j];
                crowded = field_effect_root_of_squares(p.x - s.ground_effect_points[i].x, p.y - s.ground_effect_points[i].y) <
                          k_point_spacing;
            }
        }
    }
}

VECTOR point_position(const FieldActor& actor, const FieldVec2s& p) {
    return {actor.x + p.x * 256, actor.y, actor.z + p.y * 256, 0};
}

std::uint8_t* draw_figure(const FieldActor& actor, FieldObjectState& s, std::uint32_t kind, std::int32_t r, OT_TYPE* ot,
                          std::uint8_t* cursor) {
    VECTOR at{actor.x, actor.y, actor.z, 0};
    switch (kind) {
    case GROUND_EFFECT_DOME: return field_build_effect_dome(ot, cursor, &at, r);
    case GROUND_EFFECT_STRIPS: return field_build_effect_strips(ot, cursor, &at, r);
    // The spiral takes the radius as a tilt instead of a size: about 9 degrees at 16, growing to
    // about 33 at 64.
    case GROUND_EFFECT_SPIRAL: return field_build_effect_spiral(ot, cursor, &at, ratan2(r, 100), actor.animation);
    case GROUND_EFFECT_CURVES:
        cursor = field_build_effect_curves(ot, cursor, &at, r, 0);
        return field_build_effect_curves(ot, cursor, &at, r, 1);
    case GROUND_EFFECT_SCATTERED_DOMES:
        for (const FieldVec2s& p : s.ground_effect_points) {
            VECTOR dome = point_position(actor, p);
            cursor = field_build_effect_dome(ot, cursor, &dome, r);
        }
        return cursor;
    default: {
        VECTOR dome = point_position(actor, s.ground_effect_points[0]);
        return field_build_effect_dome(ot, cursor, &dome, r);
    }
    }
}

// The aimed dome follows the pad of its player, but never past the screen's edges.
void steer(const FieldActor& actor, FieldObjectState& s, std::int32_t port) {
    const ControllerSample& pad = sov_input_ports()[port].published_sample;
    // The two button bytes are swapped to match the PAD_BTN masks: 0x1000 becomes 0x0010.
    const std::uint32_t held = pad.device_type <= k_last_pad_device
                                   ? static_cast<std::uint32_t>((pad.held_buttons >> 8) | ((pad.held_buttons & 0xFF) << 8))
                                   : 0;
    std::int32_t dx = ((held & PAD_BTN_RIGHT) ? 4096 : 0) - ((held & PAD_BTN_LEFT) ? 4096 : 0);
    std::int32_t dz = ((held & PAD_BTN_UP) ? 4096 : 0) - ((held & PAD_BTN_DOWN) ? 4096 : 0);
    if (pad.device_type != 0) {
        dx += pad.left_stick_x * 16;
        dz -= pad.left_stick_y * 16;
    }
    // Opposite buttons cancel out and end here too, which keeps a zero vector away from the
    // normalisation.
    if (dx == 0 && dz == 0) return;
    // The ground's z travels in the vector's y member and is read back from n.vy below.
    VECTOR d{dx, dz, 0, 0};
    SVECTOR n{};
    sov_native_vector_normal(&d, &n);
    const std::int32_t nx = n.vx, nz = n.vy;
    const FieldVec2s& p = s.ground_effect_points[0];
    // Only the direction counts, not how far the stick is pushed. A unit of 4096 gives 4 pixels
    // per draw; on a diagonal 2896 gives 2, but -2896 gives -3, because the shift rounds down.
    const auto x = static_cast<std::int16_t>(p.x + (nx >> 10));
    const auto z = static_cast<std::int16_t>(p.y + (nz >> 10));
    const FieldScreenPoint at = field_screen_point(actor.x + x * 256, actor.y, actor.z + z * 256);
    // The new place is tested before it is stored. Past an edge, a move is accepted only if it
    // leads back inside, so sliding along that edge is refused as well.
    if ((nx <= 0 && at.x <= 0) || (at.y <= 0 && nz >= 0) || (nx >= 0 && at.x > 319) || (at.y >= 224 && nz <= 0)) return;
    s.ground_effect_points[0] = {x, z};
}

}  // namespace

void field_get_ground_effect_radius_limits(std::int32_t kind, std::int32_t* min_radius, std::int32_t* max_radius) {
    if (kind < 0 || static_cast<std::uint32_t>(kind) > k_last_kind) return;
    *min_radius = k_kinds[kind].min_radius;
    *max_radius = k_kinds[kind].max_radius;
}

void field_start_object_ground_effect(FieldActor* actor, std::uint32_t kind) {
    FieldObjectState& s = state_of(*actor);
    s.effect_angle = 0;
    if (kind > k_last_kind) return;
    set_radius(s, k_kinds[kind].start_radius);
    if (kind == GROUND_EFFECT_DRIFTING_DOME || kind == GROUND_EFFECT_AIMED_DOME) s.ground_effect_points[0] = {0, 0};
    if (kind == GROUND_EFFECT_SCATTERED_DOMES) scatter_points(*actor, s);
}

void field_draw_object_ground_effect(FieldActor* actor, std::uint32_t kind) {
    FieldObjectState& s = state_of(*actor);
    std::int32_t min = 0, max = 0;
    field_get_ground_effect_radius_limits(static_cast<std::int32_t>(kind), &min, &max);
    const std::int32_t r = radius_of(s);
    // A kind without limits has no figure and no charge: nothing to divide by.
    std::uint16_t charge = 0;
    // A dome of radius 63 gives 33 * 256 / 66 = 128. The full radius gives 256, which the next
    // line cuts to 255. The radius must already be at least min, since a negative result would
    // turn into a large unsigned one.
    if (max != min) charge = static_cast<std::uint16_t>(((r - min) * 256) / (max - min));
    s.action_charge = charge >= 256 ? 255 : charge;

    const bool hidden = figure_hidden(*actor);
    g_field_effect_angle = s.effect_angle;
    if (kind > k_last_kind) return;
    const KindRow& row = k_kinds[kind];

    FieldRenderHalf* half = g_field_render_half;
    if (kind == GROUND_EFFECT_CURVES && s.effect_angle < 0) s.effect_angle = 0;
    if (!hidden) half->primitive_cursor = draw_figure(*actor, s, kind, r, half->ordering_table, half->primitive_cursor);

    s.effect_angle += row.phase_step;
    if ((kind == GROUND_EFFECT_SPIRAL || kind == GROUND_EFFECT_CURVES) && s.effect_angle >= k_phase_wrap) s.effect_angle = 0;
    // Every span in the table is a whole number of steps, so growth ends exactly on max. The drift
    // stops with it: 50 draws carry that dome 100 pixels, as far as its final radius.
    if (max > radius_of(s)) {
        set_radius(s, radius_of(s) + row.radius_step);
        if (kind == GROUND_EFFECT_DRIFTING_DOME)
            s.ground_effect_points[0].x = static_cast<std::int16_t>(s.ground_effect_points[0].x +
                                                                    ((actor->animation & field_animation_mirror) ? 2 : -2));
    }
    // For objects 0 and 1 the index is also the controller port. The move comes after the drawing,
    // so it shows in the next frame.
    if (kind == GROUND_EFFECT_AIMED_DOME && actor->object_index <= 1) steer(*actor, s, actor->object_index);
}
