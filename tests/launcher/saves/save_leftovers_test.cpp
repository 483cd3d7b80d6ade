// What an import killed at each of its steps leaves in a save folder, and the clean-up at the next
// start: it removes the import's staging, temporary backup files and write probes, and nothing
// else, not a save, not a backup, not a file of the player's that merely looks like one of them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "../common/fixed_providers.h"
#include "../common/forwarding_files_provider.h"
#include "../common/temp_folder.h"
#include "common/atomic_file.h"
#include "save_fixture.h"
#include "saves/save_folder.h"
#include "saves/save_importer.h"

namespace {

namespace fs = std::filesystem;
using sov::launcher::AtomicFile;
using sov::launcher::SaveFolder;
using sov::launcher::SaveImporter;
using save_fixture::card_file;
using save_fixture::make_save;
using save_fixture::read_file;
using save_fixture::write_file;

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

class SaveLeftoversTest : public testing::Test {
protected:
    fs::path slot0() const { return root_ / "slot0"; }
    fs::path backups() const { return root_ / "backups"; }

    // Files of the player's that look like the launcher's but are not its own.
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
    TempFolder folder_;
    fs::path root_ = folder_ / "saves";
    sov::launcher::ReleaseCatalog catalog_ = save_fixture::shipped_catalog();
    FixedClock clock_;
    FixedRandom random_{4123456789u};
    const std::string stamp_ = "1700000000-456789";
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
