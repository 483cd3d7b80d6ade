#pragma once
// Synthetic images for the card kit's tests: a kanji ROM whose glyphs differ per code and glyph
// charts that map game codes to known Shift-JIS codes.
#include <array>
#include <cstdint>
#include <vector>

#include "common/glyph_cache.h"
#include "ruze/krom.h"

/// Loads a kanji ROM whose byte i is (i * 7 + i / 30) & 0xFF, and restores the built-in banks on exit.
struct SyntheticKrom {
    SyntheticKrom() {
        std::vector<std::uint8_t> rom(RUZE_KROM_SIZE);
        for (std::size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<std::uint8_t>(i * 7 + i / 30);
        EXPECT_EQ(Ruze_KromLoad(rom.data(), rom.size()), 0);
    }
    ~SyntheticKrom() { Ruze_KromReset(); }
    /// The 30 glyph bytes the ROM holds for a code.
    static std::array<std::uint8_t, 30> glyph(unsigned code) {
        std::array<std::uint8_t, 30> g{};
        const std::size_t base = (code >= 0x889F ? RUZE_KROM_BANK2_OFFSET : 0) +
                                 static_cast<std::size_t>(Krom2Offset(code)) * RUZE_KROM_GLYPH_SIZE;
        for (std::size_t i = 0; i < g.size(); ++i) g[i] = static_cast<std::uint8_t>((base + i) * 7 + (base + i) / 30);
        return g;
    }
};

/// An 824-byte chart whose byte o is o % 251 + 1 (never 0), and the full-width digit tables.
struct SyntheticCharts {
    std::array<std::uint8_t, 824> chart{};
    std::array<std::uint8_t, 24> decimal{};
    std::array<std::uint8_t, 36> hex{};
    SyntheticCharts() {
        for (std::size_t o = 0; o < chart.size(); ++o) chart[o] = static_cast<std::uint8_t>(o % 251 + 1);
        for (int d = 0; d < 10; ++d) decimal[2 * d] = 0x82, decimal[2 * d + 1] = static_cast<std::uint8_t>(0x4F + d);
        for (int d = 0; d < 16; ++d)
            hex[2 * d] = 0x82, hex[2 * d + 1] = static_cast<std::uint8_t>(d < 10 ? 0x4F + d : 0x60 + d - 10);
    }
    /// The two chart bytes at offset `at`.
    std::array<std::uint8_t, 2> at(std::size_t o) const { return {chart[o], chart[o + 1]}; }
    GlyphCharts charts() const {
        return {chart.data(), chart.size(), decimal.data(), decimal.size(), hex.data(), hex.size()};
    }
};
