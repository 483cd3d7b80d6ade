/*
 * Passes host events straight to one observer, on the caller's thread, and drops them while none
 * is set. Setting null stops the reports.
 */
#include "core/boundary.h"

namespace {
SovBoundaryObserver s_observer = nullptr;
// Indexed by SovBoundary, so the two orders must agree.
constexpr const char* kNames[SOV_BOUNDARY_COUNT] = {"files",     "sound",  "input",   "saves",
                                                    "overlays",  "movies", "graphics"};
}  // namespace

void sov_native_boundary_event(int32_t boundary, int32_t what, int32_t a, int32_t b) {
    if (s_observer) s_observer(boundary, what, a, b);
}

void sov_native_boundary_set_observer(SovBoundaryObserver observer) { s_observer = observer; }

const char* sov_native_boundary_name(int32_t boundary) {
    if (boundary < 0 || boundary >= SOV_BOUNDARY_COUNT) return "unknown";
    return kNames[boundary];
}
