// Single characters of the edition's text in the game's encoding: printable ASCII as itself,
// edition-font glyphs as extended escapes, symbols as the game font's own icons and the accented
// Latin letters as two-byte codes.
#include <cstring>

#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_text_output.h"

namespace remaster_text {

namespace {

// Reads the edition's UTF-8 one character at a time and writes each in the game's encoding.
// remaster_text_convert walks its text with decode and hands ordinary characters to put_char,
// while put_word_choice runs the same pair over one half of a tag. The outcome for a character
// depends on remaster_text_language, which must be set beforehand. A failure leaves the bytes
// already put in the Output.
struct Glyph {
    std::uint32_t code_point;
    unsigned char byte;
};

// Symbols the game font draws itself; 0xE0-0xE5 are its button and symbol icons.
constexpr Glyph glyphs[] = {
    {0x201C, 0x7F}, {0x201E, 0x7F}, {0x201D, 0x22}, {0x2018, 0x27}, {0x2019, 0x27},
    {0x266A, 0xE5}, {0x25CB, 0xE0}, {0x00D7, 0xE1}, {0x25B3, 0xE2}, {0x25A1, 0xE3},
    {0x2665, 0xE4}, {0x2013, 0x2D}, {0x2010, 0x2D}, {0x005F, 0x20},
};

constexpr std::uint32_t kFullWidthFirst = 0xFF01;
constexpr std::uint32_t kFullWidthLast = 0xFF5E;
constexpr std::uint32_t kFullWidthShift = 0xFEE0;
constexpr int kWideFirst = 4096;

bool has_edition_font() { return remaster_text_language >= 5 && remaster_text_language <= 8; }

}  // namespace

// Needs p < end, since the first byte is read unchecked. A malformed or cut sequence gives 0xFFFD
// with length 1, so a caller's loop still advances.
std::uint32_t decode(const char* p, const char* end, int* length) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    const std::ptrdiff_t left = end - p;
    auto present = [&](int i) { return i < left && b[i] != 0; };
    if (b[0] < 0x80) {
        *length = 1;
        return b[0];
    }
    if ((b[0] & 0xE0) == 0xC0 && present(1)) {
        *length = 2;
        return (std::uint32_t(b[0] & 0x1F) << 6) | (b[1] & 0x3F);
    }
    if ((b[0] & 0xF0) == 0xE0 && present(1) && present(2)) {
        *length = 3;
        return (std::uint32_t(b[0] & 0x0F) << 12) | (std::uint32_t(b[1] & 0x3F) << 6) | (b[2] & 0x3F);
    }
    *length = 1;
    return 0xFFFD;
}

int put_char(Output* o, std::uint32_t c) {
    for (;;) {
        // The underscore is held back here and from the edition font so that it reaches the table
        // and becomes a space.
        if (c >= 0x20 && c <= 0x7E && c != '_' && c != '{' && c != '}')
            return put(o, static_cast<unsigned char>(c)) ? 0 : 1;
        if (has_edition_font() && c != '_') {
            const int g = remaster_text_wide_code(c);
            if (g >= kWideFirst) {
                // Code 4096 becomes 1F 20 80. The middle byte is at least 0x20, by which
                // count_choices tells this escape from 0x1F with one argument.
                const bool ok = put(o, 0x1F) && put(o, static_cast<unsigned char>(g / 128)) &&
                                put(o, static_cast<unsigned char>(0x80 | (g & 0x7F)));
                return ok ? 0 : 1;
            }
        }
        for (const Glyph& glyph : glyphs)
            if (glyph.code_point == c) return put(o, glyph.byte) ? 0 : 1;
        if (c == 0x00A9) return put_text(o, "(c)") ? 0 : 1;
        if (c == 0x2014) return put_text(o, "--") ? 0 : 1;
        if (c == 0x2026) return put_text(o, "...") ? 0 : 1;
        if (c >= kFullWidthFirst && c <= kFullWidthLast) {
            // U+FF21 becomes 0x41, "A", and goes through the loop once more as ASCII.
            c -= kFullWidthShift;
            continue;
        }
        if (c == 0x3000) return put(o, ' ') ? 0 : 1;
        const int letter = remaster_text_letter_index(c);
        if (letter >= 0) return put(o, 0x19) && put(o, static_cast<unsigned char>(letter)) ? 0 : 1;
        return 1;
    }
}

int put_word_choice(Output* o, const char* s, int length, int plural) {
    const char* close = s + length - 1;
    const char* slash = static_cast<const char*>(std::memchr(s, '/', static_cast<std::size_t>(length - 1)));
    if (!slash) return -1;
    // The text starts after a five-byte prefix: "<MFN_he/she>" gives "he" for plural 0, otherwise
    // "she".
    const char* p = plural ? slash + 1 : s + 5;
    const char* end = plural ? close : slash;
    while (p < end) {
        int n = 0;
        const std::uint32_t c = decode(p, end, &n);
        if (put_char(o, c) != 0) return -1;
        p += n;
    }
    return 0;
}

}  // namespace remaster_text
