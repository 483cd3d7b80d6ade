// The wide frame's decision and edge stretching, and the HD movie layer: its rectangle, its buffer
// and its drawing on the real device.
#include <gtest/gtest.h>

#include <vector>

#include "gpu/gpu_platform.h"
#include "gpu/widescreen.h"
#include "present_support.h"

namespace {

// The cases change process-wide video state and the wide-frame switch, so both ends of a test
// reset them; otherwise one case's framebuffer size or margin would reach the next.
class WidescreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        sov_video_reset_state();
    }
    void TearDown() override {
        // A frame begun with 0 drops the margin and the size request, as the first case shows,
        // before the switch goes off and the video state is reset.
        sov_native_widescreen_begin_frame(0);
        sov_native_widescreen_set_enabled(0);
        sov_video_reset_state();
    }
};

TEST_F(WidescreenTest, OnlyTheOrdinaryFrameGoesWide) {
    // Any non-zero value turns the switch on and is reported back as 1, so 7 does not come back as
    // 7.
    EXPECT_EQ(sov_native_widescreen_set_enabled(7), 1);
    EXPECT_EQ(sov_native_widescreen_enabled(), 1);

    // The switch alone is not enough: a 256-pixel-wide framebuffer stays narrow, with margin 0 and
    // no request.
    g_video.fb_size = RuzeSize{256, 240};
    EXPECT_EQ(sov_native_widescreen_begin_frame(1), 0);
    EXPECT_EQ(sov_native_widescreen_margin(), 0);
    EXPECT_EQ(g_video.res_request.w, 0) << "no request left behind";

    g_video.fb_size = RuzeSize{320, 240};
    // At height 240 a 16:9 picture is 426 wide (240 × 16 / 9 = 426.67, cut). The extra 106 columns
    // split into 53 on each side, and 320 + 2 × 53 gives the requested 426 again.
    EXPECT_EQ(sov_native_widescreen_begin_frame(1), 53);
    EXPECT_EQ(sov_native_widescreen_margin(), 53);
    EXPECT_EQ(g_video.res_request.w, 426);
    EXPECT_EQ(g_video.res_request.h, 240);
    // The next frame is asked again: the area is read without the previous request.
    EXPECT_EQ(sov_native_widescreen_begin_frame(1), 53);

    // The reset clears margin and request at once, without waiting for another frame to begin.
    sov_native_widescreen_reset();
    EXPECT_EQ(sov_native_widescreen_margin(), 0);
    EXPECT_EQ(g_video.res_request.w, 0);

    // Goes wide once more so that the zeros that follow come from begin_frame(0) and not from the
    // reset above.
    EXPECT_EQ(sov_native_widescreen_begin_frame(1), 53);
    EXPECT_EQ(sov_native_widescreen_begin_frame(0), 0);
    EXPECT_EQ(g_video.res_request.w, 0);

    // Anchored left, the widened area does not reach past the left edge: the frame stays narrow.
    ASSERT_EQ(Ruze_VideoSetAnchor(RUZE_ANCHOR_LEFT), 0);
    EXPECT_EQ(sov_native_widescreen_begin_frame(1), 0);
    EXPECT_EQ(g_video.res_request.w, 0);
}

TEST_F(WidescreenTest, StretchMovesOnlyEdgeVertices) {
    // Packs a vertex word with y in the upper half and x in the lower 16 bits. The mask keeps a
    // negative x from spreading its sign into y: -53 is stored as 0xFFCB.
    auto xy = [](int x, int y) { return (static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFF); };
    // A four-point primitive with a colour word between points (stride 2).
    const std::vector<std::uint32_t> start = {0x3C808080, xy(0, 10), 0x11, xy(1, 20), 0x22, xy(319, 30), 0x33,
                                              xy(320, 40), 0x44};
    std::vector<std::uint32_t> words = start;
    // Four points with stride 2 starting after the command word: the vertices are words 1, 3, 5
    // and 7, and the words between them must survive as they are.
    sov_native_widescreen_stretch(words.data(), 4, 2);
    EXPECT_EQ(words, start) << "narrow frame: nothing changes";

    g_video.fb_size = RuzeSize{320, 240};
    ASSERT_EQ(sov_native_widescreen_begin_frame(1), 53);
    sov_native_widescreen_stretch(words.data(), 4, 2);
    // With margin 53, x 0 becomes -53 and x 320 becomes 373. The points at 1 and 319 lie just
    // inside the edges and stay, and no y changes.
    const std::vector<std::uint32_t> want = {0x3C808080, xy(-53, 10), 0x11, xy(1, 20), 0x22, xy(319, 30), 0x33,
                                             xy(373, 40), 0x44};
    EXPECT_EQ(words, want);
    // A point already beyond the left edge is shifted by the margin, not snapped to it: -8 - 53 =
    // -61.
    std::vector<std::uint32_t> negative = {0, xy(-8, 5)};
    sov_native_widescreen_stretch(negative.data(), 1, 1);
    EXPECT_EQ(negative[1], xy(-61, 5));
    // A count of zero and a null pointer are both accepted and change nothing.
    sov_native_widescreen_stretch(words.data(), 0, 2);
    sov_native_widescreen_stretch(nullptr, 4, 2);
    EXPECT_EQ(words, want);
}

