// Height groups and tile rasters for the path search: the heights the walkable surfaces share, and
// per group and tile row the columns that obstacles fill completely (solid) or reach into (touch).
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/world/field_collision.h"

namespace {

// Builds the obstacle grid that the path search reads. Collection gathers the distinct heights of
// walkable surfaces, picks the tile size, carves the tile and raster areas out of the work area
// and then has every row rasterized. A raster row merges the spans of obstructing nodes for each
// map row it covers, keeping both their intersection and their union. A later call with one node
// redraws just the rows it spans. Any failure clears the work pointer and leaves a reason code in
// the group count.
struct GroupEntry {
    std::int16_t height;
    std::int16_t kinds;  ///< bit 0 a flat node, bit 1 a slope end
};
// The console's height table holds 20 distinct heights.
constexpr int k_height_capacity = 20;
constexpr int k_node_capacity = 50;
constexpr int k_interval_capacity = 128;
// A fine grid (4-unit tiles) while groups x columns x rows stay within this many tiles.
constexpr std::int32_t k_fine_tile_limit = 16384;

struct Interval {
    std::int32_t x0, x1;
};

// Items are kept sorted, with inclusive ends and at least one free column between neighbours;
// merging and intersecting both rely on that.
struct IntervalList {
    Interval items[k_interval_capacity];
    std::int32_t count = 0;
};

std::int32_t ceil_div(std::int32_t a, std::int32_t b) { return (a + b - 1) / b; }
// Plain division rounds toward zero, which would put -1 in tile 0; this gives -1 for a divisor of
// 4.
std::int32_t floor_div(std::int32_t a, std::int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Adds an interval to a sorted list of disjoint ones, joining those it overlaps or touches.
bool merge_into(IntervalList& list, Interval in) {
    std::int32_t k = 0;
    while (k < list.count && list.items[k].x1 + 1 < in.x0) ++k;
    std::int32_t end = k;
    // Absorbs every interval that overlaps or adjoins the new one: adding 4..8 to {0..3, 10..12}
    // leaves {0..8, 10..12}, as column 9 stays free.
    while (end < list.count && list.items[end].x0 - 1 <= in.x1) {
        in.x0 = std::min(in.x0, list.items[end].x0);
        in.x1 = std::max(in.x1, list.items[end].x1);
        ++end;
    }
    const std::int32_t removed = end - k;
    // A full list still accepts an interval that joins an existing one, because the count doesn't
    // grow then.
    if (removed == 0 && list.count == k_interval_capacity) return false;
    std::memmove(&list.items[k + 1], &list.items[end], sizeof(Interval) * static_cast<std::size_t>(list.count - end));
    list.items[k] = in;
    list.count += 1 - removed;
    return true;
}

// Walks both lists together and advances the one whose interval ends first. `out` is emptied at
// the start, so it must not be one of the inputs.
bool intersect(const IntervalList& a, const IntervalList& b, IntervalList& out) {
    out.count = 0;
    for (std::int32_t i = 0, j = 0; i < a.count && j < b.count;) {
        const std::int32_t x0 = std::max(a.items[i].x0, b.items[j].x0);
        const std::int32_t x1 = std::min(a.items[i].x1, b.items[j].x1);
        if (x0 <= x1) {
            if (out.count == k_interval_capacity) return false;
            out.items[out.count++] = Interval{x0, x1};
        }
        if (a.items[i].x1 < b.items[j].x1) ++i;
        else ++j;
    }
    return true;
}

std::int16_t node_height(const FieldNodeDef* def) {
    // The lower end counts, so a slope is no obstacle by height at the level where it begins.
    if (field_collision_surface_kind(def) == FIELD_COLLISION_SLOPE) return std::min(def->height0, def->height1);
    return def->height0;
}

// A flat node from 0 to 40 obstructs level 0 but not level 40, where one stands on it. A node
// whose lower height is above the level leaves room beneath and doesn't obstruct, even as a
// blocker.
bool obstacle_at(const FieldNode* node, std::int32_t level) {
    const FieldNodeDef* def = node->def;
    const bool blocks = (def->flags & field_collision_flag_blocker) != 0 || level < node_height(def);
    return blocks && level >= def->id_min;
}

struct Raster {
    FieldScene* scene;
    FieldNode* nodes[k_node_capacity];
    std::int32_t node_count;
    std::int32_t words;  ///< 32-bit word pairs per raster row
    IntervalList row, everywhere, anywhere, scratch;
};

void fail(FieldScene* scene, FieldCollisionGridFailure why) {
    // The null pointer is the sign that no grid exists; later raster calls return at once on
    // seeing it.
    scene->group_work = nullptr;
    scene->group_count = why;
}

void set_columns(std::uint32_t* row_words, std::int32_t plane, std::int32_t first, std::int32_t last,
                 std::int32_t cols) {
    first = std::max(first, 0);
    last = std::min(last, cols - 1);
    // The two planes alternate word by word: column 37 of plane 1 is bit 5 of word 3.
    for (std::int32_t c = first; c <= last; ++c) row_words[2 * (c / 32) + plane] |= 1u << (c % 32);
}

// Collects the merged obstacle intervals of one z row.
bool collect_row(Raster& r, std::int32_t level, std::int32_t z) {
    r.row.count = 0;
    for (std::int32_t n = 0; n < r.node_count; ++n) {
        const FieldNode* node = r.nodes[n];
        // The nodes are sorted by first row, so no later one can reach this row either.
        if (node->row_start > z) break;
        if (z > node->row_end || !obstacle_at(node, level)) continue;
        const std::int32_t per_row = field_collision_surface_spans(node->def);
        const FieldCollisionSpan* spans = field_collision_row_spans(node, z - node->row_start);
        for (std::int32_t s = 0; s < per_row; ++s) {
            if (spans[s].min_x > spans[s].max_x) continue;
            if (!merge_into(r.row, Interval{spans[s].min_x, spans[s].max_x})) return false;
        }
    }
    return true;
}

bool raster_row(Raster& r, std::int32_t group, std::int32_t k) {
    FieldScene* scene = r.scene;
    const std::int32_t ts = scene->tile_size;
    const std::int32_t cols = scene->tile_cols;
    // Nothing is written outside the area the grid reserved, whatever the map's sizes say.
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(group) * scene->group_stride +
                              static_cast<std::ptrdiff_t>(k) * r.words * 2;
    // `at` and `held` count 32-bit words, while the two pointers are in bytes.
    const std::ptrdiff_t held = (scene->group_work_end - scene->group_work) / 4;
    if (at < 0 || at + 2 * r.words > held) return fail(scene, FIELD_COLLISION_GRID_PAST_ITS_AREA), false;
    auto* words = reinterpret_cast<std::uint32_t*>(scene->group_work) + at;
    std::memset(words, 0, sizeof(std::uint32_t) * 2 * static_cast<std::size_t>(r.words));
    for (std::int32_t plane = 0; plane < 2; ++plane) {
        // The two margin columns on either side are set in both planes, so the grid is closed off
        // at its left and right.
        set_columns(words, plane, 0, 1, cols);
        set_columns(words, plane, cols - 2, cols - 1, cols);
    }
    const std::int32_t level = scene->group_ids[group];
    // A raster row covers twice the tile size in map rows: with 4-unit tiles, row 3 covers z 24 to
    // 31.
    const std::int32_t z_first = 2 * ts * k;
    for (std::int32_t z = z_first + 2 * ts - 1; z >= z_first; --z) {
        if (!collect_row(r, level, z)) return fail(scene, FIELD_COLLISION_GRID_ROW_INTERVALS), false;
        // The first map row seeds both lists. Starting the intersection from an empty list would
        // keep it empty for good.
        if (z == z_first + 2 * ts - 1) {
            r.everywhere = r.row;
            r.anywhere = r.row;
            continue;
        }
        // The result goes through `scratch` because the intersection can't be written over its own
        // input.
        if (!intersect(r.row, r.everywhere, r.scratch))
            return fail(scene, FIELD_COLLISION_GRID_EVERYWHERE_INTERVALS), false;
        r.everywhere = r.scratch;
        for (std::int32_t i = 0; i < r.row.count; ++i)
            if (!merge_into(r.anywhere, r.row.items[i])) return fail(scene, FIELD_COLLISION_GRID_ANYWHERE_INTERVALS), false;
    }
    // A solid tile must be filled over its whole width on every map row. With 4-unit tiles, x
    // 5..14 fills only x 8..11, which is column 4 after the two margin columns.
    for (std::int32_t i = 0; i < r.everywhere.count; ++i)
        set_columns(words, 0, ceil_div(r.everywhere.items[i].x0, ts) + 2,
                    floor_div(r.everywhere.items[i].x1 + 1, ts) + 1, cols);
    // One covered unit on one map row is enough here: the same 5..14 reaches columns 3 to 5.
    for (std::int32_t i = 0; i < r.anywhere.count; ++i)
        set_columns(words, 1, floor_div(r.anywhere.items[i].x0, ts) + 2, floor_div(r.anywhere.items[i].x1, ts) + 2,
                    cols);
    return true;
}

}  // namespace

void field_collision_rasterize_groups(std::uint8_t*, FieldNode* clip) {
    FieldScene* scene = field_current_scene();
    if (!scene || !scene->group_work) return;
    static Raster r;
    r.scene = scene;
    r.node_count = 0;
    for (FieldNode* node = scene->nodes; node; node = node->next) {
        if (!node->active) continue;
        if (r.node_count == k_node_capacity) return fail(scene, FIELD_COLLISION_GRID_TOO_MANY_NODES);
        r.nodes[r.node_count++] = node;
    }
    // Sorted by first row, the largest selected into the last place as the console does.
    for (std::int32_t last = r.node_count - 1; last > 0; --last) {
        std::int32_t pick = 0;
        for (std::int32_t n = 1; n <= last; ++n)
            if (r.nodes[n]->row_start >= r.nodes[pick]->row_start) pick = n;
        std::swap(r.nodes[pick], r.nodes[last]);
    }
    // Must agree with the row size used for `group_stride`, or rows would overlap or leave gaps.
    r.words = (scene->tile_cols + 31) / 32;
    // The height in tiles includes four margin rows, which have no raster rows.
    const std::int32_t stored_rows = scene->tile_rows - 4;
    // Turns a map row into a raster row: 8 map rows for 4-unit tiles, 16 for 8-unit ones.
    const std::int32_t shift = scene->tile_size == 4 ? 3 : 4;
    for (std::int32_t g = 0; g < scene->group_count; ++g) {
        std::int32_t first = 0, last = stored_rows - 1;
        if (clip) {
            // The clip node need not be active. Its rows are redrawn from all active nodes, so a
            // node that was just switched off disappears from them.
            if (!obstacle_at(clip, scene->group_ids[g])) continue;
            first = std::clamp<std::int32_t>(clip->row_start >> shift, 0, stored_rows - 1);
            last = std::clamp<std::int32_t>(clip->row_end >> shift, 0, stored_rows - 1);
        }
        for (std::int32_t k = first; k <= last; ++k)
            if (!raster_row(r, g, k)) return;
    }
}

void field_collision_collect_groups(std::uint8_t** top) {
    FieldScene* scene = field_current_scene();
    if (!scene->nodes) return fail(scene, FIELD_COLLISION_GRID_NO_NODES);
    GroupEntry table[k_height_capacity];
    std::int32_t entries = 0;
    bool slopes = false;
    bool overflow = false;
    // Records a height once and combines its kinds. A slope end at height 0 counts as flat as
    // well, so ground level needs no flat node of its own.
    auto note = [&](std::int16_t height, std::int16_t kind) {
        for (std::int32_t e = entries - 1; e >= 0; --e)
            if (table[e].height == height) return void(table[e].kinds |= kind);
        if (entries == k_height_capacity) return void(overflow = true);
        table[entries++] = GroupEntry{height, static_cast<std::int16_t>(kind == 2 && height == 0 ? 3 : kind)};
    };
    for (const FieldNode* node = scene->nodes; node; node = node->next) {
        const FieldNodeDef* def = node->def;
        if (!node->active || (def->flags & field_collision_flag_blocker)) continue;
        const std::int32_t kind = field_collision_surface_kind(def);
        if (kind == FIELD_COLLISION_FLAT) {
            note(def->height0, 1);
        } else if (kind == FIELD_COLLISION_SLOPE) {
            note(def->height0, 2);
            note(def->height1, 2);
            slopes = true;
        }
    }
    std::int16_t kept[k_height_capacity];
    std::int32_t count = 0;
    // When there are slopes, only heights shared by a flat node and a slope end remain: flats at
    // 0, 40 and 80 with a slope from 0 to 40 keep 0 and 40. Without slopes every flat height
    // stays.
    for (std::int32_t e = 0; e < entries; ++e)
        if (!slopes || table[e].kinds == 3) kept[count++] = table[e].height;
    if (count == 0) kept[count++] = 0;
    // More distinct heights than the table holds leave the grid unbuilt, like too many groups.
    if (overflow || count > field_collision_group_capacity) return fail(scene, FIELD_COLLISION_GRID_TOO_MANY_GROUPS);
    std::sort(kept, kept + count);
    std::memcpy(scene->group_ids, kept, sizeof(std::int16_t) * static_cast<std::size_t>(count));
    std::memset(scene->group_counters, 0, sizeof scene->group_counters);
    scene->group_count = static_cast<std::uint8_t>(count);

    const FieldSceneHeader* header = scene->header;
    const std::int32_t width = header ? header->width : 0;
    const std::int32_t depth = header ? header->depth : 0;
    // A 640 by 640 map has 160 x 80 = 12800 fine tiles, so one group gets the fine grid, while two
    // need 25600 and get the coarse one.
    const bool fine = count * ceil_div(width, 4) * ceil_div(depth, 8) <= k_fine_tile_limit;
    const std::int32_t ts = fine ? 4 : 8;
    const std::int32_t columns = ceil_div(width, ts);
    const std::int32_t rows = ceil_div(depth, 2 * ts);
    scene->tile_size = static_cast<std::uint8_t>(ts);
    scene->tile_cols = static_cast<std::uint16_t>(columns + 4);
    scene->tile_rows = static_cast<std::uint16_t>(rows + 4);
    scene->group_tile_count = static_cast<std::uint16_t>(scene->tile_cols * scene->tile_rows);
    scene->group_tiles = *top;
    *top += (static_cast<std::size_t>(scene->group_tile_count) * count + 3) & ~static_cast<std::size_t>(3);
    // Counted in 32-bit words per group: 80 columns and 40 rows take 3 word pairs a row, so 240
    // words.
    scene->group_stride = static_cast<std::int16_t>(rows * ((columns + 35) / 32) * 2);
    scene->group_work = *top;
    // A map too large for the 16-bit stride can wrap it negative: it reserves nothing then, so
    // the work area's top never moves back over what the scene already holds, and its first row
    // fails as lying past the area.
    if (scene->group_stride > 0) *top += static_cast<std::size_t>(scene->group_stride) * count * 4;
    field_work_check(*top);
    // Must be set before rasterizing, since each raster row is checked against this end.
    scene->group_work_end = *top;
    field_collision_rasterize_groups(scene->group_work, nullptr);
}
