/*
 * Adds, replaces and removes mods through a ModLibrary over a temporary folder, both when the work
 * succeeds and when it fails or its process dies halfway. Each library() call builds a new object,
 * so the tests carry state from one call to the next in the files on disk. Failures come from
 * files providers that forward to the real one except at a chosen operation. Interruptions come
 * from a forked child that stops itself inside such a provider. After an interruption scan() mends
 * the folder, so it has to run before the folder's entries are compared.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/mods/mod_fixture.h"
#include "mods/launcher_mod_files.h"
#include "mods/mod_library.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

class ModLibraryAddTest : public ::testing::Test {
protected:
    void SetUp() override { LauncherModFiles::install(); }
    // Takes the mod files provider out again, so that it does not outlast the test.
    void TearDown() override { sov::mods::use_mod_files_provider(nullptr); }
    fs::path mods() const { return temp_ / "mods"; }
    // The disc id is the one write_mod puts into its mod.json files, so mods from the fixture are
    // for this library's game.
    ModLibrary library() const { return ModLibrary(mods(), temp_ / "examples", "SLUS-04729"); }
    // Directory order is unspecified, hence the sort. Names with a leading dot are listed too, so
    // a staging folder left behind makes a comparison fail.
    std::vector<std::string> entries_of(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs `body` in a child that stops itself (SIGSTOP) at the point under test; once it stands
    // still, `check` looks at the folder and the child is killed, never resumed.
    static void stop_then_kill(const std::function<void()>& body, const std::function<void()>& check) {
        // The child gets a copy of the memory but works on the same folder on disk. It must leave
        // through _Exit, which runs no destructors: a normal return would carry on with the test
        // in two processes and could delete the temporary folder under the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            std::_Exit(0);
        }
        int status = 0;
        // WUNTRACED makes waitpid return when the child stops, not only when it ends. A body that
        // never reaches its stopping point exits with 0 instead, and the WIFSTOPPED check then
        // fails the test.
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));
        check();
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    TempFolder temp_;
};

// Fails the copy of one file, as a full disk would.
struct FailingCopy : ForwardingFilesProvider {
    using ForwardingFilesProvider::ForwardingFilesProvider;
    // Only big.dat fails; mod.json still goes through the real copy, so a failure can come with
    // part of the mod already written.
    bool copy_file(const fs::path& f, const fs::path& t, fs::copy_options o, std::error_code& c) override {
        if (f.filename() == "big.dat") {
            c = std::make_error_code(std::errc::no_space_on_device);
            return false;
        }
        return ForwardingFilesProvider::copy_file(f, t, o, c);
    }
};

}  // namespace

TEST_F(ModLibraryAddTest, SourceIdErrors) {
    std::string error;
    // A folder that does not exist gets the same message as one without a mod.json.
    EXPECT_FALSE(ModLibrary::source_id(temp_ / "none", &error));
    EXPECT_EQ(error, "it has no mod.json");
    // The capital B breaks the rule for ids, although the JSON itself is well formed.
    write_text(temp_ / "bad" / "mod.json", R"({"id": "Bad"})");
    EXPECT_FALSE(ModLibrary::source_id(temp_ / "bad", &error));
    EXPECT_EQ(error, "its mod.json has no valid id (lowercase letters, digits, dashes and dots, like author.mod-name)");
    write_text(temp_ / "bad" / "mod.json", "not json");
    EXPECT_FALSE(ModLibrary::source_id(temp_ / "bad", &error));
}

TEST_F(ModLibraryAddTest, AddCopiesUnderTheIdWithoutLinksOut) {
    write_mod(temp_ / "downloads", "folder-name-differs");
    // Folder name and id now differ, and the new mod.json holds nothing but the id: the installed
    // folder must be named after real.id, not after unpacked.
    fs::rename(temp_ / "downloads" / "folder-name-differs", temp_ / "downloads" / "unpacked");
    write_text(temp_ / "downloads" / "unpacked" / "mod.json", R"({"id": "real.id"})");
    write_text(temp_ / "downloads" / "unpacked" / "sub" / "x.lua", "print(1)");
    write_text(temp_ / "secret" / "key.txt", "secret");
    // One link to a file and one to a folder, both leading out of the mod. The entries compared
    // below show that neither is copied, as a link or as its content.
    fs::create_symlink(temp_ / "secret" / "key.txt", temp_ / "downloads" / "unpacked" / "key.txt");
    fs::create_directory_symlink(temp_ / "secret", temp_ / "downloads" / "unpacked" / "secrets");

    std::string error;
    const auto id = library().add(temp_ / "downloads" / "unpacked", false, &error);
    ASSERT_EQ(id, "real.id") << error;
    EXPECT_EQ(read_text(mods() / "real.id" / "sub" / "x.lua"), "print(1)");
    EXPECT_EQ(entries_of(mods() / "real.id"), (std::vector<std::string>{"mod.json", "sub"}));
    EXPECT_TRUE(library().installed("real.id"));
    // Joined to the mods folder, this path leads back to the mods folder itself, which exists, so
    // a bare check for existence would answer yes.
    EXPECT_FALSE(library().installed("../mods"));

    EXPECT_FALSE(library().add(temp_ / "downloads" / "unpacked", false, &error));
    EXPECT_EQ(error, "a mod with the id real.id is already installed");
    // From inside the mods folder itself: nothing is copied.
    EXPECT_EQ(library().add(mods() / "real.id", false, &error), "real.id");
}

TEST_F(ModLibraryAddTest, FailedCopyKeepsTheInstalledModAndLeavesNothingBehind) {
    write_mod(mods(), "m", "", "1.0.0");
    write_mod(temp_ / "new", "m", "", "2.0.0");
    write_text(temp_ / "new" / "m" / "big.dat", "data");
    FailingCopy failing(files_provider());
    std::string error;
    {
        // The failing provider is in place only inside this block; the checks and the later
        // replacement use the real one.
        ScopedFilesProvider scope(failing);
        EXPECT_FALSE(library().add(temp_ / "new" / "m", true, &error));
    }
    // rfind with position 0 tests the start of the text only, because the reason after the colon
    // comes from the error code.
    EXPECT_EQ(error.rfind("it couldn't be copied into the mods folder: ", 0), 0u) << error;
    EXPECT_NE(read_text(mods() / "m" / "mod.json").find("1.0.0"), std::string::npos);
    // Exactly one entry means the partial copy is gone as well, since it would show up here under
    // its own name.
    EXPECT_EQ(entries_of(mods()), std::vector<std::string>{"m"});

    // A first install that fails leaves no partial mod either.
    write_mod(temp_ / "other", "o");
    write_text(temp_ / "other" / "o" / "big.dat", "data");
    {
        ScopedFilesProvider scope(failing);
        EXPECT_FALSE(library().add(temp_ / "other" / "o", false, &error));
    }
    EXPECT_EQ(entries_of(mods()), std::vector<std::string>{"m"});

    // Replacing for real swaps the new copy in.
    ASSERT_EQ(library().add(temp_ / "new" / "m", true, &error), "m") << error;
    EXPECT_NE(read_text(mods() / "m" / "mod.json").find("2.0.0"), std::string::npos);
    EXPECT_EQ(read_text(mods() / "m" / "big.dat"), "data");
    EXPECT_EQ(entries_of(mods()), std::vector<std::string>{"m"});
}

// A launcher stopped at each point of a replacement and never resumed (killed while stopped): the
// next scan finds one whole mod under its id, the old one unless the new copy was already in, and
// none of the library's staging folders.
TEST_F(ModLibraryAddTest, AReplacementCutShortIsMendedAtTheNextScan) {
    enum class Stop { DuringTheCopy, BetweenTheRenames, AfterTheNewCopyCameIn };
    // Both overrides do the real work first and stop afterwards, so the disk shows the chosen step
    // as finished and the following one as not begun.
    struct StopsAt : ForwardingFilesProvider {
        StopsAt(FilesProvider& base, Stop stop) : ForwardingFilesProvider(base), stop(stop) {}
        bool copy_file(const fs::path& f, const fs::path& t, fs::copy_options o, std::error_code& c) override {
            const bool copied = ForwardingFilesProvider::copy_file(f, t, o, c);
            if (stop == Stop::DuringTheCopy) std::raise(SIGSTOP);
            return copied;
        }
        void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
            ForwardingFilesProvider::rename(f, t, c);
            // A replacement first renames the installed m to .m.replaced and then the staged copy
            // to m. The target name therefore tells the two renames apart.
            if ((stop == Stop::BetweenTheRenames && t.filename() == ".m.replaced") ||
                (stop == Stop::AfterTheNewCopyCameIn && t.filename() == "m"))
                std::raise(SIGSTOP);
        }
        Stop stop;
    };
    // The expected version changes only with the second rename. Stopped between the two, the
    // folder has no m at all, and the scan must bring 1.0.0 back from .m.replaced.
    const struct {
        Stop stop;
        const char* name;
        const char* version;
    } cases[] = {{Stop::DuringTheCopy, "during the copy", "1.0.0"},
                 {Stop::BetweenTheRenames, "between the renames", "1.0.0"},
                 {Stop::AfterTheNewCopyCameIn, "after the new copy came in", "2.0.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mods());
        write_mod(mods(), "m", "", "1.0.0");
        write_text(mods() / "m" / "a.lua", "old");
        // Listing m here is what lets the test expect it enabled after the scan, so mending must
        // keep the player's choice too.
        write_text(mods() / "mods.ini", "m\n");
        write_mod(temp_ / "new", "m", "", "2.0.0");
        write_text(temp_ / "new" / "m" / "a.lua", "new");
        stop_then_kill(
            [&] {
                StopsAt files(files_provider(), c.stop);
                // Set without a scope to undo it: this runs in the child, whose memory is
                // separate, so the parent keeps the real provider for the scan.
                use_files_provider(&files);
                library().add(temp_ / "new" / "m", true);
            },
            [&] {
                // Shows that the child really stopped in the gap, and that the scan has something
                // to put back.
                if (c.stop == Stop::BetweenTheRenames) {
                    EXPECT_FALSE(fs::exists(mods() / "m"));
                }
            });

        const std::vector<ModEntry> entries = library().scan();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].id, "m");
        EXPECT_TRUE(entries[0].enabled);
        EXPECT_EQ(entries[0].version, c.version);
        // The script is checked besides the version, so a mix of old and new files would not pass
        // as a whole mod.
        EXPECT_EQ(read_text(mods() / "m" / "a.lua"), c.stop == Stop::AfterTheNewCopyCameIn ? "new" : "old");
        EXPECT_EQ(entries_of(mods()), (std::vector<std::string>{"m", "mods.ini"}));
    }
}

TEST_F(ModLibraryAddTest, SourceInsideTheInstalledTargetIsRefused) {
    write_mod(mods(), "m");
    write_mod(mods() / "m", "inner");
    // The inner folder takes the id of the mod around it. Replacing m would then move away the
    // very folder that is being copied from, so the call has to refuse before it touches anything.
    write_text(mods() / "m" / "inner" / "mod.json", R"({"id": "m"})");
    std::string error;
    EXPECT_FALSE(library().add(mods() / "m" / "inner", true, &error));
    EXPECT_EQ(error, "the installed m couldn't be replaced: the chosen folder is inside it");
    EXPECT_TRUE(fs::exists(mods() / "m" / "inner" / "mod.json"));

    // A source that holds the mods folder would copy the mods into themselves.
    write_text(temp_ / "mod.json", R"({"id": "whole"})");
    // The temporary folder is the parent of mods and now has a valid mod.json, so only its
    // position can be the reason for the refusal.
    EXPECT_FALSE(library().add(temp_.path(), false, &error));
    EXPECT_EQ(error, "it couldn't be copied into the mods folder: the mods folder is inside it");
}

TEST_F(ModLibraryAddTest, Remove) {
    write_mod(mods(), "mine");
    write_mod(temp_ / "examples", "sample");
    std::string error;
    EXPECT_FALSE(library().remove("sample", &error));
    EXPECT_EQ(error, "sample comes with sov-native as an example, so it can be turned off but not removed");
    EXPECT_TRUE(fs::exists(temp_ / "examples" / "sample"));
    EXPECT_FALSE(library().remove("nothing", &error));
    EXPECT_EQ(error, "there's no mod called nothing in the mods folder");
    // The path mods/.. does exist on disk, so the name must be turned down as an id; otherwise the
    // removal would reach the parent folder.
    EXPECT_FALSE(library().remove("..", &error));
    EXPECT_EQ(error, "there's no mod called .. in the mods folder");
    EXPECT_TRUE(library().remove("mine", &error));
    EXPECT_FALSE(fs::exists(mods() / "mine"));
}

// A launcher stopped at each point of a removal and never resumed: the next scan lists the other
// mods as they were and nothing of the removed one, neither as a broken mod nor as staging.
TEST_F(ModLibraryAddTest, ARemovalCutShortIsFinishedAtTheNextScan) {
    // A removal has two steps: m is renamed to .m.removing, which takes it out of the list, and
    // that folder is then deleted. One stop lies after the rename, the other inside the deletion.
    enum class Stop { AfterItLeftItsId, HalfwayThroughTheDeletion };
    struct StopsAt : ForwardingFilesProvider {
        StopsAt(FilesProvider& base, Stop stop) : ForwardingFilesProvider(base), stop(stop) {}
        void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
            ForwardingFilesProvider::rename(f, t, c);
            if (stop == Stop::AfterItLeftItsId && t.filename() == ".m.removing") std::raise(SIGSTOP);
        }
        std::uint64_t remove_all(const fs::path& p, std::error_code& c) override {
            // The check for existence lets a call pass that finds nothing under the staging name,
            // so the stop comes only when there is a removed mod to delete.
            if (stop == Stop::HalfwayThroughTheDeletion && p.filename() == ".m.removing" && fs::exists(p)) {
                // With mod.json gone and the scripts still there, the folder is at its most
                // misleading: taken for a mod, it would be listed as a broken one.
                fs::remove(p / "mod.json");
                std::raise(SIGSTOP);
            }
            return ForwardingFilesProvider::remove_all(p, c);
        }
        Stop stop;
    };
    for (const Stop stop : {Stop::AfterItLeftItsId, Stop::HalfwayThroughTheDeletion}) {
        SCOPED_TRACE(stop == Stop::AfterItLeftItsId ? "after it left its id" : "halfway through the deletion");
        fs::remove_all(mods());
        write_mod(mods(), "keep");
        write_mod(mods(), "m");
        write_text(mods() / "m" / "scripts" / "a.lua", "print(1)");
        write_text(mods() / "mods.ini", "m\nkeep\n");
        stop_then_kill(
            [&] {
                StopsAt files(files_provider(), stop);
                use_files_provider(&files);
                library().remove("m");
            },
            [&] { EXPECT_FALSE(fs::exists(mods() / "m")); });

        const std::vector<ModEntry> entries = library().scan();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].id, "keep");
        EXPECT_TRUE(entries[0].enabled);
        EXPECT_TRUE(entries[0].refused.empty()) << entries[0].refused;
        EXPECT_EQ(entries_of(mods()), (std::vector<std::string>{"keep", "mods.ini"}));
        // The scan leaves the list file as it was, including the line for the removed m, and that
        // line brings no entry back.
        EXPECT_EQ(read_text(mods() / "mods.ini"), "m\nkeep\n");
    }
}

TEST_F(ModLibraryAddTest, ARemovalThatCannotStartKeepsTheModWhole) {
    // One provider serves both halves of the test. It starts with failing renames; the flags are
    // switched between the two scopes, so that the second removal gets past its rename and fails
    // in the deletion.
    struct Failing : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
            if (fail_renames) {
                // This code supplies the text after the colon in the message expected below.
                c = std::make_error_code(std::errc::device_or_resource_busy);
                return;
            }
            ForwardingFilesProvider::rename(f, t, c);
        }
        std::uint64_t remove_all(const fs::path& p, std::error_code& c) override {
            if (fail_deletions && p.filename() == ".m.removing" && fs::exists(p)) {
                c = std::make_error_code(std::errc::io_error);
                return 0;
            }
            return ForwardingFilesProvider::remove_all(p, c);
        }
        bool fail_renames = true;
        bool fail_deletions = false;
    } failing(files_provider());
    write_mod(mods(), "m");
    write_text(mods() / "m" / "a.lua", "print(1)");
    std::string error;
    {
        const ScopedFilesProvider scope(failing);
        EXPECT_FALSE(library().remove("m", &error));
    }
    EXPECT_EQ(error, "m couldn't be removed: Device or resource busy");
    // The rename comes before any deletion, so when it fails the mod still has all its files and
    // stays listed.
    EXPECT_EQ(read_text(mods() / "m" / "a.lua"), "print(1)");
    ASSERT_EQ(library().scan().size(), 1u);
    EXPECT_TRUE(library().scan()[0].refused.empty());

    // Out of the list at once; a deletion that fails is finished by the next scan.
    failing.fail_renames = false;
    failing.fail_deletions = true;
    {
        const ScopedFilesProvider scope(failing);
        // Success is reported once the rename is done, even though the deletion failed: the mod
        // has left its id, and only .m.removing remains.
        EXPECT_TRUE(library().remove("m", &error));
    }
    EXPECT_EQ(entries_of(mods()), std::vector<std::string>{".m.removing"});
    // The real provider is back, so this scan can delete the leftover folder. It has to come
    // before the last check, which expects an empty mods folder.
    EXPECT_TRUE(library().scan().empty());
    EXPECT_TRUE(entries_of(mods()).empty());
}
