#pragma once
// The demo disc's golem workshop: the GOLEM image (resource 9) with its picture, panels, glyph
// rectangles and the names and descriptions of the logic blocks.
#include <cstdint>
#include <vector>

namespace demo_disc {

/// The demo's logic block as the workshop names it, and the palette (row 498) its icon takes:
/// palette 9, the one the workshop draws opaque.
inline constexpr const char* k_demo_logic_block_name = "Guard";
inline constexpr const char* k_demo_logic_block_description = "Guards the party.";
inline constexpr int k_demo_block_palette = 9;

/// The GOLEM image as the disc holds it (id word first, uncompressed).
std::vector<std::uint8_t> demo_golem_image(void);

}  // namespace demo_disc
