// Splitting disc movies: every sector layout, the sound pairing and each refusal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "movie/movie_source.h"
#include "movie/movie_test_str.h"
#include "movie/movie_test_support.h"

namespace {

using movie_test::Layout;
using movie_test::Payload;
using movie_test::sound_payload;
using movie_test::video_payload;

// Emits 16-bit little-endian PCM with the left sample before the right: left 0x1234 and right -2
// give 34 12 FE FF. The count comes from the left channel alone, so `right` must be at least as
// long.
std::vector<uint8_t> interleave(const std::vector<int16_t>& left, const std::vector<int16_t>& right) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (int16_t s : {left[i], right[i]}) {
            out.push_back(uint8_t(s));
            out.push_back(uint8_t(uint16_t(s) >> 8));
        }
    }
    return out;
}

// The state carries the channel's decoding history from call to call, so blocks must be passed in
// stream order, with a separate state for each channel.
std::vector<int16_t> decode(const std::vector<uint8_t>& adpcm, SovSpuAdpcmState* state) {
    // Room for 105 blocks of 16 bytes, each decoding to 28 samples: 105 * 28 = 2940. A longer
    // input would run past the buffer. The decoder's return value then trims it, so 40 blocks
    // leave 1120 samples.
    std::vector<int16_t> out(2940);
    out.resize(decode_spu_adpcm(adpcm.data(), adpcm.size(), state, out.data()));
    return out;
}

// Reads from the current position rather than from the start, which is why the tests check ftell()
// for 0 first.
std::vector<uint8_t> read_all(std::FILE* file) {
    std::vector<uint8_t> out;
    uint8_t chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0) out.insert(out.end(), chunk, chunk + n);
    return out;
}

// Holds one movie file and one prepared result, which prepare() reuses. A test that prepares
// several movies in turn has to clean up after each success, or the next preparation overwrites
// handles that are still open.
class MovieSource : public movie_test::MovieFolderTest {
protected:
    // The base set-up has to run first, because the movie path is built from its folder.
    void SetUp() override {
        MovieFolderTest::SetUp();
        movie_ = folder_ / "MOVIE.STR";
    }
    // Writes the file, prepares it and returns what was printed.
    std::string prepare(const std::vector<uint8_t>& bytes, int expect_result) {
        movie_test::write_file(movie_, bytes);
        // Capturing starts after the file is written and ends before the expectation, so the
        // returned text is just what the preparation printed, and a failed expectation can show
        // it.
        testing::internal::CaptureStderr();
        const int result = sov_movie_prepare_file(movie_.c_str(), &prepared_);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, expect_result) << printed;
        return printed;
    }
    // Also runs when an ASSERT has ended a test early, so the open streams are released then too.
    // After a test's own cleanup this is a harmless second call.
    void TearDown() override {
        sov_movie_cleanup_source(&prepared_);
        MovieFolderTest::TearDown();
    }

    std::filesystem::path movie_;
    // Zeroed from the start, so TearDown has null streams to work on even if nothing was prepared.
    SovPreparedMovie prepared_{};
};

