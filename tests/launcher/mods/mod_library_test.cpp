/*
 * Checks the mod list from text to saved file: parsing mods.ini, the scan that merges it with the
 * mod folders into entries, the conflicts between those entries, and the save. The library tests
 * write real folders into a temporary directory, scan, change the returned entries, then save and
 * compare the text on disk. The order and flags of that entries vector decide which enabled lines
 * are written.
 */
#include <gtest/gtest.h>

#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/mods/mod_fixture.h"
#include "mods/launcher_mod_files.h"
#include "mods/mod_library.h"
#include "mods/mods_ini.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// The mod files provider is shared by the process, not held by the fixture, so TearDown clears it
// to keep it out of the next test.
class ModLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { LauncherModFiles::install(); }
    void TearDown() override { sov::mods::use_mod_files_provider(nullptr); }
    fs::path mods() const { return temp_ / "mods"; }
    fs::path examples() const { return temp_ / "examples"; }
    ModLibrary library() const { return ModLibrary(mods(), examples(), ""); }
    std::string ini() const { return read_text(mods() / "mods.ini"); }
    // A missing id fails the test but still returns the first entry, so entries must not be empty.
    // The reference points into the caller's vector.
    static const ModEntry& find(const std::vector<ModEntry>& entries, const std::string& id) {
        for (const ModEntry& e : entries)
            if (e.id == id) return e;
        ADD_FAILURE() << "no entry " << id;
        return entries.front();
    }
    TempFolder temp_;
};

}  // namespace

TEST(ModsIni, ReadingRules) {
    // Blanks and the carriage return around the first b are trimmed and the later b is dropped as
    // a duplicate, which leaves b, a. The unknown key x is ignored, off= is kept as an empty id,
    // and seed=x clears the 7 read before it.
    const ModsIni ini = parse_mods_ini(" \tb \r\n# a comment\n\na\nb\noff=a\nseed=7\nseed=x\nx=y\noff=\n");
    EXPECT_EQ(ini.enabled, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(ini.off, (std::vector<std::string>{"a", ""}));
    EXPECT_FALSE(ini.seed);
    EXPECT_FALSE(parse_mods_ini("seed=").seed);
    EXPECT_EQ(parse_mods_ini("seed=12\r\n").seed, 12u);
}

TEST(ModsIni, Seeds) {
    EXPECT_EQ(ModLibrary::parse_seed("0"), 0u);
    EXPECT_EQ(ModLibrary::parse_seed("0000000001"), 1u);
    EXPECT_EQ(ModLibrary::parse_seed("4294967295"), 4294967295u);
    // 4294967296 is one more than 32 bits hold, so it must be refused rather than wrap to 0. Signs
    // and inner spaces are refused too.
    for (const char* bad : {"4294967296", "", "12345678901", "-1", "1 2", "9999999999", "+5"})
        EXPECT_FALSE(ModLibrary::parse_seed(bad)) << bad;
}

TEST_F(ModLibraryTest, ScanOrdersEnabledModsFirstAndPrefersTheModsFolder) {
    write_mod(mods(), "b");
    write_mod(mods(), "a", R"("scripts": ["main.lua"], "switches": {"skip_movies": true})");
    write_text(mods() / "a" / "main.lua", "");
    write_mod(mods(), "c", "", "1.0.0", 7);
    write_mod(mods(), "both", "", "2.0.0");
    write_mod(examples(), "both", "", "1.0.0");
    write_mod(examples(), "sample");
    write_text(mods() / "loose-file", "");
    fs::create_directories(mods() / ".a.adding");
    write_text(mods() / "mods.ini", "b\ngone\na\noff=a\noff=b-not-enabled\n");

    const std::vector<ModEntry> entries = library().scan();
    std::vector<std::string> ids;
    for (const ModEntry& e : entries) ids.push_back(e.id);
    // b and a keep their order from mods.ini, then come the mods that are off, with the bundled
    // sample last. The id both is in two folders but gives one entry; gone, the loose file and
    // .a.adding give none.
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "a", "both", "c", "sample"}));
    const ModEntry& a = find(entries, "a");
    EXPECT_TRUE(a.enabled);
    EXPECT_TRUE(a.off_in_game);
    EXPECT_TRUE(a.changes_gameplay);
    EXPECT_EQ(a.switches, std::vector<std::string>{"skip_movies"});
    EXPECT_EQ(a.name, "Mod a");
    const ModEntry& both = find(entries, "both");
    EXPECT_FALSE(both.bundled);
    EXPECT_EQ(both.version, "2.0.0");
    EXPECT_TRUE(find(entries, "sample").bundled);
    const ModEntry& c = find(entries, "c");
    EXPECT_EQ(c.name, "c");
    EXPECT_EQ(c.refused, "it needs mod API 7, and this sov-native has 6. It needs a newer sov-native");
    EXPECT_FALSE(c.manifest);

    // The enabled id without a folder leaves mods.ini at the next save.
    ASSERT_TRUE(library().save(entries));
    EXPECT_EQ(ini(), "b\na\noff=a\n");
}

TEST_F(ModLibraryTest, ManifestsAreReadThroughTheLauncherFiles) {
    write_mod(mods(), "a");
    write_text(mods() / "mods.ini", "a\n");
    struct Refusing : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        std::uint64_t file_size(const fs::path& p, std::error_code& c) override {
            // Failing just this size query shows that the scan asks the launcher's provider, and
            // that a manifest it can't read is reported like a missing one.
            if (p.filename() == "mod.json") {
                c = std::make_error_code(std::errc::permission_denied);
                return 0;
            }
            return ForwardingFilesProvider::file_size(p, c);
        }
    } refusing(files_provider());
    ScopedFilesProvider scope(refusing);
    EXPECT_EQ(library().scan()[0].refused, "it has no mod.json");
}

