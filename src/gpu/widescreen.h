#pragma once

/// The widescreen margin in pixels on each side: 53 while the wide frame is active, else 0.
int sov_native_widescreen_margin(void);
/// Ends the wide frame when it is active.
void sov_native_widescreen_reset(void);
/// The widescreen option.
int sov_native_widescreen_enabled(void);
/// Starts a frame that is wide when `wide` is non-zero and the screen allows it; the margin.
int sov_native_widescreen_begin_frame(int wide);
