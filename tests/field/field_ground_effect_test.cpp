// The ground effects of a charging action on the real actor arrays and a render half: radius and
// charge over the frames, the figures' packets and ordering entries, the steered dome and the room
// checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "core/game_random.h"
#include "field/field_routines.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/effects/field_ground_effects.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "common/script_shared_globals.h"

namespace {

FieldRenderHalf s_halves[2];
SavedGameLayout s_game;

// Expected sizes are counted in these two packet types, so a changed number of quads or mode
// packets shows as a byte difference.
constexpr std::size_t k_quad = sizeof(POLY_G4);
constexpr std::size_t k_mode = sizeof(DR_TPAGE);

class GroundEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared states matter beyond the actors: a zero tag is what ends a chain in the ordering
        // table, and entries() relies on it.
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(s_halves, 0, sizeof s_halves);
        s_game = SavedGameLayout{};
        g_saved_game_ctx = &s_game;
        g_field_render_context = s_halves;
        g_field_render_half = &s_halves[0];
        s_halves[0].primitive_cursor = s_halves[0].primitive_arena;
        // With the view at the origin, a point at x 0 and z 0 falls on screen position (160, 112),
        // which the expected coordinates start from.
        g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
        for (int p = 0; p < 2; ++p) sov_input_ports()[p].published_sample = ControllerSample{};
        // Ties actor i to object state i, so actor(i) and state(i) in the tests speak of the same
        // object.
        for (int i = 0; i < field_actor_count; ++i) g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
    }

    FieldActor& actor(int i) { return g_field_actors[i]; }
    FieldObjectState& state(int i) { return g_field_object_states[i]; }
    // The radius takes the low ten bits of the movement word; the bits above belong to something
    // else and must be masked off.
    std::int32_t radius(int i) { return static_cast<std::int32_t>(state(i).movement & 0x3FF); }
    std::size_t written() const { return static_cast<std::size_t>(s_halves[0].primitive_cursor - s_halves[0].primitive_arena); }
    OT_TYPE* ot() { return s_halves[0].ordering_table; }

    // Packet address -> ordering-table entry, for every chain of the half's table.
    std::map<const void*, int> entries() {
        std::map<const void*, int> at;
        // Follows the tags of an entry until one is 0. The chains must be intact, as a packet
        // linked to itself would never end the loop.
        for (int e = 0; e < field_ordering_table_entries; ++e)
            for (auto p = ot()[e].tag; p != 0; p = reinterpret_cast<const P_TAG*>(p)->addr) at[reinterpret_cast<const void*>(p)] = e;
        return at;
    }
};

TEST_F(GroundEffectTest, DomeGrowsToItsMaximumAndReportsTheCharge) {
    // Positions carry eight fraction bits, so this is 100 pixels across and 40 in depth.
    actor(0).x = 100 * 256, actor(0).z = 40 * 256;
    state(0).movement = 0xFC00u | 7;  // the bits above the radius are kept
    field_start_object_ground_effect(&actor(0), GROUND_EFFECT_DOME);
    EXPECT_EQ(radius(0), 30);
    EXPECT_EQ(state(0).movement & ~0x3FFu, 0xFC00u);

    std::vector<int> charges;
    for (int frame = 0; frame < 35; ++frame) {
        // Rewinding the cursor makes written() measure a single frame and keeps 35 frames from
        // filling the arena.
        s_halves[0].primitive_cursor = s_halves[0].primitive_arena;
        field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_DOME);
        charges.push_back(state(0).action_charge);
        EXPECT_EQ(written(), 20 * k_quad + 17 * k_mode) << frame;
    }
    // The charge is taken from the radius before it grows, so the first frame reports 0. The next
    // frame has radius 32, and 2 x 256 / 66 = 7.
    EXPECT_EQ(charges[0], 0);
    EXPECT_EQ(charges[1], (2 * 256) / 66);
    EXPECT_EQ(radius(0), 96);
    // Growing from 30 to 96 by 2 takes 33 frames. At the maximum the quotient is 256, which is
    // held at 255 to fit a byte.
    EXPECT_EQ(charges[33], 255);
    EXPECT_EQ(charges[34], 255);
    // The angle keeps turning by -128 a frame even after the radius has stopped growing.
    EXPECT_EQ(state(0).effect_angle, -128 * 35);
}

