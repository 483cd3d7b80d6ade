// The video layout's arithmetic, the displayed framebuffers and their canvases, the display modes,
// and the window's event pump and presentation on the real device without a visible screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gpu/gpu_boundary.h"
#include "gpu/gpu_platform.h"
#include "gpu_scene.h"
#include "ruze/video_clock.h"
#include "support/run_process.h"

namespace {

using namespace gpu_test;

// Messages caught during the running test. SetUp empties it before it installs CatchLog, so
// start-up messages don't reach the counts a test checks.
std::vector<std::string> g_log;

// Copies the text into a std::string, since the pointer SDL hands over is good only during the
// call. Category and priority are dropped; tests match on wording.
void CatchLog(void*, int, SDL_LogPriority, const char* message) { g_log.emplace_back(message); }

// Counts messages, not occurrences: a message holding the text twice adds one.
int LogCount(const std::string& text) {
    return static_cast<int>(std::count_if(g_log.begin(), g_log.end(),
                                          [&](const std::string& m) { return m.find(text) != std::string::npos; }));
}

// The code under test keeps its state in globals (g_video, g_platform, g_gpu), so every test here
// needs the resets on both sides of its body. The platform itself stays up between tests, because
// TearDown doesn't quit it.
class VideoLayoutTest : public ::testing::Test {
protected:
    // The platform has to be up before the state is reset. If InitPlatform fails, the fatal
    // assertion leaves SetUp and GoogleTest skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        Ruze_GpuResetState();
        sov_gpu_batch_reset_state();
        sov_video_reset_state();
        Ruze_VideoClockReset();
        g_log.clear();
        SDL_SetLogOutputFunction(CatchLog, nullptr);
    }
    // Gives logging back to SDL, or later tests in the same program would go on filling g_log. The
    // video reset drops a resolution request or simulated display that the test left set.
    void TearDown() override {
        SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
        sov_video_reset_state();
        Ruze_VideoClockReset();
    }
    static void Mode320x240() { Draw_SetDisplayMode(1); }
};

// The screen rectangle is in framebuffer coordinates, with the framebuffer's top left at 0,0 and
// ex and ey exclusive. Centred, the 432 - 320 = 112 extra columns split into 56 on each side,
// giving -56 to 376; the left anchor puts all 112 on the right, giving 0 to 432.
TEST_F(VideoLayoutTest, LayoutOfRequestedResolutions) {
    struct Case {
        int fb_w, fb_h, req_w, req_h, anchor, aspect;
        RuzeSize canvas;
        RuzeRect screen;
    };
    // Canvas sizes here are multiples of 8. At display aspect a 256-wide mode needs 426 × 256 /
    // 320 = 340.8 columns, so 344, with margins of (344 - 256) / 2 = 44. At pixel aspect the 426
    // is used as it stands: 432, with margins of 88. For the VRAM limit, (1024 - 640) / 2 = 192.
    const Case cases[] = {
        // The widescreen request on a 320 × 240 display: 426 rounded up to 432, centred.
        {320, 240, 426, 240, RUZE_ANCHOR_CENTER, RUZE_ASPECT_DISPLAY, {432, 240}, {-56, 0, 376, 240}},
        {320, 240, 426, 240, RUZE_ANCHOR_LEFT, RUZE_ASPECT_DISPLAY, {432, 240}, {0, 0, 432, 240}},
        {320, 240, 426, 300, RUZE_ANCHOR_TOP_LEFT, RUZE_ASPECT_DISPLAY, {432, 304}, {0, 0, 432, 304}},
        {320, 240, 426, 300, RUZE_ANCHOR_TOP, RUZE_ASPECT_DISPLAY, {432, 304}, {-56, 0, 376, 304}},
        // A 256-pixel mode is shown 320 wide at display aspect, 256 wide at pixel aspect.
        {256, 240, 426, 240, RUZE_ANCHOR_CENTER, RUZE_ASPECT_DISPLAY, {344, 240}, {-44, 0, 300, 240}},
        {256, 240, 426, 240, RUZE_ANCHOR_CENTER, RUZE_ASPECT_PIXEL, {432, 240}, {-88, 0, 344, 240}},
        // Four times the display: k = 4, the canvas is the framebuffer.
        {320, 240, 1280, 960, RUZE_ANCHOR_CENTER, RUZE_ASPECT_DISPLAY, {320, 240}, {0, 0, 320, 240}},
        // The canvas never exceeds VRAM.
        {640, 480, 8192, 480, RUZE_ANCHOR_CENTER, RUZE_ASPECT_DISPLAY, {1024, 480}, {-192, 0, 832, 480}},
    };
    for (const Case& c : cases) {
        // Written straight into the state, so no display mode has to exist for each size. g_video
        // carries over from one case to the next, which is why each case sets size, resolution,
        // anchor and aspect.
        g_video.fb_size = RuzeSize{c.fb_w, c.fb_h};
        ASSERT_EQ(Ruze_VideoSetResolution(RuzeSize{c.req_w, c.req_h}), 0);
        ASSERT_EQ(Ruze_VideoSetAnchor(c.anchor), 0);
        ASSERT_EQ(Ruze_VideoSetAspectMode(c.aspect), 0);
        const VideoLayout l = ResolveVideoLayout();
        const std::string what = std::to_string(c.fb_w) + "x" + std::to_string(c.fb_h) + " asking " +
                                 std::to_string(c.req_w) + "x" + std::to_string(c.req_h);
        EXPECT_TRUE(l.native) << what;
        EXPECT_EQ(l.canvas.w, c.canvas.w) << what;
        EXPECT_EQ(l.canvas.h, c.canvas.h) << what;
        EXPECT_EQ(l.screen.sx, c.screen.sx) << what;
        EXPECT_EQ(l.screen.sy, c.screen.sy) << what;
        EXPECT_EQ(l.screen.ex, c.screen.ex) << what;
        EXPECT_EQ(l.screen.ey, c.screen.ey) << what;
    }
    // A size of 0 × 0 withdraws the request: the canvas falls back to the framebuffer size left by
    // the last case and has no margins.
    ASSERT_EQ(Ruze_VideoSetResolution(RuzeSize{0, 0}), 0);
    const VideoLayout plain = ResolveVideoLayout();
    EXPECT_FALSE(plain.native);
    EXPECT_EQ(plain.canvas.w, g_video.fb_size.w);
    EXPECT_EQ(plain.screen.sx, 0);
}

