// A menu window with scroll arrows whose content is a line of sprite text and an outlined number
// from the digit sheet, drawn on the real device from synthetic art, against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

void field_queue_vram_upload(FieldImageReq* request) { sov_graphics_upload(&request->rect, request->data); }

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/field_menu_window.sovv";

// The 32 x 32 frame area of the frame texture: a 2-pixel border (index 1) round the edge of the
// whole area, so corners, edges and sides join into one outline, and two arrows (index 3).
int frame_index(int u, int v) {
    if (u >= 8 && u < 24 && v >= 8 && v < 24) {
        const int y = u < 16 ? 23 - v : v - 8, x = (u & 7);
        return (y < 8 && x >= 4 - y / 2 && x < 4 + y / 2) ? 3 : 0;
    }
    if (u >= 32) return 0;
    return (u < 2 || u >= 30 || v < 2 || v >= 30) ? 1 : 0;
}

void load_art(void) {
    std::uint16_t* palettes = reinterpret_cast<std::uint16_t*>(g_field_menu_frame_image);
    for (int i = 0; i < 32; ++i) palettes[i] = 0;
    palettes[1] = Rgb5(30, 26, 8);
    palettes[3] = Rgb5(31, 14, 2);
    std::uint8_t* pixels = g_field_menu_frame_image + 64;
    for (int v = 0; v < 32; ++v)
        for (int u = 0; u < 64; u += 2)
            pixels[v * 32 + u / 2] = static_cast<std::uint8_t>(frame_index(u, v) | (frame_index(u + 1, v) << 4));
    g_field_menu_frame_style = 0;
    field_load_menu_frame_image();

    // Digit sheet at VRAM (448, 32): glyph g is g + 1 dots down its middle columns.
    std::vector<std::uint16_t> digits(20 * 16, 0);
    for (int g = 0; g < 20; ++g)
        for (int row = 0; row < 8; ++row) {
            const bool on = row < (g % 10) + 1 || row == 7;
            const std::uint16_t word = on ? 0x0110 : 0;  // pixels 1 and 2 of the pair of words
            digits[static_cast<std::size_t>((row + 8 * (g / 10)) * 20 + 2 * (g % 10))] = word;
            digits[static_cast<std::size_t>((row + 8 * (g / 10)) * 20 + 2 * (g % 10) + 1)] = on ? 0x0011 : 0;
        }
    Write(448, 32, 20, 16, digits.data());
    std::uint16_t digit_palette[16] = {};
    digit_palette[1] = Rgb5(8, 31, 12);
    Write(48, 492, 16, 1, digit_palette);
    std::uint16_t text_palette[16] = {};
    text_palette[2] = Rgb5(31, 31, 31);
    text_palette[3] = Rgb5(4, 4, 6);
    Write(304, 508, 16, 1, text_palette);
}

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
    load_art();

    auto half = std::make_unique<FieldRenderHalf>();
    half->draw_env.clip.y = 8;
    half->primitive_cursor = half->primitive_arena;
    ClearOTagR(half->ordering_table, 1);
    std::memset(g_field_menu_elements, 0, sizeof(FieldMenuElement) * FIELD_MENU_ELEMENTS);
    FieldMenuElement* e = field_claim_menu_element();
    FieldMenuFields f = field_menu_fields(*e);
    f.state = FIELD_MENU_OPEN;
    f.step = 8;
    f.x = 40, f.y = 40, f.width = 200, f.height = 64;
    f.scroll_mode = 2;
    f.content_height = 120;
    field_menu_set_fields(*e, f);
    e->draw = content;

    field_text_reset_scratch();
    field_draw_menu_elements(half.get());
    field_text_upload_immediate_cache();

    PacketList env;
    env.AddWords({AreaStart(0, 0), AreaEnd(319, 239), Offset(0, 0), Mode(0), Window(0, 0, 0, 0), 0xE6000000u});
    env.Draw();
    DrawOTag(half->ordering_table);
    Ruze_GpuExeque();
    return Read(0, 0, 320, 240);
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
