// Actor records, scene resources, party script pages and the field's small queries, with the
// actor runtime's keyed lookups fed by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"
#include "overlays/field/script/field_script.h"

namespace {
// The position here and the target_x and target_z inside state are separate values, and the
// nearness test depends on the gap between them.
struct Actor {
    Vec3i position;
    std::int32_t facing;
    FieldObjectState state;
};
// A map keeps its nodes in place, so a state pointer handed out by the lookup below stays valid
// while other actors are added.
std::map<int, Actor> s_actors;
std::vector<int> s_stopped;
std::vector<std::pair<FieldObjectState*, int>> s_heals;
}  // namespace

std::int32_t field_stop_actor(std::int32_t key) {
    s_stopped.push_back(key);
    return 0;
}
// An unknown key yields a pointer with every bit set, not null, so callers have to test for that
// value before they read through it.
FieldObjectState* field_find_object_state(std::int32_t key) {
    auto it = s_actors.find(key);
    return it != s_actors.end() ? &it->second.state : reinterpret_cast<FieldObjectState*>(~std::uintptr_t{0});
}
// An unknown key returns -1 and leaves the caller's position as it was.
std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position) {
    auto it = s_actors.find(key);
    if (it == s_actors.end()) return -1;
    *position = it->second.position;
    return 0;
}
std::int32_t field_get_actor_facing(std::int32_t key) {
    auto it = s_actors.find(key);
    return it != s_actors.end() ? it->second.facing : -1;
}
// Nothing is healed here; the call is only recorded, so a test can check both the amount and
// whether a call was made.
void field_heal_status(FieldObjectState* state, std::uint32_t amount) {
    s_heals.push_back({state, static_cast<std::int32_t>(amount)});
}

