#pragma once
// Block buffering and Merkle-Damgard padding shared by Sha1 and Sha256 (FIPS 180-4): both take
// 64-byte blocks and end with 0x80, zeros and the bit length as a 64-bit big-endian number.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/hex_text.h"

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

/// Compresses `blocks` consecutive 64-byte blocks into the chaining value.
using CompressFunction = void (*)(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks);

/// Compresses with `hardware` when it is given and the processor has the SHA instructions, else
/// block by block with `portable`.
inline void compress(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks, CompressFunction hardware,
                     void (*portable)(std::uint32_t* state, const std::uint8_t* block)) {
    if (hardware != nullptr && hardware_available()) {
        hardware(state, data, blocks);
        return;
    }
    for (std::size_t i = 0; i < blocks; ++i) {
        portable(state, data + i * block_bytes);
    }
}

/// Counts `size` bytes and appends them to the partial block, compressing every block that fills
/// up; whole blocks of the input are compressed in place without a copy.
inline void update(std::uint32_t* state, std::uint8_t* buffer, std::size_t& buffered, std::uint64_t& total_bytes,
                   const void* input, std::size_t size, CompressFunction compress) {
    if (size == 0) {
        return;
    }
    total_bytes += size;
    const auto* data = static_cast<const std::uint8_t*>(input);
    if (buffered > 0) {
        const std::size_t take = std::min(size, block_bytes - buffered);
        std::memcpy(buffer + buffered, data, take);
        buffered += take;
        data += take;
        size -= take;
        if (buffered < block_bytes) {
            return;
        }
        compress(state, buffer, 1);
        buffered = 0;
    }
    if (size >= block_bytes) {
        const std::size_t blocks = size / block_bytes;
        compress(state, data, blocks);
        data += blocks * block_bytes;
        size -= blocks * block_bytes;
    }
    if (size > 0) {
        std::memcpy(buffer, data, size);
        buffered = size;
    }
}

/// Pads the message through the object's own buffer, compresses the last block(s) and gives the
/// state words big-endian as lowercase hex.
inline std::string finish_hex(std::uint32_t* state, std::size_t words, std::uint8_t* buffer, std::size_t& buffered,
                              std::uint64_t total_bytes, CompressFunction compress) {
    buffer[buffered++] = 0x80;
    if (buffered > length_field_offset) {
        std::memset(buffer + buffered, 0, block_bytes - buffered);
        compress(state, buffer, 1);
        buffered = 0;
    }
    std::memset(buffer + buffered, 0, length_field_offset - buffered);
    const std::uint64_t bits = total_bytes * 8;
    for (int i = 0; i < 8; ++i) {
        buffer[length_field_offset + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    compress(state, buffer, 1);
    buffered = 0;
    std::uint8_t digest[32];
    for (std::size_t i = 0; i < words; ++i) {
        digest[4 * i] = static_cast<std::uint8_t>(state[i] >> 24);
        digest[4 * i + 1] = static_cast<std::uint8_t>(state[i] >> 16);
        digest[4 * i + 2] = static_cast<std::uint8_t>(state[i] >> 8);
        digest[4 * i + 3] = static_cast<std::uint8_t>(state[i]);
    }
    return hex_text(digest, words * 4);
}

inline std::uint32_t load_be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}


}  // namespace sov::launcher::hash_block
