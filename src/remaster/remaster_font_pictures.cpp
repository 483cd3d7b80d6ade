// Text pictures: a line of UTF-8 text in an HD font with a drop shadow and colour pairs, and a
// short text scaled into a box from the letters a picture file holds.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "remaster/remaster_fonts.h"
#include "remaster/remaster_psb.h"
#include "remaster/remaster_ui_internal.h"

namespace {

// A pair is selected by a single decimal digit, so ten is the most a text can reach.
constexpr int kPairMax = 10;
constexpr int kLineHeight = 55;
// The shadow lies 3 columns right of the fill and, by the two baselines below, 45 - 42 = 3 rows
// under it.
constexpr int kShadowShift = 3;
constexpr int kShadowBaseline = 45;
constexpr int kFillBaseline = 42;
constexpr int kShadowCoverage = 160;
// Bounds the bytes copied into Walker::key, which has one more for the terminator.
constexpr int kCharBytesMax = 7;
constexpr std::uint8_t kSelectPair = 0x01;
constexpr std::uint8_t kMovePen = 0x02;
constexpr std::uint8_t kBoxGrey = 216;

struct Pair {
    unsigned fill;
    unsigned shadow;
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Stops at the first character that is no hex digit, the terminator included, so a short label is
// never read past its end. The output is written only on success.
bool read_hex6(const char* p, unsigned* out) {
    unsigned v = 0;
    for (int i = 0; i < 6; ++i) {
        const int d = hex_digit(p[i]);
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    *out = v;
    return true;
}

// The colour pairs after "%", each twelve hex digits, up to "|"; the text follows. False when the
// label breaks the form or its text is empty.
bool parse_pairs(const char* label, Pair* pairs, int* count, const char** text) {
    // The first character is skipped without a test. "%ffffff000000|Hi" yields one pair, fill
    // ffffff and shadow 000000, and the text "Hi".
    const char* p = label + 1;
    int n = 0;
    while (*p != '|') {
        // The order of the tests matters: the count guards the array, and the second six digits
        // are read only once the first six proved to be there.
        if (n == kPairMax || !read_hex6(p, &pairs[n].fill) || !read_hex6(p + 6, &pairs[n].shadow)) return false;
        ++n;
        p += 12;
    }
    if (n == 0 || p[1] == '\0') return false;
    *count = n;
    *text = p + 1;
    return true;
}

// Reading state of one pass over a text. It starts at pair 0 and pen 0; next_char changes the pair
// and can set the pen, while advance_pen adds letter widths. p points into the label, which must
// stay alive.
struct Walker {
    const char* p;
    int pair = 0;
    long long pen = 0;
    bool moved = false;
    char key[kCharBytesMax + 1] = {};
};

// Steps past control bytes (applying them) and returns the next character in w.key, or false at
// the end of the text.
bool next_char(Walker& w, int pair_count) {
    while (*w.p != '\0') {
        const auto byte = static_cast<std::uint8_t>(*w.p);
        if (byte == kSelectPair) {
            const int digit = w.p[1] - '0';
            // A digit without a pair falls back to pair 0, so w.pair is a valid index as long as
            // there is at least one pair.
            w.pair = digit >= 0 && digit < pair_count ? digit : 0;
            // When the text ends right after the control byte, only that byte is skipped, so the
            // terminator still ends the loop.
            w.p += w.p[1] != '\0' ? 2 : 1;
        } else if (byte == kMovePen) {
            char* end = nullptr;
            const long pen = std::strtol(w.p + 1, &end, 10);
            // The pen is set, not shifted: 0x02 followed by "120;" puts it at column 120. Values
            // outside 1 to 2047 put it at 0.
            w.pen = pen >= 1 && pen <= 2047 ? pen : 0;
            // The semicolon is optional. Without digits, strtol leaves end just after the control
            // byte, so the walk still moves on.
            w.p = *end == ';' ? end + 1 : end;
            w.moved = true;
        } else {
            // Takes the UTF-8 continuation bytes (10xxxxxx) after the first one; the terminator is
            // not one of them, so the scan stops there.
            int n = 1;
            while (n < kCharBytesMax && (static_cast<std::uint8_t>(w.p[n]) & 0xC0) == 0x80) ++n;
            std::memcpy(w.key, w.p, static_cast<std::size_t>(n));
            w.key[n] = '\0';
            w.p += n;
            return true;
        }
    }
    return false;
}

// Source-over blending of unpremultiplied pixels (blue, green, red, alpha).
void blend(std::uint8_t* px, unsigned rgb, unsigned a) {
    const unsigned d = px[3];
    const unsigned l = (255 - a) * d;
    // Alpha 128 over a pixel of alpha 160: l = 127 * 160 = 20320, l / 255 = 79, so out = 207.
    // Colours are divided by out because they are stored unpremultiplied; out of 0 returns before
    // that division.
    const unsigned out = a + l / 255;
    if (out == 0) return;
    for (int c = 0; c < 3; ++c) {
        const unsigned colour = (rgb >> (8 * c)) & 0xFF;
        px[c] = static_cast<std::uint8_t>((a * colour + l * px[c] / 255) / out);
    }
    px[3] = static_cast<std::uint8_t>(out);
}

// The pen after a letter's advance; false when the sum leaves the 64-bit range, which no line
// fits.
bool advance_pen(Walker& w, const SovFontGlyph& g) {
    return !__builtin_add_overflow(w.pen, sov_remaster_member_int(g.psb, g.letter, "width"), &w.pen);
}

// Blends a glyph's coverage bytes into the picture in one colour. Rows and columns outside the
// picture are skipped, so the border around it stays clear.
void draw_letter(const SovFontGlyph& g, long long left, long long top, unsigned rgb, bool shadow,
                 SovPictureBuffer* out) {
    // A letter whose rows all lie above or below the picture draws nothing.
    if (top >= kLineHeight || top <= -static_cast<long long>(g.rect[3])) return;
    const int stride = out->w + 2 * kSovPictureBorder;
    for (int dy = 0; dy < g.rect[3]; ++dy) {
        const long long row = top + dy;
        if (row < 0 || row >= kLineHeight) continue;
        const std::uint8_t* src = g.atlas + static_cast<std::size_t>(g.rect[1] + dy) * g.stride + g.rect[0];
        for (int dx = 0; dx < g.rect[2]; ++dx) {
            const long long col = left + dx;
            const unsigned coverage = src[dx];
            if (coverage == 0 || col < 0 || col >= out->w) continue;
            // Full coverage of 255 becomes 160, which leaves the shadow translucent.
            const unsigned a = shadow ? coverage * kShadowCoverage / 255 : coverage;
            const auto at = static_cast<std::size_t>((row + kSovPictureBorder) * stride + col + kSovPictureBorder) * 4;
            blend(out->pixels + at, rgb, a);
        }
    }
}

// Draws all shadows or all fills of the line. It starts a new Walker, so both passes see the same
// pairs and pen positions. On false the picture may be partly drawn, and the caller frees it.
bool draw_pass(const char* file, const char* text, const Pair* pairs, int count, bool shadow, SovPictureBuffer* out) {
    Walker w{text};
    while (next_char(w, count)) {
        SovFontGlyph g;
        if (sov_font_line_glyph(file, w.key, &g) != 0) return false;
        // b is how far the letter's top lies above the baseline: with 30, the shadow starts at row
        // 15 and the fill at row 12.
        const long long b = sov_remaster_member_int(g.psb, g.letter, "b");
        const long long baseline = shadow ? kShadowBaseline : kFillBaseline;
        const unsigned rgb = shadow ? pairs[w.pair].shadow : pairs[w.pair].fill;
        // A baseline distance that overflows puts the letter far outside the picture.
        long long top = 0;
        if (!__builtin_sub_overflow(baseline, b, &top))
            draw_letter(g, w.pen + (shadow ? kShadowShift : 0), top, rgb, shadow, out);
        if (!advance_pen(w, g)) return false;
    }
    return true;
}

// One byte of a box text as a letter key.
bool box_letter(const SovPsb* psb, char byte, SovFontGlyph* g) {
    const char key[2] = {byte, '\0'};
    return sov_font_letter(psb, key, g) == 0;
}

}  // namespace

// Measures the text, allocates the picture, then draws the shadows and the fills. On false the
// caller has no buffer to free.
bool sov_remaster_line_picture(const char* file, const char* label, SovPictureBuffer* out) {
    Pair pairs[kPairMax];
    int count = 0;
    const char* text = nullptr;
    if (!parse_pairs(label, pairs, &count, &text)) return false;
    Walker w{text};
    long long extent = 0;
    while (true) {
        const bool more = next_char(w, count);
        // Measured before the end test as well, so a pen move that ends the text still counts. The
        // extent is the furthest pen reached; moving back does not shrink it.
        if (w.pen > extent) extent = w.pen;
        if (!more) break;
        SovFontGlyph g;
        if (sov_font_line_glyph(file, w.key, &g) != 0) return false;
        if (!advance_pen(w, g)) return false;
        if (w.pen > extent) extent = w.pen;
    }
    // The 19 is the 3 columns added for the shadow plus 16 for the borders, so the bordered
    // picture still fits the atlas.
    if (extent < 1 || extent > kSovAtlasSize - 19) return false;
    if (!sov_picture_buffer_new(out, static_cast<int>(extent) + 3, kLineHeight)) return false;
    // All shadows come first, otherwise a letter's shadow would darken the fill of the letter
    // before it.
    if (!draw_pass(file, text, pairs, count, true, out) || !draw_pass(file, text, pairs, count, false, out)) {
        sov_picture_buffer_free(out);
        return false;
    }
    // Must follow both passes, because blend works on unpremultiplied colours.
    sov_picture_premultiply(out->pixels, static_cast<std::size_t>(out->w + 16) * (out->h + 16));
    return true;
}

// The label is text|width|height|size, where size is the height in pixels given to the tallest
// letter. The text must have 1 to 15 bytes, and each byte is looked up as a letter of its own.
bool sov_remaster_box_picture(const SovPsb* psb, const char* label, SovPictureBuffer* out) {
    char text[16] = {};
    int box_w = 0, box_h = 0, size = 0;
    if (std::sscanf(label, "%15[^|]|%d|%d|%d", text, &box_w, &box_h, &size) != 4) return false;
    std::size_t member = 0;
    if (sov_psb_member(psb, psb->root, "code", &member) != 0 || sov_psb_member(psb, psb->root, "source", &member) != 0)
        return false;
    if (size < 1 || box_w < 1 || box_h < 1 || box_w + 16 > kSovAtlasSize || box_h + 16 > kSovAtlasSize) return false;
    const int letters = static_cast<int>(std::strlen(text));
    long long tallest = 0;
    // This pass proves that every letter exists, so the later loops need not test box_letter
    // again.
    for (int i = 0; i < letters; ++i) {
        SovFontGlyph g;
        if (!box_letter(psb, text[i], &g)) return false;
        if (g.rect[3] > tallest) tallest = g.rect[3];
    }
    // tallest is the divisor of all the scaling below.
    if (tallest == 0) return false;
    // Adding half the divisor rounds to nearest: with tallest 40 and size 24, a letter 30 wide
    // becomes (720 + 20) / 40 = 18. The gap is an eighth of the size, here 3.
    const long long half = tallest / 2, gap = (size + 4LL) / 8;
    long long text_w = gap * (letters - 1);
    for (int i = 0; i < letters; ++i) {
        SovFontGlyph g;
        box_letter(psb, text[i], &g);
        text_w += (g.rect[2] * static_cast<long long>(size) + half) / tallest;
    }
    if (!sov_picture_buffer_new(out, box_w, box_h)) return false;
    const int stride = box_w + 2 * kSovPictureBorder;
    // Two such letters take 18 + 3 + 18 = 39 columns, so in a box 64 wide they start at 12. Text
    // wider than the box starts at a negative column and is cropped.
    long long col = (box_w - text_w) / 2;
    // In a box 32 high, size 24 puts the baseline at 28 and the top of the tallest letter at 4,
    // leaving 4 rows on either side.
    const long long baseline = (box_h + static_cast<long long>(size)) / 2;
    for (int n = 0; n < letters; ++n) {
        SovFontGlyph g;
        box_letter(psb, text[n], &g);
        const long long rw = g.rect[2], rh = g.rect[3];
        const long long gw = (rw * size + half) / tallest, gh = (rh * size + half) / tallest;
        const long long top = baseline - gh;
        // Only the part of the scaled letter inside the box is visited.
        const long long i0 = col < 0 ? -col : 0, i1 = gw < box_w - col ? gw : box_w - col;
        const long long j0 = top < 0 ? -top : 0, j1 = gh < box_h - top ? gh : box_h - top;
        for (long long j = j0; j < j1; ++j) {
            // Picks the nearest source row at or above the scaled position. A letter scaled to
            // zero height or width never gets here, so neither division is by zero.
            const std::uint8_t* row = g.atlas + static_cast<std::size_t>(g.rect[1] + j * rh / gh) * g.stride;
            for (long long i = i0; i < i1; ++i) {
                std::uint8_t* px = out->pixels + ((top + j + kSovPictureBorder) * stride + col + i + kSovPictureBorder) * 4;
                px[0] = px[1] = px[2] = kBoxGrey;
                // Coverage replaces the alpha instead of being blended, as the letters stand side
                // by side.
                px[3] = row[g.rect[0] + i * rw / gw];
            }
        }
        col += gw + gap;
    }
    sov_picture_premultiply(out->pixels, static_cast<std::size_t>(stride) * (box_h + 16));
    return true;
}
