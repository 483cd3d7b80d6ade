// The codes are ECMA-130's: a 32-bit EDC, then the P and Q Reed-Solomon parity over GF(2^8)
// (polynomial x^8 + x^4 + x^3 + x^2 + 1). A Mode 2 sector's header counts as zero in its parity,
// so the parity does not depend on where the sector lies.
#include "disc_image_sectors.h"

#include <cstring>

namespace disc_image {
namespace {

struct Tables {
    std::array<std::uint8_t, 256> times_alpha{};  // x -> x * alpha
    std::array<std::uint8_t, 256> divide{};       // (x * alpha) ^ x -> x
    std::array<std::uint32_t, 256> edc{};
    Tables() {
        for (std::uint32_t i = 0; i < 256; ++i) {
            const std::uint32_t doubled = (i << 1) ^ ((i & 0x80) != 0 ? 0x11D : 0);
            times_alpha[i] = static_cast<std::uint8_t>(doubled);
            divide[i ^ doubled] = static_cast<std::uint8_t>(i);
            std::uint32_t crc = i;
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xD8018001u : 0);
            edc[i] = crc;
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// One parity family: `majors` code words of `minors` bytes read from the 2,340 bytes after the
// sync pattern, the word's bytes `step` apart (wrapping), two parity bytes per word.
void parity(const std::uint8_t* from, int majors, int minors, int major_step, int step, std::uint8_t* to) {
    const Tables& t = tables();
    const int size = majors * minors;
    for (int major = 0; major < majors; ++major) {
        int index = (major >> 1) * major_step + (major & 1);
        std::uint8_t a = 0;
        std::uint8_t b = 0;
        for (int minor = 0; minor < minors; ++minor) {
            const std::uint8_t byte = from[index];
            index += step;
            if (index >= size) index -= size;
            a ^= byte;
            b ^= byte;
            a = t.times_alpha[a];
        }
        a = t.divide[t.times_alpha[a] ^ b];
        to[major] = a;
        to[major + majors] = static_cast<std::uint8_t>(a ^ b);
    }
}

std::uint8_t bcd(std::uint32_t value) { return static_cast<std::uint8_t>(((value / 10) << 4) | (value % 10)); }

}  // namespace

std::uint32_t edc(const std::uint8_t* bytes, std::size_t count) {
    const Tables& t = tables();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) crc = (crc >> 8) ^ t.edc[(crc ^ bytes[i]) & 0xFF];
    return crc;
}

void mode2_form1(std::uint32_t lba, std::uint8_t submode, const std::uint8_t* user, RawSector& out) {
    out.fill(0);
    std::memset(out.data() + 1, 0xFF, 10);
    // The address counts the two-second lead-in before the first sector.
    const std::uint32_t frame = lba + 150;
    out[12] = bcd(frame / 75 / 60);
    out[13] = bcd(frame / 75 % 60);
    out[14] = bcd(frame % 75);
    out[15] = 2;
    out[18] = out[22] = submode;
    std::memcpy(out.data() + 24, user, user_bytes);
    const std::uint32_t code = edc(out.data() + 16, 8 + user_bytes);
    for (int i = 0; i < 4; ++i) out[2072 + i] = static_cast<std::uint8_t>(code >> (8 * i));

    std::uint8_t header[4];
    std::memcpy(header, out.data() + 12, 4);
    std::memset(out.data() + 12, 0, 4);
    parity(out.data() + 12, 86, 24, 2, 86, out.data() + 2076);   // P
    parity(out.data() + 12, 52, 43, 86, 88, out.data() + 2248);  // Q
    std::memcpy(out.data() + 12, header, 4);
}

}  // namespace disc_image
