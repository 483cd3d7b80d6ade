// The land image cache, TIM uploads, the frame's packet budget and sounds by number.
#include <cstring>
#include <string>
#include <vector>

#include "overlays/wmap/wmap_land_images.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;
using wmap_test::world;

class WmapLandImageTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        wmap_init_land_image_cache();
        for (int land = 0; land < wmap_land_image_ids; ++land) {
            g_wmap_land_image_indices[land] = land;
            const std::int32_t offset = 256 + 64 * land;  // pictures of 4 x 2 pixels, overlapping is fine
            std::memcpy(g_wmap_land_image_pack + 4 * land, &offset, 4);
            const std::uint16_t first = static_cast<std::uint16_t>(1000 + land);
            std::memcpy(g_wmap_land_image_pack + offset, &first, 2);
        }
        for (int slot = 0; slot < 17; ++slot) g_wmap_land_image_uploads[slot] = {std::int16_t(512 + 4 * slot), 0, 4, 2, {}, 0, 0};
        for (int land = 0; land < wmap_land_records; ++land) g_wmap_land_display[land].resource_id = std::int16_t(land);
    }
    std::int32_t resolve(int land) { return wmap_resolve_land_image(&g_wmap_land_display[land]); }
};

TEST_F(WmapLandImageTest, MissLoadsIntoTheFirstFreeSlotAndHitsDoNotReload) {
    g_wmap_frame_count = 7;
    g_wmap_land_display[3].previous_animation_index = 5;
    EXPECT_EQ(resolve(3), 0);
    EXPECT_EQ(g_wmap_land_image_cache_missed, 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"upload 512,0 4x2 1003"}));
    const WmapCacheEntry& entry = g_wmap_land_image_cache[0];
    EXPECT_EQ(entry.resource_id, 3);
    EXPECT_EQ(entry.loaded_frame, 7u);
    EXPECT_EQ(entry.animation_data, g_wmap_land_image_pack + 256 + 64 * 3 + 8196);
    EXPECT_EQ(g_wmap_land_display[3].previous_animation_index, -1);

    g_wmap_land_image_cache_missed = 0;
    g_wmap_land_display[3].previous_animation_index = 5;
    std::uint8_t cursor = 0;
    g_wmap_land_display[3].animation_cursor = &cursor;  // an animation under way keeps going
    EXPECT_EQ(resolve(3), 0);
    EXPECT_EQ(g_wmap_land_image_cache_missed, 0);
    EXPECT_EQ(g_wmap_land_display[3].previous_animation_index, 5);
    EXPECT_EQ(calls().size(), 1u);
}

// With 16 slots full the 17th land replaces the earliest loaded slot whose land is not in a size
// transition; a hit never refreshes the load frame, and a busy choice gives -1 without loading.
TEST_F(WmapLandImageTest, SeventeenthLandReplacesTheEarliestLoadedIdleSlot) {
    for (int land = 0; land < 16; ++land) {
        g_wmap_frame_count = 100 + land;
        ASSERT_EQ(resolve(land), land);
    }
    g_wmap_frame_count = 200;
    EXPECT_EQ(resolve(0), 0);  // a hit: slot 0 stays the earliest loaded
    g_wmap_land_display[0].transition = 3;
    g_wmap_land_display[20].animation_cursor = g_wmap_land_image_pack;
    g_wmap_land_display[20].previous_animation_index = 4;
    EXPECT_EQ(resolve(20), 1);
    EXPECT_EQ(g_wmap_land_image_cache[1].resource_id, 20);
    EXPECT_EQ(g_wmap_land_image_cache[1].loaded_frame, 200u);
    EXPECT_EQ(g_wmap_land_display[20].animation_cursor, nullptr);
    EXPECT_EQ(g_wmap_land_display[20].previous_animation_index, -1);

    g_wmap_land_image_cache[2].busy = 1;
    const std::size_t uploads = calls().size();
    EXPECT_EQ(resolve(21), -1);
    EXPECT_EQ(calls().size(), uploads);
    for (int slot = 0; slot < 16; ++slot) g_wmap_land_display[slot].transition = 1;
    g_wmap_land_display[20].transition = 2;
    EXPECT_EQ(resolve(21), -1);  // no slot idle
}

TEST_F(WmapLandImageTest, ResidentLandNoPictureAndBadPackOffsets) {
    EXPECT_EQ(resolve(31), 16);
    g_wmap_land_image_indices[9] = -1;
    EXPECT_EQ(resolve(9), -1);
    g_wmap_land_display[40].resource_id = 40;  // beyond the 37 land ids
    EXPECT_EQ(resolve(40), -1);
    const std::int32_t past_end = static_cast<std::int32_t>(wmap_land_image_pack_bytes - 100);
    std::memcpy(g_wmap_land_image_pack + 4 * 12, &past_end, 4);
    EXPECT_EQ(resolve(12), -1);
    EXPECT_EQ(g_wmap_land_image_cache[0].resource_id, -1);
    EXPECT_TRUE(calls().empty());
}

TEST_F(WmapLandImageTest, SoundsOutsideOneToSixtyThreePlayTheFirstEffect) {
    static std::uint8_t effects[63][4];
    for (int i = 0; i < 63; ++i) g_wmap_sfx_buffers[i] = reinterpret_cast<ZemoHeader*>(effects[i]);
    wmap_play_sound(0, 128);
    wmap_play_sound(70, 128);
    wmap_play_sound(1, 100);
    wmap_play_sound(63, 128);
    EXPECT_EQ(calls(), (std::vector<std::string>{"effect first 0 128 127", "effect first 0 128 127",
                                                 "effect first 0 100 127", "effect other 0 128 127"}));
}

