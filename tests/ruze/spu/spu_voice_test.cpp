// Voices on synthetic ADPCM blocks: start delays, envelope phases, ends, loops, pitch and FM.
#include "spu_fixture.h"

using namespace spu_test;

namespace {
// Plays blocks of constant level through single voices and checks position, envelope and addresses
// frame by frame in the live voice state. Because every block has its own level, the decoded
// sample tells which block a voice is in. Frame counts include the start delay after key-on, which
// depends on whether the tick counter is even or odd. Tests that compare several runs reset the
// emulation themselves between them.
constexpr std::uint32_t kSample = 0x2000;

// Only the last block carries the given flags: 0 lets the voice run on into what follows, 1 ends
// it, 3 ends it with a jump.
void put_flat(std::uint32_t address, int count, int last_flags) {
    std::vector<std::array<std::uint8_t, 16>> blocks;
    for (int i = 0; i < count; ++i) blocks.push_back(flat_block(1, i + 1 == count ? last_flags : 0));
    put_blocks(address, blocks);
}

struct StartCase {
    // True pulls one frame before key-on, which makes the tick counter odd.
    bool odd;
    // Frames after key-on in which the sample position stays at zero.
    int silent_frames;
    // Frames after key-on in which the envelope stays at zero; counted from key-on too, so it
    // includes the silent ones.
    int still_envelope_frames;
};

class SpuVoiceStart : public SpuTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SpuVoiceStart, HoldsPositionAndEnvelopeAfterKeyOn) {
    const StartCase c = GetParam();
    if (c.odd) pull(1);
    put_flat(kSample, 8, 0);
    setup_voice(1, kSample);
    key_on(1);
    // A reference into the shared state, so it shows the new values after each pull.
    const VoiceState& v = ruze_spu().spu.voice[1];
    for (int f = 1; f <= c.silent_frames; ++f) {
        pull(1);
        EXPECT_EQ(v.spos, 0u) << "frame " << f;
    }
    pull(1);
    EXPECT_EQ(v.spos, 0x10000u) << "one sample per frame at pitch 0x1000";
    // The frame after the silent ones was pulled above, so counting resumes two past them: in the
    // even case just frame 5.
    for (int f = c.silent_frames + 2; f <= c.still_envelope_frames; ++f) {
        pull(1);
        EXPECT_EQ(v.env_vol, 0) << "frame " << f;
    }
    pull(1);
    // Attack rate 0 adds 7 << 11 = 14336 per frame, here in frame 6 or, after an odd start, frame
    // 7.
    EXPECT_EQ(v.env_vol, 7 << 11) << "first attack step";
    EXPECT_GT(voice1_capture(), 0);
}

INSTANTIATE_TEST_SUITE_P(EvenAndOdd, SpuVoiceStart,
                         ::testing::Values(StartCase{false, 3, 5}, StartCase{true, 4, 6}));

TEST_F(SpuTest, KeyOffStartsReleaseOneOrTwoFramesLater) {
    for (bool odd : {false, true}) {
        // Both parities run in one test, so the fixture is set up again to begin each pass at tick
        // 0.
        SetUp();
        put_flat(kSample, 40, 0);
        // Attack rate 0 and sustain level 15 bring the envelope to 0x7FFF well within 20 frames
        // and hold it there.
        setup_voice(0, kSample, 0x1000, 0x000F, 0x0000);
        key_on(0);
        pull(20);
        if (odd) pull(1);
        ASSERT_EQ(ruze_spu().spu.ticks & 1, odd ? 1u : 0u);
        key_off(0);
        const VoiceState& v = ruze_spu().spu.voice[0];
        if (odd) {
            pull(1);
            EXPECT_NE(v.env_state, ADSR_RELEASE) << "odd frame waits one more";
        }
        pull(1);
        EXPECT_EQ(v.env_state, ADSR_RELEASE) << "odd=" << odd;
        // One release step at rate 0 takes 8 << 11 = 0x4000 away, leaving 0x3FFF.
        EXPECT_EQ(v.env_vol, 0x7FFF - 0x4000) << "linear release at rate 0";
    }
}

