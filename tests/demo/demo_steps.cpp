#include "demo/demo_steps.h"

#include "main/game_state.h"
#include "overlays/title_frames.h"

namespace demo_play {

namespace {

// The title menu has faded in and waits for the player.
bool title_waiting(void) { return g_game_state == GAME_STATE_TITLE && sov_native_title_test_frames() >= 40; }

const Step k_steps[] = {
    // The opening movie plays to its end; the title menu then waits.
    {.name = "opening", .ready = title_waiting, .snapshot = "title"},
};

}  // namespace

const Step* play_through_steps(void) { return k_steps; }
int play_through_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

}  // namespace demo_play
