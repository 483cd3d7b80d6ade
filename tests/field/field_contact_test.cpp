// Actor contacts on synthetic actor arrays: moves held back by overlaps and battle bounds, ranges,
// the hit collectors and their filters, the screen-quad test and the leader's interactions, with
// the hit reactions, anchors, slot starts and interactions recorded by stand-ins defined here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_queue.h"
#include "field/field_map.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/world/field_contact_calls.h"
#include "overlays/field/world/field_contacts.h"

namespace {
// The functions defined below append one text line per recorded call, so a test can compare the
// calls, their order and their arguments in a single vector.
std::vector<std::string> s_log;
std::vector<std::uint8_t> s_disc_file;  ///< what the next disc read delivers
// Returned as the extent of any sphere asked for. It counts whole units, while the anchors below
// are in 1/256 units.
std::int32_t s_radius = 0;
// Sphere centres, picked by the index passed to the anchor function, which has to stay within 0 to
// 2.
VECTOR s_anchors[3]{};
std::string n(long long v) { return std::to_string(v); }
}  // namespace

std::uint32_t field_resolve_effect_extent(FieldActorSlot*, FieldObjectPart*) { return static_cast<std::uint32_t>(s_radius); }
void field_resolve_actor_part_anchor(FieldActorSlot*, FieldObjectPart*, VECTOR* out, std::int32_t k) { *out = s_anchors[k]; }
std::int32_t field_resolve_object_hit(std::int32_t s, std::int32_t t, std::int32_t a) {
    s_log.push_back("object hit " + n(s) + " " + n(t) + " " + n(a));
    return 0;
}
std::int32_t field_resolve_contact_hit(std::int32_t s, std::int32_t t) {
    s_log.push_back("contact hit " + n(s) + " " + n(t));
    return 0;
}
// The -1 comes back for any key and script, so a test sees only that the start was asked for and
// with what.
std::int32_t field_start_interaction(std::int32_t key, std::int32_t script) {
    s_log.push_back("interaction " + n(key) + " " + n(script));
    return -1;
}
void field_pick_up_item_actor(std::int32_t i) { s_log.push_back("pick up " + n(i)); }
void field_play_sound(int sound, int pan) { s_log.push_back("sound " + n(sound) + " " + n(pan)); }
// Finishes the read on the spot, which is why the wait function below has nothing to do. The whole
// of s_disc_file is copied without regard to the destination's size, so a test has to provide a
// buffer at least that long.
int32_t cdrom_queue_read(int32_t resource, void* destination) {
    s_log.push_back("read " + n(resource));
    std::memcpy(destination, s_disc_file.data(), s_disc_file.size());
    return static_cast<int32_t>(s_disc_file.size());
}
void cdrom_wait_queue_empty(void) {}
// The index comes from pointer subtraction, so the actor must be an element of g_field_actors.
void field_prepare_actor_action(FieldActor* a) { s_log.push_back("prepare " + n(a - g_field_actors)); }
void* field_restart_actor_animation(FieldActor* a) {
    s_log.push_back("restart " + n(a - g_field_actors) + " " + n(a->animation));
    return nullptr;
}
// The slot number is derived from the object, so a logged slot can be traced back to its owner: 52
// means object 4.
std::int32_t field_find_free_actor_slot(std::int32_t object, std::int32_t) { return 48 + object; }
std::int32_t field_start_builtin_animation(std::int32_t object, std::int32_t slot, std::int32_t animation) {
    s_log.push_back("builtin " + n(object) + " " + n(slot) + " " + n(animation));
    return 1;
}
// Logs the count and the first target alone. With a count of 0 the target pointer is not read, so
// it may be null.
void field_start_actor_animation(std::int32_t slot, std::int32_t count, const std::int32_t* targets) {
    s_log.push_back("start " + n(slot) + " " + n(count) + (count > 0 ? " " + n(targets[0]) : ""));
}

