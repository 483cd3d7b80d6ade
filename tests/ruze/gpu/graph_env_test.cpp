// Drawing and display environments and the drawing-state packets: the exact words the library
// hands to the back end, checked through a recording dispatch table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libetc.h"
#include "libgpu.h"
#include "ruze/gpu/gpu_recorder.h"
#include "ruze/gpu/graph_table_recorder.h"

namespace {

using Words = std::vector<std::uint32_t>;

// The video mode is separate from the state that the recorder's destructor resets, so TearDown
// puts it back to NTSC (0). Without that, a test ending in PAL would change the defaults seen by
// tests that do not set the mode themselves.
class GraphEnvTest : public ::testing::Test {
protected:
    void SetUp() override { table.Install(); }
    void TearDown() override { SetVideoMode(0); }
    GraphTableRecorder table;
};

TEST_F(GraphEnvTest, DefaultEnvironmentsFollowTheVideoMode) {
    DRAWENV draw;
    // The fill value shows that the defaults are really written: a field that the call skipped
    // would still hold 0x77 bytes.
    std::memset(&draw, 0x77, sizeof draw);
    ASSERT_EQ(SetDefDrawEnv(&draw, 0, 0, 320, 240), &draw);
    EXPECT_EQ(draw.clip.w, 320);
    EXPECT_EQ(draw.ofs[0], 0);
    // Page 10 is the 4-bit page at x = 640, since 640 / 64 = 10.
    EXPECT_EQ(draw.tpage, 10);
    EXPECT_EQ(draw.dtd, 1);
    EXPECT_EQ(draw.dfe, 1) << "240 lines fit one NTSC field";
    EXPECT_EQ(draw.isbg, 0);
    EXPECT_EQ(draw.tw.w, 0);
    EXPECT_EQ(draw.r0 | draw.g0 | draw.b0, 0);

    struct Case {
        int video_mode, h, dfe;
    };
    // Both sides of the limit for each mode: a height up to 256 lines on NTSC or 288 on PAL allows
    // drawing to the shown area, and one line more turns it off.
    for (const Case c : {Case{0, 256, 1}, Case{0, 257, 0}, Case{1, 288, 1}, Case{1, 289, 0}}) {
        SetVideoMode(c.video_mode);
        SetDefDrawEnv(&draw, 0, 8, 320, c.h);
        EXPECT_EQ(draw.dfe, c.dfe) << "mode " << c.video_mode << " height " << c.h;
        EXPECT_EQ(draw.ofs[1], 8);
    }

    DISPENV disp;
    std::memset(&disp, 0x77, sizeof disp);
    SetDefDispEnv(&disp, 0, 232, 320, 240);
    EXPECT_EQ(disp.disp.y, 232);
    // The fields are combined with OR, so one comparison with 0 fails if a bit is left in any of
    // them.
    EXPECT_EQ(disp.screen.x | disp.screen.y | disp.screen.w | disp.screen.h, 0);
    EXPECT_EQ(disp.isinter | disp.isrgb24 | disp.pad0 | disp.pad1, 0);
}

TEST_F(GraphEnvTest, PutDrawEnvSendsTheEnvironmentPacketAndKeepsACopy) {
    DRAWENV env;
    SetDefDrawEnv(&env, 0, 0, 1024, 512);
    env.isbg = 1;
    env.r0 = 0x11;
    env.g0 = 0x22;
    env.b0 = 0x33;
    ASSERT_EQ(PutDrawEnv(&env), &env);
    // One queue entry carries the whole environment. The 136 bytes are 17 slots of 8, two for the
    // head and fifteen for words, and the size is the same however many words are in use.
    EXPECT_EQ(table.calls, (std::vector<std::string>{"addque2 136", "cwc"}));
    // Two head entries and nine words. Six words set the state, and the last three are the
    // background clear asked for by isbg.
    ASSERT_EQ(table.packet.size(), 11u);
    EXPECT_EQ(table.packet[0], RUZE_OT_END);
    EXPECT_EQ(table.packet[1], 9u);
    // A 512-line area is taller than a field: no drawing to the shown area (E1 without 0x400).
    const Words want = {0xE3000000u, 0xE4000000u | 511u << 10 | 1023u, 0xE5000000u, 0xE100020Au,
                        0xE2000000u, 0xE6000000u, 0x02332211u, 0x00000000u, 511u << 16 | 1023u};
    // The end corner is inclusive, hence 1023 and 511. Page 10 with the dither bit 0x200 gives
    // 0x20A. The clear command packs red lowest, and its size is held to 1023 by 511 although the
    // area is 1024 by 512.
    EXPECT_EQ(table.Words(), want);

    DRAWENV stored;
    GetDrawEnv(&stored);
    // A byte comparison, so it also covers the clear colour and the flags, not just the rectangle.
    EXPECT_EQ(std::memcmp(&stored, &env, sizeof env), 0);
}

TEST_F(GraphEnvTest, EnvironmentWordsClampIntoVramAndFollowTheOffset) {
    DRAWENV env;
    SetDefDrawEnv(&env, -8, 500, 40, 30);  // area runs off the left and the bottom
    env.ofs[0] = -1;
    env.ofs[1] = -2;
    env.dtd = 0;
    env.dfe = 0;
    env.tpage = 0xFFFF;  // only the page, the mode and the texture-disable bits survive
    env.tw = RECT{16, 32, 8, 16};
    DR_ENV dr{};
    SetDrawEnv2(&dr, &env);
    // isbg is 0 by default, so the three clear words are left out and the packet stops after the
    // mask word.
    ASSERT_EQ(dr.len, 6u);
    // The left edge -8 is raised to 0. The right edge is taken from the unclamped corner, -8 + 40
    // - 1 = 31, and the bottom 500 + 30 - 1 = 529 is lowered to 511.
    EXPECT_EQ(dr.code[0], 0xE3000000u | 500u << 10);
    EXPECT_EQ(dr.code[1], 0xE4000000u | 511u << 10 | 31u);
    // Each offset keeps 11 bits in two's complement: -1 is 0x7FF, and -2 is 0x7FE moved up by 11,
    // which together give 0x3FF7FF.
    EXPECT_EQ(dr.code[2], 0xE53FF7FFu);
    EXPECT_EQ(dr.code[3], 0xE10009FFu);
    // The window is stored in units of 8. Width 8 and height 16 become the masks 31 and 30, and
    // the corner (16, 32) becomes 2 and 4: 4 << 15 | 2 << 10 | 30 << 5 | 31 = 0x20BDF.
    EXPECT_EQ(dr.code[4], 0xE2020BDFu);

    // Both corners negative: the area collapses onto the origin.
    SetDefDrawEnv(&env, -100, -100, 10, 10);
    SetDrawEnv2(&dr, &env);
    EXPECT_EQ(dr.code[0], 0xE3000000u);
    EXPECT_EQ(dr.code[1], 0xE4000000u);
}

TEST_F(GraphEnvTest, TheTwoEnvironmentBuildersDifferOnlyInTheirClear) {
    DRAWENV env;
    SetDefDrawEnv(&env, 10, 250, 100, 50);
    env.ofs[0] = 0;
    env.ofs[1] = 240;
    env.isbg = 1;
    env.r0 = 1;
    env.g0 = 2;
    env.b0 = 3;
    DR_ENV fill{}, tile{};
    SetDrawEnv2(&fill, &env);
    SetDrawEnv(&tile, &env);
    ASSERT_EQ(fill.len, 9u);
    ASSERT_EQ(tile.len, 9u);
    // The first six words set the same state in both packets, so just the three clear words are
    // compared separately.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fill.code[i], tile.code[i]) << i;
    EXPECT_EQ(fill.code[6], 0x02030201u);
    EXPECT_EQ(fill.code[7], 250u << 16 | 10u);
    EXPECT_EQ(tile.code[6], 0x60030201u);
    // A tile is a drawn primitive and the drawing offset is added to it, so the builder subtracts
    // the offset first: 250 - 240 = 10. The fill command takes plain video memory coordinates and
    // keeps 250.
    EXPECT_EQ(tile.code[7], 10u << 16 | 10u) << "the rectangle is drawn through the offset";
    EXPECT_EQ(fill.code[8], 50u << 16 | 100u);
    EXPECT_EQ(tile.code[8], fill.code[8]);

    env.clip.w = -4;  // a negative size clears nothing
    SetDrawEnv2(&fill, &env);
    EXPECT_EQ(fill.code[8], 50u << 16);
}

TEST_F(GraphEnvTest, DrawOTagEnvLinksTheListBehindTheEnvironment) {
    OT_TYPE ot[2];
    ClearOTagR(ot, 2);
    // ClearOTagR has already logged its otc call, which would otherwise stand in front of the
    // expected entries.
    table.calls.clear();
    DRAWENV env;
    SetDefDrawEnv(&env, 0, 0, 320, 240);
    DrawOTagEnv(&ot[1], &env);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"addque2 136", "cwc"}));
    // The environment packet's link points at the list, so one queue entry runs the state words
    // first and the list after them. The list must stay intact until the queue has worked through
    // it.
    EXPECT_EQ(table.packet[0], reinterpret_cast<u_long>(&ot[1]));
    EXPECT_EQ(table.packet[1], 6u);
    DRAWENV stored;
    EXPECT_EQ(GetDrawEnv(&stored)->clip.w, 320);
}

