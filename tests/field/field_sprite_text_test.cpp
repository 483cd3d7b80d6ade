// Sprite text on the scratch line, its once-a-frame upload and the scaled duel-text quad.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "field_text_fixture.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/text/field_sprite_text.h"

namespace {

using namespace text_test;

struct Sprite {
    int u, v, w, h, clut;
    bool operator==(const Sprite&) const = default;
};

// Each call takes room on the shared scratch line, so a result depends on the texts built since
// the last field_text_reset_scratch. Both out pointers may be null; width is handed straight to
// the builder.
std::vector<Sprite> build(const char* text, int style = 0, int* count = nullptr, std::int32_t* width = nullptr) {
    SPRT sprites[FIELD_SPRITE_TEXT_MAX_SPRITES] = {};
    const int n = field_text_build_measured_sprites(reinterpret_cast<std::uint8_t*>(sprites), message(text), style,
                                                    width);
    if (count != nullptr) *count = n;
    std::vector<Sprite> out;
    for (int i = 0; i < n; ++i)
        out.push_back({sprites[i].u0, sprites[i].v0, sprites[i].w, sprites[i].h, sprites[i].clut});
    return out;
}

class FieldSpriteTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        field_text_reset_scratch();
    }
};

// Two glyphs of 9 pixels make 18, which rounds up to 20, a whole number of 16-bit words at four
// pixels a word. The next text therefore starts at u 20, while the reported width stays the
// unrounded 18.
TEST_F(FieldSpriteTextTest, EachTextStartsOnTheWordAfterTheLastOne) {
    std::int32_t width = 0;
    EXPECT_EQ(build("MM", 0, nullptr, &width), (std::vector<Sprite>{{0, 128, 20, 12, 0x7FD3}}));
    EXPECT_EQ(width, 2 * k_width_M);
    EXPECT_EQ(build("I", 8, nullptr, &width), (std::vector<Sprite>{{20, 128, 4, 12, 0x7F13}}));
    EXPECT_EQ(width, k_width_I);
    // The glyph's ink lies in the raster where its sprite reads it.
    EXPECT_EQ(pixel(20, 0), 2);
}

TEST_F(FieldSpriteTextTest, AnEmptyTextGivesNoSpriteAndTheQuadBuilderTwo) {
    int count = -1;
    EXPECT_TRUE(build("", 0, &count).empty());
    EXPECT_EQ(count, 0);
    SPRT sprites[FIELD_SPRITE_TEXT_MAX_SPRITES];
    // The two builders disagree on an empty text: the measured one counts 0, this one answers 2.
    // An answer of 1 stands for a text that fits in one sprite.
    EXPECT_EQ(sov_native_field_quad_build_sprites(reinterpret_cast<std::uint8_t*>(sprites), message(""), 0), 2);
    EXPECT_EQ(sov_native_field_quad_build_sprites(reinterpret_cast<std::uint8_t*>(sprites), message("I"), 0), 1);
}

// 28 glyphs of 9 pixels end at 252, already a multiple of four. The next text is 20 pixels wide,
// so 4 fit before the band ends at 256 and the other 16 go on at u 0, v 128 + 12 = 140.
TEST_F(FieldSpriteTextTest, ATextAcrossTheBandEndGoesOnAtUZeroTwelveRowsLower) {
    build(std::string(28, 'M').c_str());  // 252 pixels
    EXPECT_EQ(build("MM", 9), (std::vector<Sprite>{{252, 128, 4, 12, 0x7F13}, {0, 140, 16, 12, 0x7F13}}));
}

// Eight bands of 256 pixels hold 2048, so the last 22 of the 2070 pixels are dropped and the
// eighth sprite is a full 256 wide at v 212. The line is then full, which is why the following
// text gets no sprite at all.
TEST_F(FieldSpriteTextTest, TextPastTheEighthBandIsCutThere) {
    int count = 0;
    const std::vector<Sprite> long_text = build(std::string(230, 'M').c_str(), 0, &count);  // 2070 pixels
    ASSERT_EQ(count, FIELD_SPRITE_TEXT_MAX_SPRITES);
    EXPECT_EQ(long_text.back(), (Sprite{0, 128 + 7 * 12, 256, 12, 0x7FD3}));
    EXPECT_TRUE(build("I").empty());
}

