// The disc image writer: its raw sectors checked against the CD-ROM codes worked out here from
// their definitions (the EDC's generator polynomial, the Reed-Solomon syndromes of the P and Q
// parity), and a folder written as an image read back by the launcher's own disc reader and by
// xorriso.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "disc/disc_image.h"
#include "disc/iso9660_reader.h"
#include "disc_image_sectors.h"
#include "disc_image_writer.h"
#include "launcher/common/temp_folder.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// GF(2^8) with x^8 + x^4 + x^3 + x^2 + 1, by shift and reduce.
std::uint8_t gf_times(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if ((b & 1) != 0) product ^= a;
        a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) != 0 ? 0x1D : 0));
        b >>= 1;
    }
    return product;
}

// The EDC's generator (x^16 + x^15 + x^2 + 1)(x^16 + x^2 + x + 1), bit-reflected, applied a bit at
// a time from the least significant bit of each byte.
std::uint32_t reference_edc(const std::uint8_t* bytes, std::size_t count) {
    const std::uint64_t factors[2] = {(1ull << 16) | (1ull << 15) | (1ull << 2) | 1ull,
                                      (1ull << 16) | (1ull << 2) | (1ull << 1) | 1ull};
    std::uint64_t generator = 0;
    for (int bit = 0; bit <= 16; ++bit)
        if ((factors[0] >> bit) & 1) generator ^= factors[1] << bit;
    std::uint32_t reflected = 0;
    for (int bit = 0; bit < 32; ++bit)
        if ((generator >> bit) & 1) reflected |= 1u << (31 - bit);
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? reflected : 0);
    }
    return crc;
}

// Both syndromes of every code word of one parity family are zero: the word's bytes c(0..n-1),
// taken from the 2,340 bytes after the sync (the header as zero), give sum c(k) = 0 and
// sum c(k) * alpha^(n-1-k) = 0.
bool parity_holds(const disc_image::RawSector& sector, int words, int data_bytes, int word_step, int byte_step) {
    Bytes area(sector.begin() + 12, sector.end());
    std::fill(area.begin(), area.begin() + 4, 0);
    const int size = words * data_bytes;
    for (int word = 0; word < words; ++word) {
        std::vector<std::uint8_t> c;
        int index = (word >> 1) * word_step + (word & 1);
        for (int k = 0; k < data_bytes; ++k) {
            c.push_back(area[static_cast<std::size_t>(index)]);
            index = (index + byte_step) % size;
        }
        c.push_back(area[static_cast<std::size_t>(size + word)]);
        c.push_back(area[static_cast<std::size_t>(size + words + word)]);
        std::uint8_t s0 = 0;
        std::uint8_t s1 = 0;
        std::uint8_t power = 1;
        for (int k = static_cast<int>(c.size()) - 1; k >= 0; --k) {
            s0 ^= c[static_cast<std::size_t>(k)];
            s1 ^= gf_times(c[static_cast<std::size_t>(k)], power);
            power = gf_times(power, 2);
        }
        if (s0 != 0 || s1 != 0) return false;
    }
    return true;
}

bool sector_codes_hold(const disc_image::RawSector& sector) {
    const std::uint32_t stored = sector[2072] | sector[2073] << 8 | sector[2074] << 16 |
                                 static_cast<std::uint32_t>(sector[2075]) << 24;
    return stored == reference_edc(sector.data() + 16, 2056) && parity_holds(sector, 86, 24, 2, 86) &&
           parity_holds(sector, 52, 43, 86, 88);
}

