// Leaving the map for the land the party stands on: the entry scene and music, the saved events
// that redirect the entry or swap lands 16 and 23, and the lands' encyclopedia entries.
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_layout_internal.h"
#include "overlays/wmap/wmap_routes.h"

using namespace wmap_layout;

namespace {

// Settles where the party goes when it leaves the map and brings the saved land records up to
// date. wmap_commit_land_entry first notes the lands' encyclopedia bits, then picks scene and
// music from the land at the given cell, and lets pending saved events override that choice. Only
// then does it swap lands 16 and 23, moving cell, orders, flags and spirit levels from one record
// to the other. The outgoing record of land 16 doubles as storage for the levels that a later swap
// back needs.
constexpr int k_encyclopedia_placed = 512;
constexpr int k_encyclopedia_obtained = 576;
constexpr int k_encyclopedia_shown = 640;
constexpr int k_encyclopedia_lands = 33;
/// Land 33 stands for entry 24 once cleared.
constexpr int k_land_33_entry = 24;
constexpr std::uint32_t k_redirecting_bits_low = 0x19007E01u;  // bits 0, 9-14, 24, 27, 28
constexpr int k_returning_land = 16;
constexpr int k_replacing_land = 23;
constexpr int k_swap_out_bit = 13;
constexpr int k_swap_back_bit = 12;
constexpr int k_kept_spirit = 4;
constexpr std::uint8_t k_replacing_level = 6;
constexpr std::uint8_t k_lowest_kept_neighbour_level = 5;
constexpr std::uint8_t k_obtained_placed = 0x03;

// Bit 600, for example, is bit 24 of word 18.
void set_encyclopedia_bit(SavedGameLayout& game, int bit) { game.encyclopedia_bits[bit / 32] |= 1u << (bit % 32); }

void enter_with(std::int32_t record) {
    // Each land owns four consecutive table entries: land 16 with slot 2 reads index 66. A slot
    // above 3 would read the next land's entries.
    const std::int32_t index = 4 * record + land(record).flags.entry_slot;
    g_field_entry_scene = g_wmap_land_scenes[index];
    g_field_music_id = g_wmap_land_music_ids[index];
}

// Gives the flags as a raw byte so that several can be masked at once. The masks depend on how the
// compiler lays out the bit-fields: the low two bits are obtained and placed, and 0x04 is cleared.
std::uint8_t& flag_byte(std::int32_t record) { return *reinterpret_cast<std::uint8_t*>(&land(record).flags); }

// Leaves the levels alone, because replace_land_16 has just stored saved values in them.
void leave_map(std::int32_t record) {
    FieldLandRecord& gone = land(record);
    flag_byte(record) &= static_cast<std::uint8_t>(~0x07);
    gone.cell = FIELD_LAND_CELL_NONE;
    gone.placement_order = 0;
    gone.artifact_order = 0;
}

// Land 23 takes land 16's place. Land 16 keeps its spirit-4 level in level 0 and its neighbours'
// spirit-4 levels in levels 1-4 (left, right, up, down); a neighbour's spirit 4 is raised to 5.
// Empty and off-map neighbours are skipped.
void replace_land_16(void) {
    FieldLandRecord& from = land(k_returning_land);
    FieldLandRecord& to = land(k_replacing_land);
    // Land 23 takes over obtained and placed but starts uncleared: with 0x07 in land 16, its own
    // low three bits become 0x03.
    flag_byte(k_replacing_land) =
        static_cast<std::uint8_t>((flag_byte(k_replacing_land) & ~0x07) | (flag_byte(k_returning_land) & k_obtained_placed));
    to.cell = from.cell;
    to.placement_order = from.placement_order;
    to.artifact_order = from.artifact_order;
    for (int s = 0; s < wmap_spirit_count; ++s) to.levels[s] = s == k_kept_spirit ? k_replacing_level : from.levels[s];

    // Has to come after the copy above, which still needs the real level 0, and before the loop
    // below, whose last pass may overwrite level 4 with the lower neighbour's.
    from.levels[0] = from.levels[k_kept_spirit];
    // The cell packs x in the low four bits and y above them: 0x52 is x 2, y 5.
    const std::int32_t x = from.cell & 0xF, y = from.cell >> 4;
    const std::int32_t neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (int i = 0; i < 4; ++i) {
        const std::int32_t n = wmap_get_land_at_cell(neighbours[i][0], neighbours[i][1]);
        if (!is_record(n)) continue;
        std::uint8_t& level = land(n).levels[k_kept_spirit];
        // Saved before the next line changes it. A level of 3 is stored as 3 and becomes 5 on the
        // map, while a 6 stays 6.
        from.levels[1 + i] = level;
        if (level <= k_lowest_kept_neighbour_level) level = k_lowest_kept_neighbour_level;
    }
    leave_map(k_returning_land);
}

// Land 16 comes back in land 23's place, cleared; its neighbours keep their levels.
void restore_land_16(void) {
    FieldLandRecord& back = land(k_returning_land);
    FieldLandRecord& gone = land(k_replacing_land);
    // Level 0 holds the spirit-4 level set aside by replace_land_16; it must be read before the
    // loop below overwrites it with land 23's.
    back.levels[k_kept_spirit] = back.levels[0];
    flag_byte(k_returning_land) = static_cast<std::uint8_t>((flag_byte(k_returning_land) & ~0x07) |
                                                            (flag_byte(k_replacing_land) & k_obtained_placed) | 0x04);
    back.cell = gone.cell;
    back.placement_order = gone.placement_order;
    back.artifact_order = gone.artifact_order;
    for (int s = 0; s < wmap_spirit_count; ++s)
        if (s != k_kept_spirit) back.levels[s] = gone.levels[s];
    leave_map(k_replacing_land);
    for (std::uint8_t& level : gone.levels) level = 0;
}

}  // namespace

