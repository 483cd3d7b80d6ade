// Resolving an actor's move against the walk mesh: standing-node rules (slopes, slow ground,
// moving platforms), sub-stepped classification, wall slides and push-out, then floor, ceiling and
// height. The mover's node carries over from one move to the next.
#include <algorithm>
#include <cstdlib>

#include "libgte.h"
#include "overlays/field/world/field_collision.h"

namespace {

constexpr std::int32_t k_no_ceiling = 0xFFFFFF;
// A slope met first keeps a flat floor unless the flat lies this many units higher.
constexpr std::int32_t k_floor_margin = 20;
constexpr std::int32_t k_conflict = 0x8000;
// Either bit counts as airborne. They sit above the low 16 bits of mode, which
// field_collision_resolve_move reads as the footprint depth.
constexpr std::uint32_t k_airborne = 0x30000;

enum : std::int32_t {
    k_cut_short = 1,
    k_deflected = 2,
    k_scaled = 4,
    k_carried = 16,
    k_grounded = 32,
    // Equal to k_carried | k_grounded, so the bits are not independent: a result holding 48 can
    // also come from a horizontal carry followed by the floor snap in settle.
    k_carried_vertically = 48,
    k_ceiling = 64,
    k_landed = 128,
};

// The span tests treat x_end and z_end as one past the last covered unit: a width of 10 around x =
// 100 gives 95 to 105 and covers 95 to 104.
struct Box {
    std::int32_t x_start, x_end, z_start, z_end;
};

struct Move {
    FieldCollisionMover* m;
    FieldScene* scene;
    FieldNode* nodes;
    std::int32_t width, depth;
    bool bounded;
    std::int32_t map_width, map_depth;
    // Both are upward heights in whole units, whereas the mover's height is in 256ths and grows
    // more negative upward. feet includes the requested vertical move and step_limit does not;
    // neither is recomputed after a platform changes move_height.
    std::int32_t feet, step_limit;
    std::int32_t hit_count = 0, touch_count = 0;
    FieldNode* contacts[field_collision_list_capacity];
    std::int32_t contact_count = 0;
};

// collision_node can hold null, one of two sentinels or a real node, so this test has to come
// before any cast or dereference.
bool is_node(const void* p) { return p && p != field_collision_node_unknown && p != field_collision_node_none; }
std::int32_t kind_of(const FieldNode* node) { return field_collision_surface_kind(node->def); }
bool moving(const FieldNode* node) {
    return node->motion_x || node->motion_height0 || node->motion_height1 || node->motion_z;
}
std::int32_t height_at(const FieldNode* node, std::int32_t x, std::int32_t z) {
    const std::int16_t p[2] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(z)};
    return field_collision_slope_height(node, p);
}

Box box_at(const Move& mv, std::int32_t x, std::int32_t z) {
    Box b;
    b.x_start = static_cast<std::int16_t>(field_collision_units(x) - mv.width / 2);
    b.x_end = static_cast<std::int16_t>(b.x_start + mv.width);
    b.z_start = static_cast<std::int16_t>(field_collision_units(z) - mv.depth / 2);
    b.z_end = static_cast<std::int16_t>(b.z_start + mv.depth);
    return b;
}
// An end equal to the map size already counts as leaving, which is why push_pass aims for
// map_depth - 1 and map_width - 1.
bool leaves_depth(const Move& mv, const Box& b) { return b.z_start < 0 || b.z_end >= mv.map_depth; }
bool leaves_width(const Move& mv, const Box& b) { return b.x_start < 0 || b.x_end >= mv.map_width; }
bool outside(const Move& mv, const Box& b) { return mv.bounded && (leaves_depth(mv, b) || leaves_width(mv, b)); }

void classify(Move& mv, std::int32_t x, std::int32_t z) {
    // The results land in shared hit and touch lists. settle later reads the touch list, so the
    // last probe of a move must be at the position the mover ends up in.
    const FieldCollisionMoveProbe probe{mv.m, field_collision_units(x), field_collision_units(z),
                                        static_cast<std::int16_t>(mv.feet), static_cast<std::int16_t>(mv.step_limit)};
    field_collision_classify_nodes(&probe, mv.nodes, &mv.hit_count, &mv.touch_count);
}

