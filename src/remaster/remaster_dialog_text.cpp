// The field's message windows in HD text: the typesetter reports each glyph it lays down, asks for
// advances that follow the HD font's widths, and hands over each finished line's packet run, which
// becomes one line picture.
#include <cstdio>

#include "remaster/remaster.h"
#include "remaster/remaster_dialog_text.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/remaster_ui.h"

namespace {

constexpr int kWindows = 4;
constexpr int kLines = 8;
constexpr int kGlyphs = 128;
constexpr int kLabelRoom = 320;
constexpr std::uint32_t kSpace = 0x20;
constexpr int kWideSpace = 0x80;

struct DialogGlyph {
    std::uint32_t c;     // 0: no character, the line stays with the PlayStation glyphs
    std::uint8_t colour;
    std::uint16_t x;     // pen in PlayStation pixels within the line
    std::uint16_t hd;    // advance in HD pixels
};

struct DialogLine {
    DialogGlyph glyphs[kGlyphs];
    int count;
};

DialogLine s_dialog[kWindows][kLines];

bool valid_window(int window) { return window >= 0 && window < kWindows; }
bool valid_line(int line) { return line >= 0 && line < kLines; }

void dialog_font(char* file, std::size_t room) {
    sov_remaster_font_file(sov_native_remaster_text_in_use(), file, room);
}

// The character of a typesetter glyph code; 0 when it has none.
std::uint32_t dialog_char(int code) {
    if (code >= 1 && code <= 255) {
        const std::uint32_t c = sov_remaster_game_char(static_cast<unsigned>(code));
        if (c != 0) return c;
    }
    if (!sov_native_text_in_use()) return 0;
    if (code >= 4096) return remaster_text_wide_char(code - 4096);
    if (code >= 256 && code <= 511) return code > 317 ? 0 : remaster_text_letter_code(code - 256);
    return 0;
}

// Appends printf output to label[*used]; false when it would not fit.
template <typename... Args>
bool append(char* label, int* used, const char* format, Args... args) {
    const int n = std::snprintf(label + *used, std::size_t(kLabelRoom - *used), format, args...);
    if (n < 0 || n >= kLabelRoom - *used) return false;
    *used += n;
    return true;
}

// A character needs four free bytes, whatever its length.
bool append_utf8(char* label, int* used, std::uint32_t c) {
    if (kLabelRoom - 1 - *used < 4) return false;
    const int n = sov_remaster_utf8_encode(c, label + *used);
    *used += n;
    label[*used] = '\0';
    return n > 0;
}

// The line's label: its colour pairs from the palette at clut, then its words at their HD pens.
bool line_label(const DialogLine& line, int clut, char* label) {
    int pairs = 0;
    for (int i = 0; i < line.count; ++i) {
        const DialogGlyph& g = line.glyphs[i];
        if (g.c == kSpace) continue;
        if (g.c == 0) return false;
        const int k = g.colour < 6 ? g.colour : 6;
        if (k + 1 > pairs) pairs = k + 1;
    }
    if (pairs == 0) return false;
    const int px = (clut & 0x3F) * 16, py = (clut >> 6) & 0x1FF;
    int used = 0;
    if (!append(label, &used, "%%")) return false;
    for (int j = 0; j < pairs; ++j) {
        const int entry = 2 + 2 * (j < 6 ? j : 6);
        if (!append(label, &used, "%06X%06X", sov_remaster_vram_colour(px + entry, py) & 0xFFFFFFu,
                    sov_remaster_vram_colour(px + entry + 1, py) & 0xFFFFFFu))
            return false;
    }
    if (!append(label, &used, "|")) return false;
    bool word_start = true, first_word = true;
    int colour = 0, pen = 0;
    for (int i = 0; i < line.count; ++i) {
        const DialogGlyph& g = line.glyphs[i];
        if (g.c == kSpace) {
            word_start = true;
            continue;
        }
        if (word_start && !(first_word && g.x == 0)) {
            pen = g.x * 1440 / 320;
            if (!append(label, &used, "\x02%d;", pen)) return false;
        }
        word_start = first_word = false;
        const int k = g.colour < 6 ? g.colour : 6;
        if (k != colour) {
            if (!append(label, &used, "\x01%c", '0' + k)) return false;
            colour = k;
        }
        if (!append_utf8(label, &used, g.c)) return false;
        pen += g.hd;
    }
    // The picture is pen + 3 wide; pad it to whole PlayStation pixel pairs (9 HD pixels).
    return append(label, &used, "\x02%d;", ((pen + 11) / 9) * 9 - 3);
}

}  // namespace

