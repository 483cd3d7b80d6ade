#pragma once
// The SDK's sound library (SDK names), over the emulated SPU.
#include "ruze/types.h"

using SpuIRQCallbackProc = void (*)(void);
using SpuTransferCallbackProc = void (*)(void);

struct SpuVolume {
    short left;
    short right;
};

struct SpuVoiceAttr {
    sdk_ulong32 voice;
    sdk_ulong32 mask;
    SpuVolume volume;
    SpuVolume volmode;
    SpuVolume volumex;
    unsigned short pitch;
    unsigned short note;
    unsigned short sample_note;
    short envx;
    sdk_ulong32 addr;
    sdk_ulong32 loop_addr;
    sdk_long a_mode;
    sdk_long s_mode;
    sdk_long r_mode;
    unsigned short ar;
    unsigned short dr;
    unsigned short sr;
    unsigned short rr;
    unsigned short sl;
    unsigned short adsr1;
    unsigned short adsr2;
};

struct SpuReverbAttr {
    sdk_ulong32 mask;
    sdk_long mode;
    SpuVolume depth;
    sdk_long delay;
    sdk_long feedback;
};

/// One entry of the sound-RAM block list: `addr` bits 0 to 27 the start in bytes, bit 30 the entry
/// that ends the list, bit 31 a free entry; `size` in bytes.
struct tagSpuMalloc {
    sdk_ulong32 addr;
    sdk_ulong32 size;
};
using SPU_MALLOC = tagSpuMalloc;
static_assert(sizeof(SPU_MALLOC) == 8, "a block-list entry is 8 bytes, as on the console");

constexpr sdk_long SPU_OFF = 0;
constexpr sdk_long SPU_ON = 1;
constexpr sdk_long SPU_TRANSFER_BY_DMA = 0;
constexpr sdk_long SPU_TRANSFER_BY_IO = 1;

/// Cold start of the library and the SPU.
void SpuInit(void);
/// Opens the transfer-end event when the library is not started yet.
void SpuStart(void);
/// Stops the library: closes the transfer-end event and empties the callbacks.
void SpuQuit(void);
/// 1 for word-by-word transfers (mode 1), else 0 (direct copies).
sdk_long SpuSetTransferMode(sdk_long mode);
/// Sets the transfer start address (raised to a multiple of 8); 0 when below 0x1010 or above 0x7FFF8.
u_long SpuSetTransferStartAddr(u_long address);
/// Copies bytes into sound RAM at the transfer start address; the size moved (at most 0x7EFF0).
u_long SpuWrite(unsigned char* bytes, u_long size);
/// Copies bytes out of sound RAM at the transfer start address; the size moved (at most 0x7EFF0).
u_long SpuRead(unsigned char* bytes, u_long size);
/// Starts a sound-RAM block list of `count` entries in `list`; `count`, or 0 when not positive.
sdk_long SpuInitMalloc(sdk_long count, char* list);
/// Turns reverb on (1) or off (0); returns the reverb flag.
sdk_long SpuSetReverb(sdk_long on_off);
/// Clears the reverb work area of a mode 0 to 9; 0, or -1 when refused.
sdk_long SpuClearReverbWorkArea(sdk_long mode);
/// Sets the noise clock (limited to 0 to 63) and returns it.
sdk_long SpuSetNoiseClock(sdk_long clock);
/// Sets the SPU interrupt function; returns the previous one.
SpuIRQCallbackProc SpuSetIRQCallback(SpuIRQCallbackProc function);
/// Does nothing: voice attributes are not read back.
void SpuNGetVoiceAttr(int voice, SpuVoiceAttr* attributes);
