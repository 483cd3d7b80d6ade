#pragma once
// The video clock's state, shared by the clock and the VSync pacing on top of it.
#include <SDL3/SDL.h>

#include <atomic>
#include <cstdint>

#include "ruze/video_clock.h"

/// One run of blank edges with the same timing.
struct SovVSyncSpan {
    unsigned __int128 first_edge;  // active ns × numerator
    std::uint64_t period;          // rate denominator × 10^9
    std::uint64_t remaining;
    std::uint64_t first_hcount;
    std::uint32_t numerator;
    std::uint32_t lines;
};

constexpr int kSovVSyncHistory = 16;

struct SovVSyncClock {
    SovVSyncSpan history[kSovVSyncHistory];
    std::uint32_t history_head, history_size;
    std::uint64_t count;
    std::uint64_t queued;
    std::uint64_t elapsed_ns;
    std::uint64_t stamp_ns;
    std::uint64_t phase;
    std::uint64_t virtual_carry;
    std::uint64_t virtual_step_ns;
    std::uint64_t hcount;
    std::uint64_t hphase;
    std::uint32_t virtual_lines;
    std::uint32_t rate_num, rate_den;
    std::uint32_t lines;
    int initialized, virtual_clock, paused;
};

struct SovVSyncLifecycle {
    std::uint64_t paused_ns;
    std::uint64_t pause_start_ns;
    int paused;
    int reasons;  // RuzeVideoPause bits
    bool failed;  // time ran backwards or overflowed while accounting a pause
};

/// Everything the clock and its pacing keep; one record so that tests can reset it.
struct RuzeVideoClockState {
    SovVSyncClock clock;
    SovVSyncLifecycle lifecycle;
    bool delivering;
    bool presented;
    std::uint64_t callback_hcount;
    std::uint64_t video_last_hcount;
    RuzeVBlankHook vblank_hook;
    RuzeElapsedReplayHook replay_hook;
    RuzeCountHook count_hook;
    RuzeHCountHook hcount_hook;
    RuzeClockFailureHook failure_hook;
    // Pacing, in nanoseconds of the host's monotonic time.
    int vsync_mode;
    bool use_driver_vsync;
    double target_frame_rate = 59.94;
    double target_frame_time_us = 16683.35001668335;
    std::uint64_t last_frame_time;
    std::uint64_t frame_deadline;
    std::uint64_t finish_time;
    RuzeVideoStats stats;
};

extern RuzeVideoClockState g_video_clock;
extern std::atomic<int> g_video_failed;
extern SDL_SpinLock g_video_lifecycle_lock;

/// Active time now (monotonic minus paused); false when time ran backwards.
bool Cadence_ActiveTime(std::uint64_t* out);
/// Observes the clock up to the active time and delivers what elapsed; 0, or -1 on failure.
int Cadence_Sync(bool presented);
/// Queues one virtual blank of exactly one period and delivers it; 0, or -1 on failure.
int Cadence_VirtualBlank(bool presented);
/// Nanoseconds of active time until the next real edge.
std::uint64_t Cadence_NextEdgeNs(void);
