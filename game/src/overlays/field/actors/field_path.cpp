// Closed smooth paths for wandering effects: the control points of a group and the closed uniform
// cubic B-spline through them, evaluated in 4096ths with Cox-de Boor's recursion.
#include "overlays/field/actors/field_path.h"

#include "core/game_random.h"
#include "libgte.h"

namespace {

constexpr std::int32_t k_points = 10;
constexpr std::int32_t k_z_slot = 11;
constexpr std::int32_t k_max_basis = 14;
constexpr std::int32_t k_max_knots = 17;

/// The evaluation's scratch: order-by-order basis values, then the weights folded onto the points.
struct FieldPathWorkspace {
    std::int32_t basis[k_max_basis];
    std::int32_t weights[k_points];
};

// Knot i = (i - order + 1) x 4096; one knot past the count is kept, since the highest basis of
// the last order reads it.
void field_build_path_knots(std::int32_t* knots) {
    for (std::int32_t i = 0; i < k_max_knots; ++i)
        knots[i] = (i - static_cast<std::int32_t>(g_field_path_order) + 1) * 4096;
}

std::int32_t term(std::int32_t numerator_factor, std::int32_t basis, std::int32_t difference) {
    return difference == 0 ? 0 : numerator_factor * basis / difference;
}

// The basis values at u; returns the span, the last knot interval holding u.
std::int32_t field_compute_path_basis(FieldPathWorkspace* work, const std::int32_t* knots, std::int32_t u) {
    const std::int32_t count = static_cast<std::int32_t>(g_field_path_basis_count);
    std::int32_t span = 0;
    for (std::int32_t i = 0; i < k_max_basis; ++i) work->basis[i] = 0;
    for (std::int32_t i = 0; i < count && i < k_max_basis - 1; ++i) {
        const bool inside = knots[i] <= u && u < knots[i + 1];
        const bool closing = i == count - 1 && knots[i] <= u && u <= knots[i + 1] + 1;
        if (inside || closing) {
            work->basis[i] = 4096;
            span = i;
        }
    }
    for (std::int32_t order = 2; order <= static_cast<std::int32_t>(g_field_path_order); ++order)
        for (std::int32_t i = span - (order - 1); i <= span; ++i) {
            if (i < 0 || i + order >= k_max_knots) continue;
            work->basis[i] = term(u - knots[i], work->basis[i], knots[i + order - 1] - knots[i]) +
                             term(knots[i + order] - u, work->basis[i + 1], knots[i + order] - knots[i + 1]);
        }
    return span;
}

// The closed loop: the basis values past the points wrap round onto the first ones.
void field_fold_path_weights(FieldPathWorkspace* work) {
    const std::int32_t p = static_cast<std::int32_t>(g_field_path_point_count);
    const std::int32_t h = static_cast<std::int32_t>(g_field_path_half_order);
    const std::int32_t degree = static_cast<std::int32_t>(g_field_path_degree);
    std::int32_t weights[k_points] = {};
    for (std::int32_t i = 0; i < h; ++i) weights[i] = work->basis[h + p + i - 1] + work->basis[h + i - 1];
    for (std::int32_t i = 0; i < p - degree; ++i) weights[h + i] = work->basis[degree + i];
    for (std::int32_t i = 0; i < h - 1; ++i) weights[p - h + 1 + i] = work->basis[i] + work->basis[p + i];
    for (std::int32_t i = 0; i < k_points; ++i) work->weights[i] = weights[i];
}

void field_evaluate_path(std::int32_t time, FieldMotionRecord* record, std::int32_t group) {
    std::int32_t knots[k_max_knots];
    field_build_path_knots(knots);
    const std::int32_t u = time * 4096 / static_cast<std::int32_t>(g_field_path_segment_steps);
    FieldPathWorkspace work{};
    const std::int32_t span = field_compute_path_basis(&work, knots, u);
    field_fold_path_weights(&work);
    const std::int32_t degree = static_cast<std::int32_t>(g_field_path_degree);
    const std::int32_t v = span - static_cast<std::int32_t>(g_field_path_half_order) + 1;
    std::int32_t first = 0, last = k_points - 1;
    if (v >= 3 && v <= 9) {
        first = v - degree;
        last = v;
    }
    const std::int16_t* points = field_path_group_points(group);
    std::int32_t x = 0, z = 0;
    for (std::int32_t i = first; i <= last; ++i) {
        x += (points[i] * work.weights[i]) >> 12;
        z += (points[k_z_slot + i] * work.weights[i]) >> 12;
    }
    record->x = x * 256;
    record->z = z * 256;
}

}  // namespace

std::int16_t* field_path_group_points(std::int32_t group) {
    return g_field_path_groups + (group & (field_path_group_count - 1)) * field_path_group_stride;
}

std::int32_t field_init_path(const FieldMotionRecord* center, std::int32_t radius, std::int32_t randomize,
                             std::int32_t group) {
    g_field_path_degree = 3;
    g_field_path_segment_steps = 20;
    g_field_path_generated_count = k_points;
    g_field_path_point_count = k_points;
    g_field_path_basis_count = k_points + 3;
    g_field_path_order = 4;
    g_field_path_half_order = 2;
    g_field_path_knot_count = k_points + 6;
    g_field_path_length = k_points * 20 + 1;
    std::int16_t* points = field_path_group_points(group);
    for (std::int32_t i = 0; i < k_points; ++i) {
        const std::int32_t a = sov_native_rand();
        std::int32_t r = radius;
        if (randomize) r = radius * (sov_native_rand() | 0x4000) >> 15;
        const std::int32_t angle = a >> 3;
        points[i] = static_cast<std::int16_t>(((r * rcos(angle)) >> 12) + (center->x >> 8));
        points[k_z_slot + i] = static_cast<std::int16_t>(((r * rsin(angle)) >> 12) + (center->z >> 8));
    }
    return static_cast<std::int32_t>(g_field_path_length);
}

std::int32_t* field_update_path_position(std::uint8_t* time, FieldMotionRecord* record, std::int32_t group) {
    // No path has been laid yet (the loop's step count is still 0): the record stays where it is.
    if (g_field_path_segment_steps == 0 || g_field_path_length == 0) return &record->x;
    if (*time >= g_field_path_length) *time = static_cast<std::uint8_t>(*time - g_field_path_length);
    field_evaluate_path(*time, record, group & (field_path_group_count - 1));
    return &record->x;
}
