// The FIELD and GNAME program images of the demo disc, laid out by the unit tables this tool is
// linked with, and the field font. The values are the demo disc's own: handler tables name the
// field's entry points by their function rows, the rest are plain numbers chosen for the demo.
#include <cmath>
#include <cstring>

#include "demo_field.h"
#include "demodisc/demo_canvas.h"
#include "demodisc/demo_gname.h"
#include "demodisc/demo_menu_frame.h"
#include "demodisc/demo_town.h"
#include "demo_japanese.h"
#include "field/field_routines.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_save.h"
#include "demodisc/demo_texts.h"
#include "support/unit_image.h"
#include "title/title_image.h"

extern const SovUnit sov_unit_field;

namespace demo_field {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The id words the program checks at the start of each image.
constexpr std::uint32_t k_field_id = 4;

// The event-script handlers of each table slot, by function row.
const char* const k_fixed_ops[64] = {
    "field_script_op_00", "field_script_op_01", "field_script_op_02", "field_script_op_03",
    "field_script_op_04", "field_script_op_05", "field_script_op_06", "field_script_op_07",
    "field_script_test_range", "field_script_switch", "field_script_op_0a", "field_script_op_0b",
    "field_script_record_bits", "field_script_record_bits", "field_script_op_0e", "field_script_op_0f",
    "field_script_op_10", "field_script_op_11", "field_script_op_12", "field_script_op_13",
    "field_script_op_14", "field_script_wait_text_window", "field_script_wait_actor_idle", "field_script_op_17",
    "field_script_op_18", "field_script_op_19", "field_script_op_1a", "field_script_op_1b",
    "field_script_calculate", "field_script_op_1d", "field_script_op_1e", "field_script_op_1f",
    "field_script_op_20", "field_script_op_21", "field_script_op_22", "field_script_op_23",
    "field_script_op_24", "field_script_op_25", "field_script_op_26", "field_script_op_27",
    "field_script_op_28", "field_script_op_29", "field_script_op_2a", "field_script_op_2b",
    "field_script_op_2c", "field_script_op_2d", "field_script_op_2e", "field_script_op_2f",
    "field_script_op_30", "field_script_op_31", "field_script_open_text_window", "field_script_show_text",
    "field_script_op_34", "field_script_op_35", "field_script_op_36", "field_script_op_37",
    "field_script_op_38", "field_script_op_39", "field_script_op_3a", "field_script_op_3b",
    "field_script_op_3c", "field_script_op_3d", "field_script_op_3e", "field_script_op_3f"};
const char* const k_pair_ops[32] = {
    "field_script_set_variable", "field_script_op_41", "field_script_op_42", "field_script_op_43",
    "field_script_misc_command", "field_script_op_45", "field_script_op_46", "field_script_op_47",
    "field_script_op_48", "field_script_op_49", "field_script_start_actor_script", "field_script_op_4b",
    "field_script_op_4c", "field_script_op_4d", "field_script_start_animation", "field_script_op_4f",
    "field_script_op_50", "field_script_op_51", "field_script_op_52", "field_script_op_53",
    "field_script_op_54", "field_script_op_55", "field_script_op_56", "field_script_op_57",
    "field_script_play_sound", "field_script_op_59", "field_script_op_5a", "field_script_op_5b",
    "field_script_op_5c", "field_script_op_5d", "field_script_op_5e", "field_script_op_5f"};
const char* const k_ext_ops[16] = {
    "field_script_op_80", "field_script_op_81", "field_script_op_82", "field_script_op_83",
    "field_script_op_84", "field_script_op_85", "field_script_op_86", "field_script_op_87",
    "field_script_op_88", "field_script_op_89", "field_script_op_8a", "field_script_op_8b",
    "field_script_op_8c", "field_script_op_8d", "field_script_op_8e", "field_script_op_8f"};
const char* const k_commands[17] = {
    "field_command_clear_params", "field_command_actor_status", "field_command_script_party",
    "field_command_end_interaction", "field_command_set_fade", "field_command_test_area",
    "field_command_read_nibble_table", "field_command_get_part_position", "field_command_items",
    "field_command_query_records", "field_command_scroll_camera", "field_command_award_land_artifacts",
    "field_command_set_actor_position", "field_command_set_render_state", "field_command_script_pad_party",
    "field_command_spawn_monster", "field_command_get_actor_position"};
const char* const k_calc_ops[12] = {
    "field_script_calc_add", "field_script_calc_sub", "field_script_calc_mul", "field_script_calc_div",
    "field_script_calc_mod", "field_script_calc_and", "field_script_calc_or", "field_script_calc_xor",
    "field_script_calc_random", "field_script_calc_max", "field_script_calc_min", "field_script_calc_nop"};

// Bit widths of the script variable classes: flags in the saved words of class 0 (0x0fe2 and its
// neighbours), bytes in class 2 (the party slots at 0x2f00), nibbles in class 4 (the element levels
// at 0x4300), bytes in class 5 (the event argument at 0xd000) and whole words in class 7 (the
// result variable 0x7100).
constexpr std::uint8_t k_var_widths[8] = {1, 2, 8, 16, 4, 8, 16, 32};
// Per direction (0 right, counter-clockwise in eighths of a turn) the step of one party place behind
// the leader, in 24.8 units, and the animation that faces that way (the demo's sprites have one).
constexpr std::int16_t k_direction_offsets[8][2] = {{-4096, 0}, {-2896, 2896}, {0, 4096}, {2896, 2896},
                                                     {4096, 0},  {2896, -2896}, {0, -4096}, {-2896, -2896}};
// Text window slots of every layout: x, y, width and height on the 320 x 224 screen.
constexpr std::int16_t k_window_slots[4][4] = {{24, 148, 272, 56}, {24, 20, 272, 56}, {24, 84, 272, 56},
                                               {24, 148, 272, 56}};

void put_table(TestUnitImage& image, const char* global, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        image.put32(global, static_cast<std::uint32_t>(4 * i), test_unit_function(*image.unit, names[i]));
}

template <typename Image>
Bytes with_id(Image& image, std::uint32_t id) {
    std::memcpy(image.bytes.data(), &id, sizeof id);
    return image.bytes;
}


constexpr std::size_t k_glyph_bytes = 24;
constexpr std::size_t k_width_table = 0x1500;
constexpr std::size_t k_font_bytes = 0x2000;
constexpr int k_first_code = 0x20;
constexpr int k_wide_digits = 0x500;
constexpr std::uint16_t k_sjis_zero = 0x824F;
constexpr int k_glyph_top = 2;

// The resident executable: a 2,048-byte header, then the image loaded at this address.
constexpr std::uint32_t k_resident_load = 0x80010000;
constexpr std::size_t k_exe_header = 2048;
constexpr int k_angles = 4096;
constexpr double k_one = 4096.0;

bool put_s16(Bytes& exe, std::uint32_t address, double value) {
    const std::size_t at = k_exe_header + (address - k_resident_load);
    if (at + 2 > exe.size()) return false;
    const auto v = static_cast<std::int16_t>(std::lround(value));
    std::memcpy(exe.data() + at, &v, 2);
    return true;
}

}  // namespace

