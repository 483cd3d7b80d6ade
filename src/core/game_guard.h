#pragma once
// A guarded run: the field and the world map run their entry on a context of their own, so that a
// stop, a quit or a failure at any depth inside can leave it by switching back to the runner
// instead of unwinding across the frames in between (whose memory is dropped with the context).
struct SovFiber;

struct SovGuardedRun {
    SovFiber* runner = nullptr;
    SovFiber* run = nullptr;
    bool replaced_game = false;
    int reason = 0;
    void (*body)(void* arg) = nullptr;
    void* arg = nullptr;
};

/// Runs body(arg) inside the guard; 0 when body returned, else the reason given to the leave.
int sov_guarded_run(SovGuardedRun* guard, void (*body)(void* arg), void* arg);
/// True while the caller runs inside the guard's own context (so that it may leave).
bool sov_guarded_run_inside(const SovGuardedRun* guard);
/// Leaves the run with a non-zero reason; returns only when the caller is not inside the run.
void sov_guarded_run_leave(SovGuardedRun* guard, int reason);
