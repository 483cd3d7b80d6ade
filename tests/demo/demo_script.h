#pragma once
// The scripted player of the demo play-through: one table of steps, each waiting for a moment of
// the game and then holding some buttons for a number of pad reads. A recorded session of this
// player is what the play-through test replays.
#include <cstdint>

namespace demo_play {

/// Digital pad buttons as the pad sends them (the bit of each button in the 16-bit word).
enum Button : std::uint16_t {
    kSelect = 1u << 0,
    kStart = 1u << 3,
    kUp = 1u << 4,
    kRight = 1u << 5,
    kDown = 1u << 6,
    kLeft = 1u << 7,
    kTriangle = 1u << 12,
    kCircle = 1u << 13,
    kCross = 1u << 14,
    kSquare = 1u << 15,
};

struct Step {
    const char* name;
    /// True once the game is where the step acts (checked at each pad read); nullptr: at once.
    bool (*ready)(void);
    std::uint16_t buttons;  ///< held while the step acts (0: nothing held)
    int hold_reads;         ///< pad reads the buttons are held
    int rest_reads;         ///< pad reads with nothing held before the next step is looked at
    /// When set, the picture presented when the step becomes ready is kept under this name.
    const char* snapshot;
};

/// Installs the scripted player as the pad script; `steps` ends with a step whose name is
/// nullptr. After the last step the player asks the program to quit, as closing the window does.
void start_script(const Step* steps);
/// The step the player is on (its name), or "finished".
const char* current_step(void);

}  // namespace demo_play
