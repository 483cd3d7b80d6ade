// The name entry's HD art: a language's background and the typewriter with its paper and hand
// animations from "name_input.psb.m", laid out for the wide frame. The screen's own buttons, tabs
// and hand move to fit that layout; the HD layout is used only with the widescreen option on.
#include <cstdint>
#include <cstdio>

#include "gpu/widescreen.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

namespace {

constexpr const char* kFile = "name_input.psb.m";
constexpr const char* kHand = "downwardhand";
constexpr int kSpriteWords = 4;
// Shared by the tab shift, the moved glyphs and the cursor, which must all move by the same amount
// to stay aligned.
constexpr int kColumnShift = -60;

// dx and dy offset the picture from the top left of the sprite it replaces; w and h are its drawn
// size. Glyph 24 on a sprite at 100, 80 covers 105, 81 to 125, 104.
struct GnameArt {
    int glyph;
    const char* label;
    int dx, dy, w, h;
};

constexpr GnameArt kArt[8] = {
    {2, "typewriter_paper", 1, 0, 190, 33},         {3, "typewriter", 0, 0, 64, 56},
    {14, "typewriter_anim_paper1", 1, 3, 20, 34},   {15, "typewriter_anim_paper2", 2, 3, 20, 34},
    {16, "typewriter_anim_paper3", 1, 4, 20, 34},   {17, "typewriter_anim_paper4", -1, 4, 20, 34},
    {24, "typewriter_anim_hand1", 5, 1, 20, 23},    {25, "typewriter_anim_hand2", 6, 4, 20, 23},
};

// Indexed directly by the language number, which must be 0 to 8; the first two both use the
// English picture.
const char* const kBackgrounds[9] = {"bg_en", "bg_en", "bg_de", "bg_fr", "bg_es",
                                     "bg_jp", "bg_kr", "bg_ch", "bg_tw"};

// Set by sov_remaster_gname_begin and cleared by sov_remaster_gname_end. While it is 0 the drawing
// calls leave the screen's primitives alone.
int s_gname_layout = 0;

const char* background_label() { return kBackgrounds[sov_remaster_names_language()]; }

bool ready(const char* label) { return sov_remaster_picture_ready(kFile, label, nullptr, nullptr) != 0; }

// y goes in the upper half and x in the lower. The mask stops a negative x from spilling into y:
// -6, 20 becomes 0x0014FFFA.
void set_xy(std::uint32_t* s, int x, int y) {
    s[1] = (static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFF);
}

// Covers sprites `from` to the last, so the caller can keep the leading ones that carry a picture.
void blank(std::uint32_t* code, int sprites, int stride, int from) {
    for (int i = from; i < sprites; ++i) sov_remaster_picture_command(art_primitive(code, stride, i), kSpriteWords, -1);
}

// The whole hand picture on the sprite's own rectangle; glyph 34 points the other way.
void hand(std::uint32_t* s, bool flipped) {
    int r[4], xy[8];
    art_sprite_rect(s, r);
    // Flipped, the bottom corners come first.
    if (flipped) {
        // Swapping top and bottom while left and right stay put mirrors the picture vertically on
        // the same rectangle.
        art_corners(r[0], r[1] + r[3], r[0] + r[2], r[1], xy);
    } else {
        art_corners(r[0], r[1], r[0] + r[2], r[1] + r[3], xy);
    }
    sov_remaster_picture_command(s, kSpriteWords, sov_remaster_picture_place(kFile, kHand, nullptr, xy, -1, -1));
}

}  // namespace

// All or nothing: the background and every picture in kArt must be ready, so old and new art don't
// mix on one screen. Clearing the flag first means a failed check also ends an earlier layout.
int sov_remaster_gname_begin(void) {
    s_gname_layout = 0;
    if (!sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_NAME_ENTRY) ||
        !sov_native_widescreen_enabled() || !ready(background_label()))
        return 0;
    for (const GnameArt& row : kArt)
        if (!ready(row.label)) return 0;
    s_gname_layout = 1;
    return 1;
}

void sov_remaster_gname_end(void) { s_gname_layout = 0; }

int sov_remaster_gname_layout(void) { return s_gname_layout; }

int sov_remaster_gname_tab_shift(void) { return s_gname_layout ? kColumnShift : 0; }