TEST_F(VideoLayoutTest, PictureIsScaledByWholeStepsOrFittedIntoTheDisplay) {
    struct Case {
        RuzeSize display;
        RuzeRect present;
    };
    // Traced for 1000 × 700: 320 × 240 fits twice, as 640 × 480, leaving (1000 - 640) / 2 = 180
    // and (700 - 480) / 2 = 110. For 300 × 200 the full height gives 200 × 4 / 3 = 266 columns,
    // from 17 to 283. For 300 × 400 the full width gives 225 rows, and the margin of 87.5 is cut
    // to 87.
    const Case cases[] = {
        {{1280, 960}, {0, 0, 1280, 960}},
        {{1000, 700}, {180, 110, 820, 590}},  // scale 2, centred
        {{300, 200}, {17, 0, 283, 200}},      // too small: fitted by height
        {{300, 400}, {0, 87, 300, 312}},      // too small: fitted by width
    };
    g_video.fb_size = RuzeSize{320, 240};
    for (const Case& c : cases) {
        ASSERT_EQ(Ruze_VideoSimulateDisplay(c.display), 0);
        const RuzeRect p = ResolveVideoLayout().present;
        // Comparing the edges as one vector makes a failure print all four together.
        EXPECT_EQ((std::vector<int>{p.sx, p.sy, p.ex, p.ey}),
                  (std::vector<int>{c.present.sx, c.present.sy, c.present.ex, c.present.ey}))
            << c.display.w << "x" << c.display.h;
        EXPECT_EQ(Ruze_VideoGetDisplaySize().w, c.display.w);
    }
    // The wide request: a 432 × 240 picture doubled in a 1000 × 700 display.
    ASSERT_EQ(Ruze_VideoSetResolution(RuzeSize{426, 240}), 0);
    ASSERT_EQ(Ruze_VideoSimulateDisplay(RuzeSize{1000, 700}), 0);
    // 432 × 2 = 864 and 240 × 2 = 480, so the picture starts at (1000 - 864) / 2 = 68. The window
    // below doubles that start to 136 along with the size, so positions scale with the window and
    // are not centred afresh.
    const VideoLayout wide = ResolveVideoLayout();
    EXPECT_EQ(wide.present.ex - wide.present.sx, 864);
    EXPECT_EQ(wide.present.ey - wide.present.sy, 480);
    // Placed into a window twice the simulated display's size.
    const SovGpuRect in_window = GetCanvasPresentRect(wide, 2000, 1400);
    EXPECT_EQ(in_window.w, 1728);
    EXPECT_EQ(in_window.h, 960);
    EXPECT_EQ(in_window.x, 2 * wide.present.sx);
}

