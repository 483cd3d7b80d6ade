// The tagged block pool and the sprite packages: unpacking, entry loading and the buffer's compaction.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field_package_fakes.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "common/script_shared_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"

namespace {

// The state word of a block sits in the 4 bytes before the payload: size in the low 20 bits, tag
// from bit 20, bit 31 set while the block is in use. A free block holds its bare size, so tests
// can compare the whole word.
std::uint32_t header(const void* payload) {
    std::uint32_t h;
    std::memcpy(&h, static_cast<const std::uint8_t*>(payload) - 4, 4);
    return h;
}

TEST(FieldBlockPoolTest, AllocatesFirstFitAndFreesByTagWithMerging) {
    alignas(4) static std::uint8_t pool[131072];
    field_block_pool_init(pool, sizeof pool);
    std::uint32_t first;
    // An empty pool is one free block, so its first word is just a size: 131072 less 8 bytes of
    // bookkeeping is 131064.
    std::memcpy(&first, pool, 4);
    EXPECT_EQ(first, 131064u);

    void* a = field_block_alloc(pool, 6144, 3);
    ASSERT_EQ(a, pool + 4);
    EXPECT_EQ(header(a), 6144u | (3u << 20) | (1u << 31));
    // The remainder gets its own header behind the 6144 payload bytes: 131064 - 6144 - 4 = 124916,
    // with tag and in-use bit clear.
    EXPECT_EQ(header(pool + 4 + 6144 + 4), 124916u);

    // Fill to a free block of 100 bytes, then ask 4 below it: the block goes out whole.
    field_block_pool_init(pool, sizeof pool);
    field_block_alloc(pool, 131064 - 100 - 4, 1);
    // 95 rounds up to 96, which would leave 4 bytes: room for a header and no payload. The block
    // is therefore not split and its header keeps 100, more than was asked for.
    void* whole = field_block_alloc(pool, 95, 2);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(header(whole) & 0xFFFFF, 100u);
    EXPECT_EQ(field_block_alloc(pool, 0, 2), nullptr) << "a full pool gives null";
}

TEST(FieldBlockPoolTest, FreeingTagsMergesNeighboursBackIntoOneBlock) {
    alignas(4) static std::uint8_t pool[4096];
    field_block_pool_init(pool, sizeof pool);
    auto* p = static_cast<std::uint8_t*>(field_block_alloc(pool, 100, 0));
    auto* q = static_cast<std::uint8_t*>(field_block_alloc(pool, 200, 1));
    auto* r = static_cast<std::uint8_t*>(field_block_alloc(pool, 300, 0));
    ASSERT_TRUE(p && q && r);
    // P and R carry tag 0 and Q between them carries tag 1, so one call frees two blocks that do
    // not touch. Only R has a free neighbour, the rest of the pool: 4088 - 104 - 204 = 3780.
    field_block_free_tag(pool, 0);
    EXPECT_EQ(header(p), 100u) << "P free, not merged into anything";
    EXPECT_EQ(header(q) >> 31, 1u);
    EXPECT_EQ(header(r), 4088u - 100 - 4 - 200 - 4) << "R merged with the trailing free space";
    field_block_free_tag(pool, 1);
    // With Q free as well, the headers of Q and R are swallowed by P's block and the pool is back
    // to its first state, 4096 - 8.
    EXPECT_EQ(header(p), 4088u);
    // A request for 0 bytes is valid while there is room: it yields a real block with size 0 in
    // its header. The null in the test above comes from the pool being full, not from the size.
    void* zero = field_block_alloc(pool, 0, 5);
    EXPECT_EQ(header(zero), (5u << 20) | (1u << 31));
}

class FieldPackageTest : public ::testing::Test {
protected:
    // Puts back the globals the package code shares, since they outlive each test: the fakes' log,
    // uploads and disc, the CD buffer, the cursor, the entries and the actors. A test may call it
    // again to start over.
    void SetUp() override {
        package_fakes::reset();
        cd.assign(131072, 0);
        // The global points into the vector's storage, so cd must not grow or be reassigned to a
        // larger size while a test runs.
        g_field_cd_buffer = cd.data();
        // Refreshing the portraits resets the actor heap.
        alignas(8) static std::uint8_t heap[131072];
        g_field_actor_heap = heap;
        g_field_resource_cursor = g_field_resource_buffer;
        for (FieldResourceEntry& e : g_field_resource_entries) e = FieldResourceEntry{};
        for (FieldActor& a : g_field_actors) a = FieldActor{};
        // 255 marks an actor as absent; a test that wants one present sets its presence to 0.
        for (FieldActor& a : g_field_actors) a.presence = 255;
    }
    // Copies the package to where a disc read would leave it and unpacks it there. The result is
    // the package's section count, which comes back even when nothing was installed.
    std::int32_t unpack(const std::vector<std::uint8_t>& package, int place, int row) {
        std::memcpy(cd.data(), package.data(), package.size());
        return field_unpack_resource_package(cd.data(), static_cast<std::int32_t>(package.size()), place, row);
    }
    std::vector<std::uint8_t> cd;
};

// A sprite-data block with one animation of one frame whose image lies at byte 16.
std::vector<std::uint8_t> sprite_data(std::size_t length, std::uint8_t fill) {
    // The length must be at least 16, or the copy of the head would run past the vector. Bytes
    // from 16 on keep the fill value, by which tests recognise whose data lies at an address.
    std::vector<std::uint8_t> d(length, fill);
    const std::uint8_t head[] = {0, 0, 12, 0, 1, 0, 8, 0, 1, 0, 1, 0, 0, 0, 16, 0};
    std::memcpy(d.data(), head, sizeof head);
    return d;
}

TEST_F(FieldPackageTest, SectionCountsPickTheUploadsAndTheirPlaces) {
    using package_fakes::Upload;
    // Place 0 puts the picture at x 896. The palette row counts from 500, so row 4 lands at y 504
    // and, further down, row 5 at y 505.
    EXPECT_EQ(unpack(package_fakes::package(2, sprite_data(30, 1)), 0, 4), 2);
    auto& up = package_fakes::world().uploads;
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ((std::vector<int>{up[0].x, up[0].y, up[0].w, up[0].h}), (std::vector<int>{0, 504, 256, 1}));
    EXPECT_EQ((std::vector<int>{up[1].x, up[1].y, up[1].w, up[1].h}), (std::vector<int>{896, 0, 64, 256}));
    EXPECT_EQ(g_field_resource_cursor, g_field_resource_buffer + 32) << "30 bytes rounded up to 32";

    up.clear();
    // Four sections give five uploads, so the returned count is not the number of uploads. The 32
    // x 64 passed to the builder is the size that comes back in up[2].
    EXPECT_EQ(unpack(package_fakes::package(4, sprite_data(20, 2), 32, 64), 1, 5), 4);
    ASSERT_EQ(up.size(), 5u) << "two palettes and three pictures";
    EXPECT_EQ((std::vector<int>{up[2].x, up[2].y, up[2].w, up[2].h}), (std::vector<int>{832, 0, 32, 64}));
    EXPECT_EQ((std::vector<int>{up[3].x, up[3].y, up[3].w, up[3].h}), (std::vector<int>{192, 505, 64, 1}));
    EXPECT_EQ((std::vector<int>{up[4].x, up[4].y, up[4].w, up[4].h}), (std::vector<int>{832, 128, 64, 128}));

    up.clear();
    // Both pictures of a three-section package share the column of their place: for place 5 that
    // is 832 - 5 * 64 = 512.
    unpack(package_fakes::package(3, sprite_data(20, 2)), 5, 6);
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[1].x, 832 - 320);
    EXPECT_EQ((std::vector<int>{up[2].x, up[2].w, up[2].h}), (std::vector<int>{512, 64, 256})) << "other places: 64 x 256";

