// Placeholder of the DMA controller until it is built: the control register alone.
#include "ruze/dma.h"

namespace {
std::uint32_t g_dma_dpcr = 0;
}

std::uint32_t Ruze_DmaReadControl(void) { return g_dma_dpcr; }
void Ruze_DmaWriteControl(std::uint32_t value) { g_dma_dpcr = value; }
