// The card folders as the game's card code sees them: checks, listings, files, sectors, events.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "card/card_host.h"
#include "card/card_test_support.h"
#include "core/boundary.h"

namespace {
// 8192 bytes, which is 64 sectors of 128 bytes. Head numbers and sector numbers below count in
// those sectors.
constexpr int kBlock = SOV_CARD_BLOCK_SIZE;

// One enabled software and one hardware record per cause the card layer signals.
struct EventProbe {
    // Event handles, in the order of kSoftSpecs for software, and end of I/O then error for
    // hardware.
    int software[3], hardware[2];
    static constexpr std::uint32_t kSoftSpecs[3] = {SOV_CARD_SPEC_IO_END, SOV_CARD_SPEC_TIMEOUT, SOV_CARD_SPEC_ERROR};
    // A probe takes five of the eight event records and does not close them, so a test has room
    // for only one. Tests create it after their CardRoot.
    EventProbe() {
        for (int i = 0; i < 3; ++i) {
            software[i] = sov_native_card_open_event(SOV_CARD_EVENT_SOFTWARE, kSoftSpecs[i], 0x2000, nullptr);
            sov_native_card_enable_event(software[i]);
        }
        hardware[0] = sov_native_card_open_event(SOV_CARD_EVENT_HARDWARE, SOV_CARD_SPEC_IO_END, 0x2000, nullptr);
        hardware[1] = sov_native_card_open_event(SOV_CARD_EVENT_HARDWARE, SOV_CARD_SPEC_ERROR, 0x2000, nullptr);
        sov_native_card_enable_event(hardware[0]);
        sov_native_card_enable_event(hardware[1]);
    }
    // The spec delivered to the software group (0 when none), consuming it.
    std::uint32_t soft() {
        // There is no early exit: testing a record consumes its event, so all three are tested and
        // nothing is left over for the next check. If several are pending, the last in kSoftSpecs
        // wins, which is the error.
        std::uint32_t got = 0;
        for (int i = 0; i < 3; ++i)
            if (sov_native_card_test_event(software[i])) got = kSoftSpecs[i];
        return got;
    }
    // The same for the hardware group, where an error wins over an end of I/O. Software events
    // stay pending, so a test can check that a call signalled one group and not the other.
    std::uint32_t hard() {
        std::uint32_t got = 0;
        if (sov_native_card_test_event(hardware[0])) got = SOV_CARD_SPEC_IO_END;
        if (sov_native_card_test_event(hardware[1])) got = SOV_CARD_SPEC_ERROR;
        return got;
    }
};

// Walks a listing to its end. The entry e also carries the search position from first to next, so
// it must stay the same object for the whole loop.
std::vector<std::string> list_slot(const char* pattern, std::vector<int>* heads = nullptr) {
    std::vector<std::string> names;
    SovNativeCardEntry e;
    for (SovNativeCardEntry* p = sov_native_card_first(pattern, &e); p; p = sov_native_card_next(&e)) {
        // The length is bounded by the field size, so a name that fills the whole field needs no
        // terminator.
        names.emplace_back(e.name, strnlen(e.name, sizeof e.name));
        EXPECT_EQ(e.attr, 0x51);
        if (heads) heads->push_back(e.head);
    }
    return names;
}

// The bytes go up by 7 and wrap at 256: seed 1 gives 1, 8, 15 and so on, and index 37 gives 260 -
// 256 = 4. Two seeds differ at every index, so swapped or shifted data shows up.
std::vector<std::uint8_t> pattern_bytes(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> v(size);
    for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>(seed + i * 7);
    return v;
}
}  // namespace

TEST(CardCheck, MissingSlotIsNoCardEmptySlotIsReady) {
    CardRoot root;
    EventProbe ev;
    // The high digit of the number picks the slot: 0x00 is slot 0 and 0x10 is slot 1. Slot 1 has
    // no folder here, which is answered with a timeout and not an error.
    sov_native_card_info(0x10);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_TIMEOUT);
    sov_native_card_load(0x00);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_IO_END);
    // A clear answers in the hardware group only; the soft() check after it proves that the
    // software group got nothing.
    sov_native_card_clear(0x00);
    EXPECT_EQ(ev.hard(), SOV_CARD_SPEC_IO_END);
    EXPECT_EQ(ev.soft(), 0u);
    // 0x20 names a slot that cannot exist, which is an error and not a missing card.
    sov_native_card_info(0x20);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_ERROR);
    // Listing an empty card finds nothing but is no failure, so no event is signalled.
    EXPECT_TRUE(list_slot("bu00:*").empty());
    EXPECT_EQ(ev.soft(), 0u);
    // A format request is turned down even for a ready card: it returns 0 and signals an error.
    EXPECT_EQ(sov_native_card_format(0), 0);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_ERROR);
}

