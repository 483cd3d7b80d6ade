// The CD library over cue-sheet images: tracks, commands, data sectors and the drive's answers.
#include <gtest/gtest.h>

#include <cstring>

#include "cd_test_support.h"
#include "libcd.h"
#include "ruze/cd.h"

namespace {
class CdTest : public ::testing::Test {
protected:
    void SetUp() override { Ruze_CdResetState(); }
    void TearDown() override { Ruze_CdResetState(); }
};

void data_sector(int sector, std::uint8_t* raw) {
    // The sector number shifts the pattern by 7, so neighbouring sectors differ at each offset
    // except 15, which is then set to 2 as the sector's mode.
    for (int i = 0; i < 2352; ++i) raw[i] = static_cast<std::uint8_t>(sector * 7 + i);
    raw[15] = 2;
}

// CdIntToPos adds the 150 sectors of lead-in and writes packed decimal, so loc(16) reads 00:02:16.
CdlLOC loc(int sector) {
    CdlLOC l{};
    CdIntToPos(sector, &l);
    return l;
}

// The pointer leads into `l` itself, so the position must outlive the command that reads it.
const std::uint8_t* bytes(const CdlLOC& l) { return reinterpret_cast<const std::uint8_t*>(&l); }
}  // namespace

// The sheet mixes quoted names, one with a space, with indents, a comment and both kinds of line
// end, and all of it must load.
TEST_F(CdTest, TwoFileCueSheetPlacesTheSecondTrackAfterTheFirstFile) {
    TempDisc disc;
    disc.write_track("data.bin", 1000, data_sector);
    disc.write_track("music 2.bin", 300, [](int, std::uint8_t*) {});
    disc.write_text("game.cue",
                    "FILE \"data.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"
                    "REM comment\n"
                    "FILE \"music 2.bin\" BINARY\r\n  TRACK 02 AUDIO\r\n    INDEX 00 00:00:00\r\n    INDEX 01 00:02:00\r\n");
    LogCapture log;
    ASSERT_EQ(Ruze_CdSetDiskPath(disc.path("game.cue").c_str()), 0);
    EXPECT_TRUE(log.contains("CUE line not recognized: REM comment"));
    ASSERT_EQ(Ruze_CdTrackCount(), 2);
    const TrackEntry* t1 = Ruze_CdTrack(1);
    const TrackEntry* t2 = Ruze_CdTrack(2);
    EXPECT_EQ(t1->type, TRACK_MODE2_2352);
    EXPECT_EQ(t1->abs_sector, 0);
    EXPECT_EQ(t2->type, TRACK_AUDIO);
    // INDEX 01 at 00:02:00 is 2 * 75 = 150 sectors into the track's own file. The 1,000 sectors of
    // the first file come on top for the absolute position.
    EXPECT_EQ(t2->start_sector, 150);
    EXPECT_EQ(t2->abs_sector, 1150);
    EXPECT_EQ(std::string(t2->file_path), disc.path("music 2.bin").string());

    std::uint8_t r[8] = {};
    ASSERT_EQ(CdControl(CdlGetTN, nullptr, r), 1);
    EXPECT_EQ(r[1], 1);
    // The first and last track numbers come back in packed decimal, the form in which CdlGetTD
    // takes its track below.
    EXPECT_EQ(r[2], 0x02);
    std::uint8_t track = 0x02;
    ASSERT_EQ(CdControl(CdlGetTD, &track, r), 1);
    EXPECT_EQ(r[1], 0x00);  // sector 1,150 + 150 = 1,300 = 00:17:25
    EXPECT_EQ(r[2], 0x17);
    track = 0x00;  // end of the disc: 1,000 + 300 sectors + 150
    ASSERT_EQ(CdControl(CdlGetTD, &track, r), 1);
    // 1,450 = 19 * 75 + 25, so the disc ends at 00:19:25.
    EXPECT_EQ(r[2], 0x19);
    // One past the last track: the command fails, and CdSync reports the same failure afterwards.
    track = 0x03;
    EXPECT_EQ(CdControl(CdlGetTD, &track, r), 0);
    EXPECT_EQ(r[1], 0x80);
    EXPECT_EQ(CdSync(0, r), CdlDiskError);

    // An empty path takes the disc out and counts as success, but the track commands then fail.
    ASSERT_EQ(Ruze_CdSetDiskPath(""), 0);
    EXPECT_EQ(Ruze_CdTrackCount(), 0);
    EXPECT_EQ(CdControl(CdlGetTN, nullptr, r), 0);
}

