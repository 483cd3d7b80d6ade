#pragma once
// The SPU registers that the CD and DMA units read and write.
#include <cstdint>

/// Writes a 16-bit SPU register at byte offset `offset`.
void Ruze_SpuWrite(std::uint32_t offset, std::uint16_t value);
/// Reads a 16-bit SPU register at byte offset `offset`.
std::uint16_t Ruze_SpuRead(std::uint32_t offset);
