// The edition's sound effects: banks by number, effect files and land effects matched from data
// blocks, mixing slots (pairs, pause, natural end, stop fade, full slots), gain and pan, and the
// switch override. The driver's channel state is set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_audio_fixtures.h"
#include "remaster/remaster_effects.h"
#include "remaster/remaster_effects_internal.h"
#include "remaster/remaster_internal.h"

namespace {

using namespace remaster_audio;
using psb_test::Member;

constexpr std::uint32_t kRate = 44100;

std::vector<std::uint8_t> mono_pcm() { return wave_format(1, kRate, 16); }

// A recording whose every frame is `value`.
psb_test::Value flat(int value, int frames = 100, bool loops = false) {
    return effect_object(mono_pcm(), ramp(frames, value, 0), loops);
}

// The sample expected from one recording on one side. As 162560 is 128 * 127 * 10, full weight and
// volume leave a gain of 29 / 10: 1000 becomes 2900, and -111 becomes -321 because the division
// drops the fraction. The product needs 64 bits: with 10000 it is already 4714240000.
std::int32_t mixed(int weight, int volume, int value) {
    return static_cast<std::int32_t>(std::int64_t(weight) * volume * 29 * value / 162560);
}

// Runs the effect code without its loader thread: files come from memory, the driver's channels
// are written by hand and a direct call mixes each frame. A test must fill files_ before load, and
// start a channel before the frame that should pick it up.
class RemasterEffects : public ::testing::Test {
protected:
    void SetUp() override {
        sov_effects::reset();
        sov_remaster_reset();
        clear_driver();
        unsetenv("SOV_REMASTER_EFFECTS");
        unsetenv("SOV_REMASTER_EFFECT_LOG");
        sov_remaster_use_files_provider(&files_.provider);
    }
    void TearDown() override {
        sov_effects::reset();
        sov_remaster_reset();
        // files_ dies with the fixture, so the provider that points into it has to be withdrawn
        // first.
        sov_remaster_use_files_provider(nullptr);
        clear_driver();
    }
    // Starts without the loader thread, then finds the edition and loads synchronously.
    void start() {
        sov_remaster_effects_start();
        sov_remaster_set_found("/r");
    }
    void load() {
        sov_effects::load_banks();
        while (sov_effects::load_next_archive()) {
        }
    }
    int frame() {
        pair_[0] = pair_[1] = 0;
        left_out_ = 0;
        return sov_effects::effect_frame(pair_, &left_out_);
    }
    void banks() {
        // A name is the bank in two digits and the effect number in four: 010005 is number 5 of
        // bank 1. Number 5 stands in both banks with different samples, so the sound tells which
        // bank was used. 010006 lasts one frame, so it is over before the gain test starts its
        // next case.
        files_.files["/r/sound/save00.psb"] = voice_file({{"000005", flat(-111)}});
        files_.files["/r/sound/save01.psb"] = voice_file({{"010005", flat(1000)}, {"010006", flat(2000, 1)}});
    }

