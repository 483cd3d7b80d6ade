#pragma once

/// The widescreen margin in pixels on each side: 53 while the wide frame is active, else 0.
int sov_native_widescreen_margin(void);
/// Ends the wide frame when it is active.
void sov_native_widescreen_reset(void);