// Finds the standing node when it is unknown, then lets it scale and carry the move.
std::int32_t apply_standing_node(Move& mv) {
    FieldCollisionMover* m = mv.m;
    const std::int32_t cx = field_collision_units(m->x);
    const std::int32_t cz = field_collision_units(m->z);
    if (m->collision_node == field_collision_node_unknown) {
        // Cleared first so that a search without a match leaves null, a known "no node", and not
        // the unknown marker that would trigger the search again.
        m->collision_node = nullptr;
        const std::int32_t reach = std::max(mv.feet + m->height_bias, mv.step_limit);
        std::int32_t best = 0;
        bool best_is_slope = false;
        for (FieldNode* node = mv.nodes; node; node = node->next) {
            if (!node->active) continue;
            const std::int32_t oh = field_collision_units(node->height0_offset);
            const std::int32_t u = node->def->id_min + oh;
            if (!(u == 0 || u < reach) || !field_collision_point_inside(node, cx, cz)) continue;
            const std::int32_t kind = kind_of(node);
            if (u >= mv.step_limit || (kind != FIELD_COLLISION_SLOPE && kind != FIELD_COLLISION_FLAT)) continue;
            bool take;
            std::int32_t h;
            if (kind == FIELD_COLLISION_SLOPE) {
                h = height_at(node, cx, cz);
                // With a flat best of 100, a slope at 81 wins (101 > 100) and one at 80 does not.
                // The slope state is set even when the slope loses, so later flats must then beat
                // best by more than the margin.
                take = best_is_slope ? h > best : h + k_floor_margin > best;
                best_is_slope = true;
            } else {
                h = node->def->height0 + oh;
                // Before any slope is met, the later of two equally high flats wins, and a flat at
                // height 0 is accepted because best starts at 0.
                take = best_is_slope ? h > best + k_floor_margin : h >= best;
            }
            if (take) m->collision_node = node, best = h;
        }
    }
    if (!is_node(m->collision_node)) return 0;
    auto* node = static_cast<FieldNode*>(m->collision_node);
    const FieldNodeDef* def = node->def;
    const bool slope = kind_of(node) == FIELD_COLLISION_SLOPE;
    std::int32_t r = 0;
    // The move shrinks by the slope's horizontal length over its true length, with a further
    // sixteenth taken off. For a run of 40 and a rise of 30, along is 50 and horizontal becomes 40
    // - 2 = 38, so a move of 1000 becomes 760. The factor comes from the slope alone, whatever the
    // heading.
    if (slope && def->height0 != def->height1) {
        const std::int16_t* points = static_cast<const std::int16_t*>(sov_native_field_map_header.points);
        const std::int32_t dx = points[2 * def->vertex_b] - points[2 * def->vertex_c];
        const std::int32_t dz = points[2 * def->vertex_b + 1] - points[2 * def->vertex_c + 1];
        const std::int32_t dh = def->height1 - def->height0;
        std::int32_t horizontal = SquareRoot0(dx * dx + dz * dz);
        const std::int32_t along = SquareRoot0(dx * dx + dz * dz + dh * dh);
        horizontal -= horizontal >> 4;
        if (along != 0) {
            m->move_x = static_cast<std::int32_t>(static_cast<std::int64_t>(m->move_x) * horizontal / along);
            m->move_z = static_cast<std::int32_t>(static_cast<std::int64_t>(m->move_z) * horizontal / along);
        }
        r = k_scaled;
    }
    // Compounds with the slope factor, so the 760 above would become 380. The result is assigned
    // and not added, so both scalings together still report a single k_scaled.
    if (def->flags & field_collision_flag_slow) {
        m->move_x /= 2;
        m->move_z /= 2;
        r = k_scaled;
    }
    std::int32_t d = r + ((def->flags & field_collision_flag_reported) ? k_carried : 0);
    const std::int32_t before = m->move_height;
    bool carried = false;
    // Platform motion is added after the scaling, so slow ground and slopes do not reduce it. An
    // airborne mover skips its own node's motion but can still take the sweep node's below.
    if ((m->mode & k_airborne) == 0 && moving(node)) {
        m->move_x += node->motion_x;
        m->move_z += node->motion_z;
        // On a slope the vertical move is replaced, not increased, so that height + move_height
        // lands exactly on the surface: at height -2560 with the slope at 12 units it becomes
        // -3072 + 2560 = -512.
        m->move_height = slope ? -(256 * height_at(node, cx, cz)) - m->height : m->move_height + node->motion_height0;
        carried = true;
    } else if (FieldNode* sweep = mv.scene->sweep_node; sweep && sweep != node && moving(sweep)) {
        m->move_x += sweep->motion_x;
        m->move_z += sweep->motion_z;
        // The sweep node's rise over its own base at the mover's position. It is stacked on top of
        // the height of the node stood on.
        const std::int32_t sample = height_at(sweep, cx, cz) - sweep->def->height0;
        m->move_height = slope ? -256 * (sample + height_at(node, cx, cz)) - m->height
                               : m->move_height - 256 * sample + node->motion_height0;
        carried = true;
    }
    if (carried) {
        // Starts again from r, so a vertical carry replaces whatever the reported flag put into d.
        if (m->move_height != before) d = r | k_carried_vertically;
        else if (node->motion_x || node->motion_z) d = r + k_carried;
    }
    return d;
}

