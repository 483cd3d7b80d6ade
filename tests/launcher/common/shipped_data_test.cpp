// The catalogue and manifests shipped in launcher/data, and tools/catalog_entry.py, which fills an
// edition's identity from a raw image: run here on a synthetic disc made with genisoimage.
#include "common/atomic_file.h"
#include "common/file_manifest.h"
#include "common/release_catalog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "launcher/common/temp_folder.h"
#include "support/run_process.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Points into the source tree, so the tests read the very files that are shipped. Tests that write
// have to work on a copy.
const fs::path data_folder = fs::path(SOV_SOURCE_DIR) / "launcher" / "data";

// Gets a digest from a command line tool, so that the expected value doesn't come from the code
// under test. sha1sum and sha256sum print the digest, a space and then the file name; everything
// from the first space on is cut off. env finds the tool through PATH.
std::string tool_digest(const char* tool, const fs::path& path) {
    const ProcessResult result = run_process("/usr/bin/env", {tool, path.string()});
    return result.out.substr(0, result.out.find(' '));
}

TEST(ShippedData, CatalogueHoldsBothEditionsAndEveryManifestLoads) {
    ReleaseCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.load(data_folder / "supported-discs.json", &error)) << error;
    ASSERT_EQ(catalog.releases().size(), 2u);
    const auto* us = catalog.by_id("us");
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(us->serial, "SLUS-04729");
    EXPECT_EQ(us->executable, "SLUS_047.29");
    EXPECT_EQ(us->card_prefix, "BASLUS-04729");
    EXPECT_EQ(us->runtime, "sov");
    // This edition is looked up by its executable and the other by its id, so both ways into the
    // catalogue are used.
    const auto* jp = catalog.by_executable("SLPS_039.58");
    ASSERT_NE(jp, nullptr);
    EXPECT_EQ(jp->serial, "SLPS-03958");
    EXPECT_EQ(jp->card_prefix, "BISLPS-03958");
    EXPECT_EQ(jp->runtime, "sov-jp");
    for (const auto& release : catalog.releases()) {
        EXPECT_EQ(release.raw_layout, "single-track-raw-2352");
        FileManifest manifest;
        ASSERT_TRUE(manifest.load(release.manifest, &error)) << error;
        EXPECT_EQ(manifest.release_id, release.id);
        // Ties each manifest to the disc its catalogue entry describes: a manifest made from
        // another image would carry another SHA-1.
        EXPECT_EQ(manifest.parent_raw_sha1, release.raw_sha1);
        EXPECT_NE(manifest.find("SYSTEM.CNF"), nullptr);
        EXPECT_NE(manifest.find(release.executable), nullptr);
        // The files are kept in the launcher's own pretty form.
        const auto text = AtomicFile::read(release.manifest);
        // Parsing and writing the text again has to give back the same bytes, so even an edit that
        // changes only the spacing fails here.
        EXPECT_EQ(Json::parse(*text)->dump(true), *text);
    }
}

// Wraps each 2048-byte sector of a plain ISO image into a raw Mode 2 Form 1 sector.
void write_raw_image(const fs::path& iso, const fs::path& raw) {
    const auto cooked = AtomicFile::read(iso);
    ASSERT_TRUE(cooked.has_value());
    std::ofstream out(raw, std::ios::binary);
    for (std::size_t lba = 0; lba * 2048 < cooked->size(); ++lba) {
        // The sector starts as zeros and is filled in by offset: 12 sync bytes (00, ten FF, 00),
        // the address at 12 to 14, the mode at 15, the subheader given twice at 16 to 23, and the
        // data from 24. The 280 bytes after the data, where the checksums belong, stay zero.
        std::string sector(2352, '\0');
        sector.replace(1, 10, std::string(10, '\xFF'));
        // Disc addresses count from two seconds before the first data sector, at 75 frames a
        // second, hence 150. Sector 16 is frame 166, which is minute 0, second 2, frame 16.
        const std::size_t frame = lba + 150;
        // Header addresses are binary coded decimal: 16 is stored as 0x16, one digit in each half
        // of the byte.
        const auto bcd = [](std::size_t v) { return static_cast<char>(((v / 10) << 4) | (v % 10)); };
        sector[12] = bcd(frame / 75 / 60);
        sector[13] = bcd(frame / 75 % 60);
        sector[14] = bcd(frame % 75);
        sector[15] = 2;
        sector[18] = sector[22] = 0x08;  // submode: data, Form 1
        sector.replace(24, 2048, cooked->substr(lba * 2048, 2048));
        out.write(sector.data(), 2352);
    }
}

