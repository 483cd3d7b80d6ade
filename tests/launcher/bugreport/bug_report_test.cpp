// Bug-report archives built from a synthetic logs folder and judged with unzip and zipinfo: which
// files go in, in what order, the launcher-log tail, the home-folder scrub, the session-folder
// check, unique names, atomic writing and the new-issue address.
#include "services/bug_report.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <fstream>
#include <sstream>

#include "launcher/common/temp_folder.h"
#include "launcher/common/zip_check.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Builds bug-report zips from a throwaway launcher data folder and checks the result from outside,
// by reading back entry names and contents. A fixture writes the logs, cards and session files and
// hands out matching inputs; the system report is written separately, because the session path and
// the os and gpu texts come from it. Most build tests then go through one helper that reports a
// failed build and still returns a result. The clock is fixed, so zip names are predictable and
// repeated builds collide on purpose. The last tests cover the new-issue address, the attachment
// limit and raw compression without any files.
void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The zip name is derived from this moment in UTC, which is why the tests expect "20260101-093456"
// in it.
constexpr std::int64_t report_time = 1'767'260'096;  // 2026-01-01 09:34:56 UTC
const std::string home = "/home/player";

// A launcher data folder with two runs in its logs folder, a save folder and a sessions folder.
struct Fixture {
    // Has to stay the first member: the paths below are initialised from it in declaration order,
    // and run in turn needs logs.
    TempFolder folder;
    fs::path logs = folder / "logs";
    fs::path sessions = folder / "sessions";
    fs::path cards = folder / "cards";
    fs::path run = logs / "game-20260101-093000";

