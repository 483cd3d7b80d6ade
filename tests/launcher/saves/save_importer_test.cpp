// Save import: planning, space, validation, staging, backups, the roll back of a failed place, and
// the clean-up of runs that were killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "../common/forwarding_files_provider.h"
#include "support/fault_child.h"
#include "../common/fixed_providers.h"
#include "../common/temp_folder.h"
#include "common/atomic_file.h"
#include "save_fixture.h"
#include "saves/save_folder.h"
#include "saves/save_importer.h"

namespace {

namespace fs = std::filesystem;
using sov::launcher::AtomicFile;
using sov::launcher::MemoryCard;
using sov::launcher::SaveFolder;
using sov::launcher::SaveImporter;
using Status = SaveImporter::Result::Status;
using save_fixture::card_file;
using save_fixture::make_save;
using save_fixture::read_file;
using save_fixture::write_file;

// Fails the n-th rename of a staged save into its card folder, as a locked or vanished target would.
class FailingRename : public ForwardingFilesProvider {
public:
    FailingRename(sov::launcher::FilesProvider& base, int fail_at) : ForwardingFilesProvider(base), fail_at_(fail_at) {}
    void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
        if (f.parent_path().parent_path().filename() == SaveImporter::staging_directory && ++renames_ == fail_at_) {
            c = std::make_error_code(std::errc::device_or_resource_busy);
            return;
        }
        ForwardingFilesProvider::rename(f, t, c);
    }

private:
    int fail_at_;
    int renames_ = 0;
};

class SaveImporterTest : public testing::Test {
protected:
    SaveImporter::Result commit(const std::vector<MemoryCard::File>& files, const std::set<std::string>& replace = {},
                                int slot = 0, const char* release = "us") {
        return SaveImporter::commit(root_, slot, files, replace, catalog_, release, clock_, random_);
    }
    fs::path slot(int n) const { return root_ / ("slot" + std::to_string(n)); }
    /// Fills the slot with `blocks` blocks of another game's files.
    void fill(int n, int blocks) { write_file(slot(n) / "OTHER", std::vector<std::uint8_t>(8192u * blocks, 0)); }

    TempFolder folder_;
    fs::path root_ = folder_ / "saves";
    sov::launcher::ReleaseCatalog catalog_ = save_fixture::shipped_catalog();
    FixedClock clock_;
    FixedRandom random_{4123456789u};
    const std::string stamp_ = "1700000000-456789";
};

TEST_F(SaveImporterTest, PlanSortsNewIdenticalAndConflicting) {
    const auto a = make_save(1);
    auto longer = make_save(2);
    write_file(slot(1) / "BASLUS-04729A", a);
    write_file(slot(1) / "BASLUS-04729B", longer);
    longer.push_back(0);
    write_file(slot(1) / ".ignored", std::vector<std::uint8_t>(8192 * 4, 0));
    fill(1, 3);
    const auto plan = SaveImporter::plan(
        root_, 1,
        {card_file("BASLUS-04729A", a), card_file("BASLUS-04729B", make_save(2)), card_file("BASLUS-04729C", a),
         card_file("../slot1/BASLUS-04729A", a)});
    // B on disk is the same save; the card's copy here is the original and matches.
    EXPECT_EQ(plan.identical_names, (std::vector<std::string>{"BASLUS-04729A", "BASLUS-04729B"}));
    EXPECT_EQ(plan.new_names, std::vector<std::string>{"BASLUS-04729C"});
    EXPECT_EQ(plan.conflicting_names, std::vector<std::string>{"../slot1/BASLUS-04729A"});
    EXPECT_EQ(plan.blocks_used, 7);
    EXPECT_EQ(plan.blocks_needed, 2);

    write_file(slot(1) / "BASLUS-04729B", longer);
    const auto changed = SaveImporter::plan(root_, 1, {card_file("BASLUS-04729B", make_save(2))});
    EXPECT_EQ(changed.conflicting_names, std::vector<std::string>{"BASLUS-04729B"});
    // The other card knows nothing of them.
    EXPECT_EQ(SaveImporter::plan(root_, 0, {card_file("BASLUS-04729A", a)}).new_names.size(), 1u);
}

