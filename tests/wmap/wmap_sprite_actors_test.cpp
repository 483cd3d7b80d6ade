// Sprite actors on synthetic banks: frame stepping, the shade step and brightness, the corners of
// scaled and turned parts, and banks whose offsets, sequences or palettes are out of range.
#include <cstring>
#include <functional>

#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"

namespace {

using namespace wmap_test;

// Builds small sprite banks in memory, steps an actor through them and inspects the textured quads
// that reach the frame's packet list. The step helper picks a sequence and lets the runtime choose
// a frame, which leaves the actor pointing at that frame's part list; the draw helper then turns
// those parts into quads, so a step has to come before a draw. Actor, slot, texture table and
// scale table are shared state that the fixture resets before each test. Expected positions,
// colours and byte counts are worked out by hand from those reset values.
WmapSpritePart part(std::uint8_t x, std::uint8_t y, std::uint8_t w, std::uint8_t h, std::int8_t flags = 0) {
    WmapSpritePart p{};
    p.x = x, p.y = y, p.u = 16, p.v = 8, p.width = w, p.height = h, p.flags = flags;
    return p;
}

// Holds one actor and its animation slot, with neutral settings so that a test changes only the
// value it is about.
class WmapSpriteActorTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        std::memset(g_wmap_load_buffer, 0, wmap_load_buffer_bytes);
        for (int i = 0; i < 48; ++i) {
            g_wmap_sprite_textures[i] = WmapTextureInfo{};
            g_wmap_sprite_textures[i].tpage_x = static_cast<std::uint16_t>(0x100 + i);
            // Each page and palette value encodes its own index, so a wrong lookup shows in the
            // result: 0x103 can only be texture 3, and 0x7023 only palette 3 of texture 2.
            for (int c = 0; c < 8; ++c) g_wmap_sprite_textures[i].clut[c] = static_cast<std::uint16_t>(0x7000 + 16 * i + c);
        }
        // 256 is a scale of one, so corners stay unscaled unless a test overrides an entry.
        for (auto& row : g_wmap_land_quad_scales)
            for (WmapQuadScale& s : row) s = {256, 256, 256, 256, 256, 256, 256, 256};
        actor = WmapSpriteActor{};
        // No tested sequence with frames has number -1, so the first step counts as a change of
        // sequence and starts at the first record.
        actor.previous_sequence = -1;
        actor.shade = actor.target_shade = 128;
        actor.scale_index = 15;
        start_frame();
    }
    void TearDown() override {
        g_wmap_current_frame = nullptr;
        WmapTest::TearDown();
    }
    std::int32_t step(int sequence) {
        actor.sequence = static_cast<std::int16_t>(sequence);
        return wmap_step_actor_animation(&actor, &slot);
    }
    // Starts a new frame on each call, so the result and the byte count cover this draw alone. The
    // position packs x in the low half and y in the high half, here (100, 50). Textures count from
    // 2, and the quads are read back from entry 7, where the draw puts them.
    std::vector<const POLY_FT4*> draw(std::int32_t variant = 0, std::uint32_t at = 100 | 50u << 16) {
        start_frame();
        wmap_draw_actor_sprite(&actor, at, 2, 7, variant);
        std::vector<const POLY_FT4*> quads;
        for (const P_TAG* tag : entry_packets(g_wmap_frames[0], 7)) quads.push_back(reinterpret_cast<const POLY_FT4*>(tag));
        return quads;
    }
    WmapSpriteActor actor{};
    WmapAnimationSlot slot{};
};

