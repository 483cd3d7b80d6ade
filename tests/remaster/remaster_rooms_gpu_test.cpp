// A two-page HD room drawn by the background commands on the real device (software Vulkan when
// there is no GPU): a cell found at its column and row of its page, the pages' byte order, a
// neutral tint and premultiplied blending over known VRAM, against a golden image.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "gpu/gpu_scene.h"
#include "remaster/hd_gpu_checks.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_rooms.h"

namespace {

using namespace gpu_test;
using Bytes = std::vector<std::uint8_t>;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/hd_room.sovv";

/// A page of black cells with `cell` filled by fill(x, y) (blue, green, red, alpha), premultiplied
/// as the room's upload does.
template <typename Fill>
Bytes page_with(int cell, Fill fill) {
    Bytes page(sov_rooms::kPageBytes, 0);
    for (std::size_t i = 3; i < page.size(); i += 4) page[i] = 255;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::size_t at = (std::size_t((cell >> 4) * 64 + y) * 1024 + std::size_t((cell & 15) * 64 + x)) * 4;
            const std::array<std::uint8_t, 4> px = fill(x, y);
            std::memcpy(page.data() + at, px.data(), 4);
        }
    }
    sov_rooms::premultiply(page.data());
    return page;
}

class HdRoomGpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        Ruze_GpuResetState();
        sov_gpu_batch_reset_state();
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
        for (int i = 0; i < 4; ++i) {
            Ruze_GpuRegisterCommandHandler(20 + i, sov_remaster_draw_sprite, nullptr);
            Ruze_GpuRegisterCommandHandler(24 + i, sov_remaster_draw_quad, nullptr);
            sov_ruze_gpu_command_is_packet(20 + i, 1);
            sov_ruze_gpu_command_is_packet(24 + i, 1);
        }
    }
    void TearDown() override {
        sov_remaster_pages_release();
        for (int code = 20; code <= 27; ++code) Ruze_GpuRegisterCommandHandler(code, nullptr, nullptr);
    }
};

TEST_F(HdRoomGpuTest, BackgroundCommandsDrawTheirCellsInPageByteOrder) {
    ASSERT_EQ(sov_remaster_pages_set(2, 1024), 0);
    // Page 0, cell 0x21 (column 1, row 2): red. Page 1, cell 0x05: blue, then half-transparent white.
    const Bytes red = page_with(0x21, [](int, int) { return std::array<std::uint8_t, 4>{0, 0, 255, 255}; });
    const Bytes blue = page_with(0x05, [](int x, int) {
        return x < 32 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{255, 255, 255, 128};
    });
    ASSERT_EQ(sov_remaster_pages_upload(0, red.data()), 0);
    ASSERT_EQ(sov_remaster_pages_upload(1, blue.data()), 0);
    Clear(0, 0, 64, 32, 0, 0x80, 0);
    Ruze_GpuExeque();

    PacketList list;
    list.AddWords({AreaStart(0, 0), AreaEnd(255, 127), Offset(0, 0), 0xE6000000u});
    // Command 21: a raw-texture sprite (neutral tint) at (8, 8).
    list.AddPacked({0x15404040u, 8u | 8u << 16, 0x0021u});
    // Command 24: a quad over (32, 8)-(48, 24), tint 128 (neutral).
    list.AddPacked({0x18808080u, 32u | 8u << 16, 0x0105u, 48u | 8u << 16, 0u, 32u | 24u << 16, 0u, 48u | 24u << 16, 0u});
    list.Draw();
    Draw_FlushBuffer();
    const Image img = Read(0, 0, 64, 32);

    // Page 0's cell 0x21 red; page 1's cell 5 blue, then half-transparent white.
    hd_gpu_test::ExpectColoursOverGreen(img, {12, 12}, {35, 16}, {45, 16}, {4, 4});

    EXPECT_EQ(GoldenMismatch(kGolden, img), "");
}

}  // namespace
