// Spawning effect records from a slot's parts: the pool, headings, sibling and ground-point
// placements, reward choices, refusals and the mirrored extra rotation.
#include <gtest/gtest.h>

#include <vector>

#include "field_effect_fixture.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_session.h"

namespace {

using effect_fakes::EffectSlot;

// Spawns effects through field_spawn_actor_effect on a freshly built EffectSlot and checks the
// returned record index, or -1 for a refusal, together with the state left behind: the records,
// active_counts and track_counters. A test steers the spawn by overriding fields of a part, above
// all the placement kind, which sits from bit 18 of placement_flags. Records, actors and object
// states are globals, so the expected indices rely on the pool starting out free for each
// EffectSlot.
std::uint32_t placement(std::uint32_t kind) { return kind << 18; }

// A refused spawn must leave both counters at zero and must not spill into the entries between
// field_effect_pool_size and field_effect_record_count, which lie beyond the pool. The context
// mark is written even though nothing is made.
TEST(FieldEffectSpawnTest, AFullPoolRefusesAndLeavesTheContextMark) {
    EffectSlot fx;
    for (int i = 0; i < field_effect_pool_size; ++i) g_field_effect_records[i].state = 7;
    EXPECT_EQ(field_spawn_actor_effect(fx.slot, 0, 0), -1);
    EXPECT_EQ(g_field_action_context, 0x10101010);
    EXPECT_EQ(fx.slot->active_counts[0][0], 0);
    EXPECT_EQ(fx.slot->track_counters[0][0], 0);
    for (int i = field_effect_pool_size; i < field_effect_record_count; ++i)
        EXPECT_EQ(g_field_effect_records[i].state, field_effect_free) << i;

    // Freeing the last pool entry alone shows that the search reaches the end of the pool: 255 is
    // still handed out.
    g_field_effect_records[255].state = field_effect_free;
    EXPECT_EQ(field_spawn_actor_effect(fx.slot, 0, 0), 255);
    EXPECT_EQ(g_field_effect_records[255].owner_slot, fx.slot->slot_index);
    EXPECT_EQ(fx.slot->active_counts[0][0], 1);
}

// Part numbers come from the resource's own bytes: a spawn of a part the animation lacks, a ride
// on such a part's records and a follow-up naming one make nothing.
TEST(FieldEffectSpawnTest, PartsTheAnimationLacksSpawnNothing) {
    // The slot is cut down to two parts, so 2 and -1 are the nearest part numbers outside the
    // valid range 0 to 1.
    EffectSlot fx;
    std::vector<FieldObjectPart> two(fx.parts, fx.parts + 2);
    fx.slot->parts = two.data();
    fx.slot->part_count = 2;
    EXPECT_EQ(field_spawn_actor_effect(fx.slot, 2, 0), -1);
    EXPECT_EQ(field_spawn_actor_effect(fx.slot, -1, 0), -1);

    // The record makes the refusal below meaningful: a sibling of part 5 does exist, so the spawn
    // can fail only because part 5 is past part_count. Kinds 20 to 27 name parts 0 to 7, hence 25
    // for part 5.
    fx.record(10, 5, 0);  // a record of part 5, left from another animation of the slot
    two[0].placement_flags = 25u << 18;  // rides on part 5's records
    EXPECT_EQ(field_spawn_actor_effect(fx.slot, 0, 0), -1);

    two[1].appearance = 1u << 28;  // retires into a follow-up of part 9
    two[1].spawn_flags = 9;
    // Retiring frees record 20, and a follow-up would show up as a second live record in the count
    // below.
    FieldMotionRecord& retiring = fx.record(20, 1, 0);
    field_retire_effect(&retiring, &two[1]);
    int live = 0;
    for (const FieldMotionRecord& r : g_field_effect_records) live += r.state != field_effect_free ? 1 : 0;
    EXPECT_EQ(live, 1) << "only the record of part 5";
    // The vector is declared after fx and is destroyed first, so the slot is pointed back at the
    // fixture's own parts before that happens.
    fx.slot->parts = fx.parts;
}

// Four divisions give a step of 4096 / 4 = 1024, and the first heading is already a quarter turn
// in: 1024 + n * 1024. For n = 3 that is 4096, which wraps to 0.
TEST(FieldEffectSpawnTest, AngularDivisionsSpreadTheHeadingsAQuarterTurnIn) {
    EffectSlot fx;
    fx.parts[0].palette_extent = 4u << 16;
    const int expected[] = {1024, 2048, 3072, 0};
    for (int n = 0; n < 4; ++n) {
        const int index = field_spawn_actor_effect(fx.slot, 0, 0);
        ASSERT_EQ(index, n);
        EXPECT_EQ(g_field_effect_records[index].heading, expected[n]) << n;
    }
    EXPECT_EQ(fx.slot->track_counters[0][0], 4);
    EXPECT_EQ(fx.slot->active_counts[0][0], 4);

    // With zero divisions there is no step to divide by; the heading is then checked just for its
    // range, 0 to 4095.
    fx.parts[1].palette_extent = 0;
    for (int n = 0; n < 8; ++n) {
        const int heading = g_field_effect_records[field_spawn_actor_effect(fx.slot, 1, 0)].heading;
        EXPECT_GE(heading, 0);
        EXPECT_LT(heading, 4096);
    }
}

// The counters start at 2 and 5 rather than zero, so a refusal that cleared them, or kept its own
// increment, would be noticed.
TEST(FieldEffectSpawnTest, RefusalsGiveTheCountersBack) {
    struct Case {
        const char* name;
        int part;
        std::uint32_t kind;
        std::uint8_t effect_kind;
    };
    // In the first three rows the kind resolves to the spawning part itself: 23 - 20 = 3, 43 - 42
    // + 8 = 9 and 59 - 55 = 4. The next three need a target that the slot does not have, and the
    // last rides on part 0, which has no record yet.
    const Case cases[] = {
        {"placed relative to itself (20-27)", 3, 23, 7},
        {"placed relative to itself (42-49)", 9, 43, 7},
        {"placed relative to itself (55-62)", 4, 59, 7},
        {"target sprite without a target", 0, 63, 3},
        {"target point without a target", 0, 12, 7},
        {"target actor without a target", 0, 40, 7},
        {"no sibling record", 1, 20, 7},
    };
    for (const Case& c : cases) {
        EffectSlot fx;
        fx.parts[c.part].placement_flags = placement(c.kind);
        fx.parts[c.part].effect_kind = c.effect_kind;
        fx.slot->active_counts[0][c.part] = 2;
        fx.slot->track_counters[0][c.part] = 5;
        EXPECT_EQ(field_spawn_actor_effect(fx.slot, c.part, 0), -1) << c.name;
        EXPECT_EQ(fx.slot->active_counts[0][c.part], 2) << c.name;
        EXPECT_EQ(fx.slot->track_counters[0][c.part], 5) << c.name;
        EXPECT_EQ(g_field_effect_records[0].state, field_effect_free) << c.name;
    }
}

// A single call makes one rider per sibling record and returns the first index. Every rider copies
// its sibling's x, names it in reference_index and counts in active_counts, so three siblings give
// records 4 to 6 and a count of 3.
TEST(FieldEffectSpawnTest, OneEffectRidesOnEverySiblingRecordOfTheTrack) {
    EffectSlot fx;
    fx.parts[1].placement_flags = placement(20);  // relative to part 0
    const int xs[] = {256, 512, 768};
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(field_spawn_actor_effect(fx.slot, 0, 0), n);
        g_field_effect_records[n].x = xs[n];
    }
    // A sibling of another track is not taken.
    g_field_track_index = 1;
    // Record 3 is also of part 0 but belongs to track 1. The track index goes back to 0 before the
    // riders are spawned, since it decides which siblings match; record 7 staying free proves the
    // exclusion.
    ASSERT_EQ(field_spawn_actor_effect(fx.slot, 0, 0), 3);
    g_field_track_index = 0;

