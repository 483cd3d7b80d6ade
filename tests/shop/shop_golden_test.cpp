// The shop's windows drawn on the real device from synthetic frame art and font: the money,
// title, detail and list windows with the list's cursor bar, down arrow, scroll thumb and bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "field/field_menu_art.h"
#include "field/field_text_fixture.h"
#include "gpu/gpu_scene.h"
#include "gpu/graphics_calls.h"
#include "main/render_buffers.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/shop/shop.h"
#include "overlays/shop/shop_globals.h"

void field_queue_vram_upload(FieldImageReq* request) { sov_graphics_upload(&request->rect, request->data); }

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/shop_windows.sovv";

struct Work {
    ShopPacketBuffer buffers[2];
};

Image draw_shop(void) {
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 240, 60, 100, 140);
    text_test::reset();
    text_test::load_menu_art();

    static SavedGameLayout saved;
    std::memset(&saved, 0, sizeof saved);
    saved.money = 500;
    g_saved_game_ctx = &saved;
    std::vector<ShopEntry> lines;
    for (int i = 0; i < 10; ++i) lines.push_back({static_cast<std::uint16_t>(i), 0, 40 * (i + 1)});
    auto work = std::make_unique<Work>();
    shop_init(work.get(), 1, static_cast<int>(lines.size()), lines.data(), nullptr, 3);
    g_shop_cursor = 2;
    g_shop_quantity = 3;

    auto half = std::make_unique<FieldRenderHalf>();
    half->draw_env.clip.y = 8;
    // Seven frames open the windows; the eighth draws them open.
    for (int frame = 0; frame < 8; ++frame) {
        ClearOTagR(half->ordering_table, 1);
        g_pad_input = 0;
        sov_native_shop_update(half.get());
    }
    return DrawOrderingTable(half->ordering_table);
}

class ShopGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

TEST_F(ShopGoldenTest, TheShopWindowsMatchTheirGoldenImage) {
    const Image image = draw_shop();
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, image);
    const std::uint16_t backdrop = image.At(2, 2);
    // The list window's frame at (8, 56), 8 rows down on the draw area; the scroll bar right of it.
    EXPECT_NE(image.At(9, 65), backdrop);
    EXPECT_NE(image.At(306, 100), backdrop) << "the scroll bar";
    EXPECT_EQ(image.At(2, 120), backdrop) << "nothing left of the list";
    EXPECT_EQ(GoldenMismatch(kGolden, image), "");
}

}  // namespace