bool put_resident_geometry_tables(std::vector<std::uint8_t>& exe, bool japanese) {
    const SovResidentGeometryTables& tables = sov_resident_geometry_tables[japanese ? 1 : 0];
    const double pi = std::acos(-1.0);
    for (int i = 0; i < k_angles; ++i) {
        const double angle = 2.0 * pi * i / k_angles;
        const auto at = tables.sine_cosine + 4u * static_cast<std::uint32_t>(i);
        if (!put_s16(exe, at, k_one * std::sin(angle)) || !put_s16(exe, at + 2, k_one * std::cos(angle))) return false;
    }
    // A squared length normalised to an index from 64 to 255 (its top two bits at bits 6 and 7)
    // scales a vector by 32768 / sqrt(index), shifted back by half the normalising shift.
    for (int index = 64; index < 256; ++index)
        if (!put_s16(exe, tables.normal + 2u * static_cast<std::uint32_t>(index), 32768.0 / std::sqrt(index)))
            return false;
    return true;
}

std::vector<std::uint8_t> field_font(bool japanese) {
    Bytes font(k_font_bytes, 0);
    const auto put_row = [&font](std::size_t glyph_at, int r, std::uint16_t row) {
        font[glyph_at + 2 * static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(row);
        font[glyph_at + 2 * static_cast<std::size_t>(r) + 1] = static_cast<std::uint8_t>(row >> 8);
    };
    const auto glyph_at = [](int code) { return static_cast<std::size_t>(code - k_first_code) * k_glyph_bytes; };
    if (!japanese) {
        // Widths: a space of 4, a 5-dot glyph and its gap 6; codes without a glyph stay blank at 6.
        for (int code = k_first_code; code < 0x80; ++code) font[k_width_table + static_cast<std::size_t>(code - k_first_code)] = 6;
        font[k_width_table] = 4;
    }
    for (int code = k_first_code; code < 0x80; ++code) {
        const std::uint8_t* rows = demo_disc::dot_glyph(static_cast<char>(code));
        if (rows == nullptr) continue;
        // Bit 15 is the leftmost pixel of a row.
        for (int r = 0; r < 7; ++r) put_row(glyph_at(code), k_glyph_top + r, static_cast<std::uint16_t>(rows[r] << 11));
    }
    if (japanese) {
        // The Japanese disc reads the two-byte glyphs' bitmaps where the other disc keeps its
        // widths and expansions: its typesetter has neither.
        const std::vector<std::uint16_t> glyphs = japanese_glyphs();
        for (std::size_t n = 0; n < glyphs.size(); ++n) {
            const std::size_t at = glyph_at(k_first_japanese_glyph + static_cast<int>(n));
            if (font.size() < at + k_glyph_bytes) font.resize(at + k_glyph_bytes, 0);
            const std::array<std::uint16_t, 12> rows = demo_japanese::kanji_rom_glyph(glyphs[n]);
            for (int r = 0; r < 12; ++r) put_row(at, r, rows[static_cast<std::size_t>(r)]);
        }
        // Its numbers are written in wide digits, the two-byte codes 0x500 to 0x509.
        for (int d = 0; d < 10; ++d) {
            const std::size_t at = glyph_at(k_wide_digits + d);
            if (font.size() < at + k_glyph_bytes) font.resize(at + k_glyph_bytes, 0);
            const std::array<std::uint16_t, 12> rows = demo_japanese::kanji_rom_glyph(static_cast<std::uint16_t>(k_sjis_zero + d));
            for (int r = 0; r < 12; ++r) put_row(at, r, rows[static_cast<std::size_t>(r)]);
        }
    }
    return font;
}

std::vector<std::uint8_t> panel_frame_picture(void) {
    // A 4-bit picture of 256 x 64 pixels: a light border one pixel wide around each 16 x 16 cell on
    // a dark blue ground, with its 16-colour palette.
    constexpr int words = 64, rows = 64;
    Bytes tim;
    title_test::put32(tim, 0x10);
    title_test::put32(tim, 0x08);
    std::vector<std::uint16_t> palette(16, 0);
    palette[1] = 0x8000 | 6 << 10 | 2 << 5 | 2;
    palette[2] = 0x8000 | 28 << 10 | 26 << 5 | 24;
    title_test::put_tim_block(tim, 0, 0, 16, palette);
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < rows; ++y)
        for (int w = 0; w < words; ++w) {
            std::uint16_t word = 0;
            for (int n = 0; n < 4; ++n) {
                const int x = 4 * w + n;
                const bool edge = x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15;
                word = static_cast<std::uint16_t>(word | (edge ? 2 : 1) << (4 * n));
            }
            pixels.push_back(word);
        }
    title_test::put_tim_block(tim, 0, 0, words, pixels);
    return tim;
}

