// The HD fonts: four opened fonts kept by last use, letter lookup across the fallback chain, and
// the advance query with its per-font cache of the code points below 592.
#include "remaster/remaster_fonts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "remaster/remaster.h"
#include "remaster/remaster_psb.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

namespace {

// Turns a font file name and a letter into a glyph or an advance. Fonts are opened through a few
// slots, and the slot used longest ago is replaced first; the search tries the asked font, then
// the Latin font, then the Japanese font. The width query encodes its code point, runs the same
// search and remembers small code points for one file at a time. Glyphs borrow from an open slot,
// so they last only until that slot is reused or the fonts are reset.
constexpr std::size_t kPathBytes = 4096;
constexpr int kFontCount = 4;
// Code points below 592 (up to the end of the Latin extensions) keep their advance per font.
constexpr int kWidthCacheSize = 592;
constexpr const char* kLatinFont = "system/font/font_us.psb.m";
constexpr const char* kJapaneseFont = "system/font/font_jp.psb.m";

// A slot owns `data`, which is null while the slot is empty; `psb` is usable only while `data` is
// set. `used` is the shared counter's value at the last use.
struct Font {
    char file[kPathBytes];
    void* data;
    SovPsb psb;
    unsigned used;
};

struct Fonts {
    Font entries[kFontCount];
    unsigned used;
    char width_file[kPathBytes];
    // Advances for the file in `width_file`: 0 is not asked yet, -1 is no usable advance, a
    // positive value is the advance itself.
    short widths[kWidthCacheSize];
};

Fonts s_fonts;

void drop(Font& font) {
    if (font.data != nullptr) {
        sov_psb_close(&font.psb);
        std::free(font.data);
    }
    font.data = nullptr;
    font.file[0] = '\0';
}

const SovPsb* open_font(const char* file) {
    for (Font& font : s_fonts.entries) {
        if (font.data != nullptr && std::strcmp(font.file, file) == 0) {
            font.used = ++s_fonts.used;
            return &font.psb;
        }
    }
    // The slot with the smallest stamp gives way. Empty slots carry 0 and go first, and the three
    // fonts a lookup needs at most can't evict each other among four slots.
    Font* slot = &s_fonts.entries[0];
    for (Font& font : s_fonts.entries) {
        if (font.used < slot->used) slot = &font;
    }
    drop(*slot);
    // A failed open leaves the slot empty with stamp 0, so a later open fills an empty slot before
    // it gives up a working font.
    slot->used = 0;
    if (std::strlen(file) >= sizeof slot->file) return nullptr;
    slot->data = sov_remaster_open_psb(file, &slot->psb);
    if (slot->data == nullptr) return nullptr;
    std::snprintf(slot->file, sizeof slot->file, "%s", file);
    slot->used = ++s_fonts.used;
    return &slot->psb;
}

int find_glyph(const SovPsb* const* fonts, int count, const char* key, SovFontGlyph* glyph) {
    for (int i = 0; i < count; ++i) {
        if (fonts[i] != nullptr && sov_font_letter(fonts[i], key, glyph) == 0) return 0;
    }
    return -1;
}

// UTF-8 of a code point of the basic plane.
void encode(int c, char* key) {
    if (c < 0x80) {
        key[0] = static_cast<char>(c);
        key[1] = '\0';
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29.
        key[0] = static_cast<char>(0xC0 | (c >> 6));
        key[1] = static_cast<char>(0x80 | (c & 0x3F));
        key[2] = '\0';
    } else {
        key[0] = static_cast<char>(0xE0 | (c >> 12));
        key[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        key[2] = static_cast<char>(0x80 | (c & 0x3F));
        key[3] = '\0';
    }
}

}  // namespace

int sov_font_letter(const SovPsb* psb, const char* key, SovFontGlyph* glyph) {
    std::size_t code = 0, source = 0, letter = 0, sheet = 0, type = 0, pixel = 0;
    if (sov_psb_member(psb, psb->root, "code", &code) != 0 || sov_psb_member(psb, psb->root, "source", &source) != 0)
        return -1;
    if (sov_psb_member(psb, code, key, &letter) != 0) return -1;
    const long long id = sov_remaster_member_int(psb, letter, "id");
    if (id < 0 || sov_psb_item(psb, source, static_cast<std::size_t>(id), &sheet) != 0) return -1;
    if (sov_psb_member(psb, sheet, "type", &type) != 0) return -1;
    const char* kind = sov_psb_string(psb, type);
    if (kind == nullptr || std::strcmp(kind, "A8") != 0) return -1;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    if (sov_psb_member(psb, sheet, "pixel", &pixel) != 0 || sov_psb_chunk(psb, pixel, &bytes, &size) != 0) return -1;
    const long long x = sov_remaster_member_int(psb, letter, "x"), y = sov_remaster_member_int(psb, letter, "y");
    const long long w = sov_remaster_member_int(psb, letter, "w"), h = sov_remaster_member_int(psb, letter, "h");
    const long long stride = sov_remaster_member_int(psb, sheet, "width");
    // The letter's members are any 64-bit numbers: each bound is compared on the side that can't
    // overflow, and the rows are limited to what the rectangle's ints can hold.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || stride <= 0 || stride > 0x7FFFFFFF || w > stride - x) return -1;
    // A last partial row doesn't count: 1000 bytes at stride 64 make 15 rows, so a letter at y 10
    // may be at most 5 high.
    const unsigned long long sheet_rows = size / static_cast<unsigned long long>(stride);
    const long long rows = sheet_rows > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<long long>(sheet_rows);
    if (h > rows - y) return -1;
    *glyph = SovFontGlyph{psb, letter, {int(x), int(y), int(w), int(h)}, bytes, int(stride)};
    return 0;
}

int sov_font_line_glyph(const char* file, const char* key, SovFontGlyph* glyph) {
    const bool latin = std::strcmp(file, kLatinFont) == 0;
    // The null entry keeps the Latin font from being searched twice. The Japanese font is opened
    // only after both of these miss.
    const SovPsb* first[2] = {open_font(file), latin ? nullptr : open_font(kLatinFont)};
    if (find_glyph(first, 2, key, glyph) == 0) return 0;
    const SovPsb* last[1] = {std::strcmp(file, kJapaneseFont) == 0 ? nullptr : open_font(kJapaneseFont)};
    return find_glyph(last, 1, key, glyph);
}

int sov_remaster_font_width(const char* file, int c) {
    // The limit 0xFFFF keeps the encoded letter within three bytes and a terminator, the size of
    // `key`.
    if (file == nullptr || c <= 0 || c > 0xFFFF) return 0;
    if (std::strcmp(file, s_fonts.width_file) != 0) {
        std::snprintf(s_fonts.width_file, sizeof s_fonts.width_file, "%s", file);
        std::memset(s_fonts.widths, 0, sizeof s_fonts.widths);
    }
    if (c < kWidthCacheSize && s_fonts.widths[c] != 0) return s_fonts.widths[c] < 0 ? 0 : s_fonts.widths[c];
    char key[4];
    encode(c, key);
    SovFontGlyph glyph;
    long long advance = 0;
    if (sov_font_line_glyph(file, key, &glyph) == 0) advance = sov_remaster_member_int(glyph.psb, glyph.letter, "width");
    if (advance > 0x7FFF) advance = 0x7FFF;
    // A miss is stored as -1, since 0 would repeat the whole lookup on the next call. The clamp
    // above makes the advance fit a short.
    if (c < kWidthCacheSize) s_fonts.widths[c] = static_cast<short>(advance > 0 ? advance : -1);
    return advance > 0 ? static_cast<int>(advance) : 0;
}

void sov_remaster_fonts_reset(void) {
    // Fonts are freed before the memset, which would otherwise wipe the pointers to their data.
    for (Font& font : s_fonts.entries) drop(font);
    std::memset(&s_fonts, 0, sizeof s_fonts);
}
