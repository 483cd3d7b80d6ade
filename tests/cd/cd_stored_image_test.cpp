// The fuzz targets' stored seed: edits written into the stored file give the file of the edited
// image, which the game's decompressor reads back as that image, whole or cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cd/cd_decompress.h"
#include "cd/cd_test_compressor.h"
#include "support/fuzz_images.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes unpacked(const Bytes& file) {
    std::size_t length = 0;
    if (decompressed_length(file.data(), file.size(), &length) != 0) return {0xEE};
    Bytes out(length, 0xCC);
    std::size_t got = 0;
    if (sov_cd_unpack(file.data(), file.size(), out.data(), out.size(), &got) != 0 || got != length) return {0xEE};
    return out;
}

TEST(CdStoredImageTest, EditsInTheStoredFileGiveTheEditedImage) {
    // Four whole runs of 240 bytes and a last one of 40.
    Bytes seed(1000);
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const fuzz::StoredImage stored(seed);

    Bytes edits;
    const Bytes ten(10, 0xA5), three = {1, 2, 3};
    fuzz::add_edit(edits, 235, ten.data(), ten.size());        // across the first runs' boundary
    fuzz::add_edit(edits, 1000 + 479, three.data(), 3);        // taken modulo the size, across the next
    fuzz::add_edit(edits, 995, ten.data(), ten.size());        // cut at the image's end
    fuzz::add_edit32(edits, 0, 0x11223344);                    // the first byte
    edits.insert(edits.end(), {7, 0, 0, 0, 9, 0xFF});           // a record the input cuts short
    const Bytes image = fuzz::edited_image(seed, edits.data(), edits.size());
    ASSERT_NE(image, seed);

    for (const std::size_t kept : {std::size_t{1000}, std::size_t{5000}, std::size_t{999}, std::size_t{960},
                                   std::size_t{961}, std::size_t{240}, std::size_t{239}, std::size_t{1}}) {
        SCOPED_TRACE(kept);
        const Bytes file = stored.edited(edits.data(), edits.size(), kept);
        const Bytes expected(image.begin(), image.begin() + static_cast<long>(std::min(kept, image.size())));
        EXPECT_EQ(file, cd_test::store(expected)) << "the stored form of the edited image";
        EXPECT_EQ(unpacked(file), expected);
    }
    EXPECT_EQ(stored.edited(nullptr, 0), cd_test::store(seed));
}

}  // namespace
