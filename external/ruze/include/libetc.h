#pragma once
// Vertical blank and callbacks (SDK names).
#include "ruze/types.h"

using RuzeCallback = void (*)(void);

/// Waits for the vertical blank: mode 0 waits for the next blank, n > 1 for n blanks since the last
/// wait, 1 returns the horizontal count without waiting and a negative mode returns the blank count.
int VSync(int mode);
/// Resets the interrupt callbacks.
int ResetCallback(void);
/// Binds a function to the root counter last configured; returns the previous one.
RuzeCallback InterruptCallback(int line, RuzeCallback function);
/// Sets the completion function of DMA channel 0 to 6; returns the previous one.
RuzeCallback DMACallback(int channel, RuzeCallback function);
/// Whether the pad interrupt acknowledges the card interrupt as well.
void ChangeClearPAD(int value);
/// Non-zero when the pads were initialised in the mode that shares the card's interrupt.
int ReadInitPadFlag(void);

using RuzeVSyncCallback = void (*)(void);
/// Stores the VSync callback of a slot (0 to 7); returns the previous one (none above 7).
RuzeVSyncCallback VSyncCallbacks(int slot, RuzeVSyncCallback callback);
/// Stores slot 4's VSync callback; returns the previous one.
RuzeVSyncCallback VSyncCallback(RuzeVSyncCallback callback);
/// The video mode: 0 NTSC (the start value), 1 PAL.
int GetVideoMode(void);
/// Replaces the video mode; returns the previous one.
int SetVideoMode(int mode);
/// Sets the interrupt mask (11 lines); returns the previous one.
sdk_long SetIntrMask(sdk_long mask);
sdk_long GetIntrMask(void);
/// 1 when called from a callback while the kernel services pending work.
int CheckCallback(void);
/// Stops, restarts or resets the interrupt callbacks; 1 when they acted.
int StopCallback(void);
int RestartCallback(void);
