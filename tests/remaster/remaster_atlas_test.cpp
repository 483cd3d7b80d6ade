// The picture atlas over a recording HD renderer and in-memory picture files: loading and decoding,
// shelf packing and eviction, the record table's limits, placements and the picture commands.
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_fixtures.h"
#include "ruze/gpu.h"

namespace {

using namespace ui_test;

// Drives the picture atlas through its entry points and checks what reaches a recording renderer:
// the create, upload and mipmap calls, the uploaded pixels and the quads drawn. A request for a
// file and label packs the decoded picture into a layer, a placement stores its atlas rectangle in
// a numbered slot, and a command writes that slot into packet words, which dispatch() then turns
// into quads. Uploads are looked up by their index in renderer_.uploads, so the order in which
// pictures are first requested matters.
constexpr const char* kFile = "system/image/test.psb.m";

class AtlasTest : public PictureTest {
protected:
    // Dispatches packet words as queue entries.
    static void dispatch(const std::vector<std::uint32_t>& words) {
        // Each 32-bit word widens to one 64-bit entry with a zero upper half, and the count passed
        // on is in entries, not bytes.
        std::vector<std::uint64_t> entries(words.begin(), words.end());
        DispatchPackets(entries.data(), static_cast<int>(entries.size()));
    }
};

// A 3 x 2 picture arrives as 19 x 18 because 8 empty pixels surround it on each side, so picture
// pixel (x, y) is found at (x + 8, y + 8). Colours are multiplied by alpha and divided by 255 with
// the remainder dropped, while alpha itself is kept.
TEST_F(AtlasTest, APictureIsDecodedOnceIntoABorderedPremultipliedBuffer) {
    Tile half = whole_tile(3, 2, 1);
    half.pixels[3] = 128;  // pixel (0, 0) half transparent
    add_file(kFile, picture_file({{"first", 3, 2, {half}}, {"second", 5, 4, {}}}));
    int w = 0, h = 0;
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "first", &w, &h), 1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Null size pointers are allowed when the caller wants only the answer.
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "first", nullptr, nullptr), 1);
    EXPECT_EQ(reads_of(kFile), 1);
    EXPECT_EQ(renderer_.calls,
              (std::vector<std::string>{"create 1 4 2048 5", "upload 1 0", "mipmaps 1"}))
        << "the second request is served from the atlas";
    const Upload& u = renderer_.uploads[0];
    EXPECT_EQ(std::vector<int>({u.x, u.y, u.w, u.h}), std::vector<int>({0, 0, 19, 18}));
    // The border has to be fully transparent, or filtering and mipmaps would bleed foreign colour
    // into the picture's edge.
    for (int y = 0; y < u.h; ++y) {
        for (int x = 0; x < u.w; ++x) {
            const bool inside = x >= 8 && x < 11 && y >= 8 && y < 10;
            if (!inside) {
                ASSERT_EQ(std::memcmp(pixel(u, x, y), "\0\0\0\0", 4), 0) << x << "," << y;
            }
        }
    }
    const std::uint32_t p = pattern(1, 0, 0);
    const std::uint8_t* first = pixel(u, 8, 8);
    EXPECT_EQ(first[0], (p & 0xFF) * 128 / 255);
    EXPECT_EQ(first[1], ((p >> 8) & 0xFF) * 128 / 255);
    EXPECT_EQ(first[3], 128);
    const std::uint32_t q = pattern(1, 2, 1);
    EXPECT_EQ(std::memcmp(pixel(u, 10, 9), &q, 4), 0) << "opaque pixels unchanged";

    ASSERT_EQ(sov_remaster_picture_ready(kFile, "", &w, &h), 1) << "no label: the first item";
    EXPECT_EQ(reads_of(kFile), 1) << "the open file is kept";
}

// A failure is recorded per file and label: the missing file is read once for two requests, and
// the absent label doesn't stop another label of the same file from loading.
TEST_F(AtlasTest, AFailedPictureIsNeverTriedAgain) {
    add_file(kFile, picture_file({{"there", 4, 4, {}}}));
    EXPECT_EQ(sov_remaster_picture_ready("missing.psb.m", "x", nullptr, nullptr), 0);
    EXPECT_EQ(sov_remaster_picture_ready("missing.psb.m", "x", nullptr, nullptr), 0);
    EXPECT_EQ(reads_of("missing.psb.m"), 1);
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "absent", nullptr, nullptr), 0);
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "there", nullptr, nullptr), 1);
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "absent", nullptr, nullptr), 0);
    EXPECT_EQ(renderer_.uploads.size(), 1u);
}

