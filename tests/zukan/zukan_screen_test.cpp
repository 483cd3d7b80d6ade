// The encyclopedia screen on fixture pages: opening and paging with the 8 + 8-frame transitions,
// linked pages, the checks on a page's parts, its picture's palettes and leaving with or without
// the field's map texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "field/field_map.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/zukan/zukan_globals.h"
#include "zukan/zukan_fixture.h"

namespace {

using menu_test::count;
using menu_test::world;
namespace pad = menu_test::pad;

struct Screen {
    RenderContext buffers[2];
    std::uint8_t memory[2 * zukan_resource_bytes + 16];
};
Screen s_screen;

class ZukanScreen : public zukan_test::ZukanTest {
protected:
    // Position p in the list holds index p + 1 and value p + 2, so position 4 shows page 6,
    // resource 3074. The tests below rely on this.
    void SetUp() override {
        ZukanTest::SetUp();
        // Nine entries, indexes 1-9, values 2-10, each with a page.
        g_zukan_category_ranges[1] = 10;
        for (int v = 2; v <= 10; ++v) put_page(v, zukan_test::entry_page());
    }
    static void open(void) {
        std::uint8_t* end = zukan_initialize_state(s_screen.memory, 0);
        g_zukan_resource_buffer = end;
        // The opening fade must settle before the list takes input.
        for (int i = 0; i < 6; ++i) step(0);
    }
    // Runs one frame with the given pad word. The ordering table is cleared and the packet cursor
    // rewound first, so the packets read afterwards belong to this frame alone. Every frame draws
    // into buffer 0, which is the one page_packets reads.
    static void step(std::uint32_t word) {
        RenderContext& r = s_screen.buffers[0];
        ClearOTagR(r.ot, render_context_ordering_table_entries);
        r.prim_cursor = reinterpret_cast<std::uint8_t*>(r.packets);
        r.clear_rect = RECT{0, 8, 320, 224};
        g_pad_input = word;
        zukan_update_frame(&r);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) step(0);
    }
    // Opens list entry `index` and waits until its page has faded in.
    static void open_page(int index) {
        // The cursor is set directly, then confirm starts the transition: eight frames fade the
        // list out and eight fade the page in. A failed ASSERT here returns from this helper and
        // not from the calling test.
        g_zukan_selected_entry = index;
        step(pad::confirm);
        frames(16);
        ASSERT_EQ(g_zukan_view_mode, 0);
        ASSERT_EQ(g_zukan_transition_state, ZUKAN_TRANSITION_NONE);
    }
    static std::vector<std::string> page_packets(void) {
        return menu_test::entry_packets(s_screen.buffers[0].ot, 13);
    }
};

// Follows the frame on which each change lands. The screen swaps on the eighth frame after the
// key, so position 4 shows resource 3074 only then. The step with r1 counts as the first fade-in
// frame and is ignored, and seven more finish the fade.
TEST_F(ZukanScreen, OpeningAndPagingTakeEightFramesEachWay) {
    open();
    g_zukan_selected_entry = 4;
    step(pad::confirm);
    EXPECT_EQ(count("sound 126"), 1);
    EXPECT_EQ(g_zukan_transition_state, ZUKAN_TRANSITION_OPEN);
    frames(7);
    EXPECT_EQ(g_zukan_view_mode, 1) << "still the list on the seventh frame";
    frames(1);
    EXPECT_EQ(g_zukan_view_mode, 0);
    EXPECT_EQ(g_zukan_shown_resource, 3068 + 6);
    step(pad::r1);
    EXPECT_EQ(g_zukan_transition_state, ZUKAN_TRANSITION_NEXT_IN) << "no input while fading in";
    frames(7);
    EXPECT_EQ(g_zukan_transition_state, ZUKAN_TRANSITION_NONE);

    // Position 5 is blanked, so r1 goes from 4 to 6. The cursor moves at once, but the old page
    // stays shown for seven frames and value 8 appears on the eighth.
    g_zukan_list_entries[5].value = 0;  // an unlearned entry is skipped
    step(pad::r1);
    EXPECT_EQ(g_zukan_selected_entry, 6);
    frames(7);
    EXPECT_EQ(g_zukan_shown_resource, 3068 + 6);
    frames(1);
    EXPECT_EQ(g_zukan_shown_resource, 3068 + 8);
    EXPECT_EQ(g_zukan_displayed_entry, 6);
    frames(8);
    EXPECT_EQ(g_zukan_transition_state, ZUKAN_TRANSITION_NONE);

    g_zukan_selected_entry = 0;
    step(pad::l1);
    EXPECT_EQ(g_zukan_selected_entry, 8) << "from the first known entry to the last";
    frames(16);
    step(pad::cancel);
    frames(8);
    EXPECT_EQ(g_zukan_view_mode, 1);
}

