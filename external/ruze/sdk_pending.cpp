// SDK calls whose units are not built yet. Each reports once that it is missing and does the
// least the game can carry on with.
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "libetc.h"
#include "libgpu.h"
#include "libgte.h"
#include "ruze/vsync.h"

namespace {
void not_built(const char* name) {
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> hold(lock);
    if (reported.insert(name).second) std::fprintf(stderr, "[ruze] %s is not built yet\n", name);
}
int s_blanks = 0;
}  // namespace

int VSync(int mode) {
    not_built("VSync");
    if (mode < 0) return s_blanks;
    if (mode == 1) return 0;
    return ++s_blanks;
}
int ResetCallback(void) {
    not_built("ResetCallback");
    return 0;
}
int SetGraphDebug(int) { return 0; }
void InitGeom(void) { not_built("the geometry library"); }
bool Ruze_LegacyVSyncReplayProfileActive(void) { return false; }
