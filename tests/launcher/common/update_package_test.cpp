// Update packages: asset names, the checksum list, the swaps with their rollback, the leftovers,
// recovery of a swap cut short by a killed process, and the checks of what a package unpacks.
#include <gtest/gtest.h>


#include "common/atomic_file.h"
#include "common/update_archive.h"
#include "common/update_package.h"
#include "file_tree.h"
#include "forwarding_files_provider.h"
#include "support/run_process.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using sov::launcher::UpdateArchive;
using sov::launcher::UpdatePackage;

const std::string digest_a(64, 'a');
// Mixes upper and lower case, to show that a digest is handed back in lower case.
const std::string digest_b = "0123456789ABCDEF0123456789abcdef0123456789ABCDEF0123456789abcdef";

TEST(UpdatePackageTest, AssetNamesJoinPrefixVersionAndKindSuffix) {
    EXPECT_EQ(UpdatePackage::asset_name(UpdatePackage::Kind::WindowsFolder, "1.8.0"), "sov-native-1.8.0-windows-x64.zip");
    EXPECT_EQ(UpdatePackage::asset_name(UpdatePackage::Kind::AppImage, "2.0.1"),
              "sov-native-2.0.1-linux-x86_64.AppImage");
    EXPECT_EQ(UpdatePackage::asset_name(UpdatePackage::Kind::MacBundle, "1.0.0"), "sov-native-1.0.0-macos-arm64.dmg");
    // A value outside the named kinds gives an empty name instead of one with a wrong ending.
    EXPECT_EQ(UpdatePackage::asset_name(static_cast<UpdatePackage::Kind>(7), "1.0.0"), "");
}

TEST(UpdatePackageTest, ChecksumListLines) {
    const std::string short_digest(63, 'c');
    const std::string bad_digest = std::string(63, 'd') + "g";
    struct Case {
        std::string sums;
        std::string name;
        std::optional<std::string> digest;
    };
    // A line is 64 hex digits, a separator (two spaces, a space and "*", or one space) and the
    // name, with "\n", "\r\n" or nothing at its end. A digest of 63 digits or one holding a "g"
    // makes the line count for nothing, and the search goes on. The first good line for the name
    // wins, so digest_b is returned though digest_a follows for the same name. Names are compared
    // with their case, and an empty name matches nothing, not even a line that has only a digest.
    const Case cases[] = {
        {digest_b + "  pkg.zip\n", "pkg.zip", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
        {digest_a + " *pkg.zip\n", "pkg.zip", digest_a},
        {digest_a + " pkg.zip", "pkg.zip", digest_a},
        {digest_a + "  pkg.zip\r\n", "pkg.zip", digest_a},
        {digest_a + "  PKG.zip\n", "pkg.zip", std::nullopt},
        {short_digest + "  pkg.zip\n" + digest_a + "  pkg.zip\n", "pkg.zip", digest_a},
        {bad_digest + "  pkg.zip\n" + digest_a + "  pkg.zip\n", "pkg.zip", digest_a},
        {digest_a + "  other.zip\n" + digest_b + "  pkg.zip\n" + digest_a + "  pkg.zip\n", "pkg.zip",
         "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
        {digest_a + "  name with spaces.zip\n", "name with spaces.zip", digest_a},
        {digest_a + "\n" + digest_a + " \n", "", std::nullopt},
        {"", "pkg.zip", std::nullopt},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(UpdatePackage::checksum(item.sums, item.name), item.digest) << item.sums;
    }
}

TEST(UpdatePackageTest, ReplaceFileSwapsAtOnceAndRefusesAMissingTarget) {
    TempFolder temp;
    write_file(temp / "launcher", "old");
    // A leftover of an earlier update. The list of names below shows that the swap clears it and
    // leaves no copy of its own behind.
    write_file(temp / "launcher.old-update", "stale");
    write_file(temp / "new", "new");
    std::string error;
    ASSERT_TRUE(UpdatePackage::replace_file(temp / "launcher", temp / "new", &error)) << error;
    EXPECT_EQ(read_file(temp / "launcher"), "new");
    EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"launcher"});

    write_file(temp / "new", "newer");
    // With nothing at the target the call fails and the new file stays where it was.
    EXPECT_FALSE(UpdatePackage::replace_file(temp / "missing", temp / "new", &error));
    // rfind with position 0 checks only the start of the text. What follows is the system's own
    // message, which differs between platforms.
    EXPECT_EQ(error.rfind("couldn't move aside " + (temp / "missing").string() + ": ", 0), 0u) << error;
    EXPECT_EQ(read_file(temp / "new"), "newer");
}

