#pragma once
// A map-view frame on synthetic data: the 25 x 25 grid under a camera looking straight down, the
// edge shadow, and a land on each of the 36 cells (four with pictures in the image cache, the rest
// as markers). Shared by the golden image and the benchmark.
#include <cstdint>

namespace wmap_test {

/// Fills the grid, camera, view, land display and image cache tables.
void build_map_scene(void);
/// One frame of the map view and the lands into the current frame.
void draw_map_scene_frame(void);
using VramWriter = void (*)(int x, int y, int w, int h, const std::uint16_t* pixels);
/// The 4-bit map texture of both pages, the land pictures' sheet and the palettes (for the device).
void upload_map_scene_textures(VramWriter write);

}  // namespace wmap_test
