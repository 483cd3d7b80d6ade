// A text window with a portrait, typed text and the choice cursor, drawn on the real device from
// synthetic window textures and palettes, against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "field_text_fixture.h"
#include "gpu/gpu_scene.h"
#include "gpu/graphics_calls.h"
#include "main/controller/controller.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_world.h"

// Uploads go to VRAM at once: the requests live in the packet area only until the next frame.
void field_queue_vram_upload(FieldImageReq* request) { sov_graphics_upload(&request->rect, request->data); }
const ControllerSample* sov_input_sample(int) { return &text_test::recorder().pad; }

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/field_text_window.sovv";

// Window texture index at (u, v) of texture rows 224-255: frame border 1 around fill 2, the
// prompt and cursor drawn in 3.
int window_index(int u, int v) {
    if (v >= 240 && u < 80) {
        const int lu = u < 8 ? u : u >= 72 ? u - 72 : 4, lv = (v - 240) & 7;
        const bool top = v < 248;
        const bool edge = (u < 8 && lu < 2) || (u >= 72 && lu > 5) || (top ? lv < 2 : lv > 5);
        return edge ? 1 : 2;
    }
    if (u >= 224 && u < 232) return u < 226 ? 1 : 2;
    if (u >= 232 && u < 240) return u > 237 ? 1 : 2;
    if (u >= 160 && u < 224) return 2;
    if (u >= 240) {
        const int x = u - 240, y = (v - 224) & 7;
        return (y < 6 && x >= 4 + y && x < 12 - y) ? 3 : 0;  // a triangle
    }
    if (u >= 96 && u < 144 && v < 240) {
        const int x = (u - 96) & 15, y = v - 224;
        return (x >= 4 && x < 4 + (y < 8 ? y : 15 - y)) ? 3 : 0;  // an arrow
    }
    return 0;
}

void upload_window_art(void) {
    std::uint16_t palettes[4][16] = {};
    palettes[0][2] = Rgb5(31, 31, 31);  // text ink and shadow
    palettes[0][3] = Rgb5(4, 4, 6);
    palettes[1][1] = Rgb5(28, 24, 10);  // frame
    palettes[1][2] = Rgb5(3, 5, 14);
    palettes[2][3] = Rgb5(31, 20, 4);   // prompt and cursor
    Write(304, 508, 16, 3, &palettes[0][0]);
    std::vector<std::uint16_t> art(64 * 32);
    for (int v = 0; v < 32; ++v)
        for (int w = 0; w < 64; ++w) {
            std::uint16_t word = 0;
            for (int k = 0; k < 4; ++k) word |= static_cast<std::uint16_t>(window_index(4 * w + k, 224 + v) << (4 * k));
            art[static_cast<std::size_t>(v * 64 + w)] = word;
        }
    Write(960, 480, 64, 32, art.data());
}

FieldPortrait make_portrait(void) {
    FieldPortrait p{};
    for (int i = 1; i < 16; ++i) p.clut[i] = Rgb5(i * 2, 31 - i * 2, 8 + i);
    for (int y = 0; y < 48; ++y)
        for (int b = 0; b < 24; ++b) {
            const int left = ((2 * b + y) / 6) % 15 + 1, right = ((2 * b + 1 + y) / 6) % 15 + 1;
            const bool inside = (2 * b - 24) * (2 * b - 24) + (y - 24) * (y - 24) < 22 * 22;
            p.pixels[y][b] = inside ? static_cast<std::uint8_t>(left | (right << 4)) : 0;
        }
    return p;
}

Image draw_window(void) {
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 224, 40, 60, 90);
    upload_window_art();
    text_test::reset();
    static const FieldPortrait portrait = make_portrait();
    text_test::configure(24, 120, 180, 48, 0, &portrait);
    field_text_open_fixed_window(0);
    field_text_set_string(0, text_test::message("Choose:\x01\x07" "MIW AIM\x01\x07" "WAW-I"), 0);
    text_test::frames(12);
    EXPECT_EQ(field_text_window(0)->flow_code, FIELD_TEXT_FLOW_CHOICE);

    PacketList env;
    env.AddWords({AreaStart(0, 0), AreaEnd(319, 223), Offset(0, 0), Mode(0), Window(0, 0, 0, 0), 0xE6000000u});
    env.Draw();
    DrawOTag(&text_test::tags()->tag1);
    Ruze_GpuExeque();
    return Read(0, 0, 320, 224);
}

class FieldTextGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

TEST_F(FieldTextGoldenTest, APortraitWindowWithAChoiceMatchesItsGoldenImage) {
    const Image image = draw_window();
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, image);
    // The text's ink is white, right of the portrait; the frame's border colour is at its corner.
    int white = 0;
    for (int y = 128; y < 176; ++y)
        for (int x = 88; x < 260; ++x) white += image.At(x, y) == Rgb5(31, 31, 31);
    EXPECT_GT(white, 100);
    EXPECT_EQ(image.At(24, 120), Rgb5(28, 24, 10));
    EXPECT_EQ(image.At(0, 0), Rgb5(40 >> 3, 60 >> 3, 90 >> 3));

    EXPECT_EQ(GoldenMismatch(kGolden, image), "");
}

}  // namespace
