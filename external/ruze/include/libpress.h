#pragma once
// The image-decompression library (SDK names) over the MDEC emulation. Buffers are the console's
// 32-bit words: a command word followed by its data.
#include "libetc.h"
#include "ruze/types.h"

/// The decoder's environment: both quantisation tables and the IDCT scale table.
struct DECDCTENV {
    unsigned char iq_y[64];
    unsigned char iq_c[64];
    short dct[64];
};

/// The set-quantisation command with the default luma and chroma tables.
extern sdk_ulong32 mdec_iq[33];
/// The set-scale command with the 8 x 8 DCT basis table.
extern sdk_ulong32 mdec_coef[33];

/// Mode 0 also resets the kernel callbacks and reloads the default tables; mode 1 only resets.
void DecDCTReset(int mode);
/// Fills `env` from the default tables; returns it.
DECDCTENV* DecDCTGetEnv(DECDCTENV* env);
/// Makes `env`'s quantisation tables the default ones and sends both tables; returns `env`.
DECDCTENV* DecDCTPutEnv(DECDCTENV* env);
/// The word count in a run-length buffer's header.
int DecDCTBufSize(sdk_ulong32* bs);
/// Sends a decode command buffer; mode bit 0 asks for 24-bit output, bit 1 for bit 15 set.
void DecDCTin(sdk_ulong32* buf, int mode);
/// Receives `size` words of decoded pixels into `buf`.
void DecDCTout(sdk_ulong32* buf, int size);
/// Mode 0 waits until the input is used up (0, or -1 after a time-out); other modes return the busy bit.
int DecDCTinSync(int mode);
/// Mode 0 waits for the output transfer (0, or -1 after a time-out); other modes return status bit 24.
int DecDCToutSync(int mode);
/// Sets the completion function of the input transfer; returns the previous one.
RuzeCallback DecDCTinCallback(RuzeCallback callback);
/// Sets the completion function of the output transfer; returns the previous one.
RuzeCallback DecDCToutCallback(RuzeCallback callback);

/// The library's reset: 0 and 1 as `DecDCTReset`; others print a complaint and do nothing.
void MDEC_reset(int mode);
/// Waits until the MDEC is idle, then sends the command word and `size` data words after it.
void MDEC_in(sdk_ulong32* buf, int size);
/// Waits for the previous output transfer, then starts one of `size` words into `buf`.
void MDEC_out(sdk_ulong32* buf, int size);
/// The polling forms of `DecDCTinSync(0)` and `DecDCToutSync(0)`.
int MDEC_in_sync(void);
int MDEC_out_sync(void);
/// The status register.
sdk_ulong32 MDEC_status(void);
/// Prints the MDEC and DMA state under `name`, then resets the MDEC; returns 0.
int timeout(const char* name);
