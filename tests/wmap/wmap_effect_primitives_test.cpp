// The effect primitives one frame at a time with the seeded generator and a projection that maps
// effect-local x and y straight to the screen: particle modes and spawning, bursts, falling,
// bouncing and trailing particles, and the effect camera's end.
#include "overlays/wmap/effects/wmap_effect_primitives.h"

#include <cstring>

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "wmap_test_support.h"

extern std::int32_t g_wmap_particle_arc_apex_lifetime;
extern std::int32_t g_wmap_particle_arc_base;
extern std::int32_t g_wmap_particle_arc_divisor;
extern std::int32_t g_wmap_particle_arc_peak;
extern std::int32_t g_wmap_particle_fall_range;
extern std::int32_t g_wmap_effect_camera_move_active;
extern SVECTOR g_wmap_effect_camera_rotation_offset;
extern SVECTOR g_wmap_effect_camera_rotation_target;
extern SVECTOR g_wmap_effect_camera_rotation_step;

namespace {

using wmap_test::WmapTest;

// Takes the x of a packed screen position from its low 16 bits, with its sign: 0xFFF7 reads as -9,
// not 65527.
std::int16_t screen_x(std::uint32_t sxy) { return static_cast<std::int16_t>(sxy & 0xFFFF); }

// Each test starts with a fixed random seed, empty motions and a config that spawns nothing, so
// what changes in a slot comes from the update under test. Tests that want spawning set an
// interval or intensity themselves.
class WmapEffectPrimitiveTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        sov_native_srand(1234);
        // Identity rotation at depth 1000 with a screen distance of 1000: screen x = local x.
        MATRIX m{};
        // 4096 is 1.0 in the fixed-point matrices, and x * 1000 / 1000 leaves x as it was.
        m.m[0][0] = m.m[1][1] = m.m[2][2] = 4096;
        m.t[2] = 1000;
        SetRotMatrix(&m);
        SetTransMatrix(&m);
        SetGeomOffset(0, 0);
        SetGeomScreen(1000);
        g_wmap_current_frame = nullptr;  // nothing is drawn
        // A motion with state 0 is a free slot, so clearing the array leaves no live particle
        // behind from an earlier test.
        std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
        config_ = {};
        // -1 turns spawning off. Without it a slot freed by an update could be refilled in the
        // same call and the check for state 0 would fail.
        config_.spawn_interval = -1;
    }
    // Runs one update with a start shade of 64. The config is passed as an array of 32-bit words,
    // so the order and width of the fields in WmapParticleConfig are part of what the update
    // relies on.
    void run_system(std::int32_t count, std::int32_t mode, std::int32_t peak_shade = 128) {
        wmap_update_particle_system(g_wmap_sprite_actors, g_wmap_actor_animations, count, peak_shade, 64, 4, mode,
                                    reinterpret_cast<std::int32_t*>(&config_));
    }
    WmapParticleConfig config_{};
};

