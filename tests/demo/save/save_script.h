#pragma once
// The scripted player of the continue run: one table of steps, each pressing buttons once the
// game shows what the step expects, so the run does not depend on how long loading takes.
#include <cstdint>

namespace save_script {

/// Pad buttons as the console's digital pad reports them (set bits are held here; the pad sends
/// them inverted).
enum Button : std::uint16_t {
    BUTTON_UP = 0x0010,
    BUTTON_RIGHT = 0x0020,
    BUTTON_DOWN = 0x0040,
    BUTTON_LEFT = 0x0080,
    BUTTON_TRIANGLE = 0x1000,
    BUTTON_CIRCLE = 0x2000,
    BUTTON_CROSS = 0x4000,
    BUTTON_SQUARE = 0x8000,
    /// Cross on the NTSC-U disc, Circle on the Japanese one; cancel is the other of the two.
    BUTTON_CONFIRM = 0xFFFF,
    BUTTON_CANCEL = 0xFFFE,
};

struct Step {
    const char* stage;      ///< what the step does, as the run's log names it
    bool (*ready)(void);    ///< the game shows what the step expects
    bool (*skip)(void);     ///< null, or true when the step is not needed (checked once it is ready)
    std::uint16_t buttons;  ///< held together
    int hold;               ///< pad reads they are held for
};

/// The whole run: from the opening movie through Continue into the field, a new save on card 1 in
/// the save screen, back to the title and through Continue again with that save.
const Step* run_steps(int* count);

/// The pad hook: runs the table, one step after the other; `on_step` (may be null) hears each
/// stage as its press starts.
void start(const Step* steps, int count, void (*on_step)(const char* stage));
/// Stages pressed so far.
int steps_done(void);

}  // namespace save_script
