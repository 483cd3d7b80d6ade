#pragma once
// What other SDK units call of the CD library's emulation.
#include <cstdint>

/// Fills up to `count` stereo frames of CD audio (interleaved signed 16-bit); returns how many.
int Ruze_CdPullSamples(std::int16_t* frames, int count);
