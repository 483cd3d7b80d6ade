// The kanji ROM builder on small synthetic PCF fonts: how each glyph loses its sixteenth row,
// where glyphs land, and the fonts it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::uint16_t>;  // bit 15 is the leftmost pixel

// A PCF font in the byte and bit order opposite to the packaged font's (least significant first,
// rows padded to bytes, full metrics), every glyph 16 x 16 on the font's baseline.
struct SyntheticFont {
    int ascent = 14, descent = 2;
    std::vector<Rows> glyphs;
    std::map<unsigned, std::uint16_t> glyph_of;  // JIS code to glyph; others get `fallback`
    std::uint16_t fallback = 0;

    std::string bytes() const {
        auto u32 = [](std::string& s, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
        };
        auto u16 = [](std::string& s, std::uint16_t v) {
            s += static_cast<char>(v);
            s += static_cast<char>(v >> 8);
        };
        std::string accel, metrics, bitmaps, encodings;
        u32(accel, 0);
        accel += std::string(8, '\0');
        u32(accel, static_cast<std::uint32_t>(ascent));
        u32(accel, static_cast<std::uint32_t>(descent));

        u32(metrics, 0);
        u32(metrics, static_cast<std::uint32_t>(glyphs.size()));
        for (std::size_t g = 0; g < glyphs.size(); ++g)
            for (int v : {0, 16, 16, ascent, descent, 0}) u16(metrics, static_cast<std::uint16_t>(v));

        u32(bitmaps, 0);
        u32(bitmaps, static_cast<std::uint32_t>(glyphs.size()));
        std::string data;
        for (const Rows& rows : glyphs) {
            u32(bitmaps, static_cast<std::uint32_t>(data.size()));
            for (std::uint16_t row : rows)
                for (int half = 0; half < 2; ++half) {
                    std::uint8_t byte = 0;
                    for (int x = 0; x < 8; ++x)
                        if (row & (0x8000u >> (8 * half + x))) byte |= static_cast<std::uint8_t>(1u << x);
                    data += static_cast<char>(byte);
                }
        }
        for (int i = 0; i < 4; ++i) u32(bitmaps, static_cast<std::uint32_t>(data.size()));
        bitmaps += data;

        u32(encodings, 0);
        for (std::uint16_t v : {0x21, 0x7E, 0x21, 0x4F, 0}) u16(encodings, v);
        for (unsigned b1 = 0x21; b1 <= 0x4F; ++b1)
            for (unsigned b2 = 0x21; b2 <= 0x7E; ++b2) {
                auto it = glyph_of.find(b1 << 8 | b2);
                u16(encodings, it == glyph_of.end() ? fallback : it->second);
            }

        std::string out = "\1fcp";
        const std::pair<std::uint32_t, const std::string*> tables[] = {
            {1u << 1, &accel}, {1u << 2, &metrics}, {1u << 3, &bitmaps}, {1u << 5, &encodings}};
        u32(out, 4);
        std::uint32_t offset = 8 + 16 * 4;
        for (auto [type, table] : tables) {
            u32(out, type);
            u32(out, 0);
            u32(out, static_cast<std::uint32_t>(table->size()));
            u32(out, offset);
            offset += static_cast<std::uint32_t>(table->size());
        }
        for (auto [type, table] : tables) out += *table;
        return out;
    }
};

Rows diagonal() {
    Rows rows;
    for (int y = 0; y < 16; ++y) rows.push_back(static_cast<std::uint16_t>(0x8000u >> y));
    return rows;
}

// Glyph 0 blank, 1 with a blank bottom row, 2 with a blank top row, 3 with rows 9 and 10 alike,
// 4 with no row to lose for free; the JIS codes of Shift-JIS 0x8140-0x8144 show them in turn.
SyntheticFont fold_font() {
    SyntheticFont font;
    Rows blank_bottom = diagonal(), blank_top = diagonal(), pair = diagonal();
    blank_bottom[15] = 0;
    blank_top[0] = 0;
    pair[10] = pair[9];
    font.glyphs = {Rows(16, 0), blank_bottom, blank_top, pair, diagonal()};
    font.glyph_of = {{0x2121, 0}, {0x2122, 1}, {0x2123, 2}, {0x2124, 3}, {0x2125, 4}};
    font.fallback = 4;
    return font;
}

class KromgenTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = fresh_test_folder("kromgen"); }
    void TearDown() override { fs::remove_all(dir_); }

    ProcessResult run(const std::string& font_bytes) {
        std::ofstream(dir_ / "font.pcf", std::ios::binary) << font_bytes;
        return run_process(SOV_KROMGEN, {(dir_ / "font.pcf").string(), (dir_ / "krom.inc").string()});
    }

    // The generated store, glyph by glyph, keyed by the code each line names.
    std::map<unsigned, Rows> read_store() {
        std::ifstream in(dir_ / "krom.inc");
        std::map<unsigned, Rows> store;
        std::string line;
        const std::regex byte("0x([0-9A-F]{2}),");
        while (std::getline(in, line)) {
            if (line.rfind("/* ", 0) != 0) continue;
            unsigned code = std::stoul(line.substr(3, 4), nullptr, 16);
            std::vector<unsigned> bytes;
            for (std::sregex_iterator it(line.begin(), line.end(), byte), end; it != end; ++it)
                bytes.push_back(std::stoul((*it)[1].str(), nullptr, 16));
            EXPECT_EQ(bytes.size(), 30u) << line;
            Rows rows;
            for (std::size_t y = 0; y + 1 < bytes.size(); y += 2)
                rows.push_back(static_cast<std::uint16_t>(bytes[y] << 8 | bytes[y + 1]));
            store[code] = rows;
            ++lines_;
        }
        return store;
    }

    fs::path dir_;
    int lines_ = 0;
};

Rows without(Rows rows, int y) {
    rows.erase(rows.begin() + y);
    return rows;
}

}  // namespace

TEST_F(KromgenTest, EachGlyphLosesTheRowThatCostsLeast) {
    const SyntheticFont font = fold_font();
    const ProcessResult r = run(font.bytes());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::map<unsigned, Rows> store = read_store();
    EXPECT_EQ(lines_, 3489);
    EXPECT_EQ(store[0x8140], Rows(15, 0));
    EXPECT_EQ(store[0x8141], without(font.glyphs[1], 15));  // a blank bottom row goes
    EXPECT_EQ(store[0x8142], without(font.glyphs[2], 0));   // a blank top row goes
    EXPECT_EQ(store[0x8143], without(font.glyphs[3], 10));  // two equal rows become one
    EXPECT_EQ(store[0x8144], without(font.glyphs[4], 15));  // a tie keeps the top in place
    EXPECT_EQ(store[0x889F], without(font.glyphs[4], 15));
    // The last glyph of each bank ends two bytes past the bank's data: its last row stays blank.
    EXPECT_EQ(store[0x84BE][14], 0);
    EXPECT_EQ(store[0x9872][14], 0);
    EXPECT_EQ(store[0x9871][14], font.glyphs[4][14]);
}

TEST_F(KromgenTest, RefusesFontsItCannotUse) {
    SyntheticFont small = fold_font();
    small.ascent = 10;
    SyntheticFont missing = fold_font();
    missing.glyph_of[0x3021] = 0xFFFF;  // 0x889F
    const std::string whole = fold_font().bytes();
    struct Case {
        std::string name, bytes, message;
    } cases[] = {
        {"not a font", "hello", "not a PCF font"},
        {"truncated", whole.substr(0, 40), "table"},
        {"12-dot", small.bytes(), "16-dot"},
        {"missing glyph", missing.bytes(), "no glyph for 889F"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(c.bytes);
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "krom.inc")) << c.name;
    }
    EXPECT_EQ(run_process(SOV_KROMGEN, {(dir_ / "none.pcf").string(), (dir_ / "krom.inc").string()}).exit_code, 1);
    EXPECT_EQ(run_process(SOV_KROMGEN, {}).exit_code, 2);
}