TEST_F(SpuTest, EnvelopePhasesFollowTheAdsrRegisters) {
    put_flat(kSample, 200, 0);
    // Attack rate 20, decay 4, sustain level 8, sustain decreasing linearly at rate 0x7F (steps
    // only once every 2^20 frames).
    setup_voice(0, kSample, 0x1000, 0x0048, 0x4000 | (0x7F << 6));
    // The attack rate sits above bit 8 and is added before key-on: 0x0048 with rate 20 becomes
    // 0x1448.
    Ruze_SpuWrite(spu_voice_reg(0, SPU_REG_VOICE_ADSR_LO), 0x0048 | (20 << 8));
    key_on(0);
    const VoiceState& v = ruze_spu().spu.voice[0];
    int frames = 0;
    // The frame limit ends the loop should the phase never change; the assertion after it then
    // reports the failure.
    while (v.env_state == ADSR_ATTACK && frames < 5000) {
        pull(1);
        ++frames;
    }
    ASSERT_EQ(v.env_state, ADSR_DECAY);
    EXPECT_EQ(v.env_vol, 0x7FFF);
    // Attack rate 20: (7 - 0) << (11 - 5) = 448 per frame, so 74 steps after the 5-frame delay.
    EXPECT_EQ(frames, 5 + 74);
    while (v.env_state == ADSR_DECAY && frames < 10000) {
        pull(1);
        ++frames;
    }
    ASSERT_EQ(v.env_state, ADSR_SUSTAIN);
    // The sustain level is compared with the top four bits of the envelope, so decay ends once
    // these have fallen to 8.
    EXPECT_LE((v.env_vol >> 11) & 15, 8);
    const std::int32_t held = v.env_vol;
    pull(50);
    EXPECT_EQ(v.env_vol, held) << "rate 0x7F never steps";
    EXPECT_EQ(Ruze_SpuRead(spu_voice_reg(0, SPU_REG_VOICE_VOLUMEX)), held);
}

TEST_F(SpuTest, EndWithoutRepeatStopsAfterTwentySamples) {
    put_flat(kSample, 2, 1);
    setup_voice(0, kSample);
    key_on(0);
    const VoiceState& v = ruze_spu().spu.voice[0];
    int frames = 0;
    while (v.active && frames < 200) {
        pull(1);
        ++frames;
    }
    // 3 held frames, one frame on the window filled at key-on, the other 24 samples of block 0,
    // 20 samples of block 1, then the frame that stops the voice.
    EXPECT_EQ(frames, 3 + 1 + 24 + 20 + 1);
    EXPECT_EQ(v.env_vol, 0);
    EXPECT_EQ(v.env_state, ADSR_OFF);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_CHAN_ON_LO) & 1, 1);
    key_on(0);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_CHAN_ON_LO) & 1, 0) << "key-on clears the end flag";
}

TEST_F(SpuTest, EndWithRepeatJumpsToTheLastLoopStart) {
    // Flag 4 marks the second block as loop start and 3 ends the third with a jump back, so the
    // first block plays once.
    put_blocks(kSample, {flat_block(1, 0), flat_block(2, 4), flat_block(3, 3)});
    setup_voice(0, kSample);
    key_on(0);
    pull(3 + 28 * 3 + 2);
    const VoiceState& v = ruze_spu().spu.voice[0];
    EXPECT_EQ(v.active, 1);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_CHAN_ON_LO) & 1, 1);
    // Block two begins 16 bytes after the sample start, at 0x2010.
    EXPECT_EQ(v.repeat_addr, kSample + 16);
    EXPECT_EQ(v.samples[0], 2 << 12) << "playing the loop-start block again";
    // Six more blocks are three rounds of the two-block loop.
    pull(28 * 6);
    EXPECT_EQ(v.active, 1);
}

TEST_F(SpuTest, ARepeatAddressWrittenWhileTheVoicePlaysIsWhereItsNextEndJumps) {
    constexpr std::uint32_t kOther = kSample + 0x100;
    // Neither block here has the loop-start flag, so decoding them does not replace the address
    // written later.
    put_blocks(kSample, {flat_block(1, 0), flat_block(2, 3)});
    put_blocks(kOther, {flat_block(5, 0), flat_block(6, 0)});
    setup_voice(0, kSample);
    key_on(0);
    pull(10);
    // After 10 frames the voice is still in its first block, so the write comes before the end
    // block is played.
    Ruze_SpuWrite(spu_voice_reg(0, SPU_REG_VOICE_LOOP_ADDR), kOther / 8);
    pull(28 * 2);
    const VoiceState& v = ruze_spu().spu.voice[0];
    EXPECT_EQ(v.samples[0], 5 << 12) << "the end block jumped to the address written after key-on";
}