    remaster_test::MemoryFiles files_;
    std::int32_t pair_[2] = {};
    std::uint32_t left_out_ = 0;
};

TEST_F(RemasterEffects, NumberedEffectPlaysFromTheBankTheGameLoadedLast) {
    banks();
    start();
    load();
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", bytes, sizeof bytes);
    start_channel(0, 5, 12);
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(left_out_, 1u << 12);
    EXPECT_EQ(pair_[0], mixed(128, 127, 1000));
    EXPECT_EQ(pair_[1], mixed(128, 127, 1000));

    // Bank 0 becomes current while channel 0 still plays. That effect keeps its bank 1 recording
    // and the new start looks in bank 0, so the frame holds both: 2900 - 321 = 2579.
    sov_remaster_effects_file("SND_HERO/EFFECT00.DAT", bytes, sizeof bytes);
    start_channel(1, 5, 13, 127, 128, 0);
    frame();
    EXPECT_EQ(pair_[0], mixed(128, 127, 1000) + mixed(128, 127, -111));

    // Numbers without a recording leave the PS1 voice alone.
    start_channel(2, 7, 14);
    frame();
    EXPECT_FALSE(left_out_ & (1u << 14));
}

TEST_F(RemasterEffects, GainAndPanFollowTheChannel) {
    struct Case {
        int volume, pan, left_weight, right_weight;
    };
    // Up to pan 128 the left weight stays 128 and the right weight is the pan; above it the right
    // stays 128 and the left is 255 - pan, so 200 gives 55. With volume 90 and pan 200 a sample of
    // 2000 becomes 1766 on the left and 4110 on the right.
    const Case cases[] = {{127, 0, 128, 0}, {100, 64, 128, 64},   {100, 128, 128, 128},
                          {1, 129, 126, 128}, {90, 200, 55, 128}, {127, 255, 0, 128}};
    banks();
    start();
    load();
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);
    for (const Case& c : cases) {
        clear_driver();
        frame();
        start_channel(0, 6, 0, c.volume, c.pan);
        frame();
        EXPECT_EQ(pair_[0], mixed(c.left_weight, c.volume, 2000)) << "pan " << c.pan;
        EXPECT_EQ(pair_[1], mixed(c.right_weight, c.volume, 2000)) << "pan " << c.pan;
    }
}

TEST_F(RemasterEffects, LandEffectNamesGiveArchivesAndKeys) {
    struct Case {
        const char* base;
        const char* archive;
        int key;
    };
    // Names that must be refused give key 0. They have a digit out of range (FIRE0L, FIRE8U), a
    // wrong last letter (FIRE2X), no number (VVX), or a number next to an accepted one, as VV108
    // is to VV107.
    const Case cases[] = {
        {"FIRE2L", "effect_fire", 330012}, {"FIRE1U", "effect_fire", 330008}, {"VV40", "effect_water", 320012},
        {"VV41", "effect_water", 320016},  {"VV52", "effect_wind", 340004},   {"VV79", "effect_jimen", 380056},
        {"VV80", "effect_wood", 370004},   {"VV107", "effect_gold", 390056},  {"VV122", "effect_y1", 360004},
        {"VV127", "effect_y3", 360024},    {"VV129", "effect_yami4", 360032}, {"L1U", "effect_l1", 350008},
        {"S2L", "effect_s2rlv1", 350012},  {"S3R", "effect_s3rlv1", 350020},  {"L4U", "effect_s4", 350032},
        {"L5R", "effect_l5", 350036},      {"FIRE0L", "", 0},                 {"FIRE8U", "", 0},
        {"FIRE2X", "", 0},                 {"VV37", "", 0},                   {"VV108", "", 0},
        {"VV136", "", 0},                  {"L8U", "", 0},                    {"L1X", "", 0},
        {"VVX", "", 0},
    };
    for (const Case& c : cases) {
        char archive[24] = "";
        const int key = sov_effects::land_effect_key(c.base, archive, sizeof archive);
        EXPECT_EQ(key, c.key) << c.base;
        if (key) {
            EXPECT_STREQ(archive, c.archive) << c.base;
        }
    }
}

// A land-effect file: three driver headers among other bytes.
std::vector<std::uint8_t> land_file() {
    // Sixteen foreign bytes, then three blocks of 64: 4 letters, two numbers of 4 bytes and 52 of
    // filler. The filler starts at 0, 60 and 120, so the blocks differ in more than their numbers.
    std::vector<std::uint8_t> f(16, 0xEE);
    for (std::uint32_t n = 0; n < 3; ++n) {
        for (const char c : {'Z', 'E', 'M', 'O'}) f.push_back(std::uint8_t(c));
        put32(f, 1 + n);
        put32(f, 0x100 * n);
        for (int i = 0; i < 52; ++i) f.push_back(static_cast<std::uint8_t>(n * 60 + i));
    }
    return f;
}

