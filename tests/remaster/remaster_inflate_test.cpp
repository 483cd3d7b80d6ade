// The inflater against zlib on zlib's own streams, and on hand-made streams for each verdict.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "remaster/remaster_inflate.h"
#include "remaster/zlib_streams.h"

namespace {

using zlib_test::BitWriter;
using zlib_test::Bytes;

// The bytes when the stream decodes into exactly `room` bytes of heap (overruns show under the
// address sanitizer); a failure must leave `written` alone.
std::optional<Bytes> ours(const Bytes& stream, std::size_t room) {
    Bytes out(room);
    std::size_t written = SIZE_MAX;
    if (sov_remaster_inflate(stream.data(), stream.size(), out.data(), out.size(), &written) != 0) {
        EXPECT_EQ(written, SIZE_MAX);
        return std::nullopt;
    }
    EXPECT_LE(written, room);
    out.resize(written);
    return out;
}

Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(size);
    for (auto& b : out) b = std::uint8_t(rng());
    return out;
}

// Runs of one byte and short repeating patterns: the overlapping copies.
Bytes runs(std::size_t size, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < size) {
        const std::size_t period = 1 + rng() % 7, length = 1 + rng() % 600;
        const Bytes pattern = random_bytes(period, rng());
        for (std::size_t i = 0; i < length; ++i) out.push_back(pattern[i % period]);
    }
    out.resize(size);
    return out;
}

// Repeats at exactly the largest distance, 32,768.
Bytes far_repeats() {
    Bytes out = random_bytes(32768, 7);
    for (int k = 0; k < 3; ++k) out.insert(out.end(), out.begin(), out.begin() + 20000);
    return out;
}

TEST(RemasterInflate, MatchesZlibAcrossLevelsAndStrategies) {
    const struct {
        const char* what;
        Bytes data;
    } inputs[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"random", random_bytes(70000, 1)},
        {"text", zlib_test::text(150000, 2)},
        {"picture", zlib_test::picture(300000, 3)},
        {"runs", runs(100000, 4)},
        {"far repeats", far_repeats()},
    };
    struct Config {
        int level, strategy;
    };
    std::vector<Config> configs;
    for (int level = 0; level <= 9; ++level) configs.push_back({level, Z_DEFAULT_STRATEGY});
    for (int strategy : {Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE}) configs.push_back({6, strategy});
    for (const auto& input : inputs) {
        for (const Config& config : configs) {
            SCOPED_TRACE(std::string(input.what) + " level " + std::to_string(config.level) + " strategy " +
                         std::to_string(config.strategy));
            const Bytes stream = zlib_test::compress(input.data, config.level, config.strategy);
            const std::optional<Bytes> decoded = ours(stream, input.data.size());
            ASSERT_TRUE(decoded);
            EXPECT_TRUE(*decoded == input.data);
            if (!input.data.empty()) {
                EXPECT_FALSE(ours(stream, input.data.size() - 1));  // one byte short of room
            }
        }
    }
}