// Automatic internal resolution: the presented picture over the canvas, whole steps, 1 to 8, when a
// display resolution is requested; 1 without one.
TEST_F(VideoLayoutTest, AutomaticInternalResolutionFollowsThePresentedPicture) {
    struct Case {
        RuzeSize request, display;
        int multiplier;
    };
    // In the third row the picture is 3 × 432 = 1296 wide, 16 more than the display, while the
    // requested width, 3 × 426 = 1278, does fit. A change that measures whole steps by the rounded
    // canvas width would give 2 there.
    const Case cases[] = {
        {{0, 0}, {1280, 960}, 1},     // no request
        {{426, 240}, {1000, 700}, 2},  // the 432 x 240 canvas shown at 864 x 480
        {{426, 240}, {1280, 960}, 3},  // at 1296 x 720
        {{426, 240}, {4000, 3000}, 8}, // at 3888 x 2160: 9, kept to 8
        {{426, 240}, {300, 200}, 1},   // fitted into a smaller display: 0, kept to 1
    };
    g_video.fb_size = RuzeSize{320, 240};
    for (const Case& c : cases) {
        ASSERT_EQ(Ruze_VideoSetResolution(c.request), 0);
        ASSERT_EQ(Ruze_VideoSimulateDisplay(c.display), 0);
        // Zero selects the automatic choice; the getter then returns the multiplier it resolved
        // to, not the zero.
        ASSERT_EQ(Ruze_VideoSetInternalResolution(0), 0);
        EXPECT_EQ(Ruze_VideoGetInternalResolution(), c.multiplier)
            << c.request.w << "x" << c.request.h << " on " << c.display.w << "x" << c.display.h;
    }
    // A display change is applied to the automatic choice as well.
    ASSERT_EQ(Ruze_VideoSimulateDisplay(RuzeSize{1000, 700}), 0);
    // The last case left the multiplier at 1 for a 300 × 200 display. Request and automatic choice
    // are still in force, so the 2 comes from the new display size alone.
    ApplyDisplayPendingChanges();
    EXPECT_EQ(Ruze_VideoGetInternalResolution(), 2);
    // An explicit value wins over the automatic choice, although this display would still give 2.
    ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    EXPECT_EQ(Ruze_VideoGetInternalResolution(), 1);
}

TEST_F(VideoLayoutTest, SettersRefuseOutOfRangeValuesWithoutChangingState) {
    struct Case {
        RuzeSize size;
        int resolution, display;
    };
    // Both setters take 0 × 0 but refuse a single zero side or a negative one. The limit of 8192
    // belongs to the resolution request: 8193 × 240 is refused there and accepted as a display
    // size.
    const Case cases[] = {
        {{0, 0}, 0, 0},     {{1, 1}, 0, 0},    {{8192, 8192}, 0, 0}, {{8193, 240}, -1, 0},
        {{426, 8193}, -1, 0}, {{0, 240}, -1, -1}, {{-1, 5}, -1, -1},    {{5, -1}, -1, -1},
    };
    for (const Case& c : cases) {
        // Marker sizes that appear in no case, put back every round, so a refused call that still
        // wrote its value would show.
        g_video.res_request = RuzeSize{7, 7};
        g_video.simulated_display = RuzeSize{9, 9};
        EXPECT_EQ(Ruze_VideoSetResolution(c.size), c.resolution) << c.size.w << "x" << c.size.h;
        EXPECT_EQ(Ruze_VideoSimulateDisplay(c.size), c.display) << c.size.w << "x" << c.size.h;
        if (c.resolution < 0) {
            EXPECT_EQ(g_video.res_request.w, 7);
        }
        if (c.display < 0) {
            EXPECT_EQ(g_video.simulated_display.w, 9);
        }
    }
    EXPECT_EQ(Ruze_VideoSetAnchor(4), -1);
    EXPECT_EQ(Ruze_VideoSetAnchor(-1), -1);
    // No call in this test set an anchor successfully, so this is the value the reset in SetUp
    // leaves; the same holds for the aspect mode below.
    EXPECT_EQ(Ruze_VideoGetAnchor(), RUZE_ANCHOR_CENTER);
    EXPECT_EQ(Ruze_VideoSetAspectMode(2), -1);
    EXPECT_EQ(Ruze_VideoGetAspectMode(), RUZE_ASPECT_DISPLAY);
}

TEST_F(VideoLayoutTest, FittingTheGameIntoTheWindow) {
    struct Case {
        double aspect;
        SovGpuRect window, fitted;
    };
    // The side that limits the picture is kept and the other is derived: 1080 × 4 / 3 = 1440 wide,
    // with (1920 - 1440) / 2 = 240 on the left. Sizes round to the nearest, offsets down: 1001 × 3
    // / 4 = 750.75 becomes 751, and (1000 - 751) / 2 = 124.5 becomes 124. A zero aspect or a
    // window without a positive size comes back unchanged, which also avoids a division by zero.
    const Case cases[] = {
        {4.0 / 3.0, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
        {2.0, {0, 0, 1280, 960}, {0, 160, 1280, 640}},  // the whole VRAM in VRAM view
        {4.0 / 3.0, {0, 0, 1920, 1080}, {240, 0, 1440, 1080}},
        {4.0 / 3.0, {0, 0, 1001, 1000}, {0, 124, 1001, 751}},
        {0.0, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {4.0 / 3.0, {0, 0, 640, 0}, {0, 0, 640, 0}},
        {4.0 / 3.0, {0, 0, -5, 480}, {0, 0, -5, 480}},
    };
    for (const Case& c : cases) {
        const SovGpuRect r = FitGameToWindow(c.aspect, c.window);
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{c.fitted.x, c.fitted.y, c.fitted.w, c.fitted.h}))
            << c.aspect << " in " << c.window.w << "x" << c.window.h;
    }
}

