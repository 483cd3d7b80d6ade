#pragma once
// The menu's category icons, crest and arrows, drawn as vector shapes into an ImGui draw list.
#include <imgui.h>

namespace sov::settings {

/// The menu's categories, in the order of the category list.
enum class MenuCategory { Resume = 0, Display = 1, Audio = 2, Controls = 3, General = 4, Remaster = 5, Mods = 6, Quit = 7 };

/// The category's icon in a square of side `size` at `origin`; nothing for an unknown category.
void draw_icon(ImDrawList* list, int category, ImVec2 origin, float size, ImU32 color);
/// The menu's leaf-on-a-stem crest in a square of side `size` at `origin`.
void draw_crest(ImDrawList* list, ImVec2 origin, float size, ImU32 color);
/// A filled triangle pointing right (or left) with its tip `size` / 2 from `center`.
void draw_arrow(ImDrawList* list, ImVec2 center, float size, bool right, ImU32 color);
/// A filled up and a filled down triangle, one pixel apart at `center`.
void draw_up_down(ImDrawList* list, ImVec2 center, float size, ImU32 color);

}  // namespace sov::settings
