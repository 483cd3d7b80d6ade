// Portable and installed locations, the resource search, derived paths and the game program.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <filesystem>
#include <fstream>

#include "common/files_provider.h"
#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"
#include "window/app_paths.h"

namespace fs = std::filesystem;
using sov::launcher::AppPaths;

namespace {

// Creates missing parent folders and writes one byte. The temporary stream closes at the end of
// its statement, so the file is complete on return.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// Sets or clears an environment variable for one test.
class ScopedVariable {
public:
    // A null value removes the variable, while "" sets it to an empty text; the tests rely on
    // telling these two apart.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // qgetenv() returns an empty array both for an unset and for an empty variable, so this
        // flag is needed to restore the right one of the two.
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value == nullptr) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; the tests pass constants.
    const char* name_;
    bool had_ = false;
    QByteArray old_;
};

}  // namespace

TEST(AppPaths, PortableMarkerOfAnyKindKeepsEverythingBesideTheProgram) {
    // Clears the override so that the environment of whoever runs the tests cannot change the
    // result.
    ScopedVariable resources(AppPaths::resource_override, nullptr);
    TempFolder program;
    // A folder with the marker's name selects portable mode too.
    fs::create_directories(program / "portable.txt");
    const AppPaths paths = AppPaths::for_program(program.path());
    EXPECT_EQ(paths.config_directory(), program / "user");
    EXPECT_EQ(paths.data_directory(), program / "user");
    // The test made only the marker, so this folder was created while the paths were set up or
    // asked for.
    EXPECT_TRUE(fs::is_directory(program / "user"));
    EXPECT_EQ(paths.settings_file(), program / "user" / "launcher.json");
    EXPECT_EQ(paths.launcher_log_file(), program / "user" / "logs" / "launcher.log");
    EXPECT_EQ(paths.program_directory(), program.path());
    // Nothing else is created by the accessors.
    EXPECT_FALSE(fs::exists(program / "user" / "logs"));
}

