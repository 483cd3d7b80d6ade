// The image-decompression library: the console's register and DMA sequences over the emulated MDEC
// and DMA channels 0 and 1. Waits poll a bounded number of times, as the library does.
#include "libpress.h"

#include <cstdio>
#include <cstring>

#include "ruze/dma.h"
#include "ruze/mdec.h"

namespace {

constexpr int kPollLimit = 0x100001;
constexpr std::uint32_t kStatusBusy = 1u << 29;
constexpr std::uint32_t kChcrBusy = 1u << 24;
// Both start words include kChcrBusy, the bit out_busy polls; they differ in bit 0, the direction,
// set for memory to device.
constexpr std::uint32_t kChcrMdecIn = 0x01000201;
constexpr std::uint32_t kChcrMdecOut = 0x01000200;
// The enable bits of DMA channels 0 and 1, which are ORed into the control register so that other
// channels keep their settings.
constexpr std::uint32_t kDpcrMdec = (1u << 3) | (1u << 7);

std::uint32_t bit(std::uint32_t word, int n) { return (word >> n) & 1u; }

bool mdec_busy(void) { return Ruze_MdecReadStatus() & kStatusBusy; }
bool out_busy(void) { return Ruze_DmaRead(1, 2) & kChcrBusy; }

// Polls `busy` until it clears; false after the library's limit.
bool poll(bool (*busy)(void)) {
    for (int i = 0; i < kPollLimit; ++i) {
        if (!busy()) return true;
    }
    return false;
}

// Blocks of 32 words; a remainder of fewer than 32 words is not sent.
void set_channel(int channel, const void* address, int size) {
    Ruze_DmaWrite(channel, 0, reinterpret_cast<u_long>(address));
    // Block count in the upper half, block size in the lower: 100 words become 3 blocks, written
    // as 0x00030020.
    Ruze_DmaWrite(channel, 1, static_cast<u_long>(static_cast<std::uint32_t>(size / 32) << 16 | 32));
}

}  // namespace

void DecDCTReset(int mode) {
    if (mode == 0) ResetCallback();
    MDEC_reset(mode);
}

void MDEC_reset(int mode) {
    if (mode != 0 && mode != 1) {
        std::printf("MDEC_rest:bad option(%d)\n", mode);
        return;
    }
    // The decoder is reset first, then both channels are stopped, and only then are its input and
    // output requests enabled again. The uploads below depend on that last step, since
    // Ruze_MdecDmaIn refuses a transfer without the input request.
    Ruze_MdecWrite(4, 0x80000000u);
    Ruze_DmaWrite(0, 2, 0);
    Ruze_DmaWrite(1, 2, 0);
    Ruze_MdecWrite(4, 0x60000000u);
    // Mode 1 uploads nothing. That also keeps timeout, which resets with mode 1 and can be called
    // from MDEC_in, from recursing.
    if (mode == 0) {
        MDEC_in(mdec_iq, 32);
        MDEC_in(mdec_coef, 32);
    }
}

DECDCTENV* DecDCTGetEnv(DECDCTENV* env) {
    // Word 0 is the command, so the tables start at word 1: 64 luminance bytes, then 64
    // chrominance bytes.
    std::memcpy(env->iq_y, &mdec_iq[1], 64);
    std::memcpy(env->iq_c, reinterpret_cast<const unsigned char*>(&mdec_iq[1]) + 64, 64);
    std::memcpy(env->dct, &mdec_coef[1], sizeof env->dct);
    return env;
}

DECDCTENV* DecDCTPutEnv(DECDCTENV* env) {
    // Stored in the shared buffers as well as sent, so a later mode 0 reset uploads these tables
    // again and not the defaults.
    std::memcpy(&mdec_iq[1], env->iq_y, 64);
    std::memcpy(reinterpret_cast<unsigned char*>(&mdec_iq[1]) + 64, env->iq_c, 64);
    MDEC_in(mdec_iq, 32);
    MDEC_in(mdec_coef, 32);
    return env;
}

