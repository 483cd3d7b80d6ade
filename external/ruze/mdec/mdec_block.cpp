// One 8 x 8 block: run-length codes to coefficients, then the MDEC's two-pass fixed-point IDCT. The
// console shifts every product on its own and wraps its sums at 17 bits; both are kept.
#include <algorithm>
#include <cstdlib>

#include "mdec_internal.h"

namespace {

std::int32_t level10(std::uint16_t h) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(h) << 22) >> 22; }

// The dequantised value for a magnitude m: 2m - 1 limited to 2,047, with the level's sign.
std::int32_t scaled(std::int32_t level, std::int32_t m) {
    if (m == 0) return 0;
    const std::int32_t v = std::min(2 * m - 1, 2047);
    return level < 0 ? -v : v;
}

bool next_halfword(RuzeMdecState& m, std::uint16_t* h) {
    if (m.input_pos + 2 > m.input_size) return false;
    *h = static_cast<std::uint16_t>(m.input[m.input_pos] | m.input[m.input_pos + 1] << 8);
    return true;
}

}  // namespace

std::int32_t mdec::wrap17(std::int32_t v) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(v) & 0x1FFFF) ^ 0x10000) - 0x10000;
}

bool mdec::decode_block(const std::uint8_t* quant, const MdecTables& tables, std::int8_t out[64]) {
    RuzeMdecState& m = g_ruze_mdec;
    std::uint16_t h = 0;
    for (;;) {
        if (!next_halfword(m, &h)) return false;
        m.input_pos += 2;
        if (h != kPadding) break;
    }
    // Coefficients as (natural position, value), in the order they arrive.
    std::uint8_t positions[64];
    std::int32_t values[64];
    int count = 0;
    const std::int32_t q = h >> 10;
    std::int32_t level = level10(h);
    values[0] = q == 0 ? 4 * level : scaled(level, std::abs(level) * quant[0]);
    positions[0] = 0;
    count = values[0] != 0 ? 1 : 0;
    for (int k = 0;;) {
        if (!next_halfword(m, &h)) return false;
        k += (h >> 10) + 1;
        if (k > 63) break;
        m.input_pos += 2;
        level = level10(h);
        std::int32_t value;
        int position;
        if (q == 0) {
            value = 4 * level;
            position = k;
        } else {
            const std::int32_t t = std::abs(level) * quant[k] * q + 4 + (level < 0 ? 3 : 0);
            value = scaled(level, t >> 3);
            position = RUZE_MDEC_ZIGZAG[k];
        }
        if (value != 0) {
            positions[count] = static_cast<std::uint8_t>(position);
            values[count] = value;
            ++count;
        }
        if (k == 63) break;
    }

    // Vertical pass into one accumulator row per horizontal frequency that holds a value.
    std::int32_t acc[8][8] = {};
    std::uint8_t used = 0;
    for (int i = 0; i < count; ++i) {
        const int row = positions[i] >> 3;
        const int column = positions[i] & 7;
        const std::int16_t* scale = &tables.vertical[row * 8];
        for (int j = 0; j < 8; ++j) acc[column][j] += (values[i] * scale[j]) >> 7;
        used |= static_cast<std::uint8_t>(1u << column);
    }
    int columns[8];
    int used_count = 0;
    for (int c = 0; c < 8; ++c) {
        if (!(used & (1u << c))) continue;
        columns[used_count++] = c;
        for (int j = 0; j < 8; ++j) acc[c][j] = wrap17(acc[c][j]) >> 4;
    }

    // Horizontal pass over the columns that received a value, in increasing order.
    for (int r = 0; r < 8; ++r) {
        for (int i = 0; i < 8; ++i) {
            std::int32_t sum = 0;
            for (int n = 0; n < used_count; ++n) {
                const int c = columns[n];
                sum += (acc[c][r] * tables.horizontal[c * 8 + i]) >> 7;
            }
            const std::int32_t v = (wrap17(sum) + 128) >> 8;
            out[r * 8 + i] = static_cast<std::int8_t>(std::clamp(v, -128, 127));
        }
    }
    return true;
}