// Two display positions are remembered, with fb_last_index naming the one shown last. A new
// position takes the other slot, so the picture shown just before keeps its entry and its index.
TEST_F(VideoLayoutTest, DisplayedPositionsFollowTheDoubleBuffer) {
    Mode320x240();
    Draw_DisplayArea(0, 0);
    Draw_DisplayArea(0, 240);
    ASSERT_EQ(g_video.fb_origin_count, 2);
    EXPECT_EQ(g_video.fb_last_index, 1);
    Draw_DisplayArea(0, 0);  // known: only switches
    EXPECT_EQ(g_video.fb_last_index, 0);
    EXPECT_EQ(g_video.fb_origins[1].y, 240);
    Draw_DisplayArea(320, 0);  // a third position replaces the one not shown last
    EXPECT_EQ(g_video.fb_origins[0].x, 0);
    EXPECT_EQ(g_video.fb_origins[1].x, 320);
    EXPECT_EQ(g_video.fb_last_index, 1);
    // Slot 1 was shown last, so this position takes slot 0 and (320, 0) stays where it is.
    Draw_DisplayArea(640, 0);
    EXPECT_EQ(g_video.fb_origins[0].x, 640);
    EXPECT_EQ(g_video.fb_origins[1].x, 320);
    EXPECT_EQ(sov_video_displayed_framebuffer(), 0);
    EXPECT_TRUE(g_platform.is_window_visible);
}

TEST_F(VideoLayoutTest, DisplayModesSetSizeRateAndClock) {
    struct Case {
        std::uint32_t mode;
        int w, h;
        bool rgb24;
        double rate;
    };
    // The table shows how the bits combine: 0x10 added to 0x01 turns on 24-bit colour, and 0x08 on
    // top of that changes the rate from 59.94 to 50. The rate in turn decides the clock's line
    // count, 314 or 263.
    const Case cases[] = {
        {0x00, 256, 240, false, 59.94}, {0x01, 320, 240, false, 59.94}, {0x02, 512, 240, false, 59.94},
        {0x03, 640, 240, false, 59.94}, {0x47, 384, 480, false, 59.94}, {0x19, 320, 240, true, 50.0},
        {0x11, 320, 240, true, 59.94},
    };
    for (const Case& c : cases) {
        Draw_SetDisplayMode(c.mode);
        EXPECT_EQ(g_video.display_size.w, c.w) << std::hex << c.mode;
        EXPECT_EQ(g_video.display_size.h, c.h) << std::hex << c.mode;
        EXPECT_EQ(g_video.fb_size.h, c.h);
        EXPECT_EQ(g_video.display_rgb24, c.rgb24);
        EXPECT_DOUBLE_EQ(Ruze_VideoTargetRate(), c.rate);
        EXPECT_EQ(Ruze_VideoClockLines(), c.rate == 50.0 ? 314u : 263u);
    }
    // Has to come before the interlaced mode at the end of the test, which marks the clock as
    // failed.
    EXPECT_FALSE(Ruze_VideoClockFailed());
    Draw_SetDisplayMode(0x80 | 1);
    EXPECT_EQ(LogCount("reverse mode not supported"), 1);
    Draw_DisplayHorizontalRange(0x260, 0x260 + 2560);
    EXPECT_EQ(g_video.set_disp_horiz, 256);
    Draw_SetDisplayMode(0x20 | 1);  // interlaced
    // The size table above runs without interlace; setting this bit is what makes the clock report
    // failure.
    EXPECT_TRUE(Ruze_VideoClockFailed());
}

TEST_F(VideoLayoutTest, EdgesOfTheFramebufferReachTheCanvasEdges) {
    Mode320x240();
    Draw_DisplayArea(0, 0);
    ASSERT_EQ(Ruze_VideoSetResolution(RuzeSize{426, 240}), 0);
    const VideoLayout l = ResolveVideoLayout();
    struct Case {
        SovGpuRect vram;
        bool reaches;
        SovGpuRect canvas;
    };
    // The margin is 56 on each side. A rectangle touching the left edge starts at canvas 0 and
    // ends at 56 + 20 = 76. One running past the right edge is first cut at 320, then stretched:
    // from 56 + 300 = 356 to 432, so 76 wide. Heights stay as they are because this canvas has no
    // rows beyond the framebuffer's 240.
    const Case cases[] = {
        {{0, 0, 320, 240}, true, {0, 0, 432, 240}},   // a full-frame fill covers the margins
        {{0, 10, 20, 20}, true, {0, 10, 76, 20}},     // only the left side reaches the edge
        {{100, 10, 20, 20}, true, {156, 10, 20, 20}},  // inside: only moved
        {{300, 0, 50, 10}, true, {356, 0, 76, 10}},   // past the right edge: to the canvas edge
        {{320, 0, 10, 10}, false, {}},                 // beside the framebuffer: nothing
        {{0, 0, 0, 10}, false, {}},
    };
    for (const Case& c : cases) {
        SovGpuRect out{};
        ASSERT_EQ(sov_video_extend_to_canvas(l, 0, c.vram, &out), c.reaches) << c.vram.x << "," << c.vram.y;
        // The output rectangle is looked at only when the call reports success.
        if (c.reaches) {
            EXPECT_EQ((std::vector<int>{out.x, out.y, out.w, out.h}),
                      (std::vector<int>{c.canvas.x, c.canvas.y, c.canvas.w, c.canvas.h}))
                << c.vram.x << "," << c.vram.y;
        }
    }
}

