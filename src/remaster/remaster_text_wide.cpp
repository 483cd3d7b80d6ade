// Wide glyphs of the revised text: characters of the Japanese, Korean and Chinese texts rendered
// once from the language's edition font (8-bit coverage sheets with a 52-pixel em) down to the
// game's 12-row glyphs, then kept for the whole run so that a code written into a converted text
// stays valid after a language change.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "remaster/remaster.h"
#include "remaster/remaster_load.h"
#include "remaster/remaster_psb.h"
#include "remaster/remaster_text_glyph_cache.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_markup.h"

namespace {

// Turns a character into a glyph code, drawing its 12-row bitmap the first time it is asked for.
// remaster_text_wide_code searches the hash table; on a miss it loads the current language's font
// if needed, finds the character's box on a coverage sheet, reduces it and appends the result to
// the parallel arrays. The readers take the bare index, which is the code less 4096. Entries are
// only appended until reset_wide, which ends the validity of the codes given out. The line-break
// classes at the end use none of this state.
constexpr int kRows = 12;
constexpr int kWideMax = 8192;
constexpr int kWideFirst = 4096;
// A power of two, as the mask in the probe needs, and twice kWideMax, so an empty slot always
// remains to end a search.
constexpr std::uint32_t kHashSlots = 16384;
constexpr std::uint32_t kHashFactor = 14769;
constexpr int kEm = 52;
// One glyph row is a 16-bit word with one bit per column.
constexpr int kWidthMax = 16;
// Mean coverage (of 255) above which an output pixel is set; Hangul strokes are denser.
constexpr std::int64_t kThreshold = 90;
constexpr std::int64_t kThresholdKorean = 115;
// Font numbers beyond this are no real box and would overflow the box arithmetic.
constexpr std::int64_t kNumberMax = std::int64_t(1) << 30;

int s_wide_count = 0;
std::uint32_t s_wide_chars[kWideMax];
std::uint16_t s_wide_glyphs[kWideMax][kRows];
std::uint8_t s_wide_widths[kWideMax];
// Holds index + 1, so that 0 can mean an empty slot.
std::uint32_t s_wide_hash[kHashSlots];

// The language last tried, even when its font failed to load; s_font_data tells whether a font is
// open.
int s_font_language = -1;
std::uint8_t* s_font_data = nullptr;
SovPsb s_font = {};
std::size_t s_font_codes = 0;
std::size_t s_font_pages = 0;

// Opening and closing brackets by line-break behaviour (all three-byte UTF-8).
constexpr const char* kOpening = "（「『【〔｛〈《“‘";
constexpr const char* kClosing =
    "、。，．・：；？！ー）」』】〕｝〉》”’…‥～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ﹐﹑﹒";

void release_font() {
    if (s_font_data) {
        // The parsed view goes before the bytes it was opened on.
        sov_psb_close(&s_font);
        std::free(s_font_data);
        s_font_data = nullptr;
    }
}

std::int64_t font_number(std::size_t object, const char* name) {
    std::size_t member = 0;
    // A missing member reads as 0. For the advance that makes find_box reject the glyph; for a
    // position it is a valid value.
    return sov_psb_member(&s_font, object, name, &member) == 0 ? sov_psb_int(&s_font, member) : 0;
}

void load_font(int language) {
    release_font();
    // Set before anything can fail, so an unreadable font is tried and logged once, not again for
    // each character.
    s_font_language = language;
    char path[4096];
    const int length = std::snprintf(path, sizeof path, "%s/system/font/font_%s.psb.m", sov_native_remaster_root(),
                                     remaster_text_fonts[language]);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) {
        std::fprintf(stderr, "[sov-native] The Remaster's font isn't readable: %s\n", path);
        return;
    }
    std::size_t size = 0;
    auto* data = static_cast<std::uint8_t*>(sov_remaster_load(path, &size));
    bool ok = data && sov_psb_open(&s_font, data, size) == 0;
    if (ok) {
        ok = sov_psb_member(&s_font, s_font.root, "code", &s_font_codes) == 0 &&
             sov_psb_member(&s_font, s_font.root, "source", &s_font_pages) == 0;
        // Opened but without the expected members: the view is closed here, and the bytes are
        // freed below.
        if (!ok) sov_psb_close(&s_font);
    }
    if (!ok) {
        std::free(data);
        std::fprintf(stderr, "[sov-native] The Remaster's font isn't readable: %s\n", path);
        return;
    }
    s_font_data = data;
}

