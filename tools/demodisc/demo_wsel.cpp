// The demo disc's home-land selection (the WSEL image): the world map with the hero and a caption,
// the placement area's map of 19 x 19 cells, the cursor, the prompt and the cell tables. The land
// takes 6 x 6 cells from the cell under the cursor, so cells past column or row 13 take none.
#include <cstring>

#include "demo_field.h"
#include "demodisc/demo_canvas.h"
#include "overlays/wsel/wsel_screen.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_wsel;

namespace demo_field {

namespace {

using Bytes = std::vector<std::uint8_t>;
using demo_disc::Canvas;
using demo_disc::rgb15;

// The id word the program checks at the start of the image.
constexpr std::uint32_t k_wsel_id = 13;
constexpr int k_cells = wsel_grid_cells;
constexpr int k_cell = 16;
constexpr int k_land_cells = 6;
constexpr int k_last_free = k_cells - k_land_cells;
// The world map's placement area, which the zoom shows: u 96 to 224, v 48 to 168.
constexpr int k_area_u = 96, k_area_v = 48, k_area_w = 128, k_area_h = 120;

enum Colour : int { CLEAR, SEA, SEA_DEEP, SHORE, GRASS, GRASS_DARK, HILL, ROCK, WHITE, BLACK, GOLD, RED, BLUE, SKIN, SHADE };

std::vector<std::uint16_t> palette(void) {
    std::vector<std::uint16_t> p = {0,
                                    rgb15(4, 10, 22),
                                    rgb15(2, 6, 16),
                                    rgb15(26, 24, 14),
                                    rgb15(8, 20, 6),
                                    rgb15(5, 14, 4),
                                    rgb15(14, 12, 6),
                                    rgb15(12, 12, 13),
                                    rgb15(31, 31, 31),
                                    rgb15(1, 1, 2),
                                    rgb15(30, 24, 4),
                                    rgb15(28, 6, 4),
                                    rgb15(6, 10, 28),
                                    rgb15(30, 22, 16),
                                    rgb15(3, 3, 4)};
    p.resize(256, 0);
    return demo_disc::opaque(p);
}

bool occupied(int column, int row) {
    // The land would reach past the grid's edge, or onto the lake in the area's north-west.
    return column > k_last_free || row > k_last_free || (column >= 2 && column <= 4 && row >= 1 && row <= 3);
}

// The world: the sea, a few lands, and the placement area's island with its grid faintly drawn.
Canvas world_map(void) {
    Canvas c(320, 224, 8);
    for (int y = 0; y < c.height; ++y) c.fill(0, y, c.width, 1, (y / 12) % 2 == 0 ? SEA : SEA_DEEP);
    c.disc(40, 40, 22, GRASS_DARK), c.disc(270, 60, 30, GRASS), c.disc(280, 190, 20, HILL), c.disc(30, 180, 16, GRASS);
    c.fill(k_area_u, k_area_v, k_area_w, k_area_h, SHORE);
    c.fill(k_area_u + 4, k_area_v + 4, k_area_w - 8, k_area_h - 8, GRASS);
    for (int x = k_area_u + 4; x < k_area_u + k_area_w - 4; x += 8) c.fill(x, k_area_v + 4, 1, k_area_h - 8, GRASS_DARK);
    for (int y = k_area_v + 4; y < k_area_v + k_area_h - 4; y += 8) c.fill(k_area_u + 4, y, k_area_w - 8, 1, GRASS_DARK);
    c.frame(k_area_u, k_area_v, k_area_w, k_area_h, GOLD);
    return c;
}

// What lies over the world: a caption on a band at the top (clear elsewhere).
Canvas world_overlay(void) {
    Canvas c(320, 224, 8);
    c.panel(40, 8, 240, 20, BLACK, GOLD, SHADE);
    const std::string caption = "Where will your home land be?";
    c.text((320 - Canvas::text_width(caption)) / 2, 15, caption, WHITE);
    return c;
}

// The placement area: 19 x 19 cells from (16, 16), free cells as grass, the others as the lake and
// the shore beyond the grid.
Canvas land_map(void) {
    Canvas c(416, 416, 4);
    c.fill(0, 0, c.width, c.height, SEA);
    for (int row = 0; row < k_cells; ++row)
        for (int column = 0; column < k_cells; ++column) {
            const int x = k_cell + k_cell * column, y = k_cell + k_cell * row;
            const bool lake = column >= 2 && column <= 4 && row >= 1 && row <= 3;
            const int ground = lake ? SEA_DEEP : occupied(column, row) ? SHORE : (column + row) % 2 == 0 ? GRASS : GRASS_DARK;
            c.fill(x, y, k_cell, k_cell, ground);
            if (!occupied(column, row)) c.frame(x, y, k_cell, k_cell, HILL);
        }
    c.frame(k_cell - 1, k_cell - 1, k_cell * k_cells + 2, k_cell * k_cells + 2, GOLD);
    return c;
}

// The cursor: an arrow whose tip, at (11, 11), points at the cell's corner.
Canvas cursor(void) {
    Canvas c(64, 64, 8);
    for (int i = 0; i < 14; ++i) {
        c.fill(11 + i / 2, 11 + i, 14 - i, 1, GOLD);
        c.put(11 + i / 2, 11 + i, BLACK);
    }
    c.fill(20, 22, 3, 10, GOLD);
    return c;
}

// The hero standing (pose 0: 32 x 48 at the picture's top left).
Canvas hero(int colour) {
    Canvas c(128, 128, 8);
    c.fill(10, 0, 12, 12, SKIN);
    c.frame(10, 0, 12, 12, BLACK);
    c.fill(6, 12, 20, 24, colour);
    c.frame(6, 12, 20, 24, BLACK);
    c.fill(8, 36, 6, 12, SHADE);
    c.fill(18, 36, 6, 12, SHADE);
    return c;
}

// The hero's shadow: an oval at u 0 to 32, v 6 to 16 of its picture.
Canvas shadow(void) {
    Canvas c(64, 64, 8);
    for (int y = 6; y < 16; ++y) {
        const int half = 16 - (y < 11 ? 11 - y : y - 10) * 2;
        c.fill(16 - half, y, 2 * half, 1, SHADE);
    }
    return c;
}

// The prompt of the zoomed-in view.
Canvas prompt(void) {
    Canvas c(128, 128, 8);
    c.panel(0, 0, 128, 40, BLACK, GOLD, SHADE);
    for (const auto& [line, y] : {std::pair<std::string, int>{"Choose a place", 9}, {"for your home.", 23}})
        c.text((128 - Canvas::text_width(line)) / 2, y, line, WHITE);
    return c;
}

struct Picture {
    const char* tim;
    Canvas canvas;
    WselSprite sprite;
};

void put_tim(TestUnitImage& image, const Picture& p) {
    const Bytes tim = demo_disc::canvas_tim(p.canvas, palette(), 256, p.sprite.tpage_x, p.sprite.tpage_y, p.sprite.clut_x,
                                            p.sprite.clut_y);
    if (tim.size() > test_unit_row(*image.unit, p.tim).size) throw std::length_error("a world select picture is too big");
    std::memcpy(image.at(p.tim), tim.data(), tim.size());
}

WselSprite sprite(int mode, int x, int y, int clut_row, int u, int v, int w, int h, int at_x, int at_y) {
    WselSprite s{};
    s.tpage_mode = static_cast<std::uint8_t>(mode);
    s.brightness = 0x80;
    s.tpage_x = static_cast<std::uint16_t>(x);
    s.tpage_y = static_cast<std::uint16_t>(y);
    s.clut_x = 0;
    s.clut_y = static_cast<std::uint16_t>(clut_row);
    s.u = static_cast<std::uint16_t>(u);
    s.v = static_cast<std::uint16_t>(v);
    s.width = static_cast<std::uint16_t>(w);
    s.height = static_cast<std::uint16_t>(h);
    s.x = static_cast<std::int16_t>(at_x);
    s.y = static_cast<std::int16_t>(at_y);
    return s;
}

}  // namespace

std::vector<std::uint8_t> wsel_image(void) {
    TestUnitImage image(sov_unit_wsel);
    constexpr int k_4bit = 0, k_8bit = 1;
    // VRAM places (x, y) of the pictures, each 8-bit picture a palette row from 480. The shadow's
    // picture lies 92 columns into its texture page, where its texture u of 184 starts.
    const Picture pictures[8] = {
        {"g_wsel_land_map_tim", land_map(), sprite(k_4bit, 704, 0, 487, 0, 0, 416, 416, -64, -112)},
        {"g_wsel_world_map_tim", world_map(), sprite(k_8bit, 320, 0, 480, 0, 0, 320, 224, 0, 0)},
        {"g_wsel_cursor_tim", cursor(), sprite(k_8bit, 832, 0, 482, 0, 0, 32, 32, 101, 53)},
        {"g_wsel_world_overlay_tim", world_overlay(), sprite(k_8bit, 512, 0, 481, 0, 0, 320, 224, 0, 0)},
        {"g_wsel_hero_tim_default", hero(RED), sprite(k_8bit, 896, 0, 483, 0, 0, 32, 48, 150, 96)},
        {"g_wsel_hero_tim_alternate", hero(BLUE), sprite(k_8bit, 960, 0, 484, 0, 0, 32, 48, 150, 96)},
        {"g_wsel_hero_shadow_tim", shadow(), sprite(k_8bit, 924, 256, 485, 0, 0, 64, 64, 0, 0)},
        {"g_wsel_prompt_tim", prompt(), sprite(k_8bit, 832, 128, 486, 0, 128, 128, 40, 96, 176)},
    };
    for (int k = 0; k < 8; ++k) {
        put_tim(image, pictures[k]);
        std::memcpy(image.at("g_wsel_sprites", static_cast<std::uint32_t>(k * sizeof(WselSprite))), &pictures[k].sprite,
                    sizeof(WselSprite));
    }
    // Pose 0 of both heroes: the 32 x 48 figure, its feet on the shadow.
    const WselHeroPose pose{0, 0, 4, 6, 4, 6};
    std::memcpy(image.at("g_wsel_hero_poses_default"), &pose, sizeof pose);
    std::memcpy(image.at("g_wsel_hero_poses_alternate"), &pose, sizeof pose);
    // The cells, and each cell's preview: the land's 6 x 6 cells without their corners.
    for (int row = 0; row < k_cells; ++row)
        for (int column = 0; column < k_cells; ++column) {
            const auto cell = static_cast<std::uint32_t>(row * k_cells + column);
            image.put8("g_wsel_cell_occupied", cell, occupied(column, row) ? 1 : 0);
            for (std::uint32_t b = 0; b < wsel_edge_bytes; ++b) {
                const std::uint32_t r = b / 6, c = b % 6;
                const bool corner = (r == 0 || r == 5) && (c == 0 || c == 5);
                image.put8("g_wsel_cell_edges", cell * wsel_edge_bytes + b, corner ? 1 : 0);
            }
        }
    std::memcpy(image.bytes.data(), &k_wsel_id, sizeof k_wsel_id);
    return image.bytes;
}

}  // namespace demo_field
