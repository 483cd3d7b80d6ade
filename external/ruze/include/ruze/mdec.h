#pragma once
// The MDEC emulation's side of DMA channels 0 and 1.
#include <cstdint>

#include "ruze/types.h"

/// Takes `words` command or macroblock words at `address`: 0 accepted, -1 not now.
int Ruze_MdecDmaIn(u_long address, std::uint32_t words);
/// Delivers `words` decoded pixel words to `address`: 0 delivered, -1 no output ready.
int Ruze_MdecDmaOut(u_long address, std::uint32_t words);
