// The words of the Problem page for identification, installation and folder check outcomes.
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pages/problem_text.h"
#include "window/ui_text.h"

namespace sov::launcher {
namespace {

using Identification = DiscImporter::Identification;
using InstallResult = DiscImporter::InstallResult;
using FolderResult = FolderVerifier::Result;

class ProblemTextTest : public testing::Test {
protected:
    // A fatal failure in SetUp() makes googletest skip the test body, so no test dereferences
    // by_id() on a catalogue that didn't load. Language and locale are process-wide and are fixed
    // here for the literal English texts.
    void SetUp() override {
        ui_text::set_language(QStringLiteral("en"));
        QLocale::setDefault(QLocale::c());
        std::string error;
        ASSERT_TRUE(catalog_.load(SOV_SOURCE_DIR "/launcher/data/supported-discs.json", &error)) << error;
    }
    // One test switches to German. Restoring English here works even when that test stops early,
    // and keeps the change from reaching other tests in the same process.
    void TearDown() override { ui_text::set_language(QStringLiteral("en")); }

    // Numbering starts at 0, so the last name is count - 1: paths(41) ends with FILE40 and
    // paths(40) with FILE39. The limit test relies on that difference.
    static std::vector<std::string> paths(int count) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) list.push_back("BIN/FILE" + std::to_string(i) + ".BIN");
        return list;
    }

    // Each test gets a new fixture, so the catalogue is loaded again every time and no test sees
    // changes made by another.
    ReleaseCatalog catalog_;
};

TEST_F(ProblemTextTest, ListsStopAtFortyPathsButCountThemAll) {
    FolderResult result;
    result.status = FolderResult::Status::UnknownContents;
    // One list is a single path over the limit and the other exactly at it, so both sides of the
    // boundary are checked in one text.
    result.missing = paths(41);
    result.renamed = paths(40);
    const QString details = ProblemText::for_folder(result, QStringLiteral("/games/us"), true).details;
    EXPECT_TRUE(details.startsWith(QStringLiteral("Folder: /games/us\nMissing (41):\n  BIN/FILE0.BIN\n")));
    // The longer list prints FILE0 to FILE39 and then a line with dots, while its heading still
    // counts all 41. The next heading follows at once.
    EXPECT_TRUE(details.contains(QStringLiteral("  BIN/FILE39.BIN\n  ...\nDifferent names (40):\n")));
    // FILE40 exists only in the missing list, so its absence shows that the 41st path was cut.
    EXPECT_FALSE(details.contains(QStringLiteral("FILE40")));
    EXPECT_TRUE(details.endsWith(QStringLiteral("  BIN/FILE39.BIN\n")));
    // Exactly 40 paths fit, so the second list gets no dots and the marker appears once in the
    // whole text.
    EXPECT_EQ(details.count(QStringLiteral("  ...\n")), 1);
    // A list without entries leaves out its heading too, instead of showing a count of 0.
    EXPECT_FALSE(details.contains(QStringLiteral("Not part of the game")));
}

TEST_F(ProblemTextTest, FolderDetailsInOrder) {
    FolderResult result;
    result.status = FolderResult::Status::UnsafeLink;
    // Every list gets one entry with a different name, so a list printed under the wrong heading
    // or in the wrong place changes the text.
    result.error = "cannot read /games/us/BIN: permission denied";
    result.missing = {"SYSTEM.CNF"};
    result.unexpected = {"BIN/LINK"};
    result.mismatched = {"SLUS_047.29"};
    result.unreadable = {"BIN/A.BIN"};
    result.renamed = {"bin/b.bin"};
    const ProblemText::Message message = ProblemText::for_folder(result, QStringLiteral("/games/us"), false);
    EXPECT_EQ(message.title, QStringLiteral("This folder contains links"));
    // The whole text is compared, which fixes the order: folder, error, missing, unexpected,
    // mismatched, unreadable, renamed. The error stands on a line of its own, and each path is
    // indented by two spaces below its counted heading.
    EXPECT_EQ(message.details, QStringLiteral("Folder: /games/us\n"
                                              "cannot read /games/us/BIN: permission denied\n"
                                              "Missing (1):\n  SYSTEM.CNF\n"
                                              "Not part of the game (1):\n  BIN/LINK\n"
                                              "Different contents or size (1):\n  SLUS_047.29\n"
                                              "Unreadable (1):\n  BIN/A.BIN\n"
                                              "Different names (1):\n  bin/b.bin\n"));
}