TEST_F(SaveImporterTest, ImportsNewSavesAndTidiesStaging) {
    const auto a = make_save(1);
    const auto b = make_save(2);
    const auto result = commit({card_file("BASLUS-04729A", a), card_file("BASLUS-04729B", b)}, {}, 1);
    ASSERT_EQ(result.status, Status::Imported) << result.error;
    EXPECT_EQ(result.imported, 2);
    EXPECT_TRUE(result.backup_directory.empty());
    EXPECT_EQ(read_file(slot(1) / "BASLUS-04729A"), a);
    EXPECT_EQ(read_file(slot(1) / "BASLUS-04729B"), b);
    EXPECT_EQ(names_in(root_), (std::vector<std::string>{"slot0", "slot1"}));

    // Importing the same card again changes nothing.
    const auto again = commit({card_file("BASLUS-04729A", a), card_file("BASLUS-04729B", b)}, {}, 1);
    EXPECT_EQ(again.status, Status::NothingToImport);
    EXPECT_EQ(again.skipped_identical, 2);
    EXPECT_EQ(again.imported, 0);
}

TEST_F(SaveImporterTest, NothingToImportStillCreatesTheSlots) {
    const auto result = commit({});
    EXPECT_EQ(result.status, Status::NothingToImport);
    EXPECT_TRUE(fs::is_directory(slot(0)));
    EXPECT_TRUE(fs::is_directory(slot(1)));

    write_file(slot(0) / "BASLUS-04729A", make_save(5));
    const auto kept = commit({card_file("BASLUS-04729A", make_save(1))});
    EXPECT_EQ(kept.status, Status::NothingToImport);
    EXPECT_EQ(kept.kept_existing, 1);
    EXPECT_EQ(read_file(slot(0) / "BASLUS-04729A"), make_save(5));
}

TEST_F(SaveImporterTest, ReplacingBacksUpTheOldSave) {
    const auto old_save = make_save(5);
    write_file(slot(0) / "BASLUS-04729A", old_save);
    const auto result = commit({card_file("BASLUS-04729A", make_save(1)), card_file("BASLUS-04729B", make_save(2))},
                               {"BASLUS-04729A"});
    ASSERT_EQ(result.status, Status::Imported) << result.error;
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.backup_directory, root_ / "backups" / stamp_ / "slot0");
    EXPECT_EQ(read_file(result.backup_directory / "BASLUS-04729A"), old_save);
    EXPECT_EQ(names_in(result.backup_directory), std::vector<std::string>{"BASLUS-04729A"});
    EXPECT_EQ(read_file(slot(0) / "BASLUS-04729A"), make_save(1));
    EXPECT_FALSE(fs::exists(root_ / ".import-staging"));
}

TEST_F(SaveImporterTest, FreeBlocks) {
    fill(0, 14);
    auto result = commit({card_file("BASLUS-04729A", make_save(1))});
    EXPECT_EQ(result.status, Status::NoSpace);
    EXPECT_EQ(result.error, "Memory card 1 does not have enough free blocks for these saves.");
    EXPECT_FALSE(fs::exists(slot(0) / "BASLUS-04729A"));

    // Replacing a one-block save by a two-block one needs one more block.
    fill(0, 13);
    write_file(slot(0) / "BASLUS-04729A", std::vector<std::uint8_t>(8192, 1));
    result = commit({card_file("BASLUS-04729A", make_save(1))}, {"BASLUS-04729A"});
    ASSERT_EQ(result.status, Status::Imported) << result.error;

    fill(1, 14);
    write_file(slot(1) / "BASLUS-04729A", std::vector<std::uint8_t>(8192, 1));
    result = commit({card_file("BASLUS-04729A", make_save(1))}, {"BASLUS-04729A"}, 1);
    EXPECT_EQ(result.status, Status::NoSpace);
    EXPECT_EQ(result.error, "Memory card 2 does not have enough free blocks for these saves.");
}

