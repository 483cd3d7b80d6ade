#pragma once
#include <cstddef>
#include <cstdint>

/// Emulated PlayStation memory: three static host blocks. Console RAM and scratchpad addresses
/// scale by four on the host, so native records with 64-bit pointers fit where their console
/// forms stood; the SPU register window is one to one.
constexpr std::uint32_t sov_ps1_ram_bytes = 0x200000;
constexpr std::uint32_t sov_ps1_scratchpad_bytes = 0x400;
constexpr std::uint32_t sov_ps1_spu_base = 0x1F801C00;
constexpr std::uint32_t sov_ps1_scratchpad_base = 0x1F800000;

extern std::uint8_t* const sov_native_spu_registers;  ///< 512 bytes
extern std::uint8_t* const sov_native_scratchpad;     ///< 4,096 bytes
extern std::uint8_t* const sov_native_ram;            ///< 8 MiB

/// Host address of a console address, or nullptr outside RAM, scratchpad and SPU registers.
void* sov_native_fixed_address(std::uint32_t address);
/// Console address of a host address inside the three blocks, or 0.
std::uint32_t sov_native_fixed_ps1_address(const void* host);
/// Bytes from a host address inside the three blocks to the end of the block that holds it, or 0.
std::size_t sov_native_fixed_bytes_left(const void* host);
/// The memory is static: always 0.
int sov_native_map_ps1_ram(void);
