#pragma once
// Pad entry points of the SDK (the console's BIOS pad calls and the pad library).
#include <cstdint>

int InitPAD(std::uint8_t* buffer_a, int length_a, std::uint8_t* buffer_b, int length_b);
int InitTAP(std::uint8_t* buffer_a, int length_a, std::uint8_t* buffer_b, int length_b);
int StartPAD(void);
int StartTAP(void);
int PAD_init(void);
/// Copies the port's 34-byte frame; 34, or 0 for a port above 1 or no destination.
int PAD_dr(int port, std::uint8_t* destination);
/// Starts the pad device layer (the mode is ignored).
void PadInit(int mode);
/// Both pads' buttons, 1 = pressed: port 0 in bits 0-15, port 1 in bits 16-31.
std::uint32_t PadRead(int id);
void PadStop(void);
void StopPAD(void);
void PadInitMtap(std::uint8_t* buffer_a, std::uint8_t* buffer_b);
void PadStartCom(void);
void ChangeClearPAD(int value);
int PadGetState(int port);
int PadSetActAlign(int port, const std::uint8_t* alignment);
int ReadInitPadFlag(void);
