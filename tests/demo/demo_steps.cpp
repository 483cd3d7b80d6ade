#include "demo/demo_steps.h"

#include "main/game_state.h"
#include "movie/movie.h"
#include "overlays/title_frames.h"

namespace demo_play {

namespace {

// Three seconds (45 frames) of the opening movie have been shown.
bool movie_seen(void) { return g_game_state == GAME_STATE_INTRO_MOVIE && sov_native_movie_presented_frames() >= 45; }

// The title menu has faded in and waits for the player.
bool title_waiting(void) { return g_game_state == GAME_STATE_TITLE && sov_native_title_test_frames() >= 40; }

const Step k_steps[] = {
    // The opening movie plays for three seconds and is skipped with Start; the title menu then waits.
    {.name = "opening movie", .ready = movie_seen, .buttons = CONTROLLER_START, .hold = 2},
    {.name = "title", .ready = title_waiting, .snapshot = "title"},
};

}  // namespace

const Step* play_through_steps(void) { return k_steps; }
int play_through_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

}  // namespace demo_play