int DecDCTBufSize(sdk_ulong32* bs) { return static_cast<int>(bs[0] & 0xFFFF); }

void DecDCTin(sdk_ulong32* buf, int mode) {
    // Read before the next line overwrites the header with the command word; the caller's buffer
    // is changed in place.
    const int words = static_cast<int>(buf[0] & 0xFFFF);
    buf[0] = Ruze_MdecInCommand(buf[0], mode);
    MDEC_in(buf, words);
}

void DecDCTout(sdk_ulong32* buf, int size) { MDEC_out(buf, size); }

void MDEC_in(sdk_ulong32* buf, int size) {
    // A timeout does not abandon the transfer: it resets the decoder, and the sequence then goes
    // on.
    if (!poll(mdec_busy)) timeout("MDEC_in_sync");
    Ruze_DmaWriteControl(Ruze_DmaReadControl() | kDpcrMdec);
    set_channel(0, buf + 1, size);
    // Written before the channel starts, because Ruze_MdecDmaIn accepts data only for a pending
    // command. The command goes through the register, so the DMA address begins at the word after
    // it.
    Ruze_MdecWrite(0, buf[0]);
    Ruze_DmaWrite(0, 2, kChcrMdecIn);
}

void MDEC_out(sdk_ulong32* buf, int size) {
    if (!poll(out_busy)) timeout("MDEC_out_sync");
    Ruze_DmaWriteControl(Ruze_DmaReadControl() | kDpcrMdec);
    Ruze_DmaWrite(1, 2, 0);
    set_channel(1, buf, size);
    Ruze_DmaWrite(1, 2, kChcrMdecOut);
}

int DecDCTinSync(int mode) {
    if (mode != 0) return mdec_busy() ? 1 : 0;
    return MDEC_in_sync();
}

int DecDCToutSync(int mode) {
    // The non-waiting form looks at the decoder's status bit 24, whereas the waiting form polls
    // the busy bit of DMA channel 1.
    if (mode != 0) return static_cast<int>(bit(Ruze_MdecReadStatus(), 24));
    return MDEC_out_sync();
}

int MDEC_in_sync(void) {
    if (poll(mdec_busy)) return 0;
    timeout("MDEC_in_sync");
    return -1;
}

int MDEC_out_sync(void) {
    if (poll(out_busy)) return 0;
    timeout("MDEC_out_sync");
    return -1;
}

sdk_ulong32 MDEC_status(void) { return Ruze_MdecReadStatus(); }

RuzeCallback DecDCTinCallback(RuzeCallback callback) { return DMACallback(0, callback); }

RuzeCallback DecDCToutCallback(RuzeCallback callback) { return DMACallback(1, callback); }

int timeout(const char* name) {
    // All registers are captured before the reset at the end, which stops both channels and would
    // wipe the evidence.
    const std::uint32_t in = static_cast<std::uint32_t>(Ruze_DmaRead(0, 2));
    const std::uint32_t out = static_cast<std::uint32_t>(Ruze_DmaRead(1, 2));
    const std::uint32_t status = Ruze_MdecReadStatus();
    std::printf("%s timeout:\n", name);
    // The console's addresses are 32 bits; the low half of the host address stands for them.
    std::printf("\t DMA=(%d,%d), ADDR=(0x%08x->0x%08x)\n", bit(in, 24), bit(out, 24),
                static_cast<unsigned>(Ruze_DmaRead(0, 0)), static_cast<unsigned>(Ruze_DmaRead(1, 0)));
    // Status bit 31 means the output FIFO is empty, so it is flipped to print 1 when data is
    // present.
    std::printf("\t FIFO=(%d,%d),BUSY=%d,DREQ=(%d,%d),RGB24=%d,STP=%d\n", bit(status, 31) ^ 1u, bit(status, 30),
                bit(status, 29), bit(status, 28), bit(status, 27), bit(status, 25), bit(status, 23));
    MDEC_reset(1);
    return 0;
}
