/*
 * Turns game strings into UTF-8 and locates strings inside overlay images. Decoding first measures
 * the text with sov_text_length, which steps over two-byte codes, then hands just that many bytes
 * to decode_us or decode_jp, which write through Out. Out checks no bounds, so the buffer must
 * have the size sov_text_decoded_capacity gives for the same bytes and game. The table readers
 * decode nothing: sov_text_resource_table finds a table, and sov_text_table_read checks one and
 * records where its strings lie.
 */
#include "data/game_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/scene_file.h"

extern const std::uint16_t sov_sjis_table[60][189];

namespace {

constexpr std::size_t k_capacity_per_byte = 7;  // the longest output per input byte: "{1F 05}" for two bytes, " and "
constexpr std::uint32_t k_row_bytes = 33;       // 16 pairs and a separator byte
constexpr std::uint32_t k_double_block = 16 * k_row_bytes;

// NTSC-U dictionary codes 0x14 to 0x1E; 0x19 is the two-byte escape code and has no word.
const char* const k_words[] = {" the", " you", "in", " to ", "'s ", nullptr, " I ", " and ", "is ", " so", " it"};
const char* const k_words_1f[] = {" for", "er ", "ed ", "ing ", " of"};

bool sjis_lead(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Appends to a buffer it neither owns nor measures; at_ is the next free byte. The text has no
// dependable NUL before finish.
class Out {
public:
    explicit Out(char* text) : text_(text) {}
    void put(const char* s) {
        const std::size_t n = std::strlen(s);
        std::memcpy(text_ + at_, s, n);
        at_ += n;
    }
    // Size 5 is four characters and a NUL. at_ moves by four, so the next write or finish replaces
    // that NUL.
    void escape(std::uint8_t a) { at_ += static_cast<std::size_t>(std::snprintf(text_ + at_, 5, "{%02X}", a)); }
    void escape(std::uint8_t a, std::uint8_t b) {
        at_ += static_cast<std::size_t>(std::snprintf(text_ + at_, 8, "{%02X %02X}", a, b));
    }
    // Three bytes are enough because the 16-bit table can't give a value above 0xFFFF: 0x3042
    // becomes E3 81 82.
    void code_point(std::uint32_t cp) {
        if (cp < 0x80) {
            text_[at_++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            text_[at_++] = static_cast<char>(0xC0 | (cp >> 6));
            text_[at_++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            text_[at_++] = static_cast<char>(0xE0 | (cp >> 12));
            text_[at_++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text_[at_++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    std::size_t finish() {
        text_[at_] = '\0';
        return at_;
    }

private:
    char* text_;
    std::size_t at_ = 0;
};

void decode_us(const std::uint8_t* bytes, std::size_t length, Out& out) {
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t c = bytes[i];
        // Braces fall through to the escape and come out as {7B} and {7D}, so a brace in the
        // output is always part of an escape.
        if (c >= 0x20 && c <= 0x7E && c != 0x7B && c != 0x7D) {
            const char s[2] = {static_cast<char>(c), '\0'};
            out.put(s);
        } else if (c >= 0x14 && c <= 0x1E && c != 0x19) {
            out.put(k_words[c - 0x14]);
        } else if ((c == 0x19 || c == 0x1F) && i + 1 < length) {
            // The second byte is taken whatever its value, 0x00 included: 1F 00 gives " for". A
            // code cut off at the end of the text has no second byte and is escaped alone.
            const std::uint8_t b = bytes[++i];
            if (c == 0x1F && b <= 4) {
                out.put(k_words_1f[b]);
            } else {
                out.escape(c, b);
            }
        } else {
            out.escape(c);
        }
    }
}

// The pair at a chart position, or the "{??}" escape when the position is outside the chart.
void chart_pair(const SovTextChart& chart, std::uint64_t position, Out& out) {
    // The chart's end and the image size are separate limits, and both bytes of the pair must lie
    // within each.
    if (position < chart.chart || position + 2 > chart.end || position + 2 > chart.size) {
        out.put("{??}");
        return;
    }
    const std::uint8_t a = chart.image[position];
    const std::uint8_t c = chart.image[position + 1];
    const std::uint32_t cp = sov_sjis_code_point(a, c);
    if (cp != 0) {
        out.code_point(cp);
    } else {
        out.escape(a, c);
    }
}

void decode_jp(const std::uint8_t* bytes, std::size_t length, const SovTextChart& chart, Out& out) {
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t c = bytes[i];
        if (c >= 0x19 && c <= 0x1F && i + 1 < length) {
            const std::uint8_t b = bytes[++i];
            // Codes 1A 23 land 528 + 2 * 33 + 3 * 2 = 600 bytes into the two-byte grid.
            chart_pair(chart,
                       std::uint64_t{chart.double_byte} + (c - 0x19u) * k_double_block + (b >> 4) * k_row_bytes +
                           (b & 15u) * 2,
                       out);
        } else if (c < 0x20) {
            out.escape(c);
        } else {
            // 0x45 is row 2, column 5 of the single-byte grid: 2 * 33 + 5 * 2 = 76 bytes in.
            chart_pair(chart, std::uint64_t{chart.chart} + ((c - 0x20u) >> 4) * k_row_bytes + (c & 15u) * 2, out);
        }
    }
}

}  // namespace

std::uint32_t sov_sjis_code_point(std::uint8_t lead, std::uint8_t trail) {
    if (!sjis_lead(lead) || trail < 0x40 || trail > 0xFC) return 0;
    // Leads 0x81 to 0x9F take rows 0 to 30 and 0xE0 to 0xFC rows 31 to 59, which fills the table's
    // 60 rows with no gap.
    const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    return sov_sjis_table[row][trail - 0x40];
}

int sov_text_two_byte(int game, std::uint8_t code) {
    if (game == 1) return code >= 0x19 && code <= 0x1F;
    return code == 0x19 || code == 0x1F;
}

std::size_t sov_text_length(const std::uint8_t* bytes, std::size_t size, int game, int* ended) {
    std::size_t i = 0;
    while (i < size && bytes[i] != 0) i += sov_text_two_byte(game, bytes[i]) ? 2 : 1;
    if (ended) *ended = i < size;
    // A two-byte code in the last byte carries i one past size, so the result is clamped: 41 42 1F
    // with size 3 ends at i = 4 and returns 3.
    return i < size ? i : size;
}

std::size_t sov_text_decoded_capacity(const std::uint8_t* bytes, std::size_t size, int game) {
    return k_capacity_per_byte * sov_text_length(bytes, size, game, nullptr) + 1;
}

std::size_t sov_text_decode_into(const std::uint8_t* bytes, std::size_t size, int game, const SovTextChart* chart,
                                 char* text) {
    // Returns before anything is written, so text doesn't even get a NUL.
    if (game == 1 && !chart) return static_cast<std::size_t>(-1);
    const std::size_t length = sov_text_length(bytes, size, game, nullptr);
    Out out(text);
    if (game == 1) {
        decode_jp(bytes, length, *chart, out);
    } else {
        decode_us(bytes, length, out);
    }
    return out.finish();
}

char* sov_text_decode(const std::uint8_t* bytes, std::size_t size, int game, const SovTextChart* chart) {
    if (game == 1 && !chart) return nullptr;
    const std::size_t length = sov_text_length(bytes, size, game, nullptr);
    // Keeps the multiplication below from wrapping into a buffer that is too small; such a length
    // gives null too.
    if (length > (static_cast<std::size_t>(-1) - 1) / k_capacity_per_byte) return nullptr;
    char* text = static_cast<char*>(std::malloc(k_capacity_per_byte * length + 1));
    if (text) sov_text_decode_into(bytes, size, game, chart, text);
    return text;
}

const char* sov_text_table_read(const std::uint8_t* image, std::size_t size, std::uint32_t offset, int game,
                                std::uint32_t count, SovTextSpan* spans) {
    if (size < std::uint64_t{offset} + 2) return "text table starts past the end of the overlay";
    const std::uint32_t first = sov_data_u16(image + offset);
    // The strings start right after the 16-bit offsets, so the first offset must equal the size of
    // the offset list: 512 for 256 strings. Together with the size check, this makes the reads in
    // the loop stay inside the image.
    if (first != std::uint64_t{count} * 2 || std::uint64_t{offset} + first > size) {
        return "text table doesn't have the strings it should";
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t relative = sov_data_u16(image + offset + 2 * i);
        const std::uint64_t position = std::uint64_t{offset} + relative;
        // An offset below first would point into the offset list itself. On an error the spans
        // before this one are already filled.
        if (relative < first || position >= size) return "text table string outside the overlay";
        int ended = 0;
        const std::size_t length = sov_text_length(image + position, size - position, game, &ended);
        if (!ended) return "text table string has no end";
        spans[i] = SovTextSpan{static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(length)};
    }
    return nullptr;
}

const char* sov_text_resource_table(const std::uint8_t* image, std::size_t size, std::uint32_t resource,
                                    std::uint32_t table_count, std::uint32_t table, std::uint32_t* offset) {
    if (size < std::uint64_t{resource} + 4 + 4 * std::uint64_t{table_count}) {
        return "text resource runs past the end of the overlay";
    }
    // The size check above must come first, as this reads the count word. The index test keeps the
    // lookup below inside the list.
    if (table >= table_count || sov_data_u32(image + resource) != table_count) {
        return "text resource doesn't have the tables it should";
    }
    // Offsets count from the resource, not the image: the word for table 5 is at resource + 24.
    const std::uint64_t position = std::uint64_t{resource} + sov_data_u32(image + resource + 4 + 4 * std::uint64_t{table});
    if (position >= size) return "text resource table outside the overlay";
    *offset = static_cast<std::uint32_t>(position);
    return nullptr;
}
