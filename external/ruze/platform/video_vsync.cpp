// VSync on the video clock: present the frame, pace to the target rate without catching up lost
// time, then wait until the clock has produced a fresh blank and deliver it. Also the flags the
// application event watch shares with the game's thread, and the clock's fatal path.
#include <cstdio>

#include "ruze/log.h"
#include "ruze/os.h"
#include "ruze/pads.h"
#include "ruze/vsync.h"
#include "video_clock_state.h"

namespace {

constexpr std::uint64_t kMenuPollNs = 1000000;  // the background wait polls every millisecond

// These flags are atomic because other threads may set them; the game's thread acts on them at its
// next VSync.
std::atomic<int> s_quit_requested{0};
std::atomic<int> s_in_background{0};
std::atomic<int> s_timing_reset{0};
const RuzeVideoHost* s_host = nullptr;
const RuzeVideoTimeSource* s_time = nullptr;
RuzePresentHook s_present_hook = nullptr;

std::uint64_t sdl_now() { return SDL_GetTicksNS(); }
void sdl_sleep(std::uint64_t ns) { SDL_DelayPrecise(ns); }
const RuzeVideoTimeSource kSdlTime = {sdl_now, sdl_sleep};

// The source is looked up at each call, so clearing it goes back to SDL's clock.
const RuzeVideoTimeSource& T() { return s_time ? *s_time : kSdlTime; }

void present() {
    if (s_host && s_host->present) s_host->present();
    if (s_present_hook) s_present_hook();
}

void configure_vsync() {
    if (s_host && s_host->configure_vsync) s_host->configure_vsync();
}

bool host_started() { return s_host && s_host->started && s_host->started(); }

void sleep_until(std::uint64_t target) {
    const std::uint64_t now = Ruze_VideoNowNs();
    if (target > now) Ruze_VideoSleepNs(target - now);
}

std::uint64_t frame_time_ns() {
    // Rounds to the nearest nanosecond: 16683.35001668335 us become 16683350 ns.
    return static_cast<std::uint64_t>(g_video_clock.target_frame_time_us * 1000.0 + 0.5);
}

// Waits out the time in the background; false when quit was asked meanwhile.
bool wait_foreground() {
    // Events are pumped here because the game's loop is held up meanwhile. Quit is looked at only
    // in the background; in the foreground this returns true even if quit was asked.
    while (s_in_background.load()) {
        Ruze_VideoPumpEvents();
        if (s_quit_requested.load()) return false;
        Ruze_VideoSleepNs(kMenuPollNs);
    }
    return true;
}

std::uint32_t lines_since_wait(std::uint64_t hcount, bool legacy) {
    if (legacy) return 0;
    // The difference wraps at 16 bits, so 66000 elapsed lines are reported as 464.
    return static_cast<std::uint32_t>((hcount - g_video_clock.video_last_hcount) & 0xFFFF);
}

// The frame limiter: one target frame after the last deadline, or no wait at all when the frame
// already took more than two target periods (the game never runs frames back to back).
void pace() {
    RuzeVideoClockState& s = g_video_clock;
    const std::uint64_t t = frame_time_ns();
    // With driver VSync only the first half of the frame is slept, and the mode is not consulted.
    if (s.use_driver_vsync) {
        sleep_until(s.last_frame_time + t / 2);
    } else if (s.vsync_mode != RUZE_VSYNC_LIMITLESS) {
        s.frame_deadline += t;
        const std::uint64_t now = Ruze_VideoNowNs();
        // Lateness of up to one frame is kept in the deadline. With 16.68 ms frames from deadline
        // 0, arriving at 30 ms gives no sleep and a next deadline of 33.37 ms; arriving at 40 ms
        // moves the deadline to 40 ms and drops the lost time.
        if (s.frame_deadline + t < now) {
            s.frame_deadline = now;
        } else {
            sleep_until(s.frame_deadline);
        }
    }
    const std::uint64_t now = Ruze_VideoNowNs();
    s.stats.last_frame_time_us = static_cast<double>(now - s.last_frame_time) / 1000.0;
    // A finish time older than the last frame means that none was marked for this one, so the draw
    // time is 0.
    s.stats.last_draw_time_us =
        s.finish_time >= s.last_frame_time ? static_cast<double>(s.finish_time - s.last_frame_time) / 1000.0 : 0.0;
    s.stats.target_frame_time_us = s.target_frame_time_us;
    ++s.stats.total_frames;
    s.stats.using_driver_vsync = s.use_driver_vsync ? 1 : 0;
    s.last_frame_time = now;
}

// Returns the lines elapsed since the previous wait, measured before this one begins, or -1 when
// quit was asked.
int vsync_wait(bool legacy) {
    RuzeVideoClockState& s = g_video_clock;
    const int result = static_cast<int>(lines_since_wait(s.clock.hcount, legacy));
    if (!wait_foreground()) return -1;
    // Taken before presenting and pacing, so a blank that falls during either already counts as
    // fresh and the loop below is skipped.
    const std::uint64_t entry = s.clock.count;
    present();
    Ruze_VideoPumpEvents();
    pace();
    if (!s.clock.virtual_clock) {
        if (Cadence_Sync(true) != 0) Ruze_VideoClockFailure();
        while (s.clock.count == entry) {
            if (s_quit_requested.load()) return -1;
            if (!wait_foreground()) return -1;
            std::uint64_t before = 0, after = 0;
            const bool ok_before = Cadence_ActiveTime(&before);
            // The extra microsecond puts the wake-up just past the edge, so the following sync
            // finds it.
            Ruze_VideoSleepNs(Cadence_NextEdgeNs() + 1000);
            const bool ok_after = Cadence_ActiveTime(&after);
            const int synced = Cadence_Sync(true);
            // The application may have gone to the background while this thread slept: its time
            // is waited out above, not taken for a clock that stopped.
            if (ok_before && ok_after && synced == 0 && after <= before && Ruze_VideoInBackground()) continue;
            // After that sleep, active time must have advanced and a new blank must have been
            // delivered; anything else would leave this loop spinning, so it is fatal.
            if (!ok_before || !ok_after || after <= before || synced != 0 || s.clock.count == entry) {
                RUZE_LOG(RUZE_LOG_ERROR, "video clock failed to advance a fresh blank");
                Ruze_VideoMarkFailed();
                Ruze_VideoClockFailure();
            }
        }
    } else if (Cadence_VirtualBlank(true) != 0) {
        Ruze_VideoClockFailure();
    }
    // Set after the delivery, so the next result counts from the end of this wait. Queries and
    // waits cut short by quit leave it alone.
    s.video_last_hcount = s.clock.hcount;
    return result;
}

int vsync_owned(int mode, bool legacy) {
    RuzeVideoClockState& s = g_video_clock;
    // Inside a blank callback the queries are answered from the current delivery. A wait could
    // never end there, because the blank it needs comes from the loop that is running the
    // callback.
    if (s.delivering) {
        if (mode < 0) return static_cast<int>(s.clock.count);
        if (mode > 0) return static_cast<int>(lines_since_wait(s.callback_hcount, legacy));
        RUZE_LOG(RUZE_LOG_ERROR, "blocking video VSync from a VBlank callback");
        return -1;
    }
    // The exchange takes a request once. Restarting the timing keeps the gap before it from
    // counting as a late frame.
    if (s_timing_reset.exchange(0) != 0) {
        Ruze_VideoRestartFrameTiming();
        configure_vsync();
    }
    // Blanks that elapsed since the last call are delivered here for every mode, marked as not
    // presented.
    if (Cadence_Sync(false) != 0) Ruze_VideoClockFailure();
    if (mode < 0) {
        const auto count = static_cast<std::uint32_t>(s.clock.count);
        // The hook can only veto: a negative answer fails the query, any other leaves the real
        // count.
        if (s.count_hook && s.count_hook(count) < 0) return -1;
        return static_cast<int>(count);
    }
    if (mode > 0) return static_cast<int>(lines_since_wait(s.clock.hcount, legacy));
    return vsync_wait(legacy);
}

}  // namespace