TEST_F(VideoLayoutTest, CanvasHoldsTheFramebufferAndWritesBackOnlyOverVram) {
    Clear(0, 0, 1024, 512, 0, 0, 0);
    // 248 is 31 × 8, the full 5-bit level, which the captured frame shows as 255.
    Clear(0, 0, 320, 240, 248, 0, 0);  // red framebuffer
    Ruze_GpuExeque();
    Mode320x240();
    Draw_DisplayArea(0, 0);
    ASSERT_EQ(Ruze_VideoSetResolution(RuzeSize{426, 240}), 0);
    const VideoLayout l = ResolveVideoLayout();
    ASSERT_TRUE(PrepareCanvas(l, 0));
    // The shift takes framebuffer columns to canvas columns: VRAM column 0 lies at canvas column
    // 56.
    EXPECT_EQ(g_video.canvas_shift[0].x, 56);
    int w = 0, h = 0;
    // The caller owns the buffer, three bytes per pixel without row padding, and releases it with
    // std::free.
    std::uint8_t* frame = Ruze_VideoAllocCapturedFrame(&w, &h);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(w, 432);
    ASSERT_EQ(h, 240);
    auto at = [&](int x, int y) { return frame + (y * w + x) * 3; };
    EXPECT_EQ(at(10, 100)[0], 0) << "margins start black";
    // Columns 56 and 375 are the first and last of the framebuffer, 56 + 320 - 1 = 375; column 376
    // is already the right margin.
    EXPECT_EQ(at(56, 100)[0], 255);
    EXPECT_EQ(at(375, 100)[0], 255);
    EXPECT_EQ(at(376, 100)[0], 0);
    std::free(frame);

    // Green drawn on the canvas (left margin and framebuffer) goes back to VRAM only where the
    // framebuffer lies.
    const SovGpuRect all{0, 0, l.canvas.w, l.canvas.h};
    FillRect(g_video.canvas_tex[0], all, SovGpuRect{0, 0, 100, 240}, 0, 255, 0);
    // FillRect paints the texture directly, so the test records the changed area by hand. It is
    // kept in framebuffer coordinates: canvas columns 0 to 99 are columns -56 to 43.
    g_video.canvas_dirty[0] = SovGpuRect{-56, 0, 100, 240};
    SyncCanvasToVram(0);
    const Image back = Read(0, 0, 320, 1);
    // Of the 100 green columns, 56 lie in the margin and 44 reach VRAM. Column 43 is therefore the
    // last green one and column 44 still has its red.
    EXPECT_EQ(G5(back.At(0, 0)), 31);
    EXPECT_EQ(G5(back.At(43, 0)), 31);
    EXPECT_EQ(R5(back.At(44, 0)), 31);
    EXPECT_EQ(G5(back.At(44, 0)), 0);
    // An empty rectangle means nothing is waiting to be written back; without this the same area
    // would be copied again at the next sync.
    EXPECT_EQ(g_video.canvas_dirty[0].w, 0);
}

// A 432 × 240 canvas around the framebuffer at (0, 0): captures the displayed canvas.
std::vector<std::uint32_t> CaptureCanvas() {
    int w = 0, h = 0;
    std::uint8_t* frame = Ruze_VideoAllocCapturedFrame(&w, &h);
    std::vector<std::uint32_t> px;
    // A missing frame or one of another size gives an empty vector, which callers catch by
    // asserting the size before they index. std::free accepts null.
    if (frame == nullptr || w != 432 || h != 240) {
        std::free(frame);
        return px;
    }
    // Packs each pixel as 0xRRGGBB in row order, so pixel (x, y) is at y * 432 + x.
    for (int i = 0; i < w * h; ++i)
        px.push_back(static_cast<std::uint32_t>(frame[i * 3]) << 16 | frame[i * 3 + 1] << 8 | frame[i * 3 + 2]);
    std::free(frame);
    return px;
}

