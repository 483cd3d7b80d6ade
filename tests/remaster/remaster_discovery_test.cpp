// Finding the edition on temporary folders, through a files provider that records every path asked.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "remaster/remaster.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_internal.h"
#include "ruze/gpu.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Every variable these tests set has to be listed here, as `SetUp` clears and `TearDown` restores
// only these. One left out would carry the user's own setting into a test, or a test's setting
// into the next.
constexpr const char* kVariables[] = {"SOV_REMASTER_ROOT", "SOV_STEAM_ROOT",   "HOME",
                                      "SOV_REMASTER_TEXT", "SOV_REMASTER_HD",  "SOV_REMASTER_UI",
                                      "SOV_REMASTER_MOVIES", "SOV_REMASTER_MUSIC"};

// The host files, with every path asked through the provider written down.
struct Recorder {
    // Has to be set before the first call, since the three functions below forward to it without a
    // check.
    const SovRemasterFilesProvider* host = nullptr;
    // Paths in the order asked, repeats included. The kind of question isn't kept, so a read and a
    // folder check of one path look alike.
    std::vector<std::string> asked;
};

// The path is noted before the call is passed on, so failed reads are recorded too. The host gets
// its own context, not the recorder.
void* record_read(void* context, const char* path, std::size_t* size) {
    auto* r = static_cast<Recorder*>(context);
    r->asked.emplace_back(path);
    return r->host->read(r->host->context, path, size);
}
int record_exists(void* context, const char* path) {
    auto* r = static_cast<Recorder*>(context);
    r->asked.emplace_back(path);
    return r->host->exists(r->host->context, path);
}
int record_is_folder(void* context, const char* path) {
    auto* r = static_cast<Recorder*>(context);
    r->asked.emplace_back(path);
    return r->host->is_folder(r->host->context, path);
}

// Gives each test a cleared environment, an empty home folder and a recording files provider, and
// undoes all of it afterwards because the environment and the GPU's command table belong to the
// whole process.
class RemasterDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before `unsetenv`, which can make the pointer from `getenv`
            // invalid. An empty optional means the variable was unset, which differs from set but
            // empty.
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        folder_ = fresh_test_folder("remaster-discovery");
        fs::create_directories(folder_ / "home");
        // An empty home keeps a search that starts there from finding a real install on the
        // machine running the tests.
        setenv("HOME", (folder_ / "home").c_str(), 1);
        sov_remaster_reset();
        // The host provider is fetched before the recording one is installed. In the other order
        // the recorder would forward to itself without end.
        recorder_.host = sov_remaster_files_provider();
        sov_remaster_use_files_provider(&recording_);
    }

    void TearDown() override {
        // The installed provider points into this fixture, so it has to go before the fixture is
        // destroyed.
        sov_remaster_use_files_provider(nullptr);
        sov_remaster_reset();
        sov_native_cd_set_replacement(nullptr);
        // A successful start registers commands 20 to 31 in a global table. Left there, they would
        // make `commands_registered` true in a later test that finds no edition.
        for (int code = 20; code <= 31; ++code) {
            Ruze_GpuRegisterCommandHandler(code, nullptr, nullptr);
            sov_ruze_gpu_command_is_packet(code, 0);
        }
        // `saved_` was filled in the order of `kVariables`, so one index serves both. Variables
        // that were unset are removed again, not set to an empty string.
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
        fs::remove_all(folder_);
    }

    // An install folder holding the edition's marker, directly or below windata.
    fs::path make_edition(const fs::path& install, bool windata) {
        // An empty "hdmap" folder is enough to be recognised. The path returned is the install
        // folder even when the marker lies below "windata", so callers add that part themselves.
        fs::create_directories(windata ? install / "windata" / "hdmap" : install / "hdmap");
        return install;
    }

    fs::path folder_;
    Recorder recorder_;
    // Keeps the address of `recorder_`, which ties it to this fixture's lifetime.
    SovRemasterFilesProvider recording_ = {record_read, record_exists, record_is_folder, &recorder_};

private:
    std::vector<std::optional<std::string>> saved_;
};

void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight after.
    std::ofstream(path, std::ios::binary) << text;
}

// Looks at the handler and the packet flag of each command, as either one alone would mean the
// hooks were partly installed.
bool commands_registered() {
    for (int code = 20; code <= 31; ++code) {
        if (g_ruze_gpu.user_gpu_commands[code].handler || g_ruze_gpu.user_gpu_packet_commands[code]) return true;
    }
    return false;
}

}  // namespace