    EXPECT_EQ(field_spawn_actor_effect(fx.slot, 1, 0), 4);
    for (int n = 0; n < 3; ++n) {
        const FieldMotionRecord& r = g_field_effect_records[4 + n];
        EXPECT_EQ(r.owner_part, 1);
        EXPECT_EQ(r.reference_index, n);
        EXPECT_EQ(r.x, xs[n]);
    }
    EXPECT_EQ(g_field_effect_records[7].state, field_effect_free);
    EXPECT_EQ(fx.slot->active_counts[0][1], 3);
}

// Points are whole units and records hold 1/256 units, so with the actor at x 1000 the second
// point gives x = 1000 + 2 * 256 = 1512 and z = 20 * 256 = 5120. Status 8 fills all three points,
// status 2 the first alone. Bits 13-14 of the flags carry the point number.
TEST(FieldEffectSpawnTest, AGroundPointSpawnFillsThreePointsCountedOnce) {
    for (const std::uint32_t status : {8u, 2u}) {
        EffectSlot fx;
        fx.slot->status = status;
        fx.parts[0].placement_flags = placement(51);
        g_field_actors[2].x = 1000;
        FieldVec2s* points = g_field_object_states[2].ground_effect_points;
        points[0] = {1, 10};
        points[1] = {2, 20};
        points[2] = {3, 30};
        EXPECT_EQ(field_spawn_actor_effect(fx.slot, 0, 0), 0);
        const int made = status == 8 ? 3 : 1;
        for (int n = 0; n < made; ++n) {
            const FieldMotionRecord& r = g_field_effect_records[n];
            EXPECT_EQ((r.flags >> 13) & 3, static_cast<std::uint32_t>(n)) << status;
            EXPECT_EQ(r.x, 1000 + points[n].x * 256) << status;
            EXPECT_EQ(r.z, points[n].y * 256) << status;
        }
        EXPECT_EQ(g_field_effect_records[made].state, field_effect_free) << status;
        EXPECT_EQ(fx.slot->active_counts[0][0], 1) << status;
    }
}

