// The presentation modes: key handling, resolution requests, the Integer rectangle, and each
// scaling filter drawn on the real device against its golden image.
#include <gtest/gtest.h>

#include <cstring>

#include "gpu/gpu_pixels.h"
#include "gpu/gpu_platform.h"
#include "present_support.h"

namespace {

using namespace present_test;

// Filled only while CatchLog is SDL's log output. A test that uses it clears it first and puts
// SDL's default output back before it ends.
std::vector<std::string> g_log;

void CatchLog(void*, int, SDL_LogPriority, const char* message) { g_log.emplace_back(message); }

SDL_Event Key(int scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.repeat = repeat;
    return e;
}

TEST(PresentStateTest, F7CyclesTheResolutionAndF5TheMode) {
    SovPresentation s{};
    SDL_SetLogOutputFunction(CatchLog, nullptr);
    g_log.clear();
    // SDL's scancodes run in order here: 62 is F5, 63 is F6 and 64 is F7.
    const SDL_Event f7 = Key(64);
    // The resolution is an index, not a factor: index n stands for 1 << n, so 1, 2, 0 are logged
    // as 2x, 4x and 1x. A key press only leaves a request pending; sov_present_apply_resolution
    // carries it out.
    for (int want : {1, 2, 0}) {
        EXPECT_TRUE(sov_present_event(&s, &f7));
        EXPECT_EQ(s.resolution, want);
        EXPECT_TRUE(s.resolution_pending);
    }
    const SDL_Event f5 = Key(62);
    for (const char* name : {"Integer", "Smooth", "xBR", "Sharp"}) {
        EXPECT_TRUE(sov_present_event(&s, &f5));
        EXPECT_STREQ(sov_present_name(s.mode), name);
    }
    const SDL_Event repeat = Key(62, true), other = Key(63);
    EXPECT_FALSE(sov_present_event(&s, &repeat));
    EXPECT_FALSE(sov_present_event(&s, &other));
    // Four presses brought the mode round to 0 (Sharp), so this also shows that neither the held
    // F5 nor F6 moved it.
    EXPECT_EQ(s.mode, 0);
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    const std::vector<std::string> want = {"Internal resolution requested: 2x", "Internal resolution requested: 4x",
                                           "Internal resolution requested: 1x", "Scaling: Integer",
                                           "Scaling: Smooth", "Scaling: xBR", "Scaling: Sharp"};
    EXPECT_EQ(g_log, want);
}

int g_factor = 1;
int g_limit = 8;
// Stands in for the library's setter. A factor over g_limit is refused and leaves g_factor as it
// was, so FakeGet then reports the factor still in force, which the fallback relies on.
int FakeSet(int factor) {
    if (factor > g_limit) return -1;
    g_factor = factor;
    return 0;
}
int FakeGet() { return g_factor; }

TEST(PresentStateTest, ResolutionRequestsAreAppliedOnceAndFailuresFallBack) {
    SovPresentation s{};
    g_factor = 1;
    g_limit = 2;
    // A zeroed state has applied_resolution 0, which is no valid factor, so the first apply is due
    // even though nobody has asked for one.
    EXPECT_TRUE(sov_present_resolution_pending(&s)) << "nothing applied yet";
    sov_present_apply_resolution(&s, FakeSet, FakeGet);
    EXPECT_EQ(s.applied_resolution, 1u);
    EXPECT_FALSE(sov_present_resolution_pending(&s));

    sov_present_request_resolution(&s, 1);
    sov_present_apply_resolution(&s, FakeSet, FakeGet);
    EXPECT_EQ(s.applied_resolution, 2u);
    EXPECT_STREQ(s.resolution_error, "");

    SDL_SetLogOutputFunction(CatchLog, nullptr);
    g_log.clear();
    sov_present_request_resolution(&s, 2);
    // Index 2 asks for 4x, over the limit of 2. FakeSet refuses, FakeGet answers 2, and the
    // request drops back to index 1, so the failed factor isn't tried again on each frame.
    sov_present_apply_resolution(&s, FakeSet, FakeGet);
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    EXPECT_STREQ(s.resolution_error, "Could not apply 4x resolution. Using 2x; select a resolution to retry.");
    EXPECT_EQ(g_log, std::vector<std::string>{s.resolution_error});
    EXPECT_EQ(s.resolution, 1) << "the request follows the factor in force";
    EXPECT_FALSE(sov_present_resolution_pending(&s));

    // Choosing the same index again retries while the error is shown.
    sov_present_request_resolution(&s, 1);
    EXPECT_TRUE(s.resolution_pending);
    EXPECT_STREQ(s.resolution_error, "");
    // This one succeeds, as 2x is within the limit, and leaves no error. The same request below
    // therefore has nothing to retry.
    sov_present_apply_resolution(&s, FakeSet, FakeGet);
    sov_present_request_resolution(&s, 1);
    EXPECT_FALSE(s.resolution_pending) << "an unchanged request without an error does nothing";
    // Index 3 lies past the three that F7 goes through and is ignored.
    sov_present_request_resolution(&s, 3);
    EXPECT_FALSE(s.resolution_pending);
}

TEST(PresentStateTest, IntegerRectangle) {
    struct Case {
        int sw, sh;
        double aspect;
        SDL_Rect fitted;
        bool ok;
        SDL_Rect want;
    };
    // In the first case 1440 × 1080 holds 320 × 240 4.5 times, so 4 is used: 1280 × 960, centred
    // at x = 240 + 160 / 2 = 320 and y = 120 / 2 = 60. A 256-wide picture gets the same rectangle,
    // 4 times in height but 5 times in width. The refused cases are a rectangle smaller than the
    // picture and a zero size or aspect.
    const Case cases[] = {
        {320, 240, 4.0 / 3.0, {240, 0, 1440, 1080}, true, {320, 60, 1280, 960}},
        {256, 240, 4.0 / 3.0, {240, 0, 1440, 1080}, true, {320, 60, 1280, 960}},
        {320, 240, 4.0 / 3.0, {0, 0, 1000, 700}, true, {180, 110, 640, 480}},
        // 224 lines at 4:3 never give a whole multiple of 320 in width.
        {320, 224, 4.0 / 3.0, {240, 0, 1440, 1080}, false, {}},
        {320, 240, 4.0 / 3.0, {0, 0, 300, 200}, false, {}},
        {0, 240, 4.0 / 3.0, {0, 0, 1440, 1080}, false, {}},
        {320, 240, 0.0, {0, 0, 1440, 1080}, false, {}},
        {320, 240, 4.0 / 3.0, {0, 0, 1440, 0}, false, {}},
    };
    for (const Case& c : cases) {
        // No expected rectangle holds a negative number, so a field the function forgets to set
        // can't pass.
        SDL_Rect out{-1, -1, -1, -1};
        ASSERT_EQ(sov_present_integer_rect(c.sw, c.sh, c.aspect, c.fitted, &out), c.ok) << c.sw << "x" << c.sh;
        if (!c.ok) continue;
        EXPECT_EQ(out.x, c.want.x);
        EXPECT_EQ(out.y, c.want.y);
        EXPECT_EQ(out.w, c.want.w);
        EXPECT_EQ(out.h, c.want.h);
    }
}

// Draws a 40 × 30 picture through sov_present_blit into a 160 × 120 texture and reads the result
// back. The device outlives a test, so SetUp resets the GPU state and the internal resolution
// before it uploads the picture.
class PresentDrawTest : public ::testing::Test {
protected:
    static constexpr int kTargetW = 160, kTargetH = 120;
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        Ruze_GpuResetState();
        sov_gpu_batch_reset_state();
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
        source_ = UploadPicture();
        target_ = sov_present_texture(g_gpu.device, kTargetW, kTargetH);
        ASSERT_NE(target_, nullptr);
    }
    void TearDown() override {
        sov_present_release(&state_, g_gpu.device);
        // TearDown also runs when an assertion in SetUp has failed, and target_ may then still be
        // null.
        if (target_ != nullptr) SDL_ReleaseGPUTexture(g_gpu.device, target_);
    }
    // state_ is kept from one call to the next, so a test can look at the textures a mode left
    // behind, and a later mode starts from them.
    std::vector<std::uint8_t> Present(int mode, SDL_Rect fitted) {
        state_.mode = mode;
        SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
        EXPECT_NE(cmd, nullptr);
        sov_present_blit(&state_, g_gpu.device, cmd, &source_, target_, fitted, 4.0 / 3.0, 1);
        return ReadRgb(target_, kTargetW, kTargetH);
    }
    static const std::uint8_t* At(const std::vector<std::uint8_t>& rgb, int x, int y) {
        // Three bytes a pixel with no padding between rows, so (20, 15) starts at byte (15 × 160 +
        // 20) × 3 = 7260.
        return &rgb[static_cast<std::size_t>((y * kTargetW + x) * 3)];
    }
    SovPresentation state_{};
    SDL_GPUBlitRegion source_{};
    SDL_GPUTexture* target_ = nullptr;
};