// One node's part of the wall scan: the slide of every span edge the box crosses; true on a contact.
bool scan_contacts(const FieldNode* node, const Box& b, std::int32_t m, std::int32_t* t) {
    const FieldNodeDef* def = node->def;
    // On a walled node only unmarked span ends can stop the box, and standing wholly inside a span
    // is normally no contact. On any other node every visited span is a contact, even if it yields
    // no slide angle.
    const bool walled = (def->flags & field_collision_flag_walled) != 0;
    bool contact = false;
    // The previous angle is passed in each time, so the final angle depends on the spans and nodes
    // visited before, and t has to be threaded through the whole scan.
    auto slide = [&](std::int32_t edge) { *t = field_collision_slide_angle(def, edge, m, *t), contact = true; };
    field_collision_visit_box_spans(node, b.x_start, b.x_end, b.z_start, b.z_end, [&](const FieldCollisionSpanView& v) {
        if (walled) {
            const bool left_open = (v.left & field_collision_edge_marked) == 0;
            const bool right_open = (v.right & field_collision_edge_marked) == 0;
            // Box 95 to 105 against a span from 100 to 200 starts left of the span, so the span's
            // left edge lies inside the box and gives the slide.
            if (left_open && b.x_start < v.min_x) slide(v.left);
            if (right_open && v.max_x < b.x_end - 1) slide(v.right);
            // Here the box lies strictly within the span's width, so neither side edge is crossed
            // and only a horizontal edge can be what blocks it.
            if (left_open && right_open &&
                (v.left == field_collision_edge_horizontal || v.right == field_collision_edge_horizontal) &&
                v.min_x < b.x_start && v.max_x >= b.x_end)
                slide(field_collision_edge_horizontal);
            return true;
        }
        contact = true;
        // The mask drops the bit that walk_edge sets when both vertices are marked. The walled
        // branch needs no mask because it passes on unmarked edges only.
        if (b.x_start < v.min_x) slide(v.left & 0x7F);
        if (v.max_x < b.x_end - 1) slide(v.right & 0x7F);
        if (v.min_x < b.x_start && v.max_x >= b.x_end) slide(field_collision_edge_horizontal);
        return true;
    });
    return contact;
}

// Gathers the pushes along one axis. Same-signed pushes keep the larger, so 3 then 5 gives 5; a
// following -2 sets conflict, which stays set and makes the axis unusable. Zero pushes are
// ignored.
struct Push {
    std::int32_t value = 0;
    bool conflict = false;
    void add(std::int32_t v) {
        if (conflict || v == 0) return;
        if (value == 0 || (value > 0) == (v > 0)) value = std::abs(v) > std::abs(value) ? v : value;
        else conflict = true;
    }
    bool real() const { return !conflict && value != 0; }
};

