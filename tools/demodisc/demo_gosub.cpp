/*
 * Builds the crafting screens' image in memory and supplies the texts it shares with other code.
 * demo_gosub_image starts from the layout in sov_unit_gosub, writes each piece into its named
 * place and returns the bytes. Some pieces must stay in step: put_glyph records the positions
 * where interface_picture draws the icons, and colour_of serves both the image's colour table and
 * demo_item_colour_name. Text tables are told apart by their place in the archive, so their order
 * matters.
 */
#include "demodisc/demo_gosub.h"

#include <cstring>
#include <iterator>

#include "demodisc/demo_canvas.h"
#include "demodisc/demo_golem.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_strings.h"
#include "overlays/gosub/gosub_globals.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_gosub;

namespace demo_disc {

namespace {

constexpr std::uint32_t k_gosub_id = 11;
// Goes into the archive as its leading count, so it has to equal the number of tables listed in
// demo_gosub_image.
constexpr int k_tables = 12;

// The font texture: a 16-colour palette, then at byte 44 a 64 x 16 picture whose four 8 x 8
// corners (u 0-15, v 240-255 once uploaded to VRAM 320, 240) round the panels off.
std::vector<std::uint8_t> font_texture(void) {
    // The four colours below take bytes 0 to 7; the other 36 stay zero and keep the picture at its
    // offset.
    std::vector<std::uint8_t> out(44, 0);
    // Index 0 is the all-zero colour, which the PlayStation leaves undrawn, so the area outside
    // the curve stays see-through. The corners use only indices 1 (rim) and 2 (fill).
    const std::uint16_t colours[4] = {0, 0x8000 | rgb15(31, 31, 31), 0x8000 | rgb15(12, 14, 20), 0x8000 | rgb15(2, 2, 4)};
    std::memcpy(out.data(), colours, sizeof colours);
    Canvas c(64, 16, 4);
    for (int corner = 0; corner < 4; ++corner) {
        const int ox = 8 * (corner % 2), oy = 8 * (corner / 2);
        // The quarter circle whose centre is the corner's inner point.
        const int cx = corner % 2 == 0 ? 7 : 0, cy = corner / 2 == 0 ? 7 : 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Distances stay squared, so no root is needed. In corner 0, centred on (7, 7),
                // pixel (3, 7) gives 16 and gets the fill, (2, 7) gives 25 and gets the rim, and
                // (1, 7) gives 36 and stays clear.
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d <= 30) c.put(ox + x, oy + y, d >= 20 ? 1 : 2);
            }
    }
    const std::vector<std::uint16_t> words = c.words();
    // The words are copied in the host's byte order, which must be little-endian to match the
    // PlayStation's.
    const auto* p = reinterpret_cast<const std::uint8_t*>(words.data());
    out.insert(out.end(), p, p + 2 * words.size());
    return out;
}

// The interface picture: the logic block's two cells and its ground, as the golem workshop draws
// them, at the glyphs 0, 1 and 19 + its id.
std::vector<std::uint8_t> interface_picture(void) {
    Canvas c(64, 16, 4);
    for (int cell = 0; cell < 2; ++cell) {
        // The numbers are inks within the block palette below: amber face 4, light edge 5, dark
        // edge 9. The disc tells the cells apart, white (8) in the first and teal (6) in the
        // second.
        c.panel(16 * cell, 0, 16, 16, 4, 5, 9);
        c.disc(16 * cell + 8, 8, 3, cell == 0 ? 8 : 6);
    }
    c.frame(32, 0, 16, 16, 7);
    std::vector<std::uint16_t> palette(256, 0);
    const std::uint16_t block[10] = {0, 0, 0, 0, rgb15(28, 18, 4), rgb15(31, 28, 14), rgb15(4, 18, 18), rgb15(30, 22, 6),
                                     rgb15(31, 31, 31), rgb15(1, 1, 1)};
    // A 4-bit pixel can only hold 0 to 15, so the 256-colour row serves as sixteen palettes.
    // Palette 9 starts at entry 144, and ink 4 is read from entry 148. Entries 0 to 3 are left
    // zero because the picture's drawn inks run from 4 to 9.
    for (int i = 0; i < 10; ++i) palette[static_cast<std::size_t>(16 * k_demo_block_palette + i)] = block[i];
    return canvas_tim(c, opaque(palette), 256, 320, 0, 0, 498);
}

// The colour names (text table 11) and the colour each colour material names.
const char* const k_colours[] = {"", "Red", "Blue", "Green", "Gold", "White", "Black", "Violet", "Amber"};
constexpr int k_first_colour_item = 96, k_last_colour_item = 132;
// The eight colours repeat along the ids: 96 gives 1 (Red), 103 gives 8 (Amber), 104 gives 1 again
// and 132 gives 5 (White). The result is never 0, the blank name, for ids in range; callers must
// keep to 96-132, since a lower id makes the remainder negative.
std::uint8_t colour_of(int item) { return static_cast<std::uint8_t>(1 + (item - k_first_colour_item) % 8); }