// Only a missing slot folder means no card; a slot path that is something else is a broken card,
// whatever error number an earlier call left behind.
TEST(CardCheck, ASlotThatIsNotAFolderIsAnErrorNotAMissingCard) {
    CardRoot root;
    EventProbe ev;
    // A plain file now sits where the folder of slot 1 would be.
    std::ofstream(root.slot(1)).put('x');
    // ENOENT is planted because it is the value that means a missing folder. Code that read errno
    // without a failing call of its own would report a timeout here.
    errno = ENOENT;
    sov_native_card_info(0x10);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_ERROR);
    EXPECT_EQ(errno, ENOTDIR);
    errno = ENOENT;
    sov_native_card_clear(0x10);
    EXPECT_EQ(ev.hard(), SOV_CARD_SPEC_ERROR);
    // A slot that cannot be looked at (a link that leads to itself) is an error too.
    std::filesystem::remove(root.slot(1));
    // The link points to itself, so resolving it fails with an error other than not found.
    std::filesystem::create_symlink(root.slot(1), root.slot(1));
    sov_native_card_load(0x10);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_ERROR);
    std::filesystem::remove(root.slot(1));
    // With the link gone the slot is a missing card again: its state is looked up on each check
    // and not remembered.
    sov_native_card_info(0x10);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_TIMEOUT);
}

TEST(CardListing, SortedByNameWithHeadsFromSector64) {
    CardRoot root;
    // The files are put in the order B, A, C, so a listing in creation order would fail.
    root.put(0, "B", kBlock);
    root.put(0, "A", 2 * kBlock);
    root.put(0, "C", kBlock);
    // Five bytes would break the size rule, but a name with a leading dot is left out before the
    // rules apply.
    root.put(0, ".hidden-temp", 5);
    std::vector<int> heads;
    EXPECT_EQ(list_slot("bu00:*", &heads), (std::vector<std::string>{"A", "B", "C"}));
    // A file's head is 64 plus 64 for every block before it in name order: A at 64 fills two
    // blocks, so B starts at 192 and C at 256.
    EXPECT_EQ(heads, (std::vector<int>{64, 192, 256}));

    SovNativeCardEntry e;
    // A search for one name still counts the files sorted before it, so B keeps head 192 and does
    // not become 64.
    ASSERT_NE(sov_native_card_first("bu00:B", &e), nullptr);
    EXPECT_EQ(e.head, 192);
    EXPECT_EQ(e.size, kBlock);
    EXPECT_EQ(sov_native_card_next(&e), nullptr);
    EXPECT_EQ(sov_native_card_first("bu00:Z", &e), nullptr);
}

TEST(CardListing, AnyFileBreakingTheCardRulesMakesTheSlotUnreadable) {
    // Each case breaks one limit: whole blocks, at least one block, at most 20 characters in a
    // name, at most 15 blocks on a card.
    struct Case {
        const char* what;
        std::string name;
        std::size_t size;
        int copies;
    } cases[] = {
        {"8,191 bytes", "SHORT", kBlock - 1, 1},
        {"empty file", "EMPTY", 0, 1},
        {"21-character name", std::string(21, 'N'), kBlock, 1},
        {"16 blocks in one file", "BIG", 16 * kBlock, 1},
        {"16 blocks in all", "F", 2 * kBlock, 8},
    };
    for (const Case& c : cases) {
        CardRoot root;
        root.put(0, "GOOD", kBlock);
        // Several copies get a number after the name. F0 to F7 take 16 blocks, each file legal by
        // itself, and with GOOD the card holds 17.
        for (int i = 0; i < c.copies; ++i) root.put(0, c.name + (c.copies > 1 ? std::to_string(i) : ""), c.size);
        EventProbe ev;
        SovNativeCardEntry e;
        EXPECT_EQ(sov_native_card_first("bu00:*", &e), nullptr) << c.what;
        EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_ERROR) << c.what;
        // Creating a file needs the count of free blocks, which an unreadable slot cannot give.
        EXPECT_EQ(sov_native_card_open("bu00:NEW", (1 << 16) | 0x200), -1) << c.what;
        std::uint8_t sector[128];
        // Sector numbers come from the heads of the listing, so without a listing sector 64
        // belongs to no file, although GOOD itself is intact.
        EXPECT_EQ(sov_native_card_read_sector(0, 64, sector), 0) << c.what;
        // Files can still be opened by name.
        int h = sov_native_card_open("bu00:GOOD", 1);
        EXPECT_GT(h, 0) << c.what;
        sov_native_card_close(h);
    }
    CardRoot root;
    // A folder inside the slot breaks the rules just as a bad file does.
    std::filesystem::create_directory(root.slot(0) / "SUBDIR");
    SovNativeCardEntry e;
    EXPECT_EQ(sov_native_card_first("bu00:*", &e), nullptr);
}

