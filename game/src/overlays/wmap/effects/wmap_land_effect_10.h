#pragma once
// Land effect 10: a timeline of 431 frames; a ring and a fountain of particles, flash models, a
// shower of falling streaks bursting into sprites, cycling model layers and a swirl into the focus.
#include <cstdint>

#include "libgte.h"

#include "overlays/wmap/wmap_records.h"

/// How falling sparks spawn, fall and burst (twelve words in the effect parameter area).
struct WmapSparkConfig {
    std::int32_t period;   ///< spawn every `period` frames
    std::int32_t ot_index; ///< ordering-table entry of the streaks and burst sprites
    std::int32_t spread_base, spread_range;  ///< start x and y
    std::int32_t start_z;
    std::int32_t trail_length;  ///< streak length in steps of the velocity
    std::int32_t velocity_x, velocity_y, velocity_z;
    std::int32_t fade_frames;  ///< frames of the burst sprite
    std::int32_t sprite_id;    ///< texture entry of the burst sprite; -1: no burst sprite
    std::int32_t sprite_field_0E;  ///< animation sequence of the burst sprite
};
static_assert(sizeof(WmapSparkConfig) == 48);

/// A spark's position and velocity, in sixteenths of a map unit.
struct WmapSparkParticle {
    SVECTOR position, velocity;
};
static_assert(sizeof(WmapSparkParticle) == 16);

/// A spark's state in its motion slot.
struct WmapSparkSlot {
    std::int16_t state;  ///< 0 free, 1 falling, 2 burst
    std::int16_t timer;  ///< frames left of the burst
    std::uint32_t screen_xy;
    std::uint8_t unused_08[12];
};
static_assert(sizeof(WmapSparkSlot) == sizeof(WmapMotion));

/// The spark array of the effect: 50 records (800 bytes).
constexpr std::int32_t wmap_spark_count = 50;

/// Spawns, moves and draws sparks `first` .. `end` - 1 (records from `particles[0]` on, motion
/// slots, actors and animation slots of the same index) by the rules of `config`.
void wmap_land_effect_10_update_falling_sparks(std::int32_t first, std::int32_t end, WmapSparkParticle* particles,
                                               const WmapSparkConfig* config);
/// As wmap_land_effect_10_update_falling_sparks over an array of `capacity` records of the caller's.
void wmap_update_falling_sparks(std::int32_t first, std::int32_t end, WmapSparkParticle* particles,
                                std::int32_t capacity, const WmapSparkConfig* config);

extern WmapSequenceStep g_wmap_land_effect_10_steps[6];
extern std::uint32_t g_wmap_land_effect_10_step;
extern std::int32_t g_wmap_land_effect_10_timer;
extern WmapSequenceStep g_wmap_land_effect_10_timeline_steps[22];
extern std::uint32_t g_wmap_land_effect_10_timeline_step;
extern std::int32_t g_wmap_land_effect_10_timeline_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_1_steps[4];
extern std::uint32_t g_wmap_land_effect_10_sequence_1_step;
extern std::int32_t g_wmap_land_effect_10_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_2_steps[6];
extern std::uint32_t g_wmap_land_effect_10_sequence_2_step;
extern std::int32_t g_wmap_land_effect_10_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_3_steps[6];
extern std::uint32_t g_wmap_land_effect_10_sequence_3_step;
extern std::int32_t g_wmap_land_effect_10_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_4_steps[6];
extern std::uint32_t g_wmap_land_effect_10_sequence_4_step;
extern std::int32_t g_wmap_land_effect_10_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_5_steps[6];
extern std::uint32_t g_wmap_land_effect_10_sequence_5_step;
extern std::int32_t g_wmap_land_effect_10_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_6_steps[4];
extern std::uint32_t g_wmap_land_effect_10_sequence_6_step;
extern std::int32_t g_wmap_land_effect_10_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_7_steps[4];
extern std::uint32_t g_wmap_land_effect_10_sequence_7_step;
extern std::int32_t g_wmap_land_effect_10_sequence_7_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_8_steps[4];
extern std::uint32_t g_wmap_land_effect_10_sequence_8_step;
extern std::int32_t g_wmap_land_effect_10_sequence_8_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_9_steps[6];
extern std::uint32_t g_wmap_land_effect_10_sequence_9_step;
extern std::int32_t g_wmap_land_effect_10_sequence_9_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_10_steps[4];
extern std::uint32_t g_wmap_land_effect_10_sequence_10_step;
extern std::int32_t g_wmap_land_effect_10_sequence_10_timer;
extern WmapSequenceStep g_wmap_land_effect_10_sequence_11_steps[4];
extern std::uint32_t g_wmap_land_effect_10_sequence_11_step;
extern std::int32_t g_wmap_land_effect_10_sequence_11_timer;

