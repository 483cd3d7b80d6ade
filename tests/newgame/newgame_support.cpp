/*
 * Builds the byte images that the name entry and home-land selection tests run on, and reads
 * results back out of what the fakes recorded. The two image builders start from a unit's own
 * image and write small numbered records over its named tables, with texts packed by the table
 * helper and pictures taken from the TIM builder. The remaining functions work on recordings: one
 * picks sound ids out of the shared event list, another checks the drawing-area packets in a
 * frame's words. One field state, held here, is shared by fakes and tests, so it carries over from
 * run to run until it is reassigned.
 */
#include "newgame_support.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "overlays/gname/gname_screen.h"
#include "title_test_support.h"

extern const SovUnit sov_unit_gname;
extern const SovUnit sov_unit_wsel;

namespace newgame_test {

namespace {

using title_test::put16;
using title_test::put32;

// The input fake advances its frame count and the drawing fake appends to its areas; assigning a
// fresh Field clears both along with the pad and quit callbacks.
Field s_field;

// A text table: u16 offsets from the table's start, then the texts.
std::vector<std::uint8_t> text_table(const std::vector<std::string>& texts) {
    std::vector<std::uint8_t> table;
    std::vector<std::uint8_t> strings;
    // The offsets count from the table's start, so they include the offset list itself: for "P0"
    // and "P1" the list takes 4 bytes and the offsets are 4 and 7.
    const std::size_t head = 2 * texts.size();
    for (const std::string& t : texts) {
        put16(table, static_cast<std::uint16_t>(head + strings.size()));
        strings.insert(strings.end(), t.begin(), t.end());
        strings.push_back(0);
    }
    table.insert(table.end(), strings.begin(), strings.end());
    return table;
}

}  // namespace

Field& field(void) { return s_field; }

std::vector<int> sounds(void) {
    std::vector<int> ids;
    for (const std::string& e : title_test::world().events) {
        if (e.rfind("sound ", 0) == 0) ids.push_back(std::atoi(e.c_str() + 6));
        // Effect data events carry four bytes of data instead of an id, so they are left out. In
        // both branches atoi stops at the first non-digit, so "sound 5 off-centre" gives 5.
        if (e.rfind("effect ", 0) == 0 && e.rfind("effect data", 0) != 0) ids.push_back(std::atoi(e.c_str() + 7));
    }
    return ids;
}

std::vector<std::uint8_t> test_tim(std::uint32_t flags) {
    std::vector<std::uint8_t> tim;
    put32(tim, 0x10);
    put32(tim, flags);
    // Bit 3 of the flags says that a palette block comes before the image block.
    if ((flags & 8) != 0) {
        // A block's length counts its own 12-byte header: 524 here for 256 colours, 28 for the
        // image below.
        put32(tim, 12 + 2 * 256);
        put16(tim, 0);
        put16(tim, 0);
        put16(tim, 16);
        put16(tim, 16);
        for (int i = 0; i < 256; ++i) put16(tim, static_cast<std::uint16_t>(i));
    }
    put32(tim, 12 + 2 * 8);
    put16(tim, 0);
    put16(tim, 0);
    // A TIM's width is in 16-bit units, so 4 means 16 pixels at 4 bits per pixel and 8 pixels at 8
    // bits.
    put16(tim, 4);
    put16(tim, 2);
    for (int i = 0; i < 8; ++i) put16(tim, static_cast<std::uint16_t>(0x1111 * (i + 1)));
    return tim;
}

std::vector<std::uint8_t> effect_bank(std::uint32_t table_length, std::size_t file_size) {
    std::vector<std::uint8_t> file(file_size, 0x5A);
    const auto put = [&file](std::size_t at, std::uint32_t v) {
        if (file.size() < at + 4) file.resize(at + 4);
        std::memcpy(file.data() + at, &v, 4);
    };
    // The word at 4 points to the section at 16. Effect 0's offset, 12, counts from that section,
    // which puts its data at byte 28. The table length is written as given, so it may disagree
    // with the file size. The final copy does not grow the file, so file_size must be at least 32.
    put(4, 16);
    put(16, 2);
    put(20, 12);
    put(24, table_length);
    std::memcpy(file.data() + 28, "EFX0", 4);
    return file;
}

TestUnitImage gname_image(void) {
    TestUnitImage image(sov_unit_gname);
    for (std::uint32_t g = 0; g < 39; ++g) {
        const std::uint8_t r[4] = {static_cast<std::uint8_t>(4 * g), static_cast<std::uint8_t>(g), 8, 8};
        std::memcpy(image.at("g_glyph_table", 8 * g), r, 4);
        image.put32("g_glyph_table", 8 * g + 4, g % 16);
    }
    // Record r: x 40 + 20r, help line 13 + r, y 20 + r, glyph 4 + r.
    for (std::uint32_t r = 0; r < 13; ++r) {
        image.put16("g_tab_cursor_pos", 4 * r, static_cast<std::uint16_t>((40 + 20 * r) | (13 + r) << 9));
        image.put8("g_tab_cursor_pos", 4 * r + 2, static_cast<std::uint8_t>(20 + r));
        image.put8("g_tab_cursor_pos", 4 * r + 3, static_cast<std::uint8_t>(4 + r));
    }
    // Text indices matter from here on: 12 is "GRID", 13 to 25 the help lines, 40 to 192 the cells
    // of three panels, 193 to 197 the categories and 198 to 203 the kanji. The padding keeps the
    // cells starting at 40, and the offsets written below must follow any change.
    std::vector<std::string> panel = {"P0", "P1", "P2", "P3"};
    while (panel.size() < 12) panel.push_back("-");
    panel.push_back("GRID");
    for (int r = 0; r < 13; ++r) panel.push_back("H" + std::to_string(r));
    while (panel.size() < 40) panel.push_back("-");
    const int cells[3] = {43, 50, 60};
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < cells[p]; ++k) panel.push_back(std::string(1, static_cast<char>('A' + k % 26)));
    panel[41] = "\x19\x41";
    // Panel 3: five kanji categories "K0" to "K4"; 0, 2 and 4 have kanji (3, 2 and 1 of them).
    for (int c = 0; c < 5; ++c) panel.push_back("K" + std::to_string(c));
    for (int k = 0; k < 6; ++k) panel.push_back(std::string{'\x19', static_cast<char>(0x60 + k)});
    const std::uint32_t offsets[5] = {40, 83, 133, 193, 198};
    for (std::uint32_t i = 0; i < 5; ++i) image.put32("g_panel_char_offsets", 4 * i, offsets[i]);
    // An entry is the text index of the category's first kanji, or 0xFF for an empty category:
    // category 0 holds 198 to 200, category 2 holds 201 and 202, category 4 holds 203. The 204
    // written next is one past the last kanji.
    for (std::uint32_t c = 0; c < sizeof g_kanji_cat_entries / 4; ++c)
        image.put32("g_kanji_cat_entries", 4 * c, c == 0 ? 198 : c == 2 ? 201 : c == 4 ? 203 : 0xFF);
    image.put32("g_kanji_entry_offsets", 0, 204);

