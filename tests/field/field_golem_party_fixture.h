#pragma once
// The golem grid and records, the party members, pets and slot groups on the real field code: the
// item fixture's saved game, scene resources and seeded random numbers, with script variables,
// actor positions, actor resource releases and the name entry recorded by stand-ins (the script
// variables in field_script_var_fakes.cpp).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "field_item_fixture.h"
#include "overlays/field/records/field_golem_grid.h"

namespace golem_party {

struct World {
    std::map<int, std::int32_t> actor_x;                    ///< actors with a position, by key
    std::vector<std::string> log;
};
World& world(void);

}  // namespace golem_party

class FieldGolemPartyTest : public FieldItemTest {
protected:
    void SetUp() override;

    static std::int32_t var(int owner, int reference);
    /// Makes the `skip` + 1-th next `sov_native_rand` return `r` (0-32767).
    static void next_random(std::int32_t r, int skip = 0);
    /// Puts `shape` at `index` of both shape tables.
    static void set_shape(int index, const GolemShape& shape);
    /// A shape whose rotation 0 covers `parts` (x, y) and whose other rotations swap x and y.
    static GolemShape shape_of(std::vector<std::pair<int, int>> parts);
    /// Appends a block of rule `id` and shape `shape`; its list index.
    static int add_block(int id, int shape, int level = 0);
    /// Golem record `record` with logic class `logic_class` and grid bound `bound`, in workshop slot `slot`.
    static void set_golem(int record, int logic_class, int bound, int slot);
    static std::uint8_t owner(int x, int y);
};
