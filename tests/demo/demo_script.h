#pragma once
// The scripted player of the demo play-through: one table of steps, each waiting for the game to
// show what it expects and then pressing its buttons, so the run does not depend on how long
// anything takes. A recorded session of this player is what the play-through test replays.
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
    /// Cross on the NTSC-U disc and Circle on the Japanese one; cancel is the other of the two.
    k_confirm = 0xFFFF,
    k_cancel = 0xFFFE,
};

struct Step {
    const char* name;
    /// The step waits until this holds (null: it starts at once).
    bool (*ready)(void) = nullptr;
    /// Checked once the step is ready: true when the step is not needed.
    bool (*skip)(void) = nullptr;
    /// Buttons pressed together.
    std::uint16_t buttons = 0;
    /// Tapped (pressed and released in turn) rather than held.
    bool tap = false;
    /// Without `over`: pad reads the buttons are held, followed by as many reads with nothing held.
    int hold = 0;
    /// The step presses its buttons until this holds.
    bool (*over)(void) = nullptr;
    /// Pad reads after which the step counts as stuck and the player gives up (0: no limit).
    int limit = 0;
    /// The picture presented next once the step is done is kept under this name (none: null).
    const char* snapshot = nullptr;
};

/// Installs the scripted player as the pad script; `steps` holds `count` steps. After the last
/// step, or when a step is stuck, the player asks the program to quit, as closing the window does.
void start_script(const Step* steps, int count);
/// The step the player is on (its name), or "finished".
const char* current_step(void);

}  // namespace demo_play
