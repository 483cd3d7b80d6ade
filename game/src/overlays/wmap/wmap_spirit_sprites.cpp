// The sprite ids that show spirit levels and their changes, by cell, artifact and proposal.
#include "core/game_diagnostic.h"
#include "overlays/wmap/wmap_layout.h"
#include "overlays/wmap/wmap_layout_internal.h"

using namespace wmap_layout;

namespace {

// Code handed to the game diagnostic, together with the two levels, when a pair points past the
// sprite table.
constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_table_columns = 7;
constexpr std::uint8_t k_neutral = 3;

// Entry (a, b) of the 7-column table; an imported save's level can point past the table's 57
// entries, which shows no sprite.
std::int32_t entry(std::int32_t from, std::int32_t to) {
    // Negative levels end here without a diagnostic. This also keeps the index below from going
    // negative, as only its upper end is tested afterwards.
    if (from < 0 || to < 0) return 0;
    // The first level picks the row and the second the column: a change from 2 to 4 reads entry 7
    // * 2 + 4 = 18, while an unchanged level 3 reads 7 * 3 + 3 = 24.
    const std::int32_t index = k_table_columns * from + to;
    if (index >= wmap_spirit_sprite_entries) {
        record_game_diagnostic(k_bad_data, DIAGNOSTIC_SPIRIT_SPRITE, from, to);
        return 0;
    }
    return g_wmap_spirit_sprites[index];
}

}  // namespace

std::int32_t wmap_get_spirit_sprite(std::int32_t row, std::int32_t column) { return entry(row, column); }

// A `record` of -1 stands for no artifact and gives the neutral level for each spirit. Another
// value that is no land record leaves `out` as the caller had it.
void wmap_get_artifact_spirit_sprites(std::int32_t record, std::int32_t* out) {
    if (record != -1 && !is_record(record)) return;
    for (int s = 0; s < wmap_spirit_count; ++s) {
        const std::int32_t level = record == -1 ? k_neutral : g_wmap_land_attributes[record].influence[s];
        out[s] = entry(level, level);
    }
}

// Shows levels without a change, so each spirit reads its (level, level) entry. Off the grid `out`
// is not written, so the caller must not rely on it there.
void wmap_get_cell_spirit_sprites(std::int32_t column, std::int32_t row, std::int32_t* out) {
    if (!on_grid(column, row)) return;
    const std::int32_t record = wmap_get_land_at_cell(column, row);
    for (int s = 0; s < wmap_spirit_count; ++s) {
        // A land standing on the cell replaces the terrain's spirits with its own levels; the
        // terrain counts only on an empty cell.
        const std::int32_t level = record == wmap_no_land ? terrain(column, row).spirits[s] : land(record).levels[s];
        out[s] = entry(level, level);
    }
}

// Previews cell (x, y) as if `record` were placed on the proposed cell. With no valid proposal
// each spirit gets the table's first entry; an invalid shown cell or record leaves `out`
// untouched.
void wmap_get_proposed_spirit_sprites(std::int32_t x, std::int32_t y, std::int32_t record, std::int32_t proposed_x,
                                      std::int32_t proposed_y, std::int32_t* out) {
    if (!on_grid(x, y) || !is_record(record)) return;
    if (!on_grid(proposed_x, proposed_y)) {
        for (int s = 0; s < wmap_spirit_count; ++s) out[s] = g_wmap_spirit_sprites[0];
        return;
    }
    // The proposal is worked out in a shared global table with one row per land record, so each
    // call replaces the result of the one before. Loading must come first, since the influence is
    // applied on top of the loaded rows.
    std::int32_t* spirits = &g_wmap_proposed_spirits[0][0];
    load_proposed(record, spirits);
    wmap_apply_land_influence(record, proposed_x, proposed_y, spirits);
    const std::int32_t shown = wmap_get_land_at_cell(x, y);
    const bool proposed_cell = x == proposed_x && y == proposed_y;
    for (int s = 0; s < wmap_spirit_count; ++s) {
        // An occupied cell shows its land going from its present level to the proposed one, even
        // when it is the proposed cell. An empty cell elsewhere shows its terrain unchanged. The
        // empty proposed cell shows the new land, from its own influence to the level it would get
        // there.
        if (shown != wmap_no_land)
            out[s] = entry(land(shown).levels[s], g_wmap_proposed_spirits[shown][s]);
        else if (!proposed_cell)
            out[s] = entry(terrain(x, y).spirits[s], terrain(x, y).spirits[s]);
        else
            out[s] = entry(g_wmap_land_attributes[record].influence[s], g_wmap_proposed_spirits[record][s]);
    }
}
