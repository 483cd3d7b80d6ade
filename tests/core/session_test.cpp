// Session recording: folders, pruning, manifest, end file, and the input record with its replay.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/session.h"
#include "core/session_inputs.h"
#include "support/fault_child.h"
#include "support/test_files.h"
#include "support/fake_video_time.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty session folder of its own, named to the recorder through
// SOV_SESSION_DIR. The recorder keeps its state outside the fixture, so it is reset both before
// and after a test.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fresh_test_folder("sov-sessions");
        setenv("SOV_SESSION_DIR", base.c_str(), 1);
        sov_native_session_reset();
    }
    void TearDown() override {
        // The reset comes before the delete, so the session code is put back before the folder it
        // was using goes away.
        sov_native_session_reset();
        unsetenv("SOV_RECORD");
        fs::remove_all(base);
    }
    // Makes an old session whose index fills the time part of its name, so a higher index counts
    // as newer: index 5 gives "session-20260101-000005-1". The size is that of its inputs.bin.
    void make_old(int index, std::uintmax_t bytes) {
        char name[64];
        std::snprintf(name, sizeof name, "session-20260101-%06d-1", index);
        fs::create_directories(base / name);
        const int fd = ::open((base / name / "inputs.bin").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);  // sparse: size without disk
        ::close(fd);
    }
    int count_sessions() {
        int n = 0;
        // rfind with position 0 is a prefix test, so this counts every entry whose name begins
        // with "session-", links and foreign names such as "session-notes" included.
        for (const auto& e : fs::directory_iterator(base)) n += e.path().filename().string().rfind("session-", 0) == 0;
        return n;
    }
    fs::path base;
};

TEST_F(SessionTest, RecordOnlyWhenAskedFor) {
    struct Case {
        const char* value;
        bool records;
    };
    // Only an empty value and exactly "0" turn recording off. The value isn't read as a number, so
    // "00" records.
    for (const Case& c : {Case{"0", false}, Case{"", false}, Case{"00", true}, Case{"1", true}, Case{"yes", true}}) {
        sov_native_session_reset();
        setenv("SOV_RECORD", c.value, 1);
        // The start returns 0 whether or not a recording begins; the session folder being null or
        // not is what tells the two apart.
        EXPECT_EQ(sov_native_session_record_start(nullptr), 0);
        EXPECT_EQ(sov_native_session_folder() != nullptr, c.records) << "'" << c.value << "'";
        sov_native_session_finish("quit");
    }
}

