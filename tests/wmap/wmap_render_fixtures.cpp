/*
 * Puts synthetic banks and packs into the load buffer, sets the camera and frame 0 to known
 * states, and reads back what was drawn. All of it works on the map's globals, so a new bank or
 * pack may overwrite the last one. A test calls start_frame before drawing and entry_packets after
 * it. Effect tests call start_effect_map once and then run_effect_frame for each frame.
 */
#include "wmap_render_fixtures.h"

#include <cstring>

#include "core/game_random.h"
#include "libgte.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_sequences.h"

namespace wmap_test {

namespace {

// The bytes must fit in `from_end` when it is not 0; a 78-byte pack placed 78 from the end
// finishes on the buffer's last byte.
std::uint8_t* place(const std::vector<std::uint8_t>& bytes, std::size_t from_end) {
    std::uint8_t* at = from_end == 0 ? g_wmap_load_buffer : g_wmap_load_buffer + wmap_load_buffer_bytes - from_end;
    std::memcpy(at, bytes.data(), bytes.size());
    return at;
}

}  // namespace

std::uint8_t* write_bank(const BankSpec& spec, std::size_t from_end) { return place(bank_bytes(spec), from_end); }

std::uint8_t* write_pack(const std::vector<ModelSpec>& models, std::size_t from_end) {
    return place(pack_bytes(models), from_end);
}

std::vector<const P_TAG*> entry_packets(const WmapFrame& frame, int entry) {
    std::vector<const P_TAG*> packets;
    const auto table_start = reinterpret_cast<u_long>(&frame.ordering_table[0]);
    const auto table_end = reinterpret_cast<u_long>(&frame.ordering_table[179]);
    for (u_long at = frame.ordering_table[entry].tag; at != RUZE_OT_END && at != 0;) {
        // The cleared table links each entry to the one below it, so an address inside the table
        // ends this entry's list.
        if (at >= table_start && at < table_end) break;  // the next entry of the table
        const auto* tag = reinterpret_cast<const P_TAG*>(at);
        packets.push_back(tag);
        at = tag->addr;
    }
    return packets;
}

void start_frame(void) {
    g_wmap_current_frame = &g_wmap_frames[0];
    g_wmap_frames[0].packet_cursor = g_wmap_packet_buffer_0;
    g_wmap_packet_bytes = 0;
    ClearOTagR(g_wmap_frames[0].ordering_table, 179);
}

void flat_camera(void) {
    MATRIX camera{};
    // 4096 is 1.0 in the matrix's fixed point; a point at depth z lands at 160 + x * 1000 / (1000
    // + z).
    camera.m[0][0] = camera.m[1][1] = camera.m[2][2] = 4096;
    camera.t[2] = 1000;
    SetRotMatrix(&camera);
    SetTransMatrix(&camera);
    SetGeomOffset(160, 120);
    SetGeomScreen(1000);
}

void focus_land_7(void) {
    std::memset(g_wmap_sprite_actors, 0, sizeof g_wmap_sprite_actors);
    std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
    g_wmap_view = WmapView{};
    g_wmap_view.projection_scale = 1000;
    for (auto& column : g_wmap_cells)
        for (WmapCell& cell : column) cell.land_id = 255;
    g_wmap_cells[2][3].land_id = 7;
    g_wmap_focus_cell_x = 2, g_wmap_focus_cell_y = 3;
    g_wmap_selected_artifact = 12;
}

// Taking the array by reference makes sizeof cover all 64 values. The global keeps the pointer, so
// `params` must outlive the effect.
void start_effect_map(std::int32_t (&params)[64]) {
    sov_native_srand(66);
    std::memset(params, 0, sizeof params);
    g_wmap_effect_params = params;
    focus_land_7();
    wmap_init_sequences();
    start_frame();
}

void run_effect_frame(void) {
    ++g_wmap_frame_count;
    start_frame();
    wmap_update_callbacks();
    wmap_update_sequences();
}

}  // namespace wmap_test
