// The graphics calls of the game's resident code: the boundary event each reports and the library
// call it makes, and the HD renderer provider table.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/boundary.h"
#include "gpu/graphics_calls.h"
#include "gpu/hd_renderer.h"
#include "libgpu.h"
#include "ruze/gpu/graph_table_recorder.h"

namespace {

using Event = std::array<std::int32_t, 4>;
// The observer is a plain function pointer with no context argument, so Record can only reach a
// list at namespace scope. It outlives each test, which is why SetUp empties it.
std::vector<Event> g_events;

void Record(std::int32_t boundary, std::int32_t what, std::int32_t a, std::int32_t b) {
    g_events.push_back({boundary, what, a, b});
}

// Watches a graphics call from both ends: the boundary event it reports, through Record, and the
// library work it causes, through the recorder table. A test makes its calls, then compares both
// records in full, so an event or call too many fails as surely as one missing.
class GraphicsCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.Install();
        g_events.clear();
        sov_native_boundary_set_observer(Record);
    }
    // Record stays registered until it is taken off, and tests outside this fixture would then go
    // on adding to g_events.
    void TearDown() override { sov_native_boundary_set_observer(nullptr); }
    /// The events and library calls since the last look.
    std::pair<std::vector<Event>, std::vector<std::string>> Take() {
        // Both lists are copied before they are cleared, so the next look holds only what came
        // after this one. table.control is left alone: a test that reads it sees the control words
        // of the whole test so far.
        auto taken = std::make_pair(g_events, table.calls);
        g_events.clear();
        table.calls.clear();
        return taken;
    }
    GraphTableRecorder table;
};

constexpr std::int32_t kGraphics = SOV_BOUNDARY_GRAPHICS;

