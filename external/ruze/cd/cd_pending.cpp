// The CD library is not built yet: no disc, no audio.
#include "libcd.h"
#include "ruze/cd.h"
#include "ruze/pending.h"

int CdMix(CdlATV*) {
    Ruze_NotBuilt("the CD library");
    return 1;
}

int Ruze_CdPullSamples(std::int16_t*, int) { return 0; }
