/*
 * Runs DiscImporter::identify on images written to a temporary folder and checks the status, the
 * basis of the decision and the facts reported beside it. The fixture prepares the standard disc
 * in raw and cooked form, with a trusted file list and a catalogue that both refer to the raw
 * image's hash; a test then replaces one of these or adds an altered image and identifies again. A
 * disc can be supported in two ways: its raw hash is in the catalogue, or its files match the list
 * of the edition its boot program names. The last tests cover cancelling and images that do not
 * open or cannot be listed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/clock_provider.h"
#include "common/file_manifest.h"
#include "common/json.h"
#include "common/progress.h"
#include "common/random_provider.h"
#include "common/release_catalog.h"
#include "common/sha1.h"
#include "common/sha256.h"
#include "disc/disc_image.h"
#include "disc/disc_importer.h"
#include "disc/iso9660_reader.h"
#include "launcher/common/temp_folder.h"
#include "launcher/disc/disc_fixture.h"

namespace {

using namespace sov::launcher;
namespace fx = disc_fixture;
using Id = DiscImporter::Identification;

using fx::manifest_of;
using fx::sha1_of;

// A test catalogue: "us" is the standard disc as a Mode 2 raw image with its manifest; "jp"
// names an executable of its own and a manifest that is not there.
class DiscIdentifyTest : public ::testing::Test {
protected:
    // The order matters: manifest_of opens game.iso, so that file must be on disk first, and
    // load_catalog takes the image size from raw_. The file list is read from the cooked copy but
    // names the raw image's hash as its parent, which lets both forms be checked against one
    // catalogue entry.
    void SetUp() override {
        cooked_ = fx::standard_disc().bytes();
        raw_ = fx::to_raw(cooked_, fx::RawMode::Mode2Form1);
        raw_sha1_ = sha1_of(raw_);
        fx::write_file(folder() / "GAME.BIN", raw_);
        fx::write_file(folder() / "game.iso", cooked_);
        fx::write_text(folder() / "game.cue", "FILE \"GAME.BIN\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
        // The same sheet as some ripping tools write it: a UTF-8 byte-order mark and CR LF lines.
        fx::write_text(folder() / "marked.cue",
                       "\xEF\xBB\xBF" "FILE \"GAME.BIN\" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n");
        write_manifest(manifest_of(folder() / "game.iso", "us", raw_sha1_));
        load_catalog(raw_sha1_);
    }

    void write_manifest(const FileManifest& manifest) {
        ASSERT_TRUE(AtomicFile::write(folder() / "us-files.json", manifest.to_json().dump(true)));
    }

    // Replaces the catalogue, so a test can call it again after SetUp with another hash. A
    // us_bytes of 0 stands for the size of raw_.
    void load_catalog(const std::string& us_sha1, std::uint64_t us_bytes = 0) {
        Json us;
        us["id"] = "us";
        us["serial"] = "SLUS-04729";
        // Lower case, while the disc's SYSTEM.CNF says SLUS_047.29. The tests that expect "us" to
        // be recognised therefore also need the boot name to be matched without regard to case.
        us["executable"] = "slus_047.29";
        us["display_name"] = "Test edition";
        us["manifest"] = "us-files.json";
        Json raw;
        raw["sha1"] = us_sha1;
        raw["bytes"] = static_cast<std::int64_t>(us_bytes ? us_bytes : raw_.size());
        raw["layout"] = "single-track-raw-2352";
        us["raw"] = raw;
        Json jp;
        jp["id"] = "jp";
        jp["executable"] = "SLPS_039.58";
        jp["manifest"] = "jp-files.json";
        jp["raw"]["sha1"] = std::string(40, 'a');
        Json document;
        document["schema"] = 1;
        document["releases"].push_back(us);
        document["releases"].push_back(jp);
        std::string error;
        ASSERT_TRUE(catalog_.from_json(document, folder(), &error)) << error;
    }

    // Makes a new importer for each call, so it works with the catalogue most recently loaded.
    Id identify(const std::filesystem::path& path, const Progress& progress = Progress()) const {
        const DiscImporter importer(catalog_, ClockProvider::system(), RandomProvider::system());
        return importer.identify(path, progress);
    }

    // The standard disc with SYSTEM.CNF and the root changed by `edit`.
    std::filesystem::path variant(const std::string& name, const std::vector<fx::Record>& root,
                                  std::string_view system_cnf = fx::standard_system_cnf) {
        // Starts from the standard disc and writes a new root over sector 20, leaving BIN and the
        // file contents where they were. The five bytes at sector 40 lie beyond the original 30
        // sectors and belong to no file unless the given root has a record for them.
        fx::Iso iso = fx::standard_disc(system_cnf);
        iso.content(40, "extra");
        iso.descriptor(20, iso.directory(20, 20, root));
        fx::write_file(folder() / name, iso.bytes());
        return folder() / name;
    }

    const std::filesystem::path& folder() const { return temp_.path(); }

    TempFolder temp_;
    fx::Bytes cooked_;
    fx::Bytes raw_;
    std::string raw_sha1_;
    ReleaseCatalog catalog_;
};

// Repeats the root that standard_disc writes, with sizes spelled out: BIN is one sector and the
// default SYSTEM.CNF is 38 bytes. Tests change entries by index, so the order here must stay: 0 is
// BIN, 1 the boot program, 2 SYSTEM.CNF.
const std::vector<fx::Record> standard_root = {
    {"BIN", 21, 2048, 0x02}, {"SLUS_047.29;1", 25, 3000, 0}, {"SYSTEM.CNF;1", 24, 38, 0}};

TEST_F(DiscIdentifyTest, RawImageIsSupportedByItsRawIdentity) {
    // All three names lead to the same track bytes. Hash and size are those of GAME.BIN even when
    // a cue sheet was selected, while the selected path stays the one passed in.
    for (const char* name : {"GAME.BIN", "game.cue", "marked.cue"}) {
        const Id id = identify(folder() / name);
        EXPECT_EQ(id.status, Id::Status::Supported) << name << ": " << id.error;
        EXPECT_EQ(id.basis, Id::Basis::RawIdentity);
        EXPECT_EQ(id.selected, folder() / name);
        EXPECT_EQ(id.layout, "single-track-raw-2352");
        EXPECT_EQ(id.sha1, raw_sha1_);
        EXPECT_EQ(id.bytes, raw_.size());
        ASSERT_TRUE(id.release && id.recognized);
        EXPECT_EQ(id.release->id, "us");
        EXPECT_EQ(id.recognized->id, "us");
        EXPECT_TRUE(id.problems.empty());
    }
}

TEST_F(DiscIdentifyTest, CookedCopyIsSupportedByItsFileContents) {
    const Id id = identify(folder() / "game.iso");
    EXPECT_EQ(id.status, Id::Status::Supported) << id.error;
    EXPECT_EQ(id.basis, Id::Basis::FileContents);
    EXPECT_EQ(id.layout, "cooked-2048");
    // The reported hash is that of the selected file itself, although it plays no part in the
    // decision for a cooked image.
    EXPECT_EQ(id.sha1, sha1_of(cooked_));
    ASSERT_TRUE(id.release);
    EXPECT_EQ(id.release->id, "us");

    // A catalogue raw identity equal to the cooked file's hash is never compared.
    load_catalog(sha1_of(cooked_), cooked_.size());
    // The file list has to be rewritten along with the catalogue. Its parent hash would otherwise
    // differ from the entry's, and the result would be NoTrustedFileList before the basis could be
    // checked.
    write_manifest(manifest_of(folder() / "game.iso", "us", sha1_of(cooked_)));
    EXPECT_EQ(identify(folder() / "game.iso").basis, Id::Basis::FileContents);
}

// The tools place directories and files at sectors of their own choosing, so the image's hash is
// not the catalogue's, but names, sizes and contents are still those of the standard disc. That
// leaves the file list to decide. Both tools must be installed for the test to pass.
TEST_F(DiscIdentifyTest, MasteredCopiesMatchTheFileList) {
    fx::write_standard_tree(folder() / "tree");
    for (const char* tool : {"genisoimage", "xorriso"}) {
        const fx::Bytes cooked = fx::master_with(tool, folder() / "tree");
        ASSERT_FALSE(cooked.empty()) << tool;
        fx::write_file(folder() / "mastered.bin", fx::to_raw(cooked, fx::RawMode::Mode1));
        fx::write_text(folder() / "mastered.cue", "FILE mastered.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
        const Id id = identify(folder() / "mastered.cue");
        EXPECT_EQ(id.status, Id::Status::Supported) << tool << ": " << id.error;
        EXPECT_EQ(id.basis, Id::Basis::FileContents) << tool;
    }
}

// Copies that stopped early on a sector boundary, cut from what the mastering tools write: each
// keeps the outcome it had, and tells how many sectors it holds of the many its volume claims.
TEST_F(DiscIdentifyTest, ImagesCutShortKnowHowBigTheirVolumeIs) {
    fx::write_standard_tree(folder() / "tree");
    for (const char* tool : {"genisoimage", "xorriso"}) {
        SCOPED_TRACE(tool);
        const fx::Bytes cooked = fx::master_with(tool, folder() / "tree");
        ASSERT_FALSE(cooked.empty());
        const std::uint64_t whole = cooked.size() / 2048;
        fx::write_file(folder() / "whole.iso", cooked);
        const Id complete = identify(folder() / "whole.iso");
        EXPECT_EQ(complete.sectors, whole);
        EXPECT_EQ(complete.volume_sectors, whole);

        // Cut one sector before the end of the file that ends last.
        std::uint64_t files_end = 0;
        {
            DiscImage image;
            ASSERT_EQ(image.open(folder() / "whole.iso"), DiscImage::Status::Ok);
            Iso9660Reader reader;
            ASSERT_TRUE(reader.read(image)) << reader.error();
            // Finds the first sector past the end of each file, rounding its size up, and keeps
            // the highest. A 3000-byte file at sector 25 ends at 27, since (3000 + 2047) / 2048 is
            // 2.
            for (const Iso9660Reader::File& file : reader.files())
                files_end = std::max<std::uint64_t>(files_end, file.lba + (file.bytes + 2047) / 2048);
        }
        // Leaves at least 18 sectors after the cut, so the descriptors in sectors 16 and 17
        // survive and the volume can still state its size.
        ASSERT_GT(files_end, 18u);
        const std::uint64_t kept = files_end - 1;
        const fx::Bytes short_cooked(cooked.begin(), cooked.begin() + static_cast<std::ptrdiff_t>(kept * 2048));
        fx::write_file(folder() / "short.iso", short_cooked);
        fx::write_file(folder() / "short.bin", fx::to_raw(short_cooked, fx::RawMode::Mode1));

        // For a raw image the failed listing is not reported as an error: its hash is simply
        // unknown, so the status is UnknownIdentity with no text. The sector counts are what still
        // shows that the copy is short, with fewer sectors held than the volume claims.
        const Id raw = identify(folder() / "short.bin");
        EXPECT_EQ(raw.status, Id::Status::UnknownIdentity);
        EXPECT_EQ(raw.layout, "single-track-raw-2352");
        EXPECT_EQ(raw.sectors, kept);
        EXPECT_EQ(raw.volume_sectors, whole);
        EXPECT_EQ(raw.error, "");

        // A cooked image has nothing but its files to be identified by, so the same cut makes it
        // Malformed and the reader's reason is passed on.
        const Id plain = identify(folder() / "short.iso");
        EXPECT_EQ(plain.status, Id::Status::Malformed);
        EXPECT_EQ(plain.layout, "cooked-2048");
        EXPECT_EQ(plain.sectors, kept);
        EXPECT_EQ(plain.volume_sectors, whole);
        EXPECT_NE(plain.error.find("extends past the end of the image"), std::string::npos) << plain.error;
    }
}

TEST_F(DiscIdentifyTest, RawImageWithAnotherHashFallsBackToItsFiles) {
    fx::Bytes padded = raw_;
    padded.resize(padded.size() + 2352);  // a trailing sector the catalogue's image lacks
    // Copies sector 0 over the zeros that resize added, so the extra sector starts with a sync
    // pattern like the others. The size stays a multiple of 2352, and the volume inside and its
    // files are unchanged.
    std::copy(raw_.begin(), raw_.begin() + 2352, padded.end() - 2352);
    fx::write_file(folder() / "padded.bin", padded);
    const Id id = identify(folder() / "padded.bin");
    EXPECT_EQ(id.status, Id::Status::Supported) << id.error;
    EXPECT_EQ(id.basis, Id::Basis::FileContents);
    EXPECT_EQ(id.layout, "single-track-raw-2352");
}

TEST_F(DiscIdentifyTest, FileListDifferencesNameThePaths) {
    struct Case {
        const char* name;
        std::vector<fx::Record> root;
        std::vector<std::string> problems;
    };
    std::vector<fx::Record> extra = standard_root;
    // Points at the five bytes that variant puts at sector 40, so the added file can be read and
    // is reported for its name alone.
    extra.push_back({"README.TXT;1", 40, 5, 0});
    // Leaves out the boot program's record. SYSTEM.CNF still names it, which is enough for the
    // edition to be recognised.
    const std::vector<fx::Record> lacking = {standard_root[0], standard_root[2]};
    std::vector<fx::Record> resized = standard_root;
    // One byte less than the 3000 in the file list.
    resized[1].bytes = 2999;
    std::vector<fx::Record> recased = standard_root;
    // Paths are compared with case, unlike the boot name. One renamed file therefore gives two
    // problems, the name found on the disc and then the name the list expected.
    recased[1].name = "slus_047.29;1";
    const Case cases[] = {
        {"extra.iso", extra, {"README.TXT"}},
        {"lacking.iso", lacking, {"SLUS_047.29"}},
        {"resized.iso", resized, {"SLUS_047.29"}},
        {"recased.iso", recased, {"slus_047.29", "SLUS_047.29"}},
    };
    for (const Case& c : cases) {
        const Id id = identify(variant(c.name, c.root));
        EXPECT_EQ(id.status, Id::Status::UnknownIdentity) << c.name;
        EXPECT_EQ(id.error, "the disc's files differ from the supported edition's file list") << c.name;
        EXPECT_EQ(id.problems, c.problems) << c.name;
        // The two fields answer different questions: recognized is the edition that the boot
        // program points to, while release is filled in when the disc is accepted as that edition.
        // Here the first is set and the second stays empty.
        EXPECT_FALSE(id.release) << c.name;
        ASSERT_TRUE(id.recognized) << c.name;
        EXPECT_EQ(id.recognized->id, "us");
        EXPECT_EQ(id.sha1.size(), 40u);
    }
}

TEST_F(DiscIdentifyTest, UnclaimedExecutableOrMissingManifest) {
    {
        // The root still gives SYSTEM.CNF 38 bytes, so this 29-byte text is read with nine zero
        // bytes after it. No catalogue entry has this executable, hence no edition, no file list
        // to compare with and no problems to name.
        const Id id = identify(variant("other.iso", standard_root, "BOOT = cdrom:\\SCUS_999.99;1\r\n"));
        EXPECT_EQ(id.status, Id::Status::UnknownIdentity);
        EXPECT_FALSE(id.recognized);
        EXPECT_TRUE(id.problems.empty());
        EXPECT_EQ(id.error, "");
    }
    {
        // The disc has no file called SLPS_039.58; the name in SYSTEM.CNF alone selects the "jp"
        // entry. Its file list was not written to the folder, and the error names the path that
        // could not be read.
        const Id id = identify(variant("jp.iso", standard_root, "BOOT = cdrom:\\SLPS_039.58;1\r\n"));
        EXPECT_EQ(id.status, Id::Status::NoTrustedFileList);
        ASSERT_TRUE(id.recognized);
        EXPECT_EQ(id.recognized->id, "jp");
        EXPECT_NE(id.error.find("cannot read "), std::string::npos) << id.error;
        EXPECT_NE(id.error.find("jp-files.json"), std::string::npos) << id.error;
    }
    // A manifest of another release, or of another raw image of this one, is not this disc's.
    for (const auto& [release, parent] : {std::pair<std::string, std::string>{"jp", raw_sha1_},
                                          std::pair<std::string, std::string>{"us", std::string(40, 'b')}}) {
        // Overwrites the good list, first with one for another release id, then with one for the
        // right id but a different parent hash. Both can be read, so the status matches that of a
        // missing list but there is no error text.
        write_manifest(manifest_of(folder() / "game.iso", release, parent));
        const Id id = identify(folder() / "game.iso");
        EXPECT_EQ(id.status, Id::Status::NoTrustedFileList) << release;
        EXPECT_EQ(id.error, "") << release;
    }
}

TEST_F(DiscIdentifyTest, CancellingWhileHashingKeepsLayoutAndSize) {
    std::atomic<bool> cancel{false};
    int reports = 0;
    const Progress progress([&](Progress::Stage, std::uint64_t, std::uint64_t) { ++reports; }, &cancel);
    // The flag was handed over by address, so setting it after progress is built still takes
    // effect. It is already set when identify starts, which makes the outcome independent of
    // timing.
    cancel = true;
    const Id id = identify(folder() / "game.cue", progress);
    EXPECT_EQ(id.status, Id::Status::Cancelled);
    EXPECT_EQ(id.error, "cancelled");
    EXPECT_EQ(id.sha1, "");
    // Layout, size and edition are known without the hash and survive the cancellation. The hash
    // is left empty instead of holding the digest of a part, and no progress is reported.
    EXPECT_EQ(id.layout, "single-track-raw-2352");
    EXPECT_EQ(id.bytes, raw_.size());
    ASSERT_TRUE(id.recognized);
    EXPECT_EQ(reports, 0);
}

TEST_F(DiscIdentifyTest, ImagesThatDoNotOpenOrHaveNoVolume) {
    int reports = 0;
    const Progress counting([&](Progress::Stage, std::uint64_t, std::uint64_t) { ++reports; }, nullptr);
    fx::write_text(folder() / "two.cue", "FILE GAME.BIN BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n"
                                         "TRACK 02 AUDIO\nINDEX 01 01:00:00\n");
    Id id = identify(folder() / "two.cue", counting);
    // The sheet is refused before the image is open, so there is no layout to report, and the zero
    // count of reports shows that no hashing began.
    EXPECT_EQ(id.status, Id::Status::UnsupportedLayout);
    EXPECT_EQ(id.error, "the CUE lists 2 tracks in 1 files; only a single data track is supported");
    EXPECT_EQ(id.layout, "");
    EXPECT_EQ(reports, 0);

    struct Case {
        const char* name;
        Id::Status status;
    };
    fx::write_text(folder() / "lost.cue", "FILE lost.bin BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n");
    fx::write_text(folder() / "bad.cue", "TRACK 01 MODE2/2352\n");
    // 5000 is a multiple of neither 2048 nor 2352, and the bytes hold no sync pattern, so the file
    // fits neither layout.
    fx::write_file(folder() / "junk.bin", fx::Bytes(5000, 1));
    // In turn: a path that was not created, a sheet whose track file is absent, a TRACK line with
    // no FILE before it, and the file of ones.
    for (const Case& c : {Case{"none.bin", Id::Status::NotFound}, Case{"lost.cue", Id::Status::MissingTrackFile},
                          Case{"bad.cue", Id::Status::Malformed}, Case{"junk.bin", Id::Status::UnsupportedFormat}}) {
        id = identify(folder() / c.name);
        EXPECT_EQ(id.status, c.status) << c.name;
        EXPECT_FALSE(id.error.empty()) << c.name;
    }

    // A raw image whose volume cannot be listed and whose hash is unknown: no reason to give.
    fx::Iso iso = fx::standard_disc();
    // The "." and ".." records take 34 bytes each, so byte 68 is the length of the BIN record.
    // Changing it from 36 to 20 puts it below the 33 bytes that a record has before its name.
    iso.sector(20)[68] = 20;  // a malformed record in the root
    fx::write_file(folder() / "broken.bin", fx::to_raw(iso.bytes(), fx::RawMode::Mode1));
    id = identify(folder() / "broken.bin");
    EXPECT_EQ(id.status, Id::Status::UnknownIdentity);
    EXPECT_EQ(id.error, "");
    // Without a listing SYSTEM.CNF cannot be found, so no boot program points to an edition.
    EXPECT_FALSE(id.recognized);
    // The same volume as a plain image is malformed, with the reader's reason.
    fx::write_file(folder() / "broken.iso", iso.bytes());
    id = identify(folder() / "broken.iso");
    EXPECT_EQ(id.status, Id::Status::Malformed);
    // The two spaces are right: the root's path is empty, and it stands between them.
    EXPECT_EQ(id.error, "directory  has a malformed record");
    // The hash is still computed for a volume that cannot be listed.
    EXPECT_EQ(id.sha1.size(), 40u);
}

}  // namespace