// A negative mode returns the blank count, a positive one the lines since the last wait, and 0
// waits for a blank. The replay ownership taken here is given back at the end, or by the abort in
// Ruze_VideoClockFailure, which ends the process.
int Ruze_VideoVSync(int mode) {
    const bool legacy = Ruze_VSyncReplayOwnerBegin() != 0;
    if (Ruze_VideoClockFailed()) Ruze_VideoClockFailure();
    const int result = vsync_owned(mode, legacy);
    Ruze_VSyncReplayOwnerEnd();
    return result;
}

void Ruze_VideoClockFailure(void) {
    // A clock that stops during a requested quit is a normal end with code 0; otherwise the code
    // is 3.
    if (s_quit_requested.load()) {
        std::fputs("[sov-native] The video clock stopped while quitting; quitting.\n", stderr);
        Ruze_OsExit(0);
    }
    // Comes first, so the failure hook runs with no delivery marked as in progress.
    Ruze_VideoAbortVBlankDelivery();
    static const char kText[] = "native video clock failed";
    std::fprintf(stderr, "[sov-native] %s\n", kText);
    if (g_video_clock.failure_hook) g_video_clock.failure_hook(kText);
    Ruze_OsExit(3);
}

int Ruze_VideoSetVsyncMode(int mode) {
    if (mode < 0 || mode > RUZE_VSYNC_LIMITLESS) return -1;
    g_video_clock.vsync_mode = mode;
    if (host_started()) configure_vsync();
    return 0;
}

