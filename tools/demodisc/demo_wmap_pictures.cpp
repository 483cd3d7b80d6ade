// The world map's pictures: the map's pages, the interface (marker icons and the pointer's hand),
// the map overlay (the artifacts and the empty-cell marker), the ring's texture by tier, the
// loading picture and the tutorial's help prompt, each at its place in VRAM.
#include <cmath>
#include <cstring>

#include "demo_field.h"
#include "demodisc/demo_canvas.h"
#include "demo_wmap_canvas.h"
#include "demo_wmap_places.h"
#include "title/title_image.h"

namespace demo_wmap {

namespace {

constexpr int k_cell_pixels = 48;
constexpr int k_map_pixels = 6 * k_cell_pixels;

// The map's colours by index: margin, sea, sea grid, grass, shore, grass grid, deep sea, foam.
enum MapIndex : std::uint16_t { margin, sea, sea_grid, grass, shore, grass_grid, deep_sea, foam };

// The island of the demo's world: around the cells of its lands (columns 2 and 3, rows 1 to 3),
// its corners rounded; the sea shows west and north of it.
int island_distance(int x, int y) {
    const int left = 64, right = 212, top = 34, bottom = 206, r = 26;
    const int cx = x < left + r ? left + r : x > right - r ? right - r : x;
    const int cy = y < top + r ? top + r : y > bottom - r ? bottom - r : y;
    // A gently wavy shore.
    const double wave = 3 * std::sin(x / 9.0) + 2 * std::cos(y / 7.0);
    return static_cast<int>(std::hypot(x - cx, y - cy) - r + wave);  // below 0 inside the island
}

std::uint16_t map_index(int x, int y) {
    if (x < 0 || y < 0 || x >= k_map_pixels || y >= k_map_pixels) return margin;
    const bool line = x % k_cell_pixels == 0 || y % k_cell_pixels == 0;
    const int d = island_distance(x, y);
    if (d < -4) return line ? grass_grid : grass;
    if (d < 0) return shore;
    if (d < 3) return foam;
    if (line) return sea_grid;
    return d > 24 ? deep_sea : sea;
}

// A marker icon: a round badge in the land's colour with its sign.
Canvas marker_icon(int sign) {
    Canvas c(32, 32);
    c.ellipse(15, 15, 13, 13, 2);
    c.outline(2, 0, 1);
    switch (sign) {
    case 0:  // the home land: a house
        c.rect(10, 15, 21, 23, 3);
        c.peak(15, 7, 15, 8, 4);
        break;
    case 1:  // land 10: a tree
        c.ellipse(15, 12, 7, 6, 3);
        c.rect(14, 17, 17, 24, 4);
        break;
    case 2:  // land 3: a crystal
        c.peak(15, 6, 24, 5, 3);
        c.rect(14, 12, 16, 22, 4);
        break;
    default:  // land 31: a ring of stones
        for (int k = 0; k < 6; ++k)
            c.ellipse(15 + int(8 * std::cos(k * 1.047)), 15 + int(6 * std::sin(k * 1.047)), 2, 2, 3);
        c.ellipse(15, 15, 2, 2, 4);
        break;
    }
    return c;
}

const std::uint16_t k_marker_colours[4][4] = {{rgb15(2, 2, 4), rgb15(22, 12, 6), rgb15(30, 28, 24), rgb15(26, 6, 4)},
                                              {rgb15(2, 2, 4), rgb15(6, 18, 8), rgb15(4, 26, 6), rgb15(14, 8, 4)},
                                              {rgb15(2, 2, 4), rgb15(8, 10, 24), rgb15(18, 26, 31), rgb15(31, 31, 31)},
                                              {rgb15(2, 2, 4), rgb15(18, 18, 16), rgb15(10, 10, 10), rgb15(30, 24, 8)}};

// The pointer: a gloved hand, 24 x 28, its finger pointing down.
Canvas hand(void) {
    Canvas c(24, 28);
    c.rect(4, 0, 20, 14, 2);
    c.ellipse(12, 14, 8, 6, 2);
    c.rect(10, 14, 15, 27, 2);
    c.ellipse(12, 26, 2, 1, 2);
    c.outline(2, 0, 1);
    c.rect(4, 2, 20, 5, 3);
    return c;
}

// The artifact of land 3: a glowing blue orb on a stand, in 8 bits (palette entries 1 to 40).
Canvas orb(void) {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x - 15.5, y - 13.5);
            if (d < 11) c.set(x, y, static_cast<std::uint16_t>(1 + std::lround(30 * (1 - d / 11))));
        }
    c.rect(11, 25, 21, 31, 38);
    c.rect(13, 23, 19, 25, 39);
    return c;
}

