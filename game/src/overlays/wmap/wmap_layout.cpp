// The land layout, the cell-to-land lookup and the pending land events.
#include "overlays/wmap/wmap_layout.h"

#include <cstdio>
#include <initializer_list>

#include "cd/cd_queue.h"
#include "core/game_diagnostic.h"
#include "core/unit.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_layout_internal.h"

using namespace wmap_layout;

namespace {

// Loads the land layout for the saved world-map cell, keeps a byte table from grid cell to land
// record, and hands out pending land events from the saved flag bits. wmap_load_land_layout has to
// run first: it fills the layout buffer, rebuilds the lookup and rewinds the event cursor that
// wmap_next_land_event moves forward. Saved data is reached through wmap_saved_game, so reads and
// writes fall on the same saved game.
constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_layout_resource_base = 4842;
constexpr int k_first_land_tutorial_bit = 1;
constexpr int k_flag_bits = 64;
constexpr int k_max_tier = 9;

// Bit 37 is bit 5 of word 1. The caller keeps the number within 0 to 63.
bool flag_bit(const SavedGameLayout& game, int bit) { return ((game.flag_bits[bit / 32] >> (bit % 32)) & 1u) != 0; }

bool any_flag_bit(std::initializer_list<int> bits) {
    const SavedGameLayout& game = wmap_saved_game();
    for (int bit : bits)
        if (flag_bit(game, bit)) return true;
    return false;
}

// Events that stay pending until their own scripts clear them.
bool keeps_event(int bit) {
    switch (bit) {
    // Apart from bit 0, these are exactly the bits tested by wmap_has_growth_blocking_event and
    // wmap_has_persistent_land_event. Clearing one on delivery would make those answers turn false
    // too early, so the lists must change together.
    case 2: case 3: case 9: case 10: case 11: case 12: case 13: case 14: case 22: case 23: case 24: case 27: case 28:
        return true;
    default:
        return false;
    }
}

// Once record 24's land is cleared, record 33 takes over its place on the map.
void hand_over_record_24(void) {
    FieldLandRecord& from = land(record_24);
    FieldLandRecord& to = land(record_33);
    // Record 24 keeps its cleared flag after the hand-over, so the test of record 33 is what stops
    // a later load from copying the emptied record over it.
    if (!from.flags.cleared || to.flags.cleared) return;
    to.flags.artifact_obtained = 1;
    to.flags.placed = 1;
    to.flags.cleared = 1;
    to.cell = from.cell;
    to.placement_order = from.placement_order;
    to.artifact_order = from.artifact_order;
    // Influence is counted as level minus 3, so a level of 3 adds nothing to a neighbour.
    for (std::uint8_t& level : to.levels) level = 3;
    // The old record is emptied after its cell and orders have been copied; doing this earlier
    // would pass on the empty values.
    from.flags.artifact_obtained = 0;
    from.flags.placed = 0;
    from.cell = FIELD_LAND_CELL_NONE;
    from.placement_order = 0;
    from.artifact_order = 0;
    for (std::uint8_t& level : from.levels) level = 0;
}

}  // namespace

SavedGameLayout& wmap_saved_game(void) {
    // The image's word may name any place: one too small for a saved game, or an address no
    // saved game can start at (the console's word loads would fault there), gives the game's own.
    static const SavedGameLayout* checked = nullptr;
    static bool fits = true;
    SavedGameLayout* game = g_wmap_saved_game_ctx;
    if (game == nullptr) return g_saved_game.layout;
    // The check runs again when the pointer changes, so a refused context is reported once and not
    // on each call.
    if (game != checked) {
        checked = game;
        if (reinterpret_cast<std::uintptr_t>(game) % alignof(SavedGameLayout) != 0) {
            fits = false;
            std::fprintf(stderr, "[sov-native] The WMAP image's saved game context names an odd address.\n");
        } else {
            const std::size_t room = sov_unit_place_bytes_left(game);
            // A size of 0 is accepted too; a nonzero size smaller than the layout is refused.
            fits = room == 0 || room >= sizeof(SavedGameLayout);
            if (!fits)
                std::fprintf(stderr, "[sov-native] The WMAP image's saved game context lies in too small a place.\n");
        }
    }
    // Callers write through this reference, so with a refused context their changes go to the
    // game's own saved game.
    return fits ? *game : g_saved_game.layout;
}

