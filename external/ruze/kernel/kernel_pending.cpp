#include "libetc.h"
#include "ruze/pending.h"
#include "ruze/vsync.h"

namespace {
int s_blanks = 0;
}

int VSync(int mode) {
    Ruze_NotBuilt("VSync");
    if (mode < 0) return s_blanks;
    if (mode == 1) return 0;
    return ++s_blanks;
}
int ResetCallback(void) {
    Ruze_NotBuilt("ResetCallback");
    return 0;
}
namespace {
bool s_legacy_profile = false;
}
bool Ruze_LegacyVSyncReplayProfileActive(void) { return s_legacy_profile; }
int Ruze_SetLegacyVSyncReplayProfile(int on) {
    s_legacy_profile = on != 0;
    return 0;
}
