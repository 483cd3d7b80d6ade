/*
 * Checks the digest of a mod's folder as a function of its relative file names, sizes and contents
 * and of nothing else. Each test builds small folders under a temporary one and compares digests
 * with a known hash, with the output of sha256sum or with each other. Tests of odd listings and
 * failed reads install an altered provider over the real disk, which mod_digest then reads
 * through. That provider is shared state, so it is installed only after any digest meant to come
 * from the plain disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "launcher/common/temp_folder.h"
#include "mods/mod_digest.h"
#include "mods/mod_files_provider.h"
#include "support/run_process.h"

namespace fs = std::filesystem;
using sov::mods::mod_digest;

namespace {

// SHA-256 of zero bytes: a folder without files adds no header or count to the hashed input.
constexpr const char* k_empty_sha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// The stream is a temporary, closed at the end of its statement, so the bytes are on disk before a
// digest reads them.
void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The disk, seen through a system that lists in reverse, writes "\" between folders, or can't
// read one file.
class AlteredDisk final : public sov::mods::ModFilesProvider {
public:
    bool reverse = false;
    bool backslashes = false;
    std::string unreadable;

    // Undoes what files_under did to the separators: on POSIX a backslash is an ordinary character
    // of a name, so `scripts\main.lua` would be neither found on disk nor split by filename().
    bool read(const fs::path& path, std::string& bytes) override {
        std::string text = path.string();
        std::replace(text.begin(), text.end(), '\\', '/');
        if (!unreadable.empty() && fs::path(text).filename() == unreadable) return false;
        return disk_.read(text, bytes);
    }
    bool files_under(const fs::path& folder, std::vector<fs::path>& files) override {
        std::vector<fs::path> found;
        if (!disk_.files_under(folder, found)) return false;
        // The disk lists in no fixed order; sorting first makes the reversed list descending every
        // time, never sorted by chance.
        std::sort(found.begin(), found.end());
        if (reverse) std::reverse(found.begin(), found.end());
        for (const fs::path& file : found) {
            std::string text = file.string();
            if (backslashes) std::replace(text.begin(), text.end(), '/', '\\');
            files.emplace_back(text);
        }
        return true;
    }
    std::optional<std::uint64_t> size(const fs::path& path) override { return disk_.size(path); }
    bool is_file(const fs::path& path) override { return disk_.is_file(path); }
    bool is_folder(const fs::path& path) override { return disk_.is_folder(path); }
    bool write(const fs::path& path, const std::string& bytes) override { return disk_.write(path, bytes); }

private:
    sov::mods::DiskModFilesProvider disk_;
};

class ModDigest : public ::testing::Test {
protected:
    // The provider is a local of the test's body and already destroyed here; dropping the pointer
    // keeps the next test from reading through it.
    void TearDown() override { sov::mods::use_mod_files_provider(nullptr); }
    TempFolder temp;
};

}  // namespace

TEST_F(ModDigest, EmptyAndSmallestFolders) {
    fs::create_directories(temp / "empty" / "sub");
    // The empty subfolder leaves no trace in the digest.
    EXPECT_EQ(mod_digest(temp / "empty"), k_empty_sha256);
    put(temp / "mod" / "mod.json", "{}");
    EXPECT_EQ(mod_digest(temp / "mod"), "a67272b2364ec4c5451ce0cd71fa12369e2143b4eef926da0a9c1233c1e58731");
    // A missing folder gives an empty string, which can't be mistaken for the digest of an empty
    // folder.
    EXPECT_EQ(mod_digest(temp / "missing"), "");
}

// The framed input written out by hand and hashed by sha256sum: dot before slash, capitals before
// small letters, UTF-8 names after ASCII, an empty file still framed, hidden files and deep files counted.
TEST_F(ModDigest, MatchesSha256sumOverTheFramedFiles) {
    // Long enough to span several 64-byte blocks of SHA-256 and to need a size of three digits.
    const std::string big(300, 'x');
    const fs::path mod = temp / "mod";
    put(mod / "a" / "c", "cc");
    put(mod / "\xC3\xA9.lua", "e");
    put(mod / "a.b", "ab");
    put(mod / "a" / "d" / "e", "");
    put(mod / "B", big);
    put(mod / ".hidden", "h");
    // The lengths are explicit because a plain conversion would stop at the first zero byte, and
    // the literals are split because "\01" would be read as one octal escape. For a.b that is 4
    // bytes of name, 2 of size and 2 of content: 8.
    const std::string framed = std::string(".hidden\0" "1\0" "h", 11) + std::string("B\0" "300\0", 6) + big +
                               std::string("a.b\0" "2\0" "ab", 8) + std::string("a/c\0" "2\0" "cc", 8) +
                               std::string("a/d/e\0" "0\0", 8) + std::string("\xC3\xA9.lua\0" "1\0" "e", 10);
    put(temp / "framed", framed);
    const ProcessResult sum = run_process("/usr/bin/env", {"sha256sum", (temp / "framed").string()});
    ASSERT_EQ(sum.exit_code, 0) << sum.err;
    // sha256sum prints 64 hex digits, then the file's name.
    EXPECT_EQ(mod_digest(mod), sum.out.substr(0, 64));
}

TEST_F(ModDigest, ListingOrderAndSeparatorsDoNotMatter) {
    const fs::path mod = temp / "mod";
    put(mod / "mod.json", "{}");
    put(mod / "scripts" / "main.lua", "return 1");
    put(mod / "scripts" / "lib" / "util.lua", "return 2");
    const std::string expected = mod_digest(mod);
    // A failed digest is empty, and two failures would compare equal below.
    ASSERT_EQ(expected.size(), 64u);

    AlteredDisk altered;
    sov::mods::use_mod_files_provider(&altered);
    altered.reverse = true;
    EXPECT_EQ(mod_digest(mod), expected);
    // Reversal stays on, so this run has both changes at once.
    altered.backslashes = true;
    EXPECT_EQ(mod_digest(mod), expected);
}

TEST_F(ModDigest, NamesAndSizesAreFramed) {
    put(temp / "one" / "a", "xy");
    put(temp / "one" / "b", "z");
    // Contents run together to "xyz" in all three folders; here only the boundary between a and b
    // moves, and in `renamed` only a name differs.
    put(temp / "moved" / "a", "x");
    put(temp / "moved" / "b", "yz");
    put(temp / "renamed" / "a", "xy");
    put(temp / "renamed" / "c", "z");
    const std::string one = mod_digest(temp / "one");
    EXPECT_NE(one, mod_digest(temp / "moved"));
    EXPECT_NE(one, mod_digest(temp / "renamed"));
}

TEST_F(ModDigest, UnreadableFileGivesNothing) {
    put(temp / "mod" / "mod.json", "{}");
    put(temp / "mod" / "main.lua", "x");
    AlteredDisk altered;
    // One file of two fails, and the result is empty, not a digest of the other.
    altered.unreadable = "main.lua";
    sov::mods::use_mod_files_provider(&altered);
    EXPECT_EQ(mod_digest(temp / "mod"), "");
}
