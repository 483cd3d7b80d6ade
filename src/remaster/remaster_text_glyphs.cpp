// The revised-text glyphs as the game's typesetter asks for them: only while a text container is
// open, so that the disc's own text never picks up an edition glyph.
#include "remaster/remaster_internal.h"
#include "remaster/remaster_text_glyph_cache.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_markup.h"

namespace {

constexpr int kLetterFirst = 256;
constexpr int kLetterCount = 62;
constexpr int kWideFirst = 4096;

const std::uint16_t* glyph(int code, int* width) {
    if (!remaster_text_active()) return nullptr;
    if (code >= kLetterFirst && code < kLetterFirst + kLetterCount)
        return remaster_text::composed_letter(code - kLetterFirst, width);
    if (code >= kWideFirst) return remaster_text::wide_glyph(code - kWideFirst, width);
    return nullptr;
}

}  // namespace

int sov_native_text_in_use(void) { return remaster_text_active(); }

const std::uint16_t* sov_native_text_glyph(int code) {
    int width = 0;
    return glyph(code, &width);
}

int sov_native_text_glyph_width(int code) {
    int width = 0;
    return glyph(code, &width) ? width : 0;
}

int sov_native_text_breaks(int code) {
    if (code < kWideFirst) return 0;
    const std::uint32_t c = remaster_text_wide_char(code - kWideFirst);
    return c ? remaster_text_char_breaks(c) : 0;
}

void sov_remaster_text_glyphs_reset(void) {
    remaster_text::reset_letters();
    remaster_text::reset_wide();
}
