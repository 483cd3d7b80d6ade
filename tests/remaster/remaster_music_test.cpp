// The remastered music: song names from the set files, arranged and remastered files, resampling,
// the start frame and loop, and the music source across song changes. The loader's work runs on
// the test thread; the driver's song state is set by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_audio_fixtures.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_music_internal.h"

namespace {

using namespace remaster_audio;
using sov_music::state;

// The disc's set files, in memory.
struct DiscFiles {
    std::map<std::string, std::vector<std::uint8_t>> files;
    // The provider carries a pointer to this object, so a DiscFiles must not be copied or moved
    // once it is in use.
    SovDiscFilesProvider provider = {read, exists, size, this};

    // Borrows MemoryFiles' read on a temporary copy of the map, so that the returned buffer is
    // allocated the same way for both providers.
    static void* read(void* context, const char* path, std::size_t* size) {
        remaster_test::MemoryFiles m;
        m.files = static_cast<DiscFiles*>(context)->files;
        return remaster_test::MemoryFiles::read(&m, path, size);
    }
    static int exists(void* context, const char* path) { return static_cast<DiscFiles*>(context)->files.count(path) ? 1 : 0; }
    static long long size(void* context, const char* path) {
        const auto& f = static_cast<DiscFiles*>(context)->files;
        const auto it = f.find(path);
        // -1 marks a missing file, since 0 is the valid size of an empty one.
        return it == f.end() ? -1 : static_cast<long long>(it->second.size());
    }
};

// Makes 18 bytes: 12 zeros, the four letters at byte 12 and the 16-bit song number at byte 16.
std::vector<std::uint8_t> set_file(int song) {
    std::vector<std::uint8_t> f(12, 0);
    for (const char c : {'Z', 'E', 'M', 'O'}) f.push_back(std::uint8_t(c));
    put16(f, unsigned(song));
    return f;
}

// Stereo 16-bit PCM at `rate` with left = first + i x step and right its negative.
std::vector<std::uint8_t> stereo_ramp(int frames, int first, int step) {
    // Opposite signs on the two sides show swapped channels, and also rounding that treats
    // negative samples differently. The values must stay within 16 bits.
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(static_cast<std::int16_t>(first + i * step));
        s.push_back(static_cast<std::int16_t>(-(first + i * step)));
    }
    return pcm_bytes(s);
}

std::vector<std::uint8_t> song_file(int frames, int first, int step, std::uint32_t rate = 44100,
                                    const psb_test::Value* loop = nullptr) {
    return music_file(wave_format(2, rate, 16), stereo_ramp(frames, first, step), loop);
}

// A file's recording, converted whole.
std::vector<std::int16_t> converted(const std::vector<std::uint8_t>& file, sov_music::Parsed* p) {
    EXPECT_EQ(sov_music::parse_recording(file.data(), file.size(), p), 0);
    // The count is in output frames, after conversion to 44,100 Hz, and each frame holds a left
    // and a right sample.
    std::vector<std::int16_t> out(2 * std::size_t(p->count));
    sov_music::convert(p->source, 0, p->count, out.data());
    return out;
}

