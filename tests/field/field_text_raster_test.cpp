// The text raster byte for byte: glyphs at sub-word positions and across bands, clears and uploads.
#include <gtest/gtest.h>

#include <cstring>

#include "core/ps1_memory.h"
#include "field_text_fixture.h"

namespace {

using namespace text_test;

// Checks what the glyph, clear and upload functions do with the raster, which acts as one long
// strip cut into bands 256 pixels wide and 12 rows high: past u 255 the strip goes on at u 0, 12
// rows further down. The window state holds its positions as such (u, v) pairs. The tests open a
// window without running a frame, then set state fields and call the functions directly.
std::uint8_t* raster_row(int v) { return field_text_raster() + v * FIELD_TEXT_RASTER_ROW_BYTES; }

class FieldTextRasterTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    FieldTextState* open(int width, int height) {
        configure(0, 0, width, height);
        field_text_open_fixed_window(0);
        return field_text_window(0);
    }
};

TEST_F(FieldTextRasterTest, AGlyphAtAFourthPixelKeepsThePreviousShadowColumn) {
    // 'J': three columns of ink, its shadow column falling where the next glyph starts.
    std::uint8_t* font = sov_native_ram + 0x784800;
    // The high byte is enough: the fixture's mask 0xF800 has a low byte of 0 already, so the row
    // becomes 0xE000.
    for (int r = 0; r < 12; ++r) font[('J' - 0x20) * 24 + 2 * r + 1] = 0xE0;
    font[0x1500 + 'J' - 0x20] = 3;
    FieldTextState* s = open(100, 16);
    field_text_blit_glyph(s, 'J', 3);
    field_text_blit_glyph(s, '-', 3);
    EXPECT_EQ(row(0, 0, 6), "22223.") << "the dash's ink over J's shadow";
    EXPECT_EQ(row(1, 0, 6), "22233.");
    const std::uint8_t row5[4] = {0x22, 0x32, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(raster_row(5), row5, 4), 0) << "J's shadow column stays where the dash draws nothing";
    EXPECT_EQ(row(12, 0, 6), "......") << "the shadow below row 11 is not drawn";
    // Four pixels share a 16-bit word, the leftmost in the lowest nibble. The next glyph starts at
    // u 6, inside the word for u 4 to 7, where row 0 holds only the dash's shadow at u 4.
    EXPECT_EQ(s->row_carry[0], 0x0003) << "the word holding the next glyph's start";
    EXPECT_EQ(s->row_carry[5], 0);
    EXPECT_EQ(s->remaining_width, 94);
}

TEST_F(FieldTextRasterTest, AGlyphAcrossU256IsSplitOntoTheNextBand) {
    FieldTextState* s = open(260, 16);
    // 260 - 8 = 252, so four of the five ink columns fit before 256; the fifth lands at u 0 of the
    // next band with its shadow at u 1.
    s->remaining_width = 8;  // x 252
    field_text_blit_glyph(s, 'A', 6);
    EXPECT_EQ(row(5, 252, 256), "2222");
    EXPECT_EQ(row(17, 0, 4), "23..");
    // The glyph ends at 252 + 6 = 258, u 2 of the next band, and the dirty end goes up to the next
    // whole word, u 4.
    EXPECT_EQ(s->dirty_end_u, 4);
    EXPECT_EQ(s->dirty_end_v, 12);
    EXPECT_EQ(s->remaining_width, 2);
}

TEST_F(FieldTextRasterTest, TheColoursAndThePlainStyleUseTheirPaletteEntries) {
    FieldTextState* s = open(100, 16);
    // Ink and shadow are neighbouring entries: colour 3 gives 8 and 9, while colour 9 gives 14 and
    // 15, the last pair of sixteen.
    s->text_color = 3;
    field_text_blit_glyph(s, 'I', 3);
    s->text_color = 9;
    field_text_blit_glyph(s, 'I', 3);
    EXPECT_EQ(row(4, 0, 6), "89.EF.");
    reset();
    configure(0, 0, 100, 16, 0x100);  // plain style: 13 rows, the glyph one row down and outlined
    field_text_open_fixed_window(0);
    field_text_blit_glyph(field_text_window(0), 'I', 3);
    EXPECT_EQ(row(0, 0, 4), "777.");
    EXPECT_EQ(row(1, 0, 4), "767.");
    EXPECT_EQ(row(12, 0, 4), "767.");
}