// The same sectors go through each wrapping, and the output must match byte for byte: nothing of
// the source's own sector headers or trailing bytes may reach the video stream.
TEST_F(MovieSource, EveryLayoutGivesTheSameVideoAndSound) {
    // Frame 1 has full halves of 105 blocks and frame 2 short ones of 40, so the expected PCM is
    // (2940 + 1120) samples * 4 bytes = 16240 bytes.
    const auto l1 = movie_test::adpcm_blocks(105, 1), r1 = movie_test::adpcm_blocks(105, 2);
    const auto l2 = movie_test::adpcm_blocks(40, 3), r2 = movie_test::adpcm_blocks(40, 4);
    Payload junk{};  // a sector of another kind inside the stream
    // The first word reads 0x0061, where movie sectors carry 0x0160.
    junk[0] = 0x61;
    // Frame 1 needs two sectors for its 3000 bytes (2016 + 984); the 2016 bytes of frame 2 fill
    // one exactly. Frame 2 also claims another picture size, so the 320x240 expected below must
    // come from the start of the movie.
    const std::vector<Payload> video = {video_payload({0, 2, 1, 3000, 320, 240}, 1),
                                        video_payload({1, 2, 1, 3000, 320, 240}, 2),
                                        video_payload({0, 1, 2, 2016, 64, 48}, 3)};
    // Video and foreign sectors stand between the two halves of frame 1, and frame 2 brings its
    // right half first. Neither may disturb the pairing.
    const std::vector<Payload> payloads = {video[0],       sound_payload(0, 1, l1), video[1], junk, sound_payload(1, 1, r1),
                                           video[2],       sound_payload(1, 2, r2), sound_payload(0, 2, l2)};
    std::vector<uint8_t> expected_video;
    for (const Payload& v : video) {
        const std::vector<uint8_t> raw = movie_test::expected_raw_sector(v);
        expected_video.insert(expected_video.end(), raw.begin(), raw.end());
    }
    SovSpuAdpcmState left{}, right{};
    // The two decode() calls may run in either order, which is harmless because each has its own
    // state.
    std::vector<uint8_t> expected_pcm = interleave(decode(l1, &left), decode(r1, &right));
    // Continues with the states left by frame 1. Resetting the history at each frame would give
    // different samples here.
    const std::vector<uint8_t> second = interleave(decode(l2, &left), decode(r2, &right));
    expected_pcm.insert(expected_pcm.end(), second.begin(), second.end());

    // The size is the one named in the printed line. A RIFF file reports 2352 because its 44-byte
    // header is followed by raw sectors.
    const struct {
        Layout layout;
        std::size_t sector_bytes;
    } layouts[] = {{Layout::User2048, 2048}, {Layout::Sub2336, 2336}, {Layout::Header2340, 2340},
                   {Layout::Raw2352, 2352},  {Layout::Riff, 2352}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.sector_bytes);
        const std::string printed = prepare(movie_test::wrap(payloads, l.layout), 0);
        EXPECT_EQ(printed, "[sov-native] Prepared SoV STR: " + std::to_string(l.sector_bytes) +
                               "-byte source sectors, 3 video sectors, 2 ZEMO stereo frames (ignored non-movie sectors).\n");
        // Both files are open but nameless already: a game killed now leaves nothing behind.
        EXPECT_EQ(movie_test::movie_temp_files(temp_), std::vector<std::string>{});
        ASSERT_NE(prepared_.video, nullptr);
        // The stream must come back rewound, ready for a reader that starts at the current
        // position.
        EXPECT_EQ(std::ftell(prepared_.video), 0);
        EXPECT_EQ(read_all(prepared_.video), expected_video);
        EXPECT_EQ(prepared_.video_sector_count, 3u);
        EXPECT_EQ(prepared_.audio_frame_count, 2u);
        EXPECT_EQ(prepared_.width, 320u);
        EXPECT_EQ(prepared_.height, 240u);
        ASSERT_NE(prepared_.audio_pcm, nullptr);
        EXPECT_EQ(std::ftell(prepared_.audio_pcm), 0);
        EXPECT_EQ(read_all(prepared_.audio_pcm), expected_pcm);
        // Cleaned twice on purpose: the second call meets null streams and must leave them so. The
        // first also frees the result for the next layout.
        sov_movie_cleanup_source(&prepared_);
        sov_movie_cleanup_source(&prepared_);
        EXPECT_EQ(prepared_.audio_pcm, nullptr);
        EXPECT_EQ(prepared_.video, nullptr);
    }
}

