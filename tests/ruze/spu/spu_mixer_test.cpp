// The mixer: output switch, CD input, categories and replacement sources, capture areas, register
// errors, and a digest of a register script with reverb.
#include <SDL3/SDL_log.h>

#include <cstdlib>
#include <string>

#include "spu_fixture.h"

using namespace spu_test;

namespace {
// Checks the mixed output and its side effects by writing registers and sound RAM, keying on a
// voice, pulling interleaved stereo frames and comparing them with values worked out in integer
// arithmetic. The emulation is one shared state, so the tests read voices, category copies and
// capture areas straight from it. Order matters: a voice's category is latched at key-on, and
// replacement sources stay installed until they are set to null. The last test hashes a longer
// script to pin the mix as a whole.
constexpr std::uint32_t kSample = 0x2000;

// Writes a square wave of seven low and seven high samples. A block holds two whole periods, so
// the wave continues unbroken across blocks. The first block is the loop start and the last ends
// with repeat; with a single block the end flag wins.
void put_tone(std::uint32_t address, int blocks) {
    std::vector<std::array<std::uint8_t, 16>> b;
    for (int i = 0; i < blocks; ++i) {
        std::array<int, 28> n{};
        for (int k = 0; k < 28; ++k) n[k] = (k / 7) % 2 ? 5 : -5;
        b.push_back(block(2, 0, i + 1 == blocks ? 3 : (i == 0 ? 4 : 0), n));
    }
    put_blocks(address, b);
}

// Appends behind what is already queued by wrapping read position plus count, so earlier frames
// play first. Nothing here checks for a full ring: the caller keeps the queued total within
// RUZE_SPU_CD_RING.
void queue_cd(int frames, std::int16_t left, std::int16_t right) {
    SpuState& spu = ruze_spu().spu;
    for (int i = 0; i < frames; ++i) {
        spu.cd_ring[(spu.cd_ring_read + spu.cd_ring_count) % RUZE_SPU_CD_RING][0] = left;
        spu.cd_ring[(spu.cd_ring_read + spu.cd_ring_count) % RUZE_SPU_CD_RING][1] = right;
        spu.cd_ring_count++;
    }
}

bool all_zero(const std::vector<std::int16_t>& v) {
    for (std::int16_t s : v)
        if (s) return false;
    return true;
}

TEST_F(SpuTest, UninitialisedEmulationGivesSilence) {
    Ruze_SpuClearAll();
    // Filled with a non-zero value so that the zeros found afterwards must have been written by
    // the pull.
    std::vector<std::int16_t> out(64, 123);
    Ruze_SpuPullSamples(out.data(), 32);
    EXPECT_TRUE(all_zero(out));
}

TEST_F(SpuTest, OutputSwitchMutesVoicesAndReverbButNotCd) {
    put_tone(kSample, 8);
    setup_voice(0, kSample);
    // Sends voice 0 to the reverb, so that the empty work area at the end says something about the
    // switch.
    write_bits(SPU_REG_REV_MODE_LO, 1);
    Ruze_SpuWrite(SPU_REG_REV_VOL_L, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_REV_VOL_R, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_CD_VOL_L, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_CD_VOL_R, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_REV_WORK_ADDR, 0xF000);  // a clear work area from 0x78000
    key_on(0);
    // Output goes off after key-on, so a running voice is being muted here.
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0x0081);  // CD on, reverb writes on, output off
    queue_cd(100, 4000, -4000);
    const auto out = pull(100);
    for (int f = 0; f < 100; ++f) {
        // 0x7FFE is the main volume 0x3FFF doubled. 4000 becomes 3999 after the CD volume, 1999
        // halved and 1998 at the output.
        EXPECT_EQ(out[2 * f], (0x7FFE * (((0x3FFF * 4000) >> 14) >> 1)) >> 15) << f;
        // Right shifts round downwards, so the negative side is not a mirror image: -4000 stays
        // -4000, halves to -2000 and comes out as -2000.
        EXPECT_EQ(out[2 * f + 1], (0x7FFE * (((0x3FFF * -4000) >> 14) >> 1)) >> 15) << f;
    }
    EXPECT_TRUE(ruze_spu().spu.voice[0].active) << "the voice still runs, unheard";
    for (std::uint32_t a = 0x78000; a < 0x80000; ++a) ASSERT_EQ(Ruze_SpuGetRam()[a], 0) << "reverb got input at " << a;
}

