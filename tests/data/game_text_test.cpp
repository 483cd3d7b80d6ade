#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/game_text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string decode(const Bytes& bytes, int game, const SovTextChart* chart = nullptr) {
    std::string text(sov_text_decoded_capacity(bytes.data(), bytes.size(), game), '\xAA');
    const std::size_t n = sov_text_decode_into(bytes.data(), bytes.size(), game, chart, text.data());
    EXPECT_NE(n, static_cast<std::size_t>(-1));
    EXPECT_LT(n, text.size());
    EXPECT_EQ(text[n], '\0');
    text.resize(n);
    return text;
}

// A chart image: the single-byte grid at 0x10, the two-byte grid right after its 8 rows.
struct ChartImage {
    Bytes image = Bytes(0x10 + 8 * 33 + 2 * 528 + 4, 0);
    SovTextChart chart{};
    ChartImage() {
        chart = SovTextChart{image.data(), image.size(), 0x10, 0x10 + 8 * 33, static_cast<std::uint32_t>(image.size() - 4)};
    }
    void pair(std::uint32_t at, std::uint8_t a, std::uint8_t b) {
        image[at] = a;
        image[at + 1] = b;
    }
};

}  // namespace

TEST(GameText, NtscUDecodesDictionaryAndEscapes) {
    struct Case {
        Bytes bytes;
        const char* text;
    };
    const Case cases[] = {
        {{0x48, 0x65, 0x6C, 0x6C, 0x6F, 0x00, 0x41}, "Hello"},
        {{0x14, 0x20}, " the "},
        {{0x1B, 0x17, 0x18, 0x1E}, " and  to 's  it"},
        {{0x1F, 0x02}, "ed "},
        {{0x1F, 0x00, 0x1F, 0x04}, " for of"},
        {{0x1F, 0x05}, "{1F 05}"},
        {{0x41, 0x1F}, "A{1F}"},
        {{0x7B, 0x7D, 0x7F, 0xFF, 0x01}, "{7B}{7D}{7F}{FF}{01}"},
        {{0x19, 0x00, 0x42, 0x00}, "{19 00}B"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decode(c.bytes, 0), c.text);
        char* text = sov_text_decode(c.bytes.data(), c.bytes.size(), 0, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
        std::free(text);
    }
}

TEST(GameText, WalkKeepsTwoByteCodesWhole) {
    const Bytes bytes = {0x19, 0x00, 0x41, 0x00, 0x42};
    int ended = -1;
    EXPECT_EQ(sov_text_length(bytes.data(), bytes.size(), 0, &ended), 3u);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sov_text_length(bytes.data(), 3, 0, &ended), 3u);
    EXPECT_EQ(ended, 0);
    // A two-byte code as the very last byte ends the walk at the size, not past it.
    const Bytes open = {0x41, 0x1F};
    EXPECT_EQ(sov_text_length(open.data(), open.size(), 0, &ended), 2u);
    EXPECT_EQ(ended, 0);
    // 0x1C is a word for the NTSC-U disc and a two-byte code for the NTSC-J disc.
    const Bytes word = {0x1C, 0x00, 0x41};
    EXPECT_EQ(sov_text_length(word.data(), word.size(), 0, nullptr), 1u);
    EXPECT_EQ(sov_text_length(word.data(), word.size(), 1, nullptr), 3u);
    EXPECT_EQ(sov_text_decoded_capacity(word.data(), 0, 0), 1u);
}

TEST(GameText, NtscJNeedsTheChart) {
    const Bytes empty;
    char text[8];
    EXPECT_EQ(sov_text_decode_into(empty.data(), 0, 1, nullptr, text), static_cast<std::size_t>(-1));
    EXPECT_EQ(sov_text_decode(empty.data(), 0, 1, nullptr), nullptr);
}

