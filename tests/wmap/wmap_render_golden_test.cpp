// A world-map frame with sprite actors and a model, drawn through the world map's own packets on
// the real device, against its golden image (SOV_UPDATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gpu/gpu_scene.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/effects/wmap_land_effect_01.h"
#include "overlays/wmap/effects/wmap_land_effect_10.h"
#include "overlays/wmap/effects/wmap_land_effect_12.h"
#include "overlays/wmap/effects/wmap_land_effect_19.h"
#include "overlays/wmap/effects/wmap_land_effect_26.h"
#include "wmap_effect_scene.h"
#include "wmap_map_scene.h"
#include "wmap_effect_tables_07_10.h"
#include "wmap_effect_tables_11_15.h"
#include "wmap_effect_tables_16_19.h"
#include "wmap_effect_tables_24_31.h"
#include "wmap_render_fixtures.h"
#include "wmap_render_scene.h"

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/wmap_actors_model.sovv";
const std::string kMapGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/wmap_map_view_lands.sovv";
const std::string kEffectGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/wmap_land_effect_00.sovv";
const std::string kGoldenDir = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/";

// A 4-bit texture of checks and bands at (640, 0) and eight palettes at (0, 480).
void upload_scene_texture(void) {
    std::vector<std::uint16_t> pixels(64 * 64);
    for (int v = 0; v < 64; ++v)
        for (int w = 0; w < 16; ++w) {
            std::uint16_t word = 0;
            for (int k = 0; k < 4; ++k) {
                const int u = 4 * w + k;
                const int index = ((u / 8 + v / 8) % 2 == 0) ? 1 + (u + v) / 16 % 7 : 8 + v / 8;
                word = static_cast<std::uint16_t>(word | index << (4 * k));
            }
            pixels[static_cast<std::size_t>(v * 16 + w)] = word;
        }
    Write(640, 0, 16, 64, pixels.data());
    std::uint16_t cluts[8][16];
    for (int c = 0; c < 8; ++c)
        for (int i = 0; i < 16; ++i)
            cluts[c][i] = i == 0 ? 0 : Rgb5((i * 3 + c * 4) & 31, (31 - i * 2) & 31, (c * 5 + i) & 31);
    Write(0, 480, 128, 1, &cluts[0][0]);
}

void begin_image(void) {
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 224, 24, 32, 64);
    upload_scene_texture();
}

Image end_image(void) {
    PacketList env;
    env.AddWords({AreaStart(0, 0), AreaEnd(319, 223), Offset(0, 0), Mode(0), Window(0, 0, 0, 0), 0xE6000000u});
    env.Draw();
    DrawOTag(&g_wmap_frames[0].ordering_table[178]);
    Ruze_GpuExeque();
    g_wmap_current_frame = nullptr;
    return Read(0, 0, 320, 224);
}

Image draw_frame(void) {
    begin_image();
    wmap_test::build_render_scene(3, 24);
    wmap_test::start_frame();
    wmap_test::start_scene_actor(0, 128);
    wmap_test::start_scene_actor(1, 200);
    wmap_test::draw_scene_actor(0, 70, 150);
    wmap_test::draw_scene_actor(1, 250, 60);
    wmap_test::draw_scene_model(0x1001);
    return end_image();
}

TEST(WmapRenderGolden, ActorsAndAModelMatchTheirGoldenImage) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    const Image frame = draw_frame();
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, frame);
    int drawn = 0;
    for (std::uint16_t p : frame.px) drawn += p != Rgb5(3, 4, 8);
    EXPECT_GT(drawn, 4000) << "the actors and the model cover part of the frame";
    EXPECT_EQ(GoldenMismatch(kGolden, frame), "");
}

// Land effect 00, 124 frames into its timeline: the two sprites, the rising model and model 0 of
// pack 2 at the focus point, under the mesh eight frames into its move back.
TEST(WmapRenderGolden, LandEffect00KeyFrameWithTheMeshMidMoveMatchesItsGoldenImage) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    begin_image();
    wmap_test::build_effect_scene();
    wmap_test::run_effect_scene(wmap_land_effect_00_run, 124, 8);
    ASSERT_EQ(g_wmap_mesh_transition_frames, 8);
    const Image frame = end_image();
    if (const char* dump = std::getenv("SOV_GPU_DUMP_EFFECT")) SavePpm(dump, frame);
    EXPECT_EQ(GoldenMismatch(kEffectGolden, frame), "");
}

// Land effect 01 at two key frames: the spark swarm with the brightening sprite and the cell's
// sprite; then the flash model, the turning ring, the second burst and the closing sprites. Actors
// 4, 254 and 255 fade by the shade step an earlier effect left them, here 8.
TEST(WmapRenderGolden, LandEffect01KeyFramesMatchTheirGoldenImages) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    struct Key {
        int frames;
        const char* golden;
    };
    const Key keys[] = {{30, "wmap_land_effect_01_sparks.sovv"}, {80, "wmap_land_effect_01_ring.sovv"}};
    for (const Key& key : keys) {
        begin_image();
        wmap_test::build_effect_scene(1, true);
        for (int actor : {4, 254, 255}) g_wmap_sprite_actors[actor].shade_step = 8;
        wmap_test::run_effect_scene(wmap_land_effect_01_run, key.frames, 0);
        const Image frame = end_image();
        if (const char* dump = std::getenv("SOV_GPU_DUMP_EFFECT_01"))
            SavePpm(std::string(dump) + key.golden + ".ppm", frame);
        int drawn = 0;
        for (std::uint16_t p : frame.px) drawn += p != Rgb5(3, 4, 8);
        EXPECT_GT(drawn, 1000) << key.golden;
        EXPECT_EQ(GoldenMismatch(kGoldenDir + key.golden, frame), "") << key.golden;
    }
}

