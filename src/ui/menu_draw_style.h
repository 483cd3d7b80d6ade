/*
 * Holds the menu's palette as compile-time constants packed by IM_COL32 from red, green, blue and
 * alpha.
 */
#pragma once
// The menu's colours and fixed product line, shared by its drawing files.
#include <imgui.h>

namespace sov::settings::style {

constexpr ImU32 bright = IM_COL32(242, 239, 230, 255);
constexpr ImU32 muted = IM_COL32(169, 180, 173, 255);
constexpr ImU32 accent = IM_COL32(233, 196, 106, 255);
// The accent colour at about 22 percent opacity, laid under the accent border of a focused row.
constexpr ImU32 accent_fill = IM_COL32(233, 196, 106, 56);
constexpr ImU32 warning = IM_COL32(233, 138, 106, 255);
constexpr ImU32 warning_fill = IM_COL32(233, 138, 106, 46);
// This and the next three repeat the channels of bright and differ only in alpha, so a change to
// bright must be made here too.
constexpr ImU32 thin_line = IM_COL32(242, 239, 230, 41);
constexpr ImU32 track = IM_COL32(242, 239, 230, 46);
constexpr ImU32 guide = IM_COL32(242, 239, 230, 90);
constexpr ImU32 unlit_arm = IM_COL32(242, 239, 230, 70);
constexpr ImU32 dark = IM_COL32(27, 26, 20, 255);
constexpr ImU32 backdrop_left = IM_COL32(12, 22, 20, 214);
constexpr ImU32 backdrop_right = IM_COL32(12, 22, 20, 184);
constexpr ImU32 dimming = IM_COL32(12, 22, 20, 153);
constexpr ImU32 panel = IM_COL32(20, 30, 28, 245);

/// Not translated: the product's name.
constexpr const char* brand_text = "Song of Veyl Native";

}  // namespace sov::settings::style
