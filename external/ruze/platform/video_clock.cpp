// The rational video clock: blank edges and horizontal lines counted with 128-bit arithmetic from
// active time, so that 59.94 Hz never drifts; edges observed but not yet delivered are kept as runs
// that remember each edge's line count. In replays the clock runs virtually, one exact period per
// blank and no wall time.
#include <limits>

#include "libetc.h"
#include "ruze/audio_output.h"
#include "ruze/log.h"
#include "ruze/vblank.h"
#include "ruze/vsync.h"
#include "video_clock_state.h"

RuzeVideoClockState g_video_clock{};
std::atomic<int> g_video_failed{0};
// The spin lock guards only the pause record. The clock itself has no lock, so the calls that
// configure, observe or deliver it must stay on one thread.
SDL_SpinLock g_video_lifecycle_lock = 0;

namespace {

using u128 = unsigned __int128;
constexpr std::uint64_t kNs = 1000000000ull;
constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

SovVSyncClock& C() { return g_video_clock.clock; }

// Latches the failure, which stays set until Ruze_VideoClockReset, and returns -1 so that a caller
// can fail in one statement.
int fail() {
    g_video_failed.store(1);
    return -1;
}

// One blank period in units of nanoseconds times rate_num, which keeps it a whole number. At
// 60000/1001 it is 1,001,000,000,000, and each elapsed nanosecond is worth 60000 units.
std::uint64_t period() { return static_cast<std::uint64_t>(C().rate_den) * kNs; }

// Appends a run of edges, merging it into the newest run when it continues that one exactly.
int svc_append_span(const SovVSyncSpan& span) {
    SovVSyncClock& c = C();
    if (span.remaining == 0) return 0;
    if (c.history_size > 0) {
        // The newest run grows only if the new edge and its line count fall exactly where that
        // run's next edge would. Steady timing thus stays in one slot of the ring. A full ring is
        // an error, because dropping a run would lose the line counts of its edges.
        SovVSyncSpan& last = c.history[(c.history_head + c.history_size - 1) % kSovVSyncHistory];
        if (last.period == span.period && last.numerator == span.numerator && last.lines == span.lines &&
            span.first_hcount == last.first_hcount + static_cast<std::uint64_t>(last.lines) * last.remaining &&
            span.first_edge == last.first_edge + static_cast<u128>(last.period) * last.remaining) {
            if (last.remaining > kU64Max - span.remaining) return -1;
            last.remaining += span.remaining;
            return 0;
        }
    }
    if (c.history_size == kSovVSyncHistory) return -1;
    c.history[(c.history_head + c.history_size) % kSovVSyncHistory] = span;
    ++c.history_size;
    return 0;
}

// Adds the time since the last stamp to the clock and queues the edges it crossed, delivering none
// of them. The checks and the append come before the first change to the counters, so a -1 leaves
// the clock as it was.
int svc_observe(std::uint64_t now) {
    SovVSyncClock& c = C();
    if (!c.initialized || now < c.stamp_ns) return -1;
    // A virtual clock advances only by injected blanks, so the stamp follows the time but no edges
    // come of it.
    if (c.virtual_clock || c.paused) {
        c.stamp_ns = now;
        return 0;
    }
    const std::uint64_t d = now - c.stamp_ns;
    const u128 P = period();
    const u128 N = c.rate_num;
    const u128 scaled = static_cast<u128>(d) * N;
    // phase is the used part of the current period and hphase that of the current line, both kept
    // below P. From phase 0 at 59.94 Hz, 20,000,000 ns are 1,200,000,000,000 units: one edge, with
    // 199,000,000,000 left as the new phase.
    const u128 edges = (scaled + c.phase) / P;
    const u128 line_units = scaled * c.lines + c.hphase;
    const u128 lines = line_units / P;
    if (edges > kU64Max - c.queued || lines > kU64Max - c.hcount || d > kU64Max - c.elapsed_ns) return -1;
    if (edges > 0) {
        SovVSyncSpan span{};
        // P - c.phase is the distance to the next edge as of the previous observation, so
        // elapsed_ns, phase, hcount and hphase must still hold their old values here.
        span.first_edge = N * c.elapsed_ns + P - c.phase;
        span.period = period();
        span.remaining = static_cast<std::uint64_t>(edges);
        // The line count at the first new edge: lines elapsed up to it, from the fractional lines.
        const u128 to_edge = P - c.phase;  // in time × numerator units
        span.first_hcount = c.hcount + static_cast<std::uint64_t>((to_edge * c.lines + c.hphase) / P);
        span.numerator = c.rate_num;
        span.lines = c.lines;
        if (svc_append_span(span) != 0) return -1;
    }
    c.elapsed_ns += d;
    c.stamp_ns = now;
    c.phase = static_cast<std::uint64_t>((scaled + c.phase) % P);
    c.queued += static_cast<std::uint64_t>(edges);
    c.hcount += static_cast<std::uint64_t>(lines);
    c.hphase = static_cast<std::uint64_t>(line_units % P);
    return 0;
}

void set_rate(double fps) {
    SovVSyncClock& c = C();
    // 59.94 becomes exactly 60000/1001. Other rates are rounded to millionths, so 60 becomes
    // 60000000/1000000. Zero, negative and too large rates give a numerator of 0, which
    // Cadence_Configure rejects.
    if (fps > 59.939 && fps < 59.941) {
        c.rate_num = 60000;
        c.rate_den = 1001;
    } else if (fps > 49.999 && fps < 50.001) {
        c.rate_num = 50;
        c.rate_den = 1;
    } else {
        const double scaled = fps * 1000000.0 + 0.5;
        c.rate_num = scaled > 0 && scaled < 4294967295.0 ? static_cast<std::uint32_t>(scaled) : 0;
        c.rate_den = 1000000;
    }
}

// Consumes the head blank of the real clock.
int consume_real() {
    SovVSyncClock& c = C();
    if (c.history_size == 0) return -1;
    SovVSyncSpan& head = c.history[c.history_head];
    if (head.remaining <= 1) {
        c.history_head = (c.history_head + 1) % kSovVSyncHistory;
        --c.history_size;
    } else {
        // The head run then starts at its next undelivered edge. Its end stays where it was, which
        // the merge test in svc_append_span relies on.
        --head.remaining;
        head.first_edge += head.period;
        head.first_hcount += head.lines;
    }
    return 0;
}

// Delivers the queued blanks one by one, oldest first. The delivering flag stays set throughout,
// so a callback that asks for the time or a VSync is answered without starting a nested delivery.
int Cadence_Deliver(bool presented) {
    RuzeVideoClockState& s = g_video_clock;
    SovVSyncClock& c = s.clock;
    s.delivering = true;
    int result = 0;
    while (c.queued > 0) {
        // When several blanks are overdue, only the last one can count as showing the presented
        // frame.
        s.presented = c.queued == 1 && presented;
        // hcount already includes the lines that passed after the edge, so a real blank reports
        // the count stored in its run.
        s.callback_hcount = !c.virtual_clock && c.history_size > 0 ? c.history[c.history_head].first_hcount : c.hcount;
        if (s.vblank_hook) s.vblank_hook();
        // The hook may have failed or changed the clock, so the queue is checked again before a
        // blank is taken from it.
        if (g_video_failed.load() || c.queued == 0 || c.count == kU64Max) {
            result = -1;
            break;
        }
        if (c.virtual_clock) {
            c.elapsed_ns += c.virtual_step_ns;
            c.hcount += c.virtual_lines;
            c.virtual_step_ns = 0;
            c.virtual_lines = 0;
            c.phase = 0;
            Ruze_AudioAdvanceVirtualBlank();
        } else if (consume_real() != 0) {
            result = -1;
            break;
        }
        ++c.count;
        --c.queued;
        // The count is raised first, so this delivery sees the new blank number, while vblank_hook
        // above still sees the old one.
        if (!Ruze_LegacyVSyncReplayProfileActive()) Ruze_DeliverVBlank();
        if (g_video_failed.load()) {
            result = -1;
            break;
        }
    }
    s.presented = false;
    s.delivering = false;
    return result < 0 ? fail() : 0;
}

// Prepares one virtual blank, which Cadence_Deliver then applies. The queue must be empty, since
// there is only one pending step.
int inject_virtual() {
    SovVSyncClock& c = C();
    if (!c.initialized || !c.virtual_clock || c.paused || c.queued != 0 || c.rate_num == 0) return -1;
    const std::uint64_t P = period();
    if (c.virtual_carry > kU64Max - P) return -1;
    // The carry passes the remainder on, so whole nanoseconds add up exactly. At 60000/1001 the
    // steps are 16683333, 16683333 and 16683334 ns, with carries 20000, 40000 and 0.
    c.virtual_step_ns = (P + c.virtual_carry) / c.rate_num;
    c.virtual_carry = (P + c.virtual_carry) % c.rate_num;
    if (c.virtual_step_ns > kU64Max - c.elapsed_ns || c.lines > kU64Max - c.hcount) return -1;
    c.virtual_lines = c.lines;
    c.queued = 1;
    return 0;
}

}  // namespace

