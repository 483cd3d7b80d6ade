// The memory-card screens in HD with a wide frame: the background, entry rows, hero faces, arrows,
// the text window and the card kit's texts as HD lines.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "gpu/widescreen.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"
#include "remaster/remaster_text_lines.h"

namespace {

constexpr int kSpriteWords = 4;
constexpr const char* kBackgroundFile = "system/image/sl_losd_bg.psb.m";
constexpr const char* kBackground = "sl_losd_bg";
// The VRAM row of the palettes the card kit's colour codes use.
constexpr int kPaletteRow = 511;

struct CardPicture {
    const char* file;
    const char* label;
};
// Indexed straight by the caller's picture number, so the rows must stay in the order of
// SovCardsPicture.
constexpr CardPicture kPictures[7] = {
    {"system/image/load_dark.psb.m", "load_dark"},
    {"system/image/load_pink.psb.m", "load_pink"},
    {"icon_pc.psb.m", "hero"},
    {"icon_pc.psb.m", "heroine"},
    {"system/image/sl_load_arrow_up.psb.m", "sl_load_arrow_up"},
    {"system/image/sl_load_arrow_down.psb.m", "sl_load_arrow_down"},
    {"system/image/sl_text_winddow.psb.m", "sl_text_winddow"},
};
// Indexed by SovCardsTextStyle; both colours of a row go to sov_remaster_text_place in this order.
constexpr unsigned kTextColours[4][2] = {
    {0xFFFFFF, 0x403020}, {0x3C3830, 0xF0E4A0}, {0x8A7848, 0xF0E4A0}, {0x9A9488, 0x201810}};

// Decided in sov_remaster_cards_begin and kept until the end or a reset, so the drawing calls of
// one screen agree on HD or not.
int s_on = 0;

// One picture that isn't ready turns the whole set down, so HD rows can't end up beside the game's
// own arrows or window.
bool card_art_ready() {
    if (!sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_SAVES)) return false;
    if (!sov_native_widescreen_enabled()) return false;
    if (!sov_remaster_picture_ready(kBackgroundFile, kBackground, nullptr, nullptr)) return false;
    return std::all_of(std::begin(kPictures), std::end(kPictures), [](const CardPicture& p) {
        return sov_remaster_picture_ready(p.file, p.label, nullptr, nullptr) != 0;
    });
}

}  // namespace

void art_wide_background(const char* file, const char* label, int top, int height, int y0, int y1,
                         std::uint32_t* code, int stride, int count) {
    const int m = sov_native_widescreen_margin();
    // The margin in HD pixels, reaching at most the 240 pixels of side art left of the 4:3 area.
    const int a = (m * 1440 + 160) / 320;
    // The 4:3 area is columns 240 to 1680, 4.5 HD pixels to a PlayStation pixel. A margin of 53
    // gives a = 239, so the area starts at column 1 and is 1918 wide; a margin of 0 gives column
    // 240 and width 1440. Beyond a = 240 it stays at 1920 columns, stretched over the wider frame.
    const int u0 = a < 240 ? 240 - a : 0;
    const int area[4] = {u0, top, std::min(a, 240) - u0 + 1680, height};
    const int slot = art_place(file, label, area, -m, y0, 320 + m, y1, -1);
    sov_remaster_picture_command(code, kSpriteWords, slot);
    // The first primitive carries the whole background; the rest of the run gets slot -1, having
    // no picture of its own.
    for (int i = 1; i < count; ++i) sov_remaster_picture_command(art_primitive(code, stride, i), kSpriteWords, -1);
}

int sov_remaster_cards_begin(void) {
    s_on = card_art_ready() ? 1 : 0;
    return s_on;
}

void sov_remaster_cards_end(void) { s_on = 0; }

int sov_remaster_cards_on(void) { return s_on; }

void sov_remaster_cards_frame(void) { sov_native_widescreen_begin_frame(s_on); }

void sov_remaster_cards_background(std::uint32_t* code, int stride, int count) {
    if (s_on == 0 || code == nullptr || count < 1) return;
    // 1008 rows over 224 lines is the same 4.5 scale as across, which keeps the proportions.
    art_wide_background(kBackgroundFile, kBackground, 36, 1008, 0, 224, code, stride, count);
}

void sov_remaster_cards_picture(std::uint32_t* code, int picture, int x, int y, int w, int h) {
    // SOV_CARDS_WINDOW is the last index of kPictures, so this bound must move along with the
    // table.
    if (s_on == 0 || picture < 0 || picture > SOV_CARDS_WINDOW || w <= 0 || h <= 0 || code == nullptr) return;
    const CardPicture& p = kPictures[picture];
    sov_remaster_picture_command(code, kSpriteWords, art_place(p.file, p.label, nullptr, x, y, x + w, y + h, -1));
}

// Returns 0 without touching the primitive when HD is off or the style has no row in kTextColours.
int sov_remaster_cards_text(std::uint32_t* code, const char* text, int x, int baseline, int align, int style) {
    if (s_on == 0 || style < 0 || style > SOV_CARDS_TEXT_FAINT || code == nullptr) return 0;
    return sov_remaster_text_place(code, text, kTextColours[style][0], kTextColours[style][1], kPaletteRow, x,
                                   baseline, align, nullptr, nullptr);
}

void remaster_card_art_reset(void) { s_on = 0; }