// One push-out pass at the box: the pushes of the map's edges and the contact nodes' spans.
bool push_pass(const Move& mv, const Box& b, Push* px, Push* pz) {
    bool contact = false;
    if (mv.bounded) {
        // The correction puts the box just inside: z_start of -3 pushes by 3, and with a depth of
        // 100 a z_end of 102 pushes by -3 to 99.
        if (b.z_start < 0) pz->add(-b.z_start), contact = true;
        else if (b.z_end >= mv.map_depth) pz->add(mv.map_depth - 1 - b.z_end), contact = true;
        if (b.x_start < 0) px->add(-b.x_start), contact = true;
        else if (b.x_end >= mv.map_width) px->add(mv.map_width - 1 - b.x_end), contact = true;
    }
    for (std::int32_t n = 0; n < mv.contact_count; ++n) {
        const FieldNode* node = mv.contacts[n];
        const bool walled = (node->def->flags & field_collision_flag_walled) != 0;
        field_collision_visit_box_spans(node, b.x_start, b.x_end, b.z_start, b.z_end, [&](const FieldCollisionSpanView& v) {
            const bool left_marked = (v.left & field_collision_edge_marked) != 0;
            const bool right_marked = (v.right & field_collision_edge_marked) != 0;
            std::int32_t x_push = 0;
            if (walled) {
                if (b.x_start < v.min_x && !left_marked) {
                    // Box 95 to 105 against a span from 100 to 200 gets 100 - 105 = -5, so its
                    // last covered unit becomes 99. A span ending inside the box gives no x push,
                    // leaving the matter to z.
                    x_push = v.max_x < b.x_end ? 0 : v.min_x - b.x_end;
                } else if (v.max_x < b.x_end - 1) {
                    // Returning here skips a passable span completely: no push on either axis and
                    // no contact recorded.
                    if (right_marked) return true;
                    x_push = v.min_x >= b.x_start ? 0 : v.max_x + 1 - b.x_start;
                } else if (left_marked || right_marked) {
                    return true;
                }
            } else if (b.x_start < v.min_x && v.max_x >= b.x_end) {
                x_push = v.min_x - b.x_end;
            } else if (v.min_x < b.x_start && v.max_x < b.x_end - 1) {
                x_push = v.max_x + 1 - b.x_start;
            }
            // Takes the shorter way off the row. For a box of 90 to 100, row 92 pushes by +3 and
            // row 98 by -2. A wall crossing rows in both halves therefore makes z conflict, and x
            // alone moves the box.
            pz->add(b.z_end - 1 - v.z < v.z - b.z_start ? v.z - b.z_end : v.z + 1 - b.z_start);
            px->add(x_push);
            contact = true;
            return true;
        });
    }
    return contact;
}

// The push-out after a slide: up to two passes; the smaller of two real pushes goes first, the other only if needed.
void push_out(const Move& mv, std::int32_t* dx, std::int32_t* dz) {
    Push px, pz;
    if (!push_pass(mv, box_at(mv, mv.m->x + *dx, mv.m->z + *dz), &px, &pz)) return;
    if (!px.real()) {
        // Without a real x push, z is the only way out. A value of 0 does no harm here, and if
        // both axes conflict the move stays as it is for resolve_contact to test.
        if (!pz.conflict) *dz += 256 * pz.value;
        return;
    }
    if (!pz.real()) {
        *dx += 256 * px.value;
        return;
    }
    std::int32_t remember_x = 0, remember_z = 0;
    // The smaller push often frees the box alone, and applying both at once would then shift it
    // too far. The larger one is kept in 256ths for the second pass to decide.
    if (std::abs(pz.value) >= std::abs(px.value)) *dx += 256 * px.value, remember_z = 256 * pz.value;
    else *dz += 256 * pz.value, remember_x = 256 * px.value;
    Push second_x, second_z;
    // Only the contact result of this pass counts. Its own pushes are dropped, and the remembered
    // push from the first pass is applied if the box still touches something.
    if (!push_pass(mv, box_at(mv, mv.m->x + *dx, mv.m->z + *dz), &second_x, &second_z)) return;
    *dx += remember_x;
    *dz += remember_z;
}

