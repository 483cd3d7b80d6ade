// The menu windows: claiming, the zoom, the blink, the pad-driven scroll with its arrows and the
// frame's pieces.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "field_text_fixture.h"
#include "main/render_buffers.h"
#include "overlays/field/field_world.h"
#include "overlays/field/text/field_menu_windows.h"

namespace {

// A sprite or tile flattened for comparison. Tiles have no texture, so `u` carries their red
// value, and `v` and `clut` are 0.
struct Prim {
    int code, x, y, w, h, u, v, clut;
};

struct CallbackArgs {
    int x, y, height;
};
// The draw callback is a plain function without room for test state, so its arguments are
// collected here and cleared in SetUp.
std::vector<CallbackArgs> s_calls;

// Returning the cursor unchanged means the content adds no primitives. Everything a draw collects
// therefore belongs to the frame, its shade or the arrows.
std::uint8_t* record_content(OT_TYPE*, std::uint8_t* cursor, std::int32_t x, std::int32_t y, std::int32_t height,
                             FieldMenuElement*) {
    s_calls.push_back({x, y, height});
    return cursor;
}

// Each test gets zeroed elements, no pad input and frame counter 0. It opens an element, draws
// frames, then compares the linked primitives and the element's packed fields.
class FieldMenuWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        text_test::reset();
        half_ = std::make_unique<FieldRenderHalf>();
        half_->draw_env.clip.y = 8;
        half_->display_rect.y = 77;
        std::memset(g_field_menu_elements, 0, sizeof(FieldMenuElement) * FIELD_MENU_ELEMENTS);
        g_field_menu_frame_style = 0;
        g_pad_input = 0;
        g_frame_counter = 0;
        s_calls.clear();
    }

    // Claims first and fills in afterwards, because a claim resets the state, the blink and the
    // scroll fields. Fields are unpacked, changed and packed again as a whole.
    FieldMenuElement* open(int x, int y, int w, int h, std::uint32_t state, std::uint32_t step) {
        FieldMenuElement* e = field_claim_menu_element();
        FieldMenuFields f = field_menu_fields(*e);
        f.state = state;
        f.step = step;
        f.x = x, f.y = y, f.width = w, f.height = h;
        field_menu_set_fields(*e, f);
        e->draw = record_content;
        return e;
    }

    // One call is one frame: it also advances the zoom, the scroll and the pad handling. The arena
    // is reused from its start each time, so the primitives are copied out before they are
    // overwritten.
    std::vector<Prim> draw() {
        // With a single table entry, all primitives hang on one chain, which the loop follows to
        // the end mark.
        ClearOTagR(half_->ordering_table, 1);
        half_->primitive_cursor = half_->primitive_arena;
        field_draw_menu_elements(half_.get());
        std::vector<Prim> out;
        for (u_long p = half_->ordering_table[0].tag; p != RUZE_OT_END && p != 0;
             p = reinterpret_cast<const P_TAG*>(p)->addr) {
            const auto* tag = reinterpret_cast<const P_TAG*>(p);
            // The low two bits of a GPU code switch blending and texture shading. Masking them
            // accepts 0x64 to 0x67 as sprites and 0x60 to 0x63 as tiles; other packets are passed
            // over.
            if ((tag->code & 0xFC) == 0x64) {
                const auto* s = reinterpret_cast<const SPRT*>(tag);
                out.push_back({tag->code, s->x0, s->y0, s->w, s->h, s->u0, s->v0, s->clut});
            } else if ((tag->code & 0xFC) == 0x60) {
                const auto* t = reinterpret_cast<const TILE*>(tag);
                out.push_back({tag->code, t->x0, t->y0, t->w, t->h, t->r0, 0, 0});
            }
        }
        return out;
    }

    // Compares the full code, so 0x62 finds blended tiles but not opaque ones.
    static std::vector<Prim> with_code(const std::vector<Prim>& all, int code) {
        std::vector<Prim> out;
        for (const Prim& p : all)
            if (p.code == code) out.push_back(p);
        return out;
    }
    // The frame's side pieces share row 232 and height 16 with the arrows, so the column has to
    // tell them apart: 72 is up, 80 is down, and the sides use 64 and 88.
    static int arrows(const std::vector<Prim>& all, int u) {
        int n = 0;
        for (const Prim& p : all) n += p.code == 0x64 && p.u == u && p.v == 232 && p.h == 16;
        return n;
    }

    std::unique_ptr<FieldRenderHalf> half_;
};

