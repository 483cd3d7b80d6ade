// The model renderer on synthetic packs: the packet each face kind makes, back faces, the blend
// packets, the z divisor, colour scaling and packs whose offsets, counts or indices are bad.
#include <cstring>
#include <functional>

#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_models.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"

namespace {

using namespace wmap_test;

// Front packets are read from entry 20 and the back ones from 20 + 4 = 24, both inside the table
// of 179 entries that start_frame clears.
constexpr int k_ot = 20;

// Each corner gets its own uv and red value, so a packet word shows which corner it came from:
// corner 3 has uv (13, 23) and red 67.
WmapFaceAttributes attributes(void) {
    WmapFaceAttributes a{};
    for (int i = 0; i < 4; ++i) {
        a.uv[i] = static_cast<std::uint16_t>((10 + i) | (20 + i) << 8);
        a.colors[i] = {static_cast<std::uint8_t>(64 + i), 128, 255, 0};
    }
    return a;
}

// A front-facing square (clockwise on screen, y down) at depth `z`; faces use its corners 0-3.
ModelSpec square(std::uint8_t code, std::int16_t z = 0, std::uint8_t semi = 0) {
    ModelSpec model;
    model.vertices = {{0, 0, z, 0}, {100, 0, z, 0}, {0, 100, z, 0}, {100, 100, z, 0}};
    model.faces = {{code, semi, {0, 1, 2, 3}, attributes()}};
    return model;
}

// A view into the packet buffer that owns nothing; drawing after the next start_frame writes over
// the words it points at.
struct Word {
    const std::uint32_t* at;
    std::uint32_t operator[](int i) const { return at[i]; }
};
// Skips the 16-byte packet header, so word 0 is the first colour with the face code in its top
// byte.
Word words(const P_TAG* tag) { return Word{reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(tag) + 16)}; }
std::uint8_t code_of(const P_TAG* tag) { return tag->code; }

class WmapModelTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        std::memset(g_wmap_load_buffer, 0, wmap_load_buffer_bytes);
        flat_camera();
        start_frame();
    }
    void TearDown() override {
        // Frame 0 stops being current before the base class cleans up, so nothing after this test
        // draws into it through a leftover pointer.
        g_wmap_current_frame = nullptr;
        WmapTest::TearDown();
    }
    // Both read the live table of frame 0, so they show only what was linked since the last
    // start_frame.
    std::vector<const P_TAG*> front() { return entry_packets(g_wmap_frames[0], k_ot); }
    std::vector<const P_TAG*> back() { return entry_packets(g_wmap_frames[0], k_ot + 4); }
};

// Two sizes are checked for each kind. The native one is the 16-byte header plus the words,
// rounded up to 8: code 0x24 has 7 words, 16 + 28 = 44, so 48. The console one is a 4-byte tag
// plus the words: 4 + 28 = 32.
TEST_F(WmapModelTest, EachFaceKindMakesItsPrimitive) {
    struct Case {
        std::uint8_t code, semi;
        std::int32_t blend, scale;
        std::uint8_t drawn_code;
        u_long len;
        std::size_t native;
        std::int32_t console;
    };
    // Bit 0x02 of the drawn code means semi-transparent. Untextured faces get it from a blend of 0
    // or more, textured ones from their own semi flag: 0x2C with semi 0 stays 0x2C under blend 0.
    // A scale with bit 0x10000 set keeps a flagged textured face opaque, as 0x10080 does.
    const Case cases[] = {
        {0x20, 0, 0, 128, 0x22, 4, 32, 20},      {0x20, 0, -1, 128, 0x20, 4, 32, 20},
        {0x24, 1, 0, 128, 0x26, 7, 48, 32},      {0x24, 1, 0, 0x10080, 0x24, 7, 48, 32},
        {0x28, 0, 1, 128, 0x2A, 5, 40, 24},      {0x2C, 0, 0, 128, 0x2C, 9, 56, 40},
        {0x30, 0, 0, 128, 0x32, 6, 40, 28},      {0x34, 1, -1, 128, 0x36, 9, 56, 40},
        {0x38, 0, 2, 128, 0x3A, 8, 48, 36},      {0x3C, 0, -1, 128, 0x3C, 12, 64, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.code) << " blend " << c.blend);
        // Rewinds the packet cursor and the byte count, without which the address and size checks
        // below would hold for the first case only.
        start_frame();
        const std::uint8_t* pack = write_pack({square(c.code, 0, c.semi)});
        wmap_draw_model(pack, 0, k_ot, 0x1234, 0x5678, c.blend, c.scale, 0, 0, -1);
        const auto faces = front();
        const std::size_t blend_packets = c.blend < 0 ? 0 : 1;
        ASSERT_EQ(faces.size(), 1 + blend_packets);
        const P_TAG* face = faces.back();  // linked first, so last at the head of the entry
        EXPECT_EQ(code_of(face), c.drawn_code);
        EXPECT_EQ(face->len, c.len);
        // A blend adds two packets of 32 console bytes, one in this entry and one in the back
        // entry, so 64 is counted although front() shows just one of them.
        EXPECT_EQ(g_wmap_packet_bytes, c.console + 64 * std::int32_t(blend_packets));
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(face), g_wmap_packet_buffer_0);
        if (blend_packets) EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(faces[0]), g_wmap_packet_buffer_0 + c.native);
    }
}

