// A program that stops through one of the program's own exits with the window and GPU device up,
// right after two frames were drawn and presented and a setting was changed, for the exit tests.
// A session is recorded when SOV_RECORD asks for it.
// Usage: exit_stop_child field|loop|clock|quitting|matrix PREFERENCES
#include <SDL3/SDL.h>
#include <sys/resource.h>

#include <cstring>

#include "core/game_loop.h"
#include "core/game_status.h"
#include "core/session.h"
#include "field/field_host.h"
#include "gpu/gpu_boundary.h"
#include "gpu/gpu_platform.h"
#include "gpu_scene.h"
#include "libgte.h"
#include "ruze/video_clock.h"
#include "settings/settings_menu.h"
#include "support/sdl_input.h"

namespace {

// Every frame draws the reference scene: the driver compiles its drawing of every kind while it
// runs the frames' work on its own threads, and may still be at it when the stop comes.
void draw_frames(int count) {
    for (int i = 0; i < count; ++i) {
        gpu_test::DrawScene();
        sov_native_gpu_present();
    }
}

// F5, the scaling hotkey, pumped as the game's loop does: a setting changed right before the stop.
bool press_scaling_hotkey() {
    SDL_Event key = sdl_test_key_down(SDL_SCANCODE_F5, g_platform.sdl3_window);
    if (!SDL_PushEvent(&key)) return false;
    PollEventsOnce();
    return true;
}

void overflow_matrix_normal() {
    MATRIX in{};
    in.m[1][0] = -0x8000;
    in.m[1][1] = -0x8000;
    MATRIX out{};
    MatrixNormal(&in, &out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    // A crash is what the tests look for: no core files.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    const char* stop = argv[1];
    sov_native_menu_enable(argv[2]);
    // A session is recorded when the environment asks for it, as the program's start-up does.
    if (sov_native_session_record_start(nullptr) != 0) return 12;
    if (sov_native_gpu_init() != 0) return 10;
    draw_frames(2);
    if (!press_scaling_hotkey()) return 11;
    if (!std::strcmp(stop, "field")) sov_native_field_fail("a test stop");
    if (!std::strcmp(stop, "loop")) sov_native_game_loop_finish(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
    if (!std::strcmp(stop, "clock")) Ruze_VideoClockFailure();
    if (!std::strcmp(stop, "quitting")) {
        Ruze_VideoRequestQuit();
        Ruze_VideoClockFailure();
    }
    if (!std::strcmp(stop, "matrix")) overflow_matrix_normal();
    return 65;
}
