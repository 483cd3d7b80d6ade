// sha256_file: one report per 1 MiB chunk that delivered data, cancellation before every read,
// unreadable files, and digests that match sha256sum.
#include "common/file_digest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "launcher/common/temp_folder.h"
#include "support/run_process.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Hashes generated files of chosen sizes and records the progress reports that arrive on the way.
// The sizes sit around the chunk boundary, and the digests are compared with those of the
// sha256sum tool. The running byte count is passed in and out by reference, so the tests also
// check where it stands after success, cancellation and failure. The digest text must change only
// on success.
constexpr std::uint64_t mib = 1'048'576;

struct Report {
    Progress::Stage stage;
    std::uint64_t done;
    std::uint64_t total;
};

// Adding i / 251 breaks the 256-byte cycle that i * 7 alone would give, so the chunks differ: byte
// 0 is 0, while byte 1,048,576 is 4177 & 0xFF = 81. A chunk skipped or read twice therefore
// changes the digest. The stream closes on return, before the file is hashed.
fs::path make_file(const TempFolder& folder, const std::string& name, std::uint64_t size) {
    const fs::path path = folder / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (std::uint64_t i = 0; i < size; ++i) {
        file.put(static_cast<char>((i * 7 + i / 251) & 0xFF));
    }
    return path;
}

// The tool prints 64 hex digits followed by the file name, and only the digits are kept.
std::string sha256sum(const fs::path& path) {
    const ProcessResult result = run_process("/usr/bin/env", {"sha256sum", path.string()});
    return result.out.substr(0, 64);
}

TEST(FileDigest, ReportsOncePerChunkAndMatchesSha256sum) {
    TempFolder folder;
    struct SizeCase {
        std::uint64_t size;
        std::vector<std::uint64_t> dones;
    };
    // A starting count other than zero shows that the function adds to the caller's total, as
    // needed when several files share one progress bar.
    const std::uint64_t start = 1000;
    // An empty file gives no report, and a file of exactly one chunk gives one, not a second for
    // the empty read at the end. One byte more gives two: 1000 + 1,048,576 and 1000 + 1,048,577.
    const SizeCase cases[] = {
        {0, {}},
        {1, {start + 1}},
        {mib - 1, {start + mib - 1}},
        {mib, {start + mib}},
        {mib + 1, {start + mib, start + mib + 1}},
        {3 * mib, {start + mib, start + 2 * mib, start + 3 * mib}},
    };
    for (const SizeCase& c : cases) {
        const fs::path path = make_file(folder, "f" + std::to_string(c.size), c.size);
        std::vector<Report> reports;
        const Progress progress([&reports](Progress::Stage s, std::uint64_t d, std::uint64_t t) {
            reports.push_back({s, d, t});
        }, nullptr);
        std::uint64_t done = start;
        std::string digest;
        // The total of 77,777 matches no file size here. It must reach the callback unchanged.
        EXPECT_EQ(sha256_file(path, progress, Progress::Stage::VerifyingFiles, done, 77'777, digest),
                  FileDigestStatus::Ok);
        EXPECT_EQ(digest, sha256sum(path)) << c.size;
        EXPECT_EQ(done, start + c.size);
        // Fatal, because the loop below indexes both lists by the same position.
        ASSERT_EQ(reports.size(), c.dones.size()) << c.size;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].stage, Progress::Stage::VerifyingFiles);
            EXPECT_EQ(reports[i].done, c.dones[i]);
            EXPECT_EQ(reports[i].total, 77'777u);
        }
    }
}

TEST(FileDigest, CancellationIsCheckedBeforeEveryRead) {
    TempFolder folder;
    const fs::path path = make_file(folder, "big", 3 * mib);
    // Already set before the call, so not even the first chunk may be read: count, reports and
    // digest all stay as they were.
    std::atomic<bool> cancel{true};
    int reports = 0;
    Progress progress([&](Progress::Stage, std::uint64_t, std::uint64_t) { ++reports; }, &cancel);
    std::uint64_t done = 5;
    std::string digest = "kept";
    EXPECT_EQ(sha256_file(path, progress, Progress::Stage::Extracting, done, 0, digest), FileDigestStatus::Cancelled);
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(digest, "kept");

    // Cancelled from the first report on: stops at the next chunk boundary.
    cancel = false;
    Progress cancelling([&](Progress::Stage, std::uint64_t, std::uint64_t) {
        ++reports;
        cancel = true;
    }, &cancel);
    EXPECT_EQ(sha256_file(path, cancelling, Progress::Stage::Extracting, done, 0, digest),
              FileDigestStatus::Cancelled);
    EXPECT_EQ(reports, 1);
    // The chunk read before cancelling stays counted: 5 + 1,048,576 = 1,048,581. The count is not
    // rolled back, though the digest is left alone.
    EXPECT_EQ(done, 5 + mib);
    EXPECT_EQ(digest, "kept");
}

TEST(FileDigest, UnreadableFilesLeaveTheDigestAlone) {
    TempFolder folder;
    std::uint64_t done = 0;
    std::string digest = "kept";
    EXPECT_EQ(sha256_file(folder / "missing", Progress(), Progress::Stage::CheckingFolder, done, 0, digest),
              FileDigestStatus::Unreadable);
    // A folder gives the same status as a missing file.
    EXPECT_EQ(sha256_file(folder.path(), Progress(), Progress::Stage::CheckingFolder, done, 0, digest),
              FileDigestStatus::Unreadable);
    EXPECT_EQ(digest, "kept");
    EXPECT_EQ(done, 0u);
}

}  // namespace