std::int32_t wmap_load_land_layout(void) {
    SavedGameLayout& game = wmap_saved_game();
    g_wmap_event_cursor = -1;
    // The first wait lets earlier reads finish, the second makes sure the buffer is filled before
    // its fields are used. World-map cell 3 reads resource 4845.
    cdrom_wait_queue_empty();
    cdrom_queue_read(k_layout_resource_base + game.world_map_cell, &g_wmap_layout_buffer);
    cdrom_wait_queue_empty();
    g_wmap_layout = &g_wmap_layout_buffer;
    // Scenes and music ids refer to the buffer itself, so the next load replaces what they show.
    g_wmap_land_scenes = g_wmap_layout_buffer.scenes;
    g_wmap_land_music_ids = g_wmap_layout_buffer.music_ids;
    // With exactly one land placed, this queues event 1 on each load until the game is cleared.
    // wmap_next_land_event clears the bit again when it delivers it.
    if (!game.options.game_cleared && game.control.placed_land_count == 1)
        game.flag_bits[0] |= 1u << k_first_land_tutorial_bit;
    // The hand-over moves a cell between records, so it comes before the lookup is built from
    // those cells.
    hand_over_record_24();
    // The rebuild writes entries for placed records alone, so old entries have to be emptied
    // first.
    for (std::uint8_t& entry : g_wmap_land_lookup) entry = wmap_no_land;
    wmap_rebuild_land_lookup();
    wmap_build_artifact_list(0);
    return game.world_map_cell;
}

// A later record wins a shared cell; a cell off the grid (an imported save) stays out.
void wmap_rebuild_land_lookup(void) {
    const bool handed_over = land(record_33).flags.cleared != 0;
    for (std::int32_t record = 0; record < wmap_land_records; ++record) {
        const FieldLandRecord& entry = land(record);
        // Once record 33 is cleared it stands in for record 24, which is then left out even if its
        // save still marks it placed.
        if (!entry.flags.placed || (record == record_24 && handed_over)) continue;
        const std::int32_t cell = saved_game_land_cell(entry, DIAGNOSTIC_LAND_CELL);
        if (cell == SAVED_GAME_NONE) continue;
        // A saved cell holds the column in its low four bits and the row above them: 0x23 is
        // column 3, row 2.
        g_wmap_land_lookup[(cell & 0xF) + wmap_grid_size * (cell >> 4)] = static_cast<std::uint8_t>(record);
    }
}

std::int32_t wmap_get_land_at_cell(std::int32_t column, std::int32_t row) {
    if (!on_grid(column, row)) return wmap_no_land;
    return g_wmap_land_lookup[column + wmap_grid_size * row];
}

std::int32_t wmap_is_other_land_cell(std::int32_t x, std::int32_t y) {
    const std::int32_t record = wmap_get_land_at_cell(x, y);
    return record != wmap_no_land && record != record_33;
}

// A number that is no record answers 0 instead of indexing the saved lands.
std::int32_t wmap_is_land_cleared(std::int32_t record) { return is_record(record) && land(record).flags.cleared; }

std::int32_t wmap_is_artifact_unplaced(std::int32_t record) {
    return is_record(record) && land(record).flags.artifact_obtained && !land(record).flags.placed;
}

std::int32_t wmap_get_land_count_tier(void) {
    std::int32_t count = wmap_saved_game().control.placed_land_count;
    // The count indexes the tier table, so one that is too large is reported and lowered to the
    // last entry.
    if (count >= wmap_land_records) {
        record_game_diagnostic(k_bad_data, DIAGNOSTIC_LAND_TIER, count, 0);
        count = wmap_land_records - 1;
    }
    const std::int32_t tier = g_wmap_land_count_tiers[count];
    return tier < 0 ? 0 : tier > k_max_tier ? k_max_tier : tier;
}

