// The field's golem logic-block rules are not built yet: a 4-cell grid, no blocks, nothing fits
// and no markers; shapes are read from the field image's table as far as it reaches.
#include <cstring>

#include "overlays/golem/golem.h"
#include "overlays/golem/golem_field_rules.h"

#include "core/unit.h"

extern std::uint8_t g_golem_shape_table[];

const GolemShape* golem_shape(std::int32_t shape) {
    if (shape < 0 || shape >= golem_shape_count) return nullptr;
    // The field image's table may be shorter than the shapes asked for.
    const std::size_t end = sizeof(GolemShape) * static_cast<std::size_t>(shape + 1);
    if (sov_unit_host_bytes_left(g_golem_shape_table) < end) return nullptr;
    return reinterpret_cast<const GolemShape*>(g_golem_shape_table) + shape;
}

std::int32_t golem_rebuild_grid_owners(void) { return 4; }
std::int32_t golem_fill_logic_block_status(GolemLogicBlockStatus*) { return 0; }
std::int32_t golem_logic_block_fits_grid(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t golem_can_place_logic_block(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
void golem_place_logic_block(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void golem_remove_logic_block(std::int32_t) {}
void golem_build_grid_markers(std::int32_t* markers) {
    std::memset(markers, 0, sizeof(std::int32_t) * golem_grid_marker_words);
}