TEST_F(ProblemTextTest, FolderTitlesByStatus) {
    using Status = FolderResult::Status;
    struct Case {
        Status status;
        bool previously_verified;
        const char* title;
        const char* body_start;
    };
    // The flag matters for UnknownContents: a folder verified before has changed, while a new one
    // is an unsupported version. Verified and Cancelled have no wording of their own and fall into
    // the same pair, chosen by the flag. A status added later needs a row here, or its fallback
    // goes unchecked.
    const Case cases[] = {
        {Status::NotFound, true, "Your game files are not available", "The game files at\n/games/us\ncould not"},
        {Status::NotAGameFolder, false, "This folder doesn't contain the game", "Choose the folder"},
        {Status::RegionUnavailable, false, "This edition can't be verified yet", "/games/us was recognized"},
        {Status::LayoutUnsupported, false, "These game files can't be used in place", "The files match"},
        {Status::Unreadable, true, "The file could not be read", "The selected file"},
        {Status::ChangedDuringCheck, true, "Files changed during the check", "A file changed"},
        {Status::UnknownContents, true, "Your game files have changed", "The game files at\n/games/us\nno longer"},
        {Status::UnknownContents, false, "Unsupported game version", "The selected game data"},
        {Status::Verified, true, "Your game files have changed", "The game files at"},
        {Status::Cancelled, false, "Unsupported game version", "The selected game data"},
    };
    for (const Case& test : cases) {
        FolderResult result;
        result.status = test.status;
        const ProblemText::Message message = ProblemText::for_folder(result, QStringLiteral("/games/us"),
                                                                      test.previously_verified);
        EXPECT_EQ(message.title, QString::fromUtf8(test.title)) << static_cast<int>(test.status);
        // Only the start of the body is compared, enough to tell the messages apart and, where it
        // is included, to see the folder filled in.
        EXPECT_TRUE(message.body.startsWith(QString::fromUtf8(test.body_start))) << message.body.toStdString();
    }
    // Without a release the RegionUnavailable body names the folder, as in the table above. With
    // one it names the edition instead, and the path /x doesn't open the sentence.
    FolderResult named;
    named.status = Status::RegionUnavailable;
    named.release = catalog_.by_id("jp");
    EXPECT_TRUE(ProblemText::for_folder(named, QStringLiteral("/x"), false)
                    .body.startsWith(QStringLiteral("NTSC-J edition was recognized")));
}

TEST_F(ProblemTextTest, IsoImageListsDifferingFilesButNoCatalogue) {
    Identification identification;
    identification.status = Identification::Status::UnknownIdentity;
    identification.selected = "/discs/game.iso";
    // The layout string picks both the description of the form and the closing advice. This one
    // leads to the rule for ISO images, where files are compared one by one, and not to the list
    // of accepted raw images.
    identification.layout = "cooked-2048";
    identification.sha1 = "0123456789abcdef0123456789abcdef01234567";
    identification.bytes = 734003200;
    // A recognized edition adds the serial line but leaves the title at "Unsupported game
    // version": a serial that looks right doesn't make the contents right.
    identification.recognized = *catalog_.by_id("us");
    identification.problems = {"SLUS_047.29", "BIN/FIELD.BIN"};
    const ProblemText::Message message = ProblemText::for_image(identification, catalog_);
    EXPECT_EQ(message.title, QStringLiteral("Unsupported game version"));
    EXPECT_EQ(message.details,
              QStringLiteral("File: /discs/game.iso\n"
                             "Detected form: 2048-byte sectors (ISO)\n"
                             "Size: 734003200 bytes\n"
                             "Computed SHA-1: 0123456789abcdef0123456789abcdef01234567\n"
                             "Disc serial seen: SLUS-04729 (diagnostic only; it does not change the result)\n"
                             "\nISO images are accepted when every file matches the trusted file list of a "
                             "supported edition.\n"
                             "Files that differ from the supported edition (2):\n  SLUS_047.29\n  BIN/FIELD.BIN\n"));
}

TEST_F(ProblemTextTest, RawImageListsTheAcceptedImages) {
    Identification identification;
    identification.status = Identification::Status::Malformed;
    identification.selected = "/discs/game.cue";
    // This layout has no description of its own, so the form is given as unknown. Being no ISO
    // layout, it also gets the list of raw images.
    identification.layout = "multi-track";
    identification.error = "track 2 is audio";
    const ProblemText::Message message = ProblemText::for_image(identification, catalog_);
    EXPECT_EQ(message.title, QStringLiteral("This is not a usable disc image"));
    // No size or checksum was set, so those lines are absent, and the reader's error comes last
    // after an empty line. The two checksums are read from the catalogue file, so a change to the
    // supported discs there has to be made in this text as well.
    EXPECT_EQ(message.details, QStringLiteral("File: /discs/game.cue\n"
                                              "Detected form: unknown\n"
                                              "\nAccepted raw images:\n"
                                              "  NTSC-U (SLUS-04729): 31c006d379fa7d753fc1704be7fbb02c1c38c6c3\n"
                                              "  NTSC-J (SLPS-03958): aa5c8f3e3da1c6b4b1a24a98ac367e30598d6f29\n"
                                              "\ntrack 2 is audio\n"));
}

