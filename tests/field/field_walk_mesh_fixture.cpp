/*
 * Turns node shapes into packed node definitions over one shared vertex table, then chains them
 * into a scene that the field code sees as its current map. Every add call must come before build,
 * because build hands out the address of the vertex table and a later add may move it. Once the
 * nodes are linked and the work area's top is set, build has the field's own code rebuild the
 * spans from that global state.
 */
#include "field_walk_mesh_fixture.h"

#include <algorithm>
#include <cstring>

#include "core/ps1_memory.h"
#include "field/field_map.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/ui/field_workspace.h"

namespace walk_mesh {

namespace {
// The work area's top for the tests: well below the music-stream buffers.
constexpr std::size_t k_work_offset = 0x200000;
}  // namespace

NodeShape Mesh::rect(std::int16_t x0, std::int16_t z0, std::int16_t x1, std::int16_t z1, std::int16_t height,
                    std::int32_t flags) {
    NodeShape shape;
    shape.runs.push_back(Run{{{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, false});
    shape.flags = flags;
    shape.height0 = shape.height1 = height;
    return shape;
}

int Mesh::add(const NodeShape& shape) {
    std::size_t runs = shape.runs.size();
    // One run entry more than the shape has leaves room for the terminator. Adding 7 before
    // dividing rounds the size up to whole 8-byte words, which also keeps the definition aligned.
    std::vector<std::uint64_t> storage((sizeof(FieldNodeDef) + 4 * (runs + 1) + 7) / 8, 0);
    auto* def = reinterpret_cast<FieldNodeDef*>(storage.data());
    // Bits 16 to 23 belong to the spans per row, so whatever the shape's flags hold there is
    // replaced; the default of 2 gives 0x20000.
    def->flags = (shape.flags & ~0xFF0000) | ((shape.spans_per_row & 0xFF) << 16);
    def->height0 = shape.height0;
    def->height1 = shape.height1;
    def->id_min = shape.id_min;
    std::vector<std::uint16_t> own;
    for (std::size_t r = 0; r < runs; ++r) {
        const Run& run = shape.runs[r];
        // The table stores x and z as separate elements, so half its size is the next vertex
        // index: a second rectangle starts at 4.
        def->runs[r].first = static_cast<std::uint16_t>(points_.size() / 2);
        // Bit 15 carries the mark and the rest the point count, so a marked rectangle is 0x8004.
        // Readers must mask with 0x7FFF.
        def->runs[r].count = static_cast<std::uint16_t>(run.points.size() | (run.marked ? 0x8000 : 0));
        for (const auto& p : run.points) {
            own.push_back(static_cast<std::uint16_t>(points_.size() / 2));
            points_.push_back(p.first);
            points_.push_back(p.second);
        }
    }
    // A zero count ends the run list, and build's loop over the runs relies on it.
    def->runs[runs] = FieldNodeRun{0, 0};
    // Indices wrap around the node's own points: 5 on a rectangle picks its second vertex. A node
    // without points gets vertex 0.
    auto pick = [&](std::int32_t i) { return own.empty() ? std::uint16_t{0} : own[static_cast<std::size_t>(i) % own.size()]; };
    def->vertex_c = pick(shape.c);
    def->vertex_b = pick(shape.b);
    def->vertex_a = pick(shape.a);
    defs_.push_back(std::move(storage));
    active_.push_back(shape.active);
    return static_cast<int>(defs_.size() - 1);
}

FieldScene* Mesh::build(std::uint16_t width, std::uint16_t depth, bool bounded) {
    nodes_.clear();
    scene_ = FieldScene{};
    header_ = FieldMapObject{};
    header_.width = width;
    header_.depth = depth;
    header_.background[0] = bounded ? 2 : 0;
    scene_.header = &header_;
    sov_native_field_map_header.points = points_.data();
    sov_native_field_map_header.texture = &scene_;
    // Linking through the address of the last pointer keeps the nodes in the order they were added
    // and needs no special case for the first.
    FieldNode** link = &scene_.nodes;
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        auto* def = reinterpret_cast<FieldNodeDef*>(defs_[i].data());
        // A deque leaves existing elements in place as it grows, so the next links made here stay
        // valid.
        FieldNode& node = nodes_.emplace_back();
        node.def = def;
        node.active = active_[i] ? 1 : 0;
        std::int32_t x_min = 0x7FFF, x_max = 0, z_min = 0x7FFF, z_max = 0;
        for (const FieldNodeRun* run = def->runs; (run->count & 0x7FFF) != 0; ++run)
            for (int k = 0; k < (run->count & 0x7FFF); ++k) {
                const std::int16_t* p = points_.data() + 2 * (run->first + k);
                x_min = std::min<std::int32_t>(x_min, p[0]);
                x_max = std::max<std::int32_t>(x_max, p[0]);
                z_min = std::min<std::int32_t>(z_min, p[1]);
                z_max = std::max<std::int32_t>(z_max, p[1]);
            }
        node.x_min = static_cast<std::int16_t>(x_min);
        node.x_max = static_cast<std::int16_t>(x_max);
        node.row_start = static_cast<std::int16_t>(z_min);
        node.row_end = static_cast<std::int16_t>(z_max);
        *link = &node;
        link = &node.next;
    }
    top_before_ = sov_native_ram + k_work_offset;
    // The top is recorded before the rebuild so that tests can compare it with where the rebuild
    // leaves it.
    field_workspace()->top = top_before_;
    field_collision_rebuild_spans();
    return &scene_;
}

}  // namespace walk_mesh
