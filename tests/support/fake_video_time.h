#pragma once
// A fake monotonic clock for the video clock: time moves only when the test or a sleep moves it.
#include <cstdint>

#include "ruze/video_clock.h"

namespace fake_video_time {

inline std::uint64_t g_now_ns = 1000000000ull;
inline std::uint64_t g_slept_ns = 0;

inline std::uint64_t now() { return g_now_ns; }
inline void sleep(std::uint64_t ns) {
    g_now_ns += ns;
    g_slept_ns += ns;
}
inline const RuzeVideoTimeSource kSource = {now, sleep};

/// Resets the video clock and puts it on the fake time, starting at one second.
inline void install() {
    g_now_ns = 1000000000ull;
    g_slept_ns = 0;
    Ruze_VideoSetTimeSource(&kSource);
    Ruze_VideoClockReset();
}

inline void remove() {
    Ruze_VideoSetTimeSource(nullptr);
    Ruze_VideoClockReset();
}

inline void advance(std::uint64_t ns) { g_now_ns += ns; }

}  // namespace fake_video_time
