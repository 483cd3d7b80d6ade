#include "demodisc/demo_ring_menu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "demodisc/demo_canvas.h"
#include "demodisc/demo_files.h"

namespace demo_disc {

namespace {

constexpr int k_first_sheet = 3048;
constexpr int k_sheet_width = 256;  // eight icons a row
constexpr int k_palettes = 16;
// The description word lies over palette 15's first two colours, which no icon of a sheet of
// fewer than sixteen uses.
constexpr std::size_t k_description_at = 500;

// Icon colours by icon: the face, its rim, its light edge and the letter.
constexpr std::uint16_t k_faces[8] = {rgb15(26, 20, 6), rgb15(8, 20, 28), rgb15(10, 24, 10), rgb15(26, 10, 10),
                                      rgb15(20, 12, 26), rgb15(22, 22, 22), rgb15(28, 14, 22), rgb15(8, 24, 22)};

std::uint16_t darker(std::uint16_t c) {
    return rgb15((c & 31) / 3, (c >> 5 & 31) / 3, (c >> 10 & 31) / 3);
}
std::uint16_t lighter(std::uint16_t c) {
    const auto up = [](int v) { return v + (31 - v) / 2; };
    return rgb15(up(c & 31), up(c >> 5 & 31), up(c >> 10 & 31));
}

}  // namespace

int demo_ring_icon_count(int menu) { return menu == 0 ? 5 : menu == 1 ? 4 : 3 + menu % 5; }
int demo_ring_radius(int menu) { return menu == 1 ? 56 : 64; }

std::vector<std::uint8_t> demo_ring_sheet(int menu) {
    const int count = demo_ring_icon_count(menu);
    const int size = k_demo_ring_icon_size;
    Canvas c(k_sheet_width, size * ((count + 7) / 8), 4);
    std::vector<std::uint16_t> palette(16 * k_palettes, 0);
    for (int n = 0; n < count; ++n) {
        const int x = size * (n % 8), y = size * (n / 8);
        const std::uint16_t face = k_faces[(n + 3 * menu) % 8];
        std::uint16_t* p = &palette[static_cast<std::size_t>(16 * n)];
        p[1] = darker(face), p[2] = face, p[3] = lighter(face), p[4] = rgb15(31, 31, 31);
        c.disc(x + size / 2, y + size / 2, 15, 1);
        c.disc(x + size / 2, y + size / 2, 13, 2);
        c.disc(x + size / 2 - 4, y + size / 2 - 5, 4, 3);
        // A letter for the icon: menu 0 A to E, menu 1 F to I and so on.
        const std::string letter(1, static_cast<char>('A' + (menu * 5 + n) % 26));
        c.text(x + (size - Canvas::text_width(letter, 2)) / 2, y + 9, letter, 4, 2);
    }
    std::vector<std::uint8_t> sheet = canvas_tim(c, opaque(palette), 16, 320, 0, 0, 498);
    const std::uint32_t word = static_cast<std::uint32_t>(size / 8) | static_cast<std::uint32_t>(size / 8) << 5 |
                               static_cast<std::uint32_t>(count) << 10 |
                               static_cast<std::uint32_t>(demo_ring_radius(menu) / 8) << 16;
    std::memcpy(sheet.data() + k_description_at, &word, sizeof word);
    return sheet;
}

std::vector<std::uint8_t> demo_ring_talk(std::vector<std::uint8_t> first_talk, std::vector<std::uint8_t> greeting) {
    constexpr std::uint8_t k_jump_on_variable = 0x0E, k_set_variable = 0x40, k_reference_and_byte = 0x01;
    constexpr std::uint8_t k_open_ring = 0x28, k_wait_ring = 0x29, k_misc = 0x44, k_return = 0x00;
    // The ring's operands as bytes (menu, excluded icons, cancel position; 255 none), at the
    // screen's centre (position mode 0).
    constexpr std::uint8_t k_byte_operands_at_centre = 0x54, k_no_cancel = 255;
    constexpr std::uint8_t k_misc_byte_operands = 0x00, k_misc_allow_drops = 50;
    const auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v); };
    const auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
    first_talk.pop_back();  // its return: the flag is set first
    for (std::uint8_t b : {k_set_variable, k_reference_and_byte, lo(k_demo_villager_met), hi(k_demo_villager_met),
                           std::uint8_t{1}, k_return})
        first_talk.push_back(b);
    // A jump table on the flag; each entry is a displacement from itself.
    constexpr std::uint16_t k_first_at = 7;
    const auto rings_at = static_cast<std::uint16_t>(k_first_at + first_talk.size());
    std::vector<std::uint8_t> out = {k_jump_on_variable, lo(k_demo_villager_met), hi(k_demo_villager_met),
                                     lo(k_first_at - 3), hi(k_first_at - 3), lo(rings_at - 5), hi(rings_at - 5)};
    out.insert(out.end(), first_talk.begin(), first_talk.end());
    greeting.pop_back();
    out.insert(out.end(), greeting.begin(), greeting.end());
    for (std::uint8_t menu = 0; menu < 2; ++menu)
        for (std::uint8_t b : {k_open_ring, k_byte_operands_at_centre, menu, std::uint8_t{0}, k_no_cancel, k_wait_ring})
            out.push_back(b);
    for (std::uint8_t b : {k_misc, k_misc_byte_operands, k_misc_allow_drops, std::uint8_t{1}, k_return}) out.push_back(b);
    return out;
}

bool write_demo_ring_sheets(const std::filesystem::path& disc_root) {
    for (int menu = 0; menu < k_demo_ring_menus; ++menu) {
        char path[64];
        std::snprintf(path, sizeof path, "ANA/RINGDATA/OB%04d.DAT", k_first_sheet + menu);
        if (!write_disc_file(disc_root, path, demo_ring_sheet(menu))) return false;
    }
    return true;
}

}  // namespace demo_disc
