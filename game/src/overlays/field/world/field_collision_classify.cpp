// Classifying walk-mesh nodes against an actor's box, the height of a slope, the wall a blocked
// move slides along, the marker regions and the map object's header records.
#include <algorithm>
#include <cstdlib>

#include "field/field_map.h"
#include "libgte.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/world/field_collision.h"

namespace {

// Decides which nodes block a box, which it merely touches, and how a blocked move can turn.
// Classification rejects nodes by height and bounding range, walks the spans of the rest, then
// lets surface height settle the outcome and fills two static lists. Slope heights come from the
// node's three vertices, and wall angles from the edge numbers kept in the span end bytes. The
// marker test is separate and checks a box against height bands, rectangles and slanted slabs.
FieldNode* s_hits[field_collision_list_capacity];
// Both lists are overwritten by the next classification, and their lengths exist only in the
// caller's two counts.
FieldNode* s_touches[field_collision_list_capacity];

constexpr int k_contact_touch = 1;
constexpr int k_contact_hit = 2;
// A grounded mover steps up onto surfaces up to this many units above its feet.
constexpr std::int32_t k_step_up = 16;

bool marked(std::uint8_t end_byte) { return (end_byte & field_collision_edge_marked) != 0; }

// The contact of the box with a node's spans over their shared rows: 0, touch or hit.
int span_contact(const FieldNode* node, std::int32_t x_start, std::int32_t x_end, std::int32_t z_start,
                 std::int32_t z_end) {
    const bool walled = (node->def->flags & field_collision_flag_walled) != 0;
    int contact = 0;
    field_collision_visit_box_spans(node, x_start, x_end, z_start, z_end, [&](const FieldCollisionSpanView& v) {
        // The comma form stores the contact and returns whether to go on. A node without walls
        // needs just one overlapping span, so the walk stops here.
        if (!walled) return contact = k_contact_touch, false;
        // The box sticks out past an unmarked left edge, so it straddles a wall: box start 10
        // against a span starting at 12 is a hit.
        if (!marked(v.left) && x_start < v.min_x) return contact = k_contact_hit, false;
        const bool neither_horizontal =
            v.left != field_collision_edge_horizontal && v.right != field_collision_edge_horizontal;
        // A touch keeps the walk going, since a later span may still turn it into a hit. The box
        // end is exclusive, so a box ending at 20 is covered by a span reaching 19.
        if (marked(v.right) || (v.max_x >= x_end - 1 && (marked(v.left) || neither_horizontal)))
            return contact = k_contact_touch, true;
        return contact = k_contact_hit, false;
    });
    return contact;
}

void append(FieldNode** list, std::int32_t* count, FieldNode* node) {
    // A full list leaves the count at its capacity, so the count never runs past the array.
    if (*count < field_collision_list_capacity) list[(*count)++] = node;
}

const std::int16_t* vertex(std::uint16_t number) {
    return static_cast<const std::int16_t*>(sov_native_field_map_header.points) + 2 * number;
}

// The remainder of a negative number is negative in C++, hence the second step: -100 becomes 3996.
// A full turn is 4096.
std::int32_t wrap_angle(std::int32_t a) { return ((a % 4096) + 4096) % 4096; }
// Deviation of `a` from `m` the short way round, in [-2048, 2048].
std::int32_t deviation(std::int32_t a, std::int32_t m) {
    std::int32_t d = wrap_angle(a - m);
    return d > 2048 ? d - 4096 : d;
}

// True when all four corners of the box lie beyond one side of a marker slab.
bool outside_slab(std::int32_t dx, std::int32_t dy, std::int32_t lo, std::int32_t hi, const std::int32_t* xs,
                  const std::int32_t* zs) {
    if (dx == 0) return xs[1] < lo || hi < xs[0];
    bool all_below = true, all_above = true;
    for (int c = 0; c < 4; ++c) {
        // Slides the corner along the slab's direction to x = 0, so that one number tells its
        // side: direction (2, 1) and corner (10, 20) give 20 - 10 * 1 / 2 = 15. Corners on
        // different sides mean that the box crosses the slab.
        const std::int32_t v = zs[c / 2] - field_console_divide(field_console_multiply(xs[c % 2], dy), dx);
        all_below = all_below && v < lo;
        all_above = all_above && v > hi;
    }
    return all_below || all_above;
}

}  // namespace

FieldNode** field_collision_hit_list(void) { return s_hits; }
FieldNode** field_collision_touch_list(void) { return s_touches; }