TEST_F(RemasterEffects, LandEffectBlockPlaysTheKeyOfItsHeader) {
    banks();
    // The key of FIRE2L is 330012 and the recordings lie two apart, so header number 3 is expected
    // at 330012 + 2 * 2 = 330016. Three different samples show which header was matched.
    files_.files["/r/sound/effect_fire.psb"] =
        voice_file({{"330012", flat(100)}, {"330014", flat(200)}, {"330016", flat(300)}});
    start();
    const std::vector<std::uint8_t> file = land_file();
    sov_remaster_effects_file("ANA/EFFECT/FIRE2L.STV", file.data(), file.size());
    load();
    // The block lives elsewhere: the game's copy of the third header.
    const std::vector<std::uint8_t> block(file.begin() + 16 + 2 * 64, file.end());
    sov_remaster_effects_data(block.data());
    // The channel carries the low 32 bits of the block's address, so this must be the same vector
    // that was handed to sov_remaster_effects_data, not an equal copy of it.
    start_channel(3, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block.data())), 15);
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(left_out_, 1u << 15);
    EXPECT_EQ(pair_[0], mixed(128, 127, 300));
}

// An effect file's table: n offsets, entries of `entry_bytes` each.
std::vector<std::uint8_t> effect_table(int entries, int entry_bytes, int seed) {
    // There is one offset more than there are entries, and the last marks the end. For 4 entries
    // of 20 bytes the count is 5, the entries start at 4 + 4 * 5 = 24, and the offsets are 24, 44,
    // 64, 84 and 104, which is also the table's size.
    std::vector<std::uint8_t> t;
    const int n = entries + 1;
    put32(t, std::uint32_t(n));
    const std::uint32_t first = 4 + 4 * std::uint32_t(n);
    for (int j = 0; j < n; ++j) put32(t, first + std::uint32_t(j * entry_bytes));
    for (int e = 0; e < entries; ++e)
        for (int i = 0; i < entry_bytes; ++i) t.push_back(static_cast<std::uint8_t>(seed + e * 7 + i));
    return t;
}

TEST_F(RemasterEffects, EffectFileEntriesFindTheirRowsInTheUnsortedTable) {
    EXPECT_EQ(sov_effects::kTableEffectCount, 632);
    banks();
    // VEYL's rows stand after MAMY's, out of alphabetical order: entry 2 is 610009.
    files_.files["/r/sound/ef_veyl.psb"] =
        voice_file({{"610004", flat(40, 1)}, {"610009", flat(90, 1)}, {"610046", flat(460, 1)}});
    files_.files["/r/sound/hero_axe.psb"] = voice_file({{"470069", flat(69, 1)}});
    start();
    // A monster file with two tables; only table 0 has recordings.
    std::vector<std::uint8_t> monster;
    // t0 is 104 bytes and t1 is 56. After a count and two offsets the tables start at 12 and 116,
    // and the file ends at 172. Offsets inside a table count from that table's own start.
    const std::vector<std::uint8_t> t0 = effect_table(4, 20, 1), t1 = effect_table(2, 20, 101);
    put32(monster, 2);
    put32(monster, 12);
    put32(monster, 12 + std::uint32_t(t0.size()));
    monster.insert(monster.end(), t0.begin(), t0.end());
    monster.insert(monster.end(), t1.begin(), t1.end());
    sov_remaster_effects_file("SND_MON/VEYL.EFF", monster.data(), monster.size());
    const std::vector<std::uint8_t> hero = effect_table(9, 24, 50);
    sov_remaster_effects_file("SND_HERO/AXE.EFF", hero.data(), hero.size());
    load();

    // A block holds an entry and what follows it up to the table's end, at most 48 bytes.
    const auto block_at = [](const std::vector<std::uint8_t>& file, std::size_t start, std::size_t end) {
        // Entry 2 of table 0 starts at 76 and its table ends at 116, so its block has 40 bytes;
        // hero entry 7 starts at 212 and gets the full 48.
        return std::vector<std::uint8_t>(file.begin() + long(start), file.begin() + long(std::min(start + 48, end)));
    };
    struct Case {
        std::vector<std::uint8_t> block;
        int value;  // 0: no recording
    };
    const std::size_t t0_entries = 12 + 4 + 4 * 5, t0_end = 12 + t0.size();
    const std::size_t t1_entries = t0_end + 4 + 4 * 3;
    const std::size_t hero_entries = 4 + 4 * 10;
    const Case cases[] = {
        {block_at(monster, t0_entries + 2 * 20, t0_end), 90},
        {block_at(monster, t0_entries, t0_end), 40},
        {block_at(monster, t1_entries, monster.size()), 0},
        {block_at(hero, hero_entries + 7 * 24, hero.size()), 69},
        {std::vector<std::uint8_t>(48, 0xAB), 0},
    };
    int channel = 0;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> block = c.block;
        // The matcher may compare 48 bytes, so a shorter block is filled up to keep it inside the
        // vector. In the file, table 0 is followed by the count 3 of table 1 and not by zeros;
        // entry 2 must match all the same, so bytes past the table's end may differ.
        block.resize(48, 0);
        clear_driver();
        frame();
        sov_remaster_effects_data(block.data());
        start_channel(channel, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block.data())), channel);
        frame();
        EXPECT_EQ(pair_[0], c.value ? mixed(128, 127, c.value) : 0) << "case " << channel;
        EXPECT_EQ(left_out_, c.value ? 1u << channel : 0u) << "case " << channel;
        ++channel;
    }
}