// A glyph's record is 8 bytes: u at 0, v at 2, then 16-bit width and height, both fixed at 16
// here. Glyph 1 therefore starts at byte 8.
void put_glyph(TestUnitImage& image, int glyph, int u, int v) {
    const auto at = static_cast<std::uint32_t>(8 * glyph);
    image.put8("g_gosub_glyph_metrics", at, static_cast<std::uint8_t>(u));
    image.put8("g_gosub_glyph_metrics", at + 2, static_cast<std::uint8_t>(v));
    image.put16("g_gosub_glyph_metrics", at + 4, 16);
    image.put16("g_gosub_glyph_metrics", at + 6, 16);
}

}  // namespace

std::vector<std::string> demo_gosub_messages(void) {
    // Messages 15 to 19 share this text and 20 and 21 share the next, so each wording is changed
    // in one place.
    const char* const no_equipment = "There is no equipment.";
    const char* const no_materials = "There are no materials.";
    return numbered(57, {{0, "Yes"},
                         {1, "No"},
                         {2, "Choose the golem's parts:"},
                         {3, "a weapon and three armours."},
                         {4, "Choose two pieces."},
                         {6, "Is this right?"},
                         {7, "Sort"},
                         {8, "Discard"},
                         {9, "By kind"},
                         {10, "By level"},
                         {11, "By shape"},
                         {13, "There are no logic blocks."},
                         {14, "The logic blocks are full."},
                         {15, no_equipment},
                         {16, no_equipment},
                         {17, no_equipment},
                         {18, no_equipment},
                         {19, no_equipment},
                         {20, no_materials},
                         {21, no_materials},
                         {22, "Weapons"},
                         {23, "Armour"},
                         {24, "Instruments"},
                         {25, "Materials"},
                         {26, "Second materials"},
                         {27, "Equipment"},
                         {28, "Logic blocks"},
                         {29, "Weapon kinds"},
                         {30, "Armour kinds"},
                         {31, "Instrument kinds"},
                         {45, "Colours"}});
}

// Checks the range before calling colour_of and returns an empty string for other items.
std::string demo_item_colour_name(int item) {
    return item >= k_first_colour_item && item <= k_last_colour_item ? k_colours[colour_of(item)] : "";
}

std::vector<std::uint8_t> demo_gosub_image(void) {
    TestUnitImage image(sov_unit_gosub);
    std::memcpy(image.bytes.data(), &k_gosub_id, sizeof k_gosub_id);
    // Group 0 the weapons' first types, group 1 the armours', group 2 the instruments'.
    const std::uint32_t firsts[3] = {0, 11, 23}, counts[3] = {k_demo_weapon_kinds, 3, 2};
    // A group is a run of consecutive type numbers: group 1 covers 11 to 13 and group 2 covers 23
    // and 24.
    for (std::uint32_t g = 0; g < 3; ++g) {
        image.put32("g_gosub_equipment_type_firsts", 4 * g, firsts[g]);
        image.put32("g_gosub_equipment_type_counts", 4 * g, counts[g]);
    }
    std::vector<std::string> names, descriptions, blocks(64), block_descriptions(64);
    for (int k = 0; k < 256; ++k) {
        names.push_back(demo_item_kind_name(k));
        descriptions.push_back(demo_item_kind_description(k));
    }
    // Colour materials (ids 96-132) name one of eight colours.
    const std::vector<std::string> colours(std::begin(k_colours), std::end(k_colours));
    // Uses the same colour_of as demo_item_colour_name, so the name and the image agree.
    for (std::uint32_t id = k_first_colour_item; id <= k_last_colour_item; ++id)
        image.put8(sov_unit_gosub_table_gosub_item_colors, id, colour_of(static_cast<int>(id)));
    blocks[k_demo_logic_block_id] = k_demo_logic_block_name;
    block_descriptions[k_demo_logic_block_id] = k_demo_logic_block_description;
    // Fills the tables the demo has no texts for, so that the later ones keep their numbers.
    const std::vector<std::string> empty(16);
    // The position is the table number: the block names are 5, the messages 7, the spells 10 and
    // the colours 11.
    const std::vector<std::vector<std::string>> tables = {
        names, descriptions, demo_equipment_type_names(), empty,  empty,  blocks,
        block_descriptions, demo_gosub_messages(), empty, empty, demo_spell_names(), colours};
    // The archive: a table count, one offset per table from the archive's start, then the tables.
    std::vector<std::vector<std::uint8_t>> sections;
    for (const std::vector<std::string>& table : tables) sections.push_back(text_table_bytes(table));
    const std::vector<std::uint8_t> archive = archive_bytes(k_tables, sections);
    // The whole archive is copied, so longer texts must still fit the room the image gives it.
    std::memcpy(image.at("g_gosub_text_archive"), archive.data(), archive.size());
    const std::vector<std::uint8_t> font = font_texture();
    std::memcpy(image.at("g_gosub_font_texture"), font.data(), font.size());
    const std::vector<std::uint8_t> picture = interface_picture();
    std::memcpy(image.at("g_gosub_image_archive"), picture.data(), picture.size());
    // The u values 0, 16 and 32 are where interface_picture draws the two cells and the frame.
    put_glyph(image, 0, 0, 0);
    put_glyph(image, 1, 16, 0);
    put_glyph(image, 19 + k_demo_logic_block_id, 32, 0);
    return image.bytes;
}

}  // namespace demo_disc