// The folders are merged file by file: a file that exists is kept beside the new one as
// .old-update, a new file is simply put in, and a file the package doesn't have, such as user.txt,
// isn't touched. Folders without files aren't carried over.
TEST(UpdatePackageTest, ReplaceFolderKeepsOldFilesAsideAndLeavesOthers) {
    TempFolder temp;
    write_file(temp / "app/launcher.exe", "old exe");
    write_file(temp / "app/data/theme.json", "old theme");
    write_file(temp / "app/user.txt", "mine");
    write_file(temp / "new/launcher.exe", "new exe");
    write_file(temp / "new/data/theme.json", "new theme");
    write_file(temp / "new/plugins/a.dll", "plugin");
    fs::create_directories(temp / "new/empty");
    std::string error;
    ASSERT_TRUE(UpdatePackage::replace_folder(temp / "app", temp / "new", &error)) << error;
    const std::map<std::string, std::string> expected{{"data/theme.json", "new theme"},
                                                      {"data/theme.json.old-update", "old theme"},
                                                      {"launcher.exe", "new exe"},
                                                      {"launcher.exe.old-update", "old exe"},
                                                      {"plugins/a.dll", "plugin"},
                                                      {"user.txt", "mine"}};
    EXPECT_EQ(tree(temp / "app"), expected);
    EXPECT_FALSE(fs::exists(temp / "app/empty"));

    // An empty package folder is a success that changes nothing, and even the copies set aside
    // before stay. A folder that can't be read is an error, so the two cases can't be mixed up.
    fs::create_directories(temp / "none");
    EXPECT_TRUE(UpdatePackage::replace_folder(temp / "app", temp / "none", &error));
    EXPECT_EQ(tree(temp / "app"), expected);
    EXPECT_FALSE(UpdatePackage::replace_folder(temp / "app", temp / "missing", &error));
    EXPECT_EQ(error.rfind("couldn't read " + (temp / "missing").string() + ": ", 0), 0u) << error;
}

// Fails the rename of one chosen source file into place.
class FailingRename final : public ForwardingFilesProvider {
public:
    FailingRename(sov::launcher::FilesProvider& base, fs::path from) : ForwardingFilesProvider(base), from_(from) {}
    void rename(const fs::path& from, const fs::path& to, std::error_code& code) override {
        // Only a rename that starts from exactly this path fails. Moving the old file aside and
        // the renames of the rollback start from other paths, so they go through.
        if (from == from_) {
            code = std::make_error_code(std::errc::permission_denied);
            return;
        }
        ForwardingFilesProvider::rename(from, to, code);
    }

private:
    fs::path from_;
};

