#pragma once
// The SPU register block and audio-output calls that the CD and DMA units make.
#include <cstdint>

/// Writes a 16-bit SPU register at byte offset `offset`.
void Ruze_SpuWrite(std::uint32_t offset, std::uint16_t value);
/// Reads a 16-bit SPU register at byte offset `offset`.
std::uint16_t Ruze_SpuRead(std::uint32_t offset);
/// Opens the audio output: 0 on success (also when already open), -1 on failure.
int Ruze_AudioInit(void);
/// Takes the audio lock (no effect before the output exists).
void Ruze_AudioLock(void);
/// Releases the audio lock.
void Ruze_AudioUnlock(void);
