// Reading edition files through an in-memory files provider, with and without the "mdf" envelope.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "remaster/remaster_files.h"
#include "remaster/memory_files.h"
#include "remaster/remaster_load.h"
#include "remaster/zlib_streams.h"

namespace {

using zlib_test::Bytes;

// An envelope stating `stated` bytes around zlib's stream of `data`.
Bytes envelope(std::uint32_t stated, const Bytes& data, int level = 9) {
    // The level reaches zlib unchanged. At level 0 the stream is stored rather than packed, which
    // the case above 1 GiB uses to get a long stream.
    const Bytes stream = zlib_test::compress(data, level, Z_DEFAULT_STRATEGY);
    Bytes file(8 + stream.size());
    // Copying four bytes takes the string's closing NUL too, so the magic is m, d, f, 0 and the
    // size field starts at byte 4.
    std::memcpy(file.data(), "mdf", 4);
    // The size is written lowest byte first on any host: 20,000 (0x4E20) becomes 20 4E 00 00.
    for (int i = 0; i < 4; ++i) file[4 + i] = std::uint8_t(stated >> (8 * i));
    std::copy(stream.begin(), stream.end(), file.begin() + 8);
    return file;
}

class RemasterLoadTest : public ::testing::Test {
protected:
    void SetUp() override { sov_remaster_use_files_provider(&memory_.provider); }
    // Detaches the provider before memory_ is destroyed, since the loader was given a pointer into
    // it.
    void TearDown() override { sov_remaster_use_files_provider(nullptr); }

    // The loaded bytes, or nullopt; a failure must leave the size alone.
    std::optional<Bytes> load(const std::string& path) {
        // An arbitrary marker, so that a failed load that writes even a 0 here is noticed.
        std::size_t size = 12345;
        void* data = sov_remaster_load(path.c_str(), &size);
        if (!data) {
            EXPECT_EQ(size, 12345u);
            return std::nullopt;
        }
        // The caller owns the returned buffer, so it is copied and then released with free. An
        // empty file must still yield a non-null pointer, or it would count as a failure here.
        Bytes out(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        std::free(data);
        return out;
    }

    remaster_test::MemoryFiles memory_;
    // A reference into memory_, so it has to be declared after it.
    std::map<std::string, Bytes>& files_ = memory_.files;
};

TEST_F(RemasterLoadTest, EnvelopeVerdicts) {
    const Bytes text = zlib_test::text(20000, 3);
    const Bytes zeros(std::size_t(1) << 20, 0);  // near DEFLATE's best ratio
    const auto n = std::uint32_t(text.size());
    const struct {
        const char* what;
        Bytes file;
        std::optional<Bytes> result;
    } cases[] = {
        {"plain file", {'P', 'S', 'B', 0, 1, 2, 3, 4, 5}, Bytes{'P', 'S', 'B', 0, 1, 2, 3, 4, 5}},
        {"7-byte mdf", {'m', 'd', 'f', 0, 1, 2, 3}, Bytes{'m', 'd', 'f', 0, 1, 2, 3}},
        {"empty file", {}, Bytes{}},
        {"wrapped", envelope(n, text), text},
        {"best ratio", envelope(std::uint32_t(zeros.size()), zeros), zeros},
        {"stated one more", envelope(n + 1, text), std::nullopt},
        {"stated one less", envelope(n - 1, text), std::nullopt},
        {"size 0", envelope(0, {}), Bytes{}},
        {"more than the stream can make", envelope(0x7FFFFFFF, text), std::nullopt},
        // Stored, so that 1,032 bytes per stream byte would allow more than 1 GiB.
        {"over 1 GiB", envelope(0x40000001, zlib_test::text(1100000, 4), 0), std::nullopt},
        {"broken stream", [&] {
             Bytes f = envelope(n, text);
             // Byte 9 is the second byte of the zlib header. The two header bytes read as a
             // big-endian number must be a multiple of 31, and flipping the lowest bit changes
             // that number by one.
             f[9] ^= 0x01;  // header check
             return f;
         }(),
         std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        files_["/edition/file.psb.m"] = k.file;
        const std::optional<Bytes> loaded = load("/edition/file.psb.m");
        // Stops here on a mismatch, because the comparison below dereferences both optionals.
        ASSERT_EQ(loaded.has_value(), k.result.has_value());
        if (loaded) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing up to a megabyte of
            // bytes.
            EXPECT_TRUE(*loaded == *k.result);
        }
    }
    EXPECT_FALSE(load("/edition/missing.psb.m"));
}

}  // namespace
