/*
 * Sets up a repeatable land-effect scene in the game's globals, then steps it one frame at a time.
 * The build must come first: it seeds the generator, fills banks, packs, step tables and mesh, and
 * clears the event flag. The run then starts the top script, waits for that flag and counts frames
 * from there.
 */
#include "wmap_effect_scene.h"

#include <cstring>
#include <initializer_list>

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_effect_tables.h"
#include "wmap_render_fixtures.h"
#include "wmap_render_scene.h"

namespace wmap_test {

namespace {

// Static because g_wmap_effect_params still points here after the build returns.
std::int32_t s_params[64];

// One Gouraud triangle at depth `z` (the model fades draw with no translation of their own).
ModelSpec one_face(std::int16_t z, std::int16_t size, std::uint8_t red) {
    ModelSpec model;
    model.vertices = {{static_cast<std::int16_t>(-size), static_cast<std::int16_t>(size / 2), z, 0},
                      {size, static_cast<std::int16_t>(size / 2), z, 0},
                      {0, static_cast<std::int16_t>(-size), z, 0}};
    Face face{};
    face.code = 0x30;
    // The fourth slot repeats index 2, so it still names an existing vertex.
    face.v[0] = 0, face.v[1] = 1, face.v[2] = 2, face.v[3] = 2;
    // Green climbs 60, 120, 180, 240, which still fits a byte at k = 3.
    for (int k = 0; k < 4; ++k) face.attributes.colors[k] = {red, static_cast<std::uint8_t>(60 + 60 * k), 140, 0};
    model.faces.push_back(face);
    return model;
}

void set_point(int k, int x, int y) {
    g_wmap_transition_mesh_vertices[k][0] = static_cast<std::int16_t>(x);
    g_wmap_transition_mesh_vertices[k][1] = static_cast<std::int16_t>(y);
}

// 44 columns of 8 pixels, each a quad in a top band (0-40) and one in a bottom band (184-224);
// shape 1 moves the bands' inner edges 2 pixels a frame toward the centre.
void build_mesh(void) {
    for (int c = 0; c < 44; ++c) {
        // Columns touch without gaps, from x = -16 (c = 0) to x = 336 (c = 43).
        const int x0 = c * 8 - 16, x1 = x0 + 8;
        const int t = 4 * c;
        // Top triangles come first, then bottom ones; the colour loop's t % 4 test depends on this
        // order. Corner k of triangle q lands at 3 * (t + q) + k, so column 2, q = 1, k = 2 is
        // vertex 29.
        const int corners[4][3][2] = {{{x0, 0}, {x1, 0}, {x0, 40}},
                                      {{x1, 0}, {x1, 40}, {x0, 40}},
                                      {{x0, 224}, {x1, 224}, {x0, 184}},
                                      {{x1, 224}, {x1, 184}, {x0, 184}}};
        for (int q = 0; q < 4; ++q)
            for (int k = 0; k < 3; ++k) set_point(3 * (t + q) + k, corners[q][k][0], corners[q][k][1]);
    }
    // Inner edges are recognised by y alone, so 40 and 184 must match the corners above. Motion
    // has 16 fraction bits.
    for (int k = 0; k < wmap_transition_mesh_vertex_count; ++k) {
        const int y = g_wmap_transition_mesh_vertices[k][1];
        g_wmap_transition_mesh_motion_0[k] = {0, 0};
        g_wmap_transition_mesh_motion_1[k] = {0, y == 40 ? 2 << 16 : y == 184 ? -(2 << 16) : 0};
    }
    for (WmapGouraudTriangle* buffer : {g_wmap_transition_mesh_triangles_0, g_wmap_transition_mesh_triangles_1}) {
        for (int t = 0; t < 176; ++t) {
            WmapGouraudTriangle& tri = buffer[t];
            const bool top = (t % 4) < 2;
            // Shades follow corner order, not position: (x1, 0) gets 120 in a column's first
            // triangle and 200 in its second.
            tri.r0 = tri.g0 = tri.b0 = top ? 200 : 40;
            tri.r1 = tri.g1 = tri.b1 = 120;
            tri.r2 = tri.g2 = tri.b2 = top ? 40 : 200;
        }
    }
    g_wmap_mesh_transition_selection = 0;
    g_wmap_mesh_transition_frames = 0;
    g_wmap_mesh_transition_direction = 0;
    g_wmap_transition_mesh_hidden = 0;
    wmap_init_transition_mesh();
}

// Reads the camera globals on each call, so it can be installed before the build sets them.
std::int32_t load_map_camera(std::int32_t) {
    MATRIX camera{};
    RotMatrix(&g_wmap_camera_rotation, &camera);
    TransMatrix(&camera, &g_wmap_camera_translation);
    SetRotMatrix(&camera);
    SetTransMatrix(&camera);
    return 1;
}

// Callbacks go before sequences so that the camera is loaded when the scripts project.
void run_frame(void) {
    ++g_wmap_frame_count;
    start_frame();
    wmap_update_callbacks();
    wmap_update_sequences();
    wmap_draw_transition_mesh();
}

}  // namespace

void build_effect_scene(int member, bool map_camera) {
    sov_native_srand(66);  // the particles spawn from the game's generator
    build_render_scene(1, 1);
    for (std::int32_t bank = 0; bank < 6; ++bank) {
        std::uint8_t* data = wmap_animation_bank(bank);
        std::memcpy(data, scene_bank(), wmap_animation_bank_bytes);
        // Sequences 1 and 2 play sequence 0's frames (effect 00's key frame was made without them).
        if (member != 0) {
            // Entries are two bytes each, so this points entry 1 at entry 0's data; the next line
            // does entry 2.
            std::memcpy(data + 2, data, 2);
            std::memcpy(data + 4, data, 2);
        }
    }
    // The differing offsets keep the three packs apart. This face has z 0, while the other two
    // carry depth 1000 in their vertices.
    write_pack({one_face(0, 60, 220)}, 0);
    g_wmap_effect_model_pack_1 = write_pack({one_face(1000, 40, 60)}, 96 * 1024);
    g_wmap_effect_model_pack_2 = write_pack({one_face(1000, 90, 140)}, 64 * 1024);
    std::memset(s_params, 0, sizeof s_params);
    g_wmap_effect_params = s_params;
    fill_land_effect_tables(member);
    build_mesh();
    wmap_init_sequences();
    if (map_camera) wmap_install_callback(load_map_camera);
    g_wmap_sequence_count = 0;
    g_wmap_sequence_busy = 0;
    g_wmap_camera_rotation = {};
    g_wmap_camera_translation = {0, 0, 1000, 0};
    g_wmap_view = WmapView{};
    g_wmap_view.projection_scale = 24576;  // cell 1's centre at the map's origin
    g_wmap_focus_cell_x = g_wmap_focus_cell_y = 1;
    g_wmap_selected_artifact = 3;
    g_wmap_cursor_row = g_wmap_cursor_column = 1;
    g_wmap_tint = 0x2C808080;
    g_wmap_tint_speed = 4;
    // Must be 0 here, or the run would skip its wait for the land focus.
    g_wmap_event_active = 0;
}

void run_effect_scene(WmapSequenceCallback run, int frames, int mesh_frames) {
    g_wmap_frame_count = 0;
    start_frame();
    // The script must lead to g_wmap_event_active being set, the only exit from the loop below.
    wmap_start_sequence(run);
    while (g_wmap_event_active == 0) run_frame();
    for (int frame = 0; frame < frames; ++frame) {
        // With 100 frames and 30 mesh frames, the move starts before frame 70 runs, leaving 30
        // frames of it. A mesh_frames above frames never matches.
        if (mesh_frames > 0 && frame == frames - mesh_frames) wmap_start_mesh_transition(0);
        run_frame();
    }
}

}  // namespace wmap_test
