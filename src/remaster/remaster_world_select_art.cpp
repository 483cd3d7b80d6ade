// The home-land selection's HD art from "map_select.psb.m": the land map, the world-map page over
// its wide background, and the selection frame, each clipped to the disc sprite it replaces.
#include <cstdint>

#include "gpu/widescreen.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

namespace {

constexpr const char* kFile = "map_select.psb.m";
constexpr int kSpriteWords = 4;
constexpr int kPolygonWords = 9;
constexpr int kMaxParts = 4;

// One piece of HD art: `ps1` is its rectangle on the disc picture and `hd` the matching rectangle
// of the HD file, both as x, y, width, height.
struct WselArt {
    int picture;
    const char* label;
    int ps1[4];
    int hd[4];
    int wide;
};

// Rows that share a picture yield their parts in table order, so the world map's background comes
// before the map page that lies on it. Each picture has to have at most kMaxParts rows.
constexpr WselArt kArt[4] = {
    {WSEL_LAND_MAP, "worldmap_map", {0, 0, 416, 416}, {0, 0, 1920, 1920}, 0},
    {WSEL_WORLD_MAP, "map_select_bg", {0, 0, 320, 224}, {240, 36, 1440, 1008}, 1},
    {WSEL_WORLD_MAP, "map_select_map", {96, 48, 128, 120}, {5, 5, 563, 527}, 0},
    {WSEL_CURSOR, "worldmap_frame", {0, 0, 120, 118}, {0, 0, 500, 500}, 0},
};

bool in_use() {
    return sov_native_remaster_found() && sov_native_remaster_uses(SOV_REMASTER_SWITCH_WORLD_SELECT);
}

}  // namespace

// 1 only when all art of `picture` can be had. The world map needs both its background and its
// page, so a half-replaced screen can't appear.
int wsel_art_ready(int picture) {
    if (!in_use() || picture < WSEL_LAND_MAP || picture > WSEL_CURSOR) return 0;
    for (const WselArt& row : kArt)
        if (row.picture == picture && !sov_remaster_picture_ready(kFile, row.label, nullptr, nullptr)) return 0;
    return 1;
}

int sov_remaster_wsel_wide(void) { return wsel_art_ready(WSEL_WORLD_MAP); }

void sov_remaster_wsel_loaded(void) {
    // Called for its side effect: asking whether a picture is ready loads it, so the loading
    // happens here and not at the first draw.
    for (int picture = WSEL_LAND_MAP; picture <= WSEL_CURSOR; ++picture) wsel_art_ready(picture);
}

int sov_remaster_wsel_parts(int picture, int x, int y, const int* rect, int margin, SovRemasterPart* parts, int max) {
    if (rect == nullptr || parts == nullptr) return 0;
    int count = 0;
    for (const WselArt& row : kArt) {
        // Keeps parts[count] inside the caller's array of `max` entries.
        if (count >= max) break;
        if (row.picture != picture) continue;
        // A row for which art_part returns 0 doesn't advance the count, so the next row reuses its
        // entry.
        count += art_part(kFile, row.label, row.ps1, row.hd, row.wide, x, y, rect, margin, &parts[count]);
    }
    return count;
}

// Replaces `count` sprites that lie `stride` apart. Each is handled by itself: one that no art
// overlaps, or whose parts can't be placed, keeps its disc drawing.
void sov_remaster_wsel_picture(std::uint32_t* code, int stride, int count, int picture, int shadow, int x, int y) {
    if (code == nullptr || count < 1 || !wsel_art_ready(picture)) return;
    const int margin = sov_native_widescreen_margin();
    for (int i = 0; i < count; ++i) {
        std::uint32_t* s = art_primitive(code, stride, i);
        // The HD frame carries its own shadow.
        if (shadow != 0) {
            // Slot -1 makes the disc's shadow sprite draw nothing.
            sov_remaster_picture_command(s, kSpriteWords, -1);
            continue;
        }
        int rect[4];
        art_sprite_rect(s, rect);
        SovRemasterPart parts[kMaxParts];
        const int n = sov_remaster_wsel_parts(picture, x, y, rect, margin, parts, kMaxParts);
        if (n == 0) continue;
        const int first = place_parts(parts, n);
        if (first >= 0) sov_remaster_picture_command(s, kSpriteWords, first);
    }
}

void sov_remaster_wsel_zoom(std::uint32_t* code) {
    if (code == nullptr || !wsel_art_ready(WSEL_WORLD_MAP)) return;
    // The same HD rectangle as the "map_select_map" row of kArt; the two have to change together,
    // or the page would jump when zooming starts or ends.
    static constexpr int kMap[4] = {5, 5, 563, 527};
    const int xy[8] = {sov_word_x(code[1]), sov_word_y(code[1]), sov_word_x(code[3]), sov_word_y(code[3]),
                       sov_word_x(code[5]), sov_word_y(code[5]), sov_word_x(code[7]), sov_word_y(code[7])};
    // Placed on the polygon's own four corners, so the HD page follows whatever size the zoom
    // gives it.
    const int slot = sov_remaster_picture_place(kFile, "map_select_map", kMap, xy, static_cast<int>(code[4] >> 16), -1);
    if (slot >= 0) sov_remaster_picture_command(code, kPolygonWords, slot);
}
