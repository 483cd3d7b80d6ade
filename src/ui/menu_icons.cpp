/*
 * Draws the menu's symbols as vector shapes into an ImGui draw list, with no state kept between
 * calls. Category icons and the crest are given in grid units, which Grid turns into pixels from
 * an origin and a size, so one set of coordinates serves every size. The arrows skip the grid and
 * work in pixels around a centre.
 */
#include "ui/menu_icons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace sov::settings {
namespace {

// The icons are designed on a 24-unit grid.
struct Grid {
    ImDrawList* list;
    ImVec2 origin;
    // Pixels per grid unit. An icon 48 pixels wide has u = 2, so the grid's centre (12, 12) lies
    // 24 pixels right of and below the origin.
    float u;
    ImU32 color;

    ImVec2 at(float gx, float gy) const { return {origin.x + gx * u, origin.y + gy * u}; }
    // Lines scale with the icon but stay at least one pixel thick; the limit takes effect below a
    // size of 15.
    float stroke() const { return std::max(1.0f, 1.6f * u); }
    void line(float x0, float y0, float x1, float y1) const { list->AddLine(at(x0, y0), at(x1, y1), color, stroke()); }
    // Takes grid points and converts them first, because AddPolyline needs one array of pixel
    // positions.
    void polyline(std::initializer_list<ImVec2> grid_points, ImDrawFlags flags) const {
        std::vector<ImVec2> points;
        for (const ImVec2& p : grid_points) points.push_back(at(p.x, p.y));
        list->AddPolyline(points.data(), static_cast<int>(points.size()), color, flags, stroke());
    }
    void rect(float x0, float y0, float x1, float y1, float rounding) const {
        list->AddRect(at(x0, y0), at(x1, y1), color, rounding * u, 0, stroke());
    }
    // Angles are in radians, with 0 to the right and positive values turning downwards. PathStroke
    // draws the collected path and clears it, so the list must have no unfinished path on entry.
    void arc(float cx, float cy, float radius, float from, float to, int segments) const {
        list->PathArcTo(at(cx, cy), radius * u, from, to, segments);
        list->PathStroke(color, ImDrawFlags_None, stroke());
    }
};

}  // namespace

