// The home-land selection's seeds: runs with no edits, then its sprite records (sizes, texture
// pages, positions), hero poses, cell tables, pictures' headers, state and render pointer edited.
#include <string>
#include <vector>

#include "core/unit.h"
#include "fuzz_image_seeds.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

namespace {

// Confirms, moves right, confirms, moves down, previews, confirms, backs out and confirms again.
constexpr std::uint8_t k_script[8] = {1, 6, 1, 4, 7, 1, 2, 1};
constexpr std::uint32_t k_scratchpad = 0x1F800000u;

fuzz_seeds::Bytes header(std::uint8_t options) {
    fuzz_seeds::Bytes h{options};
    h.insert(h.end(), k_script, k_script + 8);
    return h;
}

bool write_wsel_seeds(void) {
    const SovUnit* unit = sov_unit_find("wsel");
    if (unit == nullptr) return false;
    const auto at = [&](const char* global, std::uint32_t offset) {
        return test_unit_row(*unit, global).address - unit->vram + offset;
    };
    bool ok = fuzz_seeds::write("seed-0", header(0x00)) && fuzz_seeds::write("seed-home-land-required", header(0x0C));
    struct Word {
        const char* seed;
        const char* global;
        std::uint32_t offset;
        std::uint32_t value;
    };
    const std::uint32_t sprite = 24;
    const Word words[] = {
        // A sprite record: tpage mode, blend, semi-transparency, brightness; pages; u, v, w, h; x, y.
        {"sprite-mode-big", "g_wsel_sprites", 0 * sprite + 0, 0xFFFFFFFFu},
        {"sprite-page-far", "g_wsel_sprites", 1 * sprite + 4, 0xFFFFFFFFu},
        {"sprite-size-big", "g_wsel_sprites", 2 * sprite + 16, 0xFFFFFFFFu},
        {"hero-size-big", "g_wsel_sprites", 4 * sprite + 16, 0x7FFF7FFFu},
        {"prompt-position-far", "g_wsel_sprites", 7 * sprite + 20, 0x80008000u},
        {"hero-poses-big", "g_wsel_hero_poses_default", 0, 0xFFFFFFFFu},
        {"alternate-poses-big", "g_wsel_hero_poses_alternate", 66, 0xFFFFFFFFu},
        {"land-picture-size-big", "g_wsel_land_map_tim", 8, 0xFFFFFFFFu},
        {"cursor-picture-flags-odd", "g_wsel_cursor_tim", 4, 0xFFFFFFFFu},
        {"overlay-picture-block-big", "g_wsel_world_overlay_tim", 16, 0x7FFFFFFFu},
        {"state-big", "g_wsel_state", 0, 0x7FFFFFFFu},
        {"cursor-far", "g_wsel_cursor", 0, 0x7FFF8000u},
        {"scroll-far", "g_wsel_map_scroll", 0, 0x80007FFFu},
        {"zoom-far", "g_wsel_zoom_rect", 0, 0x7FFF7FFFu},
        {"render-at-image-end", "g_wsel_render_context", 0, unit->vram + unit->image_size - 4},
        {"render-in-scratchpad", "g_wsel_render_context", 0, k_scratchpad},
        {"buffer-index-big", "g_wsel_buffer_index", 0, 0x7FFFFFFFu},
        {"exit-state-big", "g_wsel_exit_state", 0, 0x7FFFFFFFu},
    };
    for (std::size_t i = 0; i < sizeof words / sizeof words[0]; ++i) {
        fuzz_seeds::Bytes edits = header(i % 2 != 0 ? 0x0C : 0x00);
        fuzz::add_edit32(edits, at(words[i].global, words[i].offset), words[i].value);
        ok &= fuzz_seeds::write(words[i].seed, edits);
    }
    // Every cell taken, and edges that never stop the preview.
    const std::vector<std::uint8_t> taken(255, 0xFF);
    fuzz_seeds::Bytes cells = header(0x00);
    fuzz::add_edit(cells, at("g_wsel_cell_occupied", 0), taken.data(), taken.size());
    ok &= fuzz_seeds::write("cells-taken", cells);
    fuzz_seeds::Bytes edges = header(0x00);
    for (std::uint32_t o = 0; o < 12996; o += 1300)
        fuzz::add_edit(edges, at("g_wsel_cell_edges", o), taken.data(), taken.size());
    ok &= fuzz_seeds::write("edges-full", edges);
    return ok;
}

const fuzz_seeds::Register s_wsel("wsel_program", &write_wsel_seeds);

}  // namespace