// 3.5 times the picture, off the target's origin.
constexpr SDL_Rect kFitted{10, 7, 140, 105};

TEST_F(PresentDrawTest, EachModeMatchesItsGoldenImageWithBlackAroundIt) {
    for (int mode = 0; mode < 4; ++mode) {
        const std::vector<std::uint8_t> rgb = Present(mode, kFitted);
        ASSERT_FALSE(rgb.empty());
        // kFitted covers columns 10 to 149 and rows 7 to 111. The four middle points lie one pixel
        // outside each side, the other two in corners of the target.
        for (auto [x, y] : {std::pair{0, 0}, {9, 60}, {150, 60}, {80, 6}, {80, 112}, {159, 119}}) {
            const std::uint8_t* p = At(rgb, x, y);
            EXPECT_EQ(p[0] + p[1] + p[2], 0) << sov_present_name(mode) << " outside at " << x << "," << y;
        }
        ExpectGolden(std::string("present_") + sov_present_name(mode), ToImage(rgb, kTargetW, kTargetH));
    }
}

TEST_F(PresentDrawTest, IntegerKeepsWholePixelsCentredInTheFittedRectangle) {
    // n = 3: 120 × 90 at (20, 14).
    const std::vector<std::uint8_t> rgb = Present(SOV_PRESENT_INTEGER, kFitted);
    std::uint8_t want[4];
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The division drops the remainder, so each source pixel must fill a 3 × 3 block:
            // columns 3, 4 and 5 all come from source column 1.
            sov_gpu_pixel_to_rgba(PicturePixel(x / 3, y / 3), want);
            const std::uint8_t* p = At(rgb, 20 + x, 14 + y);
            ASSERT_TRUE(p[0] == want[0] && p[1] == want[1] && p[2] == want[2]) << x << "," << y;
        }
    }
    // These two points touch the picture's left and bottom edges but lie inside kFitted, so the
    // unused rim must be black too.
    EXPECT_EQ(At(rgb, 19, 50)[0] + At(rgb, 19, 50)[1] + At(rgb, 19, 50)[2], 0);
    EXPECT_EQ(At(rgb, 60, 104)[0] + At(rgb, 60, 104)[1] + At(rgb, 60, 104)[2], 0);
}

