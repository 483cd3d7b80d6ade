// The per-frame advance of effect records: the pitch arc, homing turns, arrival and off-screen ends,
// drops, bounces, speed scaling, attached anchors, follow-up spawns and trail links.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>
#include <vector>

#include "field_effect_fixture.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"

namespace {

using effect_fakes::EffectSlot;
using effect_fakes::world;

// The motion kind is the third argument of fx.record. Records on k_path are not moved by their
// speed in these tests, which lets a change of speed or height be seen without any flight mixed
// in.
constexpr std::uint32_t k_free_flight = 0, k_homing = 1, k_attached = 2, k_path = 5;

// The end mode sits in behavior_flags from bit 4 up.
std::uint32_t end_mode(std::uint32_t mode) { return mode << 4; }

TEST(FieldEffectMotionTest, APitchArcSlowsWhileRisingAndTurnsOverAtTheApex) {
    EffectSlot fx;
    fx.parts[0].behavior_flags = 4;  // pitch acceleration
    fx.parts[0].pitch_acceleration = 10;
    FieldMotionRecord& r = fx.record(0, 0, k_free_flight);
    // Pitch 0 is straight up and 1024 is level, so the record starts halfway between and climbs.
    r.pitch = 512;
    r.motion_parameter = 100;

    field_advance_actor_effects(fx.slot);
    // While rising, the speed keeps fifteen sixteenths less one: (100 * 15 >> 4) - 1 = 92.
    EXPECT_EQ(r.motion_parameter, 92);
    EXPECT_GT(r.pitch, 512);
    EXPECT_LT(r.pitch, 1024);
    EXPECT_LT(r.y, 0);  // flew up

    // Keeps the speed from before each frame. When the loop ends it holds the value that went into
    // the frame that reached the apex.
    int before = r.motion_parameter;
    int frames = 0;
    // The frame limit keeps a pitch that never reaches level from hanging the test. Running out
    // leaves frames above 100, which the ASSERT below catches.
    while (r.pitch < 1024 && frames++ < 100) {
        before = r.motion_parameter;
        field_advance_actor_effects(fx.slot);
    }
    ASSERT_LT(frames, 100);
    // At the apex the speed is set to 20. The next check shows why: the slowing rule alone would
    // have given 19 or less.
    EXPECT_EQ(r.motion_parameter, 20);
    EXPECT_LE(((before * 15) >> 4) - 1, 19);  // the speed the apex found
    field_advance_actor_effects(fx.slot);
    // 20 * 32 / 30 is 21 in whole numbers, plus one makes 22.
    EXPECT_EQ(r.motion_parameter, 20 * 32 / 30 + 1);  // falling: a fifteenth plus one
}

TEST(FieldEffectMotionTest, AHomingEffectTurnsTowardItsTarget) {
    struct Case {
        int lead;  // how far the target angle is ahead of the heading
        int heading_after;
    };
    // A turn covers a quarter of the remaining angle, at most 128, by the shorter way. A lead of
    // 100 turns by 25, and 1000 would turn by 250 and is held at 128. A lead of 4000 is really 96
    // behind, so the heading goes back by 24. At 7 units either way it snaps onto the target.
    const Case cases[] = {
        {100, 4096 - 100 + 25}, {1000, 4096 - 1000 + 128}, {4000, 96 - 24},
        {7, 0},                 {4089, 0},                 {2500, 4096 - 2500 - 128},
    };
    for (const Case& c : cases) {
        EffectSlot fx;
        fx.parts[0].behavior_flags = 1u << 8;  // position source 1
        // Far above the age reached in one frame, so the turning phase does not end during the
        // check.
        fx.parts[0].turn_end_age = 200;
        world().has_target = true;
        world().target = VECTOR{100 * 256, 0, 0, 0};  // target angle 0
        FieldMotionRecord& r = fx.record(0, 0, k_homing);
        r.color_position = 1u << 24;
        // The target angle is 0, so a heading of 4096 - lead puts the target that far ahead. The
        // mask keeps it within one turn.
        r.heading = static_cast<std::int16_t>((4096 - c.lead) & 4095);
        r.pitch = 1024;
        field_advance_actor_effects(fx.slot);
        EXPECT_EQ(r.heading, c.heading_after) << c.lead;
        EXPECT_EQ(r.pitch, 1024) << c.lead;
        EXPECT_EQ(field_effect_motion_kind(r), 1) << c.lead;
    }

    EffectSlot fx;
    fx.parts[0].turn_end_age = 3;
    world().has_target = true;
    world().target = VECTOR{100 * 256, 0, 0, 0};
    FieldMotionRecord& r = fx.record(0, 0, k_homing);
    r.color_position = 1u << 24;
    r.heading = 2048;
    r.pitch = 1024;
    // Once the age has reached turn_end_age, the record takes the target angle in one step, here
    // half a turn from 2048 to 0, and goes over to free flight.
    r.age = 3;
    field_advance_actor_effects(fx.slot);
    EXPECT_EQ(r.heading, 0);
    EXPECT_EQ(field_effect_motion_kind(r), 0);
}

TEST(FieldEffectMotionTest, EndModesRetireOnArrivalAndOffScreen) {
    struct Case {
        const char* name;
        std::uint32_t mode;
        VECTOR target;
        std::int32_t x;
        bool retired;
    };
    // Arrival is measured on each axis by itself: 15 pixels off on all three is about 26 in a
    // straight line and still ends the effect, while 16 on one axis does not. For the screen test
    // 160 is added to x, so 481 becomes 641 and is out, while 640 and -320 still count as inside.
    const Case cases[] = {
        {"15 pixels from the target", 2, {15 * 256, 15 * 256, -15 * 256, 0}, 0, true},
        {"16 pixels from the target", 2, {15 * 256, 16 * 256, 0, 0}, 0, false},
        {"screen x 641", 3, {}, 481 * 256, true},
        {"screen x 640", 3, {}, 480 * 256, false},
        {"screen x -320", 3, {}, -480 * 256, false},
    };
    for (const Case& c : cases) {
        EffectSlot fx;
        fx.parts[0].behavior_flags = end_mode(c.mode) | (c.mode == 2 ? 1u << 8 : 0);
        world().has_target = c.mode == 2;
        world().target = c.target;
        FieldMotionRecord& r = fx.record(0, 0, k_free_flight);
        r.color_position = c.mode == 2 ? 1u << 24 : 0;
        r.x = c.x;
        field_advance_actor_effects(fx.slot);
        EXPECT_EQ(r.state == field_effect_free, c.retired) << c.name;
        // Retiring must also lower the live count for the part, because the slot relies on these
        // counts to know when it is finished.
        EXPECT_EQ(fx.slot->active_counts[0][0], c.retired ? 0 : 1) << c.name;
        if (c.retired) {
            // state now says free, so the state the record had while alive is kept here for the
            // code that runs afterwards.
            EXPECT_EQ(r.height_or_retired_state, 7) << c.name;
        }
    }
}

TEST(FieldEffectMotionTest, DropsWaitSixteenFramesAndTwoPickUpsPlayOneSound) {
    EffectSlot fx;
    // The upper half of status is the slot's animation number. 31 marks a drop, and the same
    // number comes out as the sound.
    fx.slot->status = 31u << 16;
    // The fake range search answers with object 0, so player record 0 does the picking up.
    world().range_result = 0;
    FieldMotionRecord& a = fx.record(0, 0, k_path);
    FieldMotionRecord& b = fx.record(1, 0, k_path);
    a.facing_or_reward_kind = 23;
    b.facing_or_reward_kind = 25;
    // Frame 15 is the last one on which a drop in reach is still left lying.
    fx.slot->track_frames[0] = 15;
    field_advance_actor_effects(fx.slot);
    EXPECT_NE(a.state, field_effect_free);
    EXPECT_TRUE(world().sounds.empty());

    fx.slot->track_frames[0] = 16;
    g_field_player_records[0].pickup_counts[1] = 0;
    field_advance_actor_effects(fx.slot);
    EXPECT_EQ(a.state, field_effect_free);
    EXPECT_EQ(b.state, field_effect_free);
    // Both drops are taken in the same frame, but the sound is played once. The rewards are handed
    // over one by one in record order: kinds 23 and 25 give 1 and 3.
    EXPECT_EQ(world().sounds, std::vector<std::int32_t>{31});
    EXPECT_EQ(world().rewards, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(g_field_player_records[0].pickup_counts[1], 1);
    EXPECT_EQ(g_field_action_context, 100 << 16 | 102 << 8 | 3);
    EXPECT_EQ(fx.slot->active, 0);  // its last drop is gone
    EXPECT_EQ(fx.slot->active_counts[0][0], 0);
}

// A restore drop (slot animation 33 or 34) picked up plays builtin animation 44 or 45 for the
// picker on a free slot; the picker's own sprite animation, mirror bit and all, is left alone.
TEST(FieldEffectMotionTest, ARestoreDropPlaysItsAnimationOnAFreeSlotAndLeavesThePickersSprite) {
    // Static, so the address stays valid while the global points at it. That also means it keeps
    // its contents between runs, hence the memset.
    alignas(8) static std::uint8_t table[8192];
    std::memset(table, 0, sizeof table);
    // Byte 9 is the second byte of a little-endian offset at byte 8, so 0x10 there reads as 0x1000
    // = 4096.
    table[9] = 0x10;  // animation definitions at byte 4096, all of them definition 0
    for (const int id : {44, 45}) {
        // Entries are 16 bytes long, so animation 44 starts at byte 704 and 45 at 720.
        std::uint8_t* entry = table + 16 * id;
        entry[0] = 0x10, entry[2] = 0x20, entry[4] = 0x30;  // parts, curves, segments
        entry[8] = 1;                                         // one part
    }
    g_field_builtin_animations = table;
    for (const auto [drop, builtin, reward] : {std::tuple{33u, 44u, 5}, std::tuple{34u, 45u, 6}}) {
        SCOPED_TRACE(drop);
        EffectSlot fx;
        // Empties every other slot, so the animation is expected in slot 0. The drop's own slot
        // has to survive, because the test is still using it.
        for (int i = 0; i < 48; ++i)
            if (i != fx.slot->slot_index) g_field_actor_slots[i] = FieldActorSlot{};
        fx.slot->status = drop << 16;
        fx.slot->track_frames[0] = 16;
        world().range_result = 0;
        // The mirror bit together with animation 5. The value must be the same after the pickup.
        g_field_actors[0].animation = 0x85;
        FieldMotionRecord& r = fx.record(0, 0, k_path);
        field_advance_actor_effects(fx.slot);
        EXPECT_EQ(r.state, field_effect_free);
        EXPECT_EQ(world().rewards, std::vector<std::int32_t>{reward});
        EXPECT_EQ(g_field_actors[0].animation, 0x85);
        const FieldActorSlot& played = g_field_actor_slots[0];
        EXPECT_EQ(played.active, 1);
        EXPECT_EQ(played.status >> 16, builtin);
        EXPECT_EQ(played.owner_object_index, 0);
    }
    // Back to null, so later tests do not play animations from this table.
    g_field_builtin_animations = nullptr;
}

TEST(FieldEffectMotionTest, ABounceMirrorsHeightAndPitchAndHalvesTheSpeed) {
    EffectSlot fx;
    // The same bit as end mode 4.
    fx.parts[0].behavior_flags = 1u << 6;
    FieldMotionRecord& r = fx.record(0, 0, k_path);
    r.y = 512;
    r.pitch = 300;
    r.motion_parameter = -7;
    field_advance_actor_effects(fx.slot);
    // Positive y is below the ground, so 512 is two pixels under it and comes out two pixels
    // above. The pitch is mirrored about the level: 2048 - 300 = 1748. Halving -7 gives -3,
    // rounded toward zero, where a right shift would give -4.
    EXPECT_EQ(r.y, -512);
    EXPECT_EQ(r.pitch, 2048 - 300);
    EXPECT_EQ(r.motion_parameter, -3);
    field_advance_actor_effects(fx.slot);  // above ground: no bounce
    EXPECT_EQ(r.y, -512);
    EXPECT_EQ(r.motion_parameter, -3);
}

TEST(FieldEffectMotionTest, MotionScaleScalesTheSpeedEveryFrame) {
    EffectSlot fx;
    FieldMotionRecord& kept = fx.record(0, 0, k_path);
    FieldMotionRecord& halved = fx.record(1, 0, k_path);
    kept.motion_parameter = halved.motion_parameter = 100;
    // 256 stands for unchanged speed, so 128 halves it. The factor applies on every frame: 100,
    // then 50, then 25.
    halved.motion_scale = 128;
    field_advance_actor_effects(fx.slot);
    field_advance_actor_effects(fx.slot);
    EXPECT_EQ(kept.motion_parameter, 100);
    EXPECT_EQ(halved.motion_parameter, 25);
}

TEST(FieldEffectMotionTest, AHiddenOwnerPutsAttachedEffectsOutOfSight) {
    EffectSlot fx(64);
    fx.parts[0].placement_flags = 0;  // owner, point 0
    g_field_object_states[2].contact = field_contact_animation_hidden;
    g_field_actors[2].z = 4096;
    FieldMotionRecord& r = fx.record(0, 0, k_attached);
    field_advance_actor_effects(fx.slot);
    // INT_MIN in x and y takes the effect far off the screen without ending it. z still follows
    // the owner.
    EXPECT_EQ(r.x, INT_MIN);
    EXPECT_EQ(r.y, INT_MIN);
    EXPECT_EQ(r.z, 4096);

    // The hidden bit stays set. Adding the second bit is enough to bring the effect back to its
    // owner's place.
    g_field_object_states[2].contact |= field_contact_no_hit_test;
    g_field_actors[2].x = 512;
    field_advance_actor_effects(fx.slot);
    EXPECT_EQ(r.x, 512);
    EXPECT_EQ(r.y, 0);
}

TEST(FieldEffectMotionTest, AttachedEffectsFollowTheirAnchor) {
    EffectSlot fx;
    fx.parts[0].placement_flags = 0;  // owner, point 0
    fx.parts[1].placement_flags = 38u << 18;
    fx.parts[2].placement_flags = 20u << 18;  // on a record of part 0
    FieldMotionRecord& owner_point = fx.record(0, 0, k_attached);
    // The low bits of flags lift an attached effect by that many pixels, and up is negative y.
    owner_point.flags |= 4;  // 4 pixels above
    // Kind 38 gives no anchor, so the record must keep the x it had.
    FieldMotionRecord& unanchored = fx.record(1, 1, k_attached);
    unanchored.x = 777;
    FieldMotionRecord& rider = fx.record(2, 2, k_attached);
    // The rider takes the place of record 0, lift included, after that record has been moved in
    // the same frame. It has the higher index of the two.
    rider.reference_index = 0;
    g_field_actors[2].x = 10 * 256;
    field_advance_actor_effects(fx.slot);
    EXPECT_EQ(owner_point.x, 10 * 256);
    EXPECT_EQ(owner_point.y, -4 * 256);
    EXPECT_EQ(unanchored.x, 777);
    EXPECT_EQ(rider.x, 10 * 256);
    EXPECT_EQ(rider.y, -4 * 256);

    owner_point.state = field_effect_free;  // the reference is gone: the rider ends too
    field_advance_actor_effects(fx.slot);
    EXPECT_EQ(rider.state, field_effect_free);
    // The rider went through the normal retirement, so its part's count has dropped as well.
    EXPECT_EQ(fx.slot->active_counts[0][2], 0);
}

TEST(FieldEffectMotionTest, RetiringSpawnsTheFollowUpsOfItsMaskAtItsPosition) {
    EffectSlot fx;
    fx.parts[0].behavior_flags = end_mode(1);
    // The mask 0101 lets the first and third entries of spawn_flags through. Each entry is four
    // bits and names a part, so 0x0321 reads as parts 1, 2 and 3 from the low end, and part 2 is
    // left out.
    fx.parts[0].appearance = 0b0101u << 28;
    fx.parts[0].spawn_flags = 0x0321;
    // This placement starts a new record at the place of the one that spawned it.
    for (const int child : {1, 2, 3}) fx.parts[child].placement_flags = 53u << 18;
    // One spawn of part 3 creates two records, which is why it is counted twice below.
    fx.parts[3].effect_count = 2;
    FieldMotionRecord& r = fx.record(0, 0, k_free_flight);
    // End mode 1 retires the record when its lifetime runs out, here on the first advance.
    r.lifetime = 1;
    r.x = 1000;
    r.y = -2000;
    r.z = 3000;
    field_advance_actor_effects(fx.slot);
    EXPECT_EQ(r.state, field_effect_free);
    int by_part[16] = {};
    for (int i = 1; i < 8; ++i) {
        const FieldMotionRecord& child = g_field_effect_records[i];
        if (child.state == field_effect_free) continue;
        by_part[child.owner_part] += 1;
        EXPECT_EQ(child.x, 1000);
        EXPECT_EQ(child.y, -2000);
        EXPECT_EQ(child.z, 3000);
    }
    EXPECT_EQ(by_part[1], 1);
    EXPECT_EQ(by_part[2], 0);
    EXPECT_EQ(by_part[3], 2);
}

TEST(FieldEffectMotionTest, TrailsLinkNewSegmentsAndARetiredSegmentCutsTheNewerOne) {
    EffectSlot fx;
    // Bit 31 makes the record lay a trail. The top byte of rotation_extent below names the part
    // that supplies the segments.
    fx.parts[0].effect_flags = 1u << 31;
    fx.parts[0].rotation_extent = 1u << 24;  // segments of part 1
    fx.parts[1].effect_kind = field_effect_trail_segment;
    FieldMotionRecord& head = fx.record(0, 0, k_free_flight);
    // 255 means no segment yet. After that the head points at the newest segment, and each segment
    // points back at the one before it.
    head.previous_effect_index = 255;
    field_advance_actor_effects(fx.slot);
    ASSERT_EQ(head.previous_effect_index, 1);
    // The head has to move between the two frames, because the second segment takes its direction
    // from that move.
    head.x += 8 * 256;
    field_advance_actor_effects(fx.slot);
    ASSERT_EQ(head.previous_effect_index, 2);
    const FieldMotionRecord& older = g_field_effect_records[1];
    const FieldMotionRecord& newer = g_field_effect_records[2];
    EXPECT_EQ(older.next_effect_index, 2);
    EXPECT_EQ(newer.previous_effect_index, 1);
    // A segment keeps a component of its sideways direction in heading, not an angle: the full
    // length of 4096 shifted down by 6 gives -64.
    EXPECT_EQ(newer.heading, -4096 >> 6);  // sideways to the move along x

    // The state is freed by hand, so the old kind must be put in height_or_retired_state first.
    // field_retire_effect needs it to know that a trail segment is ending and that its neighbour
    // must be unlinked.
    g_field_effect_records[1].height_or_retired_state = field_effect_trail_segment;
    g_field_effect_records[1].state = field_effect_free;
    field_retire_effect(&g_field_effect_records[1], &fx.parts[1]);
    EXPECT_EQ(older.state, field_effect_free);
    // The newer segment now has nothing behind it. Without the cut it would go on pointing at a
    // record that may be used again for something else.
    EXPECT_EQ(newer.previous_effect_index, 255);
}

TEST(FieldEffectMotionTest, LivenessCountsTheWholePool) {
    EffectSlot fx;
    EXPECT_EQ(field_actor_has_live_effects(5), 0);
    // The record is written straight into the pool, far beyond the first few, and belongs to the
    // slot only through owner_slot.
    g_field_effect_records[258].state = 7;
    g_field_effect_records[258].owner_slot = 5;
    EXPECT_EQ(field_actor_has_live_effects(5), 1);
    // The slot is found through the record's owner_slot, so that field must still be valid after
    // the record has been freed. While one live record names the slot, it stays active.
    field_release_actor_if_no_effects(&g_field_effect_records[258]);
    EXPECT_EQ(fx.slot->active, 1);
    g_field_effect_records[258].state = field_effect_free;
    field_release_actor_if_no_effects(&g_field_effect_records[258]);
    EXPECT_EQ(fx.slot->active, 0);
}

}  // namespace