// Once the root variable is set, even to an empty string, nothing outside it is searched. The
// exact list of paths proves this, as a look into the Steam folder would add entries.
TEST_F(RemasterDiscoveryTest, RootVariableDecidesAlone) {
    // An edition that the Steam search would find, so that any search beyond the root shows.
    const fs::path steam = folder_ / "steam";
    make_edition(steam / "steamapps" / "common" / "Song of Veyl", true);
    setenv("SOV_STEAM_ROOT", steam.c_str(), 1);
    // A "windata" folder without "hdmap" in it doesn't count as an edition.
    fs::create_directories(folder_ / "only" / "windata");
    // A path this long is turned down before any question reaches the files provider, so its
    // expected list is empty.
    const std::string too_long = (folder_ / std::string(5000, 'x')).string();

    struct Case {
        std::string root;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"", {}},
        {(folder_ / "nothing").string(),
         {(folder_ / "nothing" / "windata" / "hdmap").string(), (folder_ / "nothing" / "hdmap").string()}},
        {(folder_ / "only").string(),
         {(folder_ / "only" / "windata" / "hdmap").string(), (folder_ / "only" / "hdmap").string()}},
        {too_long, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root.substr(0, 80));
        // The record grows across calls, so it is emptied for each case. No reset is needed
        // between cases: a failed start isn't remembered, and the next call searches again.
        recorder_.asked.clear();
        setenv("SOV_REMASTER_ROOT", c.root.c_str(), 1);
        EXPECT_EQ(sov_native_remaster_initialize(), 0);
        EXPECT_EQ(recorder_.asked, c.asked);
        EXPECT_EQ(sov_native_remaster_found(), 0);
        EXPECT_STREQ(sov_native_remaster_root(), "");
    }
    EXPECT_FALSE(commands_registered());
}

// With the marker in both places the root is the "windata" folder, in line with the order of paths
// in the test above.
TEST_F(RemasterDiscoveryTest, WindataWinsOverTheFolderItself) {
    const fs::path edition = folder_ / "edition";
    make_edition(edition, true);
    make_edition(edition, false);
    setenv("SOV_REMASTER_ROOT", edition.c_str(), 1);
    ::testing::internal::CaptureStderr();
    // Success prints a line to stderr, which is captured here only to keep the test's output
    // quiet.
    EXPECT_EQ(sov_native_remaster_initialize(), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sov_native_remaster_found(), 1);
    EXPECT_EQ(fs::path(sov_native_remaster_root()), edition / "windata");
}

