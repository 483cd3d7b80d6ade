#pragma once
// Synthetic disc data for the sprite actors and the model renderer: animation banks and model
// packs laid out in the world map's load buffer (where the renderer can tell their size), and a
// reader of the packets a frame holds.
#include <cstdint>
#include <vector>

#include "libgpu.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_map_records.h"
#include "wmap_disc_data.h"

namespace wmap_test {

/// Writes the bank at `at` bytes before the end of the load buffer (0: at its start); the bank.
std::uint8_t* write_bank(const BankSpec& spec, std::size_t from_end = 0);

/// Writes a pack of the models into the load buffer, `from_end` bytes before its end (0: at its
/// start); the pack.
std::uint8_t* write_pack(const std::vector<ModelSpec>& models, std::size_t from_end = 0);

/// The packets linked into one ordering-table entry of a frame, first drawn first.
std::vector<const P_TAG*> entry_packets(const WmapFrame& frame, int entry);
/// Makes frame 0 current and empty, its table cleared.
void start_frame(void);
/// An identity camera at distance 1000 with projection 1000 and the screen centre (160, 120): a
/// point at z 0 lands at (160 + x, 120 + y).
void flat_camera(void);
/// A focus cell (2, 3) holding land 7 with artifact 12 selected, as the placement leaves it; every
/// other cell empty, no sprite actor or motion live, the view reset with projection 1000.
void focus_land_7(void);
/// The map as a land effect starts on it: the game's generator seeded (the particles spawn from
/// it), `params` zeroed as the effect's parameter area, the focus on land 7, no sequence running
/// and frame 0 empty.
void start_effect_map(std::int32_t (&params)[64]);
/// One world-map frame of a running effect: counted, frame 0 emptied, then the callbacks and the
/// sequences.
void run_effect_frame(void);

}  // namespace wmap_test
