// CD audio the SPU pulls: CD-DA frames, the mix matrix, muting, the end of a track and XA streams.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "cd_test_support.h"
#include "external/ruze/cd/cd_state.h"
#include "libcd.h"
#include "ruze/cd.h"

namespace {
class CdAudioTest : public ::testing::Test {
protected:
    // The library keeps its disc, mode and mix in global state, so each test resets it on both
    // sides.
    void SetUp() override { Ruze_CdResetState(); }
    void TearDown() override { Ruze_CdResetState(); }
};

// Left rises by 3 a frame and right falls by 5, so a swapped channel or a shift by one frame shows
// up as a wrong value.
std::int16_t left_of(int frame) { return static_cast<std::int16_t>(frame * 3 - 2000); }
std::int16_t right_of(int frame) { return static_cast<std::int16_t>(1000 - frame * 5); }

void audio_sector(int sector, std::uint8_t* raw) {
    // 588 stereo frames of 4 bytes fill the 2,352-byte sector. Frame numbers run on across
    // sectors, so a pull can be checked over a sector border.
    for (int f = 0; f < 588; ++f) {
        int frame = sector * 588 + f;
        std::int16_t l = left_of(frame), r = right_of(frame);
        std::memcpy(raw + 4 * f, &l, 2);
        std::memcpy(raw + 4 * f + 2, &r, 2);
    }
}

// An XA sector of file 1 and `channel` whose every sample decodes to (left, right) with filter 0.
void xa_sector(std::uint8_t* raw, int channel, int left, int right, bool stereo) {
    // The four subheader bytes that steer the decoder: file, channel, submode and coding. The
    // filter test below selects by the first two.
    raw[16] = 1;
    raw[17] = static_cast<std::uint8_t>(channel);
    raw[18] = 0x64;
    raw[19] = stereo ? 0x01 : 0x00;
    for (int g = 0; g < 18; ++g) {
        std::uint8_t* group = raw + 24 + g * 128;
        for (int i = 0; i < 16; ++i) group[i] = 0x0C;  // filter 0, shift 12: a sample is its nibble
        // In stereo the low nibble is left and the high one right: (3, -2) packs as 0xE3.
        for (int i = 16; i < 128; ++i) group[i] = static_cast<std::uint8_t>((right & 0xF) << 4 | (left & 0xF));
    }
}

// Atomic because the callback may run on another thread than the test that waits for it.
std::atomic<int> g_data_end{0};
void on_ready(std::uint8_t intr, std::uint8_t*) {
    if (intr == CdlDataEnd) g_data_end.fetch_add(1);
}

// Ten data sectors come first, so the audio track's absolute sector is 10 while its place in its
// own file is 0. An ASSERT that fails here ends only this helper, not the calling test.
void load_audio_disc(const TempDisc& disc, int sectors) {
    disc.write_track("data.bin", 10, [](int, std::uint8_t* raw) { raw[15] = 2; });
    disc.write_track("audio.bin", sectors, audio_sector);
    disc.write_text("a.cue",
                    "FILE data.bin BINARY\nTRACK 1 MODE2/2352\nINDEX 1 00:00:00\n"
                    "FILE audio.bin BINARY\nTRACK 2 AUDIO\nINDEX 1 00:00:00\n");
    ASSERT_EQ(Ruze_CdSetDiskPath(disc.path("a.cue").c_str()), 0);
}
}  // namespace

