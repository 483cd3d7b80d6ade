/*
 * Builds small disc images and CUE sheets in a temporary folder, opens them through DiscImage and
 * checks the outcome, from layout detection to sector reads, change detection and SHA-1 hashing.
 * The images begin as plain 2048-byte sectors, which to_raw wraps into 2352-byte ones, so one
 * source serves both layouts. Several tests damage, shorten or replace the file between calls, so
 * the order of writing, opening and checking matters. Some open the same object again, and the new
 * result then has to replace the state of the earlier one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "common/progress.h"
#include "disc/disc_image.h"
#include "launcher/common/temp_folder.h"
#include "launcher/disc/disc_fixture.h"
#include "support/run_process.h"

namespace {

using sov::launcher::DiscImage;
using sov::launcher::Progress;
namespace fx = disc_fixture;
using Status = DiscImage::Status;
using Kind = DiscImage::SectorKind;

// Only the volume descriptor: the smallest image that carries a volume.
fx::Bytes descriptor_only() {
    // The descriptor sits in sector 16, so 17 sectors (34816 bytes) are the least that hold it. It
    // points to a root directory in sector 18, outside the image: open looks for the volume, not
    // for its directories.
    fx::Iso iso(17);
    iso.descriptor(18, 2048);
    iso.bytes().resize(17 * fx::sector_bytes);
    return iso.bytes();
}

// Writes a Mode 1 image holding only the volume descriptor and opens it.
fx::Bytes open_small_raw(DiscImage& image, const std::filesystem::path& path) {
    const fx::Bytes raw = fx::to_raw(descriptor_only(), fx::RawMode::Mode1);
    fx::write_file(path, raw);
    EXPECT_EQ(image.open(path), Status::Ok);
    return raw;
}

// The defaults give a sheet that is accepted for a raw file: INDEX 01 lies at the very start. Two
// results joined make a sheet with two files that both declare track 01.
std::string cue(std::string_view file, std::string_view mode = "MODE2/2352", std::string_view index = "00:00:00") {
    return "FILE \"" + std::string(file) + "\" BINARY\n  TRACK 01 " + std::string(mode) + "\n    INDEX 01 " +
           std::string(index) + "\n";
}

TEST(DiscImageTest, RawDetectionAtTheExactSizes) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    for (fx::RawMode mode : {fx::RawMode::Mode1, fx::RawMode::Mode2Form1}) {
        fx::Bytes raw = fx::to_raw(descriptor_only(), mode);
        ASSERT_EQ(raw.size(), 39984u);
        // In a raw sector 12 sync and 4 header bytes precede the user data, in Mode 2 Form 1 also
        // 8 subheader bytes. The identifier begins at the second byte of the descriptor: 16 + 1 =
        // 17 or 24 + 1 = 25, so at 37649 or 37657 in the file.
        const std::size_t identifier = 16 * 2352 + (mode == fx::RawMode::Mode1 ? 17 : 25);
        ASSERT_EQ(std::memcmp(raw.data() + identifier, "CD001", 5), 0);
        fx::write_file(folder / "game.bin", raw);
        DiscImage image;
        ASSERT_EQ(image.open(folder / "game.bin"), Status::Ok) << image.error();
        EXPECT_EQ(image.representation(), DiscImage::Representation::RawSectors);
        EXPECT_EQ(image.layout(), "single-track-raw-2352");
        EXPECT_EQ(image.sector_count(), 17u);
        EXPECT_EQ(image.data_bytes(), 39984u);

        raw.pop_back();  // one byte short: only the cooked test runs, and that fails
        fx::write_file(folder / "game.bin", raw);
        EXPECT_EQ(image.open(folder / "game.bin"), Status::UnsupportedFormat);
        EXPECT_EQ(image.error(), "not a recognized CD image (no ISO9660 volume in raw or 2048-byte sectors)");
        // The object still held RawSectors from the successful open; the failed one has to clear
        // it.
        EXPECT_EQ(image.representation(), DiscImage::Representation::Unknown);
    }
}

TEST(DiscImageTest, CookedDetectionWhenSizeFitsBothLayouts) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    fx::Bytes cooked = descriptor_only();
    // The size cannot decide here, as 147 * 2048 and 128 * 2352 are both 301056. The raw
    // identifier offsets 37649 and 37657 fall into the zeros added by resize, so the volume is
    // found only at the cooked offset 16 * 2048 + 1 = 32769.
    cooked.resize(301056);  // 147 cooked sectors = 128 raw sectors
    ASSERT_EQ(cooked[32769], 'C');
    fx::write_file(folder / "game.iso", cooked);
    DiscImage image;
    ASSERT_EQ(image.open(folder / "game.iso"), Status::Ok) << image.error();
    EXPECT_EQ(image.representation(), DiscImage::Representation::CookedSectors);
    EXPECT_EQ(image.layout(), "cooked-2048");
    EXPECT_EQ(image.sector_count(), 147u);

    // The limit is the end of sector 16. One byte less cuts that sector short, and the image is
    // refused although the identifier is still there.
    cooked.resize(34816);  // exactly 17 sectors
    fx::write_file(folder / "small.iso", cooked);
    EXPECT_EQ(image.open(folder / "small.iso"), Status::Ok);
    cooked.resize(34815);
    fx::write_file(folder / "short.iso", cooked);
    EXPECT_EQ(image.open(folder / "short.iso"), Status::UnsupportedFormat);
}

TEST(DiscImageTest, CueSheetOutcomes) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    fx::write_file(folder / "GAME.BIN", fx::to_raw(descriptor_only(), fx::RawMode::Mode2Form1));
    fx::write_file(folder / "cooked.iso", descriptor_only());
    struct Case {
        std::string sheet;
        Status status;
        const char* error;
    };
    // File names and mode words match without regard to case, and a name may stand without quotes.
    // The declared mode is not held against the sectors: mode1/2352 opens a Mode 2 file. INDEX 01
    // must exist and be 00:00:00, and the track must be number 1. Tracks are counted before files
    // are looked up, so the sheet naming OTHER.BIN, which does not exist, reports its layout and
    // not a missing file.
    const Case cases[] = {
        {cue("GAME.BIN"), Status::Ok, ""},
        {cue("game.bin"), Status::Ok, ""},
        {cue("GAME.BIN", "mode1/2352"), Status::Ok, ""},
        {cue("GAME.BIN", "MODE2/2336"), Status::UnsupportedLayout,
         "track 1 MODE2/2336 is not a supported single raw data track"},
        {cue("GAME.BIN", "AUDIO"), Status::UnsupportedLayout, "track 1 AUDIO is not a supported single raw data track"},
        {cue("GAME.BIN", "MODE2/2352", "00:00:01"), Status::UnsupportedLayout,
         "track 1 MODE2/2352 is not a supported single raw data track"},
        {"FILE GAME.BIN BINARY\nTRACK 01 MODE2/2352\nINDEX 00 00:00:00\nINDEX 01 00:00:00\n", Status::Ok, ""},
        {"FILE GAME.BIN BINARY\nTRACK 01 MODE2/2352\n", Status::UnsupportedLayout,
         "track 1 MODE2/2352 is not a supported single raw data track"},
        {"FILE GAME.BIN BINARY\nTRACK 02 MODE2/2352\nINDEX 01 00:00:00\n", Status::UnsupportedLayout,
         "track 2 MODE2/2352 is not a supported single raw data track"},
        {cue("GAME.BIN") + "TRACK 02 AUDIO\nINDEX 01 10:00:00\n", Status::UnsupportedLayout,
         "the CUE lists 2 tracks in 1 files; only a single data track is supported"},
        {cue("GAME.BIN") + cue("OTHER.BIN"), Status::UnsupportedLayout,
         "the CUE lists 2 tracks in 2 files; only a single data track is supported"},
        {cue("missing.bin"), Status::MissingTrackFile, "the CUE refers to missing.bin, which is missing"},
        {cue("cooked.iso"), Status::Malformed, "the track file does not contain raw 2352-byte data sectors"},
        {"TRACK 01 MODE2/2352\n", Status::Malformed, "TRACK before FILE or without a mode"},
    };
    for (const Case& c : cases) {
        // The mixed-case extension must lead to the CUE parser too; judged as an image, this short
        // text would be UnsupportedFormat.
        fx::write_text(folder / "game.Cue", c.sheet);
        DiscImage image;
        EXPECT_EQ(image.open(folder / "game.Cue"), c.status) << c.sheet;
        EXPECT_EQ(image.error(), c.error) << c.sheet;
        if (c.status == Status::Ok) {
            EXPECT_EQ(image.data_file(), folder / "GAME.BIN");
            EXPECT_EQ(image.representation(), DiscImage::Representation::RawSectors);
        }
    }
}

TEST(DiscImageTest, CaseCollidingTrackFilesUseTheNameAsWritten) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    const fx::Bytes raw = fx::to_raw(descriptor_only(), fx::RawMode::Mode1);
    // The names differ only in case, so this needs a file system that tells them apart. For
    // game.bin both would match once case is ignored; neither is picked and the track counts as
    // missing.
    fx::write_file(folder / "GAME.BIN", raw);
    fx::write_file(folder / "Game.Bin", raw);
    fx::write_text(folder / "game.cue", cue("game.bin"));
    DiscImage image;
    EXPECT_EQ(image.open(folder / "game.cue"), Status::MissingTrackFile);
    EXPECT_EQ(image.error(), "the CUE refers to game.bin, which is missing");
    fx::write_text(folder / "game.cue", cue("Game.Bin"));
    EXPECT_EQ(image.open(folder / "game.cue"), Status::Ok);
    EXPECT_EQ(image.data_file(), folder / "Game.Bin");
}

TEST(DiscImageTest, FilesThatAreNotImages) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    DiscImage image;
    EXPECT_EQ(image.open(folder / "none.bin"), Status::NotFound);
    EXPECT_EQ(image.error(), "the selected file does not exist");
    EXPECT_EQ(image.open(folder / "none.cue"), Status::NotFound);

    // 20 raw sectors are long enough to hold a descriptor, so these zeros are refused for their
    // content, the empty file below for its length.
    fx::write_file(folder / "zeros.bin", fx::Bytes(2352 * 20, 0));
    EXPECT_EQ(image.open(folder / "zeros.bin"), Status::UnsupportedFormat);
    fx::write_file(folder / "empty.iso", {});
    EXPECT_EQ(image.open(folder / "empty.iso"), Status::UnsupportedFormat);

    std::filesystem::create_directories(folder / "folder.iso");
    EXPECT_EQ(image.open(folder / "folder.iso"), Status::Unreadable);
    EXPECT_EQ(image.error(), "cannot read folder.iso");

    // A named pipe would block the reader forever; it is refused before it is opened.
    ASSERT_EQ(mkfifo((folder / "pipe.bin").c_str(), 0600), 0);
    EXPECT_EQ(image.open(folder / "pipe.bin"), Status::Unreadable);
    fx::write_text(folder / "pipe.cue", cue("pipe.bin"));
    EXPECT_EQ(image.open(folder / "pipe.cue"), Status::Unreadable);
    EXPECT_EQ(image.error(), "cannot read pipe.bin");
}

TEST(DiscImageTest, ReadsUserDataOfEverySectorKind) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    fx::Iso iso = fx::standard_disc();
    // Filling a sector with its own number exposes a read from the wrong place. Sectors 16, 17, 20
    // and 21 keep what standard_disc wrote; without the volume descriptor in 16 open would fail.
    for (std::size_t lba = 0; lba < iso.bytes().size() / fx::sector_bytes; ++lba)
        if (lba != 16 && lba != 17 && lba != 20 && lba != 21) std::memset(iso.sector(lba), static_cast<int>(lba), 2048);
    const std::size_t count = iso.bytes().size() / fx::sector_bytes;

    struct Layout {
        const char* name;
        fx::Bytes bytes;
        Kind kind;
    };
    // The list {5} makes sector 5 a Form 2 sector in both raw images, even in the one that is
    // otherwise Mode 1. The kind therefore has to come from the sector that is read, not from the
    // image as a whole.
    const Layout layouts[] = {
        {"cooked", iso.bytes(), Kind::Cooked},
        {"mode1", fx::to_raw(iso.bytes(), fx::RawMode::Mode1, {5}), Kind::Mode1},
        {"form1", fx::to_raw(iso.bytes(), fx::RawMode::Mode2Form1, {5}), Kind::Mode2Form1},
    };
    for (const Layout& layout : layouts) {
        fx::write_file(folder / "disc.img", layout.bytes);
        DiscImage image;
        ASSERT_EQ(image.open(folder / "disc.img"), Status::Ok) << layout.name;
        ASSERT_EQ(image.sector_count(), count);
        std::array<std::uint8_t, 2048> out{};
        Kind kind = Kind::Cooked;
        for (std::size_t lba : {std::size_t{3}, std::size_t{16}, count - 1}) {
            ASSERT_TRUE(image.read_user_data(lba, out, &kind)) << layout.name << " " << image.error();
            EXPECT_EQ(kind, layout.kind);
            EXPECT_EQ(std::memcmp(out.data(), iso.bytes().data() + lba * 2048, 2048), 0) << layout.name << lba;
        }
        // A Form 2 sector is no failure here: the read returns true, so a caller that cannot use
        // such sectors has to look at the kind.
        ASSERT_TRUE(image.read_user_data(5, out, &kind));
        EXPECT_EQ(kind, layout.kind == Kind::Cooked ? Kind::Cooked : Kind::Mode2Form2);
        EXPECT_FALSE(image.read_user_data(count, out, &kind));
        EXPECT_EQ(image.error(), "sector " + std::to_string(count) + " is outside the image");
        // Multiplied by the sector size, this number would overflow, so the range check has to
        // come before any byte offset is computed.
        EXPECT_FALSE(image.read_user_data(~std::uint64_t{0}, out));
        EXPECT_FALSE(image.read_user_data(0, std::span(out).first(2047)));
    }
}

TEST(DiscImageTest, DamagedRawSectorsAreRefused) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    fx::Bytes raw = fx::to_raw(fx::standard_disc().bytes(), fx::RawMode::Mode2Form1);
    raw[3 * 2352 + 5] = 0x12;   // sync of sector 3
    raw[4 * 2352 + 15] = 0;     // mode 0 of sector 4
    raw[6 * 2352 + 15] = 3;     // mode 3 of sector 6
    fx::write_file(folder / "disc.bin", raw);
    DiscImage image;
    // Open succeeds because sector 16 is intact; damage elsewhere shows only when the sector
    // concerned is read.
    ASSERT_EQ(image.open(folder / "disc.bin"), Status::Ok);
    std::array<std::uint8_t, 2048> out{};
    // Reading a raw sector does not yield Cooked, so this start value reveals whether a failed
    // read wrote to it.
    Kind kind = Kind::Cooked;
    EXPECT_FALSE(image.read_user_data(3, out, &kind));
    EXPECT_EQ(image.error(), "sector 3 is not a readable data sector");
    EXPECT_FALSE(image.read_user_data(4, out, &kind));
    EXPECT_EQ(image.error(), "sector 4 has unsupported mode 0");
    EXPECT_FALSE(image.read_user_data(6, out, &kind));
    EXPECT_EQ(image.error(), "sector 6 has unsupported mode 3");
    EXPECT_EQ(kind, Kind::Cooked);  // untouched by failed reads
}

TEST(DiscImageTest, NoticesChangesSinceOpen) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    DiscImage image;
    const fx::Bytes raw = open_small_raw(image, folder / "disc.bin");
    EXPECT_TRUE(image.unchanged_since_open());
    // The size stays the same, so the time alone must give the change away. It is moved by 5
    // seconds because a quick rewrite could fall within the resolution of file times.
    std::filesystem::last_write_time(folder / "disc.bin",
                                     std::filesystem::last_write_time(folder / "disc.bin") + std::chrono::seconds(5));
    EXPECT_FALSE(image.unchanged_since_open());
    ASSERT_EQ(image.open(folder / "disc.bin"), Status::Ok);
    fx::write_file(folder / "disc.bin", fx::Bytes(raw.begin(), raw.end() - 1));
    EXPECT_FALSE(image.unchanged_since_open());
    std::filesystem::remove(folder / "disc.bin");
    EXPECT_FALSE(image.unchanged_since_open());
}

TEST(DiscImageTest, HashesTheWholeTrackFileWithProgress) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    fx::Bytes raw = fx::to_raw(descriptor_only(), fx::RawMode::Mode2Form1);
    raw.resize(raw.size() * 64);  // 2.44 MiB: three chunks
    for (std::size_t i = 39984; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7);
    fx::write_file(folder / "GAME.BIN", raw);
    fx::write_text(folder / "game.cue", cue("GAME.BIN"));
    const ProcessResult sum = run_process(fx::find_program("sha1sum"), {(folder / "GAME.BIN").string()});
    ASSERT_EQ(sum.exit_code, 0);

    DiscImage image;
    ASSERT_EQ(image.open(folder / "game.cue"), Status::Ok) << image.error();
    std::vector<std::uint64_t> reports;
    const Progress progress([&](Progress::Stage stage, std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(stage, Progress::Stage::CheckingImage);
        EXPECT_EQ(total, raw.size());
        reports.push_back(done);
    }, nullptr);
    std::string sha1;
    ASSERT_TRUE(image.hash_identity(progress, sha1)) << image.error();
    EXPECT_EQ(sha1, sum.out.substr(0, 40));
    // A report follows each chunk of 1 MiB with the running total; the last chunk has 461824 bytes
    // and ends at the file size, 2558976.
    EXPECT_EQ(reports, (std::vector<std::uint64_t>{1048576, 2097152, raw.size()}));
}

TEST(DiscImageTest, HashingStopsOnCancelAndOnChange) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    DiscImage image;
    const fx::Bytes raw = open_small_raw(image, folder / "disc.bin");
    // The flag is set before hashing starts. The 39984 bytes fit into one chunk, so it must be
    // looked at before that chunk completes the hash.
    std::atomic<bool> cancel{true};
    std::string sha1 = "untouched";
    EXPECT_FALSE(image.hash_identity(Progress({}, &cancel), sha1));
    EXPECT_EQ(image.error(), "cancelled");
    EXPECT_EQ(sha1, "untouched");

    // The file grows after it was opened: the bytes hashed are no longer the file.
    fx::Bytes grown = raw;
    // One sector more makes 42336 bytes. The first 39984 are unchanged, so their hash alone would
    // not reveal that the file is a different one.
    grown.resize(raw.size() + 2352);
    fx::write_file(folder / "disc.bin", grown);
    EXPECT_FALSE(image.hash_identity(Progress(), sha1));
    EXPECT_EQ(image.error(), "the image could not be read completely or changed while it was checked");
    EXPECT_EQ(sha1, "untouched");

    std::filesystem::remove(folder / "disc.bin");
    EXPECT_FALSE(image.hash_identity(Progress(), sha1));
    EXPECT_EQ(image.error(), "cannot open disc.bin");
}

}  // namespace