TEST(CardListing, OtherEditionSavesAreHiddenButTheirBlocksCount) {
    CardRoot root;
#if SOV_JP
    const char* other = "BASLUS-04729TEST";
    const char* own = "BISLPS-03958TEST";
    const unsigned char other_title[8] = {0x82, 0x75, 0x82, 0x64, 0x82, 0x78, 0x82, 0x6B};
#else
    const char* other = "BISLPS-03958TEST";
    const char* own = "BASLUS-04729TEST";
    const unsigned char other_title[8] = {0x90, 0xAF, 0x89, 0xCC, 0x95, 0xA8, 0x8C, 0xEA};
#endif
    // 13 blocks here and one more from the file written below make 14 used blocks, none of which
    // is listed.
    root.put(0, other, 13 * kBlock);
    root.put(1, other, kBlock);
    // A save of this edition's name whose header carries the other edition's title.
    std::vector<std::uint8_t> header(kBlock, 0);
    // The two letters mark a save header, and the title follows at offset 4. With the header
    // present, the title decides the edition even though the name is this edition's own.
    header[0] = 'S';
    header[1] = 'C';
    std::memcpy(header.data() + 4, other_title, 8);
    {
        std::filesystem::create_directories(root.slot(0));
        // Written by hand, since put() fills a file with one repeated byte and cannot make a
        // header.
        FILE* f = std::fopen((root.slot(0) / (std::string(own) + "X")).c_str(), "wb");
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
    }
    // This file is filled with the letter S, so its second byte is not C and it has no header. It
    // is listed by its name alone.
    root.put(1, own, kBlock, 'S');
    EXPECT_TRUE(list_slot("bu00:*").empty());
    EXPECT_EQ(list_slot("bu10:*"), std::vector<std::string>{own});
    // Hidden blocks still count: 14 + 2 = 16 is over the limit of 15, while 14 + 1 = 15 just fits.
    EXPECT_EQ(sov_native_card_open("bu00:NEW", (2 << 16) | 0x200), -1);
    int h = sov_native_card_open("bu00:NEW", (1 << 16) | 0x200);
    EXPECT_GT(h, 0);
    sov_native_card_close(h);
}

