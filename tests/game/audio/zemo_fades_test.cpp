/*
 * Calls the volume, CD and master command handlers directly with a parameter block, then steps
 * their fades by hand with zemo_tick_fades. Results are read from the driver's global state and
 * the SPU register words, which the fixture resets before each test. The fakes stand in for the
 * effect and XA fades and count how often a tick reaches them. Most levels are kept as value <<
 * 16, so a fade can move by fractions of a unit per tick.
 */
#include <gtest/gtest.h>

#include "game/audio/zemo_b_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_commands.h"

namespace {

class ZemoFadesTest : public ::testing::Test {
protected:
    // Mask 0x5 makes channels 0 and 2 active, which leaves channel 1 as the one that must stay
    // unflagged.
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_b_fakes::reset();
        g_zemo_seq_master_state.song_id = 0x31;
        g_zemo_seq_master_state.masks.active_mask = 0x5;
    }
    // Every call refills the same static array, so a block is good only until the next call.
    // Entries 4 and 5 are never written and stay zero.
    static ZemoCommandParam* params(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0) {
        static ZemoCommandParam p[6];
        p[0].value = a, p[1].value = b, p[2].value = c, p[3].value = d;
        return p;
    }
};

TEST_F(ZemoFadesTest, SongVolumeHandleSelectsPrimaryOrSecondary) {
    ZemoSongState secondary{};
    ZemoChannelState secondary_channels[32]{};
    secondary.song_id = 0x40;
    secondary.masks.active_mask = 0x2;
    g_zemo_seq_channel1 = &secondary;
    g_zemo_pending_channels = secondary_channels;
    // Handle 0 means the primary song whatever its id, while 0x40 matches the secondary by id.
    zemo_seq_set_master_volume(params(0, 0x50));
    EXPECT_EQ(g_zemo_seq_master_state.volume, 0x50 << 16);
    EXPECT_EQ(g_zemo_seq_channels[2].update_flags, ZEMO_UPDATE_VOLUME);
    EXPECT_EQ(g_zemo_seq_channels[1].update_flags, 0);  // not active
    zemo_seq_set_master_volume(params(0x40, 0x20));
    EXPECT_EQ(secondary.volume, 0x20 << 16);
    EXPECT_EQ(secondary_channels[1].update_flags, ZEMO_UPDATE_VOLUME);
    zemo_seq_set_master_volume(params(0x77, 0x10));  // nobody
    EXPECT_EQ(g_zemo_seq_master_state.volume, 0x50 << 16);
    EXPECT_EQ(secondary.volume, 0x20 << 16);
}

TEST_F(ZemoFadesTest, SongVolumeFadeReachesItsTargetOnTheFadeTicks) {
    g_zemo_seq_master_state.volume = 0x7F << 16;
    // From 0x7F to 0x3F in 4 ticks is 0x10 per tick. The loop runs two ticks more to show that the
    // level stays on its target.
    zemo_seq_fade_master_volume(params(0x31, 4, 0x3F));
    EXPECT_EQ(g_zemo_seq_master_state.volume_fade_ticks, 4);
    for (int i = 0; i < 6; ++i) zemo_tick_fades();
    EXPECT_EQ(g_zemo_seq_master_state.volume, 0x3F << 16);
    // The "from" form applies its start value at once, before any tick, so 0x10 is visible here
    // and 0x20 one tick later.
    zemo_seq_fade_master_volume_from(params(0, 0, 0x10, 0x20));  // 0 ticks: one
    EXPECT_EQ(g_zemo_seq_master_state.volume, 0x10 << 16);
    zemo_tick_fades();
    EXPECT_EQ(g_zemo_seq_master_state.volume, 0x20 << 16);
    // Six ticks and then one make seven.
    EXPECT_EQ(zemo_b_fakes::calls().sfx_fade_ticks, 7);
    EXPECT_EQ(zemo_b_fakes::calls().xa_fade_ticks, 7);
    EXPECT_EQ(g_zemo_jitter_index, 7);
}

TEST_F(ZemoFadesTest, CdVolumeSetAndFadeWriteTheCdVolumeWords) {
    zemo_cd_set_volume(params(0x7FFF));
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_CD_VOLUME_LEFT), 0x7FFF);
    // The step is (0x3FFF - 0x7FFF) / 2 = -0x2000, which gives 0x5FFF after the first tick.
    zemo_cd_fade_volume(params(2, 0x3FFF));
    zemo_tick_fades();
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_CD_VOLUME_RIGHT), 0x5FFF);
    zemo_tick_fades();
    zemo_tick_fades();
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_CD_VOLUME_LEFT), 0x3FFF);
    zemo_cd_fade_volume_from(params(0, 0x1000, 0x2000));
    EXPECT_EQ(g_zemo_cdvol_acc, 0x10000000u);
    zemo_tick_fades();
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_CD_VOLUME_LEFT), 0x2000);
}

TEST_F(ZemoFadesTest, MasterValueFadeFlagsPitchOnEveryPrimaryChannelWhenItsByteChanges) {
    zemo_master_set_volume(params(0x80));
    // The parameter's low byte is taken as signed: 0x80 is -128, and -128 << 16 is 0xFF800000.
    EXPECT_EQ(g_zemo_mastervol_acc, 0xFF800000u);
    zemo_master_fade_volume(params(0, 0x40));  // -128 to 64 in one fade tick
    zemo_tick_fades();
    EXPECT_EQ((g_zemo_mastervol_acc >> 16) & 0xFF, 0x40u);
    EXPECT_EQ(g_zemo_seq_channels[31].update_flags, ZEMO_UPDATE_PITCH);
    // Cleared so that the last check sees only what the tempo fade does; unlike the master value,
    // it must not flag pitch.
    for (ZemoChannelState& c : g_zemo_seq_channels) c.update_flags = 0;
    zemo_master_fade_tempo_modifier_from(params(4, 0, 0x40));
    for (int i = 0; i < 4; ++i) zemo_tick_fades();
    EXPECT_EQ(g_zemo_master_tempo_modifier_acc, 0x400000u);
    EXPECT_EQ(g_zemo_seq_channels[0].update_flags, 0);
}

}  // namespace