    std::vector<std::string> history;
    for (int i = 0; i < 128; ++i) history.push_back("H" + std::to_string(i));
    history[5] = std::string(30, 'L');
    for (int i = 0; i < 128; ++i) history.push_back("-e" + std::to_string(i));
    std::vector<std::string> random;
    for (int i = 0; i < 256; ++i) random.push_back("R" + std::to_string(i));
    std::string wide;
    for (int i = 0; i < 20; ++i) wide += "\x1a\x42";
    // The single-byte X puts the two-byte glyphs at odd positions, so cutting this text after an
    // even number of bytes splits a glyph.
    random[7] = "X" + wide;

    const std::vector<std::uint8_t> tables[3] = {text_table(panel), text_table(history), text_table(random)};
    // Offsets from g_panel_data_base, spaced so that no table runs into the next: the panel table
    // ends below 0x400 and the history table below 0x1800.
    const std::uint32_t at[3] = {0x20, 0x1000, 0x2000};
    image.put32("g_panel_data_base", 0, 4);
    image.put32("g_panel_data_base", 4, at[0]);
    image.put32("g_panel_data_base", 12, at[1]);
    image.put32("g_panel_data_base", 16, at[2]);
    for (int t = 0; t < 3; ++t) std::memcpy(image.at("g_panel_data_base", at[t]), tables[t].data(), tables[t].size());

