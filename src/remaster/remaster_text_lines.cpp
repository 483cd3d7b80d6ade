/*
 * Turns game-encoded text into a UTF-8 label with its colours in front, has that label rendered as
 * one HD picture, and places the picture where the game would have drawn its glyphs. The label and
 * the font file name together identify a picture, so measuring and placing must use the same pair.
 * Conversion is all or nothing: one byte without an HD form rejects the whole text, and the caller
 * falls back to the game's drawing. sov_remaster_line does the same for text that is already
 * UTF-8, but only measures.
 */
#include "remaster/remaster_text_lines.h"

#include <cstdio>
#include <cstring>

#include "remaster/remaster.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_ui.h"

namespace {

constexpr int kAscent = 9;
constexpr int kTextRoom = 256;   // UTF-8 text and its terminator
constexpr int kLabelRoom = 383;  // the longest label and its terminator
constexpr int kPaletteX = 306;   // fill colour of text colour 0; its shadow follows

// The game font's icon bytes 0xE0-0xE5.
constexpr std::uint32_t s_symbols[6] = {0x25CB, 0x00D7, 0x25B3, 0x25A1, 0x2665, 0x266A};

// One-byte word codes 0x14-0x1E spelled out; 0x19 and 0x1A are other codes.
constexpr const char* s_packed[11] = {" the", " you", "in", " to ", "'s ", nullptr, nullptr, " and ", "is ", " so",
                                      " it"};

// Adding half the divisor rounds to the nearest pixel: 103 HD pixels give 33680 / 1440 = 23. Sizes
// below 3 HD pixels become 0.
int hd_to_ps_width(int hd_w) { return (hd_w * 320 + 720) / 1440; }
int hd_to_ps_height(int hd_h) { return (hd_h * 224 + 504) / 1008; }


// A UTF-8 buffer that never overflows: characters need 4 free bytes, colour switches 2.
struct Utf8 {
    char bytes[kTextRoom];
    int size = 0;
    bool coloured = false;

    // One byte is held back for the terminator, so to_utf8 can write it without a check.
    bool room(int n) const { return kTextRoom - 1 - size >= n; }
    bool add(std::uint32_t c) {
        if (c == 0 || !room(4)) return false;
        const int n = sov_remaster_utf8_encode(c, bytes + size);
        size += n;
        return n > 0;
    }
    bool add_word(const char* s) {
        for (; *s; ++s)
            if (!add(static_cast<unsigned char>(*s))) return false;
        return true;
    }
    // The digit picks a colour pair by its position in the label: 0 is the text's own fill and
    // shadow, 1 to 8 are the palette pairs listed after it.
    bool colour(int pair) {
        if (!room(2)) return false;
        bytes[size++] = '\x01';
        bytes[size++] = char('0' + pair);
        return true;
    }
};

// Converts game text into `out`; false when any part of it has no HD form or doesn't fit.
bool to_utf8(const unsigned char* s, Utf8& out) {
    while (*s != 0) {
        const unsigned b = *s++;
        bool ok = true;
        if (b == 0x11) {
            // Back to the text's own colours. Pair 0 is in every label, so this alone doesn't need
            // the palette listed.
            ok = out.colour(0);
        } else if (b == 0x10) {
            const unsigned n = *s;
            if (n > 7) return false;
            ++s;
            // Colour n becomes pair n + 1 because pair 0 is taken: 0x10 3 selects pair 4.
            ok = out.colour(int(n) + 1);
            out.coloured = true;
        } else if (b >= 0x08 && b <= 0x0A) {
            // Runs of spaces: 0x08 stands for two, 0x09 for three and 0x0A for four.
            for (unsigned i = 0; ok && i < b - 6; ++i) ok = out.add(' ');
        } else if (b == 0x19) {
            const unsigned index = *s;
            if (index == 0) return false;
            ++s;
            ok = out.add(remaster_text_letter_code(int(index)));
        } else if (b == 0x1F) {
            const unsigned hi = s[0];
            // A first byte below 0x20 marks the game's two-byte word code, which isn't converted
            // here.
            if (hi < 0x20 || s[1] == 0) return false;
            const unsigned lo = s[1];
            s += 2;
            // Only the low seven bits of lo count, so 0x80 can stand for 0 without putting a
            // terminator in the text. Bytes 0x21 0x85 give (33 - 32) * 128 + 5 = 133.
            ok = out.add(remaster_text_wide_char(int((hi - 32) * 128 + (lo & 0x7F))));
        } else if (b >= 0x14 && b <= 0x1E && s_packed[b - 0x14] != nullptr) {
            ok = out.add_word(s_packed[b - 0x14]);
        } else {
            // Control codes not handled above give 0 here, which add refuses, so the whole text is
            // rejected.
            ok = out.add(sov_remaster_game_char(b));
        }
        if (!ok) return false;
    }
    out.bytes[out.size] = '\0';
    return out.size > 0;
}

// Appends printf output to label[*used]; false when it would not fit in kLabelRoom.
template <typename... Args>
bool append(char* label, int* used, const char* format, Args... args) {
    // snprintf returns the length it wanted to write, so a result that reaches the remaining room
    // means the output was cut. *used then stays as it was.
    const int n = std::snprintf(label + *used, std::size_t(kLabelRoom - *used), format, args...);
    if (n < 0 || n >= kLabelRoom - *used) return false;
    *used += n;
    return true;
}

}  // namespace

