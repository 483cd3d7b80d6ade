#pragma once
// Incremental SHA-256 (FIPS 180-4): every integrity check of the launcher, and the game program's
// mod digests. Standard library only: the game program links this file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sov::launcher {

class Sha256 {
public:
    static constexpr std::size_t digest_bytes = 32;
    static constexpr std::size_t block_bytes = 64;
    static constexpr std::size_t length_field_offset = 56;

    Sha256() = default;
    /// Feeds `size` bytes; the digest depends only on the concatenation of all calls.
    void update(const void* data, std::size_t size);
    /// Finishes and gives 64 lowercase hex characters; the object is spent afterwards.
    std::string hex_digest();
    /// Compresses one 64-byte block into the state.
    void transform(const std::uint8_t* block);

private:
    std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, block_bytes> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t total_bytes_ = 0;
};

}  // namespace sov::launcher