int Ruze_VideoGetVsyncMode(void) { return g_video_clock.vsync_mode; }

int Ruze_VideoStats(RuzeVideoStats* stats) {
    if (stats == nullptr || !host_started()) return -1;
    *stats = g_video_clock.stats;
    return 0;
}

// The pointer is kept, not the contents, so the host must outlive its use. Its callbacks may be
// null.
void Ruze_VideoSetHost(const RuzeVideoHost* host) { s_host = host; }

void Ruze_VideoPumpEvents(void) {
    if (s_host && s_host->pump_events) {
        s_host->pump_events();
    } else {
        Ruze_PadsPumpGamepadEvents();
    }
}

// A source needs both functions and must not run backwards, since the clock treats that as a
// failure.
void Ruze_VideoSetTimeSource(const RuzeVideoTimeSource* source) { s_time = source; }
std::uint64_t Ruze_VideoNowNs(void) { return T().now_ns(); }
void Ruze_VideoSleepNs(std::uint64_t ns) { T().sleep_ns(ns); }

bool Ruze_QuitRequested(void) { return s_quit_requested.load() != 0; }
void Ruze_VideoRequestQuit(void) { s_quit_requested.store(1); }
void Ruze_VideoSetBackground(bool in_background) { s_in_background.store(in_background ? 1 : 0); }
bool Ruze_VideoInBackground(void) { return s_in_background.load() != 0; }
void Ruze_VideoRequestTimingReset(void) { s_timing_reset.store(1); }
void Ruze_VideoClearFlags(void) {
    s_quit_requested.store(0);
    s_in_background.store(0);
    s_timing_reset.store(0);
}

// Changes the pacing at once, but the blank clock reads this rate only when it is first
// configured. The rate must be above zero because it is a divisor.
void Ruze_VideoSetTargetRate(double fps) {
    RuzeVideoClockState& s = g_video_clock;
    s.target_frame_rate = fps;
    s.target_frame_time_us = 1000000.0 / fps;
    s.frame_deadline = Ruze_VideoNowNs();
}

double Ruze_VideoTargetRate(void) { return g_video_clock.target_frame_rate; }

void Ruze_VideoRestartFrameTiming(void) {
    RuzeVideoClockState& s = g_video_clock;
    const std::uint64_t now = Ruze_VideoNowNs();
    s.last_frame_time = now;
    s.frame_deadline = now;
    s.finish_time = now;
}

void Ruze_VideoMarkFinishTime(void) { g_video_clock.finish_time = Ruze_VideoNowNs(); }
void Ruze_VideoSetDriverVsync(bool on) { g_video_clock.use_driver_vsync = on; }

const RuzeVideoHost* Ruze_VideoHost(void) { return s_host; }
void Ruze_VideoSetPresentHook(RuzePresentHook hook) { s_present_hook = hook; }

// Hooks, pauses and the target rate live in the record and return to their defaults. The host,
// time source and present hook are kept apart and survive.
void Ruze_VideoClockReset(void) {
    g_video_clock = RuzeVideoClockState{};
    g_video_failed.store(0);
    Ruze_VideoClearFlags();
    Ruze_VSyncClockReset();
}