TEST_F(GroundEffectTest, DriftingDomeMovesSidewaysOnlyWhileItGrows) {
    for (const bool mirrored : {false, true}) {
        // The two values differ in the top bit alone, and that bit decides which way the dome
        // drifts.
        actor(1).animation = mirrored ? 0x85 : 0x05;
        // Leftover values, so the zeros checked below must come from the start call.
        state(1).ground_effect_points[0] = {9, 9};
        field_start_object_ground_effect(&actor(1), GROUND_EFFECT_DRIFTING_DOME);
        EXPECT_EQ(radius(1), 0);
        EXPECT_EQ(state(1).ground_effect_points[0].x, 0);
        EXPECT_EQ(state(1).ground_effect_points[0].y, 0);
        // More frames than the growth needs: a drift that did not stop with the radius would go
        // past 100.
        for (int frame = 0; frame < 60; ++frame) {
            s_halves[0].primitive_cursor = s_halves[0].primitive_arena;
            field_draw_object_ground_effect(&actor(1), GROUND_EFFECT_DRIFTING_DOME);
        }
        EXPECT_EQ(radius(1), 100);
        EXPECT_EQ(state(1).ground_effect_points[0].x, mirrored ? 100 : -100) << mirrored;
        EXPECT_EQ(state(1).action_charge, 255);
    }
}

TEST_F(GroundEffectTest, ChargeOutsideTheLimitsAndOfKindsWithoutLimits) {
    struct Case {
        std::uint32_t kind;
        std::int32_t radius;
        std::uint16_t charge;
        std::size_t bytes;
    } cases[] = {
        {GROUND_EFFECT_DOME, 200, 255, 20 * k_quad + 17 * k_mode},
        {GROUND_EFFECT_DOME, 10, 255, 20 * k_quad + 17 * k_mode},  // a negative quotient, read unsigned
        {GROUND_EFFECT_STRIPS, 96, 128, 36 * k_quad + 36 * k_mode},
        {GROUND_EFFECT_SPIRAL, 40, 128, 36 * k_quad + k_mode},
        {7, 50, 0, 0},
        {200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        s_halves[0].primitive_cursor = s_halves[0].primitive_arena;
        state(0).movement = static_cast<std::uint32_t>(c.radius);
        // A nonzero start value shows that kinds without limits write 0 to the charge and do not
        // just leave it alone.
        state(0).action_charge = 77;
        state(0).effect_angle = 5;
        field_draw_object_ground_effect(&actor(0), c.kind);
        EXPECT_EQ(state(0).action_charge, c.charge) << c.kind << " " << c.radius;
        EXPECT_EQ(written(), c.bytes) << c.kind;
        if (c.kind > 6) {
            EXPECT_EQ(radius(0), c.radius) << "no limits, no growth";
        }
    }
    // For a kind without limits the outputs are not written, so a caller has to set them
    // beforehand.
    std::int32_t lo = -1, hi = -1;
    field_get_ground_effect_radius_limits(7, &lo, &hi);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, -1);
}

TEST_F(GroundEffectTest, NegativePhaseOfTheBandsIsResetButDrawnThisFrame) {
    state(0).movement = 200;  // four bands on each side
    state(0).effect_angle = -8;
    field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_CURVES);
    EXPECT_EQ(g_field_effect_angle, -8);
    // The stored phase is brought back to 0 and then advanced by 4, while this frame's figure was
    // still drawn with -8.
    EXPECT_EQ(state(0).effect_angle, 4);
    // Each of the two sides has four bands of nine quads, followed by one mode packet.
    EXPECT_EQ(written(), 2 * (4 * 9 * k_quad + k_mode));
    // o = -8 * 256 going backward: the first band starts 8 pixels right of the actor, and steps left.
    const auto* first = reinterpret_cast<const POLY_G4*>(s_halves[0].primitive_arena);
    EXPECT_EQ(first->x0, 160 + 8);
    EXPECT_EQ(first->x2, 160 + 7);

    // 76 + 4 reaches 80, the length of the cycle, and so is stored as 0.
    state(0).effect_angle = 76;
    field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_CURVES);
    EXPECT_EQ(state(0).effect_angle, 0) << "wraps at 80";
}

