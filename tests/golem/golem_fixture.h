#pragma once
// The golem workshop on a loaded GOLEM image with a fixture shape table and a simple fake of the
// field's block rules: a square grid, blocks that fit while every part lies inside it, and cells
// that refuse a placement.
#include <cstdint>
#include <set>
#include <utility>

#include "core/unit.h"
#include "menu/menu_harness.h"
#include "overlays/golem/golem.h"
#include "overlays/field/records/field_golem_grid.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_golem;

namespace golem_test {

/// What the fake rules answer and saw.
struct Rules {
    int side = 5;                                       ///< grid side of `golem_rebuild_grid_owners`
    int blocks = 0;                                     ///< `golem_fill_logic_block_status` count
    std::set<std::pair<int, int>> refused;              ///< block places (x, y) where placing is refused
    GolemShape shapes[golem_shape_count]{};
    int shape_count = golem_shape_count;                ///< shapes the field's table reaches
    std::int32_t markers[golem_grid_marker_words]{};
};
Rules& rules(void);

/// One input step with `word` as the field's pad word.
void press(std::uint32_t word);

class GolemTest : public menu_test::MenuScreenTest {
protected:
    void SetUp() override;
    /// A loaded GOLEM image with id word 9 and an 8 x 2 picture without a palette.
    void load_golem(std::uint32_t id_word = 9);
    /// Block `i`: its shape, id and the golem it belongs to (3 none), status palette `clut`.
    static void put_block(int i, int shape, int id, int logic_type, int clut = 9);
    /// The workshop opened without the frame loop, on the given grid side.
    static void open(std::int32_t restore = 0);
    TestUnitImage golem_{sov_unit_golem};
};

}  // namespace golem_test
