// The hero and weapon selection's HD art: the background halves, list frames, lights, arrows and
// banner from "hero_select.psb.m", the captions and weapon names as HD text lines, and the slide of
// the two heroes' halves stretched to fill a wide frame.
#include <algorithm>
#include <cstdint>

#include "gpu/widescreen.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"
#include "remaster/remaster_words.h"

namespace {

// Replaces the sprites of the selection screen one at a time: the strip hook takes a sprite's
// words and entry number, places a picture or text line for it, and passes the words with the
// resulting slot to the picture command. Placing helpers return a slot or -1; when text can't be
// made, the hook returns early and the words stay as they were. No sprite is replaced until all
// the pictures are ready, and the wide query uses the same test, so the two agree. The shift
// functions only compute positions from the slide and the margin.
constexpr const char* kFile = "hero_select.psb.m";
// Order matters: 0 and 1 are the left and right background halves, and 2 + hero picks a light.
constexpr const char* kPictures[8] = {"bg@0,0,1440,1080",          "bg@1440,0,1440,1080",
                                      "light_man@0,0,2880,1080/2", "light_woman@0,0,2880,1080/2",
                                      "weaponselect_window",       "guidance_window",
                                      "arrowu",                    "arrowd"};
constexpr int kSpriteWords = 4;
constexpr int kHalf = 160;
constexpr int kWeapons = 11;
constexpr int kFirstWeaponWord = 2;

// The sign used by the shift: entries 2 to 8 and 16 mirror entries 9 to 15 and 17, and 0 leaves
// out the margin's edge term.
int side(int entry) {
    if ((entry >= 2 && entry <= 8) || entry == 16) return 1;
    if ((entry >= 9 && entry <= 15) || entry == 17) return -1;
    return 0;
}

bool hero_art_ready() {
    if (!sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_HERO_SELECT)) return false;
    // One missing picture turns the whole set off. Text lines aren't tested here and fail on their
    // own later.
    for (const char* label : kPictures)
        if (!sov_remaster_picture_ready(kFile, label, nullptr, nullptr)) return false;
    return true;
}

int hero_place(const char* label, int x, int y, int w, int h) {
    const int slot = art_place(kFile, label, nullptr, x, y, x + w, y + h, -1);
    sov_remaster_picture_style(slot, -1, 0);
    return slot;
}

int hero_light(int hero, int left, int top) {
    static constexpr int kArea[4] = {0, 18, 1440, 504};
    const int slot = art_place(kFile, kPictures[2 + hero], kArea, left, top, left + 640, top + 224, -1);
    sov_remaster_picture_style(slot, 0xFFFFFF, 1);
    return slot;
}

bool hero_picture_size(const char* label, int* w, int* h) {
    // The screen size is 2/9 of the HD size, rounded to the nearest: 103 gives 210 / 9 = 23. A
    // picture that rounds to 0 is refused.
    int hw = 0, hh = 0;
    if (!sov_remaster_picture_ready(kFile, label, &hw, &hh)) return false;
    *w = (2 * hw + 4) / 9, *h = (2 * hh + 4) / 9;
    return *w > 0 && *h > 0;
}

// The arrow picture centred in the disc arrow's w x h box.
int hero_arrow(const char* label, int x, int y, int w, int h) {
    int pw = 0, ph = 0;
    if (!hero_picture_size(label, &pw, &ph)) return -1;
    const int left = x + (w - pw) / 2, top = y + (h - ph) / 2;
    const int slot = art_place(kFile, label, nullptr, left, top, left + pw, top + ph, -1);
    sov_remaster_picture_style(slot, -1, 1);
    return slot;
}

// The rows of a text line between clip_top and clip_bottom, its HD rows cut in proportion.
int hero_place_line(const SovRemasterLine& line, int x, int top, int clip_top, int clip_bottom, int after) {
    clip_top = std::max(clip_top, top);
    clip_bottom = std::min(clip_bottom, top + line.h);
    if (clip_top >= clip_bottom || line.h <= 0) return -1;
    // Both edges are rounded the same way and the height is their difference, so pieces cut at one
    // row meet in the HD picture. With h 16 and hd_h 72, a cut 4 rows down gives (4 * 72 + 8) / 16
    // = 18.
    const int v_top = ((clip_top - top) * line.hd_h + line.h / 2) / line.h;
    const int v_bottom = ((clip_bottom - top) * line.hd_h + line.h / 2) / line.h;
    const int area[4] = {0, v_top, line.hd_w, v_bottom - v_top};
    const int slot = art_place(line.file, line.label, area, x, clip_top, x + line.w, clip_bottom, after);
    sov_remaster_picture_style(slot, -1, 0);
    return slot;
}

// The caption line over the first sprite, centred on x 160; false leaves the sprite to the disc.
bool hero_caption(std::uint32_t* code, bool first, int* slot) {
    const int language = sov_remaster_names_language();
    // The sprite's texture v tells the two captions apart: 0 picks word 0, any other value word 1.
    const bool equipment = ((code[2] >> 8) & 0xFF) != 0;
    const char* text = remaster_word(&g_remaster_hero_words, equipment ? 1 : 0);
    const bool japanese = language == SOV_REMASTER_TEXT_JAPANESE;
    SovRemasterLine line{};
    if (text == nullptr || sov_remaster_line(language, text, japanese ? 0x684830 : 0xFFFFFF,
                                             japanese ? 0xE0A858 : 0x402818, &line) != 0)
        return false;
    // The baseline sits at y 30 whatever the ascent. Later strips get slot -1 but still return
    // true, so the caption is placed once.
    const int top = 30 - line.ascent;
    *slot = first ? hero_place_line(line, kHalf - line.w / 2, top, top, line.h - line.ascent + 30, -1) : -1;
    return true;
}