// Without texture_mipmaps the atlas isn't even created. A failed creation is remembered for the
// atlas as a whole, so a later request for another label makes no second create call, although the
// renderer would now accept it.
TEST_F(AtlasTest, NoPictureWithoutAnAtlasOrMipmaps) {
    add_file(kFile, picture_file({{"a", 4, 4, {}}}));
    SovHdRendererProvider no_mips = renderer_.provider;
    no_mips.texture_mipmaps = nullptr;
    sov_hd_use_renderer_provider(&no_mips);
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "a", nullptr, nullptr), 0);
    EXPECT_TRUE(renderer_.calls.empty());
    sov_hd_use_renderer_provider(&renderer_.provider);
    renderer_.create_result = -1;
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "a", nullptr, nullptr), 0);
    renderer_.create_result = 0;
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "b", nullptr, nullptr), 0);
    EXPECT_EQ(renderer_.calls, (std::vector<std::string>{"create 1 4 2048 5"})) << "creation is tried once";
}

// A label is an item name, optionally followed by @x,y,w,h for a cut and /n for a shrink. The cut
// must lie inside the item (5 + 4 = 9 passes the width of 8) and the shrunk size must stay at
// least 1 x 1: 8 x 4 by 3 gives 2 x 1, 1 x 1 by 2 gives nothing. With the border of 8 on both
// sides a 2,032-wide item exactly fills the 2,048 of a layer, and 2,033 is refused.
TEST_F(AtlasTest, LabelFormsAndTheirLimits) {
    Tile shifted = whole_tile(4, 4, 2);
    shifted.left = 6, shifted.top = 1;  // clipped to the item's 8 x 4
    Tile wrong = whole_tile(2, 2, 3);
    // A tile of another type, or with a chunk shorter than its size needs, is skipped and the rest
    // of the item still loads.
    wrong.type = "RGB8";
    Tile short_chunk = whole_tile(2, 2, 3);
    short_chunk.pixels.pop_back();
    add_file(kFile, picture_file({{"sheet", 8, 4, {shifted, wrong, short_chunk}},
                                  {"empty", 0, 4, {}},
                                  {"huge", 2033, 1, {}},
                                  {"edge", 2032, 1, {}}}));
    const struct {
        const char* label;
        int ready, w, h;
    } cases[] = {
        {"sheet", 1, 8, 4},          {"sheet@2,1,4,2", 1, 4, 2}, {"sheet@0,0,8,4/2", 1, 4, 2},
        {"sheet@0,0,8,4/3", 1, 2, 1}, {"sheet@5,0,4,4", 0, 0, 0}, {"sheet@0,0,8", 0, 0, 0},
        {"sheet@-1,0,2,2", 0, 0, 0},  {"sheet@0,0,2,2/0", 0, 0, 0}, {"sheet@0,0,1,1/2", 0, 0, 0},
        {"empty", 0, 0, 0},          {"huge", 0, 0, 0},          {"edge", 1, 2032, 1},
        {"nothing@0,0,1,1", 0, 0, 0},
    };
    // Cases that aren't ready upload nothing, so the whole sheet is upload 0, the 4 x 2 cut upload
    // 1 and the halved sheet upload 2. The checks below use these indexes, and a new ready case
    // placed before them would shift them.
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(sov_remaster_picture_ready(kFile, c.label, &w, &h), c.ready) << c.label;
        if (c.ready) {
            EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({c.w, c.h})) << c.label;
        }
    }
    const std::string long_name = std::string(64, 'n') + "@0,0,1,1";
    EXPECT_EQ(sov_remaster_picture_ready(kFile, long_name.c_str(), nullptr, nullptr), 0);

    // The tile landed at (6, 1) with two columns and three rows inside the item.
    const Upload& whole = renderer_.uploads[0];
    EXPECT_NE(std::memcmp(pixel(whole, 8 + 6, 8 + 1), "\0\0\0\0", 4), 0);
    // Tile pixel (1, 2) lands at item pixel (6 + 1, 1 + 2) = (7, 3).
    const std::uint32_t p = pattern(2, 1, 2);
    EXPECT_EQ(std::memcmp(pixel(whole, 8 + 7, 8 + 3), &p, 4), 0);
    EXPECT_EQ(std::memcmp(pixel(whole, 8 + 0, 8 + 0), "\0\0\0\0", 4), 0) << "skipped tiles leave nothing";

    // A shrunk cut averages each 2 x 2 block, byte by byte.
    const Upload& shrunk = renderer_.uploads[2];
    const auto item_byte = [&](int x, int y, int c) { return pixel(whole, 8 + x, 8 + y)[c]; };
    // Shrunk pixel (3, 1) covers item columns 6 and 7 and rows 2 and 3, a block the tile fills
    // completely. The sum of the four bytes is divided by 4 with the remainder dropped.
    for (int c = 0; c < 4; ++c) {
        const int sum = item_byte(6, 2, c) + item_byte(7, 2, c) + item_byte(6, 3, c) + item_byte(7, 3, c);
        EXPECT_EQ(pixel(shrunk, 8 + 3, 8 + 1)[c], sum / 4) << c;
    }
}