TEST_F(SaveImporterTest, RefusesBadSavesBeforeWritingAnything) {
    MemoryCard::File damaged = card_file("BASLUS-04729B", {});
    damaged.problem = "damaged directory entry";
    auto corrupt = make_save(3);
    corrupt[40] ^= 1;
    struct Case {
        MemoryCard::File file;
        Status status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {damaged, Status::InvalidSave, "BASLUS-04729B is not a valid Song of Veyl save"},
        {card_file("BASLUS-04729C", corrupt), Status::InvalidSave, "BASLUS-04729C is not a valid Song of Veyl save"},
        {card_file(".BASLUS-04729", make_save(1)), Status::InvalidSave, ".BASLUS-04729 is not a valid Song of Veyl save"},
        {card_file("BISLPS-03958A", make_save(1)), Status::WrongEdition,
         "BISLPS-03958A is a save from another edition of the game"},
        {card_file("OTHERGAME", make_save(1)), Status::WrongEdition, "OTHERGAME is a save from another edition of the game"},
    };
    for (const Case& test : cases) {
        const auto result = commit({card_file("BASLUS-04729A", make_save(1)), test.file});
        EXPECT_EQ(result.status, test.status) << test.file.name;
        EXPECT_EQ(result.error, test.error);
        EXPECT_FALSE(fs::exists(root_)) << test.file.name;
    }
}

TEST_F(SaveImporterTest, RefusesAFolderTheGameWouldNotUse) {
    const fs::path half = folder_.path() / std::string(150, 'd');
    const fs::path deep = half / std::string(260 - half.string().size() - 1, 'e');
    const auto result = SaveImporter::commit(deep, 0, {card_file("BASLUS-04729A", make_save(1))}, {}, catalog_, "us",
                                             clock_, random_);
    EXPECT_EQ(result.status, Status::DestinationUnavailable);
    EXPECT_EQ(result.error, "the save folder can't be used: its path is 260 characters long, and the game needs it "
                            "to be shorter than 260");
    EXPECT_FALSE(fs::exists(half));
}

TEST_F(SaveImporterTest, FailedPlaceRestoresWhatWasPlaced) {
    const auto old_a = make_save(5);
    write_file(slot(0) / "BASLUS-04729A", old_a);
    FailingRename files(sov::launcher::files_provider(), 2);
    ScopedFilesProvider scoped(files);
    const auto result = commit({card_file("BASLUS-04729A", make_save(1)), card_file("BASLUS-04729B", make_save(2))},
                               {"BASLUS-04729A"});
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(result.error, "cannot place BASLUS-04729B: " +
                                std::make_error_code(std::errc::device_or_resource_busy).message());
    EXPECT_EQ(read_file(slot(0) / "BASLUS-04729A"), old_a);
    EXPECT_EQ(names_in(slot(0)), std::vector<std::string>{"BASLUS-04729A"});
    EXPECT_FALSE(fs::exists(root_ / ".import-staging"));
    EXPECT_EQ(read_file(root_ / "backups" / stamp_ / "slot0" / "BASLUS-04729A"), old_a);

    // A new save placed first is removed again.
    FailingRename again(sov::launcher::files_provider(), 2);
    sov::launcher::use_files_provider(&again);
    const auto second = commit({card_file("BASLUS-04729C", make_save(3)), card_file("BASLUS-04729D", make_save(4))},
                               {}, 1);
    EXPECT_EQ(second.status, Status::Failed);
    EXPECT_EQ(names_in(slot(1)), std::vector<std::string>{});
}