TEST(GameText, NtscJReadsTheChartGrids) {
    ChartImage c;
    c.pair(0x10, 0x82, 0xA0);            // code 0x20: first pair of the first row, "あ"
    c.pair(0x10 + 33, 0x88, 0x9F);       // code 0x30: first pair of the second row, "亜"
    c.pair(0x10 + 2, 0x82, 0x60);        // code 0x21: "Ａ"
    c.pair(0x10 + 3 * 2, 0x87, 0x40);    // code 0x23: a vendor extension, not JIS X 0208
    c.pair(0x10 + 4 * 2, 0x41, 0x42);    // code 0x24: no lead byte
    const std::uint32_t db = c.chart.double_byte;
    c.pair(db + 528 + 33 + 2, 0x81, 0x40);  // 1A 11: block 1, row 1, column 1, the ideographic space
    const struct {
        Bytes bytes;
        const char* text;
    } cases[] = {
        {{0x20, 0x30, 0x21}, "\xE3\x81\x82\xE4\xBA\x9C\xEF\xBC\xA1"},
        {{0x1A, 0x11}, "\xE3\x80\x80"},
        {{0x23, 0x24}, "{87 40}{41 42}"},
        {{0x05, 0x18, 0x1F}, "{05}{18}{1F}"},
        {{0x1F, 0xFF}, "{??}"},        // two-byte block 6 lies past the image
        {{0x20, 0x00, 0x20}, "\xE3\x81\x82"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(decode(t.bytes, 1, &c.chart), t.text);
    }
    // Positions up to the chart's end read; past it they give {??}.
    SovTextChart short_chart = c.chart;
    short_chart.end = c.chart.double_byte;
    EXPECT_EQ(decode({0x20, 0x9F, 0xA0}, 1, &short_chart), "\xE3\x81\x82{00 00}{??}");
    // A two-byte grid placed before the single-byte one gives {??} rather than reading before it.
    SovTextChart low = c.chart;
    low.double_byte = 0;
    EXPECT_EQ(decode({0x19, 0x00}, 1, &low), "{??}");
}

TEST(GameText, ShiftJisTableIsJisX0208) {
    int mapped = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            mapped += sov_sjis_code_point(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)) != 0;
    EXPECT_EQ(mapped, 6879);
    EXPECT_EQ(sov_sjis_code_point(0x82, 0xA0), 0x3042u);
    EXPECT_EQ(sov_sjis_code_point(0xEA, 0xA4), 0x7199u);  // the last character of the standard
    EXPECT_EQ(sov_sjis_code_point(0x87, 0x40), 0u);
    EXPECT_EQ(sov_sjis_code_point(0xF0, 0x40), 0u);
    EXPECT_EQ(sov_sjis_code_point(0x82, 0x3F), 0u);
    EXPECT_EQ(sov_sjis_code_point(0xA0, 0x40), 0u);
}

TEST(GameText, TextTableSpans) {
    // Three strings: offsets 6, 8 and 12 relative to the table at image offset 4.
    Bytes image = {0xEE, 0xEE, 0xEE, 0xEE, 6, 0, 8, 0, 12, 0, 'A', 0, 'B', 0x1F, 0x00, 0, 'C', 0};
    SovTextSpan spans[3]{};
    ASSERT_EQ(sov_text_table_read(image.data(), image.size(), 4, 0, 3, spans), nullptr);
    EXPECT_EQ(spans[0].offset, 10u);
    EXPECT_EQ(spans[0].size, 1u);
    EXPECT_EQ(spans[1].offset, 12u);
    EXPECT_EQ(spans[1].size, 3u);  // "B" and the two-byte 1F 00
    EXPECT_EQ(spans[2].offset, 16u);

    const struct {
        std::uint32_t offset;
        std::uint32_t count;
        std::size_t size;
        const char* error;
    } failures[] = {
        {17, 3, image.size(), "text table starts past the end of the overlay"},
        {0xFFFFFFFFu, 3, image.size(), "text table starts past the end of the overlay"},
        {4, 2, image.size(), "text table doesn't have the strings it should"},
        {4, 3, 9, "text table doesn't have the strings it should"},
        {4, 3, 16, "text table string outside the overlay"},
        {4, 3, 17, "text table string has no end"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.error);
        EXPECT_STREQ(sov_text_table_read(image.data(), f.size, f.offset, 0, f.count, spans), f.error);
    }
    image[6] = 4;  // a string offset inside the table's own offsets
    EXPECT_STREQ(sov_text_table_read(image.data(), image.size(), 4, 0, 3, spans), "text table string outside the overlay");
}

TEST(GameText, TextResourceTables) {
    // Two tables at resource offset 2: 12 and 40 bytes in.
    Bytes image = {0, 0, 2, 0, 0, 0, 12, 0, 0, 0, 40, 0, 0, 0};
    image.resize(30, 0);
    std::uint32_t offset = 0;
    ASSERT_EQ(sov_text_resource_table(image.data(), image.size(), 2, 2, 0, &offset), nullptr);
    EXPECT_EQ(offset, 14u);
    EXPECT_STREQ(sov_text_resource_table(image.data(), image.size(), 2, 2, 1, &offset),
                 "text resource table outside the overlay");
    EXPECT_STREQ(sov_text_resource_table(image.data(), image.size(), 2, 2, 2, &offset),
                 "text resource doesn't have the tables it should");
    EXPECT_STREQ(sov_text_resource_table(image.data(), image.size(), 2, 3, 0, &offset),
                 "text resource doesn't have the tables it should");
    EXPECT_STREQ(sov_text_resource_table(image.data(), 13, 2, 2, 0, &offset),
                 "text resource runs past the end of the overlay");
    EXPECT_STREQ(sov_text_resource_table(image.data(), image.size(), 0xFFFFFFF0u, 0x40000000u, 0, &offset),
                 "text resource runs past the end of the overlay");
}
