#include "demo_menu.h"

#include <cstdlib>
#include <string>

#include "cd/cd_test_compressor.h"
#include "menu/menu_image.h"
#include "support/unit_image.h"

namespace demo_menu {

namespace {

// The picture: 256 x 256 pixels at 4 bits (64 VRAM words a row) after its first palette block.
constexpr std::uint16_t k_words_per_row = 64, k_rows = 256;
constexpr std::uint32_t k_palette_block_bytes = 12 + 512;
constexpr std::uint32_t k_first_palette = 32;
constexpr std::uint32_t k_pixels = 20 + k_palette_block_bytes + 12;

constexpr std::uint16_t rgb(int r, int g, int b) { return static_cast<std::uint16_t>(r | g << 5 | b << 10); }

// The screen's ground (colour 0), the grid tiles' colours (the first two palettes) and one colour
// set an icon palette: its face, its rim and its highlight.
constexpr std::uint16_t k_ground = rgb(2, 3, 6);
constexpr std::uint16_t k_tile[3] = {rgb(4, 6, 11), rgb(9, 12, 19), rgb(1, 2, 4)};
constexpr std::uint16_t k_icon_colours[6][3] = {
    {rgb(26, 20, 6), rgb(12, 8, 2), rgb(31, 29, 18)},  {rgb(8, 20, 28), rgb(2, 8, 14), rgb(20, 28, 31)},
    {rgb(10, 24, 10), rgb(3, 10, 3), rgb(22, 31, 22)}, {rgb(26, 10, 10), rgb(12, 3, 3), rgb(31, 22, 22)},
    {rgb(20, 12, 26), rgb(8, 4, 12), rgb(29, 24, 31)}, {rgb(22, 22, 22), rgb(9, 9, 9), rgb(31, 31, 31)}};

// A grid tile of 64 x 56 pixels at the picture's top left, and eight 18 x 18 icon emblems in a row
// below it, 24 pixels apart.
constexpr int k_tile_w = 64, k_tile_h = 56;
constexpr int k_emblem_v = 64, k_emblem_pitch = 24, k_emblem_size = 18, k_emblems = 8;
constexpr int k_icon_palettes = 6, k_first_icon_palette = 2;

void put_pixel(TestUnitImage& image, int u, int v, int index) {
    const auto word_at = k_pixels + 2u * static_cast<std::uint32_t>(v * k_words_per_row + u / 4);
    std::uint8_t* word = image.at("g_menu_tim", word_at);
    const int shift = 4 * (u % 4);
    std::uint16_t w = static_cast<std::uint16_t>(word[0] | word[1] << 8);
    w = static_cast<std::uint16_t>((w & ~(0xF << shift)) | index << shift);
    word[0] = static_cast<std::uint8_t>(w);
    word[1] = static_cast<std::uint8_t>(w >> 8);
}

void put_colour(TestUnitImage& image, int index, std::uint16_t colour) {
    image.put16("g_menu_tim", k_first_palette + 2u * static_cast<std::uint32_t>(index), colour);
}

// Emblem e: a disc, a diamond or a square by e % 3, rimmed, with a highlight at its upper left.
int emblem_index(int e, int x, int y) {
    const int dx = 2 * x - (k_emblem_size - 1), dy = 2 * y - (k_emblem_size - 1);
    const int r = k_emblem_size - 1;
    int d = 0;
    switch (e % 3) {
    case 0: d = dx * dx + dy * dy <= r * r ? (dx * dx + dy * dy >= (r - 4) * (r - 4) ? 2 : 1) : 0; break;
    case 1: d = std::abs(dx) + std::abs(dy) <= r ? (std::abs(dx) + std::abs(dy) >= r - 4 ? 2 : 1) : 0; break;
    default: d = x == 0 || y == 0 || x == k_emblem_size - 1 || y == k_emblem_size - 1 ? 2 : 1; break;
    }
    if (d == 1 && dx < -2 && dy < -2 && (dx + dy) % 6 == 0) d = 3;
    if (d == 1 && e >= 3 && dy == 0) d = 2;
    return d;
}

void put_picture(TestUnitImage& image) {
    put_colour(image, 0, k_ground);
    for (int palette = 0; palette < 2; ++palette)
        for (int i = 0; i < 3; ++i) put_colour(image, 16 * palette + 1 + i, k_tile[i]);
    for (int p = 0; p < k_icon_palettes; ++p)
        for (int i = 0; i < 3; ++i) put_colour(image, 16 * (k_first_icon_palette + p) + 1 + i, k_icon_colours[p][i]);

    for (int v = 0; v < k_rows; ++v)
        for (int u = 0; u < 4 * k_words_per_row; ++u) put_pixel(image, u, v, 0);
    for (int v = 0; v < k_tile_h; ++v)
        for (int u = 0; u < k_tile_w; ++u) {
            const bool light = u == 0 || v == 0, dark = u == k_tile_w - 1 || v == k_tile_h - 1;
            put_pixel(image, u, v, light ? 2 : dark ? 3 : 1);
        }
    for (int e = 0; e < k_emblems; ++e)
        for (int y = 0; y < k_emblem_size; ++y)
            for (int x = 0; x < k_emblem_size; ++x)
                put_pixel(image, e * k_emblem_pitch + x, k_emblem_v + y, emblem_index(e, x, y));
}

// The background grid: 5 x 4 tiles over the 320 x 224 screen; the other sprites stay empty.
void put_grid(TestUnitImage& image) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const auto at = static_cast<std::uint32_t>(12 * (5 * r + c));
            image.put16("g_menu_glyph_src", at, 0);
            image.put32("g_menu_glyph_src", at + 4, static_cast<std::uint32_t>(c * k_tile_w | r * k_tile_h << 16));
            image.put32("g_menu_glyph_src", at + 8, static_cast<std::uint32_t>(k_tile_w | k_tile_h << 16));
        }
}

