// Cross-fade between rooms on the real device with a test clock: the kept picture, the hold and its
// release, the 2 s limit and the opacity curve of the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gpu/crossfade.h"
#include "mods/switches.h"
#include "present_support.h"

namespace {

using namespace present_test;

// A test clock in g_now replaces real time, so the cross-fade can be checked to the millisecond.
// Frames are copied by Frame() or by the presentation, a hold keeps the last copy, and a release
// or the 2 s limit lets it fade out over 350 ms. The overlay call returns the kept picture with
// its place and opacity, and it is also where the change from hold to fade happens. Times in the
// tests therefore count from overlay calls.
std::uint64_t g_now = 0;
// Handed over as a plain function, so time moves only when a test writes g_now.
std::uint64_t TestClock() { return g_now; }

class CrossfadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        Ruze_GpuResetState();
        sov_gpu_batch_reset_state();
        source_ = UploadPicture();
        // Drops any picture or hold left from an earlier test before the clock and the switch are
        // set.
        sov_crossfade_shutdown(g_gpu.device);
        sov_crossfade_set_clock(TestClock);
        g_now = 1000;
        sov_native_switch_hold(SOV_SWITCH_QUICK_ROOM_CHANGES, 1);
    }
    // The clock and the switch outlive the fixture object, so both are given back here.
    void TearDown() override {
        sov_crossfade_shutdown(g_gpu.device);
        sov_crossfade_set_clock(nullptr);
        sov_native_switch_release();
    }
    void Frame() {
        SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
        ASSERT_NE(cmd, nullptr);
        // The rectangle is a 4:3 picture centred in 1920x1080: (1920 - 1440) / 2 = 240. The
        // overlay later hands back the same place.
        sov_crossfade_capture(g_gpu.device, cmd, &source_, SDL_Rect{240, 0, 1440, 1080});
        // Waiting here means that the copy is finished on the device when Frame() returns.
        sov_gpu_submit_and_wait();
    }
    SDL_GPUBlitRegion source_{};
};

TEST_F(CrossfadeTest, HoldNeedsAFreshPictureAndTheFadeFollowsTheClock) {
    EXPECT_EQ(sov_crossfade_hold(), 0) << "nothing copied yet";
    EXPECT_EQ(sov_crossfade_overlay(nullptr, nullptr), nullptr);

    // The capture spans two frames and the text is compared whole, so the message must appear once
    // and not per frame.
    testing::internal::CaptureStderr();
    Frame();
    Frame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "[sov-native] quick_room_changes: keeping the old room's picture (40x30) to fade into the next.\n");

    ASSERT_EQ(sov_crossfade_hold(), 1);
    EXPECT_TRUE(sov_crossfade_holding());
    EXPECT_EQ(sov_crossfade_hold(), 0) << "already holding";
    Frame();  // frames during the hold are not copied
    SDL_Rect placed{};
    float alpha = 0.0f;
    ASSERT_NE(sov_crossfade_overlay(&placed, &alpha), nullptr);
    EXPECT_EQ(placed.x, 240);
    EXPECT_EQ(placed.w, 1440);
    EXPECT_EQ(alpha, 1.0f);

    g_now += 500;
    // The clock reads 1500 now, and the overlay call that follows starts the fade at that time.
    sov_crossfade_release();
    ASSERT_NE(sov_crossfade_overlay(&placed, &alpha), nullptr);  // the fade starts now
    EXPECT_FALSE(sov_crossfade_holding());
    EXPECT_EQ(alpha, 1.0f);
    struct Step {
        std::uint64_t t;
        float alpha;
    };
    // With x = t / 350 the opacity follows 1 - (3x² - 2x³): at 70 ms x is 0.2, so 1 - (0.12 -
    // 0.016) = 0.896, and at 175 ms it is exactly half.
    for (Step s : {Step{0, 1.0f}, Step{70, 0.896f}, Step{175, 0.5f}, Step{280, 0.104f}, Step{349, 0.0000732f}}) {
        g_now = 1500 + s.t;
        ASSERT_NE(sov_crossfade_overlay(&placed, &alpha), nullptr) << s.t;
        EXPECT_NEAR(alpha, s.alpha, 1e-3) << s.t;
    }
    g_now = 1850;
    EXPECT_EQ(sov_crossfade_overlay(&placed, &alpha), nullptr) << "the fade is over at 350 ms";
    EXPECT_EQ(sov_crossfade_hold(), 0) << "a new hold needs a newly copied frame";
    Frame();
    EXPECT_EQ(sov_crossfade_hold(), 1);
}

