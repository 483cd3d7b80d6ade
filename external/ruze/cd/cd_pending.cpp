#include "libcd.h"
#include "ruze/pending.h"

int CdMix(CdlATV*) {
    Ruze_NotBuilt("the CD library");
    return 1;
}