TEST_F(SessionTest, NewRecordingWritesHeaderEndFileAndLog) {
    setenv("SOV_RECORD", "1", 1);
    ASSERT_EQ(sov_native_session_record_start(nullptr), 0);
    const fs::path folder = sov_native_session_folder();
    // The end file says "running" until the finish replaces it, so a process killed outright in
    // between leaves that word behind.
    EXPECT_EQ(slurp(folder / "end"), "running\n");
    // Written with plain fprintf to standard error: the recorder must pick up such output for
    // log.txt without the caller's help.
    std::fprintf(stderr, "a line for the log\n");
    sov_native_session_finish("quit");
    const std::string inputs = slurp(folder / "inputs.bin");
    ASSERT_GE(inputs.size(), 12u);
    // The length is passed because the header holds zero bytes: eight bytes of format name, then
    // the version 6 as four bytes, lowest first.
    EXPECT_EQ(inputs.substr(0, 12), std::string("SOVSESS1\x06\0\0\0", 12));
    EXPECT_EQ(slurp(folder / "end"), "quit\n");
    EXPECT_NE(slurp(folder / "log.txt").find("a line for the log\n"), std::string::npos);
    EXPECT_EQ(fs::status(folder / "end").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SessionTest, FieldStopNoteWinsOverTheEndReason) {
    setenv("SOV_RECORD", "1", 1);
    ASSERT_EQ(sov_native_session_record_start(nullptr), 0);
    // The first note is kept. It outranks both the later note and the reason given to the finish,
    // and is written with "field-stop: " in front.
    sov_native_session_note_stop("map 12 is damaged");
    sov_native_session_note_stop("a second note is ignored");
    const fs::path folder = sov_native_session_folder();
    sov_native_session_finish("unsupported-state");
    EXPECT_EQ(slurp(folder / "end"), "field-stop: map 12 is damaged\n");
}

// A recording on a disk that fills up while the game runs: its writes fail, which is said once on
// the real standard error, and the end does not claim "session recorded". What was made stays.
TEST_F(SessionTest, AFullDiskIsReportedOnceAndNotCalledRecorded) {
    // This file lies beside the session folder, not in it. The small file system is mounted over
    // that folder in the child and gets filled, so a file inside it could neither take the
    // messages nor be read here afterwards.
    const fs::path printed = base.string() + ".stderr";
    const bool ran = fault_child::in_child([&] {
        fault_child::mount_small_file_system(base, 64);
        // Standard error is pointed at the file before the recording starts, so this file is what
        // the recorder finds as the real standard error.
        const int err = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(err, 0);
        ::dup2(err, STDERR_FILENO);
        setenv("SOV_RECORD", "1", 1);
        ASSERT_EQ(sov_native_session_record_start(nullptr), 0);
        const fs::path folder = sov_native_session_folder();
        // Filled only after the start, so the folder and its first files exist and the failure
        // falls on later writes.
        fault_child::fill_file_system(base);
        std::fprintf(stderr, "a line for the log\n");
        std::fprintf(stderr, "another line\n");
        sov_native_session_finish("quit");
        EXPECT_TRUE(fs::exists(folder / "manifest.json"));
        EXPECT_TRUE(fs::exists(folder / "inputs.bin"));
    });
    if (!ran) GTEST_SKIP() << "no mount namespace here for a small file system";
    const std::string text = slurp(printed);
    fs::remove(printed);
    EXPECT_NE(text.find("a line for the log\n"), std::string::npos) << text;
    const std::string failed = "[sov-native] session recording failed: No space left on device\n";
    // The second search starts one past the first hit and must find nothing, which proves the
    // message was printed once.
    const std::size_t at = text.find(failed);
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(failed, at + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("session recorded"), std::string::npos) << text;
}

TEST_F(SessionTest, PruningKeepsNineteenOldFolders) {
    for (int i = 0; i < 25; ++i) make_old(i, 16);
    fs::create_directories(base / "keep-me");
    fs::create_directories(base / "session-notes");
    setenv("SOV_RECORD", "1", 1);
    ASSERT_EQ(sov_native_session_record_start(nullptr), 0);
    sov_native_session_finish("quit");
    EXPECT_EQ(count_sessions(), 19 + 1 + 1);  // the 19 newest, the new one, and the foreign name
    // Of the indexes 0 to 24, the six oldest, 0 to 5, are removed, so 6 is the first one kept.
    EXPECT_FALSE(fs::exists(base / "session-20260101-000005-1"));
    EXPECT_TRUE(fs::exists(base / "session-20260101-000006-1"));
    EXPECT_TRUE(fs::exists(base / "keep-me"));
    EXPECT_TRUE(fs::exists(base / "session-notes"));
}

TEST_F(SessionTest, PruningBySizeKeepsTheNewestOnly) {
    // Each folder counts 30 MiB. Three are far fewer than the limit on the number of folders, so
    // only their size can remove any; two together, 60 MiB, are already expected to be too much.
    for (int i = 0; i < 3; ++i) make_old(i, 30u << 20);
    sov_session_prune(base.c_str());
    EXPECT_EQ(count_sessions(), 1);
    EXPECT_TRUE(fs::exists(base / "session-20260101-000002-1"));
}

TEST_F(SessionTest, PruningNeverFollowsLinks) {
    const fs::path outside = base / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "precious") << "data";
    for (int i = 0; i < 25; ++i) make_old(i, 16);
    // A link inside an old session folder, and a link named like a session.
    fs::create_directory_symlink(outside, base / "session-20260101-000000-1" / "link");
    fs::create_directory_symlink(outside, base / "session-20260101-000001-1x");
    // By its name this would be the oldest session, and so the first to go if links were taken for
    // session folders. It has to survive as a link.
    fs::create_directory_symlink(outside, base / "session-19990101-000000-1");
    sov_session_prune(base.c_str());
    EXPECT_TRUE(fs::exists(outside / "precious"));
    // The old folder is deleted together with the link inside it, while the file behind that link
    // stays.
    EXPECT_FALSE(fs::exists(base / "session-20260101-000000-1"));
    EXPECT_TRUE(fs::is_symlink(base / "session-19990101-000000-1"));
}