// Canonical codes of a length table, as RFC 1951 assigns them.
std::vector<std::uint32_t> canonical(const std::vector<std::uint8_t>& lengths) {
    std::uint32_t count[16] = {}, next[16] = {};
    for (std::uint8_t l : lengths) count[l] += l ? 1 : 0;
    for (std::uint32_t bits = 1, code = 0; bits < 16; ++bits) next[bits] = code = (code + count[bits - 1]) << 1;
    std::vector<std::uint32_t> codes(lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (lengths[i]) codes[i] = next[lengths[i]]++;
    return codes;
}

struct LengthStep {
    int symbol, extra;
};

// A final dynamic block with 258 literal/length codes ('a' of length 1, 256 and 257 of length 2),
// HDIST field `hdist`, its code lengths sent as `steps`, holding "aaaa".
Bytes dynamic_stream(int hdist, const std::vector<LengthStep>& steps) {
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<std::uint8_t> code_lengths(19, 4);
    for (int s = 13; s < 19; ++s) code_lengths[s] = 5;  // 13 of 4 bits and 6 of 5: a complete code
    const std::vector<std::uint32_t> codes = canonical(code_lengths);
    BitWriter w;
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(258 - 257, 5);
    w.bits(std::uint32_t(hdist), 5);
    w.bits(19 - 4, 4);
    for (int s : order) w.bits(code_lengths[s], 3);
    for (const LengthStep& step : steps) {
        w.code(codes[step.symbol], code_lengths[step.symbol]);
        if (step.symbol >= 16) w.bits(std::uint32_t(step.extra), step.symbol == 16 ? 2 : step.symbol == 17 ? 3 : 7);
    }
    w.code(0b0, 1);   // 'a'
    w.code(0b11, 2);  // 257: length 3
    w.code(0b0, 1);   // distance code 0: distance 1
    w.code(0b10, 2);  // end of block
    return zlib_test::wrap(w.bytes, zlib_test::adler32(bytes_of("aaaa")));
}

// Literal lengths for 0 to 257, then distance lengths 1, 1 and zeros up to hdist + 1 codes.
std::vector<LengthStep> length_steps(int hdist) {
    return {{18, 97 - 11}, {1, 0}, {18, 138 - 11}, {18, 20 - 11}, {2, 0}, {2, 0},
            {1, 0},        {1, 0}, {18, hdist + 1 - 2 - 11}};
}

// A final fixed block: `body`, then the end of the block.
Bytes fixed_stream(const std::function<void(BitWriter&)>& body) {
    BitWriter w;
    w.bits(1, 1);
    w.bits(1, 2);
    body(w);
    w.fixed_symbol(256);
    w.bytes.resize(w.bytes.size() + 8, 0);  // so that no refusal is just running out of input
    return zlib_test::wrap(w.bytes, 0);
}

Bytes stored_stream(std::uint16_t length, std::uint16_t complement, const std::string& text) {
    Bytes deflate(5 + text.size());
    deflate[0] = 1;  // final stored block
    deflate[1] = std::uint8_t(length);
    deflate[2] = std::uint8_t(length >> 8);
    deflate[3] = std::uint8_t(complement);
    deflate[4] = std::uint8_t(complement >> 8);
    std::copy(text.begin(), text.end(), deflate.begin() + 5);
    return zlib_test::wrap(deflate, zlib_test::adler32(bytes_of(text)));
}

// A zlib header with the preset-dictionary bit, or method 7, that passes the check of 31.
Bytes header_with(std::uint8_t cmf, std::uint8_t flag_bits, const Bytes& rest) {
    int flg = flag_bits;
    while (((cmf << 8) | flg) % 31 != 0) ++flg;
    Bytes out(2 + rest.size());
    out[0] = cmf;
    out[1] = std::uint8_t(flg);
    std::copy(rest.begin(), rest.end(), out.begin() + 2);
    return out;
}

TEST(RemasterInflate, HandMadeStreamVerdicts) {
    const Bytes text = zlib_test::text(5000, 9);
    const Bytes good = zlib_test::compress(text, 6, Z_DEFAULT_STRATEGY);
    Bytes bad_adler = good, trailing = good;
    bad_adler.back() ^= 0xFF;
    trailing.insert(trailing.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    const Bytes body(good.begin() + 2, good.end());
    Bytes bad_check = good;
    bad_check[1] += 1;

    auto copy = [](int distance_code) {
        return [distance_code](BitWriter& w) {
            w.fixed_symbol('a');
            w.fixed_symbol(257);
            w.code(std::uint32_t(distance_code), 5);
        };
    };
    auto length_symbol = [](int symbol) {
        return [symbol](BitWriter& w) {
            w.fixed_symbol('a');
            w.fixed_symbol(symbol);
            w.code(0, 5);
        };
    };
    std::vector<LengthStep> leading_repeat = length_steps(29);
    leading_repeat.insert(leading_repeat.begin(), {16, 0});
    std::vector<LengthStep> repeat_past_end = length_steps(29);
    repeat_past_end.back().extra += 1;
    BitWriter type3;
    type3.bits(1, 1);
    type3.bits(3, 2);
    type3.bytes.resize(8, 0);

    const struct {
        const char* what;
        Bytes stream;
        std::optional<Bytes> result;  // nullopt: refused
    } cases[] = {
        {"wrong Adler-32", bad_adler, text},
        {"bytes after the last block", trailing, text},
        {"preset-dictionary bit", header_with(0x78, 0x20, body), std::nullopt},
        {"header not a multiple of 31", bad_check, std::nullopt},
        {"method 7", header_with(0x77, 0, body), std::nullopt},
        {"1 byte", {0x78}, std::nullopt},
        {"header only", {0x78, 0x9C}, std::nullopt},
        {"stored block", stored_stream(3, 0xFFFC, "abc"), bytes_of("abc")},
        {"bad NLEN", stored_stream(3, 0xFFFD, "abc"), std::nullopt},
        {"stored LEN past the input", stored_stream(200, 0xFF37, "abc"), std::nullopt},
        {"block type 3", zlib_test::wrap(type3.bytes, 0), std::nullopt},
        {"fixed copy", fixed_stream(copy(0)), bytes_of("aaaa")},
        {"longest overlapping copy", fixed_stream(length_symbol(285)), Bytes(259, 'a')},
        {"symbol 286", fixed_stream(length_symbol(286)), std::nullopt},
        {"symbol 287", fixed_stream(length_symbol(287)), std::nullopt},
        {"distance code 30", fixed_stream(copy(30)), std::nullopt},
        {"distance code 31", fixed_stream(copy(31)), std::nullopt},
        {"distance too far", fixed_stream(copy(1)), std::nullopt},
        {"dynamic block, 30 distance codes", dynamic_stream(29, length_steps(29)), bytes_of("aaaa")},
        {"31 distance codes", dynamic_stream(30, length_steps(30)), std::nullopt},
        {"leading repeat code", dynamic_stream(29, leading_repeat), std::nullopt},
        {"repeat past the lengths", dynamic_stream(29, repeat_past_end), std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::optional<Bytes> decoded = ours(k.stream, 1 << 16);
        ASSERT_EQ(decoded.has_value(), k.result.has_value());
        if (decoded) {
            EXPECT_TRUE(*decoded == *k.result);
        }
    }
    // zlib agrees on the hand-made streams that follow the format.
    Bytes z;
    EXPECT_TRUE(zlib_test::inflate(dynamic_stream(29, length_steps(29)), 16, &z));
    EXPECT_EQ(z, bytes_of("aaaa"));
    EXPECT_TRUE(zlib_test::inflate(stored_stream(3, 0xFFFC, "abc"), 16, &z));
    EXPECT_FALSE(zlib_test::inflate(bad_adler, text.size(), &z));
}

// A stream cut anywhere before the end of its final block is refused; cuts inside the Adler-32
// trailer still decode, since the trailer is not read.
TEST(RemasterInflate, CutStreams) {
    const Bytes text = zlib_test::text(3000, 11);
    for (const auto& [level, strategy] : {std::pair{6, Z_DEFAULT_STRATEGY}, {0, Z_DEFAULT_STRATEGY},
                                          {6, Z_FIXED}, {6, Z_HUFFMAN_ONLY}}) {
        const Bytes stream = zlib_test::compress(text, level, strategy);
        for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
            SCOPED_TRACE("level " + std::to_string(level) + " strategy " + std::to_string(strategy) + " cut " +
                         std::to_string(cut));
            const std::optional<Bytes> decoded = ours(Bytes(stream.begin(), stream.begin() + cut), text.size());
            ASSERT_EQ(decoded.has_value(), cut >= stream.size() - 4);
            if (decoded) {
                EXPECT_TRUE(*decoded == text);
            }
        }
    }
}

}  // namespace
