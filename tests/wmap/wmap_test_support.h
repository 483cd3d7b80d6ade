#pragma once
// A world map with empty tables and a saved game of its own, and the log of the calls the fakes
// stand for.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "overlays/field/records/saved_game_layout.h"
#include "overlays/wmap/wmap_globals.h"

namespace wmap_test {

struct World {
    std::map<std::int32_t, std::vector<std::uint8_t>> files;  ///< disc resources by number
    std::vector<std::string> calls;
    std::vector<std::pair<std::int32_t, const void*>> reads;  ///< each disc read: resource, destination
    int widescreen_margin = 0;  ///< what the wide frame's margin reads
};
World& world();
void note(const std::string& call);

/// Makes `bytes` the window of a loaded program image (a unit without globals), as the world-map
/// image holds what its input scripts point at: the map reads them no further than its end.
/// WmapTest empties the unit slots again.
void place_in_image(void* bytes, std::size_t size);

/// Clears the world map's tables and globals, the fakes' log and the diagnostic record.
class WmapTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SavedGameLayout& game() { return game_.layout; }
    FieldLandRecord& land(int record) { return game_.layout.lands[record]; }
    /// Places a record at (x, y) in the saved game and the lookup.
    void put_land(int record, int x, int y, bool cleared);
    void set_influence(int record, std::initializer_list<int> levels);
    void set_terrain(int x, int y, std::uint16_t flags, int spirit = 0);
    std::vector<std::string>& calls() { return world().calls; }

    SavedGame game_{};
};

}  // namespace wmap_test
