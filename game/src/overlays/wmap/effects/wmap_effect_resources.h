/*
 * Declares the storage and entry points that take a land's effect from a disc request to a running
 * script. An effect index picks a loader from the table; the loaders queue reads for the texture
 * buffers and place the model packs, and the start call then uploads the textures and begins a top
 * script. The request has to come before the start, because the start works on the set last asked
 * for. The buffers and pack pointers are single globals shared by the effects, not storage per
 * effect.
 */
#pragma once
// The world map's effect buffers, the loaders that fill them from the disc and
// the launch that uploads them and starts a land's effect.
#include <cstddef>
#include <cstdint>

#include "overlays/wmap/effects/wmap_effect_resource_ids.h"

// The sizes are part of the array types below, so sizeof on a buffer gives its full byte count in
// any file that includes this header, and the definitions must use the same constants.
constexpr std::size_t wmap_effect_texture_0_bytes = 33792;
constexpr std::size_t wmap_effect_texture_1_bytes = 33792;
constexpr std::size_t wmap_effect_texture_2_bytes = 39936;
// Valid table indices run from 0 to 35. The numbered loaders declared below skip 06, 14, 20, 28
// and 29, so their count is not the table size.
constexpr std::int32_t wmap_effect_loader_count = 36;

extern std::uint8_t g_wmap_effect_texture_buffer_0[wmap_effect_texture_0_bytes];
extern std::uint8_t g_wmap_effect_texture_buffer_1[wmap_effect_texture_1_bytes];
extern std::uint8_t g_wmap_effect_texture_buffer_2[wmap_effect_texture_2_bytes];
/// Model packs 3 to 9 and the empty model slot, placed in the load buffer by
/// the loaders.
extern std::uint8_t *g_wmap_effect_model_pack_3;
// These are plain pointers into the load buffer and carry no length, so a reader has to wait until
// a loader has placed the pack and must not free it.
extern std::uint8_t *g_wmap_effect_model_pack_4;
extern std::uint8_t *g_wmap_effect_model_pack_5;
extern std::uint8_t *g_wmap_effect_model_pack_6;
extern std::uint8_t *g_wmap_effect_model_pack_7;
extern std::uint8_t *g_wmap_effect_model_pack_8;
extern std::uint8_t *g_wmap_effect_model_pack_9;
extern std::uint8_t *g_wmap_effect_empty_model_slot;
using WmapEffectLoader = void (*)(void);
// A loader takes no argument, so the table position is the sole thing that tells one effect from
// another; moving an entry changes which effect an index loads.
extern WmapEffectLoader g_wmap_effect_resource_loaders[wmap_effect_loader_count];

/// Queues one effect's resources through its loader unless that set was the
/// last one asked for.
void wmap_queue_effect_resources(std::int32_t effect_index);
/// Uploads the requested set's textures and starts the top script of the land
/// being placed.
void wmap_start_land_effect(std::uint32_t selection);
// These take a resource index, whereas wmap_queue_effect_resources takes an effect index; the two
// are separate numberings and must not be mixed.
void wmap_queue_effect_texture_0(std::int32_t resource_index);
void wmap_queue_effect_texture_1(std::int32_t resource_index);
void wmap_queue_effect_texture_2(std::int32_t resource_index);

void wmap_queue_effect_01_resources(void);
void wmap_queue_effect_02_resources(void);
void wmap_queue_effect_03_resources(void);
void wmap_queue_effect_04_resources(void);
void wmap_queue_effect_05_resources(void);
void wmap_queue_effect_07_resources(void);
void wmap_queue_effect_08_resources(void);
void wmap_queue_effect_09_resources(void);
void wmap_queue_effect_10_resources(void);
void wmap_queue_effect_11_resources(void);
void wmap_queue_effect_12_resources(void);
void wmap_queue_effect_13_resources(void);
void wmap_queue_effect_15_resources(void);
void wmap_queue_effect_16_resources(void);
void wmap_queue_effect_17_resources(void);
void wmap_queue_effect_18_resources(void);
void wmap_queue_effect_19_resources(void);
void wmap_queue_effect_21_resources(void);
void wmap_queue_effect_22_resources(void);
void wmap_queue_effect_23_resources(void);
void wmap_queue_effect_24_resources(void);
void wmap_queue_effect_25_resources(void);
void wmap_queue_effect_26_resources(void);
void wmap_queue_effect_27_resources(void);
void wmap_queue_effect_30_resources(void);
void wmap_queue_effect_31_resources(void);
void wmap_queue_effect_32_resources(void);
void wmap_queue_effect_33_resources(void);
void wmap_queue_effect_34_resources(void);
void wmap_queue_effect_35_resources(void);
void wmap_queue_shared_land_effect_resources(void);

// The top scripts of the land-effect families.
std::int32_t wmap_land_effect_07_run(std::int32_t reset);
// Loaders 01 to 05, 34 and 35 have no top script of the same number in this list, so a loader's
// number alone does not imply a run function. The reset argument and the result have the same
// types as those of wmap_run_script.
std::int32_t wmap_land_effect_08_run(std::int32_t reset);
std::int32_t wmap_land_effect_09_run(std::int32_t reset);
std::int32_t wmap_land_effect_10_run(std::int32_t reset);
std::int32_t wmap_land_effect_11_run(std::int32_t reset);
std::int32_t wmap_land_effect_12_run(std::int32_t reset);
std::int32_t wmap_land_effect_13_run(std::int32_t reset);
std::int32_t wmap_land_effect_15_run(std::int32_t reset);
std::int32_t wmap_land_effect_16_run(std::int32_t reset);
std::int32_t wmap_land_effect_17_run(std::int32_t reset);
std::int32_t wmap_land_effect_18_run(std::int32_t reset);
std::int32_t wmap_land_effect_19_run(std::int32_t reset);
std::int32_t wmap_land_effect_21_run(std::int32_t reset);
std::int32_t wmap_land_effect_22_run(std::int32_t reset);
std::int32_t wmap_land_effect_23_run(std::int32_t reset);
std::int32_t wmap_land_effect_24_run(std::int32_t reset);
std::int32_t wmap_land_effect_25_run(std::int32_t reset);
std::int32_t wmap_land_effect_26_run(std::int32_t reset);
std::int32_t wmap_land_effect_27_run(std::int32_t reset);
std::int32_t wmap_land_effect_30_run(std::int32_t reset);
std::int32_t wmap_land_effect_31_run(std::int32_t reset);
std::int32_t wmap_land_effect_32_run(std::int32_t reset);
std::int32_t wmap_land_effect_33_run(std::int32_t reset);
