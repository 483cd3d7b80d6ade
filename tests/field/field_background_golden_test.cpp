// A synthetic room (a textured sky grid and a turned quad grid) under a half fade, drawn through
// the field's background and fade code on the real device, against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "field_room_fixture.h"
#include "gpu/gpu_scene.h"
#include "main/render_buffers.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/scene/field_background.h"

namespace {

using namespace gpu_test;
using room_test::PartSpec;
using room_test::Room;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/field_room.sovv";

// A 256 x 256 4-bit texture of diagonal bands, queued as the map animations queue theirs.
struct Texture {
    Texture() {
        pixels.resize(64 * 256);
        for (int v = 0; v < 256; ++v)
            for (int w = 0; w < 64; ++w) {
                std::uint16_t word = 0;
                // Four 4-bit texels share a word, the leftmost in the low bits. For k from 0 to 3
                // the band term reduces to w, so a word holds one index four times: w = 0, v = 0
                // gives 0x1111, w = 14 gives 0xFFFF and w = 15 wraps to 0x1111. Adding 1 keeps
                // index 0 out of the texture.
                for (int k = 0; k < 4; ++k) word |= static_cast<std::uint16_t>((((w * 4 + k) / 4 + v / 4) % 15 + 1) << (4 * k));
                pixels[static_cast<std::size_t>(v * 64 + w)] = word;
            }
        request.rect = RECT{320, 256, 64, 256};
        // The request points into this object's own vector, so a copied Texture would still refer
        // to the pixels of the first one.
        request.data = pixels.data();
    }
    std::vector<std::uint16_t> pixels;
    FieldImageReq request{};
};

Image draw_room(int fade_level) {
    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    Clear(0, 0, 320, 224, 0, 0, 0);
    std::uint16_t clut[16];
    for (int i = 0; i < 16; ++i) clut[i] = Rgb5(i * 2, 31 - i, (i * 7) & 31);
    Write(0, 472, 16, 1, clut);

    // Static, so the pixels outlive the room that queues them; both draws reuse them, and the
    // request is queued again for each one.
    static Texture texture;
    Room room;
    room.object(0x02);  // the sky, fixed to the screen
    PartSpec sky;
    sky.cols = 20;
    sky.rows = 14;
    sky.corners[0] = sky.corners[1] = sky.corners[2] = sky.corners[3] = 900;
    room.part(sky);
    room.object(0);
    PartSpec cells;
    cells.kind = 2;
    cells.cols = 3;
    cells.rows = 3;
    cells.x = 180;
    // A part's y counts from the screen bottom to the grid's lower edge: 3 rows of 16 are 48, so
    // the grid's top lands at y 40.
    cells.y = 40 - 224 + 48;
    cells.colour = 0x2C808080;
    cells.corners[0] = cells.corners[1] = cells.corners[2] = cells.corners[3] = 100;
    FieldPart& turned = room.part(cells);
    turned.rotation_angle = 341;  // 30 degrees
    turned.scale_x = 5120;
    room.scene.uploads = &texture.request;
    room.install();

    auto half = std::make_unique<FieldRenderHalf>();
    // The table is linked from its last entry down to entry 0, which is why DrawOTag starts at the
    // last one. The sky's depth of 900 therefore draws before the cells at 100, which cover it.
    ClearOTagR(half->ordering_table, field_ordering_table_entries);
    half->primitive_cursor = half->primitive_arena;
    field_reset_fade_state();
    field_set_fade_target(fade_level, fade_level, fade_level, 0);
    // Fade and scene take packets from the same cursor, one after the other. The reset before this
    // keeps the level of an earlier draw_room call out of this image.
    field_update_and_render_fade(half.get());
    field_draw_scene_objects(&half->primitive_cursor, &half->ordering_table[16], 1);
    // The texture has to be in video memory before the table is drawn; the flush also empties the
    // scene's upload list.
    field_flush_vram_uploads();
    EXPECT_EQ(room.scene.uploads, nullptr);

    PacketList env;
    env.AddWords({AreaStart(0, 0), AreaEnd(319, 223), Offset(0, 0), Mode(0), Window(0, 0, 0, 0), 0xE6000000u});
    env.Draw();
    DrawOTag(&half->ordering_table[field_ordering_table_entries - 1]);
    Ruze_GpuExeque();
    return Read(0, 0, 320, 224);
}

class FieldRoomGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

TEST_F(FieldRoomGoldenTest, AHalfFadedRoomMatchesItsGoldenImage) {
    const Image plain = draw_room(256);
    const Image faded = draw_room(128);
    // Written ahead of the checks, so the picture exists even when one of them fails.
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, faded);
    // The fade only darkens: by 127 / 8 steps where a channel has that much.
    int darker = 0;
    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint16_t a = plain.At(x, y), b = faded.At(x, y);
            ASSERT_LE(R5(b), R5(a)) << x << "," << y;
            ASSERT_LE(G5(b), G5(a)) << x << "," << y;
            darker += R5(b) < R5(a) || G5(b) < G5(a) || B5(b) < B5(a);
        }
    }
    // More than 35840 of the 71680 pixels must lose brightness in some channel, so a fade that
    // does nothing cannot pass on the comparisons above.
    EXPECT_GT(darker, 320 * 224 / 2);
    EXPECT_NE(plain.At(0, 0), 0) << "the sky covers the screen from the top left";

    if (std::getenv("SOV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(SaveGolden(kGolden, faded));
    }
    // In update mode this reads back the file just saved, so saving and loading are checked too.
    Image golden;
    ASSERT_TRUE(LoadGolden(kGolden, golden)) << kGolden;
    ASSERT_EQ(golden.w, faded.w);
    ASSERT_EQ(golden.h, faded.h);
    for (int y = 0; y < faded.h; ++y) {
        for (int x = 0; x < faded.w; ++x) ASSERT_EQ(faded.At(x, y), golden.At(x, y)) << x << "," << y;
    }
}

}  // namespace