TEST(CardFiles, CreateSizesTheFileAndNeverReplaces) {
    CardRoot root;
    // The flags hold the block count above bit 16 and the create flag 0x200 below it: 3 blocks *
    // 8192 = 24576 bytes, all there as soon as the file is made.
    int h = sov_native_card_open("bu00:SAVE", (3 << 16) | 0x200);
    ASSERT_GT(h, 0);
    EXPECT_EQ(std::filesystem::file_size(root.slot(0) / "SAVE"), 24576u);
    EXPECT_EQ(sov_native_card_close(h), 0);
    EXPECT_EQ(sov_native_card_close(h), -1);
    // Asking for one block must not shrink the existing file of three, which the size check after
    // it confirms.
    EXPECT_EQ(sov_native_card_open("bu00:SAVE", (1 << 16) | 0x200), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(std::filesystem::file_size(root.slot(0) / "SAVE"), 24576u);
    // Block counts of 0, 16 and 256. The last has a zero low byte, so a count cut to 8 bits would
    // hide its real size.
    for (std::int32_t flags : {0x200, 0x100200, 0x1000200})
        EXPECT_EQ(sov_native_card_open("bu00:OTHER", flags), -1) << std::hex << flags;
    EXPECT_EQ(sov_native_card_open("bu00:MISSING", 3), -1);
    // Eight handles at most.
    std::vector<int> handles;
    // handles[7] is 8, so numbering began at 1 again: the handle closed above was free for reuse.
    // The ninth open is refused.
    for (int i = 0; i < 9; ++i) handles.push_back(sov_native_card_open("bu00:SAVE", 1));
    EXPECT_EQ(handles[7], 8);
    EXPECT_EQ(handles[8], -1);
}

TEST(CardFiles, PathsFromTheGameStayInsideTheSlotFolder) {
    CardRoot root;
    root.put(0, "OK", kBlock);
    // This folder lies beside the slot folders, so the first bad path would land in it if the dots
    // were followed.
    std::filesystem::create_directories(root.path() / "outside");
    // Covers dot names, both separators, an empty name, a slot that does not exist, a wrong second
    // digit, a missing colon, wildcards, a control byte, capitals in the device name, and 21
    // characters.
    const char* bad[] = {"bu00:../outside/X", "bu00:..",        "bu00:.hidden", "bu00:a/b",  "bu00:a\\b",
                         "bu00:",             "bu20:OK",        "bu01:OK",      "bu00OK",    "bu00:a*",
                         "bu00:a?",           "bu00:a:b",       "bu00:\x01",    "BU00:OK",   "bu00:ABCDEFGHIJKLMNOPQRSTU"};
    for (const char* path : bad) {
        // The create flag is used so that a path wrongly accepted would leave a file behind and
        // not just fail as missing.
        EXPECT_EQ(sov_native_card_open(path, (1 << 16) | 0x200), -1) << path;
        EXPECT_EQ(sov_native_card_erase(path), 0) << path;
    }
    EXPECT_TRUE(std::filesystem::is_empty(root.path() / "outside"));
    // A link placed in the slot folder is not followed.
    std::filesystem::create_symlink(root.path() / "outside" / "target", root.slot(0) / "LINK");
    // The target does not exist, so a create that followed the link would make it outside the
    // slot. The last check looks for exactly that.
    EXPECT_EQ(sov_native_card_open("bu00:LINK", (1 << 16) | 0x200), -1);
    EXPECT_EQ(sov_native_card_open("bu00:LINK", 3), -1);
    EXPECT_FALSE(std::filesystem::exists(root.path() / "outside" / "target"));
}

TEST(CardFiles, ReadWriteMoveThroughTheFileAndRefuseOverruns) {
    CardRoot root;
    root.put(0, "DATA", kBlock, 0xAA);
    EventProbe ev;
    int h = sov_native_card_open("bu00:DATA", 3);
    ASSERT_GT(h, 0);
    // Two halves of 4096 bytes fill the 8192-byte file exactly, leaving the position at its end.
    auto first = pattern_bytes(4096, 1), second = pattern_bytes(4096, 2);
    EXPECT_EQ(sov_native_card_write(h, first.data(), 4096), 4096);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_IO_END);
    EXPECT_EQ(sov_native_card_write(h, second.data(), 4096), 4096);
    // One byte past the end is refused as a whole, and the file does not grow.
    EXPECT_EQ(sov_native_card_write(h, first.data(), 1), -1);
    // The second write's end of I/O was not collected, but the error is what the group reports
    // now.
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_ERROR);
    sov_native_card_close(h);
    auto file = root.get(0, "DATA");
    ASSERT_EQ(file.size(), static_cast<std::size_t>(kBlock));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), file.begin()));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), file.begin() + 4096));

    h = sov_native_card_open("bu00:DATA", 1);
    std::vector<std::uint8_t> back(kBlock);
    // Mode 1 only reads. The refused write does not move the position either, since the read after
    // it still gets the full block from the start.
    EXPECT_EQ(sov_native_card_write(h, back.data(), 16), -1);
    EXPECT_EQ(sov_native_card_read(h, back.data(), kBlock), kBlock);
    EXPECT_EQ(back, file);
    // Reading at the end of the file is an error, not a read of zero bytes.
    EXPECT_EQ(sov_native_card_read(h, back.data(), 1), -1);
    EXPECT_EQ(sov_native_card_read(99, back.data(), 1), -1);
    EXPECT_EQ(ev.soft(), SOV_CARD_SPEC_ERROR);
    sov_native_card_close(h);

    std::vector<std::uint8_t> head(10);
    // A peek takes a path and needs no handle. Asking for more than the file holds fails and is
    // not cut short.
    EXPECT_EQ(sov_native_card_peek("bu00:DATA", head.data(), 10), 10);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), first.begin()));
    EXPECT_EQ(sov_native_card_peek("bu00:DATA", back.data(), kBlock + 1), -1);
}