// During a pause the held time grows as fast as the clock, so the result stands still: with 5 ns
// held before and a pause begun at 100, it is 95 at any later moment. The output is written only
// on success.
bool Cadence_ActiveTime(std::uint64_t* out) {
    SovVSyncLifecycle& l = g_video_clock.lifecycle;
    const std::uint64_t now = Ruze_VideoNowNs();
    SDL_LockSpinlock(&g_video_lifecycle_lock);
    bool ok = !l.failed;
    std::uint64_t held = l.paused_ns;
    if (ok && l.paused) {
        if (now < l.pause_start_ns) {
            ok = false;
        } else {
            held += now - l.pause_start_ns;
        }
    }
    if (ok && now < held) ok = false;
    SDL_UnlockSpinlock(&g_video_lifecycle_lock);
    if (!ok) return false;
    *out = now - held;
    return true;
}

void Ruze_VideoPauseBegin(int reason) {
    SovVSyncLifecycle& l = g_video_clock.lifecycle;
    const std::uint64_t now = Ruze_VideoNowNs();
    SDL_LockSpinlock(&g_video_lifecycle_lock);
    // Reasons are bits and do not nest: beginning the same one twice needs one end. The first
    // reason fixes the start of the pause.
    l.reasons |= reason;
    if (!l.paused) {
        l.paused = 1;
        l.pause_start_ns = now;
    }
    SDL_UnlockSpinlock(&g_video_lifecycle_lock);
}