TEST_F(GraphEnvTest, PutDispEnvSendsOnlyWhatChanged) {
    DISPENV env;
    SetDefDispEnv(&env, 0, 240, 320, 240);
    ASSERT_EQ(PutDispEnv(&env), &env);
    // The four words are the shown area's corner (240 << 10 = 0x3C000), the horizontal range 0x260
    // to 0xC60, the vertical range 0x10 to 0x100, and the mode, where 1 means 320 wide.
    EXPECT_EQ(table.control, (Words{0x0503C000u, 0x06C60260u, 0x07040010u, 0x08000001u}));
    EXPECT_EQ(env.pad0, 0) << "NTSC";

    table.control.clear();
    PutDispEnv(&env);
    // The corner word is sent even when nothing changed. The ranges and the mode are the words
    // that depend on a comparison with the stored environment.
    EXPECT_EQ(table.control, (Words{0x0503C000u}));

    // Moving the shown area only sends the area again.
    table.control.clear();
    env.disp.y = 0;
    PutDispEnv(&env);
    // The mode word comes along although its value is the same, because the display rectangle it
    // is worked out from has changed. The ranges stay out since the screen rectangle did not.
    EXPECT_EQ(table.control, (Words{0x05000000u, 0x08000001u}));

    table.control.clear();
    // Hiding the picture also invalidates the stored environment, so the next call sends all four
    // words again. The table-driven tests below use this to get a full set for each case.
    SetDispMask(0);
    PutDispEnv(&env);
    EXPECT_EQ(table.control, (Words{0x03000001u, 0x05000000u, 0x06C60260u, 0x07040010u, 0x08000001u}));

    DISPENV stored;
    GetDispEnv(&stored);
    EXPECT_EQ(std::memcmp(&stored, &env, sizeof env), 0);
}

