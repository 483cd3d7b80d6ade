// The MENU program image's fuzz seeds: a mode byte (pad script, HD columns, menu script), then byte
// edits of the demo disc's MENU image that re-point its content table and raise its counts.
#include <cstdint>
#include <string>

#include "core/unit.h"
#include "fuzz_image_seeds.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_menu;

namespace {

using fuzz_seeds::Bytes;

std::uint32_t address(const char* global, std::uint32_t offset = 0) {
    return test_unit_row(sov_unit_menu, global).address + offset;
}

// One seed: the mode byte, then one word written at each (global, offset) given.
bool seed(const std::string& name, std::uint8_t mode, std::initializer_list<fuzz_seeds::Word> words) {
    return fuzz_seeds::write_words(name, sov_unit_menu, mode, words);
}

bool write_menu_seeds(void) {
    const std::uint32_t image_end = sov_unit_menu.vram + sov_unit_menu.image_size;
    const std::uint32_t ram_end = 0x801FFFF8u;
    // Modes: pad scripts, the HD columns (bit 7), a menu script (bit 5) and a golem member (bit 6).
    bool ok = seed("seed-0", 0, {}) && seed("seed-script-1", 0x05, {}) && seed("seed-script-2", 0x1B, {}) &&
              seed("seed-columns", 0x83, {}) && seed("seed-menu-script", 0x29, {}) && seed("seed-golem", 0x4E, {});
    // The content pages of the status (0), items (18) and diary (29) nodes: at the end of RAM, at
    // an odd address, at the image's end and at another global.
    ok = seed("seed-page-ram-end", 0x05, {{"g_menu_content_table", 0, ram_end}}) && ok;
    ok = seed("seed-page-odd", 0x05, {{"g_menu_content_table", 0, address("g_menu_default_content_items", 1)}}) && ok;
    ok = seed("seed-page-image-end", 0x1B, {{"g_menu_content_table", 4 * 18, image_end - 8}}) && ok;
    ok = seed("seed-page-other-global", 0x1B, {{"g_menu_content_table", 4 * 29, address("g_menu_nodes")}}) && ok;
    // Big item counts for the pages' groups and nodes naming children past the tree.
    ok = seed("seed-item-counts", 0x05, {{"g_menu_content_item_counts", 0, 0xFFFFFFFFu}}) && ok;
    ok = seed("seed-node-children", 0x1B,
              {{"g_menu_nodes", 16 * 0 + 12, 0xC8C8C8C8u}, {"g_menu_nodes", 16 * 18 + 12, 0xFEFDFCFBu}}) &&
         ok;
    // A menu script without its end, and the texts' pointers at the image's end and in RAM.
    ok = seed("seed-script-no-end", 0x29,
              {{"g_script_table", 48 * 10 + 4, 0x40004000u}, {"g_script_table", 48 * 10 + 8, 0x40004000u}}) &&
         ok;
    ok = seed("seed-help-text-end", 0x05, {{"g_menu_help_text", 0, image_end - 1}, {"g_menu_state_ptr", 0, ram_end}}) &&
         ok;
    return ok;
}

const fuzz_seeds::Register s_register("menu_program", &write_menu_seeds);

}  // namespace
