#pragma once
// One frame of the world map's loop.
#include <cstdint>

/// Builds and draws one frame; the loop's result (0 or 2) when the visit ends, else -1.
std::int32_t wmap_run_frame(void);
struct WmapFrame;

/// Makes the frame the count selects current (even counts build frame 1) with its packet buffer
/// and counter empty and its ordering table cleared, then counts the frame.
WmapFrame& wmap_begin_frame(void);
/// Reads pad 1 into the frame's held and repeat words, or clears them while input is blocked.
void wmap_read_controller(void);
