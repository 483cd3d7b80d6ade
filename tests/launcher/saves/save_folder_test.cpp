// Save folders: what the game can read, editions, write probes and creating the card folders.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "../common/read_only_files.h"
#include "../common/temp_folder.h"
#include "save_fixture.h"
#include "saves/save_folder.h"

namespace {

namespace fs = std::filesystem;
using sov::launcher::SaveFolder;
using sov::launcher::SovSave;
using Status = SaveFolder::Status;
using save_fixture::make_save;
using save_fixture::write_file;

// Gives each test its own temporary folder and the shipped catalogue, so the prefixes BASLUS-04729
// and BISLPS-03958 resolve to the "us" and "jp" releases.
class SaveFolderTest : public testing::Test {
protected:
    // The release is the edition the folder is meant for; saves that the catalogue assigns to
    // another one make the inspection fail. Tests that don't name it check for "us".
    SaveFolder::Inspection inspect(const fs::path& root, const char* release = "us") {
        return SaveFolder::inspect(root, catalog_, release);
    }
    TempFolder folder_;
    sov::launcher::ReleaseCatalog catalog_ = save_fixture::shipped_catalog();
};

TEST_F(SaveFolderTest, ReadyAndEmptyFolders) {
    const fs::path root = folder_ / "saves";
    fs::create_directories(root);
    auto inspection = inspect(root);
    EXPECT_EQ(inspection.status, Status::Empty);
    EXPECT_TRUE(inspection.error.empty());
    // Inspecting must not create the card folders; that is left to initialize.
    EXPECT_FALSE(fs::exists(root / "slot0"));
    EXPECT_FALSE(fs::exists(root / "slot1"));
    EXPECT_EQ(names_in(root), std::vector<std::string>{});  // the write probe is gone again

    auto damaged = make_save(2);
    // Byte 100 is inside the summed range, so the file keeps its right size and fails on the
    // checksum.
    damaged[100] ^= 1;
    write_file(root / "slot0" / "BASLUS-04729A", make_save(1));
    // Three bytes are not a whole number of blocks, and under a visible name such a file would
    // make the folder unreadable for the game. The leading dot takes it out of the inspection, as
    // it does for the staging folder below.
    write_file(root / "slot0" / ".hidden", {1, 2, 3});
    write_file(root / "slot1" / "BASLUS-04729B", damaged);
    write_file(root / "slot1" / "OTHERGAME", std::vector<std::uint8_t>(8192 * 3, 0));
    write_file(root / "slot1" / "BASLUS-04729C", std::vector<std::uint8_t>(8192, 0));
    fs::create_directories(root / "slot1" / ".import-staging" / "1-2");
    inspection = inspect(root);
    ASSERT_EQ(inspection.status, Status::Ready) << inspection.error;
    ASSERT_EQ(inspection.saves.size(), 4u);
    // Sorted by slot and then name, so the indices below don't depend on the order in which the
    // file system lists entries.
    std::sort(inspection.saves.begin(), inspection.saves.end(),
              [](const auto& a, const auto& b) { return a.slot != b.slot ? a.slot < b.slot : a.name < b.name; });
    EXPECT_EQ(inspection.saves[0].name, "BASLUS-04729A");
    EXPECT_EQ(inspection.saves[0].release_id, "us");
    EXPECT_EQ(inspection.saves[0].status, SovSave::Status::Valid);
    EXPECT_EQ(inspection.saves[0].bytes, 16384u);
    EXPECT_EQ(inspection.saves[1].slot, 1);
    // Damaged saves are reported one by one and leave the folder Ready; what blocks a folder is a
    // file that isn't in the form of a card save.
    EXPECT_EQ(inspection.saves[1].status, SovSave::Status::BadChecksum);
    EXPECT_EQ(inspection.saves[2].status, SovSave::Status::WrongSize);
    EXPECT_EQ(inspection.saves[3].name, "OTHERGAME");
    EXPECT_EQ(inspection.saves[3].release_id, "");
    // A file of another game gets no release and its content isn't judged: 24576 zero bytes could
    // not pass the save check, yet the status stays Valid.
    EXPECT_EQ(inspection.saves[3].status, SovSave::Status::Valid);
}

TEST_F(SaveFolderTest, SlotFoldersPointToTheirParent) {
    fs::create_directories(folder_ / "slot1");
    fs::create_directories(folder_ / "slot2");
    // The second path ends in a separator. Its filename() is empty and its parent_path() is slot1
    // itself, so both the detection and the suggested root have to allow for that form.
    for (const fs::path& chosen : {folder_ / "slot1", folder_.path() / "slot1" / ""}) {
        const auto inspection = inspect(chosen);
        EXPECT_EQ(inspection.status, Status::SlotDirectorySelected);
        EXPECT_EQ(inspection.suggested_root, folder_.path());
        EXPECT_EQ(inspection.error, "this is a slot folder; choose the folder that contains it");
    }
    // There are two card folders, slot0 and slot1. A folder named slot2 is an ordinary root, here
    // without saves.
    EXPECT_EQ(inspect(folder_ / "slot2").status, Status::Empty);
}

TEST_F(SaveFolderTest, WhatTheGameCannotRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> build;
        Status status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"text file", [](const fs::path& r) { write_file(r / "slot0" / "notes.txt", std::vector<std::uint8_t>(100, 'a')); },
         Status::GameCannotRead, "the slot0 folder contains notes.txt, which is not a memory card save"},
        {"21-byte name",
         [](const fs::path& r) { write_file(r / "slot1" / "BASLUS-04729ABCDEFGHI", make_save(1)); },
         Status::GameCannotRead, "the slot1 folder contains BASLUS-04729ABCDEFGHI, which is not a memory card save"},
        {"empty file", [](const fs::path& r) { write_file(r / "slot0" / "EMPTY", {}); }, Status::GameCannotRead,
         "the slot0 folder contains EMPTY, which is not a memory card save"},
        {"folder inside a slot", [](const fs::path& r) { fs::create_directories(r / "slot0" / "SUB"); },
         Status::GameCannotRead, "the slot0 folder contains SUB, which is not a memory card save"},
        {"slot is a file", [](const fs::path& r) { write_file(r / "slot1", make_save(1)); }, Status::GameCannotRead,
         "slot1 is not a folder"},
        {"16 blocks",
         [](const fs::path& r) {
             // Each file alone would fit. The limit is on the sum per slot, 8 + 8 = 16 blocks, and
             // files of other games count towards it.
             write_file(r / "slot0" / "A", std::vector<std::uint8_t>(8 * 8192, 0));
             write_file(r / "slot0" / "B", std::vector<std::uint8_t>(8 * 8192, 0));
         },
         Status::GameCannotRead, "the slot0 folder holds more than 15 blocks"},
        {"other edition",
         [](const fs::path& r) {
             // A save of the right edition doesn't excuse the other one: a single foreign save in
             // either slot decides the result.
             write_file(r / "slot0" / "BASLUS-04729A", make_save(1));
             write_file(r / "slot1" / "BISLPS-03958A", make_save(1));
         },
         Status::OtherRegion, "BISLPS-03958A is a save from another edition of the game"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A root of its own for each row, so files built by one row can't change the result of the
        // next.
        const fs::path root = folder_ / ("case" + std::to_string(i));
        fs::create_directories(root);
        cases[i].build(root);
        const auto inspection = inspect(root);
        EXPECT_EQ(inspection.status, cases[i].status) << cases[i].what;
        EXPECT_EQ(inspection.error, cases[i].error) << cases[i].what;
    }
    // 15 blocks are the most a card holds, and still fine.
    const fs::path full = folder_ / "full";
    // 15 * 8192 bytes in a single file. Together with the row of 16 blocks above, this fixes the
    // limit from both sides.
    write_file(full / "slot0" / "A", std::vector<std::uint8_t>(15 * 8192, 0));
    EXPECT_EQ(inspect(full).status, Status::Ready);
    // The same folder is right for the other edition.
    const fs::path jp = folder_ / "jp";
    write_file(jp / "slot1" / "BISLPS-03958A", make_save(1));
    // The same kind of file that gave OtherRegion for "us" is accepted once the folder is
    // inspected for "jp".
    EXPECT_EQ(inspect(jp, "jp").status, Status::Ready);
}