void sov_remaster_gname_background(std::uint32_t* code, int stride, int count) {
    if (!s_gname_layout || code == nullptr || count < 1) return;
    static constexpr int kScreen[4] = {0, 0, 320, 224};
    // Both rectangles have the same shape: 1440 by 1008 is 4.5 times 320 by 224, so the picture
    // isn't stretched.
    static constexpr int kHd[4] = {240, 36, 1440, 1008};
    SovRemasterPart part;
    const int slot = art_part(kFile, background_label(), kScreen, kHd, 1, 0, 0, kScreen,
                              sov_native_widescreen_margin(), &part)
                         ? place_parts(&part, 1)
                         : -1;
    // The first sprite carries the whole picture and the others are blanked, as they would draw
    // over it.
    sov_remaster_picture_command(code, kSpriteWords, slot);
    blank(code, count, stride, 1);
}

// Returns 0 for a glyph without a row in kArt and leaves `part` untouched, so the caller keeps the
// original sprite.
int sov_remaster_gname_part(int glyph, const int* rect, SovRemasterPart* part) {
    if (rect == nullptr || part == nullptr) return 0;
    for (const GnameArt& row : kArt) {
        if (row.glyph != glyph) continue;
        const int x = rect[0] + row.dx, y = rect[1] + row.dy;
        std::snprintf(part->file, sizeof part->file, "%s", kFile);
        std::snprintf(part->label, sizeof part->label, "%s", row.label);
        for (int& a : part->area) a = 0;
        art_corners(x, y, x + row.w, y + row.h, part->xy);
        return 1;
    }
    return 0;
}

void sov_remaster_gname_glyph(std::uint32_t* code, int sprites, int stride, int glyph) {
    if (!s_gname_layout || code == nullptr || sprites < 1) return;
    if (glyph >= 30 && glyph <= 33) {
        if (glyph == 31) {
            // The first sprite keeps showing a 21 x 9 window of its own texture at its HD place.
            const std::uint32_t uv = code[2];
            // Moves the texture origin 9 right and 4 down, each wrapping within its byte: 0x2010
            // becomes 0x2419. The upper half of the word is kept.
            const std::uint32_t u = ((uv & 0xFF) + 9) & 0xFF, v = (((uv >> 8) & 0xFF) + 4) & 0xFF;
            code[2] = (uv & 0xFFFF0000u) | (v << 8) | u;
            set_xy(code, 54, 116);
            // Height in the upper half, width in the lower.
            code[3] = (9u << 16) | 21u;
        }
        // Glyph 31 keeps its first sprite, prepared above; the other three glyphs lose all of
        // theirs.
        blank(code, sprites, stride, glyph == 31 ? 1 : 0);
        return;
    }
    if ((glyph >= 26 && glyph <= 29) || (glyph >= 36 && glyph <= 38)) {
        for (int i = 0; i < sprites; ++i) {
            std::uint32_t* s = art_primitive(code, stride, i);
            // The shift is relative to the current position, so running it twice on the same
            // primitives would move them 120 pixels.
            set_xy(s, sov_word_x(s[1]) + kColumnShift, sov_word_y(s[1]));
        }
        return;
    }
    if (glyph == 34 || glyph == 35) {
        // The hand isn't in kArt, so sov_remaster_gname_begin hasn't checked it. Until it is ready
        // the original sprite stays.
        if (ready(kHand)) hand(code, glyph == 34);
        return;
    }
    int rect[4];
    art_sprite_rect(code, rect);
    SovRemasterPart part;
    if (sov_remaster_gname_part(glyph, rect, &part))
        sov_remaster_picture_command(code, kSpriteWords, place_parts(&part, 1));
}

// Positions 2 to 5 get a fixed place and 6 to 9 are moved from the place passed in, so x and y
// must hold the original on entry. Position 3 gives 41, 119. Other positions return 0 with both
// values unchanged.
int sov_remaster_gname_cursor_at(int position, int* x, int* y) {
    if (x == nullptr || y == nullptr) return 0;
    if (position >= 2 && position <= 5) {
        // The option buttons stand in a column left of the grid.
        *x = 41;
        *y = 16 * position + 71;
        return 1;
    }
    if (position >= 6 && position <= 9) {
        *x += kColumnShift;
        return 1;
    }
    return 0;
}

void sov_remaster_gname_cursor(int position, int* x, int* y) {
    if (s_gname_layout) sov_remaster_gname_cursor_at(position, x, y);
}