// Slots are laid left to right on shelves, and when no layer has room one layer is emptied as a
// whole. A layer is as old as its most recently requested picture, so asking for one small picture
// keeps everything beside it.
TEST_F(AtlasTest, ShelvesFillLayersAndTheLeastRecentLayerIsEmptied) {
    std::vector<Item> items;
    for (int i = 0; i < 6; ++i) items.push_back({"big" + std::to_string(i), 1800, 1800, {}});
    items.push_back({"wide", 1000, 100, {}});
    items.push_back({"tall", 1000, 200, {}});
    add_file(kFile, picture_file(items));
    // Two 1024-wide slots share a shelf; the third starts a shelf below the taller one.
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "wide", nullptr, nullptr), 1);
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "tall", nullptr, nullptr), 1);
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "wide@0,0,1000,10", nullptr, nullptr), 1);
    auto where = [&](std::size_t i) {
        const Upload& u = renderer_.uploads[i];
        return std::vector<int>({u.layer, u.x, u.y});
    };
    EXPECT_EQ(where(0), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(where(1), std::vector<int>({0, 1024, 0}));
    EXPECT_EQ(where(2), std::vector<int>({0, 0, 224}));
    // An 1824-square slot fits no shelf of layer 0: layers 1, 2, 3, then layer 0 is refilled.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(sov_remaster_picture_ready(kFile, ("big" + std::to_string(i)).c_str(), nullptr, nullptr), 1);
    EXPECT_EQ(where(3), std::vector<int>({1, 0, 0}));
    EXPECT_EQ(where(5), std::vector<int>({3, 0, 0}));
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "tall", nullptr, nullptr), 1);  // layer 0 used again
    // Layers 0, 2 and 3 were used after layer 1, so big3 replaces big0 there.
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "big3", nullptr, nullptr), 1);
    EXPECT_EQ(where(6), std::vector<int>({1, 0, 0})) << "layer 1's newest picture is the oldest";
    const std::size_t uploads = renderer_.uploads.size();
    // This request uploads nothing but renews layer 2, which leaves layer 3 with big2 as the
    // oldest when big0 comes back.
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "big1", nullptr, nullptr), 1);
    EXPECT_EQ(renderer_.uploads.size(), uploads) << "big1 on layer 2 stays";
    ASSERT_EQ(sov_remaster_picture_ready(kFile, "big0", nullptr, nullptr), 1);
    EXPECT_EQ(where(7), std::vector<int>({3, 0, 0})) << "the evicted picture reloads at a new place";
    // A placement keeps the atlas coordinates it was made with.
    const int xy[8] = {};
    const int slot = sov_remaster_picture_place(kFile, "big0", nullptr, xy, -1, -1);
    ASSERT_GE(slot, 0);
}