TEST_F(CdAudioTest, CdDaPlaysTheTrackThroughTheMixMatrix) {
    TempDisc disc;
    load_audio_disc(disc, 4);
    std::uint8_t mode = CdlModeDA;
    ASSERT_EQ(CdControl(CdlSetmode, &mode, nullptr), 1);
    CdlLOC start{};
    CdIntToPos(Ruze_CdTrack(2)->abs_sector, &start);
    ASSERT_EQ(CdControl(CdlPlay, reinterpret_cast<std::uint8_t*>(&start), nullptr), 1);

    std::vector<std::int16_t> frames(2 * 600);
    // 600 frames pass the first sector's 588, so the pull has to join two sectors.
    ASSERT_EQ(Ruze_CdPullSamples(frames.data(), 600), 600);
    EXPECT_TRUE(Ruze_CdPassthrough());
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(frames[2 * i], left_of(i)) << i;
        ASSERT_EQ(frames[2 * i + 1], right_of(i)) << i;
    }

    // A factor of 128 is full volume and 64 half: right_of(600) is -2000 and comes out as (64 *
    // -2000) >> 7 = -1000.
    CdlATV half_right = {128, 0, 64, 0};
    CdMix(&half_right);
    EXPECT_FALSE(Ruze_CdPassthrough());
    ASSERT_EQ(Ruze_CdPullSamples(frames.data(), 100), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(frames[2 * i], left_of(600 + i));
        EXPECT_EQ(frames[2 * i + 1], static_cast<std::int16_t>((64 * right_of(600 + i)) >> 7));
    }
    // Only the cross factors are set, so each output takes the other side's sample.
    CdlATV swapped = {0, 128, 0, 128};
    CdMix(&swapped);
    ASSERT_EQ(Ruze_CdPullSamples(frames.data(), 1), 1);
    EXPECT_EQ(frames[0], right_of(700));
    EXPECT_EQ(frames[1], left_of(700));
    // 127 on the left still counts as full volume here, so the samples pass unscaled again.
    CdlATV identity = {127, 0, 128, 0};
    CdMix(&identity);
    EXPECT_TRUE(Ruze_CdPassthrough());

    // Muting silences the output but the track plays on: these 50 frames are counted as used in
    // `remaining` below.
    ASSERT_EQ(CdControl(CdlMute, nullptr, nullptr), 1);
    ASSERT_EQ(Ruze_CdPullSamples(frames.data(), 50), 50);
    EXPECT_TRUE(std::all_of(frames.begin(), frames.begin() + 100, [](std::int16_t s) { return s == 0; }));
    CdControl(CdlDemute, nullptr, nullptr);

    // The track ends: fewer frames, then none, and the game hears DataEnd from the kernel.
    g_data_end = 0;
    CdReadyCallback(on_ready);
    // The pulls so far took 600 + 100 + 1 + 50 = 751 of 2,352 frames, which leaves 1,601. Changing
    // any pull above means changing this number.
    int remaining = 4 * 588 - 751;
    frames.resize(2 * 2000);
    EXPECT_EQ(Ruze_CdPullSamples(frames.data(), 2000), remaining);
    EXPECT_EQ(Ruze_CdPullSamples(frames.data(), 2000), 0);
    // The event arrives some time after the pull, so the test polls for up to a second. Exactly
    // one is expected, although a second pull also met the end.
    for (int i = 0; i < 200 && g_data_end.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(g_data_end.load(), 1);
    CdReadyCallback(nullptr);
}

TEST_F(CdAudioTest, PlayWithoutCdDaModeOnlyWarns) {
    TempDisc disc;
    load_audio_disc(disc, 1);
    LogCapture log;
    CdlLOC start{};
    CdIntToPos(Ruze_CdTrack(2)->abs_sector, &start);
    // The command itself still succeeds; the missing mode shows only in the warning and in the
    // empty pull.
    EXPECT_EQ(CdControl(CdlPlay, reinterpret_cast<std::uint8_t*>(&start), nullptr), 1);
    EXPECT_TRUE(log.contains("CdlModeDA not active, audio will not be played"));
    std::int16_t frames[8];
    EXPECT_EQ(Ruze_CdPullSamples(frames, 4), 0);
}

