// The edition's HD movie files: when an HD movie takes the disc's place, and the post-game movie's
// sound track written out of its sound container as an xWMA file that ffprobe reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "remaster/movie_sound_container.h"
#include "remaster/remaster.h"
#include "remaster/remaster_movies.h"
#include "support/run_process.h"
#include "support/test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using movie_sound::wma_format;

// Copies the bytes in host order, which matches the file on a little-endian machine. The caller
// must make sure that four bytes exist at `at`; the layout test asserts the file size first.
std::uint32_t le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

class RemasterMovies : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fresh_test_folder("sov-remaster-movies");
        std::filesystem::create_directories(root_ / "system" / "movie");
        std::filesystem::create_directories(root_ / "sound");
        // An HD movie needs a found edition, the switches and the HD movie option together, so the
        // fixture turns on all three and each test takes away what it needs to.
        sov_remaster_set_found(root_.c_str());
        sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 1);
        sov_native_remaster_set_hd_movies(1);
    }
    void TearDown() override {
        // These settings are global to the process, so they are put back for the next test, and
        // the edition is forgotten before its folder is deleted.
        sov_remaster_set_found(nullptr);
        sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 0);
        sov_native_remaster_set_hd_movies(0);
        std::filesystem::remove_all(root_);
    }
    // The parent folder must already exist; SetUp makes system/movie and sound. An existing file
    // is replaced, which the refusal cases rely on.
    void write(const std::filesystem::path& relative, const Bytes& bytes) {
        std::ofstream out(root_ / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The movie's sound written to a fresh file: the result and the file's bytes.
    std::pair<int, std::string> sound(int movie) {
        const auto path = root_ / "track.xwma";
        // Opening with "w+b" empties the file, so nothing is left from an earlier call. It is
        // closed before being read back, so that buffered bytes reach the disk.
        std::FILE* file = std::fopen(path.c_str(), "w+b");
        const int result = sov_native_remaster_movie_sound(movie, file);
        std::fclose(file);
        return {result, slurp(path)};
    }
    std::filesystem::path root_;
};

TEST_F(RemasterMovies, PathOnlyWhenTheEditionPlaysHdMoviesAndTheFileOpens) {
    // One byte is enough, because the lookup only asks whether the file opens and does not look at
    // its contents.
    write("system/movie/post", {1});
    char path[4096];
    ASSERT_EQ(sov_native_remaster_movie_path(1, path, sizeof path), 1);
    EXPECT_EQ(std::string(path), (root_ / "system/movie/post").string());
    EXPECT_EQ(sov_native_remaster_movie_path(0, path, sizeof path), 0);  // no such file
    EXPECT_EQ(sov_native_remaster_movie_path(5, path, sizeof path), 0);
    EXPECT_EQ(sov_native_remaster_movie_path(-1, path, sizeof path), 0);
    // The full path must fit the caller's buffer.
    const std::size_t exact = (root_ / "system/movie/post").string().size() + 1;
    EXPECT_EQ(sov_native_remaster_movie_path(1, path, exact), 1);
    EXPECT_EQ(sov_native_remaster_movie_path(1, path, exact - 1), 0);
    // From here each condition is removed alone and then restored, so every refusal can only come
    // from the one that is missing.
    sov_native_remaster_set_hd_movies(0);
    EXPECT_EQ(sov_native_remaster_movie_path(1, path, sizeof path), 0);
    sov_native_remaster_set_hd_movies(1);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 0);
    EXPECT_EQ(sov_native_remaster_movie_path(1, path, sizeof path), 0);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 1);
    sov_remaster_set_found(nullptr);
    EXPECT_EQ(sov_native_remaster_movie_path(1, path, sizeof path), 0);
    // The relative name still comes back although no edition is set at this point. Movies run from
    // 0 to 4, so 5 has no name.
    EXPECT_STREQ(sov_native_remaster_movie_file(3), "system/movie/staff");
    EXPECT_EQ(sov_native_remaster_movie_file(5), nullptr);
}

