/*
 * Builds a fixed map scene from computed values, so that drawing it needs no game data.
 * build_map_scene fills the shared globals: the grid, camera, cells, land images and scale tables.
 * draw_map_scene_frame then draws from that state, so it must come after.
 * upload_map_scene_textures makes the matching pixels and palettes and hands them to a writer; its
 * positions have to agree with the texture records that the builder fills in.
 */
#include "wmap_map_scene.h"

#include <cstring>
#include <vector>

#include "libgte.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/render/wmap_labels.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_render_fixtures.h"

namespace wmap_test {

namespace {

// Land ids are 6 * y + x, so these are the 2 x 2 block of cells from (1, 1) to (2, 2).
constexpr int k_picture_lands[4] = {7, 8, 13, 14};
// A palette word holds the row from bit 6 up and x / 16 below it, so adding 1 moves 16 pixels
// right. Row 480 is where the upload puts the pictures' palettes.
constexpr std::uint16_t k_picture_clut = 480 << 6;

// A land image at the load buffer's start: sequence 0 cycles frames 0 and 1, each of three quads.
void write_land_image(void) {
    std::uint8_t* data = g_wmap_load_buffer;
    std::memset(data, 0, 256);
    // Byte offsets from the buffer's start. The 12 bytes of sequence entries at 68 end just where
    // frame 0 begins, and frame 0 has 40 bytes before frame 1, so a larger table or more quads
    // means moving these.
    const std::int16_t sequence = 68, frame_0 = 80, frame_1 = 120;
    std::memcpy(data, &sequence, 2);
    std::memcpy(data + 64, &frame_0, 2);
    std::memcpy(data + 66, &frame_1, 2);
    const std::uint8_t entries[] = {0, 3, 0, 0, 1, 3, 0, 0, 255, 0, 0, 0};
    std::memcpy(data + 68, entries, sizeof entries);
    for (int f = 0; f < 2; ++f) {
        std::uint8_t* frame = data + (f == 0 ? frame_0 : frame_1);
        frame[0] = 3;
        // Only the second quad differs between the frames, moving from x -12 to -8, which makes
        // the animation visible.
        const WmapQuadData quads[3] = {{-20, -30, 0, 0, 40, 30, 0, {}, 0, {}},
                                       {static_cast<std::int8_t>(-12 + 4 * f), -44, 40, 0, 24, 16, 1, {}, 1, {}},
                                       {4, -8, 64, 32, 20, 20, 2, {}, 0, {}}};
        // The quads follow the count byte at an odd address, so they are copied as bytes.
        std::memcpy(frame + 1, quads, sizeof quads);
    }
}

}  // namespace

void build_map_scene(void) {
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 25; ++c) {
            const auto index = static_cast<std::int16_t>(25 * r + c);
            // The grid is centred on the origin: x runs from -324 to 324 and y from -240 to 240,
            // with depths of 0, 4 and 8 for a slight relief.
            g_wmap_grid_vertices[index] = {static_cast<short>(-324 + 27 * c), static_cast<short>(-240 + 20 * r),
                                           static_cast<short>((r + c) % 3 * 4), 0};
            // The vertices are stored by row but this table by column, with 208 / 8 = 26 places
            // for each column.
            std::memcpy(g_wmap_grid_vertex_indices + 8 + 8 * r + 208 * c, &index, sizeof index);
        }
    }
    g_wmap_camera_rotation = {};
    // At depth 2000 with a projection distance of 1000 everything halves: x 324 lands at 160 + 162
    // = 322 and y 240 at 120 + 120 = 240, so the grid just covers a 320 x 240 screen.
    g_wmap_camera_translation = {0, 0, 2000, 0};
    g_wmap_effect_camera_rotation_offset = {};
    g_wmap_effect_camera_translation_offset = {};
    SetGeomOffset(160, 120);
    SetGeomScreen(1000);
    g_wmap_view = {48, 40, wmap_map_view_scale};
    g_wmap_view_mode = WMAP_VIEW_MAP;
    g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
    g_wmap_selection_phase = WMAP_SELECTION_MAP;
    g_wmap_buttons_held = g_wmap_buttons_repeat = 0;
    g_wmap_land_display_limit = 2;
    g_wmap_forced_animated_land_id = -1;
    g_wmap_selected_artifact = -1;
    g_wmap_map_shadow_level = 64;
    wmap_init_map_packets();

    wmap_init_land_display();
    for (int x = 0; x < wmap_grid_size; ++x)
        for (int y = 0; y < wmap_grid_size; ++y) g_wmap_cells[x][y] = WmapCell{6 * y + x, 0, 0, {}};
    for (int i = 0; i < wmap_land_records; ++i) g_wmap_land_label_cells[i] = static_cast<std::int16_t>(i % 32);
    // Every land starts without an image; the loop over the slots then gives one to the four
    // picture lands.
    for (std::int32_t& index : g_wmap_land_image_indices) index = -1;
    std::memset(g_wmap_land_image_cache, 0, sizeof g_wmap_land_image_cache);
    for (WmapCacheEntry& entry : g_wmap_land_image_cache) entry.resource_id = -1;
    write_land_image();
    for (int slot = 0; slot < 4; ++slot) {
        const int land = k_picture_lands[slot];
        g_wmap_land_image_indices[land] = slot;
        // All four slots share the one image in the load buffer and differ only in their land and
        // texture row.
        g_wmap_land_image_cache[slot] = {slot, land, 0, 0, g_wmap_load_buffer};
        WmapTextureInfo& texture = g_wmap_land_image_uploads[slot];
        texture = WmapTextureInfo{};
        // Rows 64 apart fall on the same point of the sheet's 32-pixel ring pattern, so each slot
        // shows the same rings.
        texture.y = static_cast<std::int16_t>(64 * slot);
        texture.tpage_x = 768;
        for (int c = 0; c < 8; ++c) texture.clut[c] = static_cast<std::uint16_t>(k_picture_clut + c);
    }
    const std::int32_t steps[5] = {0, 0, 0, 4, -4};
    std::memcpy(g_wmap_land_scale_steps, steps, sizeof steps);
    for (auto& row : g_wmap_land_quad_scales)
        for (WmapQuadScale& s : row) s = {256, 256, 256, 256, 256, 256, 256, 256};
    // The map tint's colour word in both frames' tiles.
    for (WmapFrame& frame : g_wmap_frames) {
        // The colour is set through the current frame, so each frame is selected in turn;
        // afterwards none stays selected.
        g_wmap_current_frame = &frame;
        wmap_set_map_color(0x2C808080u);
    }
    g_wmap_current_frame = nullptr;
}