TEST_F(GroundEffectTest, BandsShownFollowTheExtent) {
    // A band is added for each started 40 of extent, up to four: 41 needs two and 100 needs three,
    // while 200 would need five and gets four.
    for (const auto& [extent, bands] : std::vector<std::pair<int, int>>{{1, 1}, {40, 1}, {41, 2}, {100, 3}, {200, 4}}) {
        g_field_effect_angle = 0;
        VECTOR at{0, 0, 0, 0};
        std::uint8_t* end = field_build_effect_curves(ot(), s_halves[0].primitive_arena, &at, extent, 1);
        EXPECT_EQ(static_cast<std::size_t>(end - s_halves[0].primitive_arena), bands * 9 * k_quad + k_mode) << extent;
    }
}

TEST_F(GroundEffectTest, DomeCornersColoursAndEntries) {
    g_field_effect_angle = 0;
    VECTOR at{10 * 256, 0, 20 * 256, 0};
    // Called directly, without the object's draw step, so phase, centre and radius are exactly the
    // values given here.
    std::uint8_t* end = field_build_effect_dome(ot(), s_halves[0].primitive_arena, &at, 30);
    ASSERT_EQ(static_cast<std::size_t>(end - s_halves[0].primitive_arena), 20 * k_quad + 17 * k_mode);
    const auto* q = reinterpret_cast<const POLY_G4*>(s_halves[0].primitive_arena);
    // Phase 0: A points along +x, so the first wedge runs from 30 pixels right of the centre.
    EXPECT_EQ(q->code, 0x38 | 2);
    EXPECT_EQ(q->x0, 160 + 10 + 30);
    EXPECT_EQ(q->x1, 170);
    // Depth is halved on its way to the screen and moves a point up: 20 pixels of z raise the
    // centre from 112 to 102.
    EXPECT_EQ(q->y1, 112 - 10);
    EXPECT_EQ((std::vector<int>{q->r0, q->g0, q->b0, q->r1, q->g1, q->b1, q->g2, q->b3}),
              (std::vector<int>{0, 0, 160, 0, 160, 0, 0, 0}));
    const auto at_entry = entries();
    // The depth still has its fraction bits when shifted: 5120 >> 7 = 40, so one pixel of depth
    // spans two entries.
    EXPECT_EQ(at_entry.at(q), (20 * 256) >> 7);
    // The first mode packet comes after the first four quads, so its address is worked out from
    // their size.
    const auto* mode = reinterpret_cast<const DR_TPAGE*>(s_halves[0].primitive_arena + 4 * k_quad);
    EXPECT_EQ(mode->code[0], 0xE1000025u);
    EXPECT_EQ(mode->len, 1u);

    // Depths far in front of and behind the table end in its first and last entries.
    for (const auto& [z, entry] : std::vector<std::pair<std::int32_t, int>>{{-5000, 0}, {600000, 4095}}) {
        // The figure is built again at the same address, so links from the previous build must go
        // first or the packet would hang in old chains too.
        std::memset(ot(), 0, sizeof(OT_TYPE) * field_ordering_table_entries);
        VECTOR far{0, 0, z, 0};
        field_build_effect_dome(ot(), s_halves[0].primitive_arena, &far, 30);
        EXPECT_EQ(entries().at(s_halves[0].primitive_arena), entry) << z;
    }
}

TEST_F(GroundEffectTest, AimedDomeStopsAtTheScreenEdges) {
    // Raw pad bytes are the console order with its two bytes swapped.
    auto press = [](std::uint32_t button) {
        ControllerSample& pad = sov_input_ports()[0].published_sample;
        pad.held_buttons = static_cast<std::uint16_t>((button >> 8) | ((button & 0xFF) << 8));
    };
    struct Case {
        const char* what;
        std::int16_t point_x;
        std::uint32_t button;
        std::int16_t after;
    } cases[] = {
        {"right in the middle", 0, PAD_BTN_RIGHT, 4},
        {"right past x 319", 160, PAD_BTN_RIGHT, 160},
        {"right to x 319", 155, PAD_BTN_RIGHT, 159},
        {"left at x 0", -160, PAD_BTN_LEFT, -160},
        {"left from x 4", -156, PAD_BTN_LEFT, -156},
        {"nothing held", 20, 0, 20},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the draw call also grows the radius.
        state(0).movement = 64;
        state(0).ground_effect_points[0] = {c.point_x, 0};
        press(c.button);
        field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_AIMED_DOME);
        EXPECT_EQ(state(0).ground_effect_points[0].x, c.after) << c.what;
    }
    // The stick of an analog pad steers too; a pad past device type 253 gives no buttons.
    sov_input_ports()[0].published_sample.device_type = 7;
    // Pushing the stick up gives a negative value but moves the dome to a larger y, which is
    // farther away and so higher on the screen.
    sov_input_ports()[0].published_sample.left_stick_y = -100;
    press(0);
    state(0).ground_effect_points[0] = {0, 0};
    field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_AIMED_DOME);
    EXPECT_EQ(state(0).ground_effect_points[0].y, 4);
    // A fresh sample removes the stick deflection, so the next check depends on the device type
    // and the button alone.
    sov_input_ports()[0].published_sample = ControllerSample{};
    sov_input_ports()[0].published_sample.device_type = 254;
    press(PAD_BTN_RIGHT);
    field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_AIMED_DOME);
    EXPECT_EQ(state(0).ground_effect_points[0].x, 0);
    // Only the players' objects steer.
    press(PAD_BTN_RIGHT);
    // Back to a device type that steers, so object 5 stays still because of its number and not
    // because of the pad.
    sov_input_ports()[0].published_sample.device_type = 0;
    field_draw_object_ground_effect(&actor(5), GROUND_EFFECT_AIMED_DOME);
    EXPECT_EQ(state(5).ground_effect_points[0].x, 0);
}