class RemasterMusic : public ::testing::Test {
protected:
    void SetUp() override {
        // Music and edition state is global, so it is cleared before the providers and the edition
        // folder are set for this test.
        sov_music::reset();
        sov_remaster_reset();
        clear_driver();
        sov_remaster_use_files_provider(&files_.provider);
        sov_disc_use_files_provider(&disc_.provider);
        sov_remaster_set_found("/r");
        // No loader thread runs here. The semaphore is made by hand, and the tests do the loader's
        // work themselves through serve_once.
        state().wake = SDL_CreateSemaphore(0);
    }
    void TearDown() override {
        // The music is reset while both providers are still attached; only then are they taken
        // away.
        sov_music::reset();
        sov_remaster_reset();
        sov_remaster_use_files_provider(nullptr);
        sov_disc_use_files_provider(nullptr);
        clear_driver();
    }
    std::string disc(const char* name) { return std::string(sov_native_cd_get_disc_root()) + "/" + name; }
    int frame() {
        // Marker values, so that a pair left unwritten is not mistaken for silence. A result of 1
        // means the recording supplies the music, and 0 leaves it to the PS1 music.
        pair_[0] = pair_[1] = 12345;
        return sov_music::music_frame(pair_);
    }
    // Plays `song` until its recording is loaded and playing.
    void begin(int song, std::uint32_t active = 1) {
        // The first frame notices the new song, asks for its recording and gives silence.
        // free_retired and serve_once then do what the loader would do. The next frame() call
        // therefore returns the first audible sample. An ASSERT failing in here leaves only begin,
        // not the calling test.
        set_song(g_zemo_seq_master_state, song, active);
        ASSERT_EQ(frame(), 1);
        EXPECT_EQ(pair_[0], 0) << "silence while loading";
        sov_music::free_retired();
        ASSERT_TRUE(sov_music::serve_once());
    }
    const sov_music::Recording* playing() { return state().playing; }

    remaster_test::MemoryFiles files_;
    DiscFiles disc_;
    std::int32_t pair_[2] = {};
};

TEST_F(RemasterMusic, NamesComeFromSetFilesElseTheSongNumber) {
    // The song number inside the file decides, not the number in its name: MUSICS05.SET holds song
    // 7, so song 7 gets "s05".
    disc_.files[disc("SND_SOTO/MUSICS05.SET")] = set_file(7);
    disc_.files[disc("SND_SOTO/MUSICS06.SET")] = set_file(300);            // no such song
    disc_.files[disc("SND_SOTO/MUSICS07.SET")] = {'x', 'x', 'x'};          // too short
    // The edition files are empty, because building the table needs only their existence.
    for (const char* name : {"000", "s05", "002", "254"}) files_.files[std::string("/r/sound/music") + name + ".psb"] = {};
    sov_music::build_name_table();
    // Without a set file, song n uses the number n - 1 in three digits: song 1 is "000" and song
    // 255 is "254". Song 2 would be "001", which has no file here.
    EXPECT_STREQ(state().numbers[1], "000");
    EXPECT_STREQ(state().numbers[7], "s05");
    EXPECT_STREQ(state().numbers[3], "002");
    EXPECT_STREQ(state().numbers[255], "254");
    EXPECT_STREQ(state().numbers[2], "") << "no edition file";
    EXPECT_STREQ(state().numbers[0], "");
    EXPECT_EQ(state().table_ready.load(), 1);
}

TEST_F(RemasterMusic, ArrangedFilesFallBackToRemasteredAndNeverApplyToSetSongs) {
    disc_.files[disc("SND_SOTO/MUSICS05.SET")] = set_file(7);
    // Each file holds its own constant level, so the sample heard tells which file was chosen.
    files_.files["/r/sound/music000.psb"] = song_file(100, 1000, 0);
    files_.files["/r/sound/musics05.psb"] = song_file(100, 2000, 0);
    files_.files["/r/sound/musicAs05.psb"] = song_file(100, 3000, 0);
    files_.files["/r/sound/musicA001.psb"] = song_file(100, 4000, 0);
    files_.files["/r/sound/music001.psb"] = song_file(100, 5000, 0);
    sov_music::build_name_table();
    sov_native_remaster_set_music(SOV_REMASTER_MUSIC_ARRANGED);
    struct Case {
        int song, value;
    };
    // Song 1 has no arranged file and falls back to 1000. Song 7 is named by a set file and stays
    // at 2000 although musicAs05 exists. Song 2 has both files and takes the arranged 4000.
    for (const Case c : {Case{1, 1000}, Case{7, 2000}, Case{2, 4000}}) {
        begin(c.song);
        ASSERT_EQ(frame(), 1);
        // At full volume the output pair is twice the 16-bit sample.
        EXPECT_EQ(pair_[0], 2 * c.value) << "song " << c.song;
        EXPECT_EQ(pair_[1], -2 * c.value) << "song " << c.song;
    }
}

