#pragma once
// The frame loop of the screens that run on the field's two render buffers until the player
// leaves (golem workshop, encyclopedia): 16-entry ordering tables drawn from entry 15, one frame
// per two vertical blanks.
#include <cstdint>

struct RenderContext;

/// Clear rectangles, display and drawing environments and frame parities of the two buffers.
void screen_loop_prepare(RenderContext* buffers);

struct ScreenLoop {
    const char* label;                      ///< the packets' name in the debug view
    void (*begin_frame)(void);              ///< before the frame's packets, or none
    void (*update)(RenderContext* frame);   ///< the frame's logic and packets
    const std::int32_t* exit_requested;     ///< the loop ends after the frame that sets it
};
/// Clears both tables, shows the first buffer and runs frames until the exit is requested.
void screen_loop_run(RenderContext* buffers, const ScreenLoop& loop);