TEST_F(ProblemTextTest, AnImageCutShortSaysSoInItsDetails) {
    // A raw copy that stopped early: still an unknown identity, now with a word on why.
    Identification raw;
    raw.status = Identification::Status::UnknownIdentity;
    raw.selected = "/discs/game.bin";
    raw.layout = "single-track-raw-2352";
    raw.sha1 = "0123456789abcdef0123456789abcdef01234567";
    // 300 sectors of 2352 bytes make the 705600 bytes expected in the details.
    raw.bytes = 300 * 2352;
    raw.sectors = 300;
    // The volume claims 310 sectors and the image holds 300. That difference alone brings the line
    // about an incomplete image; the title stays that of an unknown identity.
    raw.volume_sectors = 310;
    const ProblemText::Message short_raw = ProblemText::for_image(raw, catalog_);
    EXPECT_EQ(short_raw.title, QStringLiteral("Unsupported game version"));
    EXPECT_EQ(short_raw.details,
              QStringLiteral("File: /discs/game.bin\n"
                             "Detected form: raw 2352-byte sectors (BIN)\n"
                             "Size: 705600 bytes\n"
                             "Computed SHA-1: 0123456789abcdef0123456789abcdef01234567\n"
                             "The image looks incomplete (300 of 310 sectors); make it again from the disc.\n"
                             "\nAccepted raw images:\n"
                             "  NTSC-U (SLUS-04729): 31c006d379fa7d753fc1704be7fbb02c1c38c6c3\n"
                             "  NTSC-J (SLPS-03958): aa5c8f3e3da1c6b4b1a24a98ac367e30598d6f29\n"));

    // A plain copy cut short: not usable, for the reason the reader gave, and incomplete.
    Identification plain;
    // Here the title comes from Malformed, and the incomplete line and the reader's error both
    // appear, in that order, with the ISO advice between them.
    plain.status = Identification::Status::Malformed;
    plain.selected = "/discs/game.iso";
    plain.layout = "cooked-2048";
    plain.sectors = 40;
    plain.volume_sectors = 191;
    plain.error = "SLUS_047.29 extends past the end of the image";
    const ProblemText::Message short_plain = ProblemText::for_image(plain, catalog_);
    EXPECT_EQ(short_plain.title, QStringLiteral("This is not a usable disc image"));
    EXPECT_EQ(short_plain.details,
              QStringLiteral("File: /discs/game.iso\n"
                             "Detected form: 2048-byte sectors (ISO)\n"
                             "The image looks incomplete (40 of 191 sectors); make it again from the disc.\n"
                             "\nISO images are accepted when every file matches the trusted file list of a "
                             "supported edition.\n"
                             "\nSLUS_047.29 extends past the end of the image\n"));

    // As many sectors as the volume, more (a trailing gap), or no size known: nothing is said.
    for (const auto& [sectors, volume] : {std::pair<std::uint64_t, std::uint32_t>{310, 310}, {460, 310}, {300, 0}}) {
        // Only the two counts change; the rest of the raw image stays as above, so the missing
        // word can only be due to them. A volume of 0 means that no size is known, so 300 of 0
        // isn't judged at all.
        raw.sectors = sectors;
        raw.volume_sectors = volume;
        EXPECT_FALSE(ProblemText::for_image(raw, catalog_).details.contains(QStringLiteral("incomplete")))
            << sectors << " of " << volume;
    }
}

TEST_F(ProblemTextTest, ImageTitlesByStatus) {
    using Status = Identification::Status;
    struct Case {
        Status status;
        const char* title;
    };
    // Several statuses share a title: Malformed with UnsupportedFormat, and NotFound with
    // Unreadable. Cancelled has no words of its own and is given the title of an unknown identity.
    const Case cases[] = {
        {Status::NoTrustedFileList, "This edition can't be verified yet"},
        {Status::Malformed, "This is not a usable disc image"},
        {Status::UnsupportedFormat, "This is not a usable disc image"},
        {Status::MissingTrackFile, "A disc file is missing"},
        {Status::UnsupportedLayout, "Unsupported disc layout"},
        {Status::NotFound, "The file could not be read"},
        {Status::Unreadable, "The file could not be read"},
        {Status::UnknownIdentity, "Unsupported game version"},
        {Status::Cancelled, "Unsupported game version"},
    };
    for (const Case& test : cases) {
        Identification identification;
        identification.status = test.status;
        // An edition is set in every row, so the titles are shown to follow the status even when
        // the disc was recognized.
        identification.recognized = *catalog_.by_id("us");
        EXPECT_EQ(ProblemText::for_image(identification, catalog_).title, QString::fromUtf8(test.title));
    }
    Identification region;
    region.status = Status::NoTrustedFileList;
    region.recognized = *catalog_.by_id("jp");
    EXPECT_EQ(ProblemText::for_image(region, catalog_).body,
              QStringLiteral("NTSC-J edition was recognized, but there is no trusted file list for it yet, so its "
                             "files cannot be verified."));
}

