/*
 * Checks the mapping between console addresses and host memory in both directions, and the count
 * of host bytes from a pointer to the end of its block. RAM and scratchpad take four host bytes
 * for each console byte, while the sound registers map one to one. An address outside the blocks
 * gives a null pointer in one direction and 0 in the other.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/ps1_memory.h"

namespace {

TEST(Ps1MemoryTest, ConsoleAddressesToHost) {
    struct Case {
        std::uint32_t address;
        void* expected;
    };
    // RAM answers to both 0x80000000 and 0x00000000. The last register byte is 0x1F801DFF, at
    // offset 0x1FF; the next case past it is already null.
    const Case cases[] = {
        {0x80000000u, sov_native_ram},
        {0x00000000u, sov_native_ram},
        {0x80000001u, sov_native_ram + 4},
        {0x001FFFFFu, sov_native_ram + 4 * 0x1FFFFF},
        {0x80200000u, nullptr},
        {0xA0000000u, nullptr},
        {0x1F800000u, sov_native_scratchpad},
        {0x1F800004u, sov_native_scratchpad + 16},
        {0x1F8003FFu, sov_native_scratchpad + 4 * 0x3FF},
        {0x1F801C00u, sov_native_spu_registers},
        {0x1F801C02u, sov_native_spu_registers + 2},
        {0x1F801DFFu, sov_native_spu_registers + 0x1FF},
        {0x1F801E00u, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(sov_native_fixed_address(c.address), c.expected) << std::hex << c.address;
}

TEST(Ps1MemoryTest, HostAddressesToConsole) {
    // A host pointer inside a group of four rounds down to its console byte: 6 / 4 = 1, hence
    // 0x80000001. RAM comes back in the 0x80000000 form.
    EXPECT_EQ(sov_native_fixed_ps1_address(sov_native_ram + 6), 0x80000001u);
    EXPECT_EQ(sov_native_fixed_ps1_address(sov_native_ram), 0x80000000u);
    EXPECT_EQ(sov_native_fixed_ps1_address(sov_native_ram + 4 * 0x1FFFFF + 3), 0x801FFFFFu);
    EXPECT_EQ(sov_native_fixed_ps1_address(sov_native_scratchpad + 17), 0x1F800004u);
    EXPECT_EQ(sov_native_fixed_ps1_address(sov_native_spu_registers + 0x1FF), 0x1F801DFFu);
    int outside = 0;
    EXPECT_EQ(sov_native_fixed_ps1_address(&outside), 0u);
    // 4 * 0x200000 is one past the last RAM byte, so it belongs to no block.
    EXPECT_EQ(sov_native_fixed_ps1_address(sov_native_ram + 4 * 0x200000), 0u);
}

// The host blocks are 512, 4,096 and 8 MiB long: what is left runs to the end of the one holding
// the address.
TEST(Ps1MemoryTest, BytesLeftRunToTheEndOfTheBlock) {
    // Four console bytes remain from 0x801FFFFC, which is 4 * 4 = 16 host bytes.
    EXPECT_EQ(sov_native_fixed_bytes_left(sov_native_fixed_address(0x801FFFFCu)), 16u);
    EXPECT_EQ(sov_native_fixed_bytes_left(sov_native_ram), 8u * 1024 * 1024);
    EXPECT_EQ(sov_native_fixed_bytes_left(sov_native_ram + 4 * 0x1FFFFF + 3), 1u);
    EXPECT_EQ(sov_native_fixed_bytes_left(sov_native_scratchpad + 4 * 0x3FF), 4u);
    EXPECT_EQ(sov_native_fixed_bytes_left(sov_native_spu_registers + 0x100), 256u);
    int outside = 0;
    EXPECT_EQ(sov_native_fixed_bytes_left(&outside), 0u);
}

TEST(Ps1MemoryTest, RoundTripsEveryWordAlignedWindow) {
    for (std::uint32_t a : {0x80010000u, 0x8004FC70u, 0x80140000u, 0x801FFFFCu, 0x1F800100u, 0x1F801D80u})
        EXPECT_EQ(sov_native_fixed_ps1_address(sov_native_fixed_address(a)), a);
    EXPECT_EQ(sov_native_map_ps1_ram(), 0);
}

}  // namespace