// The eleven weapon names, clipped to the sprite and scrolled by its texture v.
bool weapon_names(const std::uint32_t* code, int* slot) {
    const int language = sov_remaster_names_language();
    // All the lines are made before any is placed, so a failure returns with no name placed.
    SovRemasterLine lines[kWeapons];
    for (int i = 0; i < kWeapons; ++i) {
        const char* text = remaster_word(&g_remaster_hero_words, kFirstWeaponWord + i);
        if (text == nullptr || sov_remaster_line(language, text, 0xF8F8F8, 0x202020, &lines[i]) != 0) return false;
    }
    const int sx = sov_word_x(code[1]), sy = sov_word_y(code[1]);
    const int h = static_cast<int>(code[3] >> 16);
    const int v = static_cast<int>((code[2] >> 8) & 0xFF);
    int first = -1, previous = -1;
    for (int i = 0; i < kWeapons; ++i) {
        // Names are 16 rows apart. With sy 60, v 32 and an ascent of 12, name 2 starts at 60 + 32
        // - 32 - 12 + 45 = 93.
        const int top = sy + 16 * i - v - lines[i].ascent + 45;
        const int s = hero_place_line(lines[i], sx + 11, top, sy, sy + h, previous);
        // A name scrolled out of the sprite is skipped without breaking the chain: the next
        // visible one still follows `previous`.
        if (s < 0) continue;
        if (first < 0) first = s;
        previous = s;
    }
    *slot = first;
    return true;
}

// The background halves' parts inside the sprite.
int background(const std::uint32_t* code, int x, int y) {
    static constexpr int kLeft[4] = {0, 0, 320, 224}, kRight[4] = {320, 0, 320, 224};
    static constexpr int kHd[4] = {0, 36, 1440, 1008};
    int rect[4];
    art_sprite_rect(code, rect);
    SovRemasterPart parts[2];
    // The right half is written to parts[n], so a sprite that touches only that half still fills
    // the array from 0.
    int n = art_part(kFile, kPictures[0], kLeft, kHd, 0, x, y, rect, 0, &parts[0]);
    n += art_part(kFile, kPictures[1], kRight, kHd, 0, x, y, rect, 0, &parts[n]);
    return place_parts(parts, n);
}

}  // namespace

int sov_remaster_hero_select_shift(int entry, int slide, int margin) {
    if (margin <= 0) return slide;
    const int s = side(entry);
    const int t = slide * s;
    // `gap` falls from 160 to 0 as the entry slides toward its own side. With margin 53 and side
    // 1, slide 0 gives 0 - 53 = -53, slide 80 gives 53 - 26 = 27 and slide 160 gives 107 - 0 =
    // 107.
    const int gap = t < 0 ? kHalf : (t > kHalf ? 0 : kHalf - t);
    return (kHalf - margin) * slide / kHalf - (margin * s * gap) / kHalf;
}

int sov_remaster_hero_select_slide(int entry, int slide) {
    return sov_remaster_hero_select_shift(entry, slide, sov_native_widescreen_margin());
}

int sov_remaster_hero_select_wide(void) { return hero_art_ready() ? 1 : 0; }

void sov_remaster_hero_select_strip(std::uint32_t* code, int entry, int x, int y) {
    if (code == nullptr || !hero_art_ready()) return;
    const int sx = sov_word_x(code[1]), sy = sov_word_y(code[1]);
    // A picture that spans several strips is placed once, by the sprite at the entry's own x.
    const bool first = sx == x;
    int slot = -1, w = 0, h = 0;
    switch (entry) {
    case SOV_HERO_SELECT_CAPTION:
        if (!hero_caption(code, first, &slot)) return;
        break;
    case SOV_HERO_SELECT_BANNER:
        if (first && hero_picture_size("guidance_window", &w, &h)) slot = hero_place("guidance_window", -20, -2, w, h);
        break;
    case SOV_HERO_SELECT_HERO0_NAMES:
    case SOV_HERO_SELECT_HERO1_NAMES:
        if (!weapon_names(code, &slot)) return;
        break;
    case SOV_HERO_SELECT_HERO0_DOWN_L:
    case SOV_HERO_SELECT_HERO0_DOWN_R:
    case SOV_HERO_SELECT_HERO1_DOWN_L:
    case SOV_HERO_SELECT_HERO1_DOWN_R:
        slot = hero_arrow("arrowd", sx, sy, 9, 8);
        break;
    case SOV_HERO_SELECT_HERO0_UP_L:
    case SOV_HERO_SELECT_HERO0_UP_R:
    case SOV_HERO_SELECT_HERO1_UP_L:
    case SOV_HERO_SELECT_HERO1_UP_R:
        slot = hero_arrow("arrowu", sx, sy, 7, 10);
        break;
    case SOV_HERO_SELECT_HERO0_LIST_FRAME:
    case SOV_HERO_SELECT_HERO1_LIST_FRAME:
        if (first) slot = hero_place("weaponselect_window", x, y, 144, 128);
        break;
    case SOV_HERO_SELECT_HERO0_SELECTED:
        if (first) slot = hero_light(0, x, y);
        break;
    case SOV_HERO_SELECT_HERO1_SELECTED:
        if (first) slot = hero_light(1, x - kHalf, y);
        break;
    // Portraits still reach the command, with slot -1, while an unknown entry returns with its
    // words untouched.
    case SOV_HERO_SELECT_HERO0_PORTRAIT:
    case SOV_HERO_SELECT_HERO1_PORTRAIT:
        break;
    case SOV_HERO_SELECT_BACKGROUND:
        slot = background(code, x, y);
        break;
    default:
        return;
    }
    sov_remaster_picture_command(code, kSpriteWords, slot);
}