TEST(DiscImageSectors, Mode2Form1SectorsCarryTheCodesOfTheirDefinition) {
    Bytes user(disc_image::user_bytes);
    for (std::size_t i = 0; i < user.size(); ++i) user[i] = static_cast<std::uint8_t>(i * 131 + (i >> 7));
    disc_image::RawSector sector{};
    for (const std::uint32_t lba : {0u, 16u, 22020u, 449849u}) {
        disc_image::mode2_form1(lba, disc_image::submode_data, user.data(), sector);
        EXPECT_TRUE(sector_codes_hold(sector)) << lba;
        EXPECT_EQ(disc_image::edc(sector.data() + 16, 2056), reference_edc(sector.data() + 16, 2056));
    }
    // 449849 + 150 = 99:59:74, the last address of a 100-minute disc, in BCD.
    EXPECT_EQ(sector[12], 0x99);
    EXPECT_EQ(sector[13], 0x59);
    EXPECT_EQ(sector[14], 0x74);
    EXPECT_EQ(sector[15], 2);
    EXPECT_EQ(sector[18], disc_image::submode_data);
    EXPECT_EQ(sector[22], disc_image::submode_data);
    // One changed byte anywhere after the header breaks a code.
    for (const std::size_t at : {16u, 24u, 1000u, 2071u, 2080u, 2300u}) {
        disc_image::RawSector broken = sector;
        broken[at] ^= 0x40;
        EXPECT_FALSE(sector_codes_hold(broken)) << at;
    }
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const fs::path& path) {
    const auto text = sov::launcher::AtomicFile::read(path);
    return text ? *text : std::string();
}

class DiscImageWriter : public testing::Test {
protected:
    void SetUp() override {
        files_ = {{"SLUS_047.29", std::string(5000, 'x')},
                  {"SYSTEM.CNF", "BOOT = cdrom:\\OLD.EXE;1\r\n"},
                  {"README", "no extension\n"},
                  {"BIN/FIELD.BIN", std::string(2048, '\x5A')},
                  {"BIN/TITLE.BIN", std::string(2049, '\x33')},
                  {"BIN/SUB/EMPTY.DAT", ""},
                  {"A/B/C/D/E/F/G/H/DEEP.DAT", "eight levels down\n"}};
        for (const auto& [path, text] : files_) write_text(disc() / path, text);
        for (int i = 0; i < 90; ++i) write_text(disc() / "MANY" / ("FILE_" + std::to_string(i) + ".DAT"), std::to_string(i));
        write_text(folder_ / "system.cnf", "BOOT = cdrom:\\SLUS_047.29;1\r\nTCB = 4\r\n");
        options_.volume_id = "TEST_DISC";
        options_.extra_files = {{"SYSTEM.CNF", folder_ / "system.cnf"}};
    }
    fs::path disc() const { return folder_ / "disc"; }
    fs::path bin() const { return folder_ / "out" / "Test Disc.bin"; }
    fs::path cue() const { return folder_ / "out" / "Test Disc.cue"; }
    bool write(std::string& error) {
        fs::create_directories(folder_ / "out");
        return disc_image::write(disc(), options_, bin(), cue(), error);
    }

    TempFolder folder_;
    std::vector<std::pair<std::string, std::string>> files_;
    disc_image::Options options_;
};