TEST_F(ProblemTextTest, InstallFailures) {
    using Status = InstallResult::Status;
    InstallResult space;
    space.status = Status::InsufficientSpace;
    // 1610612736 is 1.5 * 1024 * 1024 * 1024, which the body shows as 1.50 GiB.
    space.required_bytes = 1610612736;
    const ProblemText::Message message = ProblemText::for_install(space, QStringLiteral("/games"));
    EXPECT_EQ(message.title, QStringLiteral("Not enough free space"));
    EXPECT_EQ(message.body, QStringLiteral("Extracting the game needs about 1.50 GiB of free space in:\n/games\n\n"
                                           "Free some space or choose another folder."));
    // With no reason the details are still a line break, so the page offers them.
    EXPECT_EQ(message.details, QStringLiteral("\n"));

    InstallResult failed;
    failed.status = Status::VerificationFailed;
    failed.error = "2 files did not match";
    // The reason comes first and the counted list follows directly, with no empty line between
    // them, unlike the error at the end of the image details.
    failed.problems = {"BIN/A.BIN", "BIN/B.BIN"};
    EXPECT_EQ(ProblemText::for_install(failed, QStringLiteral("/games")).details,
              QStringLiteral("2 files did not match\nFiles that did not match (2):\n  BIN/A.BIN\n  BIN/B.BIN\n"));

    struct Case {
        Status status;
        const char* title;
    };
    // Installed is a success and has no failure text. It shows that a status without its own
    // wording gets the same general title as ExtractionFailed.
    const Case cases[] = {
        {Status::NoManifest, "This edition can't be verified yet"},
        {Status::DestinationUnavailable, "The game files folder can't be used"},
        {Status::SourceChanged, "The disc image changed"},
        {Status::ExtractionFailed, "The game files could not be prepared"},
        {Status::Installed, "The game files could not be prepared"},
    };
    for (const Case& test : cases) {
        InstallResult result;
        result.status = test.status;
        EXPECT_EQ(ProblemText::for_install(result, QStringLiteral("/games")).title, QString::fromUtf8(test.title));
    }
    // With no edition recognized, the body opens with "This edition" where a name would stand. The
    // empty destination does no harm, since the opening doesn't use it.
    InstallResult no_manifest;
    no_manifest.status = Status::NoManifest;
    EXPECT_TRUE(ProblemText::for_install(no_manifest, QString()).body.startsWith(QStringLiteral("This edition was")));
    InstallResult destination;
    destination.status = Status::DestinationUnavailable;
    // The folder has a line to itself, so a long path isn't run into the sentence around it.
    EXPECT_TRUE(ProblemText::for_install(destination, QStringLiteral("/games")).body.contains(QStringLiteral(":\n/games\n")));
}

TEST_F(ProblemTextTest, TitlesAndBodiesAreTranslatedButDetailsStayEnglish) {
    // Taken before the switch: the title is an ordinary string by then, so it stays English when
    // the language changes.
    const QString english_title = ProblemText::for_folder(FolderResult{}, QStringLiteral("/g"), true).title;
    ui_text::set_language(QStringLiteral("de"));
    FolderResult result;
    result.status = FolderResult::Status::UnknownContents;
    result.missing = {"SYSTEM.CNF"};
    const ProblemText::Message message = ProblemText::for_folder(result, QStringLiteral("/g"), true);
    // Both sides are read while German is set, so the test needs no German literal and a reworded
    // translation doesn't break it.
    EXPECT_EQ(message.title, QString(ui_text::folder_changed_title));
    EXPECT_NE(message.title, english_title);
    EXPECT_TRUE(message.body.contains(QStringLiteral("/g")));
    // The headings keep their English words under German too. A translated heading in the details
    // would fail this comparison.
    EXPECT_EQ(message.details, QStringLiteral("Folder: /g\nMissing (1):\n  SYSTEM.CNF\n"));
}

}  // namespace
}  // namespace sov::launcher
