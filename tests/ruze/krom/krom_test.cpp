// The kanji ROM look-ups over a synthetic ROM image: the index table's vectors, the bank limits,
// the agreement of both look-ups over one store, and a user's image taking the built-in banks' place.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "ruze/krom.h"

namespace {
// Glyph i carries its own number in its first two bytes; glyph 0 (the full-width space) is blank.
std::vector<std::uint8_t> synthetic_store() {
    std::vector<std::uint8_t> rom(RUZE_KROM_SIZE, 0);
    for (std::size_t g = 1; g < RUZE_KROM_GLYPHS; ++g) {
        rom[g * 30] = static_cast<std::uint8_t>(g >> 8);
        rom[g * 30 + 1] = static_cast<std::uint8_t>(g);
        for (std::size_t j = 2; j < 30; ++j) rom[g * 30 + j] = static_cast<std::uint8_t>(g * 7 + j);
    }
    return rom;
}

long glyph_of(u_long address) {
    return static_cast<long>(address - reinterpret_cast<u_long>(Ruze_KromFont())) / 30;
}

bool level1_code(unsigned code) {
    unsigned low = code & 0xFF;
    return (low >= 0x40 && low <= 0x7E) || (low >= 0x80 && low <= 0xFC);
}

class KromTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto rom = synthetic_store();
        ASSERT_EQ(Ruze_KromLoad(rom.data(), rom.size()), 0);
    }
    void TearDown() override { Ruze_KromReset(); }
};
}  // namespace

TEST_F(KromTest, IndexTableVectors) {
    struct Case {
        unsigned code;
        int index;
    } cases[] = {{0x8140, 0},  {0x8141, 1},   {0x8180, 63},   {0x81B8, 108},  {0x84BE, 523},
                 {0x889F, 0},  {0x8900, 30},  {0x8940, 94},   {0x9872, 2964}, {0x8139, 0},
                 {0x9873, 0},  {0x18140, 0}};
    for (const Case& c : cases) EXPECT_EQ(Krom2Offset(c.code), c.index) << std::hex << c.code;
}

TEST_F(KromTest, CardLookupKeepsGlyphsInsideTheirBanks) {
    u_long font = reinterpret_cast<u_long>(Ruze_KromFont());
    EXPECT_EQ(sov_native_card_krom(0x8140), font);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Ruze_KromFont()[i], 0);
    EXPECT_EQ(sov_native_card_krom(0x8141), font + 30);
    EXPECT_EQ(Ruze_KromFont()[31], 1);
    EXPECT_EQ(sov_native_card_krom(0x8180), font + 63 * 30);
    EXPECT_EQ(sov_native_card_krom(0x889F), font + RUZE_KROM_BANK2_OFFSET);
    EXPECT_EQ(sov_native_card_krom(0x8900), font + RUZE_KROM_BANK2_OFFSET + 30 * 30);
    for (unsigned code : {0x84BEu, 0x84BFu, 0x9872u, 0x8500u, 0x9873u, 0x813Fu, 0x0041u})
        EXPECT_EQ(sov_native_card_krom(code), RUZE_KROM_NONE) << std::hex << code;
    // Without the size check the last glyphs are still found.
    EXPECT_EQ(glyph_of(sov_native_openbios_krom(0x84BE)), 523);
    EXPECT_EQ(glyph_of(sov_native_openbios_krom(0x9872)), 524 + 2964);
    EXPECT_EQ(sov_native_openbios_krom(0x84BF), RUZE_KROM_NONE);
    EXPECT_EQ(sov_native_openbios_krom(0x8500), RUZE_KROM_NONE);
}

TEST_F(KromTest, RangeArithmeticVectors) {
    EXPECT_EQ(glyph_of(Krom2RawAdd(0x8140)), 0);
    EXPECT_EQ(glyph_of(Krom2RawAdd(0x817F)), 0);
    EXPECT_EQ(glyph_of(Krom2RawAdd(0x81AD)), 0);
    EXPECT_EQ(Krom2RawAdd(0x84BF), RUZE_KROM_NONE);
    EXPECT_EQ(glyph_of(Krom2RawAdd(0x889F)), 524);
    EXPECT_EQ(Krom2RawAdd(0x9873), RUZE_KROM_NONE);
    EXPECT_EQ(Krom2RawAdd(0x8500), RUZE_KROM_NONE);
    EXPECT_EQ(Krom2RawAdd(0x813F), RUZE_KROM_NONE);
}

