// Video clock and audio clock services that are not built yet: hooks are kept so that callers
// can install and remove them.
#include "ruze/audio_output.h"
#include "ruze/video_clock.h"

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

std::uint64_t Ruze_AudioPulledFrames(void) { return 0; }
void Ruze_AudioSetVirtualBlankFrames(std::int32_t) {}
bool Ruze_AudioIsVirtualClock(void) { return false; }
int Ruze_AudioInit(void) { return 0; }
void Ruze_AudioLock(void) {}
void Ruze_AudioUnlock(void) {}
