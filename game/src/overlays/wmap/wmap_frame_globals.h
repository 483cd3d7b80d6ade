#pragma once
// Globals of the world-map image that the host's world-map wrapper reads and writes (their
// storage is generated from the image's table).
#include <cstdint>

#include "libgpu.h"
#include "overlays/wmap/wmap_records.h"

static_assert(offsetof(WmapFrame, ordering_table) == 192 && sizeof(WmapFrame) == 48328);

constexpr std::size_t wmap_packet_buffer_bytes = 0x10000;
/// Entry 178 is drawn first, entry 0 last.
constexpr int wmap_ordering_table_entries = 179;
constexpr int wmap_transition_mesh_vertex_count = 528;

extern WmapFrame g_wmap_frames[2];
extern WmapFrame* g_wmap_current_frame;
/// The frame being built: `g_wmap_current_frame` when it is one of the two frames, else null (the
/// image's word, until the first frame starts, may name any place).
WmapFrame* wmap_current_frame(void);
extern std::int32_t g_wmap_packet_bytes;
extern std::uint8_t g_wmap_packet_buffer_0[wmap_packet_buffer_bytes];
extern std::uint8_t g_wmap_packet_buffer_1[wmap_packet_buffer_bytes];
extern std::uint32_t g_wmap_frame_count;
extern std::int32_t g_wmap_transition_mesh_hidden;
/// x, y of each vertex of the transition mesh.
extern std::int16_t g_wmap_transition_mesh_vertices[wmap_transition_mesh_vertex_count][2];
/// Vertex k of the mesh is vertex k mod 3 of triangle k / 3.
extern WmapGouraudTriangle g_wmap_transition_mesh_triangles_0[176];
extern WmapGouraudTriangle g_wmap_transition_mesh_triangles_1[176];