TEST_F(WmapSpriteActorTest, FrameRecordsHoldForTheirDurationAndLoopBack) {
    BankSpec spec;
    spec.sequences = {{{1, 1}, {2, 2}, {255, 0}}, {{3, 255}, {4, 1}}};
    spec.frames = {{part(0, 0, 8, 8)}, {part(0, 0, 8, 8)}, {part(0, 0, 8, 8)}, {part(0, 0, 8, 8)}, {part(0, 0, 8, 8)}};
    slot.data = write_bank(spec);

    // Duration 1 shows for one call; the 255 record brings back the first in the same call.
    std::vector<std::int32_t> frames;
    // A step returns the frame number when a new record begins and -1 while the current one holds.
    // Frame 1 lasts one call and frame 2 two calls, so the pattern repeats every three calls.
    for (int i = 0; i < 6; ++i) frames.push_back(step(0));
    EXPECT_EQ(frames, (std::vector<std::int32_t>{1, 2, -1, 1, 2, -1}));
    EXPECT_EQ(actor.remaining, 1);
    // The offset table has 37 two-byte entries, 32 for sequences and 5 for frames. Five records of
    // 4 bytes follow, then part lists of 13 bytes each, a count and one 12-byte part, so frame 2
    // lies two lists in.
    EXPECT_EQ(actor.frame_data, slot.data + 2 * 37 + 4 * 3 + 4 * 2 + 13 * 2) << "frame 2's part list";

    // 255 holds until the owner asks for another sequence, which starts at its first record.
    EXPECT_EQ(step(1), 3);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(step(1), -1);
    EXPECT_EQ(step(0), 1);
}

