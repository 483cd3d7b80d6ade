// SHA-1 (FIPS 180-4 section 6.1).
#include "common/sha1.h"

#include "common/hash_block.h"

#if SOV_HASH_X86
#include <immintrin.h>
#endif

namespace sov::launcher {
namespace {

// Computes SHA-1 by folding 64-byte blocks into five state words. update, transform and hex_digest
// all go through compress_blocks, which hands hash_block::compress the portable routine together
// with the x86 one, or null where that isn't built. Both routines take and leave the state as a to
// e in order, so either can continue from the other's result. Between calls the object keeps the
// state, the buffered bytes and the byte count, which the hash_block helpers receive.
constexpr std::uint32_t rotl(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// One stretch of 20 rounds with its own round function and constant; the schedule is kept as a
// rolling window of 16 words.
template <int Stretch>
inline void rounds(std::uint32_t (&w)[16], std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d,
                   std::uint32_t& e) {
    constexpr std::uint32_t constants[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
#pragma GCC unroll 20
    for (int i = 0; i < 20; ++i) {
        // The round number over all four stretches: Stretch 2 covers rounds 40 to 59.
        const int t = Stretch * 20 + i;
        std::uint32_t word;
        if (t < 16) {
            word = w[t];
        } else {
            // Words t-3, t-8, t-14 and t-16 of the schedule, modulo 16: round 16 reads slots 13,
            // 8, 2 and 0. The result replaces word t-16, which no later round needs.
            word = rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
            w[t & 15] = word;
        }
        std::uint32_t f;
        if constexpr (Stretch == 0) {
            // Takes the bit of c where b has a 1 and the bit of d where b has a 0.
            f = d ^ (b & (c ^ d));
        } else if constexpr (Stretch == 2) {
            f = (b & c) | (d & (b | c));
        } else {
            f = b ^ c ^ d;
        }
        const std::uint32_t temp = rotl(a, 5) + f + e + constants[Stretch] + word;
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = temp;
    }
}

void compress_block(std::uint32_t* state, const std::uint8_t* block) {
    std::uint32_t w[16];
    for (int t = 0; t < 16; ++t) {
        w[t] = hash_block::load_be32(block + 4 * t);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    // The calls share w and must run in this order, as each continues the schedule where the one
    // before stopped.
    rounds<0>(w, a, b, c, d, e);
    rounds<1>(w, a, b, c, d, e);
    rounds<2>(w, a, b, c, d, e);
    rounds<3>(w, a, b, c, d, e);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

#if SOV_HASH_X86
// The function number is a template argument because the instruction needs it as a compile-time
// constant.
template <int Function>
__attribute__((target("sha,ssse3,sse4.1"))) inline __m128i rounds4(__m128i abcd, __m128i e) {
    return _mm_sha1rnds4_epu32(abcd, e, Function);
}

// The x86 SHA extensions; A to D sit in one register in reverse lane order, E in the top lane of another.
__attribute__((target("sha,ssse3,sse4.1"))) void compress_blocks_x86(std::uint32_t* state, const std::uint8_t* data,
                                                                    std::size_t blocks) {
    // Reverses all 16 bytes, which makes native words of big-endian ones and also puts the first
    // word in the top lane.
    const __m128i byte_swap = _mm_set_epi64x(0x0001020304050607ULL, 0x08090a0b0c0d0e0fULL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e_start = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);

    for (; blocks > 0; --blocks, data += hash_block::block_bytes) {
        const __m128i abcd_saved = abcd;
        const __m128i e_saved = e_start;
        __m128i words[4];
        for (int i = 0; i < 4; ++i) {
            words[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byte_swap);
        }
        __m128i previous = abcd;
        // Fully unrolled, the group number is a constant and the branches below fold away.
#pragma GCC unroll 20
        for (int group = 0; group < 20; ++group) {
            const __m128i current = words[group & 3];
            // E is the A of four rounds earlier rotated by 30, and `previous` still holds that A.
            // Group 0 has no earlier group and adds the real E.
            const __m128i e = group == 0 ? _mm_add_epi32(e_start, current) : _mm_sha1nexte_epu32(previous, current);
            previous = abcd;
            // Five groups of four rounds make one stretch of 20, so group 10 starts round 40 with
            // function 2.
            switch (group / 5) {
            case 0:
                abcd = rounds4<0>(abcd, e);
                break;
            case 1:
                abcd = rounds4<1>(abcd, e);
                break;
            case 2:
                abcd = rounds4<2>(abcd, e);
                break;
            default:
                abcd = rounds4<3>(abcd, e);
                break;
            }
            // Schedule words of the next three groups, each finished one group before it is used.
            if (group >= 3 && group <= 18) {
                // The three steps for one slot run in successive groups: for group 4, slot 0 gets
                // msg1 in group 1, the xor in group 2 and msg2 in group 3.
                words[(group + 1) & 3] = _mm_sha1msg2_epu32(words[(group + 1) & 3], current);
            }
            if (group >= 2 && group <= 17) {
                words[(group + 2) & 3] = _mm_xor_si128(words[(group + 2) & 3], current);
            }
            if (group >= 1 && group <= 16) {
                words[(group + 3) & 3] = _mm_sha1msg1_epu32(words[(group + 3) & 3], current);
            }
        }
        // `previous` is the state before the last four rounds, so its rotated A is the final E;
        // the block's starting E is added in the same step.
        e_start = _mm_sha1nexte_epu32(previous, e_saved);
        abcd = _mm_add_epi32(abcd, abcd_saved);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e_start, 3));
}
#endif

#if SOV_HASH_X86
constexpr hash_block::CompressFunction hardware_compress = compress_blocks_x86;
#else
constexpr hash_block::CompressFunction hardware_compress = nullptr;
#endif

void compress_blocks(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) {
    hash_block::compress(state, data, blocks, hardware_compress, compress_block);
}

}  // namespace

void Sha1::update(const void* data, std::size_t size) {
    hash_block::update(state_.data(), buffer_.data(), buffered_, total_bytes_, data, size, compress_blocks);
}

// Changes only state_; buffer_ and total_bytes_ don't take note of the block.
void Sha1::transform(const std::uint8_t* block) {
    compress_blocks(state_.data(), block, 1);
}

std::string Sha1::hex_digest() {
    return hash_block::finish_hex(state_.data(), state_.size(), buffer_.data(), buffered_, total_bytes_,
                                  compress_blocks);
}

}  // namespace sov::launcher
