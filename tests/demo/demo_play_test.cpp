// The demo play-through: the demo disc written by the tool and the recorded session of the
// scripted player, replayed twice by the game program of each disc edition. Both replays run to
// the recorded quit without a fault line, present the same frames and make the same sound, and the
// pictures the scripted player marked (the title, the first room, the text window) match the
// golden images. SOV_UPDATE_SNAPSHOTS=1 records the sessions again and rewrites the golden images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "demo/demo_run.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using demo_play::DemoWork;

std::vector<char> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void copy_over(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

bool updating(void) { return std::getenv("SOV_UPDATE_SNAPSHOTS") != nullptr; }

// The snapshot list the replays keep: "name@frame,..." from the marks.
fs::path session_fixture(const DemoWork& work) { return work.edition.fixtures / "inputs.bin"; }
fs::path marks_fixture(const DemoWork& work) { return work.edition.fixtures / "marks.txt"; }

std::string snapshot_list(const DemoWork& work) {
    std::istringstream marks(slurp(marks_fixture(work)));
    std::string line, list;
    while (std::getline(marks, line))
        if (!line.empty()) list += (list.empty() ? "" : ",") + line;
    return list;
}

std::vector<std::string> snapshot_names(const DemoWork& work) {
    std::vector<std::string> names;
    std::istringstream marks(slurp(marks_fixture(work)));
    std::string line;
    while (std::getline(marks, line))
        if (const auto at = line.find('@'); at != std::string::npos) names.push_back(line.substr(0, at));
    return names;
}

struct Replays {
    std::string error;
    ProcessResult runs[2];
};

// The scripted player plays once with the session recorded; the session and its marks become
// the fixtures.
std::string record(const DemoWork& work) {
    const ProcessResult r = demo_play::run_play(work, "record", {});
    const fs::path run = work.root / "record";
    fs::path inputs;
    if (fs::exists(run / "sessions"))
        for (const auto& entry : fs::directory_iterator(run / "sessions")) inputs = entry.path() / "inputs.bin";
    if (r.exit_code != 0 || inputs.empty() || r.err.find("demo: the scripted player stopped") != std::string::npos)
        return "the scripted player did not finish (exit " + std::to_string(r.exit_code) + "):\n" + r.err;
    copy_over(inputs, session_fixture(work));
    copy_over(run / "out" / "marks.txt", marks_fixture(work));
    return "";
}

Replays replay_twice(const DemoWork& work) {
    Replays replays;
    if (!work.write_disc(replays.error)) {
        replays.error = "the demo disc could not be written: " + replays.error;
        return replays;
    }
    if (updating() || !fs::exists(session_fixture(work))) replays.error = record(work);
    if (!replays.error.empty()) return replays;
    const std::string snaps = "SOV_DEMO_SNAP=" + snapshot_list(work);
    for (int i = 0; i < 2; ++i)
        replays.runs[i] = demo_play::run_play(work, "replay" + std::to_string(i), session_fixture(work), {snaps});
    return replays;
}

void expect_marked_pictures(const DemoWork& work, const fs::path& out) {
    const std::vector<std::string> names = snapshot_names(work);
    ASSERT_FALSE(names.empty()) << "the session has no marked pictures";
    for (const std::string& name : names) {
        const std::vector<char> got = read_bytes(out / (name + ".bin"));
        ASSERT_FALSE(got.empty()) << name << " was not kept";
        const fs::path stored = work.edition.fixtures / (name + ".bin");
        if (updating()) {
            std::ofstream(stored, std::ios::binary).write(got.data(), static_cast<std::streamsize>(got.size()));
            continue;
        }
        const std::vector<char> want = read_bytes(stored);
        ASSERT_FALSE(want.empty()) << stored << " is missing; SOV_UPDATE_SNAPSHOTS=1 writes it";
        EXPECT_TRUE(got == want) << name << " differs from " << stored;
    }
}

// One test an edition, so that each play-through runs once: every check looks at the same two replays.
void expect_clean_deterministic_replays(const demo_play::Edition& edition) {
    const DemoWork work(edition, "sov-demo-play");
    const Replays replays = replay_twice(work);
    ASSERT_TRUE(replays.error.empty()) << replays.error;
    for (const ProcessResult& r : replays.runs) {
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(demo_play::fault_lines(r.err), std::vector<std::string>{}) << r.err;
    }
    const fs::path out0 = work.root / "replay0" / "out";
    const fs::path out1 = work.root / "replay1" / "out";
    const std::string frames = slurp(out0 / "frames.txt");
    ASSERT_FALSE(frames.empty());
    EXPECT_GT(std::stoul(frames), 100u) << "frames presented";
    EXPECT_TRUE(frames == slurp(out1 / "frames.txt")) << "the presented frames differ between replays";
    const std::string audio = slurp(out0 / "audio.txt");
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio, slurp(out1 / "audio.txt")) << "the sound differs between replays";
    expect_marked_pictures(work, out0);
}

TEST(DemoPlayThrough, ReplaysRunCleanDeterministicAndMatchTheGoldenImages) {
    expect_clean_deterministic_replays(demo_play::us_edition());
}

TEST(DemoPlayThrough, JapaneseReplaysRunCleanDeterministicAndMatchTheGoldenImages) {
    expect_clean_deterministic_replays(demo_play::jp_edition());
}

}  // namespace
