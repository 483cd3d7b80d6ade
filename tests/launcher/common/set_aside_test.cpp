// Files set aside never replace one another, and the temporary files of atomic writes carry names
// that the start-up clean-up can tell from anything else.
#include "common/set_aside.h"

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "common/clock_provider.h"
#include "common/files_provider.h"
#include "common/launcher_settings.h"
#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/text_file.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Copies of one second take the bare name first, then -2, -3 and so on. For second 100 the bare
// name and -2 are taken here, so the damaged file has to end up as .corrupt-100-3. The path comes
// back in an optional; an empty one means failure, with the reason in the error code.
TEST(SetAside, TakesTheFirstFreeNameOfTheSecondAndReplacesNothing) {
    TempFolder folder;
    const fs::path file = folder / "launcher.json";
    write_text(file, "damaged");
    write_text(folder / "launcher.json.corrupt-100", "first");
    write_text(folder / "launcher.json.corrupt-100-2", "second");
    // Another second's copies do not count.
    write_text(folder / "launcher.json.corrupt-99-3", "older");

    std::error_code code;
    const std::optional<fs::path> aside = set_aside(file, 100, code);
    ASSERT_TRUE(aside) << code.message();
    EXPECT_EQ(aside->filename(), "launcher.json.corrupt-100-3");
    EXPECT_EQ(read_text(*aside), "damaged");
    // The file is moved rather than copied: its bytes are under the new name and the old name is
    // free again.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(read_text(folder / "launcher.json.corrupt-100"), "first");
    EXPECT_EQ(read_text(folder / "launcher.json.corrupt-100-2"), "second");

    // The first call took launcher.json away, so it has to be written again. Second 101 has no
    // copies yet and so gets the bare name without a number.
    write_text(file, "next second");
    ASSERT_TRUE(set_aside(file, 101, code));
    EXPECT_EQ(read_text(folder / "launcher.json.corrupt-101"), "next second");
}

// A name whose presence can't be told might hold an earlier copy: nothing is renamed.
TEST(SetAside, AnUnknownNameIsNeverRenamedOver) {
    // Answers "false, with an error" for every name holding ".corrupt-" and forwards the rest. A
    // caller that looked only at the returned bool would take such a name for a free one, so this
    // tells apart code that also reads the error.
    struct Blind : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        bool exists(const fs::path& p, std::error_code& c) override {
            if (p.filename().string().find(".corrupt-") != std::string::npos) {
                c = std::make_error_code(std::errc::permission_denied);
                return false;
            }
            return ForwardingFilesProvider::exists(p, c);
        }
    } blind(files_provider());
    TempFolder folder;
    write_text(folder / "mods.ini", "a\nb\n");
    std::error_code code;
    {
        const ScopedFilesProvider scope(blind);
        EXPECT_FALSE(set_aside(folder / "mods.ini", 5, code));
    }
    // The error of the failed look-up reaches the caller unchanged, and the file keeps its name
    // and its bytes.
    EXPECT_EQ(code, std::errc::permission_denied);
    EXPECT_EQ(read_text(folder / "mods.ini"), "a\nb\n");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"mods.ini"});
}

// Two damaged settings files in the same second: the second goes beside the first, and every copy
// set aside before keeps its bytes. The launcher's clock can't be held still, so every name of the
// seconds around the test is taken already.
TEST(SetAside, SettingsDamagedTwiceInOneSecondKeepBothCopies) {
    TempFolder folder;
    const fs::path file = folder / "launcher.json";
    const std::int64_t now = ClockProvider::system().now_unix_seconds();
    // Takes the bare names of 62 seconds, from one before now to sixty after. Whichever of them
    // the load falls in, its first name is gone and the copy has to get -2. A load that came later
    // than that would find a free bare name.
    for (std::int64_t second = now - 1; second <= now + 60; ++second)
        write_text(folder / ("launcher.json.corrupt-" + std::to_string(second)), "copy " + std::to_string(second));
    write_text(file, "not json");
    LauncherSettings settings;
    std::string error;
    EXPECT_EQ(settings.load(file, &error), LauncherSettings::LoadStatus::Corrupt);
    // The copy's name is known only from the message. The search includes the start of the file
    // name, but the cut below skips just the words before it, so the name begins with
    // "launcher.json" and can be joined to the folder.
    const std::size_t kept = error.find("; the unreadable file was kept as launcher.json.corrupt-");
    ASSERT_NE(kept, std::string::npos) << error;
    const std::string name = error.substr(kept + std::string("; the unreadable file was kept as ").size());
    // Without this check a name of one character would make size() - 2 wrap round, and substr
    // would throw instead of the test failing plainly.
    ASSERT_GE(name.size(), 2u);
    EXPECT_EQ(name.substr(name.size() - 2), "-2") << name;
    EXPECT_EQ(read_text(folder / name), "not json");
    for (std::int64_t second = now - 1; second <= now + 60; ++second)
        EXPECT_EQ(read_text(folder / ("launcher.json.corrupt-" + std::to_string(second))),
                  "copy " + std::to_string(second));
}