TEST_F(SaveFolderTest, MissingFileAndTooLongFolders) {
    auto inspection = inspect(folder_ / "nowhere");
    EXPECT_EQ(inspection.status, Status::Missing);
    EXPECT_EQ(inspection.error, "the folder is not available");
    write_file(folder_ / "file", {1});
    inspection = inspect(folder_ / "file");
    EXPECT_EQ(inspection.status, Status::NotADirectory);
    EXPECT_EQ(inspection.error, "the selected path is not a folder");

    // The game ignores a card root of 260 characters or more and would use other cards.
    const std::string base = folder_.path().string();
    // One folder name fills the path up to the wanted length: with a base of 20 characters it has
    // 238 letters, and 20 + 1 + 238 = 259. The temporary path must be shorter than the target, or
    // the unsigned subtraction wraps round.
    const fs::path longest = base + "/" + std::string(259 - base.size() - 1, 'a');
    const fs::path too_long = base + "/" + std::string(260 - base.size() - 1, 'b');
    fs::create_directories(longest);
    fs::create_directories(too_long);
    // Confirms the premise before the limit is tested: 259 must be the last accepted length and
    // 260 the first refused one.
    ASSERT_EQ(longest.native().size(), 259u);
    EXPECT_EQ(inspect(longest).status, Status::Empty);
    inspection = inspect(too_long);
    EXPECT_EQ(inspection.status, Status::GameCannotRead);
    EXPECT_EQ(inspection.error, "its path is 260 characters long, and the game needs it to be shorter than 260");
}