TEST_F(SpuTest, PitchAboveTheLimitPlaysAt3FFF) {
    auto run = [](std::uint16_t pitch) {
        Ruze_SpuClearAll();
        Ruze_SpuInit();
        Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC000);
        Ruze_SpuWrite(SPU_REG_MAIN_VOL_L, 0x3FFF);
        Ruze_SpuWrite(SPU_REG_MAIN_VOL_R, 0x3FFF);
        std::vector<std::array<std::uint8_t, 16>> blocks;
        // Levels change from block to block so that a different speed gives different output; at
        // almost four samples per frame, 300 frames need about 43 of the 64 blocks.
        for (int i = 0; i < 64; ++i) blocks.push_back(flat_block(i % 7, 0));
        put_blocks(kSample, blocks);
        setup_voice(0, kSample, pitch);
        key_on(0);
        return pull(300);
    };
    const auto at_limit = run(0x3FFF);
    EXPECT_EQ(run(0x4000), at_limit);
    EXPECT_EQ(run(0xFFFF), at_limit);
    // One pitch step less must be audible in the samples, otherwise the equalities above would
    // prove little.
    EXPECT_NE(run(0x3FFE), at_limit);
}

TEST_F(SpuTest, FrequencyModulationBySilentVoiceLeavesPitch) {
    auto run = [this](bool fm) {
        SetUp();
        std::vector<std::array<std::uint8_t, 16>> blocks;
        for (int i = 0; i < 32; ++i) blocks.push_back(flat_block((i * 3) % 8, 0));
        put_blocks(kSample, blocks);
        setup_voice(1, kSample, 0x0C00);
        // Bit 1 lets voice 0 modulate voice 1; voice 0 is never keyed on, so its output stays
        // zero.
        if (fm) write_bits(SPU_REG_CHAN_FM_LO, 2);
        key_on(1);
        return pull(400);
    };
    EXPECT_EQ(run(true), run(false));
}

TEST_F(SpuTest, FrequencyModulationFollowsThePreviousVoice) {
    // The modulator loops over two blocks at level 7 and so stays high for the whole test.
    put_blocks(0x1000, {flat_block(7, 4), flat_block(7, 3)});
    setup_voice(0, 0x1000);
    std::vector<std::array<std::uint8_t, 16>> blocks;
    for (int i = 0; i < 32; ++i) blocks.push_back(flat_block(1, 0));
    put_blocks(kSample, blocks);
    setup_voice(1, kSample, 0x1000);
    write_bits(SPU_REG_CHAN_FM_LO, 2);
    key_on(0);
    key_on(1);
    pull(20);
    // Voice 0 plays a large positive level, so voice 1 moves faster than one sample per frame.
    const VoiceState& v = ruze_spu().spu.voice[1];
    // The address points past the decoded block, hence the minus one: kSample + 32 with index 3
    // means sample 28 + 3 = 31. Unmodulated, 20 frames could not pass 20.
    EXPECT_GT(v.sample_idx + 28 * ((v.cur_addr - kSample) / 16 - 1), 20u);
}

TEST_F(SpuTest, NoiseModePlaysTheNoiseGenerator) {
    put_flat(kSample, 20, 0);
    setup_voice(1, kSample);
    write_bits(SPU_REG_NOISE_MODE_LO, 2);
    // Sets the noise clock field to 63, its highest value.
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC000 | (15 << 10) | (3 << 8));
    key_on(1);
    pull(10);
    // Uses the noise level and envelope left by the tenth frame, the same frame whose output the
    // capture holds.
    const std::int16_t expected =
        static_cast<std::int16_t>((static_cast<std::int16_t>(ruze_spu().spu.noise_level) * ruze_spu().spu.voice[1].env_vol) >> 15);
    EXPECT_EQ(voice1_capture(), expected);
}

}  // namespace
