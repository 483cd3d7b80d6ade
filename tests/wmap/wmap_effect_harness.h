#pragma once
// The frame-trace harness of the land effects: an effect runs on its step tables filled from the
// entry order, the real sequence runtime and land focus, and the recording renderer; a test reads
// the frames its entries ran in and what was drawn.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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
    /// The model calls of pack `pack` from frame `from` on.
    std::vector<EffectCall> models(std::int32_t pack, std::uint32_t from = 0) const;
    /// Calls `at` after each frame from the timeline's entry 1 on, with the frame counted from there.
    void watch_timeline(std::function<void(std::int64_t)> at);
    /// The live motions of first .. end - 1.
    static int live_motions(std::int32_t first, std::int32_t end);
    /// The sprite calls of actors first .. end - 1.
    std::vector<EffectCall> sprites(std::int32_t first, std::int32_t end) const;
    /// The frames, counted from the timeline's entry 1, that sprites first .. end - 1 were drawn in.
    std::vector<std::int64_t> sprite_frames(std::int32_t first, std::int32_t end) const;

    std::function<void()> after_frame_;
    std::map<std::uint32_t, std::uint32_t> timeline_runs_;
    std::uint32_t* timeline_step_ = nullptr;
    std::int32_t params_[64];
};

/// The land id the focused cell holds once an effect has placed the selected artifact (12).
constexpr std::int32_t k_committed = 12 | 0x100;

/// Timeline entries (1, 3, ..) with the frame each runs in, counted from entry 1; the last is the
/// finish.
using Schedule = std::vector<std::pair<std::uint32_t, std::int64_t>>;

/// One land effect as its tests run it: the top script, its step counter and its timeline's, the
/// schedule the timeline keeps and the tint and backdrop level it leaves.
struct LandEffectMember {
    int number;
    WmapSequenceCallback run;
    std::uint32_t* top_step;
    std::uint32_t* timeline_step;
    Schedule schedule;
    std::uint32_t tint;
    std::int32_t backdrop;
};

/// The members of one group of land effects, filled by the group's own table filler.
class WmapLandEffectTest : public WmapEffectTest {
protected:
    using FillTables = void (*)(int member);
    explicit WmapLandEffectTest(FillTables fill) : fill_(fill) {}

    /// Fills the member's tables and runs it until no script is left, keeping in `top_counters_`
    /// the top script's counter as the frames leave it (1 for the reset frame first).
    void run_member(const LandEffectMember& m) {
        fill_(m.number);
        run_filled(m);
    }
    /// As run_member, on tables the test has filled (and traced) itself.
    void run_filled(const LandEffectMember& m);
    /// As run_member, calling `at` after each frame from the timeline's entry 1 on with the frame
    /// counted from there.
    template <typename F>
    void run_member_with(const LandEffectMember& m, F at) {
        watch_timeline(at);
        run_member(m);
    }
    /// Every script ended and the timeline kept the member's schedule.
    void expect_schedule(const LandEffectMember& m) const;
    /// Runs the member to its finish and checks its schedule and what every member leaves: the
    /// selected artifact's land in the focused cell, the busy flag clear, its tint and backdrop
    /// level, and the placement overlay hidden.
    void run_to_finish(const LandEffectMember& m);
    /// Calls `check` for each member from a fresh set-up, traced with the member's number.
    template <typename M, std::size_t N, typename F>
    void for_each_member(const M (&members)[N], F check) {
        for (const M& m : members) {
            SCOPED_TRACE(m.number);
            TearDown();
            SetUp();
            check(m);
        }
    }

    std::vector<std::uint32_t> top_counters_;

private:
    FillTables fill_;
};

/// The member numbered `number` in `members`.
template <typename M, std::size_t N>
const M& member_of(const M (&members)[N], int number) {
    for (const M& m : members)
        if (m.number == number) return m;
    return members[0];
}

}  // namespace wmap_test
