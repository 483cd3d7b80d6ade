// A menu window with scroll arrows whose content is a line of sprite text and an outlined number
// from the digit sheet, drawn on the real device from synthetic art, against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "field_menu_art.h"
#include "field_text_fixture.h"
#include "gpu/gpu_scene.h"
#include "gpu/graphics_calls.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_world.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"

// Draws one scrolling menu window on the real GPU path and compares the result with a stored
// golden image. Image uploads go straight to the graphics layer here instead of waiting in a
// queue, so their pixels can be used in the same frame. The scene is built in order: GPU state and
// art, one claimed menu element, its primitives, the text upload, then the ordering table. The
// test probes a few colours before the full comparison.
void field_queue_vram_upload(FieldImageReq* request) { sov_graphics_upload(&request->rect, request->data); }

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/field_menu_window.sovv";

// Content callback of the window. Text and number share one primitive buffer, so the cursor
// returned by the first call must feed the second, and the last one goes back to the caller.
std::uint8_t* content(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y, std::int32_t,
                      FieldMenuElement*) {
    cursor = field_draw_text(cursor, ot, text_test::message("MIW AIM"), 8, x + 8, y + 6, 0);
    FieldVec2s at{static_cast<std::int16_t>(x + 8), static_cast<std::int16_t>(y + 30)};
    return static_cast<std::uint8_t*>(field_draw_sprite_number(ot, cursor, 1234, 5, &at, 0x80));
}

Image draw_menu(void) {
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 240, 60, 100, 140);
    text_test::reset();
    text_test::load_menu_art();

    auto half = std::make_unique<FieldRenderHalf>();
    half->draw_env.clip.y = 8;
    half->primitive_cursor = half->primitive_arena;
    ClearOTagR(half->ordering_table, 1);
    std::memset(g_field_menu_elements, 0, sizeof(FieldMenuElement) * FIELD_MENU_ELEMENTS);
    FieldMenuElement* e = field_claim_menu_element();
    FieldMenuFields f = field_menu_fields(*e);
    f.state = FIELD_MENU_OPEN;
    f.step = 8;
    // With the 8 rows from `clip.y`, the frame's corner at (36, 44) lies 4 pixels left of and
    // above this position: 40 - 4 and 40 + 8 - 4.
    f.x = 40, f.y = 40, f.width = 200, f.height = 64;
    f.scroll_mode = 2;
    f.content_height = 120;
    field_menu_set_fields(*e, f);
    e->draw = content;

    field_text_reset_scratch();
    field_draw_menu_elements(half.get());
    // The text pixels must be uploaded before the ordering table is drawn, as its primitives
    // sample them.
    field_text_upload_immediate_cache();

    return DrawOrderingTable(half->ordering_table);
}

class FieldMenuGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

TEST_F(FieldMenuGoldenTest, AMenuWindowWithTextAndDigitsMatchesItsGoldenImage) {
    const Image image = draw_menu();
    // Saved ahead of the checks, so a failing run still leaves its picture.
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, image);
    // The frame's corner at (36, 44) (8 rows down on the draw area), white text and green digits inside.
    EXPECT_EQ(image.At(36, 44), Rgb5(30, 26, 8));
    int white = 0, green = 0;
    for (int y = 48; y < 120; ++y)
        for (int x = 40; x < 240; ++x) {
            white += image.At(x, y) == Rgb5(31, 31, 31);
            green += image.At(x, y) == Rgb5(8, 31, 12);
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(green, 20);
    EXPECT_EQ(GoldenMismatch(kGolden, image), "");
}

}  // namespace
