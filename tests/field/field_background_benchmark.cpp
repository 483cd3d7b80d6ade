// The background drawing of a full-screen room per frame: a 20 x 14 sky of sprites with its own
// draw-mode words and depths, a wrapping 16 x 6 parallax layer and a turned 6 x 4 quad grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "field/field_room_fixture.h"
#include "overlays/field/scene/field_background.h"

namespace {

using room_test::PartSpec;

void BM_FieldBackgroundFullScreenRoom(benchmark::State& state) {
    room_test::Room room;
    room.object(0x02);
    PartSpec sky;
    sky.cols = 20;
    sky.rows = 14;
    sky.corners[0] = 900, sky.corners[1] = 800, sky.corners[2] = 900, sky.corners[3] = 820;
    room.part(sky);
    room.object(0x04, 8);
    PartSpec hills;
    hills.cols = 16;
    hills.rows = 6;
    hills.y = 40;
    room.part(hills);
    room.object(0);
    PartSpec cells;
    cells.kind = 2;
    cells.cols = 6;
    cells.rows = 4;
    cells.x = 120;
    cells.colour = 0x2C808080;
    room.part(cells).rotation_angle = 200;
    room.install(40 * 256);
    auto table = std::make_unique<room_test::Table>();
    std::vector<std::uint8_t> arena(256 * 1024);
    for (auto _ : state) {
        table->clear();
        std::uint8_t* cursor = arena.data();
        field_draw_scene_objects(&cursor, table->base(), 1);
        benchmark::DoNotOptimize(cursor);
    }
}
BENCHMARK(BM_FieldBackgroundFullScreenRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