TEST_F(SessionTest, ManifestText) {
    // The quote, the backslash and the tab test the escaping: the first two get a backslash in
    // front, and the tab becomes a question mark.
    const fs::path disc = base / "disc\"with\\odd\tname";
    fs::create_directories(disc / "BIN");
    std::ofstream(disc / "SLUS_047.29") << std::string(100, 'x');
    std::ofstream(disc / "BIN" / "FIELD.BIN") << std::string(7, 'x');
    // A fixed start time makes the UTC text in the manifest predictable.
    ASSERT_EQ(sov_session_write_manifest(base.c_str(), disc.c_str(), 1765000000), 0);
    const std::string m = slurp(base / "manifest.json");
    EXPECT_EQ(m.rfind("{\n  \"format\": 1,\n  \"start\": \"2025-12-06T05:46:40Z\",\n  \"start_mode\": \"boot\",\n  "
                      "\"native_rev\": \"",
                      0),
              0u)
        << m;
    const std::string escaped = base.string() + "/disc\\\"with\\\\odd?name";
    EXPECT_NE(m.find("  \"disc_root\": \"" + escaped + "\",\n"), std::string::npos) << m;
    // The sizes come from the two files written above. BIN/TITLE.BIN was never made, and a missing
    // file is listed with -1.
    EXPECT_NE(m.find("  \"disc_sizes\": {\"SLUS_047.29\": 100, \"BIN/FIELD.BIN\": 7, \"BIN/TITLE.BIN\": -1},\n"),
              std::string::npos);
    EXPECT_NE(m.find("  \"mods\": [],\n  \"refused_mods\": [],\n  \"seed\": null,\n"), std::string::npos) << m;
    EXPECT_NE(m.find("  \"switches\": {\"always_run\": false, \"skip_battle_results\": false, "), std::string::npos);
    EXPECT_NE(m.find("\"battle_rewards_feed\": false},\n  \"remaster\": \"\"\n}\n"), std::string::npos) << m;
}

// ---- the input record ----

std::vector<std::uint8_t> pad(std::uint8_t fill) { return std::vector<std::uint8_t>(sov_session_pad_bytes, fill); }

// Records `frames` frames of: pad read, a horizontal query, a vblank; returns the inputs path.
fs::path record_run(int frames, bool second_port) {
    // The fake clock is in place before the recording starts and is removed only after it has
    // finished, so every blank in the record comes from it.
    fake_video_time::install();
    setenv("SOV_RECORD", "1", 1);
    EXPECT_EQ(sov_native_session_record_start(nullptr), 0);
    const fs::path folder = sov_native_session_folder();
    const SovSessionHooks hooks = sov_session_inputs_hooks();
    for (int f = 0; f < frames; ++f) {
        // Each frame's pad bytes hold the frame number, so a replay can tell which frame it was
        // given: frame 2 reads as bytes of 2.
        auto p0 = pad(static_cast<std::uint8_t>(f));
        std::uint8_t* ports[2] = {p0.data(), nullptr};
        auto p1 = pad(0xEE);
        if (second_port) ports[1] = p1.data();
        sov_native_session_pad_sample(ports);
        // While recording, the hook hands back the live count unchanged and only notes it. Frame 0
        // gives 100, frame 1 gives 101.
        EXPECT_EQ(hooks.hcount(100u + static_cast<std::uint32_t>(f)), 100u + static_cast<std::uint32_t>(f));
        // One presented blank from the video clock runs the recorder's blank hook.
        EXPECT_GE(Ruze_VideoVSync(0), 0);
    }
    sov_native_session_finish("quit");
    fake_video_time::remove();
    return folder / "inputs.bin";
}

