// One day of travel: the weekday, the pets' hatch counters and the menu slots' growth counters.
#include "overlays/wmap/wmap_layout_internal.h"
#include "overlays/wmap/wmap_routes.h"

using namespace wmap_layout;

namespace {

// Rows of the land table whose spirit levels feed menu groups 0 and 1; a level of k_neutral adds
// nothing.
constexpr int k_home_land = 0;
constexpr int k_orchard_land = 32;
constexpr int k_neutral = 3;
constexpr int k_last_weekday = 5;
constexpr int k_groups = 4;
/// The counter that each weekday favours.
constexpr int k_weekday_counter[k_last_weekday + 1] = {4, 3, 5, 6, 2, 7};

void grow_pets(SavedGameLayout& game) {
    for (PetRecord& pet : game.pets) {
        if (pet.name[0] == 0) continue;
        if (pet.status.flags.egg) {
            // Eggs count down and stop at 0. For a hatched pet the same field counts up and stops
            // at 0xFFFF, so neither direction wraps.
            if (pet.hatch_counter != 0) --pet.hatch_counter;
        } else if (pet.hatch_counter != 0xFFFF) {
            ++pet.hatch_counter;
        }
    }
}

}  // namespace

// Blocked days return before any write, so weekday, pets and slots advance together or not at all.
void wmap_update_travel_growth(void) {
    if (wmap_has_growth_blocking_event()) return;
    SavedGameLayout& game = wmap_saved_game();
    const int weekday = game.control.weekday + 1 > k_last_weekday ? 0 : game.control.weekday + 1;
    game.control.weekday = weekday;
    grow_pets(game);

    // Groups 2 and 3 keep zero land growth and get just the daily bonuses below.
    std::int32_t growth[k_groups][wmap_spirit_count] = {};
    for (int s = 0; s < wmap_spirit_count; ++s) {
        growth[0][s] = land(k_home_land).levels[s] - k_neutral;
        growth[1][s] = land(k_orchard_land).levels[s] - k_neutral;
    }
    for (auto& vector : growth) {
        vector[0] += 1;
        vector[1] += 1;
        vector[k_weekday_counter[weekday]] += 1;
    }
    for (int g = 0; g < k_groups; ++g) {
        for (FieldMenuSlot& slot : game.menu_slots[g].slots) {
            for (int k = 0; k < wmap_spirit_count; ++k) {
                // Summed in 32 bits, then clamped to a byte: 254 + 3 stores 255, and 1 - 2 stores
                // 0.
                const std::int32_t value = slot.counters[k] + growth[g][k];
                slot.counters[k] = static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
            }
        }
    }
}