// A backup on a disk that has room for the staged save but not for the backup: the import fails
// before the slot is touched, and nothing in the backups folder could pass for a backup.
TEST_F(SaveImporterTest, ABackupThatDoesNotFitLeavesNothingBehind) {
    const auto old_a = make_save(5);
    const bool ran = fault_child::in_child([&] {
        fault_child::mount_small_file_system(folder_.path(), 128);
        write_file(slot(0) / "BASLUS-04729A", old_a);
        // Exactly one save's room is left: the staged copy takes it.
        write_file(folder_ / "room", std::vector<std::uint8_t>(old_a.size(), 1));
        fault_child::fill_file_system(folder_.path());
        fs::remove(folder_ / "room");
        const auto result = commit({card_file("BASLUS-04729A", make_save(1))}, {"BASLUS-04729A"});
        EXPECT_EQ(result.status, Status::Failed);
        EXPECT_EQ(result.error, "cannot back up BASLUS-04729A");
        EXPECT_EQ(read_file(slot(0) / "BASLUS-04729A"), old_a);
        std::error_code code;
        for (const auto& entry : fs::recursive_directory_iterator(root_ / "backups", code))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
        EXPECT_FALSE(fs::exists(root_ / ".import-staging"));
    });
    if (!ran) GTEST_SKIP() << "no mount namespace here for a small file system";
}

// The disk fails for good after the first save is placed: rolling back cannot write the backup
// over it, and the newer save stays rather than none. The backup keeps the old one.
TEST_F(SaveImporterTest, ARollBackThatCannotRestoreKeepsThePlacedSave) {
    class FailingAfterPlace : public FailingRename {
    public:
        using FailingRename::FailingRename;
        void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
            if (broken_) {
                c = std::make_error_code(std::errc::io_error);
                return;
            }
            FailingRename::rename(f, t, c);
            broken_ = static_cast<bool>(c);
        }
        bool copy_file(const fs::path& f, const fs::path& t, fs::copy_options o, std::error_code& c) override {
            if (broken_) {
                c = std::make_error_code(std::errc::io_error);
                return false;
            }
            return FailingRename::copy_file(f, t, o, c);
        }
        std::unique_ptr<std::ostream> open_write(const fs::path& p, std::ios::openmode m) override {
            auto stream = FailingRename::open_write(p, m);
            if (broken_) stream->setstate(std::ios::badbit);
            return stream;
        }

    private:
        bool broken_ = false;
    };
    const auto old_a = make_save(5);
    write_file(slot(0) / "BASLUS-04729A", old_a);
    FailingAfterPlace files(sov::launcher::files_provider(), 2);
    ScopedFilesProvider scoped(files);
    const auto result = commit({card_file("BASLUS-04729A", make_save(1)), card_file("BASLUS-04729B", make_save(2))},
                               {"BASLUS-04729A"});
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(read_file(slot(0) / "BASLUS-04729A"), make_save(1));
    EXPECT_EQ(read_file(root_ / "backups" / stamp_ / "slot0" / "BASLUS-04729A"), old_a);
}

TEST_F(SaveImporterTest, StagingThatFailsLeavesTheSlotAlone) {
    class FullDisk : public ForwardingFilesProvider {
    public:
        using ForwardingFilesProvider::ForwardingFilesProvider;
        std::unique_ptr<std::ostream> open_write(const fs::path& p, std::ios::openmode m) override {
            // The stream opens, but only half of what is written arrives.
            auto stream = ForwardingFilesProvider::open_write(p, m);
            // The staged copy of B, which is hidden so that it can never pass for a save.
            if (p.filename() == ".BASLUS-04729B") stream->write("short", 5), stream->setstate(std::ios::badbit);
            return stream;
        }
    } files(sov::launcher::files_provider());
    ScopedFilesProvider scoped(files);
    const auto result = commit({card_file("BASLUS-04729A", make_save(1)), card_file("BASLUS-04729B", make_save(2))});
    EXPECT_EQ(result.status, Status::DestinationUnavailable);
    EXPECT_EQ(result.error, "cannot write BASLUS-04729B (the disk may be full)");
    EXPECT_EQ(names_in(slot(0)), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root_ / ".import-staging"));

    write_file(folder_ / "blocked" / ".import-staging", {1});
    const auto blocked = SaveImporter::commit(folder_ / "blocked", 0, {card_file("BASLUS-04729A", make_save(1))}, {},
                                              catalog_, "us", clock_, random_);
    EXPECT_EQ(blocked.status, Status::DestinationUnavailable);
    EXPECT_EQ(blocked.error.rfind("cannot create " + (folder_ / "blocked" / ".import-staging" / stamp_).string(), 0),
              0u)
        << blocked.error;
}

