// SHA-1 (FIPS 180-4 section 6.1).
#include "common/sha1.h"

#include "common/hash_block.h"
#include "common/hex_text.h"

namespace sov::launcher {
namespace {

constexpr std::uint32_t rotl(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

void compress_block(std::uint32_t* state, const std::uint8_t* block) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = hash_block::load_be32(block + 4 * t);
    }
    for (int t = 16; t < 80; ++t) {
        w[t] = rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f;
        std::uint32_t k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t temp = rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void compress_blocks(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) {
    for (std::size_t i = 0; i < blocks; ++i) {
        compress_block(state, data + i * hash_block::block_bytes);
    }
}

}  // namespace

void Sha1::update(const void* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    total_bytes_ += size;
    hash_block::feed(buffer_.data(), buffered_, static_cast<const std::uint8_t*>(data), size,
                     [this](const std::uint8_t* blocks, std::size_t count) {
                         compress_blocks(state_.data(), blocks, count);
                     });
}

void Sha1::transform(const std::uint8_t* block) {
    compress_blocks(state_.data(), block, 1);
}

std::string Sha1::hex_digest() {
    hash_block::finish(buffer_.data(), buffered_, total_bytes_,
                       [this](const std::uint8_t* blocks, std::size_t count) {
                           compress_blocks(state_.data(), blocks, count);
                       });
    std::uint8_t digest[digest_bytes];
    for (std::size_t i = 0; i < state_.size(); ++i) {
        hash_block::store_be32(digest + 4 * i, state_[i]);
    }
    return hex_text(digest, digest_bytes);
}

}  // namespace sov::launcher
