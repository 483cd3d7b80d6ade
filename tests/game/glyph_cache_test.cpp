// The kanji glyph cache through the real graphics library (uploads recorded at its dispatch table)
// and a synthetic kanji ROM.
#include "common/glyph_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/card_kit_fixtures.h"
#include "libgpu.h"
#include "ruze/gpu/graph_table_recorder.h"

namespace {

// The bytes are copied during the call, so a later change to the caller's buffer cannot alter what
// was recorded.
struct Upload {
    RECT area;
    std::vector<std::uint8_t> bytes;
};
// This is a global because the hook set in SetUp captures nothing and so cannot reach the fixture.
std::vector<Upload> g_uploads;

struct Drawn {
    std::uint32_t code;  // primitive code
    int x, y, u, v, clut;
    std::uint32_t word;  // a draw-mode word
};

class GlyphCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.Install();
        _gpucb.dws = [](RECT* r, u_long* p) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
            // Width counts 16-bit words of video memory, hence the factor of 2: a tile of 4 by 15
            // is 120 bytes.
            g_uploads.push_back({*r, {bytes, bytes + r->w * r->h * 2}});
            return 0;
        };
        g_uploads.clear();
        cache->charts = charts.charts();
        reset_glyph_cache(*cache);
        begin_glyph_cache_frame(*cache);
        ResetOt();
    }
    // Empties the one-entry ordering table and starts writing primitives from the front of the
    // buffer again. Earlier primitives get overwritten, but the lists from Linked() are copies and
    // stay good.
    void ResetOt() {
        ot[0] = RUZE_OT_END;
        ot[1] = 0;
        cursor = prims.data();
    }
    /// The primitives linked at the ordering-table entry, head first.
    std::vector<Drawn> Linked() const {
        std::vector<Drawn> out;
        // Follows the tag addresses from the table entry to the end mark. A length of 1 marks the
        // draw-mode word, and anything else is read as a 16 by 16 sprite, so another kind of
        // primitive would need its own branch here.
        for (u_long at = ot[0]; at != RUZE_OT_END;) {
            const auto* tag = reinterpret_cast<const P_TAG*>(at);
            if (tag->len == 1) {
                out.push_back(
                    {0xE1, 0, 0, 0, 0, 0, static_cast<std::uint32_t>(reinterpret_cast<const DR_TPAGE*>(at)->code[0])});
            } else {
                const auto* s = reinterpret_cast<const SPRT_16*>(at);
                EXPECT_EQ(s->r0, 0x80);
                EXPECT_EQ(s->b0, 0x80);
                out.push_back({s->code, s->x0, s->y0, s->u0, s->v0, s->clut, 0});
            }
            at = tag->addr;
        }
        return out;
    }
    std::vector<Drawn> Sprites() const {
        std::vector<Drawn> out;
        for (const Drawn& d : Linked())
            if (d.code == 0x7C) out.push_back(d);
        return out;
    }
    // The call returns the next free place in the primitive buffer. Keeping it lets a second
    // Text() append to the same frame.
    void Text(const char* text, int x = 100, int y = 40, int palette = 0, int alignment = 0) {
        cursor =
            draw_cached_text(*cache, cursor, ot, reinterpret_cast<const std::uint8_t*>(text), x, y, palette, alignment);
    }

    GraphTableRecorder table;
    SyntheticKrom krom;
    SyntheticCharts charts;
    std::unique_ptr<GlyphCache> cache = std::make_unique<GlyphCache>();
    std::vector<std::uint8_t> prims = std::vector<std::uint8_t>(64 * 1024);
    std::uint8_t* cursor = nullptr;
    u_long ot[2];
};

TEST_F(GlyphCacheTest, CharactersUploadOncePerFrameAndStayWhileDrawn) {
    Text("ABA");
    Text("BAB");
    ASSERT_EQ(g_uploads.size(), 2u) << "A and B, each once";
    EXPECT_EQ(cache->entries[0].code, 0x8260);
    EXPECT_EQ(cache->entries[1].code, 0x8261);
    EXPECT_EQ(Sprites().size(), 6u);
    // A frame runs in the order begin, draw, evict. Eviction drops what the frame did not draw, so
    // it has to come after the last text.
    evict_unused_glyphs(*cache);

    begin_glyph_cache_frame(*cache);
    ResetOt();
    Text("AB");
    evict_unused_glyphs(*cache);
    EXPECT_EQ(g_uploads.size(), 2u) << "the next frame draws from the cache";
    const std::vector<Drawn> sprites = Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    // Linked at the head: the last drawn comes first.
    EXPECT_EQ(sprites[0].u, 16);
    EXPECT_EQ(sprites[1].u, 0);
}

