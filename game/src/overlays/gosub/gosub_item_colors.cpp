// The colour materials' colour names, from the data file.
#include <cstring>

#include "common/data_rows.h"
#include "overlays/gosub/gosub_globals.h"

// Turns data rows of item and colour into a table indexed by item id, which the colour material
// list reads for its descriptions.
std::uint8_t g_gosub_item_colors[256];

namespace {

const GosubItemColorRow k_file_rows[] = {
#include "../../../../data/screens/gosub_item_colors.inc"
    {}};

DataRows<GosubItemColorRow> s_rows{k_file_rows};

}  // namespace

void gosub_use_item_color_rows(const GosubItemColorRow* rows, std::size_t count) { s_rows.use(rows, count); }

void gosub_load_item_color_rows(void) {
    // Items without a row read as colour 0, also after a reload with other rows.
    std::memset(g_gosub_item_colors, 0, sizeof g_gosub_item_colors);
    for (const GosubItemColorRow& row : s_rows.rows()) g_gosub_item_colors[row.item] = row.colour;
}
