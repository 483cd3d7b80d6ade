#pragma once
#include <cstdint>

/// Frames pulled from the SPU emulation since start-up.
std::uint64_t Ruze_AudioPulledFrames(void);
/// One-shot frame count for the next vertical blank of the virtual audio clock.
void Ruze_AudioSetVirtualBlankFrames(std::int32_t frames);
/// True when the audio output runs on the virtual clock.
bool Ruze_AudioIsVirtualClock(void);
/// Opens the audio output: 0 on success (also when already open), -1 on failure.
int Ruze_AudioInit(void);
/// Takes the audio lock (no effect before the output exists).
void Ruze_AudioLock(void);
/// Releases the audio lock.
void Ruze_AudioUnlock(void);