// Two files are already swapped when the third fails with its old version moved aside, so the
// rollback has to undo finished files as well as a half-done one.
TEST(UpdatePackageTest, ReplaceFolderRollsBackWhenTheThirdFileFails) {
    TempFolder temp;
    write_file(temp / "new/a", "new a");
    write_file(temp / "new/b", "new b");
    write_file(temp / "new/c", "new c");
    std::vector<fs::path> order;
    std::error_code ignored;
    // A file system doesn't promise sorted listings, so the order is asked of the files provider
    // instead of being assumed to be a, b, c. The last file listed is the one made to fail.
    for (const auto& entry : sov::launcher::files_provider().list(temp / "new", true, ignored)) {
        order.push_back(entry.path);
    }
    ASSERT_EQ(order.size(), 3u);
    // Gives each new file an old version, so that every swap consists of moving aside and putting
    // in place.
    for (const fs::path& file : order) {
        write_file(temp / "app" / file.filename(), "old " + file.filename().string());
    }
    const auto before_app = tree(temp / "app");
    const auto before_new = tree(temp / "new");

    // Declared before the scope that uses it: locals are destroyed in reverse, so the scope ends
    // while the provider still exists.
    FailingRename files(sov::launcher::files_provider(), order[2]);
    ScopedFilesProvider scope(files);
    std::string error;
    EXPECT_FALSE(UpdatePackage::replace_folder(temp / "app", temp / "new", &error));
    EXPECT_EQ(error, "couldn't put in place " + (temp / "app" / order[2].filename()).string() + ": " +
                         std::make_error_code(std::errc::permission_denied).message());
    // The new files are back in their own folder too, not only the old ones, and no .old-update is
    // left in either tree.
    EXPECT_EQ(tree(temp / "new"), before_new);
    EXPECT_EQ(tree(temp / "app"), before_app);
}

// Unlike a folder, a bundle is exchanged whole. The new copy has no Info.plist, so none may remain
// in Song.app; the old one is found only in the folder set aside.
TEST(UpdatePackageTest, ReplaceBundleSwapsTheWholeFolderAndKeepsTheOldAside) {
    TempFolder temp;
    write_file(temp / "Song.app/Contents/MacOS/launcher", "old");
    write_file(temp / "Song.app/Contents/Info.plist", "old plist");
    write_file(temp / "copy/Contents/MacOS/launcher", "new");
    std::string error;
    ASSERT_TRUE(UpdatePackage::replace_bundle(temp / "Song.app", temp / "copy", &error)) << error;
    EXPECT_EQ(tree(temp / "Song.app"), (std::map<std::string, std::string>{{"Contents/MacOS/launcher", "new"}}));
    EXPECT_EQ(read_file(temp / "Song.app.old-update/Contents/Info.plist"), "old plist");
    // The copy is moved into place, so its old path is gone.
    EXPECT_FALSE(fs::exists(temp / "copy"));

    // With no new copy to put in place the call fails, and the installed bundle has to be at its
    // own path afterwards. The folder set aside by the first swap is still there when this call
    // starts.
    EXPECT_FALSE(UpdatePackage::replace_bundle(temp / "Song.app", temp / "gone", &error));
    EXPECT_EQ(error.rfind("couldn't put in place " + (temp / "Song.app").string() + ": ", 0), 0u) << error;
    EXPECT_EQ(read_file(temp / "Song.app/Contents/MacOS/launcher"), "new");
}

// Syncs and renames in the order they happen, as paths below the test's folder; a sync of the
// path `failing_sync` fails as a broken disk's would.
struct SwapLog {
    static fs::path& root() {
        static fs::path path;
        return path;
    }
    static std::vector<std::string>& events() {
        static std::vector<std::string> list;
        return list;
    }
    static fs::path& failing_sync() {
        static fs::path path;
        return path;
    }
    // With the root /t, the path /t/new/a becomes "new/a" and /t itself becomes ".".
    // generic_string gives forward slashes on every platform, so the expected events can be
    // written as plain text.
    static std::string relative(const fs::path& path) { return path.lexically_relative(root()).generic_string(); }
    static bool sync(const fs::path& path) {
        events().push_back("sync " + relative(path));
        // The attempt is logged even when it fails. While failing_sync is empty it equals no real
        // path, so every sync succeeds.
        return path != failing_sync();
    }
};

class LoggedRenames final : public ForwardingFilesProvider {
public:
    using ForwardingFilesProvider::ForwardingFilesProvider;
    void rename(const fs::path& from, const fs::path& to, std::error_code& code) override {
        SwapLog::events().push_back("rename " + SwapLog::relative(from) + " " + SwapLog::relative(to));
        ForwardingFilesProvider::rename(from, to, code);
    }
};