TEST_F(CdTest, BadSheetsAreRefusedWithTheirMessages) {
    TempDisc disc;
    struct Case {
        const char* sheet;
        int result;
        const char* message;
    } cases[] = {
        {"FILE a.bin BINARY\nTRACK 0 AUDIO\n", -1, "Invalid track number: 0"},
        {"FILE a.bin BINARY\nTRACK 100 AUDIO\n", -1, "Invalid track number: 100"},
        {"FILE a.bin BINARY\nINDEX 01 00:00:00\nTRACK 01 AUDIO\n", 0, "INDEX found before TRACK"},
        {"", -1, "No valid tracks found in CUE file"},
        {"FILE a.bin BINARY\nTRACK 99 WEIRD\n", 0, ""},
    };
    // Each sheet replaces the one before. An INDEX before its TRACK is logged yet loads, and so
    // does an unknown track type. The checks after the loop read the last sheet's tracks, so that
    // case must stay last.
    for (const Case& c : cases) {
        disc.write_text("x.cue", c.sheet);
        LogCapture log;
        EXPECT_EQ(Ruze_CdSetDiskPath(disc.path("x.cue").c_str()), c.result) << c.sheet;
        // An empty message means that only the result is checked.
        if (c.message[0]) {
            EXPECT_TRUE(log.contains(c.message)) << c.sheet;
        }
    }
    EXPECT_EQ(Ruze_CdTrack(99)->type, TRACK_UNKNOWN);
    // The sheet has a single TRACK line, so the count follows the highest track number and not the
    // number of entries.
    EXPECT_EQ(Ruze_CdTrackCount(), 99);
    LogCapture log;
    EXPECT_EQ(Ruze_CdSetDiskPath(disc.path("missing.cue").c_str()), -1);
    EXPECT_TRUE(log.contains("error opening CUE file"));
    // Track numbers run from 1 to 99; the neighbours on both sides give null.
    EXPECT_EQ(Ruze_CdTrack(0), nullptr);
    EXPECT_EQ(Ruze_CdTrack(100), nullptr);
}

TEST_F(CdTest, WithoutADiscNothingReadsOrPlays) {
    std::uint8_t r[8] = {};
    EXPECT_EQ(CdControl(CdlGetTN, nullptr, r), 0);
    EXPECT_EQ(r[1], 0x80);
    EXPECT_EQ(CdStatus() & CdlStatError, CdlStatError);
    // No read has been started, so even the waiting mode returns at once with nothing.
    EXPECT_EQ(CdReady(0, r), 0);
    std::int16_t frames[64];
    EXPECT_EQ(Ruze_CdPullSamples(frames, 32), 0);
    CdlLOC l = loc(16);
    // The read command is accepted without a disc; the failure comes only when CdReady asks for
    // the sector.
    EXPECT_EQ(CdControl(CdlReadN, bytes(l), r), 1);
    EXPECT_EQ(CdReady(0, r), CdlDiskError);
    EXPECT_EQ(CdDiskReady(0), 5);
    EXPECT_EQ(CdDiskReady(1), 5);
    // An open lid outranks the missing disc: the answer changes from 5, the disk error, to 16, the
    // status bit for an open shell.
    Ruze_CdShellOpen(1);
    EXPECT_EQ(CdDiskReady(0), 16);
    EXPECT_EQ(CdGetDiskType(), 16);
}

