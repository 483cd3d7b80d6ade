#pragma once
// The video clock: vertical blanks counted at the console's exact rate (59.94 Hz as 60000/1001,
// 50 Hz as 50/1) from the host's monotonic time minus paused time, delivered on the game's thread,
// and the frame pacing of the library's VSync.
#include <cstdint>

// Hooks of the video clock (one function each; nullptr removes it).

/// Called once per delivered vertical blank, before the blank's count advances.
using RuzeVBlankHook = void (*)(void);
/// Asked during a replay: > 0 for one more virtual blank, 0 for none, < 0 on error.
using RuzeElapsedReplayHook = int (*)(void);
/// Receives the live blank count on each `VSync(-1)`; 0, or -1 to fail the query.
using RuzeCountHook = int (*)(std::uint32_t live_count);
/// May replace the line count that `Ruze_VideoGetHCount` returns.
using RuzeHCountHook = std::uint32_t (*)(std::uint32_t live_lines);
/// Receives the text of the clock's fatal failure.
using RuzeClockFailureHook = void (*)(const char* text);

void Ruze_VideoSetVBlankHook(RuzeVBlankHook hook);
void Ruze_VideoSetElapsedReplayHook(RuzeElapsedReplayHook hook);
void Ruze_VideoSetCountHook(RuzeCountHook hook);
void Ruze_VideoSetHCountHook(RuzeHCountHook hook);
void Ruze_VideoSetClockFailureHook(RuzeClockFailureHook hook);
/// True while the blank being delivered is the one whose frame was presented.
bool Ruze_VideoVBlankWasPresented(void);
/// True once the window has asked to quit.
bool Ruze_QuitRequested(void);

/// The library's VSync on the video clock: mode < 0 the blank count, mode > 0 the lines since the
/// last VSync(0), mode 0 presents, paces and waits for the next blank (-1 when it can't wait).
int Ruze_VideoVSync(int mode);
/// The line count (inside a blank's delivery, the count belonging to that blank).
std::uint32_t Ruze_VideoGetHCount(void);
/// The blank count and line count; returns the line count.
std::uint32_t Ruze_VideoGetRawTiming(std::uint32_t* count, std::uint32_t* hcount);
/// True once the video clock has failed.
bool Ruze_VideoClockFailed(void);
/// The clock's fatal path: does not return.
[[noreturn]] void Ruze_VideoClockFailure(void);
/// Leaves a blank's delivery that will not come back (a stop of the game from a callback).
void Ruze_VideoAbortVBlankDelivery(void);

enum RuzeVsyncMode { RUZE_VSYNC_AUTO = 0, RUZE_VSYNC_ON = 1, RUZE_VSYNC_OFF = 2, RUZE_VSYNC_LIMITLESS = 3 };
/// Above 3 gives -1; applied at once while the window runs.
int Ruze_VideoSetVsyncMode(int mode);
int Ruze_VideoGetVsyncMode(void);

struct RuzeVideoStats {
    double last_frame_time_us;
    double last_draw_time_us;
    double target_frame_time_us;
    std::uint64_t total_frames;
    int using_driver_vsync;
};
/// Copies the frame statistics; -1 for nullptr or before the window started.
int Ruze_VideoStats(RuzeVideoStats* stats);

/// What the clock needs of the window layer. Without one, frames are not presented and events
/// are not pumped.
struct RuzeVideoHost {
    /// Presents the displayed frame.
    void (*present)(void);
    /// Pumps the window's events (and runs the settings menu's pause).
    void (*pump_events)(void);
    /// Chooses how frames are paced (driver vertical sync or the frame limiter).
    void (*configure_vsync)(void);
    /// True once the window layer has started.
    bool (*started)(void);
};
void Ruze_VideoSetHost(const RuzeVideoHost* host);
/// The window layer's services in use (nullptr: none).
const RuzeVideoHost* Ruze_VideoHost(void);
/// Called after each frame is handed to the host for presentation (also without a host), for
/// observers of the presented frames; nullptr removes it.
using RuzePresentHook = void (*)(void);
void Ruze_VideoSetPresentHook(RuzePresentHook hook);
/// Pumps the window's events through the host, or only the gamepad events without one.
void Ruze_VideoPumpEvents(void);

/// The host's monotonic time and precise sleep (tests inject a fake one; nullptr: SDL's).
struct RuzeVideoTimeSource {
    std::uint64_t (*now_ns)(void);
    void (*sleep_ns)(std::uint64_t ns);
};
void Ruze_VideoSetTimeSource(const RuzeVideoTimeSource* source);
std::uint64_t Ruze_VideoNowNs(void);
void Ruze_VideoSleepNs(std::uint64_t ns);

// Flags shared with the application event watch (atomic; any thread).
void Ruze_VideoRequestQuit(void);
void Ruze_VideoSetBackground(bool in_background);
bool Ruze_VideoInBackground(void);
void Ruze_VideoRequestTimingReset(void);
/// Clears the quit, background and timing-reset flags.
void Ruze_VideoClearFlags(void);

/// The two reasons that hold the clock's pause; the pause ends when neither holds.
enum RuzeVideoPause { RUZE_VIDEO_PAUSE_APP = 1, RUZE_VIDEO_PAUSE_MENU = 2 };
void Ruze_VideoPauseBegin(int reason);
void Ruze_VideoPauseEnd(int reason);
bool Ruze_VideoPauseHeld(int reason);

/// Sets the clock's rate and lines per frame (263 NTSC, 314 PAL); a running clock keeps its count
/// and rescales its fractions. Any other line count marks the clock failed.
void Cadence_Configure(double fps, std::uint32_t lines);
/// Lines per frame of a running clock, else 263.
std::uint32_t Ruze_VideoClockLines(void);
void Ruze_VideoMarkFailed(void);
/// The target rate of pacing (frame time 1,000,000 / rate µs); restarts the frame deadline.
void Ruze_VideoSetTargetRate(double fps);
double Ruze_VideoTargetRate(void);
/// Last frame time, deadline and finish time become now.
void Ruze_VideoRestartFrameTiming(void);
/// Records when the frame's GPU work was handed over.
void Ruze_VideoMarkFinishTime(void);
/// Whether the driver's vertical sync paces presentation.
void Ruze_VideoSetDriverVsync(bool on);

/// Puts the clock, pacing, hooks and flags back to their start, with what VSync measured on the
/// clock (tests).
void Ruze_VideoClockReset(void);
