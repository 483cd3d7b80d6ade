#pragma once
// Shared set-up of the SPU tests: a fresh emulation, synthetic ADPCM blocks and register helpers.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cstdint>
#include <vector>

#include "ruze/spu.h"

namespace spu_test {

/// One 16-byte ADPCM block: shift, filter, flags and 28 nibbles (low nibble first).
inline std::array<std::uint8_t, 16> block(int shift, int filter, int flags, const std::array<int, 28>& nibbles) {
    std::array<std::uint8_t, 16> b{};
    b[0] = static_cast<std::uint8_t>((filter << 4) | shift);
    b[1] = static_cast<std::uint8_t>(flags);
    for (int i = 0; i < 28; ++i) b[2 + i / 2] |= static_cast<std::uint8_t>((nibbles[i] & 15) << ((i & 1) * 4));
    return b;
}

/// A block whose 28 samples are all `nibble` at shift 0 (nibble << 12 with filter 0).
inline std::array<std::uint8_t, 16> flat_block(int nibble, int flags) {
    std::array<int, 28> n{};
    n.fill(nibble);
    return block(0, 0, flags, n);
}

inline void put_blocks(std::uint32_t address, const std::vector<std::array<std::uint8_t, 16>>& blocks) {
    for (const auto& b : blocks) {
        Ruze_SpuMemWrite(address, b.data(), b.size());
        address += 16;
    }
}

inline void write_bits(std::uint32_t lo_offset, std::uint32_t bits) {
    Ruze_SpuWrite(lo_offset, static_cast<std::uint16_t>(bits));
    Ruze_SpuWrite(lo_offset + 2, static_cast<std::uint16_t>(bits >> 16));
}

/// Sets up voice `v` to play from byte address `start` with full volumes and an instant attack.
inline void setup_voice(int v, std::uint32_t start, std::uint16_t pitch = 0x1000, std::uint16_t adsr_lo = 0x000F,
                        std::uint16_t adsr_hi = 0x0000) {
    Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_L), 0x3FFF);
    Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_R), 0x3FFF);
    Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_PITCH), pitch);
    Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_ADDR), static_cast<std::uint16_t>(start / 8));
    Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_ADSR_LO), adsr_lo);
    Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_ADSR_HI), adsr_hi);
}

inline void key_on(int v) { write_bits(SPU_REG_KEY_ON_LO, 1u << v); }
inline void key_off(int v) { write_bits(SPU_REG_KEY_OFF_LO, 1u << v); }

/// Mixes `n` frames and returns them interleaved.
inline std::vector<std::int16_t> pull(int n) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(n) * 2);
    Ruze_SpuPullSamples(out.data(), n);
    return out;
}

/// The 16-bit word at a sound-RAM byte address.
inline std::int16_t ram16(std::uint32_t address) {
    std::int16_t v;
    Ruze_SpuMemRead(address, &v, 2);
    return v;
}

/// The last capture of voice 1's output (written at capture_pos - 2 of the third capture area).
inline std::int16_t voice1_capture() {
    const std::uint16_t pos = static_cast<std::uint16_t>((ruze_spu().spu.capture_pos - 2) & 0x3FF);
    return ram16(0x800u + pos);
}

/// A fresh emulation with output and voices on, main volume full.
class SpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ruze_SpuClearAll();
        Ruze_SpuInit();
        Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC000);
        Ruze_SpuWrite(SPU_REG_MAIN_VOL_L, 0x3FFF);
        Ruze_SpuWrite(SPU_REG_MAIN_VOL_R, 0x3FFF);
    }
    void TearDown() override { Ruze_SpuClearAll(); }
};

}  // namespace spu_test
