// Decoder children through a stand-in program first on PATH: argument vectors, inherited
// descriptors, frame reads, cancelling, the child table and failures to start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "movie/movie_decoder.h"
#include "movie/movie_source.h"
#include "movie/movie_test_str.h"
#include "movie/movie_test_support.h"

namespace {

struct Record {
    std::vector<std::string> args;
    std::map<int, std::string> fds;
};

// readlink adds no terminating zero, so the string is built from the returned length. A descriptor
// that is not open gives an empty string. Both ends of a pipe have the same link text on Linux,
// which lets a parent's read end be compared with a child's write end.
std::string descriptor_target(int fd) {
    char target[256] = {};
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof(target) - 1);
    return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

class MovieProcess : public movie_test::MovieFolderTest {
protected:
    // The base set-up has to come first because the paths here are built on folder_. record_ is
    // just a name at this point; a child creates the file when STANDIN_RECORD points to it.
    void SetUp() override {
        MovieFolderTest::SetUp();
        bin_ = folder_ / "bin";
        old_path_ = movie_test::put_standin_first(bin_);
        record_ = folder_ / "record.txt";
    }
    // PATH belongs to the whole process, so without this a later test would still search this
    // test's folder for ffmpeg.
    void TearDown() override {
        setenv("PATH", old_path_.c_str(), 1);
        MovieFolderTest::TearDown();
    }

    // Reads the record line by line: "arg " lines are appended in order, "fd " lines fill the map,
    // and other lines are skipped. A missing file yields an empty Record, which then fails the
    // comparison in the test. Call it after close(), which waits for the child, so that the record
    // is complete.
    Record read_record() const {
        Record r;
        std::ifstream in(record_);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("arg ", 0) == 0) r.args.push_back(line.substr(4));
            if (line.rfind("fd ", 0) == 0) {
                // The search starts at 3, behind "fd ". For "fd 10 /dev/null" the space is at 5,
                // so the key is the two characters "10" and the target is everything from 6 on,
                // including further spaces as in " (deleted)".
                const std::size_t space = line.find(' ', 3);
                r.fds[std::stoi(line.substr(3, space - 3))] = line.substr(space + 1);
            }
        }
        return r;
    }

    // Ends a decoder and hands back the result by value; cancel is 1 for a child that would not
    // end by itself. Inside the fixture this name hides the POSIX close, which is why raw
    // descriptors are closed with ::close.
    SovMovieCloseResult close(std::FILE* stream, pid_t child, int cancel) {
        SovMovieCloseResult result;
        sov_movie_decoder_close(&result, stream, child, cancel);
        return result;
    }

    std::filesystem::path bin_;
    std::filesystem::path record_;
    std::string old_path_;
};

using Open = std::function<std::FILE*(const char* path, pid_t* child)>;

