#pragma once
// The scripted player of the demo play-through: one table of steps, each waiting for the game to
// show what it expects and then pressing its buttons, so the run does not depend on how long
// anything takes. A recorded session of this player is what the play-through test replays.
#include <cstdint>

#include "main/controller/controller_types.h"

namespace demo_play {

/// Buttons are the game's own bits (`ControllerButton`, as the digital pad sends them, set =
/// pressed), or one of these two.
enum ChosenButton : std::uint16_t {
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
    /// With `over`: when set, asked at the start of every press for the buttons to press (in place
    /// of `buttons`), so that a step can steer a cursor towards its goal.
    std::uint16_t (*press)(void) = nullptr;
    /// Without `over`: pad reads the buttons are held (at least as long as a player holds a press),
    /// followed by a player's release with nothing held.
    int hold = 0;
    /// The step presses its buttons until this holds.
    bool (*over)(void) = nullptr;
    /// Pad reads after which the step counts as stuck and the player gives up (0: no limit).
    int limit = 0;
    /// The picture presented next once the step is done is kept under this name (none: null).
    const char* snapshot = nullptr;
    /// A step that stands for a table of steps of its own, played in its place (`part_count`
    /// steps; its other fields are not used).
    const Step* part = nullptr;
    int part_count = 0;
    /// For a part: its steps keep no pictures.
    bool quiet = false;
};

/// A step that plays the `count` steps of `steps` in its place (without their pictures when `quiet`).
constexpr Step part_step(const char* name, const Step* steps, int count, bool quiet = false) {
    return Step{.name = name, .part = steps, .part_count = count, .quiet = quiet};
}

/// Installs the scripted player as the pad script; `steps` holds `count` steps (parts played in
/// their places) and `on_read` (may be null) runs at every pad read before the player acts. After the last step, or when a step is
/// stuck, the player asks the program to quit as closing the window does.
void start_script(const Step* steps, int count, void (*on_read)(void) = nullptr);
/// Makes the player stop at the step named `step` once it is ready: it says "demo: holding at step
/// "<name>"" on standard error and presses nothing from then on (the signal tests act there). On
/// the way it says "demo: step "<name>"" as each step begins.
void hold_at(const char* step);
/// The step the player is on (its name), or "finished".
const char* current_step(void);

/// Counts in `count` the pad reads in a row on which `holds`: true on the read after `reads` of
/// them, when the count starts again; a read on which it does not hold sets the count back to 0.
/// The steps' "look a while" and "wait a while" endings.
bool after_reads(int& count, bool holds, int reads);

}  // namespace demo_play