// The reset has to undo three separate things: the timed window, the portrait slot count and the
// room used by "MMM". The final build starting at u 0 shows that the room was given back.
TEST_F(FieldSpriteTextTest, TheResetClosesATimedWindowAndEmptiesTheScratchLine) {
    configure(0, 0, 100, 16);
    field_text_start_timed_window(message("I"));
    field_workspace()->portrait_slots = 1;
    build("MMM");
    field_text_reset_scratch();
    EXPECT_EQ(field_text_window(0)->flags & 7, FIELD_TEXT_CLOSED);
    EXPECT_EQ(field_workspace()->portrait_slots, 0);
    const FieldTextState* s = field_text_window(1);
    EXPECT_EQ(s->flags, FIELD_TEXT_SCRATCH | FIELD_TEXT_INSTANT);
    EXPECT_EQ(s->remaining_width, 4080);
    EXPECT_EQ(build("I")[0].u, 0);
}

// 270 pixels round up to 272, which is 68 words, and one shadow word makes 69. A band is 64 words
// wide, so the first rectangle takes 64 and the second the remaining 5.
TEST_F(FieldSpriteTextTest, TheUploadSendsWholeBandsAndThenTheLastBandPacked) {
    build(std::string(30, 'M').c_str());  // 270 pixels: used 272, 69 words
    // Row r of the second band, words 0-4, as the packed block must hold them.
    std::vector<std::uint16_t> expected;
    // Raster rows lie FIELD_TEXT_RASTER_ROW_BYTES apart, but the uploaded block has its 5-word
    // rows end to end: row 1 starts at expected[5], and the block is 60 words long.
    for (int r = 0; r < 12; ++r)
        for (int w = 0; w < 5; ++w) {
            std::uint16_t word;
            std::memcpy(&word, field_text_raster() + (12 + r) * FIELD_TEXT_RASTER_ROW_BYTES + 2 * w, 2);
            expected.push_back(word);
        }
    field_text_upload_immediate_cache();
    const auto& up = recorder().direct_uploads;
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ((std::vector<int>{up[0].rect.x, up[0].rect.y, up[0].rect.w, up[0].rect.h}),
              (std::vector<int>{960, 384, 64, 12}));
    EXPECT_EQ((std::vector<int>{up[1].rect.x, up[1].rect.y, up[1].rect.w, up[1].rect.h}),
              (std::vector<int>{960, 396, 5, 12}));
    EXPECT_EQ(up[1].words, expected);
    // Without ink in the first word, the comparison above could pass on two blank blocks.
    EXPECT_NE(expected[0], 0);
}

// The text fills 4 pixels, one word, and the shadow adds a second, hence a width of 2.
TEST_F(FieldSpriteTextTest, AShortTextGoesUpInOneRectangleWithItsShadowWord) {
    build("I");
    field_text_upload_immediate_cache();
    ASSERT_EQ(recorder().direct_uploads.size(), 1u);
    const RECT r = recorder().direct_uploads[0].rect;
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{960, 384, 2, 12}));
}

// The scaled quad: its corners for alignments and scales, the outline and what the checks refuse.
struct Quads {
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(1024);
    OT_TYPE ot{};
    // The table is cleared and the buffer reused from its start, so each draw replaces the quads
    // of the one before. A scale of 256 is natural size. The returned cursor equals buffer.data()
    // when nothing was drawn.
    std::uint8_t* draw(const char* text, int x, int flags, int x_scale, int slant = 0, int row = 3) {
        ClearOTagR(&ot, 1);
        return field_text_draw_scaled_quad_unchecked(buffer.data(), &ot, message(text), 8, x, 50, flags, row, x_scale,
                                                     256, slant, 0);
    }
    const POLY_FT4& quad(int i = 0) const { return reinterpret_cast<const POLY_FT4*>(buffer.data())[i]; }
};

