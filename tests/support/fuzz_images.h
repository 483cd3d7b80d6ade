#pragma once
// What the program-image fuzz targets share: an input is a list of byte edits applied to a copy of
// the image's seed, as a mod's edits are, so that a finding is a few bytes and not a whole image.
// An edit is a 4-byte little-endian offset (taken modulo the image's size), a count byte n and n
// bytes written there (cut at the image's end); a record the input cuts short is dropped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cd/cd_test_compressor.h"

namespace fuzz {

/// Calls `write(place, bytes, count)` for each of the input's edits of an image of `image_size`
/// bytes, in order, each cut at the image's end.
template <class Write>
void for_each_edit(std::size_t image_size, const std::uint8_t* data, std::size_t size, Write&& write) {
    if (image_size == 0) return;
    std::size_t at = 0;
    while (size - at >= 5) {
        std::uint32_t offset = 0;
        std::memcpy(&offset, data + at, 4);
        const std::size_t count = data[at + 4];
        at += 5;
        if (size - at < count) break;
        const std::size_t place = offset % image_size;
        const std::size_t fits = count < image_size - place ? count : image_size - place;
        write(place, data + at, fits);
        at += count;
    }
}

/// `seed` with the input's edits applied in order.
inline std::vector<std::uint8_t> edited_image(const std::vector<std::uint8_t>& seed, const std::uint8_t* data,
                                              std::size_t size) {
    std::vector<std::uint8_t> image = seed;
    for_each_edit(image.size(), data, size, [&](std::size_t place, const std::uint8_t* bytes, std::size_t count) {
        std::memcpy(image.data() + place, bytes, count);
    });
    return image;
}

/// The seed as its disc file in the stored form (cd_test::store: literal runs), made once: an
/// input's edits are written into a copy of that file where their bytes lie, which gives the file
/// of the edited image without building it anew for every input.
class StoredImage {
public:
    explicit StoredImage(const std::vector<std::uint8_t>& seed) : size_(seed.size()), file_(cd_test::store(seed)) {}
    std::size_t size(void) const { return size_; }
    /// The file of the seed with the input's edits, holding the image's first `kept` bytes only
    /// (a file cut short) when that is less than the image.
    std::vector<std::uint8_t> edited(const std::uint8_t* data, std::size_t size,
                                     std::size_t kept = static_cast<std::size_t>(-1)) const {
        std::vector<std::uint8_t> file = file_;
        for_each_edit(size_, data, size, [&](std::size_t place, const std::uint8_t* bytes, std::size_t count) {
            while (count > 0) {
                const std::size_t n = std::min(count, k_run - place % k_run);
                std::memcpy(file.data() + at(place), bytes, n);
                place += n, bytes += n, count -= n;
            }
        });
        if (kept < size_) {
            // The run holding the last kept byte becomes the last one, then the end command.
            const std::size_t tail = kept % k_run;
            file.resize(kept / k_run * (k_run + 1) + 1 + (tail != 0 ? tail + 1 : 0));
            if (tail != 0) file[file.size() - tail - 1] = static_cast<std::uint8_t>(tail - 1);
            file.push_back(0xFF);
        }
        return file;
    }

private:
    static constexpr std::size_t k_run = cd_test::store_run_bytes;
    /// Where image byte `place` lies in the file: the ignored first byte, then per run its length
    /// byte and bytes.
    static std::size_t at(std::size_t place) { return 1 + place / k_run * (k_run + 1) + 1 + place % k_run; }

    std::size_t size_;
    std::vector<std::uint8_t> file_;
};

/// Appends one edit: `count` bytes (at most 255) written at `offset`.
inline void add_edit(std::vector<std::uint8_t>& edits, std::uint32_t offset, const void* bytes, std::size_t count) {
    if (count > 255) count = 255;
    for (int i = 0; i < 4; ++i) edits.push_back(static_cast<std::uint8_t>(offset >> (8 * i)));
    edits.push_back(static_cast<std::uint8_t>(count));
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    edits.insert(edits.end(), b, b + count);
}

/// Appends an edit of one little-endian word at `offset` (a console pointer or a count).
inline void add_edit32(std::vector<std::uint8_t>& edits, std::uint32_t offset, std::uint32_t value) {
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    add_edit(edits, offset, bytes, 4);
}

}  // namespace fuzz
