// VSync and what every vertical blank delivers: the VSync hook, the pad frames, then the kernel's
// vertical-blank line. The video clock decides when blanks happen; a legacy timing profile, used
// only to replay old session recordings on the audio's virtual clock, delivers them from VSync.
#include "libetc.h"
#include "ruze/audio_output.h"
#include "ruze/kernel.h"
#include "ruze/pads.h"
#include "ruze/vblank.h"
#include "ruze/video_clock.h"
#include "ruze/vsync.h"

namespace {

// The active profile changes only in apply_requested_profile, which runs while no owner holds it;
// the requested one may differ until then. The two sdk_last values are the baseline from which
// blocking waits and line counts are measured.
struct VSyncState {
    RuzeVSyncCb hook = nullptr;
    int replay_profile_requested = 0;
    int replay_profile_active = 0;
    int replay_owner_depth = 0;
    std::uint32_t sdk_last_blocking_vblank = 0;
    std::uint32_t sdk_last_blocking_hcount = 0;
    int video_mode = 0;
};

VSyncState s_vsync;

void check_clock() {
    if (Ruze_VideoClockFailed()) Ruze_VideoClockFailure();
}

// Switches to the requested profile, starting its count from the clock's present timing.
void apply_requested_profile() {
    // With nothing to switch, the baseline must stay as it is, or each VSync would restart its own
    // measurement.
    if (s_vsync.replay_profile_requested == s_vsync.replay_profile_active) return;
    std::uint32_t count = 0, hcount = 0;
    Ruze_VideoGetRawTiming(&count, &hcount);
    check_clock();
    s_vsync.sdk_last_blocking_vblank = count;
    s_vsync.sdk_last_blocking_hcount = hcount;
    s_vsync.replay_profile_active = s_vsync.replay_profile_requested;
}

void remember_blocking_return() {
    std::uint32_t count = 0, hcount = 0;
    Ruze_VideoGetRawTiming(&count, &hcount);
    check_clock();
    s_vsync.sdk_last_blocking_vblank = count;
    s_vsync.sdk_last_blocking_hcount = hcount;
}

std::uint32_t blank_count() {
    const int count = Ruze_VideoVSync(-1);
    check_clock();
    return static_cast<std::uint32_t>(count);
}

int wait_blank() {
    const int r = Ruze_VideoVSync(0);
    check_clock();
    return r;
}

int vsync_normal(int mode) {
    if (mode < 0) return static_cast<int>(blank_count());
    const std::uint32_t hcount = Ruze_VideoGetHCount();
    check_clock();
    // The mask lets the 16-bit difference survive a wrap: from 65,530 to 4 gives 10 lines. It is
    // taken on entry, so the returned value leaves out the time this call spends waiting.
    const int lines = static_cast<int>((hcount - s_vsync.sdk_last_blocking_hcount) & 0xFFFFu);
    if (mode == 1) return lines;
    if (mode >= 2) {
        const std::uint32_t target = s_vsync.sdk_last_blocking_vblank + static_cast<std::uint32_t>(mode);
        // Stops one blank short, because the wait below supplies the last one. After a return at
        // blank 100, mode 2 aims at 102 and loops until 101. The signed difference works across
        // counter wrap, and a target already passed skips the loop but still waits once.
        while (static_cast<std::int32_t>(blank_count() - (target - 1)) < 0)
            if (wait_blank() < 0) return -1;
    }
    if (wait_blank() < 0) return -1;
    // Reached only after a successful wait; a failed one returns -1 and keeps the old baseline.
    remember_blocking_return();
    return lines;
}

int vsync_legacy(int mode) {
    if (mode < 0) return static_cast<int>(blank_count());
    if (mode == 1) return 0;
    if (wait_blank() < 0) return -1;
    Ruze_PadsNewBlank();
    if (s_vsync.hook) s_vsync.hook();
    Ruze_PadsDeliverBuffers();
    // The clock is waited on once whatever the mode: mode 3 gives one pad frame and one hook call,
    // but three kernel blanks.
    for (int i = 0; i < (mode > 1 ? mode : 1); ++i) Ruze_KernelVBlank();
    return 0;
}

}  // namespace

int Ruze_VSyncReplayOwnerBegin(void) {
    // Only the outermost owner may switch profiles, so nested calls see the one already in force.
    if (s_vsync.replay_owner_depth == 0) apply_requested_profile();
    ++s_vsync.replay_owner_depth;
    return s_vsync.replay_profile_active;
}

void Ruze_VSyncReplayOwnerEnd(void) {
    // An End without a matching Begin, for instance after an abort, must not take the depth below
    // zero.
    if (s_vsync.replay_owner_depth > 0) --s_vsync.replay_owner_depth;
    if (s_vsync.replay_owner_depth == 0) apply_requested_profile();
}

// Drops every level at once without applying a waiting request; the next Begin or profile query
// does that.
void Ruze_VSyncReplayOwnerAbort(void) { s_vsync.replay_owner_depth = 0; }

int VSync(int mode) {
    // VSync owns the profile while it runs, so a change requested from the hook takes effect on
    // return and not halfway through.
    const bool legacy = Ruze_VSyncReplayOwnerBegin() != 0;
    const int result = legacy ? vsync_legacy(mode) : vsync_normal(mode);
    Ruze_VSyncReplayOwnerEnd();
    return result;
}

void Ruze_DeliverVBlank(void) {
    Ruze_PadsNewBlank();
    if (s_vsync.hook) s_vsync.hook();
    Ruze_PadsDeliverBuffers();
    Ruze_KernelVBlank();
}

RuzeVSyncCb Ruze_SetVSyncCb(RuzeVSyncCb hook) {
    const RuzeVSyncCb previous = s_vsync.hook;
    s_vsync.hook = hook;
    return previous;
}

int Ruze_SetLegacyVSyncReplayProfile(int on) {
    // Only switching on needs the virtual clock. An accepted request returns 0 even when an owner
    // delays it.
    if (on && !Ruze_AudioIsVirtualClock()) return -1;
    s_vsync.replay_profile_requested = on ? 1 : 0;
    if (s_vsync.replay_owner_depth == 0) apply_requested_profile();
    return 0;
}

bool Ruze_LegacyVSyncReplayProfileActive(void) {
    if (s_vsync.replay_owner_depth == 0) apply_requested_profile();
    return s_vsync.replay_profile_active != 0;
}

int GetVideoMode(void) { return s_vsync.video_mode; }

int SetVideoMode(int mode) {
    const int previous = s_vsync.video_mode;
    s_vsync.video_mode = mode;
    return previous;
}

void Ruze_VSyncReset(void) { s_vsync = VSyncState{}; }

void Ruze_VSyncClockReset(void) {
    // A reset clock counts from zero again; a blocking VSync waits relative to its last return.
    s_vsync.sdk_last_blocking_vblank = 0;
    s_vsync.sdk_last_blocking_hcount = 0;
    s_vsync.replay_owner_depth = 0;
}