TEST_F(DiscImageWriter, TheLaunchersReaderListsEveryFileWithItsBytes) {
    std::string error;
    ASSERT_TRUE(write(error)) << error;
    EXPECT_EQ(read_text(cue()), "FILE \"Test Disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
    EXPECT_EQ(fs::file_size(bin()) % disc_image::raw_bytes, 0u);
    EXPECT_FALSE(fs::exists(bin().string() + ".tmp"));
    EXPECT_FALSE(fs::exists(cue().string() + ".tmp"));

    sov::launcher::DiscImage image;
    ASSERT_EQ(image.open(cue()), sov::launcher::DiscImage::Status::Ok) << image.error();
    EXPECT_EQ(image.representation(), sov::launcher::DiscImage::Representation::RawSectors);
    sov::launcher::Iso9660Reader reader;
    ASSERT_TRUE(reader.read(image)) << reader.error();
    EXPECT_EQ(reader.boot_executable(image), "SLUS_047.29");
    EXPECT_EQ(reader.files().size(), files_.size() + 90);
    for (const auto& file : reader.files()) {
        std::string bytes;
        ASSERT_TRUE(reader.read_file(image, file, bytes)) << file.path;
        const std::string expected = file.path == "SYSTEM.CNF" ? read_text(folder_ / "system.cnf") : read_text(disc() / file.path);
        EXPECT_EQ(bytes, expected) << file.path;
    }

    // Every sector of the image carries its codes.
    std::ifstream in(bin(), std::ios::binary);
    disc_image::RawSector sector{};
    std::size_t sectors = 0;
    while (in.read(reinterpret_cast<char*>(sector.data()), static_cast<std::streamsize>(sector.size()))) {
        ASSERT_TRUE(sector_codes_hold(sector)) << "sector " << sectors;
        ++sectors;
    }
    EXPECT_EQ(sectors, fs::file_size(bin()) / disc_image::raw_bytes);

    // The same image, written again, is the same file.
    const std::string first = read_text(bin());
    ASSERT_TRUE(write(error)) << error;
    EXPECT_TRUE(read_text(bin()) == first);
}

// xorriso reads the volume's user data (the cooked form) as any ISO 9660 image and extracts the
// folder as it was, with the added SYSTEM.CNF in place of the folder's own.
TEST_F(DiscImageWriter, XorrisoExtractsTheFolder) {
    if (run_process("/usr/bin/env", {"xorriso", "-version"}).exit_code != 0) GTEST_SKIP() << "xorriso is not installed";
    std::string error;
    ASSERT_TRUE(write(error)) << error;
    std::ifstream in(bin(), std::ios::binary);
    std::ofstream cooked(folder_ / "cooked.iso", std::ios::binary);
    disc_image::RawSector sector{};
    while (in.read(reinterpret_cast<char*>(sector.data()), static_cast<std::streamsize>(sector.size())))
        cooked.write(reinterpret_cast<const char*>(sector.data() + 24), disc_image::user_bytes);
    cooked.close();
    const ProcessResult run = run_process(
        "/usr/bin/env", {"xorriso", "-abort_on", "WARNING", "-osirrox", "on", "-indev", (folder_ / "cooked.iso").string(),
                         "-extract", "/", (folder_ / "extracted").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    fs::copy_file(folder_ / "system.cnf", disc() / "SYSTEM.CNF", fs::copy_options::overwrite_existing);
    const ProcessResult diff =
        run_process("/usr/bin/env", {"diff", "-r", disc().string(), (folder_ / "extracted").string()});
    EXPECT_EQ(diff.exit_code, 0) << diff.out << diff.err;
}

// Names an ISO 9660 volume can't hold, and folders deeper than it allows, are refused before
// anything is written; an image already there stays as it was.
TEST_F(DiscImageWriter, RefusesWhatAVolumeCantHoldAndKeepsTheOldImage) {
    std::string error;
    ASSERT_TRUE(write(error)) << error;
    const std::string before = read_text(bin());
    struct Refused {
        const char* file;
        const char* reason;
        const char* remove;
    };
    const Refused refused[] = {{"lower.dat", "name", "lower.dat"},
                               {"TWO.DOTS.DAT", "name", "TWO.DOTS.DAT"},
                               {"SP ACE.DAT", "name", "SP ACE.DAT"},
                               {"A/B/C/D/E/F/G/H/I/TOO_DEEP.DAT", "deeper", "A/B/C/D/E/F/G/H/I"}};
    for (const Refused& bad : refused) {
        write_text(disc() / bad.file, "x");
        EXPECT_FALSE(write(error)) << bad.file;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
        EXPECT_TRUE(read_text(bin()) == before) << bad.file;
        EXPECT_FALSE(fs::exists(bin().string() + ".tmp")) << bad.file;
        fs::remove_all(disc() / bad.remove);
    }
    options_.extra_files = {{"SYSTEM.CNF", folder_ / "missing.cnf"}};
    EXPECT_FALSE(write(error));
    EXPECT_NE(error.find("missing.cnf"), std::string::npos) << error;
    EXPECT_TRUE(read_text(bin()) == before);
}

}  // namespace