// A display area reaching past VRAM's right edge is captured as far as VRAM goes; the rest is
// black, not VRAM's left edge again.
TEST_F(VideoLayoutTest, ACapturedDisplayAreaPastVramsEdgeIsBlackBeyondIt) {
    // Fills are at most 1023 wide: VRAM is filled in two halves.
    auto fill = [](int r, int g) {
        Clear(0, 0, 512, 512, r, g, 0);
        Clear(512, 0, 512, 512, r, g, 0);
    };
    fill(0, 248);                        // green everywhere
    // From column 928 there are 1024 - 928 = 96 columns left, so a 320-wide display has 224 beyond
    // VRAM. With green at the left edge, a read that wrapped round would show green from column 96
    // on, not black.
    Clear(928, 0, 96, 240, 248, 0, 0);   // red up to VRAM's right edge
    Ruze_GpuExeque();
    Mode320x240();
    Draw_DisplayArea(928, 0);
    int w = 0, h = 0;
    std::uint8_t* frame = Ruze_VideoAllocCapturedFrame(&w, &h);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    auto rgb = [&](int x, int y) {
        const std::uint8_t* p = frame + (y * w + x) * 3;
        return static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    EXPECT_EQ(rgb(0, 0), 0xFF0000u);
    EXPECT_EQ(rgb(95, 239), 0xFF0000u);
    EXPECT_EQ(rgb(96, 0), 0u);
    EXPECT_EQ(rgb(319, 239), 0u);
    std::free(frame);
    // Paints VRAM black again, because TearDown draws nothing over the colours used here.
    fill(0, 0);
    Ruze_GpuExeque();
}

TEST_F(VideoLayoutTest, FullFrameFillUnderARequestAlsoClearsTheMargins) {
    Mode320x240();
    Draw_DisplayArea(0, 0);
    ASSERT_EQ(Ruze_VideoSetResolution(RuzeSize{426, 240}), 0);
    // The canvas exists before the fill is queued, so the fill has margins to cover when it runs.
    ASSERT_TRUE(PrepareCanvas(ResolveVideoLayout(), 0));
    Clear(0, 0, 320, 240, 0, 248, 0);
    Ruze_GpuExeque();
    const std::vector<std::uint32_t> px = CaptureCanvas();
    ASSERT_EQ(px.size(), 432u * 240u);
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return p == 0x00FF00; }));
    // A fill inside the framebuffer stays inside.
    Clear(10, 10, 20, 20, 248, 0, 0);
    Ruze_GpuExeque();
    const std::vector<std::uint32_t> inner = CaptureCanvas();
    ASSERT_EQ(inner.size(), 432u * 240u);
    // Framebuffer column 10 is canvas column 66, the first red one. Canvas column 60 is
    // framebuffer column 4, left of the small fill, and stays green.
    EXPECT_EQ(inner[15 * 432 + 66], 0xFF0000u);
    EXPECT_EQ(inner[15 * 432 + 60], 0x00FF00u);
}

TEST_F(VideoLayoutTest, DrawingBesideTheFramebufferLandsInTheCanvasMargin) {
    Clear(0, 0, 1024, 512, 0, 0, 0);
    Ruze_GpuExeque();
    Mode320x240();
    Draw_DisplayArea(0, 0);
    ASSERT_EQ(Ruze_VideoSetResolution(RuzeSize{426, 240}), 0);
    // The drawing area covers exactly the framebuffer, its end corner being inclusive. The tile
    // lies wholly outside it and must still appear in the margin.
    Draw_SetAreaStart(0, 0);
    Draw_SetAreaEnd(319, 239);
    Draw_SetOffset(0, 0);
    // A tile from x = -40 to -10: off the framebuffer's left edge.
    const std::uint64_t tile[3] = {0x600000FFu, (100u << 16) | (static_cast<std::uint32_t>(-40) & 0x7FF),
                                   (20u << 16) | 30u};
    Draw_PushPrim(tile, 3);
    Draw_FlushBuffer();
    const std::vector<std::uint32_t> px = CaptureCanvas();
    ASSERT_EQ(px.size(), 432u * 240u);
    // Columns -40 to -11 move by 56 to canvas columns 16 to 45, so 15 and 46 are the black
    // neighbours. Row 110 is inside the tile's rows 100 to 119.
    EXPECT_EQ(px[110 * 432 + 16], 0xFF0000u);
    EXPECT_EQ(px[110 * 432 + 45], 0xFF0000u);
    EXPECT_EQ(px[110 * 432 + 46], 0u);
    EXPECT_EQ(px[110 * 432 + 15], 0u);
    // VRAM itself holds nothing of it, not even wrapped to the far side.
    const Image row = Read(0, 110, 1024, 1);
    // Wrapped by 1024, column -40 would turn up at 984, so the whole row is checked. The mask
    // leaves out the top bit, which is not part of the colour.
    EXPECT_TRUE(std::all_of(row.px.begin(), row.px.begin() + 1024, [](std::uint16_t p) { return (p & 0x7FFF) == 0; }));
}

