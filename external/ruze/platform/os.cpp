/*
 * Wraps SDL's clock, mutexes, semaphores and threads in plain functions, and ends the process
 * through a release hook that runs at most once. A bell is a semaphore used as a flag: ringing
 * sets it and a wait clears it.
 */
#include "ruze/os.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <cstdlib>

#include "ruze/log.h"

struct RuzeOsLock {
    SDL_Mutex* mutex;
};

struct RuzeOsBell {
    SDL_Semaphore* semaphore;
};

std::uint64_t Ruze_OsNowUs(void) { return SDL_GetTicksNS() / 1000; }

std::uint64_t Ruze_OsThreadSelf(void) { return static_cast<std::uint64_t>(SDL_GetCurrentThreadID()); }

RuzeOsLock* Ruze_OsLockCreate(void) {
    SDL_Mutex* mutex = SDL_CreateMutex();
    return mutex ? new RuzeOsLock{mutex} : nullptr;
}

void Ruze_OsLock(RuzeOsLock* lock) { SDL_LockMutex(lock->mutex); }

void Ruze_OsUnlock(RuzeOsLock* lock) { SDL_UnlockMutex(lock->mutex); }

RuzeOsBell* Ruze_OsBellCreate(void) {
    SDL_Semaphore* semaphore = SDL_CreateSemaphore(0);
    return semaphore ? new RuzeOsBell{semaphore} : nullptr;
}

void Ruze_OsBellDestroy(RuzeOsBell* bell) {
    if (!bell) return;
    SDL_DestroySemaphore(bell->semaphore);
    delete bell;
}

// The semaphore starts at 0, so a ring that comes before the wait is kept and that wait returns at
// once.
void Ruze_OsBellRing(RuzeOsBell* bell) {
    // Only an unrung bell is signalled, so many rings before one wait wake it once.
    if (SDL_GetSemaphoreValue(bell->semaphore) == 0) SDL_SignalSemaphore(bell->semaphore);
}

void Ruze_OsBellWait(RuzeOsBell* bell, std::uint32_t timeout_us) {
    if (timeout_us == 0xFFFFFFFFu) {
        SDL_WaitSemaphore(bell->semaphore);
        return;
    }
    // Rounds up, so 1 us waits 1 ms instead of merely polling, and 1500 us waits 2 ms. The 64-bit
    // sum keeps the added 999 from wrapping for timeouts near the limit.
    const Sint32 ms = static_cast<Sint32>((static_cast<std::uint64_t>(timeout_us) + 999) / 1000);
    SDL_WaitSemaphoreTimeout(bell->semaphore, ms);
}

namespace {

struct ThreadStart {
    void (*function)(void);
};

int thread_main(void* data) {
    auto* start = static_cast<ThreadStart*>(data);
    void (*function)(void) = start->function;
    delete start;
    SDL_SetCurrentThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    function();
    return 0;
}

}  // namespace

// The new thread frees the start record, so it is deleted here only when no thread was created.
// The thread is detached and cannot be joined.
int Ruze_OsThreadStart(void (*function)(void), const char* name) {
    auto* start = new ThreadStart{function};
    SDL_Thread* thread = SDL_CreateThread(thread_main, name, start);
    if (!thread) {
        delete start;
        RUZE_LOG(RUZE_LOG_WARN, "cannot start thread %s: %s", name, SDL_GetError());
        return -1;
    }
    SDL_DetachThread(thread);
    return 0;
}

namespace {

std::atomic<void (*)(void)> s_exit_release{nullptr};

}  // namespace

void Ruze_OsSetExitHook(void (*release)(void)) { s_exit_release.store(release); }

void Ruze_OsExit(int code) {
    // Taken, not read: a stop inside the release ends the process without running it again.
    if (void (*release)(void) = s_exit_release.exchange(nullptr)) release();
    std::exit(code);
}