    // Places 9 and above: where the renderer reads them, x 1536 - 64 * place at y 256.
    for (int place : {9, 12}) {
        // Uploads pile up across unpack calls, so the list is emptied before each one. Place 9
        // should give x 960 and place 12 x 768.
        up.clear();
        unpack(package_fakes::package(2, sprite_data(20, 2)), place, 7);
        ASSERT_EQ(up.size(), 2u);
        EXPECT_EQ((std::vector<int>{up[1].x, up[1].y}), (std::vector<int>{1536 - 64 * place, 256})) << "place " << place;
    }
}

TEST_F(FieldPackageTest, BadPackagesInstallNothing) {
    std::vector<std::uint8_t> five = package_fakes::package(2, sprite_data(20, 1));
    // The first word is the byte offset of the first section, which follows a table of 4-byte
    // offsets, so 20 / 4 reads as five sections.
    five[0] = 20;  // five sections
    EXPECT_EQ(unpack(five, 0, 0), 5);
    // Sprite data longer than the room left in the 67,620-byte resource buffer.
    g_field_resource_cursor = g_field_resource_buffer + sizeof g_field_resource_buffer - 16;
    // Just 16 bytes are left and the data takes at least 20. The count is still 2, but the cursor
    // must not move, or later data would start past the end.
    EXPECT_EQ(unpack(package_fakes::package(2, sprite_data(20, 1)), 0, 0), 2);
    EXPECT_EQ(g_field_resource_cursor, g_field_resource_buffer + sizeof g_field_resource_buffer - 16);
    // A palette block claiming more bytes than its section holds.
    g_field_resource_cursor = g_field_resource_buffer;
    std::vector<std::uint8_t> cut = package_fakes::package(2, sprite_data(20, 1));
    // The offset table of two sections takes 8 bytes, so this is byte 8 of the first section,
    // where its palette block's length starts.
    cut[4 * 2 + 8] = 0xFF;
    cut[4 * 2 + 9] = 0xFF;
    unpack(cut, 0, 0);
    // Nothing cleared the uploads since the test began, so this one check covers all three refused
    // packages.
    EXPECT_TRUE(package_fakes::world().uploads.empty());
    EXPECT_EQ(g_field_resource_cursor, g_field_resource_buffer);
}

