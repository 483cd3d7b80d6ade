#pragma once
// The emulated DMA controller's control register (DPCR).
#include <cstdint>

/// The DMA control register.
std::uint32_t Ruze_DmaReadControl(void);
/// Replaces the DMA control register.
void Ruze_DmaWriteControl(std::uint32_t value);