namespace {

// Each test gets an emptied scene and fills it through place(). Positions in the tests are given
// in whole units and stored multiplied by 256.
class FieldContactTest : public ::testing::Test {
protected:
    // Some tests also call this by hand to start again from an empty scene, so anything one case
    // could leave behind for the next has to be reset here.
    void SetUp() override {
        s_log.clear();
        s_radius = 0;
        // Centred view: the screen-edge test of moves sees the actors near the middle.
        g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
        std::memset(s_anchors, 0, sizeof s_anchors);
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_object_parts, 0, sizeof g_field_object_parts);
        std::memset(g_field_resource_entries, 0, sizeof g_field_resource_entries);
        std::memset(g_field_actor_bindings, 0, sizeof g_field_actor_bindings);
        // Has to follow the memset: a zeroed presence is what place() uses for a present actor, so
        // without this loop the whole array would count as occupied.
        for (FieldActor& a : g_field_actors) a.presence = field_actor_free;
        sov_native_field_map_header.texture = nullptr;  // no walk mesh: moves go through
        *field_map_bounds() = FieldMapBounds{1000, 1000, 0, {}};
        // Group 0 with no duel is the starting point; the tests about battle bounds and group
        // filtering switch to group 1 themselves.
        g_field_active_group = 0;
        g_field_duel_mode = 0;
        g_field_group_bounds_count = 0;
        slot = FieldActorSlot{};
    }
    // A present, living actor with a 16-unit body 32 units tall.
    static FieldActor& place(int i, int x, int z) {
        // The same index is used for the actor, its object state and its resource entry, so a test
        // can set g_field_resource_entries[i] and know that it belongs to actor i.
        FieldActor& a = g_field_actors[i];
        a.presence = 0;
        a.x = x * 256;
        a.z = z * 256;
        a.resource_index = static_cast<std::uint8_t>(i);
        FieldObjectState& s = g_field_object_states[i];
        s.current_hp = 10;
        // The body width of 16 sits in the upper half of the word.
        s.collision = 16u << 16;
        // Left, top, right, bottom around the actor's position. Up is negative y, so the body
        // reaches from 32 above the ground down to 0.
        const std::int16_t bounds[4] = {-8, -32, 8, 0};
        std::memcpy(s.bounds, bounds, sizeof bounds);
        a.control = field_control_scripted;
        return a;
    }
    // The array carries the displacement in and the resulting position out. The actor takes that
    // position only when the call returns nonzero, so after a refused move it stands where it was.
    // The out copy is filled either way.
    static std::int32_t move(int i, int dx_units, std::int32_t* out = nullptr) {
        std::int32_t p[3] = {dx_units * 256, 0, 0};
        const std::int32_t r = field_resolve_actor_movement(&g_field_actors[i], p, 0);
        if (r) g_field_actors[i].x = p[0], g_field_actors[i].y = p[1], g_field_actors[i].z = p[2];
        if (out) std::memcpy(out, p, sizeof p);
        return r;
    }
    static bool overlapping(int i) { return (g_field_object_states[i].movement & field_movement_overlapping) != 0; }
    FieldActorSlot slot{};
};

// With both bodies 16 wide, two actors on one line are apart once their centres are more than 16
// units from each other. The test walks actor 3 from 0 to 17 units away and then tries to walk it
// back in.
TEST_F(FieldContactTest, ActorsOnOneSpotBothOverlapAndSeparateLater) {
    place(3, 100, 100);
    place(4, 100, 100);
    EXPECT_EQ(move(3, 1), 0);
    EXPECT_EQ(move(4, -1), 0);
    EXPECT_TRUE(overlapping(3));
    EXPECT_TRUE(overlapping(4));
    // The last contact comes from actor 4's refused move, which ran into actor 3. The 0x8000 bit
    // keeps a contact with actor 0 distinct from 0, which means no overlap.
    EXPECT_EQ(g_field_last_actor_contact, 0x8000 | 3);
    // Overlapping actors may walk out: moves are taken until they are apart.
    for (int step = 0; step < 8; ++step) EXPECT_EQ(move(3, 1), 1);
    // Eight accepted steps of 1 from 100. Actor 4 is still at 100, since its own move was refused,
    // so the bodies overlap by 8 units here.
    EXPECT_EQ(g_field_actors[3].x, 108 * 256);
    // 108 + 9 = 117 is 17 units from actor 4, the first position in this walk where the bodies are
    // apart, so the overlap flag has to go.
    EXPECT_EQ(move(3, 9), 1);
    EXPECT_FALSE(overlapping(3));
    // Apart now: walking back into the other is held back without the flag.
    EXPECT_EQ(move(3, -12), 0);
    EXPECT_FALSE(overlapping(3));
    // 117 - 12 = 105 would be 5 units from actor 4. The move is refused and the position stays at
    // 117.
    EXPECT_EQ(g_field_actors[3].x, 117 * 256);
}