TEST_F(FieldPackageTest, ReleasingAMiddleEntryShiftsLaterEntriesAndTheirActors) {
    for (int p = 0; p < 3; ++p) package_fakes::world().disc[2898 + p] = package_fakes::package(2, sprite_data(40, p + 1));
    // Argument e + 2 selects disc resource 2898 + e and the last argument names the entry. Three
    // blocks of 40 bytes then lie end to end at 0, 40 and 80, filled with 1, 2 and 3.
    for (int e = 0; e < 3; ++e) field_load_resource_entry(e + 2, e, e);
    FieldResourceEntry* entries = g_field_resource_entries;
    ASSERT_EQ(entries[2].start, g_field_resource_buffer + 80);
    FieldActor& actor = g_field_actors[4];
    actor.presence = 0;
    actor.resource_index = 2;
    // frame_data is an address with a tag in its spare bits. The release must shift the address by
    // the 40 bytes closed up, from 96 to 56, and keep the tag.
    actor.frame_data = reinterpret_cast<std::uintptr_t>(entries[2].start + 16) | field_frame_wide_tag;

    field_release_resource_entry(1);
    EXPECT_EQ(entries[2].start, g_field_resource_buffer + 40);
    EXPECT_EQ(entries[2].end, g_field_resource_buffer + 80);
    EXPECT_EQ(entries[0].start, g_field_resource_buffer);
    EXPECT_EQ(actor.frame_data, reinterpret_cast<std::uintptr_t>(g_field_resource_buffer + 56) | field_frame_wide_tag);
    // Byte 20 lies past the 16-byte head, so it holds the fill: 3 shows that the data moved along
    // with the pointers.
    EXPECT_EQ(g_field_resource_buffer[40 + 20], 3) << "entry 2's bytes moved down";
    EXPECT_EQ(g_field_resource_cursor, g_field_resource_buffer + 80);

    field_release_resource_entry(2);
    EXPECT_EQ(g_field_resource_cursor, g_field_resource_buffer + 40) << "the last entry only moves the cursor";
}