TEST_F(WmapSpriteActorTest, BadBanksAreSkippedWithoutReadingPastThem) {
    BankSpec good;
    good.sequences = {{{0, 1}, {255, 0}}};
    good.frames = {{part(0, 0, 8, 8)}};
    struct Case {
        const char* what;
        int sequence;
        std::function<void(std::uint8_t*)> spoil;
    };
    // The good bank is 87 bytes: 33 offsets (66), two records (8) and one part list (13). Offsets
    // are signed and little-endian, so 0x00, 0x80 reads as -32768. Byte 64 starts frame 0's
    // offset, byte 66 is the first record's frame number and byte 74 the part count. A count of 32
    // is within the limit but needs 385 bytes where 13 remain, so it is the bank's size that rules
    // it out.
    const Case cases[] = {
        {"sequence 32", 32, [](std::uint8_t*) {}},
        {"sequence -1", -1, [](std::uint8_t*) {}},
        {"negative offset", 0, [](std::uint8_t* b) { b[0] = 0x00, b[1] = 0x80; }},
        {"offset past the bank", 0, [](std::uint8_t* b) { b[0] = 0xF0, b[1] = 0x7F; }},
        {"frame list past the bank", 0, [](std::uint8_t* b) { b[64] = 0xF0, b[65] = 0x7F; }},
        {"only a restart record", 0, [](std::uint8_t* b) { b[66] = 255; }},
        {"parts past the bank", 0, [](std::uint8_t* b) { b[66 + 8] = 32; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At the very end of the buffer: a read past the bank would leave the buffer.
        std::uint8_t* bank = write_bank(good, 66 + 8 + 13);
        c.spoil(bank);
        slot.data = bank;
        actor.previous_sequence = -1;
        EXPECT_EQ(step(c.sequence), -1);
        EXPECT_EQ(actor.frame_data, nullptr);
        EXPECT_TRUE(draw().empty());
    }
    slot.data = nullptr;
    actor.previous_sequence = -1;
    EXPECT_EQ(step(0), -1);

    // A bank read again after the frame was taken: a count that no longer fits draws nothing.
    slot.data = write_bank(good, 66 + 8 + 13);
    actor.previous_sequence = -1;
    EXPECT_EQ(step(0), 0);
    EXPECT_EQ(draw().size(), 1u);
    // The actor's frame data points into the bank itself, so this changes the count after the step
    // accepted it. The draw has to check the size again and can't rely on the step.
    actor.frame_data[0] = 32;
    EXPECT_TRUE(draw().empty());
}

TEST_F(WmapSpriteActorTest, ShadeSetsBrightnessAndSemiTransparency) {
    BankSpec spec;
    spec.sequences = {{{0, 255}}, {{1, 255}}, {{2, 255}}, {{3, 255}}};
    WmapSpritePart blended = part(0, 0, 8, 8);
    blended.blend = 1;
    spec.frames = {{part(0, 0, 8, 8)}, {blended}, {part(0, 0, 8, 8)}, {part(0, 0, 8, 8)}};
    // A forced count replaces the real one in the bank, and -1 keeps it. Frame 2 claims no parts
    // and frame 3 claims 33, one more than the 32 a frame may have; neither draws.
    spec.forced_counts = {-1, -1, 0, 33};
    slot.data = write_bank(spec);
    struct Case {
        int sequence, shade;
        std::size_t quads;
        int brightness, code;
    };
    // Brightness peaks at shade 128. Below it the shade is used as it is, and above it the value
    // falls again: 200 gives 256 - 200 = 56. Code 0x2C is an opaque textured quad and 0x2E adds
    // the semi-transparency bit, set when the shade is not 128 or the part asks for blending.
    for (const Case& c : {Case{0, 200, 1, 56, 0x2E}, Case{0, 128, 1, 128, 0x2C}, Case{1, 128, 1, 128, 0x2E},
                          Case{0, 40, 1, 40, 0x2E}, Case{2, 128, 0, 0, 0}, Case{3, 128, 0, 0, 0}}) {
        SCOPED_TRACE(c.sequence * 1000 + c.shade);
        actor.previous_sequence = -1;
        step(c.sequence);
        actor.shade = actor.target_shade = static_cast<std::int16_t>(c.shade);
        const auto quads = draw();
        ASSERT_EQ(quads.size(), c.quads);
        if (c.quads == 0) continue;
        EXPECT_EQ(quads[0]->r0, c.brightness);
        EXPECT_EQ(quads[0]->b0, c.brightness);
        EXPECT_EQ(quads[0]->code, c.code);
        // The length counts the nine words after the tag word, which with the tag make the 40
        // bytes counted below.
        EXPECT_EQ(quads[0]->len, 9u);
        EXPECT_EQ(g_wmap_packet_bytes, 40);
    }
    // The shade steps even when nothing is drawn; it swings about a target the step doesn't divide.
    actor.shade = 100, actor.target_shade = 120, actor.shade_step = 16;
    std::vector<int> shades;
    for (int i = 0; i < 3; ++i) {
        draw();
        shades.push_back(actor.shade);
    }
    EXPECT_EQ(shades, (std::vector<int>{116, 132, 116}));
    // The shade is clamped to 0..255, not to its target: 250 + 16 would be 266 and 10 - 16 would
    // be -6.
    actor.shade = 250, actor.target_shade = 255;
    draw();
    EXPECT_EQ(actor.shade, 255);
    actor.shade = 10, actor.target_shade = 0;
    draw();
    EXPECT_EQ(actor.shade, 0);
}

TEST_F(WmapSpriteActorTest, PartCornersTexturesAndPalettes) {
    BankSpec spec;
    spec.sequences = {{{0, 255}}, {{1, 255}}, {{2, 255}}};
    WmapSpritePart negative = part(0x80, 0x10, 20, 10, 0x03);  // low byte 128: -128 whatever the high byte
    negative.x_high = 1;
    negative.texture = 1;
    WmapSpritePart flipped = part(4, 6, 20, 10, static_cast<std::int8_t>(0xC0));
    WmapSpritePart turned = part(2, 3, 20, 10);
    turned.angle = 64;  // a quarter turn
    // Both bad parts lie one past the end: palettes run 0 to 7, and texture 46 counted from base 2
    // gives page 48 where the last is 47.
    WmapSpritePart bad_clut = part(0, 0, 8, 8, 8);
    WmapSpritePart bad_page = part(0, 0, 8, 8);
    bad_page.texture = 46;
    spec.frames = {{negative, bad_clut, bad_page}, {flipped}, {turned}};
    slot.data = write_bank(spec);
    // The first value scales x of corner 0 and the last y of corner 3, so each corner can be seen
    // to use its own factors. Column 15 is the actor's scale index.
    g_wmap_land_quad_scales[1][15] = {512, 256, 256, 256, 256, 256, 256, 128};

    step(0);
    auto quads = draw(0x201);  // texture row 64, scale row 1
    ASSERT_EQ(quads.size(), 1u) << "the parts with CLUT 8 and page 48 are skipped";
    const POLY_FT4& q = *quads[0];
    EXPECT_EQ(q.x0, 100 - 256) << "-128 scaled by 2";
    // The right edge is -128 + 20 = -108 at scale one, so only the left corner moves out.
    EXPECT_EQ(q.x1, 100 - 108);
    EXPECT_EQ(q.y0, 50 + 16);
    EXPECT_EQ(q.y3, 50 + 13) << "(16 + 10) scaled by a half";
    EXPECT_EQ(q.u0, 16);
    EXPECT_EQ(q.u1, 36);
    EXPECT_EQ(q.v0, 8 + 64);
    EXPECT_EQ(q.v2, 8 + 64 + 10);
    EXPECT_EQ(q.tpage, 0x103) << "page of texture 2 + 1";
    EXPECT_EQ(q.clut, 0x7000 + 32 + 3) << "palette 3 of texture 2";

    actor.previous_sequence = -1;
    step(1);
    quads = draw(0x201);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->u0, 36) << "horizontal flip";
    EXPECT_EQ(quads[0]->u1, 16);
    EXPECT_EQ(quads[0]->v0, 18) << "vertical flip, no row offset";
    EXPECT_EQ(quads[0]->v2, 8);

    actor.previous_sequence = -1;
    step(2);
    quads = draw(0, 100 | 50u << 16);
    ASSERT_EQ(quads.size(), 1u);
    const POLY_FT4& t = *quads[0];
    // The part turns about its own top left corner, at (100 + 2, 50 + 3), which therefore stays
    // put. With 256 steps to a turn and y pointing down, (x, y) becomes (-y, x): (0, 10) goes to
    // (-10, 0) and (20, 10) to (-10, 20).
    EXPECT_EQ(t.x0, 102);
    EXPECT_EQ(t.y0, 53);
    EXPECT_EQ(t.x1, 102);
    EXPECT_EQ(t.y1, 53 + 20) << "(20, 0) turned a quarter";
    EXPECT_EQ(t.x2, 102 - 10);
    EXPECT_EQ(t.y2, 53);
    EXPECT_EQ(t.x3, 102 - 10);
    EXPECT_EQ(t.y3, 53 + 20);
}

TEST_F(WmapSpriteActorTest, AFrameFloodedWithQuadsStopsAtTheBudget) {
    BankSpec spec;
    spec.sequences = {{{0, 255}}};
    spec.frames = {std::vector<WmapSpritePart>(32, part(0, 0, 8, 8))};
    slot.data = write_bank(spec);
    step(0);
    start_frame();
    // Calls the runtime directly because the draw helper would start a new frame each time. 40
    // draws of 32 parts ask for 1280 quads; the first 25 fill the budget and the rest add nothing.
    for (int i = 0; i < 40; ++i) wmap_draw_actor_sprite(&actor, 0, 0, 3, 0);
    EXPECT_EQ(g_wmap_packet_bytes, 32000) << "800 quads of 40 console bytes";
    EXPECT_EQ(entry_packets(g_wmap_frames[0], 3).size(), 800u);
    // The budget counts console bytes, while the cursor moves by the size of the native structure,
    // which may differ.
    EXPECT_EQ(g_wmap_frames[0].packet_cursor, g_wmap_packet_buffer_0 + 800 * sizeof(POLY_FT4));
}

}  // namespace
