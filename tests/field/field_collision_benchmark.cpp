// The walk mesh on a large synthetic room: rebuilding every node's spans, groups and rasters as a
// map object selection does, and one frame of moves of all 13 actors among walls, steps and a slope.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "field/field_walk_mesh_fixture.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/field/world/field_collision.h"

namespace {

using walk_mesh::Mesh;
using walk_mesh::NodeShape;

constexpr std::uint16_t k_width = 1280;
constexpr std::uint16_t k_depth = 640;

// A ground, a grid of pillars, raised platforms with steps and slopes between levels: 46 nodes.
void build_room(Mesh& mesh) {
    mesh.add(Mesh::rect(0, 0, k_width - 1, k_depth - 1));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            const auto x = static_cast<std::int16_t>(60 + col * 150);
            const auto z = static_cast<std::int16_t>(40 + row * 120);
            NodeShape pillar;
            pillar.runs.push_back({{{x, z}, {static_cast<std::int16_t>(x + 20), static_cast<std::int16_t>(z + 10)},
                                    {static_cast<std::int16_t>(x + 10), static_cast<std::int16_t>(z + 40)},
                                    {static_cast<std::int16_t>(x - 10), static_cast<std::int16_t>(z + 25)}},
                                   false});
            pillar.height0 = pillar.height1 = 60;
            mesh.add(pillar);
        }
    for (int k = 0; k < 3; ++k) {
        const auto x = static_cast<std::int16_t>(100 + k * 400);
        mesh.add(Mesh::rect(x, 560, static_cast<std::int16_t>(x + 200), 630, 12));
        NodeShape slope = Mesh::rect(static_cast<std::int16_t>(x + 210), 560, static_cast<std::int16_t>(x + 300), 630,
                                    12, FIELD_COLLISION_SLOPE);
        slope.height1 = 40;
        slope.c = 0, slope.b = 1, slope.a = 2;
        mesh.add(slope);
    }
    mesh.build(k_width, k_depth);
}

void BM_FieldCollisionSpanRebuild(benchmark::State& state) {
    Mesh mesh;
    build_room(mesh);
    for (auto _ : state) {
        field_workspace()->top = mesh.top_before();
        benchmark::DoNotOptimize(field_collision_rebuild_spans());
    }
}
BENCHMARK(BM_FieldCollisionSpanRebuild);

void BM_FieldCollisionThirteenMoves(benchmark::State& state) {
    Mesh mesh;
    build_room(mesh);
    FieldCollisionMover movers[13]{};
    for (int i = 0; i < 13; ++i) {
        FieldCollisionMover& m = movers[i];
        m.x = (50 + 90 * i) * 256;
        m.z = (30 + 37 * i) * 256;
        m.footprint_width = 12;
        m.mode = 8;
        m.height_bias = 16;
        m.collision_node = field_collision_node_unknown;
    }
    std::int32_t frame = 0;
    for (auto _ : state) {
        // Each actor walks a wide loop, so walls, steps and free ground all come up.
        for (int i = 0; i < 13; ++i) {
            FieldCollisionMover& m = movers[i];
            const int phase = ((frame / 40) + i) & 3;
            m.move_x = phase == 0 ? 700 : phase == 2 ? -700 : 0;
            m.move_z = phase == 1 ? 500 : phase == 3 ? -500 : 0;
            m.move_height = 0;
            benchmark::DoNotOptimize(field_collision_resolve_move(&m));
        }
        ++frame;
    }
}
BENCHMARK(BM_FieldCollisionThirteenMoves);

}  // namespace