TEST_F(MovieProcess, ArgumentVectorsAndDescriptors) {
    setenv("STANDIN_RECORD", record_.c_str(), 1);
    // Spaces, quotes and a leading '-' stay inside one argument; a relative name goes behind "file:".
    const std::string absolute = (folder_ / "my \"movie\" 'x'.str").string();
    const std::string relative = "-an movie.str";
    const std::vector<std::string> head = {"ffmpeg", "-nostdin", "-loglevel", "error"};
    auto with_head = [&](std::vector<std::string> rest) {
        rest.insert(rest.begin(), head.begin(), head.end());
        return rest;
    };
    // The lambdas bring openers with different parameters to one call shape. A frame limit of 0
    // must leave out -frames:v altogether, while 7 must appear as "7". The limit 4294967295 would
    // come out as -1 if it were formatted as a signed number.
    const struct {
        const char* name;
        Open open;
        std::string path;
        std::vector<std::string> args;
    } cases[] = {
        {"disc video with a limit",
         [](const char* p, pid_t* c) { return sov_movie_decoder_open_sized(p, 7, 64, 32, c); }, absolute,
         with_head({"-flags", "+bitexact", "-idct", "simple", "-threads", "1", "-f", "psxstr", "-i", absolute, "-map", "0:v:0", "-an",
                    "-sws_flags", "bicubic+accurate_rnd+bitexact", "-vf", "scale=64:32", "-r", "15", "-pix_fmt", "rgb24",
                    "-f", "rawvideo", "-frames:v", "7", "-"})},
        {"disc video at 320 x 240", [](const char* p, pid_t* c) { return sov_movie_decoder_open(p, 0, c); }, relative,
         with_head({"-flags", "+bitexact", "-idct", "simple", "-threads", "1", "-f", "psxstr", "-i", "file:" + relative, "-map", "0:v:0",
                    "-an", "-sws_flags", "bicubic+accurate_rnd+bitexact", "-vf", "scale=320:240", "-r", "15", "-pix_fmt",
                    "rgb24", "-f", "rawvideo", "-"})},
        {"HD video", [](const char* p, pid_t* c) { return sov_movie_decoder_open_hd(p, 0, 1920, 1080, c); }, absolute,
         with_head({"-i", absolute, "-map", "0:v:0", "-an", "-vf", "fps=30,scale=1920:1080:flags=bicubic", "-pix_fmt",
                    "rgba", "-f", "rawvideo", "-"})},
        {"HD video with a limit", [](const char* p, pid_t* c) { return sov_movie_decoder_open_hd(p, 4294967295u, 4096, 1, c); },
         relative,
         with_head({"-i", "file:" + relative, "-map", "0:v:0", "-an", "-vf", "fps=30,scale=4096:1:flags=bicubic",
                    "-pix_fmt", "rgba", "-f", "rawvideo", "-frames:v", "4294967295", "-"})},
        {"sound", [](const char* p, pid_t* c) { return sov_movie_decoder_open_audio(p, 44100, c); }, relative,
         with_head({"-i", "file:" + relative, "-map", "0:a:0", "-vn", "-ac", "2", "-ar", "44100", "-f", "s16le", "-"})},
    };
    // Open without close-on-exec: the child must not get it all the same.
    const int stray = open("/dev/null", O_RDONLY);
    // A number below 3 would be a standard descriptor, which the child has anyway, and its absence
    // from the record could not be tested.
    ASSERT_GE(stray, 3);
    for (const auto& c : cases) {
        // Without the removal, a child that wrote nothing could pass on the record of the case
        // before it.
        std::filesystem::remove(record_);
        pid_t child = 0;
        std::FILE* stream = c.open(c.path.c_str(), &child);
        ASSERT_NE(stream, nullptr) << c.name;
        // The link has to be read while the stream is open, since close() ends the descriptor.
        const std::string pipe = descriptor_target(fileno(stream));
        const SovMovieCloseResult closed = close(stream, child, 0);
        EXPECT_EQ(sov_movie_decoder_succeeded(&closed), 1) << c.name;
        const Record r = read_record();
        EXPECT_EQ(r.args, c.args) << c.name;
        // The maps are compared whole, so an extra entry such as stray or a leftover pipe end
        // fails just like a missing one. Standard error is expected to be the parent's own.
        const std::map<int, std::string> fds = {{0, "/dev/null"}, {1, pipe}, {2, descriptor_target(2)}};
        EXPECT_EQ(r.fds, fds) << c.name;
    }
    ::close(stray);
}

