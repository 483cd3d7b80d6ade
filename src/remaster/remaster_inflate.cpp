// Bits come from the low end of a 64-bit buffer that is refilled up to eight bytes at a time and
// never holds bits beyond bit_count. Codes of up to 10 bits decode with one table lookup; longer
// ones (and codes near the end of the input) take the canonical bit-by-bit walk.
#include "remaster/remaster_inflate.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Checks the two-byte zlib header, then decodes block after block until one marked final has
// ended. Stored blocks are copied straight through; fixed and dynamic blocks build two code tables
// and share one symbol loop. All of them work on one Inflater, whose output buffer is also the
// history that matches copy from, across block borders. Running out of input sets a flag that is
// never cleared, so several reads can share one test before their values are relied on.
constexpr unsigned kFastBits = 10;
constexpr unsigned kMaxBits = 15;
constexpr unsigned kLiteralSymbols = 288;
constexpr unsigned kDistanceSymbols = 30;  // 30 and 31 have no distance
constexpr unsigned kLengthSymbols = 29;    // 257 to 285; 286 and 287 have no length
constexpr unsigned kEndOfBlock = 256;
constexpr unsigned kCodeLengthSymbols = 19;

constexpr std::uint16_t kLengthBase[kLengthSymbols] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[kLengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[kDistanceSymbols] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[kDistanceSymbols] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Code lengths arrive in this order, so a block can stop early; the ones it doesn't send stay 0.
constexpr std::uint8_t kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

// A fast entry holds the code length in its low 4 bits and the symbol above; 0 is "no short code".
struct Huffman {
    std::uint16_t counts[kMaxBits + 1];
    std::uint16_t symbols[kLiteralSymbols];
    std::uint16_t fast[1u << kFastBits];
};

// `in_pos` counts the bytes loaded into the bit buffer, not those consumed. Buffer bits above
// `bit_count` must be 0, since a refill ORs new bytes in there.
struct Inflater {
    const std::uint8_t* in;
    std::size_t in_size;
    std::size_t in_pos;
    std::uint64_t bit_buffer;
    unsigned bit_count;
    std::uint8_t* out;
    std::size_t out_size;
    std::size_t out_pos;
    bool failed;
};

inline std::uint64_t load_le64(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

inline void refill(Inflater* s) {
    if (s->in_size - s->in_pos >= 8) {
        // Keeps at most 7 of the 8 bytes loaded, so the mask's shift stays below 64: 5 bits held
        // give 58 >> 3 = 7 bytes and 61 bits. The mask clears the bytes not counted yet.
        const unsigned bytes = (63 - s->bit_count) >> 3;
        const std::uint64_t word = load_le64(s->in + s->in_pos) & ((std::uint64_t(1) << (bytes * 8)) - 1);
        s->bit_buffer |= word << s->bit_count;
        s->in_pos += bytes;
        s->bit_count += bytes * 8;
        return;
    }
    while (s->bit_count < 56 && s->in_pos < s->in_size) {
        s->bit_buffer |= std::uint64_t(s->in[s->in_pos++]) << s->bit_count;
        s->bit_count += 8;
    }
}

inline void drop(Inflater* s, unsigned n) {
    s->bit_buffer >>= n;
    s->bit_count -= n;
}

// n (at most 16) bits; running out of input sets `failed` and reads 0.
inline unsigned bits(Inflater* s, unsigned n) {
    if (s->bit_count < n) {
        refill(s);
        if (s->bit_count < n) {
            s->failed = true;
            return 0;
        }
    }
    const unsigned v = unsigned(s->bit_buffer & ((1u << n) - 1));
    drop(s, n);
    return v;
}

// Canonical decoding, one bit at a time: codes of each length follow those of the length before.
unsigned decode_slow(Inflater* s, const Huffman* h) {
    unsigned code = 0, first = 0, index = 0;
    for (unsigned length = 1; length <= kMaxBits; ++length) {
        code |= bits(s, 1);
        if (s->failed) return 0;
        const unsigned count = h->counts[length];
        // `code` never drops below `first`, so the difference is the place within this length.
        // With codes 0, 10 and 11, reading 1 and 1 reaches length 2 with code 3, first 2 and index
        // 1, which gives symbols[2].
        if (code - first < count) return h->symbols[index + code - first];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    s->failed = true;
    return 0;
}

inline unsigned decode(Inflater* s, const Huffman* h) {
    if (s->bit_count < kFastBits) refill(s);
    const unsigned entry = h->fast[s->bit_buffer & ((1u << kFastBits) - 1)];
    // Near the end of the input, missing bits read as 0 and could match a code longer than what is
    // left. The length test sends that case to the slow walk, which takes real bits only.
    if (entry != 0 && (entry & 15) <= s->bit_count) {
        drop(s, entry & 15);
        return entry >> 4;
    }
    return decode_slow(s, h);
}

// Codes are numbered with their first bit highest, but the buffer holds the first bit lowest: 110
// of length 3 is looked up as 011.
unsigned reverse_bits(unsigned code, unsigned length) {
    unsigned r = 0;
    for (unsigned i = 0; i < length; ++i) r |= ((code >> i) & 1) << (length - 1 - i);
    return r;
}

// Incomplete and over-subscribed lengths are accepted; codes that don't fit their length (only
// over-subscription makes them) get no fast entry.
void build(Huffman* h, const std::uint8_t* lengths, unsigned n) {
    std::memset(h->counts, 0, sizeof h->counts);
    for (unsigned i = 0; i < n; ++i) ++h->counts[lengths[i]];
    h->counts[0] = 0;
    std::uint16_t offsets[kMaxBits + 2] = {};
    // Finds where each length's run starts in `symbols`. Lengths {2, 1, 0, 2} start length 1 at 0
    // and length 2 at 1, and the sorted symbols are {1, 0, 3}.
    for (unsigned length = 1; length <= kMaxBits; ++length) offsets[length + 1] = offsets[length] + h->counts[length];
    for (unsigned symbol = 0; symbol < n; ++symbol)
        if (lengths[symbol] != 0) h->symbols[offsets[lengths[symbol]]++] = std::uint16_t(symbol);

    std::memset(h->fast, 0, sizeof h->fast);
    unsigned code = 0, index = 0;
    for (unsigned length = 1; length <= kFastBits; ++length) {
        for (unsigned k = 0; k < h->counts[length]; ++k, ++code, ++index) {
            // The loop still advances `code` and `index`, which keeps later symbols in step with
            // the slow walk.
            if (code >= (1u << length)) continue;
            const auto entry = std::uint16_t(h->symbols[index] << 4 | length);
            // Each value of the bits above the code gets the same entry: a 3-bit code fills 1024 /
            // 8 = 128 places.
            for (unsigned j = reverse_bits(code, length); j < (1u << kFastBits); j += 1u << length) h->fast[j] = entry;
        }
        code <<= 1;
    }
}

// Copies in pieces of at most the distance, so an overlapping match repeats its last bytes.
inline void copy_match(std::uint8_t* dst, std::size_t distance, std::size_t length) {
    const std::uint8_t* src = dst - distance;
    if (distance == 1) {
        std::memset(dst, *src, length);
        return;
    }
    while (length > 0) {
        // Distance 3 and length 8 copy 3, 3 and 2 bytes. A piece is no longer than the distance,
        // so memcpy's ranges don't overlap; a distance of 0 would never end the loop.
        const std::size_t piece = length < distance ? length : distance;
        std::memcpy(dst, src, piece);
        dst += piece;
        src += piece;
        length -= piece;
    }
}

bool inflate_codes(Inflater* s, const Huffman* literals, const Huffman* distances) {
    for (;;) {
        unsigned symbol = decode(s, literals);
        // A failed decode returns 0, which would pass for a literal, so the flag is tested first.
        if (s->failed) return false;
        if (symbol < kEndOfBlock) {
            if (s->out_pos == s->out_size) return false;
            s->out[s->out_pos++] = std::uint8_t(symbol);
            continue;
        }
        if (symbol == kEndOfBlock) return true;
        symbol -= kEndOfBlock + 1;
        if (symbol >= kLengthSymbols) return false;
        // Symbol 269 is entry 12: base 19 plus 2 extra bits, 19 to 22. Running out of input here
        // is caught by the test after the distance decode.
        const std::size_t length = kLengthBase[symbol] + bits(s, kLengthExtra[symbol]);
        const unsigned d = decode(s, distances);
        if (s->failed || d >= kDistanceSymbols) return false;
        const std::size_t distance = kDistanceBase[d] + bits(s, kDistanceExtra[d]);
        // A match may not start before the first output byte. `out_pos` never passes `out_size`,
        // so the subtraction can't wrap.
        if (s->failed || distance > s->out_pos || length > s->out_size - s->out_pos) return false;
        copy_match(s->out + s->out_pos, distance, length);
        s->out_pos += length;
    }
}

bool inflate_stored(Inflater* s) {
    // Skips to the next byte border: input is loaded in whole bytes, so the count's low 3 bits are
    // the rest of a started byte. With 53 bits held, 5 are dropped, 32 hold the two length fields
    // and 2 bytes go back to the input.
    drop(s, s->bit_count & 7);
    const unsigned length = bits(s, 16);
    const unsigned complement = bits(s, 16);
    if (s->failed || (length ^ 0xFFFFu) != complement) return false;
    // The buffer now holds whole bytes only: hand them back to the input.
    s->in_pos -= s->bit_count / 8;
    s->bit_buffer = 0;
    s->bit_count = 0;
    if (length > s->in_size - s->in_pos || length > s->out_size - s->out_pos) return false;
    // An empty block is valid and `out` may be null when its size is 0, so memcpy is skipped then.
    if (length) std::memcpy(s->out + s->out_pos, s->in + s->in_pos, length);
    s->in_pos += length;
    s->out_pos += length;
    return true;
}

bool inflate_fixed(Inflater* s) {
    std::uint8_t lengths[kLiteralSymbols + kDistanceSymbols];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    // Symbols 286 and 287 get lengths although the symbol loop refuses them: leaving them out
    // would renumber the 9-bit codes.
    std::memset(lengths + 280, 8, 8);
    std::memset(lengths + kLiteralSymbols, 5, kDistanceSymbols);
    Huffman literals, distances;
    build(&literals, lengths, kLiteralSymbols);
    build(&distances, lengths + kLiteralSymbols, kDistanceSymbols);
    return inflate_codes(s, &literals, &distances);
}

bool inflate_dynamic(Inflater* s) {
    const unsigned literal_count = bits(s, 5) + 257;
    const unsigned distance_count = bits(s, 5) + 1;
    const unsigned code_length_count = bits(s, 4) + 4;
    // At most 288 + 30 lengths can follow, which is the size of `lengths` below.
    if (s->failed || distance_count > kDistanceSymbols) return false;
    std::uint8_t code_lengths[kCodeLengthSymbols] = {};
    for (unsigned i = 0; i < code_length_count; ++i) code_lengths[kCodeLengthOrder[i]] = std::uint8_t(bits(s, 3));
    if (s->failed) return false;
    Huffman code_length_code;
    build(&code_length_code, code_lengths, kCodeLengthSymbols);

    const unsigned total = literal_count + distance_count;
    std::uint8_t lengths[kLiteralSymbols + kDistanceSymbols] = {};
    // One run covers both alphabets, so a repeat may cross from the literal lengths into the
    // distance lengths.
    for (unsigned i = 0; i < total;) {
        const unsigned symbol = decode(s, &code_length_code);
        if (s->failed) return false;
        if (symbol < 16) {
            lengths[i++] = std::uint8_t(symbol);
            continue;
        }
        std::uint8_t repeated = 0;
        unsigned times;
        if (symbol == 16) {
            if (i == 0) return false;
            repeated = lengths[i - 1];
            times = 3 + bits(s, 2);
        } else if (symbol == 17) {
            times = 3 + bits(s, 3);
        } else {
            times = 11 + bits(s, 7);
        }
        if (s->failed || times > total - i) return false;
        std::memset(lengths + i, repeated, times);
        i += times;
    }
    Huffman literals, distances;
    build(&literals, lengths, literal_count);
    build(&distances, lengths + literal_count, distance_count);
    return inflate_codes(s, &literals, &distances);
}

}  // namespace

int sov_remaster_inflate(const void* in, std::size_t in_size, void* out, std::size_t out_size, std::size_t* written) {
    const auto* bytes = static_cast<const std::uint8_t*>(in);
    if (!bytes || in_size < 2) return -1;
    // Method 8, no preset dictionary, header check; the window size is not needed.
    if ((bytes[0] & 0x0F) != 8 || (bytes[1] & 0x20) != 0 || ((bytes[0] << 8) | bytes[1]) % 31 != 0) return -1;
    // A null `out` counts as size 0, so a stream that decodes to nothing still succeeds.
    Inflater s{bytes, in_size, 2, 0, 0, static_cast<std::uint8_t*>(out), out ? out_size : 0, 0, false};
    for (;;) {
        const unsigned final = bits(&s, 1);
        const unsigned type = bits(&s, 2);
        if (s.failed) return -1;
        bool ok = false;
        if (type == 0) ok = inflate_stored(&s);
        else if (type == 1) ok = inflate_fixed(&s);
        else if (type == 2) ok = inflate_dynamic(&s);
        // Block type 3 matches no branch above and is refused here.
        if (!ok) return -1;
        if (final) break;
    }
    *written = s.out_pos;
    return 0;
}
