#pragma once
// The menu operations on the real field records: the item fixture's saved game, scene resources
// and seeded random numbers, with script variables (field_script_var_fakes.cpp), actor places, the
// screens they open and the golem palettes recorded by stand-ins; the script locals and text macros read back by offset.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "field_item_fixture.h"
#include "overlays/field/field_vec.h"

namespace menu_ops {

struct World {
    std::map<int, Vec3i> positions;                         ///< in 1/256 units, by actor key
    std::map<int, std::int32_t> facings;                    ///< by actor key
    std::int32_t ring_result = -1;
    std::int32_t ring_cursor_entry = 0;
    std::vector<std::string> log;
};
World& world(void);

}  // namespace menu_ops

class FieldMenuOpsTest : public FieldItemTest {
protected:
    void SetUp() override;

    static std::int32_t byte(int n);
    static std::int32_t half(int n);
    static std::int32_t word(int n);
    static void set_byte(int n, std::int32_t value);
    static void set_half(int n, std::int32_t value);
    static void set_word(int n, std::int32_t value);
    /// Text macro `slot` as a string, "" when it is not set.
    static std::string macro(int slot);
    static void set_results(std::vector<std::int32_t> values);
    /// Makes the next `sov_native_rand` return `r` (0-32767).
    static void next_random(std::int32_t r);
    /// Names the item table's entry `id` "I<id>".
    static void name_item(int id);
    static std::vector<std::string>& log(void) { return menu_ops::world().log; }
};

/// A named item record whose key is (`key`, 0).
FieldItemRecord keyed_item(const char* name, std::int32_t key);
