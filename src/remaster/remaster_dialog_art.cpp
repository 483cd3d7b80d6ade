// The field's windows in HD: message-window frames as nine-slice boxes of the variant that best
// fits the window, the page-forward prompt, and the frames and scroll arrows of the menu windows
// the shop opens.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"

namespace {

constexpr int kSpriteWords = 4;
constexpr int kNeutral = 0x808080;
constexpr const char* kMessageFile = "message_window.psb.m";
constexpr const char* kFallbackWindow = "wide_3line";
constexpr const char* kShopFile = "system/image/shop_win.psb.m";
constexpr const char* kShopLabel = "shop_win";
const char* const kPrompts[3] = {"forwardpage_on", "forwardpage_off", "forwardpage_push"};

// A frame shape of the message window: the name starts the picture's label, and the HD width is
// what a window is matched against.
struct WindowVariant {
    const char* name;
    int hd_w;
};
constexpr WindowVariant kNarrow = {"narrow", 1240};
constexpr WindowVariant kWide = {"wide", 1384};
constexpr WindowVariant kExlarge = {"exlarge", 1532};

int s_shop = 0;

// The variant of a window whose text area is window_w x window_h, by twice its HD width.
const WindowVariant& window_variant(int window_w, int window_h) {
    // Doubling avoids the fraction in 4.5 HD pixels per PlayStation pixel. A width of 291 gives
    // 2619, nearer to narrow's 2480 than to wide's 2768; 292 gives 2628 and tips over to wide.
    const int w2 = window_w * 9;
    const WindowVariant& v = std::abs(w2 - 2 * kWide.hd_w) < std::abs(w2 - 2 * kNarrow.hd_w) ? kWide : kNarrow;
    // These are exactly the heights for which window_lines returns 1, so exlarge is paired with
    // the one-line label alone. On a tie, as at width 324, the narrower variant stays.
    const bool one_line = window_h >= 8 && window_h <= 39;
    return one_line && std::abs(w2 - 2 * kExlarge.hd_w) < std::abs(2 * v.hd_w - w2) ? kExlarge : v;
}

// Sixteen pixels a line after 8 of padding: 56 gives 3 and 87 still gives 4. Heights outside both
// ranges, those under 8 included, count as 5.
int window_lines(int window_h) {
    if (window_h >= 8 && window_h <= 23) return 1;
    if (window_h >= 24 && window_h <= 87) return (window_h - 8) >> 4;
    return 5;
}

}  // namespace

// Cuts one row (0 top, 1 middle, 2 bottom) of the nine-slice box into at most three parts and
// returns how many were filled. `parts` needs room for three.
int sov_remaster_box_slices(const SovRemasterBox* box, int x, int y, int w, int h, int row, SovRemasterPart* parts) {
    if (box == nullptr || parts == nullptr || box->corner <= 0 || row < 0 || row > 2) return 0;
    // A box too small for two full corners gets smaller ones, and the HD corner shrinks in
    // proportion. With a height of 12 and a 10-pixel corner worth 45 HD pixels, the corner becomes
    // 6 and its HD side 27; the middle row is then empty.
    const int corner = std::max(0, std::min({w / 2, h / 2, box->corner}));
    const int hd = corner * box->hd_corner / box->corner;
    const int* a = box->area;
    const int cols[4] = {x, x + corner, x + w - corner, x + w};
    const int rows[4] = {y, y + corner, y + h - corner, y + h};
    // The HD cuts mirror the screen cuts, so corners keep their scale while the edges and the
    // centre stretch to fill what is left.
    const int hd_cols[4] = {a[0], a[0] + hd, a[0] + a[2] - hd, a[0] + a[2]};
    const int hd_rows[4] = {a[1], a[1] + hd, a[1] + a[3] - hd, a[1] + a[3]};
    if (rows[row] >= rows[row + 1]) return 0;
    int count = 0;
    for (int col = 0; col < 3; ++col) {
        // An empty column is skipped and the parts stay packed from index 0, so callers can loop
        // up to the returned count.
        if (cols[col] >= cols[col + 1]) continue;
        SovRemasterPart& p = parts[count++];
        std::snprintf(p.file, sizeof p.file, "%s", box->file);
        std::snprintf(p.label, sizeof p.label, "%s", box->label);
        const int area[4] = {hd_cols[col], hd_rows[row], hd_cols[col + 1] - hd_cols[col],
                             hd_rows[row + 1] - hd_rows[row]};
        std::copy(area, area + 4, p.area);
        art_corners(cols[col], rows[row], cols[col + 1], rows[row + 1], p.xy);
    }
    return count;
}

// Spreads the box over a run of primitives, one row of slices on each of the first three. The run
// must have at least three for the whole frame to show; later ones get slot -1.
void draw_box(const SovRemasterBox* box, std::uint32_t* code, int words, int stride, int count, int x, int y, int w,
              int h) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t* p = art_primitive(code, stride, i);
        int first = -1;
        if (i <= 2) {
            SovRemasterPart parts[3];
            const int n = sov_remaster_box_slices(box, x, y, w, h, i, parts);
            int previous = -1;
            for (int k = 0; k < n; ++k) {
                const int slot = sov_remaster_picture_place(parts[k].file, parts[k].label, parts[k].area, parts[k].xy,
                                                            -1, previous);
                // A slice that can't be placed is left out and the chain goes on from the last
                // good slot. The command receives the first slot, through which the row's other
                // slices are reached.
                if (slot < 0) continue;
                sov_remaster_picture_style(slot, kNeutral, 0);
                if (first < 0) first = slot;
                previous = slot;
            }
        }
        sov_remaster_picture_command(p, words, first);
    }
}

