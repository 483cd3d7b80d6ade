// Per-row spans of the walk-mesh polygons. Each polygon edge is stepped row by row into crossings;
// a row's crossings are sorted and paired into spans, so a row where the outline turns back keeps
// a zero-width span of its own and a row it only passes through does not.
#include <algorithm>
#include <cstring>
#include <utility>

#include "field/field_map.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/field/world/field_collision.h"

namespace {

struct Crossing {
    std::int16_t x0, x1;
    std::uint8_t left, right;  ///< end bytes
};
static_assert(sizeof(Crossing) == 6);

struct Vertex {
    std::int32_t x, z;
    bool marked;
};

// Direction codes of an edge in chain order.
constexpr int k_toward_smaller_z = 1;
constexpr int k_horizontal = 2;
constexpr int k_toward_larger_z = 3;

struct NodeBuild {
    Crossing* crossings;  ///< rows x room
    std::uint8_t* counts;  ///< one byte per row, as the console keeps them
    std::int32_t rows, room, row_start;
    std::int32_t limit;  ///< crossings a row may take: its room, within what a count byte holds
    int previous_code = 0;
    int first_code = 0;  ///< of the first non-horizontal edge
};

Crossing* row_crossings(NodeBuild& b, std::int32_t rel) { return b.crossings + rel * b.room; }

// Crossings beyond a row's room are dropped: the map data never has more.
void add_crossing(NodeBuild& b, std::int32_t rel, std::int32_t x0, std::int32_t x1, std::uint8_t left,
                  std::uint8_t right) {
    if (b.counts[rel] >= b.limit) return;
    row_crossings(b, rel)[b.counts[rel]++] =
        Crossing{static_cast<std::int16_t>(x0), static_cast<std::int16_t>(x1), left, right};
}

void widen(Crossing& c, std::int32_t x0, std::int32_t x1, std::uint8_t v) {
    if (x0 < c.x0) c.x0 = static_cast<std::int16_t>(x0), c.left = v;
    if (x1 > c.x1) c.x1 = static_cast<std::int16_t>(x1), c.right = v;
}

void widen_or_add(NodeBuild& b, std::int32_t rel, bool first, std::int32_t x0, std::int32_t x1, std::uint8_t v) {
    if (b.counts[rel] == 0) return add_crossing(b, rel, x0, x1, v, v);
    widen(row_crossings(b, rel)[first ? 0 : b.counts[rel] - 1], x0, x1, v);
}

struct EdgeRule {
    std::int32_t join_last_row;   ///< the row whose last crossing this edge widens, or none
    std::int32_t join_first_row;  ///< the row whose first crossing it widens (closing edge), or none
};
constexpr std::int32_t k_no_row = 0x7FFFFFFF;

void emit(NodeBuild& b, const EdgeRule& rule, std::int32_t row, std::int32_t x0, std::int32_t x1, std::uint8_t v) {
    const std::int32_t rel = row - b.row_start;
    if (rel < 0 || rel >= b.rows) return;
    if (row == rule.join_last_row) return widen_or_add(b, rel, false, x0, x1, v);
    if (row == rule.join_first_row) return widen_or_add(b, rel, true, x0, x1, v);
    add_crossing(b, rel, x0, x1, v, v);
}

// Steps a non-horizontal edge from its smaller-x end, one row per unit of z.
void step_edge(NodeBuild& b, const EdgeRule& rule, Vertex first, Vertex second, std::uint8_t v) {
    const Vertex& s = second.x < first.x ? second : first;
    const Vertex& e = second.x < first.x ? first : second;
    const std::int32_t dx = e.x - s.x;
    const std::int32_t dz = e.z - s.z;
    const std::int32_t adz = dz < 0 ? -dz : dz;
    const std::int32_t step = dz < 0 ? -1 : 1;
    std::int32_t x = s.x;
    std::int32_t row = s.z;
    if (adz >= dx) {
        std::int32_t err = -adz;
        for (std::int32_t i = 0; i <= adz; ++i, row += step) {
            emit(b, rule, row, x, x, v);
            err += 2 * dx;
            if (err >= 0) ++x, err -= 2 * adz;
        }
        return;
    }
    std::int32_t err = -dx;
    std::int32_t start = x;
    std::int32_t emitted = 0;
    for (std::int32_t i = 0; i < dx; ++i) {
        ++x;
        err += 2 * adz;
        if (err >= 0 && emitted < adz) {
            emit(b, rule, row, start, x - 1, v);
            ++emitted;
            row += step;
            start = x;
            err -= 2 * dx;
        }
    }
    emit(b, rule, row, start, e.x, v);
}

int direction_code(const Vertex& a, const Vertex& c) {
    if (c.z > a.z) return k_toward_larger_z;
    if (c.z < a.z) return k_toward_smaller_z;
    return k_horizontal;
}

void walk_edge(NodeBuild& b, Vertex a, Vertex c, std::int32_t edge, bool closing) {
    const std::uint8_t v = static_cast<std::uint8_t>((edge & 0x7F) | (a.marked && c.marked ? 0x80 : 0));
    const int code = direction_code(a, c);
    if (code == k_horizontal) {
        const std::int32_t rel = a.z - b.row_start;
        if (rel < 0 || rel >= b.rows) return;
        const std::int32_t x0 = a.x < c.x ? a.x : c.x;
        const std::int32_t x1 = a.x < c.x ? c.x : a.x;
        const auto hv = static_cast<std::uint8_t>(v | field_collision_edge_horizontal);
        if (b.counts[rel] != 0) {
            widen(row_crossings(b, rel)[b.counts[rel] - 1], x0, x1, hv);
        } else if (!closing || b.first_code == 0) {
            add_crossing(b, rel, x0, x1, hv, hv);
            b.previous_code = k_horizontal;
        }
        return;
    }
    EdgeRule rule{k_no_row, k_no_row};
    if (b.previous_code == k_horizontal || b.previous_code == code) rule.join_last_row = a.z;
    if (closing && code == b.first_code) rule.join_first_row = c.z;
    step_edge(b, rule, a, c, v);
    b.previous_code = code;
    if (b.first_code == 0) b.first_code = code;
}

// Sorts a row's crossings by x0 (as the console does, swapping smaller ones forward) and pairs them.
void write_row(const NodeBuild& b, std::int32_t rel, FieldCollisionSpan* spans, std::uint8_t* flags) {
    Crossing* c = b.crossings + rel * b.room;
    const std::int32_t count = b.counts[rel];
    for (std::int32_t p = 0; p + 1 < count; ++p)
        for (std::int32_t q = count - 1; q > p; --q)
            if (c[q].x0 < c[p].x0) std::swap(c[q], c[p]);
    const std::int32_t slots = b.room / 2;  // the spans per row
    std::int32_t out = 0;
    for (std::int32_t p = 0; p + 1 < count && out < slots; p += 2, ++out) {
        const Crossing& a = c[p];
        const Crossing& z = c[p + 1];
        if (a.x1 < z.x1) {
            spans[out] = FieldCollisionSpan{a.x0, z.x1};
            flags[2 * out] = a.left;
            flags[2 * out + 1] = z.right;
        } else {
            spans[out] = FieldCollisionSpan{a.x0, a.x1};
            flags[2 * out] = a.left;
            flags[2 * out + 1] = a.right;
        }
    }
    for (; out < slots; ++out) {
        spans[out] = FieldCollisionSpan{field_collision_empty_min_x, field_collision_empty_max_x};
        flags[2 * out] = flags[2 * out + 1] = 0xFF;
    }
}

// One node's spans at `top`; the crossings are built just above them. Returns the new top.
std::uint8_t* rasterize_node(FieldNode* node, std::uint8_t* top) {
    const FieldNodeDef* def = node->def;
    const std::int32_t per_row = field_collision_surface_spans(def);
    const std::int32_t rows = node->row_end >= node->row_start ? node->row_end - node->row_start + 1 : 0;
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(per_row);
    const std::size_t area = (cells * 6 + 2) & ~static_cast<std::size_t>(3);
    node->spans = top;
    node->span_flags = top + cells * sizeof(FieldCollisionSpan);
    if (cells == 0) return top + area;

    NodeBuild b{};
    b.rows = rows;
    b.room = 2 * per_row;
    b.limit = std::min(b.room, 255);
    b.row_start = node->row_start;
    std::uint8_t* scratch = top + area;
    b.crossings = reinterpret_cast<Crossing*>(scratch);
    b.counts = scratch + static_cast<std::size_t>(rows) * b.room * sizeof(Crossing);
    field_work_check(b.counts + rows);
    std::memset(b.counts, 0, static_cast<std::size_t>(rows));

    const auto* points = static_cast<const std::int16_t*>(sov_native_field_map_header.points);
    Vertex first{}, previous{};
    std::int32_t edge = 0;
    bool any = false;
    for (const FieldNodeRun* run = def->runs; (run->count & 0x7FFF) != 0; ++run) {
        const bool marked = (run->count & 0x8000) != 0;
        for (std::int32_t k = 0; k < (run->count & 0x7FFF); ++k) {
            const std::int16_t* p = points + 2 * (run->first + k);
            const Vertex v{p[0], p[1], marked};
            if (!any) first = v, any = true;
            else walk_edge(b, previous, v, edge++, false);
            previous = v;
        }
    }
    if (any) walk_edge(b, previous, first, edge, true);

    auto* spans = static_cast<FieldCollisionSpan*>(node->spans);
    for (std::int32_t rel = 0; rel < rows; ++rel)
        write_row(b, rel, spans + rel * per_row, node->span_flags + static_cast<std::size_t>(rel) * per_row * 2);
    return top + area;
}

}  // namespace

bool field_collision_point_inside(const FieldNode* node, std::int32_t x, std::int32_t z) {
    const std::int32_t rel = z - field_collision_units(node->offset_z) - node->row_start;
    if (rel < 0 || rel > node->row_end - node->row_start) return false;
    const std::int32_t lx = x - field_collision_units(node->offset_x);
    const FieldCollisionSpan* spans = field_collision_row_spans(node, rel);
    for (std::int32_t s = 0; s < field_collision_surface_spans(node->def); ++s)
        if (spans[s].min_x <= lx && lx <= spans[s].max_x) return true;
    return false;
}

std::uint8_t* field_collision_rebuild_spans(void) {
    FieldWorkspace* workspace = field_workspace();
    std::uint8_t* top = workspace->top;
    FieldScene* scene = field_current_scene();
    for (FieldNode* node = scene ? scene->nodes : nullptr; node; node = node->next) {
        top = rasterize_node(node, top);
        field_work_check(top);
    }
    if (scene) field_collision_collect_groups(&top);
    workspace->top = top;
    return top;
}
