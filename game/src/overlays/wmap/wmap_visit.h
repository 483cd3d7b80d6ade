#pragma once
// One visit of the world map: the entry from the saved game and the frame loop.
#include <cstdint>

/// The entry preparation and the frame loop; 0 (leave for the land) or 2 (soft reset).
std::int32_t wmap_run_loop(void);
/// Geometry offset and projection, display on, both frames' environments, cleared tables.
void wmap_init_frame_buffers(void);
/// The handle of the world map's music: the song id in its header.
std::int32_t wmap_music_handle(void);
