#pragma once
// The SDK layer's host services: clock, thread identity, locks, bells, worker threads and the
// process's own exit.
#include <cstdint>

struct RuzeOsLock;
struct RuzeOsBell;

/// Microseconds of the host's monotonic clock.
std::uint64_t Ruze_OsNowUs(void);
/// The calling thread's host identifier (never 0).
std::uint64_t Ruze_OsThreadSelf(void);
RuzeOsLock* Ruze_OsLockCreate(void);
void Ruze_OsLock(RuzeOsLock* lock);
void Ruze_OsUnlock(RuzeOsLock* lock);
/// A bell: a wake-up signal that many rings before one wait wake once.
RuzeOsBell* Ruze_OsBellCreate(void);
void Ruze_OsBellDestroy(RuzeOsBell* bell);
void Ruze_OsBellRing(RuzeOsBell* bell);
/// Waits for a ring: 0xFFFFFFFF without time-out, else at most the time-out raised to whole
/// milliseconds.
void Ruze_OsBellWait(RuzeOsBell* bell, std::uint32_t timeout_us);
/// Starts a detached, high-priority thread; 0, or -1 (logged) when it can't be made.
int Ruze_OsThreadStart(void (*function)(void), const char* name);
/// Sets what the host releases before the process ends through `Ruze_OsExit` (nullptr: nothing).
void Ruze_OsSetExitHook(void (*release)(void));
/// Ends the process with `code` through its exit handlers, after the host's release: a driver's
/// worker threads still busy (a GPU driver compiling shaders) would race the exit handlers and
/// static destructors that take their state away.
[[noreturn]] void Ruze_OsExit(int code);