// Records one swap for as long as it lives. It sets up the renames and the sync call together and
// takes both away at its end, but the events stay readable until the next LoggedSwap clears them.
class LoggedSwap {
public:
    explicit LoggedSwap(const fs::path& root) : renames_(sov::launcher::files_provider()), scope_(renames_) {
        SwapLog::root() = root;
        SwapLog::events().clear();
        // Clears the path that should fail, so a test has to set failing_sync after it has made
        // the LoggedSwap.
        SwapLog::failing_sync().clear();
        sov::launcher::AtomicFile::use_sync_call(SwapLog::sync);
    }
    ~LoggedSwap() { sov::launcher::AtomicFile::use_sync_call(nullptr); }
    LoggedSwap(const LoggedSwap&) = delete;
    LoggedSwap& operator=(const LoggedSwap&) = delete;

private:
    // The order of these two members matters: renames_ is built on the provider in use before
    // scope_ puts it in that one's place, and it is destroyed after scope_.
    LoggedRenames renames_;
    ScopedFilesProvider scope_;
};

// Finds an event by its start, so "rename " finds a rename of any file. -1 means there is none.
std::ptrdiff_t first_index(const std::vector<std::string>& events, const std::string& start) {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].rfind(start, 0) == 0) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

std::ptrdiff_t last_index(const std::vector<std::string>& events, const std::string& start) {
    // The test compares i before lowering it, so the last round has i at 0 and the unsigned
    // counter is never used after wrapping. An empty list goes straight to -1.
    for (std::size_t i = events.size(); i-- > 0;)
        if (events[i].rfind(start, 0) == 0) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void expect_synced_before(const std::vector<std::string>& events, std::ptrdiff_t before,
                          std::initializer_list<const char*> syncs) {
    for (const char* synced : syncs) {
        const std::ptrdiff_t at = first_index(events, synced);
        // A sync that never happened has the index -1, which is below any position, so being found
        // has to be checked as well.
        EXPECT_TRUE(at >= 0 && at < before) << synced;
    }
}

// A power loss right after a swap must not leave an empty launcher: every new file is on the disk
// before a rename publishes it, and the folder that received it is synced after the last rename.
TEST(UpdatePackageTest, NewProgramFilesReachTheDiskBeforeTheSwapAndTheirFolderAfter) {
    TempFolder temp;
    write_file(temp / "launcher", "old");
    write_file(temp / "package", "new");
    {
        LoggedSwap log(temp.path());
        ASSERT_TRUE(UpdatePackage::replace_file(temp / "launcher", temp / "package"));
    }
    // The whole list is compared, so a single rename has to do the swap: there is no moment at
    // which launcher is missing. "." is the folder that holds it.
    EXPECT_EQ(SwapLog::events(), (std::vector<std::string>{"sync package", "rename package launcher", "sync ."}));
    EXPECT_EQ(read_file(temp / "launcher"), "new");

    write_file(temp / "app/launcher.exe", "old exe");
    write_file(temp / "new/launcher.exe", "new exe");
    write_file(temp / "new/data/theme.json", "new theme");
    {
        LoggedSwap log(temp.path());
        ASSERT_TRUE(UpdatePackage::replace_folder(temp / "app", temp / "new"));
    }
    // A reference to the one shared list, not a copy. The next LoggedSwap clears it, so all checks
    // on this swap have to come before that.
    const std::vector<std::string>& folder = SwapLog::events();
    const std::ptrdiff_t first_rename = first_index(folder, "rename ");
    ASSERT_GE(first_rename, 0);
    expect_synced_before(folder, first_rename, {"sync new/launcher.exe", "sync new/data/theme.json"});
    const std::ptrdiff_t last_rename = last_index(folder, "rename ");
    // Both folders got a new entry. app/data is made by the swap itself, as the installed folder
    // had none.
    for (const char* synced : {"sync app", "sync app/data"})
        EXPECT_GT(last_index(folder, synced), last_rename) << synced;

    write_file(temp / "Song.app/Contents/MacOS/launcher", "old");
    write_file(temp / "copy/Contents/MacOS/launcher", "new");
    {
        LoggedSwap log(temp.path());
        ASSERT_TRUE(UpdatePackage::replace_bundle(temp / "Song.app", temp / "copy"));
    }
    const std::vector<std::string>& bundle = SwapLog::events();
    const std::ptrdiff_t bundle_rename = first_index(bundle, "rename ");
    // A bundle goes in by one rename of its top folder, so the folders inside it have to be synced
    // beforehand as well, not only its files.
    expect_synced_before(bundle, bundle_rename,
                         {"sync copy/Contents/MacOS/launcher", "sync copy/Contents/MacOS", "sync copy/Contents",
                          "sync copy"});
    // The last step syncs the folder that holds Song.app, which is where the renames changed the
    // names.
    EXPECT_EQ(bundle.back(), "sync .");
}

// A new program file that can't be synced is never swapped in: the installed one stays.
TEST(UpdatePackageTest, ANewFileThatCannotReachTheDiskIsNeverSwappedIn) {
    // The sync call only returns false; the swap reports that as an I/O error. The text is taken
    // from the library because it differs between platforms.
    const std::string io_error = std::make_error_code(std::errc::io_error).message();
    TempFolder temp;
    write_file(temp / "launcher", "old");
    write_file(temp / "package", "new");
    std::string error;
    {
        LoggedSwap log(temp.path());
        // Set after the LoggedSwap is made, as its constructor clears the path.
        SwapLog::failing_sync() = temp / "package";
        EXPECT_FALSE(UpdatePackage::replace_file(temp / "launcher", temp / "package", &error));
    }
    EXPECT_EQ(error, "couldn't put in place " + (temp / "launcher").string() + ": " + io_error);
    EXPECT_EQ(read_file(temp / "launcher"), "old");
    EXPECT_EQ(read_file(temp / "package"), "new");

    write_file(temp / "app/a", "old a");
    write_file(temp / "app/b", "old b");
    write_file(temp / "new/a", "new a");
    write_file(temp / "new/b", "new b");
    const auto before_app = tree(temp / "app");
    const auto before_new = tree(temp / "new");
    {
        LoggedSwap log(temp.path());
        // Only the sync of b fails while a reaches the disk. Still no file may be renamed, so all
        // syncs have to come before the first rename, not each one just before its own file's.
        SwapLog::failing_sync() = temp / "new/b";
        EXPECT_FALSE(UpdatePackage::replace_folder(temp / "app", temp / "new", &error));
        EXPECT_EQ(first_index(SwapLog::events(), "rename "), -1);
    }
    EXPECT_EQ(error, "couldn't put in place " + (temp / "app/b").string() + ": " + io_error);
    EXPECT_EQ(tree(temp / "app"), before_app);
    EXPECT_EQ(tree(temp / "new"), before_new);

    write_file(temp / "Song.app/Contents/launcher", "old");
    write_file(temp / "copy/Contents/launcher", "new");
    {
        LoggedSwap log(temp.path());
        SwapLog::failing_sync() = temp / "copy/Contents/launcher";
        EXPECT_FALSE(UpdatePackage::replace_bundle(temp / "Song.app", temp / "copy", &error));
    }
    EXPECT_EQ(error, "couldn't put in place " + (temp / "Song.app").string() + ": " + io_error);
    EXPECT_EQ(read_file(temp / "Song.app/Contents/launcher"), "old");
    // The installed bundle wasn't even moved aside, so nothing had to be put back.
    EXPECT_FALSE(fs::exists(temp / "Song.app.old-update"));
}

// Counts the recursive removals.
class CountingRemoval final : public ForwardingFilesProvider {
public:
    using ForwardingFilesProvider::ForwardingFilesProvider;
    // Keeps the paths in the order of the calls and still removes them, so a test can check both
    // what was asked for and what is left.
    std::uint64_t remove_all(const fs::path& path, std::error_code& code) override {
        removed.push_back(path);
        return ForwardingFilesProvider::remove_all(path, code);
    }
    std::vector<fs::path> removed;
};

// Covers leftovers in the folder and the one beside it, which is what a bundle swap leaves. A name
// that is nothing but ".old-update" has no file it could belong to, so it stays.
TEST(UpdatePackageTest, RemoveLeftoversTakesNestedLeftoversOnce) {
    TempFolder temp;
    write_file(temp / "app/launcher.exe", "new");
    write_file(temp / "app/launcher.exe.old-update", "old");
    // A leftover inside a leftover folder goes with that folder. Removing it by a call of its own
    // would show as a further entry in the list below.
    write_file(temp / "app/plugins.old-update/x.dll.old-update", "old");
    write_file(temp / "app/.old-update", "not a leftover");
    write_file(temp / "app.old-update/launcher.exe", "old folder");
    CountingRemoval files(sov::launcher::files_provider());
    {
        ScopedFilesProvider scope(files);
        UpdatePackage::remove_leftovers(temp / "app");
    }
    EXPECT_EQ(tree(temp / "app"), (std::map<std::string, std::string>{{".old-update", "not a leftover"},
                                                                        {"launcher.exe", "new"}}));
    EXPECT_FALSE(fs::exists(temp / "app.old-update"));
    // The order is compared too: first the folder beside app, then the entries inside it.
    EXPECT_EQ(files.removed, (std::vector<fs::path>{temp / "app.old-update", temp / "app/launcher.exe.old-update",
                                                     temp / "app/plugins.old-update"}));
}

// A swap killed after each of its renames leaves, once recovered, the complete old set; let run to
// its end it leaves the complete new set. Either way no journal and, after the leftovers are
// cleared, no ".old-update" remains.
TEST(UpdatePackageTest, KilledSwapIsUndoneAtTheNextStart) {
    const std::map<std::string, std::string> old_set{{"launcher.exe", "old exe"}, {"data/theme.json", "old theme"},
                                                     {"user.txt", "mine"}};
    const std::map<std::string, std::string> new_files{
        {"launcher.exe", "new exe"}, {"data/theme.json", "new theme"}, {"plugins/a.dll", "plugin"}};
    // The complete new set is the old one with the package laid over it: user.txt stays, two files
    // change and plugins/a.dll is added.
    std::map<std::string, std::string> new_set = old_set;
    for (const auto& [name, text] : new_files) {
        new_set[name] = text;
    }
    // Two files are moved aside and put in place, one only put in place: five renames.
    for (int renames = 1; renames <= 6; ++renames) {
        TempFolder temp;
        for (const auto& [name, text] : old_set) {
            write_file(temp / ("app/" + name), text);
        }
        for (const auto& [name, text] : new_files) {
            write_file(temp / ("staging/unpacked/" + name), text);
        }
        // The journal lies beside the unpacked files and not among them, so comparing that tree
        // later isn't disturbed by it.
        const fs::path journal = temp / "staging/swap-journal.json";
        // The swap runs in a process of its own, because a killed process runs no destructors and
        // no rollback. The last argument is the rename after which it is killed. With five renames
        // in all, 6 is never reached and the swap runs to its end.
        const ProcessResult run = run_process(UPDATE_SWAP_CHILD, {"folder", (temp / "app").string(),
                                                                  (temp / "staging/unpacked").string(),
                                                                  journal.string(), std::to_string(renames)});
        const bool finished = renames == 6;
        // A child that was killed shows up as exit code -1, one that finished as 0.
        EXPECT_EQ(run.exit_code, finished ? 0 : -1) << "renames " << renames << ": " << run.err;
        EXPECT_EQ(fs::exists(journal), !finished) << renames;
        // recover returns true when it had a swap to undo. After a finished swap the journal is
        // already gone, so it returns false and changes nothing.
        EXPECT_EQ(UpdatePackage::recover(journal), !finished);
        EXPECT_FALSE(fs::exists(journal));
        // A finished swap still has its old files aside, so they have to be cleared before the
        // tree can equal the new set.
        UpdatePackage::remove_leftovers(temp / "app");
        EXPECT_EQ(tree(temp / "app"), finished ? new_set : old_set) << "renames " << renames;
        if (!finished) {
            // Undoing also brings the new files back to where they were unpacked. After a finished
            // swap they have moved into app, so there is nothing to compare.
            EXPECT_EQ(tree(temp / "staging/unpacked"), new_files) << "renames " << renames;
        }
    }
    // A bundle needs two renames, the old one aside and the new one in place, so the third round
    // is the one that finishes.
    for (int renames = 1; renames <= 3; ++renames) {
        TempFolder temp;
        write_file(temp / "Song.app/Contents/launcher", "old");
        write_file(temp / "staging/copy/Contents/launcher", "new");
        const fs::path journal = temp / "staging/swap-journal.json";
        const ProcessResult run =
            run_process(UPDATE_SWAP_CHILD, {"bundle", (temp / "Song.app").string(), (temp / "staging/copy").string(),
                                            journal.string(), std::to_string(renames)});
        const bool finished = renames == 3;
        EXPECT_EQ(run.exit_code, finished ? 0 : -1) << run.err;
        UpdatePackage::recover(journal);
        UpdatePackage::remove_leftovers(temp / "Song.app");
        EXPECT_EQ(read_file(temp / "Song.app/Contents/launcher"), finished ? "new" : "old") << renames;
        // No Song.app.old-update may be left beside the bundle, whether the swap was undone or
        // finished.
        EXPECT_EQ(names_in(temp.path()), (std::vector<std::string>{"Song.app", "staging"}));
    }
}

// A minimal stored ZIP with chosen entry names and Unix modes: only the central directory matters.
std::string zip_of(const std::vector<std::pair<std::string, std::uint32_t>>& entries) {
    std::string local;
    std::string central;
    // Writes a number with its lowest byte first, as ZIP wants it: 0x04034b50 in four bytes
    // becomes 50 4B 03 04. Bytes past the eighth are written as zero, because shifting a 64-bit
    // value by 64 or more is undefined; this lets one call fill a run of empty fields.
    auto put = [](std::string& out, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xFF : 0));
        }
    };
    for (const auto& [name, mode] : entries) {
        const std::size_t offset = local.size();
        put(local, 0x04034b50, 4);
        put(local, 20, 2);
        put(local, 0, 24);
        put(local, name.size(), 2);
        put(local, 0, 2);
        local += name;
        put(central, 0x02014b50, 4);
        // The upper byte says which system made the entry, and 3 is Unix. That is what gives the
        // mode below its meaning. The lower byte is ZIP version 2.0.
        put(central, (3 << 8) | 20, 2);
        put(central, 20, 2);
        put(central, 0, 20);
        put(central, name.size(), 2);
        put(central, 0, 8);
        // Unix modes are kept in the upper 16 bits of the external attributes: 0120777 is 0xA1FF
        // and is stored as 0xA1FF0000.
        put(central, static_cast<std::uint64_t>(mode) << 16, 4);
        put(central, offset, 4);
        central += name;
    }
    std::string archive = local + central;
    put(archive, 0x06054b50, 4);
    put(archive, 0, 4);
    // The number of entries is given twice, once for this disk and once for the whole archive.
    put(archive, entries.size(), 2);
    put(archive, entries.size(), 2);
    put(archive, central.size(), 4);
    // The central directory follows directly after the local part, so the size of that part is the
    // offset at which it starts.
    put(archive, local.size(), 4);
    put(archive, 0, 2);
    return archive;
}