// A category without a case draws nothing.
void draw_icon(ImDrawList* list, int category, ImVec2 origin, float size, ImU32 color) {
    const Grid g{list, origin, size / 24.0f, color};
    switch (static_cast<MenuCategory>(category)) {
        case MenuCategory::Resume:
            list->AddTriangle(g.at(8, 5.5f), g.at(8, 18.5f), g.at(18, 12), color, g.stroke());
            break;
        case MenuCategory::Display:
            g.rect(3, 4.5f, 21, 16.5f, 2);
            g.line(12, 16.5f, 12, 20);
            g.line(8, 20, 16, 20);
            break;
        case MenuCategory::Audio:
            g.polyline({{4, 9.5f}, {7.5f, 9.5f}, {12, 6}, {12, 18}, {7.5f, 14.5f}, {4, 14.5f}}, ImDrawFlags_Closed);
            // Both arcs share a centre and are symmetric about 0, so they open like waves to the
            // right of the speaker.
            g.arc(13, 12, 3.5f, -0.8f, 0.8f, 8);
            g.arc(13, 12, 6.5f, -0.85f, 0.85f, 12);
            break;
        case MenuCategory::Controls:
            g.rect(3, 8, 21, 17.5f, 4.5f);
            g.line(8, 10.5f, 8, 15);
            g.line(5.75f, 12.75f, 10.25f, 12.75f);
            list->AddCircleFilled(g.at(16, 11.5f), 0.9f * g.u, color);
            list->AddCircleFilled(g.at(17.8f, 13.6f), 0.9f * g.u, color);
            break;
        case MenuCategory::General:
            list->AddCircle(g.at(12, 12), 3 * g.u, color, 0, g.stroke());
            // Eight rays, 45 degrees apart, run from radius 5.5 to 8.5 around the circle. For k =
            // 2 the ray goes straight down, from (12, 17.5) to (12, 20.5).
            for (int k = 0; k < 8; ++k) {
                const float angle = static_cast<float>(k) * 3.14159265f / 4.0f;
                const float c = std::cos(angle), s = std::sin(angle);
                g.line(12 + 5.5f * c, 12 + 5.5f * s, 12 + 8.5f * c, 12 + 8.5f * s);
            }
            break;
        case MenuCategory::Remaster:
            g.polyline({{11, 3}, {13, 9.5f}, {19.5f, 11.5f}, {13, 13.5f}, {11, 20}, {9, 13.5f}, {2.5f, 11.5f}, {9, 9.5f}},
                       ImDrawFlags_Closed);
            g.line(18.5f, 3.5f, 18.5f, 8.5f);
            g.line(16, 6, 21, 6);
            break;
        case MenuCategory::Mods:
            g.polyline({{5, 9}, {10, 9}, {10, 6.5f}, {14, 6.5f}, {14, 9}, {19, 9}, {19, 13}, {21, 13}, {21, 17}, {19, 17},
                        {19, 20}, {5, 20}},
                       ImDrawFlags_Closed);
            break;
        case MenuCategory::Quit:
            // The outline is left open on the right, where the arrow passes out.
            g.polyline({{14, 4}, {6, 4}, {5, 5}, {5, 19}, {6, 20}, {14, 20}}, ImDrawFlags_None);
            g.line(10, 12, 20, 12);
            g.polyline({{17, 9}, {20, 12}, {17, 15}}, ImDrawFlags_None);
            break;
        default:
            break;
    }
}

// Four curves, each starting where the last one ended, run from the top point round and back to
// it. The path is stroked before the stem is added; the stem rises from below the outline and
// crosses its lowest point at 17.5.
void draw_crest(ImDrawList* list, ImVec2 origin, float size, ImU32 color) {
    const Grid g{list, origin, size / 24.0f, color};
    list->PathLineTo(g.at(12, 3));
    list->PathBezierCubicCurveTo(g.at(15, 7), g.at(17, 9.5f), g.at(17, 12.5f));
    list->PathBezierCubicCurveTo(g.at(17, 15.5f), g.at(14.5f, 17.5f), g.at(12, 17.5f));
    list->PathBezierCubicCurveTo(g.at(9.5f, 17.5f), g.at(7, 15.5f), g.at(7, 12.5f));
    list->PathBezierCubicCurveTo(g.at(7, 9.5f), g.at(9, 7), g.at(12, 3));
    list->PathStroke(color, ImDrawFlags_Closed, g.stroke());
    g.line(12, 21, 12, 14);
}

// The size is the full width and height. With size 14 and centre (100, 50), a right arrow has its
// tip at (107, 50) and its base at x = 93, from y = 43 to 57.
void draw_arrow(ImDrawList* list, ImVec2 center, float size, bool right, ImU32 color) {
    const float h = size / 2.0f;
    const float d = right ? 1.0f : -1.0f;
    list->AddTriangleFilled({center.x + d * h, center.y}, {center.x - d * h, center.y - h},
                            {center.x - d * h, center.y + h}, color);
}

// Here the size is the reach from the centre to each tip, so the pair is twice as high. The gap
// between the triangles is 2 pixels at any size.
void draw_up_down(ImDrawList* list, ImVec2 center, float size, ImU32 color) {
    list->AddTriangleFilled({center.x, center.y - size}, {center.x - size / 2, center.y - 1},
                            {center.x + size / 2, center.y - 1}, color);
    list->AddTriangleFilled({center.x, center.y + size}, {center.x + size / 2, center.y + 1},
                            {center.x - size / 2, center.y + 1}, color);
}

}  // namespace sov::settings
