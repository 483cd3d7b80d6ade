// The demo disc's golem workshop: the GOLEM image (resource 9) with its picture (panel tiles, the
// logic block's cells, the list's arrows), the screen's panels, the glyph rectangles and the
// blocks' names and descriptions.
#include "demodisc/demo_golem.h"

#include <cstring>

#include "demodisc/demo_canvas.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_strings.h"
#include "overlays/golem/golem.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_golem;

namespace demo_disc {

namespace {

// Palette 0 (the panels) and palette 9 (the blocks, drawn opaque) of row 498.
enum Ink : int { CLEAR, SLATE, SLATE_LIGHT, SLATE_DARK, STEEL, STEEL_LIGHT, TEAL, AMBER, WHITE, BLACK };
std::vector<std::uint16_t> palettes(void) {
    std::vector<std::uint16_t> p(256, 0);
    const std::uint16_t panel[10] = {0,
                                     rgb15(5, 7, 9),
                                     rgb15(9, 12, 15),
                                     rgb15(2, 3, 4),
                                     rgb15(12, 14, 18),
                                     rgb15(20, 22, 26),
                                     rgb15(4, 18, 18),
                                     rgb15(30, 22, 6),
                                     rgb15(31, 31, 31),
                                     rgb15(1, 1, 1)};
    for (int i = 0; i < 10; ++i) p[static_cast<std::size_t>(i)] = panel[i];
    // The blocks' palette: the same colours, its face amber.
    for (int i = 0; i < 10; ++i) p[static_cast<std::size_t>(16 * k_demo_block_palette + i)] = panel[i];
    p[static_cast<std::size_t>(16 * k_demo_block_palette + STEEL)] = rgb15(28, 18, 4);
    p[static_cast<std::size_t>(16 * k_demo_block_palette + STEEL_LIGHT)] = rgb15(31, 28, 14);
    return opaque(p);
}

// Pieces of the picture (256 x 56 at VRAM 320, 0).
struct Piece {
    int u, v, w, h;
};
constexpr Piece k_ground{0, 0, 32, 32}, k_face{32, 0, 32, 32}, k_cell_a{64, 0, 16, 16}, k_cell_b{80, 0, 16, 16},
    k_block_back{96, 0, 16, 16}, k_up{112, 0, 16, 16}, k_down{128, 0, 16, 16}, k_grid_cell{144, 0, 16, 16},
    k_bar{160, 0, 16, 16};

Canvas picture(void) {
    Canvas c(256, 56, 4);
    c.fill(k_ground.u, k_ground.v, 32, 32, SLATE);
    for (int i = 0; i < 32; i += 8) c.fill(k_ground.u + i, k_ground.v + i, 4, 4, SLATE_LIGHT);
    c.panel(k_face.u, k_face.v, 32, 32, SLATE_LIGHT, STEEL, SLATE_DARK);
    for (const Piece& cell : {k_cell_a, k_cell_b}) {
        c.panel(cell.u, cell.v, 16, 16, STEEL, STEEL_LIGHT, BLACK);
        c.disc(cell.u + 8, cell.v + 8, 3, cell.u == k_cell_a.u ? WHITE : TEAL);
    }
    c.frame(k_block_back.u, k_block_back.v, 16, 16, AMBER);
    c.up_arrow(k_up.u, k_up.v + 4, 8, AMBER);
    c.down_arrow(k_down.u, k_down.v + 4, 8, AMBER);
    c.panel(k_grid_cell.u, k_grid_cell.v, 16, 16, SLATE_DARK, SLATE, BLACK);
    c.fill(k_bar.u, k_bar.v, 16, 16, TEAL);
    return c;
}

struct Panel {
    int behavior, x, y, w, h;
    Piece tile;
};
// Records 0 and 1 are the list's down and up arrows and 3 the highlight (the input flashes them),
// 2 the title bar, 4 to 6 the grids' frames, 7 the list's panel, 8 the text panel, 9 the ground. All
// share one entry, so a later record lies under the earlier ones: the ground comes last.
const Panel k_panels[] = {
    {5, 224, 148, 16, 16, k_down},      {4, 224, 12, 16, 16, k_up},       {0, 56, 6, 208, 14, k_bar},
    {6, 64, 138, 80, 4, k_bar},         {1, 64, 48, 80, 80, k_grid_cell}, {2, 56, 40, 96, 96, k_grid_cell},
    {3, 48, 32, 112, 112, k_grid_cell}, {0, 186, 24, 92, 128, k_face},    {0, 0, 152, 304, 44, k_face},
    {0, -8, 0, 320, 224, k_ground},
};

void put_panels(TestUnitImage& image) {
    constexpr std::uint32_t k_record = sizeof(GolemPanelRecord);
    for (std::uint32_t i = 0; i < sizeof k_panels / sizeof k_panels[0]; ++i) {
        const Panel& p = k_panels[i];
        GolemPanelRecord r{};
        golem_panel_set(r, GolemPanelField::behavior, static_cast<std::uint32_t>(p.behavior));
        golem_panel_set(r, GolemPanelField::texture_u, static_cast<std::uint32_t>(p.tile.u));
        golem_panel_set(r, GolemPanelField::texture_v, static_cast<std::uint32_t>(p.tile.v));
        golem_panel_set(r, GolemPanelField::clut_x, 0);
        golem_panel_set(r, GolemPanelField::cell_width, static_cast<std::uint32_t>(p.tile.w));
        golem_panel_set(r, GolemPanelField::cell_height, static_cast<std::uint32_t>(p.tile.h));
        r.x = static_cast<std::uint16_t>(p.x);
        r.y = static_cast<std::uint16_t>(p.y);
        r.width = static_cast<std::uint16_t>(p.w);
        r.height = static_cast<std::uint16_t>(p.h);
        std::memcpy(image.at("g_golem_panel_records", i * k_record), &r, sizeof r);
    }
}

void put_glyph(TestUnitImage& image, int glyph, const Piece& piece) {
    const GolemGlyphMetric m{static_cast<std::uint8_t>(piece.u), 0, static_cast<std::uint8_t>(piece.v), 0,
                             static_cast<std::uint16_t>(piece.w), static_cast<std::uint16_t>(piece.h)};
    std::memcpy(image.at("g_golem_glyph_metrics", static_cast<std::uint32_t>(glyph) * sizeof m), &m, sizeof m);
}

// The archive: a section count of 1, the names' and the descriptions' section offsets, then the
// two sections, each a table by block id.
void put_texts(TestUnitImage& image) {
    std::vector<std::string> names(64), descriptions(64);
    names[k_demo_logic_block_id] = k_demo_logic_block_name;
    descriptions[k_demo_logic_block_id] = k_demo_logic_block_description;
    const std::vector<std::uint8_t> archive = archive_bytes(1, {text_table_bytes(names), text_table_bytes(descriptions)});
    std::memcpy(image.at("g_golem_text_archive"), archive.data(), archive.size());
}

}  // namespace

std::vector<std::uint8_t> demo_golem_image(void) {
    TestUnitImage image(sov_unit_golem);
    constexpr std::uint32_t k_golem_id = 9;
    std::memcpy(image.bytes.data(), &k_golem_id, sizeof k_golem_id);
    const std::vector<std::uint8_t> tim = canvas_tim(picture(), palettes(), 256, 320, 0, 0, 498);
    std::memcpy(image.at("g_golem_ui_image"), tim.data(), tim.size());
    put_panels(image);
    // The shape's two part glyphs (0 and 1) and the block's ground (19 + its id).
    put_glyph(image, 0, k_cell_a);
    put_glyph(image, 1, k_cell_b);
    put_glyph(image, 19 + k_demo_logic_block_id, k_block_back);
    put_texts(image);
    return image.bytes;
}

}  // namespace demo_disc