// The map view: the textured grid over the view (48, 40) with its edge shadow, four land pictures
// grown to full size after eight frames and the other lands' markers.
TEST(WmapRenderGolden, TheMapViewWithItsLandsMatchesItsGoldenImage) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    begin_image();
    wmap_test::upload_map_scene_textures([](int x, int y, int w, int h, const std::uint16_t* pixels) {
        Write(x, y, w, h, pixels);
    });
    wmap_test::build_map_scene();
    for (int i = 0; i < 8; ++i) {
        wmap_test::start_frame();
        wmap_test::draw_map_scene_frame();
    }
    EXPECT_LT(g_wmap_packet_bytes, 32000);
    const Image frame = end_image();
    if (const char* dump = std::getenv("SOV_GPU_DUMP_MAP")) SavePpm(dump, frame);
    EXPECT_EQ(GoldenMismatch(kMapGolden, frame), "");
}

// Land effect 10 in its shower: the grey-to-black streaks of the falling sparks under the map's
// camera, between the mesh's bands.
TEST(WmapRenderGolden, LandEffect10ShowerKeyFrameMatchesItsGoldenImage) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    static WmapSparkParticle sparks[wmap_spark_count];
    begin_image();
    wmap_test::build_effect_scene(1, true);
    wmap_test::fill_land_effect_07_10_tables(10);
    g_wmap_effect_model_pack_3 = reinterpret_cast<std::uint8_t*>(sparks);
    wmap_test::run_effect_scene(wmap_land_effect_10_run, 110, 0);
    const Image frame = end_image();
    if (const char* dump = std::getenv("SOV_GPU_DUMP_EFFECT_10")) SavePpm(dump, frame);
    int drawn = 0;
    for (std::uint16_t p : frame.px) drawn += p != Rgb5(3, 4, 8);
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(GoldenMismatch(kGoldenDir + "wmap_land_effect_10_shower.sovv", frame), "");
}

// Land effect 19 a hundred frames in: the brightening sprite at the focus point, the two turning
// models of pack 2 drawn ten rows low under the map's camera, and groups 2 and 3 of falling
// particles.
TEST(WmapRenderGolden, LandEffect19KeyFrameMatchesItsGoldenImage) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    begin_image();
    wmap_test::build_effect_scene(1, true);
    wmap_test::fill_land_effect_16_19_tables(19);
    wmap_test::run_effect_scene(wmap_land_effect_19_run, 100, 0);
    const Image frame = end_image();
    if (const char* dump = std::getenv("SOV_GPU_DUMP_EFFECT_19")) SavePpm(dump, frame);
    int drawn = 0;
    for (std::uint16_t p : frame.px) drawn += p != Rgb5(3, 4, 8);
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(GoldenMismatch(kGoldenDir + "wmap_land_effect_19.sovv", frame), "");
}

// Land effect 26 in its fall: the 46 sway particles spread over the screen on a cosine wave, with
// the held sprite at the focused land.
TEST(WmapRenderGolden, LandEffect26SwayKeyFrameMatchesItsGoldenImage) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    begin_image();
    wmap_test::build_effect_scene(1, true);
    for (int k = 0; k < 256; ++k) {
        const long wave = std::lround(127 * std::cos(k * 3.14159265358979 / 128));
        g_wmap_cosine_wave[k] = static_cast<std::uint8_t>(static_cast<std::int8_t>(wave));
    }
    wmap_test::fill_land_effect_24_31_tables(26);
    wmap_test::run_effect_scene(wmap_land_effect_26_run, 150, 0);
    const Image frame = end_image();
    if (const char* dump = std::getenv("SOV_GPU_DUMP_EFFECT_26")) SavePpm(dump, frame);
    int drawn = 0;
    for (std::uint16_t p : frame.px) drawn += p != Rgb5(3, 4, 8);
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(GoldenMismatch(kGoldenDir + "wmap_land_effect_26_sway.sovv", frame), "");
}

// Land effect 12 at its height: the hundred-particle fountain, the two turning layers of pack 1 and
// the sprite at the focus, under the map's camera between the mesh's bands.
TEST(WmapRenderGolden, LandEffect12FountainKeyFrameMatchesItsGoldenImage) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    begin_image();
    wmap_test::build_effect_scene(1, true);
    wmap_test::fill_land_effect_11_15_tables(12);
    wmap_test::run_effect_scene(wmap_land_effect_12_run, 120, 0);
    const Image frame = end_image();
    if (const char* dump = std::getenv("SOV_GPU_DUMP_EFFECT_12")) SavePpm(dump, frame);
    int drawn = 0;
    for (std::uint16_t p : frame.px) drawn += p != Rgb5(3, 4, 8);
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(GoldenMismatch(kGoldenDir + "wmap_land_effect_12_fountain.sovv", frame), "");
}

}  // namespace