// Flag 2 centres on x: a width of 20 spans 90 to 110, and at scale 512 the width of 40 spans 80 to
// 120. Flag 1 puts the right edge on x, 80 to 100, and a slant of 8 moves just the bottom corners
// right, to 88 and 108.
TEST_F(FieldSpriteTextTest, ACentredQuadStaysCentredWhenScaled) {
    Quads q;
    q.draw("MM", 100, 2, 256);  // a sprite 20 wide
    EXPECT_EQ((std::vector<int>{q.quad().x0, q.quad().x1, q.quad().y0, q.quad().y2}),
              (std::vector<int>{90, 110, 50, 61}));
    q.draw("MM", 100, 2, 512);
    EXPECT_EQ((std::vector<int>{q.quad().x0, q.quad().x1, q.quad().x2, q.quad().x3}),
              (std::vector<int>{80, 120, 80, 120}));
    q.draw("MM", 100, 1, 256, 8);
    EXPECT_EQ((std::vector<int>{q.quad().x0, q.quad().x1, q.quad().x2, q.quad().x3}),
              (std::vector<int>{80, 100, 88, 108}));
    // The quad reads a copy of the text, not the scratch line. Row 3 lies at v 3 * 16 = 48, and
    // texture page 37 has x base 5, so 5 * 64 = 320, which is where the copy and the fill go. The
    // mask 0xFC drops the blending and raw-texture bits from the code.
    const POLY_FT4& p = q.quad();
    EXPECT_EQ((std::vector<int>{p.code & 0xFC, p.r0, p.u0, p.u1, p.v0, p.v2, p.tpage, p.clut}),
              (std::vector<int>{0x2C, 0x80, 0, 21, 48, 59, 37, 0x7F13}));
    ASSERT_FALSE(recorder().copies.empty());
    const auto& [from, to] = recorder().copies.back();
    EXPECT_EQ((std::vector<int>{from.x, from.y, from.w, from.h, to.x, to.y}),
              (std::vector<int>{960, 384, 5, 12, 320, 48}));
    EXPECT_EQ((std::vector<int>{recorder().fills.back().x, recorder().fills.back().y, recorder().fills.back().w}),
              (std::vector<int>{320, 48, 64}));
}

TEST_F(FieldSpriteTextTest, AQuadTextPastTheFirstBandDrawsNothing) {
    Quads q;
    std::uint8_t* const start = q.buffer.data();
    EXPECT_EQ(q.draw(std::string(30, 'M').c_str(), 100, 0, 256), start);
    // A table cleared the same way gives the tag to expect when no packet has been linked.
    OT_TYPE empty{};
    ClearOTagR(&empty, 1);
    EXPECT_EQ(q.ot.tag, empty.tag);
    EXPECT_EQ(q.draw("", 100, 0, 256), start);
    EXPECT_EQ(q.ot.tag, empty.tag);
}

// The text takes quad 0 and the black copies quads 1 to 4, one pixel right, left, down and up.
// Linking puts a packet at the head of the list, so the text, linked first, is drawn last and
// covers the copies.
TEST_F(FieldSpriteTextTest, AnOutlinedQuadHasFourBlackCopiesBehindIt) {
    Quads q;
    EXPECT_EQ(q.draw("MM", 100, 0x80, 256), q.buffer.data() + 5 * sizeof(POLY_FT4));
    const int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.quad(i + 1).r0, 0);
        EXPECT_EQ(q.quad(i + 1).x0 - q.quad().x0, offsets[i][0]);
        EXPECT_EQ(q.quad(i + 1).y0 - q.quad().y0, offsets[i][1]);
    }
    // The last copy is at the head: drawn first, the text last.
    EXPECT_EQ(q.ot.tag, reinterpret_cast<u_long>(&q.quad(4)));
}

// Supplies two real render halves, because the checked quad call compares its cursor and its tag
// with the half they belong to. The global context is dropped in TearDown, before halves_ is
// freed.
class FieldSpriteTextDeathTest : public FieldSpriteTextTest {
protected:
    void SetUp() override {
        FieldSpriteTextTest::SetUp();
        halves_ = std::make_unique<FieldRenderHalf[]>(2);
        g_field_render_context = halves_.get();
    }
    void TearDown() override { g_field_render_context = nullptr; }
    std::uint8_t* arena_end(int half) { return halves_[half].primitive_arena + field_primitive_arena_bytes; }
    OT_TYPE* ot(int half) { return &halves_[half].ordering_table[7]; }
    std::uint8_t* quad(std::uint8_t* out, OT_TYPE* tag, int flags = 0, int row = 0) {
        return field_text_draw_scaled_quad(out, tag, message("I"), 0, 10, 10, flags, row, 256, 256, 0, 0);
    }
    std::unique_ptr<FieldRenderHalf[]> halves_;
};