// A keeps slot 0 and C slot 2 while B, left out of the second frame, gives up slot 1. A tile is
// four words wide, so slot 1 uploads at 320 + 4 = 324.
TEST_F(GlyphCacheTest, AGlyphSkippedForAFrameFreesItsSlotForTheNextNewOne) {
    Text("ABC");
    evict_unused_glyphs(*cache);
    begin_glyph_cache_frame(*cache);
    Text("AC");
    evict_unused_glyphs(*cache);
    EXPECT_EQ(cache->entries[1].code, 0) << "B was not drawn";

    begin_glyph_cache_frame(*cache);
    Text("ACD");
    ASSERT_EQ(g_uploads.size(), 4u);
    EXPECT_EQ(cache->entries[1].code, 0x8263) << "D takes the lowest free slot";
    EXPECT_EQ(g_uploads.back().area.x, 324);
    EXPECT_EQ(g_uploads.back().area.y, 0);
    EXPECT_EQ(cache->upload_x, 4);
    EXPECT_EQ(cache->upload_y, 0);
}

TEST_F(GlyphCacheTest, AlignmentMovesTheStartAndTheRightEdgeWrapsTheLine) {
    const struct {
        int alignment;
        int first_x;
    } cases[] = {{0, 200}, {1, 152}, {2, 176}};
    // Three glyphs are 3 * 16 = 48 wide. Alignment 1 ends the text at x (200 - 48 = 152) and
    // alignment 2 centres it (200 - 24 = 176). The list is in reverse drawing order, so s[2] is
    // the first glyph.
    for (const auto& c : cases) {
        ResetOt();
        Text("ABC", 200, 40, 0, c.alignment);
        const std::vector<Drawn> s = Sprites();
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[2].x, c.first_x) << "alignment " << c.alignment;
        EXPECT_EQ(s[0].x, c.first_x + 32);
    }
    ResetOt();
    Text("AB", 600, 40);
    const std::vector<Drawn> s = Sprites();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].x, 600);
    // The glyph at 616 reaches 616 + 32 >= 640: the pen goes back to the line start, 16 lower.
    EXPECT_EQ(s[0].x, 616);
    EXPECT_EQ(cache->cursor_x, 600);
    EXPECT_EQ(cache->cursor_y, 56);
}

TEST_F(GlyphCacheTest, TilesAndSpritesAreExact) {
    constexpr unsigned code = 0x889F;
    Text("\x88\x9F", 10, 20, 3);
    ASSERT_EQ(g_uploads.size(), 1u);
    const Upload& up = g_uploads[0];
    EXPECT_EQ(up.area.x, 320);
    EXPECT_EQ(up.area.y, 0);
    EXPECT_EQ(up.area.w, 4);
    EXPECT_EQ(up.area.h, 15);
    const auto glyph = SyntheticKrom::glyph(code);
    // Palette 3 gives the colour index 8. A byte holds two pixels with the left one in the low
    // four bits, so a left pixel adds 0x08 and a right one 0x80.
    constexpr std::uint8_t ink = 3 * 2 + 2;
    for (int row = 0; row < 15; ++row) {
        // The ROM stores each row high byte first, with the leftmost pixel in the top bit.
        const unsigned bits = glyph[2 * row] << 8 | glyph[2 * row + 1];
        for (int k = 0; k < 8; ++k) {
            std::uint8_t want = 0;
            if (bits & (0x8000u >> (2 * k))) want |= ink;
            if (bits & (0x4000u >> (2 * k))) want |= ink << 4;
            ASSERT_EQ(up.bytes[static_cast<std::size_t>(row * 8 + k)], want) << "row " << row << " byte " << k;
        }
    }
    const std::vector<Drawn> linked = Linked();
    ASSERT_EQ(linked.size(), 2u);
    // The low bits select texture page 5, which starts at x = 5 * 64 = 320, where the tiles are
    // uploaded.
    EXPECT_EQ(linked[0].word, 0xE1000005u) << "the draw mode runs before the sprites";
    EXPECT_EQ(linked[1].code, 0x7Cu);
    EXPECT_EQ(linked[1].x, 10);
    EXPECT_EQ(linked[1].y, 20);
    EXPECT_EQ(linked[1].clut, 0x7FD3);
}