// What an import killed at each of its steps leaves in a save folder, and the clean-up at the next
// start: it removes the import's staging, temporary backup files and write probes, and nothing
// else, not a save, not a backup, not a file of the player's that merely looks like one of them.

// Where the child dies: the sync of a file whose name starts so (a staged copy or a temporary
// backup is synced once written), or the rename whose target is named so.
struct KillPoint {
    const char* name;
    const char* synced;
    const char* renamed_to;
};

KillPoint& kill_point() {
    static KillPoint point{};
    return point;
}

bool starts_with(const fs::path& path, const char* start) {
    return start != nullptr && path.filename().string().rfind(start, 0) == 0;
}

class Killing final : public ForwardingFilesProvider {
public:
    using ForwardingFilesProvider::ForwardingFilesProvider;
    void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
        ForwardingFilesProvider::rename(f, t, c);
        // Only the renames that place a save in its card folder.
        if (!c && starts_with(t, kill_point().renamed_to) && t.parent_path().filename() == "slot0") std::raise(SIGKILL);
    }
};

std::vector<fs::path> files_under(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code code;
    for (auto it = fs::recursive_directory_iterator(folder, code); it != fs::recursive_directory_iterator();
         it.increment(code))
        if (it->is_regular_file() || it->is_symlink()) files.push_back(it->path().lexically_relative(folder));
    std::sort(files.begin(), files.end());
    return files;
}

// The import's own folders, and files of the player's that look like the launcher's but are not.
class SaveLeftoversTest : public SaveImporterTest {
protected:
    fs::path slot0() const { return slot(0); }
    fs::path backups() const { return root_ / "backups"; }

    void write_look_alikes() {
        const std::vector<std::uint8_t> bytes{1, 2, 3};
        // A real backup of a save whose card name has the look of a temporary file.
        write_file(backups() / "1699999999-1" / "slot0" / "BASLUS-04729.tmp-1-2", make_save(9));
        write_file(backups() / "1699999999-1" / "slot0" / "BASLUS-04729A.tmp-1", bytes);
        write_file(backups() / "1699999999-1" / "slot0" / "BASLUS-04729A.tmp-01-2", bytes);
        write_file(backups() / "mine" / "slot0" / "BASLUS-04729A.tmp-1-2", bytes);
        write_file(backups() / "notes.txt", bytes);
        write_file(root_ / ".import-staging" / "mine" / "BASLUS-04729C", bytes);
        write_file(root_ / ".sov-write-check-012", bytes);
        write_file(root_ / ".sov-write-check-5.bak", bytes);
        write_file(root_ / "readme.tmp-1-2", bytes);
        fs::create_symlink(root_ / "readme.tmp-1-2", root_ / ".sov-write-check-6");
        before_ = files_under(root_);
    }

    std::vector<fs::path> before_;
};

