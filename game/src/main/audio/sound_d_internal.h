#pragma once
// What the game's sound calls share: each reports its boundary event before the driver runs, so a
// session records the request even when the driver then refuses it.
#include <cstdint>

#include "core/boundary.h"
#include "main/audio/sound_calls.h"

/// Reports sound call `what` with its two event arguments.
inline void sov_sound_report(SovSoundCall what, std::int32_t a, std::int32_t b) {
    sov_native_boundary_event(SOV_BOUNDARY_SOUND, what, a, b);
}

/// Reports sound call `what`, then runs the driver function with `args`; its result.
template <typename Driver, typename... Args>
inline auto sov_sound_call(SovSoundCall what, std::int32_t a, std::int32_t b, Driver driver, Args... args) {
    sov_sound_report(what, a, b);
    return driver(args...);
}