TEST(UpdateArchiveTest, ZipEntriesMustStayInsideTheirFolder) {
    TempFolder temp;
    // The high digits of a mode give the kind: 0100000 is a regular file and 0120000 a symbolic
    // link.
    const std::uint32_t file = 0100644;
    const std::uint32_t link = 0120777;
    struct Case {
        std::vector<std::pair<std::string, std::uint32_t>> entries;
        bool ok;
    };
    // Names are judged part by part: ".." alone is refused even where earlier parts would make up
    // for some of it, while "a..b" and "c.." are ordinary names and "." does no harm. A backslash
    // separates parts just as a slash does, because Windows reads it so. A leading separator or a
    // colon anywhere is refused, and one link spoils an archive whose other entries are good.
    const Case cases[] = {
        {{{"Song of Veyl Native/", 040755}, {"Song of Veyl Native/a/./b.dll", file}}, true},
        {{{"a/../../evil", file}}, false},
        {{{"..", file}}, false},
        {{{"a\\..\\..\\evil", file}}, false},
        {{{"/etc/evil", file}}, false},
        {{{"\\evil", file}}, false},
        {{{"C:/evil", file}}, false},
        {{{"a/b:stream", file}}, false},
        {{{"ok", file}, {"link", link}}, false},
        {{{"a..b/c..", file}}, true},
    };
    for (const Case& item : cases) {
        write_file(temp / "p.zip", zip_of(item.entries));
        std::string error;
        EXPECT_EQ(UpdateArchive::check_zip(temp / "p.zip", &error), item.ok) << item.entries.back().first << error;
    }
    // At 46 bytes the text is longer than the 22 bytes of a ZIP end record, so it has to be
    // refused for what it holds and not for its length.
    write_file(temp / "p.zip", "not an archive at all, but long enough to look");
    EXPECT_FALSE(UpdateArchive::check_zip(temp / "p.zip"));
    EXPECT_FALSE(UpdateArchive::check_zip(temp / "missing.zip"));

    // Archives written by the zip tool: plain files pass, a stored symbolic link does not.
    write_file(temp / "in/dir/file.txt", "x");
    fs::create_symlink("/etc/passwd", temp / "in/dir/link");
    // Running zip inside the folder stores the names relative to it, as "dir/file.txt".
    ASSERT_EQ(run_process("/usr/bin/zip", {"-qr", (temp / "plain.zip").string(), "dir/file.txt"}, {}, (temp / "in").string())
                  .exit_code, 0);
    // -y stores the link itself. Without it zip would follow the link and store the file it points
    // to as a plain file.
    ASSERT_EQ(run_process("/usr/bin/zip", {"-qry", (temp / "links.zip").string(), "dir"}, {}, (temp / "in").string()).exit_code,
              0);
    EXPECT_TRUE(UpdateArchive::check_zip(temp / "plain.zip"));
    std::string error;
    EXPECT_FALSE(UpdateArchive::check_zip(temp / "links.zip", &error));
    EXPECT_NE(error.find("symbolic link: dir/link"), std::string::npos) << error;
}