TEST_F(WmapLandImageTest, TimUploadsPaletteFirstAndSkipsBlocksAtXMinusOne) {
    // id, flags (palette), palette block (12 + 4 bytes), image block (12 + 4 bytes).
    const std::uint32_t words[] = {0x10, 0x08, 16, 0x01F00300u, 0x00010002u, 0x2222'1111u,
                                   16, 0x0000FFFFu, 0x00010002u, 0x4444'3333u};
    world().files[4302] = std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(words),
                                                    reinterpret_cast<const std::uint8_t*>(words) + sizeof words);
    g_wmap_artifact_shadows_enabled = 0;
    wmap_load_tim_file(4302);
    EXPECT_EQ(calls(), (std::vector<std::string>{"read 4302", "upload 768,496 2x1 4369"}));
    EXPECT_EQ(g_wmap_artifact_shadows_enabled, 1);

    calls().clear();
    world().files[4303] = std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(words), reinterpret_cast<const std::uint8_t*>(words) + 30);
    wmap_stream_tim_file(4303);  // cut short inside the image block: nothing is uploaded
    EXPECT_EQ(calls(), (std::vector<std::string>{"read 4303"}));

    // A palette block is a rectangle of VRAM like the image: 256 x 64 entries go up as they are.
    {
        std::vector<std::uint32_t> block = {0x10, 0x08, 12 + 2 * 256 * 64, 0x01C002C0u, 0x00400100u};
        block.resize(block.size() + 256 * 64 / 2, 0x00010001u);
        block.insert(block.end(), {16, 0x00000300u, 0x00010002u, 0x4444'3333u});
        world().files[4305] = std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(block.data()),
                                                        reinterpret_cast<const std::uint8_t*>(block.data() + block.size()));
        calls().clear();
        wmap_load_tim_file(4305);
        ASSERT_EQ(calls().size(), 3u);
        EXPECT_EQ(calls()[1].rfind("upload 704,448 256x64 ", 0), 0u) << calls()[1];
    }

    // An image block wider than VRAM is no picture (its width would not even fit a RECT's).
    for (const std::uint32_t size : {0x00010401u, 0x02010001u}) {
        std::vector<std::uint32_t> wide = {0x10, 0, 12 + 2 * ((size & 0xFFFF) * (size >> 16)), 0, size};
        wide.resize(5 + (size & 0xFFFF) * (size >> 16) / 2 + 1, 0);
        world().files[4304] = std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(wide.data()),
                                                        reinterpret_cast<const std::uint8_t*>(wide.data() + wide.size()));
        calls().clear();
        wmap_load_tim_file(4304);
        EXPECT_EQ(calls(), (std::vector<std::string>{"read 4304"})) << std::hex << size;
    }
}

TEST_F(WmapLandImageTest, PacketsStopAtTheFrameBudget) {
    g_wmap_current_frame = &g_wmap_frames[0];
    g_wmap_frames[0].packet_cursor = g_wmap_packet_buffer_0;
    g_wmap_frames[0].ordering_table[5] = {RUZE_OT_END, 0};
    g_wmap_packet_bytes = 31968;
    wmap_queue_texture_page(0x45, 5);  // 32 console bytes: exactly the budget
    const auto* select = reinterpret_cast<const POLY_FT3*>(g_wmap_packet_buffer_0);
    EXPECT_EQ(g_wmap_frames[0].ordering_table[5].tag, reinterpret_cast<u_long>(select));
    EXPECT_EQ(select->code, 0x24);
    EXPECT_EQ(select->len, 7u);
    EXPECT_EQ(select->x2, 400);
    EXPECT_EQ(select->tpage, 0x45);
    EXPECT_EQ(g_wmap_packet_bytes, 32000);
    EXPECT_EQ(g_wmap_frames[0].packet_cursor, g_wmap_packet_buffer_0 + sizeof(POLY_FT3));
    wmap_queue_texture_page(0x46, 5);  // over budget: dropped
    EXPECT_EQ(g_wmap_packet_bytes, 32000);
    EXPECT_EQ(g_wmap_frames[0].packet_cursor, g_wmap_packet_buffer_0 + sizeof(POLY_FT3));

    // A primitive that would pass the budget is dropped even while the counter is below 31,999.
    g_wmap_frames[0].packet_cursor = g_wmap_packet_buffer_0;
    g_wmap_packet_bytes = 31990;
    wmap_queue_texture_page(0x47, 5);
    EXPECT_EQ(g_wmap_packet_bytes, 31990);
    EXPECT_EQ(g_wmap_frames[0].packet_cursor, g_wmap_packet_buffer_0);
    g_wmap_current_frame = nullptr;
}

TEST_F(WmapLandImageTest, CopyWordsCopiesWholeWordsForward) {
    std::uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    wmap_copy_words(bytes, bytes + 4, 7);  // one word; an overlapping copy goes word by word upward
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[8], 9);
    wmap_copy_words(bytes, bytes + 4, 8);
    EXPECT_EQ(bytes[8], 1);
}

}  // namespace