TEST_F(FieldPackageTest, EntryEightMovesOnlyWhenItsDataLiesInTheBuffer) {
    package_fakes::world().disc[2898] = package_fakes::package(2, sprite_data(40, 1));
    package_fakes::world().disc[2899] = package_fakes::package(2, sprite_data(40, 2));
    field_load_resource_entry(2, 0, 0);
    // The second block belongs to entry 8 but starts at byte 40, behind entry 0, so releasing
    // entry 0 has to slide it to the buffer's start.
    field_load_resource_entry(3, 1, 8);
    FieldActor& actor = g_field_actors[5];
    actor.presence = 0;
    actor.resource_index = 8;
    actor.frame_data = reinterpret_cast<std::uintptr_t>(g_field_resource_entries[8].start + 16);
    field_release_resource_entry(0);
    EXPECT_EQ(g_field_resource_entries[8].start, g_field_resource_buffer);
    EXPECT_EQ(actor.frame_data, reinterpret_cast<std::uintptr_t>(g_field_resource_buffer + 16));

    // Chest geometry outside the buffer stays where it is, and so do its actors.
    static std::uint8_t chest[64];
    g_field_resource_entries[8].start = chest;
    g_field_resource_entries[8].end = chest + 64;
    actor.frame_data = reinterpret_cast<std::uintptr_t>(chest + 16);
    package_fakes::world().disc[2900] = package_fakes::package(2, sprite_data(40, 3));
    field_load_resource_entry(4, 2, 1);
    field_release_resource_entry(0);
    EXPECT_EQ(g_field_resource_entries[8].start, chest);
    EXPECT_EQ(actor.frame_data, reinterpret_cast<std::uintptr_t>(chest + 16));
}

TEST_F(FieldPackageTest, EntriesNineToTwelveMoveWithTheBufferLikeEntryEight) {
    // Scene descriptions 6 to 9 and the chooser's fallback live in entries 9 to 12.
    for (const int e : {9, 12}) {
        // The second round needs an empty buffer and free entries again; without the reset its
        // blocks would land behind those of the first round.
        SetUp();
        package_fakes::world().disc[2898] = package_fakes::package(2, sprite_data(40, 1));
        package_fakes::world().disc[2899] = package_fakes::package(2, sprite_data(40, 2));
        field_load_resource_entry(2, 0, 0);
        field_load_resource_entry(3, 1, e);
        FieldActor& actor = g_field_actors[5];
        actor.presence = 0;
        actor.resource_index = static_cast<std::uint8_t>(e);
        actor.frame_data = reinterpret_cast<std::uintptr_t>(g_field_resource_entries[e].start + 16);
        field_release_resource_entry(0);
        EXPECT_EQ(g_field_resource_entries[e].start, g_field_resource_buffer) << e;
        EXPECT_EQ(g_field_resource_entries[e].end, g_field_resource_buffer + 40) << e;
        EXPECT_EQ(actor.frame_data, reinterpret_cast<std::uintptr_t>(g_field_resource_buffer + 16)) << e;
        EXPECT_EQ(g_field_resource_buffer[20], 2) << e;
    }
}

