#pragma once
// Incremental SHA-1 (FIPS 180-4), used only for the identity of a whole raw disc image.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sov::launcher {

class Sha1 {
public:
    static constexpr std::size_t digest_bytes = 20;
    static constexpr std::size_t block_bytes = 64;
    static constexpr std::size_t length_field_offset = 56;

    Sha1() = default;
    /// Feeds `size` bytes; the digest depends only on the concatenation of all calls.
    void update(const void* data, std::size_t size);
    /// Finishes and gives 40 lowercase hex characters; the object is spent afterwards.
    std::string hex_digest();
    /// Compresses one 64-byte block into the state.
    void transform(const std::uint8_t* block);

private:
    std::array<std::uint32_t, 5> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<std::uint8_t, block_bytes> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t total_bytes_ = 0;
};

}  // namespace sov::launcher
