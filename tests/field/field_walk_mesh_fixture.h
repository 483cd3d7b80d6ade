#pragma once
// A synthetic walk mesh: polygons on a vertex table, built into nodes of a scene that stands for
// the current map, with spans and groups rebuilt by the field's own code.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "overlays/field/field_scene.h"

namespace walk_mesh {

struct Run {
    std::vector<std::pair<std::int16_t, std::int16_t>> points;  ///< (x, z)
    bool marked = false;
};

struct NodeShape {
    std::vector<Run> runs;
    std::int32_t flags = 0;  ///< kind and flag bits; spans per row is filled in
    std::int16_t height0 = 0, height1 = 0, id_min = 0;
    /// Slope plane vertices as indices into the node's own points (c, b, a).
    std::int32_t c = 0, b = 0, a = 0;
    std::int32_t spans_per_row = 2;
    bool active = true;
};

class Mesh {
public:
    /// An axis-aligned rectangle [x0, x1] x [z0, z1] as a four-vertex polygon.
    static NodeShape rect(std::int16_t x0, std::int16_t z0, std::int16_t x1, std::int16_t z1, std::int16_t height = 0,
                         std::int32_t flags = 0);
    /// Adds a node; returns its index.
    int add(const NodeShape& shape);
    /// Builds the scene as the current map (width x depth, bit 1 of the background flags when
    /// bounded) and rebuilds the spans; the work area's top starts at a fixed place of RAM.
    FieldScene* build(std::uint16_t width, std::uint16_t depth, bool bounded = false);
    FieldNode* node(int index) { return &nodes_[static_cast<std::size_t>(index)]; }
    FieldScene* scene() { return &scene_; }
    std::uint8_t* top_before() const { return top_before_; }

private:
    std::vector<std::int16_t> points_;
    std::deque<std::vector<std::uint64_t>> defs_;
    std::deque<FieldNode> nodes_;
    std::vector<bool> active_;
    FieldScene scene_{};
    FieldMapObject header_{};
    std::uint8_t* top_before_ = nullptr;
};

}  // namespace walk_mesh
