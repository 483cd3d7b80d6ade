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
    {"opening movie", movie_seen, kStart, 2, 4, "movie"},
    {"title", title_waiting, 0, 0, 1, "title"},
    {nullptr, nullptr, 0, 0, 0, nullptr},
};

}  // namespace

const Step* play_through_steps(void) { return k_steps; }

}  // namespace demo_play
