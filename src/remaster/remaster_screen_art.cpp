/*
 * Cuts a rectangle of art down to what a clip rectangle shows and places the pieces on screen.
 * art_part is arithmetic only and fills one SovRemasterPart; place_parts later hands an array of
 * them to the picture placer in array order, so the caller's order decides the chain.
 */
#include "remaster/remaster_screen_art.h"

#include <algorithm>
#include <cstdio>

#include "remaster/remaster.h"
#include "remaster/remaster_edition.h"
#include "remaster/remaster_ui.h"

namespace {

// d screen units as HD units, to the nearest (C division truncates toward zero).
int scale(int d, int to, int from) { return (d * to + from / 2) / from; }

}  // namespace

int art_part(const char* file, const char* label, const int* ps1, const int* hd, int wide, int x, int y,
             const int* rect, int margin, SovRemasterPart* part) {
    if (file == nullptr || label == nullptr || ps1 == nullptr || hd == nullptr || rect == nullptr || part == nullptr)
        return 0;
    const int px = ps1[0], py = ps1[1], pw = ps1[2], ph = ps1[3];
    if (pw <= 0 || ph <= 0) return 0;
    // The clip moves into the coordinates ps1 is given in; x and y come back only for the corners.
    const int cl = rect[0] - x, ct = rect[1] - y;
    int x0 = std::max(px, cl), x1 = std::min(px + pw, cl + rect[2]);
    const int y0 = std::max(py, ct), y1 = std::min(py + ph, ct + rect[3]);
    if (x0 >= x1 || y0 >= y1) return 0;
    if (wide) {
        // Only an edge the clip leaves whole is widened, after the empty test, so art outside the
        // clip stays out. With px 0, pw 320, a clip from 0 to 320 and margin 53, x runs from -53
        // to 373; hd[2] 1440 and hd[0] 240 give an area from 2, 1917 wide.
        if (px >= cl) x0 -= margin;
        if (px + pw <= cl + rect[2]) x1 += margin;
    }
    // Edges are rounded and sizes taken as their difference, so pieces sharing an edge meet
    // without a gap.
    const int u_left = scale(x0 - px, hd[2], pw), u_right = scale(x1 - px, hd[2], pw);
    const int v_top = scale(y0 - py, hd[3], ph), v_bottom = scale(y1 - py, hd[3], ph);
    std::snprintf(part->file, sizeof part->file, "%s", file);
    std::snprintf(part->label, sizeof part->label, "%s", label);
    const int area[4] = {hd[0] + u_left, hd[1] + v_top, u_right - u_left, v_bottom - v_top};
    const int xy[8] = {x + x0, y + y0, x + x1, y + y0, x + x0, y + y1, x + x1, y + y1};
    std::copy(area, area + 4, part->area);
    std::copy(xy, xy + 8, part->xy);
    return 1;
}

int place_parts(const SovRemasterPart* parts, int count) {
    if (parts == nullptr || count < 1) return -1;
    int first = -1, previous = -1;
    for (int i = 0; i < count; ++i) {
        const SovRemasterPart& p = parts[i];
        const bool whole = p.area[0] == 0 && p.area[1] == 0 && p.area[2] == 0 && p.area[3] == 0;
        const int slot = sov_remaster_picture_place(p.file, p.label, whole ? nullptr : p.area, p.xy, -1, previous);
        if (slot < 0) return -1;
        if (first < 0) first = slot;
        previous = slot;
    }
    return first;
}

int sov_remaster_names_language(void) {
    const int language = sov_native_remaster_text_in_use();
    return language >= 1 && language <= 8 ? language : sov_remaster_default_language();
}