void field_collision_classify_nodes(const FieldCollisionMoveProbe* probe, FieldNode* nodes, std::int32_t* hit_count,
                                    std::int32_t* touch_count) {
    const FieldCollisionMover* mover = probe->mover;
    const std::int32_t width = mover->footprint_width;
    // `mode` packs two things: the box depth in its low 16 bits and the airborne state in bits
    // 16-17.
    const std::int32_t depth = static_cast<std::int16_t>(mover->mode & 0xFFFF);
    const bool airborne = (mover->mode & 0x30000) != 0;
    const std::int32_t x_start = static_cast<std::int16_t>(probe->x - width / 2);
    const std::int32_t x_end = static_cast<std::int16_t>(x_start + width);
    const std::int32_t z_start = static_cast<std::int16_t>(probe->z - depth / 2);
    const std::int32_t z_end = static_cast<std::int16_t>(z_start + depth);
    const std::int32_t feet = probe->feet;
    *hit_count = 0;
    *touch_count = 0;
    for (FieldNode* node = nodes; node; node = node->next) {
        if (!node->active) continue;
        const FieldNodeDef* def = node->def;
        const std::int32_t oh = field_collision_units(node->height0_offset);
        const std::int32_t ox = field_collision_units(node->offset_x);
        const std::int32_t oz = field_collision_units(node->offset_z);
        const std::int32_t u = def->id_min + oh;
        // Skips a node whose lower height is above both the mover and its step limit. A lower
        // height of exactly 0 is never skipped here.
        if (u != 0 && u >= feet + mover->height_bias && u >= probe->step_limit) continue;
        if (node->x_max + ox < x_start || node->x_min + ox >= x_end) continue;
        if (node->row_end + oz < z_start || node->row_start + oz >= z_end) continue;
        const int contact = span_contact(node, x_start, x_end, z_start, z_end);
        if (contact == 0) continue;
        const std::int32_t kind = field_collision_surface_kind(def);
        int outcome = contact;
        // Other kinds keep the plain span contact, with no height test.
        if (kind == FIELD_COLLISION_FLAT || kind == FIELD_COLLISION_SLOPE) {
            // Only reached when the lower height is 0 or still below the top of the mover, and
            // then the node is no more than touched.
            if (u >= probe->step_limit) {
                outcome = k_contact_touch;
            } else if (kind == FIELD_COLLISION_FLAT && (def->flags & field_collision_flag_blocker)) {
                outcome = k_contact_hit;
            } else {
                std::int32_t h = def->height0 + oh;
                if (kind == FIELD_COLLISION_SLOPE) {
                    const std::int16_t centre[2] = {static_cast<std::int16_t>(probe->x), static_cast<std::int16_t>(probe->z)};
                    h = field_collision_slope_height(node, centre);
                }
                // On the ground with feet at 0, a surface at 16 can be stepped onto and one at 17
                // blocks; in the air, a surface at 1 already blocks.
                const bool too_high = airborne ? feet < h : feet + k_step_up < h;
                // A walled node that is low enough but whose wall is struck goes into both lists.
                outcome = too_high ? k_contact_hit : (contact | k_contact_touch);
            }
        }
        if (outcome & k_contact_hit) append(s_hits, hit_count, node);
        if (outcome & k_contact_touch) append(s_touches, touch_count, node);
    }
}

// Height is h0 at vertex c and h1 at vertex b, and constant along the direction from b to a. The
// point is slid in that direction onto line b-c and the height interpolated there. With c (0, 0),
// b (100, 0), a (100, 50), h0 = 0 and h1 = 40, point (25, 10) lands at x = 25 and gets 10.
std::int16_t field_collision_slope_height(const FieldNode* node, const std::int16_t* point) {
    const FieldNodeDef* def = node->def;
    const std::int64_t h0 = std::max<std::int32_t>(0, def->height0 + field_collision_units(node->height0_offset));
    const std::int64_t raw_h1 = def->height1 + field_collision_units(node->height1_offset);
    const std::int64_t h1 = std::max<std::int64_t>(0, raw_h1);
    const std::int64_t ox = field_collision_units(node->offset_x);
    const std::int64_t oz = field_collision_units(node->offset_z);
    const std::int16_t* a = vertex(def->vertex_a);
    const std::int16_t* b = vertex(def->vertex_b);
    const std::int16_t* c = vertex(def->vertex_c);
    const std::int64_t cx = c[0] + ox, cz = c[1] + oz, bx = b[0] + ox, bz = b[1] + oz;
    const std::int64_t dx_ab = a[0] - b[0], dz_ab = a[1] - b[1];
    const std::int64_t dx_bc = b[0] - c[0], dz_bc = b[1] - c[1];
    const std::int64_t px = point[0], pz = point[1];
    const std::int64_t denominator = dx_ab * dz_bc - dz_ab * dx_bc;
    // Three collinear vertices give no plane: the surface is flat at the first height.
    if (denominator == 0) return static_cast<std::int16_t>(h0);
    // The products have three factors, which can exceed 32 bits; hence the 64-bit values.
    const std::int64_t x = (cx * dx_ab * dz_bc + dx_ab * dx_bc * (pz - cz) - dz_ab * dx_bc * px) / denominator;
    std::int64_t h;
    if (x != bx) {
        h = h0 + (h1 - h0) * (x - cx) / dx_bc;
    } else if (dx_bc != 0) {
        h = h1;
    } else {
        // Line b-c runs straight along z, so x can't tell where the point lies. The nonzero
        // denominator guarantees that `dx_ab` and `dz_bc` are nonzero here.
        const std::int64_t z = pz + (cx - px) * dz_ab / dx_ab;
        h = z == bz ? h1 : h0 + (h1 - h0) * (z - cz) / dz_bc;
    }
    // std::clamp needs its bounds in order, so the branch depends on which end is higher. Points
    // beyond the slope get the height of the nearer end.
    if (raw_h1 > h0) h = std::clamp(h, h0, h1);
    else h = std::clamp(h, h1, h0);
    return static_cast<std::int16_t>(h);
}