TEST_F(FieldContactTest, OverlapRules) {
    place(0, 100, 100);
    place(1, 105, 100);
    place(3, 95, 100);
    const std::int32_t at[3] = {100 * 256, 0, 100 * 256};
    // Actors 1 and 3 are both 5 units away, so distance does not decide between them. With a last
    // argument of 0 the result is actor 1.
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[0], at, 0), 0x8000 | 1);
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[0], at, 1), 0x8000 | 3);  // the other side only
    g_field_duel_mode = 1;
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[0], at, 1), 0x8000 | 1);  // a duel: everyone
    g_field_actors[0].height = 9;  // in the air above 8: passes over everyone
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[0], at, 0), 0);
    g_field_actors[0].height = 0;
    g_field_duel_mode = 0;
    // Two separate exclusions are checked at once: actor 1 drops out through its contact bit and
    // actor 3 through its flags. The result is 0 only if both work.
    g_field_object_states[1].contact = field_contact_no_hit_test;
    g_field_object_states[3].flags = 0x0200;
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[0], at, 0), 0);
    // Bodies that don't meet in height don't overlap.
    g_field_object_states[1].contact = 0;
    // Actor 1 now reaches from -72 to -40 and the mover from -32 to 0, which leaves a gap of 8.
    // Actor 3 is still excluded by its flags, so height alone decides here.
    g_field_actors[1].y = -40 * 256;
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[0], at, 0), 0);
}

// The centres are 4 units apart, which would be an overlap for ordinary actors. Here the mover
// passes and the idle actor is given an animation instead.
TEST_F(FieldContactTest, MultiImageMoverBumpsIdleActorsAside) {
    place(3, 100, 100);
    place(4, 104, 100);
    g_field_resource_entries[3].multi_image = 1;
    g_field_resource_entries[4].flags = 1;
    const std::int32_t at[3] = {100 * 256, 0, 100 * 256};
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[3], at, 0), 0);
    ASSERT_EQ(s_log.size(), 2u);
    // Object 4 in slot 48 + 4 plays animation 42. The next entry starts that slot with one target,
    // the mover 3.
    EXPECT_EQ(s_log[0], "builtin 4 52 42");
    EXPECT_EQ(s_log[1], "start 52 1 3");
    s_log.clear();
    g_field_actors[4].command = 140;  // busy: not bumped, still not an overlap
    EXPECT_EQ(field_find_actor_overlap(&g_field_actors[3], at, 0), 0);
    EXPECT_TRUE(s_log.empty());
}

TEST_F(FieldContactTest, BattleBoundsHoldActorsInside) {
    g_field_active_group = 1;
    // The limit on the side tested here is 100 + 50 = 150.
    g_field_group_bounds[1] = FieldGroupBounds{100, 50};
    g_field_view_offset_x = -150 * 256;  // the camera on the group, so no move leaves the screen
    place(3, 140, 100).control = field_control_scripted;
    g_field_object_states[3].group = 1;
    // 140 + 10 lands exactly on 150 and is accepted, so the limit itself counts as inside.
    EXPECT_EQ(move(3, 10), 1);
    EXPECT_EQ(move(3, 10), 0);  // 160 is past 150
    EXPECT_EQ(g_field_actors[3].x, 150 * 256);
    EXPECT_EQ(g_field_object_states[3].movement & field_movement_outside_bounds, 0u);
    // Outside already (placed there by a script): flagged, and free again once back inside.
    g_field_actors[3].x = 170 * 256;
    EXPECT_EQ(move(3, 1), 0);
    EXPECT_NE(g_field_object_states[3].movement & field_movement_outside_bounds, 0u);
    g_field_actors[3].x = 140 * 256;
    // The flag is still set from the refused move when this call begins. That lets the 30 units
    // through although 170 is past the limit, and the same call clears the flag. Compare the move
    // to 160 above, refused for an actor that was not flagged.
    EXPECT_EQ(move(3, 30), 1);
    EXPECT_EQ(g_field_object_states[3].movement & field_movement_outside_bounds, 0u);
}