std::int32_t wmap_land_effect_10_run(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_timeline(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_10(std::int32_t reset);
std::int32_t wmap_land_effect_10_run_sequence_11(std::int32_t reset);

// The top script's entries.
void wmap_land_effect_10_reset(void);
void wmap_land_effect_10_step_01(void);
void wmap_land_effect_10_wait_idle_02(void);
void wmap_land_effect_10_step_03(void);
void wmap_land_effect_10_wait_idle_04(void);
void wmap_land_effect_10_end(void);
// The timeline's entries.
void wmap_land_effect_10_timeline_reset(void);
void wmap_land_effect_10_timeline_step_01(void);
void wmap_land_effect_10_timeline_wait_02(void);
void wmap_land_effect_10_timeline_step_03(void);
void wmap_land_effect_10_timeline_wait_04(void);
void wmap_land_effect_10_timeline_step_05(void);
void wmap_land_effect_10_timeline_wait_06(void);
void wmap_land_effect_10_timeline_step_07(void);
void wmap_land_effect_10_timeline_wait_08(void);
void wmap_land_effect_10_timeline_step_09(void);
void wmap_land_effect_10_timeline_wait_10(void);
void wmap_land_effect_10_timeline_step_11(void);
void wmap_land_effect_10_timeline_wait_12(void);
void wmap_land_effect_10_timeline_step_13(void);
void wmap_land_effect_10_timeline_wait_14(void);
void wmap_land_effect_10_timeline_step_15(void);
void wmap_land_effect_10_timeline_wait_16(void);
void wmap_land_effect_10_timeline_step_17(void);
void wmap_land_effect_10_timeline_wait_18(void);
void wmap_land_effect_10_timeline_step_19(void);
void wmap_land_effect_10_timeline_wait_20(void);
void wmap_land_effect_10_timeline_finish(void);
// The sequences' entries: each has a reset, its steps and an end.
void wmap_land_effect_10_sequence_1_reset(void);
void wmap_land_effect_10_sequence_1_step_01(void);
void wmap_land_effect_10_sequence_1_step_02(void);
void wmap_land_effect_10_sequence_1_end(void);
void wmap_land_effect_10_sequence_2_reset(void);
void wmap_land_effect_10_sequence_2_step_01(void);
void wmap_land_effect_10_sequence_2_step_02(void);
void wmap_land_effect_10_sequence_2_step_03(void);
void wmap_land_effect_10_sequence_2_step_04(void);
void wmap_land_effect_10_sequence_2_end(void);
void wmap_land_effect_10_sequence_3_reset(void);
void wmap_land_effect_10_sequence_3_step_01(void);
void wmap_land_effect_10_sequence_3_step_02(void);
void wmap_land_effect_10_sequence_3_step_03(void);
void wmap_land_effect_10_sequence_3_step_04(void);
void wmap_land_effect_10_sequence_3_end(void);
void wmap_land_effect_10_sequence_4_reset(void);
void wmap_land_effect_10_sequence_4_step_01(void);
void wmap_land_effect_10_sequence_4_step_02(void);
void wmap_land_effect_10_sequence_4_step_03(void);
void wmap_land_effect_10_sequence_4_step_04(void);
void wmap_land_effect_10_sequence_4_end(void);
void wmap_land_effect_10_sequence_5_reset(void);
void wmap_land_effect_10_sequence_5_step_01(void);
void wmap_land_effect_10_sequence_5_step_02(void);
void wmap_land_effect_10_sequence_5_step_03(void);
void wmap_land_effect_10_sequence_5_step_04(void);
void wmap_land_effect_10_sequence_5_end(void);
void wmap_land_effect_10_sequence_6_reset(void);
void wmap_land_effect_10_sequence_6_step_01(void);
void wmap_land_effect_10_sequence_6_step_02(void);
void wmap_land_effect_10_sequence_6_end(void);
void wmap_land_effect_10_sequence_7_reset(void);
void wmap_land_effect_10_sequence_7_step_01(void);
void wmap_land_effect_10_sequence_7_step_02(void);
void wmap_land_effect_10_sequence_7_end(void);
void wmap_land_effect_10_sequence_8_reset(void);
void wmap_land_effect_10_sequence_8_step_01(void);
void wmap_land_effect_10_sequence_8_step_02(void);
void wmap_land_effect_10_sequence_8_end(void);
void wmap_land_effect_10_sequence_9_reset(void);
void wmap_land_effect_10_sequence_9_step_01(void);
void wmap_land_effect_10_sequence_9_step_02(void);
void wmap_land_effect_10_sequence_9_step_03(void);
void wmap_land_effect_10_sequence_9_step_04(void);
void wmap_land_effect_10_sequence_9_end(void);
void wmap_land_effect_10_sequence_10_reset(void);
void wmap_land_effect_10_sequence_10_step_01(void);
void wmap_land_effect_10_sequence_10_step_02(void);
void wmap_land_effect_10_sequence_10_end(void);
void wmap_land_effect_10_sequence_11_reset(void);
void wmap_land_effect_10_sequence_11_step_01(void);
void wmap_land_effect_10_sequence_11_step_02(void);
void wmap_land_effect_10_sequence_11_end(void);
