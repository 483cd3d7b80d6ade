// GP0 decode: each code reaches the right back-end call with the right fields, runs never stall,
// and custom commands take the entries they report.
#include <gtest/gtest.h>

#include <vector>

#include "ruze/gpu.h"
#include "ruze/gpu/gpu_recorder.h"

namespace {

// Feeds entries straight to DispatchPackets without going through the queue, so the tests see
// decoding alone. Each 64-bit entry carries one command word.
class GpuDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ruze_GpuResetState();
        recorder.Install();
    }
    std::vector<std::string> Run(std::vector<std::uint64_t> entries) {
        // Only the recorded calls are cleared. The GPU status carries over from one Run to the
        // next within a test, and the texture page tests rely on that.
        recorder.calls.clear();
        DispatchPackets(entries.data(), static_cast<int>(entries.size()));
        return recorder.calls;
    }
    GpuRecorder recorder;
};

TEST_F(GpuDispatchTest, DecodeTable) {
    struct Case {
        std::vector<std::uint64_t> entries;
        std::vector<std::string> want;
    };
    // Fields are packed low bits first: colour 0x332211 gives 17 34 51, and 0x00200010 gives x 16,
    // y 32. The move destination is signed 16-bit, so 0xFFFF is -1. Drawing offsets are signed
    // 11-bit, so 0x7FF is -1 and 0x400 is -1024. In the row with two primitives, the triangle 0x20
    // takes 4 of the 9 entries and the quad 0x28 sees the 5 that remain.
    const Case cases[] = {
        {{0x00000000, 0x01000000, 0xA0000000, 0xC0000000}, {}},
        {{0x02332211, 0x00200010, 0x00080040}, {"clear 16 32 64 8 17 34 51"}},
        {{0x80000000, 0x00020001, 0xFFFF0010, 0x00040003},
         {"move 1 2 3 4 16 -1", "moved 1 2 3 4 16 -1"}},
        {{0xE1000A3F}, {"texpage E1000A3F"}},
        {{0xE2000000 | (3u << 15) | (2u << 10) | (31u << 5) | 7u}, {"twin 7 31 2 3"}},
        {{0xE3000000 | (20u << 10) | 10u}, {"area_start 10 20"}},
        {{0xE4000000 | (1023u << 10) | 1023u}, {"area_end 1023 1023"}},
        {{0xE5000000 | (600u << 11) | 0x7FFu}, {"offset -1 600"}},
        {{0xE5000000 | (0x400u << 11) | 0x3FFu}, {"offset 1023 -1024"}},
        {{0xE6000002}, {"mask 0 1"}},
        {{0x20FF0000, 0, 0, 0, 0x28FF0000, 0, 0, 0, 0}, {"prim 20 9", "prim 28 5"}},
        {{0x03000000, 0x81000000, 0xE7000000}, {}},  // unsupported: skipped one entry each
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.entries), c.want) << c.want.size();
}

TEST_F(GpuDispatchTest, TexpageWordMirrorsIntoTheStatus) {
    Run({0xE1000FFF});
    // Of the twelve bits set in the command, only the low eleven reach the status.
    EXPECT_EQ(g_ruze_gpu.gpu_status, 0x7FFu);
}

TEST_F(GpuDispatchTest, TexturedPolygonCarriesItsPageButKeepsDitherBits) {
    Run({0xE1000600});  // dithering and display-area bits on
    // POLY_FT3: page attribute in the upper half of entry 4.
    const auto calls = Run({0x24808080, 0, 0x12340000, 0, 0x01A50000, 0, 0});
    ASSERT_GE(calls.size(), 2u);
    // The polygon's page replaces the low nine bits, and bits 9 and 10 stay from the earlier
    // command: 0x600 | 0x1A5 = 0x7A5.
    EXPECT_EQ(calls[0], "texpage E10007A5");
    EXPECT_EQ(g_ruze_gpu.gpu_status & 0x1FF, 0x1A5u);

    // POLY_GT3: entry 5.
    const auto gouraud = Run({0x34808080, 0, 0, 0, 0, 0x00070000, 0, 0, 0});
    EXPECT_EQ(gouraud[0], "texpage E1000607");

    // Cut off before its page: the previous page stays.
    const auto cut = Run({0x24808080, 0, 0x12340000, 0});
    // With four entries the run ends before entry 4, so no page change is sent and page 7 from the
    // gouraud triangle remains.
    EXPECT_EQ(cut, std::vector<std::string>{"prim 24 4"});
    EXPECT_EQ(g_ruze_gpu.gpu_status & 0x1FF, 0x007u);
}