TEST_F(FieldContactTest, IgnoringCollisionJustMoves) {
    place(3, 100, 100);
    place(4, 101, 100);
    // This bit in the part's spawn flags makes the resolver skip the overlap with actor 4, which
    // is just 1 unit away.
    g_field_object_parts[3].spawn_flags = 0x80u << 16;
    std::int32_t out[3];
    EXPECT_EQ(move(3, 1, out), 1);
    EXPECT_EQ(out[0], 101 * 256);
}

TEST_F(FieldContactTest, RangeAndDistance) {
    const VECTOR a{0, 0, 0, 0}, b{3 * 256, 0, 4 * 256 + 255, 0};
    // The exact distance is about 5.83, so the expected 5 shows that fractions are dropped rather
    // than rounded.
    EXPECT_EQ(field_get_position_distance(&a, &b), 5);
    place(0, 100, 100);
    place(1, 110, 100);
    place(3, 104, 100);
    const VECTOR at{100 * 256, 0, 100 * 256, 0};
    g_field_actors[0].presence = 254;  // present but not drawn: out of range queries
    // Actor 3 is nearer, at 4 units, yet actor 1 is returned: a last argument of 0 leaves actor 3
    // out.
    EXPECT_EQ(field_find_actor_in_range(&at, 3, nullptr, 0), 1);  // 10 < 3 + 8
    // The limit is now 2 + 8 = 10 and actor 1 is exactly 10 away, so the comparison is strict.
    EXPECT_EQ(field_find_actor_in_range(&at, 2, nullptr, 0), -1);
    slot.owner_object_index = 0;
    EXPECT_EQ(field_find_actor_in_range(&at, 2, &slot, 1), 3);
}

TEST_F(FieldContactTest, ThreeSpheresHitATargetInTwoOfThemTwice) {
    place(3, 100, 100);
    place(0, 130, 100);
    slot.owner_object_index = 3;
    slot.status = 8 << 1;  // three spheres
    slot.hit_reaction = 5;
    FieldObjectPart parts[1]{};
    slot.parts = parts;
    s_radius = 4;
    s_anchors[0] = VECTOR{128 * 256, 0, 100 * 256, 0};
    s_anchors[1] = VECTOR{200 * 256, 0, 100 * 256, 0};
    s_anchors[2] = VECTOR{132 * 256, 0, 100 * 256, 0};
    field_collect_attack_sphere_hits(&slot, 0);
    // The target at 130 is 2 units from the first and third spheres and 70 from the second. Each
    // sphere that reaches it logs its own hit, so the same target appears twice.
    EXPECT_EQ(s_log, (std::vector<std::string>{"object hit 3 0 5", "object hit 3 0 5"}));
    EXPECT_EQ(slot.target_count, 2);
    // Two entries in the target list set the two lowest bits, giving 3.
    EXPECT_EQ(slot.track_mask, 3);
    // The top byte of the attacker's contact word counts the hits, while the target gets a flag in
    // its own word. That flag and the slot's target list outlast the call.
    EXPECT_EQ(g_field_object_states[3].contact >> 24, 2u);
    EXPECT_NE(g_field_object_states[0].contact & field_contact_targeted, 0u);
    // Already a target of this slot: no more hits.
    s_log.clear();
    field_collect_attack_sphere_hits(&slot, 0);
    EXPECT_TRUE(s_log.empty());
}