// After a hit: the free part of the move, a slide along the wall, the commit.
std::int32_t resolve_contact(Move& mv) {
    FieldCollisionMover* m = mv.m;
    // Angles run 0 to 4095 for a full turn, with 0 along positive x and 1024 along positive z.
    const std::int32_t m_angle =
        m->move_x != 0 ? ratan2(m->move_z, m->move_x) & 4095 : (m->move_z >= 0 ? 1024 : 3072);
    const std::int32_t to_zero = std::min(m_angle, 4096 - m_angle);
    const std::int32_t to_back = std::abs(m_angle - 2048);
    // The slide along a z edge of the map goes towards whichever x direction is nearer: angle 500
    // gives 0. A head-on 1024 or 3072 is a tie and gives -1, meaning blocked with no direction, as
    // opposed to -2 for nothing met.
    const std::int32_t zb = to_back < to_zero ? 2048 : (to_zero < to_back ? 0 : -1);
    // Steps are roughly one unit long: a move of 1000 is cut into 3 steps of about 333. The
    // minimum of 1 keeps the divisions below valid for tiny or zero moves.
    const std::int32_t units = std::max(std::max(std::abs(m->move_x), std::abs(m->move_z)) >> 8, 1);
    FieldNode* hits[field_collision_list_capacity];
    const std::int32_t hit_count = mv.hit_count;
    std::copy(field_collision_hit_list(), field_collision_hit_list() + hit_count, hits);
    std::int32_t t = -2;
    std::int32_t free_steps = units;
    for (std::int32_t j = 1; j <= units; ++j) {
        const Box b = box_at(mv, m->x + static_cast<std::int32_t>(static_cast<std::int64_t>(j) * m->move_x / units),
                             m->z + static_cast<std::int32_t>(static_cast<std::int64_t>(j) * m->move_z / units));
        t = -2;
        if (mv.bounded) {
            if (leaves_depth(mv, b)) t = zb;
            if (leaves_width(mv, b)) t = field_collision_slide_angle(nullptr, field_collision_edge_map_side, m_angle, t);
        }
        // Reset at each step, so push_out sees just the nodes touched at the step that stopped the
        // scan.
        mv.contact_count = 0;
        for (std::int32_t n = 0; n < hit_count; ++n)
            if (scan_contacts(hits[n], b, m_angle, &t) && mv.contact_count < field_collision_list_capacity)
                mv.contacts[mv.contact_count++] = hits[n];
        if (t != -2) {
            // The last step without an obstacle. If no step yields an angle, free_steps stays at
            // units and the full move is tried, with classify below having the final say.
            free_steps = j - 1;
            break;
        }
    }
    std::int32_t dx = static_cast<std::int32_t>(static_cast<std::int64_t>(m->move_x) * free_steps / units);
    std::int32_t dz = static_cast<std::int32_t>(static_cast<std::int64_t>(m->move_z) * free_steps / units);
    std::int32_t u = k_cut_short;
    // Sliding happens only when there is no free part at all. Otherwise the mover goes up to the
    // wall, and any slide is left to a later call.
    if (t >= 0 && dx == 0 && dz == 0) {
        const std::int64_t sq = static_cast<std::int64_t>(m->move_x) * m->move_x + static_cast<std::int64_t>(m->move_z) * m->move_z;
        // SquareRoot0 takes a 32-bit value, so the sum is capped, which limits v to about 46340
        // and also keeps v * rcos(t) within 32 bits. The slide keeps the full length of the move
        // up to that cap.
        const std::int32_t v = SquareRoot0(static_cast<std::int32_t>(std::min<std::int64_t>(sq, 0x7FFFFFFF)));
        dx = v * rcos(t) / 4096;
        dz = v * rsin(t) / 4096;
        push_out(mv, &dx, &dz);
        u = k_deflected;
    }
    if (dx != 0 || dz != 0) {
        // The scan looked only at the nodes hit earlier, whereas a slide or push may reach others,
        // so the new position is tested against the whole node list before it is committed.
        classify(mv, m->x + dx, m->z + dz);
        if (mv.hit_count == 0 && !outside(mv, box_at(mv, m->x + dx, m->z + dz))) {
            m->x += dx;
            m->z += dz;
            return u;
        }
    }
    // The mover stays put, so the touch list is rebuilt for its old position; otherwise settle
    // would take its floor from the rejected one. Both bits together report that no horizontal
    // move was made.
    classify(mv, m->x, m->z);
    return k_cut_short | k_deflected;
}

