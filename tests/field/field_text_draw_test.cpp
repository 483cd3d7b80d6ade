// The text windows' primitives: frame, lines, portrait, prompt and the transition quads.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field_text_fixture.h"

namespace {

using namespace text_test;

// One drawn packet as the tests look at it.
struct Prim {
    // For packets that are not sprites, code and packet are filled in and the rest stays 0.
    int code;
    int x, y, w, h, u, v, clut;
    const void* packet;
};

// Walks the packets in drawing order. ClearOTagR links tag1 to tag0, so the walk starts at tag1
// and ends on reaching tag0; packets linked at tag0 itself are not seen. A 16 by 16 sprite has no
// size in its packet, so the size is filled in here.
std::vector<Prim> chain(void) {
    std::vector<Prim> out;
    const auto* end = reinterpret_cast<const P_TAG*>(&tags()->tag0);
    for (auto* p = reinterpret_cast<const P_TAG*>(tags()->tag1.tag); p != end && p != nullptr;
         p = reinterpret_cast<const P_TAG*>(p->addr)) {
        Prim prim{p->code, 0, 0, 0, 0, 0, 0, 0, p};
        if (p->code == 0x65 || p->code == 0x66) {
            const auto* s = reinterpret_cast<const SPRT*>(p);
            prim = {p->code, s->x0, s->y0, s->w, s->h, s->u0, s->v0, s->clut, p};
        } else if (p->code == 0x7D) {
            const auto* s = reinterpret_cast<const SPRT_16*>(p);
            prim = {p->code, s->x0, s->y0, 16, 16, s->u0, s->v0, s->clut, p};
        }
        out.push_back(prim);
    }
    return out;
}

// Pieces are identified by their texture position. Texture-page packets carry u 0 and v 0 here, so
// without the 0xE1 test a search for (0, 0) would return them as well.
std::vector<Prim> with(const std::vector<Prim>& all, int u, int v) {
    std::vector<Prim> out;
    for (const Prim& p : all)
        if (p.u == u && p.v == v && p.code != 0xE1) out.push_back(p);
    return out;
}

std::vector<Prim> text_lines(const std::vector<Prim>& all) {
    std::vector<Prim> out;
    for (const Prim& p : all)
        if (p.clut == 0x7F13 && p.code == 0x65) out.push_back(p);
    return out;
}

class FieldTextDrawTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    FieldTextState* open(int x, int y, int width, int height, std::uint32_t flags = 0,
                         const FieldPortrait* portrait = nullptr) {
        configure(x, y, width, height, flags, portrait);
        field_text_open_fixed_window(0);
        FieldTextState* s = field_text_window(0);
        // The low three bits of flags are the window's state. Setting it to open directly skips
        // the opening transition.
        s->flags = (s->flags & ~7u) | FIELD_TEXT_OPEN;
        return s;
    }
    // Rewinds the packet cursor and clears the tags, so each draw stands alone. The packet
    // pointers in the result are good until the next draw overwrites them.
    std::vector<Prim> draw(FieldTextState* s) {
        std::uint8_t* cursor = packets();
        ClearOTagR(&tags()->tag0, 2);
        field_text_build_window_packets(s, &cursor, tags());
        return chain();
    }
};

// The piece at (72, 240) is 8 wide and ends the frame, so its x + 8 - 20 is the outer width: 100
// plus two borders of 8, or 56 more with a portrait. The text moves right by the same 56, from 28
// to 84.
TEST_F(FieldTextDrawTest, ALeftPortraitWidensTheFrameAndMovesTheText) {
    static FieldPortrait portrait{};
    const auto plain = draw(open(20, 30, 100, 48));
    reset();
    const auto framed = draw(open(20, 30, 100, 48, 0, &portrait));
    const int right_plain = with(plain, 72, 240).at(0).x, right_framed = with(framed, 72, 240).at(0).x;
    EXPECT_EQ(right_plain + 8 - 20, 100 + 16);
    EXPECT_EQ(right_framed + 8 - 20, 100 + 72);
    EXPECT_EQ(text_lines(plain).at(0).x, 28);
    EXPECT_EQ(text_lines(framed).at(0).x, 28 + 56);
    // The portrait and its shadow beside the text, in slot 0's texture and palette.
    const auto pictures = with(framed, 208, 16);
    ASSERT_EQ(pictures.size(), 2u);
    // The shadow comes first, semi-transparent and two pixels lower, at y 40 against 38, so the
    // portrait is drawn over it.
    EXPECT_EQ(pictures[0].code, 0x66);
    EXPECT_EQ(pictures[0].x, 30);
    EXPECT_EQ(pictures[0].y, 30 + 24 - 14);
    EXPECT_EQ(pictures[1].code, 0x65);
    EXPECT_EQ(pictures[1].clut, 0x7E93);
    EXPECT_EQ(pictures[1].y, 30 + 24 - 16);
}

