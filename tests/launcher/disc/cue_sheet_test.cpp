/*
 * Feeds cue sheet text to CueSheet and checks the files, tracks and error texts that come out.
 * Most tests pass a string to parse together with the folder its FILE names are resolved in; the
 * last one goes through load, which adds the size limit and read failures. The temporary folders
 * hold real files only where name matching or loading needs them.
 */
#include <gtest/gtest.h>

#include <string>

#include "disc/cue_sheet.h"
#include "launcher/common/temp_folder.h"
#include "launcher/disc/disc_fixture.h"

namespace {

using sov::launcher::CueSheet;
namespace fx = disc_fixture;

TEST(CueSheetTest, ReadsFileTrackAndIndex) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    CueSheet sheet;
    // The quotes keep the spaces in the name, the mode comes out in capitals, and INDEX 00 leaves
    // the start position to INDEX 01.
    ASSERT_EQ(sheet.parse("REM made by a tool\r\nFILE \"My Game (USA).bin\" BINARY\r\n"
                          "  TRACK 01 mode2/2352\r\n    INDEX 00 00:00:00\r\n\tINDEX 01 01:02:03\r\n",
                          folder),
              CueSheet::Status::Ok)
        << sheet.error();
    ASSERT_EQ(sheet.files().size(), 1u);
    // No such file exists in the folder; the name is simply joined to it, and parsing still
    // succeeds.
    EXPECT_EQ(sheet.files()[0], folder / "My Game (USA).bin");
    ASSERT_EQ(sheet.tracks().size(), 1u);
    const CueSheet::Track& track = sheet.tracks()[0];
    EXPECT_EQ(track.number, 1);
    EXPECT_EQ(track.mode, "MODE2/2352");
    EXPECT_EQ(track.file_index, 0u);
    // Positions are minutes, seconds and frames, with 75 frames to a second: 62 * 75 + 3 = 4653.
    EXPECT_EQ(track.index01_frames, (1 * 60 + 2) * 75 + 3);
}

TEST(CueSheetTest, OneLeadingByteOrderMarkIsDropped) {
    const TempFolder temp;
    // In the texts below the mark is a string literal of its own, because the F of FILE is a hex
    // digit and would otherwise be read as part of the \xBF escape.
    CueSheet sheet;
    // As a ripping tool writes it: the mark, then CR LF lines.
    ASSERT_EQ(sheet.parse("\xEF\xBB\xBF" "FILE \"GAME.BIN\" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n",
                          temp.path()),
              CueSheet::Status::Ok)
        << sheet.error();
    ASSERT_EQ(sheet.files().size(), 1u);
    EXPECT_EQ(sheet.files()[0], temp.path() / "GAME.BIN");
    ASSERT_EQ(sheet.tracks().size(), 1u);
    EXPECT_EQ(sheet.tracks()[0].index01_frames, 0);

    // Only the one at the very start: a second mark, or one on a later line, glues onto its command.
    struct Case {
        const char* text;
        const char* error;
    };
    // A glued mark makes the command unknown, and unknown commands are skipped. In the first and
    // third case FILE is lost, so TRACK has nothing to belong to; in the second TRACK is lost, so
    // the sheet ends without a track.
    for (const Case& c : {Case{"\xEF\xBB\xBF\xEF\xBB\xBF" "FILE a.bin BINARY\nTRACK 01 MODE2/2352\n",
                               "TRACK before FILE or without a mode"},
                          Case{"FILE a.bin BINARY\n\xEF\xBB\xBF" "TRACK 01 MODE2/2352\n", "no FILE or TRACK entries"},
                          Case{" \xEF\xBB\xBF" "FILE a.bin BINARY\nTRACK 01 MODE2/2352\n",
                               "TRACK before FILE or without a mode"}}) {
        // The sheet still holds the file from the good parse above, so the error also shows that
        // parse starts afresh.
        EXPECT_EQ(sheet.parse(c.text, temp.path()), CueSheet::Status::Malformed) << c.text;
        EXPECT_EQ(sheet.error(), c.error);
    }
}

TEST(CueSheetTest, TracksBelongToTheirFileAndLackingIndexIsMinusOne) {
    const TempFolder temp;
    CueSheet sheet;
    ASSERT_EQ(sheet.parse("FILE a.bin BINARY\nTRACK 1 MODE1/2352\nFILE b.bin BINARY\nTRACK 2 AUDIO\n"
                          "INDEX 01 00:02:00\nTRACK x AUDIO\n",
                          temp.path()),
              CueSheet::Status::Ok);
    ASSERT_EQ(sheet.tracks().size(), 3u);
    // Minus one keeps a missing INDEX 01 apart from one at 00:00:00, which gives 0.
    EXPECT_EQ(sheet.tracks()[0].index01_frames, -1);
    EXPECT_EQ(sheet.tracks()[1].file_index, 1u);
    // Two seconds of 75 frames. The index goes to the track read last, so the first track stays
    // without one.
    EXPECT_EQ(sheet.tracks()[1].index01_frames, 150);
    EXPECT_EQ(sheet.tracks()[2].number, 0);  // not a number: never track 1
}

