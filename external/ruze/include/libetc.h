#pragma once
// Vertical blank and callbacks (SDK names).

/// Waits for the vertical blank: mode 0 waits for the next blank, n > 1 for n blanks since the last
/// wait, 1 returns the horizontal count without waiting and a negative mode returns the blank count.
int VSync(int mode);
/// Resets the interrupt callbacks.
int ResetCallback(void);