TEST_F(GroundEffectTest, GolemObjectChargesWithoutDrawing) {
    // Type 4 in the third character record makes object 2 a golem: charge and angle advance, but
    // no packet is written.
    s_game.characters[2].info.kind.type = 4;
    field_start_object_ground_effect(&actor(2), GROUND_EFFECT_DOME);
    for (int frame = 0; frame < 40; ++frame) field_draw_object_ground_effect(&actor(2), GROUND_EFFECT_DOME);
    EXPECT_EQ(written(), 0u);
    EXPECT_EQ(state(2).action_charge, 255);
    EXPECT_EQ(state(2).effect_angle, -128 * 40);
    // Another character type, or another object, draws.
    s_game.characters[2].info.kind.type = 3;
    field_draw_object_ground_effect(&actor(2), GROUND_EFFECT_DOME);
    EXPECT_GT(written(), 0u);
}

TEST_F(GroundEffectTest, ScatteredDomesStandAtLeast64PixelsApart) {
    // Cancels the actor's distant position, so the domes are placed around the middle of the
    // screen and the limits below apply to the points directly.
    g_field_view_offset_x = -3000 * 256;
    actor(3).x = 3000 * 256;
    // The points are random, so the spacing is checked for several seeds, comparing each point
    // with those before it.
    for (std::uint32_t seed : {1u, 7u, 12345u, 99999u}) {
        sov_native_srand(seed);
        field_start_object_ground_effect(&actor(3), GROUND_EFFECT_SCATTERED_DOMES);
        const FieldVec2s* p = state(3).ground_effect_points;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(p[i].x, -128) << seed;
            EXPECT_LE(p[i].x, 127) << seed;
            for (int j = 0; j < i; ++j) EXPECT_GE(std::hypot(p[i].x - p[j].x, p[i].y - p[j].y), 64.0) << seed;
        }
    }
    s_halves[0].primitive_cursor = s_halves[0].primitive_arena;
    field_draw_object_ground_effect(&actor(3), GROUND_EFFECT_SCATTERED_DOMES);
    // Three complete domes, each with the same packets as a single one.
    EXPECT_EQ(written(), 3 * (20 * k_quad + 17 * k_mode));
}

using GroundEffectDeathTest = GroundEffectTest;

TEST_F(GroundEffectDeathTest, FigureThatWouldPassTheArenaStopsTheField) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    std::uint8_t* end = s_halves[0].primitive_arena + field_primitive_arena_bytes;
    // Leaves room for five quads where a dome needs twenty, plus its mode packets.
    s_halves[0].primitive_cursor = end - 5 * k_quad;
    state(0).movement = 30;
    // The exit happens in a child process, so the cursor and radius in this process are unchanged
    // and the test can go on.
    EXPECT_EXIT(field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_DOME), ::testing::ExitedWithCode(3),
                "FIELD packet arena exhausted");
    // A figure that fits is drawn up to the arena's last byte.
    s_halves[0].primitive_cursor = end - (20 * k_quad + 17 * k_mode);
    field_draw_object_ground_effect(&actor(0), GROUND_EFFECT_DOME);
    EXPECT_EQ(s_halves[0].primitive_cursor, end);
}

}  // namespace
