#pragma once
// The emulated DMA controller: the control register and the two MDEC channels.
#include <cstdint>

#include "ruze/types.h"

/// One channel's registers: MADR (host address), BCR (size in bits 0-15, count in 16-31), CHCR.
struct RuzeDmaChannel {
    u_long address;
    std::uint32_t block;
    std::uint32_t control;
};

/// The whole DMA unit; tests reset it with `Ruze_DmaResetState`.
struct RuzeDmaState {
    std::uint32_t dpcr;           ///< DPCR: bit 3 channel 0, bit 7 channel 1, bits 16-19 channel 4
    RuzeDmaChannel mdec_dma[2];   ///< 0 MDEC in, 1 MDEC out
    bool mdec_servicing;          ///< set while transfers run, so nested writes do not restart them
};

/// The unit's state.
extern RuzeDmaState g_ruze_dma;
/// The control register as the SPU library reaches it.
extern std::uint32_t* const dma_dpcr;

/// Reads the control register.
std::uint32_t Ruze_DmaReadControl(void);
/// Writes the control register.
void Ruze_DmaWriteControl(std::uint32_t value);
/// Reads register 0 (address), 1 (block) or 2 (control) of a channel; 0 for channels above 1.
u_long Ruze_DmaRead(int channel, int reg);
/// Writes a channel register; a control write of channel 0 or 1 runs the pending MDEC transfers.
void Ruze_DmaWrite(int channel, int reg, u_long value);
/// Returns every register to 0 (tests).
void Ruze_DmaResetState(void);