int sov_remaster_text_window_advance(int window, int line, int x, int code, int width) {
    if (!sov_native_remaster_text_supported() || code == kWideSpace || !valid_window(window)) return width;
    const std::uint32_t c = dialog_char(code);
    if (c == 0 || !sov_remaster_dialog_ready()) return width;
    char file[64];
    dialog_font(file, sizeof file);
    const int advance = sov_remaster_font_width(file, static_cast<int>(c));
    if (advance <= 0) return width;

    // Pens in ninths of a PlayStation pixel: an HD pixel is 2, a PlayStation pixel 9.
    int s = 9 * x;
    if (x < 0 || !valid_line(line)) {
        s = 0;
        x = 0;
    } else {
        // Keep a word's letters at their HD spacing while it stays anchored to the game's own pen.
        const DialogLine& l = s_dialog[window][line];
        int last = l.count - 1;
        while (last >= 0 && l.glyphs[last].x >= x) --last;
        if (last >= 0 && l.glyphs[last].c != kSpace) {
            int first = last;
            while (first > 0 && l.glyphs[first - 1].c != kSpace) --first;
            int t = 9 * l.glyphs[first].x;
            for (int i = first; i <= last; ++i) t += 2 * l.glyphs[i].hd;
            if (t - s <= 18 && s - t <= 18) s = t;
        }
    }
    const int pen = ((s + 2 * advance) * 320 + 1440) / 2880;
    return pen - x > 1 ? pen - x : 1;
}

void sov_remaster_text_window_glyph(int window, int line, int x, int code, int colour) {
    if (!sov_native_remaster_text_supported() || !valid_window(window) || !valid_line(line) || x < 0) return;
    DialogLine& l = s_dialog[window][line];
    // Typesetting again from a pen replaces what lay there.
    while (l.count > 0 && l.glyphs[l.count - 1].x >= x) --l.count;
    if (l.count == kGlyphs) {
        l.glyphs[kGlyphs - 1].c = 0;
        return;
    }
    const std::uint32_t c = dialog_char(code);
    int advance = 0;
    if (c != 0) {
        char file[64];
        dialog_font(file, sizeof file);
        advance = sov_remaster_font_width(file, static_cast<int>(c));
    }
    l.glyphs[l.count++] = {c, static_cast<std::uint8_t>(colour & 7), static_cast<std::uint16_t>(x),
                           static_cast<std::uint16_t>(advance > 0 ? advance : 0)};
}

void sov_remaster_text_window_clear(int window) {
    if (!valid_window(window)) return;
    for (DialogLine& l : s_dialog[window]) l.count = 0;
}

void sov_remaster_text_window_scroll(int window) {
    if (!valid_window(window)) return;
    DialogLine* lines = s_dialog[window];
    for (int i = 0; i + 1 < kLines; ++i) lines[i] = lines[i + 1];
    lines[kLines - 1].count = 0;
}

void sov_remaster_text_window_line(std::uint32_t* code, int words, int stride, int count, int window, int line,
                                   int clut, const int* area, int span, int clip_top) {
    if (!sov_native_remaster_text_supported() || span <= 0 || area == nullptr || code == nullptr) return;
    if (!valid_window(window) || !valid_line(line) || count < 1 || area[2] <= 0 || area[3] <= 0) return;
    const DialogLine& l = s_dialog[window][line];
    if (l.count == 0 || !sov_remaster_dialog_ready()) return;
    char label[kLabelRoom];
    if (!line_label(l, clut, label)) return;
    char file[64];
    dialog_font(file, sizeof file);
    int hd_w = 0, hd_h = 0;
    if (sov_remaster_picture_ready(file, label, &hd_w, &hd_h) != 1) return;

    const int x = area[0], y = area[1], aw = area[2], ah = area[3];
    const int pw = static_cast<int>((static_cast<long long>(hd_w) * aw * 320 + span * 720LL) / (span * 1440LL));
    const int ph = (hd_h * ah * 224 + 6048) / 12096;
    int part[4] = {0, 0, hd_w, hd_h};
    int top = y;
    if (clip_top > y) {
        // Only the rows below the window's top edge show while the text scrolls out.
        const int scale = ah * 224;
        part[1] = ((clip_top - y) * 12096 + scale / 2) / scale;
        part[3] = hd_h - part[1];
        top = clip_top;
    }
    int slot = -1;
    if (part[3] >= 1 && y + ph > top) {
        const int xy[8] = {x, top, x + pw, top, x, y + ph, x + pw, y + ph};
        slot = sov_remaster_picture_place(file, label, part, xy, -1, -1);
        if (slot < 0) return;
        sov_remaster_picture_style(slot, 0x808080, 0);
    }
    sov_remaster_picture_command(code, words, slot);
    auto* bytes = reinterpret_cast<std::uint8_t*>(code);
    for (int i = 1; i < count; ++i)
        sov_remaster_picture_command(reinterpret_cast<std::uint32_t*>(bytes + static_cast<long>(i) * stride), words,
                                     -1);
}

void sov_remaster_dialog_text_reset(void) {
    for (int w = 0; w < kWindows; ++w) sov_remaster_text_window_clear(w);
}

int sov_remaster_dialog_text_glyphs(int window, int line) {
    return valid_window(window) && valid_line(line) ? s_dialog[window][line].count : 0;
}