TEST_F(RemasterMusic, ResamplesByLinearInterpolationIn64Bits) {
    // 22,050 Hz: every other output frame lies halfway.
    {
        sov_music::Parsed p{};
        const auto out = converted(song_file(1000, 0, 10, 22050), &p);
        ASSERT_EQ(p.count, 2000u);
        for (std::uint32_t j : {0u, 1u, 2u, 3u, 1001u, 1997u}) {
            // Output frame j lies at input position j / 2, and the input rises by 10 a frame,
            // which gives 5 x j: frame 1001 is halfway between 5000 and 5010, so 5005.
            EXPECT_EQ(out[2 * j], 5 * int(j)) << j;
            EXPECT_EQ(out[2 * j + 1], -5 * int(j)) << j;
        }
        // Frame 1999 lies at 999.5, past the last input frame, so that frame's 999 x 10 is held
        // instead of reading beyond the end.
        EXPECT_EQ(out[2 * 1999], 9990) << "the last input frame has no successor";
    }
    // 48,000 Hz: the fraction truncates toward zero on both sides.
    {
        sov_music::Parsed p{};
        const auto out = converted(song_file(480, 0, 100, 48000), &p);
        ASSERT_EQ(p.count, 441u);
        // Frame 1 lies at 48000 / 44100 = 1.088, so the exact value is 108.8. Truncation gives 108
        // and -108, where rounding down would give -109 on the right.
        EXPECT_EQ(out[2], 108);
        EXPECT_EQ(out[3], -108);
    }
    // Three seconds at 48,000 Hz: i x rate passes 32 bits after about two.
    {
        std::vector<std::int16_t> s;
        // Dividing by 8 keeps the slow ramp below 18,000, so it fits 16 bits for all 144,000
        // frames.
        for (int i = 0; i < 144000; ++i) s.insert(s.end(), {std::int16_t(i / 8), std::int16_t(i / 8)});
        sov_music::Parsed p{};
        const auto out = converted(music_file(wave_format(2, 48000, 16), pcm_bytes(s)), &p);
        ASSERT_EQ(p.count, 132300u);
        // j x 48000 passes 2^32 at about j = 89,479, so all three positions lie beyond it. For j =
        // 90,000 the input position is 97,959, and 97,959 / 8 gives 12,244.
        for (std::uint64_t j : {90000ull, 100000ull, 132299ull})
            EXPECT_EQ(out[2 * j], std::int16_t(j * 48000 / 44100 / 8)) << j;
    }
}

