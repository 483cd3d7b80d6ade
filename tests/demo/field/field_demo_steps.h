#pragma once
// The scripted player's steps through the demo disc's field, one table: each step holds or taps
// its buttons until its end condition holds on the running game, then the next step begins.
#include <cstddef>
#include <cstdint>
#include <string>

namespace field_demo {

/// Pad buttons as one word of the digital pad's two button bytes (set = pressed).
enum Button : std::uint16_t {
    k_start = 1u << 3,
    k_up = 1u << 4,
    k_right = 1u << 5,
    k_down = 1u << 6,
    k_left = 1u << 7,
    k_circle = 1u << 13,
    k_cross = 1u << 14,
};

struct Step {
    const char* name;
    /// Buttons sent while the step runs.
    std::uint16_t buttons;
    /// Tapped (pressed and released in turn) rather than held.
    bool tap;
    /// The step is over: the game reached what it waits for.
    bool (*over)(void);
    /// Pad reads after which the step counts as stuck (0: no limit).
    int limit;
    /// The screen is read back when the step is over, under this name (none: null).
    const char* snapshot = nullptr;
};

std::size_t step_count(void);
const Step& step(std::size_t index);
/// The buttons of `step` at its `read`-th pad read (from 1).
std::uint16_t buttons_for(const Step& step, int read);
/// The game state, the scene and the leader's whole-unit place, for the probe's log.
std::string describe_state(void);

}  // namespace field_demo