TEST_F(PresentDrawTest, SharpBlitsExactMultiplesDirectlyAndStagesTheRest) {
    // Exactly 3 ×: nearest, no staging texture.
    const std::vector<std::uint8_t> exact = Present(SOV_PRESENT_SHARP, SDL_Rect{20, 15, 120, 90});
    // Holds because state_ is new for each test and nothing has been staged yet.
    EXPECT_EQ(state_.stage, nullptr);
    std::uint8_t want[4];
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            sov_gpu_pixel_to_rgba(PicturePixel(x / 3, y / 3), want);
            const std::uint8_t* p = At(exact, 20 + x, 15 + y);
            ASSERT_TRUE(p[0] == want[0] && p[1] == want[1] && p[2] == want[2]) << x << "," << y;
        }
    }
    // 3.5 ×: staged at 3 × with nearest, the last half filtered.
    const std::vector<std::uint8_t> staged = Present(SOV_PRESENT_SHARP, kFitted);
    EXPECT_EQ(state_.stage_w, 120u);
    EXPECT_EQ(state_.stage_h, 90u);
    // Inside a flat area the colour is the source's; on the band's edge it is a blend.
    sov_gpu_pixel_to_rgba(PicturePixel(10, 2), want);
    // Source pixel (10, 2) starts 10 × 3.5 = 35 columns and 2 × 3.5 = 7 rows into the rectangle.
    // One pixel further in keeps the sample off the filtered edge.
    const std::uint8_t* flat = At(staged, 10 + 35 + 1, 7 + 7 + 1);
    EXPECT_TRUE(flat[0] == want[0] && flat[1] == want[1] && flat[2] == want[2]);
    // Smooth stages at the picture's own size.
    Present(SOV_PRESENT_SMOOTH, kFitted);
    EXPECT_EQ(state_.stage_w, 40u);
    EXPECT_EQ(state_.stage_h, 30u);
}