// Meant to be chained over several edges: start `best` at -2 and pass each result back in. Once it
// is -1 it stays blocked.
std::int32_t field_collision_slide_angle(const FieldNodeDef* def, std::int32_t edge, std::int32_t move_angle,
                                         std::int32_t best) {
    if (best == -1) return -1;
    std::int32_t s = 0;
    if (edge == field_collision_edge_map_side) {
        s = 1024;
    } else if (edge != field_collision_edge_horizontal && def) {
        // Edge k joins the k-th and the next vertex of the chain; the closing edge joins the last and
        // the first. An edge number past the chain (a malformed map) counts as horizontal.
        const std::int16_t* from = nullptr;
        const std::int16_t* to = nullptr;
        const std::int16_t* first = nullptr;
        std::int32_t index = 0;
        for (const FieldNodeRun* run = def->runs; (run->count & 0x7FFF) != 0 && !to; ++run)
            for (std::int32_t k = 0; k < (run->count & 0x7FFF); ++k, ++index) {
                const std::int16_t* p = vertex(static_cast<std::uint16_t>(run->first + k));
                if (!first) first = p;
                if (index == edge) from = p;
                if (index == edge + 1) to = p;
                if (to) break;
            }
        if (from && !to) to = first;
        // A wall has no direction, so its angle is reduced to half a turn; both ways along it are
        // compared below.
        if (from) s = from[0] == to[0] ? 1024 : ratan2(to[1] - from[1], to[0] - from[0]) & 2047;
    }
    const std::int32_t d0 = std::abs(deviation(s, move_angle));
    const std::int32_t d1 = std::abs(deviation(s + 2048, move_angle));
    // Equal deviations mean a move straight into the wall, with no side to prefer: wall 0 and move
    // 1024 give 1024 both ways.
    if (d0 == d1) return -1;
    const std::int32_t candidate = d0 < d1 ? s : wrap_angle(s + 2048);
    if (best == -2) return candidate;
    const std::int32_t dc = deviation(candidate, move_angle);
    const std::int32_t db = deviation(best, move_angle);
    // The two walls would turn the move to opposite sides, which is a corner. Move 300 with
    // candidate 0 and best 512 deviates by -300 and 212, so it is blocked.
    if ((dc > 0 && db < 0) || (dc < 0 && db > 0)) return -1;
    return std::abs(db) > std::abs(dc) ? best : candidate;
}

std::int32_t field_collision_hit_markers(const FieldCollisionQuery* query) {
    const FieldScene* scene = field_current_scene();
    const std::int32_t start_x = field_collision_units(query->x) - query->width / 2;
    const std::int32_t start_z = field_collision_units(query->z) - query->depth / 2;
    const std::int32_t xs[2] = {start_x, start_x + query->width};
    const std::int32_t zs[2] = {start_z, start_z + query->depth};
    const std::int32_t y = field_collision_units(query->y);
    for (const FieldMarker* m = scene ? scene->markers : nullptr; m; m = m->next) {
        const FieldMarkerDef* def = m->def;
        // With bias 10, tolerance 8 and band -20, y must lie from -9 to 17. A band of 1 drops the
        // lower bound.
        if (y - query->height_tolerance >= def->depth_bias) continue;
        if (def->band_height != 1 && def->depth_bias + def->band_height >= y) continue;
        if (zs[1] <= m->y_min || zs[0] >= m->y_max || xs[1] <= m->x_min || xs[0] >= m->x_max) continue;
        if (outside_slab(m->side_dx, m->side_dy, m->side_lo, m->side_hi, xs, zs)) continue;
        if (outside_slab(m->edge_dx, m->edge_dy, m->edge_lo, m->edge_hi, xs, zs)) continue;
        return static_cast<std::int16_t>(def->label);
    }
    return -1;
}

// An index past the end yields the last record's body, and a negative one the first's. Null means
// that there is no scene, header or record.
std::int16_t* field_header_record_at(std::int32_t index) {
    FieldScene* scene = field_current_scene();
    FieldHeaderRec* record = scene && scene->header ? scene->header->records : nullptr;
    if (!record) return nullptr;
    for (std::int32_t k = 0; k < index && record->next; ++k) record = record->next;
    return record->body;
}
