// Video clock services that are not built yet: hooks are kept so that callers can install and
// remove them.
#include <cstdio>
#include <cstdlib>

#include "ruze/pending.h"
#include "ruze/vblank.h"
#include "ruze/video_clock.h"
#include "ruze/vsync.h"

namespace {
RuzeVBlankHook s_vblank = nullptr;
RuzeElapsedReplayHook s_elapsed = nullptr;
RuzeCountHook s_count = nullptr;
RuzeHCountHook s_hcount = nullptr;
}  // namespace

void Ruze_VideoSetVBlankHook(RuzeVBlankHook hook) { s_vblank = hook; }
void Ruze_VideoSetElapsedReplayHook(RuzeElapsedReplayHook hook) { s_elapsed = hook; }
void Ruze_VideoSetCountHook(RuzeCountHook hook) { s_count = hook; }
void Ruze_VideoSetHCountHook(RuzeHCountHook hook) { s_hcount = hook; }
bool Ruze_VideoVBlankWasPresented(void) { return true; }
bool Ruze_QuitRequested(void) { return false; }

// Until the video clock exists, every wait delivers exactly one blank at once, 263 lines apart.
namespace {
std::uint32_t s_blanks = 0;
std::uint32_t s_lines = 0;
}  // namespace

int Ruze_VideoVSync(int mode) {
    Ruze_NotBuilt("the video clock");
    if (mode < 0) return static_cast<int>(s_blanks);
    if (mode > 0) return 0;
    s_lines += 263;
    if (!Ruze_LegacyVSyncReplayProfileActive()) Ruze_DeliverVBlank();
    ++s_blanks;
    return 263;
}
std::uint32_t Ruze_VideoGetHCount(void) { return s_lines; }
std::uint32_t Ruze_VideoGetRawTiming(std::uint32_t* count, std::uint32_t* hcount) {
    if (count) *count = s_blanks;
    if (hcount) *hcount = s_lines;
    return s_lines;
}
bool Ruze_VideoClockFailed(void) { return false; }
void Ruze_VideoClockFailure(void) {
    std::fprintf(stderr, "[sov-native] The video clock failed.\n");
    std::exit(1);
}