void Ruze_VideoPauseEnd(int reason) {
    SovVSyncLifecycle& l = g_video_clock.lifecycle;
    const std::uint64_t now = Ruze_VideoNowNs();
    bool failed = false;
    SDL_LockSpinlock(&g_video_lifecycle_lock);
    l.reasons &= ~reason;
    // Time runs again only when the last reason is gone; an end without a pause changes nothing. A
    // failed accounting keeps Cadence_ActiveTime failing until the reset.
    if (l.paused && l.reasons == 0) {
        if (now < l.pause_start_ns || now - l.pause_start_ns > kU64Max - l.paused_ns) {
            l.failed = true;
            failed = true;
        } else {
            l.paused_ns += now - l.pause_start_ns;
        }
        l.paused = 0;
    }
    SDL_UnlockSpinlock(&g_video_lifecycle_lock);
    if (failed) g_video_failed.store(1);
}

bool Ruze_VideoPauseHeld(int reason) {
    SDL_LockSpinlock(&g_video_lifecycle_lock);
    const bool held = (g_video_clock.lifecycle.reasons & reason) != 0;
    SDL_UnlockSpinlock(&g_video_lifecycle_lock);
    return held;
}

void Cadence_Configure(double fps, std::uint32_t lines) {
    SovVSyncClock& c = C();
    std::uint64_t now = 0;
    if (!Cadence_ActiveTime(&now)) {
        fail();
        return;
    }
    if (!c.initialized) {
        c = SovVSyncClock{};
        c.stamp_ns = now;
        set_rate(fps);
        c.virtual_clock = Ruze_AudioIsVirtualClock() ? 1 : 0;
        c.initialized = 1;
        c.lines = lines;
        if ((lines != 263 && lines != 314) || c.rate_num == 0) fail();
        return;
    }
    // The time so far must be counted at the old rate before the rate changes.
    if (svc_observe(now) != 0) {
        fail();
        return;
    }
    const std::uint64_t old_period = period();
    const std::uint32_t old_num = c.rate_num, old_den = c.rate_den;
    set_rate(fps);
    if ((lines != 263 && lines != 314) || c.rate_num == 0) {
        c.rate_num = old_num;
        c.rate_den = old_den;
        fail();
        return;
    }
    const std::uint64_t new_period = period();
    // Rescales both fractions to the new period, so a blank that was half over is still half over
    // and the next edge neither jumps nor repeats.
    c.phase = static_cast<std::uint64_t>(static_cast<u128>(c.phase) * new_period / old_period);
    c.hphase = static_cast<std::uint64_t>(static_cast<u128>(c.hphase) * new_period / old_period);
    c.lines = lines;
    // The carry is a remainder of the old numerator and means nothing under the new one.
    c.virtual_carry = 0;
}

std::uint32_t Ruze_VideoClockLines(void) { return C().initialized ? C().lines : 263; }