// A width of 100 gives pieces of 64 and 36, and a height of 40 gives 32 and 8. The background at
// (160, 224) is cut both ways, which makes 2 * 2 = 4 pieces.
TEST_F(FieldTextDrawTest, TheFrameIsCutIntoPiecesOf64And32) {
    const auto all = draw(open(0, 0, 100, 40));
    EXPECT_EQ(all.front().code, 0xE1) << "a texture page first";
    EXPECT_EQ(with(all, 8, 240).size(), 2u) << "top edge 64 + 36";
    EXPECT_EQ(with(all, 8, 240)[1].w, 36);
    EXPECT_EQ(with(all, 224, 224).size(), 2u) << "left side 32 + 8 rows";
    EXPECT_EQ(with(all, 224, 224)[1].h, 8);
    EXPECT_EQ(with(all, 160, 224).size(), 4u);
    EXPECT_EQ(with(all, 72, 248).at(0).y, 48) << "bottom row at height + 8";
}

// Lines are 16 pixels apart, so a height of 40 has room for two and 48 for three. Each line's text
// sits 100 pixels further along the raster: the third starts at u 200, gets 56 pixels up to 256,
// and continues at u 0 one band lower, drawn at x 8 + 56.
TEST_F(FieldTextDrawTest, AWindowOfHeight40DrawsTwoLines) {
    const auto lines = text_lines(draw(open(0, 0, 100, 40)));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].u, 0);
    EXPECT_EQ(lines[0].v, 128);
    EXPECT_EQ(lines[1].u, 100);
    EXPECT_EQ(lines[1].y, 24);
    reset();
    const auto three = text_lines(draw(open(0, 0, 100, 48)));
    ASSERT_EQ(three.size(), 4u) << "the third line is cut at the band's end";
    EXPECT_EQ(three[2].w, 56);
    EXPECT_EQ(three[3].u, 0);
    EXPECT_EQ(three[3].v, 140);
    EXPECT_EQ(three[3].x, 8 + 56);
}

// The rise is 16 minus scroll_timer. The first line stays at y 8 and loses rows from its top: at a
// rise of 4 it is 8 high and reads from v 132. At 12 all its rows are gone and no sprite is
// emitted for it.
TEST_F(FieldTextDrawTest, DuringAScrollTheLinesRiseFourPixelsAFrame) {
    FieldTextState* s = open(0, 0, 100, 32);
    const int rises[] = {0, 4, 8, 12};
    for (int i = 0; i < 4; ++i) {
        s->scroll_timer = static_cast<std::uint8_t>(16 - 4 * i);
        const auto lines = text_lines(draw(s));
        SCOPED_TRACE(rises[i]);
        if (rises[i] >= 12) {
            ASSERT_EQ(lines.size(), 1u) << "the first line is gone";
            EXPECT_EQ(lines[0].y, 24 - 12);
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].y, 8);
        EXPECT_EQ(lines[0].h, 12 - rises[i]);
        EXPECT_EQ(lines[0].v, 128 + rises[i]);
        EXPECT_EQ(lines[1].y, 24 - rises[i]);
    }
}