// The offsets 5 and -3 are added after projection, so corner (0, 0) lands at (160 + 5, 120 - 3) =
// (165, 117). The palette 0x5678 rides in the upper half of the first uv word and the page 0x1234
// in that of the second.
TEST_F(WmapModelTest, TexturedWordsCarryPositionsUvPageAndPalette) {
    const std::uint8_t* pack = write_pack({square(0x2C)});
    wmap_draw_model(pack, 0, k_ot, 0x1234, 0x5678, -1, 256, 5, -3, -1);
    const auto faces = front();
    ASSERT_EQ(faces.size(), 1u);
    const Word w = words(faces[0]);
    EXPECT_EQ(w[0], 0x2C000000u | 0xFE0080u) << "(64, 128, 255) x 2 wraps to (128, 0, 254)";
    EXPECT_EQ(w[1], std::uint32_t(165 | 117 << 16));
    EXPECT_EQ(w[2], std::uint32_t(10 | 20 << 8 | 0x5678 << 16));
    EXPECT_EQ(w[3], std::uint32_t(265 | 117 << 16));
    EXPECT_EQ(w[4], std::uint32_t(11 | 21 << 8 | 0x1234 << 16));
    EXPECT_EQ(w[7], std::uint32_t(265 | 217 << 16)) << "vertex 3 by its own projection";
    EXPECT_EQ(w[8], std::uint32_t(13 | 23 << 8));
}

// Gouraud packets alternate colour and position, so the colours sit in words 0, 2, 4 and 6. Only
// word 0 carries the face code; the later ones have a zero top byte.
TEST_F(WmapModelTest, UntexturedColoursKeepTheirValueWithScaleMinusOne) {
    const std::uint8_t* pack = write_pack({square(0x38)});
    wmap_draw_model(pack, 0, k_ot, 0, 0, -1, -1, 0, 0, -1);
    const Word w = words(front()[0]);
    EXPECT_EQ(w[0], 0x38000000u | 0xFF8040u);
    EXPECT_EQ(w[2], 0xFF8041u);
    EXPECT_EQ(w[6], 0xFF8043u);
}

