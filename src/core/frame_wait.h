#pragma once

/// The vertical-blank count (`VSync`(-1)).
int sov_time_frames(void);
/// The game's wait for the next frame: `VSync`(mode); ends the host step unless mode is the
/// non-blocking query (1) or the result is negative.
int sov_time_wait(int mode);
/// As `sov_time_wait`, but a mode-2 wait becomes a mode-0 wait while a legacy replay profile runs.
int sov_time_wait_menu(int mode);
