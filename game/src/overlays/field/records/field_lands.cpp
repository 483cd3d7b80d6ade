/*
 * Moves lands through their progress in the saved game and hands out artifacts, or an item when no
 * artifact can be given. Land numbers from callers pass through the mods' hook before they select
 * a record, except in the unchecked award and the state and distance queries. Flag bits, the
 * artifact counter and the order numbers belong together, so awards meet in one function that
 * updates them as a set. The reset returns them to a common start.
 */
#include "overlays/field/records/field_lands.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/game_diagnostic.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "mods/mods_host.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_bad_land_state = 115;
constexpr std::int32_t k_bad_land_distance = 132;
constexpr std::int32_t k_lands = FIELD_LAND_RECORD_COUNT;
constexpr std::int32_t k_none = 255;
// The low flag bits: obtained, placed, cleared and unlocked.
constexpr std::uint8_t k_obtained = 1;
constexpr std::uint8_t k_placed = 2;
constexpr std::uint8_t k_cleared = 4;
constexpr std::uint8_t k_unlocked = 8;
/// Land 24 stays uncleared after a reset.
constexpr int k_uncleared_land = FIELD_LAND_24;

SavedGameLayout& game(void) { return g_saved_game.layout; }

// Reads the flags as one plain byte, so several bits can be tested or changed at once. There is no
// range check here; callers must have made sure of 0-63.
std::uint8_t& flags(std::int32_t land) { return reinterpret_cast<std::uint8_t&>(game().lands[land].flags); }

/// The land the mods give for `land` (0-63); 64 or more means none.
std::int32_t hooked(std::int32_t land) { return sov_native_mods_artifact_award(land, k_lands); }

// The unsigned comparison also refuses negative numbers, which turn into very large ones.
bool in_range(std::int32_t land) { return static_cast<std::uint32_t>(land) < static_cast<std::uint32_t>(k_lands); }

/// Unlocked and not yet obtained.
bool can_award(std::int32_t land) { return in_range(land) && (flags(land) & (k_obtained | k_unlocked)) == k_unlocked; }

}  // namespace

void field_unlock_land_artifact(std::int32_t land_index) {
    if (!in_range(land_index)) return;
    const std::int32_t land = hooked(land_index);
    // Checked again because the hook may answer that there is no land.
    if (in_range(land)) flags(land) |= k_unlocked;
}

void field_award_land_artifact(std::int32_t index) {
    if (!in_range(index)) return;
    const std::int32_t land = hooked(index);
    if (in_range(land)) field_award_land_artifact_unchecked(land);
}

// Needs a land of 0-63. It does not look at the flags: a second call for the same land would count
// it again and renumber it.
void field_award_land_artifact_unchecked(std::int32_t land_index) {
    SavedGameLayout& g = game();
    ++g.control.artifact_count;
    flags(land_index) |= k_obtained;
    // The counter is raised first, so order numbers start at 1 and 0 is left for lands without an
    // artifact.
    g.lands[land_index].artifact_order = g.control.artifact_count;
}

// `awarded` needs room for three entries: up to two lands and the closing 255. The return value
// counts the lands only.
std::int32_t field_award_land_artifacts(std::int32_t first_land, std::int32_t second_land, std::int32_t* awarded) {
    if (in_range(first_land)) first_land = hooked(first_land);
    if (in_range(second_land)) second_land = hooked(second_land);
    // Counted before anything is awarded, so the first award cannot withdraw the second offer.
    std::int32_t unplaced = 0;
    for (std::int32_t land = 0; land < k_lands; ++land)
        if ((flags(land) & (k_obtained | k_placed)) == k_obtained) ++unplaced;
    std::int32_t count = 0;
    // With more than two artifacts waiting to be placed only the first is offered.
    const std::int32_t offered[2] = {first_land, unplaced <= 2 ? second_land : k_none};
    for (const std::int32_t land : offered) {
        // Tested just before the award, so when both offers name the same land the second finds it
        // obtained and is passed over.
        if (!can_award(land)) continue;
        field_award_land_artifact_unchecked(land);
        awarded[count++] = land;
    }
    if (count == 0) {
        const std::int32_t distance = field_get_land_distance(g_current_land);
        // The clamp keeps the index inside the table, since the placement order can push the
        // distance past 31.
        field_receive_item(g_field_land_distance_items[std::clamp(distance, 0, FIELD_LAND_DISTANCE_ITEMS - 1)]);
    }
    awarded[count] = k_none;
    return count;
}

// Progress 0-4, tested in order: locked, unlocked, obtained, placed, cleared. The cleared bit
// counts only for a placed land, so an unlocked land still reads 1 after a reset has set that bit.
std::int32_t field_get_land_state(std::int32_t land_index) {
    if (!in_range(land_index)) {
        record_game_diagnostic(k_bad_data, k_bad_land_state, land_index, 0);
        return 0;
    }
    const std::uint8_t f = flags(land_index);
    if ((f & k_unlocked) == 0) return 0;
    if ((f & k_obtained) == 0) return 1;
    if ((f & k_placed) == 0) return 2;
    return (f & k_cleared) != 0 ? 4 : 3;
}

std::int32_t field_get_land_distance(std::int32_t land_index) {
    if (!in_range(land_index)) {
        record_game_diagnostic(k_bad_data, k_bad_land_distance, land_index, 0);
        return 0;
    }
    const FieldLandRecord& land = game().lands[land_index];
    const FieldLandRecord& home = game().lands[FIELD_LAND_HOME];
    // A cell holds one coordinate in each nibble. Cell 0x35 against home 0x12 gives 3 + 2 = 5
    // steps, and a placement order of 4 makes the distance 9.
    return std::abs((land.cell & 15) - (home.cell & 15)) + std::abs((land.cell >> 4) - (home.cell >> 4)) +
           land.placement_order;
}

void field_reset_lands(void) {
    SavedGameLayout& g = game();
    g.control.artifact_count = 0;
    g.control.placed_land_count = 0;
    for (std::int32_t k = 0; k < k_lands; ++k) {
        FieldLandRecord& land = g.lands[k];
        land.cell = FIELD_LAND_CELL_NONE;
        land.placement_order = 0;
        land.artifact_order = 0;
        std::fill(std::begin(land.levels), std::end(land.levels), std::uint8_t{0});
        // The unlocked bit and the bits above it survive: 0x0B (obtained, placed, unlocked)
        // becomes 0x0C.
        flags(k) = static_cast<std::uint8_t>((flags(k) & ~(k_obtained | k_placed | k_cleared)) | k_cleared);
    }
    // Must follow the loop, which sets the cleared bit on this land too.
    flags(k_uncleared_land) &= static_cast<std::uint8_t>(~k_cleared);
}