// A decoder given a prepared movie or an open sound file reads it as /dev/fd/3: the child holds it
// there beside its standard descriptors; a prepared movie's file has no name left.
TEST_F(MovieProcess, AnOpenInputIsTheChildsDescriptorThreeAndItsNameIsGone) {
    setenv("STANDIN_RECORD", record_.c_str(), 1);
    // The pipe's name is not known here, so the expected target of descriptor 1 is taken from the
    // record itself. A child without descriptor 1 still fails, because the expected map has that
    // key in any case.
    const auto expect_fds = [](const Record& r, const std::string& input) {
        const std::map<int, std::string> fds = {
            {0, "/dev/null"}, {1, r.fds.count(1) ? r.fds.at(1) : ""}, {2, descriptor_target(2)}, {3, input}};
        EXPECT_EQ(r.fds, fds);
    };
    // Where descriptor 3 is free the input is opened there, and its copy for the child must still
    // lose its close-on-exec flag.
    for (const bool three_taken : {false, true}) {
        SCOPED_TRACE(three_taken ? "descriptor 3 taken" : "descriptor 3 free");
        // open returns the lowest free number, so the blocker takes 3 if it is free and pushes the
        // movie to a higher one. Its close-on-exec flag keeps it out of the child's record.
        const int blocker = three_taken ? open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
        const std::filesystem::path video = folder_ / "sov-native-movie-test";
        movie_test::write_file(video, {1, 2, 3});
        SovPreparedMovie prepared{};
        // As the preparation leaves it: open, its name already gone.
        prepared.video = std::fopen(video.c_str(), "rbe");
        ASSERT_NE(prepared.video, nullptr);
        std::filesystem::remove(video);
        pid_t child = 0;
        std::FILE* stream = sov_movie_decoder_open_prepared(&prepared, 2, 32, 16, &child);
        // Closed ahead of the assertion, which returns from the test on failure and would leave
        // the blocker open for later tests.
        if (blocker >= 0) ::close(blocker);
        ASSERT_NE(stream, nullptr);
        // Opening takes over the prepared file: the field comes back null, so the caller has
        // nothing left to close.
        EXPECT_EQ(prepared.video, nullptr);
        const SovMovieCloseResult closed = close(stream, child, 0);
        EXPECT_EQ(sov_movie_decoder_succeeded(&closed), 1);
        const Record r = read_record();
        EXPECT_EQ(r.args, (std::vector<std::string>{
                              "ffmpeg", "-nostdin", "-loglevel", "error", "-flags", "+bitexact", "-idct", "simple",
                              "-threads", "1", "-f", "psxstr", "-i", SOV_MOVIE_INPUT_PATH, "-map", "0:v:0", "-an",
                              "-sws_flags", "bicubic+accurate_rnd+bitexact", "-vf", "scale=32:16", "-r", "15",
                              "-pix_fmt", "rgb24", "-f", "rawvideo", "-frames:v", "2", "-"}));
        // Linux appends " (deleted)" to the link of an unlinked file. Seeing it in the child shows
        // that descriptor 3 is the very file opened above and not one found again by name.
        expect_fds(r, video.string() + " (deleted)");
    }
    // The sound of an open file; the caller's descriptor stays open.
    const std::filesystem::path sound = folder_ / "sound";
    movie_test::write_file(sound, {4, 5});
    // With close-on-exec set, the file can reach the child as descriptor 3 only if the opener
    // passes it on deliberately.
    const int input = open(sound.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    pid_t child = 0;
    std::FILE* stream = sov_movie_decoder_open_audio_input(input, 44100, &child);
    ASSERT_NE(stream, nullptr);
    close(stream, child, 0);
    const Record r = read_record();
    EXPECT_EQ(r.args, (std::vector<std::string>{"ffmpeg", "-nostdin", "-loglevel", "error", "-i", SOV_MOVIE_INPUT_PATH,
                                                "-map", "0:a:0", "-vn", "-ac", "2", "-ar", "44100", "-f", "s16le", "-"}));
    expect_fds(r, sound.string());
    // F_GETFD fails with -1 on a closed descriptor, so this shows that input outlived both the
    // start and the end of the decoder. Unlike the prepared movie, it stays the caller's to close.
    EXPECT_NE(fcntl(input, F_GETFD), -1);
    ::close(input);
    // A record without a video file starts nothing.
    SovPreparedMovie missing{};
    // The value-initialised record has a null video, and the call must report that through errno
    // instead of starting a decoder.
    EXPECT_EQ(sov_movie_decoder_open_prepared(&missing, 0, 32, 16, &child), nullptr);
    EXPECT_EQ(errno, EINVAL);
}

// Each row puts one dimension just outside its range and keeps the other valid: 0 or 1025 wide and
// 0 or 513 high for disc video, 0 or 4097 either way for HD. The argument test above has 4096 by 1
// accepted for HD.
TEST_F(MovieProcess, SizesOutOfRangeStartNothing) {
    setenv("STANDIN_RECORD", record_.c_str(), 1);
    const struct {
        unsigned width, height;
        bool hd;
    } cases[] = {{0, 240, false},  {1025, 240, false}, {320, 0, false}, {320, 513, false},
                 {0, 1, true},     {4097, 1, true},    {1, 0, true},    {1, 4097, true}};
    for (const auto& c : cases) {
        pid_t child = 0;
        // Cleared for each row so that EINVAL from the previous one cannot satisfy the check.
        errno = 0;
        std::FILE* stream = c.hd ? sov_movie_decoder_open_hd("m", 0, c.width, c.height, &child)
                                 : sov_movie_decoder_open_sized("m", 0, c.width, c.height, &child);
        EXPECT_EQ(stream, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(errno, EINVAL);
    }
    // Nothing deletes the record inside the loop, so one look at the end covers all eight rows.
    EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(MovieProcess, FrameAndAHalfGivesOneFullReadThenTheEnd) {
    setenv("STANDIN_BYTES", "1500", 1);
    pid_t child = 0;
    std::FILE* stream = sov_movie_decoder_open_hd("m", 0, 1, 1, &child);
    ASSERT_NE(stream, nullptr);
    // The buffer's size decides how much one read asks for, not the picture size given at opening:
    // a 1 by 1 RGBA frame would be 4 bytes.
    std::vector<char> frame(1000);
    SovMovieReadResult read;
    sov_movie_decoder_read_frame(&read, stream, frame.data(), frame.size());
    EXPECT_EQ(read.bytes, 1000u);
    EXPECT_EQ(read.eof, 0);
    EXPECT_EQ(read.error, 0);
    for (std::size_t i = 0; i < frame.size(); ++i) ASSERT_EQ(frame[i], char(i * 31 + 7)) << i;
    sov_movie_decoder_read_frame(&read, stream, frame.data(), frame.size());
    // 1500 - 1000 leaves 500 bytes. A short last frame counts as the end of the stream and not as
    // an error, so callers have to compare bytes with the size they asked for.
    EXPECT_EQ(read.bytes, 500u);
    EXPECT_EQ(read.eof, 1);
    EXPECT_EQ(read.error, 0);
    const SovMovieCloseResult closed = close(stream, child, 0);
    EXPECT_EQ(closed.wait_status, 0);
    EXPECT_EQ(sov_movie_decoder_succeeded(&closed), 1);
}

TEST_F(MovieProcess, OnlyACleanExitSucceeds) {
    // wait_status follows the shell's convention: the exit code itself, or 128 plus the signal
    // number, here 128 + 15 = 143. wait_error stays 0 in all three rows because the waiting itself
    // worked.
    const struct {
        const char* exit;
        int status;
        int succeeded;
    } cases[] = {{"0", 0, 1}, {"3", 3, 0}, {"signal", 128 + 15, 0}};
    for (const auto& c : cases) {
        setenv("STANDIN_EXIT", c.exit, 1);
        pid_t child = 0;
        std::FILE* stream = sov_movie_decoder_open_audio("m", 44100, &child);
        ASSERT_NE(stream, nullptr);
        char byte;
        SovMovieReadResult read;
        // Reaching the end first means the child's side of the pipe is already closed, so closing
        // the stream cannot break a write and change the exit status under test.
        sov_movie_decoder_read_frame(&read, stream, &byte, 1);
        EXPECT_EQ(read.eof, 1);
        const SovMovieCloseResult closed = close(stream, child, 0);
        EXPECT_EQ(closed.wait_error, 0) << c.exit;
        EXPECT_EQ(closed.wait_status, c.status) << c.exit;
        EXPECT_EQ(sov_movie_decoder_succeeded(&closed), c.succeeded) << c.exit;
    }
}

// Waits until the child has filled its pipe, so that it is blocked writing.
void wait_for_full_pipe(std::FILE* stream) {
    // FIONREAD reports the bytes waiting unread; 65536 is the usual capacity of a Linux pipe. 2000
    // tries of 5 ms bound the wait to roughly ten seconds.
    int queued = 0;
    for (int i = 0; i < 2000 && queued < 65536; ++i) {
        ioctl(fileno(stream), FIONREAD, &queued);
        if (queued < 65536) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A failed ASSERT leaves just this helper; the calling test carries on and still closes its
    // child.
    ASSERT_GE(queued, 65536);
}

TEST_F(MovieProcess, CancelKillsABlockedChildDrainsAndReapsIt) {
    setenv("STANDIN_BYTES", "flood", 1);
    pid_t child = 0;
    std::FILE* stream = sov_movie_decoder_open("m", 0, &child);
    ASSERT_NE(stream, nullptr);
    wait_for_full_pipe(stream);
    const SovMovieCloseResult closed = close(stream, child, 1);
    EXPECT_EQ(closed.wait_error, 0);
    EXPECT_EQ(closed.stream_error, 0);
    // A cancelled child is reported as 1, not as 128 plus a signal number. That status alone makes
    // the result a failure, since both error fields are 0.
    EXPECT_EQ(closed.wait_status, 1);
    EXPECT_EQ(sov_movie_decoder_succeeded(&closed), 0);
}

TEST_F(MovieProcess, EightChildrenAtMost) {
    // Endless output keeps every child blocked on its full pipe, so all the slots stay taken while
    // the next open is tried.
    setenv("STANDIN_BYTES", "flood", 1);
    std::vector<std::pair<std::FILE*, pid_t>> open;
    for (int i = 0; i < SOV_MOVIE_MAX_CHILDREN; ++i) {
        pid_t child = 0;
        std::FILE* stream = sov_movie_decoder_open("m", 0, &child);
        ASSERT_NE(stream, nullptr) << i;
        open.emplace_back(stream, child);
    }
    // A recognisable value that shows the refused call leaves the caller's child variable
    // untouched.
    pid_t ninth = -7;
    errno = 0;
    EXPECT_EQ(sov_movie_decoder_open("m", 0, &ninth), nullptr);
    EXPECT_EQ(errno, EMFILE);
    EXPECT_EQ(ninth, -7);
    for (const auto& [stream, child] : open) EXPECT_EQ(close(stream, child, 1).wait_status, 1);
    // A freed slot takes a new child.
    unsetenv("STANDIN_BYTES");
    // With STANDIN_BYTES unset this child ends by itself, which the close without cancel below
    // relies on.
    pid_t child = 0;
    std::FILE* stream = sov_movie_decoder_open("m", 0, &child);
    ASSERT_NE(stream, nullptr);
    const SovMovieCloseResult closed = close(stream, child, 0);
    EXPECT_EQ(sov_movie_decoder_succeeded(&closed), 1);
}

TEST_F(MovieProcess, WaitingForAnUnknownChildReportsNoChild) {
    SovMovieCloseResult result{};
    // The test's own process id certainly exists but cannot be its own child, so ECHILD must come
    // back as a result and not as a hang.
    sov_movie_process_wait(getpid(), &result);
    EXPECT_EQ(result.wait_error, ECHILD);
    // A child once waited for is unknown afterwards.
    pid_t child = 0;
    std::FILE* stream = sov_movie_decoder_open("m", 0, &child);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(close(stream, child, 0).wait_error, 0);
    result = {};
    sov_movie_process_wait(child, &result);
    EXPECT_EQ(result.wait_error, ECHILD);
    // There is no expectation to check: the call just has to return for a child that is no longer
    // known. Its number may by then belong to another process.
    sov_movie_process_cancel(child);
}

TEST_F(MovieProcess, MissingProgramFailsWithoutTakingASlot) {
    const std::filesystem::path empty = folder_ / "empty";
    std::filesystem::create_directories(empty);
    setenv("PATH", empty.c_str(), 1);
    // One round more than there are slots. If a failed start kept its slot, the last round would
    // report EMFILE in place of ENOENT.
    for (int i = 0; i <= SOV_MOVIE_MAX_CHILDREN; ++i) {
        pid_t child = 0;
        testing::internal::CaptureStderr();
        errno = 0;
        EXPECT_EQ(sov_movie_decoder_open_audio("m", 44100, &child), nullptr);
        EXPECT_EQ(errno, ENOENT);
        // rfind with position 0 tests for a prefix; the rest of the message is left open.
        EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("[sov-native] Could not spawn ffmpeg: ", 0), 0u);
    }
    setenv("PATH", bin_.c_str(), 1);
    pid_t child = 0;
    std::FILE* stream = sov_movie_decoder_open_audio("m", 44100, &child);
    ASSERT_NE(stream, nullptr);
    const SovMovieCloseResult closed = close(stream, child, 0);
    EXPECT_EQ(sov_movie_decoder_succeeded(&closed), 1);
}

}  // namespace