TEST_F(GraphEnvTest, DisplayModeWordFromSizeAndFlags) {
    struct Case {
        short w, h;
        u_char isinter, isrgb24;
        int reverse, video_mode;
        std::uint32_t want;
    };
    // Bits of the mode word: 0 to 3 for widths 256, 320, 512 and 640, 0x40 for 368, 0x04 for
    // double height, 0x08 for PAL, 0x10 for 24-bit colour, 0x20 for interlace and 0x80 for
    // reverse. 640 by 480 gives 3 + 4 + 0x20 = 0x27. The 640 by 256 case is interlaced by its flag
    // alone, so it has no 0x04.
    const Case cases[] = {
        {320, 240, 0, 0, 0, 0, 0x08000001u},
        {256, 240, 0, 0, 0, 0, 0x08000000u},
        {368, 240, 0, 0, 0, 0, 0x08000040u},
        {512, 240, 0, 0, 0, 0, 0x08000002u},
        {640, 480, 0, 0, 0, 0, 0x08000027u},
        {640, 480, 1, 0, 0, 0, 0x08000027u},  // the height forces interlace whatever isinter says
        {640, 256, 1, 1, 0, 0, 0x08000033u},
        {320, 288, 0, 0, 0, 1, 0x08000009u},  // a PAL frame of 288 lines is one field
        {320, 289, 0, 0, 0, 1, 0x0800002Du},
        {320, 240, 0, 0, 1, 0, 0x08000081u},
    };
    for (const Case& c : cases) {
        SetVideoMode(c.video_mode);
        SetGraphReverse(c.reverse);
        SetDispMask(0);
        // Must follow the reverse and mask calls, since both send control words that would shift
        // the index of the mode word.
        table.control.clear();
        DISPENV env;
        SetDefDispEnv(&env, 0, 0, c.w, c.h);
        env.isinter = c.isinter;
        env.isrgb24 = c.isrgb24;
        PutDispEnv(&env);
        ASSERT_EQ(table.control.size(), 4u);
        EXPECT_EQ(table.control[3], c.want) << c.w << "x" << c.h;
        // PutDispEnv writes the current video mode into the caller's structure, so its argument is
        // not left untouched.
        EXPECT_EQ(env.pad0, c.video_mode);
    }
}