TEST_F(CrossfadeTest, AHoldWithoutReleaseFadesAfterTwoSeconds) {
    Frame();
    ASSERT_EQ(sov_crossfade_hold(), 1);
    float alpha = 0.0f;
    // The hold began at 1000, so this is exactly the limit, which is still inside the hold.
    g_now += 2000;
    ASSERT_NE(sov_crossfade_overlay(nullptr, &alpha), nullptr);
    EXPECT_TRUE(sov_crossfade_holding()) << "2,000 ms exactly still holds";
    g_now += 1;
    // This call notices at 2,001 ms that the hold has run out and starts the fade, so it has to
    // come before the holding check. 175 ms after it the opacity is 0.5.
    ASSERT_NE(sov_crossfade_overlay(nullptr, &alpha), nullptr);
    EXPECT_FALSE(sov_crossfade_holding());
    g_now += 175;
    ASSERT_NE(sov_crossfade_overlay(nullptr, &alpha), nullptr);
    EXPECT_NEAR(alpha, 0.5f, 1e-6);
}

TEST_F(CrossfadeTest, PictureIsOldAfterThreeFramesAndNothingIsKeptWithTheSwitchOff) {
    Frame();
    sov_crossfade_shutdown(g_gpu.device);
    EXPECT_EQ(sov_crossfade_hold(), 0) << "released picture";

    Frame();
    // With the switch off, the next two frames copy nothing but still age the picture kept before.
    sov_native_switch_hold(SOV_SWITCH_QUICK_ROOM_CHANGES, 0);
    Frame();
    Frame();
    EXPECT_EQ(sov_crossfade_hold(), 1) << "two frames old is still fresh";
    sov_crossfade_shutdown(g_gpu.device);

    // The shutdown above freed the picture and the switch is still off, so these frames leave
    // nothing to hold.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(sov_crossfade_hold(), 0) << "the switch is off: nothing copied";
    // A release without a hold must not start a fade.
    sov_crossfade_release();
    EXPECT_EQ(sov_crossfade_overlay(nullptr, nullptr), nullptr);
}

TEST_F(CrossfadeTest, TheKeptPictureIsTheFrame) {
    Frame();
    SDL_Rect placed{};
    ASSERT_EQ(sov_crossfade_hold(), 1);
    SDL_GPUTexture* kept = sov_crossfade_overlay(&placed, nullptr);
    ASSERT_NE(kept, nullptr);
    // The kept picture is in a packed float format, so it is copied into a plain 8-bit RGBA
    // texture to be read back.
    SDL_GPUTexture* rgba = sov_present_texture(g_gpu.device, kPictureW, kPictureH);
    ASSERT_NE(rgba, nullptr);
    // Equal sizes and the nearest filter carry each pixel over unchanged, without blending
    // neighbours.
    sov_present_copy(sov_gpu_command_buffer(), kept, SDL_Rect{0, 0, kPictureW, kPictureH}, rgba,
                     SDL_Rect{0, 0, kPictureW, kPictureH}, SDL_GPU_FILTER_NEAREST, false);
    const std::vector<std::uint8_t> rgb = ReadRgb(rgba, kPictureW, kPictureH);
    SDL_ReleaseGPUTexture(g_gpu.device, rgba);
    // An ASSERT, because the loops below index into this buffer.
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(kPictureW * kPictureH * 3));
    // R11G11B10 keeps 6 to 7 bits of mantissa: within 2 of the 8-bit source.
    for (int y = 0; y < kPictureH; ++y) {
        for (int x = 0; x < kPictureW; ++x) {
            // The conversion writes four bytes; the alpha is left out of the comparison.
            std::uint8_t want[4];
            sov_gpu_pixel_to_rgba(PicturePixel(x, y), want);
            for (int c = 0; c < 3; ++c) {
                ASSERT_NEAR(rgb[static_cast<std::size_t>((y * kPictureW + x) * 3 + c)], want[c], 2) << x << "," << y;
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(CrossfadeTest, ThePresentationKeepsEachFrameAndItsReleaseFreesThePicture) {
    SovPresentation presentation{};
    SDL_GPUTexture* target = sov_present_texture(g_gpu.device, 160, 120);
    ASSERT_NE(target, nullptr);
    // No capture is called here: the presentation's own blit has to make the copy, which the hold
    // below proves.
    sov_present_blit(&presentation, g_gpu.device, sov_gpu_command_buffer(), &source_, target, SDL_Rect{20, 15, 120, 90},
                     4.0 / 3.0, 1);
    sov_gpu_submit_and_wait();
    ASSERT_EQ(sov_crossfade_hold(), 1);
    SDL_Rect placed{};
    ASSERT_NE(sov_crossfade_overlay(&placed, nullptr), nullptr);
    // The place is the blit's target rectangle, not the full 160x120 texture.
    EXPECT_EQ(placed.x, 20);
    EXPECT_EQ(placed.w, 120);
    // The hold is still on at this point, so the release must end it as well as free the picture.
    sov_present_release(&presentation, g_gpu.device);
    EXPECT_FALSE(sov_crossfade_holding());
    EXPECT_EQ(sov_crossfade_overlay(nullptr, nullptr), nullptr);
    SDL_ReleaseGPUTexture(g_gpu.device, target);
}

}  // namespace
