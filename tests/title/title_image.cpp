#include "title/title_image.h"

#include <cstring>

extern const SovUnit sov_unit_title;

namespace title_test {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void put_tim_block(std::vector<std::uint8_t>& out, int x, int y, int w, const std::vector<std::uint16_t>& words) {
    const int h = static_cast<int>(words.size()) / w;
    put32(out, static_cast<std::uint32_t>(12 + 2 * w * h));
    put16(out, static_cast<std::uint16_t>(x));
    put16(out, static_cast<std::uint16_t>(y));
    put16(out, static_cast<std::uint16_t>(w));
    put16(out, static_cast<std::uint16_t>(h));
    for (int i = 0; i < w * h; ++i) put16(out, words[static_cast<std::size_t>(i)]);
}

namespace {

// A TIM block of words counting up from `seed`.
void tim_block(std::vector<std::uint8_t>& out, int x, int y, int w, int h, std::uint16_t seed) {
    std::vector<std::uint16_t> words(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint16_t>(seed + i);
    put_tim_block(out, x, y, w, words);
}

}  // namespace

TestUnitImage title_image(void) {
    TestUnitImage image(sov_unit_title);
    // The picture block: A (4-bit, with a palette) at 16, B (16-bit) behind it.
    std::vector<std::uint8_t> a;
    put32(a, 0x10);
    put32(a, 0x08);
    tim_block(a, 0, 480, 16, 1, 0x0100);
    tim_block(a, 320, 0, 8, 4, 0x0200);
    std::vector<std::uint8_t> b;
    put32(b, 0x10);
    put32(b, 0x02);
    tim_block(b, 320, 256, 4, 2, 0x7C00);
    image.put32("g_title_menu_tim_table", 4, 16);
    image.put32("g_title_menu_tim_table", 8, static_cast<std::uint32_t>(16 + a.size()));
    std::memcpy(image.at("g_title_menu_tim_table", 16), a.data(), a.size());
    std::memcpy(image.at("g_title_menu_tim_table", static_cast<std::uint32_t>(16 + a.size())), b.data(), b.size());
    for (int i = 0; i < 4; ++i) image.put8("g_cursor_blink_u_offsets", static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(128 + 16 * i));

    // Every texture slot holds picture A at its own place.
    for (std::uint32_t i = 0; i < 11; ++i) {
        image.put16("g_save_layout_tex_table", 16 * i, static_cast<std::uint16_t>(512 + 64 * (i % 4)));
        image.put16("g_save_layout_tex_table", 16 * i + 2, static_cast<std::uint16_t>(i < 4 ? 0 : 256));
        image.put16("g_save_layout_tex_table", 16 * i + 4, 0);
        image.put16("g_save_layout_tex_table", 16 * i + 6, static_cast<std::uint16_t>(490 + i));
        image.put32("g_save_layout_tex_table", 16 * i + 8, image.address("g_title_menu_tim_table", 16));
    }
    // Layout parts: {flags, type, slot, x, y, tile_x, tile_y, u0, v0, width, height}.
    struct Part {
        int index, flags, type, slot, x, y, tile_x, tile_y, u0, v0, width, height;
    };
    const Part parts[] = {
        {0, 1, 1, 0, 0, 8, 0, 0, 16, 0, 200, 24},     // page caption: two pieces, follows the slide
        {1, 0, 1, 4, 60, 200, 0, 0, 0, 64, 64, 16},   // fixed strip, slot on the lower VRAM half
        {2, 3, 1, 1, 180, 64, 0, 0, 0, 0, 96, 32},    // hero 0's list halves
        {3, 3, 1, 1, 180, 96, 0, 0, 0, 32, 96, 32},
        {6, 0, 2, 0, 0, 64, 170, 64, 0, 0, 120, 16},  // hero 0's bar
        {9, 3, 1, 1, -140, 64, 0, 0, 0, 0, 96, 32},   // hero 1's list halves
        {13, 0, 2, 0, 0, 64, -150, 64, 0, 0, 120, 16},
        {16, 2, 3, 2, 100, 40, 0, 0, 0, 0, 0, 0},     // mirrored weapon picture
        {17, 0, 4, 3, -60, 40, 0, 0, 0, 0, 0, 0},     // weapon picture sprite
        {18, 1, 1, 0, 40, 180, 0, 0, 0, 96, 80, 16},  // hero 0 highlighted
        {19, 1, 0, 0, 200, 180, 0, 0, 80, 96, 80, 16},
    };
    for (const Part& p : parts) {
        const auto o = static_cast<std::uint32_t>(24 * p.index);
        image.put8("g_save_layout_table", o, static_cast<std::uint8_t>(p.flags));
        image.put8("g_save_layout_table", o + 1, static_cast<std::uint8_t>(p.type));
        image.put8("g_save_layout_table", o + 2, static_cast<std::uint8_t>(p.slot));
        const int halves[] = {p.x, p.y, p.tile_x, p.tile_y, p.u0, p.v0, p.width, p.height};
        for (std::uint32_t h = 0; h < 8; ++h)
            image.put16("g_save_layout_table", o + 4 + 2 * h, static_cast<std::uint16_t>(halves[h]));
    }
    for (std::uint32_t r = 0; r < 12; ++r) {
        const std::uint8_t rect[6] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(2 * r), 2, 3, 1, 1};
        std::memcpy(image.at("g_save_slot_panel_uv_table", 6 * r), rect, 6);
        std::memcpy(image.at("g_save_slot_sprite_uv_table", 6 * r), rect, 6);
    }
    // Templates: heroes named A and B with type bits set that the confirm replaces; weapon k's
    // first byte k + 1; the new game's technique words 0x100 + j, script word 127 = 0x40.
    image.put8("g_hero_template_type_0", 0, 'A');
    image.put8("g_hero_template_type_0", 24, 0x85);
    image.put8("g_hero_template_type_1", 0, 'B');
    image.put8("g_hero_template_type_1", 24, 0x86);
    for (std::uint32_t k = 0; k < 11; ++k) image.put8("g_starting_weapon_records", 64 * k, static_cast<std::uint8_t>(k + 1));
    for (std::uint32_t j = 0; j < 11; ++j) image.put32("g_new_game_template", 52 + 4 * j, 0x100 + j);
    image.put32("g_new_game_template", 228 + 4 * 127, 0x40);
    image.put32("g_new_game_template", 212, 0x5555AAAAu);
    image.put32("g_new_game_template", 12896, 0xC0FFEE01u);
    image.put32("g_new_game_template", 12900, 0xC0FFEE02u);
    image.put32("g_new_game_template", 12904, 0xBADBADu);
    return image;
}

}  // namespace title_test
