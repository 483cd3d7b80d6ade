// Placeholder of the CD library's audio input until the CD library is built: no disc, no audio.
#include "ruze/cd.h"

int Ruze_CdPullSamples(std::int16_t*, int) { return 0; }