// Page 6 is at position 4 and links to page 42, which is not in the list. Following the link
// changes the shown resource and leaves the cursor at 4, so the shoulder key then moves to 5 as if
// the link had not been taken.
TEST_F(ZukanScreen, ALinkedPageKeepsTheListCursor) {
    put_page(6, zukan_test::entry_page(2, 0, 42));
    put_page(42, zukan_test::entry_page());
    open();
    open_page(4);
    EXPECT_EQ(g_zukan_next_resource_id, 42);
    step(pad::right);
    frames(8);
    EXPECT_EQ(g_zukan_shown_resource, 3068 + 42);
    EXPECT_EQ(g_zukan_selected_entry, 4);
    frames(8);
    step(pad::r1);
    EXPECT_EQ(g_zukan_selected_entry, 5) << "the shoulder key moves through the list";
}

// With nine entries, up from 0 wraps to 8 and right from 8 wraps to 0. A jump with r1 is held at
// the last entry instead of wrapping.
TEST_F(ZukanScreen, UnlearnedEntriesRefuseAndListMovesWrap) {
    open();
    g_zukan_list_entries[0].value = 0;
    step(pad::confirm);
    EXPECT_EQ(count("sound 120"), 1);
    EXPECT_EQ(g_zukan_transition_state, ZUKAN_TRANSITION_NONE);
    step(pad::up);
    EXPECT_EQ(g_zukan_selected_entry, 8);
    step(pad::right);
    EXPECT_EQ(g_zukan_selected_entry, 0);
    step(pad::r1);
    EXPECT_EQ(g_zukan_selected_entry, 8) << "a page stops on the last entry";
    EXPECT_EQ(g_zukan_scroll_target_y, 16 * 8 - 112);
}

// In 4-bit mode each sprite has its own palette: its record holds 67 or 68, whose low six bits are
// 3 and 4, giving x 48 and 64. In 8-bit mode all sprites share the palette at x 0, so the second
// sprite is the one to check, since its record still says 68. The draw mode words differ in the
// bit that selects 8-bit texture depth.
TEST_F(ZukanScreen, PicturePalettesFollowThePixelMode) {
    put_page(2, zukan_test::entry_page(2, 0, 0, 2, 8));
    put_page(3, zukan_test::entry_page(2, 0, 0, 0, 9));
    open();
    open_page(0);
    EXPECT_EQ(g_zukan_image_mode, 0);
    std::vector<std::string> packets = page_packets();
    char want[96];
    std::snprintf(want, sizeof want, "sprt 100,50 8x8 uv 0,4 clut %04X rgb 808080", screen_clut(16 * 3, 494));
    EXPECT_NE(std::find(packets.begin(), packets.end(), want), packets.end());
    std::snprintf(want, sizeof want, "sprt 110,50 8x8 uv 8,4 clut %04X rgb 808080", screen_clut(16 * 4, 494));
    EXPECT_NE(std::find(packets.begin(), packets.end(), want), packets.end());
    EXPECT_EQ(packets.front(), "mode E100001E");
    EXPECT_GE(count("text 72,26 a0 c0 line0"), 1) << "two leading spaces move the line 24 pixels";

    frames(16);
    // This page has no next link, so right goes on to the list's next entry, page 3, the one built
    // with the 8-bit flag.
    step(pad::right);
    frames(16);
    EXPECT_EQ(g_zukan_image_mode, 1);
    packets = page_packets();
    std::snprintf(want, sizeof want, "sprt 110,50 8x8 uv 8,4 clut %04X rgb 808080", screen_clut(0, 494));
    EXPECT_NE(std::find(packets.begin(), packets.end(), want), packets.end());
    EXPECT_EQ(packets.front(), "mode E100009E");
    bool uploaded = false;
    // The page leaves its pixel block's position at 0, 0, so 896,256 comes from the screen's code
    // and just the size from the page. 0000BEEF is the first two halfwords read as one
    // little-endian word.
    for (const menu_test::VramCall& u : world().uploads) uploaded |= u.text() == "896,256 4x2 0000BEEF";
    EXPECT_TRUE(uploaded);
}