TEST_F(WmapEffectPrimitiveTest, ParticleModesForOneFrame) {
    // The two wanted heights of mode 2 fit a parabola around lifetime 10 with its top at 5.
    // Lifetime 12 drops to 11 and gives 5 - 1 = 4; lifetime 0 gives 5 - 100, plus the base of 3,
    // which is -92.
    g_wmap_particle_arc_apex_lifetime = 10;
    g_wmap_particle_arc_peak = 5;
    g_wmap_particle_arc_divisor = 0;  // counts as 1, and rnd(0) adds nothing
    g_wmap_particle_arc_base = 3;
    g_wmap_particle_fall_range = 0;
    config_.radial_step = 8;
    config_.lifetime_range = 100;  // mode 7's angle step
    struct Case {
        std::uint32_t mode;
        std::int16_t z, lifetime;
        std::int16_t want_state, want_z, want_lifetime;
        std::int32_t want_radius;
        std::int16_t want_angle;
    };
    // In the second row lifetime 1 reaches 0 and the slot is freed, yet z (10 + 2) and radius (100
    // + 8) have still moved in that frame. Mode 7 leaves the lifetime alone and frees by height
    // instead: -3 + 2 = -1 is still below ground.
    const Case cases[] = {
        {0, 10, 5, 1, 12, 4, 108, 0},   {0, 10, 1, 0, 12, 0, 108, 0},           // freed at 0
        {1, 10, 12, 1, 15, 11, 108, 0}, {1, 2, 4, 1, 0, 3, 100, 0},             // rise; fall to ground
        {2, 0, 12, 1, 4, 11, 108, 0},   {2, 0, 0, 1, -92, 0, 100, 0},           // arc, never freed
        {3, 99, 7, 1, 1, 7, 100, 0},    {4, 10, 5, 1, 12, 4, 108, 0},           // static; as 0
        {6, -1, 5, 0, -1, 5, 100, 0},   {6, 3, 5, 1, 3, 5, 100, 0},             // frees below 0
        {7, 10, 5, 1, 12, 5, 108, 100}, {7, -3, 5, 0, -1, 5, 108, 100},         // rising spin
        {8, 10, 5, 1, 10, 5, 100, 0},   {0xFFFFFFFFu, 10, 5, 1, 10, 5, 100, 0}  // no update
    };
    for (const Case& c : cases) {
        WmapMotion& m = wmap_motion(0);
        m = {1, 0, 2, 100, c.lifetime, c.z, 0};
        g_wmap_sprite_actors[0].shade = 64;
        // The cast turns 0xFFFFFFFF into mode -1, which has to behave like the unknown mode 8 and
        // leave the motion as it is.
        run_system(1, static_cast<std::int32_t>(c.mode));
        EXPECT_EQ(m.state, c.want_state) << c.mode << " z " << c.z;
        EXPECT_EQ(m.z, c.want_z) << c.mode << " z " << c.z;
        EXPECT_EQ(m.lifetime, c.want_lifetime) << c.mode << " z " << c.z;
        EXPECT_EQ(m.radius, c.want_radius) << c.mode << " z " << c.z;
        EXPECT_EQ(m.angle, c.want_angle) << c.mode << " z " << c.z;
    }
    // Mode 5 frees a faded particle once it reached the peak shade.
    wmap_motion(0) = {1, 0, 0, 0, 5, 0, 0};
    g_wmap_sprite_actors[0].shade = 2;
    g_wmap_sprite_actors[0].target_shade = 50;
    // The peak passed here is 2, which the shade already equals, so a single call both drops the
    // target from 50 to 0 and frees the slot.
    run_system(1, 5, 2);
    EXPECT_EQ(g_wmap_sprite_actors[0].target_shade, 0);
    EXPECT_EQ(wmap_motion(0).state, 0);
}

