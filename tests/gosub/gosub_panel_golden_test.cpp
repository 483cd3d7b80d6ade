// One open crafting panel drawn on the real device through the element pass: the darkened
// background, the white and black frame lines, the corner pieces from the font picture, and
// content clipped to the panel's inside, against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gpu/gpu_scene.h"
#include "main/render_buffers.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/gosub_panel.sovv";

// The font picture's corner cells (u 0-15, v 240-255) in index 1 with an index-2 diagonal, and
// its palette at (336, 255) in yellow and blue.
void upload_font(void) {
    std::vector<std::uint16_t> pixels(4 * 16);
    for (int v = 0; v < 16; ++v)
        for (int w = 0; w < 4; ++w) {
            std::uint16_t word = 0;
            for (int k = 0; k < 4; ++k) {
                const int u = w * 4 + k;
                word |= static_cast<std::uint16_t>((u % 8 == v % 8 ? 2 : 1) << (4 * k));
            }
            pixels[static_cast<std::size_t>(v * 4 + w)] = word;
        }
    Write(320, 240, 4, 16, pixels.data());
    std::uint16_t palette[16] = {0, Rgb5(31, 28, 4), Rgb5(4, 8, 30)};
    Write(336, 255, 16, 1, palette);
}

// Two flat boxes reaching past the inside on the left and on the bottom right.
std::uint8_t* draw_boxes(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    return AddFlatBoxes(ot, prim, {{-6, 10, 60, 20, 0xE0, 0x20, 0x20}, {200, 80, 100, 60, 0x20, 0xE0, 0x40}}, x_off,
                        y_off);
}

Image draw_panel(void) {
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 240, 0x60, 0x60, 0x60);
    upload_font();

    auto render = std::make_unique<FieldRenderHalf>();
    ClearOTagR(render->ordering_table, field_ordering_table_entries);
    render->primitive_cursor = render->primitive_arena;
    render->display_rect.y = 0;  // the first half, drawn 8 lines down

    gosub_clear_elements();
    GosubElement& e = g_gosub_elements[1];
    e.state = GOSUB_ELEMENT_STATE_ACTIVE;
    e.x = 24;
    e.y = 40;
    e.width = 272;
    e.height = 120;
    e.draw_handler = draw_boxes;
    gosub_update_and_render_elements(render.get());

    // The first half: the picture is drawn 8 lines down.
    return DrawOrderingTable(&render->ordering_table[field_ordering_table_entries - 1], 8, 224);
}

class GosubPanelGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

TEST_F(GosubPanelGoldenTest, AnOpenPanelMatchesItsGoldenImage) {
    const Image image = draw_panel();
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, image);
    const std::uint16_t grey = image.At(5, 5);
    EXPECT_EQ(image.At(20, 100), grey) << "nothing left of the panel";
    EXPECT_EQ(image.At(24, 100), Rgb5(31, 31, 31)) << "the white left line";
    // The subtracting background darkens the grey beneath.
    const std::uint16_t inside = image.At(150, 60);
    EXPECT_LT(R5(inside), R5(grey));
    // The red box is cut at the inside's left edge (x 26), the green one at its right and bottom.
    const std::uint16_t red = image.At(40, 60), green = image.At(250, 150);
    EXPECT_GT(R5(red), 20);
    EXPECT_LT(G5(red), 8);
    EXPECT_NE(image.At(25, 60), red);
    EXPECT_GT(G5(green), 20);
    EXPECT_EQ(image.At(293, 150), green);
    EXPECT_NE(image.At(294, 150), green);
    EXPECT_EQ(image.At(250, 157), green);
    EXPECT_NE(image.At(250, 158), green);
    EXPECT_EQ(GoldenMismatch(kGolden, image), "");
}

}  // namespace
