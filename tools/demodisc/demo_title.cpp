// The demo disc's title menu picture (its notice line, New Game and Continue, the cursor) and the
// hero and weapon selection's layout, pictures and texture slots in the TITLE image.
#include "demodisc/demo_title.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "demodisc/demo_canvas.h"
#include "demodisc/demo_strings.h"
#include "overlays/title/title_records.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_title;

namespace demo_disc {

namespace {

using Bytes = std::vector<std::uint8_t>;

enum Colour : int { CLEAR, WHITE, GREY, GOLD, RED, BLUE, SKIN, DARK, PANEL, LINE, NIGHT, SKY, GRASS, STEEL };

std::vector<std::uint16_t> screen_palette(void) {
    std::vector<std::uint16_t> p = {0, rgb15(31, 31, 31), rgb15(16, 16, 17), rgb15(30, 24, 4), rgb15(28, 6, 4), rgb15(6, 10, 28),
                   rgb15(30, 22, 16), rgb15(2, 2, 3), rgb15(6, 5, 12), rgb15(20, 16, 6), rgb15(2, 3, 9),
                   rgb15(5, 8, 18), rgb15(6, 14, 5), rgb15(22, 24, 26)};
    p.resize(16, 0);
    return opaque(p);
}

void centred(Canvas& c, int left, int width, int y, const std::string& text, int colour) {
    c.text(left + (width - Canvas::text_width(text)) / 2, y, text, colour);
}

// Picture A of the title: the notice line in its band, New Game and Continue in theirs (each drawn
// in the selected or the other items' palette), the cursor's four blink frames at u 128 to 191, v
// 112. Palette 0 is the cursor's (amber), 1 the notice's and the selected item's, 2 the others'.
Bytes title_menu_picture(void) {
    Canvas c(256, 128, 4);
    centred(c, 0, 128, 4, "SOV DEMO DISC", 1);
    c.text(6, 20, "New Game", 1);
    c.text(6, 36, "Continue", 1);
    for (int f = 0; f < 4; ++f)
        for (int r = 0; r < 16; ++r) {
            const int reach = 8 - (r < 8 ? 7 - r : r - 8);
            c.fill(128 + 16 * f + 2, 112 + r, reach + f, 1, 2 + f);
        }
    std::vector<std::uint16_t> palettes(48, 0);
    for (int f = 0; f < 4; ++f) palettes[static_cast<std::size_t>(2 + f)] = rgb15(31, 24 - 4 * f, 0);
    palettes[16 + 1] = 0x7FFF;
    palettes[32 + 1] = rgb15(16, 16, 16);
    return canvas_tim(c, opaque(palettes), 16, 320, 0, 0, 480);
}

// A hero standing, 48 x 80 at (x, y): head, body in its colour, legs.
void hero(Canvas& c, int x, int y, int colour) {
    c.fill(x + 16, y, 16, 16, SKIN);
    c.frame(x + 16, y, 16, 16, DARK);
    c.fill(x + 8, y + 16, 32, 40, colour);
    c.frame(x + 8, y + 16, 32, 40, DARK);
    c.fill(x + 12, y + 56, 10, 24, DARK);
    c.fill(x + 26, y + 56, 10, 24, DARK);
}

// The hero page's picture: the two captions (the hero page's from u 16 of row 0, the weapon
// pages' from u 0 of row 16), the two heroes (64 x 96 from v 32), the highlight frame (80 x 112 at
// u 128, v 32) and the heroes' names (96 x 16 at v 144).
Canvas hero_page(void) {
    Canvas c(256, 160, 4);
    centred(c, 16, 192, 4, "Choose your hero", WHITE);
    centred(c, 0, 192, 20, "Choose your weapon", WHITE);
    hero(c, 8, 40, RED);
    hero(c, 72, 40, BLUE);
    c.frame(128, 32, 80, 112, GOLD);
    c.frame(129, 33, 78, 110, GOLD);
    centred(c, 0, 96, 148, "First hero", WHITE);
    centred(c, 96, 96, 148, "Second hero", WHITE);
    return c;
}

// The weapon list: the eleven weapon kinds' names, 16 rows each, and the list's arrows at u 128 (up
// on rows 0 to 7, down on rows 8 to 15).
Canvas weapon_list(void) {
    Canvas c(256, 176, 4);
    const std::vector<std::string> names = demo_equipment_type_names();
    for (int k = 0; k < 11; ++k) c.text(8, 16 * k + 5, names[static_cast<std::size_t>(k)], WHITE);
    c.up_arrow(128, 0, 8, GOLD);
    c.down_arrow(128, 8, 8, GOLD);
    return c;
}

// The weapon pictures, 48 x 48 each, five to a row: picture 0 before a page opens, picture k + 1 of
// weapon kind k (a panel with the kind's initial); pictures 12 to 23 the same drawn mirrored, for
// the page that shows them mirrored.
Canvas weapon_pictures(void) {
    Canvas c(256, 240, 4);
    const std::vector<std::string> names = demo_equipment_type_names();
    for (int p = 0; p < 12; ++p) {
        Canvas one(48, 48, 4);
        one.panel(0, 0, 48, 48, PANEL, STEEL, DARK);
        const std::string mark = p == 0 ? "?" : names[static_cast<std::size_t>(p - 1)].substr(0, 1);
        one.text(24 - Canvas::text_width(mark, 4) / 2, 10, mark, GOLD, 4);
        for (const bool mirrored : {false, true}) {
            const int at = p + (mirrored ? 12 : 0);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    c.put(48 * (at % 5) + x, 48 * (at / 5) + y,
                          one.pixels[static_cast<std::size_t>(y * 48 + (mirrored ? 47 - x : x))]);
        }
    }
    return c;
}

// The backdrop: a night sky over a hill, with a frame.
Canvas backdrop(void) {
    Canvas c(320, 224, 4);
    for (int y = 0; y < c.height; ++y) c.fill(0, y, c.width, 1, y < 150 ? (y / 30 % 2 == 0 ? NIGHT : SKY) : GRASS);
    c.frame(4, 4, 312, 216, LINE);
    return c;
}

struct Texture {
    Canvas canvas;
    int x, y, clut_row;
};

SaveLayoutEntry part(int flags, int type, int slot, int x, int y, int u0, int v0, int width, int height) {
    SaveLayoutEntry e{};
    e.flags = static_cast<std::uint8_t>(flags);
    e.type = static_cast<std::uint8_t>(type);
    e.tex_slot = static_cast<std::uint8_t>(slot);
    e.x = static_cast<std::int16_t>(x);
    e.y = static_cast<std::int16_t>(y);
    e.u0 = static_cast<std::uint16_t>(u0);
    e.v0 = static_cast<std::uint16_t>(v0);
    e.width = static_cast<std::uint16_t>(width);
    e.height = static_cast<std::uint16_t>(height);
    return e;
}
SaveLayoutEntry bar(int tile_x, int tile_y, int width, int height) {
    SaveLayoutEntry e = part(0, 2, 0, 0, tile_y, 0, 0, width, height);
    e.tile_x = static_cast<std::int16_t>(tile_x);
    e.tile_y = static_cast<std::int16_t>(tile_y);
    return e;
}

// The place the textures' pictures take in the image: the widest gap between its globals.
std::uint32_t free_offset(const SovUnit& unit, std::size_t bytes) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> used;
    for (std::size_t i = 0; i < unit.global_count; ++i)
        used.emplace_back(unit.globals[i].address - unit.vram, unit.globals[i].address - unit.vram + unit.globals[i].size);
    std::sort(used.begin(), used.end());
    std::uint32_t best = 0, best_size = 0, end = 0;
    for (const auto& [from, to] : used) {
        if (from > end && from - end > best_size) best = end, best_size = from - end;
        end = std::max(end, to);
    }
    best = (best + 3) & ~3u;
    if (best_size < bytes + 4) throw std::length_error("the hero screen's pictures don't fit the title image");
    return best;
}

// Slide pages: the hero page at 0, hero 0's weapon page at +160 (its parts 160 pixels to the left
// of where they show), hero 1's at -160.
constexpr int k_page = 160;
// Texture slots: 0 the hero page, 1 the weapon list, 2 the weapon pictures, 3 the backdrop.
enum Slot : int { SLOT_PAGE, SLOT_LIST, SLOT_PICTURES, SLOT_BACKDROP };
constexpr int k_follow = 1;

void put_hero_screen(TestUnitImage& title) {
    const Texture textures[4] = {{hero_page(), 640, 0, 490}, {weapon_list(), 704, 0, 491},
                                 {weapon_pictures(), 768, 0, 492}, {backdrop(), 832, 256, 493}};
    std::vector<Bytes> tims;
    std::size_t bytes = 0;
    for (const Texture& t : textures) {
        tims.push_back(canvas_tim(t.canvas, screen_palette(), 16, t.x, t.y, 0, t.clut_row));
        bytes += (tims.back().size() + 3) & ~std::size_t{3};
    }
    std::uint32_t at = free_offset(*title.unit, bytes);
    std::uint32_t addresses[4];
    for (int s = 0; s < 4; ++s) {
        std::memcpy(title.bytes.data() + at, tims[static_cast<std::size_t>(s)].data(), tims[static_cast<std::size_t>(s)].size());
        addresses[s] = title.unit->vram + at;
        at += static_cast<std::uint32_t>((tims[static_cast<std::size_t>(s)].size() + 3) & ~std::size_t{3});
    }
    // Slots 4 to 10 hold the hero page's picture again.
    for (std::uint32_t i = 0; i < 11; ++i) {
        const Texture& t = textures[i < 4 ? i : 0];
        title.put16("g_save_layout_tex_table", 16 * i, static_cast<std::uint16_t>(t.x));
        title.put16("g_save_layout_tex_table", 16 * i + 2, static_cast<std::uint16_t>(t.y));
        title.put16("g_save_layout_tex_table", 16 * i + 4, 0);
        title.put16("g_save_layout_tex_table", 16 * i + 6, static_cast<std::uint16_t>(t.clut_row));
        title.put32("g_save_layout_tex_table", 16 * i + 8, addresses[i < 4 ? i : 0]);
        title.put32("g_save_layout_tex_table", 16 * i + 12, 0);
    }
    SaveLayoutEntry parts[27] = {};
    // Drawn from the last part to the first: the backdrop at the back, the caption in front.
    parts[0] = part(0, 1, SLOT_PAGE, 64, 20, 16, 0, 192, 16);
    // Hero 0's weapon page slides in from the left, hero 1's from the right, each hero moving to the
    // other half: the list (seven rows of it), its arrows and its bar, and the chosen weapon's
    // picture beside the list (drawn 8 pixels right of its place).
    for (const auto& [first, left] : {std::pair<int, int>{2, 8 - k_page}, {9, 212 + k_page}}) {
        parts[first] = part(k_follow, 1, SLOT_LIST, left, 64, 0, 0, 100, 112);
        parts[first + 2] = part(k_follow, 1, SLOT_LIST, left + 42, 180, 128, 8, 16, 8);
        parts[first + 4] = bar(left - 2, 64, 104, 16);
        parts[first + 5] = part(k_follow, 0, SLOT_LIST, left + 42, 52, 128, 0, 16, 8);
    }
    parts[16] = part(0, 3, SLOT_PICTURES, 112 - 8 - k_page, 64, 0, 0, 0, 0);
    parts[17] = part(0, 4, SLOT_PICTURES, 160 - 8 + k_page, 64, 0, 0, 0, 0);
    // The hero page: the highlight of hero 0 (part 18) or hero 1 (19), the heroes and their names.
    parts[18] = part(k_follow, 1, SLOT_PAGE, 44, 48, 128, 32, 80, 112);
    parts[19] = part(k_follow, 0, SLOT_PAGE, 196, 48, 128, 32, 80, 112);
    parts[20] = part(k_follow, 1, SLOT_PAGE, 52, 56, 0, 32, 64, 96);
    parts[21] = part(k_follow, 1, SLOT_PAGE, 204, 56, 64, 32, 64, 96);
    parts[22] = part(k_follow, 1, SLOT_PAGE, 36, 164, 0, 144, 96, 16);
    parts[23] = part(k_follow, 1, SLOT_PAGE, 188, 164, 96, 144, 96, 16);
    parts[26] = part(0, 1, SLOT_BACKDROP, 0, 0, 0, 0, 320, 224);
    std::memcpy(title.at("g_save_layout_table"), parts, sizeof parts);
    // The pictures: record 0 before a weapon page is open, record k + 1 of weapon k; 6 x 6 cells
    // drawn from 3 cells left of and above their place.
    // Hero 0's page draws its picture mirrored: it takes the mirrored copies.
    const auto rect = [](std::uint32_t at) {
        return SlotUvRect{static_cast<std::uint8_t>(6 * (at % 5)), static_cast<std::uint8_t>(6 * (at / 5)), 6, 6, 3, 3};
    };
    for (std::uint32_t r = 0; r < 12; ++r) {
        const SlotUvRect panel = rect(r + 12), sprite = rect(r);
        std::memcpy(title.at("g_save_slot_panel_uv_table", 6 * r), &panel, sizeof panel);
        std::memcpy(title.at("g_save_slot_sprite_uv_table", 6 * r), &sprite, sizeof sprite);
    }
}

void put_title_menu_picture(TestUnitImage& title) {
    std::uint32_t picture_a;
    std::memcpy(&picture_a, title.at("g_title_menu_tim_table", 4), 4);
    const Bytes a = title_menu_picture();
    std::uint32_t picture_b;
    std::memcpy(&picture_b, title.at("g_title_menu_tim_table", 8), 4);
    if (picture_a + a.size() > picture_b) throw std::length_error("the title menu picture doesn't fit its place");
    std::memcpy(title.at("g_title_menu_tim_table", picture_a), a.data(), a.size());
}

}  // namespace

void put_demo_title_screens(std::vector<std::uint8_t>& title_image) {
    TestUnitImage title(sov_unit_title);
    title.bytes = title_image;
    put_title_menu_picture(title);
    put_hero_screen(title);
    title_image = title.bytes;
}

}  // namespace demo_disc