TEST_F(WmapModelTest, BackFacesAreSkippedOrDrawnFourEntriesFurther) {
    ModelSpec model = square(0x20);
    // Swapping two corners turns the winding round, which makes the same square a back face.
    model.faces[0].v[1] = 2, model.faces[0].v[2] = 1;  // seen from behind
    const std::uint8_t* pack = write_pack({model});

    wmap_draw_model(pack, 0, k_ot, 0, 0, 0, 128, 0, 0, -1);
    EXPECT_EQ(front().size(), 1u) << "only the blend packet";
    EXPECT_EQ(back().size(), 1u);
    EXPECT_EQ(code_of(back()[0]), 0x24);

    start_frame();
    // The 0x1000 bit asks for back faces to be drawn, and the low bits still give blend mode 1.
    wmap_draw_model(pack, 0, k_ot, 0, 0, 0x1001, 128, 0, 0, -1);
    ASSERT_EQ(back().size(), 2u);
    EXPECT_EQ(code_of(back()[1]), 0x22) << "drawn semi-transparent";
    EXPECT_EQ(code_of(back()[0]), 0x24) << "the blend packet is drawn first";
    // The page word holds the blend mode from bit 5 up, above page 12: mode 1 gives 32 + 12 = 44,
    // so the 0x1000 flag must not leak into it.
    EXPECT_EQ(words(back()[0])[4] >> 16, 1u * 32 + 12);
}

// The blend packet is a textured triangle with all three corners at (400, 0), so it has no area
// and paints nothing. It is there for its page word, which sets the blend mode for untextured
// faces, as they have no page of their own. Mode 3 gives 3 * 32 + 12 = 108.
TEST_F(WmapModelTest, BlendPacketsAloneForAnEmptyModelAndNoneForOpaque) {
    ModelSpec empty;
    empty.vertices = {{0, 0, 0, 0}};
    const std::uint8_t* pack = write_pack({empty, square(0x20)});
    wmap_draw_model(pack, 0, k_ot, 0, 0, 3, 128, 0, 0, -1);
    ASSERT_EQ(front().size(), 1u);
    ASSERT_EQ(back().size(), 1u);
    const Word w = words(front()[0]);
    EXPECT_EQ(w[0], 0x24000000u);
    EXPECT_EQ(w[1], 400u);
    EXPECT_EQ(w[3], 400u);
    EXPECT_EQ(w[5], 400u);
    EXPECT_EQ(w[4] >> 16, 3u * 32 + 12);
    EXPECT_EQ(g_wmap_packet_bytes, 64);

    start_frame();
    wmap_draw_model(pack, 1, k_ot, 0, 0, -1, 128, 0, 0, -1);
    EXPECT_EQ(front().size(), 1u);
    EXPECT_EQ(code_of(front()[0]), 0x20);
    EXPECT_TRUE(back().empty());
}

// 0x22 is 0x20 with the semi-transparent bit already set, which is not a code a pack may use. The
// good face after it must still be drawn, so skipping has to step over the bad face and not end
// the model.
TEST_F(WmapModelTest, UnknownFaceCodesAreSkipped) {
    ModelSpec model = square(0x22);
    model.faces.push_back({0x28, 0, {0, 1, 2, 3}, attributes()});
    wmap_draw_model(write_pack({model}), 0, k_ot, 0, 0, -1, 128, 0, 0, -1);
    ASSERT_EQ(front().size(), 1u);
    EXPECT_EQ(code_of(front()[0]), 0x28);
}

// The divisor 4 turns depth 1000 into 250 before projection. The flat untextured kinds 0x20 and
// 0x28 and the gouraud quad 0x38 must ignore it.
TEST_F(WmapModelTest, ZDivisorFlattensTexturedKindsAndTheGouraudTriangleOnly) {
    for (std::uint8_t code : {0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38, 0x3C}) {
        SCOPED_TRACE(int(code));
        const std::uint8_t* pack = write_pack({square(code, 1000)});
        start_frame();
        wmap_draw_model(pack, 0, k_ot, 0, 0, -1, 128, 0, 0, 4);
        const bool divided = code == 0x24 || code == 0x2C || code == 0x30 || code == 0x34 || code == 0x3C;
        const bool gouraud = code >= 0x30;
        const bool textured = code & 0x04;
        // Finds the position of vertex 1 in any layout: word 2 in a flat face, one later for the
        // uv of vertex 0 and one later again for the colour of vertex 1, so word 4 for 0x34 and
        // 0x3C.
        const std::uint32_t second = words(front()[0])[2 + (textured ? 1 : 0) + (gouraud ? 1 : 0)];  // vertex 1
        const int x = static_cast<std::int16_t>(second & 0xFFFF);
        // Vertex 1 (100, 0) at depth 1000 + z: z 1000 gives 160 + 50, z 250 gives 160 + 80.
        EXPECT_NEAR(x, divided ? 240 : 210, 1);
    }
    const std::uint8_t* pack = write_pack({square(0x2C, 1000)});
    start_frame();
    wmap_draw_model(pack, 0, k_ot, 0, 0, -1, 128, 0, 0, 0);
    EXPECT_NEAR(static_cast<std::int16_t>(words(front()[0])[3] & 0xFFFF), 210, 1) << "divisor 0 counts as 1";
}