TEST(HdMovieTest, FitRectangles) {
    struct Case {
        int w, h, wide;
        SDL_Rect want;
    };
    // Without the wide flag the movie is fitted into a centred 4:3 frame: 1920 × 1080 holds 1440 ×
    // 1080 at x 240, and 16:9 inside that is 1440 × 810 at y 135. In a square window the width is
    // the limit either way, so both flags give 1000 × 562. A negative width counts as 0.
    const Case cases[] = {
        {1920, 1080, 0, {240, 135, 1440, 810}},
        {1920, 1080, 1, {0, 0, 1920, 1080}},
        {1000, 1000, 0, {0, 219, 1000, 562}},
        {1000, 1000, 1, {0, 219, 1000, 562}},
        // 300 high: the 4:3 frame is 400 × 300, the movie 400 × 225 inside it.
        {800, 300, 0, {200, 37, 400, 225}},
        {-5, 100, 0, {0, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        // No expected value is -1, so a field the call leaves unwritten fails its check.
        SDL_Rect r{-1, -1, -1, -1};
        sov_hd_movie_fit(c.w, c.h, c.wide, &r);
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " wide " + std::to_string(c.wide);
        EXPECT_EQ(r.x, c.want.x) << what;
        EXPECT_EQ(r.y, c.want.y) << what;
        EXPECT_EQ(r.w, c.want.w) << what;
        EXPECT_EQ(r.h, c.want.h) << what;
    }
}

TEST(HdMovieTest, BeginRefusesEmptySizesAndPresentDrawsTheFrame) {
    ASSERT_TRUE(InitPlatform());
    EXPECT_EQ(sov_hd_movie_begin(0, 1080), -1);
    EXPECT_FALSE(sov_hd_movie_active());
    EXPECT_EQ(sov_hd_movie_begin(16, -9), -1);

    SDL_GPUTexture* target = sov_present_texture(g_gpu.device, 64, 48);
    ASSERT_NE(target, nullptr);
    // The result tells whether the movie was drawn: 0 without an active movie, 1 after drawing.
    EXPECT_EQ(sov_hd_movie_present(g_gpu.device, sov_gpu_command_buffer(), target, 64, 48), 0) << "inactive";

    // A 16 × 9 movie, left half red and right half green, in a 64 × 48 window: 64 × 36 at (0, 6).
    ASSERT_EQ(sov_hd_movie_begin(16, 9), 0);
    EXPECT_TRUE(sov_hd_movie_active());
    std::vector<std::uint8_t> frame(16 * 9 * 4);
    // Four bytes per pixel in RGBA order; blue is not written because the vector starts zeroed.
    for (int i = 0; i < 16 * 9; ++i) {
        const bool left = i % 16 < 8;
        frame[static_cast<std::size_t>(i * 4)] = left ? 255 : 0;
        frame[static_cast<std::size_t>(i * 4 + 1)] = left ? 0 : 255;
        frame[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    sov_hd_movie_frame(frame.data());
    EXPECT_EQ(sov_hd_movie_present(g_gpu.device, sov_gpu_command_buffer(), target, 64, 48), 1);
    std::vector<std::uint8_t> rgb = present_test::ReadRgb(target, 64, 48);
    // Captures rgb by reference, so the same lambda reads the newer picture after each later
    // ReadRgb. The picture has three bytes per pixel, without alpha.
    auto at = [&](int x, int y) { return &rgb[static_cast<std::size_t>((y * 64 + x) * 3)]; };
    // The movie fills rows 6 to 41, so rows 2 and 45 lie in the bars.
    EXPECT_EQ(at(10, 2)[0] + at(10, 2)[1] + at(10, 2)[2], 0) << "black above the movie";
    EXPECT_EQ(at(10, 45)[0] + at(10, 45)[1] + at(10, 45)[2], 0) << "black below";
    // Each movie pixel covers 4 × 4 window pixels: x 5 falls in column 1 (red) and x 58 in column
    // 14 (green), both far from the colour seam at x 32.
    EXPECT_EQ(at(5, 20)[0], 255);
    EXPECT_EQ(at(58, 20)[1], 255);

    // A new frame is uploaded; an unchanged one is not needed again.
    for (std::size_t i = 0; i < frame.size(); i += 4) frame[i] = 0, frame[i + 1] = 0, frame[i + 2] = 255;
    sov_hd_movie_frame(frame.data());
    EXPECT_EQ(sov_hd_movie_present(g_gpu.device, sov_gpu_command_buffer(), target, 64, 48), 1);
    rgb = present_test::ReadRgb(target, 64, 48);
    EXPECT_EQ(at(5, 20)[2], 255);
    EXPECT_EQ(at(5, 20)[0], 0);

    // After a release (device loss) the texture is made again with the kept frame.
    sov_hd_movie_release(g_gpu.device);
    // No new frame is handed over between the release and this call, so the blue can only come
    // from the copy the layer kept.
    EXPECT_EQ(sov_hd_movie_present(g_gpu.device, sov_gpu_command_buffer(), target, 64, 48), 1);
    rgb = present_test::ReadRgb(target, 64, 48);
    EXPECT_EQ(at(5, 20)[2], 255);

    sov_hd_movie_end();
    EXPECT_FALSE(sov_hd_movie_active());
    EXPECT_EQ(sov_hd_movie_present(g_gpu.device, sov_gpu_command_buffer(), target, 64, 48), 0);
    sov_hd_movie_release(g_gpu.device);
    SDL_ReleaseGPUTexture(g_gpu.device, target);
}

}  // namespace
