// The page and picture arrays over a recording HD renderer: creation, uploads, and the quads that
// reach the renderer.
#include "remaster/remaster_pages.h"
#include "remaster/remaster_ui_fixtures.h"

namespace {

using namespace ui_test;

class PagesTest : public UiTest {};

// A count or size of zero is refused before the renderer is asked. In the recorded calls pages are
// array 0 and pictures array 1, followed by the layer count and the size.
TEST_F(PagesTest, CreationStoresTheLayersOnlyWhenTheRendererAgrees) {
    EXPECT_EQ(sov_remaster_pages_set(0, 1024), -1);
    EXPECT_EQ(sov_remaster_pages_set(2, 0), -1);
    EXPECT_TRUE(renderer_.calls.empty()) << "nothing asked of the renderer";
    const int xy[8] = {0, 0, 64, 0, 0, 64, 64, 64};
    sov_remaster_pages_draw(xy, 0, 0, 0x808080, 0, -1);
    EXPECT_TRUE(renderer_.quads.empty()) << "a failed creation leaves no layers";

    ASSERT_EQ(sov_remaster_pages_set(2, 1024), 0);
    ASSERT_EQ(sov_remaster_pictures_set(4, 2048), 0);
    EXPECT_EQ(renderer_.calls, (std::vector<std::string>{"create 0 2 1024 1", "create 1 4 2048 5"}));

    // The two layers created above are still recorded when this creation fails. They must be
    // forgotten, or the draw below would send a quad for layers that can no longer be relied on.
    renderer_.create_result = -1;
    EXPECT_EQ(sov_remaster_pages_set(3, 1024), -1);
    sov_remaster_pages_draw(xy, 0, 0, 0x808080, 0, -1);
    EXPECT_TRUE(renderer_.quads.empty()) << "a new creation that fails forgets the old layers";

    // A provider without texture_create must give -1; calling through the null pointer would
    // crash.
    SovHdRendererProvider none = renderer_.provider;
    none.texture_create = nullptr;
    sov_hd_use_renderer_provider(&none);
    EXPECT_EQ(sov_remaster_pictures_set(4, 2048), -1);
}

TEST_F(PagesTest, PageUploadsGoWholeToExistingLayers) {
    // A page upload takes no size: it reads a whole layer of the size given at creation, here 8 x
    // 8 pixels of 4 bytes.
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 7);
    EXPECT_EQ(sov_remaster_pages_upload(0, rgba.data()), -1) << "no array";
    ASSERT_EQ(sov_remaster_pages_set(2, 8), 0);
    EXPECT_EQ(sov_remaster_pages_upload(2, rgba.data()), -1);
    EXPECT_EQ(sov_remaster_pages_upload(-1, rgba.data()), -1);
    EXPECT_EQ(sov_remaster_pages_upload(1, nullptr), -1);
    // An odd value such as 5 shows that the provider's result is handed back unchanged. The single
    // recorded upload also proves that the four refused calls never reached the renderer.
    renderer_.upload_result = 5;
    EXPECT_EQ(sov_remaster_pages_upload(1, rgba.data()), 5) << "the provider's answer";
    ASSERT_EQ(renderer_.uploads.size(), 1u);
    const Upload& u = renderer_.uploads[0];
    EXPECT_EQ(std::vector<int>({u.which, u.layer, u.x, u.y, u.w, u.h}), std::vector<int>({0, 1, 0, 0, 8, 8}));
    sov_remaster_pages_release();
    EXPECT_EQ(renderer_.calls.back(), "release 0");
    EXPECT_EQ(sov_remaster_pages_upload(0, rgba.data()), -1) << "released";
}