TEST(AppPaths, InstalledModeUsesThePerUserFolders) {
    ScopedVariable resources(AppPaths::resource_override, nullptr);
    TempFolder program;
    // The folder is empty, and without a marker the paths are the installed ones.
    const AppPaths paths = AppPaths::for_program(program.path());
    EXPECT_EQ(paths.config_directory(),
              AppPaths::to_path(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    EXPECT_EQ(paths.data_directory(),
              AppPaths::to_path(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    // Qt ends this location with the application's name, so the check depends on the name being
    // sov-native in the test program as well.
    EXPECT_EQ(paths.data_directory().filename(), "sov-native");
    EXPECT_FALSE(fs::exists(program / "user"));
}

TEST(AppPaths, MarkerIsSeenThroughTheFilesProvider) {
    ScopedVariable resources(AppPaths::resource_override, nullptr);
    // Claims that the marker exists in every folder although none is on disk, and forwards all
    // other questions. Portable mode can then come only from a lookup made through the provider.
    class MarkerEverywhere : public ForwardingFilesProvider {
    public:
        using ForwardingFilesProvider::ForwardingFilesProvider;
        bool exists(const fs::path& path, std::error_code& code) override {
            // A successful lookup leaves no error behind, so an old one in code must not survive
            // the shortcut below.
            code.clear();
            return path.filename() == "portable.txt" || ForwardingFilesProvider::exists(path, code);
        }
    };
    TempFolder program;
    MarkerEverywhere provider(sov::launcher::files_provider());
    sov::launcher::use_files_provider(&provider);
    const AppPaths paths = AppPaths::for_program(program.path());
    // The provider is a local registered by address, so it is taken out before the function can
    // end. The mode was settled inside for_program(), which is why the check still holds
    // afterwards.
    sov::launcher::use_files_provider(nullptr);
    EXPECT_EQ(paths.data_directory(), program / "user");
}

TEST(AppPaths, ResourceSearchOrder) {
    TempFolder root;
    const fs::path program = root / "bin";
    // The searched paths go through bin/.., which the file system resolves only if bin exists.
    fs::create_directories(program);
    {
        ScopedVariable unset(AppPaths::resource_override, nullptr);
        // Nothing found: the bundle location, unchecked and not normalised.
        EXPECT_EQ(AppPaths::find_resources(program), program / "../Resources" / "launcher-data");
        touch(program / "../share/sov-native/launcher-data/supported-discs.json");
        EXPECT_EQ(AppPaths::find_resources(program), program / "../share/sov-native" / "launcher-data");
        // A folder beside the program without the catalogue doesn't count.
        fs::create_directories(program / "launcher-data");
        EXPECT_EQ(AppPaths::find_resources(program), program / "../share/sov-native" / "launcher-data");
        // Once it has a catalogue, the folder beside the program wins over the shared one, which
        // is still there.
        touch(program / "launcher-data/supported-discs.json");
        EXPECT_EQ(AppPaths::find_resources(program), program / "launcher-data");
    }
    {
        // An empty override counts as not set, and the normal search runs.
        ScopedVariable empty(AppPaths::resource_override, "");
        EXPECT_EQ(AppPaths::find_resources(program), program / "launcher-data");
    }
    {
        // A non-empty override is taken as it is, without checking that it exists, and the
        // catalogue and the bundled mods follow it.
        ScopedVariable missing(AppPaths::resource_override, "/nonexistent/sov-data");
        EXPECT_EQ(AppPaths::find_resources(program), fs::path("/nonexistent/sov-data"));
        const AppPaths paths = AppPaths::for_program(program);
        EXPECT_EQ(paths.catalog_file(), fs::path("/nonexistent/sov-data/supported-discs.json"));
        EXPECT_EQ(paths.bundled_mods_directory(), fs::path("/nonexistent/sov-data/mods"));
    }
}

TEST(AppPaths, DerivedLocations) {
    // The arguments are the config, data, resource and program folders, in that order. None of
    // them has to exist, because these accessors only join names.
    const AppPaths paths("/c", "/d", "/r", "/p");
    EXPECT_EQ(paths.settings_file(), fs::path("/c/launcher.json"));
    EXPECT_EQ(paths.default_games_root(), fs::path("/d/games"));
    EXPECT_EQ(paths.logs_directory(), fs::path("/d/logs"));
    EXPECT_EQ(paths.launcher_log_file(), fs::path("/d/logs/launcher.log"));
    EXPECT_EQ(paths.bug_reports_directory(), fs::path("/d/bug-reports"));
    EXPECT_EQ(paths.sessions_directory(), fs::path("/d/sessions"));
    EXPECT_EQ(paths.mods_directory(), fs::path("/d/mods"));
    EXPECT_EQ(paths.bundled_mods_directory(), fs::path("/r/mods"));
    EXPECT_EQ(paths.catalog_file(), fs::path("/r/supported-discs.json"));

    // Only the exact id "us" gets the plain folder. Any other id is appended as written, so "US"
    // gives cards-US and an empty id gives cards-.
    const std::vector<std::pair<const char*, const char*>> saves = {
        {"us", "/d/cards"}, {"jp", "/d/cards-jp"}, {"US", "/d/cards-US"}, {"usa", "/d/cards-usa"}, {"", "/d/cards-"},
    };
    for (const auto& [id, expected] : saves) {
        EXPECT_EQ(paths.default_save_root(id), fs::path(expected)) << id;
    }
}

TEST(AppPaths, SnapshotFileNamesOnePairOfFolderAndManifest) {
    const AppPaths paths("/c", "/d", "/r", "/p");
    // sha256 of "/x/y\nabc" and of "/x/y\nabd", as sha256sum gives them.
    EXPECT_EQ(paths.snapshot_file("/x/y", "abc"), fs::path("/d/verification/b03d234c693826e3c507efe2.json"));
    EXPECT_EQ(paths.snapshot_file("/x/y", "abd"), fs::path("/d/verification/03db28c5036f942b1e45bca0.json"));
    // The name is 24 hex digits of the hash plus ".json", which makes 29 characters.
    EXPECT_EQ(paths.snapshot_file("/x/z", "abc").filename().string().size(), 29u);
    // The folder is hashed along with the manifest, so the same manifest in another folder gets
    // its own snapshot.
    EXPECT_NE(paths.snapshot_file("/x/z", "abc"), paths.snapshot_file("/x/y", "abc"));
}

TEST(AppPaths, GameProgramLookup) {
    TempFolder program;
    const AppPaths paths("/c", "/d", "/r", program.path());
    {
        ScopedVariable unset(AppPaths::executable_override, nullptr);
        // A program that is not there gives an empty path, not a guessed one.
        EXPECT_TRUE(paths.game_executable("sov").empty());
        touch(program / "sov");
        fs::create_directories(program / "sov-jp");
        EXPECT_EQ(paths.game_executable("sov"), program / "sov");
        // A folder of that name is not a program.
        EXPECT_TRUE(paths.game_executable("sov-jp").empty());
        EXPECT_TRUE(paths.game_executable("").empty());
        // A name can't reach outside the launcher's folder.
        touch(program / "sub" / "sov");
        // The file sub/sov really exists, so it is the separator in the name that gets it refused.
        EXPECT_TRUE(paths.game_executable("sub/sov").empty());
        EXPECT_TRUE(paths.game_executable("../sov").empty());
    }
    {
        ScopedVariable empty(AppPaths::executable_override, "");
        EXPECT_EQ(paths.game_executable("sov"), program / "sov");
    }
    {
        // A set override answers for any name, unchecked, but an empty name still finds nothing.
        ScopedVariable set(AppPaths::executable_override, "/nonexistent/game");
        EXPECT_EQ(paths.game_executable("sov"), fs::path("/nonexistent/game"));
        EXPECT_EQ(paths.game_executable("anything"), fs::path("/nonexistent/game"));
        EXPECT_TRUE(paths.game_executable("").empty());
    }
}

TEST(AppPaths, TextConversions) {
    // The accented letter takes two bytes in UTF-8, so a conversion through a narrower encoding
    // would show up here.
    EXPECT_EQ(AppPaths::to_path(QStringLiteral("/a/b c/\u00e9")), fs::path("/a/b c/\u00e9"));
    EXPECT_EQ(AppPaths::to_text(fs::path("/a/b c/\u00e9")), QStringLiteral("/a/b c/\u00e9"));
    // A relative path stays relative through both conversions.
    EXPECT_EQ(AppPaths::to_text(AppPaths::to_path(QStringLiteral("rel/x"))), QStringLiteral("rel/x"));
}