// Floor, ceiling and height from the last touch list.
std::int32_t settle(Move& mv, std::int32_t d) {
    FieldCollisionMover* m = mv.m;
    FieldNode* sweep = mv.scene ? mv.scene->sweep_node : nullptr;
    m->collision_node = nullptr;
    const std::int32_t cx = field_collision_units(m->x), cz = field_collision_units(m->z);
    std::int32_t limit = k_no_ceiling, floor_h = 0, floor_v = 0;
    bool slope_met = false;
    FieldNode* topmost = nullptr;
    FieldNode** touches = field_collision_touch_list();
    for (std::int32_t n = 0; n < mv.touch_count; ++n) {
        FieldNode* node = touches[n];
        const FieldNodeDef* def = node->def;
        const bool inside = field_collision_point_inside(node, cx, cz);
        const std::int32_t oh = field_collision_units(node->height0_offset);
        const std::int32_t u = def->id_min + oh;
        const std::int32_t kind = kind_of(node);
        if (kind != FIELD_COLLISION_SLOPE && kind != FIELD_COLLISION_FLAT) continue;
        // A surface starting at or above the step limit cannot be stepped onto, so it counts as a
        // ceiling and the lowest one is kept.
        if (u >= mv.step_limit) {
            limit = std::min(limit, u);
            continue;
        }
        // Touched nodes can raise the floor without lying under the mover's centre. Only a node
        // containing the centre becomes the standing node, so the height and collision_node may
        // come from different nodes.
        auto become_floor = [&](std::int32_t h, std::int32_t value) {
            floor_h = h;
            floor_v = value;
            if (inside) m->collision_node = node;
        };
        if (kind == FIELD_COLLISION_SLOPE) {
            const std::int32_t h = height_at(node, cx, cz);
            if (inside && -256 * h < m->resolved_height) m->resolved_height = -256 * h, topmost = node;
            if (!slope_met) {
                if (floor_h < h + k_floor_margin) become_floor(h, 256 * h);
            } else if (sweep) {
                // Two slopes with a sweep node add up in either order. With the sweep at 55 over a
                // base of 50 and another slope at 40, the floor is 40 + 5 or 55 + 40 - 50, both
                // 45.
                if (sweep == node) {
                    floor_h += h - sweep->def->height0;
                    floor_v += 256 * (h - sweep->def->height0);
                } else {
                    floor_h += h - sweep->def->height0;
                    floor_v = 256 * floor_h;
                    if (inside) m->collision_node = node;
                }
                m->resolved_height = -256 * floor_h;
                topmost = node;
            } else if (h > floor_h) {
                become_floor(h, 256 * h);
            }
            slope_met = true;
        } else {
            // value keeps the fraction of the height offset for the final height, while the
            // comparisons below use whole units.
            const std::int32_t value = 256 * def->height0 + node->height0_offset;
            if (inside && -value < m->resolved_height) m->resolved_height = -value, topmost = node;
            const std::int32_t s = def->height0 + oh;
            if (slope_met ? s > floor_h + k_floor_margin : s >= floor_h) become_floor(s, value);
        }
    }
    if (m->mode & k_airborne) {
        // The ceiling is tested before the floor. With a limit of 200 and a bias of 60, height
        // becomes 256 * -140, which puts the head exactly at the limit. Below it, the mover keeps
        // moving by move_height until the floor reaches its feet.
        if (limit < mv.feet + m->height_bias) m->height = 256 * (m->height_bias - limit), d += k_ceiling;
        else if (floor_h < mv.feet) m->height += m->move_height;
        else m->height = -floor_v, d += k_landed;
    } else if (mv.feet != floor_h || floor_v != 0) {
        // On the ground, height is set to the floor and move_height is not added. Only a mover
        // whose feet and floor are both at 0 skips this and the k_grounded bit.
        m->height = -floor_v;
        d |= k_grounded;
    }
    // The flag records that the standing node is also the highest surface under the centre, or
    // that both are null. The shortcut for an idle mover in field_collision_resolve_move depends
    // on it.
    if (topmost == m->collision_node) m->flags |= 1;
    else m->flags &= ~1;
    return d;
}

}  // namespace

