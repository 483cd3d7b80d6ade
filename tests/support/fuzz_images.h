#pragma once
// What the program-image fuzz targets share: an input is a list of byte edits applied to a copy of
// the image's seed, as a mod's edits are, so that a finding is a few bytes and not a whole image.
// An edit is a 4-byte little-endian offset (taken modulo the image's size), a count byte n and n
// bytes written there (cut at the image's end); a record the input cuts short is dropped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

/// `seed` with the input's edits applied in order.
inline std::vector<std::uint8_t> edited_image(const std::vector<std::uint8_t>& seed, const std::uint8_t* data,
                                              std::size_t size) {
    std::vector<std::uint8_t> image = seed;
    if (image.empty()) return image;
    std::size_t at = 0;
    while (size - at >= 5) {
        std::uint32_t offset = 0;
        std::memcpy(&offset, data + at, 4);
        const std::size_t count = data[at + 4];
        at += 5;
        if (size - at < count) break;
        const std::size_t place = offset % image.size();
        const std::size_t fits = count < image.size() - place ? count : image.size() - place;
        std::memcpy(image.data() + place, data + at, fits);
        at += count;
    }
    return image;
}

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