TEST_F(PresentDrawTest, XbrSmoothsDiagonalsAndAFailedPassDrawsSharp) {
    const std::vector<std::uint8_t> sharp = Present(SOV_PRESENT_SHARP, kFitted);
    const std::vector<std::uint8_t> xbr = Present(SOV_PRESENT_XBR, kFitted);
    ASSERT_NE(state_.xbr.pipeline, nullptr);
    // The pass draws at the fitted rectangle's size, here 140 wide, not at a fixed multiple of the
    // picture.
    EXPECT_EQ(state_.xbr.width, 140u);
    EXPECT_NE(sharp, xbr);
    // A picture that already fills the rectangle is drawn Sharp.
    const std::vector<std::uint8_t> same = Present(SOV_PRESENT_XBR, SDL_Rect{0, 0, 40, 30});
    const std::vector<std::uint8_t> sharp_same = Present(SOV_PRESENT_SHARP, SDL_Rect{0, 0, 40, 30});
    EXPECT_EQ(same, sharp_same);
    // After a failure the pass is not tried again and the frame is Sharp.
    sov_xbr_release(&state_.xbr, g_gpu.device);
    // Set after the release, because releasing can forget a failure, as the presentation's does
    // below. With the pipeline gone, a new attempt would show up as a pipeline that is no longer
    // null.
    state_.xbr.failed = true;
    EXPECT_EQ(Present(SOV_PRESENT_XBR, kFitted), sharp);
    EXPECT_EQ(state_.xbr.pipeline, nullptr);
    // Releasing the presentation forgets the failure.
    sov_present_release(&state_, g_gpu.device);
    EXPECT_FALSE(state_.xbr.failed);
    // Back at 0, the value for nothing applied yet, so the internal resolution is due to be
    // applied again.
    EXPECT_EQ(state_.applied_resolution, 0u);
}

TEST_F(PresentDrawTest, RequestsReachTheLibrarysInternalResolution) {
    sov_present_request_resolution(&state_, 2);
    // The same path as with the fakes, now with the library's own setter and getter: index 2 must
    // arrive as factor 4.
    sov_present_apply_resolution(&state_, Ruze_VideoSetInternalResolution, Ruze_VideoGetInternalResolution);
    EXPECT_EQ(state_.applied_resolution, 4u);
    EXPECT_EQ(Ruze_VideoGetInternalResolution(), 4);
    EXPECT_STREQ(state_.resolution_error, "");
    sov_present_request_resolution(&state_, 0);
    sov_present_apply_resolution(&state_, Ruze_VideoSetInternalResolution, Ruze_VideoGetInternalResolution);
    EXPECT_EQ(Ruze_VideoGetInternalResolution(), 1);
}

TEST_F(PresentDrawTest, SoftenedPictureHalvesTowardsHalfTheNativeWidth) {
    // A 1280 × 960 picture at 4 × internal resolution: 640, 320, 160 (the goal is 160).
    SDL_GPUTexture* big = sov_present_texture(g_gpu.device, 1280, 960);
    ASSERT_NE(big, nullptr);
    SDL_GPUBlitRegion source{};
    source.texture = big;
    source.w = 1280;
    source.h = 960;
    state_.soften = true;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    // The last argument is the internal resolution. It turns 1280 columns into 320 native ones, so
    // the goal is 160, three halvings away; the height follows from 960 to 120.
    sov_present_blit(&state_, g_gpu.device, cmd, &source, target_, kFitted, 4.0 / 3.0, 4);
    // The pixels are dropped, since nothing was drawn into big. Only the sizes left in state_
    // matter here.
    ReadRgb(target_, 1, 1);
    EXPECT_EQ(state_.soft_w[0], 640u);
    EXPECT_EQ(state_.soft_w[1], 320u);
    EXPECT_EQ(state_.soft_w[2], 160u);
    EXPECT_EQ(state_.soft[3], nullptr);
    EXPECT_EQ(state_.soft_h[2], 120u);
    SDL_ReleaseGPUTexture(g_gpu.device, big);
    // The menu's backdrop of the small picture: a blur of it, with black around.
    const std::vector<std::uint8_t> rgb = Present(SOV_PRESENT_SHARP, kFitted);
    ExpectGolden("present_softened", ToImage(rgb, kTargetW, kTargetH));
}

}  // namespace