TEST_F(CdTest, NamesCommandsAndPositions) {
    EXPECT_STREQ(CdComstr(2), "CdlSetloc");
    EXPECT_STREQ(CdComstr(27), "CdlReadS");
    // Numbers inside the table without a command give "?", numbers outside it "none". CdIntstr
    // follows the same rule.
    EXPECT_STREQ(CdComstr(18), "?");
    EXPECT_STREQ(CdComstr(28), "none");
    EXPECT_STREQ(CdComstr(-1), "none");
    EXPECT_STREQ(CdIntstr(5), "DiskError");
    EXPECT_STREQ(CdIntstr(6), "?");
    EXPECT_STREQ(CdIntstr(7), "none");

    CdlLOC l = loc(16);
    // 16 + 150 = 166 = 2 * 75 + 16, with each field in packed decimal.
    EXPECT_EQ(l.minute, 0x00);
    EXPECT_EQ(l.second, 0x02);
    EXPECT_EQ(l.sector, 0x16);
    EXPECT_EQ(CdPosToInt(&l), 16);
    // 3 minutes of 4,500 sectors, 59 seconds of 75 and 74 sectors; the 150 is taken off because
    // CdIntToPos adds it. This is the last position before the minute carries.
    l = loc(4500 * 3 + 75 * 59 + 74 - 150);
    EXPECT_EQ(l.minute, 0x03);
    EXPECT_EQ(l.second, 0x59);
    EXPECT_EQ(l.sector, 0x74);

    LogCapture log;
    std::uint8_t r[8];
    // The log prints the command in hexadecimal, so 0x20 appears as "com 20".
    EXPECT_EQ(CdControl(0x20, nullptr, r), 0);
    EXPECT_TRUE(log.contains("com 20 invalid"));
    EXPECT_EQ(CdControl(CdlSetloc, nullptr, r), 0);
    EXPECT_TRUE(log.contains("CdlSetloc got NULL param"));
    EXPECT_EQ(CdControl(CdlGetlocL, nullptr, nullptr), 0);
    EXPECT_TRUE(log.contains("CdlGetlocL got NULL result"));
    EXPECT_EQ(CdControl(CdlStandby, nullptr, r), 1);
    EXPECT_EQ(CdSync(0, r), CdlComplete);
    EXPECT_EQ(CdLastCom(), CdlStandby);

    // A command given a position sets it first.
    l = loc(1234);
    EXPECT_EQ(CdControlB(CdlSeekL, bytes(l), r), 1);
    EXPECT_EQ(CdPosToInt(CdLastPos()), 1234);
    // The position was set on the way, but the last command is still the seek and not CdlSetloc.
    EXPECT_EQ(CdLastCom(), CdlSeekL);

    // Must be read before the lid moves. The call's result has both bits of 0x12 cleared, while
    // the status afterwards has 0x10 set and 0x02 clear; closing the lid turns the two round.
    std::uint8_t previous_status = static_cast<std::uint8_t>(CdStatus());
    EXPECT_EQ(Ruze_CdShellOpen(1), previous_status & ~0x12);
    EXPECT_EQ(CdStatus() & 0x12, 0x10);
    EXPECT_EQ(CdControl(CdlNop, nullptr, r), 0);
    Ruze_CdShellOpen(0);
    EXPECT_EQ(CdStatus() & 0x12, 0x02);
}

TEST_F(CdTest, DataSectorsComeHeaderFirstThenData) {
    TempDisc disc;
    disc.write_track("data.bin", 40, data_sector);
    disc.write_text("d.cue", "FILE data.bin BINARY\nTRACK 1 MODE2/2352\nINDEX 1 00:00:00\n");
    ASSERT_EQ(Ruze_CdSetDiskPath(disc.path("d.cue").c_str()), 0);
    EXPECT_EQ(CdDiskReady(0), 2);
    EXPECT_EQ(CdDiskReady(1), 2);
    CdlLOC l = loc(20);
    std::uint8_t r[8];
    ASSERT_EQ(CdControl(CdlReadN, bytes(l), r), 1);
    EXPECT_EQ(CdStatus() & CdlStatRead, CdlStatRead);
    // Each CdReady moves on to the next sector, so one read command serves both passes.
    for (int sector = 20; sector < 22; ++sector) {
        ASSERT_EQ(CdReady(0, r), CdlDataReady);
        std::uint8_t raw[2352];
        data_sector(sector, raw);
        std::uint8_t header[12], data[2048];
        // Sizes count 4-byte words, and each call goes on where the last one stopped: 3 words from
        // offset 12 cover the header and subheader, then 512 words from offset 24 give the 2,048
        // data bytes.
        ASSERT_EQ(CdGetSector(header, 3), 1);
        EXPECT_EQ(std::memcmp(header, raw + 12, 12), 0);
        ASSERT_EQ(CdGetSector(data, 512), 1);
        EXPECT_EQ(std::memcmp(data, raw + 24, 2048), 0);
    }
    std::uint8_t too_much[2344];
    ASSERT_EQ(CdReady(0, r), CdlDataReady);
    EXPECT_EQ(CdGetSector(too_much, 586), 0);  // 12 + 2,344 passes the sector's end
    // The refused call must not have moved the position, for 585 words are exactly the 2,340 bytes
    // from 12 to the sector's end.
    EXPECT_EQ(CdGetSector(too_much, 585), 1);
    EXPECT_EQ(CdGetSector(too_much, 1), 1);
    // The file holds sectors 0 to 39, so 40 is the first one past it.
    l = loc(40);
    CdControl(CdlReadN, bytes(l), r);
    EXPECT_EQ(CdReady(0, r), CdlDiskError);

    // The callback supplies the sectors in place of the file. Its -1 for sector 5 must surface as
    // a disk error, just as a failed file read does.
    Ruze_CdSetReadCB([](int sector, std::uint8_t* raw) { return sector == 5 ? -1 : (data_sector(sector, raw), 0); });
    l = loc(5);
    CdControl(CdlReadS, bytes(l), r);
    EXPECT_EQ(CdReady(0, r), CdlDiskError);
    Ruze_CdSetReadCB(nullptr);
}