TEST(CardSectors, DirectoryFrameIsAnErrorFilesStartAt64) {
    CardRoot root;
    root.put(0, "A", kBlock, 0x11);
    root.put(0, "B", kBlock, 0x22);
    EventProbe ev;
    std::uint8_t sector[128];
    // Sectors 0 to 63 form the directory block, which no file backs, so 63 is the last number that
    // must fail.
    EXPECT_EQ(sov_native_card_read_sector(0, 63, sector), 0);
    EXPECT_EQ(ev.hard(), SOV_CARD_SPEC_ERROR);
    EXPECT_EQ(sov_native_card_read_sector(0, 64, sector), 1);
    EXPECT_EQ(ev.hard(), SOV_CARD_SPEC_IO_END);
    EXPECT_EQ(sector[0], 0x11);
    // A holds sectors 64 to 127 and B 128 to 191. Sector 192 is past the last file, and 1024 = 16
    // * 64 is past the card.
    EXPECT_EQ(sov_native_card_read_sector(0, 64 + 64, sector), 1);
    EXPECT_EQ(sector[127], 0x22);
    EXPECT_EQ(sov_native_card_read_sector(0, 64 + 128, sector), 0);
    EXPECT_EQ(sov_native_card_read_sector(0, 1024, sector), 0);

    std::memset(sector, 0x5C, sizeof sector);
    // Sector 129 is the second one of B, bytes 128 to 255. The checks on bytes 127 and 256 show
    // that neither neighbour was touched.
    EXPECT_EQ(sov_native_card_write_sector(0, 64 + 65, sector), 1);
    auto b = root.get(0, "B");
    EXPECT_EQ(b[127], 0x22);
    EXPECT_EQ(b[128], 0x5C);
    EXPECT_EQ(b[255], 0x5C);
    EXPECT_EQ(b[256], 0x22);
}

TEST(CardFiles, EraseAndRenameWithinOneSlotWithoutReplacing) {
    CardRoot root;
    root.put(0, "A", kBlock, 1);
    root.put(0, "B", kBlock, 2);
    root.put(1, "C", kBlock, 3);
    // A plain POSIX rename would replace B, so the card code must refuse a name that is taken.
    EXPECT_EQ(sov_native_card_rename("bu00:A", "bu00:B"), 0);
    EXPECT_EQ(root.get(0, "B")[0], 2);
    // Slot 1 has a folder, since C was put there, so the refusal comes from crossing slots and not
    // from a missing card.
    EXPECT_EQ(sov_native_card_rename("bu00:A", "bu10:A"), 0);
    EXPECT_EQ(sov_native_card_rename("bu00:A", "bu00:D"), 1);
    EXPECT_EQ(root.get(0, "D")[0], 1);
    EXPECT_FALSE(std::filesystem::exists(root.slot(0) / "A"));
    EXPECT_EQ(sov_native_card_erase("bu00:D"), 1);
    EXPECT_EQ(sov_native_card_erase("bu00:D"), 0);
    EXPECT_EQ(list_slot("bu00:*"), std::vector<std::string>{"B"});
}

