/*
 * Declares the scripts of land effect 26 and the record types its falling particles use. Each
 * script consists of a step table, a step index, a timer, a run function and the step functions
 * that do its work. The run functions are the way in: the top one starts the timeline, whose cues
 * in turn start the sequences. The particle type is laid over the shared motion records, so its
 * layout is tied to a type declared elsewhere.
 */
#pragma once
// Land effect 26: a timeline of 264 frames under an orange tint; flash models, three approaching
// models, sprites at the focused land, a raised radial burst and 46 sway particles that fall
// down the screen swaying along the cosine wave.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

/// A sway particle: a motion record read as a screen point in 1/16 pixel that falls and sways.
struct WmapSwayParticle {
    std::int16_t state;  ///< set to 1, not read by the update
    // Centre column in sixteenths of a pixel. The update reads it but never writes it, and the
    // sway is added only to the drawn x.
    std::int16_t base_x;
    std::int32_t fall_speed;  ///< only its low 16 bits count
    // Keeps the amplitude at byte 12 and the record at 20 bytes, so it cannot be removed even
    // though nothing here reads it.
    std::int32_t unused_08;
    // Multiplied by a signed wave byte and divided by 16: 63 at a wave of 127 gives 500
    // sixteenths, about 31 pixels to one side.
    std::int16_t sway_amplitude;
    std::int16_t y;  ///< 0 to 3840
    // Added to the phase on each update. With a full cycle of 4096, a step of 4 needs 1024 updates
    // for one swing and 64 needs 64.
    std::int16_t sway_step;
    std::int16_t sway_phase;  ///< 0 to 4095
};
// The particles are reached by indexing the motion array through a cast pointer, so with any other
// size, particle n would no longer line up with motion n.
static_assert(sizeof(WmapSwayParticle) == sizeof(WmapMotion));

/// A screen point: x in the low and y in the high 16 bits of the packed word.
union WmapScreenPoint {
    // The form in which the draw call takes the point, after a cast to unsigned.
    std::int32_t packed;
    struct {
        // x is declared first, which puts it in the low half on a little-endian machine.
        std::int16_t x, y;
    } point;
};

/// Moves and draws sway particles start .. end - 1 with texture entry `depth`.
void wmap_land_effect_26_update_sway_particles(std::int32_t start, std::int32_t end, std::int32_t depth);

// The size equals the number of step functions declared for the script: reset, four numbered steps
// and the end make 6. Adding a step means changing the size, the table and the declarations
// together.
extern WmapSequenceStep g_wmap_land_effect_26_steps[6];
extern std::uint32_t g_wmap_land_effect_26_step;
extern std::int32_t g_wmap_land_effect_26_timer;
// 20 covers the reset, nine pairs of cue and wait, and the finish.
extern WmapSequenceStep g_wmap_land_effect_26_timeline_steps[20];
extern std::uint32_t g_wmap_land_effect_26_timeline_step;
extern std::int32_t g_wmap_land_effect_26_timeline_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_1_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_1_step;
extern std::int32_t g_wmap_land_effect_26_sequence_1_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_2_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_2_step;
extern std::int32_t g_wmap_land_effect_26_sequence_2_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_3_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_3_step;
extern std::int32_t g_wmap_land_effect_26_sequence_3_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_4_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_4_step;
extern std::int32_t g_wmap_land_effect_26_sequence_4_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_5_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_5_step;
extern std::int32_t g_wmap_land_effect_26_sequence_5_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_6_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_6_step;
extern std::int32_t g_wmap_land_effect_26_sequence_6_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_7_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_7_step;
extern std::int32_t g_wmap_land_effect_26_sequence_7_timer;
// Two entries more than the plain sequences, for the fade phase in steps 03 and 04.
extern WmapSequenceStep g_wmap_land_effect_26_sequence_8_steps[6];
extern std::uint32_t g_wmap_land_effect_26_sequence_8_step;
extern std::int32_t g_wmap_land_effect_26_sequence_8_timer;
// Six entries here as well: steps 01 and 02 hold the burst at full strength, and steps 03 and 04
// fade it.
extern WmapSequenceStep g_wmap_land_effect_26_sequence_9_steps[6];
extern std::uint32_t g_wmap_land_effect_26_sequence_9_step;
extern std::int32_t g_wmap_land_effect_26_sequence_9_timer;
extern WmapSequenceStep g_wmap_land_effect_26_sequence_10_steps[4];
extern std::uint32_t g_wmap_land_effect_26_sequence_10_step;
extern std::int32_t g_wmap_land_effect_26_sequence_10_timer;
// Eight entries for three phases of two steps each, fade in, hold and fade out, plus the reset and
// the end.
extern WmapSequenceStep g_wmap_land_effect_26_sequence_11_steps[8];
extern std::uint32_t g_wmap_land_effect_26_sequence_11_step;
extern std::int32_t g_wmap_land_effect_26_sequence_11_timer;

