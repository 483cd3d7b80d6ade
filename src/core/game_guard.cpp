// Guarded runs on a fiber of their own inside the game's context.
#include "core/game_guard.h"

#include <cstdio>

#include "core/game_context.h"

namespace {

void guarded_body(void* arg) {
    auto* guard = static_cast<SovGuardedRun*>(arg);
    guard->body(guard->arg);
    guard->reason = 0;
    sov_fiber_leave(guard->run, guard->runner);
}

}  // namespace

int sov_guarded_run(SovGuardedRun* guard, void (*body)(void* arg), void* arg) {
    guard->runner = sov_fiber_running();
    guard->body = body;
    guard->arg = arg;
    guard->reason = 0;
    guard->run = sov_fiber_create(guarded_body, guard, sov_game_fiber_stack_bytes);
    if (!guard->run) {
        std::fprintf(stderr, "[sov-native] couldn't make the guarded run's context\n");
        return -1;
    }
    // The host's frame switches save and resume the game's position: during the run that is the
    // run's own context.
    guard->replaced_game = game_context_replace_game(guard->runner, guard->run);
    sov_fiber_switch(guard->runner, guard->run);
    if (guard->replaced_game) game_context_replace_game(guard->run, guard->runner);
    sov_fiber_destroy(guard->run);
    guard->run = nullptr;
    guard->replaced_game = false;
    return guard->reason;
}

bool sov_guarded_run_inside(const SovGuardedRun* guard) {
    return guard->run != nullptr && sov_fiber_running() == guard->run;
}

void sov_guarded_run_leave(SovGuardedRun* guard, int reason) {
    if (!sov_guarded_run_inside(guard)) return;
    guard->reason = reason;
    sov_fiber_leave(guard->run, guard->runner);
}