TEST_F(GraphicsCallsTest, VramCallsReportTheirRectangleThenCallTheLibrary) {
    RECT area{16, 32, 64, 8};
    // A rectangle travels as two words, y above x and height above width, 16 bits each: (16, 32)
    // becomes 0x00200010 and 64 × 8 becomes 0x00080040.
    const std::int32_t a = 32 << 16 | 16, b = 8 << 16 | 64;
    std::uint16_t pixels[64 * 8] = {};
    struct Case {
        int (*call)(RECT*, std::uint16_t*);
        Event event;
        std::vector<std::string> calls;
    };
    // Lambdas without captures turn into plain function pointers, so calls with different
    // parameters fit one table. The two copy calls expect the same event and the same library
    // calls. In the fill's text the colour 1, 2, 3 reads 00030201, with red in the lowest byte.
    const Case cases[] = {
        {[](RECT* r, std::uint16_t* p) { return sov_graphics_upload(r, p); },
         {kGraphics, SOV_GRAPHICS_UPLOAD, a, b},
         {"addque2 8", "dws 16 32 64 8"}},
        {[](RECT* r, std::uint16_t* p) { return sov_graphics_download(r, p); },
         {kGraphics, SOV_GRAPHICS_DOWNLOAD, a, b},
         {"addque2 8", "drs 16 32 64 8"}},
        {[](RECT* r, std::uint16_t*) { return sov_graphics_copy(r, 320, 0); },
         {kGraphics, SOV_GRAPHICS_COPY, a, b},
         {"addque2 20", "cwc"}},
        {[](RECT* r, std::uint16_t*) { return sov_graphics_copy_now(r, 320, 0); },
         {kGraphics, SOV_GRAPHICS_COPY, a, b},
         {"addque2 20", "cwc"}},
        {[](RECT* r, std::uint16_t*) { return sov_graphics_fill(r, 1, 2, 3); },
         {kGraphics, SOV_GRAPHICS_FILL, a, b},
         {"addque2 8", "clr 16 32 64 8 00030201"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(&area, pixels), 0);
        const auto [events, calls] = Take();
        EXPECT_EQ(events, std::vector<Event>{c.event});
        EXPECT_EQ(calls, c.calls);
    }

    // Negative corners keep their 16 bits each.
    RECT off{-1, -2, 3, 4};
    sov_graphics_fill(&off, 0, 0, 0);
    // -1 and -2 become 0xFFFF and 0xFFFE. If x were not cut to 16 bits before the two are joined,
    // its sign bits would run over y and the word would be 0xFFFFFFFF.
    EXPECT_EQ(g_events.at(0)[2], static_cast<std::int32_t>(0xFFFEFFFFu));
}

TEST_F(GraphicsCallsTest, EnvironmentCallsReportTheirFirstRectangle) {
    DISPENV display;
    EXPECT_EQ(sov_graphics_default_display(&display, 0, 232, 320, 240), &display);
    DRAWENV drawing;
    EXPECT_EQ(sov_graphics_default_drawing(&drawing, 0, 8, 320, 224), &drawing);
    EXPECT_EQ(drawing.dfe, 1);
    EXPECT_TRUE(g_events.empty()) << "filling an environment in is not a boundary";

    EXPECT_EQ(sov_graphics_set_display(&display), &display);
    EXPECT_EQ(sov_graphics_set_drawing(&drawing), &drawing);
    const auto [events, calls] = Take();
    const std::vector<Event> want = {{kGraphics, SOV_GRAPHICS_SET_DISPLAY, 232 << 16, 240 << 16 | 320},
                                     {kGraphics, SOV_GRAPHICS_SET_DRAWING, 8 << 16, 224 << 16 | 320}};
    EXPECT_EQ(events, want);
    // Two events but only one queued call, the drawing environment's: the display goes out as
    // control words, counted in the next check.
    EXPECT_EQ(calls, (std::vector<std::string>{"addque2 136", "cwc"}));
    EXPECT_EQ(table.control.size(), 4u) << "the first display put sends every word";
}

TEST_F(GraphicsCallsTest, ControlCallsReportTheirArgument) {
    sov_graphics_show(1);
    sov_graphics_show(0);
    EXPECT_EQ(sov_graphics_reset(1), 0);
    POLY_F3 poly{};
    SetPolyF3(&poly);
    sov_graphics_draw_packet(&poly);
    const auto [events, calls] = Take();
    const std::vector<Event> want = {{kGraphics, SOV_GRAPHICS_SHOW, 1, 0},
                                     {kGraphics, SOV_GRAPHICS_SHOW, 0, 0},
                                     {kGraphics, SOV_GRAPHICS_RESET, 1, 0},
                                     {kGraphics, SOV_GRAPHICS_DRAW_PACKET, 0, 0}};
    // The packet's event carries zeros, not its address, so the expected list doesn't depend on
    // where poly lies in memory.
    EXPECT_EQ(events, want);
    EXPECT_EQ(calls, (std::vector<std::string>{"reset 1", "sync 0", "cwb 4"}));
    // The low bit is the reverse of the argument: showing sends 0x03000000 and hiding sends
    // 0x03000001.
    EXPECT_EQ(table.control, (std::vector<std::uint32_t>{0x03000000u, 0x03000001u}));

    // Waiting and clearing a list are not boundaries.
    OT_TYPE ot[4];
    // Take emptied both lists just before, so the checks below cover the wait and the clear alone.
    EXPECT_EQ(sov_graphics_wait(0), 0);
    EXPECT_EQ(sov_graphics_clear_list(ot, 4), ot);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(table.calls, (std::vector<std::string>{"sync 0", "otc 4"}));
    EXPECT_EQ(ot[0].tag, reinterpret_cast<u_long>(D_800B89E4));
}

// The sum shows that both the context and the index arrived: 40 from the context plus index 2
// gives 42.
int FakeCreate(void* context, int which, int, int, int) { return *static_cast<int*>(context) + which; }

TEST(HdRendererProviderTest, DefaultTableUntilReplacedAndAfterRemoval) {
    const SovHdRendererProvider* fallback = sov_hd_renderer_provider();
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback->texture_create, nullptr);
    EXPECT_NE(fallback->texture_upload, nullptr);
    EXPECT_NE(fallback->texture_mipmaps, nullptr);
    EXPECT_NE(fallback->texture_release, nullptr);
    EXPECT_NE(fallback->quad, nullptr);
    // Without a GPU device the GPU layer refuses, and the default table passes that back.
    EXPECT_EQ(fallback->texture_create(fallback->context, 0, 1, 4, 1), -1);

    int base = 40;
    // The other entries may stay null because only texture_create is called through this table.
    // The provider is held by address, as the comparison with &custom shows, so custom and base
    // must live for as long as the table is in use.
    const SovHdRendererProvider custom = {FakeCreate, nullptr, nullptr, nullptr, nullptr, &base};
    sov_hd_use_renderer_provider(&custom);
    const SovHdRendererProvider* in_use = sov_hd_renderer_provider();
    EXPECT_EQ(in_use, &custom);
    EXPECT_EQ(in_use->texture_create(in_use->context, 2, 1, 1, 1), 42);

    // Null brings the default table back. It has to happen before the test returns, since custom
    // is a local.
    sov_hd_use_renderer_provider(nullptr);
    EXPECT_EQ(sov_hd_renderer_provider(), fallback);
}

}  // namespace