std::int32_t wmap_get_remaining_land_count(void) {
    const SavedGameLayout& game = wmap_saved_game();
    std::int32_t remaining = g_wmap_layout_buffer.land_count - game.control.placed_land_count;
    const FieldLandRecord& home = land(record_27);
    const std::int32_t x = home.cell & 0xF, y = home.cell >> 4;
    // Record 27's land doesn't use up the allowance on terrain with this flag: 20 lands with 5
    // placed leave 15, or 16 when it stands there. The grid test is needed because a four-bit
    // coordinate can exceed the grid.
    if (home.flags.placed && on_grid(x, y) && (terrain(x, y).flags & WMAP_TERRAIN_FOR_FLAG_0400)) ++remaining;
    return remaining;
}

std::int32_t wmap_get_starting_cell(std::int32_t* x, std::int32_t* y) {
    const SavedGameLayout& game = wmap_saved_game();
    const std::int32_t current = g_current_land;
    // Until land 0 is placed, the layout's starting cell is the normal answer. After that an
    // invalid current land is bad data, so it is reported and the same cell serves as the
    // fallback. Both outputs are written either way.
    if (land(0).flags.placed && is_record(current)) {
        *x = land(current).cell & 0xF;
        *y = land(current).cell >> 4;
    } else {
        if (land(0).flags.placed) record_game_diagnostic(k_bad_data, DIAGNOSTIC_CURRENT_LAND, current, 0);
        *x = g_wmap_layout_buffer.starting_x;
        *y = g_wmap_layout_buffer.starting_y;
    }
    return game.characters[0].info.kind.type;
}

std::int32_t wmap_get_day(void) { return wmap_saved_game().control.weekday; }

std::int32_t wmap_next_land_event(void) {
    SavedGameLayout& game = wmap_saved_game();
    for (int bit = g_wmap_event_cursor + 1; bit >= 0 && bit < k_flag_bits; ++bit) {
        if (!flag_bit(game, bit)) continue;
        // Moving the cursor keeps a bit that stays set from being returned again before the next
        // load, which sets the cursor back to -1.
        g_wmap_event_cursor = bit;
        if (bit == 0) {
            // The opening event replays on every entry, with its own secondary music.
            g_field_secondary_music_id = 31;
        } else if (!keeps_event(bit)) {
            game.flag_bits[bit / 32] &= ~(1u << (bit % 32));
        }
        return bit;
    }
    // Parking the cursor at 64 makes further calls return -1 without scanning.
    g_wmap_event_cursor = k_flag_bits;
    return -1;
}

std::int32_t wmap_has_growth_blocking_event(void) { return any_flag_bit({0, 9, 10, 11, 12, 13, 14, 24, 27, 28}); }

std::int32_t wmap_has_persistent_land_event(void) { return any_flag_bit({2, 3, 22, 23}); }

// The console adds or subtracts whole periods one at a time; the remainder is the same value, and
// an empty range (maximum below minimum) leaves the value alone instead of looping for ever.
std::int32_t wmap_wrap_index(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    // The 64-bit period can't overflow, even for the full range of 32-bit values.
    const std::int64_t period = std::int64_t(maximum) - minimum + 1;
    if (period <= 0 || (value >= minimum && value <= maximum)) return value;
    std::int64_t offset = (std::int64_t(value) - minimum) % period;
    // The remainder takes the sign of the dividend: -1 in the range 0 to 8 leaves -1, and adding
    // the period of 9 gives 8.
    if (offset < 0) offset += period;
    return static_cast<std::int32_t>(minimum + offset);
}

void wmap_land_layout_stub_1(void) {}
void wmap_land_layout_stub_2(void) {}
void wmap_land_layout_stub_3(void) {}
void wmap_land_layout_stub_4(void) {}
void wmap_land_layout_stub_5(void) {}