// The halves pair in either order; a second half of one channel replaces the first, its history
// having run over both.
TEST_F(MovieSource, PairsSoundHalves) {
    const auto a = movie_test::adpcm_blocks(105, 5), b = movie_test::adpcm_blocks(105, 6),
               r = movie_test::adpcm_blocks(105, 7);
    SovSpuAdpcmState left{}, right{};
    const std::vector<uint8_t> plain = interleave(decode(a, &left), decode(r, &right));
    // Both histories start afresh, since the `plain` case has already advanced them.
    left = right = {};
    // The samples are dropped and just the history is kept: `b` is then decoded as the
    // continuation of `a`, although the sound of `a` never reaches the output.
    decode(a, &left);
    const std::vector<uint8_t> replaced = interleave(decode(b, &left), decode(r, &right));
    // Each case needs a video sector, because a movie of sound alone is refused.
    const Payload v = video_payload({});
    const struct {
        const char* name;
        std::vector<Payload> sectors;
        const std::vector<uint8_t>& pcm;
    } cases[] = {
        {"left first", {v, sound_payload(0, 4, a), sound_payload(1, 4, r)}, plain},
        {"right first", {v, sound_payload(1, 4, r), sound_payload(0, 4, a)}, plain},
        {"left twice", {v, sound_payload(0, 4, a), sound_payload(0, 4, b), sound_payload(1, 4, r)}, replaced},
    };
    for (const auto& c : cases) {
        prepare(movie_test::wrap(c.sectors, Layout::User2048), 0);
        // Three halves still make one frame when two of them belong to the same channel.
        EXPECT_EQ(prepared_.audio_frame_count, 1u) << c.name;
        ASSERT_NE(prepared_.audio_pcm, nullptr) << c.name;
        EXPECT_EQ(read_all(prepared_.audio_pcm), c.pcm) << c.name;
        sov_movie_cleanup_source(&prepared_);
    }
}

// Sound sectors that do not fit are skipped, even with a wrong pitch: the movie is video only.
TEST_F(MovieSource, SoundSectorsThatDoNotFitLeaveVideoOnly) {
    const auto adpcm = movie_test::adpcm_blocks(10, 1);
    // Starts from a left half that is valid except for its pitch, then changes one byte: offset 2
    // is the type, 4 the channel, 6 the number of halves and 160 the low byte of the ADPCM size.
    // The size is 160 (0xA0) for 10 blocks, so writing 17 there makes it 17 bytes.
    auto with = [&](std::size_t at, uint8_t value) {
        Payload p = sound_payload(0, 1, adpcm, 0x800);
        p[at] = value;
        return p;
    };
    // A fitting sector with pitch 0x800 would stop the preparation, so success shows that the
    // other fields are checked before the pitch. The last entry has 106 whole blocks, 1696 bytes:
    // one block above the 1680 of a full half, yet still within the payload's 1840 bytes of sound
    // space.
    const std::vector<Payload> payloads = {
        video_payload({}),
        sound_payload(0, 1, adpcm, 0x1000, "ZEMX"),
        sound_payload(1, 1, adpcm, 0x800, "OMEZ"),
        with(4, 2),                                           // channel 2
        with(6, 3),                                           // three halves
        with(2, 2),                                           // type 2
        sound_payload(0, 1, std::vector<uint8_t>(0), 0x800),  // no ADPCM
        with(160, 17),                                        // not whole blocks
        sound_payload(0, 1, std::vector<uint8_t>(1696), 0x800),
    };
    EXPECT_EQ(prepare(movie_test::wrap(payloads, Layout::Raw2352), 0),
              "[sov-native] Prepared SoV STR: 2352-byte source sectors, 1 video sectors, 0 ZEMO stereo frames (ignored "
              "non-movie sectors).\n");
    // Without a complete sound frame there is no PCM stream at all, rather than an empty one.
    EXPECT_EQ(prepared_.audio_pcm, nullptr);
    EXPECT_EQ(prepared_.audio_frame_count, 0u);
    EXPECT_EQ(prepared_.video_sector_count, 1u);
}