namespace {

class FieldActorQueriesTest : public ::testing::Test {
protected:
    // The lists above are static and outlive a test, so they are emptied here along with the
    // diagnostic. The runtime context is new each time, which means records changed by one test do
    // not reach the next.
    void SetUp() override {
        runtime_ = std::make_unique<FieldRuntimeContext>();
        g_field_runtime = runtime_.get();
        s_actors.clear();
        s_stopped.clear();
        s_heals.clear();
        g_game_diagnostic_status = g_game_diagnostic_code = 0;
    }
    // This runs before the fixture's runtime_ is destroyed and after the locals of the test body
    // are gone, so the globals must stop pointing at either.
    void TearDown() override {
        g_field_runtime = nullptr;
        g_field_scene_record_table = nullptr;
        g_field_scene_portraits = nullptr;
    }
    FieldActorRecord& actor(int i) { return runtime_->actors[i]; }
    std::unique_ptr<FieldRuntimeContext> runtime_;
};

TEST_F(FieldActorQueriesTest, LookupsByIdFollowTheirRanges) {
    // Records 5 and 7 are both active with id 40; the lookup is expected to return the lower
    // index.
    actor(5).id = 40;
    actor(5).flags = FIELD_ACTOR_RECORD_ACTIVE;
    actor(7).id = 40;
    actor(7).flags = FIELD_ACTOR_RECORD_ACTIVE;
    actor(3).id = 41;  // not active
    EXPECT_EQ(field_find_actor_record(1), &actor(1));  // party ids map straight, active or not
    EXPECT_EQ(field_find_actor_record(40), &actor(5));
    EXPECT_EQ(field_find_actor_record(41), nullptr);
    // Ids 128 and 129 map to the two event records by subtracting 128, and 130 is the first id
    // past them.
    EXPECT_EQ(field_find_actor_record(128), &runtime_->events[0]);
    EXPECT_EQ(field_find_actor_record(129), &runtime_->events[1]);
    EXPECT_EQ(field_find_actor_record(130), nullptr);
    EXPECT_EQ(field_find_actor_record(255), nullptr);
    // The fallback is events[1] both for 41, which no active record carries, and for 200, which
    // lies outside the event ids.
    EXPECT_EQ(field_find_actor_record_or_default(41), &runtime_->events[1]);
    EXPECT_EQ(field_find_actor_record_or_default(200), &runtime_->events[1]);
}

TEST_F(FieldActorQueriesTest, AllocationFillsSixteenAndThenFails) {
    actor(0).flags = 0x8000001Fu;
    actor(0).flags = 0x2000001F;  // spawned, trigger group 15, not active
    // Each call has to mark its record as taken, or the next call would return the same index
    // again. The assertion stops the test at the first mismatch, since the later checks rely on a
    // full table.
    for (int i = 0; i < 16; ++i) ASSERT_EQ(field_alloc_actor_record(50 + i), &actor(i));
    EXPECT_EQ(field_alloc_actor_record(99), nullptr);
    // Record 0 took id 50 on the first pass. Its flags end as 0x80000010: bit 31 is set, bit 29
    // and the low four bits are gone, and bit 4 is on.
    const FieldActorRecord& r = actor(0);
    EXPECT_EQ((std::vector<unsigned>{r.id, r.event, r.enabled_events, r.scripts[0], r.scripts[15], r.flags}),
              (std::vector<unsigned>{50, 255, 0xFFFF, 0xFFFF, 0xFFFF, 0x80000010u}));
}

TEST_F(FieldActorQueriesTest, StoppingClearsTheScriptOfTheRecordOrTheDefault) {
    // Stopping removes the running bit but keeps the rest of the status, so RUNNING | 5 becomes 5.
    actor(2).script = {static_cast<std::int32_t>(FIELD_SCRIPT_RUNNING | 5), 3, {}};
    // Any non-null address will do, because the check is only that stopping resets the frame's pc
    // to null.
    actor(2).script.frames[0].pc = reinterpret_cast<const std::uint8_t*>(this);
    EXPECT_EQ(field_stop_actor_script(2, 1), &actor(2));
    EXPECT_EQ(s_stopped, (std::vector<int>{2}));
    EXPECT_EQ((std::vector<int>{actor(2).script.status, actor(2).script.depth}), (std::vector<int>{5, 0}));
    EXPECT_EQ(actor(2).script.frames[0].pc, nullptr);
    runtime_->events[1].script.depth = 4;
    // No record has id 77, so the result is null, yet the default record events[1] still has its
    // script depth reset. The actor itself is not stopped, so the list stays at one entry.
    EXPECT_EQ(field_stop_actor_script(77, 0), nullptr);
    EXPECT_EQ(runtime_->events[1].script.depth, 0);
    EXPECT_EQ(s_stopped.size(), 1u);

    runtime_->state = 3;
    for (int i = 0; i < 4; ++i) {
        // The ids differ from the indices, so the list of stopped keys shows that the record's id
        // is passed on: 10 and 12 for records 0 and 2.
        actor(i).id = static_cast<std::uint8_t>(10 + i);
        actor(i).enabled_events = 0xFFFF;
        actor(i).script.depth = 2;
    }
    actor(1).flags = FIELD_ACTOR_RECORD_SCRIPT_ONLY;
    s_stopped.clear();
    field_stop_non_script_actors();
    EXPECT_EQ(s_stopped, (std::vector<int>{10, 12}));
    // Record 0 loses only bit 8 of its event mask, 0xFFFF to 0xFEFF. Record 1 is spared by its
    // flag, and record 3 keeps its depth of 2 although it has no such flag.
    EXPECT_EQ((std::vector<int>{actor(0).enabled_events, actor(1).enabled_events, actor(0).script.depth,
                                actor(1).script.depth, actor(3).script.depth}),
              (std::vector<int>{0xFEFF, 0xFFFF, 0, 2, 2}));
}

// A records section: a table of three offsets (the first is the table's size), resources of
// kinds 5 and 8, then four bytes of padding before the portraits.
struct Records {
    alignas(4) std::uint8_t bytes[32] = {};
    // The first offset doubles as the table size: 12 bytes at 4 bytes per entry give three
    // entries. The globals point into this object, so it has to stay alive for as long as lookups
    // are made.
    Records(std::uint32_t third) {
        const std::uint32_t table[3] = {12, 16, third};
        std::memcpy(bytes, table, sizeof table);
        bytes[12] = 5;
        bytes[16] = 8;
        g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(bytes);
        g_field_scene_portraits = bytes + 24;
    }
};

TEST_F(FieldActorQueriesTest, ResourcesAreFoundByKindAndAMissingKindIsNoted) {
    // The third entry repeats offset 12, so all offsets are valid and a failed search can only
    // come from the kind.
    Records records(12);
    EXPECT_EQ(field_find_resource(5), records.bytes + 12);
    EXPECT_EQ(field_find_resource(8), records.bytes + 16);
    EXPECT_EQ(g_game_diagnostic_status, 0);
    EXPECT_EQ(field_find_resource(7), nullptr);
    // The status is a signed 16-bit value, so 0x8001 is cast before the comparison. The last
    // argument noted is the kind that was asked for.
    EXPECT_EQ((std::vector<int>{g_game_diagnostic_status, g_game_diagnostic_code, g_game_diagnostic_arg0}),
              (std::vector<int>{static_cast<std::int16_t>(0x8001), 107, 7}));
}

TEST_F(FieldActorQueriesTest, DirectoryOffsetsOutsideTheSectionAreRefused) {
    // Offset 4000 lies far past the portraits at byte 24. Kind 8 is still found, because its entry
    // comes before the bad one.
    Records records(4000);
    EXPECT_EQ(field_find_resource(8), records.bytes + 16);
    // The reset ties the status checked below to the next lookup alone.
    g_game_diagnostic_status = 0;
    EXPECT_EQ(field_find_resource(0x0FA0), nullptr);
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
    g_field_scene_record_table = nullptr;
    EXPECT_EQ(field_find_resource(5), nullptr);
}

TEST_F(FieldActorQueriesTest, PartyPagesGiveScriptsAndActionsInsideThePage) {
    // Page 1 is used rather than page 0, so the checks also cover the step from one page to the
    // next.
    std::uint8_t* page = g_field_party_script_pages + FIELD_PARTY_SCRIPT_PAGE_BYTES;
    std::memset(page, 0, FIELD_PARTY_SCRIPT_PAGE_BYTES);
    const std::int32_t tables[3] = {16, 32, 64};
    std::memcpy(page, tables, sizeof tables);
    // Entries are signed and count from the start of their own table, not of the page: 16 + 4 = 20
    // and 16 - 8 = 8. A negative entry is valid as long as the result stays in the page.
    const std::int16_t events[2] = {4, -8};
    std::memcpy(page + 16, events, sizeof events);
    const std::int16_t privates[1] = {10};
    std::memcpy(page + 32, privates, sizeof privates);
    const std::uint32_t action_count = 2;
    std::memcpy(page + 64, &action_count, 4);
    EXPECT_EQ(field_get_party_event_script(1, 0), page + 20);
    EXPECT_EQ(field_get_party_event_script(1, 1), page + 8);
    EXPECT_EQ(field_get_party_private_script(1, 0), page + 42);
    // The actions follow a four-byte count and take 8 bytes each, so action 1 is at 64 + 4 + 8 =
    // 76.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(field_get_party_action(1, 1)), page + 76);
    // An index equal to the count gives null without raising the diagnostic, unlike the bad
    // offsets further down.
    EXPECT_EQ(field_get_party_action(1, 2), nullptr);
    EXPECT_EQ(g_game_diagnostic_status, 0);
    // Offsets that leave the page, and pages that are not there, give nothing.
    const std::int32_t bad[3] = {4094, -4, 4093};
    // Entry 1 of the first table would be read at 4094 + 2 = 4096, the second table starts before
    // the page, and the four-byte count at 4093 would run through byte 4096.
    std::memcpy(page, bad, sizeof bad);
    EXPECT_EQ(field_get_party_event_script(1, 1), nullptr);
    EXPECT_EQ(field_get_party_private_script(1, 0), nullptr);
    EXPECT_EQ(field_get_party_action(1, 0), nullptr);
    EXPECT_EQ(field_get_party_event_script(3, 0), nullptr);
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
}

TEST_F(FieldActorQueriesTest, DistanceNearnessFacingAndHealing) {
    const Vec3i a{10, 99, -4}, b{-2, 0, 6};
    // The distance is the sum of both axes, 12 + 10 = 22; the y values play no part.
    EXPECT_EQ(field_distance_xz(&a, &b), 22);
    s_actors[1] = {{100, 0, 200}, 0, {}};
    s_actors[1].state.target_x = 104;
    s_actors[1].state.target_z = 195;
    s_actors[1].state.maximum_hp = 300;
    // The stored position is 4 away in x and 5 away in z, so limits of 5 and 6 hold and give -1,
    // the value for true. A limit of 4 in x fails because 4 is not below 4.
    EXPECT_EQ(field_is_actor_near_stored_position(1, 5, 6), -1);
    EXPECT_EQ(field_is_actor_near_stored_position(1, 4, 6), 0);  // strictly within
    EXPECT_EQ(field_is_actor_near_stored_position(9, 100, 100), 0);
    s_actors[2] = {{90, 0, 0}, 0, {}};
    const struct {
        int facing, actor_x;
        std::int32_t in_front;
    } cases[] = {{0, 110, -1}, {0, 90, 0}, {64, 90, -1}, {192, 110, 0}, {193, 100, -1}, {128, 100, 0}};
    for (const auto& c : cases) {
        // The facing that counts is that of actor 3, the second argument. Facings 64, 128 and 192
        // look toward lower x, 0 and 193 toward higher x. At equal x, 193 counts as in front and
        // 128 does not.
        s_actors[3] = {{100, 0, 0}, c.facing, {}};
        s_actors[2].position.x = c.actor_x;
        EXPECT_EQ(field_is_actor_in_front(2, 3), c.in_front) << c.facing << " " << c.actor_x;
    }
    // The fraction is in 256ths of the maximum: 300 * 64 / 256 = 75. Actor 8 does not exist, so
    // its call must add no heal.
    field_restore_actor_capacity_fraction(1, 64);
    field_restore_actor_capacity_fraction(8, 64);
    ASSERT_EQ(s_heals.size(), 1u);
    EXPECT_EQ(s_heals[0].second, 75);
}

TEST_F(FieldActorQueriesTest, KeyedListsSortNearestFirstAndRefuseMoreThanSixteen) {
    FieldKeyedList list{};
    list.count = 3;
    list.pairs[0] = {7, 5};
    list.pairs[1] = {8, 1};
    list.pairs[2] = {9, 3};
    EXPECT_EQ(field_sort_keyed_list(&list), 3);
    EXPECT_EQ((std::vector<int>{list.pairs[0].id, list.pairs[1].id, list.pairs[2].id}), (std::vector<int>{8, 9, 7}));
    list.pairs[0].distance = -1;  // unsigned: the farthest
    field_sort_keyed_list(&list);
    EXPECT_EQ(list.pairs[2].distance, -1);
    list.count = 17;
    // Sorted, this pair would move behind the one with distance 5. Finding it still first shows
    // that an oversized list is left alone.
    list.pairs[0] = {1, 100};
    field_sort_keyed_list(&list);
    EXPECT_EQ(list.pairs[0].id, 1);
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
}

TEST_F(FieldActorQueriesTest, WordCopiesTakeWholeWordsOrZeros) {
    const std::uint32_t src[3] = {1, 2, 3};
    // Sizes are in bytes and round down to whole words, so 6 copies one word; negative sizes copy
    // none. The result points just past the last word written.
    const struct {
        std::int32_t size;
        int words;
    } cases[] = {{6, 1}, {12, 3}, {3, 0}, {-3, 0}, {-8, 0}};
    for (const auto& c : cases) {
        std::uint32_t dest[4] = {9, 9, 9, 9};
        EXPECT_EQ(field_copy_words(src, dest, c.size), dest + c.words) << c.size;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dest[i], i < c.words ? src[i] : 9u) << c.size;
    }
    std::uint32_t dest[2] = {9, 9};
    // A null source writes zeros instead, and the size still rounds down: 5 bytes clear one word
    // and leave the second at 9.
    EXPECT_EQ(field_copy_words(nullptr, dest, 5), dest + 1);
    EXPECT_EQ((std::vector<unsigned>{dest[0], dest[1]}), (std::vector<unsigned>{0, 9}));
}

}  // namespace