void sov_remaster_font_file(int language, char* out, std::size_t room) {
    const char* name = language >= 1 && language <= 8 ? remaster_text_fonts[language] : nullptr;
    std::snprintf(out, room, "system/font/font_%s.psb.m", name != nullptr ? name : "us");
}

int sov_remaster_utf8_encode(std::uint32_t c, char* out) {
    if (c > 0x10FFFF) return 0;
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | c >> 6), out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    // U+201D, for example, becomes the bytes E2 80 9D.
    if (c < 0x10000) {
        out[0] = char(0xE0 | c >> 12), out[1] = char(0x80 | (c >> 6 & 0x3F)), out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | c >> 18), out[1] = char(0x80 | (c >> 12 & 0x3F));
    out[2] = char(0x80 | (c >> 6 & 0x3F)), out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

std::uint32_t sov_remaster_game_char(unsigned b) {
    // The two quotes come first because 0x22 also lies in the plain range below.
    if (b == 0x22) return 0x201D;
    if (b == 0x7F) return 0x201C;
    if (b >= 0x20 && b <= 0x7E) return b;
    // This range repeats 0x20 to 0x7E: 0xC1 gives 0x61, 'a'.
    if (b >= 0x80 && b <= 0xDE) return b - 0x60;
    if (b >= 0xE0 && b <= 0xE5) return s_symbols[b - 0xE0];
    return 0;
}

int sov_remaster_line(int language, const char* utf8, unsigned fill, unsigned shadow, SovRemasterLine* line) {
    if (utf8 == nullptr || *utf8 == '\0' || line == nullptr) return -1;
    sov_remaster_font_file(language, line->file, sizeof line->file);
    const int n = std::snprintf(line->label, sizeof line->label, "%%%06X%06X|%s", fill & 0xFFFFFFu,
                                shadow & 0xFFFFFFu, utf8);
    // A cut label would name a different text, so it is refused. The colours and the bar take 14
    // characters, which leaves 305 bytes for the text.
    if (n <= 0 || n >= int(sizeof line->label)) return -1;
    int hd_w = 0, hd_h = 0;
    if (sov_remaster_picture_ready(line->file, line->label, &hd_w, &hd_h) != 1) return -1;
    line->hd_w = hd_w, line->hd_h = hd_h;
    line->w = hd_to_ps_width(hd_w), line->h = hd_to_ps_height(hd_h);
    line->ascent = kAscent;
    // A picture so small that a side rounds to 0 counts as a failure.
    return line->w >= 1 && line->h >= 1 ? 0 : -1;
}

int sov_remaster_text_place(std::uint32_t* code, const char* text, unsigned fill, unsigned shadow, int palette_y,
                            int x, int baseline, int align, int* left, int* width) {
    // Where the edition's text isn't supported the callers draw the disc's own glyphs.
    if (text == nullptr || !sov_native_remaster_text_supported()) return 0;
    const char* name = sov_native_text_item_name(text);
    if (name == nullptr || *name == '\0') return 0;
    Utf8 utf8;
    if (!to_utf8(reinterpret_cast<const unsigned char*>(name), utf8)) return 0;

    char label[kLabelRoom];
    int used = 0;
    if (!append(label, &used, "%%%06X%06X", fill & 0xFFFFFFu, shadow & 0xFFFFFFu)) return 0;
    // The palette is read only for text that switches colour, so plain text keeps the same label
    // whatever palette_y is.
    if (utf8.coloured) {
        // Colour codes 6 and 7 share palette colour 6.
        for (int i = 0; i < 8; ++i) {
            // Fill and shadow sit side by side: colour 3 reads entries 312 and 313, and colours 6
            // and 7 both read 318 and 319.
            const int entry = kPaletteX + 2 * (i < 6 ? i : 6);
            if (!append(label, &used, "%06X%06X", sov_remaster_vram_colour(entry, palette_y) & 0xFFFFFFu,
                        sov_remaster_vram_colour(entry + 1, palette_y) & 0xFFFFFFu))
                return 0;
        }
    }
    if (!append(label, &used, "|%s", utf8.bytes)) return 0;

    char file[64];
    sov_remaster_font_file(sov_native_remaster_text_in_use(), file, sizeof file);
    int hd_w = 0, hd_h = 0;
    if (sov_remaster_picture_ready(file, label, &hd_w, &hd_h) != 1) return 0;
    const int pw = hd_to_ps_width(hd_w);
    if (align == 1) x -= pw;
    // Equals half of pw rounded down: 103 HD pixels give pw 23 and a shift of 11.
    if (align == 2) x -= (hd_w * 320 + 720) / 2880;
    if (left != nullptr) *left = x;
    if (width != nullptr) *width = pw;
    // Measuring ends here, with *left and *width set but no picture placed.
    if (code == nullptr) return 1;

    const int top = baseline - kAscent, bottom = top + hd_to_ps_height(hd_h);
    // Corners in the order top left, top right, bottom left, bottom right.
    const int xy[8] = {x, top, x + pw, top, x, bottom, x + pw, bottom};
    const int slot = sov_remaster_picture_place(file, label, nullptr, xy, -1, -1);
    // The primitive is rewritten only once a slot is held, so a 0 leaves it intact for the game to
    // draw, though *left and *width may already be set.
    if (slot < 0) return 0;
    sov_remaster_picture_command(code, 4, slot);
    return 1;
}
