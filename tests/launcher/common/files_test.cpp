// The disk provider's specifics, atomic replacement (temporary sibling, rename, nothing left behind
// on failure), the 64 MiB read cap, progress and ASCII upper-casing.
#include "common/atomic_file.h"
#include "common/clock_provider.h"
#include "common/files_provider.h"
#include "common/progress.h"
#include "common/text_case.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Exercises file access against real temporary folders, with failures produced either by the file
// system or by a replacement provider. The code under test reaches the disk through the current
// files_provider(), so a test can derive from the forwarding provider, override one operation and
// install it for a scope. The atomic write tests check the returned error, the old contents and
// the folder listing together, since a failed write must leave no trace. Shorter tests follow for
// reading, progress reports, upper-casing and the clock.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// False alone is ambiguous: it can mean "not there" or "could not find out". The error code tells
// the two apart, so callers have to look at both.
TEST(DiskFiles, ExistsClearsTheCodeOnlyWhenTheAnswerIsKnown) {
    TempFolder folder;
    FilesProvider& files = files_provider();
    // Starts with an old error, so the check below shows that a definite answer clears it.
    std::error_code code = std::make_error_code(std::errc::io_error);
    EXPECT_FALSE(files.exists(folder / "missing", code));
    EXPECT_FALSE(code);
    write_file(folder / "file", "x");
    EXPECT_TRUE(files.exists(folder / "file", code));
    EXPECT_FALSE(code);
    // A name longer than any file system allows cannot be looked up at all.
    EXPECT_FALSE(files.exists(folder / std::string(300, 'n') / "x", code));
    EXPECT_TRUE(code);
    // Root passes permission checks regardless of the mode bits, so this part would fail when run
    // as root.
    if (geteuid() != 0) {
        fs::create_directory(folder / "locked");
        fs::permissions(folder / "locked", fs::perms::none);
        EXPECT_FALSE(files.exists(folder / "locked" / "inside", code));
        EXPECT_TRUE(code);
        // Gives access back, since this user could not otherwise look inside the folder or clear
        // out its contents.
        fs::permissions(folder / "locked", fs::perms::owner_all);
    }
}

TEST(DiskFiles, ListingReportsLinksToFoldersWithoutEnteringThem) {
    TempFolder folder;
    fs::create_directories(folder / "real" / "deep");
    write_file(folder / "real" / "deep" / "a.bin", "12345");
    write_file(folder / "top.txt", "abc");
    fs::create_directory_symlink(folder / "real", folder / "link");
    std::error_code code;
    const std::vector<FileEntry> flat = files_provider().list(folder.path(), false, code);
    EXPECT_FALSE(code);
    // The direct children only: real, top.txt and link.
    ASSERT_EQ(flat.size(), 3u);
    std::vector<FileEntry> all = files_provider().list(folder.path(), true, code);
    EXPECT_FALSE(code);
    // Entering the link would add link/deep and link/deep/a.bin and make seven.
    ASSERT_EQ(all.size(), 5u);  // real, real/deep, real/deep/a.bin, top.txt, link
    for (const FileEntry& entry : all) {
        const std::string name = entry.path.filename().string();
        if (name == "link") {
            // A link to a folder counts as both directory and symlink, so code that walks folders
            // has to test symlink as well. Its path stays the link's own and is not resolved to
            // the target.
            EXPECT_TRUE(entry.directory && entry.symlink && !entry.regular);
            EXPECT_EQ(entry.path, folder / "link");
        } else if (name == "a.bin") {
            EXPECT_TRUE(entry.regular && !entry.symlink);
            EXPECT_EQ(entry.size, 5u);
            EXPECT_EQ(entry.path, folder / "real" / "deep" / "a.bin");
        } else if (name == "top.txt") {
            EXPECT_EQ(entry.size, 3u);
        } else {
            EXPECT_TRUE(entry.directory && !entry.symlink);
            // Folders report a size of zero and not the size the file system gives them.
            EXPECT_EQ(entry.size, 0u);
        }
    }
    files_provider().list(folder / "missing", true, code);
    EXPECT_TRUE(code);
}

TEST(DiskFiles, ProviderSwitchAndPermissions) {
    FilesProvider& disk = files_provider();
    // Built on the disk provider fetched before the switch. The scope below then makes it current,
    // and leaving the scope must bring back the very same disk object.
    ForwardingFilesProvider forwarding(disk);
    {
        ScopedFilesProvider scope(forwarding);
        EXPECT_EQ(&files_provider(), &forwarding);
    }
    EXPECT_EQ(&files_provider(), &disk);

    TempFolder folder;
    write_file(folder / "f", "x");
    std::error_code code;
    disk.permissions(folder / "f", fs::perms::owner_read, code);
    EXPECT_FALSE(code);
    EXPECT_EQ(fs::status(folder / "f").permissions(), fs::perms::owner_read);
}

