// The target filters and the collection of an action's targets.
#include "field_key_fixture.h"

namespace {

// Swaps the global filter table for a known one around each test, so that a filter number in these
// tests names a known function whatever the table held before.
class FieldActorTargetsTest : public FieldKeyTest {
protected:
    void SetUp() override {
        FieldKeyTest::SetUp();
        // The copy has to be taken before the fixture's filters go in; TearDown writes it back, or
        // later tests in the same process would run with this table.
        saved_filters_ = std::vector<FieldTargetFilter>(g_field_target_filters, g_field_target_filters + field_target_filter_count);
        // Fixture slot order (the disc's is its own).
        const FieldTargetFilter filters[field_target_filter_count] = {
            field_actor_within_distance, field_actor_within_ring, field_actor_faces_target, field_actor_within_box,
            field_actor_near_ground_effect_points, field_actor_near_first_ground_effect_point, nullptr,
        };
        // The position in the list is the filter number: 0 is the distance filter that most
        // collections below use, and 6 is deliberately null.
        std::copy(filters, filters + field_target_filter_count, g_field_target_filters);
    }
    void TearDown() override {
        std::copy(saved_filters_.begin(), saved_filters_.end(), g_field_target_filters);
        FieldKeyTest::TearDown();
    }
    // Runs the collection for one source and returns the slots it wrote, in its order. The buffer
    // has room for every actor slot, and only the first n entries are read, since the rest of it
    // stays uninitialised.
    static std::vector<std::int32_t> collect(std::int32_t source, std::uint16_t filter, std::int32_t group_mode,
                                             std::int32_t radius) {
        FieldActionSlot action{0, filter, 0, 0};
        std::int32_t out[field_actor_count];
        const std::int32_t n = field_collect_action_targets(source, &action, group_mode, radius, out);
        return std::vector<std::int32_t>(out, out + n);
    }
    std::vector<FieldTargetFilter> saved_filters_;
};

TEST_F(FieldActorTargetsTest, DistanceAndRingBoundsAreStrict) {
    // Distances come from the geometry engine's table square root, which rounds low: 65 units
    // measure 64, 257 measure 256.
    FieldActor& source = place(0, 100, 100);
    // With radius 192 the distance filter ends at 192 and the ring reaches from 64 to 192 + 64 =
    // 256, both ends excluded. Between 66 and 191 both filters accept.
    const std::int32_t radius = 192;
    struct Case {
        int dx;
        std::int32_t within, ring;
    };
    const Case cases[] = {
        {64, 1, 0},   // exactly 64: not in the ring
        {65, 1, 0},   // measures 64 as well
        {66, 1, 1},
        {191, 1, 1},
        {192, 0, 1},  // the distance filter wants less than the radius
        {255, 0, 1},
        {256, 0, 0},  // exactly radius + 64
    };
    for (const Case& c : cases) {
        FieldActor& candidate = place(4, 100 + c.dx, 100);
        EXPECT_EQ(field_actor_within_distance(&source, &candidate, radius), c.within) << c.dx;
        EXPECT_EQ(field_actor_within_ring(&source, &candidate, radius), c.ring) << c.dx;
    }
    // Height counts, and an absent candidate never qualifies.
    FieldActor& high = place(4, 100, 100);
    // Positions hold 256 steps to a unit, so this is 64 units of height at the same x and z. The
    // measured distance is exactly 64: radius 64 refuses it and radius 65 takes it.
    high.y = -64 * 256;
    EXPECT_EQ(field_actor_within_distance(&source, &high, 64), 0);
    EXPECT_EQ(field_actor_within_distance(&source, &high, 65), 1);
    // The position still qualifies for radius 65, so the refusal comes from the presence alone.
    high.presence = field_actor_free;
    EXPECT_EQ(field_actor_within_distance(&source, &high, 65), 0);
}

TEST_F(FieldActorTargetsTest, FacingConeOpensTowardTheMirroredSide) {
    FieldActor& source = place(0, 100, 100);
    source.animation = field_animation_mirror;  // faces +x
    const std::int32_t radius = 100;              // half-angle ratan2(100, 100) = 512
    struct Case {
        int dx, dz;
        std::int32_t want;
    };
    // The edge of the cone is excluded: (30, 30) lies at exactly 512, or 45 degrees, and fails,
    // while (30, 29) falls just inside. The cone is symmetric in z, and a target straight to the
    // side or behind fails however near it is.
    const Case cases[] = {{30, 0, 1}, {30, 29, 1}, {30, 30, 0}, {30, -29, 1}, {-30, 0, 0}, {0, 30, 0}};
    for (const Case& c : cases) {
        FieldActor& candidate = place(4, 100 + c.dx, 100 + c.dz);
        EXPECT_EQ(field_actor_faces_target(&source, &candidate, radius), c.want) << c.dx << "," << c.dz;
    }
    source.animation = 0;  // unmirrored: faces -x
    // This is the same offset of -30 that the mirrored source refused above.
    FieldActor& behind = place(4, 70, 100);
    EXPECT_EQ(field_actor_faces_target(&source, &behind, radius), 1);
}

TEST_F(FieldActorTargetsTest, BoxAndGroundPointFilters) {
    FieldActor& source = place(0, 100, 100);
    FieldActor& candidate = place(4, 110, 132);
    // The candidate is 10 away in x and 32 in z. Both limits are inclusive: radius 10 accepts an x
    // offset of 10, radius 9 doesn't, and a z offset of 33 fails below at radius 10.
    EXPECT_EQ(field_actor_within_box(&source, &candidate, 10), 1);
    EXPECT_EQ(field_actor_within_box(&source, &candidate, 9), 0);
    candidate.z = 133 * 256;
    EXPECT_EQ(field_actor_within_box(&source, &candidate, 10), 0);

    // The points are offsets from the source in the object state of the same slot. With the source
    // at x 100 they lie at 50, 140 and 100, so a candidate at 145 is 5 from the second point and
    // one at 52 is 2 from the first.
    FieldObjectState& s = g_field_object_states[0];
    s.ground_effect_points[0] = FieldVec2s{-50, 0};
    s.ground_effect_points[1] = FieldVec2s{40, 0};
    s.ground_effect_points[2] = FieldVec2s{0, 0};
    FieldActor& near_second = place(4, 145, 100);
    EXPECT_EQ(field_actor_near_ground_effect_points(&source, &near_second, 10), 1);
    EXPECT_EQ(field_actor_near_first_ground_effect_point(&source, &near_second, 10), 0);
    FieldActor& near_first = place(4, 52, 100);
    EXPECT_EQ(field_actor_near_first_ground_effect_point(&source, &near_first, 10), 1);
}

TEST_F(FieldActorTargetsTest, GroupModesPickTheOtherSideOrTheirOwn) {
    // Neighbours stand one unit apart, so the farthest pair is 12 apart and radius 50 excludes
    // nobody. What is left out is then due to the group mode.
    for (int i = 0; i < field_actor_count; ++i) place(i, 100 + i, 100);
    // Slots 0 to 2 form one side and 3 to 12 the other. Mode 0 collects the opposite side, mode 1
    // the source's own side without the source itself.
    EXPECT_EQ(collect(0, 0, 0, 50), (std::vector<std::int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(collect(0, 0, 1, 50), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(collect(5, 0, 0, 50), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(collect(5, 0, 1, 50), (std::vector<std::int32_t>{3, 4, 6, 7, 8, 9, 10, 11, 12}));
    g_field_duel_mode = 1;
    // In duel mode, mode 0 no longer stops at the sides: a source in slot 1 gets 13 - 1 = 12
    // targets.
    EXPECT_EQ(collect(1, 0, 0, 50).size(), 12u);
    g_field_duel_mode = 0;
    EXPECT_TRUE(collect(0, 0, 2, 50).empty());
    EXPECT_TRUE(collect(0, 0, 3, 50).empty());
    // Modes 2 and 3 collect nothing and leave one diagnostic apiece.
    EXPECT_EQ(log("undefined field_collect_action_targets: group mode 2/3").size(), 2u);
}

TEST_F(FieldActorTargetsTest, FilterNumbersOutsideTheTableSelectNothing) {
    for (int i = 0; i < field_actor_count; ++i) place(i, 100, 100);
    EXPECT_TRUE(collect(0, 6, 0, 50).empty());  // an empty slot
    EXPECT_TRUE(collect(0, 7, 0, 50).empty());
    EXPECT_TRUE(collect(0, 0xFF, 0, 50).empty());
    // The three refused numbers, 6, 7 and 0xFF, are each reported, so an empty result here differs
    // from a filter that ran and matched nobody.
    EXPECT_EQ(log("undefined field_collect_action_targets: target filter").size(), 3u);
    // The filter is the low byte of the flags; the target group bits above it don't choose it.
    EXPECT_EQ(collect(0, 0x0300, 0, 50).size(), 10u);
}

// Starts every case from the same pair, 10 units apart and within the radius of 50, and spoils one
// property of the candidate. An empty result can then be put down to that property.
TEST_F(FieldActorTargetsTest, CandidatesThatCannotBeHitAreLeftOut) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the binding case
        // reaches its global table directly.
        void (*spoil)(FieldActor&, FieldObjectState&);
    };
    const Case cases[] = {
        {"absent", [](FieldActor& a, FieldObjectState&) { a.presence = field_actor_free; }},
        {"no HP", [](FieldActor&, FieldObjectState& s) { s.current_hp = 0; }},
        {"hidden", [](FieldActor&, FieldObjectState& s) { s.contact |= field_contact_animation_hidden; }},
        {"no hit test", [](FieldActor&, FieldObjectState& s) { s.contact |= field_contact_no_hit_test; }},
        {"targeted", [](FieldActor&, FieldObjectState& s) { s.contact |= field_contact_targeted; }},
        {"other group", [](FieldActor&, FieldObjectState& s) { s.group = 2; }},
        {"instrument", [](FieldActor& a, FieldObjectState&) { a.command = FIELD_ACTOR_COMMAND_INSTRUMENT; }},
        {"technique", [](FieldActor& a, FieldObjectState&) { a.command = FIELD_ACTOR_COMMAND_TECHNIQUE; }},
        {"defeat delay", [](FieldActor& a, FieldObjectState&) { a.command = FIELD_ACTOR_COMMAND_DEFEAT_DELAY; }},
        {"flag 0x80", [](FieldActor&, FieldObjectState& s) { s.flags = 0x80; }},
        {"flag 0x2000", [](FieldActor&, FieldObjectState& s) { s.flags = 0x2000; }},
        {"no collision", [](FieldActor&, FieldObjectState& s) { s.collision = 0; }},
        {"invulnerable", [](FieldActor&, FieldObjectState& s) { s.movement |= field_movement_invulnerable; }},
        {"own binding", [](FieldActor&, FieldObjectState&) { g_field_actor_bindings[2] = FieldActorBinding{2, 0, 0, 4, {}, 60}; }},
        {"far", [](FieldActor& a, FieldObjectState&) { a.x += 60 * 256; }},
    };
    for (const Case& c : cases) {
        // The cases also write outside actor 4, as the binding one does, so the whole world is
        // rebuilt or a spoiled state would carry over and hide a later failure.
        reset_world();
        place(0, 100, 100);
        place(4, 110, 100);
        c.spoil(g_field_actors[4], g_field_object_states[4]);
        EXPECT_TRUE(collect(0, 0, 0, 50).empty()) << c.what;
    }
    // A bound animation of its own still leaves the candidate in while its action waits.
    reset_world();
    place(0, 100, 100);
    place(4, 110, 100);
    // The same binding excluded the candidate in the table above; the pending flag set next is the
    // sole difference.
    g_field_actor_bindings[2] = FieldActorBinding{2, 0, 0, 4, {}, 60};
    g_field_object_states[4].contact |= field_contact_action_pending;
    EXPECT_EQ(collect(0, 0, 0, 50), (std::vector<std::int32_t>{4}));
    // Party candidates need no battle group.
    place(5, 100, 100);
    // A foreign group excluded slot 4 above, but slot 1 is collected in spite of it. Slot 4 is
    // still placed and missing from the result because it is on the side of source 5.
    g_field_object_states[1].group = 7;
    place(1, 100, 100);
    EXPECT_EQ(collect(5, 0, 0, 50), (std::vector<std::int32_t>{0, 1}));
}

}  // namespace