TEST_F(RemasterDiscoveryTest, SteamLibrariesAreSearchedWithoutARoot) {
    const fs::path steam = folder_ / "steam";
    const fs::path library = folder_ / "library";
    // One line in the form of Steam's library list: a quoted key, two tabs and a quoted path. The
    // install lies only in that second library, so it can't be found without reading the list.
    write_file(steam / "steamapps" / "libraryfolders.vdf", "\"path\"\t\t\"" + library.string() + "\"\n");
    const fs::path install = make_edition(library / "steamapps" / "common" / "Song of Veyl", false);

    // A wrong home finds nothing; SOV_STEAM_ROOT's list names the library.
    EXPECT_EQ(sov_native_remaster_initialize(), 0);
    setenv("SOV_STEAM_ROOT", steam.c_str(), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_remaster_initialize(), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(fs::path(sov_native_remaster_root()), install);
    // The library list was read through the edition's files provider.
    EXPECT_NE(std::find(recorder_.asked.begin(), recorder_.asked.end(),
                        (steam / "steamapps" / "libraryfolders.vdf").string()),
              recorder_.asked.end());
}

// The same variables are tried twice, first with a root that holds nothing and then with a real
// one. Only the second start may let them change the settings.
TEST_F(RemasterDiscoveryTest, OverridesApplyOnlyWhenFound) {
    setenv("SOV_REMASTER_TEXT", " 3", 1);
    setenv("SOV_REMASTER_HD", "0", 1);
    setenv("SOV_REMASTER_UI", "0", 1);
    setenv("SOV_REMASTER_MOVIES", "0", 1);
    setenv("SOV_REMASTER_MUSIC", "+2", 1);
    setenv("SOV_REMASTER_ROOT", (folder_ / "nothing").c_str(), 1);
    // Set through the API before the failed start, so that the variable's 3 replacing this 5 would
    // show.
    sov_native_remaster_set_text_language(5);
    ASSERT_EQ(sov_native_remaster_initialize(), 0);
    for (int which = 0; which < SOV_REMASTER_SWITCH_COUNT; ++which)
        EXPECT_EQ(sov_native_remaster_switch(which), which == SOV_REMASTER_SWITCH_ARRANGED ? 0 : 1) << which;
    EXPECT_EQ(sov_native_remaster_text_language(), 5);

    // The path is a temporary that lives until the end of the statement, long enough for `setenv`
    // to copy the text.
    setenv("SOV_REMASTER_ROOT", make_edition(folder_ / "edition", false).c_str(), 1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(sov_native_remaster_initialize(), 1);
    ::testing::internal::GetCapturedStderr();
    // The value was " 3", so a leading space is accepted; the music's "+2" shows the same for a
    // plus sign.
    EXPECT_EQ(sov_native_remaster_text(), SOV_REMASTER_TEXT_FRENCH);
    EXPECT_EQ(sov_native_remaster_hd_backgrounds(), 0);
    EXPECT_EQ(sov_native_remaster_hd_movies(), 0);
    EXPECT_EQ(sov_native_remaster_music(), SOV_REMASTER_MUSIC_ARRANGED);
    // With the HD, UI and movies variables all at 0 these switches are off, while the effects and
    // the overall switch below keep their value of 1.
    for (int which : {2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17}) EXPECT_EQ(sov_native_remaster_switch(which), 0) << which;
    EXPECT_EQ(sov_native_remaster_effects(), 1);
    EXPECT_EQ(sov_native_remaster_switch(SOV_REMASTER_SWITCH_ALL), 1);
}

// A successful start is final: later calls return 1 at once, and what they would have read from
// the environment no longer counts.
TEST_F(RemasterDiscoveryTest, FoundOnceThenHooksInstalled) {
    const fs::path edition = make_edition(folder_ / "edition", true);
    setenv("SOV_REMASTER_ROOT", edition.c_str(), 1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(sov_native_remaster_initialize(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[sov-native] Using the Remaster's files in " + (edition / "windata").string() + ".\n");

    // A second call searches nothing, prints nothing and applies no override.
    setenv("SOV_REMASTER_HD", "0", 1);
    // Emptied so that a single path asked by the second call would show.
    recorder_.asked.clear();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_remaster_initialize(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(recorder_.asked.empty());
    EXPECT_EQ(sov_native_remaster_hd_backgrounds(), 1);

    // Commands 20 to 31 are packet commands that consume their words and draw nothing yet.
    struct Range {
        int first, last;
        RuzeGpuCommandHandler handler;
        int words;
    };
    // Each row gives a span of commands, their handler and their packet length in 64-bit words.
    // The null handler in the last row means only that the test doesn't compare it; a handler must
    // still be registered.
    const Range ranges[] = {{20, 23, sov_remaster_draw_sprite, 3}, {24, 27, sov_remaster_draw_quad, 9},
                            {28, 31, nullptr, 4}};
    // Nine words, the longest packet in the table, so no handler reads past the end.
    const std::uint64_t packet[9] = {};
    for (const Range& r : ranges) {
        for (int code = r.first; code <= r.last; ++code) {
            SCOPED_TRACE(code);
            const UserGpuCommand& command = g_ruze_gpu.user_gpu_commands[code];
            // Has to be an assertion, as the handler is called a few lines below.
            ASSERT_NE(command.handler, nullptr);
            if (r.handler) {
                EXPECT_EQ(command.handler, r.handler);
            }
            EXPECT_EQ(command.userdata, nullptr);
            EXPECT_EQ(g_ruze_gpu.user_gpu_packet_commands[code], 1);
            // A handler returns the number of words it used, or 0 when the packet is incomplete.
            // Three words satisfy command 20, for example, and two give 0.
            EXPECT_EQ(command.handler(packet, r.words, nullptr), r.words);
            EXPECT_EQ(command.handler(packet, r.words - 1, nullptr), 0);
        }
    }
    // The third argument comes back unchanged, so even with the hooks installed this call replaces
    // nothing.
    EXPECT_EQ(sov_remaster_replace_map(1, nullptr, 1234, 0), 1234);
}