TEST_F(FieldPackageTest, ChoosingAnEntryForAPlace) {
    package_fakes::world().disc[2900] = package_fakes::package(2, sprite_data(16, 1));
    // Entries 0 to 8 are taken by places 0 to 8 with empty data, so a place finds its own entry or
    // must go to a later one.
    for (int e = 0; e < 9; ++e) {
        g_field_resource_entries[e].flags = field_entry_loaded;
        g_field_resource_entries[e].slot_index = static_cast<std::uint8_t>(e);
        g_field_resource_entries[e].start = g_field_resource_entries[e].end = g_field_resource_cursor;
    }
    // No entry holds place 11, so the first free one, entry 9, takes it.
    field_find_or_load_resource_entry(11, 2);
    EXPECT_EQ(g_field_resource_entries[9].slot_index, 11);
    EXPECT_NE(g_field_resource_entries[9].flags & field_entry_loaded, 0u);
    field_find_or_load_resource_entry(5, 2);
    EXPECT_EQ(package_fakes::world().log.back(), "read 2900") << "always read from the disc again";
    // Entry 5 already held place 5 and is used again: its empty range becomes the 16 bytes just
    // read.
    EXPECT_EQ(g_field_resource_entries[5].end - g_field_resource_entries[5].start, 16);
}

TEST_F(FieldPackageTest, PartyMembersJoinAndLeaveWithTheirPackages) {
    static SavedGameLayout game;
    std::memset(&game, 0, sizeof game);
    game.joined_golem = 1;
    // The joining member is the saved game's third character, a golem (id 5 + 65), so that the
    // party rebuild the join runs keeps it.
    game.characters[2].name[0] = 'G';
    game.characters[2].info.actions.type = 4;
    game.characters[2].info.actions.variant = 5;
    g_saved_game_ctx = &game;
    for (FieldPlayerRecord& r : g_field_player_records) r = FieldPlayerRecord{};
    package_fakes::world().disc[2795] = package_fakes::package(2, sprite_data(24, 1));
    package_fakes::world().disc[2818 + 70] = package_fakes::package(2, sprite_data(40, 2));
    field_load_actor_resource_slot(0, 0, 2795, 0);

    // The three results told apart here: -1 when the key matches no actor, 1 when the member was
    // activated, 0 when the same member is active already.
    EXPECT_EQ(field_activate_actor_resource_slot(3, 70, 1), -1) << "no actor has key 3";
    EXPECT_EQ(field_activate_actor_resource_slot(-1, 70, 1), 1);
    EXPECT_EQ(g_field_player_records[2].resource_id, 2818 + 70);
    EXPECT_EQ((g_field_actors[2].control >> 16) & 3, 2u) << "golem colour: joined golem 1 + 1";
    EXPECT_EQ(g_field_actors[2].presence, 0);
    EXPECT_EQ(g_field_resource_entries[2].start, g_field_resource_buffer + 24);
    // The first package's 24 bytes come first in the buffer, so the member's data starts at 24 and
    // its image 16 bytes further on.
    EXPECT_EQ(g_field_actors[2].frame_data, reinterpret_cast<std::uintptr_t>(g_field_resource_buffer + 24 + 16));
    EXPECT_EQ(field_activate_actor_resource_slot(-1, 70, 1), 0) << "already active";

    // Slot 1 stands for actor 2 and entry 2 here. Its 40 bytes were last in the buffer, so the
    // cursor falls back to 24.
    field_release_actor_resource_slot(1);
    EXPECT_EQ(g_field_actors[2].presence, 255);
    EXPECT_EQ(g_field_resource_entries[2].flags & field_entry_loaded, 0u);
    EXPECT_EQ(g_field_resource_cursor, g_field_resource_buffer + 24);
    // The global would otherwise keep pointing at this test's data when other tests run.
    g_saved_game_ctx = nullptr;
}

TEST(FieldPartyResourceTest, SpritePackagesOfTheParty) {
    // The last argument picks one of two package numbers for the same character.
    FieldPlayerRecord r{};
    r.character_kind = 1;
    r.character_id = 3;
    EXPECT_EQ(field_get_actor_resource_id(0, &r, 0), 2801);
    EXPECT_EQ(field_get_actor_resource_id(0, &r, 1), 2598);
    r.character_kind = 0;
    // character_id is still 3; just the kind and head change, and both numbers change with them.
    r.head = (5 << 8) | 2;
    EXPECT_EQ(field_get_actor_resource_id(0, &r, 0), 2796);
    EXPECT_EQ(field_get_actor_resource_id(0, &r, 1), 2588);
}

}  // namespace
