// Builds the program's built-in kanji ROM from a 16-dot JIS X 0208 bitmap font:
// sov_kromgen FONT.pcf[.gz] OUT.inc. Every glyph the ROM holds goes to the index the BIOS's table
// gives its Shift-JIS code, in the ROM's 16 x 15 form; OUT.inc is the whole glyph store (bank 1,
// two blank bytes, bank 2, two blank bytes) as a C initializer, one glyph per line.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kromgen_pcf.h"
#include "krom_table.h"
#include "ruze/krom.h"

namespace {

using namespace ruze::krom;

constexpr int kCell = 16;
constexpr int kRows = 15;

// Shift-JIS to the JIS X 0208 row and cell bytes (0x21-0x7E each) the font is encoded by.
unsigned jis_of(unsigned sjis) {
    unsigned lead = sjis >> 8, trail = sjis & 0xFF;
    unsigned row = ((lead - (lead <= 0x9F ? 0x70 : 0xB0)) << 1) - (trail < 0x9F ? 1 : 0);
    unsigned cell = trail < 0x9F ? trail - (trail >= 0x80 ? 0x20 : 0x1F) : trail - 0x7E;
    return row << 8 | cell;
}

// The font's glyphs fill all 16 rows; the ROM has 15. Of the ways to lose one row (drop the bottom
// row, drop the top row, or OR two neighbouring rows into one) the glyph takes the one that changes
// the fewest pixels: a blank bottom or top row, or two equal rows, cost nothing, and about eight
// glyphs in ten fold that way. Ties go to dropping the bottom row, then to the lowest pair, so that
// most glyphs keep their top in place and box-drawing strokes stay on the same rows.
std::vector<std::uint16_t> fold_rows(const std::vector<std::uint16_t>& rows) {
    int best_cost = std::popcount(rows[15]);
    int merge_at = -1;  // -1 drops the bottom row, 16 the top row, else rows merge_at and merge_at + 1
    for (int r = kCell - 2; r >= 0; --r) {
        int cost = std::popcount(static_cast<unsigned>(rows[r] ^ rows[r + 1]));
        if (cost < best_cost) {
            best_cost = cost;
            merge_at = r;
        }
    }
    if (std::popcount(rows[0]) < best_cost) merge_at = kCell;

    std::vector<std::uint16_t> out;
    for (int r = 0; r < kCell; ++r) {
        if ((merge_at == -1 && r == 15) || (merge_at == kCell && r == 0)) continue;
        if (r == merge_at) {
            out.push_back(static_cast<std::uint16_t>(rows[r] | rows[r + 1]));
            ++r;
        } else {
            out.push_back(rows[r]);
        }
    }
    return out;
}

// The glyph of a code, 30 bytes in ROM form; false when the font lacks it.
bool rom_glyph(const kromgen::PcfFont& font, unsigned code, std::uint8_t* glyph) {
    std::vector<std::uint8_t> cell;
    if (!kromgen::pcf_draw(font, jis_of(code), kCell, kCell, cell)) return false;
    std::vector<std::uint16_t> rows(kCell, 0);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (cell[static_cast<std::size_t>(y * kCell + x)]) rows[static_cast<std::size_t>(y)] |= 0x8000u >> x;
    std::vector<std::uint16_t> folded = fold_rows(rows);
    for (int y = 0; y < kRows; ++y) {
        glyph[2 * y] = static_cast<std::uint8_t>(folded[static_cast<std::size_t>(y)] >> 8);
        glyph[2 * y + 1] = static_cast<std::uint8_t>(folded[static_cast<std::size_t>(y)]);
    }
    return true;
}

struct Builder {
    const kromgen::PcfFont& font;
    std::vector<std::uint8_t> store = std::vector<std::uint8_t>(RUZE_KROM_SIZE, 0);
    std::vector<unsigned> code_at = std::vector<unsigned>(RUZE_KROM_GLYPHS, 0);  // for the comments
    bool ok = true;

    void place(unsigned code) {
        bool bank2 = code >= kBank2First;
        std::size_t slot = static_cast<std::size_t>(index_of(code)) + (bank2 ? RUZE_KROM_BANK2_OFFSET / 30 : 0);
        if (slot >= RUZE_KROM_GLYPHS || code_at[slot] != 0) {
            std::fprintf(stderr, "sov_kromgen: %04X has no glyph slot of its own\n", code);
            ok = false;
            return;
        }
        std::uint8_t glyph[RUZE_KROM_GLYPH_SIZE];
        if (!rom_glyph(font, code, glyph)) {
            std::fprintf(stderr, "sov_kromgen: the font has no glyph for %04X\n", code);
            ok = false;
            return;
        }
        code_at[slot] = code;
        // The last glyph of each bank runs two bytes past the bank's data; those bytes stay blank.
        std::size_t bank_start = bank2 ? RUZE_KROM_BANK2_OFFSET : 0;
        std::size_t bank_end = bank_start + (bank2 ? RUZE_KROM_BANK2_SIZE : RUZE_KROM_BANK1_SIZE);
        for (std::size_t i = 0; i < RUZE_KROM_GLYPH_SIZE; ++i)
            if (slot * RUZE_KROM_GLYPH_SIZE + i < bank_end) store[slot * RUZE_KROM_GLYPH_SIZE + i] = glyph[i];
    }
};

bool write_inc(const std::string& path, const std::string& font_path, const Builder& b) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "// Generated from %s by sov_kromgen; do not edit.\n", font_path.c_str());
    for (std::size_t g = 0; g < RUZE_KROM_GLYPHS; ++g) {
        std::fprintf(f, "/* %04X */", b.code_at[g]);
        for (std::size_t i = 0; i < RUZE_KROM_GLYPH_SIZE; ++i)
            std::fprintf(f, " 0x%02X,", b.store[g * RUZE_KROM_GLYPH_SIZE + i]);
        std::fputc('\n', f);
    }
    bool failed = std::ferror(f) != 0;
    failed |= std::fclose(f) != 0;
    return !failed && std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sov_kromgen FONT.pcf[.gz] OUT.inc\n");
        return 2;
    }
    kromgen::PcfFont font;
    std::string error;
    if (!kromgen::pcf_read(argv[1], font, error)) {
        std::fprintf(stderr, "sov_kromgen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (font.ascent + font.descent != kCell) {
        std::fprintf(stderr, "sov_kromgen: %s: a %d-dot font; the ROM needs a 16-dot one\n", argv[1],
                     font.ascent + font.descent);
        return 1;
    }
    Builder b{font};
    for (const KromRange& r : kNonKanji)
        for (unsigned code = r.first; code <= r.last; ++code) b.place(code);
    for (unsigned code = kBank2First; code <= kBank2Last; ++code)
        if (is_level1_kanji(code)) b.place(code);
    if (!b.ok) return 1;
    if (!write_inc(argv[2], argv[1], b)) {
        std::fprintf(stderr, "sov_kromgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