TEST_F(GlyphCacheTest, CodesWithoutGlyphOrSlotDrawNothingAndKeepThePen) {
    Text("A!B", 100);  // '!' maps to 0x8540, which the ROM lacks
    std::vector<Drawn> s = Sprites();
    ASSERT_EQ(s.size(), 2u);
    // B stands at 100 + 16, directly after A, so the missing glyph did not move the pen.
    EXPECT_EQ(s[0].x, 116);
    EXPECT_EQ(g_uploads.size(), 2u);

    reset_glyph_cache(*cache);
    begin_glyph_cache_frame(*cache);
    g_uploads.clear();
    std::vector<unsigned> codes;
    // Collects 257 codes that the ROM does have, one more than the cache has slots, so the last
    // one can fail only for want of a slot.
    for (unsigned c = 0x889F; codes.size() < 257; ++c)
        if (sov_native_card_krom(c) != RUZE_KROM_NONE) codes.push_back(c);
    // The glyph call takes no position and draws at the cache's pen. The line start is set as
    // well, because a wrapped line goes back to it.
    cache->cursor_x = cache->line_start_x = 0;
    for (std::size_t i = 0; i < 256; ++i) cursor = render_cached_glyph(*cache, cursor, ot, codes[i], 0);
    ASSERT_EQ(g_uploads.size(), 256u);
    const int pen_x = cache->cursor_x, pen_y = cache->cursor_y;
    std::uint8_t* before = cursor;
    // Getting the same pointer back means no primitive was written.
    EXPECT_EQ(render_cached_glyph(*cache, cursor, ot, codes[256], 0), before);
    EXPECT_EQ(g_uploads.size(), 256u);
    EXPECT_EQ(cache->cursor_x, pen_x);
    EXPECT_EQ(cache->cursor_y, pen_y);
    // A character already held still draws.
    EXPECT_NE(render_cached_glyph(*cache, cursor, ot, codes[3], 0), before);
}

TEST_F(GlyphCacheTest, NumbersDrawFromTheDigitCharts) {
    const struct {
        int value;
        std::vector<std::uint16_t> codes;  // the slots' codes, first appearance first
        std::size_t glyphs;
    } cases[] = {
        {0, {0x824F}, 1},
        {-45, {0x815B, 0x8253, 0x8254}, 3},
        {12000, {0x8250, 0x8251, 0x824F}, 5},
    };
    for (const auto& c : cases) {
        // An empty cache makes the slots fill from 0, so they list the different characters in
        // order of appearance. For 12000 that is 1, 2 and 0: three slots for five sprites.
        reset_glyph_cache(*cache);
        ResetOt();
        cursor = draw_signed_decimal(*cache, cursor, ot, c.value, 300, 10, 1, 0);
        EXPECT_EQ(Sprites().size(), c.glyphs) << c.value;
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(cache->entries[i].code, c.codes[i]) << c.value;
    }
    reset_glyph_cache(*cache);
    ResetOt();
    // The high digit comes first: 3 is 0x824F + 3 = 0x8252, and C is 0x8260 + 2 = 0x8262.
    draw_hex_byte(*cache, cursor, ot, 0x3C, 300, 10, 0);
    EXPECT_EQ(cache->entries[0].code, 0x8252);
    EXPECT_EQ(cache->entries[1].code, 0x8262);
}

TEST(GlyphTextTest, EncodedTextConvertsThroughTheChart) {
    const SyntheticCharts c;
    const std::uint8_t src[] = {0x41, 0x05, 0x19, 0x10, 0x19, 0xFF, 0x1A, 0x05, 0xFF, 0};
    std::uint8_t out[32];
    expand_text_glyph_codes(c.charts(), out, sizeof out, src);
    // A chart row takes 33 bytes for 16 codes of two bytes, and single-byte codes count from 0x20:
    // 0xFF is row 13, column 15. After lead 0x19 the second byte counts from 0, so 0x10 is row 1,
    // column 0, while 0xFF gives 412 + 33 * 15 + 30 = 937, past the chart.
    const std::vector<std::array<std::uint8_t, 2>> want = {
        c.at(33 * 2 + 2 * 1),    // 'A' 0x41: row 2, column 1
        c.at(0),                 // control codes take entry 0
        c.at(412 + 33 * 1 + 0),  // lead 0x19: the chart from byte 412
        {0x81, 0x40},            // lead 0x19 past the 824-byte chart: a full-width space
        {0x81, 0x40},            // leads 0x1A-0x1F have no entries
        c.at(33 * 13 + 2 * 15),  // 0xFF
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(out[2 * i], want[i][0]) << i;
        EXPECT_EQ(out[2 * i + 1], want[i][1]) << i;
    }
    EXPECT_EQ(out[2 * want.size()], 0);

    // A short chart (the continue screen's 412 bytes) and a small output keep inside both.
    GlyphCharts half = c.charts();
    // Row 13 starts at 33 * 13 = 429, so with 412 bytes the code 0xFF has no entry and becomes a
    // full-width space.
    half.single_byte_chart_size = 412;
    std::uint8_t small[6];
    expand_text_glyph_codes(half, small, sizeof small, src + 8);  // 0xFF: row 13 lies past 412
    EXPECT_EQ(small[0], 0x81);
    EXPECT_EQ(small[1], 0x40);
    EXPECT_EQ(small[2], 0);
    // Two characters take 4 bytes and the NUL one more. A third would need 7 bytes in all, so it
    // is left out whole rather than cut in half.
    expand_text_glyph_codes(c.charts(), small, sizeof small, src);
    EXPECT_EQ(small[4], 0) << "two characters and the NUL fit in 6 bytes";
}

}  // namespace
