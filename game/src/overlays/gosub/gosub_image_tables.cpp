// The crafting screens' colour names, a table their image holds outside its globals.
#include "overlays/gosub/gosub_globals.h"

std::uint8_t g_gosub_item_colors[256];

void gosub_load_image_tables(void) {
    // The colour list bounds its text lookups, so any value of the image is read as it stands.
    sov_unit_read_table(&sov_unit_gosub_table_gosub_item_colors, g_gosub_item_colors, sizeof g_gosub_item_colors);
}
