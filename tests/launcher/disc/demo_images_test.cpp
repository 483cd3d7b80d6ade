// The demo discs as the build writes them, as folders (build/<preset>/demo-disc and demo-disc-jp)
// and as disc images (demo-disc.cue and demo-disc-jp.cue), against the build's copy of the
// catalogue: each edition's folder passes the folder check as that edition, its image is
// recognised by its own entry and installs the folder's files byte for byte; the catalogue as
// shipped recognises neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../common/fixed_providers.h"
#include "common/atomic_file.h"
#include "common/file_manifest.h"
#include "common/progress.h"
#include "common/release_catalog.h"
#include "disc/disc_image.h"
#include "disc/disc_importer.h"
#include "disc/folder_verifier.h"
#include "disc/iso9660_reader.h"
#include "launcher/common/temp_folder.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;
using namespace sov::launcher;
using Id = DiscImporter::Identification;

const fs::path build_folder = SOV_BUILD_DIR;
const fs::path shipped_data = fs::path(SOV_SOURCE_DIR) / "launcher" / "data";

struct Edition {
    const char* id;
    const char* image;   // in the build folder, without ".cue" or ".bin"
    const char* boot;
};
constexpr Edition editions[] = {{"us", "demo-disc", "SLUS_047.29"}, {"jp", "demo-disc-jp", "SLPS_039.58"}};

std::string digest(const char* tool, const fs::path& path) {
    const ProcessResult result = run_process("/usr/bin/env", {tool, path.string()});
    return result.out.substr(0, result.out.find(' '));
}

// The SYSTEM.CNF of the edition's discs, which the build puts in its demo folder and image.
std::string edition_system_cnf(const Edition& edition) {
    const std::optional<std::string> text =
        AtomicFile::read(fs::path(SOV_SOURCE_DIR) / "data" / "cd" / ("system-" + std::string(edition.id) + ".cnf"));
    EXPECT_TRUE(text.has_value()) << edition.id;
    return text.value_or(std::string());
}

ReleaseCatalog load(const fs::path& folder) {
    ReleaseCatalog catalog;
    std::string error;
    EXPECT_TRUE(catalog.load(folder / "supported-discs.json", &error)) << error;
    return catalog;
}

// The build's entries are the shipped ones with the demo images' identities: nothing else moves.
TEST(DemoDiscImages, TheBuildsCatalogueKeepsTheShippedEntries) {
    const ReleaseCatalog shipped = load(shipped_data);
    const ReleaseCatalog built = load(build_folder / "launcher-data");
    ASSERT_EQ(built.releases().size(), shipped.releases().size());
    for (const ReleaseCatalog::Release& release : shipped.releases()) {
        const ReleaseCatalog::Release* entry = built.by_id(release.id);
        ASSERT_NE(entry, nullptr) << release.id;
        EXPECT_EQ(entry->region, release.region);
        EXPECT_EQ(entry->serial, release.serial);
        EXPECT_EQ(entry->executable, release.executable);
        EXPECT_EQ(entry->display_name, release.display_name);
        EXPECT_EQ(entry->runtime, release.runtime);
        EXPECT_EQ(entry->card_prefix, release.card_prefix);
        EXPECT_EQ(entry->raw_layout, "single-track-raw-2352");
        EXPECT_NE(entry->raw_sha1, release.raw_sha1);
    }
    EXPECT_EQ(built.upstream_revision(), shipped.upstream_revision());
}

TEST(DemoDiscImages, EachEditionIsRecognisedByItsOwnEntryAndInstallsTheDemoDisc) {
    const ReleaseCatalog built = load(build_folder / "launcher-data");
    const ReleaseCatalog shipped = load(shipped_data);
    FixedClock clock;
    FixedRandom random{7};
    for (const Edition& edition : editions) {
        SCOPED_TRACE(edition.id);
        const fs::path cue = build_folder / (std::string(edition.image) + ".cue");
        const fs::path bin = build_folder / (std::string(edition.image) + ".bin");

        const Id id = DiscImporter(built, clock, random).identify(cue, Progress());
        ASSERT_EQ(id.status, Id::Status::Supported) << id.error;
        EXPECT_EQ(id.basis, Id::Basis::RawIdentity);
        EXPECT_EQ(id.layout, "single-track-raw-2352");
        ASSERT_TRUE(id.release.has_value());
        EXPECT_EQ(id.release->id, edition.id);
        ASSERT_TRUE(id.recognized.has_value());
        EXPECT_EQ(id.recognized->id, edition.id);
        EXPECT_EQ(id.sha1, digest("sha1sum", bin));
        EXPECT_EQ(id.bytes, fs::file_size(bin));
        EXPECT_EQ(fs::file_size(bin) % 2352, 0u);

        // The edition's SYSTEM.CNF names its boot program.
        DiscImage image;
        ASSERT_EQ(image.open(cue), DiscImage::Status::Ok) << image.error();
        Iso9660Reader reader;
        ASSERT_TRUE(reader.read(image)) << reader.error();
        EXPECT_EQ(reader.boot_executable(image), edition.boot);

        // Installed, the folder is the demo disc's folder, SYSTEM.CNF included.
        FileManifest manifest;
        std::string error;
        ASSERT_TRUE(manifest.load(id.release->manifest, &error)) << error;
        TempFolder games;
        const DiscImporter::InstallResult result =
            DiscImporter(built, clock, random).install(id, manifest, games.path(), Progress());
        ASSERT_EQ(result.status, DiscImporter::InstallResult::Status::Installed) << result.error;
        const fs::path data = result.installation.data_path;
        const fs::path folder = build_folder / edition.image;
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const fs::path relative = fs::relative(entry.path(), folder);
            ASSERT_TRUE(fs::is_regular_file(data / relative)) << relative;
            std::vector<std::uint8_t> installed, written;
            ASSERT_TRUE(AtomicFile::read_bytes(data / relative, installed)) << relative;
            ASSERT_TRUE(AtomicFile::read_bytes(entry.path(), written)) << relative;
            EXPECT_TRUE(installed == written) << relative;
        }
        EXPECT_EQ(manifest.entries.size(), files);
        EXPECT_EQ(AtomicFile::read(data / "SYSTEM.CNF"), edition_system_cnf(edition));

        // The catalogue as shipped knows neither image.
        const Id unknown = DiscImporter(shipped, clock, random).identify(cue, Progress());
        EXPECT_NE(unknown.status, Id::Status::Supported);
        EXPECT_FALSE(unknown.release.has_value());
    }
}

// "Use an already extracted folder" on the build's demo folder: the boot program names the
// edition and every file matches that edition's file list by name, size and content.
TEST(DemoDiscImages, EachDemoFolderPassesTheFolderCheckAsItsEdition) {
    const ReleaseCatalog built = load(build_folder / "launcher-data");
    for (const Edition& edition : editions) {
        SCOPED_TRACE(edition.id);
        const fs::path folder = build_folder / edition.image;
        const FolderVerifier::Result result = FolderVerifier(built).verify(folder, Progress());
        EXPECT_EQ(result.status, FolderVerifier::Result::Status::Verified) << result.error;
        ASSERT_NE(result.release, nullptr);
        EXPECT_EQ(result.release->id, edition.id);
        EXPECT_TRUE(result.missing.empty());
        EXPECT_TRUE(result.unexpected.empty());
        EXPECT_TRUE(result.mismatched.empty());
        EXPECT_TRUE(result.renamed.empty());
        EXPECT_EQ(AtomicFile::read(folder / "SYSTEM.CNF"), edition_system_cnf(edition));
    }
}

}  // namespace