// A 15-bit colour from its red, green and blue (0-31), drawn opaque.
constexpr std::uint16_t ink(int r, int g, int b) { return static_cast<std::uint16_t>(0x8000 | b << 10 | g << 5 | r); }

// The window picture's pixel at (u, v - 224): the frame's pieces lie where the text windows cut
// them (the corners and edges in the lower half from u 0, the sides and the fill all the way down
// from u 160), each with the light rim on the side it makes of a window's outline, so that a window
// of any size has its rim all round and none inside. The prompt's frames (from u 240) keep their bar.
namespace {
int window_pixel(int u, int y) {
    constexpr int k_ground = 1, k_rim = 2;
    if (u >= 240) return u == 255 || y == 0 || y == 31 ? k_rim : k_ground;
    if (y >= 16 && u < 80) {
        const int piece_x = u < 8 ? 0 : u < 72 ? 1 : 2;  // left corner, edge, right corner
        const bool top = y < 24;
        const bool rim = (top ? y == 16 : y == 31) || (piece_x == 0 && u == 0) || (piece_x == 2 && u == 79);
        return rim ? k_rim : k_ground;
    }
    if (u == 224) return k_rim;  // the left side's outer column
    if (u == 239) return k_rim;  // the right side's
    return k_ground;
}
}  // namespace

std::vector<std::uint8_t> window_textures(void) {
    // Four 16-colour palettes (text, window, prompt, highlighted text), then the 4-bit window
    // picture of 256 x 32 pixels (`window_pixel`). Sprite text of colour c draws with entries
    // 2 + 2c (ink) and 3 + 2c (shadow) of the text palettes:
    // colours 1 to 5 are white, blue, grey, cream and a dim grey, and 6 on is green. Colour 4 is the
    // screens' normal text and 5 their dim one (what is not chosen or cannot be afforded).
    const std::uint16_t shadow = ink(2, 2, 4);
    const std::uint16_t dim = ink(14, 14, 15);
    const std::uint16_t palettes[4][16] = {
        {0, 0xFFFF, 0xDEF7, 0xBDEF, 0x9CE7, 0x8000, ink(16, 24, 31), shadow, ink(20, 20, 20), shadow, ink(30, 29, 22),
         shadow, dim, shadow, ink(16, 31, 16), ink(2, 4, 2)},
        {0, 0x8000 | 12 << 10 | 4 << 5 | 3, 0x8000 | 28 << 10 | 24 << 5 | 22},
        {0, 0x8000 | 4 << 10 | 28 << 5 | 31, 0x8000 | 2 << 10 | 16 << 5 | 20},
        {0, 0x8000 | 8 << 10 | 30 << 5 | 31, 0x8000 | 6 << 10 | 20 << 5 | 24, 0x8000, ink(31, 31, 31), shadow,
         ink(16, 24, 31), shadow, ink(20, 20, 20), shadow, ink(30, 29, 22), shadow, dim, shadow, ink(16, 31, 16),
         ink(2, 4, 2)}};
    Bytes out(sizeof palettes);
    std::memcpy(out.data(), palettes, sizeof palettes);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; x += 2) out.push_back(static_cast<std::uint8_t>(window_pixel(x, y) | window_pixel(x + 1, y) << 4));
    return out;
}

