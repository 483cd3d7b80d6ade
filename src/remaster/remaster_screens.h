#pragma once
// The HD art of the new-game screens: the title, the hero and weapon selection, the name entry and
// the home-land ("world") selection. The hooks themselves are declared with the other drawing
// hooks; these are the helpers they are built from.
#include <cstdint>

#include "remaster/remaster_screen_art.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

/// Primitive i of a run of primitives `stride` bytes apart.
inline std::uint32_t* art_primitive(std::uint32_t* code, int stride, int i) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(code) + static_cast<long>(i) * stride);
}
/// A sprite's rectangle {x, y, w, h} from its position and size words.
inline void art_sprite_rect(const std::uint32_t* sprite, int* rect) {
    rect[0] = sov_word_x(sprite[1]), rect[1] = sov_word_y(sprite[1]);
    rect[2] = static_cast<int>(sprite[3] & 0xFFFF), rect[3] = static_cast<int>(sprite[3] >> 16);
}
/// The corners of (left, top)-(right, bottom) in placement order.
inline void art_corners(int left, int top, int right, int bottom, int* xy) {
    const int corners[8] = {left, top, right, top, left, bottom, right, bottom};
    for (int i = 0; i < 8; ++i) xy[i] = corners[i];
}

/// Places `area` of a picture (null: whole) on (left, top)-(right, bottom), chained after `after`;
/// the slot, or -1.
inline int art_place(const char* file, const char* label, const int* area, int left, int top, int right, int bottom,
                     int after) {
    int xy[8];
    art_corners(left, top, right, bottom, xy);
    return sov_remaster_picture_place(file, label, area, xy, -1, after);
}
/// A sprite's own colour as a tint: neutral 0x808080 for a raw-texture sprite (bit 24).
inline int art_sprite_tint(const std::uint32_t* sprite) {
    return (sprite[0] & (1u << 24)) != 0 ? 0x808080 : static_cast<int>(sprite[0] & 0xFFFFFF);
}

/// 1 when the title's background and the language's logo can be drawn.
int title_art_ready(void);
/// The title backdrop's parts (background, then logo of `language` 0 to 8) visible in rect; the count.
int sov_remaster_title_parts(int language, const int* rect, int margin, SovRemasterPart* parts, int max);

/// The 27 entries of the hero-select layout.
enum SovHeroSelectEntry {
    SOV_HERO_SELECT_CAPTION = 0,
    SOV_HERO_SELECT_BANNER = 1,
    SOV_HERO_SELECT_HERO0_ICONS = 2,
    SOV_HERO_SELECT_HERO0_NAMES = 3,
    SOV_HERO_SELECT_HERO0_DOWN_L = 4,
    SOV_HERO_SELECT_HERO0_DOWN_R = 5,
    SOV_HERO_SELECT_HERO0_CURSOR = 6,
    SOV_HERO_SELECT_HERO0_UP_L = 7,
    SOV_HERO_SELECT_HERO0_UP_R = 8,
    SOV_HERO_SELECT_HERO1_ICONS = 9,
    SOV_HERO_SELECT_HERO1_NAMES = 10,
    SOV_HERO_SELECT_HERO1_DOWN_L = 11,
    SOV_HERO_SELECT_HERO1_DOWN_R = 12,
    SOV_HERO_SELECT_HERO1_CURSOR = 13,
    SOV_HERO_SELECT_HERO1_UP_L = 14,
    SOV_HERO_SELECT_HERO1_UP_R = 15,
    SOV_HERO_SELECT_HERO0_LIST_FRAME = 16,
    SOV_HERO_SELECT_HERO1_LIST_FRAME = 17,
    SOV_HERO_SELECT_HERO0_SELECTED = 18,
    SOV_HERO_SELECT_HERO1_SELECTED = 19,
    SOV_HERO_SELECT_HERO0_FIGURE = 20,
    SOV_HERO_SELECT_HERO1_FIGURE = 21,
    SOV_HERO_SELECT_HERO0_LABEL = 22,
    SOV_HERO_SELECT_HERO1_LABEL = 23,
    SOV_HERO_SELECT_HERO0_PORTRAIT = 24,
    SOV_HERO_SELECT_HERO1_PORTRAIT = 25,
    SOV_HERO_SELECT_BACKGROUND = 26,
    SOV_HERO_SELECT_ENTRY_COUNT = 27,
};

/// The slide offset of an entry stretched for a wide frame with `margin` (unchanged without one).
int sov_remaster_hero_select_shift(int entry, int slide, int margin);

/// Moves the hand of cursor position `position` to the HD layout; 1 when it applied.
int sov_remaster_gname_cursor_at(int position, int* x, int* y);
/// The art part of table glyph `glyph` for a sprite at rect {x, y, w, h}; 1, or 0 for other glyphs.
int sov_remaster_gname_part(int glyph, const int* rect, SovRemasterPart* part);

/// The home-land selection's pictures.
enum WselPicture { WSEL_LAND_MAP = 0, WSEL_WORLD_MAP = 1, WSEL_CURSOR = 2 };

/// 1 when every HD picture of `picture` can be drawn.
int wsel_art_ready(int picture);
/// The parts of `picture` (origin x, y) visible in rect, at most max; the count.
int sov_remaster_wsel_parts(int picture, int x, int y, const int* rect, int margin, SovRemasterPart* parts, int max);