TEST_F(VideoLayoutTest, TwentyFourBitRegionsAreReadAsBytes) {
    std::vector<std::uint16_t> row(8);
    // Each value holds two consecutive bytes, low one first: 0x0201, 0x0403 and so on. Read as
    // bytes, the row counts 1 to 16.
    for (int i = 0; i < 8; ++i) row[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(0x0201 + i * 0x0202);
    Write(100, 50, 8, 1, row.data());
    std::uint8_t* rgb = AllocRgb24Region(100, 50, 5, 1);
    ASSERT_NE(rgb, nullptr);
    // Five 24-bit pixels take (15 + 1) / 2 = 8 VRAM pixels; 15 bytes are copied.
    for (int b = 0; b < 15; ++b) EXPECT_EQ(rgb[b], b + 1) << b;
    std::free(rgb);
    // A fill still in the command queue is drawn before the rows are read.
    Clear(100, 50, 8, 1, 0, 0, 0);
    // No Ruze_GpuExeque stands between the fill and this call, so the function itself has to run
    // the queue; otherwise the old bytes 1 to 15 would come back.
    rgb = AllocRgb24Region(100, 50, 5, 1);
    ASSERT_NE(rgb, nullptr);
    EXPECT_TRUE(std::all_of(rgb, rgb + 15, [](std::uint8_t b) { return b == 0; }));
    std::free(rgb);
    // An empty region, or one wider than 1024 or higher than 512, gives null and leaves nothing to
    // free.
    EXPECT_EQ(AllocRgb24Region(0, 0, 0, 1), nullptr);
    EXPECT_EQ(AllocRgb24Region(0, 0, 1025, 1), nullptr);
    EXPECT_EQ(AllocRgb24Region(0, 0, 1, 513), nullptr);
    rgb = AllocRgb24Region(1024, 0, 4, 4);  // wholly outside: zeros
    ASSERT_NE(rgb, nullptr);
    EXPECT_TRUE(std::all_of(rgb, rgb + 48, [](std::uint8_t b) { return b == 0; }));
    std::free(rgb);
}

// ---- the event pump ----

int g_quit_hooks = 0;
// Counts calls, so a test can tell one quit request from a repeated one. EventPumpTest sets the
// counter to zero before it installs this hook.
void CountQuit() { ++g_quit_hooks; }

// Queues a key press as SDL would deliver it for the program's own window; repeat marks the
// presses SDL generates while a key is held. A failed ASSERT leaves this helper but not the test
// that called it.
void PushKey(SDL_Scancode key, bool repeat) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = key;
    e.key.down = true;
    e.key.repeat = repeat;
    e.key.windowID = SDL_GetWindowID(g_platform.sdl3_window);
    ASSERT_TRUE(SDL_PushEvent(&e)) << SDL_GetError();
}

class EventPumpTest : public VideoLayoutTest {
protected:
    // The base part runs first because it starts the platform. The flush comes last, so events
    // left from start-up or from the previous test don't mix with those a test pushes.
    void SetUp() override {
        VideoLayoutTest::SetUp();
        g_quit_hooks = 0;
        sov_native_ruze_set_quit_hook(CountQuit);
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    }
    // The hook is taken out before the base part resets the state, so nothing in that reset can
    // count as a quit.
    void TearDown() override {
        sov_native_ruze_set_quit_hook(nullptr);
        VideoLayoutTest::TearDown();
    }
};

TEST_F(EventPumpTest, EscapeAndWindowCloseRequestQuit) {
    PushKey(SDL_SCANCODE_ESCAPE, false);
    PollEventsOnce();
    EXPECT_TRUE(Ruze_QuitRequested());
    EXPECT_EQ(g_quit_hooks, 1);
    // Separates the two halves: the flag raised by Escape must not answer for the window close.
    // The hook count isn't reset, which is why it reads 2 at the end.
    Ruze_VideoClearFlags();
    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    ASSERT_TRUE(SDL_PushEvent(&quit));
    PollEvents();
    EXPECT_TRUE(sov_native_gpu_quit_requested());
    EXPECT_EQ(g_quit_hooks, 2);
}

TEST_F(EventPumpTest, HeldF4TogglesFullScreenOnceAndF6TheVramView) {
    const bool before = g_platform.is_fullscreen;
    PushKey(SDL_SCANCODE_F4, false);
    PushKey(SDL_SCANCODE_F4, true);
    PushKey(SDL_SCANCODE_F4, true);
    PollEventsOnce();
    // Three F4 events went in, two of them repeats. One message in total, whichever way the switch
    // went, shows that the repeats were ignored.
    EXPECT_EQ(LogCount("fullscreen") + LogCount("windowed mode"), 1);
    // The state is checked only if the log says that full screen was entered, since the video
    // driver in use may not do so. The window is then put back, because TearDown doesn't touch it.
    if (LogCount("entered") == 1) {
        EXPECT_NE(g_platform.is_fullscreen, before);
        SetFullScreen(false);
    }
    PushKey(SDL_SCANCODE_F6, false);
    PollEventsOnce();
    EXPECT_TRUE(g_video.debug_show_vram);
    EXPECT_FALSE(Ruze_QuitRequested());
}