// Plays the same tone from a rebuilt emulation, so that two runs differ only by category and
// volume. Without categories the two volume arguments are ignored. The 600 frames stay within the
// tone's 30 * 28 = 840 samples.
std::vector<std::int16_t> run_voice(bool categories, bool as_effect, unsigned music, unsigned effects) {
    Ruze_SpuClearAll();
    Ruze_SpuInit();
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC000);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_L, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_R, 0x3FFF);
    if (categories) sov_native_spu_set_category_volumes(music, effects);
    put_tone(kSample, 30);
    setup_voice(0, kSample);
    sov_native_spu_set_sfx_mask(as_effect ? 1 : 0);
    key_on(0);
    sov_native_spu_set_sfx_mask(0);  // the category was fixed at key-on
    return pull(600);
}

TEST_F(SpuTest, CategoryVolumesScaleMusicAndEffectsApart) {
    const auto plain = run_voice(false, false, 100, 100);
    ASSERT_FALSE(all_zero(plain));
    // Music volume 50 must leave an effect voice alone, and volume 100 must reproduce the plain
    // mix exactly.
    EXPECT_EQ(run_voice(true, true, 50, 100), plain) << "an effect voice at effect volume 100";
    const auto music = run_voice(true, false, 50, 100);
    // Scaling happens before later shifts, so rounding may differ from halving the finished sample
    // by one.
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(music[i], plain[i] / 2, 1) << i;
    EXPECT_TRUE(all_zero(run_voice(true, true, 100, 0)));
}

TEST_F(SpuTest, CdAudioFollowsTheMusicVolume) {
    sov_native_spu_set_category_volumes(50, 100);
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC001);
    Ruze_SpuWrite(SPU_REG_CD_VOL_L, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_CD_VOL_R, 0x3FFF);
    queue_cd(4, 8000, 8000);
    const auto out = pull(4);
    // 8000 becomes 7999 after the CD volume and 3999 at music volume 50; the output is then 1998.
    const int cd = ((0x3FFF * 8000) >> 14) * 50 / 100;
    EXPECT_EQ(out[0], (0x7FFE * (cd >> 1)) >> 15);
}

TEST_F(SpuTest, CategoryVolumesOutOfRangeChangeNothing) {
    // The pair is refused as a whole: the valid 50 is not taken over either.
    sov_native_spu_set_category_volumes(101, 50);
    EXPECT_EQ(ruze_spu().category_controls, RUZE_SPU_CATEGORY_DEFAULT);
    // As an unsigned value -1 is huge, so the upper limit catches it.
    sov_native_spu_set_category_volumes(static_cast<unsigned>(-1), 50);
    EXPECT_EQ(ruze_spu().category_controls, RUZE_SPU_CATEGORY_DEFAULT);
    sov_native_spu_set_category_volumes(30, 40);
    // Both volumes share one word, music in the low byte and effects in the next: 30 + 40 * 256 =
    // 10270, plus the in-use flag.
    EXPECT_EQ(ruze_spu().category_controls, 30u + 40u * 256u + RUZE_SPU_CATEGORIES_IN_USE);
}

// The source callback takes no context argument, so the test passes it the level through this
// global.
std::int32_t g_effect_pair = 0;

// Returning 1 makes the source active; bit 0 of the mask names voice 0 as the one it replaces.
int replace_voice0(std::int32_t pair[2], std::uint32_t* mask) {
    pair[0] = g_effect_pair;
    pair[1] = g_effect_pair;
    *mask = 1;
    return 1;
}

// Claims all 24 voices at a loud level but returns 0, so a mixer that ignored the return value
// would be noticed.
int inactive_source(std::int32_t pair[2], std::uint32_t* mask) {
    pair[0] = pair[1] = 30000;
    *mask = 0xFFFFFF;
    return 0;
}

// Opposite signs on the two sides would expose swapped channels.
int music_source(std::int32_t pair[2]) {
    pair[0] = 10000;
    pair[1] = -10000;
    return 1;
}

