// SHA-256 (FIPS 180-4 section 6.2).
#include "common/sha256.h"

#include "common/hash_block.h"

#if SOV_HASH_X86
#include <immintrin.h>
#endif

namespace sov::launcher {
namespace {

// Computes SHA-256 by folding 64-byte blocks into eight state words. The public methods all reach
// compress_blocks, which gives hash_block::compress the portable compress_block and, where
// SOV_HASH_X86 is set, a routine built on the x86 SHA instructions. Both use this one constant
// table and take and leave the state as a to h in order, so either can continue from the other's
// result.
constexpr std::uint32_t round_constants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// `n` must lie between 1 and 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void compress_block(std::uint32_t* state, const std::uint8_t* block) {
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t) {
        w[t] = hash_block::load_be32(block + 4 * t);
    }
    for (int t = 16; t < 64; ++t) {
        const std::uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        // Each word needs earlier ones, so the order is fixed: word 16 is made from words 0, 1, 9
        // and 14. The sums wrap modulo 2^32, as the algorithm requires.
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
#pragma GCC unroll 64
    for (int t = 0; t < 64; ++t) {
        const std::uint32_t big_s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + big_s1 + choose + round_constants[t] + w[t];
        const std::uint32_t big_s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = big_s0 + majority;
        // Copying from h towards a reads each variable before it is overwritten; t1 and t2 already
        // hold what is needed of the old values.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#if SOV_HASH_X86
// The x86 SHA extensions: about eight times the portable speed, which matters when a whole disc
// image is verified file by file. The state is kept as ABEF/CDGH lane pairs, as the instructions want.
__attribute__((target("sha,ssse3,sse4.1"))) void compress_blocks_x86(std::uint32_t* state, const std::uint8_t* data,
                                                                    std::size_t blocks) {
    // Reverses the bytes inside each word but keeps the word order, so the first word stays in the
    // lowest lane.
    const __m128i byte_swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    // Named from the top lane down, this holds E F G H at first. The alignr has to take E F from
    // it before the blend replaces that half with C D.
    __m128i cdgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, cdgh, 8);
    cdgh = _mm_blend_epi16(cdgh, cdab, 0xF0);

    for (; blocks > 0; --blocks, data += hash_block::block_bytes) {
        const __m128i abef_saved = abef;
        const __m128i cdgh_saved = cdgh;
        __m128i words[4];
        for (int i = 0; i < 4; ++i) {
            words[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byte_swap);
        }
        // Fully unrolled, the group number is a constant and the branches below fold away.
#pragma GCC unroll 16
        for (int group = 0; group < 16; ++group) {
            const __m128i current = words[group & 3];
            __m128i schedule = _mm_add_epi32(
                current, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&round_constants[4 * group])));
            // Two rounds turn the old A B E F into the new C D G H, so the result goes into the
            // other register and the two swap roles. The second call swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, schedule);
            // Each instruction uses only the two low lanes, so the upper two sums are moved down
            // for the second pair of rounds.
            schedule = _mm_shuffle_epi32(schedule, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, schedule);
            // Group 11 makes words 60 to 63, the last ones, so later groups only consume.
            if (group < 12) {
                // The four words four groups ahead, from the sixteen now held.
                __m128i next = _mm_sha256msg1_epu32(current, words[(group + 1) & 3]);
                // Adds the words seven places back: for words 16 to 19, made in group 0, these are
                // words 9 to 12.
                next = _mm_add_epi32(next, _mm_alignr_epi8(words[(group + 3) & 3], words[(group + 2) & 3], 4));
                words[group & 3] = _mm_sha256msg2_epu32(next, words[(group + 3) & 3]);
            }
        }
        abef = _mm_add_epi32(abef, abef_saved);
        cdgh = _mm_add_epi32(cdgh, cdgh_saved);
    }

    // Undoes the packing done before the loop: the blend yields a to d in memory order and the
    // alignr e to h.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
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

void Sha256::update(const void* data, std::size_t size) {
    hash_block::update(state_.data(), buffer_.data(), buffered_, total_bytes_, data, size, compress_blocks);
}

// Works on state_ alone, so the block is not added to total_bytes_ and buffered bytes stay where
// they are.
void Sha256::transform(const std::uint8_t* block) {
    compress_blocks(state_.data(), block, 1);
}

std::string Sha256::hex_digest() {
    return hash_block::finish_hex(state_.data(), state_.size(), buffer_.data(), buffered_, total_bytes_,
                                  compress_blocks);
}

}  // namespace sov::launcher
