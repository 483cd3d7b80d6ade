#pragma once
// Block buffering and Merkle-Damgard padding shared by Sha1 and Sha256 (FIPS 180-4): both take
// 64-byte blocks and end with 0x80, zeros and the bit length as a 64-bit big-endian number.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define SOV_HASH_X86 1
#else
#define SOV_HASH_X86 0
#endif

namespace sov::launcher::hash_block {

inline constexpr std::size_t block_bytes = 64;
/// Where the 64-bit message length starts inside the last block.
inline constexpr std::size_t length_field_offset = 56;

/// Tests set this to check the portable compression on machines that have the SHA instructions.
inline std::atomic<bool> portable_only{false};

/// True when the processor has the x86 SHA extensions (and the SSSE3/SSE4.1 they are used with).
inline bool hardware_available() {
#if SOV_HASH_X86
    static const bool available = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d)) {
            return false;
        }
        const bool ssse3 = (c & (1u << 9)) != 0;
        const bool sse41 = (c & (1u << 19)) != 0;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) {
            return false;
        }
        return ssse3 && sse41 && (b & (1u << 29)) != 0;
    }();
    return available && !portable_only.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

/// Appends `size` bytes to the partial block, compressing every block that fills up; whole blocks
/// of the input are compressed in place without a copy.
template <class Compress>
void feed(std::uint8_t* buffer, std::size_t& buffered, const std::uint8_t* data, std::size_t size,
          Compress&& compress) {
    if (buffered > 0) {
        const std::size_t take = std::min(size, block_bytes - buffered);
        std::memcpy(buffer + buffered, data, take);
        buffered += take;
        data += take;
        size -= take;
        if (buffered < block_bytes) {
            return;
        }
        compress(buffer, 1);
        buffered = 0;
    }
    if (size >= block_bytes) {
        const std::size_t blocks = size / block_bytes;
        compress(data, blocks);
        data += blocks * block_bytes;
        size -= blocks * block_bytes;
    }
    if (size > 0) {
        std::memcpy(buffer, data, size);
        buffered = size;
    }
}

/// Pads the message of `total_bytes` through the object's own buffer and compresses the last block(s).
template <class Compress>
void finish(std::uint8_t* buffer, std::size_t& buffered, std::uint64_t total_bytes, Compress&& compress) {
    buffer[buffered++] = 0x80;
    if (buffered > length_field_offset) {
        std::memset(buffer + buffered, 0, block_bytes - buffered);
        compress(buffer, 1);
        buffered = 0;
    }
    std::memset(buffer + buffered, 0, length_field_offset - buffered);
    const std::uint64_t bits = total_bytes * 8;
    for (int i = 0; i < 8; ++i) {
        buffer[length_field_offset + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    compress(buffer, 1);
    buffered = 0;
}

inline std::uint32_t load_be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

inline void store_be32(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value >> 24);
    p[1] = static_cast<std::uint8_t>(value >> 16);
    p[2] = static_cast<std::uint8_t>(value >> 8);
    p[3] = static_cast<std::uint8_t>(value);
}

}  // namespace sov::launcher::hash_block