TEST(UpdateArchiveTest, UnpackedTreesHoldNoLinksOutward) {
    TempFolder temp;
    write_file(temp / "b/Contents/Frameworks/Q.framework/Versions/A/Q", "lib");
    // Frameworks on macOS hold relative links like this one, from Current to A. The second
    // argument of check_tree decides whether links that stay inside the tree are allowed; with
    // false even this one is refused.
    fs::create_directory_symlink("A", temp / "b/Contents/Frameworks/Q.framework/Versions/Current");
    EXPECT_TRUE(UpdateArchive::check_tree(temp / "b", true));
    EXPECT_FALSE(UpdateArchive::check_tree(temp / "b", false));
    // A relative target counts from the folder of the link. From b/Contents/Frameworks two steps
    // up reach b and the third leaves it, so this link points outside.
    fs::create_symlink("../../../../outside", temp / "b/Contents/Frameworks/escape");
    EXPECT_FALSE(UpdateArchive::check_tree(temp / "b", true));
    // Removed so that the next check can fail only because of the absolute link.
    fs::remove(temp / "b/Contents/Frameworks/escape");
    // The target lies inside the tree, yet an absolute link is refused: it names the place of
    // unpacking and would point there still after the tree has been moved.
    fs::create_symlink(temp / "b/Contents", temp / "b/absolute");
    EXPECT_FALSE(UpdateArchive::check_tree(temp / "b", true));
}

}  // namespace