    const std::vector<std::uint8_t> tim = test_tim(0x08);
    std::memcpy(image.at("g_name_entry_tim"), tim.data(), tim.size());
    for (std::uint32_t i = 0; i < 20; ++i) {
        image.put32("g_layout_sprite_sequence", 8 * i, i);
        image.put32("g_layout_sprite_sequence", 8 * i + 4, (8 * i) << 16 | (16 * i));
    }
    for (std::uint32_t s = 0; 4 * s + 4 <= sizeof g_glyph_append_anim_frames; ++s) {
        // Every third slot has 0 as its third byte: slot 4 is 4, 8, 25, 3 and slot 5 is 5, 10, 0,
        // 3.
        const std::uint8_t slot[4] = {static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(2 * s),
                                      static_cast<std::uint8_t>(s % 3 == 2 ? 0 : 21 + s % 10), 3};
        std::memcpy(image.at("g_glyph_append_anim_frames", 4 * s), slot, 4);
    }
    return image;
}

TestUnitImage wsel_image(void) {
    TestUnitImage image(sov_unit_wsel);
    const char* pictures[8] = {"g_wsel_land_map_tim",      "g_wsel_world_map_tim",    "g_wsel_cursor_tim",
                               "g_wsel_world_overlay_tim", "g_wsel_hero_tim_default", "g_wsel_hero_tim_alternate",
                               "g_wsel_hero_shadow_tim",   "g_wsel_prompt_tim"};
    const std::vector<std::uint8_t> tim = test_tim(0x09);
    for (const char* p : pictures) std::memcpy(image.at(p), tim.data(), tim.size());
    // Sprite k: 8-bit, page (320 + 64k, 0 or 256), palette row 480 + k, 40 + 100k wide (the land map
    // 336 by 320, so it takes several pieces), at (8k, 4k).
    for (std::uint32_t k = 0; k < 8; ++k) {
        const std::uint32_t o = 24 * k;
        image.put8("g_wsel_sprites", o, 1);
        image.put8("g_wsel_sprites", o + 3, 0x80);
        // Ten halfwords fill bytes 4 to 23 of the 24-byte record. Sprite 5 gets page (384, 256),
        // palette row 485, position (40, 20) and size 90 by 32.
        const std::uint16_t words[10] = {static_cast<std::uint16_t>(320 + 64 * (k % 4)),
                                         static_cast<std::uint16_t>(k < 4 ? 0 : 256),
                                         0,
                                         static_cast<std::uint16_t>(480 + k),
                                         static_cast<std::uint16_t>(8 * k),
                                         static_cast<std::uint16_t>(4 * k),
                                         static_cast<std::uint16_t>(k == 0 ? 336 : 40 + 10 * k),
                                         static_cast<std::uint16_t>(k == 0 ? 320 : 32),
                                         static_cast<std::uint16_t>(8 * k),
                                         static_cast<std::uint16_t>(4 * k)};
        for (std::uint32_t w = 0; w < 10; ++w) image.put16("g_wsel_sprites", o + 4 + 2 * w, words[w]);
    }
    for (std::uint32_t i = 0; i < 12; ++i) {
        const std::uint8_t pose[6] = {1, 2, 3, 4, 1, 1};
        std::memcpy(image.at("g_wsel_hero_poses_default", 6 * i), pose, 6);
        std::memcpy(image.at("g_wsel_hero_poses_alternate", 6 * i), pose, 6);
    }
    image.put8("g_wsel_cell_occupied", 201, 1);
    return image;
}

std::string drawing_packets_outside(const std::string& frame, const RECT& area) {
    std::istringstream words(frame);
    std::string word, outside;
    // Drawing-area packets: E3 its top-left corner, E4 its bottom-right one (x in bits 0-9, y in
    // bits 10-19).
    while (words >> word) {
        if (word.size() != 8 || (word.rfind("E3", 0) != 0 && word.rfind("E4", 0) != 0)) continue;
        // Dropping the command byte leaves the two 10-bit coordinates. E4's corner is itself
        // inside the drawing area, so one test serves both packets: for a 320 by 240 area at the
        // origin, E403BD3F is (319, 239) and passes, while E403BD40 has x 320 and is reported.
        const std::uint32_t corner = static_cast<std::uint32_t>(std::stoul(word, nullptr, 16)) & 0xFFFFF;
        const int x = static_cast<int>(corner & 0x3FF), y = static_cast<int>(corner >> 10);
        if (x < area.x || x >= area.x + area.w || y < area.y || y >= area.y + area.h) outside += word + " ";
    }
    return outside;
}

}  // namespace newgame_test
