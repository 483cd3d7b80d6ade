// The world map's frames on the real device: its drawing areas clip at x 8, so the columns left of
// the clip are drawn only while the wide frame widens the clip; once the wide frame ends, the band
// must not keep what the wide frames drew there. Each case presents frames as the map builds them
// (the host's clear, a tile over the whole picture, the environments, the host's draw) and reads
// the presented picture back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gpu/gpu_platform.h"
#include "gpu/widescreen.h"
#include "gpu_scene.h"
#include "libgpu.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap_host.h"

namespace {

constexpr int kClipX = 8;
constexpr int kWide = SOV_WIDESCREEN_MARGIN;

struct Rgb {
    int r, g, b;
};

// The map's frames as its entry sets them: frame 0 draws at (0, 8) and shows (0, 240), frame 1 the
// other way round; both clip at x 8, width 312, without a background clear.
void set_frames(void) {
    const int draw_y[2] = {8, 248}, display_y[2] = {240, 0};
    for (int f = 0; f < 2; ++f) {
        WmapFrame& frame = g_wmap_frames[f];
        SetDefDrawEnv(&frame.draw_env, 0, draw_y[f], 320, 224);
        SetDefDispEnv(&frame.disp_env, 0, display_y[f], 320, 240);
        frame.draw_env.clip.x = kClipX;
        frame.draw_env.clip.w = 312;
        frame.draw_env.isbg = 0;
    }
    g_wmap_frame_count = 0;
    g_wmap_transition_mesh_hidden = 1;
}

TILE s_tile[2];

// One map frame in `colour`: a tile reaching past both edges of the wide frame, clipped by the
// frame's drawing area.
void present_frame(Rgb colour) {
    WmapFrame& frame = g_wmap_frames[(g_wmap_frame_count & 1u) == 0 ? 1 : 0];
    const int index = &frame == &g_wmap_frames[0] ? 0 : 1;
    g_wmap_current_frame = &frame;
    frame.packet_cursor = index == 0 ? g_wmap_packet_buffer_0 : g_wmap_packet_buffer_1;
    g_wmap_packet_bytes = 0;
    sov_native_wmap_ClearOTagR(frame.ordering_table, wmap_ordering_table_entries);
    ++g_wmap_frame_count;
    TILE& tile = s_tile[index];
    SetTile(&tile);
    tile.r0 = static_cast<u_char>(colour.r), tile.g0 = static_cast<u_char>(colour.g), tile.b0 = static_cast<u_char>(colour.b);
    tile.x0 = -kWide - 8, tile.y0 = 0;
    tile.w = 320 + 2 * kWide + 16, tile.h = 240;
    AddPrim(&frame.ordering_table[10], &tile);
    DrawSync(0);
    PutDispEnv(&frame.disp_env);
    PutDrawEnv(&frame.draw_env);
    sov_native_wmap_DrawOTag(&frame.ordering_table[wmap_ordering_table_entries - 1]);
    DrawSync(0);
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
};

Picture presented(void) {
    Picture p;
    std::uint8_t* rgb = Ruze_VideoAllocCapturedFrame(&p.w, &p.h);
    EXPECT_NE(rgb, nullptr);
    if (rgb == nullptr) return p;
    p.rgb.assign(rgb, rgb + static_cast<std::size_t>(p.w) * p.h * 3);
    std::free(rgb);
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) {
        static int n = 0;
        const std::string path = std::string(dump) + "/wmap_" + std::to_string(n++) + ".ppm";
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fprintf(f, "P6 %d %d 255\n", p.w, p.h);
            std::fwrite(p.rgb.data(), 1, p.rgb.size(), f);
            std::fclose(f);
        }
    }
    return p;
}

bool near(const std::uint8_t* px, Rgb want) {
    const int got[3] = {px[0], px[1], px[2]};
    const int w[3] = {want.r, want.g, want.b};
    for (int k = 0; k < 3; ++k)
        if (std::abs(got[k] - w[k]) > 8) return false;
    return true;
}

class WmapClipBandTest : public gpu_test::DeviceDrawTest {
protected:
    void SetUp() override {
        DeviceDrawTest::SetUp();
        sov_video_reset_state();
        SetDispMask(1);
        set_frames();
    }
    void TearDown() override {
        sov_native_widescreen_set_enabled(0);
        sov_native_widescreen_reset();
        Ruze_VideoSetInternalResolution(1);
        sov_video_reset_state();
    }
};

// After wide frames in red, narrow frames in green: the picture is green right of the clip and
// black left of it, at each internal resolution, in both buffers.
TEST_F(WmapClipBandTest, TheBandLeftOfTheClipIsClearedWhenTheWideFrameEnds) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
    for (const int resolution : {1, 2, 4}) {
        ASSERT_EQ(Ruze_VideoSetInternalResolution(resolution), 0);
        set_frames();
        sov_native_widescreen_set_enabled(1);
        for (int n = 0; n < 4; ++n) present_frame(red);
        ASSERT_EQ(sov_native_widescreen_margin(), kWide) << "the map's frame goes wide";
        const Picture wide = presented();
        ASSERT_GT(wide.w, 0);
        sov_native_widescreen_set_enabled(0);
        // A frame shows the buffer the frame before it drew: the first narrow frame still shows
        // the last wide one.
        present_frame(green);
        for (int n = 0; n < 2; ++n) {
            present_frame(green);
            const Picture p = presented();
            ASSERT_GT(p.w, 0);
            const int scale = p.h / 240;
            ASSERT_GE(scale, 1);
            ASSERT_EQ(p.w, 320 * scale) << "the narrow picture";
            const std::string what = std::to_string(resolution) + "x, narrow frame " + std::to_string(n);
            for (const int y : {20, 120, 220}) {
                for (int x = 0; x < kClipX * scale; ++x)
                    ASSERT_TRUE(near(p.at(x, y * scale), black)) << what << ": x " << x << " y " << y * scale;
                EXPECT_TRUE(near(p.at(kClipX * scale, y * scale), green)) << what;
                EXPECT_TRUE(near(p.at(p.w - 1, y * scale), green)) << what;
            }
        }
    }
}

}  // namespace
