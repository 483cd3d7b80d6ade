/*
 * Builds ISO 9660 volumes byte by byte in memory, wraps them as 2352-byte raw sectors, and
 * supplies the hashes, catalogue entry and file list that tests compare against. A volume is put
 * together from the leaves up: file contents, then subdirectories, the root, and the volume
 * descriptor last, because a directory's size is known once it is written and the record pointing
 * to it needs that size. The finished cooked bytes then go through to_raw. The same files can also
 * be laid out as a folder and given to an installed mastering tool, which chooses its own sector
 * layout.
 */
#include "launcher/disc/disc_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/sha1.h"
#include "common/sha256.h"
#include "disc/disc_image.h"
#include "disc/iso9660_reader.h"
#include "support/run_process.h"

namespace disc_fixture {

namespace {

// Stores a number in the eight-byte form of ISO 9660, little-endian in the first four bytes and
// big-endian in the last four: 20 becomes 14 00 00 00 00 00 00 14 in hex.
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
        p[7 - i] = static_cast<std::uint8_t>(v >> (8 * i));  // both-endian: big-endian copy follows
    }
}

// A record is 33 fixed bytes, the name, and a padding byte when the name's length is even, so its
// size comes out even: 36 for "BIN", 46 for both the 12-character "SYSTEM.CNF;1" and the
// 13-character "SLUS_047.29;1".
std::size_t record_bytes(const std::string& name) { return 33 + name.size() + (name.size() % 2 == 0 ? 1 : 0); }

// Sets just these fields and leaves the others, the date among them, as the buffer has them, so
// callers zero the area first. The length must fit the one byte at offset 0, which limits a name
// to 221 bytes.
void write_record(std::uint8_t* at, const Record& r) {
    const std::size_t length = record_bytes(r.name);
    at[0] = static_cast<std::uint8_t>(length);
    put32(at + 2, r.lba);
    put32(at + 10, r.bytes);
    at[25] = r.flags;
    at[28] = 1;  // volume sequence number
    at[32] = static_cast<std::uint8_t>(r.name.size());
    std::memcpy(at + 33, r.name.data(), r.name.size());
}

}  // namespace

Iso::Iso(std::size_t sectors) : image_(sectors * sector_bytes) {}

// Grows but does not shrink, so writing a low sector cannot cut off later ones. New sectors are
// zero-filled.
void Iso::resize(std::size_t sectors) {
    if (image_.size() < sectors * sector_bytes) image_.resize(sectors * sector_bytes);
}

// The pointer holds until the image next grows, since growth may move the buffer.
std::uint8_t* Iso::sector(std::size_t lba) {
    resize(lba + 1);
    return image_.data() + lba * sector_bytes;
}

void Iso::descriptor(std::uint32_t root_lba, std::uint32_t root_bytes, std::uint16_t block_bytes, std::uint8_t type) {
    std::uint8_t* pvd = sector(16);
    std::memset(pvd, 0, sector_bytes);
    pvd[0] = type;
    std::memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    pvd[128] = static_cast<std::uint8_t>(block_bytes);
    pvd[129] = static_cast<std::uint8_t>(block_bytes >> 8);
    // The root's own record sits inside the descriptor, and a reader reaches the rest of the tree
    // from it.
    write_record(pvd + 156, Record{std::string(1, '\0'), root_lba, root_bytes, 0x02});
    // Fetched after the last write through pvd, because this call may reallocate the image and
    // leave pvd dangling.
    std::uint8_t* terminator = sector(17);
    terminator[0] = 255;
    std::memcpy(terminator + 1, "CD001", 5);
}