// A quad takes 56 bytes here and an outlined one 5 * 56 = 280. Starting exactly that far before
// the end must succeed and return the end itself.
TEST_F(FieldSpriteTextDeathTest, TheCheckedQuadDrawsInsideItsHalfsArenaToTheLastByte) {
    EXPECT_EQ(quad(arena_end(1) - 56, ot(1)), arena_end(1));
    EXPECT_EQ(quad(arena_end(0) - 280, ot(0), 0x80), arena_end(0));
}

// In each case one argument is out of range: the row, the string, y or the x scale. The 64 bytes
// left are enough for one quad of 56, so a lack of room cannot be what stops the call.
TEST_F(FieldSpriteTextDeathTest, BadGeometryStopsTheField) {
    EXPECT_DEATH(quad(arena_end(0) - 64, ot(0), 0, 16), "invalid duel text geometry/string");
    EXPECT_DEATH(field_text_draw_scaled_quad(arena_end(0) - 64, ot(0), nullptr, 0, 0, 0, 0, 0, 256, 256, 0, 0),
                 "invalid duel text geometry/string");
    EXPECT_DEATH(field_text_draw_scaled_quad(arena_end(0) - 64, ot(0), message("I"), 0, 0, 40000, 0, 0, 256, 256, 0, 0),
                 "invalid duel text geometry/string");
    EXPECT_DEATH(field_text_draw_scaled_quad(arena_end(0) - 64, ot(0), message("I"), 0, 0, 0, 0, 0, 4097, 256, 0, 0),
                 "invalid duel text geometry/string");
}

TEST_F(FieldSpriteTextDeathTest, ACursorOrTagOutsideItsHalfStopsTheField) {
    OT_TYPE stray{};
    EXPECT_DEATH(quad(arena_end(0) - 64, &stray), "duel text cursor/tag outside render half");
    EXPECT_DEATH(quad(arena_end(1) - 64, ot(0)), "duel text cursor/tag outside render half");
    // 62 bytes would hold the quad, but this cursor is not on a 4-byte boundary, and that is
    // reported with the same message as a foreign cursor.
    EXPECT_DEATH(quad(arena_end(0) - 62, ot(0)), "duel text cursor/tag outside render half");
}

// Both cursors are four bytes short of the 56 and 280 needed, yet still aligned, so they get past
// the cursor check and fail on room.
TEST_F(FieldSpriteTextDeathTest, TooLittleRoomStopsTheField) {
    EXPECT_DEATH(quad(arena_end(0) - 52, ot(0)), "duel text primitive arena exhausted");
    EXPECT_DEATH(quad(arena_end(0) - 276, ot(0), 0x80), "duel text primitive arena exhausted");
}

// Half 0 owns base to base + 512 and half 1 the rest up to top. A quad may end exactly at top, but
// half 0 may not run on into half 1's buffer even though the memory is there. The 8 spare bytes in
// area allow its start to be rounded up.
TEST_F(FieldSpriteTextDeathTest, TheWorkspaceBufferOfTheHalfCountsAsItsArena) {
    std::vector<std::uint8_t> area(2 * 512 + 8);
    const auto aligned = (reinterpret_cast<std::uintptr_t>(area.data()) + 7) & ~std::uintptr_t{7};
    std::uint8_t* base = reinterpret_cast<std::uint8_t*>(aligned);
    FieldWorkspace* w = field_workspace();
    w->primitive_buffers[0] = base;
    w->primitive_buffers[1] = base + 512;
    w->top = base + 1024;
    EXPECT_EQ(quad(base + 1024 - 56, ot(1)), base + 1024);
    EXPECT_DEATH(quad(base + 512 - 52, ot(0)), "duel text primitive arena exhausted");
    EXPECT_DEATH(quad(base + 100, ot(1)), "duel text cursor/tag outside render half");
    // The workspace must not keep pointers into area, which is freed when the test ends.
    w->primitive_buffers[0] = w->primitive_buffers[1] = nullptr;
    w->top = nullptr;
}

}  // namespace
