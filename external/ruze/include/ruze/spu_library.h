#pragma once
// Internals of the SDK's sound library: its state record and the routines the SDK names with a
// leading underscore.
#include <cstdint>

#include "libspu.h"

/// The library's state, one record.
struct SpuLibrary {
    sdk_ulong32 _spu_tsa;
    sdk_long _spu_transMode;
    sdk_long _spu_trans_mode;
    sdk_long _spu_addrMode;
    sdk_long _spu_mem_mode;
    sdk_long _spu_mem_mode_plus;
    sdk_long _spu_mem_mode_unit;
    sdk_long _spu_mem_mode_unitM;
    sdk_long _spu_inTransfer;
    SpuTransferCallbackProc _spu_transferCallback;
    SpuIRQCallbackProc _spu_IRQCallback;
    sdk_long _spu_EVdma;
    sdk_long _spu_isCalled;
    sdk_long _spu_rev_flag;
    sdk_long _spu_rev_reserve_wa;
    sdk_long _spu_rev_offsetaddr;
    SpuReverbAttr _spu_rev_attr;
    unsigned short _spu_voice_centerNote[24];
    unsigned short _spu_RQ[10];
    sdk_long _spu_keystat;
    sdk_long _spu_RQvoice;
    sdk_long _spu_RQmask;
    sdk_long _spu_env;
    SPU_MALLOC* _spu_memList;
    sdk_long _spu_AllocBlockNum;
    sdk_long _spu_AllocLastNum;
};

/// Work-area start per reverb mode 0 to 9, in 8-byte units.
extern const unsigned short _spu_rev_startaddr[10];

/// The library's state record.
SpuLibrary& ruze_spu_library(void);
/// Returns the library to its state before the first start (for tests).
void Ruze_SpuLibraryClear(void);

/// Resets the SPU and the library: cold (0) or hot (non-zero).
void _SpuInit(int hot);
/// The register part of `_SpuInit`.
void _spu_init(int hot);
/// 1 when a byte address lies inside an allocated block.
sdk_long _SpuIsInAllocateArea(sdk_ulong32 address);
/// The same for an address in 8-byte units.
sdk_long _SpuIsInAllocateArea_(sdk_ulong32 address);
/// Sets the completion function of the SPU's DMA channel; returns the previous one.
SpuTransferCallbackProc _SpuDataCallback(SpuTransferCallbackProc function);
/// Ends a transfer: clears the transfer mode and signals its end (callback or the SPU event).
void _spu_FiDMA(void);
/// Writes bytes at the transfer start address (word by word or directly) and ends the transfer.
void _spu_Fw(const unsigned char* bytes, sdk_ulong32 size);
/// Reads bytes at the transfer start address and ends the transfer.
void _spu_Fr(unsigned char* bytes, sdk_ulong32 size);
/// Writes bytes through the transfer data port, 64 bytes at a time.
void _spu_FwriteByIO(const unsigned char* bytes, sdk_ulong32 size);
/// Writes register `index` (in 16-bit words), shifted right by 3 when `mode` is not 0.
void _spu_FsetRXX(int index, sdk_ulong32 value, int mode);
/// Raises an address to a multiple of 8; -2 returns it, -1 returns it / 8, else writes it / 8.
sdk_long _spu_FsetRXXa(int index, sdk_ulong32 address);
/// Does nothing.
void _spu_Fw1ts(void);
