// Where an encyclopedia page's text may go: each of its 12 rows' indent and width beside the page's
// picture (the HD one, the disc page's own sprites, or failing both the disc lines themselves), and
// text widths in the field font.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "common/encoded_text.h"
#include "remaster/remaster.h"
#include "remaster/remaster_page_text.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_ui.h"

namespace {

constexpr int kTop = 26;         // screen row of text row 0
constexpr int kSpacing = 13;     // screen rows from one text row to the next
constexpr int kColumn = 48;      // the text column's left edge
constexpr int kMinWidth = 40;    // narrower rows take no text
constexpr int kIndentUnit = 12;  // pixels of one indent step

// Screen rows a line of text occupies, used to decide which part of a picture gets in its way. The
// test relies on the languages from Japanese to Traditional Chinese being consecutive.
int band_height() {
    const int language = sov_native_remaster_text_in_use();
    return language >= SOV_REMASTER_TEXT_JAPANESE && language <= SOV_REMASTER_TEXT_CHINESE_TRADITIONAL ? 12 : 10;
}

// Widths of game text; word codes are measured by their own text, one level deep. A word's text
// returns to the string at its 0x00; 0x06 anywhere ends the whole string (`*ended`). A word's
// text is read no further than the font (`end`).
int measure(const FieldFont& font, const std::uint8_t* s, const std::uint8_t* end, bool* ended) {
    const int space = field_text_glyph_width(font, 0x20);
    const bool in_word = end != nullptr;
    int width = 0;
    for (;;) {
        // A code and its operands take up to three bytes, so stopping with fewer left keeps the
        // reads below inside the font. Outside a word only the terminator limits the string.
        if (in_word && end - s < 3) return width;
        const unsigned b = *s++;
        if (b == 0x00) return width;
        if (b == 0x06) {
            *ended = true;
            return width;
        }
        if (b >= 0x20 && b <= 0x7F) {
            width += field_text_glyph_width(font, static_cast<int>(b));
        } else if (b == 0x80) {
            width += 12;
        } else if (b > 0x80) {
            width += 9;
        } else if (b == 0x19) {
            // A zero where an operand belongs is the string's end. Returning without stepping over
            // it keeps the reading from running past the terminator; the operand checks below do
            // the same.
            if (*s == 0) return width;
            width += sov_native_text_glyph_width(FIELD_TEXT_TWO_BYTE_BASE + *s++);
        } else if (b == 0x1F && *s >= 0x20) {
            if (s[1] == 0) return width;
            // Bytes 0x21 and 0x85 after the code give 1 * 128 + 5, glyph 133 above the base. This
            // branch must precede the word codes, which also accept 0x1F.
            width += sov_native_text_glyph_width(((s[0] - 32) * 128 + (s[1] & 0x7F)) + FIELD_TEXT_EXTENDED_BASE);
            s += 2;
        } else if (b >= 0x08 && b <= 0x0A) {
            // 0x08, 0x09 and 0x0A stand for two, three and four spaces.
            width += static_cast<int>(b - 6) * space;
        } else if (b == 0x0B) {
            if (*s == 0) return width;
            width += *s++ * space;
        } else if ((b >= 0x14 && b <= 0x18) || (b >= 0x1A && b <= 0x1F)) {
            int word = static_cast<int>(b);
            if (b == 0x1F) {
                if (*s == 0) return width;
                // After 0x1F the next byte is below 0x20 here, so words 32 to 62 are reached this
                // way.
                word = *s++ + 31;
            }
            // A word code inside a word adds no width, which also bounds the recursion.
            const std::uint8_t* text = in_word ? nullptr : field_text_expansion(font, word);
            if (text != nullptr) width += measure(font, text, font.data + font.size, ended);
            if (*ended) return width;
        } else if (b == 0x0D || b == 0x0E || b == 0x10 || b == 0x12) {
            // These codes take one operand and draw nothing. Remaining control codes fall through
            // with no width.
            if (*s == 0) return width;
            ++s;
        }
    }
}

// Leading spaces (0x20 or 0x80) of a disc line, and the width of the rest.
PageRow disc_line(const char* line) {
    // Each leading space counts as one indent step, the same unit free_runs uses, so disc lines
    // and computed rows can replace one another.
    PageRow row{0, 0};
    if (line == nullptr) return row;
    const auto* s = reinterpret_cast<const std::uint8_t*>(line);
    while (s[row.indent] == 0x20 || s[row.indent] == 0x80) ++row.indent;
    row.width = text_width(reinterpret_cast<const char*>(s + row.indent));
    return row;
}

std::uint32_t u32_at(const std::uint8_t* p) {
    // Built byte by byte, so the offset needs no alignment and the order is little-endian on any
    // machine.
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
unsigned u16_at(const std::uint8_t* p) { return p[0] | static_cast<unsigned>(p[1]) << 8; }
// The cast restores the sign: 0xFFF0 is -16, for sprites that begin off the page.
int s16_at(const std::uint8_t* p) { return static_cast<std::int16_t>(u16_at(p)); }

// The disc page's own picture as a coverage: the entry file read through the disc's files.
bool disc_cover(int resource, int height, std::uint8_t* cover) {
    const char* name = sov_native_cd_resource_name(resource);
    if (name == nullptr) return false;
    char path[4096];
    const int n = std::snprintf(path, sizeof path, "%s/%s", sov_native_cd_get_disc_root(), name);
    // A path cut short would name a different file, so it counts as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path) return false;
    const SovDiscFilesProvider* files = sov_disc_files_provider();
    std::size_t size = 0;
    auto* file = static_cast<std::uint8_t*>(files->read(files->context, path, &size));
    const bool ok = file != nullptr && sov_remaster_page_cover(file, size, height, cover) == 1;
    std::free(file);
    return ok;
}

// Picks the widest run of unblocked columns of each row.
void free_runs(const std::uint8_t* cover, int tight, int widest_unindented, PageRow* rows) {
    // `tight` lets text run 6 columns further right and come within 2 columns of the picture
    // instead of 6.
    const int limit = tight ? 278 : 272, margin = tight ? 2 : 6;
    for (int r = 0; r < kPageRows; ++r) {
        const std::uint8_t* line = cover + r * kPageWidth;
        auto blocked = [&](int x) {
            for (int c = x - margin; c <= x + margin; ++c)
                if (c >= 0 && c < kPageWidth && line[c] != 0) return true;
            return false;
        };
        PageRow best{0, 0};
        for (int j = kColumn; j < limit;) {
            if (blocked(j)) {
                ++j;
                continue;
            }
            int l = j;
            while (l < limit && !blocked(l)) ++l;
            // The run's start is rounded up to a whole indent step. With the picture ending at
            // column 100 and a margin of 6, the run starts at 107: t is 5, text begins at 108, and
            // 164 columns remain up to 272.
            const int t = (j - kColumn + kIndentUnit - 1) / kIndentUnit;
            int u = l - kColumn - kIndentUnit * t;
            // A row with nothing in its way may be as wide as the disc's widest unindented line,
            // even past the limit.
            if (j == kColumn && l == limit && u < widest_unindented) u = widest_unindented;
            // Strictly greater, so of two equally wide runs the left one is kept.
            if (u > best.width) best = {t, u};
            j = l;
        }
        if (best.width < kMinWidth) best = {0, 0};
        rows[r] = best;
    }
}

// Rows of one indented block share its deepest indent.
void equal_indents(PageRow* rows) {
    // A block is a run of neighbouring rows that have both indent and width; a row lacking either
    // ends it.
    for (int r = 0; r < kPageRows;) {
        if (rows[r].indent < 1 || rows[r].width < 1) {
            ++r;
            continue;
        }
        int end = r, deepest = 0;
        while (end < kPageRows && rows[end].indent >= 1 && rows[end].width >= 1) {
            if (rows[end].indent > deepest) deepest = rows[end].indent;
            ++end;
        }
        for (; r < end; ++r) {
            // Moving the left edge right takes the same amount off the width, so the right edge
            // stays. In a block with deepest indent 5, a row of indent 3 and width 200 becomes
            // 176.
            const int width = rows[r].width - kIndentUnit * (deepest - rows[r].indent);
            rows[r] = width < kMinWidth ? PageRow{deepest, 0} : PageRow{deepest, width};
        }
    }
}

}  // namespace

int text_width(const char* s) {
    if (s == nullptr) return 0;
    bool ended = false;
    // The null `end` tells measure this is the outer string, where word codes are expanded.
    return measure(field_font(), reinterpret_cast<const std::uint8_t*>(s), nullptr, &ended);
}

// Counts, for each text row and column, the visible sprite texels in the row's band. `cover` must
// hold kPageRows * kPageWidth bytes. A malformed file returns 0 before `cover` is touched.
int sov_remaster_page_cover(const std::uint8_t* file, std::size_t size, int height, std::uint8_t* cover) {
    if (file == nullptr || cover == nullptr || size <= 64 || height < 1) return 0;
    const std::size_t list = u32_at(file + 4), tim = u32_at(file + 12);
    // The minimum size checked above keeps these subtractions from wrapping.
    if (list > size - 4 || tim > size - 8) return 0;
    const std::size_t sprites = u16_at(file + list) + 256u * u16_at(file + list + 2);
    if (sprites > (size - list - 4) / 16) return 0;

    const std::uint32_t flags = u32_at(file + tim + 4);
    // 0 is four bits per texel and 1 is eight; other depths are refused.
    const unsigned depth = flags & 3;
    if (depth > 1) return 0;
    std::size_t block = tim + 8;
    const std::uint8_t* clut = nullptr;
    std::size_t clut_entries = 0;
    // This bit says a palette block comes before the pixels.
    if (flags & 8) {
        if (block > size - 12) return 0;
        const std::size_t length = u32_at(file + block);
        clut_entries = static_cast<std::size_t>(u16_at(file + block + 8)) * u16_at(file + block + 10);
        if (clut_entries > (size - block - 12) / 2 || length > size - block) return 0;
        clut = file + block + 12;
        block += length;
    }
    if (block > size - 12) return 0;
    const std::size_t words = u16_at(file + block + 8), texel_rows = u16_at(file + block + 10);
    const std::size_t pixel_bytes = words * texel_rows * 2;
    // The block's own length includes its 12-byte header.
    if (u32_at(file + block) < pixel_bytes + 12 || pixel_bytes > size - block - 12) return 0;
    const std::uint8_t* pixels = file + block + 12;
    // A row's width is stored in 16-bit words, each holding four or two texels.
    const std::size_t texels_across = depth == 0 ? words * 4 : words * 2;

    std::memset(cover, 0, kPageRows * kPageWidth);
    for (std::size_t i = 0; i < sprites; ++i) {
        const std::uint8_t* sp = file + list + 4 + 16 * i;
        const int x = s16_at(sp), y = s16_at(sp + 2);
        const int u = static_cast<int>(u16_at(sp + 4)), v = static_cast<int>(u16_at(sp + 6));
        const int w = static_cast<int>(u16_at(sp + 8)), h = static_cast<int>(u16_at(sp + 10));
        const int clut_row = static_cast<int>(u16_at(sp + 12));
        for (int r = 0; r < kPageRows; ++r) {
            const int band = kTop + kSpacing * r;
            // Only the overlap of sprite and band is visited. Row 2 with height 10 spans 52 to 61,
            // so a sprite starting at 56 counts from 56 to 61.
            for (int sy = band > y ? band : y; sy < band + height && sy < y + h; ++sy) {
                const std::size_t tv = static_cast<std::size_t>(v) + (sy - y);
                if (tv >= texel_rows) continue;
                for (int k = 0; k < w; ++k) {
                    const std::size_t tu = static_cast<std::size_t>(u) + k;
                    if (tu >= texels_across || x + k < 0 || x + k >= kPageWidth) continue;
                    const std::uint8_t byte = pixels[tv * words * 2 + (depth == 0 ? tu / 2 : tu)];
                    // The lower half of a byte is the left texel.
                    std::size_t texel = depth == 0 ? ((tu & 1) ? byte >> 4 : byte & 0xF) : byte;
                    if (clut != nullptr) {
                        // Each four-bit palette has 16 entries, so texel 5 in palette row 2 is
                        // entry 37.
                        if (depth == 0) texel += 16 * static_cast<std::size_t>(clut_row);
                        // A palette entry of 0 is transparent and doesn't block text.
                        if (texel >= clut_entries || u16_at(clut + 2 * texel) == 0) continue;
                    }
                    std::uint8_t& count = cover[r * kPageWidth + x + k];
                    // Stops at 255, as wrapping to 0 would read as a free column.
                    if (count < 255) ++count;
                }
            }
        }
    }
    return 1;
}

// Fills all kPageRows rows and returns the width of the widest disc line, whichever source the
// rows come from.
int page_rows(int resource, const char* const* ps1, int tight, PageRow* rows) {
    PageRow lines[kPageRows];
    int widest = 0, widest_unindented = 0;
    for (int i = 0; i < kPageRows; ++i) {
        lines[i] = disc_line(ps1 != nullptr ? ps1[i] : nullptr);
        if (lines[i].width > widest) widest = lines[i].width;
        if (lines[i].indent == 0 && lines[i].width > widest_unindented) widest_unindented = lines[i].width;
    }
    // Shared between calls, so two calls must not overlap.
    static std::uint8_t cover[kPageRows * kPageWidth];
    const int height = band_height();
    const char* name = sov_native_cd_resource_name(resource);
    bool hd = false, disc = false;
    if (name != nullptr && sov_native_remaster_uses(SOV_REMASTER_SWITCH_ENCYCLOPEDIA))
        hd = sov_remaster_encyclopedia_cover(name, kTop, kSpacing, height, kPageRows, kPageWidth, cover) == 1;
    if (!hd) disc = disc_cover(resource, height, cover);

    if (hd || disc) {
        free_runs(cover, tight, widest_unindented, rows);
        equal_indents(rows);
        // With the disc's own picture a row is never narrower than the line the disc put there;
        // the disc's indent comes along with its width. The HD picture may differ, so its rows
        // stand as computed.
        if (disc)
            for (int r = 0; r < kPageRows; ++r)
                if (rows[r].width < lines[r].width) rows[r] = lines[r];
        return widest;
    }
    // Without a picture the disc lines mark the rows; an empty line borrows from the next one below.
    int last = -1;
    for (int r = 0; r < kPageRows; ++r)
        if (lines[r].width > 0) last = r;
    for (int r = 0; r < kPageRows; ++r) {
        // No line has any text, so the rows copy the lines and stay without width.
        if (last < 0) {
            rows[r] = lines[r];
        } else if (r > last) {
            // Rows below the last text repeat its indent and width.
            rows[r] = lines[last];
        } else {
            // The search ends at `last` at the latest, which has width. If only rows 0 and 3 hold
            // text, rows 1 and 2 take row 3's.
            int k = r;
            while (lines[k].width == 0) ++k;
            rows[r] = lines[k];
        }
    }
    return widest;
}