TEST(AtomicFileTemporaries, OnlyTheWritersOwnNamesHaveATarget) {
    // A temporary name is the target, ".tmp-" and two decimal numbers split by one "-". Each
    // number has to fit 32 bits, so 4294967295 passes and 4294967296 does not, and a leading zero
    // as in "01" is refused. Only the last such ending is taken off: "a.tmp-1-2.tmp-3-4" belongs
    // to "a.tmp-1-2". Nothing may follow the second number, and the target before ".tmp-" can't be
    // empty.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"launcher.json.tmp-1-2", "launcher.json"},
        {"mods.ini.tmp-4294967295-0", "mods.ini"},
        {".BASLUS-04729A.tmp-17-3000000000", ".BASLUS-04729A"},
        {"a.tmp-1-2.tmp-3-4", "a.tmp-1-2"},
        {"launcher.json.tmp-01-2", std::nullopt},
        {"launcher.json.tmp-1-4294967296", std::nullopt},
        {"launcher.json.tmp-1", std::nullopt},
        {"launcher.json.tmp-1-2-3", std::nullopt},
        {"launcher.json.tmp--2", std::nullopt},
        {"launcher.json.tmp-1-", std::nullopt},
        {"launcher.json.tmp-1-2.bak", std::nullopt},
        {"launcher.json.tmp-x-2", std::nullopt},
        {".tmp-1-2", std::nullopt},
        {"launcher.json", std::nullopt},
    };
    for (const auto& [name, target] : cases) EXPECT_EQ(AtomicFile::temporary_target(name), target) << name;
}

// A write cut off before its rename leaves its temporary file; the hidden form begins with ".",
// which no save name can. Written files are synced before the rename and the folder after it.
TEST(AtomicFileTemporaries, AHiddenTemporaryIsNamedForItsTargetAndSyncedBeforeTheRename) {
    // Static because both users need it so: a member function of a local class can't use the
    // automatic variables around it, and the sync call is a lambda without captures.
    static std::vector<std::string> events;
    struct Watch : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        // The event is noted before the rename is forwarded, so the list shows the order in which
        // the calls were made.
        void rename(const fs::path& f, const fs::path& t, std::error_code& c) override {
            events.push_back("rename " + f.filename().string() + " " + t.filename().string());
            ForwardingFilesProvider::rename(f, t, c);
        }
    } watch(files_provider());
    AtomicFile::use_sync_call([](const fs::path& p) {
        events.push_back("sync " + p.filename().string());
        return true;
    });
    TempFolder folder;
    {
        const ScopedFilesProvider scope(watch);
        ASSERT_TRUE(AtomicFile::write(folder / "BASLUS-04729A", "save", nullptr, AtomicFile::Temporary::Hidden));
    }
    // Takes the recording lambda out again, as the sync call is set for the whole class and would
    // otherwise outlast this test.
    AtomicFile::use_sync_call(nullptr);
    ASSERT_EQ(events.size(), 3u);
    // Drops the five characters of "sync ". The numbers in the temporary name aren't known
    // beforehand, so the name is taken from the first event and then expected again in the rename.
    const std::string temporary = events[0].substr(5);
    // The hidden form puts the dot before the target's own name, so the name leads back to
    // ".BASLUS-04729A", while the rename itself goes to the name without the dot.
    EXPECT_EQ(AtomicFile::temporary_target(temporary), ".BASLUS-04729A") << temporary;
    EXPECT_EQ(events[1], "rename " + temporary + " BASLUS-04729A");
    EXPECT_EQ(events[2], "sync " + folder.path().filename().string());
    EXPECT_EQ(read_text(folder / "BASLUS-04729A"), "save");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"BASLUS-04729A"});
}

// All three launcher.json.tmp names pass the name test below, so what keeps the folder and the
// link is their kind, not their name. Only the regular file is removed and counted.
TEST(AtomicFileTemporaries, RemovingByNameLeavesLinksAndFolders) {
    TempFolder folder;
    write_text(folder / "launcher.json.tmp-1-2", "partial");
    write_text(folder / "keep.txt", "mine");
    fs::create_directory(folder / "launcher.json.tmp-3-4");
    // The link points at a file with contents of its own, so a removal that followed links would
    // show up as a lost keep.txt.
    fs::create_symlink(folder / "keep.txt", folder / "launcher.json.tmp-5-6");
    // For a name that is no temporary the target is an empty optional, which equals no string, so
    // keep.txt is passed over.
    const int removed = remove_files_named(folder.path(), [](std::string_view name) {
        return AtomicFile::temporary_target(name) == std::optional<std::string>("launcher.json");
    });
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(names_in(folder.path()),
              (std::vector<std::string>{"keep.txt", "launcher.json.tmp-3-4", "launcher.json.tmp-5-6"}));
    EXPECT_EQ(read_text(folder / "keep.txt"), "mine");
}

}  // namespace
