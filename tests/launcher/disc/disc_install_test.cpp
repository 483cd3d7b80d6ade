/*
 * Runs the installation of a disc image from identification to the published folder, and checks
 * what is left behind when it fails, is cancelled or is killed. The fixture writes one disc in
 * several forms with a matching catalogue and manifest; a test identifies an image and hands the
 * result to install. Files are extracted to a folder under .staging, checked against the manifest,
 * given a receipt and then renamed into place under the release and its raw SHA-1. Clock and
 * random source are fixed, which makes the installation ids predictable, and file system faults
 * come from providers put in place for one scope. The last test covers the JSON form of
 * Installation.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/atomic_file.h"
#include "common/clock_provider.h"
#include "common/file_manifest.h"
#include "common/json.h"
#include "common/progress.h"
#include "common/random_provider.h"
#include "common/release_catalog.h"
#include "disc/disc_importer.h"
#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/disc/disc_fixture.h"
#include "launcher/text_file.h"

namespace {

using namespace sov::launcher;
namespace fs = std::filesystem;
namespace fx = disc_fixture;
using Id = DiscImporter::Identification;
using Result = DiscImporter::InstallResult;
using Status = Result::Status;

class FixedClock : public ClockProvider {
public:
    std::int64_t now_unix_seconds() const override { return seconds; }
    std::int64_t seconds = 1700000000;
};

class FixedRandom : public RandomProvider {
public:
    std::uint32_t next() override { return value; }
    // The id ends in the low 24 bits as six lowercase hex digits: 0xAB00A3F1 gives 00a3f1. The top
    // byte is dropped and the leading zeros stay.
    std::uint32_t value = 0xAB00A3F1;
};

// Names of the entries directly inside a folder; empty when it does not exist.
std::vector<std::string> children(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code code;
    // The error code overloads keep a missing folder from throwing; the loop then does not run at
    // all. The sort below is needed because directory order is unspecified.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool path_has(const fs::path& path, std::string_view part) { return path.string().find(part) != std::string::npos; }

// The standard disc as a Mode 2 raw image (GAME.BIN, game.cue) and as a plain image (game.iso),
// a catalogue whose "us" release is the raw image, and its manifest.
class DiscInstallTest : public ::testing::Test {
protected:
    // The manifest file must be on disk before the catalogue is loaded, since the catalogue refers
    // to it by name. The games root is only named here and not created, so a test can tell whether
    // install got as far as making it.
    void SetUp() override {
        const fx::Bytes cooked = fx::standard_disc().bytes();
        raw_ = fx::to_raw(cooked, fx::RawMode::Mode2Form1);
        raw_sha1_ = fx::sha1_of(raw_);
        fx::write_file(temp_ / "GAME.BIN", raw_);
        fx::write_file(temp_ / "game.iso", cooked);
        fx::write_text(temp_ / "game.cue", "FILE \"GAME.BIN\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
        // The files are hashed from the plain image, while the parent hash is that of the raw one.
        // Both must match the "us" release, or install answers NoManifest.
        manifest_ = fx::manifest_of(temp_ / "game.iso", "us", raw_sha1_);
        ASSERT_TRUE(AtomicFile::write(temp_ / "us-files.json", manifest_.to_json().dump(true)));
        Json us;
        us["id"] = "us";
        us["executable"] = "SLUS_047.29";
        us["manifest"] = "us-files.json";
        us["raw"]["sha1"] = raw_sha1_;
        us["raw"]["bytes"] = static_cast<std::int64_t>(raw_.size());
        us["raw"]["layout"] = "single-track-raw-2352";
        Json document;
        document["schema"] = 1;
        document["releases"].push_back(us);
        std::string error;
        ASSERT_TRUE(catalog_.from_json(document, temp_.path(), &error)) << error;
        games_ = temp_ / "games";
    }

    // EXPECT lets the test go on and return the identification even when it is not Supported;
    // install would then refuse it.
    Id identify(const fs::path& image) const {
        const Id id = importer().identify(image, Progress());
        EXPECT_EQ(id.status, Id::Status::Supported) << id.error;
        return id;
    }

    Result install(const Id& id, const Progress& progress = Progress()) const {
        return importer().install(id, manifest_, games_, progress);
    }

    // A new importer for each call, so no state carries over from one step to the next. Drawing a
    // number changes the random source, which is why random_ is mutable in this const method.
    DiscImporter importer() const { return DiscImporter(catalog_, clock_, random_); }

    fs::path published_folder() const { return games_ / "us" / raw_sha1_; }

    // Nothing half-made anywhere: no staging folder left and nothing published.
    void expect_nothing_left(const char* label) const {
        // An absent folder and an empty one both give an empty list, so this holds whether or not
        // .staging itself was removed.
        EXPECT_EQ(children(games_ / ".staging"), std::vector<std::string>{}) << label;
        EXPECT_EQ(children(published_folder()), std::vector<std::string>{}) << label;
    }

    TempFolder temp_;
    fx::Bytes raw_;
    std::string raw_sha1_;
    FileManifest manifest_;
    ReleaseCatalog catalog_;
    fs::path games_;
    FixedClock clock_;
    mutable FixedRandom random_;
};

TEST_F(DiscInstallTest, PublishesVerifiedFilesWithTheirReceipt) {
    struct Case {
        const char* image;
        const char* verification;
        const char* layout;
    };
    // The CUE sheet leads to the raw image, whose SHA-1 is in the catalogue. The plain image has
    // another hash and is recognized by its files, which the receipt records as file-contents.
    for (const Case& c : {Case{"game.cue", "raw-identity", "single-track-raw-2352"},
                          Case{"game.iso", "file-contents", "cooked-2048"}}) {
        const Id id = identify(temp_ / c.image);
        // The random part is constant, so the clock has to move on to give the second installation
        // an id of its own.
        clock_.seconds += 1;
        const std::string expected_id = std::to_string(clock_.seconds) + "-00a3f1";
        const Result result = install(id);
        ASSERT_EQ(result.status, Status::Installed) << c.image << ": " << result.error;
        EXPECT_EQ(result.error, "");
        // The margin on top of the files is 67108864 bytes, which is 64 MiB.
        EXPECT_EQ(result.required_bytes, manifest_.total_bytes() + 67108864u);

        // Both bases publish under the catalogue's raw SHA-1, not the hash of the user's image.
        const fs::path folder = published_folder() / expected_id;
        const Installation expected{Installation::Kind::Managed, folder / "data", "us", manifest_.aggregate_sha256(),
                                    id.sha1, expected_id};
        EXPECT_EQ(result.installation, expected) << c.image;
        EXPECT_FALSE(fs::exists(games_ / ".staging")) << c.image;

        fx::write_standard_tree(temp_ / "tree");
        for (const char* file : {"SYSTEM.CNF", "SLUS_047.29", "BIN/FIELD.BIN", "BIN/TITLE.BIN"})
            EXPECT_EQ(fx::read_file(folder / "data" / file), fx::read_file(temp_ / "tree" / file)) << file;
        EXPECT_EQ(children(folder), (std::vector<std::string>{"data", "receipt.json"}));

        const std::optional<std::string> text = AtomicFile::read(folder / "receipt.json");
        ASSERT_TRUE(text);
        const std::optional<Json> receipt = Json::parse(*text);
        ASSERT_TRUE(receipt);
        EXPECT_EQ(*text, receipt->dump(true));  // pretty, keys in byte order, final line feed
        // The nine keys are those checked below; a key added to the receipt makes this fail.
        EXPECT_EQ(receipt->as_object().size(), 9u);
        EXPECT_EQ(receipt->find("schema")->as_int(), 1);
        EXPECT_EQ(receipt->find("release")->as_string(), "us");
        EXPECT_EQ(receipt->find("source_sha1")->as_string(), id.sha1);
        EXPECT_EQ(receipt->find("source_layout")->as_string(), c.layout);
        EXPECT_EQ(receipt->find("manifest_sha256")->as_string(), manifest_.aggregate_sha256());
        EXPECT_EQ(receipt->find("extractor_version")->as_int(), 1);
        EXPECT_EQ(receipt->find("verification")->as_string(), c.verification);
        EXPECT_EQ(receipt->find("installation_id")->as_string(), expected_id);
        EXPECT_EQ(receipt->find("created_unix_seconds")->as_int(), clock_.seconds);

        ASSERT_TRUE(result.snapshot);
        // The snapshot has to name the published data folder, not the staging folder in which the
        // files were checked.
        EXPECT_TRUE(result.snapshot->applies_to(folder / "data", manifest_.aggregate_sha256()));
        EXPECT_EQ(result.snapshot->entries.size(), manifest_.entries.size());
    }
    // Two installations of one release started in different seconds sit side by side.
    EXPECT_EQ(children(published_folder()), (std::vector<std::string>{"1700000001-00a3f1", "1700000002-00a3f1"}));
}

TEST_F(DiscInstallTest, FreeSpaceMustCoverFilesAndMargin) {
    struct SpaceProvider : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        // Capacity, free and available differ or coincide on purpose here: only the capacity is
        // twice as large, so a check against it would wrongly pass one byte below the requirement.
        fs::space_info space(const fs::path&, std::error_code& code) override {
            code.clear();
            return {available * 2, available, available};
        }
        std::uint64_t available = 0;
    } files(files_provider());
    // From here to the end of the scope file operations go through files. It is declared after
    // files, so it is destroyed first and the provider outlives its use.
    const ScopedFilesProvider scope(files);
    const Id id = identify(temp_ / "GAME.BIN");
    const std::uint64_t required = DiscImporter::required_space(manifest_);
    EXPECT_EQ(required, manifest_.total_bytes() + 67108864u);

    files.available = required - 1;
    Result result = install(id);
    EXPECT_EQ(result.status, Status::InsufficientSpace);
    EXPECT_EQ(result.error, "not enough free space");
    EXPECT_EQ(result.required_bytes, required);
    EXPECT_FALSE(fs::exists(games_ / ".staging"));

    files.available = required;
    result = install(id);
    EXPECT_EQ(result.status, Status::Installed) << result.error;
}

TEST_F(DiscInstallTest, RefusalsBeforeAnythingIsStaged) {
    const Id id = identify(temp_ / "GAME.BIN");

    FileManifest other_release = manifest_;
    other_release.release_id = "jp";
    FileManifest other_parent = manifest_;
    other_parent.parent_raw_sha1 = std::string(40, 'b');
    Id unsupported = id;
    unsupported.status = Id::Status::UnknownIdentity;
    // Three ways to lack a usable manifest: another release id, another parent hash, or an
    // identification that is not Supported. All are refused before even the games root is created.
    for (const auto& [identification, manifest] : {std::pair{id, other_release}, std::pair{id, other_parent},
                                                   std::pair{unsupported, manifest_}}) {
        const Result result = importer().install(identification, manifest, games_, Progress());
        EXPECT_EQ(result.status, Status::NoManifest);
        EXPECT_EQ(result.error, "no trusted file manifest is available for this edition");
        EXPECT_FALSE(fs::exists(games_));
    }

    // A manifest file the disc lacks: the file lists differ, by that path.
    FileManifest longer = manifest_;
    // Sorted again after the addition because the entries are kept in order. The image itself is
    // fine; the extra path alone makes the lists differ.
    longer.entries.push_back({"BIN/EXTRA.BIN", 4, std::string(64, 'c')});
    longer.sort_entries();
    Result result = importer().install(id, longer, games_, Progress());
    EXPECT_EQ(result.status, Status::ExtractionFailed);
    EXPECT_EQ(result.error, "the disc's file list does not match the trusted manifest");
    EXPECT_EQ(result.problems, std::vector<std::string>{"BIN/EXTRA.BIN"});
    EXPECT_FALSE(fs::exists(games_ / ".staging"));

    // The image was replaced by one of another size after it was identified.
    fx::Bytes padded = raw_;
    // One more sector of zeros leaves the disc's content readable, but the size no longer matches
    // the one stored in the identification.
    padded.resize(raw_.size() + 2352);
    fx::write_file(temp_ / "GAME.BIN", padded);
    result = install(id);
    EXPECT_EQ(result.status, Status::SourceChanged);
    EXPECT_EQ(result.error, "the disc image changed after it was checked");
    EXPECT_FALSE(fs::exists(games_ / ".staging"));

    // A games root that cannot be a folder.
    fx::write_text(temp_ / "occupied", "a file");
    result = importer().install(id, manifest_, temp_ / "occupied" / "games", Progress());
    EXPECT_EQ(result.status, Status::DestinationUnavailable);
    // Compares only the beginning of the message, as the system's own error text follows it.
    EXPECT_EQ(result.error.rfind("cannot create " + (temp_ / "occupied" / "games").string() + ": ", 0), 0u)
        << result.error;
    EXPECT_EQ(result.required_bytes, 0u);
}

TEST_F(DiscInstallTest, FailuresDuringTheRunLeaveNoStaging) {
    const Id raw = identify(temp_ / "game.cue");
    std::atomic<bool> cancel{false};

    struct Case {
        const char* label;
        Progress::Stage trigger;  // the stage whose first report runs `act`
        std::function<void()> act;
        Status status;
        std::string error;
    };
    const fs::path image = temp_ / "GAME.BIN";
    // The first two set the flag that Progress watches, the third moves the image's time by 5
    // seconds without touching a byte. A cancelled run carries no error text, while a changed
    // image does.
    const Case cases[] = {
        {"cancel while extracting", Progress::Stage::Extracting, [&] { cancel = true; }, Status::Cancelled, ""},
        {"cancel while verifying", Progress::Stage::VerifyingFiles, [&] { cancel = true; }, Status::Cancelled, ""},
        {"image touched", Progress::Stage::Extracting,
         [&] { fs::last_write_time(image, fs::last_write_time(image) + std::chrono::seconds(5)); },
         Status::SourceChanged, "the disc image changed during extraction"},
    };
    for (const Case& c : cases) {
        cancel = false;
        bool acted = false;
        const Progress progress(
            [&](Progress::Stage stage, std::uint64_t, std::uint64_t) {
                // Reports for one stage can come many times; acting on the first alone keeps the
                // change to a single step. The check of acted afterwards proves that the stage was
                // reported at all.
                if (stage == c.trigger && !acted) {
                    acted = true;
                    c.act();
                }
            },
            &cancel);
        const Result result = install(raw, progress);
        EXPECT_TRUE(acted) << c.label;
        EXPECT_EQ(result.status, c.status) << c.label;
        EXPECT_EQ(result.error, c.error) << c.label;
        expect_nothing_left(c.label);
    }
}

TEST_F(DiscInstallTest, CorruptedContentIsReportedByItsPath) {
    // A disc whose FIELD.BIN differs from the manifest in one byte of the same size: identified
    // by its file list, refused once its files are hashed.
    fx::Iso iso = fx::standard_disc();
    // Sector 27 holds the content of FIELD.BIN. The length is unchanged, so the names and sizes
    // still fit the release and only the hash can show the difference.
    iso.content(27, "field overlaz");
    fx::write_file(temp_ / "corrupt.iso", iso.bytes());
    Result result = install(identify(temp_ / "corrupt.iso"));
    EXPECT_EQ(result.status, Status::VerificationFailed);
    EXPECT_EQ(result.error, "extracted files do not match the trusted manifest");
    EXPECT_EQ(result.problems, std::vector<std::string>{"BIN/FIELD.BIN"});
    expect_nothing_left("corrupt disc");

    // A byte that changes on its way through the file system.
    struct FlippingProvider : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        // Only reads of the staged TITLE.BIN are altered, so identification and extraction see the
        // true bytes. The failure thus shows that the files are read back from staging and that
        // the hash is not just taken from the bytes on their way out.
        std::unique_ptr<std::istream> open_read(const fs::path& path, std::ios::openmode mode) override {
            std::unique_ptr<std::istream> in = ForwardingFilesProvider::open_read(path, mode);
            if (!path_has(path, ".staging") || path.filename() != "TITLE.BIN") return in;
            std::string bytes(std::istreambuf_iterator<char>(*in), {});
            bytes[1000] ^= 0x01;
            return std::make_unique<std::istringstream>(bytes);
        }
    } files(files_provider());
    const ScopedFilesProvider scope(files);
    result = install(identify(temp_ / "game.iso"));
    EXPECT_EQ(result.status, Status::VerificationFailed);
    EXPECT_EQ(result.problems, std::vector<std::string>{"BIN/TITLE.BIN"});
    expect_nothing_left("flipped byte");
}

TEST_F(DiscInstallTest, FileSystemFaultsRemoveTheStagingFolder) {
    struct FaultyProvider : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        void rename(const fs::path& from, const fs::path& to, std::error_code& code) override {
            // Publishing is the rename into the release's folder. Other renames pass through, so
            // the run gets to its last step before it fails.
            if (fail_publish && path_has(to, "/us/")) {
                code = std::make_error_code(std::errc::permission_denied);
                return;
            }
            ForwardingFilesProvider::rename(from, to, code);
        }
        std::unique_ptr<std::ostream> open_write(const fs::path& path, std::ios::openmode mode) override {
            if (!fail_write.empty() && path_has(path, fail_write)) {
                // A stream that never opened: failed at once, or (like a full disk) on writing.
                auto stream = std::make_unique<std::ofstream>();
                // With failbit set the stream looks failed as soon as it is returned. Without it
                // the stream seems usable, and the first write to it fails because no file is
                // open. The importer reports the two differently.
                if (fail_open) stream->setstate(std::ios::failbit);
                return stream;
            }
            return ForwardingFilesProvider::open_write(path, mode);
        }
        bool fail_publish = false;
        bool fail_open = true;
        std::string fail_write;
    } files(files_provider());
    const ScopedFilesProvider scope(files);
    const Id id = identify(temp_ / "GAME.BIN");
    // The clock stands still in this test, so each run uses this same id, and a folder left by one
    // run would be in the way of the next.
    const std::string data = (games_ / ".staging" / "1700000000-00a3f1" / "data").string();

    files.fail_publish = true;
    Result result = install(id);
    EXPECT_EQ(result.status, Status::DestinationUnavailable);
    EXPECT_EQ(result.error,
              "cannot publish the installation: " + std::make_error_code(std::errc::permission_denied).message());
    expect_nothing_left("publish");

    files.fail_publish = false;
    files.fail_write = "TITLE.BIN";
    result = install(id);
    EXPECT_EQ(result.status, Status::DestinationUnavailable);
    EXPECT_EQ(result.error, "cannot write " + data + "/BIN/TITLE.BIN");
    expect_nothing_left("data file");

    files.fail_open = false;
    result = install(id);
    EXPECT_EQ(result.status, Status::DestinationUnavailable);
    EXPECT_EQ(result.error, "cannot write " + data + "/BIN/TITLE.BIN (the disk may be full)");
    expect_nothing_left("full disk");

    // Now the data files are written and checked without fault, and the run fails at the receipt;
    // the finished data folder has to go as well.
    files.fail_write = "receipt.json";
    result = install(id);
    EXPECT_EQ(result.status, Status::DestinationUnavailable);
    const fs::path receipt = games_ / ".staging" / "1700000000-00a3f1" / "receipt.json";
    EXPECT_EQ(result.error.rfind("cannot write " + receipt.string(), 0), 0u)
        << result.error;
    expect_nothing_left("receipt");
}

TEST_F(DiscInstallTest, Form2SectorStopsExtraction) {
    const fx::Bytes cooked = fx::standard_disc().bytes();
    fx::write_file(temp_ / "form2.bin", fx::to_raw(cooked, fx::RawMode::Mode2Form1, {27}));
    const Id id = identify(temp_ / "form2.bin");
    // Turning sector 27 into Form 2 changes the image's SHA-1, so it is recognized by its file
    // list instead. That does not read the content of FIELD.BIN, and the sector is met only during
    // extraction.
    EXPECT_EQ(id.basis, Id::Basis::FileContents);
    const Result result = install(id);
    EXPECT_EQ(result.status, Status::ExtractionFailed);
    EXPECT_EQ(result.error, "BIN/FIELD.BIN: unsupported Form 2 sector");
    expect_nothing_left("form 2");
}

// A launcher killed in the middle of extraction leaves its staging folder; the next start's
// clean-up removes it and nothing was ever published.
TEST_F(DiscInstallTest, KilledRunIsClearedAtTheNextStart) {
    const Id id = identify(temp_ / "GAME.BIN");
    int ready[2];
    // Through this pipe the child tells the parent that extraction is under way, so the kill does
    // not depend on timing.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        const Progress progress(
            [&](Progress::Stage stage, std::uint64_t done, std::uint64_t) {
                // Waits until at least 3000 bytes are extracted, so that there is something in
                // staging. After the signal the child sleeps for good inside the callback, which
                // holds the run at this point until it is killed.
                if (stage != Progress::Stage::Extracting || done < 3000) return;
                const char byte = 1;
                (void)!write(ready[1], &byte, 1);
                for (;;) pause();
            },
            nullptr);
        install(id, progress);
        _exit(0);  // never reached: the parent kills the child inside the callback
    }
    // The parent has to close its own write end: if the child ended without a signal, read would
    // otherwise wait forever instead of returning 0.
    close(ready[1]);
    char byte = 0;
    const bool signalled = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // The child is killed and reaped before the first ASSERT below, since an early return would
    // leave it asleep in the background.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(signalled);
    EXPECT_TRUE(WIFSIGNALED(status));

    const fs::path staging = games_ / ".staging" / "1700000000-00a3f1";
    // Data without a receipt is the mark of a run cut off in extraction: the receipt is written
    // after the files.
    EXPECT_TRUE(fs::exists(staging / "data"));
    EXPECT_FALSE(fs::exists(staging / "receipt.json"));
    EXPECT_FALSE(fs::exists(games_ / "us"));
    fx::write_text(games_ / "keep.txt", "not staging");

    DiscImporter::remove_stale_staging(games_);
    EXPECT_FALSE(fs::exists(games_ / ".staging"));
    EXPECT_EQ(children(games_), std::vector<std::string>{"keep.txt"});
    DiscImporter::remove_stale_staging(games_);  // nothing to do is no failure
    DiscImporter::remove_stale_staging(temp_ / "nowhere");
}

// The games root is any folder the player picks (~/Games), whose ".staging" may be the player's
// own: only the folders named as installation ids go, each with all it holds, and .staging stays
// while anything else is in it.
TEST_F(DiscInstallTest, StartUpCleanUpRemovesOnlyTheInstallersStagingFolders) {
    const fs::path staging = games_ / ".staging";
    // Ids at the edges of the accepted form: seconds may be a single 0 or have eleven digits,
    // while the random part has six lowercase hex digits.
    const std::vector<std::string> stale = {"1700000000-00a3f1", "0-000000", "99999999999-ffffff"};
    for (const std::string& id : stale) {
        write_text(staging / id / "data" / "BIN" / "TITLE.BIN", "half extracted");
        write_text(staging / id / "receipt.json", "{}");
    }
    write_text(staging / "project" / "notes.txt", "the player's");
    // Each name breaks the id form in one place: uppercase hex, a leading zero or none of the
    // digits before the dash, five or seven hex digits, a sign, an underscore, a letter past f, a
    // suffix or a leading space.
    const std::vector<std::string> look_alikes = {
        "1700000000-00A3F1", "01700000000-00a3f1", "1700000000-00a3f", "1700000000-00a3f10",
        "-00a3f1",           "+1700000000-00a3f1", "1700000000_00a3f1", "1700000000-00a3g1",
        "1700000000-00a3f1-2", " 1700000000-00a3f1",
    };
    for (const std::string& name : look_alikes) write_text(staging / name / "mine.txt", "the player's");
    // This name and that of the link below are well-formed ids, but neither is a real folder. The
    // link must stay, and its target must not be emptied through it.
    write_text(staging / "1700000000-00a3f2", "a file, not a folder");
    write_text(temp_ / "elsewhere" / "mine.txt", "the player's");
    fs::create_directory_symlink(temp_ / "elsewhere", staging / "1700000000-00a3f3");

    DiscImporter::remove_stale_staging(games_);
    for (const std::string& id : stale) EXPECT_FALSE(fs::exists(staging / id)) << id;
    EXPECT_EQ(read_text(staging / "project" / "notes.txt"), "the player's");
    for (const std::string& name : look_alikes)
        EXPECT_EQ(read_text(staging / name / "mine.txt"), "the player's") << name;
    EXPECT_EQ(read_text(staging / "1700000000-00a3f2"), "a file, not a folder");
    EXPECT_TRUE(fs::is_symlink(staging / "1700000000-00a3f3"));
    EXPECT_EQ(read_text(temp_ / "elsewhere" / "mine.txt"), "the player's");
    // What remains is the project folder, the look-alikes, the plain file and the link.
    EXPECT_EQ(children(staging).size(), 1 + look_alikes.size() + 2);
}

TEST(InstallationJson, WritesAllKeysAndReadsStrictly) {
    const Installation external{Installation::Kind::External, "/games/my disc", "us", "", "", ""};
    const Json json = external.to_json();
    // Empty values are written out too, and the keys come in byte order.
    EXPECT_EQ(json.dump(), "{\"data_path\":\"/games/my disc\",\"installation_id\":\"\",\"kind\":\"external\","
                           "\"manifest_sha256\":\"\",\"release\":\"us\",\"source_sha1\":\"\"}");
    EXPECT_EQ(Installation::from_json(json), external);
    const Installation managed{Installation::Kind::Managed, "/g/us/s/1-000001/data", "us", "m", "s", "1-000001"};
    EXPECT_EQ(Installation::from_json(managed.to_json()), managed);

    struct Case {
        const char* text;
        bool valid;
    };
    // The kind must be one of the lowercase words, and data_path and release must be present and
    // not empty. A value of the wrong type or a document that is no object gives no installation
    // rather than an exception.
    const Case cases[] = {
        {R"({"kind":"Managed","data_path":"/d","release":"us"})", false},
        {R"({"kind":"managed","data_path":"","release":"us"})", false},
        {R"({"kind":"managed","data_path":"/d","release":""})", false},
        {R"({"kind":"managed","data_path":"/d"})", false},
        {R"({"kind":1,"data_path":"/d","release":"us"})", false},
        {R"(null)", false},
        {R"({"kind":"external","data_path":"/d","release":"us"})", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Installation::from_json(*Json::parse(c.text)).has_value(), c.valid) << c.text;

    // The other keys are optional: a missing installation_id and a source_sha1 that is a number
    // both read as empty strings.
    const std::optional<Installation> bare =
        Installation::from_json(*Json::parse(R"({"kind":"managed","data_path":"/d","release":"us","source_sha1":7})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->installation_id, "");
    EXPECT_EQ(bare->source_sha1, "");
    EXPECT_EQ(bare->kind, Installation::Kind::Managed);
}

}  // namespace
