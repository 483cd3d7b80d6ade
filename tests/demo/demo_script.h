#pragma once
// The scripted player of the demo play-through: one table of steps, each holding or tapping its
// buttons until the game reaches what the step waits for. A recorded session of this player is
// what the play-through test replays.
#include <cstdint>

namespace demo_play {

/// Pad buttons as one word of the digital pad's two button bytes (set = pressed).
enum Button : std::uint16_t {
    k_select = 1u << 0,
    k_start = 1u << 3,
    k_up = 1u << 4,
    k_right = 1u << 5,
    k_down = 1u << 6,
    k_left = 1u << 7,
    k_triangle = 1u << 12,
    k_circle = 1u << 13,
    k_cross = 1u << 14,
    k_square = 1u << 15,
};

struct Step {
    const char* name;
    /// Buttons sent while the step runs.
    std::uint16_t buttons;
    /// Tapped (pressed and released in turn) rather than held.
    bool tap;
    /// The step is over: the game reached what it waits for (checked at each pad read).
    bool (*over)(void);
    /// Pad reads after which the step counts as stuck and the player gives up (0: no limit).
    int limit;
    /// The picture presented next once the step is over is kept under this name (none: null).
    const char* snapshot = nullptr;
};

/// Installs the scripted player as the pad script; `steps` holds `count` steps. After the last
/// step, or when a step is stuck, the player asks the program to quit, as closing the window does.
void start_script(const Step* steps, int count);
/// The step the player is on (its name), or "finished".
const char* current_step(void);
/// The buttons of `step` at its `read`-th pad read (from 1).
std::uint16_t buttons_for(const Step& step, int read);

}  // namespace demo_play
