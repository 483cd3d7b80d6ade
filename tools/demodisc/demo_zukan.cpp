#include "demodisc/demo_zukan.h"

#include <cstring>

#include "cd/cd_test_compressor.h"
#include "demodisc/demo_canvas.h"
#include "demodisc/demo_files.h"
#include "demodisc/demo_strings.h"
#include "support/unit_image.h"
#include "title/title_image.h"

extern const SovUnit sov_unit_zukan;

namespace demo_disc {

namespace {

using Bytes = std::vector<std::uint8_t>;
using title_test::put16;
using title_test::put32;

constexpr int k_page_resource_base = 3068;

// The interface's palette (row 498): parchment, ink, leather, gold.
enum Ink : int { CLEAR, PARCHMENT, PARCHMENT_DARK, INK, LEATHER, LEATHER_DARK, GOLD, WHITE, BLACK, BLUE };
std::vector<std::uint16_t> interface_palette(void) {
    std::vector<std::uint16_t> p = {0,
                                    rgb15(28, 25, 18),
                                    rgb15(22, 19, 13),
                                    rgb15(8, 5, 3),
                                    rgb15(14, 6, 4),
                                    rgb15(7, 3, 2),
                                    rgb15(29, 23, 6),
                                    rgb15(31, 31, 31),
                                    rgb15(1, 1, 1),
                                    rgb15(6, 10, 22)};
    p.resize(256, 0);
    return opaque(p);
}

// The frame art (at VRAM 832, 256): three 64 x 75 tiles, a top band, the page and a bottom band.
constexpr int k_tile_w = 64, k_tile_h = 75;
Canvas frame_art(void) {
    Canvas c(3 * k_tile_w, k_tile_h, 4);
    for (int t = 0; t < 3; ++t) {
        const int x = t * k_tile_w;
        c.fill(x, 0, k_tile_w, k_tile_h, PARCHMENT);
        for (int y = 6; y < k_tile_h; y += 13) c.fill(x, y, k_tile_w, 1, PARCHMENT_DARK);
    }
    c.fill(0, 0, k_tile_w, 18, LEATHER);
    c.fill(0, 18, k_tile_w, 2, GOLD);
    c.fill(2 * k_tile_w, k_tile_h - 20, k_tile_w, 20, LEATHER);
    c.fill(2 * k_tile_w, k_tile_h - 22, k_tile_w, 2, GOLD);
    return c;
}

// The hint art (at VRAM 320, 0): six 44 x 15 hints, three to a row, each word centred with 3
// pixels of the hint's face clear of its rim on every side (the longest word, 35 pixels, in the
// width). The Japanese disc opens a page with Circle and goes back with Cross.
const char* const k_hints[6] = {"<PREV", "L1", "R1", "NEXT>", SOV_JP ? "O OPEN" : "X OPEN", SOV_JP ? "X BACK" : "O BACK"};
constexpr int k_hint_w = 44, k_hint_h = 15, k_hints_a_row = 3;
int hint_u(int h) { return h % k_hints_a_row * k_hint_w; }
int hint_v(int h) { return h / k_hints_a_row * k_hint_h; }
Canvas hint_art(void) {
    Canvas c(k_hints_a_row * k_hint_w, 2 * k_hint_h, 4);
    for (int h = 0; h < 6; ++h) {
        c.panel(hint_u(h), hint_v(h), k_hint_w, k_hint_h, LEATHER_DARK, GOLD, BLACK);
        c.text(hint_u(h) + (k_hint_w - Canvas::text_width(k_hints[h])) / 2, hint_v(h) + 4, k_hints[h], WHITE);
    }
    return c;
}

// Interface sprite records: six hints along the bottom, the frame in five columns of three tiles.
void put_ui_sprites(TestUnitImage& image) {
    for (std::uint32_t r = 0; r < 21; ++r) {
        int image_kind, u, v, w, h, x, y;
        if (r < 6) {
            image_kind = 0, u = hint_u(static_cast<int>(r)), v = hint_v(static_cast<int>(r)), w = k_hint_w, h = k_hint_h;
            x = 4 + 52 * static_cast<int>(r), y = 208;
        } else {
            const int piece = static_cast<int>(r) - 6, row = piece / 5, column = piece % 5;
            image_kind = 1, u = row * k_tile_w, v = 0, w = k_tile_w, h = k_tile_h;
            x = column * k_tile_w, y = row * k_tile_h;
        }
        const auto at = 12 * r;
        image.put32("g_zukan_ui_sprites", at, static_cast<std::uint32_t>(image_kind | u << 8));
        image.put32("g_zukan_ui_sprites", at + 4, static_cast<std::uint32_t>(v | w << 14 | h << 23));
        image.put16("g_zukan_ui_sprites", at + 8, static_cast<std::uint16_t>(x));
        image.put16("g_zukan_ui_sprites", at + 10, static_cast<std::uint16_t>(y));
    }
}

void put_tables(TestUnitImage& image) {
    // Category 0 owns entry indexes 1 to 4; the others none.
    for (std::uint32_t c = 0; c < 13; ++c) image.put32("g_zukan_category_ranges", 4 * c, c == 0 ? 1 : 1 + k_demo_zukan_entries);
    for (std::uint32_t k = 1; k <= k_demo_zukan_entries; ++k) {
        image.put16("g_zukan_display_order", 2 * (k - 1), static_cast<std::uint16_t>(k));
        image.put16("g_zukan_entry_values", 2 * k, static_cast<std::uint16_t>(k));
    }
    image.put16("g_zukan_display_order", 2 * k_demo_zukan_entries, 1024);
}

void put_archive(TestUnitImage& image) {
    const std::vector<std::uint16_t> palette = interface_palette();
    const Bytes hints = canvas_tim(hint_art(), palette, 256, 320, 0, 0, 498);
    const Bytes frame = canvas_tim(frame_art(), palette, 256, 832, 256, 0, 498);
    std::vector<std::string> entry_names(1 + k_demo_zukan_entries);
    for (int k = 1; k <= k_demo_zukan_entries; ++k) entry_names[static_cast<std::size_t>(k)] = demo_zukan_entry_name(k);
    const Bytes names = text_table_bytes(entry_names);
    const Bytes categories = text_table_bytes({demo_zukan_category_name(0), "", "", "", "", "", "", "", "", "", "", ""});
    const Bytes archive = archive_bytes(4, {hints, frame, names, categories});
    std::memcpy(image.at("g_zukan_resource_archive"), archive.data(), archive.size());
}

// An entry's picture (96 x 80, its own 16 colours at row 494): a landmark on a hill under a sky,
// shaped by the entry.
Bytes entry_picture(int index) {
    Canvas c(96, 80, 4);
    c.fill(0, 0, 96, 80, 1);
    for (int y = 50; y < 80; ++y) c.fill(0, y, 96, 1, y < 54 ? 3 : 2);
    switch (index) {
    case 1: c.fill(30, 30, 36, 22, 4), c.fill(26, 24, 44, 6, 5); break;     // a cottage
    case 2: c.disc(48, 44, 14, 5), c.disc(48, 44, 9, 6); break;             // a well
    case 3: for (int s = 0; s < 5; ++s) c.fill(12 + 16 * s, 26, 8, 26, 4); break;  // standing stones
    default: c.fill(42, 14, 12, 38, 4), c.fill(24, 18, 48, 4, 5), c.fill(46, 0, 4, 40, 5); break;  // a mill
    }
    c.frame(0, 0, 96, 80, 7);
    std::vector<std::uint16_t> palette = {0,
                                          rgb15(14, 20, 30),
                                          rgb15(8, 18, 8),
                                          rgb15(12, 24, 10),
                                          rgb15(22, 16, 10),
                                          rgb15(12, 8, 6),
                                          rgb15(6, 10, 24),
                                          rgb15(8, 5, 3)};
    palette.resize(256, 0);
    return canvas_tim(c, opaque(palette), 256, 896, 256, 0, 494);
}

Bytes entry_page(int index) {
    Bytes page(20, 0);
    const auto sprites_at = static_cast<std::int32_t>(page.size());
    put16(page, 1);  // one sprite record
    put16(page, 0);
    // x, y, u and v (each followed by a spare byte), width, height, palette column, spare.
    for (const std::uint16_t half : {184, 44, 0, 0, 96, 80, 0, 0}) put16(page, half);
    const auto text_at = static_cast<std::int32_t>(page.size());
    std::vector<std::string> lines;
    for (int l = 0; l < 12; ++l) lines.push_back(demo_zukan_page_line(index, l));
    // The lines' table: twelve offsets from its start, then the lines, each its own copy.
    TextTableForm form;
    form.share_repeats = false;
    const Bytes table = text_table_bytes(lines, form);
    page.insert(page.end(), table.begin(), table.end());
    const auto related_at = static_cast<std::int32_t>(page.size());
    put32(page, 0);  // no linked pages
    const auto image_at = static_cast<std::int32_t>(page.size());
    const Bytes picture = entry_picture(index);
    page.insert(page.end(), picture.begin(), picture.end());
    const std::int32_t head[5] = {5, sprites_at, text_at, image_at, related_at};
    std::memcpy(page.data(), head, sizeof head);
    return page;
}

}  // namespace

std::string demo_zukan_entry_name(int index) {
    static const char* const k_names[] = {"", "Home Vale", "The Old Well", "Stone Circle", "Wind Mill"};
    return index >= 1 && index <= k_demo_zukan_entries ? k_names[index] : "";
}

std::string demo_zukan_category_name(int category) { return category == 0 ? "Places" : ""; }

std::string demo_zukan_page_line(int index, int line) {
    // Beside the picture a line holds eleven of the Japanese disc's wide letters.
    static const char* const k_lines[12] = {"", "Home land.", "", "Its people",
                                            "tell of it", "and all who", "pass stay.", "",
                                            "  It keeps its own", "  story and its", "  own quiet.", ""};
    if (line == 0) return demo_zukan_entry_name(index);
    return line >= 0 && line < 12 ? k_lines[line] : "";
}

std::vector<std::uint8_t> demo_zukan_image(void) {
    TestUnitImage image(sov_unit_zukan);
    put_ui_sprites(image);
    put_tables(image);
    put_archive(image);
    return image.bytes;
}

bool write_demo_zukan(const std::filesystem::path& disc_root) {
    if (!write_disc_file(disc_root, "BIN/ZUKAN.BIN", cd_test::compress(demo_zukan_image()))) return false;
    for (int k = 1; k <= k_demo_zukan_entries; ++k)
        if (!write_disc_resource(disc_root, k_page_resource_base + k, entry_page(k))) return false;
    return true;
}

}  // namespace demo_disc
