// The handler only stores the signal and raises the window's quit flag (both lock-free atomics, so
// async-signal-safe); the event pump and every wait on the quit flag act on it from the game's loop.
#include "core/quit_signals.h"

#include <SDL3/SDL.h>
#include <signal.h>

#include <atomic>

#include "ruze/video_clock.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> s_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void on_quit_signal(int signal) {
    s_signal.store(signal, std::memory_order_relaxed);
    Ruze_VideoRequestQuit();
}

}  // namespace

void sov_native_quit_signals_install(void) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    // Reads and waits that a signal interrupts go on; the loop sees the flag at its next check.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

int sov_native_quit_signal(void) { return s_signal.load(std::memory_order_relaxed); }
