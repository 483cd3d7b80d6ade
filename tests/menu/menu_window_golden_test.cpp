// One open window of the ring menu, drawn on the real device from a synthetic menu picture: its
// frame pieces through their texture windows, the tiled interior, and contents clipped to the
// interior, against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gpu/gpu_scene.h"
#include "main/render_buffers.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/menu_window.sovv";

// The menu picture: 256 x 256 texels at 4 bits at VRAM (320, 0), each 8 x 8 cell of the picture
// in its own pattern so that a piece taken from the wrong place shows.
void upload_picture(void) {
    std::vector<std::uint16_t> pixels(64 * 256);
    for (int v = 0; v < 256; ++v)
        for (int w = 0; w < 64; ++w) {
            std::uint16_t word = 0;
            for (int k = 0; k < 4; ++k) {
                const int u = w * 4 + k;
                const int cell = (u / 8 + v / 8) % 7;
                const int index = (u % 8 == 0 || v % 8 == 0) ? 15 : 1 + (cell + (u + v) / 4 % 2) % 14;
                word |= static_cast<std::uint16_t>(index << (4 * k));
            }
            pixels[static_cast<std::size_t>(v * 64 + w)] = word;
        }
    Write(320, 0, 64, 256, pixels.data());
    // Palette 1 of the first row (the interior) in blues, x 160 of the second row (the frame) in golds.
    std::uint16_t interior[16], frame[16];
    for (int i = 0; i < 16; ++i) {
        interior[i] = i == 0 ? 0 : Rgb5(2 + i / 2, 4 + i, 16 + i);
        frame[i] = i == 0 ? 0 : Rgb5(16 + i, 12 + i / 2, 2 + i / 4);
    }
    Write(16, 498, 16, 1, interior);
    Write(160, 499, 16, 1, frame);
}

std::uint8_t* draw_contents(OT_TYPE* ot, MenuSlot*, std::uint8_t* prim, MenuViewPos* origin, std::int32_t) {
    // Two flat boxes reaching past the interior on the left and on the bottom right.
    return AddFlatBoxes(ot, prim, {{-4, 10, 60, 20, 0xE0, 0x20, 0x20}, {200, 80, 100, 40, 0x20, 0xE0, 0x40}},
                        origin->x, origin->y);
}

Image draw_window(void) {
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 240, 0x40, 0x40, 0x40);
    upload_picture();

    auto frame = std::make_unique<RenderContext>();
    ClearOTagR(frame->ot, render_context_ordering_table_entries);
    frame->prim_cursor = reinterpret_cast<std::uint8_t*>(frame->packets);
    frame->frame_parity = 0;

    menu_reset_slots();
    const MenuSlotRect rect{24, 40, 272, 120};
    MenuSlot* slot = menu_slot_alloc(3, &rect);
    EXPECT_NE(slot, nullptr);
    slot->active = MENU_SLOT_OPEN;
    slot->anim_frame = 5;
    slot->content_cb = draw_contents;
    const MenuRect window{24, 40, 272, 120};
    MenuViewPos origin{0, 0};
    g_menu_suppress_cursor = 0;
    frame->prim_cursor = menu_draw_window(slot, frame.get(), &window, &origin, 0);

    // The first half: the picture is drawn 8 lines down.
    return DrawOrderingTable(&frame->ot[render_context_ordering_table_entries - 1], 8, 224);
}

class MenuWindowGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

TEST_F(MenuWindowGoldenTest, AnOpenWindowMatchesItsGoldenImage) {
    const Image image = draw_window();
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, image);
    const std::uint16_t grey = image.At(5, 5);
    EXPECT_EQ(image.At(23, 100), grey) << "nothing left of the window";
    EXPECT_NE(image.At(24, 40), grey) << "the top-left corner";
    EXPECT_NE(image.At(295, 159), grey) << "the bottom-right corner";
    EXPECT_EQ(image.At(296, 100), grey) << "nothing right of the window";
    // The red box is cut at the interior's left edge (x 32), the green one at its right and bottom.
    const std::uint16_t red = image.At(40, 60), green = image.At(250, 140);
    EXPECT_GT(R5(red), 20);
    EXPECT_LT(G5(red), 8);
    EXPECT_NE(image.At(31, 60), red);
    EXPECT_GT(G5(green), 20);
    EXPECT_EQ(image.At(287, 140), green);
    EXPECT_NE(image.At(288, 140), green);
    EXPECT_EQ(image.At(250, 151), green);
    EXPECT_NE(image.At(250, 152), green);
    EXPECT_EQ(GoldenMismatch(kGolden, image), "");
}

}  // namespace