void wmap_unlock_land_encyclopedia_entries(void) {
    SavedGameLayout& game = wmap_saved_game();
    const bool land_33_cleared = land(record_33).flags.cleared != 0;
    // Bits are only ever set here, so a land that later leaves the map keeps its entry.
    for (int i = 0; i < k_encyclopedia_lands; ++i) {
        if (land(i).flags.placed) set_encyclopedia_bit(game, k_encyclopedia_placed + i);
        if (land(i).flags.artifact_obtained) set_encyclopedia_bit(game, k_encyclopedia_obtained + i);
        if (land(i).flags.placed) set_encyclopedia_bit(game, k_encyclopedia_shown + i);
    }
    if (land_33_cleared) {
        set_encyclopedia_bit(game, k_encyclopedia_placed + k_land_33_entry);
        set_encyclopedia_bit(game, k_encyclopedia_shown + k_land_33_entry);
    }
}

void wmap_commit_land_entry(std::int32_t x, std::int32_t y) {
    SavedGameLayout& game = wmap_saved_game();
    // Runs before the swaps, since leave_map clears the placed and obtained flags that this reads.
    wmap_unlock_land_encyclopedia_entries();
    const std::int32_t here = wmap_get_land_at_cell(x, y);
    // With no land at the cell, scene, music and current land keep their values unless an event
    // below sets them.
    if (is_record(here)) {
        enter_with(here);
        g_current_land = static_cast<std::uint16_t>(here);
    }
    bool swap_out = false, swap_back = false;
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint32_t mask = 1u << (bit % 32);
        const bool redirecting = bit < 32 && (k_redirecting_bits_low & mask) != 0;
        if (!redirecting || (game.flag_bits[bit / 32] & mask) == 0) continue;
        // Each event is used up as it is applied. Bits run upwards, so with 9 and 13 both set,
        // both are cleared and entry 13 decides the current land; scene and music change only for
        // events whose table entry names a land record.
        game.flag_bits[bit / 32] &= ~mask;
        g_current_land = g_wmap_flag_event_current_lands[bit];
        if (is_record(g_wmap_flag_event_lands[bit])) enter_with(g_wmap_flag_event_lands[bit]);
        swap_out = swap_out || bit == k_swap_out_bit;
        swap_back = swap_back || bit == k_swap_back_bit;
    }
    // Held back until the loop ends, so enter_with reads the records as they stood before a swap.
    // If both are due, land 16 goes out and comes straight back.
    if (swap_out) replace_land_16();
    if (swap_back) restore_land_16();
    game.control.reset_words = 1;
}