TEST_F(EventPumpTest, RemovingAGamepadThatIsNotOpenOnlyWarns) {
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_REMOVED;
    // An id that no test has opened, so the handler must cope with finding no matching gamepad.
    e.gdevice.which = 4242;
    ASSERT_TRUE(SDL_PushEvent(&e));
    PollEventsOnce();
    EXPECT_EQ(LogCount("gamepad already removed"), 1);
}

TEST_F(EventPumpTest, PresentingSubmitsTheFrameUnlessInTheBackground) {
    Mode320x240();
    Draw_DisplayArea(0, 0);
    Draw_DisplayEnable(1);
    Clear(0, 0, 320, 240, 0, 0, 248);
    Ruze_GpuExeque();
    // The fill has been recorded but not submitted. Without this check the background case below
    // would prove nothing.
    ASSERT_NE(g_gpu.pending_cmd, nullptr);
    Ruze_VideoSetBackground(true);
    PlatformBackend_Present();
    EXPECT_NE(g_gpu.pending_cmd, nullptr) << "nothing is submitted in the background";
    Ruze_VideoSetBackground(false);
    // The first round submits the fill; the later ones start without it and must also end with no
    // command buffer pending.
    for (int f = 0; f < 3; ++f) {
        PlatformBackend_Present();
        EXPECT_EQ(g_gpu.pending_cmd, nullptr);
    }
    // The display stays on the VRAM image while the display position is the framebuffer's.
    const Image shown = Read(0, 0, 1, 1);
    EXPECT_EQ(B5(shown.At(0, 0)), 31);
}

TEST_F(EventPumpTest, UnchangedTwentyFourBitPictureIsNotReadAgain) {
    Draw_SetDisplayMode(0x11);  // 320 × 240, 24-bit
    Draw_DisplayArea(0, 0);
    Draw_DisplayEnable(1);
    PlatformBackend_Present();
    // A valid flag means the texture matches VRAM, so the next present can reuse it.
    ASSERT_TRUE(g_video.rgb24_valid);
    ASSERT_NE(g_video.rgb24_texture, nullptr);
    Clear(600, 0, 16, 16, 248, 0, 0);  // beyond the 480 VRAM pixels a 24-bit row covers
    Ruze_GpuExeque();
    EXPECT_TRUE(g_video.rgb24_valid);
    // A row of 320 pixels takes 320 × 3 / 2 = 480 VRAM pixels. This fill covers columns 470 to
    // 485, so its first ten columns touch the picture and the copy is out of date.
    Clear(470, 200, 16, 16, 248, 0, 0);
    Ruze_GpuExeque();
    EXPECT_FALSE(g_video.rgb24_valid);
    PlatformBackend_Present();
    EXPECT_TRUE(g_video.rgb24_valid);
    // Moving the display invalidates the copy even though no VRAM pixel changed.
    Draw_DisplayArea(0, 240);
    EXPECT_FALSE(g_video.rgb24_valid);
}

TEST(GraphicsStartTest, AFailedStartIsNotRetried) {
    // In this style the child runs the test program afresh instead of carrying on from a bare
    // fork, which matters once a graphics driver has started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process, so quitting the platform and the remembered failure don't touch
    // the other tests. The override priority makes the hint win over an environment variable.
    auto body = [] {
        QuitPlatform();
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
        const bool first = InitPlatform();
        // With the hint gone a driver could be found again, so a second false can only come from
        // the remembered first failure.
        SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
        const bool second = InitPlatform();
        std::exit(!first && !second ? 0 : 1);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}

TEST(GraphicsStartTest, WindowFailureEndsWithTheGraphicsUnavailableCode) {
    const std::filesystem::path disc = std::filesystem::temp_directory_path() / "sov-gpu-start-disc";
    // An existing directory is no error here, so leftovers of an aborted run do no harm.
    std::filesystem::create_directories(disc);
    const ProcessResult r =
        run_process(SOV_PROGRAM, {disc.string()}, {"SDL_VIDEO_DRIVER=no-such-driver", "SOV_NO_ERROR_DIALOG=1"});
    // EXPECT rather than ASSERT from here on, so the directory is removed even when a check fails.
    EXPECT_EQ(r.exit_code, 4) << r.err;
    EXPECT_NE(r.err.find("[sov-native] GPU backend initialization failed.\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Couldn't show the graphics error"), std::string::npos) << r.err;
    std::filesystem::remove_all(disc);
}

}  // namespace