TEST_F(SaveLeftoversTest, AnImportKilledAtEachStepIsCleanedAndKeepsEverySaveWhole) {
    const auto old_a = make_save(5);
    const auto new_a = make_save(1);
    const auto new_b = make_save(2);
    const KillPoint points[] = {
        {"after staging the second save", ".BASLUS-04729B", nullptr},
        {"while backing up the replaced save", ".BASLUS-04729A.tmp-", nullptr},
        {"after placing the first save", nullptr, "BASLUS-04729A"},
        {"after placing both saves", nullptr, "BASLUS-04729B"},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.name);
        fs::remove_all(root_);
        write_look_alikes();
        write_file(slot0() / "BASLUS-04729A", old_a);
        // A probe of an inspection cut off.
        write_file(root_ / "slot1" / ".sov-write-check-77", std::vector<std::uint8_t>{});
        kill_point() = point;

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Killing files(sov::launcher::files_provider());
            sov::launcher::use_files_provider(&files);
            AtomicFile::use_sync_call([](const fs::path& path) {
                if (starts_with(path, kill_point().synced)) std::raise(SIGKILL);
                return true;
            });
            SaveImporter::commit(root_, 0, {card_file("BASLUS-04729A", new_a), card_file("BASLUS-04729B", new_b)},
                                 {"BASLUS-04729A"}, catalog_, "us", clock_, random_);
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // Nothing the run left behind can pass for a save: a save's name never begins with ".".
        for (const fs::path& file : files_under(root_)) {
            if (std::find(before_.begin(), before_.end(), file) != before_.end()) continue;
            const std::string first = file.begin()->string();
            if (first == "slot0" || file == fs::path("backups") / stamp_ / "slot0" / "BASLUS-04729A") continue;
            EXPECT_FALSE(SaveFolder::valid_card_name(file.filename().string())) << file;
        }

        EXPECT_GE(SaveImporter::remove_leftovers(root_), 1);
        // The player's files as they were; the run's staging and temporary files gone.
        std::vector<fs::path> kept = files_under(root_);
        std::vector<fs::path> expected = before_;
        expected.push_back("slot0/BASLUS-04729A");
        if (fs::exists(slot0() / "BASLUS-04729B")) expected.push_back("slot0/BASLUS-04729B");
        if (fs::exists(backups() / stamp_ / "slot0" / "BASLUS-04729A"))
            expected.push_back(fs::path("backups") / stamp_ / "slot0" / "BASLUS-04729A");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(read_file(backups() / "1699999999-1" / "slot0" / "BASLUS-04729.tmp-1-2"), make_save(9));

        // Every save is whole: old or new, and a replaced one has its backup.
        const auto a = read_file(slot0() / "BASLUS-04729A");
        EXPECT_TRUE(a == old_a || a == new_a);
        if (a == new_a) {
            EXPECT_EQ(read_file(backups() / stamp_ / "slot0" / "BASLUS-04729A"), old_a);
        }
        if (fs::exists(slot0() / "BASLUS-04729B")) {
            EXPECT_EQ(read_file(slot0() / "BASLUS-04729B"), new_b);
        }
        EXPECT_EQ(SaveFolder::inspect(root_, catalog_, "us").status, SaveFolder::Status::Ready);
        EXPECT_EQ(SaveImporter::remove_leftovers(root_), 0);
    }
}

// A second import in the same second with the same random number writes its backups beside the
// first run's, never over them.
TEST_F(SaveLeftoversTest, ABackupNeverReplacesAnEarlierRunsBackup) {
    const auto older_backup = make_save(7);
    const auto old_a = make_save(5);
    write_file(backups() / stamp_ / "slot0" / "BASLUS-04729A", older_backup);
    write_file(slot0() / "BASLUS-04729A", old_a);
    const auto result = SaveImporter::commit(root_, 0, {card_file("BASLUS-04729A", make_save(1))}, {"BASLUS-04729A"},
                                             catalog_, "us", clock_, random_);
    ASSERT_EQ(result.status, SaveImporter::Result::Status::Imported) << result.error;
    EXPECT_EQ(result.backup_directory, backups() / (stamp_ + "-2") / "slot0");
    EXPECT_EQ(read_file(backups() / (stamp_ + "-2") / "slot0" / "BASLUS-04729A"), old_a);
    EXPECT_EQ(read_file(backups() / stamp_ / "slot0" / "BASLUS-04729A"), older_backup);

    // A run of such a stamp that was cut off is the launcher's too.
    write_file(root_ / ".import-staging" / (stamp_ + "-3") / ".BASLUS-04729A", {1});
    write_file(backups() / (stamp_ + "-3") / "slot0" / ".BASLUS-04729A.tmp-1-2", {1});
    EXPECT_EQ(SaveImporter::remove_leftovers(root_), 2);
    EXPECT_FALSE(fs::exists(root_ / ".import-staging"));
    EXPECT_EQ(names_in(backups() / (stamp_ + "-3") / "slot0"), std::vector<std::string>{});
}

}  // namespace
