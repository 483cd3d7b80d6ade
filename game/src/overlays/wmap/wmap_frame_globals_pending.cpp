// Storage of the world-map frame globals until the world-map image table provides it.
#include "overlays/wmap/wmap_frame_globals.h"

WmapFrame g_wmap_frames[2];
WmapFrame* g_wmap_current_frame = nullptr;
std::int32_t g_wmap_packet_bytes = 0;
alignas(16) std::uint8_t g_wmap_packet_buffer_0[wmap_packet_buffer_bytes];
alignas(16) std::uint8_t g_wmap_packet_buffer_1[wmap_packet_buffer_bytes];
std::uint32_t g_wmap_frame_count = 0;
std::int32_t g_wmap_transition_mesh_hidden = 0;
std::int16_t g_wmap_transition_mesh_vertices[wmap_transition_mesh_vertex_count][2];
POLY_G3 g_wmap_transition_mesh_triangles_0[176];
POLY_G3 g_wmap_transition_mesh_triangles_1[176];
