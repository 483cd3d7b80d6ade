#pragma once
// The crafting screens on a loaded GOSUB image: a 12-table text archive whose string n of table
// t reads "t.n", a field render half, and a fake of the field's block recipes.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/unit.h"
#include "main/render_buffers.h"
#include "menu/menu_harness.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_gosub;
struct P_TAG;

namespace gosub_test {

/// What the fake recipe rule answers: block (id, level, shape) by the pair of item records.
struct Recipes {
    std::map<std::pair<int, int>, std::vector<int>> blocks;
};
Recipes& recipes(void);

/// The text the fixture archive holds at string `n` of table `t`.
std::string archive_text(int t, int n);

class GosubTest : public menu_test::MenuScreenTest {
protected:
    void SetUp() override;
    /// A loaded GOSUB image with id word `id_word` and the fixture archive.
    void load_gosub(std::uint32_t id_word = 11);
    /// Opens `ids` (254 appended) and lets the panels finish opening.
    void open(std::vector<std::int32_t> ids);
    /// One frame with `pad` as the field's pad word; what gosub_update_frame returns.
    std::int32_t frame(std::uint32_t pad = 0);
    /// Frames without input until no panel is opening or closing and the list has stopped.
    void settle(void);
    /// The packets linked at entry 0 of the last frame, in drawing order.
    std::vector<const P_TAG*> packets(void);
    /// The texts noted by the harness since the last call of `clear_events`.
    std::vector<std::string> texts(void);
    static void clear_events(void);
    /// A held primary or secondary material.
    static void hold(int item_id, int count);
    /// Item record `index` of `category` named `name`.
    static void put_equipment(int index, int category, const char* name);

    TestUnitImage gosub_{sov_unit_gosub};
    static FieldRenderHalf render_;
};

}  // namespace gosub_test