TEST(CardEvents, RecordsAcceptOnlyCardArgumentsAndALaterSignalClearsOtherSpecs) {
    CardRoot root;
    // Four refusals, each with one wrong argument: the event class, the spec, the mode, and a
    // callback where none is accepted.
    EXPECT_EQ(sov_native_card_open_event(0xF0000003, SOV_CARD_SPEC_IO_END, 0x2000, nullptr), -1);
    EXPECT_EQ(sov_native_card_open_event(SOV_CARD_EVENT_SOFTWARE, 0x0006, 0x2000, nullptr), -1);
    EXPECT_EQ(sov_native_card_open_event(SOV_CARD_EVENT_SOFTWARE, SOV_CARD_SPEC_IO_END, 0x1000, nullptr), -1);
    EXPECT_EQ(sov_native_card_open_event(SOV_CARD_EVENT_SOFTWARE, SOV_CARD_SPEC_IO_END, 0x2000, [] {}), -1);
    int io = sov_native_card_open_event(SOV_CARD_EVENT_SOFTWARE, SOV_CARD_SPEC_IO_END, 0x2000, nullptr);
    // Both ways of opening share one table, so this gets number 2. That io got 1 shows that the
    // refused calls used up no record.
    int err = sov_native_card_open_event_libapi(SOV_CARD_EVENT_SOFTWARE, SOV_CARD_SPEC_ERROR, 0x2000, nullptr);
    EXPECT_EQ(io, 1);
    EXPECT_EQ(err, 2);
    // Fills the table up to its eight records, so the open after the loop must fail.
    for (int i = 3; i <= 8; ++i)
        EXPECT_EQ(sov_native_card_open_event(SOV_CARD_EVENT_HARDWARE, SOV_CARD_SPEC_NEW_CARD, 0x2000, nullptr), i);
    EXPECT_EQ(sov_native_card_open_event(SOV_CARD_EVENT_HARDWARE, SOV_CARD_SPEC_NEW_CARD, 0x2000, nullptr), -1);

    // An event signalled while the record is disabled is lost; enabling it later does not bring it
    // back.
    sov_native_card_info(0);
    EXPECT_EQ(sov_native_card_test_event(io), 0);  // not enabled yet
    sov_native_card_enable_event(io);
    sov_native_card_enable_event(err);
    sov_native_card_info(0);
    // The error arrives before io was tested and clears its pending end of I/O, so only err
    // reports, and only once.
    sov_native_card_info(0x20);
    EXPECT_EQ(sov_native_card_test_event(io), 0);
    EXPECT_EQ(sov_native_card_test_event(err), 1);
    EXPECT_EQ(sov_native_card_test_event(err), 0);
    EXPECT_EQ(sov_native_card_close_event(io), 1);
    EXPECT_EQ(sov_native_card_close_event(io), 0);
    EXPECT_EQ(sov_native_card_enable_event(io), 0);
    EXPECT_EQ(sov_native_card_wait(1), 1);
    EXPECT_EQ(sov_native_card_wait(2), 0);
}

namespace {
std::vector<std::array<std::int32_t, 4>> g_boundary;
// Keeps each report as a row of boundary, call, argument and result, so the order of the calls is
// compared as well.
void record_boundary(std::int32_t b, std::int32_t what, std::int32_t a, std::int32_t r) {
    g_boundary.push_back({b, what, a, r});
}
}  // namespace

TEST(CardLibapi, FileCallsReportToTheSavesBoundary) {
    CardRoot root;
    g_boundary.clear();
    sov_native_boundary_set_observer(record_boundary);
    std::vector<std::uint8_t> data(128, 7);
    int h = sov_native_card_open_libapi("bu00:X", (1 << 16) | 0x200);
    sov_native_card_write_libapi(h, data.data(), 128);
    sov_native_card_close_libapi(h);
    h = sov_native_card_open_libapi("bu00:X", 1);
    sov_native_card_read_libapi(h, data.data(), 128);
    sov_native_card_close_libapi(h);
    sov_native_card_rename_libapi("bu00:X", "bu00:Y");
    sov_native_card_erase_libapi("bu00:Y");
    sov_native_card_format(0x10);
    // The observer is global, so it is removed before the comparison and later card calls add no
    // rows.
    sov_native_boundary_set_observer(nullptr);
    // Rows follow the calls above. Opens report their flags and the handle, reads and writes the
    // byte count asked for and done, and closes report 0 in place of the handle.
    std::vector<std::array<std::int32_t, 4>> want = {
        {3, 1, (1 << 16) | 0x200, 1}, {3, 4, 128, 128}, {3, 2, 0, 0}, {3, 1, 1, 1}, {3, 3, 128, 128},
        {3, 2, 0, 0},                 {3, 6, 0, 1},     {3, 5, 0, 1}, {3, 10, 0x10, 0}};
    EXPECT_EQ(g_boundary, want);
    std::uint8_t a[4] = {1, 2, 3, 4}, b[4] = {};
    // Returns the destination, as memcpy does.
    EXPECT_EQ(sov_native_save_copy(a, b, 4), b);
    EXPECT_EQ(b[3], 4);
}

TEST(CardLibapiDeathTest, PocketStationRequestsStopTheField) {
    // The call ends the process with code 3, so it runs in a child process, where the exit code
    // and the message on stderr are checked.
    EXPECT_EXIT(sov_native_card_mcx_hide_trans(0), ::testing::ExitedWithCode(3),
                "FIELD stopped: PocketStation connection unavailable");
    EXPECT_EXIT(sov_native_card_mcx_exec_flag(0, 1, 0), ::testing::ExitedWithCode(3),
                "FIELD stopped: PocketStation block transfer unavailable");
}