TEST_F(RemasterMovies, SoundTrackIsWrittenInTheXwmaLayoutThatFfprobeReads) {
    // The dpds entries are little-endian running totals of bytes: 0x08B6 is 2,230 and 0x116C is
    // 4,460, the end of each of the two 2,230-byte blocks in the data.
    const Bytes fmt = wma_format(), dpds = {0xB6, 0x08, 0, 0, 0x6C, 0x11, 0, 0};
    Bytes data(2230 * 2);
    // A pattern that changes from byte to byte, so a shifted or cut copy would not compare equal.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i * 13);
    write("sound/music_0013.psb", movie_sound::container(fmt, dpds, data));
    const auto [result, file] = sound(1);
    ASSERT_EQ(result, 1);
    // The RIFF header takes 12 bytes, fmt 8 + 18, dpds 8 + 8 and the data header 8, so the sound
    // starts at byte 62 and the file has 62 + 4,460 = 4,522 bytes. The offsets below follow from
    // these sums.
    ASSERT_EQ(file.size(), 12 + 8 + 18 + 8 + 8 + 8 + data.size());
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    // A RIFF size leaves out its own first 8 bytes, giving 4,522 - 8 = 4,514. The 28 is the 4-byte
    // "XWMA" plus three 8-byte chunk headers.
    EXPECT_EQ(le32(file, 4), 18 + 8 + data.size() + 28);
    EXPECT_EQ(file.substr(8, 8), "XWMAfmt ");
    EXPECT_EQ(le32(file, 16), 18u);
    EXPECT_EQ(file.compare(20, 18, std::string(fmt.begin(), fmt.end())), 0);
    EXPECT_EQ(file.substr(38, 4), "dpds");
    EXPECT_EQ(le32(file, 42), 8u);
    EXPECT_EQ(file.compare(46, 8, std::string(dpds.begin(), dpds.end())), 0);
    EXPECT_EQ(file.substr(54, 4), "data");
    EXPECT_EQ(le32(file, 58), data.size());
    EXPECT_EQ(file.compare(62, data.size(), std::string(data.begin(), data.end())), 0);

    const auto written = root_ / "track.xwma";
    // The data is a pattern and not encoded sound, so this checks the container: the codec and
    // channel count come from the fmt chunk.
    const ProcessResult probe = run_process(find_on_path("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name,channels",
                                                        "-of", "default=noprint_wrappers=1", written.string()});
    EXPECT_EQ(probe.exit_code, 0) << probe.err;
    EXPECT_NE(probe.out.find("codec_name=wmav2"), std::string::npos) << probe.out;
    EXPECT_NE(probe.out.find("channels=2"), std::string::npos) << probe.out;
}

TEST_F(RemasterMovies, SoundTrackRefusals) {
    const Bytes dpds = {1, 0, 0, 0}, data = {1, 2, 3, 4};
    // Each row spoils one property and keeps the rest valid. A fmt chunk must have exactly the
    // accepted length, with 16 and 19 bytes both refused, and 3 bytes of dpds are not a whole
    // number of 4-byte entries.
    struct Case {
        const char* what;
        Bytes fmt, dpds;
    } cases[] = {
        {"PCM tag", wma_format(1), dpds},
        {"short fmt", wma_format(0x0161, 16), dpds},
        {"odd fmt", wma_format(0x0161, 19), dpds},
        {"odd dpds", wma_format(), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        write("sound/music_0013.psb", movie_sound::container(c.fmt, c.dpds, data));
        // -1 means that the movie has a separate track which could not be written; 0 is kept for
        // movies without one.
        EXPECT_EQ(sound(1).first, -1) << c.what;
    }
    write("sound/music_0013.psb", {'P', 'S', 'B', 0, 1});
    EXPECT_EQ(sound(1).first, -1) << "not a container";
    std::filesystem::remove(root_ / "sound/music_0013.psb");
    EXPECT_EQ(sound(1).first, -1) << "no container";
    EXPECT_EQ(sov_native_remaster_movie_sound(1, nullptr), -1);
}

TEST_F(RemasterMovies, OtherMoviesHaveNoSeparateSoundAndLeaveTheFileAlone) {
    // Movie 7 does not exist and is answered like a movie without separate sound, not as an error.
    for (int movie : {0, 2, 3, 4, 7}) {
        const auto [result, file] = sound(movie);
        EXPECT_EQ(result, 0) << movie;
        EXPECT_TRUE(file.empty());
    }
    // The movie is checked before the file. A null file is therefore no error for movie 0, while
    // for movie 1 it gives -1.
    EXPECT_EQ(sov_native_remaster_movie_sound(0, nullptr), 0);
}

}  // namespace