int sov_remaster_dialog_ready(void) {
    if (!sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_DIALOG)) return 0;
    // These two are the pictures the frame and the prompt fall back on, so other labels may be
    // absent without turning HD windows off.
    return sov_remaster_picture_ready(kMessageFile, kFallbackWindow, nullptr, nullptr) &&
                   sov_remaster_picture_ready(kMessageFile, kPrompts[0], nullptr, nullptr)
               ? 1
               : 0;
}

// The frame is drawn on x, y, w, h, while window_w and window_h, the text area, choose the variant
// alone.
void sov_remaster_text_window_frame(std::uint32_t* code, int words, int stride, int count, int x, int y, int w, int h,
                                    int window_w, int window_h) {
    if (code == nullptr || count < 1 || w <= 0 || h <= 0 || !sov_remaster_dialog_ready()) return;
    char label[32];
    // A text area of 280 by 56 gives "narrow_3line".
    std::snprintf(label, sizeof label, "%s_%dline", window_variant(window_w, window_h).name, window_lines(window_h));
    int hd_w = 0, hd_h = 0;
    if (!sov_remaster_picture_ready(kMessageFile, label, &hd_w, &hd_h)) {
        std::snprintf(label, sizeof label, "%s", kFallbackWindow);
        if (!sov_remaster_picture_ready(kMessageFile, label, &hd_w, &hd_h)) return;
    }
    // The picture's own size is the whole area; 10 screen pixels of corner to 45 HD pixels keeps
    // the 4.5 scale.
    const SovRemasterBox box = {kMessageFile, label, {0, 0, hd_w, hd_h}, 10, 45};
    draw_box(&box, code, words, stride, count, x, y, w, h);
}

// Takes its position from the sprite's second word, so the caller must have set that before the
// call. A frame outside 0 to 2 shows the first prompt.
void sov_remaster_text_window_prompt(std::uint32_t* code, int frame) {
    if (code == nullptr || !sov_remaster_dialog_ready()) return;
    const char* label = frame >= 0 && frame <= 2 ? kPrompts[frame] : kPrompts[0];
    int aw = 0, ah = 0;
    if (!sov_remaster_picture_ready(kMessageFile, label, &aw, &ah)) {
        label = kPrompts[0];
        if (!sov_remaster_picture_ready(kMessageFile, label, &aw, &ah)) return;
    }
    // Divides by 4.5, rounded to the nearest pixel: 54 HD pixels become 12. A prompt 12 high then
    // starts 2 pixels above its 8-pixel line.
    const int pw = (2 * aw + 4) / 9, ph = (2 * ah + 4) / 9;
    // Centred on the 8-pixel text line the prompt sprite stands on.
    const int sx = sov_word_x(code[1]), top = sov_word_y(code[1]) + (8 - ph) / 2;
    const int slot = art_place(kMessageFile, label, nullptr, sx, top, sx + pw, top + ph, -1);
    sov_remaster_picture_style(slot, kNeutral, 0);
    sov_remaster_picture_command(code, kSpriteWords, slot);
}

// Settles HD for the whole visit to the shop; the menu frames and arrows check the stored answer
// instead of the switch.
int sov_remaster_shop_begin(void) {
    s_shop = sov_native_remaster_found() && sov_native_remaster_uses(SOV_REMASTER_SWITCH_SHOP) &&
                     sov_remaster_picture_ready(kShopFile, kShopLabel, nullptr, nullptr)
                 ? 1
                 : 0;
    return s_shop;
}

void sov_remaster_shop_end(void) { s_shop = 0; }

int sov_remaster_shop_hd(void) { return s_shop; }

// A return of 0 means nothing was drawn and the primitives are untouched. Zero sizes are accepted
// because the frame adds 6 pixels to both.
int sov_remaster_field_menu_frame(std::uint32_t* code, int stride, int count, int x, int y, int w, int h) {
    if (w < 0 || h < 0 || count < 1 || code == nullptr || s_shop == 0) return 0;
    static constexpr SovRemasterBox kShopBox = {kShopFile, kShopLabel, {13, 17, 129, 181}, 6, 27};
    // The HD frame reaches 3 pixels outside the menu's own rectangle.
    draw_box(&kShopBox, code, kSpriteWords, stride, count, x - 3, y - 3, w + 6, h + 6);
    return 1;
}

void sov_remaster_field_menu_arrow(std::uint32_t* code, int stride, int count, int x, int y, int up) {
    if (count < 1 || code == nullptr || s_shop == 0) return;
    const char* label = up ? "shop_arrow_up" : "shop_arrow_down";
    char file[64];
    std::snprintf(file, sizeof file, "system/image/%s.psb.m", label);
    int hw = 0, hh = 0;
    if (!sov_remaster_picture_ready(file, label, &hw, &hh)) return;
    // The arrow is centred on x, y. Adding 4 rounds the later division: a 36-pixel HD side gives
    // 76, hence 8 pixels wide and starting 4 before the centre.
    const int qw = 2 * hw + 4, qh = 2 * hh + 4;
    const int left = x - qw / 18, top = y - qh / 18;
    const int slot = art_place(file, label, nullptr, left, top, left + qw / 9, top + qh / 9, -1);
    sov_remaster_picture_style(slot, kNeutral, 0);
    sov_remaster_picture_command(code, kSpriteWords, slot);
    // Primitives after the first hold no part of the arrow, so they are given slot -1.
    for (int i = 1; i < count; ++i) sov_remaster_picture_command(art_primitive(code, stride, i), kSpriteWords, -1);
}

void remaster_dialog_art_reset(void) { s_shop = 0; }