TEST_F(GraphEnvTest, ScreenRangesAreClampedToTheVisibleArea) {
    struct Case {
        RECT screen;
        int video_mode;
        std::uint32_t horizontal, vertical;
    };
    // In the 320-wide mode used here, a step of screen.x is 10 clocks: the start is 608 + 10 * x
    // and the default length 2560. For x = -20 the start 408 is raised to 500, but the end stays
    // at 408 + 2560 = 2968. The first line is 16 + y on NTSC and 19 + y on PAL, held to at most
    // 256 and 310, with the last line two further at the latest.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, 0x06C60260u, 0x07040010u},
        {{-20, -30, 0, 0}, 0, 0x06B981F4u, 0x07038810u},   // far left starts at 500; top stays at 16
        {{300, 250, 10, 20}, 0, 0x06CDACDAu, 0x07040900u}, // both ends held at the right and bottom
        {{0, 0, 4, 1}, 0, 0x062B0260u, 0x07004810u},       // at least 80 clocks and 2 lines
        {{0, 0, 0, 0}, 1, 0x06C60260u, 0x07040C13u},       // PAL starts 3 lines lower
        {{0, 300, 0, 0}, 1, 0x06C60260u, 0x0704E136u},
    };
    for (const Case& c : cases) {
        SetVideoMode(c.video_mode);
        SetDispMask(0);
        table.control.clear();
        DISPENV env;
        SetDefDispEnv(&env, 0, 0, 320, 240);
        env.screen = c.screen;
        PutDispEnv(&env);
        ASSERT_EQ(table.control.size(), 4u);
        EXPECT_EQ(table.control[1], c.horizontal) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(table.control[2], c.vertical) << c.screen.x << "," << c.screen.y;
    }
}

TEST_F(GraphEnvTest, DrawingStatePacketsCarryOneWordPerSlot) {
    RECT tw{16, 32, 8, 16};
    DR_MODE mode{};
    // The first flag adds 0x400 and the second 0x200 to the page bits: 0x1A5 becomes 0x5A5 here
    // and 0x3A5 in the second call.
    SetDrawMode(&mode, 1, 0, 0x1A5, &tw);
    EXPECT_EQ(mode.len, 2u);
    EXPECT_EQ(mode.code[0], 0xE10005A5u);
    EXPECT_EQ(mode.code[1], 0xE2020BDFu);
    SetDrawMode(&mode, 0, 1, 0x1A5, nullptr);
    EXPECT_EQ(mode.code[0], 0xE10003A5u);
    EXPECT_EQ(mode.code[1], 0u) << "no texture window";

    DR_TWIN twin{};
    SetTexWindow(&twin, &tw);
    EXPECT_EQ(twin.len, 2u);
    EXPECT_EQ(twin.code[0], 0xE2020BDFu);
    // The length is 2 although one word does the work. The second is a zero, which the graphics
    // processor takes as a no-op.
    EXPECT_EQ(twin.code[1], 0u);

    DR_AREA area{};
    RECT r{0, 240, 320, 224};
    SetDrawArea(&area, &r);
    EXPECT_EQ(area.len, 2u);
    EXPECT_EQ(area.code[0], 0xE3000000u | 240u << 10);
    // The end corner is the last pixel inside the area: 320 - 1 = 319 and 240 + 224 - 1 = 463.
    EXPECT_EQ(area.code[1], 0xE4000000u | 463u << 10 | 319u);

    DR_OFFSET offset{};
    u_short ofs[2] = {0xFFFF, 240};
    SetDrawOffset(&offset, ofs);
    EXPECT_EQ(offset.len, 2u);
    // The offset arrives unsigned, so -1 is passed as 0xFFFF and cut to its low 11 bits, 0x7FF.
    EXPECT_EQ(offset.code[0], 0xE5000000u | 240u << 11 | 0x7FFu);

    DR_PRIO prio{};
    // The middle argument becomes bit 1 (test the mask) and the last one bit 0 (set the mask).
    SetPriority(&prio, 1, 0);
    EXPECT_EQ(prio.code[0], 0xE6000002u);
    SetPriority(&prio, 1, 1);
    EXPECT_EQ(prio.code[0], 0xE6000003u);
    EXPECT_EQ(prio.len, 2u);

    DR_TPAGE page{};
    SetDrawTPage(&page, 0, 0, GetTPage(2, 1, 0, 256));
    EXPECT_EQ(page.len, 1u);
    EXPECT_EQ(page.code[0], 0xE1000130u);
}

