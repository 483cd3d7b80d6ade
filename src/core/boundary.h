#pragma once
#include <cstdint>

/// Host operations report (boundary, what, a, b) to one optional observer.
enum SovBoundary : int32_t {
    SOV_BOUNDARY_FILES = 0,
    SOV_BOUNDARY_SOUND = 1,
    SOV_BOUNDARY_INPUT = 2,
    SOV_BOUNDARY_SAVES = 3,
    SOV_BOUNDARY_OVERLAYS = 4,
    SOV_BOUNDARY_MOVIES = 5,
    SOV_BOUNDARY_GRAPHICS = 6,
    SOV_BOUNDARY_COUNT = 7,
};

using SovBoundaryObserver = void (*)(int32_t boundary, int32_t what, int32_t a, int32_t b);

void sov_native_boundary_event(int32_t boundary, int32_t what, int32_t a, int32_t b);
void sov_native_boundary_set_observer(SovBoundaryObserver observer);
/// "files", "sound", … in value order; "unknown" for any other value.
const char* sov_native_boundary_name(int32_t boundary);
