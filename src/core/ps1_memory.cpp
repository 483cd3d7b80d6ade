/*
 * Keeps the emulated console memory in one static object and translates addresses both ways
 * between console and host. RAM and scratchpad offsets are multiplied by four on the way to the
 * host and divided by four on the way back, while SPU offsets stay as they are. The lookups share
 * no changing state, so they need no setup call first.
 */
#include "core/ps1_memory.h"

#include <cstdint>
#include <utility>

namespace {

// The three blocks lie one after another in this order.
struct alignas(64) Ps1Memory {
    std::uint8_t spu[512];
    std::uint8_t scratchpad[4 * sov_ps1_scratchpad_bytes];
    std::uint8_t ram[4 * sov_ps1_ram_bytes];
};

Ps1Memory s_memory;

// Compares addresses as integers, and subtracts only once `h >= b` holds, so neither a wrap nor an
// address from another object gives a false match.
bool inside(const void* host, const std::uint8_t* block, std::uintptr_t bytes) {
    const auto h = reinterpret_cast<std::uintptr_t>(host);
    const auto b = reinterpret_cast<std::uintptr_t>(block);
    return h >= b && h - b < bytes;
}

}  // namespace

std::uint8_t* const sov_native_spu_registers = s_memory.spu;
std::uint8_t* const sov_native_scratchpad = s_memory.scratchpad;
std::uint8_t* const sov_native_ram = s_memory.ram;

void* sov_native_fixed_address(std::uint32_t address) {
    // The mask drops the low 9 bits, which is the 512-byte window: 0x1F801C10 gives byte 16 of the
    // block.
    if ((address & 0xFFFFFE00u) == sov_ps1_spu_base) return s_memory.spu + (address - sov_ps1_spu_base);
    if ((address & 0xFFFFFC00u) == sov_ps1_scratchpad_base)
        return s_memory.scratchpad + 4u * (address - sov_ps1_scratchpad_base);
    // Only the first 2 MiB of the user and cached kernel segments are RAM; bit 31 is ignored.
    if ((address & 0x7FE00000u) != 0) return nullptr;
    // Example: 0x80010000 has RAM offset 0x10000 and lands at host offset 0x40000.
    return s_memory.ram + 4u * (address & 0x1FFFFFu);
}

std::uint32_t sov_native_fixed_ps1_address(const void* host) {
    const auto h = reinterpret_cast<std::uintptr_t>(host);
    if (inside(host, s_memory.spu, sizeof s_memory.spu))
        return static_cast<std::uint32_t>(h - reinterpret_cast<std::uintptr_t>(s_memory.spu)) + sov_ps1_spu_base;
    // The shift rounds down, so host offsets 64 to 67 all give 0x1F800010.
    if (inside(host, s_memory.scratchpad, sizeof s_memory.scratchpad))
        return (static_cast<std::uint32_t>(h - reinterpret_cast<std::uintptr_t>(s_memory.scratchpad)) >> 2) +
               sov_ps1_scratchpad_base;
    // RAM comes back in the cached kernel segment whichever segment was used to reach it:
    // 0x00010000 returns as 0x80010000.
    if (inside(host, s_memory.ram, sizeof s_memory.ram))
        return (static_cast<std::uint32_t>(h - reinterpret_cast<std::uintptr_t>(s_memory.ram)) >> 2) | 0x80000000u;
    return 0;
}

std::size_t sov_native_fixed_bytes_left(const void* host) {
    const auto h = reinterpret_cast<std::uintptr_t>(host);
    for (const auto& [block, bytes] : {std::pair<const std::uint8_t*, std::size_t>{s_memory.spu, sizeof s_memory.spu},
                                       {s_memory.scratchpad, sizeof s_memory.scratchpad},
                                       {s_memory.ram, sizeof s_memory.ram}})
        if (inside(host, block, bytes)) return bytes - (h - reinterpret_cast<std::uintptr_t>(block));
    return 0;
}

int sov_native_map_ps1_ram(void) { return 0; }