// The first sector decides alone: a valid video sector in second place does not rescue a file that
// opens with something else. The RIFF wrapping is the exception and accepts the same junk sector.
TEST_F(MovieSource, RecognisesLayoutsByTheirFirstSector) {
    Payload junk{};
    junk[0] = 0x60;
    junk[1] = 0x01;
    junk[2] = 0x02;  // a movie word but no movie type
    // The sector words are enough to recognise the layout; the magic does not matter yet. Being no
    // ZEMO sector, it is skipped later, otherwise this lone right half would end the movie as an
    // incomplete frame.
    const Payload sound = sound_payload(1, 1, movie_test::adpcm_blocks(4, 1), 0x1000, "NONE");
    // Leaves 2047 bytes, one less than the smallest sector size.
    std::vector<uint8_t> short_of_one = movie_test::wrap({video_payload({})}, Layout::User2048);
    short_of_one.pop_back();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int result;
    } cases[] = {
        {"2048: sound first", movie_test::wrap({sound, video_payload({})}, Layout::User2048), 0},
        {"2048: other first", movie_test::wrap({junk, video_payload({})}, Layout::User2048), -1},
        {"RIFF: sync alone", movie_test::wrap({junk, video_payload({})}, Layout::Riff), 0},
        {"raw: other first", movie_test::wrap({junk, video_payload({})}, Layout::Raw2352), -1},
        {"2336: sound first", movie_test::wrap({sound, video_payload({})}, Layout::Sub2336), 0},
        {"empty", {}, -1},
        {"short of one sector", short_of_one, -1},
    };
    for (const auto& c : cases) {
        const std::string printed = prepare(c.bytes, c.result);
        if (c.result != 0) {
            EXPECT_EQ(printed, "[sov-native] " + movie_.string() +
                                   " is not a recognized SoV STR sector dump (expected 2048/2336/2340/2352-byte sectors).\n")
                << c.name;
        }
        sov_movie_cleanup_source(&prepared_);
    }
}

// The bad sector mostly follows a good one, so the layout has been recognised and output has begun
// when the refusal comes. It must then undo what was already made.
TEST_F(MovieSource, RefusalsPrintTheirMessageAndLeaveNothing) {
    const auto adpcm = movie_test::adpcm_blocks(105, 1);
    const Payload v = video_payload({});
    std::vector<uint8_t> partial = movie_test::wrap({v, v}, Layout::Sub2336);
    // Two whole sectors of 2336 bytes and 100 bytes over, which gives the 100/2336 in the message.
    partial.resize(partial.size() + 100, 0);
    // Limits of the video header: the index runs from 0 to count - 1, so 2 of 2 is out; two
    // sectors hold 2 * 2016 = 4032 bytes, so a frame of 4033 is one byte too large. In the
    // half-frame case the left half comes twice, which still does not complete frame 5.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"partial sector", partial, "[sov-native] Movie ends with a partial source sector (100/2336 bytes).\n"},
        {"no sectors in frame", movie_test::wrap({v, video_payload({0, 0, 1, 0})}, Layout::User2048),
         "[sov-native] Invalid SoV STR video sector header.\n"},
        {"index past count", movie_test::wrap({v, video_payload({2, 2, 1, 100})}, Layout::User2048),
         "[sov-native] Invalid SoV STR video sector header.\n"},
        {"frame too large", movie_test::wrap({v, video_payload({0, 2, 1, 4033})}, Layout::User2048),
         "[sov-native] Invalid SoV STR video sector header.\n"},
        {"pitch", movie_test::wrap({v, sound_payload(1, 9, adpcm, 0x800)}, Layout::User2048),
         "[sov-native] Unsupported SoV movie ZEMO pitch 0x800 in frame 9 (expected 0x1000 / 44100 Hz).\n"},
        {"half frame before the next",
         movie_test::wrap({v, sound_payload(0, 5, adpcm), sound_payload(0, 5, adpcm), sound_payload(0, 6, adpcm)},
                          Layout::User2048),
         "[sov-native] Incomplete SoV movie audio frame 5 before frame 6.\n"},
        {"half frame at the end", movie_test::wrap({v, sound_payload(0, 3, adpcm)}, Layout::User2048),
         "[sov-native] Movie ends with an incomplete ZEMO stereo frame.\n"},
        {"sound only", movie_test::wrap({sound_payload(0, 1, adpcm), sound_payload(1, 1, adpcm)}, Layout::User2048),
         "[sov-native] Movie contains no MDEC video sectors.\n"},
        // Halves of unequal length end the preparation without a word.
        {"unequal halves",
         movie_test::wrap({v, sound_payload(0, 1, adpcm), sound_payload(1, 1, movie_test::adpcm_blocks(104, 2))},
                          Layout::User2048),
         ""},
    };
    // There is no cleanup between the cases: a refusal has to leave null streams and a zero count
    // by itself.
    for (const auto& c : cases) {
        EXPECT_EQ(prepare(c.bytes, -1), c.message) << c.name;
        EXPECT_EQ(prepared_.video, nullptr) << c.name;
        EXPECT_EQ(prepared_.audio_pcm, nullptr) << c.name;
        EXPECT_EQ(prepared_.video_sector_count, 0u) << c.name;
        EXPECT_EQ(movie_test::movie_temp_files(temp_), std::vector<std::string>{}) << c.name;
    }
}