TEST_F(SpuTest, EffectSourceReplacesTheVoicesItNames) {
    put_tone(kSample, 30);
    setup_voice(0, kSample);
    key_on(0);
    g_effect_pair = 6000;
    sov_native_spu_set_effect_source(replace_voice0);
    const auto out = pull(50);
    // A constant 2999 in every frame shows that the square wave of voice 0 is gone, not mixed in.
    for (int f = 0; f < 50; ++f) EXPECT_EQ(out[2 * f], (0x7FFE * (6000 >> 1)) >> 15) << f;
    sov_native_spu_set_effect_source(inactive_source);
    const auto heard = pull(50);
    EXPECT_FALSE(all_zero(heard)) << "an inactive source replaces nothing";
    // Removed by hand, since the callback pointer would otherwise stay installed.
    sov_native_spu_set_effect_source(nullptr);
}

TEST_F(SpuTest, MusicSourceTakesThePlaceOfMusicVoices) {
    put_tone(kSample, 30);
    setup_voice(0, kSample);
    key_on(0);
    sov_native_spu_set_music_source(music_source);
    const auto out = pull(40);
    // The source is removed before the checks, which work on frames already pulled.
    sov_native_spu_set_music_source(nullptr);
    for (int f = 0; f < 40; ++f) {
        EXPECT_EQ(out[2 * f], (0x7FFE * (10000 >> 1)) >> 15) << f;
        EXPECT_EQ(out[2 * f + 1], (0x7FFE * (-10000 >> 1)) >> 15) << f;
    }
}

TEST_F(SpuTest, CaptureHalfTogglesEvery256Frames) {
    const auto half = [] { return Ruze_SpuRead(SPU_REG_SPUSTAT) & 0x800; };
    EXPECT_EQ(half(), 0);
    pull(255);
    EXPECT_EQ(half(), 0);
    // The 256th frame flips the bit; after 512 frames both halves are filled and the position is
    // back at 0.
    pull(1);
    EXPECT_EQ(half(), 0x800);
    pull(256);
    EXPECT_EQ(half(), 0);
    EXPECT_EQ(ruze_spu().spu.capture_pos, 0);
}

TEST_F(SpuTest, CaptureAreasHoldCdAndVoiceOutputs) {
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC001);
    queue_cd(3, 111, -222);
    pull(3);
    // Captures are 16-bit, so the third frame lies at byte 4; the left CD channel starts at 0 and
    // the right at 0x400.
    EXPECT_EQ(ram16(0x000 + 4), 111);
    EXPECT_EQ(ram16(0x400 + 4), -222);
    EXPECT_EQ(ruze_spu().category[0].ram[4], ruze_spu().spu.ram[4]) << "captures reach every copy";
    EXPECT_EQ(ruze_spu().category[1].ram[0x404], ruze_spu().spu.ram[0x404]);
}

// Collects warnings during the test. The members are static because SDL calls a plain function;
// the list therefore outlives a test and is cleared before use.
struct LogCapture {
    static inline std::vector<std::string> lines;
    static void SDLCALL output(void*, int, SDL_LogPriority priority, const char* message) {
        if (priority == SDL_LOG_PRIORITY_WARN) lines.emplace_back(message);
    }
};

TEST_F(SpuTest, BadRegisterOffsetsAreRefusedWithAWarning) {
    SDL_LogOutputFunction old_fn;
    void* old_data;
    // The previous logger is saved here and put back before the first ASSERT, which could leave
    // the test early.
    SDL_GetLogOutputFunction(&old_fn, &old_data);
    SDL_SetLogOutputFunction(LogCapture::output, nullptr);
    LogCapture::lines.clear();
    const SPU_RXX before = ruze_spu().regs;
    // Offsets have to be even and below 0x200: 0x1FF is odd, 0x200 is one past the end, and 0x201
    // is both.
    Ruze_SpuWrite(0x1FF, 0x1234);
    Ruze_SpuWrite(0x200, 0x1234);
    EXPECT_EQ(Ruze_SpuRead(0x201), 0);
    SDL_SetLogOutputFunction(old_fn, old_data);
    EXPECT_EQ(std::memcmp(&before, &ruze_spu().regs, sizeof before), 0);
    ASSERT_EQ(LogCapture::lines.size(), 3u);
    EXPECT_NE(LogCapture::lines[0].find("Ruze_SpuWrite: bad offset 0x1FF"), std::string::npos);
    EXPECT_NE(LogCapture::lines[1].find("Ruze_SpuWrite: bad offset 0x200"), std::string::npos);
    EXPECT_NE(LogCapture::lines[2].find("Ruze_SpuRead: bad offset 0x201"), std::string::npos);
}