std::int32_t wmap_land_effect_26_run(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_timeline(std::int32_t reset);
// The sequence runners share one signature with the top and timeline runners, because the cue
// table stores them as start functions.
std::int32_t wmap_land_effect_26_run_sequence_1(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_2(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_3(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_4(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_5(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_6(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_7(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_8(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_9(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_10(std::int32_t reset);
std::int32_t wmap_land_effect_26_run_sequence_11(std::int32_t reset);

void wmap_land_effect_26_reset(void);
void wmap_land_effect_26_step_01(void);
// Goes on to step 03 by calling it directly once the script is idle; until then it does nothing.
void wmap_land_effect_26_wait_idle_02(void);
void wmap_land_effect_26_step_03(void);
void wmap_land_effect_26_wait_idle_04(void);
void wmap_land_effect_26_end(void);

void wmap_land_effect_26_timeline_reset(void);
// Odd numbers fire cues and even numbers wait. The number is also the argument that selects the
// cue, so these names follow the cue table.
void wmap_land_effect_26_timeline_step_01(void);
void wmap_land_effect_26_timeline_wait_02(void);
void wmap_land_effect_26_timeline_step_03(void);
void wmap_land_effect_26_timeline_wait_04(void);
void wmap_land_effect_26_timeline_step_05(void);
void wmap_land_effect_26_timeline_wait_06(void);
void wmap_land_effect_26_timeline_step_07(void);
void wmap_land_effect_26_timeline_wait_08(void);
void wmap_land_effect_26_timeline_step_09(void);
void wmap_land_effect_26_timeline_wait_10(void);
void wmap_land_effect_26_timeline_step_11(void);
void wmap_land_effect_26_timeline_wait_12(void);
void wmap_land_effect_26_timeline_step_13(void);
void wmap_land_effect_26_timeline_wait_14(void);
void wmap_land_effect_26_timeline_step_15(void);
void wmap_land_effect_26_timeline_wait_16(void);
void wmap_land_effect_26_timeline_step_17(void);
void wmap_land_effect_26_timeline_wait_18(void);
void wmap_land_effect_26_timeline_finish(void);

void wmap_land_effect_26_sequence_1_reset(void);
// In each sequence, step 01 prepares the shared state and draws the first frame, and step 02 draws
// the following ones. Skipping step 01 would draw with values left by an earlier user of those
// globals.
void wmap_land_effect_26_sequence_1_step_01(void);
void wmap_land_effect_26_sequence_1_step_02(void);
void wmap_land_effect_26_sequence_1_end(void);

void wmap_land_effect_26_sequence_2_reset(void);
void wmap_land_effect_26_sequence_2_step_01(void);
void wmap_land_effect_26_sequence_2_step_02(void);
void wmap_land_effect_26_sequence_2_end(void);

void wmap_land_effect_26_sequence_3_reset(void);
void wmap_land_effect_26_sequence_3_step_01(void);
void wmap_land_effect_26_sequence_3_step_02(void);
void wmap_land_effect_26_sequence_3_end(void);

void wmap_land_effect_26_sequence_4_reset(void);
void wmap_land_effect_26_sequence_4_step_01(void);
void wmap_land_effect_26_sequence_4_step_02(void);
void wmap_land_effect_26_sequence_4_end(void);

void wmap_land_effect_26_sequence_5_reset(void);
void wmap_land_effect_26_sequence_5_step_01(void);
void wmap_land_effect_26_sequence_5_step_02(void);
void wmap_land_effect_26_sequence_5_end(void);

void wmap_land_effect_26_sequence_6_reset(void);
void wmap_land_effect_26_sequence_6_step_01(void);
void wmap_land_effect_26_sequence_6_step_02(void);
void wmap_land_effect_26_sequence_6_end(void);

void wmap_land_effect_26_sequence_7_reset(void);
void wmap_land_effect_26_sequence_7_step_01(void);
void wmap_land_effect_26_sequence_7_step_02(void);
void wmap_land_effect_26_sequence_7_end(void);

void wmap_land_effect_26_sequence_8_reset(void);
void wmap_land_effect_26_sequence_8_step_01(void);
void wmap_land_effect_26_sequence_8_step_02(void);
void wmap_land_effect_26_sequence_8_step_03(void);
void wmap_land_effect_26_sequence_8_step_04(void);
void wmap_land_effect_26_sequence_8_end(void);

void wmap_land_effect_26_sequence_9_reset(void);
void wmap_land_effect_26_sequence_9_step_01(void);
void wmap_land_effect_26_sequence_9_step_02(void);
void wmap_land_effect_26_sequence_9_step_03(void);
void wmap_land_effect_26_sequence_9_step_04(void);
void wmap_land_effect_26_sequence_9_end(void);

void wmap_land_effect_26_sequence_10_reset(void);
void wmap_land_effect_26_sequence_10_step_01(void);
void wmap_land_effect_26_sequence_10_step_02(void);
void wmap_land_effect_26_sequence_10_end(void);

void wmap_land_effect_26_sequence_11_reset(void);
void wmap_land_effect_26_sequence_11_step_01(void);
void wmap_land_effect_26_sequence_11_step_02(void);
void wmap_land_effect_26_sequence_11_step_03(void);
void wmap_land_effect_26_sequence_11_step_04(void);
// Begins the fade-out, which step 06 continues.
void wmap_land_effect_26_sequence_11_step_05(void);
void wmap_land_effect_26_sequence_11_step_06(void);
void wmap_land_effect_26_sequence_11_end(void);