TEST_F(SessionTest, RecordLayout) {
    const std::string bytes = slurp(record_run(2, false));
    // header, then per frame: P(69) R(5) V(5)
    ASSERT_EQ(bytes.size(), 12u + 2 * (69 + 5 + 5));
    // Each record is a tag byte and its data: P has two ports of 34 bytes, R and V four bytes
    // each. A frame is 69 + 5 + 5 = 79 bytes, so the first runs from byte 12 to 90 and the second
    // begins at 91.
    EXPECT_EQ(bytes[12], 'P');
    EXPECT_EQ(bytes.substr(13, 34), std::string(34, '\0'));
    EXPECT_EQ(bytes.substr(13 + 34, 34), std::string(34, '\0'));  // no second port: zeros
    EXPECT_EQ(bytes[81], 'R');
    // The count is stored lowest byte first, so 100 shows in the byte right after the tag.
    EXPECT_EQ(static_cast<unsigned char>(bytes[82]), 100u);
    EXPECT_EQ(bytes[86], 'V');
    EXPECT_EQ(bytes[91], 'P');
    EXPECT_EQ(static_cast<unsigned char>(bytes[92]), 1u);
    // The search starts at byte 12 because the header's own text contains the letter S.
    EXPECT_EQ(bytes.find('S', 12), std::string::npos);  // nothing changed: no switch records
}

// Replays `frames` frames of the recorded pattern; returns the pad bytes the game got.
void replay_frames(int frames, bool read_pads_first = true) {
    // Meant for a child process: a pad that differs from the recorded frame ends the process with
    // code 10 instead of reporting a test failure.
    fake_video_time::install();
    const SovSessionHooks hooks = sov_session_inputs_hooks();
    for (int f = 0; f < frames; ++f) {
        // The buffers start with a fill the short recordings here never use, so a replay that
        // leaves them untouched is noticed.
        auto p0 = pad(0x55);
        auto p1 = pad(0x55);
        std::uint8_t* ports[2] = {p0.data(), p1.data()};
        if (read_pads_first) {
            sov_native_session_pad_sample(ports);
            if (p0 != pad(static_cast<std::uint8_t>(f))) std::exit(10);
            hooks.hcount(999);
        }
        Ruze_VideoVSync(0);
    }
}