TEST_F(RemasterEffects, PairOfChannelsFromOneBlockSharesOneSlot) {
    banks();
    files_.files["/r/sound/hero_axe.psb"] = voice_file({{"470019", flat(500)}});
    start();
    const std::vector<std::uint8_t> hero = effect_table(2, 24, 50);
    sov_remaster_effects_file("SND_HERO/AXE.EFF", hero.data(), hero.size());
    load();
    const std::vector<std::uint8_t> block(hero.begin() + 16, hero.end());
    sov_remaster_effects_data(block.data());
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block.data()));
    start_channel(4, id, 16);
    start_channel(5, id, 17);
    ASSERT_EQ(frame(), 1);
    // Both voices are left out although one recording sounds; otherwise the second PS1 voice would
    // be heard on top of it.
    EXPECT_EQ(left_out_, (1u << 16) | (1u << 17));
    EXPECT_EQ(pair_[0], mixed(128, 127, 500)) << "played once";
    int slots = 0;
    for (const auto& p : sov_effects::state().playing) slots += p.effect != nullptr;
    EXPECT_EQ(slots, 1);
}

TEST_F(RemasterEffects, PauseHoldsAndResumeContinues) {
    files_.files["/r/sound/save01.psb"] = voice_file({{"010005", effect_object(mono_pcm(), ramp(100, 1000, 100))}});
    start();
    load();
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);
    start_channel(0, 5, 0);
    frame();
    frame();
    EXPECT_EQ(pair_[0], mixed(128, 127, 1100));
    pause_channel(0, true);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(frame(), 1) << "a held slot counts as active";
        EXPECT_EQ(pair_[0], 0);
        EXPECT_EQ(left_out_, 1u) << "the paused PS1 voice stays left out";
    }
    pause_channel(0, false);
    // Ten held frames have not moved the position: the sample after 1100 is 1200. A recording that
    // ran on in silence would be at 2200 by now.
    frame();
    EXPECT_EQ(pair_[0], mixed(128, 127, 1200));
}

