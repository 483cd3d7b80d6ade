#pragma once
// The map's screen layers: the transition mesh, the map tint with its burst and view sequence, the
// backdrop behind the map and the interface panel (their globals' storage is generated from the
// image's table).
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_records.h"

/// A mesh point or velocity in 16.16 fixed point.
struct WmapMeshPoint {
    std::int32_t x, y;
};

extern WmapMeshPoint g_wmap_transition_mesh_positions[wmap_transition_mesh_vertex_count];
extern WmapMeshPoint g_wmap_transition_mesh_motion_0[wmap_transition_mesh_vertex_count];
extern WmapMeshPoint g_wmap_transition_mesh_motion_1[wmap_transition_mesh_vertex_count];
extern WmapMeshPoint* g_wmap_transition_mesh_motion;

// The map tint and the burst.
extern std::uint32_t g_wmap_tint_target;
extern std::int32_t g_wmap_tint_started;
extern std::int32_t g_wmap_particle_intensity;
extern std::int32_t g_wmap_burst_spawning;
extern WmapSequenceStep g_wmap_view_sequence_steps[2];
extern std::uint32_t g_wmap_view_sequence_step;
extern std::int32_t g_wmap_view_sequence_timer;

/// Writes the colour-and-code word into every drawn tile (rows and columns 1-24) of the frame.
void wmap_set_map_color(std::uint32_t color);
/// Moves each channel of the tint one speed step toward the target; 0 once a step changes nothing.
std::int32_t wmap_update_map_tint(std::int32_t initialize);
/// Frees the burst's 110 motions, puts their slots on bank 0, intensity 1 and spawning on.
void wmap_init_burst_particles(void);
/// Spawns, moves and draws the burst from the screen centre; the live particles drawn.
std::int32_t wmap_update_burst_particles(void);
/// The view sequence: its reset call also runs entry 1.
std::int32_t wmap_run_view_sequence(std::int32_t initialize);
void wmap_reset_view_sequence(void);
void wmap_advance_view_sequence(void);
/// A world-map word that nothing reads; wmap_clear_view_unused clears it.
extern std::int32_t g_wmap_view_unused;
void wmap_clear_view_unused(void);

// The backdrop and the interface panel.
extern std::int32_t g_wmap_backdrop_scroll;
extern POLY_FT4 g_wmap_backdrop_front_quads[4];
extern POLY_FT4 g_wmap_backdrop_back_quads[4];
extern POLY_G4 g_wmap_backdrop_gradient;
extern WmapColor3 g_wmap_backdrop_target_color_0;
extern WmapColor3 g_wmap_backdrop_target_color_1;
extern WmapColor3 g_wmap_backdrop_target_color_2;
extern WmapColor3 g_wmap_backdrop_target_color_3;
extern POLY_FT4 g_wmap_screen_fade_quad;

/// While the wide frame is on, adds the pair's left quad 320 further left and its right quad 320
/// further right.
void wmap_widen_backdrop_strip(const POLY_FT4* pair);

// The screen fades and the exit panels.
/// The screen-covering quad every fill is copied from.
extern POLY_F4 g_wmap_fill_quad_template;

/// Transforms the panel's six corners with the loaded rotation and translation (no perspective)
/// into the arguments and queues the panel's two textured quads.
void wmap_project_exit_panel_corners(VECTOR* left_top, VECTOR* center_top, VECTOR* left_bottom, VECTOR* center_bottom,
                                     VECTOR* right_top, VECTOR* right_bottom);