TEST_F(GpuDispatchTest, PictureMatcherSeesTexturedQuadsAndRectanglesOnly) {
    // Claiming 9 entries covers the whole quad, so it is not drawn and decoding resumes at the
    // mask command in entry 9.
    recorder.filter_result = 9;
    const auto quad = Run({0x2C808080, 0, 0x00010000, 0, 0x00030000, 0, 0, 0, 0, 0xE6000000});
    EXPECT_EQ(quad, (std::vector<std::string>{"texpage E1000003", "filter 9 003", "mask 0 0"}));
    const auto sprite = Run({0x64808080, 0, 0, 0x00100010});
    // A sprite has no page of its own; the matcher gets page 3, left in the status by the quad.
    EXPECT_EQ(sprite, std::vector<std::string>{"filter 4 003"});
    // A result of 0 means the matcher claims nothing, so the sprite goes on to the back end.
    recorder.filter_result = 0;
    const auto drawn = Run({0x64808080, 0, 0, 0x00100010});
    EXPECT_EQ(drawn, (std::vector<std::string>{"filter 4 003", "prim 64 4"}));
    const auto triangle = Run({0x24808080, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(triangle.back(), "prim 24 7");
}

TEST_F(GpuDispatchTest, CustomHandlersConsumeWhatTheyReport) {
    struct Seen {
        int left = 0;
        int calls = 0;
    } seen;
    // Returning 3 consumes the command and the two entries after it, so only the last texpage word
    // is decoded. The count passed in includes the command itself, hence 4.
    auto handler = [](const std::uint64_t*, int left, void* user) {
        auto* s = static_cast<Seen*>(user);
        s->left = left;
        ++s->calls;
        return 3;
    };
    ASSERT_EQ(Ruze_GpuRegisterCommandHandler(0x90, handler, &seen), 0);
    const auto calls = Run({0x90000000, 0xE1000001, 0xE1000002, 0xE1000003});
    EXPECT_EQ(seen.left, 4);
    EXPECT_EQ(calls, std::vector<std::string>{"texpage E1000003"});

    // Results of 0 or past the run advance by one entry.
    auto zero = [](const std::uint64_t*, int, void*) { return 0; };
    // A result of left + 1 claims more than the run holds; for the two-entry run below that is 3.
    auto past = [](const std::uint64_t*, int left, void*) { return left + 1; };
    Ruze_GpuRegisterCommandHandler(0x91, zero, nullptr);
    Ruze_GpuRegisterCommandHandler(0x92, past, nullptr);
    EXPECT_EQ(Run({0x91000000, 0xE1000005}), std::vector<std::string>{"texpage E1000005"});
    EXPECT_EQ(Run({0x92000000, 0xE1000006}), std::vector<std::string>{"texpage E1000006"});

    // A null handler unregisters and forgets the user data.
    Ruze_GpuRegisterCommandHandler(0x90, nullptr, &seen);
    EXPECT_EQ(g_ruze_gpu.user_gpu_commands[0x90].userdata, nullptr);
    Run({0x90000000});
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(GpuDispatchTest, FillOrCopyCutOffAtTheEndOfARunIsNotRead) {
    // A fill needs three entries and has two here, so the texpage is the only call. A move needs
    // four and has three.
    EXPECT_TRUE(Run({0xE1000001, 0x02000000, 0x00000000}).size() == 1);
    EXPECT_TRUE(Run({0x80000000, 0, 0}).empty());
}

TEST_F(GpuDispatchTest, PrimitiveLengths) {
    struct Case {
        std::uint32_t cmd;
        int words;
    };
    // The length depends on the code alone: 0x48 takes 5 entries although the zeroed data holds no
    // line terminator. Codes 0x65 and 0x2D differ from 0x64 and 0x2C only in bit 0 and have the
    // same lengths.
    const Case cases[] = {
        {0x20, 4},  {0x24, 7},  {0x30, 6},  {0x34, 9},  {0x28, 5},  {0x2C, 9},  {0x38, 8}, {0x3C, 12},
        {0x64, 4},  {0x74, 3},  {0x7C, 3},  {0x60, 3},  {0x68, 2},  {0x70, 2},  {0x78, 2}, {0x40, 3},
        {0x50, 4},  {0x48, 5},  {0x58, 7},  {0x4C, 6},  {0x5C, 9},  {0x65, 4},  {0x2D, 9},
    };
    std::uint64_t entries[16] = {};
    for (const Case& c : cases) {
        entries[0] = c.cmd << 24;
        EXPECT_EQ(Ruze_GpuPrimitiveLength(entries, 16), c.words) << std::hex << c.cmd;
        // Starting at -1 shows that the call really writes 0.
        int points = -1;
        // One entry short, the function returns what is left, so a caller that advances by the
        // result stops exactly at the end of the run.
        EXPECT_EQ(Ruze_GpuPrimitiveLength(entries, c.words - 1, &points), c.words - 1);
        EXPECT_EQ(points, 0) << "a cut-off primitive has nothing to draw";
    }
}

TEST_F(GpuDispatchTest, DisplayCommands) {
    struct Case {
        std::uint32_t word;
        std::vector<std::string> want;
    };
    // Bit 0 of command 3 is inverted: 0 turns the display on and 1 turns it off. The display
    // area's x of 321 arrives as 320. The horizontal range has 12-bit fields and the vertical
    // range 10-bit ones.
    const Case cases[] = {
        {0x00000000, {"display_reset"}},
        {0x01000000, {}},
        {0x03000000, {"display_enable 1"}},
        {0x03000001, {"display_enable 0"}},
        {0x05000000 | (240u << 10) | 321u, {"display_area 320 240"}},
        {0x06000000 | (0xC60u << 12) | 0x260u, {"hrange 608 3168"}},
        {0x07000000 | (0x100u << 10) | 0x10u, {"vrange 16 256"}},
        {0x08000027, {"display_mode 000027"}},
        {0x09000000, {}},
        {0x40000000 | 0x03000001, {"display_enable 0"}},  // only bits 24-29 select the command
    };
    for (const Case& c : cases) {
        recorder.calls.clear();
        Ruze_GpuDisplayCommand(c.word);
        EXPECT_EQ(recorder.calls, c.want) << std::hex << c.word;
    }
}

}  // namespace