TEST(AtomicFileWrite, CreatesTheParentChainAndLeavesOnlyTheTarget) {
    TempFolder folder;
    const fs::path target = folder / "a" / "b" / "c.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::write(target, "first", &error)) << error;
    EXPECT_EQ(file_text(target), "first");
    // The length is given because the text contains a zero byte, at which the plain constructor
    // would stop. The second write also shows that an existing target is replaced.
    ASSERT_TRUE(AtomicFile::write(target, std::string("se\0cond", 7), &error)) << error;
    EXPECT_EQ(file_text(target), std::string("se\0cond", 7));
    EXPECT_EQ(names_in(folder / "a" / "b"), std::vector<std::string>{"c.json"});
}

// A bare name has an empty parent path, so there is no folder to create, and the temporary file
// has to land in the current folder as well.
TEST(AtomicFileWrite, BareFileNameWritesIntoTheCurrentFolder) {
    TempFolder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    const bool written = AtomicFile::write("bare.txt", "x");
    // The current folder belongs to the whole process, so it is put back before any check is made.
    // The result is kept in a variable for that reason.
    fs::current_path(previous);
    EXPECT_TRUE(written);
    EXPECT_EQ(file_text(folder / "bare.txt"), "x");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"bare.txt"});
}

TEST(AtomicFileWrite, FailedRenameKeepsTheOldTargetAndNoTemporary) {
    TempFolder folder;
    // A non-empty folder of the target's name cannot be replaced by a file.
    fs::create_directories(folder / "taken" / "inside");
    std::string error;
    EXPECT_FALSE(AtomicFile::write(folder / "taken", "new", &error));
    // Only the start is compared, as the reason after it is the system's own text and depends on
    // the platform.
    EXPECT_EQ(error.rfind("cannot replace " + (folder / "taken").string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"taken"});

    // A refused rename over an existing file: the file keeps its old contents.
    struct RefusingRename : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        // Only the rename fails. Creating and writing the temporary file still happen on disk, so
        // there is something to clean up.
        void rename(const fs::path&, const fs::path&, std::error_code& code) override {
            code = std::make_error_code(std::errc::permission_denied);
        }
    } refusing(files_provider());
    write_file(folder / "settings.json", "old");
    {
        ScopedFilesProvider scope(refusing);
        EXPECT_FALSE(AtomicFile::write(folder / "settings.json", "new", &error));
    }
    EXPECT_EQ(error, "cannot replace " + (folder / "settings.json").string() + ": Permission denied");
    EXPECT_EQ(file_text(folder / "settings.json"), "old");
    // Both attempts failed, and no temporary file is left beside the two targets.
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"settings.json", "taken"}));
}

TEST(AtomicFileWrite, FailedWriteOrFolderIsReported) {
    TempFolder folder;
    write_file(folder / "plain", "x");
    std::string error;
    // "plain" is a file, so the folder beneath it cannot be created and the write stops before any
    // temporary file exists.
    EXPECT_FALSE(AtomicFile::write(folder / "plain" / "sub" / "f", "x", &error));
    EXPECT_EQ(error.rfind("cannot create " + (folder / "plain" / "sub").string() + ": ", 0), 0u) << error;

    struct FailingStream : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        std::unique_ptr<std::ostream> open_write(const fs::path& path, std::ios::openmode mode) override {
            // Opens the real stream first, so the temporary file exists when the write fails and
            // its removal can be tested.
            auto stream = ForwardingFilesProvider::open_write(path, mode);
            stream->setstate(std::ios::badbit);  // as when the disk fills up mid-write
            return stream;
        }
    } failing(files_provider());
    write_file(folder / "kept", "old");
    {
        ScopedFilesProvider scope(failing);
        EXPECT_FALSE(AtomicFile::write(folder / "kept", "new", &error));
    }
    // The message names the temporary file and not the target: the target's path, the marker, then
    // the numbers.
    const std::string prefix = "cannot write " + (folder / "kept").string() + std::string(AtomicFile::temporary_marker);
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    // The temporary name ends in two decimal numbers joined by "-".
    const std::string numbers = error.substr(prefix.size());
    // Since nothing but digits and "-" may follow the prefix, this also shows that no reason is
    // added to the message.
    EXPECT_EQ(numbers.find_first_not_of("0123456789-"), std::string::npos) << numbers;
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), '-'), 1);
    EXPECT_EQ(file_text(folder / "kept"), "old");
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"kept", "plain"}));
}

