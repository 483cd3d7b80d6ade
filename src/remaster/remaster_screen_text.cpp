// Game texts of the HD screens (ring menu, name entry, shop, encyclopedia) drawn as HD line pictures.
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/remaster_ui.h"

namespace {

constexpr int kPaletteX = 306;  // fill colour of text colour 0; its shadow follows

// Colours 0-7 read the menu palette (row 511), 8-15 the alternate one (row 508).
int place(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align, int* left,
          int* width) {
    const int k = (colour & 7) < 6 ? (colour & 7) : 6;
    const int row = colour < 8 ? 511 : 508;
    return sov_remaster_text_place(code, text, sov_remaster_vram_colour(kPaletteX + 2 * k, row),
                                   sov_remaster_vram_colour(kPaletteX + 1 + 2 * k, row), row, x, baseline, align,
                                   left, width);
}

}  // namespace

int sov_remaster_menu_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align,
                           int* left, int* width) {
    if (colour < 0 || colour > 15 || !sov_remaster_menu_hd()) return 0;
    return place(code, text, colour, x, baseline, align, left, width);
}

int sov_remaster_screen_text_hd(void) {
    // The disc's own text stays wherever the edition's text is unsupported.
    if (!sov_native_remaster_text_supported()) return 0;
    return sov_remaster_menu_hd() || sov_remaster_gname_layout() || sov_remaster_shop_hd() || sov_remaster_zukan_on();
}

int sov_remaster_screen_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align,
                             int* left, int* width) {
    if (colour < 0 || colour > 15 || !sov_remaster_screen_text_hd()) return 0;
    return place(code, text, colour, x, baseline, align, left, width);
}