// The first non-zero counter is spent and its index is added to the base kind 22. From {2, 0, 1}
// the spawns give 22, 22 and, skipping the empty middle counter, 24. The fourth finds nothing left
// and is refused without raising active_counts.
TEST(FieldEffectSpawnTest, RewardCountersAreSpentInOrderUntilNoneIsLeft) {
    EffectSlot fx;
    FieldObjectPart& p = fx.parts[0];
    p.placement_flags = placement(63) | 1u << 8;
    p.appearance = 3u << 24;
    p.spawn_flags = 1u << 16;  // from the owner's counters
    p.facing_or_reward_kind = 22;
    std::uint8_t* counters = g_field_object_states[2].signal;
    counters[0] = 2;
    counters[1] = 0;
    counters[2] = 1;
    for (const int offset : {0, 0, 2}) {
        const int index = field_spawn_actor_effect(fx.slot, 0, 0);
        ASSERT_GE(index, 0);
        EXPECT_EQ(g_field_effect_records[index].facing_or_reward_kind, 22 + offset);
    }
    EXPECT_EQ(counters[0] + counters[1] + counters[2], 0);
    EXPECT_EQ(field_spawn_actor_effect(fx.slot, 0, 0), -1);
    EXPECT_EQ(fx.slot->active_counts[0][0], 3);
    EXPECT_EQ(g_field_effect_records[3].state, field_effect_free);
}

TEST(FieldEffectSpawnTest, ACopiedSpriteTakesTheGolemColourAndPaletteOfItsActor) {
    // Control: golem colour 2 (bits 16-17), palette 6 (bits 19-22); literal colour (bit 28) and the
    // unused bits 24-27 set around them must not leak into the record.
    const std::uint32_t control = 2u << 16 | 6u << 19 | 1u << 28 | 0xFu << 24;
    struct Case {
        const char* name;
        std::uint32_t placement;
        std::uint8_t effect_kind;
    };
    // Both ways of copying an actor's sprite, chosen here by effect_kind 2 and 253, have to unpack
    // the control word alike.
    const Case cases[] = {{"owner's sprite", placement(63), 2}, {"after-image of the owner", placement(0), 253}};
    for (const Case& c : cases) {
        EffectSlot fx;
        fx.parts[0].placement_flags = c.placement;
        fx.parts[0].effect_kind = c.effect_kind;
        g_field_actors[2].control = control;
        g_field_actors[2].object_index = 2;
        const int index = field_spawn_actor_effect(fx.slot, 0, 0);
        ASSERT_GE(index, 0) << c.name;
        const FieldMotionRecord& r = g_field_effect_records[index];
        EXPECT_EQ((r.flags >> field_effect_group_shift) & 3, 2u) << c.name;
        EXPECT_EQ((r.flags >> field_effect_kind_shift) & 15, 6u) << c.name;
        g_field_actors[2].control = 0;
    }
}

// The turn is 128 minus the rotation byte. It needs the mirror bit (bit 10), a clear 0x80 in the
// owner's animation and no position source; if one of these fails, the value is kept as it is.
TEST(FieldEffectSpawnTest, MirroredPartsTurnTheExtraRotationWithAClearOwnerFacing) {
    struct Case {
        std::uint32_t mode;
        std::uint8_t owner_animation;
        std::uint32_t position_source;
        int expected;
    };
    const Case cases[] = {
        {0, 0x00, 0, 96},  // 128 - 32
        {0, 0x80, 0, 32},
        {0, 0x00, 1, 32},  // a position source keeps it
        {3, 0x00, 0, 128},  // mode 3 sets no value: 0, then mirrored
        {3, 0x80, 0, 0},
    };
    for (const Case& c : cases) {
        EffectSlot fx;
        FieldObjectPart& p = fx.parts[0];
        p.placement_flags = placement(63) | 1u << 10 | c.mode << 28;
        p.rotation_extent = 32u << 16;
        p.behavior_flags = c.position_source << 8;
        g_field_actors[2].animation = c.owner_animation;
        const int index = field_spawn_actor_effect(fx.slot, 0, 0);
        ASSERT_GE(index, 0);
        EXPECT_EQ(g_field_effect_records[index].rotation_y_16, c.expected) << c.mode << " " << int(c.owner_animation);
    }
}

}  // namespace
