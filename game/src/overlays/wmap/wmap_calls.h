#pragma once
// Services of the world map's other parts that the layout, state reset and runtime call.
#include <cstdint>

/// Makes transition-mesh motion table 1 (non-zero) or 0 current.
void wmap_select_mesh_motion(std::int32_t use_second);
/// Starts a mesh move toward shape `selection`; the previous selection.
std::int32_t wmap_start_mesh_transition(std::int32_t selection);
/// Prepares the map primitives of both frames.
void wmap_init_map_packets(void);
/// The initial land display state, all cell effects off.
void wmap_init_land_display(void);
/// Builds the artifact list for a carousel position; the count.
std::int32_t wmap_build_artifact_list(std::int32_t position);
/// Rebuilds the artifact list and turns the ring until an artifact sits under the pointer.
void wmap_reset_artifact_carousel(void);
/// The labels' sprites from their templates, all hidden.
void wmap_init_label_sprites(void);
