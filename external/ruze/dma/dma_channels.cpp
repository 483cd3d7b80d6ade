/*
 * Holds the registers of the two MDEC DMA channels and runs a transfer inside the register write
 * that starts it. Writing a channel's control register enters a loop that offers each started and
 * enabled channel to the MDEC until a pass moves nothing. Address, block and the channel's enable
 * bit must therefore be set before control, since those writes are merely stored.
 */
#include "ruze/dma.h"
#include "ruze/kernel.h"
#include "ruze/log.h"
#include "ruze/mdec.h"
#include "ruze/sound_link.h"

namespace {
constexpr std::uint32_t kChcrStart = 0x01000000;
constexpr std::uint32_t kChcrCheckMask = 0x01000603;
constexpr std::uint32_t kChcrMdecIn = 0x01000201;   // started, sync mode 1, from memory
constexpr std::uint32_t kChcrMdecOut = 0x01000200;  // started, sync mode 1, to memory
constexpr std::uint32_t kDpcrChannel0 = 1u << 3;
constexpr std::uint32_t kDpcrChannel1 = 1u << 7;
constexpr std::uint32_t kSpuTransAddr = 422;

// Block size is in the low half and block count in the high half: 0x00020020 is 2 * 32 = 64 words.
// A zero in either half gives 0, which service_pass skips.
std::uint32_t transfer_words(const RuzeDmaChannel& ch) { return (ch.block >> 16) * (ch.block & 0xFFFF); }

void finish_transfer(int channel, std::uint32_t words) {
    RuzeDmaChannel& ch = g_ruze_dma.mdec_dma[channel];
    ch.address += 4ull * words;
    ch.block &= 0xFFFF;
    // The start bit is cleared before the kernel is told, so a channel started again during that
    // call keeps its new start bit.
    ch.control &= ~kChcrStart;
    Ruze_KernelDmaComplete(channel);
}

// One pass over both channels; true when either finished. An input transfer can make output ready,
// so the caller repeats until a pass moves nothing.
bool service_pass(void) {
    bool moved = false;
    RuzeDmaChannel& in = g_ruze_dma.mdec_dma[0];
    if ((in.control & kChcrCheckMask) == kChcrMdecIn && (g_ruze_dma.dpcr & kDpcrChannel0)) {
        std::uint32_t words = transfer_words(in);
        // A nonzero result leaves the registers alone, so the channel stays started and is tried
        // again on a later pass.
        if (words != 0 && Ruze_MdecDmaIn(in.address, words) == 0) {
            finish_transfer(0, words);
            moved = true;
        }
    }
    RuzeDmaChannel& out = g_ruze_dma.mdec_dma[1];
    if ((out.control & kChcrCheckMask) == kChcrMdecOut && (g_ruze_dma.dpcr & kDpcrChannel1)) {
        std::uint32_t words = transfer_words(out);
        if (words != 0 && Ruze_MdecDmaOut(out.address, words) == 0) {
            finish_transfer(1, words);
            moved = true;
        }
    }
    return moved;
}

void service_mdec(void) {
    // A control write made while a transfer is being completed lands here again and returns at
    // once. Nothing is lost: that transfer counts as movement, so the outer loop makes another
    // pass and sees the new registers.
    if (g_ruze_dma.mdec_servicing) return;
    g_ruze_dma.mdec_servicing = true;
    while (service_pass()) {
    }
    g_ruze_dma.mdec_servicing = false;
}
}  // namespace

RuzeDmaState g_ruze_dma = {};
std::uint32_t* const dma_dpcr = &g_ruze_dma.dpcr;

std::uint32_t Ruze_DmaReadControl(void) { return g_ruze_dma.dpcr; }

void Ruze_DmaWriteControl(std::uint32_t value) { g_ruze_dma.dpcr = value; }

u_long Ruze_DmaRead(int channel, int reg) {
    if (channel < 0 || channel > 1 || reg < 0 || reg > 2) return 0;
    const RuzeDmaChannel& ch = g_ruze_dma.mdec_dma[channel];
    if (reg == 0) return ch.address;
    return reg == 1 ? ch.block : ch.control;
}

void Ruze_DmaWrite(int channel, int reg, u_long value) {
    if (reg < 0 || reg > 2) {
        RUZE_LOG(RUZE_LOG_WARN, "offset %d invalid for DMA channel %d", reg, channel);
        return;
    }
    if (channel < 0 || channel > 6) {
        RUZE_LOG(RUZE_LOG_WARN, "DMA channel %d is invalid", channel);
        return;
    }
    if (channel == 4) {
        // SPU RAM transfers go through the SPU library directly; the channel only exists so that
        // the library's start-up sequence finds its registers.
        if (reg == 2) {
            (void)Ruze_SpuRead(kSpuTransAddr);
            RUZE_LOG(RUZE_LOG_WARN, "SyncMode %d is invalid for SPU", static_cast<int>((value >> 9) & 3));
        }
        return;
    }
    if (channel > 1) return;
    RuzeDmaChannel& ch = g_ruze_dma.mdec_dma[channel];
    if (reg == 0) {
        ch.address = value;
    } else if (reg == 1) {
        ch.block = static_cast<std::uint32_t>(value);
    } else {
        ch.control = static_cast<std::uint32_t>(value);
        service_mdec();
    }
}

void Ruze_DmaResetState(void) { g_ruze_dma = {}; }