TEST_F(PagesTest, PictureUploadsMustFitAndRebuildTheMipmaps) {
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 1);
    ASSERT_EQ(sov_remaster_pictures_set(2, 64), 0);
    // Drops the recorded creation, so that the list compared below holds only uploads and mipmaps.
    renderer_.calls.clear();
    const struct {
        int layer, x, y, w, h, result;
    } cases[] = {
        {0, 32, 0, 32, 16, 0},   // right edge exactly at the size
        {0, 33, 0, 32, 16, -1},  // one pixel further
        {1, 0, 48, 8, 16, 0},    // bottom edge exactly at the size
        {1, 0, 49, 8, 16, -1},   {2, 0, 0, 8, 8, -1}, {0, -1, 0, 8, 8, -1},
        {0, 0, -1, 8, 8, -1},    {0, 0, 0, 0, 8, -1}, {0, 0, 0, 8, 0, -1},
    };
    // A rectangle may touch the edge of the 64-pixel layer but not pass it: 32 + 32 is 64 and
    // fits, 33 + 32 is 65 and doesn't. Layer 2 equals the count, so it is already out of range.
    for (const auto& c : cases) {
        EXPECT_EQ(sov_remaster_pictures_upload(c.layer, c.x, c.y, c.w, c.h, rgba.data()), c.result)
            << c.layer << " " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    EXPECT_EQ(sov_remaster_pictures_upload(0, 0, 0, 8, 8, nullptr), -1);
    // Of the nine rectangles and the null buffer only two get through, each followed at once by
    // its mipmaps, so the smaller levels never lag behind the picture.
    EXPECT_EQ(renderer_.calls, (std::vector<std::string>{"upload 1 0", "mipmaps 1", "upload 1 1", "mipmaps 1"}));
    renderer_.calls.clear();
    renderer_.upload_result = -1;
    EXPECT_EQ(sov_remaster_pictures_upload(0, 0, 0, 8, 8, rgba.data()), -1);
    EXPECT_EQ(renderer_.calls, (std::vector<std::string>{"upload 1 0"})) << "no mipmaps after a failed upload";
}

TEST_F(PagesTest, PageCellsBecomeWrappedQuadsWithPackedColour) {
    ASSERT_EQ(sov_remaster_pages_set(3, 1024), 0);
    // Coordinates are kept as signed 11-bit values, -1024 to 1023, so a value outside wraps by
    // 2048: 1030 becomes -1018, -1025 becomes 1023 and 2047 becomes -1.
    const int xy[8] = {1030, -1025, 1023, 1024, 0, 2047, -1, 5};
    sov_remaster_pages_draw(xy, 2, 0x1FE, 0x000080, 1, 0x1F);
    sov_remaster_pages_draw(xy, 3, 0, 0x808080, 0, -1);  // layer equal to the count: nothing
    ASSERT_EQ(renderer_.quads.size(), 1u);
    const Quad& q = renderer_.quads[0];
    EXPECT_EQ(std::vector<int>(q.xy, q.xy + 8), std::vector<int>({-1018, 1023, 1023, -1024, 0, -1, -1, 5}));
    EXPECT_EQ(std::vector<int>(q.uv, q.uv + 8), std::vector<int>({0, 0, 64, 0, 0, 64, 64, 64}));
    EXPECT_EQ(q.rgba, 0x80000080u) << "red 128 on top, semi-transparent alpha 128 at the bottom";
    EXPECT_EQ(q.tpage, 0x1F);
    EXPECT_EQ(q.flags, 0x1000);
    // The layer sits above the low eight bits and the cell is cut to fit them: 0x1FE becomes 0xFE,
    // so it can't spill over into the layer number.
    EXPECT_EQ(q.clut, 2 * 256 + 0xFE);
}

TEST_F(PagesTest, PictureQuadsCarryTheirTexelsAndLayer) {
    ASSERT_EQ(sov_remaster_pictures_set(4, 2048), 0);
    const int xy[8] = {10, 20, 30, 20, 10, 40, 30, 40};
    // 0x10010 has a bit above the lower sixteen, which must be cut away to leave 0x10.
    const int uv[8] = {8, 8, 0x10010, 8, 8, 100, 0x10010, 100};
    sov_remaster_pictures_draw(xy, uv, 3, 0x112233, 0, -1);
    sov_remaster_pictures_draw(xy, uv, 4, 0x112233, 0, -1);
    ASSERT_EQ(renderer_.quads.size(), 1u);
    const Quad& q = renderer_.quads[0];
    EXPECT_EQ(q.uv[2], 0x10) << "texel coordinates cut to 16 bits";
    // The colour comes in with red in its lowest byte, so 0x112233 turns into 33 22 11 from the
    // top, with FF below for an opaque quad.
    EXPECT_EQ(q.rgba, 0x332211FFu);
    EXPECT_EQ(q.flags, 0x1800);
    // A picture has no cell number, so the field holds the bare layer, unlike the layer times 256
    // plus cell of a page.
    EXPECT_EQ(q.clut, 3);
    EXPECT_EQ(q.tpage, -1);
}

}  // namespace