    // The home path is planted in text files and in the binary .dmp alike, so a build shows both
    // where it is replaced and where it must survive. The older run and notes.txt are there to be
    // left out.
    Fixture() {
        write_file(logs / "game-20251231-120000.log", "older run\n");
        write_file(logs / "game-20251231-120000-system.txt", "os: old\n");
        write_file(logs / "notes.txt", "unrelated\n");
        // 799,994 filler bytes plus the six bytes of "\nlast\n" make exactly 800,000, well over
        // the 524,288 that are kept. The distinct ending shows that the kept part is the end and
        // not the beginning.
        write_file(logs / "launcher.log", std::string(800'000 - 6, 'L') + "\nlast\n");
        write_file(folder / "launcher.json", "{\"schema\": 1, \"games\": \"" + home + "/Games\"}\n");
        write_file(logs / "game-20260101-093000.log", "started from " + home + "/Games/disc\n");
        write_file(logs / "game-20260101-093000-crash.txt", "crash at " + home + "/x\n");
        write_file(logs / "game-20260101-093000.dmp", "MDMP" + home + "/x");
        write_file(cards / "slot0" / "BASLUS-04729SOV00", std::string(8192, 's'));
        write_file(cards / "slot1" / "notes.ini", "path=" + home + "\n");
        write_file(sessions / "session-20260101-093000-42" / "end", "quit by " + home + "\n");
        write_file(sessions / "session-20260101-093000-42" / "card" / "slot0" / "BASLUS-04729SOV00", "c");
        write_file(sessions / "session-20260101-093000-42" / "inputs.bin", "SOVSESS1");
    }

    // Not called by the constructor, so a fixture has no system report until a test asks for one,
    // and a later call overwrites the earlier report. Two traps are built in: the os line ends in
    // "\r\n", and "playback device:" under [audio] comes before the "device:" under [graphics]
    // that should be picked up.
    void system_report(const std::string& session_line) const {
        write_file(fs::path(run.string() + "-system.txt"),
                   "[build]\nversion: 1\n[system]\nos: Linux 6.1 (x86_64)\r\n" + session_line +
                       "\n[audio]\nplayback device: Speakers\n[graphics]\ndevice: Mesa llvmpipe\n");
    }

    // Returns a fresh copy that a test can alter before building. The output folder does not exist
    // yet, so the build has to create it.
    BugReport::Inputs inputs() const {
        BugReport::Inputs in;
        in.run_prefix = run;
        in.output_directory = folder / "bug-reports";
        in.launcher_log = logs / "launcher.log";
        in.launcher_settings = folder / "launcher.json";
        in.save_root = cards;
        in.sessions_directory = sessions;
        in.summary = QString::fromStdString("Song of Veyl Native bug report\n\nsave folder: " + home + "/cards\n");
        in.home = QString::fromStdString(home);
        in.now = report_time;
        return in;
    }
};

// Uses EXPECT rather than ASSERT because gtest's fatal checks need a function returning void. A
// failed build is recorded with its error text and yields an empty Result, so the caller never
// dereferences an empty optional.
BugReport::Result build(const BugReport::Inputs& inputs) {
    QString error;
    std::optional<BugReport::Result> result = BugReport::build(inputs, &error);
    EXPECT_TRUE(result) << error.toStdString();
    return result.value_or(BugReport::Result{});
}

// rfind with position 0 can match only at the very start, so it tests for a prefix without
// searching the rest of the name.
bool has_prefix(const std::vector<std::string>& names, const std::string& prefix) {
    for (const std::string& name : names) {
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(BugReportRuns, RunOfFileNames) {
    // An empty second value means the name belongs to no run. The match is case-sensitive and
    // needs a known ending: plain ".txt" is refused while "-system.txt" and "-crash.txt" are cut
    // off whole. A counter such as "-002" stays part of the run name.
    const std::pair<std::string, std::string> cases[] = {
        {"game-20260101-093000-system.txt", "game-20260101-093000"},
        {"game-20260101-093000-crash.txt", "game-20260101-093000"},
        {"game-20260101-093000.log", "game-20260101-093000"},
        {"game-20260101-093000.dmp", "game-20260101-093000"},
        {"game-20260101-093000-002.log", "game-20260101-093000-002"},
        {"game-.log", "game-"},
        {"Game-20260101-093000.log", ""},
        {"game-20260101-093000-system.txt.bak", ""},
        {"game-20260101-093000.txt", ""},
        {"launcher.log", ""},
    };
    for (const auto& [name, run] : cases) {
        EXPECT_EQ(BugReport::run_of(name), run) << name;
    }
}

// Names are compared as text, which works because date and time are written with fixed widths:
// 20260302-080000 beats 20260301-090000 despite its earlier hour. One crash file is enough to make
// a run known, and zzz.log, though it sorts last, is not a run.
TEST(BugReportRuns, LatestRunIsTheGreatestRunName) {
    TempFolder folder;
    write_file(folder / "game-20260301-090000.log", "");
    write_file(folder / "game-20260301-090000-system.txt", "");
    write_file(folder / "game-20260302-080000-crash.txt", "");
    write_file(folder / "notes.txt", "");
    write_file(folder / "zzz.log", "");
    EXPECT_EQ(BugReport::latest_run(folder.path()), folder / "game-20260302-080000");

    // A folder without runs and a folder that does not exist both give no value rather than an
    // error.
    TempFolder empty;
    write_file(empty / "launcher.log", "");
    EXPECT_FALSE(BugReport::latest_run(empty.path()));
    EXPECT_FALSE(BugReport::latest_run(empty / "missing"));
}

TEST(BugReportBuild, PacksTheRunTheLauncherFilesTheCardsAndTheSession) {
    Fixture f;
    f.system_report("session: " + (f.sessions / "session-20260101-093000-42").string());
    // A link among the cards. It is absent from the expected names below, so links are skipped
    // rather than followed or stored.
    fs::create_symlink(f.folder / "launcher.json", f.cards / "slot0" / "linked");
    const BugReport::Result result = build(f.inputs());

    EXPECT_EQ(result.zip, f.folder / "bug-reports" / "sov-native-bug-20260101-093456.zip");
    EXPECT_EQ(result.size, fs::file_size(result.zip));
    EXPECT_EQ(result.os.toStdString(), "Linux 6.1 (x86_64)");
    EXPECT_EQ(result.gpu.toStdString(), "Mesa llvmpipe");
    const zip_check::Verdict verdict = zip_check::test_archive(result.zip);
    EXPECT_TRUE(verdict.ok) << verdict.output;
    // The comparison is exact, so it fixes the order as well as the selection. Within the run, "-"
    // (0x2D) sorts before "." (0x2E), which puts the crash and system texts ahead of the .dmp and
    // .log files.
    EXPECT_EQ(zip_check::names(result.zip), (std::vector<std::string>{
                                                "report.txt",
                                                "game/game-20260101-093000-crash.txt",
                                                "game/game-20260101-093000-system.txt",
                                                "game/game-20260101-093000.dmp",
                                                "game/game-20260101-093000.log",
                                                "launcher/launcher.log",
                                                "launcher/launcher.json",
                                                "cards/slot0/BASLUS-04729SOV00",
                                                "cards/slot1/notes.ini",
                                                "session/card/slot0/BASLUS-04729SOV00",
                                                "session/end",
                                                "session/inputs.bin",
                                            }));

    // The home folder becomes "~" in text entries only; report.txt is a text entry too.
    EXPECT_EQ(zip_check::entry(result.zip, "report.txt"), "Song of Veyl Native bug report\n\nsave folder: ~/cards\n");
    EXPECT_EQ(zip_check::entry(result.zip, "game/game-20260101-093000.log"), "started from ~/Games/disc\n");
    // The dump still holds the full home path: swapping in a shorter text would shift the bytes
    // behind it.
    EXPECT_EQ(zip_check::entry(result.zip, "game/game-20260101-093000.dmp"), "MDMP" + home + "/x");
    // This file has no extension and is still scrubbed as text.
    EXPECT_EQ(zip_check::entry(result.zip, "session/end"), "quit by ~\n");
    EXPECT_EQ(zip_check::entry(result.zip, "cards/slot1/notes.ini"), "path=~\n");
    EXPECT_EQ(zip_check::entry(result.zip, "launcher/launcher.json"), "{\"schema\": 1, \"games\": \"~/Games\"}\n");
    EXPECT_EQ(zip_check::entry(result.zip, "session/inputs.bin"), "SOVSESS1");

    // Only the last 512 KiB of an 800,000-byte launcher log.
    const std::string log = zip_check::entry(result.zip, "launcher/launcher.log");
    EXPECT_EQ(log.size(), BugReport::launcher_log_tail);
    EXPECT_EQ(log.substr(log.size() - 6), "\nlast\n");

    // Written through a temporary sibling: nothing else is left in the folder.
    EXPECT_EQ(names_in(f.folder / "bug-reports"), std::vector<std::string>{"sov-native-bug-20260101-093456.zip"});
}

TEST(BugReportBuild, SessionFoldersOutsideTheLaunchersSessionsFolderAreLeftOut) {
    Fixture f;
    write_file(f.folder / "elsewhere" / "private.txt", "secret");
    const std::string sessions = f.sessions.string();
    // Each line must leave the session out: no path at all, the sessions folder itself with and
    // without a trailing slash, a path that climbs out through "..", a folder that does not exist,
    // and a sibling. The sibling "sessions-evil" begins with the same characters as "sessions", so
    // comparing the paths as plain strings would accept it.
    const std::string cases[] = {
        "session: not recording",
        "session: ",
        "session: " + (f.folder / "elsewhere").string(),
        "session: " + sessions,
        "session: " + sessions + "/",
        "session: " + sessions + "/../elsewhere",
        "session: " + sessions + "/missing",
        "session: " + sessions + "-evil/session-1",
    };
    // The sibling folder really exists and has a file in it, so its refusal comes from where it
    // lies and not from being missing.
    write_file(f.folder / "sessions-evil" / "session-1" / "private.txt", "secret");
    // By name this link lies inside the sessions folder, but it leads outside. Judging the path
    // text alone would let it through.
    fs::create_directory_symlink(f.folder / "elsewhere", f.sessions / "session-link");
    for (const std::string& line : cases) {
        f.system_report(line);
        // The fixed clock makes these zips compete for one name, so the path has to be taken from
        // each result and not assumed.
        const BugReport::Result result = build(f.inputs());
        EXPECT_FALSE(has_prefix(zip_check::names(result.zip), "session/")) << line;
    }
    f.system_report("session: " + sessions + "/session-link");
    EXPECT_FALSE(has_prefix(zip_check::names(build(f.inputs()).zip), "session/"));
    // The accepted counterpart: "/./" changes the spelling but not the folder. Without this case,
    // a build that dropped all sessions would pass the checks above.
    f.system_report("session: " + sessions + "/./session-20260101-093000-42");
    EXPECT_TRUE(has_prefix(zip_check::names(build(f.inputs()).zip), "session/"));
}

TEST(BugReportBuild, WithoutASystemReportOrInputFilesTheReportStillComesOut) {
    // system_report is not called here, so os and gpu stay empty. The session folder is on disk,
    // but nothing names it, so it is not packed either.
    Fixture f;
    BugReport::Inputs inputs = f.inputs();
    // An empty save root means that no cards are packed.
    inputs.save_root.clear();
    const BugReport::Result result = build(inputs);
    EXPECT_TRUE(result.os.isEmpty());
    EXPECT_TRUE(result.gpu.isEmpty());
    const std::vector<std::string> names = zip_check::names(result.zip);
    EXPECT_EQ(names.size(), 6u);  // report.txt, the three run files, the launcher log and settings
    EXPECT_FALSE(has_prefix(names, "cards/"));
    EXPECT_FALSE(has_prefix(names, "session/"));

    // None of the named files exist, and even the logs folder is missing. Absent input is not an
    // error: the summary alone still makes a valid zip.
    TempFolder bare;
    BugReport::Inputs alone;
    alone.run_prefix = bare / "logs" / "game-20260101-093000";
    alone.output_directory = bare / "reports";
    alone.launcher_log = bare / "missing.log";
    alone.launcher_settings = bare / "missing.json";
    alone.summary = "only this";
    alone.now = report_time;
    const BugReport::Result only = build(alone);
    EXPECT_EQ(zip_check::names(only.zip), std::vector<std::string>{"report.txt"});
    EXPECT_TRUE(zip_check::test_archive(only.zip).ok);
}

// The first name is plain and numbering starts at 2. An existing report is kept, not overwritten.
TEST(BugReportBuild, ReportsInTheSameSecondGetTheirOwnNames) {
    Fixture f;
    const fs::path first = build(f.inputs()).zip;
    const fs::path second = build(f.inputs()).zip;
    const fs::path third = build(f.inputs()).zip;
    EXPECT_EQ(first.filename(), "sov-native-bug-20260101-093456.zip");
    EXPECT_EQ(second.filename(), "sov-native-bug-20260101-093456-2.zip");
    EXPECT_EQ(third.filename(), "sov-native-bug-20260101-093456-3.zip");
    EXPECT_TRUE(fs::exists(first));
}

TEST(BugReportBuild, AnUnwritableZipReportsItsPath) {
    Fixture f;
    BugReport::Inputs inputs = f.inputs();
    // launcher.json is a regular file, so no folder can be created beneath it, and this fails
    // whatever the user's permissions are.
    inputs.output_directory = f.folder / "launcher.json" / "bug-reports";  // below a file
    QString error;
    EXPECT_FALSE(BugReport::build(inputs, &error));
    // The error text is the bare path of the zip that could not be written, without a reason.
    EXPECT_EQ(error.toStdString(), (inputs.output_directory / "sov-native-bug-20260101-093456.zip").string());
}

TEST(BugReportBuild, AFileTooBigForAZipIsLeftOutWithANote) {
    Fixture f;
    // Sparse: the size is known without the disk space, and the file is never read.
    const fs::path huge = f.cards / "slot1" / "huge.bin";
    std::ofstream(huge).close();
    // 2^32 + 1 is 4,294,967,297 bytes, just past what the 32-bit size fields of a plain zip entry
    // can hold.
    fs::resize_file(huge, (std::uint64_t{1} << 32) + 1);
    const BugReport::Result result = build(f.inputs());
    EXPECT_TRUE(zip_check::test_archive(result.zip).ok);
    const std::vector<std::string> names = zip_check::names(result.zip);
    EXPECT_EQ(std::count(names.begin(), names.end(), "cards/slot1/huge.bin"), 0);
    const std::string report = zip_check::entry(result.zip, "report.txt");
    EXPECT_NE(report.find("Left out of this zip"), std::string::npos) << report;
    // The note gives the entry's path inside the zip together with its exact size.
    EXPECT_NE(report.find("cards/slot1/huge.bin (4294967297 bytes"), std::string::npos) << report;
}

TEST(BugReportIssue, TheAddressCarriesOnlyTheFormsFields) {
    BugReport::Result result;
    result.os = "Linux 6.1 (x86_64)";
    // These characters have a meaning in an address: an unescaped "&" would end the gpu value
    // early, "#" would start the fragment, and "+" is often read as a space.
    result.gpu = "Mesa & Co=1+2 #x";
    const QUrl url = BugReport::issue_url("owner/sov-native", "1.7.0", result);
    EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(),
              "https://github.com/owner/sov-native/issues/new?template=bug_report.yml&version=1.7.0"
              "&os=Linux%206.1%20%28x86_64%29&gpu=Mesa%20%26%20Co%3D1%2B2%20%23x");
    const QUrlQuery query(url);
    // Template, version, os and gpu. A fifth item would mean that something split or was added.
    ASSERT_EQ(query.queryItems().size(), 4);
    EXPECT_EQ(query.queryItemValue("gpu", QUrl::FullyDecoded), result.gpu);

    // With os and gpu empty, their fields are dropped rather than sent as "os=" and "gpu=".
    const QUrl bare = BugReport::issue_url("owner/sov-native", "1.7.0", BugReport::Result{});
    EXPECT_EQ(bare.toString(QUrl::FullyEncoded).toStdString(),
              "https://github.com/owner/sov-native/issues/new?template=bug_report.yml&version=1.7.0");
}

TEST(BugReportIssue, AttachmentLimit) {
    // The limit is inclusive: 25 × 1,048,576 = 26,214,400 bytes may still be attached, one byte
    // more may not.
    EXPECT_FALSE(BugReport::too_big_to_attach(26'214'400));
    EXPECT_TRUE(BugReport::too_big_to_attach(26'214'401));
}

TEST(BugReportIssue, DeflateGivesTheRawStream) {
    // Empty input gives no value, so a caller has to handle that case before using the stream.
    EXPECT_FALSE(BugReport::deflate(""));
    const std::string text(1000, 'a');
    const std::optional<std::string> raw = BugReport::deflate(text);
    ASSERT_TRUE(raw);
    // A thousand equal bytes must shrink to almost nothing, which shows that the data is
    // compressed and not merely stored.
    EXPECT_LT(raw->size(), 30u);
    // The first block header of a raw stream: no zlib "x\xDA" in front.
    EXPECT_NE(static_cast<unsigned char>((*raw)[0]), 0x78);
}
