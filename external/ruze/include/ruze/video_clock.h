#pragma once
#include <cstdint>

// Hooks of the video clock (one function each; nullptr removes it).

/// Called once per delivered vertical blank, before the blank's count advances.
using RuzeVBlankHook = void (*)(void);
/// Asked during a replay: > 0 for one more virtual blank, 0 for none, < 0 on error.
using RuzeElapsedReplayHook = int (*)(void);
/// Receives the live blank count on each `VSync(-1)`; 0, or -1 to fail the query.
using RuzeCountHook = int (*)(std::uint32_t live_count);
/// May replace the line count that `Ruze_VideoGetHCount` returns.
using RuzeHCountHook = std::uint32_t (*)(std::uint32_t live_lines);

void Ruze_VideoSetVBlankHook(RuzeVBlankHook hook);
void Ruze_VideoSetElapsedReplayHook(RuzeElapsedReplayHook hook);
void Ruze_VideoSetCountHook(RuzeCountHook hook);
void Ruze_VideoSetHCountHook(RuzeHCountHook hook);
/// True while the blank being delivered is the one whose frame was presented.
bool Ruze_VideoVBlankWasPresented(void);
/// True once the window has asked to quit.
bool Ruze_QuitRequested(void);

/// The library's VSync on the video clock: mode < 0 the blank count, mode > 0 the lines since the
/// last VSync(0), mode 0 presents, paces and waits for the next blank (-1 when it can't wait).
int Ruze_VideoVSync(int mode);
/// The line count (inside a blank's delivery, the count belonging to that blank).
std::uint32_t Ruze_VideoGetHCount(void);
/// The blank count and line count; returns the line count.
std::uint32_t Ruze_VideoGetRawTiming(std::uint32_t* count, std::uint32_t* hcount);
/// True once the video clock has failed.
bool Ruze_VideoClockFailed(void);
/// The clock's fatal path: does not return.
[[noreturn]] void Ruze_VideoClockFailure(void);
