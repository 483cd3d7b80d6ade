// A mods.ini that is there but can't be read holds the player's order, the mods kept off in the
// game's menu and the seed: it is never saved over, only moved aside under a name of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/mods/mod_fixture.h"
#include "mods/launcher_mod_files.h"
#include "mods/mod_library.h"

namespace fs = std::filesystem;
using namespace sov::launcher;
using ListStatus = ModLibrary::ListCheck::Status;

namespace {

const std::string kept_list = "b\na\nc\noff=a\nseed=42\n";

// Reads of mods.ini fail as a damaged disk's do; its renames and its existence test may fail too.
struct FaultyList : ForwardingFilesProvider {
    using ForwardingFilesProvider::ForwardingFilesProvider;
    static bool list(const fs::path& p) { return p.filename() == ModLibrary::enabled_list_name; }
    std::unique_ptr<std::istream> open_read(const fs::path& p, std::ios::openmode m) override {
        if (!fail_reads || !list(p)) return ForwardingFilesProvider::open_read(p, m);
        auto stream = std::make_unique<std::ifstream>();
        stream->setstate(std::ios::badbit);
        return stream;
    }
    void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
        if (fail_renames && list(f)) {
            c = std::make_error_code(std::errc::permission_denied);
            return;
        }
        ForwardingFilesProvider::rename(f, t, c);
    }
    bool exists(const fs::path& p, std::error_code& c) override {
        if (blind && list(p)) {
            c = std::make_error_code(std::errc::permission_denied);
            return false;
        }
        return ForwardingFilesProvider::exists(p, c);
    }
    std::unique_ptr<std::ostream> open_write(const fs::path& p, std::ios::openmode m) override {
        if (!fail_writes) return ForwardingFilesProvider::open_write(p, m);
        auto stream = std::make_unique<std::ofstream>();
        stream->setstate(std::ios::badbit);  // a full disk
        return stream;
    }
    bool fail_reads = true;
    bool fail_writes = false;
    bool fail_renames = false;
    bool blind = false;
};

class ModListUnreadableTest : public ::testing::Test {
protected:
    void SetUp() override {
        LauncherModFiles::install();
        for (const char* id : {"a", "b", "c"}) write_mod(mods(), id);
        write_text(list(), kept_list);
    }
    void TearDown() override { sov::mods::use_mod_files_provider(nullptr); }
    fs::path mods() const { return temp_ / "mods"; }
    fs::path list() const { return mods() / "mods.ini"; }
    ModLibrary library() const { return ModLibrary(mods(), {}, ""); }
    std::vector<std::string> corrupt_copies() const {
        std::vector<std::string> names;
        for (const std::string& name : names_in(mods()))
            if (name.rfind("mods.ini.corrupt-", 0) == 0) names.push_back(name);
        return names;
    }
    TempFolder temp_;
    FaultyList faulty_{files_provider()};
};

}  // namespace

TEST_F(ModListUnreadableTest, ASaveNeverReplacesIt) {
    std::string error;
    {
        const ScopedFilesProvider scope(faulty_);
        std::vector<ModEntry> entries = library().scan();
        ASSERT_EQ(entries.size(), 3u);
        // Shown as the game reads it: nothing on.
        for (const ModEntry& entry : entries) EXPECT_FALSE(entry.enabled) << entry.id;
        entries[2].enabled = true;
        EXPECT_FALSE(library().save(entries, &error));
        EXPECT_EQ(error, "the mods.ini there can't be read, so it isn't saved over: cannot read " + list().string());
        EXPECT_FALSE(library().save(entries, 7u, &error));
        // Whether it is there can't even be told.
        faulty_.blind = true;
        EXPECT_FALSE(library().save(entries, &error));
        EXPECT_EQ(error, "the mods.ini there can't be read, so it isn't saved over: cannot read " + list().string() +
                             ": Permission denied");
    }
    EXPECT_EQ(read_text(list()), kept_list);
    EXPECT_TRUE(corrupt_copies().empty());
}

TEST_F(ModListUnreadableTest, ItGoesAsideWholeAndANewListStarts) {
    ModLibrary::ListCheck check;
    {
        const ScopedFilesProvider scope(faulty_);
        check = library().set_aside_unreadable_list();
    }
    EXPECT_EQ(check.status, ListStatus::KeptAside);
    EXPECT_EQ(check.reason, "cannot read " + list().string());
    EXPECT_TRUE(std::regex_match(check.kept_as, std::regex("mods\\.ini\\.corrupt-[0-9]+"))) << check.kept_as;
    EXPECT_EQ(corrupt_copies(), std::vector<std::string>{check.kept_as});
    EXPECT_EQ(read_text(mods() / check.kept_as), kept_list);
    EXPECT_FALSE(fs::exists(list()));

    // The next change starts a new list; the copy set aside stays as it was.
    EXPECT_EQ(library().set_aside_unreadable_list().status, ListStatus::Readable);
    std::vector<ModEntry> entries = library().scan();
    entries[2].enabled = true;
    std::string error;
    ASSERT_TRUE(library().save(entries, &error)) << error;
    EXPECT_EQ(read_text(list()), "c\n");
    EXPECT_EQ(read_text(mods() / check.kept_as), kept_list);
}