// Every assigned code reaches the same glyph through both look-ups, so one store serves both.
TEST_F(KromTest, BothLookupsAgreeOnEveryAssignedCode) {
    struct Range {
        unsigned first, last;
    } non_kanji[] = {{0x8140, 0x817E}, {0x8180, 0x81AC}, {0x81B8, 0x81BF}, {0x81C8, 0x81CE}, {0x81DA, 0x81E8},
                     {0x81F0, 0x81F7}, {0x81FC, 0x81FC}, {0x824F, 0x8258}, {0x8260, 0x8279}, {0x8281, 0x829A},
                     {0x829F, 0x82F1}, {0x8340, 0x837E}, {0x8380, 0x8396}, {0x839F, 0x83B6}, {0x83BF, 0x83D6},
                     {0x8440, 0x8460}, {0x8470, 0x847E}, {0x8480, 0x8491}, {0x849F, 0x84BE}};
    int count = 0;
    for (const Range& r : non_kanji)
        for (unsigned code = r.first; code <= r.last; ++code, ++count)
            ASSERT_EQ(Krom2RawAdd(code), sov_native_openbios_krom(code)) << std::hex << code;
    EXPECT_EQ(count, 524);
    for (unsigned code = 0x889F; code <= 0x9872; ++code) {
        if (!level1_code(code)) continue;
        ASSERT_EQ(Krom2RawAdd(code), sov_native_openbios_krom(code)) << std::hex << code;
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(RUZE_KROM_GLYPHS));
}

TEST(KromStore, AUsersImageReplacesTheBuiltInBanks) {
    Ruze_KromReset();
    const std::uint8_t* builtin = Ruze_KromFont();
    const std::uint8_t builtin_kanji = builtin[RUZE_KROM_BANK2_OFFSET + 5];
    auto store = synthetic_store();
    std::vector<std::uint8_t> banks(store.begin(), store.begin() + RUZE_KROM_BANK1_SIZE);
    banks.insert(banks.end(), store.begin() + RUZE_KROM_BANK2_OFFSET,
                 store.begin() + RUZE_KROM_BANK2_OFFSET + RUZE_KROM_BANK2_SIZE);
    ASSERT_EQ(banks.size(), 104666u);
    auto path = std::filesystem::temp_directory_path() / "sov-krom-test.bin";
    auto write = [&](const std::vector<std::uint8_t>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };

    // A wrong size or a missing file leaves the built-in banks in use.
    banks.push_back(0);
    write(banks);
    EXPECT_EQ(Ruze_KromLoadFile(path.c_str()), -1);
    EXPECT_EQ(Ruze_KromLoadFile((path.string() + ".missing").c_str()), -1);
    EXPECT_EQ(Ruze_KromFont(), builtin);
    banks.pop_back();

    write(banks);
    ASSERT_EQ(Ruze_KromLoadFile(path.c_str()), 0);
    const std::uint8_t* kanji = reinterpret_cast<const std::uint8_t*>(sov_native_card_krom(0x889F));
    EXPECT_EQ(kanji, Ruze_KromFont() + RUZE_KROM_BANK2_OFFSET);
    EXPECT_EQ(kanji[1], store[RUZE_KROM_BANK2_OFFSET + 1]);
    EXPECT_EQ(Ruze_KromFont()[30 * 523 + 27], store[30 * 523 + 27]);
    // The bytes between the banks are not part of the image.
    EXPECT_EQ(Ruze_KromFont()[RUZE_KROM_BANK1_SIZE], 0);
    // A later bad file keeps the user's image; a reset goes back to the built-in banks.
    write({1, 2, 3});
    EXPECT_EQ(Ruze_KromLoadFile(path.c_str()), -1);
    EXPECT_EQ(Ruze_KromFont()[RUZE_KROM_BANK2_OFFSET + 1], store[RUZE_KROM_BANK2_OFFSET + 1]);
    Ruze_KromReset();
    EXPECT_EQ(Ruze_KromFont(), builtin);
    EXPECT_EQ(builtin[RUZE_KROM_BANK2_OFFSET + 5], builtin_kanji);
    std::filesystem::remove(path);
}