// Each new key takes one of 1,024 records, whether its picture is found or not. When they run out,
// only records of pictures that lost their layer are dropped: the missing ones have to stay, or
// failed pictures would be tried again, and the resident ones still describe pixels in the atlas.
TEST_F(AtlasTest, AFullTableIsCompactedOnlyOfEvictedRecords) {
    std::vector<Item> items;
    for (int i = 0; i < 5; ++i) items.push_back({"big" + std::to_string(i), 1800, 1800, {}});
    items.push_back({"small", 4, 4, {}});
    items.push_back({"other", 4, 4, {}});
    add_file(kFile, picture_file(items));
    for (int i = 0; i < 5; ++i) ASSERT_EQ(sov_remaster_picture_ready(kFile, ("big" + std::to_string(i)).c_str(), nullptr, nullptr), 1);
    // Five big pictures and 1,019 absent labels fill the table exactly. The fifth big picture
    // found the four layers taken and pushed big0 out, which leaves one record that can be
    // dropped.
    for (int i = 0; i < 1024 - 5; ++i) {
        ASSERT_EQ(sov_remaster_picture_ready(kFile, ("gone" + std::to_string(i)).c_str(), nullptr, nullptr), 0);
    }
    // 1,024 records, big0 evicted by big4: the new key takes its place.
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "small", nullptr, nullptr), 1);
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "other", nullptr, nullptr), 0) << "every record resident or missing";
    // big0 is still in the file, but its record went to "small" and no other can be freed, so the
    // request fails.
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "big0", nullptr, nullptr), 0) << "its record was dropped";
    EXPECT_EQ(sov_remaster_picture_ready(kFile, "big4", nullptr, nullptr), 1);
}

