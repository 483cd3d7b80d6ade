/*
 * Checks how Iso9660Reader lists, refuses and reads volumes, using sector images assembled by the
 * fixture code. A test fills an Iso with directories and a descriptor, or takes a ready-made disc,
 * and hands its bytes to Opened, which writes them to a temporary file, opens that as a DiscImage
 * and runs read. The assertions then look at the outcome, the file list, the error text or the
 * content read back. Folders are built before the folder that lists them, because the parent's
 * record needs the child's byte size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "disc/iso9660_reader.h"
#include "launcher/common/temp_folder.h"
#include "launcher/disc/disc_fixture.h"

namespace {

using sov::launcher::DiscImage;
using sov::launcher::Iso9660Reader;
namespace fx = disc_fixture;

// One expected or actual list entry. Equality lets whole vectors be compared at once, and the
// stream operator makes a mismatch print as path:bytes.
struct Listed {
    std::string path;
    std::uint32_t bytes;
    bool operator==(const Listed&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Listed& l) { return out << l.path << ":" << l.bytes; }
};

// Drops the sector numbers, which differ between mastering tools, and keeps the reader's order, so
// comparisons cover ordering as well.
std::vector<Listed> listed(const Iso9660Reader& reader) {
    std::vector<Listed> out;
    for (const auto& f : reader.files()) out.push_back({f.path, f.bytes});
    return out;
}

// Opens bytes written to a fresh file; the image must open.
struct Opened {
    // Declared before the image so that it is destroyed after it: the folder outlives the object
    // that reads from it.
    TempFolder temp;
    DiscImage image;
    Iso9660Reader reader;
    bool ok = false;
    explicit Opened(const fx::Bytes& bytes) {
        const auto path = temp / "disc.img";
        fx::write_file(path, bytes);
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(image.open(path), DiscImage::Status::Ok) << image.error();
        // Kept instead of asserted, since many tests expect read to fail and then examine the
        // error.
        ok = reader.read(image);
    }
};

// A volume whose root holds `records`; data sectors from 40 on are free for content.
fx::Iso root_with(const std::vector<fx::Record>& records, std::size_t sectors = 48) {
    // The root directory goes to sector 20 and names itself as its parent. directory returns the
    // byte size that the descriptor has to record.
    fx::Iso iso(sectors);
    const std::uint32_t root = iso.directory(20, 20, records);
    iso.descriptor(20, root);
    return iso;
}

// Sorted by path. Tests index into this order: 0 is FIELD.BIN, 2 the executable and 3 SYSTEM.CNF.
const std::vector<Listed> standard_listing = {
    {"BIN/FIELD.BIN", 13}, {"BIN/TITLE.BIN", 2048}, {"SLUS_047.29", 3000}, {"SYSTEM.CNF", 38}};

TEST(Iso9660ReaderTest, ListsTheStandardDiscInEveryLayout) {
    const fx::Bytes cooked = fx::standard_disc().bytes();
    for (const fx::Bytes& bytes : {cooked, fx::to_raw(cooked, fx::RawMode::Mode1),
                                   fx::to_raw(cooked, fx::RawMode::Mode2Form1)}) {
        Opened disc(bytes);
        ASSERT_TRUE(disc.ok) << disc.reader.error();
        EXPECT_EQ(listed(disc.reader), standard_listing);
        // Sector numbers count sectors, not bytes, so they must be the same for 2048-byte and raw
        // images.
        EXPECT_EQ(disc.reader.files()[0].lba, 27u);
        EXPECT_EQ(disc.reader.boot_executable(disc.image), "SLUS_047.29");
        std::string content;
        ASSERT_TRUE(Iso9660Reader::read_file(disc.image, disc.reader.files()[2], content));
        // 3000 bytes cover one full sector and 952 bytes of the next, so this fails if the read
        // stops early or returns the padding.
        EXPECT_EQ(content, std::string(3000, 'X'));
        // The same string is passed again: the 13 new bytes have to replace the 3000 old ones
        // rather than follow them.
        ASSERT_TRUE(Iso9660Reader::read_file(disc.image, disc.reader.files()[0], content));
        EXPECT_EQ(content, "field overlay");
    }
}

TEST(Iso9660ReaderTest, ReadsWhatTheMasteringToolsWrite) {
    const TempFolder temp;
    const auto tree = temp / "tree";
    fx::write_standard_tree(tree);
    for (const char* tool : {"genisoimage", "xorriso"}) {
        const fx::Bytes cooked = fx::master_with(tool, tree);
        // A tool that is not installed fails the test instead of skipping it.
        ASSERT_FALSE(cooked.empty()) << tool << " did not run";
        for (const fx::Bytes& bytes : {cooked, fx::to_raw(cooked, fx::RawMode::Mode2Form1)}) {
            Opened disc(bytes);
            ASSERT_TRUE(disc.ok) << tool << ": " << disc.reader.error();
            EXPECT_EQ(listed(disc.reader), standard_listing) << tool;
            EXPECT_EQ(disc.reader.boot_executable(disc.image), "SLUS_047.29") << tool;
            // The tools record the whole image, in 2048-byte blocks, as the volume's size.
            EXPECT_EQ(disc.reader.volume_sectors(), cooked.size() / 2048) << tool;
            for (const auto& file : disc.reader.files()) {
                std::string content;
                ASSERT_TRUE(Iso9660Reader::read_file(disc.image, file, content)) << tool << file.path;
                // Listed paths use '/' and carry no version suffix, so they can be joined to the
                // source tree directly.
                const fx::Bytes expected = fx::read_file(tree / file.path);
                EXPECT_EQ(content, std::string(expected.begin(), expected.end())) << tool << file.path;
            }
        }
    }
}

TEST(Iso9660ReaderTest, CleansNamesAndRefusesUnsafeOnes) {
    struct Case {
        // A std::string, because one case holds a NUL byte that a plain C string would cut off.
        std::string name;
        const char* listed;  // nullptr: refused as unsafe
    };
    // The version after ';' goes, and so does one trailing dot: README. becomes README, but TWO..
    // keeps a dot. Names made of dots alone, separators, colons and control characters are
    // refused, while UTF-8 bytes pass unchanged.
    const Case cases[] = {
        {"SLUS_047.29;1", "SLUS_047.29"},
        {"README.;1", "README"},
        {"NOEXT", "NOEXT"},
        {"TWO..;1", "TWO."},
        {"\xc3\x9c" "BER.TXT;1", "\xc3\x9c" "BER.TXT"},
        {";1", nullptr},
        {".;1", nullptr},
        {"..", nullptr},
        {"...", nullptr},
        {"A/B;1", nullptr},
        {"..\\EVIL;1", nullptr},
        {"C:X;1", nullptr},
        {std::string("TAB\tX;1"), nullptr},
        {std::string("NUL\0X", 5), nullptr},
    };
    for (const Case& c : cases) {
        Opened disc(root_with({{c.name, 40, 5, 0}}).bytes());
        if (c.listed) {
            ASSERT_TRUE(disc.ok) << c.name << ": " << disc.reader.error();
            ASSERT_EQ(disc.reader.files().size(), 1u);
            EXPECT_EQ(disc.reader.files()[0].path, c.listed);
        } else {
            EXPECT_FALSE(disc.ok) << c.name;
            // The root's path is empty, which leaves two spaces in the message.
            EXPECT_EQ(disc.reader.error(), "directory  contains an unsafe file name") << c.name;
        }
    }
}

TEST(Iso9660ReaderTest, RefusesNamesThatCollideIgnoringCase) {
    {
        // On a file system that ignores case the second file would overwrite the first. The
        // message names the later spelling.
        Opened disc(root_with({{"A;1", 40, 1, 0}, {"a;1", 41, 1, 0}}).bytes());
        EXPECT_FALSE(disc.ok);
        EXPECT_EQ(disc.reader.error(), "the disc lists a more than once");
    }
    {  // the same name in two folders is fine
        fx::Iso iso(48);
        const auto one = iso.directory(21, 20, {{"A;1", 40, 1, 0}});
        const auto two = iso.directory(22, 20, {{"a;1", 41, 1, 0}});
        // Flag value 2 marks a record as a directory; one and two are the byte sizes returned when
        // the folders were built.
        iso.descriptor(20, iso.directory(20, 20, {{"ONE", 21, one, 2}, {"TWO", 22, two, 2}}));
        Opened disc(iso.bytes());
        EXPECT_TRUE(disc.ok) << disc.reader.error();
    }
    {  // a file and a folder of one name would land on one path
        fx::Iso iso(48);
        const auto sub = iso.directory(21, 20, {{"X;1", 40, 1, 0}});
        iso.descriptor(20, iso.directory(20, 20, {{"DATA", 21, sub, 2}, {"data;1", 41, 1, 0}}));
        Opened disc(iso.bytes());
        EXPECT_FALSE(disc.ok);
        EXPECT_EQ(disc.reader.error(), "the disc lists data more than once");
    }
}

TEST(Iso9660ReaderTest, RefusesLoopsAndOverlappingFolders) {
    {  // a subfolder whose extent is its parent's
        fx::Iso iso(48);
        // UP points at sector 20, the root's own extent, so following it without a check would
        // never end.
        const auto sub = iso.directory(21, 20, {{"UP", 20, 2048, 2}});
        iso.descriptor(20, iso.directory(20, 20, {{"SUB", 21, sub, 2}}));
        Opened disc(iso.bytes());
        EXPECT_FALSE(disc.ok);
        EXPECT_EQ(disc.reader.error(), "directory SUB/UP/ loops back to an earlier directory");
    }
    {  // two folders sharing one extent
        fx::Iso iso(48);
        const auto sub = iso.directory(21, 20, {});
        // No cycle here, but a shared start sector is reported with the same message as a loop.
        iso.descriptor(20, iso.directory(20, 20, {{"ONE", 21, sub, 2}, {"TWO", 21, sub, 2}}));
        Opened disc(iso.bytes());
        EXPECT_FALSE(disc.ok);
        EXPECT_EQ(disc.reader.error(), "directory TWO/ loops back to an earlier directory");
    }
    {  // a folder starting inside another folder's extent
        fx::Iso iso(48);
        const auto sub = iso.directory(21, 20, {});
        iso.directory(22, 20, {});
        // BIG covers sectors 21 and 22, and SMALL starts at 22. The start sectors differ, so
        // comparing them alone would miss this. BIG comes first, which makes SMALL the one
        // reported.
        iso.descriptor(20, iso.directory(20, 20, {{"BIG", 21, 2 * 2048, 2}, {"SMALL", 22, sub, 2}}));
        Opened disc(iso.bytes());
        EXPECT_FALSE(disc.ok);
        EXPECT_EQ(disc.reader.error(), "directory SMALL/ overlaps an earlier directory");
    }
}

TEST(Iso9660ReaderTest, FileExtentsStayInsideTheImage) {
    const std::uint32_t sectors = 48;
    {
        // Both limits are allowed: LAST fills sector 47, the last one, and EMPTY starts at 48 but
        // needs no sector.
        Opened disc(root_with({{"LAST;1", sectors - 1, 2048, 0}, {"EMPTY;1", sectors, 0, 0}}, sectors).bytes());
        EXPECT_TRUE(disc.ok) << disc.reader.error();
    }
    // One byte too many in the last sector, one byte starting just past it, and the largest values
    // that both fields can hold.
    for (const fx::Record& bad : {fx::Record{"PAST;1", sectors - 1, 2049, 0}, fx::Record{"PAST;1", sectors, 1, 0},
                                  fx::Record{"PAST;1", 0xFFFFFFFFu, 0xFFFFFFFFu, 0}}) {
        Opened disc(root_with({bad}, sectors).bytes());
        EXPECT_FALSE(disc.ok);
        EXPECT_EQ(disc.reader.error(), "PAST extends past the end of the image");
    }
    {  // a folder reaching past the end
        // Starts in the last sector and claims two, so it would end at sector 49 of 48.
        fx::Iso iso = root_with({{"SUB", sectors - 1, 2 * 2048, 2}}, sectors);
        Opened disc(iso.bytes());
        EXPECT_EQ(disc.reader.error(), "directory SUB/ extends past the end of the image");
    }
}

TEST(Iso9660ReaderTest, BoundsFileCountAndDepth) {
    // 20000 files are accepted and one more is refused.
    for (std::size_t count : {std::size_t{20000}, std::size_t{20001}}) {
        std::vector<fx::Record> records;
        // Six-digit numbers keep the names unique and equally long. At 33 + 7 = 40 bytes a record,
        // 51 fit in a sector, so the root takes about 393 sectors. That is below the directory
        // size refused elsewhere, leaving the count as the reason for refusal. The files are empty
        // and need no data sectors.
        for (std::size_t i = 0; i < count; ++i) records.push_back({"F" + std::to_string(100000 + i), 30, 0, 0});
        Opened disc(root_with(records, 30).bytes());
        EXPECT_EQ(disc.ok, count == 20000) << count;
        if (count == 20001) {
            EXPECT_EQ(disc.reader.error(), "the disc lists too many files");
        }
    }
    for (int levels : {16, 17}) {
        fx::Iso iso(60);
        // Built from the deepest folder upwards. Level n lies at sector 21 + n, so with 16 levels
        // the deepest is at 36 and its parent at 35.
        std::uint32_t child_bytes = iso.directory(21 + levels - 1, 21 + levels - 2, {{"DEEP;1", 59, 1, 0}});
        for (int level = levels - 2; level >= 0; --level)
            child_bytes = iso.directory(21 + level, level == 0 ? 20 : 21 + level - 1,
                                        {{"D", static_cast<std::uint32_t>(21 + level + 1), child_bytes, 2}});
        iso.descriptor(20, iso.directory(20, 20, {{"D", 21, child_bytes, 2}}));
        Opened disc(iso.bytes());
        EXPECT_EQ(disc.ok, levels == 16) << levels << " " << disc.reader.error();
        if (levels == 16) {
            ASSERT_EQ(disc.reader.files().size(), 1u);
            // Sixteen times "D/" plus "DEEP" makes 36 characters.
            EXPECT_EQ(disc.reader.files()[0].path.size(), 16 * 2 + 4u);
        } else {
            EXPECT_EQ(disc.reader.error(), "directory D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/ has an invalid size or depth");
        }
    }
}

TEST(Iso9660ReaderTest, RefusesMalformedStructures) {
    struct Case {
        const char* what;
        fx::Iso iso;
        const char* error;
    };
    std::vector<Case> cases;
    // 0x04 is the associated-file flag and 0x80 says that more extents follow.
    cases.push_back({"associated", root_with({{"A;1", 40, 1, 0x04}}), "directory  uses associated or multi-extent files, which are not supported"});
    cases.push_back({"multi-extent", root_with({{"A;1", 40, 1, 0x80}}), "directory  uses associated or multi-extent files, which are not supported"});
    {
        fx::Iso iso = root_with({{"A;1", 40, 1, 0}});
        // The root starts with two 34-byte records, for itself and its parent, so the first named
        // file's record is at 68.
        iso.sector(20)[68] = 33;  // third record's length below the minimum
        cases.push_back({"short record", iso, "directory  has a malformed record"});
    }
    {
        // Padded records, the last of which runs past the end of its sector.
        fx::Iso iso = root_with({});
        // Record k starts at 68 + 255k. The eighth starts at 1853 and would end at 2108, past the
        // sector's 2048 bytes, so memset is limited to the 195 bytes left.
        for (std::size_t k = 0; k < 8; ++k) {
            std::uint8_t* record = iso.sector(20) + 68 + k * 255;
            std::memset(record, 0, std::min<std::size_t>(255, 2048 - 68 - k * 255));
            record[0] = 255;
            record[2] = 40;
            record[10] = 1;
            // The first seven records need valid, distinct names, or the reader would refuse one
            // of them before it reached the straddling record.
            if (k < 7) {
                record[32] = 3;
                std::memcpy(record + 33, std::string("F" + std::to_string(k) + ";").data(), 3);
            }
        }
        cases.push_back({"straddling record", iso, "directory  has a malformed record"});
    }
    {
        fx::Iso iso = root_with({{"A;1", 40, 1, 0}});
        // Byte 32 of a record is its name length; a record for the three-byte name A;1 is 36 bytes
        // long.
        iso.sector(20)[68 + 32] = 200;  // name longer than its record
        cases.push_back({"long name", iso, "directory  has a malformed name"});
    }
    {
        fx::Iso iso = root_with({});
        // push_back copies the image, so one Iso can be changed again for the next case without
        // touching those already stored.
        iso.descriptor(20, 0);
        cases.push_back({"empty root", iso, "directory  has an invalid size or depth"});
        // One byte more than 1 MiB.
        iso.descriptor(20, 1048577);
        cases.push_back({"huge root", iso, "directory  has an invalid size or depth"});
        iso.descriptor(20, 2048, 512);
        cases.push_back({"block size", iso,
                         "the primary volume descriptor is missing or uses an unsupported block size"});
        // The block size returns to 2048 here, so the type is the sole reason for this refusal.
        iso.descriptor(20, 2048, 2048, 2);
        cases.push_back({"type", iso, "the primary volume descriptor is missing or uses an unsupported block size"});
    }
    for (const Case& c : cases) {
        fx::Iso iso = c.iso;
        Opened disc(iso.bytes());
        EXPECT_FALSE(disc.ok) << c.what;
        EXPECT_EQ(disc.reader.error(), c.error) << c.what;
    }
}

// The volume space size is written twice, little-endian at byte 80 and big-endian at byte 84.
TEST(Iso9660ReaderTest, VolumeSizeIsTakenWhenBothByteOrdersAgree) {
    struct Case {
        std::array<std::uint8_t, 8> field;
        std::uint32_t sectors;
    };
    // 0x0130 is 304. Copies that disagree give 0 but do not fail the read, and 304 is accepted
    // although the image has 48 sectors: the field is reported, not enforced.
    const Case cases[] = {
        {{0x30, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x30}, 304},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0},
        {{0x30, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x31}, 0},  // the copies differ
        {{0x30, 0x01, 0x00, 0x00, 0x30, 0x01, 0x00, 0x00}, 0},  // both little-endian
    };
    for (const Case& c : cases) {
        fx::Iso iso = root_with({{"A;1", 40, 1, 0}});
        std::memcpy(iso.sector(16) + 80, c.field.data(), c.field.size());
        Opened disc(iso.bytes());
        EXPECT_TRUE(disc.ok) << disc.reader.error();
        EXPECT_EQ(disc.reader.volume_sectors(), c.sectors) << c.sectors;
    }
    // A descriptor that is refused (here for its 512-byte blocks) gives no size.
    fx::Iso iso = root_with({});
    std::memcpy(iso.sector(16) + 80, cases[0].field.data(), 8);
    // Bytes 128 and 129 now read 0x0200, which is 512. The valid size copied in above must still
    // not be reported.
    iso.sector(16)[129] = 0x02;
    Opened refused(iso.bytes());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reader.volume_sectors(), 0u);
}

TEST(Iso9660ReaderTest, BootExecutableFromSystemCnf) {
    struct Case {
        std::string text;
        const char* boot;
    };
    // Spaces and line breaks around '=' are optional, leading slashes and the version are dropped,
    // and inner backslashes stay. BOOT and cdrom: must match in case, while the file name comes
    // back in upper case. The BOOT text is 27 bytes long, so the last two cases make files of 4096
    // and 4097 bytes, and the longer one is not used.
    const Case cases[] = {
        {"BOOT = cdrom:\\SLUS_047.29;1\r\nTCB = 4\r\n", "SLUS_047.29"},
        {"BOOT=cdrom:\\SLUS_047.29;1\n", "SLUS_047.29"},
        {"BOOT = cdrom:\\\\SLUS_047.29;1\n", "SLUS_047.29"},
        {"BOOT = cdrom:SLUS_047.29;1\n", "SLUS_047.29"},
        {"BOOT = cdrom:/slus_047.29", "SLUS_047.29"},
        {"BOOT =\ncdrom:\\SLUS_047.29 ;1", "SLUS_047.29"},
        {"BOOT = cdrom:\\EXE\\SLUS_047.29;1", "EXE\\SLUS_047.29"},
        {"boot = cdrom:\\SLUS_047.29;1\n", ""},
        {"BOOT = CDROM:\\SLUS_047.29;1\n", ""},
        {"TCB = 4\n", ""},
        {"BOOT = cdrom:\\SLUS_047.29;1" + std::string(4096 - 27, ' '), "SLUS_047.29"},
        {"BOOT = cdrom:\\SLUS_047.29;1" + std::string(4097 - 27, ' '), ""},
    };
    for (const Case& c : cases) {
        Opened disc(fx::standard_disc(c.text).bytes());
        ASSERT_TRUE(disc.ok) << disc.reader.error();
        EXPECT_EQ(disc.reader.boot_executable(disc.image), c.boot) << c.text;
    }
    {  // only SYSTEM.CNF in the root, spelled in upper case
        // The file is listed and its content is valid, so the lower-case name alone makes the
        // result empty.
        fx::Iso iso = root_with({{"system.cnf;1", 40, 27, 0}});
        iso.content(40, "BOOT = cdrom:\\SLUS_047.29;1");
        Opened disc(iso.bytes());
        ASSERT_TRUE(disc.ok);
        EXPECT_EQ(disc.reader.boot_executable(disc.image), "");
    }
    {  // a Form 2 sector is not file data
        // Sector 24 holds SYSTEM.CNF. Listing still succeeds because the directories are
        // elsewhere; the failure appears when the content is read, and boot_executable turns it
        // into an empty string.
        const fx::Bytes raw = fx::to_raw(fx::standard_disc().bytes(), fx::RawMode::Mode2Form1, {24});
        Opened disc(raw);
        ASSERT_TRUE(disc.ok);
        EXPECT_EQ(disc.reader.boot_executable(disc.image), "");
        std::string content;
        EXPECT_FALSE(Iso9660Reader::read_file(disc.image, disc.reader.files()[3], content));
    }
}

}  // namespace