// Frame 0 is a bar 4 high, drawn in 15 pixels at both ends. From frame 1 the quad has the full
// outer width, 20 to 136, and its height grows through 14, 26 and 36 to 48, the window's 32 plus
// two borders, about the middle row 54.
TEST_F(FieldTextDrawTest, TransitionQuadsGrowFromAThinBar) {
    FieldTextState* s = open(20, 30, 100, 32);
    const FieldTextQuad expected[5] = {
        {35, 52, 121, 52, 35, 56, 121, 56},  {20, 47, 136, 47, 20, 61, 136, 61}, {20, 41, 136, 41, 20, 67, 136, 67},
        {20, 36, 136, 36, 20, 72, 136, 72},  {20, 30, 136, 30, 20, 78, 136, 78},
    };
    for (int f = 0; f < 5; ++f) {
        FieldTextQuad q;
        field_text_build_transition_quad(s, &q, f);
        EXPECT_EQ((std::vector<int>{q.x0, q.y0, q.x1, q.y1, q.x2, q.y2, q.x3, q.y3}),
                  (std::vector<int>{expected[f].x0, expected[f].y0, expected[f].x1, expected[f].y1, expected[f].x2,
                                    expected[f].y2, expected[f].x3, expected[f].y3}))
            << f;
    }
    // Anchored at its own centre (screen y counted from the bottom), it opens the same way.
    reset();
    FieldTextState* anchored = open(20, 30, 100, 32, 0, nullptr);
    anchored->flags |= FIELD_TEXT_ANCHORED;
    anchored->transition_anchor_x = 78;
    anchored->transition_anchor_y = 224 - 54;
    for (int f = 0; f < 5; ++f) {
        FieldTextQuad a, b;
        field_text_build_transition_quad(anchored, &a, f);
        field_text_build_transition_quad(s, &b, f);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << f;
    }
}

// Rendering is also what advances the transition, so all four frames have to be rendered although
// just frame 2 is examined. The state must still be opening before the fourth render and open
// after it.
TEST_F(FieldTextDrawTest, TheStretchedWindowFillsItsQuadAndOpensInFourFrames) {
    FieldTextState* s = open(20, 30, 100, 32);
    s->flags = (s->flags & ~7u) | FIELD_TEXT_OPENING;
    s->transition_frame = 0;
    FieldTextQuad q;
    field_text_build_transition_quad(s, &q, 2);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(s->flags & 7, FIELD_TEXT_OPENING) << frame;
        std::uint8_t* cursor = packets();
        ClearOTagR(&tags()->tag0, 2);
        field_text_render_window(s, &cursor, tags());
        if (frame != 2) continue;
        const auto* first = static_cast<const POLY_FT4*>(chain().front().packet);
        EXPECT_EQ(first->code, 0x2D);
        EXPECT_EQ(first->x0, q.x0);
        EXPECT_EQ(first->y0, q.y0);
        EXPECT_EQ(first->u0, 0);
        EXPECT_EQ(first->v0, 240);
    }
    EXPECT_EQ(s->flags & 7, FIELD_TEXT_OPEN);
}

TEST_F(FieldTextDrawTest, TheChoiceCursorStepsThroughItsColumnsEveryFourFrames) {
    configure(0, 0, 100, 48);
    // The literal is split because A and B are hex digits: written together, "\x07A" would be read
    // as one longer escape.
    FieldTextState* s = open_ready(0, "Q\x01\x07" "A\x01\x07" "B");
    frames(1);
    ASSERT_EQ(s->flow_code, FIELD_TEXT_FLOW_CHOICE);
    std::vector<int> columns;
    // Sampling every fourth frame shows the columns going 96, 112, 128 and back, so the cycle
    // repeats after 16 frames while the cursor stays in place. If no cursor is drawn, the empty
    // Prim gives u 0 and the checks fail.
    for (int step = 0; step < 5; ++step) {
        const auto cursor = [] {
            for (const Prim& p : chain())
                if (p.code == 0x7D) return p;
            return Prim{};
        }();
        columns.push_back(cursor.u);
        EXPECT_EQ(cursor.x, 14);
        EXPECT_EQ(cursor.y, 16);
        frames(4);
    }
    EXPECT_EQ(columns, (std::vector<int>{96, 112, 128, 112, 96}));
}

// The prompt's x is the window's x plus half its inner width, 10 + 50, and its y is 6 below the
// inner height, 20 + 32 + 6 = 58. Flow code and prompt frame are set by hand, so no message has to
// be played to its end.
TEST_F(FieldTextDrawTest, ThePromptBlinksBelowTheText) {
    FieldTextState* s = open(10, 20, 100, 32);
    s->flow_code = FIELD_TEXT_FLOW_END;
    s->prompt_frame = 1;
    const auto prompt = with(draw(s), 240, 232);
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_EQ(prompt[0].x, 10 + 50);
    EXPECT_EQ(prompt[0].y, 20 + 32 + 6);
    EXPECT_EQ(prompt[0].clut, 0x7F93);
}

}  // namespace
