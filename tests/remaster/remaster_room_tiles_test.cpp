/*
 * Follows an HD room's background tiles from map to renderer. A descriptor in map memory yields a
 * cell, which is remembered under the address of the tile's record; drawing that record rewrites
 * its primitive into a command that carries the cell, and the draw functions turn the command into
 * a quad. The room state is global, so the fixture resets it around each test and marks the room
 * as HD by hand. The last test stands apart and checks the arithmetic that recolours and
 * premultiplies a page's pixels.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "remaster/remaster_draw.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_rooms_fixtures.h"

using namespace rooms_test;

namespace {

// The room state of a replaced map without going through the hook: the HD map is `bytes` long.
class TilesTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sov_rooms::reset_for_tests();
        ASSERT_TRUE(sov_rooms::forget_room());
        sov_rooms::room_state().hd = true;
        // With 0x100 bytes, the last four-byte descriptor that fits starts at 0xFC.
        sov_rooms::room_state().map_bytes = 0x100;
    }
    void TearDown() override {
        sov_rooms::reset_for_tests();
        UiTest::TearDown();
    }
    // Writes a descriptor into the map and returns its address, which is what the tile hook takes.
    // The fourth byte is a filler that must not show up in any cell.
    std::uint8_t* desc(std::size_t offset, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
        std::uint8_t* d = sov_rooms::map_memory() + offset;
        d[0] = b0, d[1] = b1, d[2] = b2, d[3] = 0xEE;
        return d;
    }
    // Only the addresses of these matter: they are the keys under which cells are remembered.
    int records_[8] = {};
};

TEST_F(TilesTest, RecordsTakeTheirDescriptorsCell) {
    // The cell is page * 256 + byte 2. The page takes its 16 from byte 0 and its 3 from the low
    // half of byte 1, so 19 * 256 + 0x2A = 0x132A; the high half, F, is left out.
    sov_remaster_tile_record(desc(0x10, 0x01, 0xF3, 0x2A), &records_[0]);  // page 16 + 3, cell 0x2A
    sov_remaster_tile_record(desc(0xFC, 0x00, 0x01, 0x05), &records_[1]);  // last whole descriptor
    // 0xFD + 4 = 0x101, one byte more than the map has.
    sov_remaster_tile_record(desc(0xFD, 0x00, 0x01, 0x05), &records_[2]);  // runs past the HD map
    EXPECT_EQ(sov_rooms::cell_of(&records_[0]), 0x132Au);
    EXPECT_EQ(sov_rooms::cell_of(&records_[1]), 0x105u);
    EXPECT_EQ(sov_rooms::cell_of(&records_[2]), sov_rooms::kNoCell);
    EXPECT_EQ(sov_rooms::cell_of(&records_[3]), sov_rooms::kNoCell);

    // Animated tiles copy their source's cell; an unknown source copies "no cell".
    sov_remaster_tile_copied(&records_[4], &records_[0]);
    sov_remaster_tile_copied(&records_[5], &records_[7]);
    EXPECT_EQ(sov_rooms::cell_of(&records_[4]), 0x132Au);
    EXPECT_EQ(sov_rooms::cell_of(&records_[5]), sov_rooms::kNoCell);
    // A record built again takes the new cell.
    sov_remaster_tile_record(desc(0x20, 0x00, 0x00, 0x07), &records_[0]);
    EXPECT_EQ(sov_rooms::cell_of(&records_[0]), 0x07u);
    // Records 0, 1, 2, 4 and 5. Those without a cell take an entry too, while building record 0
    // again reuses its own and lookups add none.
    EXPECT_EQ(sov_rooms::room_state().records, 5);

    // Outside an HD room nothing is remembered.
    sov_rooms::room_state().hd = false;
    sov_remaster_tile_record(desc(0x10, 0, 0, 9), &records_[6]);
    EXPECT_EQ(sov_rooms::cell_of(&records_[6]), sov_rooms::kNoCell);
}

TEST_F(TilesTest, AtMost98304RecordsAreRemembered) {
    std::vector<std::uint32_t> records(sov_rooms::kMaxRecords + 2);
    // Each record gets its own index as its cell, so an entry found under the wrong address would
    // show.
    for (int i = 0; i < sov_rooms::kMaxRecords; ++i) sov_rooms::remember(&records[std::size_t(i)], std::uint32_t(i));
    // The table is full, so this new record is dropped without disturbing the others.
    sov_rooms::remember(&records[sov_rooms::kMaxRecords], 7);
    EXPECT_EQ(sov_rooms::room_state().records, sov_rooms::kMaxRecords);
    EXPECT_EQ(sov_rooms::cell_of(&records[sov_rooms::kMaxRecords]), sov_rooms::kNoCell);
    // Stored records still update and are all found.
    sov_rooms::remember(&records[5], 0x1FF);
    EXPECT_EQ(sov_rooms::cell_of(&records[5]), 0x1FFu);
    EXPECT_EQ(sov_rooms::cell_of(&records[sov_rooms::kMaxRecords - 1]), std::uint32_t(sov_rooms::kMaxRecords - 1));
}

TEST_F(TilesTest, PrimitivesBecomeBackgroundCommands) {
    sov_rooms::remember(&records_[0], 0x0312);
    // Remembering "no cell" must have the same effect on drawing as never having seen the record.
    sov_rooms::remember(&records_[1], sov_rooms::kNoCell);
    struct Case {
        std::uint32_t word0, expected0;
        const void* record;
        std::uint32_t expected2;
    };
    // The top byte of word 0 is the command. Sprites become 0x14 and textured quads 0x18, with the
    // two lowest bits kept: 0x66 has 2 there and gives 0x16. The colour in the other 24 bits
    // stays.
    const Case cases[] = {
        {0x7D404040, 0x15404040, &records_[0], 0x0312},  // sprite, raw texture
        {0x66123456, 0x16123456, &records_[0], 0x0312},  // free-size sprite, semi-transparent
        {0x2C808080, 0x18808080, &records_[0], 0x0312},  // textured quad
        {0x3F000001, 0x1B000001, &records_[0], 0x0312},  // last polygon code
        {0x7C808080, 0x7C808080, &records_[1], 0xAAAA},  // cell 0x10000: untouched
        {0x7C808080, 0x7C808080, &records_[2], 0xAAAA},  // never remembered
    };
    for (const Case& c : cases) {
        // Word 2 starts with a marker, so the cell written there can be told from a primitive left
        // alone.
        std::uint32_t prim[9] = {c.word0, 1, 0xAAAA};
        sov_remaster_tile(prim, c.record);
        EXPECT_EQ(prim[0], c.expected0) << std::hex << c.word0;
        EXPECT_EQ(prim[2], c.expected2) << std::hex << c.word0;
    }
}

TEST_F(TilesTest, BackgroundCommandsDrawPageCells) {
    ASSERT_EQ(sov_remaster_pages_set(4, 1024), 0);
    // Word 1 holds y above x as signed 16-bit halves: 0xFFF6 is -10 and 0x0020 is 32. The sprite
    // is 16 by 16, so it ends at 48 and 6.
    const std::uint64_t sprite[3] = {0x15404040, 0xFFF6'0020, 0x0312};  // raw: neutral tint
    EXPECT_EQ(sov_remaster_draw_sprite(sprite, 3, nullptr), 3);
    // The return value is the number of words used. With too few words it is 0 and nothing is
    // drawn, which the quad count below confirms.
    EXPECT_EQ(sov_remaster_draw_sprite(sprite, 2, nullptr), 0);
    // Corners are in words 1, 3, 5 and 7, the cell is in word 2, and the high half of word 4
    // (0x2A) reaches the renderer as tpage.
    const std::uint64_t quad[9] = {0x1A102030, 0x00010002, 0x0312, 0x00030004, 0x002A0000,
                                   0x00050006, 0, 0xFFFF0008, 0};
    EXPECT_EQ(sov_remaster_draw_quad(quad, 9, nullptr), 9);
    EXPECT_EQ(sov_remaster_draw_quad(quad, 8, nullptr), 0);
    ASSERT_EQ(renderer_.quads.size(), 2u);
    const ui_test::Quad& s = renderer_.quads[0];
    EXPECT_EQ(std::vector<int>(s.xy, s.xy + 8), (std::vector<int>{32, -10, 48, -10, 32, 6, 48, 6}));
    EXPECT_EQ(s.rgba, 0x808080FFu);
    EXPECT_EQ(s.tpage, -1);
    EXPECT_EQ(s.flags, 0x1000);
    // The page and the cell within it travel to the renderer in the clut field.
    EXPECT_EQ(s.clut, 3 * 256 + 0x12);
    const ui_test::Quad& q = renderer_.quads[1];
    EXPECT_EQ(std::vector<int>(q.xy, q.xy + 8), (std::vector<int>{2, 1, 4, 3, 6, 5, 8, -1}));
    // Red is the lowest byte of the word, so 0x102030 turns into 30 20 10; alpha is 0x80 for
    // semi-transparent.
    EXPECT_EQ(q.rgba, 0x30201080u);  // colour of word 0, semi-transparent
    EXPECT_EQ(q.tpage, 0x2A);
}

TEST(RoomPixels, RecolourAndPremultiply) {
    // Both pixel functions take a bare pointer, so the buffer has to be a whole page even though
    // three pixels are checked.
    std::vector<std::uint8_t> page(sov_rooms::kPageBytes, 0);
    std::uint16_t ramp[32];
    // Red rises with i, green falls, and blue rises at half the rate, so swapped channels can't
    // pass.
    for (int i = 0; i < 32; ++i) ramp[i] = std::uint16_t(i | (31 - i) << 5 | (i / 2) << 10);
    const std::uint8_t pixels[][4] = {{255, 0, 0, 200}, {0, 0, 0, 255}, {100, 50, 10, 255}};
    std::memcpy(page.data(), pixels, sizeof pixels);
    sov_rooms::recolor(page.data(), ramp);
    // Level 255: exactly entry 31 (blue into byte 0, red into byte 2); alpha stays.
    EXPECT_EQ(page[0], 15 * 255 / 31);
    EXPECT_EQ(page[1], 0);
    EXPECT_EQ(page[2], 255);
    EXPECT_EQ(page[3], 200);
    // Level 0: entry 0.
    EXPECT_EQ(page[4 + 1], 255);
    // Level 100: low 12, part 40 between entries 12 and 13.
    const int red = (13 * 40 + 12 * 215) / 255;
    // 100 * 31 = 3100, which is 12 * 255 + 40. The blend gives 3100 / 255 = 12, and widening five
    // bits to eight gives 12 * 255 / 31 = 98.
    EXPECT_EQ(page[8 + 2], red * 255 / 31);

    const std::uint8_t before[][4] = {{200, 100, 1, 128}, {200, 100, 1, 255}, {255, 255, 255, 0}};
    std::memcpy(page.data(), before, sizeof before);
    sov_rooms::premultiply(page.data());
    // Adding 127 before dividing rounds to the nearest value: 25727 / 255 = 100.
    EXPECT_EQ(page[0], (200 * 128 + 127) / 255);
    EXPECT_EQ(page[1], (100 * 128 + 127) / 255);
    EXPECT_EQ(page[2], 1);  // (128 + 127) / 255
    EXPECT_EQ(std::vector<int>(page.begin() + 4, page.begin() + 8), (std::vector<int>{200, 100, 1, 255}));
    // With alpha 0 the colour must go as well, or it would still add light when blended.
    EXPECT_EQ(std::vector<int>(page.begin() + 8, page.begin() + 12), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