TEST_F(SessionTest, ReplayFeedsTheRecordedPadsAndFinishes) {
    const fs::path inputs = record_run(3, true);
    // EXPECT_EXIT runs this in a child process, where a failed expectation would go unseen. Each
    // check therefore has its own exit code, which names the step that went wrong.
    auto body = [&] {
        fake_video_time::install();
        if (sov_native_session_replay_start(inputs.c_str()) != 0) std::exit(20);
        const SovSessionHooks hooks = sov_session_inputs_hooks();
        auto p0 = pad(0x55);
        auto p1 = pad(0x55);
        std::uint8_t* ports[2] = {p0.data(), p1.data()};
        sov_native_session_pad_sample(ports);
        // Frame 0 was recorded as zeros on the first port and 0xEE on the second; both must
        // replace the 0x55 fill.
        if (p0 != pad(0) || p1 != pad(0xEE)) std::exit(11);
        if (hooks.hcount(999) != 100) std::exit(12);  // the recorded answer, not the live one
        Ruze_VideoVSync(0);
        for (int f = 1; f < 3; ++f) {
            sov_native_session_pad_sample(ports);
            if (p0 != pad(static_cast<std::uint8_t>(f))) std::exit(13);
            hooks.hcount(999);
            Ruze_VideoVSync(0);
        }
        // A finished replay leaves the exit code alone.
        std::exit(sov_native_session_replay_state() == 1 ? 0 : 14);
    };
    EXPECT_EXIT(body(),
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SessionTest, ReplayThatDivergesExitsWithTwo) {
    const fs::path inputs = record_run(2, false);
    auto body = [&] {
        sov_native_session_replay_start(inputs.c_str());
        // The game serves a vblank where the recording holds a pad read.
        sov_session_inputs_hooks().vblank();
        // Reached only if the replay let the mismatch pass. The code 0 then fails the test, which
        // expects 2.
        std::exit(0);
    };
    EXPECT_EXIT(body(),
        ::testing::ExitedWithCode(2), "replay diverged at byte 12: game serviced a vblank with a different "
                                      "presentation kind, recording has 'P'");
}

TEST_F(SessionTest, PadsReadWhereAVBlankWasRecordedDiverges) {
    const fs::path inputs = record_run(2, false);
    auto body = [&] {
        sov_native_session_replay_start(inputs.c_str());
        auto p0 = pad(0);
        std::uint8_t* ports[2] = {p0.data(), nullptr};
        sov_native_session_pad_sample(ports);
        // The pad read and this query agree with the recording, so the replay stands at byte 12 +
        // 69 + 5 = 86, where the blank's record begins.
        sov_session_inputs_hooks().hcount(0);
        sov_native_session_pad_sample(ports);  // the recording has 'V' here
        std::exit(0);
    };
    EXPECT_EXIT(body(),
        ::testing::ExitedWithCode(2), "game sampled the pads, recording has 'V'");
}

TEST_F(SessionTest, UnfinishedReplayExitsWithOne) {
    const fs::path inputs = record_run(3, false);
    auto body = [&] {
        sov_native_session_replay_start(inputs.c_str());
        // Uses up one of three recorded frames. The plain exit(0) that follows must still end with
        // code 1, because records are left over.
        replay_frames(1);
        std::exit(0);
    };
    EXPECT_EXIT(body(),
        ::testing::ExitedWithCode(1), "");
}

TEST_F(SessionTest, ReplayRefusesUnknownVersionsAndShortFiles) {
    const fs::path bad = base / "inputs.bin";
    // Version 7 is one above the newest supported. The length is given so that the zero bytes in
    // the header are written too.
    std::ofstream(bad, std::ios::binary) << std::string("SOVSESS1\x07\0\0\0P", 13);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_session_replay_start(bad.c_str()), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is not a supported session version 1-6"),
              std::string::npos);
    // Eleven bytes, one short of a full header.
    std::ofstream(bad, std::ios::binary | std::ios::trunc) << std::string("SOVSESS1\x06\0\0", 11);
    EXPECT_EQ(sov_native_session_replay_start(bad.c_str()), -1);
    // Versions 1 and 2 need the virtual audio clock.
    std::ofstream(bad, std::ios::binary | std::ios::trunc) << std::string("SOVSESS1\x02\0\0\0", 12);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_session_replay_start(bad.c_str()), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("legacy session version 2 requires virtual replay"),
              std::string::npos);
}

TEST_F(SessionTest, ReplayOfAnUnknownSwitchDiverges) {
    const fs::path path = base / "inputs.bin";
    // A switch record right after the header: the tag S, the number 0x20, which is 32, and the
    // value 1. The pad read below meets it first, and a switch this build lacks ends the replay
    // rather than being skipped.
    std::ofstream(path, std::ios::binary) << std::string("SOVSESS1\x06\0\0\0S\x20\x01", 15);
    auto body = [&] {
        sov_native_session_replay_start(path.c_str());
        auto p0 = pad(0);
        std::uint8_t* ports[2] = {p0.data(), nullptr};
        sov_native_session_pad_sample(ports);
        std::exit(0);
    };
    EXPECT_EXIT(body(),
        ::testing::ExitedWithCode(2), "switch 32 at byte 12 isn't one this build has");
}

}  // namespace