// Makes two passes with the same packing rule, one to count sectors and one to write, since the
// "." record at the front must already hold the total size. Records keep the order given.
std::uint32_t Iso::directory(std::uint32_t lba, std::uint32_t parent_lba, const std::vector<Record>& records) {
    std::vector<Record> all;
    all.push_back(Record{std::string(1, '\0'), lba, 0, 0x02});
    all.push_back(Record{std::string(1, '\1'), parent_lba, 0, 0x02});
    all.insert(all.end(), records.begin(), records.end());
    std::size_t sectors = 1, used = 0;
    for (const Record& r : all) {
        // A record that does not fit starts the next sector. After the 68 bytes of "." and "..",
        // 43 records of 46 bytes reach 2046, so a 44th opens a second sector.
        if (used + record_bytes(r.name) > sector_bytes) ++sectors, used = 0;
        used += record_bytes(r.name);
    }
    const auto total = static_cast<std::uint32_t>(sectors * sector_bytes);
    all[0].bytes = total;
    // The root is its own parent, so its ".." record carries the same size as ".".
    if (parent_lba == lba) all[1].bytes = total;
    // The memset below clears the whole directory at once, while sector(lba) alone guarantees room
    // for just its first sector.
    resize(lba + sectors);
    std::memset(sector(lba), 0, sectors * sector_bytes);
    std::size_t s = 0;
    used = 0;
    for (const Record& r : all) {
        if (used + record_bytes(r.name) > sector_bytes) ++s, used = 0;
        write_record(sector(lba + s) + used, r);
        used += record_bytes(r.name);
    }
    return total;
}

// Rounds up to whole sectors: 3000 bytes at sector 25 take 25 and 26, so the next file can start
// at 27.
void Iso::content(std::uint32_t lba, std::string_view data) {
    resize(lba + (data.size() + sector_bytes - 1) / sector_bytes);
    std::memcpy(image_.data() + std::size_t{lba} * sector_bytes, data.data(), data.size());
}

Iso standard_disc(std::string_view system_cnf) {
    // Sector 20 holds the root, 21 the BIN folder, 24 SYSTEM.CNF, 25 and 26 the boot program, 27
    // and 28 the files in BIN. Tests that write a root of their own rely on these positions.
    Iso iso(30);
    iso.content(24, system_cnf);
    iso.content(25, std::string(3000, 'X'));
    iso.content(27, "field overlay");
    iso.content(28, std::string(2048, 'T'));
    const std::uint32_t bin = iso.directory(21, 20, {{"FIELD.BIN;1", 27, 13, 0}, {"TITLE.BIN;1", 28, 2048, 0}});
    const std::uint32_t root =
        iso.directory(20, 20,
                      {{"BIN", 21, bin, 0x02},
                       {"SLUS_047.29;1", 25, 3000, 0},
                       {"SYSTEM.CNF;1", 24, static_cast<std::uint32_t>(system_cnf.size()), 0}});
    iso.descriptor(20, root);
    return iso;
}

// Names and contents match standard_disc, so a file list taken from that volume also fits one
// mastered from this tree.
void write_standard_tree(const std::filesystem::path& tree) {
    std::filesystem::create_directories(tree / "BIN");
    write_text(tree / "SYSTEM.CNF", standard_system_cnf);
    write_text(tree / "SLUS_047.29", std::string(3000, 'X'));
    write_text(tree / "BIN" / "FIELD.BIN", "field overlay");
    write_text(tree / "BIN" / "TITLE.BIN", std::string(2048, 'T'));
}