// A placement takes the next free slot, and its last argument names the slot it is chained behind.
// A command needs only the slot of the chain's head: drawing follows the links from there and
// stops after eight, although ten were linked.
TEST_F(AtlasTest, PlacementsNameAtlasRectanglesAndChainUpToEight) {
    add_file(kFile, picture_file({{"a", 40, 30, {}}}));
    const int xy[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // A part must have a size above zero, start at 0 or later and end inside the 40 x 30 picture:
    // 36 + 5 = 41 and 26 + 5 = 31 are one too many, while 35 + 5 and 25 + 5 below just fit.
    const int bad[][4] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {-1, 0, 5, 5}, {0, -1, 5, 5}, {36, 0, 5, 5}, {0, 26, 5, 5}};
    for (const auto& part : bad) EXPECT_EQ(sov_remaster_picture_place(kFile, "a", part, xy, 0, -1), -1);
    EXPECT_EQ(sov_remaster_picture_place("none", "a", nullptr, xy, 0, -1), -1);
    const int part[4] = {35, 25, 5, 5};
    const int first = sov_remaster_picture_place(kFile, "a", part, xy, 0x1F, -1);
    EXPECT_EQ(first, 0) << "failed requests use no slot";
    int last = first;
    for (int i = 1; i < 10; ++i) last = sov_remaster_picture_place(kFile, "a", nullptr, xy, 0x1F, last);
    EXPECT_EQ(last, 9);

    // Words 1 and 3 carry values that the rewrite must keep, and word 2 gives way to the slot. The
    // five words after them must become 0, so that the dispatcher doesn't take them for commands
    // of their own.
    std::uint32_t prim[9] = {0x2E123456u, 0x00140010u, 0xAAAA, 0x00280030u, 5, 6, 7, 8, 9};
    sov_remaster_picture_command(prim, 9, first);
    EXPECT_EQ(prim[0], 0x1E123456u) << "code 28 + (0x2E & 3)";
    EXPECT_EQ(prim[2], 0u);
    EXPECT_EQ(prim[1], 0x00140010u);
    EXPECT_EQ(prim[3], 0x00280030u);
    for (int i = 4; i < 9; ++i) EXPECT_EQ(prim[i], 0u);
    dispatch(std::vector<std::uint32_t>(prim, prim + 9));
    ASSERT_EQ(renderer_.quads.size(), 8u) << "a chain draws at most eight placements";
    const Quad& q = renderer_.quads[0];
    // The part starts at (35, 25) and the border adds 8, so u runs from 43 to 48 and v from 33 to
    // 38, in the order top left, top right, bottom left, bottom right.
    EXPECT_EQ(std::vector<int>(q.uv, q.uv + 8), std::vector<int>({43, 33, 48, 33, 43, 38, 48, 38}));
    EXPECT_EQ(std::vector<int>(q.xy, q.xy + 8), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(q.rgba, 0x56341280u) << "the command's colour; bit 25 set: semi-transparent";
    EXPECT_EQ(q.tpage, 0x1F);
    EXPECT_EQ(renderer_.quads[1].uv[2], 48) << "the whole picture";

    std::uint32_t other[4] = {0x64000000u, 0, 0, 0};
    // Slot 1024 is past the end of the table, so the command stores -1 in its place.
    sov_remaster_picture_command(other, 4, 1024);
    EXPECT_EQ(other[0], 0x1C000000u);
    EXPECT_EQ(other[2], 0xFFFFFFFFu);
    renderer_.quads.clear();
    dispatch(std::vector<std::uint32_t>(other, other + 4));
    EXPECT_TRUE(renderer_.quads.empty()) << "slot -1 draws nothing";
}

// A placement's tint and semi-transparency each override the command, and a negative value leaves
// the choice to it. In the command bit 24 means raw texture, bit 25 semi-transparent (alpha 128,
// else 255), and the low byte is red: 0x010203 becomes 0x030201 in the quad.
TEST_F(AtlasTest, CommandsTakeTintAndSemiTransparencyWhereThePlacementLeavesThem) {
    add_file(kFile, picture_file({{"a", 8, 8, {}}}));
    const int slot = sov_remaster_picture_place(kFile, "a", nullptr, nullptr, -1, -1);
    EXPECT_EQ(slot, -1) << "corners are required";
    const int xy[8] = {};
    const int s = sov_remaster_picture_place(kFile, "a", nullptr, xy, -1, -1);
    ASSERT_GE(s, 0);
    const struct {
        int rgb, semi;
        std::uint32_t word0;
        std::uint32_t rgba;
    } cases[] = {
        {-1, -1, 0x1F010203u, 0x80808080u},    // raw texture: neutral, bit 25 set: alpha 128
        {-1, -1, 0x1C010203u, 0x030201FFu},
        {-1, -1, 0x1E010203u, 0x03020180u},
        {0x1FF4080, 0, 0x1E010203u, 0x8040FFFFu},  // tint cut to 24 bits, opaque
        {-5, 7, 0x1C010203u, 0x03020180u},
    };
    for (const auto& c : cases) {
        // 0x1FF4080 is cut to 0xFF4080, which is red 0x80, green 0x40 and blue 0xFF. In the last
        // case -5 keeps the command's colour and 7 counts as semi-transparent.
        sov_remaster_picture_style(s, c.rgb, c.semi);
        renderer_.quads.clear();
        dispatch({c.word0, 0, static_cast<std::uint32_t>(s), 0});
        ASSERT_EQ(renderer_.quads.size(), 1u);
        EXPECT_EQ(renderer_.quads[0].rgba, c.rgba) << std::hex << c.word0 << " " << c.rgb << " " << c.semi;
    }
    // Slots on either side of the range have to be ignored, since a write there would land outside
    // the table.
    sov_remaster_picture_style(-1, 0, 0);
    sov_remaster_picture_style(1024, 0, 0);
}

// A placement made without corners takes them from the command. The rectangle is given as left,
// top, right and bottom, not as a size, and a negative left edge must survive the trip through the
// packet words.
TEST_F(AtlasTest, ARectangleCommandDrawsAPlacementWithoutCorners) {
    add_file(kFile, picture_file({{"a", 8, 8, {}}}));
    SovAtlasPicture pic;
    ASSERT_TRUE(sov_remaster_atlas_picture(kFile, "a", &pic));
    const int uv[8] = {1, 1, 2, 1, 1, 2, 2, 2};
    const int slot = sov_remaster_placement_new(pic.layer, uv, nullptr, -1);
    std::uint32_t sprite[4] = {0x64808080u, 0, 0, 0};
    sov_remaster_picture_command(sprite, 4, slot);
    sov_remaster_picture_rect(sprite, -53, 10, 373, 240);
    dispatch(std::vector<std::uint32_t>(sprite, sprite + 4));
    ASSERT_EQ(renderer_.quads.size(), 1u);
    EXPECT_EQ(std::vector<int>(renderer_.quads[0].xy, renderer_.quads[0].xy + 8),
              std::vector<int>({-53, 10, 373, 10, -53, 240, 373, 240}));
}

}  // namespace