TEST_F(CdTest, CdReadCopiesBySectorSizeMode) {
    TempDisc disc;
    disc.write_track("data.bin", 4, data_sector);
    disc.write_text("d.cue", "FILE data.bin BINARY\nTRACK 1 MODE2/2352\nINDEX 1 00:00:00\n");
    ASSERT_EQ(Ruze_CdSetDiskPath(disc.path("d.cue").c_str()), 0);
    CdlLOC l = loc(1);
    // Set once for all cases: each expects sector 1 again, so CdRead must leave the start position
    // alone.
    CdControl(CdlSetloc, bytes(l), nullptr);
    struct Case {
        // Mode 0x20 copies from the header on and 0x10 from the data on, both up to the sector's
        // end: 12 + 2,340 and 24 + 2,328 are 2,352. With both bits set, 0x10 decides.
        int mode, from, size;
    } cases[] = {{0x20, 12, 2340}, {0x10, 24, 2328}, {0x30, 24, 2328}, {0x00, 24, 2048}};
    for (const Case& c : cases) {
        // Sized in bytes and then rounded up, because u_long is not 4 bytes wide on every
        // platform.
        std::vector<u_long> buffer(4 * 2352 / sizeof(u_long) + 1, 0);
        ASSERT_EQ(CdRead(2, buffer.data(), c.mode), 1);
        auto* out = reinterpret_cast<const std::uint8_t*>(buffer.data());
        for (int s = 0; s < 2; ++s) {
            std::uint8_t raw[2352];
            data_sector(1 + s, raw);
            // Sectors lie back to back at the size the mode copies, with no padding up to 2,352.
            EXPECT_EQ(std::memcmp(out + s * c.size, raw + c.from, static_cast<std::size_t>(c.size)), 0) << c.mode;
        }
    }
    // Reading past the end of the file stops there.
    std::vector<u_long> buffer(8 * 2352 / sizeof(u_long), 0);
    // Only sectors 1 to 3 are left of the eight asked for, and the call still reports success. A
    // request for no sectors is refused.
    EXPECT_EQ(CdRead(8, buffer.data(), 0x20), 1);
    EXPECT_EQ(CdRead(0, buffer.data(), 0), 0);
}

TEST_F(CdTest, DiskTypeReadsTheVolumeDescriptor) {
    TempDisc disc;
    disc.write_track("iso.bin", 20, [](int sector, std::uint8_t* raw) {
        raw[15] = 2;
        // Sector 16 holds the ISO 9660 volume descriptor: type 1, then "CD001". The literal is
        // split because C and D are hex digits and would otherwise join the \x01 escape.
        if (sector == 16) std::memcpy(raw + 24, "\x01" "CD001", 6);
    });
    disc.write_text("iso.cue", "FILE iso.bin BINARY\nTRACK 1 MODE2/2352\nINDEX 1 00:00:00\n");
    ASSERT_EQ(Ruze_CdSetDiskPath(disc.path("iso.cue").c_str()), 0);
    EXPECT_EQ(CdGetDiskType(), 2);
    // The image is rewritten without loading the sheet again, so the changed answer shows that the
    // descriptor is read anew on each call.
    disc.write_track("iso.bin", 20, [](int, std::uint8_t* raw) { raw[15] = 2; });
    EXPECT_EQ(CdGetDiskType(), 1);
}