// A game killed while a prepared movie waits for its decoder (or while it is prepared: both files
// lose their names as they are made) leaves nothing in the temporary folder, which nothing else
// would ever clean.
TEST_F(MovieSource, AKilledGameLeavesNoTemporaryFileBehind) {
    // Each 32x16 frame fits in one sector, so this is 30 video sectors, followed by one complete
    // sound frame.
    std::vector<Payload> payloads = movie_test::grey_movie(32, 16, 30);
    payloads.push_back(sound_payload(0, 30, movie_test::adpcm_blocks(105, 1)));
    payloads.push_back(sound_payload(1, 30, movie_test::adpcm_blocks(105, 2)));
    movie_test::write_file(movie_, movie_test::wrap(payloads, Layout::User2048));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Text still buffered at the fork would be held by both processes and could be printed twice.
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // The child has its own result and never cleans it up, so both streams are still open when
        // it is killed.
        SovPreparedMovie prepared{};
        const char done = sov_movie_prepare_file(movie_.c_str(), &prepared) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &done, 1);
        // The child must not return from here, or it would go on running the tests as a second
        // process.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char done = 0;
    // Waits until the preparation is over. With the parent's write end closed, a child that dies
    // early makes this read return 0 and the test fails instead of hanging.
    EXPECT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(done, 'y');
    // Checked once while the child is alive with its streams open, and again after waitpid() has
    // confirmed that it is gone.
    EXPECT_EQ(movie_test::movie_temp_files(temp_), std::vector<std::string>{});
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(movie_test::movie_temp_files(temp_), std::vector<std::string>{});
}

TEST_F(MovieSource, MissingFileOrTemporaryFolderIsRefused) {
    const std::filesystem::path missing = folder_ / "NONE.STR";
    testing::internal::CaptureStderr();
    // Called directly, because prepare() would first write the movie file.
    EXPECT_EQ(sov_movie_prepare_file(missing.c_str(), &prepared_), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[sov-native] Could not open movie " + missing.string() + ".\n");

    // Only the temporary folder is missing now; the movie itself is still written and readable.
    // The preparation must fail without creating the folder.
    setenv("TEMP", (folder_ / "gone").c_str(), 1);
    EXPECT_EQ(prepare(movie_test::wrap({video_payload({})}, Layout::User2048), -1),
              "[sov-native] Could not create temporary STR video stream.\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "gone"));
}

}  // namespace
