// The game runs on its own fiber; every wait for the vertical blank inside the game ends the
// host's current step by switching back to the host.
#include "core/game_loop.h"

#include <cstdio>

#include "core/game_context.h"
#include "gpu/draw_labels.h"
#include "ruze/os.h"

namespace {

struct GameLoopState {
    int (*step)(void) = nullptr;
    bool started = false;
    bool inside = false;
    bool finished = false;
    int result = 0;
};

GameLoopState s_loop;

void game_fiber_body(void) {
    for (;;) {
        const int status = s_loop.step();
        if (status != 0) {
            s_loop.result = status;
            s_loop.finished = true;
            s_loop.inside = false;
            game_context_leave_to_host();
        }
    }
}

}  // namespace

int sov_native_game_loop_step(int (*step)(void)) {
    if (s_loop.finished) return s_loop.result;
    if (!s_loop.started) {
        s_loop.step = step;
        if (game_context_create(game_fiber_body, sov_game_fiber_stack_bytes) != 0) return -1;
        s_loop.started = true;
    }
    s_loop.inside = true;
    game_context_to_game();
    return s_loop.finished ? s_loop.result : 0;
}

void sov_native_frame_done(void) {
    sov_native_draw_labels_next_frame();
    if (s_loop.inside) {
        s_loop.inside = false;
        game_context_to_host();
        s_loop.inside = true;
    }
}

void sov_native_game_loop_finish(int status) {
    if (s_loop.inside) {
        s_loop.result = status;
        s_loop.finished = true;
        s_loop.inside = false;
        game_context_leave_to_host();
        // The host never switches back to a finished game.
    }
    std::fprintf(stderr, "[sov-native] the game stopped (%d) outside its coroutine\n", status);
    std::fflush(stderr);
    Ruze_OsExit(3);
}

bool sov_native_game_loop_inside(void) { return s_loop.inside; }

void sov_native_game_loop_reset(void) {
    if (s_loop.inside) return;
    if (s_loop.started) game_context_destroy();
    s_loop = GameLoopState{};
}
