// The codecs of card file names and save titles.
#include "common/card_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Digits are dropped from the low end: 0x123456 cut to five gives "12345", not "23456". Zero still
// prints one digit, and a limit of 0 gives an empty string.
TEST(CardNamesTest, HexKeepsTheMostSignificantDigits) {
    const struct {
        std::uint32_t value;
        int digits;
        const char* text;
    } cases[] = {{0, 5, "0"}, {0x1F, 5, "1F"}, {0x123456, 5, "12345"}, {0xABCDE, 5, "ABCDE"}, {0x1F, 0, ""}};
    for (const auto& c : cases) {
        char out[8];
        // The 'x' fill makes a forgotten terminator show up as trailing characters in the
        // comparison.
        std::memset(out, 'x', sizeof out);
        format_hex(out, c.value, c.digits);
        EXPECT_STREQ(out, c.text) << std::hex << c.value;
    }
    char nibble[2] = {};
    // 16 is the first value past one hex digit, and it maps to '_'.
    for (const auto& [n, ch] : std::vector<std::pair<unsigned, char>>{{9, '9'}, {10, 'A'}, {15, 'F'}, {16, '_'}}) {
        hex_nibble_to_ascii(nibble, n);
        EXPECT_EQ(nibble[0], ch) << n;
    }
}

TEST(CardNamesTest, DecimalIsFullWidthUpToMax) {
    const struct {
        std::int32_t value;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {0, {0x82, 0x4F}},
        {907, {0x82, 0x58, 0x82, 0x4F, 0x82, 0x56}},
        {999999, {0x82, 0x58, 0x82, 0x58, 0x82, 0x58, 0x82, 0x58, 0x82, 0x58, 0x82, 0x58}},
        {1000000, {0x82, 0x6C, 0x82, 0x60, 0x82, 0x77}},
    };
    // A digit d is the byte pair 0x82, 0x4F + d, so 907 is 82 58, 82 4F, 82 56. One past 999999
    // switches to three full-width letters.
    for (const auto& c : cases) {
        std::uint8_t out[16];
        std::memset(out, 0xEE, sizeof out);
        const std::uint8_t* end = format_decimal(out, c.value);
        ASSERT_EQ(end, out + c.bytes.size()) << c.value;
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + c.bytes.size()), c.bytes) << c.value;
        // The returned pointer stands on the terminator, which must have been written over the
        // 0xEE fill.
        EXPECT_EQ(*end, 0);
    }
}

TEST(CardNamesTest, HexParsingStopsAtTheFirstOtherCharacter) {
    EXPECT_EQ(parse_hex("1f-3", 5), 0x1Fu);
    EXPECT_EQ(parse_hex("123456-3", 5), 0x12345u);
    EXPECT_EQ(parse_hex("-3", 5), 0u);
    EXPECT_STREQ(skip_hex_digits("aB9+7"), "+7");
    EXPECT_EQ(parse_hex_suffix_byte("1F-3"), 3u);
    // At most two digits are read after the sign, so the 9 is left out.
    EXPECT_EQ(parse_hex_suffix_byte("123456+3f9"), 0x3Fu);
    EXPECT_EQ(parse_hex_suffix_byte("1F"), 0u) << "no sign: nothing is read past the end";
}

TEST(CardNamesTest, TitlesAreCutAtTheirNulByWholeCharacters) {
    std::uint8_t title[64];
    std::memset(title, 0x55, sizeof title);
    // 'A', a two-byte character whose second byte is 0, 'B', then the NUL.
    const std::uint8_t head[] = {0x41, 0x82, 0x00, 0x42, 0x00};
    std::memcpy(title, head, sizeof head);
    terminate_multibyte_text(title);
    EXPECT_EQ(title[3], 0x42) << "the second byte of a character is not its end";
    for (int i = 4; i < 64; ++i) ASSERT_EQ(title[i], 0) << i;

    std::memset(title, 0x41, sizeof title);
    // The second byte of this character would lie at index 64, outside the array, so the scan must
    // stop before it.
    title[63] = 0x82;  // a lead byte in the last place: still no NUL inside the title
    std::uint8_t before[64];
    std::memcpy(before, title, sizeof title);
    terminate_multibyte_text(title);
    EXPECT_EQ(std::memcmp(title, before, sizeof title), 0);
}

}  // namespace
