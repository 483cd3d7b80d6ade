/*
 * Builds in memory a small MENU overlay image that the menu code can load like a real one. Values
 * are written by global name and byte offset through TestUnitImage, starting with the id word and
 * the picture. Node content numbers, three content pages with their addresses and counts, the text
 * tables and the pad scripts follow. The layout argument changes the picture's sizes and the
 * texts, so a test can supply odd dimensions without building an image of its own.
 */
#include "menu/menu_image.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/unit.h"
#include "overlays/menu/menu_image_tables.h"

extern const SovUnit sov_unit_menu;

namespace menu_test {

namespace {

void put16(TestUnitImage& image, const char* global, std::uint32_t at, std::uint16_t v) { image.put16(global, at, v); }

// A content item: x, action index, type, y, action type, no neighbours.
void put_item(TestUnitImage& image, std::uint32_t at, int x, int action_index, int type, int y, int action_type) {
    // Packs x into bits 0-8, the action index into bits 9-11 and the type into bits 12-15. For x
    // 121, index 7 and type 15 this is 0x79 | 0xE00 | 0xF000 = 0xFE79. An x of 512 or more would
    // spill into the action index.
    put16(image, "g_menu_default_content_items", at,
          static_cast<std::uint16_t>(x | action_index << 9 | type << 12));
    image.put8("g_menu_default_content_items", at + 2, static_cast<std::uint8_t>(y));
    image.put8("g_menu_default_content_items", at + 3, static_cast<std::uint8_t>(action_type));
}

// Table t: its texts behind their u16 offsets; three tiny ones, "t.0", "t.1" and "t.2", unless
// `texts` gives the table.
void put_text_tables(TestUnitImage& image, const std::vector<std::vector<std::string>>& texts) {
    constexpr int k_tables = 34;
    const char* block = "g_menu_state_data";
    image.put32(block, 0, k_tables);
    // The first table starts after the count word and 34 four-byte offsets: 4 + 136 = 140.
    std::uint32_t at = 4 + 4 * k_tables;
    for (int t = 0; t < k_tables; ++t) {
        image.put32(block, 4 + 4 * t, at);
        std::vector<std::string> table;
        if (static_cast<std::size_t>(t) < texts.size())
            table = texts[static_cast<std::size_t>(t)];
        else
            for (int e = 0; e < 3; ++e) table.push_back(std::to_string(t) + "." + std::to_string(e));
        // Text offsets count from the table's own start, and the first text follows the offset
        // list. Table 0 with "0.0", "0.1" and "0.2" has offsets 6, 10 and 14 and ends at 18.
        auto text = static_cast<std::uint32_t>(2 * table.size());
        for (std::size_t e = 0; e < table.size(); ++e) {
            const std::string& s = table[e];
            put16(image, block, at + 2 * static_cast<std::uint32_t>(e), static_cast<std::uint16_t>(text));
            std::memcpy(image.at(block, at + text), s.c_str(), s.size() + 1);
            text += static_cast<std::uint32_t>(s.size() + 1);
        }
        // Rounds the end up to a multiple of four, so table 0's 18 bytes take 20 and table 1
        // starts at 160.
        at += (text + 3) & ~3u;
    }
}

void put_script(TestUnitImage& image, int script, const std::vector<std::uint16_t>& words) {
    // A script has 48 bytes, room for 24 words. Script 2 fills its place exactly, so no end word
    // stands before script 3; a longer list would overwrite the next script.
    for (std::size_t i = 0; i < words.size(); ++i)
        put16(image, "g_script_table", static_cast<std::uint32_t>(script * 48 + 2 * i), words[i]);
}

}  // namespace

TestUnitImage menu_image(const MenuImageLayout& layout) {
    TestUnitImage image(sov_unit_menu);
    std::memcpy(image.bytes.data(), &layout.id_word, 4);

    // The picture: header words, TIM head, first palette (colour i = i but colour 0), pixels,
    // second palette (0x100 + i) at the end.
    const char* tim = "g_menu_tim";
    image.put32(tim, 0, 1);
    image.put32(tim, 4, 12);
    // Byte offset of the second palette, which takes the last 512 bytes of the 33,836-byte picture
    // block.
    image.put32(tim, 8, 33836 - 512);
    image.put32(tim, 12, 0x10);
    image.put32(tim, 16, 0x8);
    image.put32(tim, 20, layout.palette_block_bytes);
    put16(image, tim, 24, 0);
    put16(image, tim, 26, 498);
    put16(image, tim, 28, 256);
    put16(image, tim, 30, 1);
    put16(image, tim, 32, layout.background_colour);
    // Starts at 1 to keep the background colour just written as colour 0.
    for (std::uint32_t i = 1; i < 256; ++i) put16(image, tim, 32 + 2 * i, static_cast<std::uint16_t>(i));
    // The pixel block's 12-byte head must fit in the picture. The 64-bit sum matters for extreme
    // lengths: 0xFFFFFFFF would wrap to 31 in 32 bits and pass the check.
    if (20ull + layout.palette_block_bytes + 12 <= 33836) {
        const std::uint32_t pixels = 20 + layout.palette_block_bytes;
        // The length covers the 12-byte head and two bytes per pixel unit: 12 + 2 * 4 * 2 = 28 by
        // default.
        image.put32(tim, pixels, 12u + 2u * layout.pixels_w * layout.pixels_h);
        put16(image, tim, pixels + 4, 320);
        put16(image, tim, pixels + 6, 0);
        put16(image, tim, pixels + 8, layout.pixels_w);
        put16(image, tim, pixels + 10, layout.pixels_h);
        // Writing stops before the second palette even when the stated size is larger, while the
        // head keeps the full size. The default eight values run from 0x1111 to 0x8888, so each
        // can be told apart in an upload.
        for (std::uint32_t i = 0; i < std::uint32_t{layout.pixels_w} * layout.pixels_h && pixels + 12 + 2 * i + 2 <= 33836 - 512;
             ++i)
            put16(image, tim, pixels + 12 + 2 * i, static_cast<std::uint16_t>(0x1111 * (i + 1)));
    }
    for (std::uint32_t i = 1; i < 256; ++i) put16(image, tim, 33836 - 512 + 2 * i, static_cast<std::uint16_t>(0x100 + i));

    // Byte 6 of each 16-byte node record is its content index.
    for (std::uint32_t n = 0; n < 44; ++n) image.put8("g_menu_nodes", 16 * n + 6, static_cast<std::uint8_t>(n));

    // Pages: status rows of node 0 (group 0), items of node 18 (group 1), the diary of node 29 (group 2).
    const std::uint32_t status = status_page_offset, items = 64, diary = 128;
    // Items take 8 bytes each. The status page's six fill 48 bytes, so the next page at 64 does
    // not overlap it.
    put_item(image, status + 0, 121, 7, 15, 120, 0);
    put_item(image, status + 8, 200, 0, 1, 130, 0);
    put_item(image, status + 16, 30, 0, 1, 130, 0);
    put_item(image, status + 24, 260, 0, 1, 186, 0);
    put_item(image, status + 32, 256, 0, 2, 22, 67);
    put_item(image, status + 40, 100, 0, 1, 150, 0);
    put_item(image, items + 0, 80, 7, 5, 40, 1);
    put_item(image, items + 8, 80, 0, 1, 60, 0);
    put_item(image, items + 16, 80, 0, 1, 80, 0);
    put_item(image, diary + 0, 64, 7, 15, 50, 0);
    put_item(image, diary + 8, 64, 0, 1, 70, 0);
    image.put32("g_menu_content_table", 0 * 4, image.address("g_menu_default_content_items", status));
    image.put32("g_menu_content_table", 18 * 4, image.address("g_menu_default_content_items", items));
    image.put32("g_menu_content_table", 29 * 4, image.address("g_menu_default_content_items", diary));
    // Counts are indexed by group while addresses are indexed by content number: content 18 maps
    // to group 1 and so has three items.
    image.put8("g_menu_content_item_counts", 0, status_page_items);
    image.put8("g_menu_content_item_counts", 1, 3);
    image.put8("g_menu_content_item_counts", 2, 2);
    image.put8(sov_unit_menu_table_menu_content_group_ids, 18, 1);
    image.put8(sov_unit_menu_table_menu_content_group_ids, 29, 2);

    put_text_tables(image, layout.texts);

    put_script(image, 1, {pad::down, 0xFFFF});
    put_script(image, 2, std::vector<std::uint16_t>(24, pad::down));
    put_script(image, 3, {pad::confirm, 0xFFFF});
    put_script(image, 10, {pad::down, pad::down, 0xFFFF});
    // These scripts hold just the end word, so they give no button presses.
    for (int s : {4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16}) put_script(image, s, {0xFFFF});
    return image;
}

}  // namespace menu_test
