#pragma once
// The menu's category icons, crest and arrows, drawn as vector shapes into an ImGui draw list.
#include <imgui.h>

#include "ui/menu_model.h"

namespace sov::settings {

/// The category's icon in a square of side `size` at `origin`; nothing for an unknown category.
void draw_icon(ImDrawList* list, int category, ImVec2 origin, float size, ImU32 color);
/// The menu's leaf-on-a-stem crest in a square of side `size` at `origin`.
void draw_crest(ImDrawList* list, ImVec2 origin, float size, ImU32 color);
/// A filled triangle pointing right (or left) with its tip `size` / 2 from `center`.
void draw_arrow(ImDrawList* list, ImVec2 center, float size, bool right, ImU32 color);
/// A filled up and a filled down triangle, one pixel apart at `center`.
void draw_up_down(ImDrawList* list, ImVec2 center, float size, ImU32 color);

}  // namespace sov::settings