TEST(CueSheetTest, RefusesMalformedSheets) {
    using namespace std::literals;
    struct Case {
        // A view with its length, since one text has a zero byte in the middle and a plain C
        // string would end there.
        std::string_view text;
        const char* error;
    };
    // Seconds stop at 59 and frames at 74, and a sign, a missing part or a number too large to
    // hold is refused as well. INDEX 02 goes through the same check as INDEX 01. An INDEX without
    // a position shares its message with one outside a track.
    const Case cases[] = {
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\x01\n"sv, "binary data in CUE text"},
        {"FILE a.bin\0TRACK"sv, "binary data in CUE text"},
        {"FILE\nTRACK 01 MODE1/2352\n"sv, "FILE without a name"},
        {"FILE \"\" BINARY\n"sv, "FILE without a name"},
        {"FILE \"unterminated name.bin BINARY\n"sv, "FILE without a name"},
        {"TRACK 01 MODE1/2352\n"sv, "TRACK before FILE or without a mode"},
        {"FILE a.bin BINARY\nTRACK 01\n"sv, "TRACK before FILE or without a mode"},
        {"FILE a.bin BINARY\nINDEX 01 00:00:00\n"sv, "INDEX outside a track"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01\n"sv, "INDEX outside a track"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:60:00\n"sv, "invalid INDEX position"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:75\n"sv, "invalid INDEX position"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 -1:00:00\n"sv, "invalid INDEX position"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00\n"sv, "invalid INDEX position"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 99999999999999999999:00:00\n"sv,
         "invalid INDEX position"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 02 1:2:x\n"sv, "invalid INDEX position"},
        {"REM nothing\n"sv, "no FILE or TRACK entries"},
        {"FILE a.bin BINARY\n"sv, "no FILE or TRACK entries"},
        {""sv, "no FILE or TRACK entries"},
    };
    for (const Case& c : cases) {
        CueSheet sheet;
        // The folder need not exist: these errors come from the text alone.
        EXPECT_EQ(sheet.parse(c.text, "/nowhere"), CueSheet::Status::Malformed) << c.text;
        EXPECT_EQ(sheet.error(), c.error) << c.text;
    }
}

TEST(CueSheetTest, TrackFileNameResolvesIgnoringCaseOnlyWhenUnique) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    fx::write_text(folder / "GAME.BIN", "x");
    CueSheet sheet;
    ASSERT_EQ(sheet.parse("FILE game.bin BINARY\nTRACK 01 MODE2/2352\n", folder), CueSheet::Status::Ok);
    EXPECT_EQ(sheet.files()[0], folder / "GAME.BIN");

    // Now two files differ from the sheet's name only in case. Neither is picked, and the path
    // keeps the sheet's own spelling although no file is called that.
    fx::write_text(folder / "Game.bin", "y");
    ASSERT_EQ(sheet.parse("FILE game.bin BINARY\nTRACK 01 MODE2/2352\n", folder), CueSheet::Status::Ok);
    EXPECT_EQ(sheet.files()[0], folder / "game.bin");

    // Names with folders resolve in the folder that should hold them.
    std::filesystem::create_directories(folder / "sub");
    fx::write_text(folder / "sub" / "Track.Bin", "z");
    ASSERT_EQ(sheet.parse("FILE \"sub/TRACK.BIN\" BINARY\nTRACK 01 MODE2/2352\n", folder), CueSheet::Status::Ok);
    EXPECT_EQ(sheet.files()[0], folder / "sub" / "Track.Bin");
}

TEST(CueSheetTest, LoadsUpToTheSizeLimit) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    const std::string head = "FILE game.bin BINARY\r\nTRACK 01 MODE2/2352\r\nINDEX 01 00:00:00\r\n";
    // The padding is a comment line, so the sheet stays valid at any length. The head takes 62
    // bytes and "REM " 4, which leaves 65470 for the x's and makes 65536 in all.
    std::string text = head + "REM " + std::string(CueSheet::max_cue_bytes - head.size() - 4, 'x');
    ASSERT_EQ(text.size(), 65536u);
    fx::write_text(folder / "a.cue", text);
    CueSheet sheet;
    EXPECT_EQ(sheet.load(folder / "a.cue"), CueSheet::Status::Ok) << sheet.error();
    // One byte over the limit is refused as Malformed, whereas a file that can't be read gives
    // Unreadable, so callers can tell the two apart.
    fx::write_text(folder / "b.cue", text + "x");
    EXPECT_EQ(sheet.load(folder / "b.cue"), CueSheet::Status::Malformed);
    EXPECT_EQ(sheet.error(), "file is too large to be a CUE descriptor");
    EXPECT_EQ(sheet.load(folder / "missing.cue"), CueSheet::Status::Unreadable);
    EXPECT_EQ(sheet.error(), "cannot read the CUE file");
    // A sheet that is a folder is not text to read.
    std::filesystem::create_directories(folder / "c.cue");
    // Any status but Ok will do here.
    EXPECT_NE(sheet.load(folder / "c.cue"), CueSheet::Status::Ok);
}

}  // namespace