TEST_F(RemasterMusic, ReaderAcceptsOnlyStereoPcmItCanConvert) {
    struct Case {
        std::vector<std::uint8_t> format;
        bool ok;
    };
    // Both ends of the rate range, 8,000 and 192,000 Hz, are accepted, and one step outside either
    // is refused. A 15-byte format is too short for the 16 bytes of a plain PCM header.
    const Case cases[] = {
        {wave_format(2, 44100, 16), true}, {wave_format(2, 8000, 24), true},  {wave_format(2, 192000, 16), true},
        {wave_format(1, 44100, 16), false}, {wave_format(2, 7999, 16), false}, {wave_format(2, 192001, 16), false},
        {wave_format(2, 44100, 8), false}, {wave_format(2, 44100, 16, 2), false},
        {std::vector<std::uint8_t>(15, 0), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // 600 bytes hold whole stereo frames at 8, 16 and 24 bits, so a refusal comes from the
        // format and not from the data length.
        const auto file = music_file(cases[i].format, std::vector<std::uint8_t>(600, 1));
        sov_music::Parsed p{};
        EXPECT_EQ(sov_music::parse_recording(file.data(), file.size(), &p) == 0, cases[i].ok) << i;
    }
    // 24-bit samples keep their upper two bytes.
    const auto file = music_file(wave_format(2, 44100, 24), {0x11, 0x34, 0x12, 0xFF, 0xCD, 0xAB});
    sov_music::Parsed p{};
    ASSERT_EQ(sov_music::parse_recording(file.data(), file.size(), &p), 0);
    std::int16_t out[2];
    sov_music::convert(p.source, 0, 1, out);
    EXPECT_EQ(out[0], 0x1234);
    EXPECT_EQ(out[1], std::int16_t(0xABCD));
    // Two bytes are less than one 4-byte stereo frame, and a recording without frames is refused.
    const auto empty = music_file(wave_format(2, 44100, 16), {1, 2});
    EXPECT_EQ(sov_music::parse_recording(empty.data(), empty.size(), &p), -1) << "0 frames";
}

TEST_F(RemasterMusic, StartsAtTheFirstLoudFrameOrAnEarlierLoopStart) {
    using namespace psb_test;
    std::vector<std::int16_t> s;
    for (int i = 0; i < 88200; ++i) {
        // The first 1.5 seconds hold noise between -16 and 16, which must not count as loud. Sound
        // at 500 begins at frame 66,150.
        const std::int16_t v = i < 66150 ? std::int16_t(i % 33 - 16) : 500;
        s.insert(s.end(), {v, std::int16_t(-v)});
    }
    // A loop is a start and a length, so {1000, 5000} runs from 1000 up to 6000. As it starts
    // before the first loud frame, playback must start there too.
    const Value early = list({integer(1000), integer(5000)});
    // A start given as text makes the whole loop invalid, and both loop fields stay 0.
    const Value not_int = list({string("1000"), integer(5000)});
    // This loop starts after the first loud frame, so playback still begins at 66,150 and reaches
    // the loop later.
    const Value late = list({integer(70000), integer(100)});
    struct Case {
        const Value* loop;
        std::uint32_t start, loop_start, loop_end;
    };
    const Case cases[] = {{nullptr, 66150, 0, 0}, {&early, 1000, 1000, 6000}, {&not_int, 66150, 0, 0},
                          {&late, 66150, 70000, 70100}};
    for (const Case& c : cases) {
        sov_music::Parsed p{};
        const auto out = converted(music_file(wave_format(2, 44100, 16), pcm_bytes(s), c.loop), &p);
        EXPECT_EQ(p.loop_start, c.loop_start);
        EXPECT_EQ(p.loop_end, c.loop_end);
        EXPECT_EQ(sov_music::start_frame(out.data(), p.count, p.count, p.loop_start, p.loop_end), c.start);
    }
}

TEST_F(RemasterMusic, LoopEndsAreClampedAndHugeValuesDoNotOverflow) {
    using namespace psb_test;
    struct Case {
        std::int64_t first, length;
        std::uint32_t loop_start, loop_end;
    };
    // The recording has 100 frames. An end beyond them is cut to 100, while a start at or past the
    // end, a negative start or a zero length means no loop, stored as 0, 0. With {5, INT64_MAX}
    // the plain sum would overflow, yet the end must still come out as 100.
    const Case cases[] = {{10, 1000000, 10, 100}, {0, 100, 0, 100}, {100, 5, 0, 0},
                          {INT64_MAX, INT64_MAX, 0, 0}, {5, INT64_MAX, 5, 100}, {-1, 10, 0, 0}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        const Value loop = list({integer(c.first), integer(c.length)});
        const auto file = song_file(100, 0, 1, 44100, &loop);
        sov_music::Parsed p{};
        ASSERT_EQ(sov_music::parse_recording(file.data(), file.size(), &p), 0);
        EXPECT_EQ(p.loop_start, c.loop_start) << c.first << " " << c.length;
        EXPECT_EQ(p.loop_end, c.loop_end) << c.first << " " << c.length;
    }
}

TEST_F(RemasterMusic, SongsWithoutRecordingsAndSongs0And256KeepThePs1Music) {
    files_.files["/r/sound/music000.psb"] = song_file(100, 1000, 0);
    files_.files["/r/sound/music001.psb"] = {'b', 'a', 'd'};
    sov_music::build_name_table();
    // Songs 0 and 256 lie outside the table's 1 to 255, and song 3 has no file. All of them give 0
    // on the very first frame, without a silent wait for the loader.
    for (int song : {0, 256, 3}) {
        set_song(g_zemo_seq_master_state, song, 1);
        EXPECT_EQ(frame(), 0) << song;
    }
    // The file exists, so the song first waits in silence like any other. Only loading shows that
    // it cannot be read, and from then on every frame checked goes back to the PS1 music.
    begin(2);  // unreadable: a placeholder
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(frame(), 0);
    // Song 1 has a good recording, so only the chosen source can cause this 0.
    sov_native_remaster_set_music(SOV_REMASTER_MUSIC_PS1);
    set_song(g_zemo_seq_master_state, 1, 1);
    EXPECT_EQ(frame(), 0) << "the PS1 source";
}

TEST_F(RemasterMusic, LoopsAndHoldsWhileTheSongIsSilent) {
    using namespace psb_test;
    // Starts at frame 2 and lasts 3, so frames 2, 3 and 4 repeat and frame 5 is not reached: 102,
    // 103, 104, then 102 again.
    const Value loop = list({integer(2), integer(3)});
    files_.files["/r/sound/music000.psb"] = song_file(10, 100, 1, 44100, &loop);
    sov_music::build_name_table();
    begin(1);
    std::vector<int> heard;
    for (int i = 0; i < 8; ++i) {
        frame();
        heard.push_back(pair_[0] / 2);
    }
    EXPECT_EQ(heard, (std::vector<int>{100, 101, 102, 103, 104, 102, 103, 104}));
    // With no active voices the source still answers 1, so the PS1 music does not come in, but it
    // gives silence and keeps its position.
    g_zemo_seq_master_state.masks.active_mask = 0;
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(pair_[0], 0);
    set_song(g_zemo_seq_master_state, 1, 1, 64);
    frame();
    // The eight frames ended on 104, so the held position has wrapped to 102. At volume 64 of 127
    // that is 6528 / 127 = 51, doubled to 102.
    EXPECT_EQ(pair_[0], 2 * (64 * 102 / 127)) << "held, then at the song's volume";
}

TEST_F(RemasterMusic, SetAsideSongResumesAndASuspendedSongSoundsBeside) {
    files_.files["/r/sound/music000.psb"] = song_file(1000, 100, 1);   // song 1: 100, 101, ...
    files_.files["/r/sound/music001.psb"] = song_file(1000, 5000, 0);  // song 2: 5000
    sov_music::build_name_table();
    begin(1);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(pair_[0], 2 * 109);

    // Song 2 takes over; song 1 is suspended and silent: its recording is set aside.
    set_song(g_zemo_suspended_song, 1, 0);
    g_zemo_seq_channel1 = &g_zemo_suspended_song;
    begin(2);
    frame();
    EXPECT_EQ(pair_[0], 2 * 5000);
    // Stops here if nothing was kept, since the steps below resume this recording.
    ASSERT_NE(state().set_aside, nullptr);

    // Song 1 returns from suspension (the driver empties the suspended slot) and continues.
    set_song(g_zemo_suspended_song, 0, 0);
    set_song(g_zemo_seq_master_state, 1, 1);
    // There is no loader call here: the kept recording goes straight on with 110, the sample after
    // the 109 heard last.
    frame();
    EXPECT_EQ(pair_[0], 2 * 110);

    // Song 2 again, while song 1 still sounds as the suspended song: both are heard.
    set_song(g_zemo_suspended_song, 1, 1);
    // The frame spent loading song 2 is silent for both songs and does not advance song 1, which
    // is why the next mix starts with its sample 111.
    begin(2);
    frame();
    EXPECT_EQ(pair_[0], 2 * 5000 + 2 * 111);
    frame();
    EXPECT_EQ(pair_[0], 2 * 5000 + 2 * 112);
    // Once song 1 stops sounding, its recording is retired.
    g_zemo_suspended_song.masks.active_mask = 0;
    frame();
    EXPECT_EQ(pair_[0], 2 * 5000);
    EXPECT_EQ(state().second, nullptr);
}

}  // namespace
