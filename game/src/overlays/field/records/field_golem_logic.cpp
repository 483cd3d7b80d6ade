// The grid of the golem in the party and how it acts in a field battle: a column drawn around the
// distance to its target, a row from its technique gauge, and the chosen cell's block handed to
// the event scripts through owner 2's local variables.
#include <algorithm>
#include <cstdlib>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/field_vec.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/field_golem_grid_private.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

constexpr std::int32_t k_diag_bad_golem = 0x138;
constexpr std::int32_t k_diag_small_layout = 116;
constexpr std::int32_t k_golem_owner = 2;
constexpr std::uint32_t k_var_cell = 0xD028;
constexpr std::uint32_t k_var_block_id = 0xD030;
constexpr std::uint32_t k_var_detail = 0xD038;
constexpr std::uint32_t k_var_edge = 0xD040;
/// The cell a failed action names; 99 (no cell) before one is chosen.
constexpr std::int32_t k_cell_failed = 100;
constexpr std::int32_t k_no_block_id = 129;
constexpr std::int32_t k_no_cell = 36;
constexpr std::int32_t k_target_actor = 2;
constexpr std::int32_t k_default_buckets = 4;
/// From this logic layout byte on, the golem's grid bound gives the bucket count.
constexpr std::int32_t k_wide_layout = 80;
/// A party golem's layout byte lies in 64..111 (grid bound 4 to 6).
constexpr std::int32_t k_lowest_layout = 64;
constexpr std::int32_t k_highest_layout = 111;
constexpr std::int32_t k_distance_unit = 256;
constexpr std::int32_t k_distance_steps = 150;
constexpr std::int32_t k_gauge_full = 256;
/// A column's weight by its distance from the golem's own column.
constexpr std::int32_t k_bucket_weights[] = {1024, 341, 113, 37, 12, 4};

SavedGameLayout& game(void) { return g_saved_game.layout; }

/// The golem party member's logic layout byte and failure rate, kept in its first instrument.
const FieldItemDerived& member_layout(void) { return game().characters[2].instruments[0].derived; }
std::int32_t failure_rate(void) { return member_layout().bytes[2]; }

void publish(std::int32_t block_id, std::int32_t detail, std::int32_t edge) {
    field_set_script_var(k_golem_owner, k_var_block_id, block_id);
    field_set_script_var(k_golem_owner, k_var_detail, detail);
    field_set_script_var(k_golem_owner, k_var_edge, edge);
}

std::int32_t actor_x(std::int32_t key) {
    Vec3i position{};
    return field_get_actor_position(key, &position) == -1 ? 0 : position.x;
}

}  // namespace

void field_golem_rebuild_current_grid(void) {
    for (GolemGridCell& cell : game().golem_grid) cell.block_id = cell.detail = 0;
    const std::int32_t joined = saved_game_joined_golem(game(), k_diag_bad_golem);
    if (joined < 0) return;
    golem_stamp_blocks(g_field_golem_stamp_shapes, static_cast<std::uint32_t>(joined), true);
    for (GolemGridCell& cell : game().golem_grid) cell.edge = GOLEM_GRID_NONE;
    for (std::int32_t c = 0; c < GOLEM_GRID_CELLS - GOLEM_GRID_SIDE; ++c)
        if (golem_cells_split(c)) game().golem_grid[c].edge = static_cast<std::uint8_t>(c + GOLEM_GRID_SIDE);
}

std::int32_t field_select_distance_bucket(std::int32_t actor_id) {
    std::int32_t n = k_default_buckets;
    const std::int32_t joined = saved_game_joined_golem(game(), k_diag_bad_golem);
    if (joined >= 0) {
        const GolemLogicLayout layout = game().golem_records[joined].logic_layout;
        if (golem_layout_byte(layout) >= k_wide_layout) n = std::min<std::int32_t>(layout.grid_bound, 6);
    }
    const std::int64_t d = std::llabs(std::int64_t{actor_x(k_target_actor)} - actor_x(actor_id));
    const auto steps = static_cast<std::int32_t>(std::min<std::int64_t>(d / k_distance_unit, k_distance_steps - 1));
    const std::int32_t column = std::clamp(steps / (k_distance_steps / n), 0, n - 1);
    std::int32_t weights[6]{};
    std::int32_t total = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        weights[k] = k_bucket_weights[std::abs(k - column)];
        total += weights[k];
    }
    const std::int32_t draw = total * sov_native_rand() / 32767;
    std::int32_t sum = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        sum += weights[k];
        if (sum > draw) return k;
    }
    return column;
}

void field_golem_select_logic_cell_unchecked(std::int32_t actor_id) {
    if (sov_native_rand() % 100 < failure_rate()) {
        field_set_script_var(k_golem_owner, k_var_cell, k_cell_failed);
        return;
    }
    const std::uint8_t layout = member_layout().bytes[0];
    const std::int32_t bound = layout >> 4;
    if (static_cast<std::int8_t>(layout) < k_lowest_layout) {
        record_game_diagnostic(k_diag_small_layout, bound, 0, 0);
        field_set_script_var(k_golem_owner, k_var_cell, GOLEM_GRID_NONE);
    }
    const std::int32_t column = field_select_distance_bucket(actor_id);
    // Only called once the companion's record is known; without one the golem stays on the first row.
    const FieldStatusRecord* record = field_find_status_record(k_golem_owner);
    const std::int32_t gauge = record != nullptr && record->state != nullptr ? record->state->technique_gauge : 0;
    const std::int32_t row = bound * gauge / k_gauge_full;
    field_set_script_var(k_golem_owner, k_var_cell, std::min(column, bound - 1) + GOLEM_GRID_SIDE * row);
}

void field_golem_select_logic_cell(std::int32_t actor) {
    const FieldStatusRecord* record = companion_status();
    const std::int32_t layout = member_layout().bytes[0];
    if (record != nullptr && record->state->technique_gauge < k_gauge_full && layout >= k_lowest_layout &&
        layout <= k_highest_layout) {
        field_golem_select_logic_cell_unchecked(actor);
        return;
    }
    field_set_script_var(k_golem_owner, k_var_cell, GOLEM_GRID_NONE);
}

void field_golem_publish_logic_cell_unchecked(std::int32_t cell_index) {
    if (sov_native_rand() * 100 / 32768 < failure_rate()) {
        publish(k_no_block_id, 0, k_cell_failed);
        return;
    }
    if (cell_index < 0 || cell_index >= GOLEM_GRID_CELLS) {
        publish(k_no_block_id, 0, GOLEM_GRID_NONE);
        return;
    }
    const GolemGridCell& cell = game().golem_grid[cell_index];
    publish(cell.block_id, cell.detail, cell.edge);
}

void field_golem_publish_logic_cell(std::int32_t cell) {
    field_golem_publish_logic_cell_unchecked(
        static_cast<std::int32_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(cell), k_no_cell)));
}
