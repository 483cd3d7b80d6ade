/*
 * Exercises the check that decides whether a folder holds a known edition's game files, together
 * with the snapshot that lets a later check skip files it has already hashed. Each test starts
 * from a freshly written game folder, alters it, and compares status, path lists, error text and
 * number of hashed bytes. Some tests go through the catalogue, which picks the edition from the
 * executable; others hand over the manifest directly. A wrapper around the file access layer
 * records opened files and injects listing errors or changes in mid-check, so tests can prove what
 * was not read as well as what was found.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/file_manifest.h"
#include "common/json.h"
#include "common/progress.h"
#include "common/release_catalog.h"
#include "common/sha256.h"
#include "disc/file_snapshot.h"
#include "disc/folder_verifier.h"
#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/disc/disc_fixture.h"

namespace {

using namespace sov::launcher;
namespace fs = std::filesystem;
namespace fx = disc_fixture;
using Result = FolderVerifier::Result;
using Status = Result::Status;
using Strings = std::vector<std::string>;

// Kept in byte order, the order of a snapshot's entries, so tests can pair entry i with name i;
// entry 1 is BIN/TITLE.BIN.
constexpr const char* game_files[] = {"BIN/FIELD.BIN", "BIN/TITLE.BIN", "SLUS_047.29", "SYSTEM.CNF"};

// Counts the files that are opened for reading below a folder.
struct CountingProvider : ForwardingFilesProvider {
    using ForwardingFilesProvider::ForwardingFilesProvider;
    // The name is noted before the call is forwarded, so an attempt that fails to open counts too.
    // The hook runs once the stream exists but before the caller gets it, which lets a test alter
    // a file between its opening and its first read.
    std::unique_ptr<std::istream> open_read(const fs::path& path, std::ios::openmode mode) override {
        // Only the last part of the path is stored, so BIN/TITLE.BIN shows up as TITLE.BIN.
        if (path.parent_path().string().find("/game") != std::string::npos) opened.push_back(path.filename().string());
        std::unique_ptr<std::istream> in = ForwardingFilesProvider::open_read(path, mode);
        if (on_open) on_open(path);
        return in;
    }
    // Does the real listing first and then spoils it, so a simulated failure can still carry some
    // genuine entries, as when a directory read breaks off halfway.
    std::vector<FileEntry> list(const fs::path& folder, bool recursive, std::error_code& code) override {
        std::vector<FileEntry> entries = ForwardingFilesProvider::list(folder, recursive, code);
        if (list_fails) {
            // Taking the smaller number means the list can only shrink; a larger keep_entries
            // would otherwise pad it with blank entries.
            entries.resize(std::min<std::size_t>(entries.size(), keep_entries));
            code = std::make_error_code(std::errc::io_error);
        }
        return entries;
    }
    Strings opened;
    // Runs for every path opened through this provider, not just those recorded in opened, so a
    // hook has to filter by path itself.
    std::function<void(const fs::path&)> on_open;
    bool list_fails = false;
    // How many real entries survive when list_fails is set; 0 gives an error with an empty
    // listing.
    std::size_t keep_entries = 0;
};

// A game folder made from the standard disc's files, a manifest of them, and a catalogue with
// "us" (that manifest), "jp" (no manifest), "eu" (a manifest of another release) and "kr" (a
// manifest that is not there).
class FolderVerifierTest : public ::testing::Test {
protected:
    // Builds the fixture in dependency order: the tree first, since sizes and hashes are read back
    // from it, then the manifest files, then the catalogue that refers to them by name.
    void SetUp() override {
        root_ = temp_ / "game";
        fx::write_standard_tree(root_);
        manifest_.release_id = "us";
        // Forty times '1' is the same raw hash the catalogue loop below gives "us", so manifest
        // and release agree on their parent image.
        manifest_.parent_raw_sha1 = std::string(40, '1');
        for (const char* file : game_files) {
            const fx::Bytes bytes = fx::read_file(root_ / file);
            Sha256 hash;
            hash.update(bytes.data(), bytes.size());
            manifest_.entries.push_back({file, bytes.size(), hash.hex_digest()});
        }
        manifest_.sort_entries();
        ASSERT_TRUE(AtomicFile::write(temp_ / "us-files.json", manifest_.to_json().dump()));
        // A copy that still names release "us" but is filed under "eu": readable and well formed,
        // yet its identity contradicts the catalogue entry.
        FileManifest eu = manifest_;
        eu.release_id = "us";
        ASSERT_TRUE(AtomicFile::write(temp_ / "eu-files.json", eu.to_json().dump()));

        Json document;
        document["schema"] = 1;
        // Columns are id, executable, manifest file and the digit that is repeated 40 times as the
        // raw SHA-1. Nothing writes kr-files.json, and loading the catalogue must still succeed;
        // the absence only matters once a folder of that edition is verified.
        const char* releases[][4] = {{"us", "SLUS_047.29", "us-files.json", "1"},
                                     {"jp", "SLPS_039.58", "", "2"},
                                     {"eu", "SLES_000.01", "eu-files.json", "3"},
                                     {"kr", "SLKA_000.01", "kr-files.json", "4"}};
        for (const auto& r : releases) {
            Json release;
            release["id"] = r[0];
            release["executable"] = r[1];
            // An empty name leaves the key out altogether, which is how "jp" ends up with no
            // manifest.
            if (*r[2]) release["manifest"] = r[2];
            release["raw"]["sha1"] = std::string(40, r[3][0]);
            document["releases"].push_back(release);
        }
        std::string error;
        ASSERT_TRUE(catalog_.from_json(document, temp_.path(), &error)) << error;
    }

    // Full route: the edition is found from the executable in the folder and its manifest comes
    // from the catalogue.
    Result verify(const Progress& progress = Progress()) const {
        return FolderVerifier(catalog_).verify(root_, progress);
    }
    // Short route: compares against manifest_ directly, with no edition lookup, and is the one
    // that accepts an earlier snapshot. Null means nothing is known beforehand, so every manifest
    // file gets hashed.
    Result check(const FileSnapshot* trusted, const Progress& progress = Progress()) const {
        return FolderVerifier::check(root_, manifest_, trusted, progress);
    }

    // Manifests, cache files and link targets go directly in here, beside the game folder rather
    // than inside it, so they never count as its contents.
    TempFolder temp_;
    fs::path root_;
    FileManifest manifest_;
    ReleaseCatalog catalog_;
};

TEST_F(FolderVerifierTest, ExactFolderIsVerifiedWithItsSnapshot) {
    // Desktop litter is tolerated at the top level and in subfolders. It is neither hashed nor
    // recorded: the byte total below equals the manifest's and the snapshot has just the four game
    // files.
    fx::write_text(root_ / "Thumbs.db", "litter");
    fx::write_text(root_ / "BIN" / ".DS_Store", "litter");
    fx::write_text(root_ / "desktop.ini", "litter");
    const Result result = verify();
    EXPECT_EQ(result.status, Status::Verified) << result.error;
    ASSERT_NE(result.release, nullptr);
    EXPECT_EQ(result.release->id, "us");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.hashed_bytes, manifest_.total_bytes());
    EXPECT_EQ(result.snapshot.root, root_);
    EXPECT_EQ(result.snapshot.manifest_sha256, manifest_.aggregate_sha256());
    ASSERT_EQ(result.snapshot.entries.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const FileSnapshot::Entry& entry = result.snapshot.entries[i];
        EXPECT_EQ(entry.path, game_files[i]);
        EXPECT_EQ(entry.bytes, fs::file_size(root_ / game_files[i]));
        EXPECT_EQ(entry.modified_ticks, file_time_ticks(fs::last_write_time(root_ / game_files[i])));
    }
    // The installer's capture of the same folder records the same thing.
    EXPECT_EQ(FileSnapshot::capture(root_, manifest_), result.snapshot);
}

// Canonical form upper-cases ASCII letters and drops one trailing version, a semicolon followed by
// digits only. "FILE;1A" and "FILE;" have no such ending and stay whole, a version on a directory
// is left alone, and "A;1;2" loses just its last part to become "A;1". Bytes outside ASCII pass
// unchanged, so the accented letters keep their case while the t between them becomes T.
TEST_F(FolderVerifierTest, CanonicalNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"system.cnf;1", "SYSTEM.CNF"}, {"bin/field.bin;12", "BIN/FIELD.BIN"}, {"FILE;1A", "FILE;1A"},
        {"DIR;1/FILE", "DIR;1/FILE"},   {"FILE;", "FILE;"},                    {"A;1;2", "A;1"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9T\xc3\xa9"},
    };
    for (const auto& [name, canonical] : cases) EXPECT_EQ(FolderVerifier::canonical_name(name), canonical) << name;
}

// Each case changes a good folder in one way and states the complete outcome, including whether
// any bytes were hashed. That flag pins down the order of the checks: a wrong set of files is
// refused without reading contents, while wrong names alone are reported only after the contents
// have matched.
TEST_F(FolderVerifierTest, FolderContentsThatAreRefused) {
    struct Case {
        const char* label;
        std::function<void()> change;
        Status status;
        std::string error;
        Strings missing, unexpected, mismatched, renamed;
        bool hashed;
    };
    const fs::path& r = root_;
    const Case cases[] = {
        {"executable in a subfolder",
         [&] {
             fs::create_directory(r / "SUB");
             fs::rename(r / "SLUS_047.29", r / "SUB/SLUS_047.29");
         },
         Status::NotAGameFolder, "the folder does not contain a supported game executable at its top level",
         {}, {}, {}, {}, false},
        {"lower-case executable with a version", [&] { fs::rename(r / "SLUS_047.29", r / "slus_047.29;1"); },
         Status::LayoutUnsupported, "the files match, but their names differ from the exact names the game opens",
         {}, {}, {}, {"slus_047.29;1 -> SLUS_047.29"}, true},
        {"lower-case thumbs.db", [&] { fx::write_text(r / "thumbs.db", "x"); },
         Status::UnknownContents, "", {}, {"thumbs.db"}, {}, {}, false},
        {"missing, extra and resized", [&] {
             // The resized file is listed as mismatched although nothing is hashed, so the
             // difference in size is enough.
             fs::remove(r / "BIN/FIELD.BIN");
             fx::write_text(r / "BIN/TITLE.BIN", "short");
             fx::write_text(r / "README.TXT", "x");
         },
         Status::UnknownContents, "", {"BIN/FIELD.BIN"}, {"README.TXT"}, {"BIN/TITLE.BIN"}, {}, false},
        {"content differs", [&] { fx::write_text(r / "BIN/FIELD.BIN", "field overlaz"); },
         Status::UnknownContents, "", {}, {}, {"BIN/FIELD.BIN"}, {}, true},
        {"two editions", [&] { fx::write_text(r / "SLPS_039.58", "x"); },
         Status::UnknownContents, "the folder contains executables from more than one edition", {}, {}, {}, {}, false},
        {"edition without a manifest", [&] { fs::rename(r / "SLUS_047.29", r / "SLPS_039.58"); },
         Status::RegionUnavailable, "no trusted file list is available for this edition yet", {}, {}, {}, {}, false},
        {"manifest of another release", [&] { fs::rename(r / "SLUS_047.29", r / "SLES_000.01"); },
         Status::RegionUnavailable, "the file list doesn't match this edition", {}, {}, {}, {}, false},
    };
    // The tree is rebuilt for each case because the changes rename, delete and overwrite files and
    // would otherwise pile up. No refused folder may yield snapshot entries, or a later check
    // could skip files that never passed.
    for (const Case& c : cases) {
        fs::remove_all(root_);
        fx::write_standard_tree(root_);
        c.change();
        const Result result = verify();
        EXPECT_EQ(result.status, c.status) << c.label;
        EXPECT_EQ(result.error, c.error) << c.label;
        EXPECT_EQ(result.missing, c.missing) << c.label;
        EXPECT_EQ(result.unexpected, c.unexpected) << c.label;
        EXPECT_EQ(result.mismatched, c.mismatched) << c.label;
        EXPECT_EQ(result.renamed, c.renamed) << c.label;
        EXPECT_EQ(result.hashed_bytes > 0, c.hashed) << c.label;
        EXPECT_TRUE(result.snapshot.entries.empty()) << c.label;
    }

    // The loader's own text when the manifest cannot be read.
    fs::remove_all(root_);
    fx::write_standard_tree(root_);
    // Renaming the executable turns the folder into edition "kr", whose manifest cannot be loaded.
    // The release is still reported, so a caller can tell which edition was recognised.
    fs::rename(root_ / "SLUS_047.29", root_ / "SLKA_000.01");
    const Result result = verify();
    EXPECT_EQ(result.status, Status::RegionUnavailable);
    ASSERT_NE(result.release, nullptr);
    EXPECT_EQ(result.release->id, "kr");
    EXPECT_NE(result.error.find("kr-files.json"), std::string::npos) << result.error;

    const Result gone = FolderVerifier(catalog_).verify(temp_ / "nowhere", Progress());
    EXPECT_EQ(gone.status, Status::NotFound);
    EXPECT_EQ(gone.error, "the folder is not available");
}

// Both names normalise to BIN/X.BIN, so neither can be chosen. The verdict must come from the
// listing alone, with no file opened. The two are separate files only on a case-sensitive file
// system.
TEST_F(FolderVerifierTest, NamesThatCollideAfterNormalisationAreNotHashed) {
    fx::write_text(root_ / "BIN" / "x.bin", "1");
    fx::write_text(root_ / "BIN" / "X.BIN", "2");
    CountingProvider files(files_provider());
    // Declared after the provider it refers to, so it is destroyed first and never outlives it.
    const ScopedFilesProvider scope(files);
    const Result result = verify();
    EXPECT_EQ(result.status, Status::LayoutUnsupported);
    EXPECT_EQ(result.error, "several files have the same name after normalization");
    ASSERT_EQ(result.renamed.size(), 1u);
    // Directory order is not defined, so either file may be named first.
    EXPECT_TRUE(result.renamed[0] == "BIN/x.bin, BIN/X.BIN -> BIN/X.BIN" ||
                result.renamed[0] == "BIN/X.BIN, BIN/x.bin -> BIN/X.BIN")
        << result.renamed[0];
    EXPECT_TRUE(files.opened.empty());
    EXPECT_EQ(result.hashed_bytes, 0u);
}

TEST_F(FolderVerifierTest, LinksCountOnlyInsideTheFolder) {
    // Inside: a manifest file that is a link to another file of the folder.
    fx::write_text(temp_ / "outside.bin", "field overlay");
    fs::rename(root_ / "BIN/FIELD.BIN", root_ / "BIN/FIELD.REAL");
    // The target is relative and resolves within BIN, so the link stays inside the folder.
    fs::create_symlink("FIELD.REAL", root_ / "BIN/FIELD.BIN");
    Result result = verify();
    EXPECT_EQ(result.status, Status::UnknownContents);
    EXPECT_EQ(result.unexpected, Strings{"BIN/FIELD.REAL"});  // the link itself counts as FIELD.BIN
    EXPECT_TRUE(result.missing.empty());

    fs::remove(root_ / "BIN/FIELD.REAL");
    fs::remove(root_ / "BIN/FIELD.BIN");
    fs::create_symlink(temp_ / "outside.bin", root_ / "BIN/FIELD.BIN");
    // This link leads to the folder's own parent, so following it would come back to the game
    // folder again and again. It is reported as a single entry, with nothing from beyond it.
    fs::create_directory_symlink(temp_.path(), root_ / "UP");
    result = verify();
    EXPECT_EQ(result.status, Status::UnsafeLink);
    EXPECT_EQ(result.error, "the folder contains links that point outside it");
    // Sorted on a copy because the order of the reported links depends on the directory listing.
    Strings unexpected = result.unexpected;
    std::sort(unexpected.begin(), unexpected.end());
    EXPECT_EQ(unexpected, (Strings{"BIN/FIELD.BIN", "UP"}));
    // The executable is present, yet no release is given: a link to the outside rules the folder
    // out whatever edition it looks like.
    EXPECT_EQ(result.release, nullptr);
}

TEST_F(FolderVerifierTest, EntriesThatCannotBeRead) {
    Result result;
    // Root can read files regardless of their permission bits, so this part would not fail as
    // expected there.
    if (geteuid() != 0) {
        fs::permissions(root_ / "BIN/TITLE.BIN", fs::perms::none);
        result = check(nullptr);
        EXPECT_EQ(result.status, Status::Unreadable);
        EXPECT_EQ(result.unreadable, Strings{"BIN/TITLE.BIN"});
        // Access is restored so that the injected listing error is the only problem in the checks
        // that follow.
        fs::permissions(root_ / "BIN/TITLE.BIN", fs::perms::owner_read | fs::perms::owner_write);
    }

    CountingProvider files(files_provider());
    const ScopedFilesProvider scope(files);
    files.list_fails = true;
    result = check(nullptr);
    EXPECT_EQ(result.status, Status::Unreadable);
    const std::string io_error = std::make_error_code(std::errc::io_error).message();
    EXPECT_EQ(result.error, "cannot read " + root_.string() + ": " + io_error);
    // With some entries delivered before the error, the text changes from "cannot read" to "cannot
    // list". A partial listing must still fail, or the entries not delivered would pass for
    // missing files.
    files.keep_entries = 2;
    result = check(nullptr);
    EXPECT_EQ(result.error, "cannot list " + root_.string() + ": " + io_error);
}

// Opening a pipe for reading blocks until something writes to it, so the check has to recognise it
// by type and not open it. It lands in unreadable rather than unexpected, and the four ordinary
// files are still hashed in full.
TEST_F(FolderVerifierTest, SpecialFilesAreUnreadable) {
    ASSERT_EQ(mkfifo((root_ / "PIPE").c_str(), 0600), 0);
    const Result result = check(nullptr);
    EXPECT_EQ(result.status, Status::Unreadable);
    EXPECT_EQ(result.unreadable, Strings{"PIPE"});
    EXPECT_EQ(result.hashed_bytes, manifest_.total_bytes());
}

TEST_F(FolderVerifierTest, TooManyFiles) {
    fs::create_directory(root_ / "MANY");
    // Together with the four game files this makes exactly 20000, which is still compared file by
    // file. The next file makes 20001 and the folder is refused outright, with no list of extras.
    for (int i = 0; i < 19996; ++i) std::ofstream(root_ / "MANY" / std::to_string(i));
    Result result = verify();
    EXPECT_EQ(result.status, Status::UnknownContents);
    EXPECT_EQ(result.unexpected.size(), 19996u);
    std::ofstream(root_ / "MANY" / "one-more");
    result = verify();
    EXPECT_EQ(result.status, Status::NotAGameFolder);
    EXPECT_EQ(result.error, "the folder contains too many files to be a game folder");
}

TEST_F(FolderVerifierTest, CacheSkipsExactlyTheUnchangedFiles) {
    const Result first = check(nullptr);
    ASSERT_EQ(first.status, Status::Verified);
    CountingProvider files(files_provider());
    const ScopedFilesProvider scope(files);
    int reports = 0;
    // The second argument is the cancel flag; null means the check cannot be cancelled.
    const Progress counting([&](Progress::Stage, std::uint64_t, std::uint64_t) { ++reports; }, nullptr);

    Result result = check(&first.snapshot, counting);
    EXPECT_EQ(result.status, Status::Verified);
    EXPECT_EQ(result.hashed_bytes, 0u);
    EXPECT_TRUE(files.opened.empty());
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(result.snapshot, first.snapshot);

    // Touching one file (same content) hashes that file alone; the fresh record has its new time.
    const fs::path touched = root_ / "BIN/TITLE.BIN";
    // Only the time moves, by three seconds. Size and content stay the same, so the folder must
    // verify again, but the old record no longer vouches for this file.
    fs::last_write_time(touched, fs::last_write_time(touched) + std::chrono::seconds(3));
    std::uint64_t last_total = 0;
    const Progress totals([&](Progress::Stage stage, std::uint64_t, std::uint64_t total) {
        EXPECT_EQ(stage, Progress::Stage::CheckingFolder);
        // The total covers only the bytes that will be hashed, here 2048 for TITLE.BIN, not the
        // size of the whole folder.
        last_total = total;
    }, nullptr);
    result = check(&first.snapshot, totals);
    EXPECT_EQ(result.status, Status::Verified);
    EXPECT_EQ(files.opened, Strings{"TITLE.BIN"});
    EXPECT_EQ(result.hashed_bytes, 2048u);
    EXPECT_EQ(last_total, 2048u);
    EXPECT_EQ(result.snapshot.entries[1].modified_ticks, file_time_ticks(fs::last_write_time(touched)));

    // A record of another manifest identity or of another folder path does not count.
    FileSnapshot other_identity = result.snapshot;
    other_identity.manifest_sha256 = std::string(64, '0');
    FileSnapshot other_root = result.snapshot;
    // Names the same directory, but the stored path is compared as written, without resolving
    // "..".
    other_root.root = root_ / "BIN" / "..";
    for (const FileSnapshot* trusted : {&other_identity, &other_root}) {
        files.opened.clear();
        EXPECT_EQ(check(trusted).hashed_bytes, manifest_.total_bytes());
        EXPECT_EQ(files.opened.size(), 4u);
    }
}

TEST_F(FolderVerifierTest, FileRewrittenWhileHashedOrCancelled) {
    CountingProvider files(files_provider());
    const ScopedFilesProvider scope(files);
    // Moves the executable's time ahead just after it is opened, as if another program had written
    // to it during hashing. The content is untouched, so only a comparison of file times can
    // notice.
    files.on_open = [](const fs::path& path) {
        if (path.filename() == "SLUS_047.29")
            fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(7));
    };
    Result result = check(nullptr);
    EXPECT_EQ(result.status, Status::ChangedDuringCheck);
    EXPECT_EQ(result.error, "SLUS_047.29 changed while it was being checked");
    EXPECT_EQ(result.hashed_bytes, 0u);

    files.on_open = nullptr;
    // Already set before the check starts, so it has to stop without a verdict. Cancelling leaves
    // the error text empty because it is not a failure to explain.
    std::atomic<bool> cancel{true};
    result = check(nullptr, Progress(nullptr, &cancel));
    EXPECT_EQ(result.status, Status::Cancelled);
    EXPECT_EQ(result.error, "");
}

TEST_F(FolderVerifierTest, SnapshotFilesLoadStrictly) {
    FileSnapshot snapshot = *FileSnapshot::capture(root_, manifest_);
    // File times can lie before the clock's epoch, so a negative tick count has to survive saving
    // and loading.
    snapshot.entries[0].modified_ticks = -5;
    const fs::path file = temp_ / "cache" / "snapshot.json";
    std::string error;
    ASSERT_TRUE(snapshot.save(file, &error)) << error;
    const std::string text = *AtomicFile::read(file);
    EXPECT_EQ(text.find('\n'), std::string::npos);  // compact
    // Searching backwards from position 0 can only match at the start, so this tests a prefix. The
    // input texts below use a different key order, which loading must accept.
    EXPECT_EQ(text.rfind("{\"files\":[{\"bytes\":", 0), 0u) << text;
    EXPECT_EQ(FileSnapshot::load(file), snapshot);

    const std::string valid_entry = R"({"path":"A","bytes":1,"modified_ticks":2})";
    // Leaves the object open; each case that uses it adds its own file list and the closing brace.
    const std::string start = R"({"schema":1,"root":"/r","manifest_sha256":"m",)";
    struct Case {
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {start + R"("files":[)" + valid_entry + "]}", true},
        {R"({"schema":2,"root":"/r","manifest_sha256":"m","files":[]})", false},
        {R"({"schema":"1","root":"/r","manifest_sha256":"m","files":[]})", false},
        {R"({"schema":1,"root":"/r","manifest_sha256":"m"})", false},
        {R"({"schema":1,"manifest_sha256":"m","files":[]})", false},
        {start + R"("files":[{"path":"A","bytes":-1,"modified_ticks":2}]})", false},
        {start + R"("files":[{"path":"A","bytes":1.5,"modified_ticks":2}]})", false},
        {start + R"("files":[{"path":"A","bytes":1}]})", false},
        {start + R"("files":[{"path":"A","bytes":1,"modified_ticks":"x"}]})", true},
        {"{", false},
    };
    // A text that does not load yields an empty result rather than an exception, as does a file
    // that doesn't exist, so a damaged cache only costs a full check.
    for (const Case& c : cases) {
        ASSERT_TRUE(AtomicFile::write(file, c.text));
        EXPECT_EQ(FileSnapshot::load(file).has_value(), c.loads) << c.text;
    }
    EXPECT_FALSE(FileSnapshot::load(temp_ / "none.json"));

    // Entries come back sorted whatever the file's order, and are found by bisection.
    const std::string unsorted = R"("files":[{"path":"B","bytes":2,"modified_ticks":3},)" + valid_entry + "]}";
    ASSERT_TRUE(AtomicFile::write(file, start + unsorted));
    const FileSnapshot loaded = *FileSnapshot::load(file);
    EXPECT_EQ(loaded.entries[0].path, "A");
    // Path, size and time must all agree: B is recorded with 2 bytes and time 3, so a different
    // time, a different size or an unknown path each count as changed.
    EXPECT_TRUE(loaded.unchanged("A", 1, 2));
    EXPECT_TRUE(loaded.unchanged("B", 2, 3));
    EXPECT_FALSE(loaded.unchanged("B", 2, 4));
    EXPECT_FALSE(loaded.unchanged("B", 3, 3));
    EXPECT_FALSE(loaded.unchanged("C", 2, 3));
    EXPECT_TRUE(loaded.applies_to("/r", "m"));
    // Root and manifest hash are matched exactly, so even a trailing slash or another letter case
    // makes the record inapplicable.
    EXPECT_FALSE(loaded.applies_to("/r/", "m"));
    EXPECT_FALSE(loaded.applies_to("/r", "M"));
}

// Capture gives no snapshot at all, rather than a partial one, when a manifest file has another
// size or is gone.
TEST_F(FolderVerifierTest, CaptureNeedsEveryFileAtItsSize) {
    EXPECT_TRUE(FileSnapshot::capture(root_, manifest_));
    fx::write_text(root_ / "SYSTEM.CNF", "changed size");
    EXPECT_FALSE(FileSnapshot::capture(root_, manifest_));
    fs::remove(root_ / "SYSTEM.CNF");
    EXPECT_FALSE(FileSnapshot::capture(root_, manifest_));
}

}  // namespace
