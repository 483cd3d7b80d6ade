// The drawing back end the dispatcher talks to. Until the game program installs its own, primitives
// are only measured so that a run is still walked entry by entry.
#include "ruze/gpu.h"

namespace {

int MeasurePrim(const std::uint64_t* entries, int count) { return Ruze_GpuPrimitiveLength(entries, count); }
void Nothing() {}
void Word(std::uint32_t) {}
void Four(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void Two(int, int) {}
void One(int) {}
void Clear(const PS1_RECT*, int, int, int) {}
void Move(const PS1_RECT*, int, int) {}
void Load(const PS1_RECT*, const std::uint16_t*) {}
void Store(const PS1_RECT*, std::uint16_t*) {}
int Grid(int source_width, int target_width) { return source_width == 0 || target_width == 0 ? -1 : 0; }
void Loaded(int, int, int, int, const std::uint16_t*) {}
void Moved(int, int, int, int, int, int) {}
int Filter(const std::uint32_t*, int, std::uint32_t) { return 0; }

const RuzeGpuDrawBackend kMeasuringBackend = {
    MeasurePrim, Nothing, Nothing, Word, Four, Two, Two, Two, Two, Clear, Move, Load, Store, Nothing, Grid,
    Nothing, One, Two, Two, Two, Word, Loaded, Moved, Filter,
};

const RuzeGpuDrawBackend* g_backend = &kMeasuringBackend;

}  // namespace

void Ruze_GpuSetDrawBackend(const RuzeGpuDrawBackend* backend) {
    g_backend = backend != nullptr ? backend : &kMeasuringBackend;
}

const RuzeGpuDrawBackend* Ruze_GpuDrawBackend(void) { return g_backend; }