TEST_F(WmapEffectPrimitiveTest, SpawningRulesAndPackedStartRadius) {
    config_.first_motion = 20;
    config_.lifetime_min = 30;
    config_.sequence = 3;
    // The low half, 16, is the smallest start radius, and the 4 in the upper half allows a random
    // spread of 512. The loop below therefore accepts 16 to 527.
    config_.radius = static_cast<std::int32_t>(0x8000'0000u | 4u << 16 | 16u);
    config_.spawn_interval = 0;  // would divide by zero: spawns nothing
    g_wmap_frame_count = 6;
    run_system(4, 0);
    EXPECT_EQ(wmap_motion(20).state, 0);
    config_.spawn_interval = 3;
    for (int frame = 0; frame < 40; ++frame) {
        // Steps through multiples of 3, including 0, so that each pass is a spawning frame.
        g_wmap_frame_count = 3 * static_cast<std::uint32_t>(frame);
        // Slot 20 must be free again, or the next particle would go into a later slot.
        std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
        run_system(4, 3);
        ASSERT_EQ(wmap_motion(20).state, 1);
        EXPECT_EQ(wmap_motion(21).state, 0);  // one particle a call
        EXPECT_GE(wmap_motion(20).radius, 16);
        EXPECT_LT(wmap_motion(20).radius, 16 + 512);
    }
    // Sprites are counted from the start of the array passed in, while motions start at
    // first_motion, so motion 20 belongs to sprite 0.
    EXPECT_EQ(g_wmap_sprite_actors[0].sequence, 3);
    EXPECT_EQ(g_wmap_sprite_actors[0].target_shade, 128);
    EXPECT_EQ(g_wmap_sprite_actors[0].shade, 64);
    g_wmap_frame_count = 4;  // not a multiple of the interval
    std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
    run_system(4, 0);
    EXPECT_EQ(wmap_motion(20).state, 0);
    g_wmap_frame_count = 3;
    // Frame 3 divides evenly by -1 too, so a plain remainder test would spawn here; a negative
    // interval has to be ruled out separately.
    config_.spawn_interval = -1;
    run_system(4, 0);
    EXPECT_EQ(wmap_motion(20).state, 0);
    // A first motion past the shared arrays is never touched.
    config_.spawn_interval = 1;
    config_.first_motion = 254;
    run_system(4, 0);
    EXPECT_EQ(wmap_motion(254).state, 1);
}

TEST_F(WmapEffectPrimitiveTest, FallingGroupBurstsThenFollowsTheInterval) {
    g_wmap_falling_spawn_counts[1] = 3;
    g_wmap_falling_spawn_timers[1] = 1;
    // Slots 10 to 12 belong to spawn group 1, with a reload of 5 frames, a fall of 2 a frame and a
    // start height of 400.
    auto run = [] { wmap_update_falling_particles(10, 13, 5, -1, 2, 0, 400, 0, 0, 0, 0, 0, 0, 128, 128, 0, 1); };
    run();
    for (int i = 10; i < 13; ++i) EXPECT_EQ(wmap_motion(i).state, 1) << i;
    // The first two spawns take the count from 3 to 2 to 1. It then stays at 1, which leaves one
    // particle for each interval.
    EXPECT_EQ(g_wmap_falling_spawn_counts[1], 1);
    EXPECT_EQ(g_wmap_falling_spawn_timers[1], 5);  // reloaded by the third
    const auto& falling = reinterpret_cast<const WmapFallingMotion*>(g_wmap_actor_motions)[10];
    // A new particle keeps its start height for the frame it spawns in; the next call moves it to
    // 398.
    EXPECT_EQ(falling.z, 400);
    run();
    EXPECT_EQ(falling.z, 398);
    // A zero count spawns nothing, and the timer still runs down with an empty range.
    g_wmap_falling_spawn_counts[2] = 0;
    g_wmap_falling_spawn_timers[2] = 3;
    wmap_update_falling_particles(30, 30, 5, -1, 2, 0, 400, 0, 0, 0, 0, 0, 0, 128, 128, 0, 2);
    EXPECT_EQ(g_wmap_falling_spawn_timers[2], 2);
}

TEST_F(WmapEffectPrimitiveTest, BouncingPointOutsideItsBoxFlipsEveryFrame) {
    // The entry after the last point is the box: its position holds the lower corner and its
    // velocity the upper one.
    WmapMovingPoint points[2] = {{{50, 0, 0, 0}, {1, 0, 0, 0}}, {{-10, -10, -10, 0}, {10, 10, 10, 0}}};
    wmap_update_bouncing_particles(0, 1, points, 0, 4);
    EXPECT_EQ(points[0].velocity.vx, -1);
    wmap_update_bouncing_particles(0, 1, points, 0, 4);
    EXPECT_EQ(points[0].velocity.vx, 1);
    // The two moves have opposite signs and cancel out, so the point is back at 50 and still
    // outside the box.
    EXPECT_EQ(points[0].position.vx, 50);  // never clamped
}

TEST_F(WmapEffectPrimitiveTest, FlatBurstRefillOvershootsTheIntensityByOne) {
    g_wmap_particle_intensity = 2;
    wmap_update_flat_radial_burst(0, 8, 0, 4, 1, 0, 20, 1);  // a zero divisor counts as 1
    int live = 0;
    for (int i = 0; i < 8; ++i) live += wmap_motion(i).state != 0;
    EXPECT_EQ(live, 3);
}

TEST_F(WmapEffectPrimitiveTest, RaisedBurstSurvivesAZeroHeight) {
    // An intensity of 10 leaves room beside the one live motion, so the same call also fills slot
    // 1.
    g_wmap_particle_intensity = 10;
    wmap_motion(0) = {1, 0, 8, 0, 3, 0, 0};
    wmap_update_radial_burst(g_wmap_sprite_actors, g_wmap_actor_animations, 0, 2, 256, 1, 0, 5, 0, 1, 0, 1);
    EXPECT_EQ(wmap_motion(0).z, 1);
    EXPECT_EQ(g_wmap_sprite_actors[0].shade, 129);
    EXPECT_EQ(wmap_motion(1).state, 1);  // spawned in the free slot
}

TEST_F(WmapEffectPrimitiveTest, TrailPositionsShiftANegativeRadius) {
    WmapTrailConfig config{};
    config.spawn_interval = -1;
    auto& head = reinterpret_cast<WmapTrailMotion*>(g_wmap_actor_motions)[0];
    head.state = 1;
    head.radius = -4097;  // >> 3 gives -513 (and x -9); a division by 8 would give -512 (x -8)
    wmap_update_particle_trails(0, 15, &config, 0);
    // -513 / 64 rounded down is -9, while -512 / 64 is exactly -8, so the one unit lost in the
    // shift shows on screen.
    EXPECT_EQ(screen_x(head.screen_position), -9);
}

TEST_F(WmapEffectPrimitiveTest, TrailCopiesTheHeadIntoTheNextSlot) {
    WmapTrailConfig config{};
    config.spawn_interval = 2;
    config.spawn_timer = 1;
    // 14 is the last of the 15 slots. The next one is 1 and not 0, because slot 0 holds the head
    // and must not be overwritten by its own trail.
    config.next_slot = 14;
    config.target_shade = 0;
    config.shade_step = 6;
    auto* motions = reinterpret_cast<WmapTrailMotion*>(g_wmap_actor_motions);
    motions[0] = {1, 0, 0, 800, 0, 0, 0};
    wmap_update_particle_trails(0, 15, &config, 0);
    EXPECT_EQ(motions[14].state, 1);
    EXPECT_EQ(motions[14].screen_position, motions[0].screen_position);
    EXPECT_EQ(g_wmap_sprite_actors[14].shade_step, 6);
    EXPECT_EQ(g_wmap_sprite_actors[14].sequence, 1);
    EXPECT_EQ(config.next_slot, 1);
    EXPECT_EQ(config.spawn_timer, 2);
}

TEST_F(WmapEffectPrimitiveTest, ClearingTheCameraMoveResetsTheFocus) {
    g_wmap_effect_camera_move_active = 1;
    g_wmap_effect_camera_rotation_target = {100, 0, -7, 0};
    // Steps are given as magnitudes and take their sign from the target: z moves by -5 towards -7,
    // and y stays at 0 because its target is 0 despite a step of 5.
    g_wmap_effect_camera_rotation_step = {30, 5, 5, 0};
    EXPECT_EQ(wmap_run_effect_camera_move(1), 1);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vx, 30);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vy, 0);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vz, -5);
    wmap_run_effect_camera_move(0);
    wmap_run_effect_camera_move(0);
    wmap_run_effect_camera_move(0);
    // After three calls the offset is 90, still short of 100, so the fourth adds a whole step of
    // 30. The offset is not clamped to the target.
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vx, 120);  // swings past the target
    g_wmap_effect_camera_move_active = 0;
    EXPECT_EQ(wmap_run_effect_camera_move(0), 0);
    // The position is packed with x in the low half and y in the high half, here (164, 105).
    EXPECT_EQ(g_wmap_focus_screen_position, 164u | 105u << 16);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vx, 0);
    EXPECT_EQ(g_wmap_effect_camera_rotation_target.vx, 0);
}

}  // namespace
