#pragma once
// Vertical blank and callbacks (SDK names).

/// Waits for the vertical blank: mode 0 waits for the next blank, n > 1 for n blanks since the last
/// wait, 1 returns the horizontal count without waiting and a negative mode returns the blank count.
int VSync(int mode);
/// Resets the interrupt callbacks.
int ResetCallback(void);
/// Binds `function` to DMA channel 0 to 6; returns the previous one (nullptr for other channels).
void (*DMACallback(int channel, void (*function)(void)))(void);
/// Binds `function` to interrupt line 0 to 255; returns the previous one.
void (*InterruptCallback(int line, void (*function)(void)))(void);
/// Whether the pad interrupt acknowledges the card interrupt as well.
void ChangeClearPAD(int value);
/// Non-zero when the pads were initialised in the mode that shares the card's interrupt.
int ReadInitPadFlag(void);