Bytes to_raw(const Bytes& cooked, RawMode mode, const std::vector<std::size_t>& form2) {
    const std::size_t count = cooked.size() / sector_bytes;
    Bytes raw(count * raw_bytes, 0);
    for (std::size_t lba = 0; lba < count; ++lba) {
        std::uint8_t* s = raw.data() + lba * raw_bytes;
        // Each raw sector opens with a 12-byte sync pattern, then its address in minutes, seconds
        // and frames, 75 frames to the second, as binary-coded decimal. Sector 16 has address 166,
        // stored as 00 02 16 in hex.
        s[0] = 0x00;
        std::memset(s + 1, 0xFF, 10);
        s[11] = 0x00;
        const std::size_t address = lba + 150;  // two-second lead-in
        auto bcd = [](std::size_t v) { return static_cast<std::uint8_t>((v / 10) << 4 | (v % 10)); };
        s[12] = bcd(address / 75 / 60);
        s[13] = bcd(address / 75 % 60);
        s[14] = bcd(address % 75);
        const bool is_form2 = std::find(form2.begin(), form2.end(), lba) != form2.end();
        // A sector listed in form2 becomes Mode 2 even in a Mode 1 image. Mode 1 data starts at
        // byte 16; Mode 2 puts an 8-byte subheader there and data at 24. The bytes after the data
        // stay zero, checksums included.
        if (mode == RawMode::Mode1 && !is_form2) {
            s[15] = 1;
            std::memcpy(s + 16, cooked.data() + lba * sector_bytes, sector_bytes);
        } else {
            s[15] = 2;
            const std::uint8_t submode = is_form2 ? 0x20 : 0x08;
            s[18] = s[22] = submode;
            std::memcpy(s + 24, cooked.data() + lba * sector_bytes, sector_bytes);
        }
    }
    return raw;
}

void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_text(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

Bytes master_with(const std::string& tool, const std::filesystem::path& tree) {
    const std::string program = find_program(tool);
    if (program.empty()) return {};
    // Written beside the tree, not in it, so that an image does not become input for the next
    // tool.
    const std::filesystem::path out = tree.parent_path() / (tool + ".iso");
    // ISO level 1 names as a PlayStation disc carries them: upper case, 8.3, ";1" versions.
    std::vector<std::string> args;
    // xorriso has a command language of its own; this prefix makes it take the mkisofs options
    // below.
    if (tool == "xorriso") args = {"-as", "mkisofs"};
    args.insert(args.end(), {"-quiet", "-V", "SOV", "-o", out.string(), tree.string()});
    const ProcessResult result = run_process(program, args);
    if (result.exit_code != 0) return {};
    return read_file(out);
}

std::string sha1_of(const Bytes& bytes) {
    sov::launcher::Sha1 hash;
    hash.update(bytes.data(), bytes.size());
    return hash.hex_digest();
}

sov::launcher::Json us_release(const std::string& raw_sha1, const std::string& runtime) {
    sov::launcher::Json us;
    us["id"] = "us";
    us["region"] = "NTSC-U";
    us["display_name"] = "NTSC-U edition";
    us["executable"] = "SLUS_047.29";
    us["manifest"] = "us-files.json";
    us["runtime"] = runtime;
    us["card_prefix"] = "BASLUS-04729";
    us["raw"]["sha1"] = raw_sha1;
    us["raw"]["bytes"] = 0;
    us["raw"]["layout"] = "single-track-raw-2352";
    return us;
}

// Lists each file by path, size and SHA-256. The parent hash is stored as given, not computed from
// the image, so a list read from a cooked copy can be tied to the raw image's hash.
sov::launcher::FileManifest manifest_of(const std::filesystem::path& image_path, const std::string& release,
                                        const std::string& parent_sha1) {
    using namespace sov::launcher;
    DiscImage image;
    EXPECT_EQ(image.open(image_path), DiscImage::Status::Ok);
    Iso9660Reader reader;
    EXPECT_TRUE(reader.read(image)) << reader.error();
    FileManifest manifest;
    manifest.release_id = release;
    manifest.parent_raw_sha1 = parent_sha1;
    for (const auto& file : reader.files()) {
        std::string content;
        EXPECT_TRUE(Iso9660Reader::read_file(image, file, content));
        Sha256 hash;
        hash.update(content.data(), content.size());
        manifest.entries.push_back({file.path, file.bytes, hash.hex_digest()});
    }
    manifest.sort_entries();
    return manifest;
}

}  // namespace disc_fixture
