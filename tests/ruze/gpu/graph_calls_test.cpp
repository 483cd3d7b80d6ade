// The graphics library's control, image and ordering-table calls, primitive headers and
// identifiers, checked through a recording dispatch table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "libgpu.h"
#include "ruze/gpu/graph_table_recorder.h"

namespace {

using Calls = std::vector<std::string>;

// Each TEST_F gets its own recorder. Install runs ResetGraph before it replaces the table slots,
// so the reset leaves nothing in the recorded lists and a test can compare them from empty. The
// recorder's destructor puts the print hook back and resets the library state, so debug level,
// queue mode and callbacks do not leak into the next test.
class GraphCallsTest : public ::testing::Test {
protected:
    void SetUp() override { table.Install(); }
    GraphTableRecorder table;
};

// Neither callback is run by these tests. Two functions are needed so that DrawSyncCallback has
// two different addresses to hand back.
void SyncCallbackA() {}
void SyncCallbackB() {}

// A plain TEST, not the fixture: the recorder would replace both the table's version string and
// the print hook, and those are what this test looks at.
TEST(GraphResetTest, FullResetInstallsTheHostBackEndAndInvalidatesTheStoredEnvironments) {
    Ruze_GraphResetState();
    EXPECT_EQ(GetGraphDebug(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ResetGraph(0), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("ResetGraph:jtb=", 0), 0u) << out;
    EXPECT_NE(out.find(",env="), std::string::npos);
    ASSERT_NE(_gpucb.ver, nullptr);
    EXPECT_STREQ(_gpucb.ver, "ruze");
    EXPECT_EQ(g_ruze_graph.queue, 1);
    EXPECT_EQ(g_ruze_graph.w, 1024);
    EXPECT_EQ(g_ruze_graph.h, 512);
    DISPENV disp;
    GetDispEnv(&disp);
    // The stored environments read back with all bits set in the fields checked here. An ordinary
    // environment differs from that, which is why the first PutDispEnv after a reset sends its
    // complete set of control words.
    EXPECT_EQ(disp.disp.x, -1);
    EXPECT_EQ(disp.pad1, 0xFF);
    DRAWENV draw;
    EXPECT_EQ(GetDrawEnv(&draw)->tpage, 0xFFFF);

    testing::internal::CaptureStdout();
    // Mode 5 returns the same 0 but prints no banner. The recorder's Install uses this mode, at a
    // point where its own print hook is not yet in place.
    EXPECT_EQ(ResetGraph(5), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode 5 resets quietly";

    // The print hook starts as standard output.
    testing::internal::CaptureStdout();
    SetGraphDebug(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SetGraphDebug:level:1,type:0 reverse:0\n");
    // Puts the debug level back to 0. There is no fixture here to do it, and a level left at 1
    // would carry over to later tests in the same process.
    Ruze_GraphResetState();
}

TEST_F(GraphCallsTest, OtherResetModesOnlyCancelDrawing) {
    SetGraphDebug(2);
    // SetGraphDebug prints a line of its own, so the text is dropped before the call under test.
    table.printed.clear();
    EXPECT_EQ(ResetGraph(1), 0);
    // Mode 1 reaches the back end as a single reset call. Had it been a full reset, the recording
    // table would have been replaced and the level below would be 0 instead of 2.
    EXPECT_EQ(table.calls, (Calls{"reset 1"}));
    EXPECT_EQ(table.printed, "ResetGraph(1)...\n");
    EXPECT_EQ(g_ruze_graph.level, 2) << "the state survives";
}

TEST_F(GraphCallsTest, ControlCallsReturnTheirPreviousValues) {
    EXPECT_EQ(SetGraphDebug(1), 0);
    EXPECT_EQ(table.printed, "SetGraphDebug:level:1,type:0 reverse:0\n");
    table.printed.clear();
    EXPECT_EQ(SetGraphDebug(0), 1);
    EXPECT_EQ(table.printed, "") << "level 0 prints nothing";
    EXPECT_EQ(GetGraphType(), 0);

    EXPECT_EQ(SetGraphReverse(1), 0);
    EXPECT_EQ(SetGraphReverse(0), 1);
    // Reversing sends a display-mode control word (0x08 in the top byte) with bit 0x80 set, and
    // turning it off sends the word again without that bit.
    EXPECT_EQ(table.control, (std::vector<std::uint32_t>{0x08000080u, 0x08000000u}));

    // The queue mode is 1 after a reset, so the first call changes nothing and reaches no slot.
    // The change from 1 to 0 cancels pending drawing with reset mode 1 and returns the old mode.
    EXPECT_EQ(SetGraphQueue(1), 1);
    EXPECT_TRUE(table.calls.empty()) << "same mode: nothing to cancel";
    EXPECT_EQ(SetGraphQueue(0), 1);
    EXPECT_EQ(table.calls, (Calls{"reset 1"}));

    EXPECT_EQ(DrawSyncCallback(SyncCallbackA), nullptr);
    EXPECT_EQ(DrawSyncCallback(SyncCallbackB), &SyncCallbackA) << "the whole pointer comes back";

    // The queue change and the reverse calls above have left entries in both lists, so they are
    // emptied before the next group is compared.
    table.calls.clear();
    table.control.clear();
    EXPECT_EQ(DrawSync(1), 0);
    EXPECT_EQ(GetODE(), 0);
    SetDispMask(1);
    EXPECT_EQ(table.calls, (Calls{"sync 1"}));
    // The hardware bit is the opposite of the argument: mask 1 shows the picture and sends
    // 0x03000000, while mask 0 sends 0x03000001.
    EXPECT_EQ(table.control, (std::vector<std::uint32_t>{0x03000000u}));
}

TEST_F(GraphCallsTest, ImageCallsGoThroughTheDeferredSlot) {
    RECT r{16, 32, 64, 8};
    // The recording slots ignore the data pointer, so the tests compare rectangles and order, not
    // pixel contents.
    u_long pixels[256] = {};
    EXPECT_EQ(LoadImage(&r, pixels), 0);
    EXPECT_EQ(StoreImage(&r, pixels), 0);
    EXPECT_EQ(ClearImage(&r, 0x11, 0x22, 0x33), 0);
    EXPECT_EQ(ClearImage2(&r, 0x11, 0x22, 0x33), 0);
    // Each image call queues its 8-byte rectangle. The recorder's addque2 runs the function at
    // once, so the slot's entry follows directly. The colour is packed with red lowest: 0x11,
    // 0x22, 0x33 becomes 00332211. ClearImage2 differs by also setting the top bit, giving
    // 80332211.
    const Calls want = {"addque2 8", "dws 16 32 64 8", "addque2 8", "drs 16 32 64 8",
                        "addque2 8", "clr 16 32 64 8 00332211", "addque2 8", "clr 16 32 64 8 80332211"};
    EXPECT_EQ(table.calls, want);

    table.calls.clear();
    // A palette identifier is y << 6 | x >> 4, so (0, 480) gives 480 * 64 = 30720. LoadClut
    // uploads 256 entries in one row and LoadClut2 uploads 16.
    EXPECT_EQ(LoadClut(pixels, 0, 480), 30720);
    EXPECT_EQ(LoadClut2(pixels, 336, 255), GetClut(336, 255));
    EXPECT_EQ(table.calls, (Calls{"addque2 8", "dws 0 480 256 1", "addque2 8", "dws 336 255 16 1"}));

    struct Case {
        int tp, w;
        const char* upload;
    };
    // The width is given in texels but uploaded in 16-bit pixels: 256 texels take 64 pixels at 4
    // bits, 128 at 8 bits and 256 at 16 bits. Mode 3 comes out as width 0, and the upload is still
    // queued.
    for (const Case c : {Case{0, 256, "dws 640 0 64 256"}, Case{1, 256, "dws 640 0 128 256"},
                         Case{2, 256, "dws 640 0 256 256"}, Case{3, 256, "dws 640 0 0 256"}}) {
        table.calls.clear();
        EXPECT_EQ(LoadTPage(pixels, c.tp, 1, 640, 0, c.w, 256), GetTPage(c.tp, 1, 640, 0));
        // This must stop the test on failure, because the next line indexes the second entry.
        ASSERT_EQ(table.calls.size(), 2u);
        EXPECT_EQ(table.calls[1], c.upload);
    }
}

TEST_F(GraphCallsTest, MoveImageQueuesOneCopyPacket) {
    RECT r{16, 32, 64, 8};
    EXPECT_EQ(MoveImage(&r, 320, 480), 0);
    EXPECT_EQ(table.calls, (Calls{"addque2 20", "cwc"}));
    EXPECT_EQ(table.packet[0], RUZE_OT_END);
    EXPECT_EQ(table.packet[1], 4u);
    // The copy command 0x80, then source corner, destination corner and size, each with y or
    // height in the high half and x or width in the low half.
    const std::vector<std::uint32_t> want = {0x80000000u, 32u << 16 | 16u, 480u << 16 | 320u, 8u << 16 | 64u};
    EXPECT_EQ(table.Words(), want);

    table.calls.clear();
    // A zero width or a zero height is enough to refuse the move: the result is -1 and nothing is
    // queued.
    for (RECT empty : {RECT{0, 0, 0, 8}, RECT{0, 0, 8, 0}}) EXPECT_EQ(MoveImage(&empty, 0, 0), -1);
    EXPECT_TRUE(table.calls.empty());
}

TEST_F(GraphCallsTest, RectangleCheckPrintsByDebugLevel) {
    u_long pixels[4] = {};
    RECT good{0, 0, 1024, 512};
    // One case per rule: zero width, negative corner, right edge 1000 + 25 = 1025 past 1024, and
    // bottom edge 511 + 2 = 513 past 512. The good rectangle ends exactly on 1024 and 512, so
    // touching the edge is allowed.
    RECT bad[] = {{0, 0, 0, 1}, {-1, 0, 4, 4}, {1000, 0, 25, 1}, {0, 511, 1, 2}};
    SetGraphDebug(1);
    table.printed.clear();
    LoadImage(&good, pixels);
    EXPECT_EQ(table.printed, "");
    for (RECT& r : bad) StoreImage(&r, pixels);
    EXPECT_EQ(table.printed,
              "StoreImage:bad RECT(0,0)-(0,1)\nStoreImage:bad RECT(-1,0)-(4,4)\n"
              "StoreImage:bad RECT(1000,0)-(25,1)\nStoreImage:bad RECT(0,511)-(1,2)\n");

    SetGraphDebug(2);
    table.printed.clear();
    // Level 2 prints the rectangle even when it is valid, without the word "bad". ClearImage2
    // reports itself under the name ClearImage.
    ClearImage2(&good, 0, 0, 0);
    EXPECT_EQ(table.printed, "ClearImage:(0,0)-(1024,512)\n");

    SetGraphDebug(3);
    table.printed.clear();
    // Uses the zero-width rectangle that level 1 would report, so the silence comes from the level
    // and not from the input.
    MoveImage(&bad[0], 0, 0);
    EXPECT_EQ(table.printed, "") << "other levels check nothing";
}

TEST_F(GraphCallsTest, DebugLevelTwoTracesEveryCall) {
    SetGraphDebug(2);
    table.printed.clear();
    OT_TYPE ot[2];
    DrawSync(0);
    SetDispMask(1);
    ClearOTag(ot, 2);
    ClearOTagR(ot, 2);
    SetGraphQueue(1);
    // The table's address is printed between the parenthesis and ",2)" and changes from run to
    // run, so the text is matched in pieces around it. The newlines inside each piece also pin the
    // order of the lines.
    EXPECT_NE(table.printed.find("DrawSync(0)...\nSetDispMask(1)...\nClearOTag("), std::string::npos) << table.printed;
    EXPECT_NE(table.printed.find(",2)...\nClearOTagR("), std::string::npos);
    // The queue mode is already 1, so this shows that the trace is printed even when the call
    // changes nothing. The spelling in the string is the one the library prints.
    EXPECT_NE(table.printed.find("SetGrapQue(1)...\n"), std::string::npos);
}

TEST_F(GraphCallsTest, OrderingTablesEndInTheTerminatorPacket) {
    // The terminator is a real packet of four words whose own link is the end marker. A cleared
    // table links to this packet rather than holding the marker itself.
    EXPECT_EQ(D_800B89E4[0], RUZE_OT_END);
    EXPECT_EQ(D_800B89E4[1], 4u);
    const auto terminator = reinterpret_cast<u_long>(D_800B89E4);

    OT_TYPE ot[4];
    // The 0x5A pattern makes a field that was not written visible: its len would not be 0 and its
    // tag would not match.
    std::memset(ot, 0x5A, sizeof ot);
    // ClearOTag links upwards, 0 to 1 to 2 to 3 and then the terminator, and returns the last
    // entry. ClearOTagR links downwards and returns entry 0, so a list built by it has to be drawn
    // from its last entry.
    EXPECT_EQ(ClearOTag(ot, 4), &ot[3]);
    EXPECT_EQ(ot[0].tag, reinterpret_cast<u_long>(&ot[1]));
    EXPECT_EQ(ot[2].tag, reinterpret_cast<u_long>(&ot[3]));
    EXPECT_EQ(ot[3].tag, terminator);
    for (const OT_TYPE& e : ot) EXPECT_EQ(e.len, 0u);

    std::memset(ot, 0x5A, sizeof ot);
    EXPECT_EQ(ClearOTagR(ot, 4), ot);
    // One entry for the two clears: the reverse clear goes through the otc slot, and the forward
    // one used no slot at all.
    EXPECT_EQ(table.calls, (Calls{"otc 4"}));
    // Drawing from entry n-1 visits every entry down to 0, then the terminator.
    const void* at = &ot[3];
    std::vector<const void*> visited;
    // The limit of 8 stops the walk if a wrong link makes the chain circular. The comparison below
    // then fails instead of the test hanging.
    while (at != reinterpret_cast<const void*>(terminator) && visited.size() < 8) {
        visited.push_back(at);
        at = reinterpret_cast<const void*>(static_cast<const OT_TYPE*>(at)->tag);
    }
    EXPECT_EQ(visited, (std::vector<const void*>{&ot[3], &ot[2], &ot[1], &ot[0]}));

    std::memset(ot, 0x5A, sizeof ot);
    ClearOTagR(ot, 1);
    // With a single entry, the first is also the last, so it links straight to the terminator. The
    // neighbouring entry must keep its fill pattern.
    EXPECT_EQ(ot[0].tag, terminator);
    EXPECT_EQ(ot[0].len, 0u);
    EXPECT_EQ(ot[1].tag, 0x5A5A5A5A5A5A5A5Aull);

    // No entries: nothing of the caller's memory is written.
    std::memset(ot, 0x5A, sizeof ot);
    ClearOTagR(ot, 0);
    ClearOTag(ot, 0);
    EXPECT_EQ(ot[0].tag, 0x5A5A5A5A5A5A5A5Aull);
}

TEST_F(GraphCallsTest, DrawOTagCopiesTheListThroughTheRealQueue) {
    Ruze_GpuResetState();
    GPU_cw(&_gpucb);
    OT_TYPE ot[3];
    ClearOTagR(ot, 3);
    TILE tile{};
    SetTile(&tile);
    tile.r0 = 0x10;
    tile.w = 8;
    tile.h = 4;
    // The chain becomes ot[2], ot[1], tile, ot[0], terminator. The table entries have length 0 and
    // add no words, so what reaches the queue is the tile's three words followed by the
    // terminator's four.
    AddPrim(&ot[1], &tile);
    DrawOTag(&ot[2]);
    ASSERT_EQ(g_ruze_gpu.queue_len, 3 + 4) << "the tile, then the terminator's four no-op words";
    // Red is the low byte and the command 0x60 the high byte of the first word. The third word
    // holds height over width, and the word after it is already the terminator's first zero.
    EXPECT_EQ(g_ruze_gpu.queue_buf[0], 0x60000010u);
    EXPECT_EQ(g_ruze_gpu.queue_buf[2], 4u << 16 | 8u);
    EXPECT_EQ(g_ruze_gpu.queue_buf[3], 0u);
    Ruze_GpuResetState();
}

TEST_F(GraphCallsTest, DrawPrimDrainsThenExecutesThePacketsWords) {
    POLY_F3 poly{};
    SetPolyF3(&poly);
    poly.r0 = 0xFF;
    poly.x1 = 5;
    DrawPrim(&poly);
    EXPECT_EQ(table.calls, (Calls{"sync 0", "cwb 4"}));
    // The packet is passed on as one block of len words: command with colour, then three corners.
    // x1 is the low half of the second corner, so the 5 appears in the third word.
    EXPECT_EQ(table.block, (std::vector<std::uint32_t>{0x200000FFu, 0u, 5u, 0u}));

    // A drawing-state packet's words sit one per 64-bit slot.
    DR_MODE mode{};
    SetDrawMode(&mode, 0, 0, 0x1A5, nullptr);
    table.calls.clear();
    DrawPrim(&mode);
    // Although the packet stores each word in its own 8-byte slot, the block must arrive as two
    // adjacent 32-bit words. Copying the packet's memory as it lies would put the upper half of
    // the first slot where the second word belongs.
    EXPECT_EQ(table.calls, (Calls{"sync 0", "cwb 2"}));
    EXPECT_EQ(table.block, (std::vector<std::uint32_t>{0xE10001A5u, 0u}));
}

TEST_F(GraphCallsTest, LinkingCallsChainPacketsInFrontOfEarlierOnes) {
    OT_TYPE ot[1];
    ClearOTag(ot, 1);
    const u_long end = ot[0].tag;
    TILE_1 a{}, b{}, c{}, d{};
    // Each AddPrim inserts right behind the table entry, so the later packet is drawn first: ot,
    // b, a, then the old link.
    AddPrim(ot, &a);
    AddPrim(ot, &b);
    EXPECT_EQ(NextPrim(ot), &b);
    EXPECT_EQ(NextPrim(&b), &a);
    EXPECT_EQ(a.tag, end);

    // CatPrim sets just the link from c to d. AddPrims then gives d the entry's old link, which is
    // b, and points the entry at c.
    CatPrim(&c, &d);
    AddPrims(ot, &c, &d);  // the chain c..d goes in front of what was linked before
    EXPECT_EQ(NextPrim(ot), &c);
    EXPECT_EQ(NextPrim(&c), &d);
    EXPECT_EQ(NextPrim(&d), &b);

    // Ending the list at c writes the end marker over its link, which cuts off d, b and a.
    // NextPrim then returns that marker as a pointer and not null, so a walk has to ask IsEndPrim
    // before following it.
    TermPrim(&c);
    EXPECT_EQ(IsEndPrim(&c), 1);
    EXPECT_EQ(IsEndPrim(ot), 0);
    EXPECT_EQ(NextPrim(&c), reinterpret_cast<void*>(RUZE_OT_END));
}

TEST_F(GraphCallsTest, PrimitiveHeadersMatchTheirRecords) {
    // The prim argument serves to pick the record type. len counts the 32-bit words after the
    // 16-byte head, and the size check keeps it within the record, since the queue copies that
    // many words. POLY_GT4 has four corners of colour, position and texture word, so 12.
    auto check = [](const char* name, auto setter, auto prim, u_long len, u_char code) {
        std::memset(&prim, 0x5A, sizeof prim);
        setter(&prim);
        EXPECT_EQ(prim.len, len) << name;
        EXPECT_EQ(prim.code, code) << name;
        EXPECT_EQ(prim.r0, 0x5A) << name << ": colour untouched";
        EXPECT_LE(16 + len * 4, sizeof prim) << name;
        // This mask selects the line commands with the poly-line bit, 0x48, 0x4C, 0x58 and 0x5C.
        // Two-point lines (0x40, 0x50) have a fixed length and need no terminator.
        if ((code & 0xE8) == 0x48) {
            // The last word the queue copies from a poly-line is its terminator.
            std::uint32_t last;
            std::memcpy(&last, reinterpret_cast<const std::uint8_t*>(&prim) + 16 + (len - 1) * 4, 4);
            EXPECT_EQ(last, 0x55555555u) << name;
        }
    };
    // Polygon codes are sums of bits: 0x20 for a polygon, 0x10 for a colour per corner, 0x08 for
    // four corners and 0x04 for texture. POLY_GT4 is therefore 0x3C.
    check("POLY_F3", SetPolyF3, POLY_F3{}, 4, 0x20);
    check("POLY_FT3", SetPolyFT3, POLY_FT3{}, 7, 0x24);
    check("POLY_G3", SetPolyG3, POLY_G3{}, 6, 0x30);
    check("POLY_GT3", SetPolyGT3, POLY_GT3{}, 9, 0x34);
    check("POLY_F4", SetPolyF4, POLY_F4{}, 5, 0x28);
    check("POLY_FT4", SetPolyFT4, POLY_FT4{}, 9, 0x2C);
    check("POLY_G4", SetPolyG4, POLY_G4{}, 8, 0x38);
    check("POLY_GT4", SetPolyGT4, POLY_GT4{}, 12, 0x3C);
    check("SPRT", SetSprt, SPRT{}, 4, 0x64);
    check("SPRT_8", SetSprt8, SPRT_8{}, 3, 0x74);
    check("SPRT_16", SetSprt16, SPRT_16{}, 3, 0x7C);
    check("TILE", SetTile, TILE{}, 3, 0x60);
    // The fixed-size tiles and sprites carry no size word, so they are one word shorter than TILE
    // and SPRT.
    check("TILE_1", SetTile1, TILE_1{}, 2, 0x68);
    check("TILE_8", SetTile8, TILE_8{}, 2, 0x70);
    check("TILE_16", SetTile16, TILE_16{}, 2, 0x78);
    check("LINE_F2", SetLineF2, LINE_F2{}, 3, 0x40);
    check("LINE_G2", SetLineG2, LINE_G2{}, 4, 0x50);
    check("LINE_F3", SetLineF3, LINE_F3{}, 5, 0x48);
    check("LINE_G3", SetLineG3, LINE_G3{}, 7, 0x58);
    check("LINE_F4", SetLineF4, LINE_F4{}, 6, 0x4C);
    check("LINE_G4", SetLineG4, LINE_G4{}, 9, 0x5C);

    LINE_G4 line;
    std::memset(&line, 0x5A, sizeof line);
    SetLineG4(&line);
    EXPECT_EQ(line.pad, 0x55555555u);
    // The console ends a poly-line at a word whose two halves both start with hex digit 5. A
    // leftover 0x5A in the spare byte of a later colour could match that, so p2 and p3 are
    // cleared. p1 keeps its old byte.
    EXPECT_EQ(line.p2, 0);
    EXPECT_EQ(line.p3, 0);
    EXPECT_EQ(line.p1, 0x5A);

    SPRT sprite{};
    SetSprt(&sprite);
    // Semi-transparency is bit 0x02 and unshaded texture is bit 0x01 of the code. 0x64 becomes
    // 0x67 with both, 0x65 after dropping the first and 0x64 again, so each setter leaves the
    // other's bit alone.
    SetSemiTrans(&sprite, 1);
    SetShadeTex(&sprite, 1);
    EXPECT_EQ(sprite.code, 0x67);
    SetSemiTrans(&sprite, 0);
    EXPECT_EQ(sprite.code, 0x65);
    SetShadeTex(&sprite, 0);
    EXPECT_EQ(sprite.code, 0x64);
}

TEST_F(GraphCallsTest, MargePrimJoinsAFollowingPacketIntoTheFirst) {
    // Two tiles laid out one after the other, as a packet arena holds them.
    alignas(8) std::uint8_t arena[sizeof(TILE) * 2];
    std::memset(arena, 0x5A, sizeof arena);
    auto* first = reinterpret_cast<TILE*>(arena);
    auto* second = reinterpret_cast<TILE*>(arena + sizeof(TILE));
    SetTile(first);
    SetTile(second);
    EXPECT_EQ(MargePrim(first, second), 0);
    // The first's words, its padding word and the second's head as no-ops, then the second's words.
    EXPECT_EQ(first->len, 3u + 1u + 4u + 3u);
    // The four bytes after the first's words (its padding) and the second's head are now zero.
    for (std::size_t i = 16 + 3 * 4; i < sizeof(TILE) + 16; ++i) EXPECT_EQ(arena[i], 0) << i;
    EXPECT_EQ(second->code, 0x60) << "the second's own words stay";

    EXPECT_EQ(MargePrim(second, first), -1) << "a packet before the first cannot be joined";
}

TEST_F(GraphCallsTest, IdentifiersAndTheirDumps) {
    struct TPageCase {
        int tp, abr, x, y;
        u_short want;
    };
    for (const TPageCase c : {TPageCase{0, 0, 640, 0, 10}, TPageCase{2, 1, 0, 256, 0x130},
                              TPageCase{1, 3, 960, 768, 0x8FF}, TPageCase{2, 0, 1023, 511, 0x11F}}) {
        // The identifier is x / 64 in bits 0 to 3, bit 4 for y 256, abr from bit 5, tp from bit 7
        // and bit 11 for y 512. For (2, 1, 0, 256) that is 0x100 + 0x20 + 0x10 = 0x130.
        // Coordinates inside a page round down, so (1023, 511) names the page at (960, 256).
        EXPECT_EQ(GetTPage(c.tp, c.abr, c.x, c.y), c.want) << c.tp << " " << c.x << "," << c.y;
    }
    EXPECT_EQ(GetClut(0, 480), 30720);
    EXPECT_EQ(GetClut(336, 255), 255 << 6 | 21);

    table.printed.clear();
    // The identifier is 0x13A. Its low five bits are 26, and 26 * 64 = 1664, which is the printed
    // x.
    DumpTPage(GetTPage(2, 1, 640, 256));
    DumpClut(GetClut(336, 255));
    EXPECT_EQ(table.printed, "tpage: (2,1,1664,256)\nclut: (336,255)\n")
        << "the page's x is read with the y bit, as the console's library does";

    DRAWENV draw;
    SetDefDrawEnv(&draw, 0, 8, 320, 224);
    DISPENV disp;
    SetDefDispEnv(&disp, 0, 232, 320, 240);
    table.printed.clear();
    DumpDrawEnv(&draw);
    DumpDispEnv(&disp);
    EXPECT_EQ(table.printed,
              "clip (  0,  8)-(320,224)\nofs  (  0,  8)\ntw   (0,0)-(0,0)\ndtd   1\ndfe   1\ntpage: (0,0,640,0)\n"
              "disp   (  0,232)-(320,240)\nscreen (  0,  0)-(0,0)\nisinter 0\nisrgb24 0\n");
}

}  // namespace