std::vector<std::uint8_t> portrait_sheet(void) {
    // Word 0 the count, word n + 1 the offset of portrait n: a 16-colour palette, then 48 rows of
    // 24 bytes of 4-bit pixels; each portrait a plain face in its own colour.
    constexpr int count = 24, rows = 48, row_bytes = 24;
    constexpr std::size_t portrait_bytes = 32 + rows * row_bytes;
    Bytes sheet(4 * (count + 1), 0);
    std::memcpy(sheet.data(), &count, 4);
    for (int n = 0; n < count; ++n) {
        const auto at = static_cast<std::uint32_t>(sheet.size());
        std::memcpy(sheet.data() + 4 * (n + 1), &at, 4);
        Bytes portrait(portrait_bytes, 0);
        const std::uint16_t colours[4] = {0, 0x8000 | 4 << 10 | 4 << 5 | 4,
                                          static_cast<std::uint16_t>(0x8000 | (8 + n % 8) << 10 | 20 << 5 | 26),
                                          0x8000 | 26 << 10 | 26 << 5 | 30};
        std::memcpy(portrait.data(), colours, sizeof colours);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 2 * row_bytes; ++x) {
                const int dx = x - row_bytes, dy = y - rows / 2;
                int index = dx * dx + dy * dy < 18 * 18 ? 2 : 0;
                if (index != 0 && dx * dx + dy * dy > 16 * 16) index = 1;
                if (index != 0 && (dy == -4) && (dx == -6 || dx == 6)) index = 1;
                if (index != 0 && dy == 8 && dx > -6 && dx < 6) index = 3;
                portrait[32 + static_cast<std::size_t>(y * row_bytes + x / 2)] |= static_cast<std::uint8_t>(index << (4 * (x % 2)));
            }
        sheet.insert(sheet.end(), portrait.begin(), portrait.end());
    }
    return sheet;
}

std::vector<std::uint8_t> party_script_page(void) {
    // Word 0: the action records (a count of none); words 1 and 2 bound an empty page.
    const std::uint32_t words[4] = {12, 16, 16, 0};
    Bytes page(sizeof words);
    std::memcpy(page.data(), words, sizeof words);
    return page;
}

std::vector<std::uint8_t> field_image(bool japanese) {
    TestUnitImage image(sov_unit_field);
    demo_disc::put_demo_card_names(image, japanese);
    demo_disc::put_demo_field_texts(image);
    demo_disc::put_demo_battle_tables(image);
    demo_disc::put_demo_town_tables(image);
    demo_disc::put_demo_menu_frame(image);
    put_table(image, "g_field_script_op_table", k_fixed_ops, 64);
    put_table(image, "g_field_script_pair_op_table", k_pair_ops, 32);
    put_table(image, "g_field_script_ext_op_table", k_ext_ops, 16);
    put_table(image, "g_field_script_commands", k_commands, 17);
    put_table(image, "g_field_script_calc_ops", k_calc_ops, 12);
    std::memcpy(image.at("g_field_script_var_widths"), k_var_widths, sizeof k_var_widths);
    for (std::uint32_t d = 0; d < 8; ++d) {
        image.put16("g_field_direction_offsets", 4 * d, static_cast<std::uint16_t>(k_direction_offsets[d][0]));
        image.put16("g_field_direction_offsets", 4 * d + 2, static_cast<std::uint16_t>(k_direction_offsets[d][1]));
        image.put32("g_field_direction_animation_modes", 4 * d, 0);
    }
    for (std::uint32_t layout = 0; layout < 16; ++layout)
        for (std::uint32_t slot = 0; slot < 4; ++slot)
            for (std::uint32_t k = 0; k < 4; ++k)
                image.put16("g_field_text_window_layouts", 32 * layout + 8 * slot + 2 * k,
                            static_cast<std::uint16_t>(k_window_slots[slot][k]));
    return with_id(image, k_field_id);
}

std::vector<std::uint8_t> gname_image(void) { return demo_disc::demo_gname_image(); }

}  // namespace demo_field
