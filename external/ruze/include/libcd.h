#pragma once
// The SDK's CD-ROM library over an emulated drive reading a cue-sheet disc image.
#include <cstdint>

#include "ruze/types.h"

/// A disc position: minute, second and sector in BCD, and a track number.
struct CdlLOC {
    std::uint8_t minute;
    std::uint8_t second;
    std::uint8_t sector;
    std::uint8_t track;
};

/// CD audio mix: val0 left to left, val1 left to right, val2 right to right, val3 right to left;
/// 128 is unity.
struct CdlATV {
    std::uint8_t val0;
    std::uint8_t val1;
    std::uint8_t val2;
    std::uint8_t val3;
};

using CdlCB = void (*)(std::uint8_t intr, std::uint8_t* result);

enum CdlCommand : std::uint8_t {
    CdlSync = 0,
    CdlNop = 1,
    CdlSetloc = 2,
    CdlPlay = 3,
    CdlForward = 4,
    CdlBackward = 5,
    CdlReadN = 6,
    CdlStandby = 7,
    CdlStop = 8,
    CdlPause = 9,
    CdlReset = 10,
    CdlMute = 11,
    CdlDemute = 12,
    CdlSetfilter = 13,
    CdlSetmode = 14,
    CdlGetparam = 15,
    CdlGetlocL = 16,
    CdlGetlocP = 17,
    CdlGetTN = 19,
    CdlGetTD = 20,
    CdlSeekL = 21,
    CdlSeekP = 22,
    CdlReadS = 27,
};

enum CdlIntr : std::uint8_t {
    CdlNoIntr = 0,
    CdlDataReady = 1,
    CdlComplete = 2,
    CdlAcknowledge = 3,
    CdlDataEnd = 4,
    CdlDiskError = 5,
};

enum CdlMode : std::uint8_t {
    CdlModeDA = 0x01,
    CdlModeAP = 0x02,
    CdlModeRept = 0x04,
    CdlModeSF = 0x08,
    CdlModeSize0 = 0x10,
    CdlModeSize1 = 0x20,
    CdlModeRT = 0x40,
    CdlModeSpeed = 0x80,
};

enum CdlStatusBits : std::uint8_t {
    CdlStatError = 0x01,
    CdlStatStandby = 0x02,
    CdlStatShellOpen = 0x10,
    CdlStatRead = 0x20,
};

/// Resets the drive; 1 when the reset succeeded.
int CdInit(void);
/// Mode 2: nothing; otherwise the drive reset, and for mode 1 also the CD volume set-up.
int CdReset(int mode);
/// Runs a command; 1 when it succeeded.
int CdControl(std::uint8_t com, const std::uint8_t* param, std::uint8_t* result);
/// Runs a command without a result buffer.
int CdControlF(std::uint8_t com, const std::uint8_t* param);
/// Runs a command and waits for it: 1 when it succeeded and completed.
int CdControlB(std::uint8_t com, const std::uint8_t* param, std::uint8_t* result);
/// The interrupt of the last command, with its result copied into `result`.
int CdSync(int mode, std::uint8_t* result);
/// 1 when a data sector is ready, 0 when nothing is being read, 5 on a read error.
int CdReady(int mode, std::uint8_t* result);
/// Copies `words` words of the waiting sector: its header on the first call, its data on the second.
int CdGetSector(void* buffer, int words);
/// Reads `count` sectors at the current position into `buffer`; sector size by mode bits 4-5.
int CdRead(int count, u_long* buffer, int mode);
/// Copies the last result; 0.
int CdReadSync(int mode, std::uint8_t* result);
/// Sets the CD audio mix matrix; 1.
int CdMix(const CdlATV* atv);
int CdStatus(void);
int CdMode(void);
int CdLastCom(void);
const CdlLOC* CdLastPos(void);
/// Installs the command-completion callback; returns the previous one.
CdlCB CdSyncCallback(CdlCB callback);
/// Installs the data-ready callback; returns the previous one.
CdlCB CdReadyCallback(CdlCB callback);
/// Binds `function` to the CD's DMA channel; returns the previous one.
void (*CdDataCallback(void (*function)(void)))(void);
/// Stores the debug level; returns the previous one.
int CdSetDebug(int level);
/// Name of a command ("?" for unnamed ones, "none" from 28 on).
const char* CdComstr(int com);
/// Name of an interrupt ("none" from 7 on).
const char* CdIntstr(int intr);
/// 16 shell open, 2 ready, 5 not ready.
int CdDiskReady(int mode);
/// 16 shell open, 2 for a CD-ROM with an ISO 9660 volume, 1 for another disc or a command error.
int CdGetDiskType(void);
/// Sector number of a position (minus the 150-sector lead-in).
int CdPosToInt(const CdlLOC* p);
/// Position of a sector number.
CdlLOC* CdIntToPos(int i, CdlLOC* p);

void CdFlush(void);
void ExecCd(void);
void StCdInterrupt(void);
int CdReading(void);
int CdDataSync(int mode);
int CdGetSector2(void* buffer, int words);
int CD_init(void);
void CD_initvol(void);
void CD_flush(void);
void CD_initintr(void);
void CD_getsector2(void* buffer, int words);
int CD_datasync(int mode);
