// The transition mesh: 176 shaded triangles over the map whose corners glide between two shapes
// along per-point velocities, drawn from two primitive buffers that alternate by frame parity.
#include <initializer_list>

#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"

namespace {

// Corner k belongs to triangle k / 3, so the vertex count must not exceed 3 x 176 = 528.
constexpr int k_triangles = 176;
constexpr std::int32_t k_move_frames = 16;
constexpr int k_mesh_depth = 9;
/// Sets the blend rate of the semi-transparent triangles linked before it.
constexpr std::int32_t k_mesh_texture_page = 0x7B54;
constexpr u_char k_gouraud_triangle_code = 0x32;

// Odd frames use buffer 0 and even frames buffer 1, so a refresh does not write to the triangles
// linked in the frame before.
WmapGouraudTriangle* buffer_of_frame(void) {
    return (g_wmap_frame_count & 1u) != 0 ? g_wmap_transition_mesh_triangles_0 : g_wmap_transition_mesh_triangles_1;
}

void set_corner(WmapGouraudTriangle& t, int corner, std::uint16_t x, std::uint16_t y) {
    std::uint16_t* xy[3][2] = {{&t.x0, &t.y0}, {&t.x1, &t.y1}, {&t.x2, &t.y2}};
    *xy[corner][0] = x;
    *xy[corner][1] = y;
}

// Positions wrap as the console's 32-bit adds do, so a move and its reverse cancel exactly.
void move_positions(void) {
    const WmapMeshPoint* velocity = g_wmap_transition_mesh_motion;
    if (velocity == nullptr) return wmap_report_error();
    // Direction -1 becomes 0xFFFFFFFF, and multiplying by it modulo 2^32 negates the velocity; 0
    // would leave the points still.
    const auto direction = static_cast<std::uint32_t>(g_wmap_mesh_transition_direction);
    for (int k = 0; k < wmap_transition_mesh_vertex_count; ++k) {
        WmapMeshPoint& p = g_wmap_transition_mesh_positions[k];
        p.x = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.x) + direction * static_cast<std::uint32_t>(velocity[k].x));
        p.y = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.y) + direction * static_cast<std::uint32_t>(velocity[k].y));
    }
}

void refresh_buffer(WmapGouraudTriangle* triangles) {
    // A count of 16 gives 15 moves, at counts 16 down to 2. The call at count 1 only copies the
    // final positions, so that the other buffer ends on the same shape before refreshing stops.
    if (g_wmap_mesh_transition_frames >= 2) move_positions();
    for (int k = 0; k < wmap_transition_mesh_vertex_count; ++k) {
        const WmapMeshPoint& p = g_wmap_transition_mesh_positions[k];
        // Positions are 16.16 fixed point and the upper half is the screen coordinate: 0xFFF80000
        // gives 0xFFF8, which is -8.
        set_corner(triangles[k / 3], k % 3, static_cast<std::uint16_t>(static_cast<std::uint32_t>(p.x) >> 16),
                   static_cast<std::uint16_t>(static_cast<std::uint32_t>(p.y) >> 16));
    }
    if (--g_wmap_mesh_transition_frames == 0) g_wmap_mesh_transition_direction = 0;
}

}  // namespace

// Both buffers and the running positions start from the same vertices; a buffer left out would
// show another shape on its frames, as nothing rewrites it until a move runs.
void wmap_init_transition_mesh(void) {
    wmap_select_mesh_motion(0);
    for (WmapGouraudTriangle* buffer : {g_wmap_transition_mesh_triangles_0, g_wmap_transition_mesh_triangles_1}) {
        for (int t = 0; t < k_triangles; ++t) {
            buffer[t].len = 6;
            buffer[t].code = k_gouraud_triangle_code;
            for (int corner = 0; corner < 3; ++corner) {
                const std::int16_t* point = g_wmap_transition_mesh_vertices[3 * t + corner];
                set_corner(buffer[t], corner, static_cast<std::uint16_t>(point[0]), static_cast<std::uint16_t>(point[1]));
            }
        }
    }
    for (int k = 0; k < wmap_transition_mesh_vertex_count; ++k) {
        g_wmap_transition_mesh_positions[k].x =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(g_wmap_transition_mesh_vertices[k][0]) << 16);
        g_wmap_transition_mesh_positions[k].y =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(g_wmap_transition_mesh_vertices[k][1]) << 16);
    }
}

void wmap_select_mesh_motion(std::int32_t use_second) {
    g_wmap_transition_mesh_motion = use_second != 0 ? g_wmap_transition_mesh_motion_1 : g_wmap_transition_mesh_motion_0;
}

// Asking for the current selection changes nothing. Otherwise the count starts over from wherever
// the points now stand, and a start during a running move is also reported.
std::int32_t wmap_start_mesh_transition(std::int32_t selection) {
    const std::int32_t previous = g_wmap_mesh_transition_selection;
    if (selection == previous) return previous;
    if (g_wmap_mesh_transition_frames != 0) wmap_report_error();
    // Any nonzero selection runs the velocities forward and 0 runs them backward, so a move and
    // its return must use the same motion table.
    g_wmap_mesh_transition_direction = selection != 0 ? 1 : -1;
    g_wmap_mesh_transition_frames = k_move_frames;
    g_wmap_mesh_previous_selection = previous;
    g_wmap_mesh_transition_selection = selection;
    return previous;
}

void wmap_draw_transition_mesh(void) {
    WmapFrame* frame = wmap_current_frame();
    // Hiding the mesh also pauses a running move, as the count only goes down through this
    // function.
    if (g_wmap_transition_mesh_hidden == 1 || frame == nullptr) return;
    WmapGouraudTriangle* triangles = buffer_of_frame();
    if (g_wmap_mesh_transition_frames > 0) refresh_buffer(triangles);
    OT_TYPE* entry = &frame->ordering_table[k_mesh_depth];
    // AddPrim links at the front of the entry, so what is linked last is drawn first; this is why
    // the texture page is queued after the triangles.
    for (int t = 0; t < k_triangles; ++t) AddPrim(entry, &triangles[t]);
    wmap_queue_texture_page(k_mesh_texture_page, k_mesh_depth);
}
