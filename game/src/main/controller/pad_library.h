#pragma once
// The PlayStation pad-library calls that the game's pad layer makes, natively.
#include <cstdint>

#include "main/controller/controller_types.h"

void sov_native_PadInitDirect(std::uint8_t* port1_buffer, std::uint8_t* port2_buffer);
void sov_native_PadStartCom(void);
void sov_native_PadStopCom(void);
/// 1 when a new sample was copied into the receive buffers since the last call, else 0.
int sov_native_PadChkVsync(void);
/// The pad state of port 0x00 or 0x10: 0 none, 1 changed, 2 pad, 4/5 configuring, 6 pad with actuators.
int sov_native_PadGetState(int port);
int sov_native_PadInfoMode(int port, int term, int offset);
int sov_native_PadInfoAct(int port, int actuator, int term);
int sov_native_PadSetActAlign(int port, const std::uint8_t* alignment);
int sov_native_PadSetMainMode(int port, int mode, int lock);
void sov_native_PadSetAct(int port, const std::uint8_t* data, int length);
/// Stores the game's VSync callback; returns the previous one.
ControllerVSyncCallback sov_native_VSyncCallback(ControllerVSyncCallback callback);
/// Forgets the library's state (tests).
void sov_native_pad_library_reset(void);
