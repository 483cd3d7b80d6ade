#pragma once
// Root counters clocked by audio output samples.

/// Advances root counters 2 and 3 by `samples` 44,100 Hz output samples (audio thread).
void Ruze_RcntAdd(int samples);
