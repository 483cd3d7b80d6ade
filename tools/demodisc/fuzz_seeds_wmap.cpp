// The world-map program image's fuzz seeds: a pad script byte, then byte edits of the demo disc's
// WMAP image that re-point its pointer and code tables and raise its counts.
#include <cstdint>
#include <string>

#include "core/unit.h"
#include "fuzz_image_seeds.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_wmap;

namespace {

using fuzz_seeds::Bytes;

std::uint32_t address(const char* global, std::uint32_t offset = 0) {
    return test_unit_row(sov_unit_wmap, global).address + offset;
}

// One seed: the pad script byte, then one word written at each (global, offset) given.
bool seed(const std::string& name, std::uint8_t mode, std::initializer_list<fuzz_seeds::Word> words) {
    return fuzz_seeds::write_words(name, sov_unit_wmap, mode, words);
}

bool write_wmap_seeds(void) {
    const std::uint32_t image_end = sov_unit_wmap.vram + sov_unit_wmap.image_size;
    const std::uint32_t ram_end = 0x801FFFF0u;
    bool ok = seed("seed-0", 0, {}) && seed("seed-script-1", 0x35, {}) && seed("seed-script-2", 0x9A, {});
    // The input scripts: at another global, a fixed window, the image's end and an odd address.
    ok = seed("seed-input-script-global", 0, {{"g_wmap_input_scripts", 4, address("g_wmap_cursor_limits")}}) && ok;
    ok = seed("seed-input-script-ram", 0, {{"g_wmap_input_scripts", 4, ram_end}}) && ok;
    ok = seed("seed-input-script-end", 0, {{"g_wmap_input_scripts", 4, image_end - 2}}) && ok;
    ok = seed("seed-input-script-odd", 0, {{"g_wmap_input_scripts", 0, address("g_wmap_cosine_wave", 1)}}) && ok;
    // Cursor limits and land tiers far out of range.
    ok = seed("seed-cursor-limits", 0x11,
              {{"g_wmap_cursor_limits", 0, 0x7FFFFFFFu},
               {"g_wmap_cursor_limits", 4, 0x80000000u},
               {"g_wmap_cursor_limits", 8, 0xFFFFFFFFu}}) &&
         ok;
    ok = seed("seed-land-tiers", 0,
              {{"g_wmap_land_count_tiers", 12, 0x7FFFFFFFu}, {"g_wmap_land_count_tiers", 16, 0xFFFFFFF0u}}) &&
         ok;
    ok = seed("seed-land-images", 0,
              {{"g_wmap_land_image_indices", 0, 1000}, {"g_wmap_land_image_indices", 40, 0x80000000u}}) &&
         ok;
    // The frame pointer and the saved game: into other globals and a fixed window.
    ok = seed("seed-current-frame", 0, {{"g_wmap_current_frame", 0, address("g_wmap_cosine_wave")}}) && ok;
    ok = seed("seed-current-frame-ram", 0, {{"g_wmap_current_frame", 0, ram_end}}) && ok;
    ok = seed("seed-saved-game", 0, {{"g_saved_game_ctx", 0, address("g_wmap_cosine_wave")}}) && ok;
    ok = seed("seed-saved-game-ram", 0, {{"g_saved_game_ctx", 0, ram_end}}) && ok;
    // Sound effects at the image's end; a sequence slot at another function of the map.
    ok = seed("seed-sfx-end", 0, {{"g_wmap_sfx_buffers", 4 * 32, image_end - 8}}) && ok;
    ok = seed("seed-sequence-other-function", 0,
              {{"g_wmap_sequences", 0, test_unit_function(sov_unit_wmap, "wmap_land_focus_reset")}}) &&
         ok;
    ok = seed("seed-travel-bounds", 0, {{"g_wmap_preview_travel_frame_bounds", 4, 0x7FFFFFFFu}}) && ok;
    return ok;
}

const fuzz_seeds::Register s_register("wmap_program", &write_wmap_seeds);

}  // namespace
