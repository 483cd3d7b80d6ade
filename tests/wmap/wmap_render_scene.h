#pragma once
// A world-map frame's worth of sprite actors and a model on synthetic data, shared by the golden
// image and the benchmark.
#include <cstdint>

namespace wmap_test {

/// Texture page word and CLUT word of the scene's 4-bit texture at VRAM (640, 0), palette (0, 480).
constexpr std::uint16_t k_scene_tpage = 10;
constexpr std::uint16_t k_scene_clut = 480 << 6;

/// Fills the sprite texture and quad scale tables, writes a bank whose sequence 0 shows a frame
/// of `parts` parts (the second turned and blended) and a pack whose model 0 is a fan of `faces`
/// faces of every kind, and points the camera at the map plane.
void build_render_scene(int parts, int faces);
/// Sets actor `index` and its animation slot to play the scene's sequence at `shade`.
void start_scene_actor(int index, std::int16_t shade);
/// Draws actor `index` at (x, y) into entry 8 of the current frame.
void draw_scene_actor(int index, int x, int y);
/// Draws the scene's model into entry 12 of the current frame.
void draw_scene_model(std::int32_t blend_mode);
/// The scene's bank and pack.
std::uint8_t* scene_bank(void);
std::uint8_t* scene_pack(void);

}  // namespace wmap_test