// The model starts at byte 8 with two 16-bit counts, vertices then faces, so bytes 10 and 11 spoil
// the face count. The vertices start at byte 12 and the face at 44, with its four 16-bit indices
// from byte 46.
TEST_F(WmapModelTest, BadPacksAreSkippedWithoutReadingPastThem) {
    struct Case {
        const char* what;
        int model;
        std::function<void(std::uint8_t*)> spoil;
    };
    // The pack: count, one offset (8), then the model: 4 vertices (32 bytes), one face, its attributes.
    const Case cases[] = {
        {"model past the count", 1, [](std::uint8_t*) {}},
        {"negative model", -1, [](std::uint8_t*) {}},
        {"offset past the pack", 0, [](std::uint8_t* p) { p[4] = 0x00, p[5] = 0x10; }},
        {"negative offset", 0, [](std::uint8_t* p) { p[7] = 0x80; }},
        {"negative face count", 0, [](std::uint8_t* p) { p[11] = 0x80; }},
        {"faces past the pack", 0, [](std::uint8_t* p) { p[10] = 2; }},
        {"vertex index past the vertices", 0, [](std::uint8_t* p) { p[12 + 32 + 2 + 6] = 4; }},
        {"negative vertex index", 0, [](std::uint8_t* p) { p[12 + 32 + 2 + 1] = 0xFF; }},
        {"huge model count", 3, [](std::uint8_t* p) { p[3] = 0x7F; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 78 bytes end exactly where the load buffer does, so a read past the pack also leaves
        // the buffer. The pack is written anew for each case because spoil edits it in place.
        std::uint8_t* pack = write_pack({square(0x28)}, 12 + 32 + 10 + 24);  // at the buffer's very end
        c.spoil(pack);
        start_frame();
        wmap_draw_model(pack, c.model, k_ot, 0, 0, -1, 128, 0, 0, -1);
        EXPECT_TRUE(front().empty());
    }
    start_frame();
    // With blend 0 even an empty model makes blend packets, so an empty entry here shows that a
    // null pack is refused before those are linked.
    wmap_draw_model(nullptr, 0, k_ot, 0, 0, 0, 128, 0, 0, -1);
    EXPECT_TRUE(front().empty());
}

// Each channel is multiplied by scale / 128, truncated and cut to 8 bits, with the code byte left
// alone: 255 * 64 / 128 gives 127, and 128 * 256 / 128 = 256 wraps to 0. A scale of -1 returns the
// word as it is.
TEST(WmapScaleColor, ScalesEachChannelAndWraps) {
    const std::uint32_t colour = 64 | 128 << 8 | 255u << 16 | 0x2Cu << 24;
    EXPECT_EQ(wmap_scale_color(colour, 128), colour);
    EXPECT_EQ(wmap_scale_color(colour, 256), 128 | 0 << 8 | 254u << 16 | 0x2Cu << 24);
    EXPECT_EQ(wmap_scale_color(colour, 64), 32 | 64 << 8 | 127u << 16 | 0x2Cu << 24);
    EXPECT_EQ(wmap_scale_color(colour, -1), colour);
    EXPECT_EQ(wmap_scale_color(colour, 0), 0x2Cu << 24);
}

}  // namespace