TEST(CatalogEntryTool, FillsTheIdentityAndManifestFromARawImage) {
    // A machine without these tools skips the test instead of failing it.
    if (run_process("/usr/bin/env", {"python3", "--version"}).exit_code != 0 ||
        run_process("/usr/bin/env", {"genisoimage", "-version"}).exit_code != 0) {
        GTEST_SKIP() << "python3 or genisoimage is not installed";
    }
    TempFolder folder;
    const fs::path disc = folder / "disc";
    fs::create_directories(disc / "BIN" / "SUB");
    // Sizes chosen around the 2048-byte sector: 5000 bytes fill two sectors and 904 bytes of a
    // third, 4096 fill exactly two, and one file is empty. The folders go two levels deep, and
    // README has no extension.
    const std::pair<const char*, std::string> files[] = {
        {"SYSTEM.CNF", "BOOT = cdrom:\\SLUS_047.29;1\r\nTCB = 4\r\nEVENT = 10\r\nSTACK = 801FFFF0\r\n"},
        {"SLUS_047.29", std::string(5000, 'x')},
        {"BIN/FIELD.BIN", std::string(4096, '\x5A')},
        {"BIN/SUB/EMPTY.DAT", ""},
        {"README", "no extension\n"},
    };
    for (const auto& [path, text] : files) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before genisoimage reads the folder.
        std::ofstream(disc / path, std::ios::binary) << text;
    }
    const ProcessResult made =
        run_process("/usr/bin/env", {"genisoimage", "-quiet", "-o", (folder / "disc.iso").string(), disc.string()});
    ASSERT_EQ(made.exit_code, 0) << made.err;
    write_raw_image(folder / "disc.iso", folder / "disc.bin");

    // The tool is given this folder through --data, so it changes a copy of the catalogue. No
    // manifest is copied along: the one loaded below has to come from the tool.
    fs::create_directories(folder / "data");
    fs::copy_file(data_folder / "supported-discs.json", folder / "data" / "supported-discs.json");
    const ProcessResult run = run_process(
        "/usr/bin/env", {"python3", (fs::path(SOV_SOURCE_DIR) / "tools" / "catalog_entry.py").string(),
                         (folder / "disc.bin").string(), "us", "--data", (folder / "data").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;

    ReleaseCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.load(folder / "data" / "supported-discs.json", &error)) << error;
    const std::string sha1 = tool_digest("sha1sum", folder / "disc.bin");
    const std::uint64_t size = fs::file_size(folder / "disc.bin");
    // The layout, digest and size are those of the disc made here, so the entry is found only if
    // the tool has written them into the catalogue.
    const auto* found = catalog.identify("single-track-raw-2352", sha1, size);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "us");
    EXPECT_EQ(found->serial, "SLUS-04729");  // fixed fields are kept
    // Filling in one edition leaves the other's identity as it was.
    EXPECT_EQ(catalog.by_id("jp")->raw_sha1, "aa5c8f3e3da1c6b4b1a24a98ac367e30598d6f29");

    FileManifest manifest;
    ASSERT_TRUE(manifest.load(found->manifest, &error)) << error;
    EXPECT_EQ(manifest.parent_raw_sha1, sha1);
    // Together with the look-up of each path below, the equal count shows that the manifest lists
    // these files and no others. The paths are written as in the folder, with slashes and without
    // the ";1" that ISO 9660 adds.
    ASSERT_EQ(manifest.entries.size(), std::size(files));
    for (const auto& [path, text] : files) {
        const auto* entry = manifest.find(path);
        ASSERT_NE(entry, nullptr) << path;
        EXPECT_EQ(entry->bytes, text.size());
        EXPECT_EQ(entry->sha256, tool_digest("sha256sum", disc / path)) << path;
    }
}

}  // namespace