TEST_F(RemasterEffects, NaturalEndPlaysOutAndAStopFadesOver441Frames) {
    // The samples are large because the loops below take a zero pair as the end. Even with 1 of
    // 441 fade frames left the gain is 3683 / 441 = 8 and the sample 62.
    files_.files["/r/sound/save01.psb"] = voice_file({{"010005", flat(10000, 1000)}});
    start();
    load();
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);

    // The channel ends on its own: the recording plays to its own end.
    start_channel(0, 5, 0);
    frame();
    end_channel(0);
    int heard = 1;
    while (frame() && pair_[0] != 0) ++heard;
    EXPECT_EQ(heard, 1000);

    // The game stops it: 441 frames of fade, then the slot is free.
    clear_driver();
    frame();
    start_channel(0, 5, 0);
    frame();
    // Coming before end_channel, this call is what makes the end a stop; without it the recording
    // would play out its 1000 frames as it did above.
    sov_remaster_effects_stopped();
    end_channel(0);
    std::vector<std::int32_t> fade;
    while (frame() && pair_[0] != 0) fade.push_back(pair_[0]);
    ASSERT_GE(fade.size(), 400u);
    EXPECT_LE(fade.size(), 441u);
    // The fade scales volume * 29 and drops the fraction before the pan weight and the sample come
    // in. After 100 frames 3683 * 341 / 441 is 2847 and the result 22417; fading the finished
    // sample 29000 would give 22424, so the order of the divisions matters.
    const std::int64_t gain = 127 * 29;
    EXPECT_EQ(fade[0], std::int32_t(128 * (gain * 441 / 441) * 10000 / 162560));
    EXPECT_EQ(fade[100], std::int32_t(128 * (gain * 341 / 441) * 10000 / 162560));
    for (const auto& p : sov_effects::state().playing) EXPECT_EQ(p.effect, nullptr);
}

TEST_F(RemasterEffects, LoopingRecordingFadesWhenItsChannelEnds) {
    files_.files["/r/sound/save01.psb"] = voice_file({{"010005", flat(10000, 500, true)}});
    start();
    load();
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);
    start_channel(0, 5, 0);
    for (int i = 0; i < 545; ++i) {
        frame();
        ASSERT_EQ(pair_[0], mixed(128, 127, 10000)) << "loops " << i;
    }
    // The same call let the recording without a loop play out. A looping one has no end of its
    // own, so it fades here even though no stop was reported.
    end_channel(0);
    int frames = 0;
    while (frame() && pair_[0] != 0) ++frames;
    EXPECT_LE(frames, 441);
    EXPECT_GE(frames, 400);
}

TEST_F(RemasterEffects, WithAllSixteenSlotsBusyThePs1EffectPlays) {
    std::vector<Member> recordings;
    for (int n = 1; n <= 30; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "01%04d", n);
        recordings.push_back({name, flat(n, 5000)});
    }
    files_.files["/r/sound/save01.psb"] = voice_file(recordings);
    start();
    load();
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);
    for (int c = 0; c < 12; ++c) start_channel(c, std::uint32_t(1 + c), c);
    frame();
    // New effects on every channel: the twelve old slots play on; four more fit.
    for (int c = 0; c < 12; ++c) start_channel(c, std::uint32_t(13 + c), c);
    // The new starts do not free the old slots. With 12 + 4 = 16 the slots are full after channels
    // 0 to 3, so voices 0 to 3 are left out and voices 4 to 11 keep their PS1 sound.
    frame();
    EXPECT_EQ(left_out_, 0xFu);
}

TEST_F(RemasterEffects, EnvironmentOverridesTheSwitch) {
    banks();
    struct Case {
        const char* env;
        int switch_on;
        int plays;
    };
    // With the variable unset the switch decides; "0" and "1" win over a switch that says the
    // opposite.
    const Case cases[] = {{nullptr, 1, 1}, {nullptr, 0, 0}, {"0", 1, 0}, {"1", 0, 1}, {"", 0, 0}};
    for (const Case& c : cases) {
        // SetUp ran once for all cases, so the state is dropped here again; otherwise a recording
        // or a playing slot of the last case could count in this one.
        sov_effects::reset();
        sov_remaster_reset();
        clear_driver();
        if (c.env)
            setenv("SOV_REMASTER_EFFECTS", c.env, 1);
        else
            unsetenv("SOV_REMASTER_EFFECTS");
        start();
        sov_native_remaster_set_effects(c.switch_on);
        load();
        sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);
        start_channel(0, 5, 0);
        EXPECT_EQ(frame(), c.plays) << (c.env ? c.env : "unset") << " switch " << c.switch_on;
    }
    unsetenv("SOV_REMASTER_EFFECTS");
}