TEST(AtomicFileWrite, ConcurrentWritersEachReplaceTheFileWhole) {
    TempFolder folder;
    const fs::path target = folder / "shared.txt";
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
        // The index is copied because it changes while the threads run. The target can be captured
        // by reference, as all threads are joined before it goes away.
        writers.emplace_back([&target, i] {
            for (int round = 0; round < 20; ++round) {
                // A writer fills the file with one letter of its own, "a" to "h", so a mixture of
                // two writes would show up as a second letter. Temporary names must differ between
                // threads, or writers would disturb each other's files.
                AtomicFile::write(target, std::string(4096, static_cast<char>('a' + i)));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const std::string text = file_text(target);
    // Fatal, because the next line reads text[0].
    ASSERT_EQ(text.size(), 4096u);
    EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos);
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"shared.txt"});
}

TEST(AtomicFileRead, SizeCapAndMessages) {
    TempFolder folder;
    const fs::path at_cap = folder / "at-cap.bin";
    const fs::path over_cap = folder / "over-cap.bin";
    { std::ofstream(at_cap, std::ios::binary); }
    // Growing the file by resizing gives the exact size without writing 64 MiB from the test.
    fs::resize_file(at_cap, AtomicFile::max_read_bytes);
    { std::ofstream(over_cap, std::ios::binary); }
    fs::resize_file(over_cap, AtomicFile::max_read_bytes + 1);

    std::string error;
    const auto whole = AtomicFile::read(at_cap, &error);
    ASSERT_TRUE(whole.has_value()) << error;
    EXPECT_EQ(whole->size(), 67'108'864u);
    // The cap is inclusive: 67,108,864 bytes are read, and one byte more is refused.
    EXPECT_FALSE(AtomicFile::read(over_cap, &error).has_value());
    EXPECT_EQ(error, over_cap.string() + " is too large");
    EXPECT_FALSE(AtomicFile::read(folder / "missing", &error).has_value());
    EXPECT_EQ(error, "cannot read " + (folder / "missing").string() + ": No such file or directory");
    EXPECT_FALSE(AtomicFile::read(folder.path(), &error).has_value());
    EXPECT_EQ(error.rfind("cannot read " + folder.path().string() + ": ", 0), 0u);
}

TEST(AtomicFileRead, ReadBytesEmptyFileAndUnchangedOnFailure) {
    TempFolder folder;
    write_file(folder / "empty", "");
    // Filled beforehand, so an empty file must visibly clear it. A failed read, in contrast, must
    // leave the vector as it was.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(AtomicFile::read_bytes(folder / "empty", bytes));
    EXPECT_TRUE(bytes.empty());
    bytes = {9};
    EXPECT_FALSE(AtomicFile::read_bytes(folder / "missing", bytes));
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{9});
    write_file(folder / "data", "\x01\xFF");
    EXPECT_TRUE(AtomicFile::read_bytes(folder / "data", bytes));
    // 0xFF has to arrive as 255, which a detour through signed characters could spoil.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x01, 0xFF}));
}

TEST(ProgressReport, CallbackAndCancelFlagAreOptional) {
    // With neither callback nor flag, reporting does nothing and cancelled() is false, so callers
    // need no checks of their own.
    Progress silent;
    silent.report(Progress::Stage::Extracting, 1, 2);
    EXPECT_FALSE(silent.cancelled());

    std::atomic<bool> cancel{false};
    std::vector<std::uint64_t> seen;
    Progress progress(
        [&seen](Progress::Stage stage, std::uint64_t done, std::uint64_t total) {
            seen.insert(seen.end(), {static_cast<std::uint64_t>(stage), done, total});
        },
        &cancel);
    progress.report(Progress::Stage::ImportingSaves, 5, 9);
    // The 4 is the numeric value of ImportingSaves, so reordering the stages makes this check
    // fail.
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{4, 5, 9}));
    EXPECT_FALSE(progress.cancelled());
    cancel = true;
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(Progress(nullptr, nullptr).cancelled());
}

TEST(TextCase, AsciiUpperLeavesEverythingButLettersAlone) {
    EXPECT_EQ(ascii_upper("slus_047.29;1"), "SLUS_047.29;1");
    EXPECT_EQ(ascii_upper("Bin/Field.bin"), "BIN/FIELD.BIN");
    // The bytes of the accented letter stay as they are while the "t" between them changes. "`"
    // and "{" lie directly outside "a" to "z", and "@" directly before "A", so a range off by one
    // would be caught.
    EXPECT_EQ(ascii_upper("\xC3\xA9t\xC3\xA9 z{`@"), "\xC3\xA9T\xC3\xA9 Z{`@");
    EXPECT_EQ(ascii_upper(""), "");
}

TEST(SystemClock, WholeSecondsOfTheSystemClock) {
    // Cut down to whole seconds like the value under test. Otherwise the clock could seem to run
    // up to a second behind.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::int64_t now = ClockProvider::system().now_unix_seconds();
    EXPECT_GE(now, before);
    // Five seconds leave room for a slow machine.
    EXPECT_LE(now, before + 5);
    // Both calls must return the same object.
    EXPECT_EQ(&ClockProvider::system(), &ClockProvider::system());
}

}  // namespace
