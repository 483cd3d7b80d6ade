// What the map load refuses or keeps in bounds (the load window, the music-stream buffers, pixel
// lookups), and a field session through the game-state machine on maps read and streamed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "core/ps1_memory.h"
#include "field_map_build_test.h"
#include "field_map_builder.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_workspace.h"
#include "support/test_files.h"

namespace map_test {
namespace {

constexpr std::size_t k_window = 512 * 1024;
constexpr std::size_t k_music_stream = 0x770000;

std::vector<std::uint8_t> small_map(void) {
    MapFileBuilder m;
    return m.build({m.map_object(MapObjSpec{})});
}

TEST_F(MapBuildTest, MapOverItsLoadWindowIsRefusedBeforeTheRead) {
    for (const int id : {4, 21}) {
        SCOPED_TRACE(id);
        std::vector<std::uint8_t> exact = small_map();
        exact.resize(k_window, 0);
        write_map(id, exact);
        ASSERT_EQ(load(id, 0), 0) << stopped;

        std::vector<std::uint8_t> over = small_map();
        over.resize(k_window + 1, 0);
        write_map(id, over);
        std::uint8_t* buffer = static_cast<std::uint8_t*>(sov_native_fixed_address(0x80180000));
        std::memset(buffer, 0xA5, 64);
        field_fakes::reset();
        EXPECT_EQ(load(id, 0), -2);
        EXPECT_NE(stopped.find("map " + std::to_string(id) + ": its file is larger than its 512 KiB load window"),
                  std::string::npos)
            << stopped;
        EXPECT_EQ(buffer[0], 0xA5);
        EXPECT_TRUE(field_fakes::starting_with("upload").empty());
    }
}

// A map file that breaks the format stops the field with the decoder's reason and the map's
// number, as a faulty scene file does, instead of aborting the program.
TEST_F(MapBuildTest, MapBreakingTheFormatStopsTheFieldNamingIt) {
    std::vector<std::uint8_t> broken = small_map();
    broken.resize(64);  // the head's texture lies past the bytes read
    write_map(3, broken);
    EXPECT_EQ(load(3, 0), -2);
    EXPECT_NE(stopped.find("map 3: its file breaks the map format: "), std::string::npos) << stopped;
    EXPECT_TRUE(field_fakes::starting_with("upload").empty());
}

// The scene is built over the texture once it is uploaded: a map whose vertex table lies there
// would have its walk mesh read from the scene's own records (host pointers among them). The
// fuzzer's input (its first byte picks a map read through the disc queue) is refused at the load,
// before the build.
TEST_F(MapBuildTest, MapWhosePointsLieWhereTheSceneIsBuiltIsRefused) {
    const std::string input =
        slurp(std::filesystem::path(SOV_SOURCE_DIR) / "tests/fixtures/fuzz/field_map_build_fuzzer" /
              "finding-points-where-the-scene-is-built");
    ASSERT_GT(input.size(), 1u);
    write_map(3, std::vector<std::uint8_t>(input.begin() + 1, input.end()));
    EXPECT_EQ(load(3, 0), -2);
    EXPECT_NE(stopped.find("map 3: its file breaks the map format: a node run past the map's points at 0x80180150"),
              std::string::npos)
        << stopped;
    EXPECT_TRUE(field_fakes::starting_with("upload").empty());
}

TEST_F(MapBuildTest, PixelLookupConvertsEachDistinctImageOnceAndOnlyTableOne) {
    MapFileBuilder m;
    std::vector<std::uint32_t> images, objects;
    for (int i = 0; i < 12; ++i) {
        const std::uint16_t pixels[4] = {static_cast<std::uint16_t>(i), 1, 2, 3};
        images.push_back(m.block(pixels, sizeof pixels));
    }
    for (int i = 0; i < 24; ++i) {
        MapObjSpec spec;
        spec.image = images[i % 12];
        spec.pixel_count = 4;
        objects.push_back(m.map_object(spec));
    }
    write_map(3, m.build(objects));

    ASSERT_EQ(load(3, 0, 1), 0) << stopped;
    const std::vector<std::string> converted = field_fakes::starting_with("pixel lookup");
    EXPECT_EQ(converted.size(), 12u);
    EXPECT_EQ(std::set<std::string>(converted.begin(), converted.end()).size(), 12u);
    for (const std::string& entry : converted) EXPECT_EQ(entry.substr(entry.size() - 4), " 4 0");

    field_fakes::reset();
    ASSERT_EQ(load(3, 0, 2), 0) << stopped;
    std::string notes = stopped;
    ASSERT_EQ(load(3, 0, 5), 0) << stopped;
    notes += stopped;
    EXPECT_TRUE(field_fakes::starting_with("pixel lookup").empty());
    std::size_t count = 0;
    for (std::size_t at = notes.find("undefined path"); at != std::string::npos; at = notes.find("undefined path", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << notes;
}

// A part of 255 x 255 quads of many colours: 12-byte records, about 780 KB per object built.
std::vector<std::uint8_t> heavy_map(int objects) {
    MapFileBuilder m;
    std::vector<FieldTileDesc> tiles(255 * 255);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = tile(1, static_cast<int>(i % 2));
    PartSpec part;
    part.tiles = m.tiles(tiles);
    part.flags = 0x05;
    part.cols = part.rows = 255;
    ObjSpec spec;
    spec.parts = {m.part(part)};
    MapObjSpec map;
    for (int i = 0; i < objects; ++i) {
        spec.colors = m.colors({{static_cast<std::uint8_t>(i), 0, 0}, {0, 0, 0}});
        map.objects.push_back(m.object(spec));
    }
    return m.build({m.map_object(map)});
}

TEST_F(MapBuildTest, WorkAreaThatWouldReachTheMusicStreamStopsNamingTheMap) {
    std::uint8_t* guard = sov_native_ram + k_music_stream;
    const struct {
        int objects;
        bool work_area;
    } cases[] = {{2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        write_map(3, heavy_map(c.objects));
        std::memset(guard, 0x5A, 4096);
        EXPECT_EQ(c.work_area ? load_with_work_area(3, 0) : load(3, 0), -2);
        EXPECT_NE(stopped.find("map 3: its scene would reach the music-stream buffers"), std::string::npos) << stopped;
        EXPECT_TRUE(std::all_of(guard, guard + 4096, [](std::uint8_t b) { return b == 0x5A; }));
    }
}

std::vector<std::uint8_t> room_map(void) {
    MapFileBuilder m;
    PartSpec grid;
    grid.tiles = m.tiles({tile(1), tile(1), no_tile(), tile(1)});
    grid.cols = grid.rows = 2;
    ObjSpec layer;
    layer.parts = {m.part(grid)};
    layer.colors = m.colors({{128, 128, 128}});
    MapObjSpec first, second;
    first.objects = {m.object(layer)};
    first.width = 640;
    second.width = 111;
    return m.build({m.map_object(first), m.map_object(second)}, 32);
}

// The game-state machine enters the field; the first frame changes to a scene whose map is read
// (or streamed) and built for the saved object, and later frames are drawn within the arenas placed above.
TEST_F(MapBuildTest, SessionLoadsReadAndStreamedMapsAndDrawsInsideTheArenas) {
    for (const int map : {3, 20}) {
        SCOPED_TRACE(map);
        field_fakes::reset();
        scene_test::SceneFile s;
        s.strings = {'h', 'i', 0, 0};
        s.map_word = static_cast<std::uint16_t>(map);
        s.descriptions.resize(1);
        write_scene(5, s.build());
        write_map(map, room_map());
        const int status = run_session(5);
        ASSERT_EQ(status, scene_test::k_session_done);
        EXPECT_EQ(g_game_state, GAME_STATE_WORLD_MAP);

        const FieldScene* scene = field_current_scene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->header->width, 640);
        EXPECT_EQ(scene->header->built, 1);
        ASSERT_NE(scene->objects, nullptr);
        const FieldPart* part = scene->objects->parts;
        EXPECT_EQ(part->instance_count, 3);
        EXPECT_EQ(field_fakes::count("upload 320,256 16x256") + field_fakes::count("upload 336,256 16x256"), 2);
        const FieldWorkspace* workspace = field_workspace();
        const auto* text_configs = reinterpret_cast<const std::uint8_t*>(workspace->text_configs);
        EXPECT_GT(text_configs, part->records);
        EXPECT_GE(workspace->primitive_buffers[0], text_configs + 128);
        EXPECT_EQ(workspace->primitive_buffers[1] - workspace->primitive_buffers[0], 3 * 73728);
        EXPECT_EQ(workspace->top, workspace->primitive_buffers[1] + 3 * 73728);
        EXPECT_LE(workspace->top, sov_native_ram + k_music_stream);
        EXPECT_EQ(field_fakes::count("show frame 0") + field_fakes::count("show frame 1"), 3);
    }
}

}  // namespace
}  // namespace map_test
