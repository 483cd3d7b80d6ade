#pragma once
// The frame-trace harness of the land effects: an effect runs on its step tables filled from the
// entry order, the real sequence runtime and land focus, and the recording renderer; a test reads
// the frames its entries ran in and what was drawn.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "overlays/wmap/wmap_records.h"
#include "wmap_effect_fakes.h"
#include "wmap_test_support.h"

namespace wmap_test {

// Entries a test follows are traced with the frame they ran in when the table calls them; chained
// entries are called directly and so are not.
std::map<WmapSequenceStep, std::vector<std::uint32_t>>& trace();

template <WmapSequenceStep F>
void traced(void) {
    trace()[F].push_back(g_wmap_frame_count);
    F();
}

template <WmapSequenceStep F>
const std::vector<std::uint32_t>& runs() {
    return trace()[F];
}

template <WmapSequenceStep F, std::size_t N>
void trace_entry(WmapSequenceStep (&table)[N], std::size_t entry) {
    table[entry] = traced<F>;
}

/// A focus cell (2, 3) holding land 7 and artifact 12 selected; packs 1 to 5 at their own places in
/// the load buffer; a parameter area of its own; the seeded generator.
class WmapEffectTest : public WmapTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// One world-map frame: callbacks and sequences, then the observer.
    void frame();
    /// Starts the top script as the land-effect loader does and runs frames until no script is
    /// left; with `timeline_step`, the frame each timeline entry ran in is kept.
    void run_effect(WmapSequenceCallback top, std::uint32_t* timeline_step = nullptr);
    /// Frames from timeline entry 1 to entry `entry`; -1 when it did not run.
    std::int64_t timeline_frame(std::uint32_t entry) const;
    /// The frame entry 1 of the timeline ran in.
    std::uint32_t timeline_start() const { return timeline_runs_.at(1); }
    std::vector<EffectCall> calls(EffectCall::Kind kind, std::int32_t a) const;
    /// Calls `at` after each frame from the timeline's entry 1 on, with the frame counted from there.
    void watch_timeline(std::function<void(std::int64_t)> at);
    /// The live motions of first .. end - 1.
    static int live_motions(std::int32_t first, std::int32_t end);
    /// The sprite calls of actors first .. end - 1.
    std::vector<EffectCall> sprites(std::int32_t first, std::int32_t end) const;

    std::function<void()> after_frame_;
    std::map<std::uint32_t, std::uint32_t> timeline_runs_;
    std::uint32_t* timeline_step_ = nullptr;
    std::int32_t params_[64];
};

}  // namespace wmap_test
