// The encyclopedia in HD, wide screens only: the book background reaching into the margins, its
// arrows, scroll icons and highlight bar, and the label words as HD text lines.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gpu/widescreen.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/remaster_words.h"

namespace {

constexpr int kSpriteWords = 4;
constexpr int kPictures = 6;
// Indexed by the picture number. Each label is also the name of the file that holds it.
const char* const kLabels[kPictures] = {"zukan_bg",           "zukan_arr_l",          "zukan_arr_r",
                                        "zukan_page_up_icon", "zukan_page_down_icon", "zukan_bar"};
constexpr int kScreen[4] = {0, 0, 320, 224};
// The 320 x 224 screen at 4.5 times. Starting at x = 240 leaves about 53 screen pixels of book art
// to the left, which can fill a wide screen's margin.
constexpr int kHdScreen[4] = {240, 36, 1440, 1008};
constexpr const char* kCancelMarkup = "<btn_cancel>";
constexpr const char* kCancelButton = "\xE2\x97\x8B";  // U+25CB, the cancel button's circle

// 1 between a successful begin and the end; the drawing functions do nothing while it's 0.
int s_zukan = 0;

void picture_file(int picture, char* file, std::size_t size) {
    std::snprintf(file, size, "system/image/zukan/%s.psb.m", kLabels[picture]);
}

// `text` with its first cancel-button markup replaced; false when the result doesn't fit.
bool replace_cancel(const char* text, char* out, std::size_t room) {
    const char* at = std::strstr(text, kCancelMarkup);
    const int n = at == nullptr ? std::snprintf(out, room, "%s", text)
                                : std::snprintf(out, room, "%.*s%s%s", static_cast<int>(at - text), text,
                                                kCancelButton, at + std::strlen(kCancelMarkup));
    // snprintf returns the length it needed, so a result of `room` or more means the text was cut.
    return n >= 0 && static_cast<std::size_t>(n) < room;
}

}  // namespace

// Decides for the whole screen whether it's drawn in HD. The flag is cleared first and set only
// when all six pictures are ready, so an early return leaves the disc's drawing in use and the two
// styles never mix.
int sov_remaster_zukan_begin(void) {
    s_zukan = 0;
    if (!sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_ENCYCLOPEDIA)) return 0;
    if (!sov_native_widescreen_enabled()) return 0;
    for (int i = 0; i < kPictures; ++i) {
        char file[64];
        picture_file(i, file, sizeof file);
        if (!sov_remaster_picture_ready(file, kLabels[i], nullptr, nullptr)) return 0;
    }
    s_zukan = 1;
    return 1;
}

void sov_remaster_zukan_end(void) { s_zukan = 0; }

int sov_remaster_zukan_on(void) { return s_zukan; }

void sov_remaster_zukan_picture(std::uint32_t* code, int picture, int x, int y, int w, int h, int tint) {
    if (s_zukan == 0 || picture < 0 || picture >= kPictures || code == nullptr) return;
    char file[64];
    picture_file(picture, file, sizeof file);
    int slot = -1;
    // The book ignores x, y, w and h: it covers the whole screen and is widened by the margin. The
    // other pictures go exactly where the caller says.
    if (picture == SOV_ZUKAN_BOOK) {
        SovRemasterPart part;
        if (art_part(file, kLabels[picture], kScreen, kHdScreen, 1, 0, 0, kScreen, sov_native_widescreen_margin(),
                     &part))
            slot = place_parts(&part, 1);
    } else if (w > 0 && h > 0) {
        slot = art_place(file, kLabels[picture], nullptr, x, y, x + w, y + h, -1);
    }
    sov_remaster_picture_style(slot, tint & 0xFFFFFF, 0);
    // Written even when nothing was placed; slot -1 then makes the primitive draw nothing.
    sov_remaster_picture_command(code, kSpriteWords, slot);
}

// Draws a label word as an HD text line on `baseline`; 1 when done, 0 when the caller has to keep
// its own drawing. The word's width goes to `width` when that isn't null.
int sov_remaster_zukan_word(std::uint32_t* code, int word, int x, int baseline, int align, int tint, int* width) {
    if (s_zukan == 0) return 0;
    const char* text = remaster_word(&g_remaster_zukan_words, word);
    char utf8[160];
    if (text == nullptr || !replace_cancel(text, utf8, sizeof utf8)) return 0;
    SovRemasterLine line{};
    if (sov_remaster_line(sov_remaster_names_language(), utf8, 0xF8F8F8, 0x202020, &line) != 0) return 0;
    if (width != nullptr) *width = line.w;
    // A null `code` only measures: the width is set and nothing is placed.
    if (code == nullptr) return 1;
    if (align == SOV_CARDS_ALIGN_CENTER) x -= line.w / 2;
    if (align == SOV_CARDS_ALIGN_RIGHT) x -= line.w;
    // Turns the baseline into the picture's top edge: baseline 100 with an ascent of 12 gives 88.
    const int top = baseline - line.ascent;
    const int slot = art_place(line.file, line.label, nullptr, x, top, x + line.w, top + line.h, -1);
    // The primitive is still untouched here, although `width` has already been written.
    if (slot < 0) return 0;
    sov_remaster_picture_style(slot, tint & 0xFFFFFF, 0);
    sov_remaster_picture_command(code, kSpriteWords, slot);
    return 1;
}

void remaster_zukan_art_reset(void) { s_zukan = 0; }