// Every icon one of the emblems in one of the icon palettes.
void put_icons(TestUnitImage& image) {
    constexpr int k_icons = 113;
    for (int n = 0; n < k_icons; ++n) {
        const auto at = static_cast<std::uint32_t>(4 * n);
        image.put8("g_menu_icon_sprite_defs", at, static_cast<std::uint8_t>(n % k_emblems * k_emblem_pitch));
        image.put8("g_menu_icon_sprite_defs", at + 1, k_emblem_v);
        image.put8("g_menu_icon_sprite_defs", at + 2, k_emblem_size);
        image.put8("g_menu_icon_sprite_defs", at + 3, k_emblem_size);
        image.put8("g_menu_icon_clut_codes", static_cast<std::uint32_t>(n),
                   static_cast<std::uint8_t>(k_first_icon_palette + n % k_icon_palettes));
    }
}

// The node names (table 0, by label number).
std::vector<std::string> node_labels(void) {
    std::vector<std::string> labels = {"",         "Hero",   "Status",  "Skills",   "Partner", "Status",
                                       "Skills",   "Friend", "Status",  "Skills",   "Pet",     "Status",
                                       "Status",   "Golem",  "Logic",   "",         "Items",   "Weapons",
                                       "Equip",    "Drop",   "Armour",  "Equip",    "Tools",   "Use",
                                       "Others",   "Setup",  "Buttons", "Back",     "Diary"};
    labels.resize(64);
    return labels;
}

// The page texts and messages (table 1): the status page's words and the page title.
std::vector<std::string> page_texts(void) { return {"Fine", "Status"}; }

}  // namespace

std::vector<std::uint8_t> menu_image(void) {
    menu_test::MenuImageLayout layout;
    layout.background_colour = k_ground;
    layout.pixels_w = k_words_per_row;
    layout.pixels_h = k_rows;
    layout.palette_block_bytes = k_palette_block_bytes;
    layout.texts = {node_labels(), page_texts()};
    TestUnitImage image = menu_test::menu_image(layout);
    put_picture(image);
    put_grid(image);
    put_icons(image);
    return image.bytes;
}

bool write_demo_menu(const std::filesystem::path& disc_root) {
    const std::filesystem::path path = disc_root / "BIN/MENU.BIN";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return test_write_file(path.string(), cd_test::compress(menu_image()));
}

}  // namespace demo_menu