void draw_map_scene_frame(void) {
    wmap_update_map_view(0);
    wmap_draw_lands();
}

// The pixels sit in local buffers, so the writer must use or copy them before it returns.
void upload_map_scene_textures(VramWriter write) {
    // The map: two 4-bit pages side by side and their lower halves, bands by map pixel.
    std::vector<std::uint16_t> map(128 * 512);
    for (int y = 0; y < 512; ++y)
        for (int w = 0; w < 128; ++w) {
            std::uint16_t word = 0;
            // Four 4-bit pixels share a word, the leftmost in the lowest bits.
            for (int k = 0; k < 4; ++k) {
                const int u = 4 * w + k;
                // Gives 1-8, never the transparent 0: a 12-pixel checkerboard adds 0 or 4 and
                // 48-pixel bands add 0-3. At u 60, y 0 that is 1 + 4 + 1 = 6.
                const int index = 1 + ((u / 12) + (y / 12)) % 2 * 4 + (u / 48 + y / 48) % 4;
                word = static_cast<std::uint16_t>(word | index << (4 * k));
            }
            map[static_cast<std::size_t>(y * 128 + w)] = word;
        }
    write(576, 0, 128, 512, map.data());
    // The pictures' and markers' sheet at (768, 0): rings of 32 x 32.
    std::vector<std::uint16_t> sheet(64 * 256);
    for (int v = 0; v < 256; ++v)
        for (int w = 0; w < 64; ++w) {
            std::uint16_t word = 0;
            for (int k = 0; k < 4; ++k) {
                const int u = 4 * w + k, dx = u % 32 - 16, dy = v % 32 - 16;
                // Squared distance from the tile's centre: (8, 8) gives 128 / 40 = 3, index 12.
                // Corners give 12, over 6, and stay transparent.
                const int ring = (dx * dx + dy * dy) / 40;
                const int index = ring > 6 ? 0 : 9 + ring;
                word = static_cast<std::uint16_t>(word | index << (4 * k));
            }
            sheet[static_cast<std::size_t>(v * 64 + w)] = word;
        }
    write(768, 0, 64, 256, sheet.data());
    std::uint16_t palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = static_cast<std::uint16_t>(i == 0 ? 0 : ((i * 2) & 31) | ((31 - i) & 31) << 5 | ((i * 5) & 31) << 10);
    write(576, 384, 16, 1, palette);
    // One palette per row, with red falling from 31 to 0 as blue rises, so a wrong row shows as a
    // wrong colour.
    for (int row = 0; row < 32; ++row) {
        std::uint16_t marker[16];
        for (int i = 0; i < 16; ++i)
            marker[i] = static_cast<std::uint16_t>(i == 0 ? 0 : (31 - row) | (i * 2 & 31) << 5 | (row & 31) << 10);
        write(736, 352 + row, 16, 1, marker);
    }
    // These eight match the palette words the builder stores; red grows by 4 from one to the next
    // to tell them apart.
    for (int c = 0; c < 8; ++c) {
        std::uint16_t picture[16];
        for (int i = 0; i < 16; ++i) picture[i] = static_cast<std::uint16_t>(i == 0 ? 0 : (c * 4) | (i * 2 & 31) << 5 | 20 << 10);
        write(16 * c, 480, 16, 1, picture);
    }
}

}  // namespace wmap_test