TEST_F(SpuTest, StatusAndTransferAddressReadBack) {
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC035);
    Ruze_SpuWrite(SPU_REG_SPUSTAT, 0xFFFF);
    // The low six bits of the status mirror those of control: 0xC035 gives 0x35.
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_SPUSTAT), 0x35) << "status writes are ignored";
    Ruze_SpuWrite(SPU_REG_TRANS_ADDR, 0x400);
    Ruze_SpuWrite(SPU_REG_TRANS_FIFO, 0xBEEF);
    // One FIFO write moves the address by 2 bytes to 0x2002, which still reads as 0x400 in 8-byte
    // units.
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_TRANS_ADDR), (0x400 * 8 + 2) / 8);
    EXPECT_EQ(static_cast<std::uint16_t>(ram16(0x2000)), 0xBEEF);
    // Low byte first, so 0xBEEF begins with 0xEF in the category copy as well.
    EXPECT_EQ(ruze_spu().category[1].ram[0x2000], 0xEF);
}

TEST_F(SpuTest, TransfersWrapAtTheEndOfSoundRam) {
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    Ruze_SpuSetTransferAddr(0x7FFFE);
    Ruze_SpuFifoWriteBulk(bytes, 4);
    // 0x7FFFE + 4 wraps to 2: bytes 1 and 2 fill the end of sound RAM, 3 and 4 land at addresses 0
    // and 1.
    EXPECT_EQ(Ruze_SpuGetTransferAddr(), 2u);
    EXPECT_EQ(Ruze_SpuGetRam()[0x7FFFF], 2);
    EXPECT_EQ(Ruze_SpuGetRam()[1], 4);
    std::uint8_t back[4];
    Ruze_SpuMemRead(0x7FFFE, back, 4);
    EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
}

TEST_F(SpuTest, EachCategoryKeepsItsOwnReverbTail) {
    // Gives each of the eight write positions its own place, 0x40 to 0x46 and 0x60 to 0x66 in
    // 8-byte units past the current address.
    for (std::uint32_t off : {468u, 470u, 472u, 474u, 500u, 502u, 504u, 506u})
        Ruze_SpuWrite(off, static_cast<std::uint16_t>(0x40 + off - 468));
    Ruze_SpuWrite(452, 0x4000);  // vIIR
    Ruze_SpuWrite(508, 0x4000);  // vLIN
    Ruze_SpuWrite(510, 0x4000);  // vRIN
    Ruze_SpuWrite(SPU_REG_REV_WORK_ADDR, 0xE000);
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC080);
    // Volume 100 changes no level but puts the categories in use, which gives each its own reverb
    // pass.
    sov_native_spu_set_category_volumes(100, 100);
    put_tone(kSample, 30);
    setup_voice(0, kSample);
    write_bits(SPU_REG_REV_MODE_LO, 1);
    key_on(0);  // a music voice
    pull(400);
    const SpuEmulation& s = ruze_spu();
    // Scans the work area, which begins at 0xE000 * 8 = 0x70000.
    auto written = [](const std::uint8_t* ram) {
        for (std::uint32_t a = 0x70000; a < 0x80000; ++a)
            if (ram[a]) return true;
        return false;
    };
    EXPECT_TRUE(written(s.spu.ram)) << "the whole mix's reverb";
    EXPECT_TRUE(written(s.category[0].ram)) << "the music category's reverb";
    EXPECT_FALSE(written(s.category[1].ram)) << "the effects category heard nothing";
}

TEST_F(SpuTest, HotResetKeepsSoundRamAndColdResetClearsIt) {
    put_tone(kSample, 4);
    setup_voice(0, kSample);
    key_on(0);
    pull(100);
    Ruze_SpuReset(1);
    const SpuEmulation& s = ruze_spu();
    EXPECT_EQ(s.spu.ticks, 0u);
    EXPECT_EQ(s.spu.voice[0].active, 0);
    EXPECT_EQ(s.spu.noise_level, 1);
    // After a hot reset both category copies must equal the main sound RAM again, or their reverbs
    // would start from different contents.
    EXPECT_EQ(std::memcmp(s.category[0].ram, s.spu.ram, RUZE_SPU_RAM_SIZE), 0);
    EXPECT_EQ(std::memcmp(s.category[1].ram, s.spu.ram, RUZE_SPU_RAM_SIZE), 0);
    // Skips the block's two header bytes to reach the first sample data.
    EXPECT_NE(ram16(kSample + 2), 0) << "the samples survive";
    EXPECT_EQ(Ruze_SpuRead(spu_voice_reg(0, SPU_REG_VOICE_VOLUMEX)), 0);
    Ruze_SpuReset(0);
    EXPECT_EQ(ram16(kSample + 2), 0);
    EXPECT_TRUE(s.spu.initialized);
}