// Each row changes one thing about a sphere hit that would otherwise land. The rows with a log
// line cover the reaction lookup: 7 is passed on as it is, 62 becomes 25, and 52 goes to the
// contact hit function instead.
TEST_F(FieldContactTest, HitFiltersAndReactions) {
    struct Case {
        const char* name;
        std::uint32_t flags, movement, contact;
        std::int32_t group;
        std::uint8_t reaction;
        const char* logged;  ///< none: no hit
    } cases[] = {
        {"a plain hit", 0, 0, 0, 1, 7, "object hit 0 4 7"},
        {"mapped reaction", 0, 0, 0, 1, 62, "object hit 0 4 25"},
        {"unmapped reaction", 0, 0, 0, 1, 52, "contact hit 0 4"},
        {"invulnerable", 0, field_movement_invulnerable, 0, 1, 7, nullptr},
        {"excluded by flags", 0x0080, 0, 0, 1, 7, nullptr},
        {"no hit test", 0, 0, field_contact_no_hit_test, 1, 7, nullptr},
        {"outside the active group", 0, 0, 0, 2, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a fresh scene; otherwise the slot's target list and the log from the row
        // before would carry over.
        SetUp();
        g_field_active_group = 1;
        place(0, 100, 100);
        place(4, 104, 100);
        g_field_object_states[4].flags = c.flags;
        g_field_object_states[4].movement = c.movement;
        g_field_object_states[4].contact = c.contact;
        g_field_object_states[4].group = c.group;
        FieldObjectPart parts[1]{};
        slot.parts = parts;
        slot.hit_reaction = c.reaction;
        s_radius = 8;
        s_anchors[0] = VECTOR{104 * 256, 0, 100 * 256, 0};
        field_collect_attack_sphere_hits(&slot, 0);
        if (c.logged) EXPECT_EQ(s_log, std::vector<std::string>{c.logged});
        else EXPECT_TRUE(s_log.empty());
    }
}

TEST_F(FieldContactTest, EffectRetiringOnItsFirstHitStopsThere) {
    place(0, 100, 100);
    place(1, 100, 100);
    for (int t : {0, 1}) {
        const std::int16_t bounds[4] = {-8, -32, 8, 0};
        std::memcpy(g_field_object_states[t].bounds, bounds, sizeof bounds);
    }
    slot.owner_object_index = 3;
    slot.hit_reaction = 52;
    place(3, 50, 100);
    FieldMotionRecord record{};
    record.x = 102 * 256;
    record.y = -10 * 256;
    record.z = 100 * 256;
    record.state = 7;
    // Bit 27 is what makes the effect retire on its first hit; the second half of the test clears
    // it.
    record.flags = 1u << 27;
    field_collect_effect_hits(&record, 4, &slot);
    EXPECT_EQ(s_log, std::vector<std::string>{"object hit 3 0 22"});  // the box maps 52 to 22
    EXPECT_EQ(record.state, 255);
    // Retiring overwrites the state with 255 and keeps the previous value, 7, in this field.
    EXPECT_EQ(record.height_or_retired_state, 7);
    // The hit point relative to the target in whole units: 102 - 100 = 2 across, and -10 - 0 = -10
    // in height.
    EXPECT_EQ(slot.track_offsets[0].x, 2);
    EXPECT_EQ(slot.track_offsets[0].y, -10);
    // Without the bit both targets are hit.
    SetUp();
    place(0, 100, 100);
    place(1, 100, 100);
    place(3, 50, 100);
    slot.owner_object_index = 3;
    // The first call left the record retired with 255, so the state has to be put back before the
    // effect can be used again.
    record.state = 7;
    record.flags = 0;
    field_collect_effect_hits(&record, 4, &slot);
    EXPECT_EQ(s_log.size(), 2u);
    EXPECT_EQ(record.state, 7);
}

TEST_F(FieldContactTest, ScreenQuadAgainstOutlines) {
    // The source needs a nonzero command for the quad to be tested at all, as the last step of
    // this test shows.
    place(3, 100, 100).command = 140;
    place(0, 100, 100);
    FieldObjectState& target = g_field_object_states[0];
    const FieldVec2s outline[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    // Each outline has four vertices, so index 4 starts the second one. The first stays zeroed,
    // and a contact must therefore come from this one.
    std::memcpy(&target.effect_vertices[4], outline, sizeof outline);  // second outline
    FieldMotionRecord record{};
    record.source_object_index = 3;
    const DVECTOR crossing[4] = {{20, 0}, {40, 0}, {40, 20}, {20, 20}};
    const DVECTOR inside[4] = {{14, 14}, {18, 14}, {18, 18}, {14, 18}};
    const DVECTOR apart[4] = {{50, 50}, {60, 50}, {60, 60}, {50, 60}};
    FieldQuadContact result{};
    EXPECT_EQ(field_test_quad_actor_contacts(crossing, &record, &result), 2);
    EXPECT_EQ(result.actor, 0);
    // The quad's edge from (40,20) to (20,20) meets the outline's right side, x = 30, at (30,20).
    // Its left side also crosses the outline, at (20,10), so the expected point depends on the
    // order in which edges are tried.
    EXPECT_EQ(result.point.vx, 30);  // the quad's third edge crosses the outline's second first
    EXPECT_EQ(result.point.vy, 20);
    EXPECT_EQ(field_test_quad_actor_contacts(inside, &record, &result), 2);
    // No edges cross when the quad lies wholly inside, so the point is the average of its corners:
    // (14 + 18) / 2 = 16.
    EXPECT_EQ(result.point.vx, 16);  // the centroid
    EXPECT_EQ(result.point.vy, 16);
    EXPECT_EQ(field_test_quad_actor_contacts(apart, &record, &result), 0);
    EXPECT_EQ(result.point.vx, -32768);
    // A guarding player deflects it.
    g_field_actors[0].animation = 64;
    EXPECT_EQ(field_test_quad_actor_contacts(inside, &record, &result), 3);
    EXPECT_EQ(g_field_actors[0].command, 901);
    // The mask picks out a three-bit field, which now holds 16 >> 2 = 4.
    EXPECT_EQ(g_field_object_states[0].flags & 0x1C, 16u);
    EXPECT_EQ(s_log, std::vector<std::string>{"prepare 0"});
    // Without a command the source tests nothing.
    g_field_actors[3].command = 0;
    EXPECT_EQ(field_test_quad_actor_contacts(crossing, &record, &result), 0);
}

TEST_F(FieldContactTest, LeaderTalksToOrPicksUpWhatIsAhead) {
    FieldActor& leader = place(0, 100, 100);
    leader.direction = 0;  // facing +x
    leader.animation = 0x80 | 7;
    // 16 units ahead of the leader on the axis it faces.
    place(3, 116, 100);
    g_field_object_states[3].key = 33;
    g_field_object_states[3].scripts[0] = 0x8004;
    g_field_object_states[3].enabled_events = 2;
    field_probe_actor_interaction(&leader);
    // 32772 is 0x8004 in decimal. The animation went from 0x87 to 130, or 0x82: the top bit is
    // kept and the 7 is replaced by 2.
    EXPECT_EQ(s_log, (std::vector<std::string>{"interaction 33 32772", "restart 0 130"}));
    EXPECT_EQ(leader.command, 129);
    EXPECT_EQ(leader.animation_state, 1);

    s_log.clear();
    leader.command = 0;
    // With this kind the same probe plays a sound and picks the actor up instead of starting its
    // script.
    g_field_object_states[3].interaction_kind = 1;
    field_probe_actor_interaction(&leader);
    EXPECT_EQ(s_log, (std::vector<std::string>{"sound 125 128", "pick up 3"}));

    s_log.clear();
    // The contact path is tried with event bit 1 in place of the 2 used for the probe, and it
    // gives the leader a different command.
    g_field_object_states[3].enabled_events = 1;
    field_start_actor_contact_interaction(&leader, 3);
    EXPECT_EQ(leader.command, 149);
    EXPECT_EQ(leader.command_param, 10);
    field_start_actor_contact_interaction(&g_field_actors[1], 3);  // only the leader
    EXPECT_EQ(s_log.size(), 2u);
}

TEST_F(FieldContactTest, SequenceTableIsReadFromTheFilesSecondByte) {
    std::vector<std::uint8_t> buffer(16384);
    g_field_cd_buffer = buffer.data();
    // One byte more than the table holds, because the table starts at the file's second byte.
    s_disc_file.assign(field_actor_sequence_bytes + 1, 0);
    for (std::size_t k = 0; k < s_disc_file.size(); ++k) s_disc_file[k] = static_cast<std::uint8_t>(k * 7);
    field_load_actor_sequence_data();
    EXPECT_EQ(s_log, std::vector<std::string>{"read 1501"});
    EXPECT_EQ(g_field_actor_sequence_data[0], 7);
    // The last table entry comes from file byte 8448. 8448 * 7 = 59136 is a multiple of 256, so
    // the expected byte is 0.
    EXPECT_EQ(g_field_actor_sequence_data[field_actor_sequence_bytes - 1], static_cast<std::uint8_t>(8448 * 7));
    // A short file fills what it has; the rest of the table is zero.
    s_disc_file.assign(11, 0xAB);
    field_load_actor_sequence_data();
    EXPECT_EQ(g_field_actor_sequence_data[9], 0xAB);
    // The first load left 11 * 7 = 77 here, so a 0 proves that the second load cleared what its 10
    // usable bytes did not reach.
    EXPECT_EQ(g_field_actor_sequence_data[10], 0);
}

}  // namespace