// Each case spoils one part and states what must still be drawn. A bad picture offset costs the
// sprites and the text, while a bad sprite count or text offset costs just its own part.
TEST_F(ZukanScreen, BadPagePartsDrawNothing) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        bool sprites, text;
    };
    const auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    const std::vector<Case> cases = {
        {"image offset past the bytes read", [&](auto& b) { put32(b, 12, 0x7FFFFFF0); }, false, false},
        {"sprite count past the page", [&](auto& b) { b[22] = 200; }, false, true},
        {"text table outside the page", [&](auto& b) { put32(b, 8, 0xFFFFFF00); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> page = zukan_test::entry_page();
        c.spoil(page);
        put_page(2, page);
        // Text events pile up across cases, so line0 from an earlier page would count for this one
        // if they were kept.
        world().events.clear();
        open();
        open_page(0);
        frames(1);
        const std::vector<std::string> packets = page_packets();
        bool any_sprite = false;
        // The fixture's sprites stand at x 100 and 110, so this prefix tells them from other
        // sprites in the same table entry.
        for (const std::string& p : packets) any_sprite |= p.rfind("sprt 1", 0) == 0;
        EXPECT_EQ(any_sprite, c.sprites);
        EXPECT_EQ(count("text 48,26 a0 c0 line0") > 0, c.text);
    }
    // A page larger than the resource buffer is never read.
    put_page(2, std::vector<std::uint8_t>(zukan_resource_bytes + 1, 0));
    world().events.clear();
    open();
    g_zukan_selected_entry = 0;
    step(pad::confirm);
    EXPECT_EQ(count("read 3070"), 0);
    frames(16);
    EXPECT_EQ(g_zukan_page_bytes, 0);
}

// A line is drawn only when the drawer's walk over it ends inside the page: a code at the page's
// end that would take the terminator as its operand leaves the line out.
TEST_F(ZukanScreen, ALineWhoseCodeTakesItsTerminatorAtThePagesEndIsLeftOut) {
    std::vector<std::uint8_t> page = zukan_test::entry_page(2, 0, 0x000B);
    std::uint32_t text = 0, image = 0;
    std::memcpy(&text, page.data() + 8, 4);
    std::memcpy(&image, page.data() + 12, 4);
    const auto line0 = static_cast<std::uint16_t>(image - 2 - text);  // the link's bytes 0x0B, 0x00
    std::memcpy(page.data() + text, &line0, 2);
    put_page(2, page);
    world().events.clear();
    open();
    open_page(0);
    frames(1);
    int at_line0 = 0;
    for (const std::string& e : world().events) at_line0 += e.rfind("text 48,26 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(at_line0, 0);
    EXPECT_GE(count("text 48,39 a0 c0 line1"), 1);
}

// At 32 bytes each, 1,900 sprites need 60,800 bytes, and 49,152 bytes hold at most 1,536. The
// drawing must stop with the cursor inside the area and still show more than 1,000.
TEST_F(ZukanScreen, APictureLargerThanThePacketAreaDrawsWhatFits) {
    // 1,900 sprites of 32 bytes would run far past the 49,152-byte packet area.
    constexpr int k_sprites = 1900;
    put_page(2, zukan_test::entry_page(k_sprites));
    open();
    testing::internal::CaptureStderr();
    open_page(0);
    // Cleared after the page has opened, so the hook's event below is counted for a single frame.
    // Error output is captured from before the opening, so one line in it means the message is not
    // repeated every frame.
    world().events.clear();
    frames(1);
    const std::string err = testing::internal::GetCapturedStderr();
    const RenderContext& r = s_screen.buffers[0];
    const auto* area_end = reinterpret_cast<const std::uint8_t*>(r.packets) + sizeof r.packets;
    EXPECT_LE(r.prim_cursor, area_end);
    const std::vector<std::string> packets = page_packets();
    const long drawn = std::count_if(packets.begin(), packets.end(), [](const std::string& p) {
        // The sprites' x and u differ from one to the next, so they are recognised by their size
        // and by y 50.
        return p.rfind("sprt ", 0) == 0 && p.find(" 8x8 uv ") != std::string::npos && p.find(",50 ") != std::string::npos;
    });
    EXPECT_GT(drawn, 1000);
    EXPECT_LT(drawn, k_sprites);
    // The remastered edition's hook is told how many sprites were drawn; the page counter follows.
    EXPECT_EQ(count("hd picture " + std::to_string(drawn) + " /32 of 3070"), 1);
    EXPECT_EQ(packets.front().rfind("mode ", 0), 0u) << "the digits' draw mode, linked last";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The two words lie on either side of the limit: 262655 leaves the texture alone and 262656 reads
// resource 1507 again. Both runs must reset the text windows once.
TEST_F(ZukanScreen, LeavingReloadsTheMapTextureOnlyForLargeMaps) {
    std::vector<std::uint8_t> texture(4 + 16, 0);
    // The file's first word packs the width 4 and the height 2, and 4 x 2 halfwords make the 16
    // bytes behind it.
    const std::uint32_t packed = 4 | (2u << 16);
    std::memcpy(texture.data(), &packed, 4);
    texture[4] = 0x21;
    world().files[1507] = texture;
    for (const std::uint32_t word : {262655u, 262656u}) {
        SCOPED_TRACE(word);
        world().events.clear();
        world().uploads.clear();
        world().input_frames = 0;
        // zukan_run drives its own frames, so the pad script has to contain the key that leaves;
        // it and the frame count are set again for each run.
        world().pad = menu_test::pad_words({0, 0, pad::start});
        std::memcpy(sov_native_field_map_header.head + 12, &word, 4);
        zukan_run(s_screen.buffers, 0);
        const bool reloaded = count("read 1507") == 1;
        EXPECT_EQ(reloaded, word == 262656u);
        bool at_frame_art = false;
        for (const menu_test::VramCall& u : world().uploads) at_frame_art |= u.text() == "832,256 4x2 00000021";
        EXPECT_EQ(at_frame_art, reloaded);
        EXPECT_EQ(count("reset text windows"), 1);
    }
}

}  // namespace
