#pragma once
// The demo disc's name entry: the GNAME image (resource 5) with a picture of its own (a tiled
// ground, the grid's panel, the name plate, four buttons, the panel tabs, the hand), its glyph and
// cursor tables and the texts of its data block: panel titles, help lines and the characters of
// three panels (capitals, small letters, digits; the Japanese disc's fourth tab, the kanji
// categories, is empty here).
#include <cstdint>
#include <string>
#include <vector>

namespace demo_disc {

/// Panel 0's characters, ten a row, in grid order: cell k types `k_demo_capitals[k]`.
inline constexpr const char* k_demo_capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-";
inline constexpr const char* k_demo_small_letters = "abcdefghijklmnopqrstuvwxyz.,";
inline constexpr const char* k_demo_digits = "0123456789!?'";
/// The name the play-through types after deleting the offered one.
inline constexpr const char* k_demo_typed_name = "DEMO";

/// The panel table's texts: the panel titles, the help lines of the buttons, tabs and grid, then
/// the cells of panels 0 to 3.
std::vector<std::string> demo_gname_panel_texts(void);
/// First panel-table entry of each panel's cells, and the end of the last.
std::vector<std::uint32_t> demo_gname_panel_offsets(void);

/// The GNAME image as the disc holds it (id word first, uncompressed).
std::vector<std::uint8_t> demo_gname_image(void);

}  // namespace demo_disc
