// Effect geometry on the real field code: target positions by source, aiming, the source swap,
// extents, part anchors, the part matrix's spin and footprint shrink, and sprite adoption.
#include <gtest/gtest.h>

#include "field_effect_fixture.h"
#include "libgte.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/world/field_contact_calls.h"

namespace {

using effect_fakes::EffectSlot;

// Nothing in the tests assigns the owner, so k_owner has to match the object that the fixture
// makes the slot's owner. The target is free to choose, because Scene writes it into targets[0].
constexpr int k_owner = 2, k_target = 5;
// Positions are fixed point with 256 steps to the pixel, so 140 pixels is stored as 35840.
constexpr std::int32_t px = 256;

// Takes whole pixels and writes into the shared actor table, so a later call in the same test
// overrides the places Scene has set.
void put(int object, int x, int y, int z) {
    g_field_actors[object].x = x * px;
    g_field_actors[object].y = y * px;
    g_field_actors[object].z = z * px;
}

// The source sits in the top byte of color_position. The plain assignment also clears the 24 bits
// below it.
void set_source(FieldMotionRecord& r, std::uint32_t source) { r.color_position = source << 24; }

// The squares wrap in 32 bits as the console's multiply does; the root is the geometry engine's
// (√4096 = 64, √1 = 1, √0 = 0).
TEST(FieldEffectGeometryTest, TheRootOfSquaresWrapsItsSquaresIn32Bits) {
    struct Case {
        std::int32_t a, b, root;
    };
    // 65536 squared is 2^32, which wraps to 0, so {65536, 64} leaves only 64² = 4096 and its root
    // 64. With 65536 on both sides nothing is left and the root is 0.
    for (const Case c : {Case{0, 64, 64}, Case{65536, 64, 64}, Case{-65536, 1, 1}, Case{65536, -65536, 0},
                         Case{0, 0, 0}}) {
        EXPECT_EQ(field_effect_root_of_squares(c.a, c.b), c.root) << c.a << ", " << c.b;
    }
}

// Owner, target and record stand at different places on each axis, so a resolver that picks the
// wrong one gives a visibly wrong number. The target is 40 pixels from the owner in x and z and 20
// above it, since negative y is up.
struct Scene {
    EffectSlot fx;
    FieldMotionRecord* r;
    Scene() {
        fx.slot->targets[0] = k_target;
        put(k_owner, 100, -10, 50);
        put(k_target, 140, -30, 90);
        r = &fx.record(0, 0, 0);
        r->x = 7 * px, r->y = 8 * px, r->z = 9 * px;
    }
    // The start vector goes in by value and comes back, filled with raw -1 unless the caller says
    // otherwise. No place used here resolves to -1, so a component still at -1 was not written.
    VECTOR resolve(std::uint32_t source, VECTOR start = VECTOR{-1, -1, -1, 0}) {
        set_source(*r, source);
        field_resolve_effect_position(r, &fx.parts[0], &start);
        return start;
    }
};

TEST(FieldEffectGeometryTest, TargetPositionsBySource) {
    struct Case {
        std::uint32_t source;
        int x, y, z;  // pixels
    };
    // The expected numbers come from the 40-pixel gap between the actors. Source 12 gives 100 - 40
    // = 60 and source 13 gives 140 + 40 = 180, both with the owner's y and z. Source 14 goes 40
    // past the target in x and in z (90 + 40 = 130) but keeps the target's y of -30.
    const Case cases[] = {
        {1, 140, -30, 90},  {2, 100, -10, 50},   {12, 60, -10, 50},
        {13, 180, -10, 50}, {14, 180, -30, 130},
    };
    for (const Case& c : cases) {
        Scene s;
        const VECTOR v = s.resolve(c.source);
        EXPECT_EQ(v.vx, c.x * px) << c.source;
        EXPECT_EQ(v.vy, c.y * px) << c.source;
        EXPECT_EQ(v.vz, c.z * px) << c.source;
    }
}

TEST(FieldEffectGeometryTest, ScreenFixedLinkedAndBodyCentreSources) {
    Scene s;
    // Source 3 reads the work fields as a place that already includes the view offset and takes
    // the offset off again: 50 - 10 = 40 pixels.
    g_field_view_offset_x = 10 * px;
    s.r->work_x = 50 * px, s.r->work_y = 4 * px, s.r->work_z = 0;
    EXPECT_EQ(s.resolve(3).vx, 40 * px);

    // Sources 8 and 4 both copy the place of another record. Source 8 finds its index in
    // position_data, source 4 in reference_index. The 321 is a raw value, not pixels, and a state
    // other than free makes record 9 count as live.
    g_field_effect_records[9].state = 7;
    g_field_effect_records[9].x = 321;
    s.r->position_data = 9;
    EXPECT_EQ(s.resolve(8).vx, 321);
    s.r->reference_index = 9;
    EXPECT_EQ(s.resolve(4).vx, 321);
    g_field_effect_records[9].state = field_effect_free;
    EXPECT_EQ(s.resolve(4).vx, 7 * px);  // a free reference: the record's own place

    // The bounds are left, top, right and bottom in whole pixels around the actor. The centre is
    // half the sum of two sides, and multiplying the sum by 128 does the halving and the change to
    // 256ths in one step: (-8 + 12) * 128 is 2 pixels.
    std::int16_t* b = g_field_object_states[k_owner].bounds;
    b[0] = -8, b[1] = -30, b[2] = 12, b[3] = 0;
    const VECTOR centre = s.resolve(10);
    EXPECT_EQ(centre.vx, 100 * px + 4 * 128);
    EXPECT_EQ(centre.vy, -10 * px - 30 * 128);
}

TEST(FieldEffectGeometryTest, BesideSourceTakesTheSideAwayFromTheOtherActorAndTurns) {
    Scene s;
    // work_x is the distance to stand off from the owner at x 100. With the target at 140 the
    // result is 100 + 16 = 116 and bit 0x80 is set. With the target moved to 20 it is 100 - 16 =
    // 84 and the bit is cleared again, so the call writes the bit both ways.
    s.r->work_x = 16 * px;
    s.fx.parts[0].placement_flags = 1u << 10;  // placement kind 0: beside the owner, away from the target
    const VECTOR v = s.resolve(9);
    EXPECT_EQ(v.vx, 116 * px);
    EXPECT_EQ(s.r->facing_or_reward_kind & 0x80, 0x80);
    put(k_target, 20, 0, 0);
    EXPECT_EQ(s.resolve(9).vx, 84 * px);
    EXPECT_EQ(s.r->facing_or_reward_kind & 0x80, 0);
}

TEST(FieldEffectGeometryTest, NoSourceOrNoTargetLeavesTheVectorAsItWas) {
    // These sources resolve to no place at all, even with a valid target.
    for (std::uint32_t source : {0u, 16u, 200u}) {
        Scene s;
        EXPECT_EQ(s.resolve(source).vx, -1) << source;
    }
    for (std::uint32_t source : {1u, 7u, 11u, 12u, 13u, 14u, 15u}) {
        Scene s;
        // 255 in targets[0] means no target. Sources 12 and 13 take y and z from the owner, who is
        // still there, so checking vz as well shows that the vector is not half written.
        s.fx.slot->targets[0] = 255;
        const VECTOR v = s.resolve(source);
        EXPECT_EQ(v.vx, -1) << source;
        EXPECT_EQ(v.vz, -1) << source;
    }
}

TEST(FieldEffectGeometryTest, AimingPitchesStraightUpToZeroAndLevelToAQuarterTurn) {
    Scene s;
    set_source(*s.r, 1);
    // Angles run 4096 to the full turn. The record stands at (7, 8, 9), so this target is 10
    // pixels above it and the pitch is 0. The next one is at the same height and off to the side,
    // which gives 1024.
    put(k_target, 7, 8 - 10, 9);  // straight above the record
    field_face_effect_target(s.r, &s.fx.parts[0]);
    EXPECT_EQ(s.r->pitch, 0);
    put(k_target, 30, 8, 9);
    // A value other than zero, so that the reset of rotation_x by the aiming call can be seen.
    s.r->rotation_x = 99;
    field_face_effect_target(s.r, &s.fx.parts[0]);
    EXPECT_EQ(s.r->pitch, 1024);
    EXPECT_EQ(s.r->rotation_x, 0);
}

TEST(FieldEffectGeometryTest, SwapMovesTheRecordToItsTargetAndPinsTheOldPlace) {
    Scene s;
    // The pinned place is stored with the view offset added, 7 + 3 = 10. Source 3 subtracts the
    // offset when it resolves, which brings back 7. Leaving the offset out on either side would
    // move the pinned point by the scroll position.
    g_field_view_offset_x = 3 * px;
    set_source(*s.r, 1);
    field_swap_effect_position_source(s.r, &s.fx.parts[0]);
    EXPECT_EQ(field_effect_position_source(*s.r), 3);
    EXPECT_EQ(s.r->x, 140 * px);
    EXPECT_EQ(static_cast<std::int32_t>(s.r->work_x), 10 * px);
    // The pinned target is where the record was.
    VECTOR back{};
    field_resolve_effect_position(s.r, &s.fx.parts[0], &back);
    EXPECT_EQ(back.vx, 7 * px);

    // Source 0 gives no place to swap with, so the record has to stay where it is.
    Scene none;
    set_source(*none.r, 0);
    field_swap_effect_position_source(none.r, &none.fx.parts[0]);
    EXPECT_EQ(none.r->x, 7 * px);
}

TEST(FieldEffectGeometryTest, LiteralExtentScaledByDistanceAndWidenedByBounds) {
    Scene s;
    FieldObjectPart& p = s.fx.parts[0];
    // The literal extent is split over two fields: the 5 here supplies the high bits and the top
    // three bits of palette_extent the low ones, so 5 * 8 + 3 = 43. Placement kind 63 adds nothing
    // to it.
    p.rotation_extent = 0x05;
    p.palette_extent = 3u << 29;
    p.placement_flags = 63u << 18;
    EXPECT_EQ(field_resolve_effect_extent(s.fx.slot, &p), 43u);
    put(k_owner, 0, 0, 0);
    put(k_target, 201, 0, 0);  // the geometry engine's root of 201² is 200
    // This bit scales the extent by the distance between owner and target. At a distance of 200
    // the 43 doubles to 86.
    p.effect_flags = 1u << 24;
    EXPECT_EQ(field_resolve_effect_extent(s.fx.slot, &p), 86u);

    // The distance scaling is switched off again, so only the bounds count. They are 20 wide and
    // 40 high, which adds 10 and 20 to the 43.
    p.effect_flags = 0;
    p.placement_flags = (12u << 18) | (1u << 16) | (1u << 17);  // target point: half its width and height
    std::int16_t* b = g_field_object_states[k_target].bounds;
    b[0] = -10, b[1] = -40, b[2] = 10, b[3] = 0;
    EXPECT_EQ(field_resolve_effect_extent(s.fx.slot, &p), 43u + 10u + 20u);
}

TEST(FieldEffectGeometryTest, ExtentValueModeThreeIsZero) {
    Scene s;
    // The top two bits choose mode 3. The low bits still hold 5, so the zero comes from the mode
    // and not from an empty literal.
    s.fx.parts[0].rotation_extent = 0xC5;
    EXPECT_EQ(field_resolve_effect_extent(s.fx.slot, &s.fx.parts[0]), 0u);
}

TEST(FieldEffectGeometryTest, PartAnchorsByPlacement) {
    Scene s;
    FieldObjectPart& p = s.fx.parts[0];
    std::int16_t* b = g_field_object_states[k_owner].bounds;
    b[0] = -8, b[1] = -30, b[2] = 12, b[3] = 2;
    struct Case {
        std::uint32_t kind;
        int x, y;  // pixels
    };
    // With the owner at (100, -10), kind 8 is the bottom right corner (100 + 12, -10 + 2) and kind
    // 9 the bottom left (100 - 8). Kind 1 is the centre: 100 + 2 and -10 - 14 = -24. Kind 31
    // ignores the owner, and kind 54 uses the part's own offsets as the place.
    const Case cases[] = {{8, 112, -8}, {9, 92, -8}, {1, 102, -24}, {31, -160, 0}, {54, 3, 4}};
    p.offset_x = 3, p.offset_y = 4;
    for (const Case& c : cases) {
        p.placement_flags = c.kind << 18;
        VECTOR v{};
        field_resolve_actor_part_anchor(s.fx.slot, &p, &v, 0);
        EXPECT_EQ(v.vx, c.x * px) << c.kind;
        EXPECT_EQ(v.vy, c.y * px) << c.kind;
    }
    // Kind 39 mirrors its x offset for an owner facing left when bit 10 asks for it.
    p.placement_flags = (39u << 18) | (1u << 10);
    VECTOR v{};
    field_resolve_actor_part_anchor(s.fx.slot, &p, &v, 0);
    // The offset of 3 is taken off instead of added: 100 - 3 = 97.
    EXPECT_EQ(v.vx, 97 * px);
    // Bits 9 and 1 take the object's size into the part's scales.
    p.placement_flags = (1u << 18) | (1u << 9) | (1u << 1);
    field_resolve_actor_part_anchor(s.fx.slot, &p, &v, 0);
    // The call also writes to the part. The object is 20 wide and 32 high, and the scales become
    // twice that, 40 and 64. The width goes into bits 16 to 23 of appearance, the height into
    // scale_y.
    EXPECT_EQ((p.appearance >> 16) & 0xFF, 40u);
    EXPECT_EQ(p.scale_y, 64);
}

TEST(FieldEffectGeometryTest, SiblingAnchorsAndMissingOnesLeaveTheOutput) {
    Scene s;
    FieldObjectPart& p = s.fx.parts[0];
    // Two records of part 2, at x 3 and x 6, so that the first and the last of them can be told
    // apart by position.
    for (int i : {3, 6}) {
        FieldMotionRecord& sib = s.fx.record(i, 2, 0);
        sib.x = i * px;
    }
    p.placement_flags = 22u << 18;  // first record of part 2
    VECTOR v{};
    field_resolve_actor_part_anchor(s.fx.slot, &p, &v, 0);
    EXPECT_EQ(v.vx, 3 * px);
    p.placement_flags = 57u << 18;  // last record of part 2
    field_resolve_actor_part_anchor(s.fx.slot, &p, &v, 0);
    EXPECT_EQ(v.vx, 6 * px);
    // Kind 23 asks for a record of part 3, which has none here, and kind 38 gives no anchor. The
    // output keeps what the caller put in, so callers need a usable value there beforehand.
    for (std::uint32_t kind : {23u, 38u}) {
        p.placement_flags = kind << 18;
        VECTOR keep{-5, -5, -5, 0};
        field_resolve_actor_part_anchor(s.fx.slot, &p, &keep, 0);
        EXPECT_EQ(keep.vx, -5) << kind;
    }
    // Kind 40 needs a target, so an empty target entry must leave the output alone too.
    s.fx.slot->targets[0] = 255;
    p.placement_flags = 40u << 18;
    VECTOR keep{-5, -5, -5, 0};
    field_resolve_actor_part_anchor(s.fx.slot, &p, &keep, 0);
    EXPECT_EQ(keep.vx, -5);
}

// The scale of the matrix's x column: the length of (m00, m10, m20).
std::int32_t column_length(const MATRIX& m, int c) {
    // A matrix entry of 4096 stands for 1.0, so a column of full size has a length of about 4096.
    // The sum of squares is then about 16.8 million, which fits in 32 bits.
    return SquareRoot0(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
}

TEST(FieldEffectGeometryTest, SteadySpinTurnsByTheAgedTrackAndFootprintShrinksTheSize) {
    Scene s;
    FieldObjectPart& p = s.fx.parts[0];
    p.track_flags = (5u << 26) | (3u << 6) | (2u << 24);  // spin about Z by track value 5
    p.scale_y = 64;
    p.appearance = 64u << 16;
    s.r->age = 60;
    MATRIX spun;
    field_build_effect_part_matrix(s.r, &p, &spun, s.fx.slot);
    MATRIX expected{};
    // The RotMatrix calls multiply onto the matrix they are given, so it has to start as the
    // identity. Their order Z, Y, X and the scaling at the end must match the code under test,
    // because rotations do not commute.
    expected.m[0][0] = expected.m[1][1] = expected.m[2][2] = 4096;
    RotMatrixZ(704, &expected);
    RotMatrixY(1024, &expected);
    RotMatrixX(1024, &expected);
    // A part size of 64 is full size: 64 * 64 = 4096.
    VECTOR full{4096, 4096, 4096, 0};
    ScaleMatrix(&expected, &full);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(spun.m[r][c], expected.m[r][c]) << r << c;

    // With the spin off, the column lengths show the size alone. Column 2 carries the size that
    // shrinks and column 0 the one that must not change. Strength 0 shrinks 64 to 39 and strength
    // 256 leaves it whole. The tolerance of 2 covers fixed-point rounding.
    p.track_flags = 0;
    p.palette_extent = 1u << 25;  // the horizontal size feels the footprint
    for (auto [strength, size] : {std::pair{0, 39}, std::pair{256, 64}}) {
        g_field_object_states[k_owner].effect_footprint_strength = static_cast<std::uint16_t>(strength);
        MATRIX m;
        field_build_effect_part_matrix(s.r, &p, &m, s.fx.slot);
        EXPECT_NEAR(column_length(m, 2), size * 64, 2) << strength;
        EXPECT_NEAR(column_length(m, 0), 64 * 64, 2) << strength;
    }
}

TEST(FieldEffectGeometryTest, AdoptionTakesTheSpriteUnlessAnotherSlotHoldsIt) {
    Scene s;
    FieldActor& a = g_field_actors[k_target];
    a.resource_index = 9;
    a.animation = 0x83;
    a.animation_frame = 4;
    // Group 2 and kind 6 lie at bits 16 and 19 of the actor's control word. Adoption moves them to
    // the record's own shifts, so the word cannot be copied as it is.
    a.control = (2u << 16) | (6u << 19);
    field_adopt_source_sprite(s.r, &a, s.fx.slot);
    EXPECT_EQ(s.r->source_object_index, k_target);
    EXPECT_EQ(s.r->resource_index, 9);
    EXPECT_EQ(s.r->facing_or_reward_kind, 0x83);
    EXPECT_EQ(s.r->saved_state, 4);
    EXPECT_EQ((s.r->flags >> field_effect_group_shift) & 3, 2u);
    EXPECT_EQ((s.r->flags >> field_effect_kind_shift) & 15, 6u);

    Scene held;
    a.animation = 0x83;
    // The upper half of contact names the slot that holds the hidden sprite. 77 is another slot,
    // so the record is hidden and takes no resource.
    g_field_object_states[k_target].contact = field_contact_animation_hidden | (77u << 16);
    field_adopt_source_sprite(held.r, &a, held.fx.slot);
    EXPECT_EQ(held.r->state, field_effect_hidden);
    EXPECT_EQ(held.r->resource_index, 0);
    // Set away from hidden first, so that the next check proves the attach call hides the record
    // by itself.
    held.r->state = 7;
    field_attach_owner_sprite(held.r, &a, held.fx.slot);
    EXPECT_EQ(held.r->state, field_effect_hidden);

    g_field_object_states[k_target].contact = field_contact_animation_hidden | (5u << 16);  // held by this slot
    // 255 is overwritten with the actor's animation byte, which shows that the attach really
    // copied the sprite this time.
    held.r->facing_or_reward_kind = 255;
    field_attach_owner_sprite(held.r, &a, held.fx.slot);
    EXPECT_EQ(held.r->state, 2);
    EXPECT_EQ(held.r->facing_or_reward_kind, 0x83);
}

TEST(FieldEffectGeometryTest, SiblingAdoptionFreezesACopyOfTheSiblingsFrame) {
    Scene s;
    // The call names its sibling by index in the record pool, so the 4 here and the 4 passed below
    // have to agree.
    FieldMotionRecord& j = s.fx.record(4, 1, 0);
    j.state = 3;
    j.resource_index = 6;
    j.facing_or_reward_kind = 0x81;
    j.frame_ticks = 5;
    j.frame_length = 8;
    j.track_index = 2;
    j.frame_data = 1234;
    // Starts out different from the sibling's 0x81, so the check on this field can only pass if it
    // was copied, mirror bit included.
    s.r->facing_or_reward_kind = 255;
    s.r->frame_data = 1234;
    EXPECT_EQ(field_adopt_sibling_sprite(s.r, 4), 1234u);
    EXPECT_EQ(s.r->state, 3);
    EXPECT_EQ(s.r->resource_index, 6);
    EXPECT_EQ(s.r->facing_or_reward_kind, 0x81);
    EXPECT_EQ(s.r->frame_ticks, 5);
    EXPECT_EQ(s.r->track_index, 2);
}

}  // namespace