// Hashes the low byte and then the high byte of each sample, so the digest does not depend on the
// host's byte order.
std::uint64_t fnv1a(const std::vector<std::int16_t>& v) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int16_t s : v)
        for (int k = 0; k < 2; ++k) {
            h ^= static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> (8 * k));
            h *= 1099511628211ull;
        }
    return h;
}

// A register script like the sound driver's: a reverb preset, voices with different envelopes,
// pitches, panning and reverb sends, key-offs half-way. The digest pins the whole mix.
TEST_F(SpuTest, RegisterScriptWithReverbGivesAKnownDigest) {
    static const std::uint16_t kReverb[32] = {0x007D, 0x005B, 0x6D80, 0x54B8, 0xBED0, 0x0000, 0x0000, 0xBA80,
                                              0x5800, 0x5300, 0x04D6, 0x0333, 0x03F0, 0x0227, 0x0374, 0x01EF,
                                              0x0334, 0x01B5, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
                                              0x0000, 0x0000, 0x01B4, 0x0136, 0x00B8, 0x005C, 0x8000, 0x8000};
    for (int i = 0; i < 32; ++i) Ruze_SpuWrite(SPU_REG_REVERB_FIRST + 2 * i, kReverb[i]);
    Ruze_SpuWrite(SPU_REG_REV_WORK_ADDR, 0xF6F8);
    Ruze_SpuWrite(SPU_REG_REV_VOL_L, 0x3000);
    Ruze_SpuWrite(SPU_REG_REV_VOL_R, 0x3000);
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC080);
    put_tone(0x1010, 40);
    std::vector<std::array<std::uint8_t, 16>> blocks;
    for (int i = 0; i < 20; ++i) {
        // The header cycles through filters 0 to 4, and the last block ends without repeat, so
        // this sample plays once.
        std::array<int, 28> n{};
        for (int k = 0; k < 28; ++k) n[k] = ((k * 5 + i) % 16);
        blocks.push_back(block(4, i % 5, i == 19 ? 1 : 0, n));
    }
    put_blocks(0x3000, blocks);
    const std::uint16_t pitches[6] = {0x1000, 0x0800, 0x1800, 0x0C00, 0x2000, 0x0400};
    for (int v = 0; v < 6; ++v) {
        // Even voices loop the tone and odd ones play the one-shot sample. The attack rate grows
        // by 10 per voice: voice 5 gets 0xB247.
        setup_voice(v, v % 2 ? 0x3000 : 0x1010, pitches[v], static_cast<std::uint16_t>(0x8000 | (v * 10 << 8) | 0x47),
                    static_cast<std::uint16_t>(0x5FC0 | v));
        // Pans from right to left: voice 0 has 0x1000 left and 0x3000 right, voice 5 has 0x2900
        // and 0x1700.
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_L), static_cast<std::uint16_t>(0x1000 + v * 0x500));
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_R), static_cast<std::uint16_t>(0x3000 - v * 0x500));
    }
    // 0x2D sends voices 0, 2, 3 and 5 to the reverb, leaving 1 and 4 dry.
    write_bits(SPU_REG_REV_MODE_LO, 0x2D);
    write_bits(SPU_REG_KEY_ON_LO, 0x3F);
    auto out = pull(2000);
    // Releases voices 0, 2 and 4, the looping ones, which would otherwise go on sounding.
    write_bits(SPU_REG_KEY_OFF_LO, 0x15);
    const auto tail = pull(2000);
    out.insert(out.end(), tail.begin(), tail.end());
    ASSERT_FALSE(all_zero(out));
    // Any intended change to mixing, envelopes or reverb arithmetic alters this value, so it has
    // to be updated together with such a change.
    EXPECT_EQ(fnv1a(out), 4694315270664629248ull);
}

}  // namespace