TEST_F(FieldTextRasterTest, ClearingAThreeBandRegion) {
    FieldTextState* s = open(100, 16);
    // Filled with F first, so that cleared pixels stand out from those left alone.
    std::memset(field_text_raster(), 0xFF, FIELD_TEXT_RASTER_ROWS * FIELD_TEXT_RASTER_ROW_BYTES);
    // The region runs from u 100 in the band at row 12, through the band at row 24, up to but not
    // including u 40 in the band at row 36.
    s->region_start_u = 100, s->region_start_v = 12;
    s->region_end_u = 40, s->region_end_v = 36;
    field_text_clear_window(s);
    EXPECT_EQ(row(11, 96, 104), "FFFFFFFF");
    EXPECT_EQ(row(12, 96, 104), "FFFF....");
    EXPECT_EQ(row(23, 248, 256), "........") << "the tail of the first band";
    EXPECT_EQ(row(24, 0, 4) + row(35, 252, 256), "........") << "the whole middle band";
    EXPECT_EQ(row(36, 36, 44), "....FFFF") << "the head of the last band";
    EXPECT_EQ(row(48, 0, 4), "FFFF");
    EXPECT_EQ(s->cursor_u, 100);
    EXPECT_EQ(s->cursor_v, 12);
    EXPECT_EQ(s->dirty_end_u, 40);
    EXPECT_EQ(s->dirty_end_v, 36);
}

TEST_F(FieldTextRasterTest, ADirtySpanIsUploadedAsAtMostThreeRectangles) {
    FieldTextState* s = open(100, 16);
    for (int i = 0; i < FIELD_TEXT_RASTER_ROWS * FIELD_TEXT_RASTER_ROW_BYTES; ++i)
        field_text_raster()[i] = static_cast<std::uint8_t>(i * 7);
    const auto word = [](int w, int v) {
        std::uint16_t x;
        std::memcpy(&x, raster_row(v) + 2 * w, 2);
        return x;
    };
    std::uint8_t* cursor = packets();
    // Four pixels are one word: u 8 to 100 is words 2 to 25, so x is 960 + 2 and the width 23.
    s->dirty_start_u = 8, s->dirty_start_v = 0, s->dirty_end_u = 100, s->dirty_end_v = 0;
    field_text_queue_uploads(s, &cursor);
    ASSERT_EQ(recorder().uploads.size(), 1u);
    const Upload& one = recorder().uploads[0];
    EXPECT_EQ(one.rect.x, 962);
    EXPECT_EQ(one.rect.y, 384);
    EXPECT_EQ(one.rect.w, 23);
    EXPECT_EQ(one.rect.h, 12);
    EXPECT_EQ(one.words[0], word(2, 0));
    EXPECT_EQ(one.words[23], word(2, 1)) << "rows packed one after another";
    EXPECT_GT(cursor, packets());

    recorder().uploads.clear();
    s->dirty_start_u = 100, s->dirty_start_v = 12, s->dirty_end_u = 40, s->dirty_end_v = 36;
    field_text_queue_uploads(s, &cursor);
    ASSERT_EQ(recorder().uploads.size(), 3u);
    // The first rectangle runs from word 25 to the band's end, 64 - 25 = 39; the middle one takes
    // all 64; the last stops at word 40 / 4 = 10.
    const RECT expected[3] = {{985, 396, 39, 12}, {960, 408, 64, 12}, {960, 420, 10, 12}};
    for (int i = 0; i < 3; ++i) {
        const RECT r = recorder().uploads[static_cast<std::size_t>(i)].rect;
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
                  (std::vector<int>{expected[i].x, expected[i].y, expected[i].w, expected[i].h}))
            << i;
    }
    // An index equal to the rectangle's width is the first word of its second row.
    EXPECT_EQ(recorder().uploads[1].words[64], word(0, 25));
    EXPECT_EQ(recorder().uploads[2].words[10], word(0, 37));
}

}  // namespace
