#pragma once
// Writes into sound RAM reach the whole mix's copy and both categories' copies.
#include <cstddef>
#include <cstdint>

#include "ruze/spu.h"

/// Copies bytes into all three copies of sound RAM, wrapping at 512 KiB.
void spu_ram_write_all(SpuEmulation& s, std::uint32_t address, const void* bytes, std::size_t size);
/// Writes one little-endian 16-bit word into all three copies.
void spu_ram_write16_all(SpuEmulation& s, std::uint32_t address, std::uint16_t word);
