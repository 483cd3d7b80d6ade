// SHA-1 and SHA-256 against the standard's vectors and against sha1sum/sha256sum on generated data
// at the padding boundaries, whatever the split into updates; hex text.
#include "common/hash_block.h"
#include "common/hex_text.h"
#include "common/sha1.h"
#include "common/sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "launcher/common/temp_folder.h"
#include "support/run_process.h"

using sov::launcher::hex_text;
using sov::launcher::Sha1;
using sov::launcher::Sha256;

namespace {

// Hashes the whole input in one update; the split and byte-at-a-time tests compare against the
// same digest.
template <class Hash>
std::string digest_of(const std::string& data) {
    Hash hash;
    hash.update(data.data(), data.size());
    return hash.hex_digest();
}

// Feeds `data` in pieces of random length (zero-length pieces and single bytes included).
template <class Hash>
std::string digest_in_pieces(const std::string& data, std::mt19937& random) {
    Hash hash;
    std::size_t at = 0;
    while (at < data.size()) {
        std::size_t piece = 0;
        // A zero-length draw makes no progress and the loop draws again. The third case stays
        // within about two 64-byte blocks (up to 129 bytes), the last can span many (up to
        // 69,999).
        switch (random() % 4) {
        case 0:
            piece = 0;
            break;
        case 1:
            piece = 1;
            break;
        case 2:
            piece = random() % 130;
            break;
        default:
            piece = random() % 70000;
            break;
        }
        // Cuts the piece to what is left: with 10 bytes to go, a draw of 100 becomes 10.
        piece = std::min(piece, data.size() - at);
        hash.update(data.data() + at, piece);
        at += piece;
    }
    // An empty update after the last byte must not change the digest; for empty data it is the
    // only update made.
    hash.update(data.data(), 0);
    return hash.hex_digest();
}

// The same size and seed give the same bytes, so a failing size can be repeated.
std::string generated(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data) {
        c = static_cast<char>(random() & 0xFF);
    }
    return data;
}

// The digest that the system's own tool prints for `data` (first field of its line).
std::string tool_digest(const char* tool, const TempFolder& folder, const std::string& data) {
    const std::string path = (folder / "data.bin").string();
    {
        // The inner block ends the stream's life, so the data is flushed before the tool opens the
        // file. Truncating matters because one folder serves many calls, and a longer earlier file
        // would leave its tail behind.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    const ProcessResult result = run_process("/usr/bin/env", {tool, path});
    EXPECT_EQ(result.exit_code, 0) << tool << ": " << result.err;
    return result.out.substr(0, result.out.find(' '));
}

// Every hash test runs twice: with the processor's SHA instructions (where it has them) and with
// the portable compression.
class Hash : public testing::TestWithParam<bool> {
protected:
    // The switch is global, so TearDown sets it back to false and later tests do not inherit the
    // parameter's choice.
    void SetUp() override { sov::launcher::hash_block::portable_only = GetParam(); }
    void TearDown() override { sov::launcher::hash_block::portable_only = false; }
};

INSTANTIATE_TEST_SUITE_P(Engines, Hash, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Portable" : "Fastest"; });

TEST_P(Hash, StandardVectors) {
    // The names count bits: 448 bits are 56 bytes and 896 bits are 112. After 56 bytes a 64-byte
    // block has no room for the 0x80 byte and the 8-byte length (56 + 9 = 65), so the padding runs
    // into a second block.
    const std::string alphabet_448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const std::string alphabet_896 =
        "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
        "mnopqrstnopqrstu";
    EXPECT_EQ(digest_of<Sha1>(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(digest_of<Sha1>("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(digest_of<Sha1>(alphabet_448), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(digest_of<Sha1>(alphabet_896), "a49b2446a02c645bf419f995b67091253a04a259");
    // 1,000,000 bytes are exactly 15,625 blocks, so the padding gets a block of its own.
    EXPECT_EQ(digest_of<Sha1>(std::string(1'000'000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(digest_of<Sha256>(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(digest_of<Sha256>("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(digest_of<Sha256>(alphabet_448),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(digest_of<Sha256>(alphabet_896),
              "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
    EXPECT_EQ(digest_of<Sha256>(std::string(1'000'000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST_P(Hash, AgreesWithTheSystemToolsAtEveryPaddingBoundaryWhateverTheSplit) {
    TempFolder folder;
    std::mt19937 random(2024);
    const std::size_t mib = 1 << 20;
    // Padding needs 9 bytes: 55 + 9 fills one block exactly, while 56 spills into a second; 119
    // and 120 repeat this one block later. The other small sizes sit at the empty input and around
    // the block edges, and the last three around a long run of whole blocks.
    const std::size_t sizes[] = {0, 1, 55, 56, 63, 64, 65, 119, 120, 127, 128, mib - 1, mib, mib + 1};
    for (const std::size_t size : sizes) {
        const std::string data = generated(size, static_cast<std::uint32_t>(size));
        const std::string sha1 = tool_digest("sha1sum", folder, data);
        const std::string sha256 = tool_digest("sha256sum", folder, data);
        // A missing tool or unexpected output stops the test here, before it shows up as a row of
        // digest mismatches.
        ASSERT_EQ(sha1.size(), 40u);
        ASSERT_EQ(sha256.size(), 64u);
        EXPECT_EQ(digest_of<Sha1>(data), sha1) << size;
        EXPECT_EQ(digest_of<Sha256>(data), sha256) << size;
        for (int split = 0; split < 3; ++split) {
            EXPECT_EQ(digest_in_pieces<Sha1>(data, random), sha1) << size;
            EXPECT_EQ(digest_in_pieces<Sha256>(data, random), sha256) << size;
        }
    }
}

// 1000 bytes are 15 full blocks and 40 bytes over, so the single-byte updates complete a block 15
// times and leave a partial one for the padding.
TEST_P(Hash, ByteAtATimeEqualsOneCall) {
    const std::string data = generated(1000, 7);
    Sha1 sha1;
    Sha256 sha256;
    for (const char c : data) {
        sha1.update(&c, 1);
        sha256.update(&c, 1);
    }
    EXPECT_EQ(sha1.hex_digest(), digest_of<Sha1>(data));
    EXPECT_EQ(sha256.hex_digest(), digest_of<Sha256>(data));
}

TEST(HexText, LowercaseHighNibbleFirst) {
    const std::uint8_t bytes[] = {0x00, 0x0F, 0xAB};
    EXPECT_EQ(hex_text(bytes, 3), "000fab");
    EXPECT_EQ(hex_text(bytes, 0), "");
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    const std::string text = hex_text(all.data(), all.size());
    EXPECT_EQ(text.substr(0, 8), "00010203");
    // Each byte gives two characters, so byte 0x9E (158) starts at character 316.
    EXPECT_EQ(text.substr(2 * 0x9E, 4), "9e9f");
    EXPECT_EQ(text.substr(text.size() - 4), "feff");
}

}  // namespace