int Cadence_Sync(bool presented) {
    RuzeVideoClockState& s = g_video_clock;
    SovVSyncClock& c = s.clock;
    // A callback run by Cadence_Deliver may come back here; the outer loop goes on with the queue.
    if (s.delivering) return 0;
    if (g_video_failed.load()) return -1;
    if (!c.initialized) Cadence_Configure(s.target_frame_rate, 263);
    if (g_video_failed.load()) return -1;
    std::uint64_t now = 0;
    if (!Cadence_ActiveTime(&now)) return fail();
    if (svc_observe(now) != 0) return fail();
    const int want_virtual = Ruze_AudioIsVirtualClock() ? 1 : 0;
    if (want_virtual != c.virtual_clock) {
        // Blanks of the old mode are delivered before the switch, because the two modes take them
        // from the queue in different ways.
        if (Cadence_Deliver(false) != 0) return -1;
        if (!c.initialized || c.queued != 0 || now < c.stamp_ns) return fail();
        c.stamp_ns = now;
        c.virtual_clock = want_virtual;
    }
    if (Cadence_Deliver(presented) != 0) return -1;
    if (c.virtual_clock && s.replay_hook) {
        // In a replay the hook decides how many more blanks elapsed: positive adds one, 0 ends the
        // loop and negative is a failure.
        for (;;) {
            const int more = s.replay_hook();
            if (more == 0) break;
            if (more < 0 || inject_virtual() != 0) return fail();
            if (Cadence_Deliver(false) != 0) return -1;
        }
    }
    return 0;
}

int Cadence_VirtualBlank(bool presented) {
    if (inject_virtual() != 0) return fail();
    return Cadence_Deliver(presented);
}

// Rounded up, so that sleeping this long does not end short of the edge: from phase 0 at 59.94 Hz
// it is 16683334 ns. The answer is as of the last observation.
std::uint64_t Cadence_NextEdgeNs(void) {
    const SovVSyncClock& c = C();
    if (c.rate_num == 0) return 0;
    const std::uint64_t P = period();
    return (P - c.phase + c.rate_num - 1) / c.rate_num;
}

// During a delivery the line count is frozen at that blank's edge. The 64-bit count is cut to its
// low 32 bits, and the hook, if set, may replace the result.
std::uint32_t Ruze_VideoGetHCount(void) {
    RuzeVideoClockState& s = g_video_clock;
    std::uint64_t lines = 0;
    if (s.delivering) {
        lines = s.callback_hcount;
    } else {
        // Only observes: the blanks that elapsed are delivered by the next synchronisation.
        if (!s.clock.initialized) Cadence_Configure(s.target_frame_rate, 263);
        std::uint64_t now = 0;
        if (!g_video_failed.load() && (!Cadence_ActiveTime(&now) || svc_observe(now) != 0)) fail();
        lines = s.clock.hcount;
    }
    const auto live = static_cast<std::uint32_t>(lines);
    return s.hcount_hook ? s.hcount_hook(live) : live;
}

// Returns the counters as last observed, without moving the clock or asking the hooks.
std::uint32_t Ruze_VideoGetRawTiming(std::uint32_t* count, std::uint32_t* hcount) {
    RuzeVideoClockState& s = g_video_clock;
    if (!s.clock.initialized) Cadence_Configure(s.target_frame_rate, 263);
    const auto lines = static_cast<std::uint32_t>(s.clock.hcount);
    if (count) *count = static_cast<std::uint32_t>(s.clock.count);
    if (hcount) *hcount = lines;
    return lines;
}

bool Ruze_VideoClockFailed(void) { return g_video_failed.load() != 0; }
void Ruze_VideoMarkFailed(void) { g_video_failed.store(1); }

bool Ruze_VideoVBlankWasPresented(void) { return g_video_clock.presented; }

void Ruze_VideoAbortVBlankDelivery(void) {
    g_video_clock.presented = false;
    g_video_clock.delivering = false;
    Ruze_VSyncReplayOwnerAbort();
}

void Ruze_VideoSetVBlankHook(RuzeVBlankHook hook) { g_video_clock.vblank_hook = hook; }
void Ruze_VideoSetElapsedReplayHook(RuzeElapsedReplayHook hook) { g_video_clock.replay_hook = hook; }
void Ruze_VideoSetCountHook(RuzeCountHook hook) { g_video_clock.count_hook = hook; }
void Ruze_VideoSetHCountHook(RuzeHCountHook hook) { g_video_clock.hcount_hook = hook; }
void Ruze_VideoSetClockFailureHook(RuzeClockFailureHook hook) { g_video_clock.failure_hook = hook; }
