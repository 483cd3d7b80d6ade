/*
 * Calls the functions that write sound processor registers and reads the results back from the
 * driver's register image. The image is cleared before each test and no test commits it, so a word
 * holds only what the test or the called function put there. Preset words show which bits a writer
 * keeps, and expected values spell out how arguments are packed into fields.
 */
#include <gtest/gtest.h>

#include "game/audio/zemo_b_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_voices.h"

namespace {

class ZemoSpuWritersTest : public ::testing::Test {
protected:
    void SetUp() override { zemo_test::reset_driver(); }
    static std::uint16_t word(std::uint32_t offset) { return zemo_spu_register(offset); }
    // Returns a reference, so tests can preset a voice's words as well as read them.
    static SpuVoiceRegisters& voice(int v) { return *zemo_spu_voice_registers(v); }
};

TEST_F(ZemoSpuWritersTest, MaskWritersSplitTheirWordsAcrossTheRegisterPair) {
    struct Case {
        void (*write)(std::uint32_t);
        std::uint32_t low;
    };
    const Case cases[] = {{spu_set_key_on, ZEMO_SPU_KEY_ON_LOW},
                          {spu_set_key_off, ZEMO_SPU_KEY_OFF_LOW},
                          {spu_set_reverb_enable, ZEMO_SPU_REVERB_ENABLE_LOW},
                          {spu_set_noise_enable, ZEMO_SPU_NOISE_LOW},
                          {spu_set_pitch_modulation_enable, ZEMO_SPU_PITCH_MOD_LOW}};
    for (const Case& c : cases) {
        // The mask has one bit per voice, 24 in all. The low word takes 0xCDEF and the remaining
        // eight bits, 0xAB, go to the next word, two bytes further on because offsets count bytes.
        c.write(0xABCDEF);
        EXPECT_EQ(word(c.low), 0xCDEF) << std::hex << c.low;
        EXPECT_EQ(word(c.low + 2), 0x00AB) << std::hex << c.low;
    }
}

TEST_F(ZemoSpuWritersTest, VolumeScaleAddressesAndEnvelopeFields) {
    spu_set_voice_volume(3, 0x4000, 0x2000, 64);  // scaled by 64/128
    EXPECT_EQ(voice(3).volume_left, 0x2000);
    EXPECT_EQ(voice(3).volume_right, 0x1000);
    // A scale of 0 means no scaling, not silence: -1 keeps its low 15 bits as 0x7FFF, and 0x12345
    // becomes 0x2345.
    spu_set_voice_volume(3, -1, 0x12345, 0);  // masked to 15 bits
    EXPECT_EQ(voice(3).volume_left, 0x7FFF);
    EXPECT_EQ(voice(3).volume_right, 0x2345);
    spu_set_voice_start_addr(3, 0x1010);
    spu_set_voice_repeat_addr(3, 0x43100);
    // Address registers count units of eight bytes, which lets 0x43100 fit in 16 bits as 0x8620.
    EXPECT_EQ(voice(3).start_addr, 0x1010 / 8);
    EXPECT_EQ(voice(3).repeat_addr, 0x43100 / 8);

    voice(5).adsr_low = 0x00FF;
    // The rate 0x7F fills bits 8-14 and mode 4 sets bit 15, while the low byte stays 0xFF. The two
    // calls after this replace only that low byte, with decay 2 above sustain level 3.
    spu_set_voice_attack(5, 0x7F, 4);
    EXPECT_EQ(voice(5).adsr_low, 0xFFFF);
    spu_set_voice_decay_shift(5, 0x2);
    spu_set_voice_sustain_level(5, 0x3);
    EXPECT_EQ(voice(5).adsr_low, 0xFF23);
    voice(5).adsr_high = 0xFFFF;
    spu_set_voice_sustain_mode(5, 0x11, 5);  // mode 5: bits 14-15 = 2
    EXPECT_EQ(voice(5).adsr_high, 0x8000 | 0x11 << 6 | 0x3F);
    spu_set_voice_release_mode(5, 5, 3);  // mode bit 2 clear: linear
    EXPECT_EQ(voice(5).adsr_high, (0x8000 | 0x11 << 6) | 5);
    // Mode 7 has bit 2 set, so bit 5 (exponential) joins the rate 0x1F to make 0x3F.
    spu_set_voice_release_mode(5, 0x1F, 7);
    EXPECT_EQ(voice(5).adsr_high & 0x3F, 0x3F);
}

TEST_F(ZemoSpuWritersTest, VoiceNoneNeverReachesTheMainVolumeWords) {
    // The main volume words directly follow the 24 voice blocks in the register map, so a write
    // for a voice number just past the last would land on them.
    zemo_spu_register(ZEMO_SPU_MAIN_VOLUME_LEFT) = 0x3FFF;
    spu_set_voice_volume(static_cast<int>(ZEMO_VOICE_NONE), 0, 0, 0);
    spu_set_voice_pitch(static_cast<int>(ZEMO_VOICE_NONE), 0x1234);
    zemo_silence_voice(static_cast<int>(ZEMO_VOICE_NONE));
    EXPECT_EQ(word(ZEMO_SPU_MAIN_VOLUME_LEFT), 0x3FFF);
    EXPECT_EQ(word(ZEMO_SPU_MAIN_VOLUME_RIGHT), 0);
}

TEST_F(ZemoSpuWritersTest, ApplyWritesOnlyFlaggedGroupsThenClearsTheFlags) {
    SpuVoiceParams params{};
    params.pitch = 0x1000;
    params.volume_left = 0x100;
    params.volume_right = 0x200;
    params.volume_scale = 0x100;  // doubles
    params.sample_start_addr = 0x2000;
    params.sample_repeat_addr = 0x3000;
    params.adsr_low = 0x1111;
    params.adsr_high = 0x2222;
    struct Case {
        std::int32_t flags;
        SpuVoiceRegisters expected;
    };
    // The parameters hold a value for each group throughout, so a zero in an expected row proves
    // that an unflagged group was left out. Scale 0x100 is 256/128, turning 0x100 into 0x200.
    const Case cases[] = {
        {ZEMO_UPDATE_PITCH, {0, 0, 0x1000, 0, 0, 0, 0, 0}},
        {ZEMO_UPDATE_VOLUME, {0x200, 0x400, 0, 0, 0, 0, 0, 0}},
        {ZEMO_UPDATE_START_ADDR | ZEMO_UPDATE_REPEAT_ADDR, {0, 0, 0, 0x400, 0, 0, 0, 0x600}},
        {ZEMO_UPDATE_DECAY, {0, 0, 0, 0, 0x1111, 0, 0, 0}},
        {ZEMO_UPDATE_RELEASE_RATE, {0, 0, 0, 0, 0, 0x2222, 0, 0}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's output. The flags must be set again too, because applying
        // them resets them to 0.
        voice(7) = {};
        params.update_flags = c.flags;
        spu_apply_voice_updates(7, &params);
        const SpuVoiceRegisters& r = voice(7);
        EXPECT_EQ(r.pitch, c.expected.pitch) << c.flags;
        EXPECT_EQ(r.volume_left, c.expected.volume_left) << c.flags;
        EXPECT_EQ(r.volume_right, c.expected.volume_right) << c.flags;
        EXPECT_EQ(r.start_addr, c.expected.start_addr) << c.flags;
        EXPECT_EQ(r.repeat_addr, c.expected.repeat_addr) << c.flags;
        EXPECT_EQ(r.adsr_low, c.expected.adsr_low) << c.flags;
        EXPECT_EQ(r.adsr_high, c.expected.adsr_high) << c.flags;
        EXPECT_EQ(params.update_flags, 0);
    }
}

TEST_F(ZemoSpuWritersTest, SilencedVoiceHasNoVolumePitchAndSlowestRates) {
    // Each word checked below starts with a different value, so the test cannot pass on words left
    // untouched.
    voice(9) = {0x1000, 0x1000, 0x800, 1, 0x00FF, 0x001F, 0, 2};
    zemo_silence_voice(9);
    EXPECT_EQ(voice(9).volume_left, 0);
    EXPECT_EQ(voice(9).volume_right, 0);
    EXPECT_EQ(voice(9).pitch, 0);
    EXPECT_EQ(voice(9).adsr_low, 0x7FFF);
    EXPECT_EQ(voice(9).adsr_high, 0x4000 | 127 << 6 | 0x1F);
}

}  // namespace