TEST_F(FieldMenuWindowsTest, ANinthClaimReturnsElementZeroUntouchedAndNotesIt) {
    for (int i = 0; i < FIELD_MENU_ELEMENTS; ++i) EXPECT_EQ(field_claim_menu_element(), &g_field_menu_elements[i]);
    // Marks in the upper attribute bits and in the scroll would be lost if the extra claim cleared
    // the element again.
    g_field_menu_elements[0].attr |= 0x5A5A0000;
    g_field_menu_elements[0].scroll = 9;
    const FieldMenuElement before = g_field_menu_elements[0];
    EXPECT_EQ(g_game_diagnostic_status, 0);
    EXPECT_EQ(field_claim_menu_element(), &g_field_menu_elements[0]);
    EXPECT_EQ(std::memcmp(&before, &g_field_menu_elements[0], sizeof before), 0);
    // The status is a signed 16-bit value, so the constant needs the cast to compare equal.
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
}

TEST_F(FieldMenuWindowsTest, AClaimKeepsTheCallersPlaceAndClearsTheRest) {
    FieldMenuElement& e = g_field_menu_elements[0];
    // The low three bits stay 0, which leaves the element free to be claimed. The x of 40 from bit
    // 7 up has to survive, while the blink, scroll mode and content height packed in the size are
    // cleared.
    e.attr = (40u << 7) | (3u << 3);
    e.size = (1u << 9) | (1u << 10) | (100u << 16);
    e.scroll = e.scroll_target = e.scroll_ticks = 5;
    field_claim_menu_element();
    const FieldMenuFields f = field_menu_fields(e);
    EXPECT_EQ((std::vector<int>{static_cast<int>(f.state), f.x, f.blink, static_cast<int>(f.scroll_mode),
                                f.content_height, e.scroll, e.scroll_target, e.scroll_ticks}),
              (std::vector<int>{1, 40, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FieldMenuWindowsTest, HalfwayOpenTheFrameIsHalfSizeAndCentred) {
    FieldMenuElement* e = open(100, 50, 100, 64, FIELD_MENU_OPENING, 4);
    const std::vector<Prim> all = draw();
    const std::vector<Prim> shade = with_code(all, 0x62);
    ASSERT_EQ(shade.size(), 1u);
    // Step 4 of 8 halves 100 by 64 to 50 by 32. Centring adds half of what is missing: 100 + 25 =
    // 125 and 50 + 16 = 66.
    EXPECT_EQ((std::vector<int>{shade[0].x, shade[0].y, shade[0].w, shade[0].h, shade[0].u}),
              (std::vector<int>{125, 66, 50, 32, 0x30}));
    ASSERT_EQ(s_calls.size(), 1u);
    // The callback receives the offset inside the window, 25 and 16, not the screen position,
    // along with the current height.
    EXPECT_EQ((std::vector<int>{s_calls[0].x, s_calls[0].y, s_calls[0].height}), (std::vector<int>{25, 16, 32}));
    // The frame is drawn with the present step, which moves on afterwards.
    EXPECT_EQ(field_menu_fields(*e).step, 5u);
    EXPECT_EQ(half_->display_rect.y, 77);
}

TEST_F(FieldMenuWindowsTest, TheZoomOpensInEightStepsAndClosesBackToFree) {
    FieldMenuElement* e = open(0, 0, 64, 32, FIELD_MENU_OPENING, 0);
    EXPECT_TRUE(field_menu_elements_animating());
    for (int i = 0; i < 8; ++i) draw();
    EXPECT_EQ(field_menu_fields(*e).state, FIELD_MENU_OPEN);
    EXPECT_FALSE(field_menu_elements_animating());
    // Closing starts at step 8 and counts down, so the element stays in use for eight more draws
    // before it is free.
    field_close_menu_elements();
    EXPECT_EQ(field_menu_fields(*e).step, 8u);
    EXPECT_TRUE(field_menu_elements_animating());
    for (int i = 0; i < 8; ++i) draw();
    EXPECT_EQ(field_menu_fields(*e).state, FIELD_MENU_FREE);
    EXPECT_TRUE(draw().empty());
}

TEST_F(FieldMenuWindowsTest, DownScrollsBySixteenToTheContentsEndAndTheArrowGoes) {
    FieldMenuElement* e = open(40, 40, 120, 48, FIELD_MENU_OPEN, 8);
    FieldMenuFields f = field_menu_fields(*e);
    f.scroll_mode = 1;
    // Content of 100 in a window of 48 leaves 52 to scroll. The held button moves the target by 16
    // up to 48, and the next 64 is cut to 52.
    f.content_height = 100;
    field_menu_set_fields(*e, f);
    g_pad_input = 0x4000;
    std::vector<int> targets;
    // Thirty frames bound the loop in case the scroll does not arrive. The down arrow is still
    // expected in the frame that reaches 52, since it vanishes with the next draw.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(arrows(draw(), 80), 1);
        if (targets.empty() || targets.back() != e->scroll_target) targets.push_back(e->scroll_target);
        if (e->scroll == 52) break;
    }
    EXPECT_EQ(targets, (std::vector<int>{16, 32, 48, 52}));
    EXPECT_EQ(e->scroll, 52);
    const std::vector<Prim> after = draw();
    EXPECT_EQ(arrows(after, 80), 0);  // no down arrow at the end
    EXPECT_EQ(arrows(after, 72), 1);  // an up arrow
    // One sound for each of the four target changes, and none for the frames in between.
    EXPECT_EQ(text_test::recorder().sounds, (std::vector<int>{125, 125, 125, 125}));
    g_pad_input = 0x1000;
    draw();
    // Going up subtracts 16 from 52 and does not return to a multiple of 16.
    EXPECT_EQ(e->scroll_target, 36);
}

TEST_F(FieldMenuWindowsTest, ABlinkingFramePulsesFourPixelsEveryFourFrames) {
    FieldMenuElement* e = open(60, 60, 80, 40, FIELD_MENU_OPEN, 8);
    FieldMenuFields f = field_menu_fields(*e);
    f.blink = true;
    field_menu_set_fields(*e, f);
    std::vector<int> widths;
    for (std::uint32_t frame = 0; frame < 12; ++frame) {
        g_frame_counter = frame;
        widths.push_back(with_code(draw(), 0x62).at(0).w);
    }
    // Bit 2 of the frame counter switches the pulse: clear in frames 0 to 3 and 8 to 11, set in 4
    // to 7.
    EXPECT_EQ(widths, (std::vector<int>{84, 84, 84, 84, 80, 80, 80, 80, 84, 84, 84, 84}));
    g_frame_counter = 0;
    // The four extra pixels are split over both sides, so x moves from 60 to 58.
    EXPECT_EQ(with_code(draw(), 0x62).at(0).x, 58);
}

TEST_F(FieldMenuWindowsTest, TheFramesPiecesAndTheStyleShift) {
    // The style shifts the texture column by its own value, and style 32 takes the palette one row
    // further down: 0x7D10 is 0x7CD0 plus 64.
    for (std::uint32_t style : {0u, 32u}) {
        g_field_menu_frame_style = style;
        ClearOTagR(half_->ordering_table, 1);
        field_draw_menu_frame(half_->primitive_arena, half_->ordering_table, 10, 20, 40, 24, 0, 1);
        std::vector<Prim> pieces;
        Prim shade{};
        for (u_long p = half_->ordering_table[0].tag; p != RUZE_OT_END && p != 0;
             p = reinterpret_cast<const P_TAG*>(p)->addr) {
            const auto* tag = reinterpret_cast<const P_TAG*>(p);
            const auto* s = reinterpret_cast<const SPRT*>(tag);
            if (tag->code == 0x64) pieces.push_back({tag->code, s->x0, s->y0, s->w, s->h, s->u0, s->v0, s->clut});
            if (tag->code == 0x62) shade.u = reinterpret_cast<const TILE*>(tag)->r0;
        }
        const int s = static_cast<int>(style);
        const std::uint16_t clut = style == 0 ? 0x7CD0 : 0x7D10;
        // Four corners, two 16-pixel pieces of each of the 32-pixel edges and one 16-pixel side piece.
        ASSERT_EQ(pieces.size(), 4u + 4u + 2u);
        const auto has = [&](int x, int y, int w, int h, int u, int v) {
            for (const Prim& p : pieces)
                if (p.x == x && p.y == y && p.w == w && p.h == h && p.u == u && p.v == v && p.clut == clut) return true;
            return false;
        };
        // Corners are 8 pixels wide and centred on the frame's edge: 10 - 4 = 6 and 20 - 4 = 16.
        // On the far side 10 + 40 - 4 = 46 and 20 + 24 - 4 = 40. This leaves 14 to 46 for the top
        // and bottom pieces, the second of which starts at 30.
        EXPECT_TRUE(has(6, 16, 8, 8, s + 64, 224));
        EXPECT_TRUE(has(46, 40, 8, 8, s + 88, 248));
        EXPECT_TRUE(has(30, 16, 16, 8, s + 72, 224));
        EXPECT_TRUE(has(6, 24, 8, 16, s + 64, 232));
        EXPECT_TRUE(has(46, 24, 8, 16, s + 88, 232));
        EXPECT_EQ(shade.u, 0xA0);
    }
}

}  // namespace