TEST_F(GraphEnvTest, MoveAndLoadPacketsHoldTheirWholeTransfer) {
    DR_MOVE move{};
    RECT from{16, 32, 64, 8};
    SetDrawMove(&move, &from, 320, 480);
    EXPECT_EQ(move.len, 5u);
    EXPECT_EQ(move.code[0], 0x01000000u);
    EXPECT_EQ(move.code[1], 0x80000000u);
    EXPECT_EQ(move.code[2], 32u << 16 | 16u);
    EXPECT_EQ(move.code[3], 480u << 16 | 320u);
    EXPECT_EQ(move.code[4], 8u << 16 | 64u);
    from.h = 0;
    SetDrawMove(&move, &from, 0, 0);
    // An empty rectangle gives a packet of length 0 instead of an error, so a list that links it
    // gets no words from it.
    EXPECT_EQ(move.len, 0u);

    DR_LOAD load;
    std::memset(&load, 0x5A, sizeof load);
    RECT small{8, 9, 4, 6};
    SetDrawLoad(&load, &small);
    // Three words of command, corner and size, 4 * 6 = 24 pixels in 12 words, and one closing word
    // make 16.
    EXPECT_EQ(load.len, 16u);
    EXPECT_EQ(load.code[0], 0xA0000000u);
    EXPECT_EQ(load.code[1], 9u << 16 | 8u);
    EXPECT_EQ(load.code[2], 6u << 16 | 4u);
    EXPECT_EQ(load.code[15], 0x01000000u);
    EXPECT_EQ(load.code[16], 0x5A5A5A5A5A5A5A5Aull) << "nothing past the closing word";

    std::memset(&load, 0x5A, sizeof load);
    RECT big{8, 9, 5, 5};  // 25 pixels need 13 words: too many for the packet
    SetDrawLoad(&load, &big);
    // The total would be 3 + 13 + 1 = 17 words, one over the 16 that just fitted. The packet is
    // made empty, and the pixel slots are not touched.
    EXPECT_EQ(load.len, 0u);
    EXPECT_EQ(load.code[3], 0x5A5A5A5A5A5A5A5Aull);
}

TEST_F(GraphEnvTest, PutEnvironmentsRunThroughTheRealQueue) {
    // The library's packets as the back end's queue and dispatcher see them.
    Ruze_GraphResetState();
    // The fixture has put recording slots into the table. A state reset followed by a full reset
    // brings back the host's own slots, so the packets really pass through the queue.
    ResetGraph(5);
    GpuRecorder draw;
    draw.Install();
    DRAWENV env;
    SetDefDrawEnv(&env, 0, 240, 320, 224);
    env.isbg = 1;
    env.b0 = 0x40;
    PutDrawEnv(&env);
    RECT r{0, 0, 16, 16};
    MoveImage(&r, 32, 0);
    DrawSync(0);
    const std::vector<std::string> want = {
        "reset",      "area_start 0 240",       "area_end 319 463", "offset 0 240",
        "texpage E100060A", "twin 0 0 0 0",     "mask 0 0",         "clear 0 240 320 224 0 0 64",
        "move 0 0 16 16 32 0", "moved 0 0 16 16 32 0", "flush", "sync"};
    // The page word is page 10 with dither 0x200 and, because 224 lines fit a field, 0x400. The
    // clear shows blue as 64, which is 0x40. The list also proves the order: the environment is in
    // force and cleared before the move runs.
    EXPECT_EQ(draw.calls, want);
}

}  // namespace