TEST_F(ModListUnreadableTest, OneThatCannotBeMovedEitherStaysAndIsStillNeverSavedOver) {
    faulty_.fail_renames = true;
    const ScopedFilesProvider scope(faulty_);
    const ModLibrary::ListCheck check = library().set_aside_unreadable_list();
    EXPECT_EQ(check.status, ListStatus::Unreadable);
    EXPECT_EQ(check.reason, "cannot read " + list().string());
    EXPECT_TRUE(check.kept_as.empty());
    std::vector<ModEntry> entries = library().scan();
    entries[0].enabled = true;
    EXPECT_FALSE(library().save(entries));
    faulty_.fail_reads = false;
    EXPECT_EQ(read_text(list()), kept_list);
    EXPECT_TRUE(corrupt_copies().empty());
}

TEST_F(ModListUnreadableTest, AReadableOrMissingListStaysWhereItIs) {
    EXPECT_EQ(library().set_aside_unreadable_list().status, ListStatus::Readable);
    EXPECT_EQ(read_text(list()), kept_list);
    fs::remove(list());
    EXPECT_EQ(library().set_aside_unreadable_list().status, ListStatus::Readable);
    EXPECT_EQ(names_in(mods()), (std::vector<std::string>{"a", "b", "c"}));

    // The real thing: a file the launcher may not read (root reads everything).
    if (geteuid() == 0) return;
    write_text(list(), kept_list);
    fs::permissions(list(), fs::perms::none);
    const ModLibrary::ListCheck check = library().set_aside_unreadable_list();
    EXPECT_EQ(check.status, ListStatus::KeptAside);
    EXPECT_EQ(check.reason.rfind("cannot read " + list().string(), 0), 0u) << check.reason;
    fs::permissions(mods() / check.kept_as, fs::perms::owner_read);
    EXPECT_EQ(read_text(mods() / check.kept_as), kept_list);
}

// A save against the reading the caller holds: what the file holds by then decides nothing, and the
// reading becomes what was written; a file that can't be read by then is not written over.
TEST_F(ModListUnreadableTest, ASaveAgainstAHeldReadingAsksTheFileOnlyWhetherItCanBeRead) {
    ModLibrary::ListCheck check = library().set_aside_unreadable_list();
    ASSERT_EQ(check.status, ListStatus::Readable);
    ModsIni held = check.list;
    EXPECT_EQ(held.enabled, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(held.off, std::vector<std::string>{"a"});
    EXPECT_EQ(held.seed, 42u);
    std::vector<ModEntry> entries = library().scan(held);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[1].off_in_game);
    write_text(list(), "c\n");  // changed (or read wrong) behind the holder's back
    std::string error;
    ASSERT_EQ(library().save_held(entries, held, 7u, &error), ModLibrary::SaveStatus::Saved) << error;
    EXPECT_EQ(read_text(list()), "b\na\nc\noff=a\nseed=7\n");
    EXPECT_EQ(held.enabled, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(held.seed, 7u);

    const ModsIni before = held;
    entries[0].enabled = false;
    {
        const ScopedFilesProvider scope(faulty_);
        EXPECT_EQ(library().save_held(entries, held, held.seed, &error), ModLibrary::SaveStatus::Unreadable);
    }
    EXPECT_EQ(error, "cannot read " + list().string());
    EXPECT_EQ(read_text(list()), "b\na\nc\noff=a\nseed=7\n");
    EXPECT_EQ(held.enabled, before.enabled);
    EXPECT_EQ(held.off, before.off);

    // A write that fails leaves the reading as it was too.
    faulty_.fail_reads = false;
    faulty_.fail_writes = true;
    {
        const ScopedFilesProvider scope(faulty_);
        EXPECT_EQ(library().save_held(entries, held, held.seed, &error), ModLibrary::SaveStatus::Failed);
    }
    EXPECT_EQ(error.rfind("cannot write " + list().string() + ".tmp-", 0), 0u) << error;
    EXPECT_EQ(held.enabled, before.enabled);
    EXPECT_EQ(read_text(list()), "b\na\nc\noff=a\nseed=7\n");
}