TEST_F(SaveFolderTest, ReadOnlyFoldersAndFailedListings) {
    const fs::path root = folder_ / "saves";
    write_file(root / "slot1" / "BASLUS-04729A", make_save(1));
    // The root and the card folder are locked in turn, since a folder that can't be written at
    // either level is no use to the game.
    for (const fs::path& locked : {root, root / "slot1"}) {
        // Declared before the scoped object that installs it, so it is destroyed after it and
        // stays valid for as long as it is in use.
        ReadOnlyFiles files(sov::launcher::files_provider(), locked);
        ScopedFilesProvider scoped(files);
        const auto inspection = inspect(root);
        EXPECT_EQ(inspection.status, Status::NotWritable) << locked;
        EXPECT_EQ(inspection.error, "the folder is read-only, so the game could not save there");
        // The saves are still listed, so a folder that can't be written to can still show what it
        // holds.
        EXPECT_EQ(inspection.saves.size(), 1u);
    }

    class FailingList : public ForwardingFilesProvider {
    public:
        using ForwardingFilesProvider::ForwardingFilesProvider;
        // Returns an empty list together with the error. An inspection that ignored the code would
        // take the slot for an empty one.
        std::vector<sov::launcher::FileEntry> list(const fs::path&, bool, std::error_code& c) override {
            c = std::make_error_code(std::errc::permission_denied);
            return {};
        }
    } failing(sov::launcher::files_provider());
    ScopedFilesProvider scoped(failing);
    const auto inspection = inspect(root);
    EXPECT_EQ(inspection.status, Status::Unreadable);
    // The message names slot1 because slot0 was not created in this test, so slot1 is the one card
    // folder there is to list.
    EXPECT_EQ(inspection.error, "cannot read " + (root / "slot1").string() + ": " +
                                    std::make_error_code(std::errc::permission_denied).message());
}

TEST_F(SaveFolderTest, InitializeCreatesBothSlots) {
    const fs::path root = folder_ / "new" / "saves";
    // The parent "new" doesn't exist yet either, so missing folders are created along the whole
    // path. The second call below finds everything in place and must succeed as well.
    ASSERT_TRUE(SaveFolder::initialize(root));
    EXPECT_TRUE(fs::is_directory(root / "slot0"));
    EXPECT_TRUE(fs::is_directory(root / "slot1"));
    EXPECT_TRUE(SaveFolder::initialize(root));

    // A file where the card folder should be makes the creation fail. The steps stop at that first
    // failure, which is why slot1 must not exist afterwards.
    write_file(folder_ / "blocked" / "slot0", {1});
    std::string error;
    EXPECT_FALSE(SaveFolder::initialize(folder_ / "blocked", &error));
    // rfind with position 0 tests for a prefix; the rest of the text comes from the system and may
    // differ between platforms.
    EXPECT_EQ(error.rfind("cannot create " + (folder_ / "blocked" / "slot0").string() + ": ", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(folder_ / "blocked" / "slot1"));
}

TEST(SaveFolderNames, CardNameRule) {
    EXPECT_TRUE(SaveFolder::valid_card_name("BASLUS-04729 A"));
    EXPECT_TRUE(SaveFolder::valid_card_name(std::string(20, 'x')));
    // Bytes above 0x7F are allowed here, and the length limit counts bytes: this name has five.
    EXPECT_TRUE(SaveFolder::valid_card_name("caf\xC3\xA9"));
    // The last name needs its explicit length. Built from the literal alone it would end at the
    // null byte and become "a", which breaks no rule.
    for (const std::string& bad : {std::string(), std::string(21, 'x'), std::string(".x"), std::string("a/b"),
                                  std::string("a\\b"), std::string("a:b"), std::string("a*"), std::string("a?"),
                                  std::string("a\tb"), std::string("a\0b", 3)})
        EXPECT_FALSE(SaveFolder::valid_card_name(bad)) << bad;
    // Just joins the path; "/r" doesn't have to exist.
    EXPECT_EQ(SaveFolder::slot_directory("/r", 1), fs::path("/r/slot1"));
}

}  // namespace
