#include "demo_menu.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "cd/cd_test_compressor.h"
#include "demodisc/demo_canvas.h"
#include "demodisc/demo_files.h"
#include "demodisc/demo_menu_pages.h"
#include "menu/menu_image.h"
#include "support/unit_image.h"

namespace demo_menu {

namespace {

using demo_disc::Canvas;
using demo_disc::rgb15;

// The picture: 256 x 256 pixels at 4 bits (64 VRAM words a row) after its first palette block;
// its second palette (row 499) is the asset's last 512 bytes.
constexpr std::uint16_t k_words_per_row = 64, k_rows = 256;
constexpr std::uint32_t k_palette_block_bytes = 12 + 512;
constexpr std::uint32_t k_first_palette = 32;
constexpr std::uint32_t k_pixels = 20 + k_palette_block_bytes + 12;
constexpr std::uint32_t k_second_palette = 33836 - 512;

// Palettes of row 498: 0 and 1 the grid tiles' and the windows' insides, 2-7 the icons (6 the
// scroll arrows and the swap marker too); palette 10 of row 499 the windows' frames.
constexpr std::uint16_t k_ground = rgb15(2, 3, 6);
constexpr std::uint16_t k_tile[5] = {rgb15(4, 6, 11), rgb15(9, 12, 19), rgb15(1, 2, 4), rgb15(2, 3, 8), rgb15(3, 5, 12)};
constexpr std::uint16_t k_icon_colours[6][3] = {
    {rgb15(26, 20, 6), rgb15(12, 8, 2), rgb15(31, 29, 18)},  {rgb15(8, 20, 28), rgb15(2, 8, 14), rgb15(20, 28, 31)},
    {rgb15(10, 24, 10), rgb15(3, 10, 3), rgb15(22, 31, 22)}, {rgb15(26, 10, 10), rgb15(12, 3, 3), rgb15(31, 22, 22)},
    {rgb15(20, 12, 26), rgb15(8, 4, 12), rgb15(29, 24, 31)}, {rgb15(22, 22, 22), rgb15(9, 9, 9), rgb15(31, 31, 31)}};
constexpr std::uint16_t k_frame_colours[4] = {rgb15(24, 22, 14), rgb15(10, 8, 4), rgb15(31, 30, 24), rgb15(16, 14, 8)};
constexpr int k_icon_palettes = 6, k_first_icon_palette = 2, k_frame_palette = 10;
// The frame palette's colour of the pieces' side towards the window's inside: the inside's own
// dark colour (colour 4 of its palette, 1 of row 498).
constexpr int k_frame_inside = 5;

// A grid tile of 64 x 56 at the top left; emblems of 18 x 18 in two rows of eight from v 64,
// 24 pixels apart; the window frame's pieces at u 208-223 (edges and corners) and its inside at
// (160, 160); the swap marker and the scroll arrows at u 128.
constexpr int k_tile_w = 64, k_tile_h = 56;
constexpr int k_emblem_v = 64, k_emblem_pitch = 24, k_emblem_size = 18;
// The hand cursor: its picture and its shadow (2 pixels right of it) end 12 pixels right of where
// it is drawn, so a list row at x 16 beside the hand at x 4 (and a page's text 12 or more right of
// the item the hand points from) starts clear of both.
constexpr int k_hand_width = 10;

enum Emblem : int {
    HAND,
    FACE,
    SWORD,
    BOOK,
    BAG,
    BLADE,
    SHIELD,
    NOTE,
    SCROLL,
    GEAR,
    BACK,
    STAR,
    DIM,
    GEM,
    EMBLEMS,
};

int emblem_u(int e) { return (e % 8) * k_emblem_pitch; }
int emblem_v(int e) { return k_emblem_v + (e / 8) * k_emblem_pitch; }

// Emblem `e` in colours 1 (face), 2 (rim) and 3 (highlight).
void draw_emblem(Canvas& c, int e) {
    const int x = emblem_u(e), y = emblem_v(e), m = k_emblem_size / 2;
    switch (e) {
    case HAND:  // a fist and the finger pointing right, k_hand_width pixels across
        c.fill(x + 1, y + 6, 4, 9, 1), c.frame(x, y + 5, 6, 11, 2);
        c.fill(x + 6, y + 7, 3, 3, 3), c.fill(x + 6, y + 6, 3, 1, 2), c.fill(x + 6, y + 10, 3, 1, 2);
        c.fill(x + 9, y + 7, 1, 3, 2);
        break;
    case FACE: c.disc(x + m, y + m, 8, 2), c.disc(x + m, y + m, 6, 1), c.fill(x + 6, y + 7, 2, 2, 2), c.fill(x + 10, y + 7, 2, 2, 2); break;
    case SWORD: case BLADE:
        for (int i = 0; i < 14; ++i) c.fill(x + 2 + i, y + 14 - i, 2, 2, e == SWORD ? 3 : 1);
        c.fill(x + 3, y + 11, 6, 2, 2);
        break;
    case BOOK: c.fill(x + 2, y + 3, 14, 12, 2), c.fill(x + 3, y + 4, 5, 10, 3), c.fill(x + 10, y + 4, 5, 10, 3); break;
    case BAG: c.disc(x + m, y + 11, 6, 1), c.fill(x + 6, y + 2, 6, 4, 2); break;
    case SHIELD:
        for (int r = 0; r < 15; ++r) c.fill(x + 2 + r / 3, y + 2 + r, 14 - 2 * (r / 3), 1, r == 0 ? 2 : 1);
        break;
    case NOTE: c.disc(x + 6, y + 13, 4, 1), c.fill(x + 9, y + 2, 2, 11, 2), c.fill(x + 9, y + 2, 6, 2, 2); break;
    case SCROLL: c.fill(x + 3, y + 3, 12, 12, 3), c.fill(x + 3, y + 3, 12, 2, 2), c.fill(x + 3, y + 13, 12, 2, 2); break;
    case GEAR: c.disc(x + m, y + m, 8, 2), c.disc(x + m, y + m, 4, 0); break;
    case BACK:
        for (int r = 0; r < 7; ++r) c.fill(x + 8 - r, y + 2 + r, 1 + 2 * r / 2, 1, 1);
        c.fill(x + 4, y + 9, 10, 4, 1);
        break;
    case STAR: c.disc(x + m, y + m, 7, 1), c.disc(x + m, y + m, 3, 3); break;
    case DIM: c.frame(x + 3, y + 3, 12, 12, 2); break;
    default: c.disc(x + m, y + m, 7, 2), c.disc(x + m, y + m, 5, 3); break;
    }
}

// The icon set's emblem for icon `n`.
int icon_emblem(int n) {
    if (n == 0) return HAND;
    if (n <= 3 || (n >= 6 && n <= 9) || n >= 110) return FACE;
    if (n == 4) return BOOK;
    if (n == 5) return SWORD;
    if (n == 10) return BAG;
    if (n == 11 || (n >= 69 && n < 80)) return BLADE;
    if (n == 12 || (n >= 80 && n < 92)) return SHIELD;
    if (n == 13 || (n >= 92 && n < 104)) return NOTE;
    if (n == 24) return SCROLL;
    if (n >= 19 && n <= 21) return GEAR;
    if (n == 22) return BACK;
    if (n == 33) return DIM;
    if ((n >= 15 && n <= 18) || (n >= 53 && n <= 68)) return STAR;
    return GEM;
}

void draw_window_art(Canvas& c) {
    // Frame pieces (palette 10 of row 499): the top and bottom edges, the left and right sides and
    // the four corners, a gold rim around a dark line, two to four pixels in from the window's
    // outline. The window's inside is tiled from 8 pixels in, so the pieces' last 3 pixels towards
    // it are the inside's dark colour: the fill reaches the rim all round.
    c.fill(208, 8, 16, 8, 0), c.fill(208, 10, 16, 3, 1), c.fill(208, 11, 16, 1, 3), c.fill(208, 13, 16, 3, k_frame_inside);
    c.fill(208, 136, 16, 8, 0), c.fill(208, 139, 16, 3, 1), c.fill(208, 140, 16, 1, 3), c.fill(208, 136, 16, 3, k_frame_inside);
    c.fill(208, 144, 8, 16, 0), c.fill(210, 144, 3, 16, 1), c.fill(211, 144, 1, 16, 3), c.fill(213, 144, 3, 16, k_frame_inside);
    c.fill(216, 144, 8, 16, 0), c.fill(219, 144, 3, 16, 1), c.fill(220, 144, 1, 16, 3), c.fill(216, 144, 3, 16, k_frame_inside);
    // Each corner piece on its own 8 x 8 (the pieces lie side by side): the rim rounds about the
    // piece's corner towards the inside, whose 3 x 3 pixels are the inside's.
    for (int corner = 0; corner < 4; ++corner) {
        const int x = 208 + 8 * (corner % 2), y = 112 + 8 * (corner / 2);
        const int cx = corner % 2 == 0 ? 7 : 0, cy = corner / 2 == 0 ? 7 : 0;
        for (int py = 0; py < 8; ++py)
            for (int px = 0; px < 8; ++px) {
                const int dx = px - cx, dy = py - cy;
                const bool inside = std::abs(dx) < 3 && std::abs(dy) < 3;
                c.put(x + px, y + py, inside ? k_frame_inside : dx * dx + dy * dy <= 25 ? 1 : 0);
            }
    }
    // The inside (palette 1): a deep blue with a faint weave.
    for (int y = 160; y < 256; ++y)
        for (int x = 160; x < 256; ++x) c.put(x, y, (x + y) % 6 == 0 ? 5 : 4);
    // The swap marker and the up and down arrows (palette 6).
    c.frame(128, 0, 16, 16, 3), c.frame(129, 1, 14, 14, 1);
    for (int r = 0; r < 6; ++r) {
        c.fill(135 - r, 20 + r, 2 + 2 * r, 1, 3);
        c.fill(130 + r, 36 + r, 12 - 2 * r, 1, 3);
    }
}

void put_colour(TestUnitImage& image, std::uint32_t at, int index, std::uint16_t colour) {
    image.put16("g_menu_tim", at + 2u * static_cast<std::uint32_t>(index), colour);
}

void put_picture(TestUnitImage& image) {
    // Colour 0 of every palette is clear; the ground is the first palette's colour 0 all the same
    // (the menu keeps it as the background colour before the upload).
    for (int i = 0; i < 256; ++i) put_colour(image, k_first_palette, i, 0);
    put_colour(image, k_first_palette, 0, k_ground);
    for (int palette = 0; palette < 2; ++palette)
        for (int i = 0; i < 5; ++i) put_colour(image, k_first_palette, 16 * palette + 1 + i, k_tile[i]);
    for (int p = 0; p < k_icon_palettes; ++p)
        for (int i = 0; i < 3; ++i) put_colour(image, k_first_palette, 16 * (k_first_icon_palette + p) + 1 + i, k_icon_colours[p][i]);
    for (int i = 0; i < 16; ++i)
        put_colour(image, k_second_palette, 16 * k_frame_palette + i,
                   i >= 1 && i <= 4 ? k_frame_colours[i - 1] : i == k_frame_inside ? k_tile[3] : 0);

    Canvas c(4 * k_words_per_row, k_rows, 4);
    c.panel(0, 0, k_tile_w, k_tile_h, 1, 2, 3);
    for (int e = 0; e < EMBLEMS; ++e) draw_emblem(c, e);
    draw_window_art(c);
    const std::vector<std::uint16_t> words = c.words();
    std::memcpy(image.at("g_menu_tim", k_pixels), words.data(), 2 * words.size());
}

// The background grid: 5 x 4 tiles over the 320 x 224 screen; the other sprites stay empty.
void put_grid(TestUnitImage& image) {
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 5; ++col) {
            const auto at = static_cast<std::uint32_t>(12 * (5 * r + col));
            image.put16("g_menu_glyph_src", at, 0);
            image.put32("g_menu_glyph_src", at + 4, static_cast<std::uint32_t>(col * k_tile_w | r * k_tile_h << 16));
            image.put32("g_menu_glyph_src", at + 8, static_cast<std::uint32_t>(k_tile_w | k_tile_h << 16));
        }
}

// Every icon its emblem, in one of the icon palettes; the hand cursor is icon 0 in every bob phase.
void put_icons(TestUnitImage& image) {
    constexpr int k_icons = 113;
    for (int n = 0; n < k_icons; ++n) {
        const auto at = static_cast<std::uint32_t>(4 * n);
        const int e = icon_emblem(n);
        image.put8("g_menu_icon_sprite_defs", at, static_cast<std::uint8_t>(emblem_u(e)));
        image.put8("g_menu_icon_sprite_defs", at + 1, static_cast<std::uint8_t>(emblem_v(e)));
        image.put8("g_menu_icon_sprite_defs", at + 2, e == HAND ? k_hand_width : k_emblem_size);
        image.put8("g_menu_icon_sprite_defs", at + 3, k_emblem_size);
        const int palette = e == HAND || e == DIM ? k_icon_palettes - 1 : n % k_icon_palettes;
        image.put8("g_menu_icon_clut_codes", static_cast<std::uint32_t>(n),
                   static_cast<std::uint8_t>(k_first_icon_palette + palette));
    }
    for (std::uint32_t phase = 0; phase < 4; ++phase) image.put8("g_menu_cursor_icon_ids", phase, 0);
}

}  // namespace

TestUnitImage menu_unit_image(void) {
    menu_test::MenuImageLayout layout;
    layout.background_colour = k_ground;
    layout.pixels_w = k_words_per_row;
    layout.pixels_h = k_rows;
    layout.palette_block_bytes = k_palette_block_bytes;
    layout.texts = menu_texts();
    TestUnitImage image = menu_test::menu_image(layout);
    put_picture(image);
    put_grid(image);
    put_icons(image);
    put_menu_pages(image);
    return image;
}

std::vector<std::uint8_t> menu_image(void) { return menu_unit_image().bytes; }

bool write_demo_menu(const std::filesystem::path& disc_root) {
    return demo_disc::write_disc_file(disc_root, "BIN/MENU.BIN", cd_test::compress(menu_image()));
}

}  // namespace demo_menu
