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