// The ring's stripes: alternating bands of the tier's metal with rivets.
Canvas ring_stripes(void) {
    Canvas c(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) c.set(x, y, static_cast<std::uint16_t>((x / 32) % 2 == 0 ? 2 + (y / 8) % 2 : 4 + (y / 8) % 2));
    for (int k = 0; k < 4; ++k) c.ellipse(8 + 16 * k, 16, 2, 2, 6);
    return c;
}

// The field font's dots at twice their size: 10 pixels a glyph and a pixel between glyphs.
constexpr int k_big_glyph_w = 10, k_big_advance = 11;

// A line of text centred on x in `v`, its top at y.
void write(Canvas& c, int centre, int y, const char* text, std::uint16_t v) {
    const int length = static_cast<int>(std::strlen(text));
    int x = centre - (length * k_big_advance - (k_big_advance - k_big_glyph_w)) / 2;
    for (; *text != '\0'; ++text, x += k_big_advance) {
        const std::uint8_t* rows = demo_disc::dot_glyph(*text);
        if (rows == nullptr) continue;
        for (int r = 0; r < 7; ++r)
            for (int b = 0; b < 5; ++b)
                if (rows[r] & (16 >> b)) c.rect(x + 2 * b, y + 2 * r, x + 2 * b + 2, y + 2 * r + 2, v);
    }
}

}  // namespace

std::vector<std::uint16_t> pack_texels(const Canvas& c, int bits) {
    if (bits == 16) return c.px;
    const int per = 16 / bits, words = c.w / per;
    std::vector<std::uint16_t> out(static_cast<std::size_t>(words * c.h), 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            std::uint16_t& word = out[static_cast<std::size_t>(y * words + x / per)];
            word = static_cast<std::uint16_t>(word | (c.get(x, y) & ((1 << bits) - 1)) << (bits * (x % per)));
        }
    return out;
}

std::vector<std::uint8_t> tim(int bits, int x, int y, const Canvas& image, int px, int py,
                              const std::vector<std::uint16_t>& palette, int palette_w) {
    std::vector<std::uint8_t> out;
    title_test::put32(out, 0x10);
    const std::uint32_t mode = bits == 4 ? 0 : bits == 8 ? 1 : 2;
    title_test::put32(out, mode | (palette.empty() ? 0 : 0x08));
    if (!palette.empty()) title_test::put_tim_block(out, px, py, palette_w, palette);
    title_test::put_tim_block(out, x, y, image.w * bits / 16, pack_texels(image, bits));
    return out;
}

std::vector<std::uint8_t> map_picture(void) {
    // Map pixel of a texel of the map's pages: the first page starts 48 pixels before the map;
    // the second takes over at map pixel 208 (its texels from 0), its texels 208-223 repeating
    // map pixels 192-207 for the tiles that straddle the seam.
    const auto map_pixel = [](int texel) {
        if (texel < 256) return texel - 48;
        texel -= 256;
        return texel < 208 ? texel + 208 : texel - 16;
    };
    Canvas pages(512, 384);
    for (int v = 0; v < pages.h; ++v)
        for (int u = 0; u < pages.w; ++u) pages.set(u, v, map_index(map_pixel(u), map_pixel(v)));
    const std::vector<std::uint16_t> palette = {rgb15(5, 3, 11),  rgb15(6, 12, 23), rgb15(4, 9, 18), rgb15(9, 21, 8),
                                                rgb15(26, 23, 14), rgb15(7, 16, 6), rgb15(3, 7, 17), rgb15(24, 28, 30),
                                                0, 0, 0, 0, 0, 0, 0, 0};
    return tim(4, 576, 0, pages, 576, 384, palette);
}

std::vector<std::uint8_t> interface_picture(void) {
    Canvas page(256, 256);
    for (int n = 0; n < 4; ++n) page.paste(marker_icon(n), 32 * n, 0);
    page.paste(hand(), 0, k_hand_v);
    std::vector<std::uint16_t> palettes(16 * 32, 0);
    for (int n = 0; n < 4; ++n)
        for (int k = 0; k < 4; ++k) palettes[static_cast<std::size_t>(16 * n + 1 + k)] = k_marker_colours[n][k];
    const std::uint16_t hand_colours[3] = {rgb15(3, 2, 2), rgb15(31, 30, 28), rgb15(20, 6, 6)};
    for (int k = 0; k < 3; ++k) palettes[static_cast<std::size_t>(16 * k_hand_palette + 1 + k)] = hand_colours[k];
    return tim(4, k_marker_page_x, 0, page, k_marker_palette_x, k_marker_palette_y, palettes);
}