int utf8(std::uint32_t c, char out[4]) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        out[1] = 0;
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        out[2] = 0;
        return 2;
    }
    // Four-byte sequences are refused, since with their terminator they would not fit in `out`. As
    // an example of the three-byte form, U+3042 becomes E3 81 82.
    if (c > 0xFFFF) return 0;
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    out[3] = 0;
    return 3;
}

struct Box {
    const std::uint8_t* pixels;
    std::int64_t stride, x, y, w, h, a, advance;
};

// The glyph entry of `key` with its page, checked against the page's coverage chunk.
bool find_box(const char* key, Box* box) {
    std::size_t entry = 0;
    std::size_t page = 0;
    std::size_t pixel = 0;
    if (sov_psb_member(&s_font, s_font_codes, key, &entry) != 0) return false;
    const std::int64_t id = font_number(entry, "id");
    // The sign is tested before the cast, which would turn a negative id into a huge index.
    if (id < 0 || sov_psb_item(&s_font, s_font_pages, static_cast<std::size_t>(id), &page) != 0) return false;
    std::size_t chunk_size = 0;
    if (sov_psb_member(&s_font, page, "pixel", &pixel) != 0 ||
        sov_psb_chunk(&s_font, pixel, &box->pixels, &chunk_size) != 0)
        return false;
    const std::int64_t width = font_number(page, "width");
    const std::int64_t height = font_number(page, "height");
    box->stride = width;
    box->x = font_number(entry, "x");
    box->y = font_number(entry, "y");
    box->w = font_number(entry, "w");
    box->h = font_number(entry, "h");
    box->a = font_number(entry, "a");
    box->advance = font_number(entry, "width");
    // This has to run before the products and sums below, which rely on the limit.
    for (const std::int64_t v : {width, height, box->x, box->y, box->w, box->h, box->a, box->advance})
        if (v < -kNumberMax || v > kNumberMax) return false;
    // Keeps the box inside the page and the page inside its chunk, so reduce can index pixels
    // without checks of its own. A negative w or h passes but only yields a blank glyph.
    return box->advance > 0 && width > 0 && width * height <= static_cast<std::int64_t>(chunk_size) &&
           box->x >= 0 && box->y >= 0 && box->x + box->w <= width && box->y + box->h <= height;
}

// Area-averages the em (52 rows by the advance) into 12 rows by up to 16 columns; cells outside
// the glyph's box count as empty coverage.
int reduce(const Box& box, std::int64_t threshold, std::uint16_t rows[kRows]) {
    const std::int64_t advance = box.advance;
    // Rounds advance * 12 / 52 to the nearest column: an advance of 52 gives 12, 30 gives 7, and
    // 100 would give 23 but is cut to 16.
    std::int64_t out_w = (12 * advance + 26) / kEm;
    if (out_w < 1) out_w = 1;
    if (out_w > kWidthMax) out_w = kWidthMax;
    for (int u = 0; u < kRows; ++u) {
        // The band's start rounds down and its end up, so neighbours share a row that the boundary
        // splits: u = 0 reads em rows 0 to 4, u = 1 rows 4 to 8.
        const int e0 = kEm * u / kRows;
        int e1 = (kEm * (u + 1) + 8) / kRows;
        if (e1 < e0 + 1) e1 = e0 + 1;
        std::uint16_t row = 0;
        for (std::int64_t b = 0; b < out_w; ++b) {
            const std::int64_t x0 = b * advance / out_w;
            std::int64_t x1 = ((b + 1) * advance + out_w - 1) / out_w;
            if (x1 < x0 + 1) x1 = x0 + 1;
            const std::int64_t inside_end = x1 < box.w ? x1 : box.w;
            std::int64_t sum = 0;
            for (int e = e0; e < e1; ++e) {
                // Em row e lies at box row e + a; rows outside the box add nothing to the sum.
                const std::int64_t r = e + box.a;
                if (r < 0 || r >= box.h) continue;
                const std::uint8_t* line = box.pixels + (box.y + r) * box.stride + box.x;
                for (std::int64_t j = x0; j < inside_end; ++j) sum += line[j];
            }
            // Compares the sum with area times threshold to avoid a division: a 5 by 5 cell at 90
            // needs more than 2250. The area includes parts outside the box. Bit 15 is the
            // leftmost column.
            if (sum > static_cast<std::int64_t>(e1 - e0) * (x1 - x0) * threshold)
                row = static_cast<std::uint16_t>(row | (0x8000u >> b));
        }
        rows[u] = row;
    }
    return static_cast<int>(out_w);
}