TEST_F(ModLibraryTest, SaveWritesEnabledThenOffThenSeed) {
    for (const char* id : {"a", "b", "c"}) write_mod(mods(), id);
    write_text(mods() / "mods.ini", "c\n# note\nother=1\noff=c\nseed=5\n");
    std::vector<ModEntry> entries = library().scan();
    EXPECT_EQ(library().seed(), 5u);
    // a enabled, b disabled, c enabled and off in the old file.
    for (ModEntry& e : entries) e.enabled = e.id != "b";
    // The scan puts c first, as in mods.ini. Save writes in vector order, so this sort is what
    // puts a before c in the file.
    std::sort(entries.begin(), entries.end(), [](const ModEntry& x, const ModEntry& y) { return x.id < y.id; });
    ASSERT_TRUE(library().save(entries, 42u));
    EXPECT_EQ(ini(), "a\nc\noff=c\nseed=42\n");
    // Leaving out the seed keeps the 42 in the file, while the std::nullopt passed further down
    // removes it.
    ASSERT_TRUE(library().save(entries));
    EXPECT_EQ(ini(), "a\nc\noff=c\nseed=42\n");

    // Turned off, then on again: the in-game toggle starts on.
    for (ModEntry& e : entries) e.enabled = e.id == "a";
    ASSERT_TRUE(library().save(entries, std::nullopt));
    EXPECT_EQ(ini(), "a\n");
    for (ModEntry& e : entries) e.enabled = e.id != "b";
    ASSERT_TRUE(library().save(entries));
    // The entries still date from the scan that saw off=c. Its absence here shows that save takes
    // the off lines from the file, where the save before had dropped c.
    EXPECT_EQ(ini(), "a\nc\n");
}

TEST_F(ModLibraryTest, SwitchOverridesAndClashes) {
    write_mod(mods(), "a", R"("switches": {"skip_movies": true, "always_run": true})");
    write_mod(mods(), "b", R"("switches": {"skip_movies": false}, "requires": {"x": "*"})");
    write_mod(mods(), "c", R"("switches": {"skip_movies": false}, "incompatible": {"a": ">=1.0.0"}, "seed": true)");
    write_text(mods() / "mods.ini", "a\nb\nc\n");
    std::vector<ModEntry> entries = library().scan();
    ASSERT_EQ(entries.size(), 3u);
    // b can't run, so c (lowest runnable) wins skip_movies.
    EXPECT_EQ(entries[1].unmet, "it needs x, which isn't on");
    EXPECT_EQ(entries[0].overridden_switches, std::vector<std::string>{"skip_movies"});
    // b sets skip_movies too, but a mod that can't run takes no part in the overrides.
    EXPECT_TRUE(entries[1].overridden_switches.empty());
    EXPECT_EQ(entries[2].overridden_by, std::vector<std::string>{"a"});
    // c alone declares the conflict, yet the pair comes out once, with the mod earlier in the list
    // first.
    EXPECT_EQ(ModLibrary::clashing(entries), (std::vector<std::pair<std::string, std::string>>{{"a", "c"}}));
    EXPECT_TRUE(ModLibrary::wants_seed(entries));

    // Without c, a and b: b can't run, so a keeps its switches and nothing is overridden.
    entries[2].enabled = false;
    // The conflict results are stored in the entries, so they are stale after an enabled flag
    // changes until this is called.
    ModLibrary::resolve_conflicts(entries);
    EXPECT_TRUE(entries[0].overridden_switches.empty());
    EXPECT_TRUE(entries[2].clashes.empty());
    EXPECT_TRUE(ModLibrary::clashing(entries).empty());
    EXPECT_FALSE(ModLibrary::wants_seed(entries));
}

TEST_F(ModLibraryTest, SaveFailureKeepsTheSystemsReason) {
    // A plain file where a parent folder is needed makes the save fail whatever the user's rights,
    // even for root.
    write_text(temp_ / "blocker", "");
    ModLibrary blocked(temp_ / "blocker" / "mods", {}, "");
    std::string error;
    EXPECT_FALSE(blocked.save({}, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ModLibraryTest, LauncherModFilesOperations) {
    LauncherModFiles files;
    write_text(mods() / "m" / "a.lua", "abc");
    write_text(mods() / "m" / "sub" / "b.lua", "");
    std::string bytes = "kept";
    EXPECT_FALSE(files.read(mods() / "m" / "missing", bytes));
    EXPECT_EQ(bytes, "kept");
    EXPECT_TRUE(files.read(mods() / "m" / "a.lua", bytes));
    EXPECT_EQ(bytes, "abc");
    EXPECT_EQ(files.size(mods() / "m" / "a.lua"), 3u);
    EXPECT_FALSE(files.size(mods() / "m" / "missing"));
    EXPECT_TRUE(files.is_file(mods() / "m" / "a.lua"));
    EXPECT_FALSE(files.is_file(mods() / "m"));
    EXPECT_TRUE(files.is_folder(mods() / "m"));
    std::vector<fs::path> found;
    EXPECT_TRUE(files.files_under(mods() / "m", found));
    // Directory order isn't fixed, so the paths are sorted before comparing. They are relative to
    // the folder asked for.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<fs::path>{"a.lua", fs::path("sub") / "b.lua"}));
    EXPECT_FALSE(files.files_under(mods() / "none", found));
    EXPECT_TRUE(files.write(mods() / "m" / "a.lua", "new"));
    EXPECT_EQ(read_text(mods() / "m" / "a.lua"), "new");
}
