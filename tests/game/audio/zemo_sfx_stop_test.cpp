// Stopping effects by tag, id, channel and age, deferred stops and release-all.
#include <gtest/gtest.h>

#include "game/audio/zemo_c_fakes.h"
#include "main/audio/zemo_sfx.h"

namespace {

// One effect to place straight into the driver's state, without going through a play call.
struct Running {
    // Bit in the control masks, 12 to 23; the index into g_sfx_channels is this less 12, so bit 23
    // is channel 11.
    int bit;
    std::uint32_t id;
    std::uint32_t tag;
    std::int32_t age;
};

// Effects on channels 23 (id 7, tag 1), 22 (id 7, tag 0, age 30), 21 (id 0x80000004, tag 0, age 30),
// 20 (id 9, tag 0x12, paused), 19 (id 3, tag 0, age 5), 18 (system sound, id 3).
void run(const std::vector<Running>& effects, std::uint32_t paused_bits = 0) {
    for (const Running& e : effects) {
        ZemoChannelState& c = g_sfx_channels[e.bit - ZEMO_SFX_FIRST_BIT];
        c.sfx_id = e.id;
        c.sfx_tag = e.tag;
        c.sfx_age = e.age;
        const std::uint32_t m = 1u << e.bit;
        (paused_bits & m ? g_zemo_sfx_control.paused_mask : g_zemo_sfx_control.active_mask) |= m;
        // Set for paused effects as well, so the test can see a stop clear them in either state.
        g_zemo_sfx_control.note_on_mask |= m;
        g_zemo_sfx_control.reverb_mask |= m;
    }
}
// The values overlap on purpose: id 7 is both tagged and untagged, id 3 is also a system sound,
// and two untagged effects share age 30. The higher ages 40, 60 and 90 all belong to tagged
// effects, which the oldest-untagged mode has to pass over.
const std::vector<Running> kScene = {{23, 7, 1, 40},          {22, 7, 0, 30}, {21, 0x80000004u, 0, 30},
                                     {20, 9, 0x12, 60},       {19, 3, 0, 5},  {18, 3, ZEMO_SFX_TAG_SYSTEM, 90}};

struct StopCase {
    const char* name;
    // Read according to mode: an effect id when mode is 0, a channel index for the by-channel
    // mode.
    std::int32_t id;
    // Zero, one of the ZEMO_SFX_STOP modes, or a set of tag bits: 0x13 shares a bit with tag 1 and
    // with tag 0x12, so it stops both.
    std::uint32_t mode;
    std::uint32_t stopped;
};

class ZemoSfxStopTest : public ::testing::TestWithParam<StopCase> {
protected:
    void SetUp() override { zemo_c_test::reset(); }
};

TEST_P(ZemoSfxStopTest, StopsTheSelectedChannels) {
    const StopCase& s = GetParam();
    run(kScene, 1u << 20);
    // Taken over both masks, because a stop must also remove a paused effect, which has no bit in
    // active_mask.
    const std::uint32_t running = g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask;
    zemo_sfx_stop_channels(s.id, s.mode);
    EXPECT_EQ(g_zemo_sfx_control.key_off_mask, s.stopped);
    EXPECT_EQ(g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask, running & ~s.stopped);
    EXPECT_EQ(g_zemo_sfx_control.note_on_mask & s.stopped, 0u);
    EXPECT_EQ(g_zemo_sfx_control.reverb_mask & s.stopped, 0u);
    for (int bit = 12; bit < 24; ++bit)
        if (s.stopped & (1u << bit)) EXPECT_EQ(g_sfx_channels[bit - 12].sfx_tag, 0u) << bit;
    // Both update bits are expected even in the row where no channel is stopped.
    EXPECT_EQ(g_zemo_driver_flags.update_flags & 0x110, 0x110);
}

// By channel, index 10 is bit 22 and takes bit 23 with it; index 2 means bits 14 and 15, where
// nothing runs.
INSTANTIATE_TEST_SUITE_P(
    Modes, ZemoSfxStopTest,
    ::testing::Values(StopCase{"ById", 7, 0, (1u << 23) | (1u << 22)},
                      StopCase{"ByIdReachesSystemSounds", 3, 0, (1u << 19) | (1u << 18)},
                      StopCase{"MinusOneStopsNegativeIds", -1, 0, 1u << 21},
                      StopCase{"ByTagBitsIncludingPaused", 0, 0x13, (1u << 23) | (1u << 20)},
                      StopCase{"ByChannelIndexAndTheNext", 10, ZEMO_SFX_STOP_BY_CHANNEL,
                               (1u << 23) | (1u << 22)},
                      StopCase{"ByChannelIndexNotRunning", 2, ZEMO_SFX_STOP_BY_CHANNEL, 0},
                      StopCase{"OldestUntaggedEveryOneOfThatAge", 0, ZEMO_SFX_STOP_OLDEST_UNTAGGED,
                               (1u << 22) | (1u << 21)}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

class ZemoSfxReleaseTest : public ::testing::Test {
protected:
    void SetUp() override { zemo_c_test::reset(); }
};

TEST_F(ZemoSfxReleaseTest, TagStopOfADeferredStopEffectLetsItFinishItsLoop) {
    run({{23, 1, 4, 0}, {22, 1, 4, 0}});
    // Channel 11 is bit 23; the effect on bit 22 has the same tag but no deferred stop, so one
    // call shows both outcomes.
    g_sfx_channels[11].flags = ZEMO_CHANNEL_DEFERRED_STOP;
    zemo_sfx_stop_channels(0, 4);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 1u << 23) << "still running until its endless loop";
    EXPECT_EQ(g_sfx_channels[11].flags, ZEMO_CHANNEL_DEFERRED_STOP | ZEMO_CHANNEL_STOP_REQUESTED);
    // The tag stays while the effect plays on, so it can still be found by tag.
    EXPECT_EQ(g_sfx_channels[11].sfx_tag, 4u);
    EXPECT_EQ(g_zemo_sfx_control.key_off_mask, 1u << 22);
}

TEST_F(ZemoSfxReleaseTest, ReleaseAllKeepsSystemSoundsAndIgnoresDeferredStop) {
    run({{23, 1, 0, 0}, {22, 1, ZEMO_SFX_TAG_SYSTEM, 0}, {21, 1, 2, 0}});
    g_sfx_channels[11].flags = ZEMO_CHANNEL_DEFERRED_STOP;
    zemo_sfx_release_all_channels(nullptr);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 1u << 22);
    EXPECT_EQ(g_zemo_sfx_control.key_off_mask, (1u << 23) | (1u << 21));
    EXPECT_EQ(g_sfx_channels[11].flags, 0);
}

TEST_F(ZemoSfxReleaseTest, StopCommandTakesIdAndModeFromItsParameters) {
    run({{23, 5, 0, 0}, {22, 6, 0, 0}});
    ZemoCommandParam params[6] = {};
    // Only the id is filled in; the mode stays 0, which stops by id.
    params[0].value = 6;
    zemo_sfx_stop_channels_from_params(params);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 1u << 23);
}

}  // namespace