// The backdrop's sky: a night sky darkening upward with a few stars, and thin blended clouds.
void sky(Canvas& page) {
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int level = y * 31 / 127;
            const bool star = (x * 37 + y * 71) % 97 == 0 && y < 90;
            page.set(x, k_sky_v + y, static_cast<std::uint16_t>(star ? k_sky_colours + 31 : k_sky_colours + level / 2));
        }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const double band = std::sin(x / 10.0 + y / 6.0) + std::sin(x / 23.0 - y / 9.0);
            if (band > 1.2) page.set(x, k_cloud_v + y, static_cast<std::uint16_t>(k_cloud_colours + (band > 1.6 ? 1 : 0)));
        }
}

std::vector<std::uint8_t> map_overlay_picture(void) {
    // The palette block: (704, 448) to (960, 512), from the empty-cell marker's texels (4 bits) on,
    // holding its palette at (720, 508) and the artifacts' palette row at (704, 511).
    constexpr int k_block_x = k_empty_marker_x, k_block_y = k_empty_marker_y;
    Canvas block(256, 64);
    Canvas marker(32, 32);
    marker.rect(2, 2, 30, 30, 1);
    marker.rect(5, 5, 27, 27, 0);
    for (int k = 0; k < 4; ++k) marker.rect(14, 4 + 7 * k, 18, 7 + 7 * k, 2);
    const std::vector<std::uint16_t> marker_words = pack_texels(marker, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 8; ++x) block.set(x, y, marker_words[static_cast<std::size_t>(8 * y + x)]);
    const int marker_palette_x = k_empty_marker_palette_x - k_block_x, marker_palette_y = k_empty_marker_palette_y - k_block_y;
    block.set(marker_palette_x + 1, marker_palette_y, rgb15(28, 28, 20));
    block.set(marker_palette_x + 2, marker_palette_y, rgb15(20, 20, 12));
    const int row = k_artifact_palette_y - k_block_y;
    for (int i = 1; i <= 31; ++i) block.set(i, row, rgb15(6 + i * 24 / 31, 10 + i * 21 / 31, 20 + i / 3));
    block.set(38, row, rgb15(12, 9, 6));
    block.set(39, row, rgb15(22, 18, 10));
    for (int i = 0; i < 16; ++i) block.set(k_sky_colours + i, row, rgb15(1 + i / 4, 2 + i / 3, 6 + i));
    block.set(k_sky_colours + 31, row, rgb15(28, 28, 31));
    block.set(k_cloud_colours, row, glow(rgb15(6, 6, 10)));
    block.set(k_cloud_colours + 1, row, glow(rgb15(10, 10, 14)));
    Canvas page(128, 256);
    page.paste(orb(), 0, 0);
    sky(page);
    return tim(8, k_artifact_page_x, 0, page, k_block_x, k_block_y, block.px, 256);
}

std::vector<std::uint8_t> tier_picture(int tier) {
    const std::vector<std::uint16_t> metal =
        tier <= k_first_tier
            ? std::vector<std::uint16_t>{0, rgb15(4, 3, 2), rgb15(22, 14, 6), rgb15(18, 11, 4), rgb15(12, 8, 4), rgb15(9, 6, 3), rgb15(30, 26, 12)}
            : std::vector<std::uint16_t>{0, rgb15(3, 3, 5), rgb15(20, 22, 28), rgb15(16, 18, 24), rgb15(10, 12, 20), rgb15(8, 9, 16), rgb15(31, 31, 31)};
    std::vector<std::uint16_t> palette(16, 0);
    for (std::size_t k = 0; k < metal.size(); ++k) palette[k] = metal[k];
    return tim(4, k_ring_texture_x, k_ring_texture_y, ring_stripes(), k_ring_palette_x, k_ring_palette_y, palette);
}

std::vector<std::uint8_t> loading_picture(int tier) {
    Canvas c(k_loading_w, k_loading_h, rgb15(2, 2, 6));
    for (int k = 0; k < 3 + tier; ++k) c.ellipse(12 + 10 * k, 16, 3, 3, rgb15(24, 24, 30));
    return tim(16, k_loading_x, k_loading_y, c);
}

std::vector<std::uint8_t> help_picture(void) {
    Canvas c(k_help_w, k_help_h, 1);
    c.rect(2, 2, k_help_w - 2, k_help_h - 2, 2);
    c.rect(4, 4, k_help_w - 4, k_help_h - 4, 3);
    write(c, k_help_w / 2, 10, "PLACE A LAND", 4);
    write(c, k_help_w / 2, 28, "ON THE MAP!", 5);
    std::vector<std::uint16_t> palette(256, 0);
    palette[1] = rgb15(2, 2, 6);
    palette[2] = rgb15(26, 24, 16);
    palette[3] = rgb15(4, 6, 16);
    palette[4] = rgb15(31, 31, 31);
    palette[5] = rgb15(30, 26, 10);
    return tim(8, k_help_x, k_help_y, c, k_help_palette_x, k_help_palette_y, palette, 256);
}

}  // namespace demo_wmap
