// An HD picture drawn by a picture command on the real device (software Vulkan when there is no
// GPU): byte order and premultiplied blending over known VRAM, against a golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "gpu/gpu_scene.h"
#include "gpu/hd_renderer.h"
#include "remaster/hd_gpu_checks.h"
#include "remaster/psb_writer.h"
#include "remaster/remaster_ui_fixtures.h"
#include "remaster/remaster.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

namespace {

using namespace gpu_test;
using ui_test::Bytes;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/hd_picture.sovv";
constexpr const char* kFile = "system/image/colours.psb.m";

// 24 x 8: red, blue and half-transparent white columns of 8, stored blue, green, red, alpha.
Bytes colour_picture() {
    Bytes pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The bytes are in the file's order, so {0, 0, 255, 255} is red. x / 8 picks the
            // column: 0-7 red, 8-15 blue, 16-23 white at alpha 128.
            const std::uint8_t px[3][4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {255, 255, 255, 128}};
            pixels.insert(pixels.end(), px[x / 8], px[x / 8] + 4);
        }
    }
    using namespace psb_test;
    const Value tile = object({{"left", integer(0)},
                               {"top", integer(0)},
                               {"width", integer(24)},
                               {"height", integer(8)},
                               {"image", object({{"type", string("RGBA8")},
                                                 {"width", integer(24)},
                                                 {"height", integer(8)},
                                                 {"pixel", chunk(pixels)}})}});
    return write(object({{"imageList", list({object({{"label", string("bars")},
                                                     {"width", integer(24)},
                                                     {"height", integer(8)},
                                                     {"texture", list({tile})}})})}}))
        .bytes;
}

// Runs the path from a picture file in memory to pixels read back from VRAM. The GPU and remaster
// state are global, so both are reset before the test and the remaster side again after it.
class HdPictureGpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with a half-finished set-up.
        ASSERT_TRUE(InitPlatform());
        Ruze_GpuResetState();
        sov_gpu_batch_reset_state();
        // At a scale of 1 a screen unit is one pixel, which the sample points and the golden image
        // depend on.
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
        sov_remaster_reset_state();
        sov_remaster_ui_reset();
        sov_remaster_set_found("/edition");
        files_["/edition/" + std::string(kFile)] = colour_picture();
        sov_remaster_use_files_provider(&provider_);
        sov_remaster_ui_initialize();
    }
    void TearDown() override {
        // The pictures are released first, while the state they belong to is still set up. The
        // command handlers are taken out last, as the GPU would otherwise keep them for later
        // tests.
        sov_remaster_pictures_release();
        sov_remaster_ui_reset();
        sov_remaster_use_files_provider(nullptr);
        sov_remaster_reset_state();
        for (int code = 28; code <= 31; ++code) Ruze_GpuRegisterCommandHandler(code, nullptr, nullptr);
    }

    std::map<std::string, Bytes> files_;
    // The provider holds the address of files_, so a file added in SetUp, after this line has run,
    // is still found.
    SovRemasterFilesProvider provider_ = {ui_test::memory_read, ui_test::memory_exists, ui_test::memory_is_folder, &files_};
};

TEST_F(HdPictureGpuTest, APictureCommandDrawsTheAtlasInItsByteOrderWithPremultipliedBlending) {
    Clear(0, 0, 48, 24, 0, 0x80, 0);
    // Runs the clear before the picture is drawn, so the blending has green beneath it.
    Ruze_GpuExeque();
    // The corners run top left, top right, bottom left, bottom right. The quad is 24 x 8, the
    // picture's own size, so texels and pixels match one to one and each colour keeps a column of
    // 8 pixels.
    const int xy[8] = {8, 8, 32, 8, 8, 16, 32, 16};
    const int slot = sov_remaster_picture_place(kFile, "bars", nullptr, xy, -1, -1);
    ASSERT_GE(slot, 0);
    std::uint32_t sprite[4] = {0x65808080u, 0, 0, 0};
    // Rewrites the four words in place, turning the sprite into a command that draws the slot, so
    // the words may only be added to the list after this call.
    sov_remaster_picture_command(sprite, 4, slot);
    PacketList list;
    list.AddWords({AreaStart(0, 0), AreaEnd(255, 127), Offset(0, 0), 0xE6000000u});
    list.AddPacked({sprite[0], sprite[1], sprite[2], sprite[3]});
    list.Draw();
    // The batched draws must be finished before the read, or the image could miss the picture.
    Draw_FlushBuffer();
    const Image img = Read(0, 0, 48, 24);

    // The points lie in the red, blue and white columns and on bare green. Swapped bytes would
    // exchange the first two. White at alpha 128 adds about 128 to half of the green's 128, giving
    // roughly 128, 192, 128; applying alpha twice would give a darker result.
    hd_gpu_test::ExpectColoursOverGreen(img, {12, 12}, {20, 12}, {28, 12}, {4, 4});

    EXPECT_EQ(GoldenMismatch(kGolden, img), "");
}

}  // namespace