std::int32_t field_collision_resolve_move(FieldCollisionMover* mover) {
    Move mv;
    mv.m = mover;
    mv.scene = field_current_scene();
    mv.nodes = mv.scene ? mv.scene->nodes : nullptr;
    const FieldSceneHeader* header = mv.scene ? mv.scene->header : nullptr;
    mv.bounded = header && (header->background[0] & 2) != 0;
    mv.map_width = header ? header->width : 0;
    mv.map_depth = header ? header->depth : 0;
    mv.width = mover->footprint_width;
    mv.depth = static_cast<std::int16_t>(mover->mode & 0xFFFF);
    // settle only ever lowers this value towards higher surfaces, so it has to start from 0 on
    // each call.
    mover->resolved_height = 0;
    mv.feet = field_collision_units(-(mover->height + mover->move_height));
    mv.step_limit = field_collision_units(-mover->height) + mover->height_bias;
    // Runs before the test for an empty move, since a moving platform can give a motionless mover
    // something to resolve.
    std::int32_t d = mv.nodes ? apply_standing_node(mv) : 0;

    if (mover->move_x == 0 && mover->move_height == 0 && mover->move_z == 0) {
        if (!mv.nodes || mover->height == 0) return 0;
        // With the flag set, the previous standing node is still good for resolved_height, so no
        // classification is needed. The none marker falls through to the full pass, as does a
        // cleared flag.
        if (mover->flags & 1) {
            if (!mover->collision_node) return 0;
            if (is_node(mover->collision_node)) {
                const auto* node = static_cast<const FieldNode*>(mover->collision_node);
                const std::int32_t cx = field_collision_units(mover->x), cz = field_collision_units(mover->z);
                if (kind_of(node) == FIELD_COLLISION_SLOPE) {
                    std::int32_t h = height_at(node, cx, cz);
                    const FieldNode* sweep = mv.scene->sweep_node;
                    // The same stacking of the sweep node's rise that settle applies, so an idle
                    // mover gets a matching height.
                    if (sweep && sweep != node) h += height_at(sweep, cx, cz) - sweep->def->height0;
                    mover->resolved_height = -256 * h;
                } else {
                    mover->resolved_height = -(256 * node->def->height0 + node->height0_offset);
                }
                return 0;
            }
        }
    }

    std::int32_t n = 1;
    const std::int32_t ux = std::abs(mover->move_x) >> 8, uz = std::abs(mover->move_z) >> 8;
    // Keeps each sub-step shorter than the footprint, so a thin wall is not jumped over: 50 units
    // with a width of 20 gives 3 steps of under 17. An axis with a zero footprint asks for no
    // split.
    if (mv.width > 0 && ux >= mv.width) n = ux / mv.width + 1;
    if (mv.depth > 0 && uz >= mv.depth) n = std::max(n, uz / mv.depth + 1);
    std::int32_t px = mover->x, pz = mover->z;
    for (std::int32_t k = 1; k <= n; ++k) {
        // Each position is computed from the start and not from the previous step, so rounding
        // does not build up and the last step is exactly the full move. The 64-bit product avoids
        // overflow.
        px = mover->x + static_cast<std::int32_t>(static_cast<std::int64_t>(k) * mover->move_x / n);
        pz = mover->z + static_cast<std::int32_t>(static_cast<std::int64_t>(k) * mover->move_z / n);
        classify(mv, px, pz);
        // Stopping here leaves the hit list of the blocked sub-step in place, which is the list
        // resolve_contact copies.
        if (mv.hit_count != 0) break;
    }
    if (mv.hit_count == 0 && !outside(mv, box_at(mv, px, pz))) {
        mover->x += mover->move_x;
        mover->z += mover->move_z;
    } else {
        d |= resolve_contact(mv);
    }
    return settle(mv, d);
}
