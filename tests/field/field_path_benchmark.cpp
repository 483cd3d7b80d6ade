// The path search's worst case on a full-size fine grid: a serpentine of walls longer than the
// stamps reach, so every one of the 246 waves runs before the search gives up (result -3).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "field/field_path_grid_fixture.h"
#include "overlays/field/world/field_path_search.h"

namespace {

// 128 x 128 tiles: the most a fine grid of one group holds (16,384 tiles).
constexpr std::int32_t k_columns = 128;
constexpr std::int32_t k_rows = 128;

void BM_FieldPathSerpentine(benchmark::State& state) {
    path_grid::Grid grid(k_columns, k_rows);
    for (std::int32_t c = 6, k = 0; c < k_columns; c += 6, ++k) {
        if (k % 2 == 0) grid.wall_z(c, 2, k_rows - 1);
        else grid.wall_z(c, 4, k_rows + 1);
    }
    const FieldCollisionQuery start = path_grid::Grid::at(3, 3);
    const FieldCollisionQuery goal = path_grid::Grid::at(k_columns, k_rows);
    FieldPathPoint path[field_path_point_capacity];
    std::int32_t result = 0;
    for (auto _ : state) {
        field_collision_dilate_query(&start);
        result = field_collision_find_path(&start, &goal, path, 0);
        benchmark::DoNotOptimize(path);
    }
    state.counters["result"] = result;
}
BENCHMARK(BM_FieldPathSerpentine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
