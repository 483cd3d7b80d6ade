/*
 * Delivers disc maps to the background hook and checks whether the room ends up with the HD map or
 * keeps the disc's. A test writes a map pack and picture set into in-memory files with add_room,
 * and deliver then copies the disc map to the map address and calls sov_remaster_replace_map,
 * whose returned size tells which map stands. The pages are uploaded later, by
 * sov_remaster_map_ready, so tests that look at pixels must call it after a delivery. Room extents
 * and layer shifts are asked from the same state, which outlives a delivery and is therefore reset
 * around each test and between table cases.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "remaster/remaster_draw.h"
#include "remaster/remaster_rooms_fixtures.h"

using namespace rooms_test;
using namespace psb_test;

namespace {

constexpr int kOs00 = 500;
constexpr int kLong = 501;
constexpr int kMpd = 502;
constexpr int kSound = 503;
// Each pack is found through the file name listed here, not through the resource number. Resources
// 510 to 518 are nine small rooms for the eviction test, one more than the picture-set cache
// holds.
const SovNativeCdResourcePath kTable[] = {
    {kOs00, "MAP/MAP0/MHM_OS00.PRS", 0},
    {kLong, "MAP/MAP1/ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567.PRS", 0},
    {kMpd, "MAP/MAP2/MHM_CV01.MPD", 0},
    {kSound, "SND_HERO/AXE.EFF", 0},
    {510, "MAP/MAP0/R0.PRS", 0}, {511, "MAP/MAP0/R1.PRS", 0}, {512, "MAP/MAP0/R2.PRS", 0},
    {513, "MAP/MAP0/R3.PRS", 0}, {514, "MAP/MAP0/R4.PRS", 0}, {515, "MAP/MAP0/R5.PRS", 0},
    {516, "MAP/MAP0/R6.PRS", 0}, {517, "MAP/MAP0/R7.PRS", 0}, {518, "MAP/MAP0/R8.PRS", 0},
};
// Ample for the default 0x300-byte HD map but smaller than the 1474560-byte one, which is why the
// size-limit cases pass 0x200000 instead.
constexpr std::size_t kRoom = 0x40000;

class RoomsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The rooms keep their name list, picture sets and current room between calls, so a test
        // without this reset would see what the one before it loaded.
        sov_rooms::reset_for_tests();
        sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 1);
        sov_native_remaster_set_hd_backgrounds(1);
        sov_native_cd_use_resource_table(kTable, sizeof kTable / sizeof kTable[0]);
        // Padded to 0x400 bytes while the default HD map has 0x300, so the size the hook returns
        // is enough to tell the two apart.
        disc_ = map_bytes({size_word(320, 240), size_word(512, 256)}, "DISC", 0x400);
    }
    void TearDown() override {
        sov_rooms::reset_for_tests();
        sov_native_cd_use_resource_table(nullptr, 0);
        UiTest::TearDown();
    }

    /// The pack and two pages of `name`; the HD map names rooms 400 and 600 HD pixels wide.
    void add_room(const std::string& name, Pack pack = {}) {
        // Only empty parts of the pack get defaults, so a test can spoil one part and leave the
        // rest valid.
        if (pack.mpd.empty()) pack.mpd = map_bytes({size_word(400, 0), size_word(600, 0)}, "SKmapDat", 0x300);
        if (pack.labels.empty()) pack.labels = {"p0", "p1"};
        // One room's offset is a list and the other's an integer array, so both forms are read in
        // every default room.
        if (pack.offsets.empty()) pack.offsets = {list({integer(-10)}), ints({10})};
        add_file("hdmap/" + name + "_pack.psb.m", pack_file(pack));
        // The pages are stored in the opposite order to the pack's labels, so an upload that
        // followed the picture set's order would put them on the wrong layers.
        add_file("hdmapimg/" + name + "_pack.psb.m",
                 images_file({{"p1", page(0x80402010)}, {"p0", page(0xFF0A0B0C)}}));
    }

    /// Delivers resource `resource` with the disc map at the map address; returns the hook's size.
    std::int32_t deliver(int resource, std::size_t room = kRoom, const Bytes* bytes = nullptr) {
        const Bytes& map = bytes ? *bytes : disc_;
        // The hook must find the disc map already in place: it takes the room sizes from it, and
        // leaves these bytes standing when a pack is refused.
        std::memcpy(sov_rooms::map_memory(), map.data(), map.size());
        return sov_remaster_replace_map(std::uint16_t(resource), sov_rooms::map_memory(), std::int32_t(map.size()),
                                        room);
    }

    bool map_is_disc() const { return std::memcmp(sov_rooms::map_memory(), disc_.data(), disc_.size()) == 0; }

    Bytes disc_;
};

TEST_F(RoomsTest, ReplacesTheMapKeepsDiscSizesAndUploadsPremultipliedPages) {
    add_room("mhm_os00");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(deliver(kOs00), 0x300);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[sov-native] The Remaster's mhm_os00.\n");
    const std::uint8_t* map = sov_rooms::map_memory();
    EXPECT_EQ(std::memcmp(map, "SKmapDat", 8), 0);
    // The game keeps the disc's room sizes.
    std::size_t offsets[16];
    // The offsets point at the size words themselves. With two objects the list fills 0x40 to
    // 0x4B, the objects start at 0x4C and 0x8C, and the second size word lies at 0x8C + 0x30 =
    // 0xBC.
    ASSERT_EQ(sov_rooms::map_object_sizes(0x300, offsets), 2);
    std::uint32_t word;
    std::memcpy(&word, map + offsets[1], 4);
    EXPECT_EQ(word, size_word(512, 256));
    // Delivery only creates the page array; no upload is recorded until sov_remaster_map_ready.
    EXPECT_EQ(renderer_.calls, (std::vector<std::string>{"create 0 2 1024 1"}));

    int left = 0, right = 0;
    // The room is looked up by its disc size. Its offset of -10 gives a left edge of -2, and the
    // HD width of 400 puts the right edge at 398, past the 320 of the disc.
    EXPECT_EQ(sov_remaster_room_extent(320, 240, &left, &right), 1);
    EXPECT_EQ(left, -2);
    EXPECT_EQ(right, 398);
    EXPECT_EQ(sov_remaster_room_extent(512, 256, &left, &right), 1);  // 2 + 600 > 512
    EXPECT_EQ(left, 2);
    EXPECT_EQ(sov_remaster_room_extent(100, 100, &left, &right), 0);

    sov_remaster_map_ready(nullptr);
    ASSERT_EQ(renderer_.uploads.size(), 2u);
    // Pages in the pack's order; an opaque pixel stays, alpha 0x80 premultiplies (x*a+127)/255.
    EXPECT_EQ(renderer_.uploads[0].layer, 0);
    // The page word 0xFF0A0B0C is stored with its low byte first, so byte 0 is 0x0C and byte 3 is
    // the alpha.
    EXPECT_EQ(renderer_.uploads[0].pixels[0], 0x0C);
    EXPECT_EQ(renderer_.uploads[0].pixels[3], 0xFF);
    const std::uint8_t* p = renderer_.uploads[1].pixels.data();
    // Worked through: (16 * 128 + 127) / 255 = 8, and in the same way 32 becomes 16 and 64 becomes
    // 32.
    EXPECT_EQ(p[0], (0x10 * 0x80 + 127) / 255);
    EXPECT_EQ(p[1], (0x20 * 0x80 + 127) / 255);
    EXPECT_EQ(p[2], (0x40 * 0x80 + 127) / 255);
    EXPECT_EQ(p[3], 0x80);

    // Without a pending swap the room goes back to the disc's art.
    renderer_.uploads.clear();
    sov_remaster_map_ready(nullptr);
    EXPECT_TRUE(renderer_.uploads.empty());
    EXPECT_EQ(sov_remaster_room_extent(320, 240, &left, &right), 0);
}

TEST_F(RoomsTest, MapNamesFromTheDiscNameAndTheLanguageList) {
    struct Case {
        const char* what;
        int resource;
        std::vector<LangName> names;
        const char* pack;
    };
    // A disc name is put in lower case and cut, here from 34 characters to 31. A name from the
    // list is used as written, or refused whole in favour of the disc's name when it is too long
    // or could lead out of the folder.
    const Case cases[] = {
        {"mpd file", kMpd, {}, "mhm_cv01"},
        {"31-character cut", kLong, {}, "abcdefghijklmnopqrstuvwxyz01234"},
        {"mask 1 keeps", kOs00, {{"mhm_os00", 1, "MHM_OS00_EN"}}, "mhm_os00"},
        {"mask 3 renames", kOs00, {{"mhm_os00", 3, "MHM_OS00_EN"}}, "MHM_OS00_EN"},
        {"slash kept out", kOs00, {{"mhm_os00", 3, "../x"}}, "mhm_os00"},
        {"dots kept out", kOs00, {{"mhm_os00", 3, "a..b"}}, "mhm_os00"},
        {"backslash kept out", kOs00, {{"mhm_os00", 3, "a\\b"}}, "mhm_os00"},
        {"32 characters", kOs00, {{"mhm_os00", 3, std::string(32, 'n')}}, "mhm_os00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name list is read only once per run, so without this reset each case would still use
        // the names of the first.
        sov_rooms::reset_for_tests();
        files_.clear();
        reads_.clear();
        if (!c.names.empty()) add_file("./mapNameList.psb.m", name_list(c.names));
        // The pack exists under the expected name alone, so a lookup by any other name would keep
        // the disc map and fail the size check.
        add_room(c.pack);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(deliver(c.resource), 0x300);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("[sov-native] The Remaster's ") + c.pack + ".\n");
    }
    // The name list is opened once for the run.
    EXPECT_EQ(reads_of("./mapNameList.psb.m"), 1);
    deliver(kOs00);
    EXPECT_EQ(reads_of("./mapNameList.psb.m"), 1);
}

TEST_F(RoomsTest, UnusablePacksKeepTheDiscArtWithTheLine) {
    const Bytes big = map_bytes({size_word(400, 0)}, "SKmapDat", 1474561);
    const Bytes just_fits = map_bytes({size_word(400, 0)}, "SKmapDat", 1474560);
    std::vector<std::string> many;
    // All 33 labels name a page that exists, so only their number can make the pack unusable.
    for (int i = 0; i < 33; ++i) many.push_back("p0");
    struct Case {
        const char* what;
        Pack pack;
        std::size_t room;
        bool used;
    };
    // Empty members are filled in by add_room, so the two cases without a map of their own test
    // the default 0x300 bytes against rooms one byte too small and exactly large enough.
    const Case cases[] = {
        {"mpd over the limit", {big, {}, {}}, 0x200000, false},
        {"mpd at the limit", {just_fits, {}, {}}, 0x200000, true},
        {"mpd over room", {}, 0x2FF, false},
        {"mpd exactly room", {}, 0x300, true},
        {"no SKmapDat", {map_bytes({size_word(400, 0)}, "SKmapDaX"), {}, {}}, kRoom, false},
        {"33 pages", {{}, many, {}}, kRoom, false},
        {"missing page", {{}, {"p0", "p9"}, {}}, kRoom, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sov_rooms::reset_for_tests();
        files_.clear();
        renderer_.calls.clear();
        add_room("mhm_os00", c.pack);
        ::testing::internal::CaptureStderr();
        const std::int32_t size = deliver(kOs00, c.room);
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.used) {
            EXPECT_EQ(size, std::int32_t(c.pack.mpd.empty() ? 0x300 : c.pack.mpd.size()));
            continue;
        }
        EXPECT_EQ(size, std::int32_t(disc_.size()));
        EXPECT_TRUE(map_is_disc());
        EXPECT_EQ(err, "[sov-native] The Remaster's mhm_os00 couldn't be used; the room keeps the PS1's art.\n");
        ASSERT_FALSE(renderer_.calls.empty());
        // A refused pack must not leave its page array behind, so the release has to be the last
        // renderer call.
        EXPECT_EQ(renderer_.calls.back(), "release 0");
    }
}

TEST_F(RoomsTest, PagesMustBeWholeRgba8Pictures) {
    // A page is 1024 * 1024 * 4 = 4194304 bytes; the first case lacks a single pixel.
    const std::pair<const char*, Bytes> cases[] = {
        {"short pixels", images_file({{"p0", Bytes(sov_rooms::kPageBytes - 4)}, {"p1", page(0)}})},
        {"other type", images_file({{"p0", page(0)}, {"p1", page(0)}}, "RGBA4")},
        {"no image list", write(object({{"images", list({})}})).bytes},
    };
    for (const auto& [what, images] : cases) {
        SCOPED_TRACE(what);
        sov_rooms::reset_for_tests();
        add_room("mhm_os00");
        // Written after add_room under the same path, so that the case's picture set takes the
        // place of the valid one.
        add_file("hdmapimg/mhm_os00_pack.psb.m", images);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(deliver(kOs00), std::int32_t(disc_.size()));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("couldn't be used"), std::string::npos);
        EXPECT_TRUE(map_is_disc());
    }
}

TEST_F(RoomsTest, MapsTheHookLeavesAlone) {
    add_room("mhm_os00");
    // Switch off: the page array is released, nothing is read.
    sov_native_remaster_set_hd_backgrounds(0);
    EXPECT_EQ(deliver(kOs00), std::int32_t(disc_.size()));
    EXPECT_TRUE(map_is_disc());
    EXPECT_EQ(renderer_.calls, (std::vector<std::string>{"release 0"}));
    EXPECT_TRUE(reads_.empty());
    // Switched on again, as otherwise the checks below would pass because of the switch alone.
    sov_native_remaster_set_hd_backgrounds(1);

    // A room map read anywhere but the map address.
    Bytes elsewhere = disc_;
    // Same resource and same bytes as a usable delivery; only the address differs.
    EXPECT_EQ(sov_remaster_replace_map(kOs00, elsewhere.data(), std::int32_t(elsewhere.size()), kRoom),
              std::int32_t(disc_.size()));
    EXPECT_EQ(elsewhere, disc_);
    EXPECT_TRUE(reads_.empty());

    // A pack that isn't a container.
    add_file("hdmap/mhm_os00_pack.psb.m", Bytes(64, 0x55));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(deliver(kOs00), std::int32_t(disc_.size()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[sov-native] The Remaster's hdmap/mhm_os00_pack.psb.m isn't a PSB file.\n");
    EXPECT_TRUE(map_is_disc());
}

TEST_F(RoomsTest, DifferentObjectCountsReplaceWithoutRooms) {
    // Three disc objects against four HD ones leave no pairing of sizes. The HD map is still used,
    // with its own size words untouched, but no room is known afterwards, so extent and shift both
    // answer 0.
    disc_ = map_bytes({size_word(320, 240), size_word(1, 1), size_word(2, 2)}, "DISC", 0x400);
    Pack pack;
    pack.mpd = map_bytes({1, 2, 3, 4}, "SKmapDat", 0x300);
    add_room("mhm_os00", pack);
    EXPECT_EQ(deliver(kOs00), 0x300);
    EXPECT_EQ(std::memcmp(sov_rooms::map_memory(), pack.mpd.data(), pack.mpd.size()), 0);
    int left = 0, right = 0;
    EXPECT_EQ(sov_remaster_room_extent(320, 240, &left, &right), 0);
    EXPECT_EQ(sov_remaster_layer_shift(8, 100, 320, 240), 0);
}

TEST_F(RoomsTest, NinthPictureSetEvictsTheLeastRecentlyUsed) {
    for (int i = 0; i < 9; ++i) add_room("r" + std::to_string(i));
    const auto enter = [&](int i) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(deliver(510 + i), 0x300) << i;
        ::testing::internal::GetCapturedStderr();
        sov_remaster_map_ready(nullptr);
    };
    const auto reads = [&](int i) { return reads_of("hdmapimg/r" + std::to_string(i) + "_pack.psb.m"); };
    // Fills the cache with r0 to r7. Entering r0 again makes r1 the oldest, so r8 pushes r1 out,
    // r0 is still served without a read, and r1 has to be read a second time.
    for (int i = 0; i < 8; ++i) enter(i);
    enter(0);  // from the cache, and now the most recent
    EXPECT_EQ(reads(0), 1);
    enter(8);  // evicts r1, the oldest
    enter(0);
    EXPECT_EQ(reads(0), 1);
    enter(1);
    EXPECT_EQ(reads(1), 2);
    // Pages from a cached set upload the same pixels as from a fresh one.
    EXPECT_EQ(renderer_.uploads.back().pixels, renderer_.uploads[1].pixels);
}

TEST(RoomsMath, OffsetsToRoomPixels) {
    // Rounds to the nearest pixel on both sides of zero: -3 gives -1, where truncation would give
    // 0, and -2 gives 0, where rounding down would give -1.
    EXPECT_EQ(sov_rooms::room_left_of(-10), -2);
    EXPECT_EQ(sov_rooms::room_left_of(10), 2);
    EXPECT_EQ(sov_rooms::room_left_of(2), 0);
    EXPECT_EQ(sov_rooms::room_left_of(-2), 0);
    EXPECT_EQ(sov_rooms::room_left_of(-3), -1);
}

TEST_F(RoomsTest, LayerShiftFollowsTheHdWidth) {
    Pack pack;
    pack.mpd = map_bytes({size_word(428, 0), size_word(427, 0)}, "SKmapDat", 0x300);
    add_room("mhm_os00", pack);
    ASSERT_EQ(deliver(kOs00), 0x300);
    struct Case {
        int scale, camera, width, depth, shift;
    };
    // The room is found by its disc size, but its HD width decides: 428 gives no shift and 427
    // does. The expected values fit camera * (16 - s) / 16: s = 8 turns 100 into 50, s = 16 into
    // 0, and 0x88 counts as -8, which gives 150.
    const Case cases[] = {
        {8, 100, 320, 240, 0},     // hd_width 428
        {8, 100, 512, 256, 50},    // 427
        {0x88, 100, 512, 256, 150},
        {16, 100, 512, 256, 0},
        {8, -101, 512, 256, -50},  // truncation toward zero
        {8, 100, 1, 1, 0},         // no such room
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sov_remaster_layer_shift(c.scale, c.camera, c.width, c.depth), c.shift) << c.scale << " " << c.camera;
    }
}

}  // namespace