TEST_F(RemasterEffects, UnreadableFilesLeaveThePs1Effects) {
    files_.files["/r/sound/save01.psb"] = {'P', 'S', 'B', 0, 1};
    files_.files["/r/sound/hero_axe.psb"] = {1, 2, 3};
    start();
    const std::vector<std::uint8_t> hero = effect_table(2, 24, 50);
    sov_remaster_effects_file("SND_HERO/AXE.EFF", hero.data(), hero.size());
    load();
    EXPECT_EQ(sov_effects::state().archives[0].ready.load(), -1);
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);
    start_channel(0, 5, 0);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(left_out_, 0u);
}

TEST_F(RemasterEffects, RecordingReaderRefusesBadFormats) {
    struct Case {
        std::vector<std::uint8_t> format;
        bool ok;
    };
    // A block of 64 bytes and 116 samples agree: 57 bytes after a 7-byte header give 114 samples,
    // and the header holds 2 more. So the cut to 40 bytes, which loses part of the coefficients,
    // is the reason for the refusal.
    std::vector<std::uint8_t> short_coefs = adpcm_format(1, kRate, 64, 116);
    short_coefs.resize(40);
    const Case cases[] = {
        {wave_format(1, kRate, 16), true},      {wave_format(2, 8000, 16), true},
        {wave_format(3, kRate, 16), false},     {wave_format(1, 7999, 16), false},
        {wave_format(1, 96001, 16), false},     {wave_format(1, kRate, 8), false},
        {adpcm_format(2, kRate, 512, 500), true}, {adpcm_format(2, kRate, 13, 2), false},
        {adpcm_format(1, kRate, 64, 1), false}, {adpcm_format(1, kRate, 4096, 4097), false},
        {short_coefs, false},                   {wave_format(1, kRate, 16, 3), false},
        {std::vector<std::uint8_t>(15, 1), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto file = psb_test::write(effect_object(cases[i].format, {0, 0, 0, 0}));
        SovPsb psb{};
        ASSERT_EQ(sov_psb_open(&psb, file.bytes.data(), file.bytes.size()), 0);
        sov_effects::Effect e{};
        EXPECT_EQ(sov_effects::read_effect(&psb, psb.root, &e) == 0, cases[i].ok) << "case " << i;
        sov_psb_close(&psb);
    }
}

// A channel's id is either an effect number or the low 32 bits of a block's address. Size tells
// them apart as long as no address in RAM has a low word under 1024.
TEST(RemasterEffectsAddresses, BlocksAreToldFromNumbersUnlessRamMakesLowWordsBelow1024) {
    struct Case {
        std::uintptr_t base;
        std::size_t size;
        int passes;
    };
    const std::size_t ram = 8u << 20;
    // The addresses run from base up to, but not including, base + size. 0x100000400 has the low
    // word 1024 and is clear, while one byte lower is not. 0x1FF800000 with 0x800000 bytes ends
    // just before 0x200000000 and is clear; one byte higher, the last address has the low word 0.
    const Case cases[] = {
        {std::uintptr_t(0x7F0012340000ull), ram, 0},
        {std::uintptr_t(0x100000400ull), ram, 0},
        {std::uintptr_t(0x1000003FFull), ram, 1},
        {std::uintptr_t(0x1FFFFF000ull), ram, 1},
        {std::uintptr_t(0x1FF800000ull), ram, 0},
        {std::uintptr_t(0x1FF800001ull), ram, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sov_effects::addresses_pass_for_numbers(c.base, c.size), c.passes) << std::hex << c.base;
}

}  // namespace