bool in(std::uint32_t c, std::uint32_t first, std::uint32_t last) { return c >= first && c <= last; }

}  // namespace

int remaster_text_wide_code(std::uint32_t c) {
    // The product may wrap at 32 bits; only its low 14 bits are used.
    std::uint32_t slot = (c * kHashFactor) & (kHashSlots - 1);
    for (; s_wide_hash[slot] != 0; slot = (slot + 1) & (kHashSlots - 1)) {
        const std::uint32_t index = s_wide_hash[slot] - 1;
        // Found by character alone, whatever the language, so a stored glyph keeps the shape of
        // the font that first drew it.
        if (s_wide_chars[index] == c) return static_cast<int>(index) + kWideFirst;
    }
    if (s_wide_count >= kWideMax) return -1;
    const int language = remaster_text_language;
    if (language < 5 || language > 8) return -1;
    if (language != s_font_language) load_font(language);
    if (!s_font_data) return -1;
    char key[4];
    if (utf8(c, key) == 0) return -1;
    Box box{};
    if (!find_box(key, &box)) return -1;
    const int index = s_wide_count;
    const std::int64_t threshold = s_font_language == SOV_REMASTER_TEXT_KOREAN ? kThresholdKorean : kThreshold;
    s_wide_widths[index] = static_cast<std::uint8_t>(reduce(box, threshold, s_wide_glyphs[index]));
    s_wide_chars[index] = c;
    // The slot is still the empty one where the search ended, as nothing was inserted since.
    s_wide_hash[slot] = static_cast<std::uint32_t>(index) + 1;
    ++s_wide_count;
    return index + kWideFirst;
}

std::uint32_t remaster_text_wide_char(int index) {
    return index >= 0 && index < s_wide_count ? s_wide_chars[index] : 0;
}

// The result acts as two bits, 1 for a break before the character and 2 for one after it. Closing
// marks give 2, opening ones 1, other wide characters 3. Hangul, full-width digits and Latin
// letters give 0.
int remaster_text_char_breaks(std::uint32_t c) {
    // These quotes and dots lie below 0x2E7F and would otherwise get 0 before reaching the bracket
    // lists.
    const bool listed_quote = c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D || c == 0x2025 || c == 0x2026;
    if ((c <= 0x2E7F && !listed_quote) || in(c, 0xAC00, 0xD7A3) || in(c, 0x3130, 0x318F) || in(c, 0xFF10, 0xFF19) ||
        in(c, 0xFF21, 0xFF3A) || in(c, 0xFF41, 0xFF5A))
        return 0;
    char key[4];
    if (utf8(c, key) == 3) {
        // A plain substring search can't match across two characters, because a UTF-8 lead byte
        // never occurs as a continuation byte.
        if (std::strstr(kClosing, key)) return 2;
        if (std::strstr(kOpening, key)) return 1;
    }
    return 3;
}

void remaster_text_close_font(void) {
    release_font();
    // Makes the next unseen character load the font again; glyphs already drawn stay.
    s_font_language = -1;
}

namespace remaster_text {

const std::uint16_t* wide_glyph(int index, int* width) {
    if (index < 0 || index >= s_wide_count) return nullptr;
    *width = s_wide_widths[index];
    return s_wide_glyphs[index];
}

void reset_wide() {
    remaster_text_close_font();
    s_wide_count = 0;
    // Must go with the count: a leftover slot would lead to an index that is no longer in use.
    std::memset(s_wide_hash, 0, sizeof s_wide_hash);
}

}  // namespace remaster_text