TEST(CdXaDecode, FiltersRoundTowardZeroAndClamp) {
    std::vector<std::uint8_t> raw(2352, 0);
    raw[19] = 0x00;  // mono
    for (int g = 0; g < 18; ++g) {
        std::uint8_t* group = raw.data() + 24 + g * 128;
        group[4] = 0x3C;  // unit 0: filter 3 (98, -55), shift 12
        group[5] = 0x20;  // unit 1: filter 2 (115, -52), shift 0
        // Every fourth byte belongs to the same pair of units, and 28 rows give each unit its 28
        // samples. Units 2 to 7 stay zero.
        for (int n = 0; n < 28; ++n) group[16 + 4 * n] = 0x78;  // unit 0 nibble -8, unit 1 nibble 7
    }
    std::int32_t history[2][2] = {};
    std::vector<std::int16_t> out(4032 * 2);
    // 18 groups of 8 units with 28 samples make 4,032 mono frames, each written to both sides.
    ASSERT_EQ(cd_xa_decode_sector(raw.data(), history, reinterpret_cast<std::int16_t(*)[2]>(out.data())), 4032);
    EXPECT_EQ(out[0], -8);
    // (98 * -8 + 32) / 64 is -11.75 and must become -11; an arithmetic right shift would give -12.
    EXPECT_EQ(out[2], -19);  // -8 + (98 * -8 + 32) / 64 = -8 - 11
    EXPECT_EQ(out[4], -29);  // -8 + (98 * -19 - 55 * -8 + 32) / 64 = -8 - 21
    EXPECT_EQ(out[1], out[0]);
    // Mono units share one history: unit 1 starts from where unit 0 ended, then passes the top.
    EXPECT_EQ(out[2 * 28], 28672 + (115 * out[2 * 27] - 52 * out[2 * 26] + 32) / 64);
    // The sample alone is 7 << 12 = 28672, and the filter adds far more than the 4,095 left below
    // the 16-bit limit.
    EXPECT_EQ(out[2 * 29], 32767);
    // Frame 56 opens unit 2, whose filter 0 ignores the history, so the clamped samples before it
    // leave no trace.
    EXPECT_EQ(out[2 * 56], 0);
}

TEST_F(CdAudioTest, XaStreamFollowsItsFilterAndEndsInSilence) {
    TempDisc disc;
    // Sectors alternate between channel 0 (3, -2) and channel 1 (1, 1); then 70 data sectors.
    disc.write_track("xa.bin", 90, [](int s, std::uint8_t* raw) {
        if (s < 20) xa_sector(raw, s % 2, s % 2 ? 1 : 3, s % 2 ? 1 : -2, true);
        else raw[18] = 0x08;
    });
    disc.write_text("xa.cue", "FILE xa.bin BINARY\nTRACK 1 MODE2/2352\nINDEX 1 00:00:00\n");
    ASSERT_EQ(Ruze_CdSetDiskPath(disc.path("xa.cue").c_str()), 0);
    // File 1, channel 0: the sectors of channel 1 must be skipped without leaving a gap in the
    // sound.
    std::uint8_t filter[2] = {1, 0};
    CdControl(CdlSetfilter, filter, nullptr);
    std::uint8_t mode = CdlModeRT | CdlModeSF;
    CdControl(CdlSetmode, &mode, nullptr);
    CdlLOC start{};
    CdIntToPos(0, &start);
    ASSERT_EQ(CdControl(CdlReadS, reinterpret_cast<std::uint8_t*>(&start), nullptr), 1);

    // Ten channel-0 sectors give 20,160 frames at 37.8 kHz, about 23,520 at 44.1 kHz.
    std::vector<std::int16_t> frames(2 * 20000);
    ASSERT_EQ(Ruze_CdPullSamples(frames.data(), 20000), 20000);
    // The first four frames are left unchecked, as the conversion from 37.8 to 44.1 kHz has just
    // begun there.
    for (int i = 4; i < 20000; ++i) {
        ASSERT_EQ(frames[2 * i], 3) << i;
        ASSERT_EQ(frames[2 * i + 1], -2) << i;
    }
    std::uint8_t r[8];
    ASSERT_EQ(CdControl(CdlGetlocL, nullptr, r), 1);
    EXPECT_EQ(r[3], 1);
    EXPECT_EQ(r[4], 1);
    // Past the last audio sector 64 sectors pass without one: the stream gives silence.
    ASSERT_EQ(Ruze_CdPullSamples(frames.data(), 20000), 20000);
    // About 3,520 audio frames are left from the first pull, so the check starts at 5,000 to leave
    // a margin. The pull still returns its full count, unlike the CD-DA track, which comes up
    // short at its end.
    EXPECT_TRUE(std::all_of(frames.begin() + 2 * 5000, frames.end(), [](std::int16_t s) { return s == 0; }));
}
