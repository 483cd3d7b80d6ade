// The shared lookup reaches the file system only through the folder test and read it is given.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "remaster/remaster_lookup.h"

namespace fs = std::filesystem;
namespace remaster = sov::remaster;

namespace {

// A file system of listed folders and files, recording every question.
struct FakeFiles {
    std::set<fs::path> folders;
    std::map<fs::path, std::string> files;
    // Folder tests and reads share this list, so an empty list proves that neither was used.
    std::vector<fs::path> asked;

    remaster::IsFolder is_folder() {
        // The lambda keeps a pointer to this object, so the FakeFiles must outlive the function it
        // hands out and stay where it is. The path is recorded before the answer, so misses are
        // listed too.
        return [this](const fs::path& path) {
            asked.push_back(path);
            return folders.count(path) != 0;
        };
    }
    remaster::ReadFile read() {
        return [this](const fs::path& path) -> std::optional<std::string> {
            asked.push_back(path);
            const auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

}  // namespace

TEST(RemasterLookup, DataFolderPrefersWindata) {
    struct Case {
        std::set<fs::path> folders;
        std::optional<fs::path> expected;
    };
    // What counts is the hdmap folder inside. With both present, windata wins; a windata without
    // hdmap gives no data folder at all.
    const Case cases[] = {
        {{"/e/windata/hdmap", "/e/hdmap"}, fs::path("/e/windata")},
        {{"/e/hdmap"}, fs::path("/e")},
        {{"/e/windata"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new object for each case, so folders from one case cannot answer for the next.
        FakeFiles fake;
        fake.folders = c.folders;
        EXPECT_EQ(remaster::data_folder("/e", fake.is_folder()), c.expected);
    }
    FakeFiles fake;
    // An empty install path is refused before any question is asked. Otherwise the relative paths
    // "windata/hdmap" and "hdmap" could match in the current folder.
    EXPECT_FALSE(remaster::data_folder(fs::path(), fake.is_folder()));
    EXPECT_TRUE(fake.asked.empty());
}

TEST(RemasterLookup, SteamRootsFollowTheOverride) {
    // A set override replaces the default roots instead of joining them. An empty string counts as
    // unset, just like null.
    EXPECT_EQ(remaster::steam_roots("/s/steam", "/home/u"), std::vector<fs::path>{"/s/steam"});
    EXPECT_EQ(remaster::steam_roots("", "/home/u"), remaster::default_steam_roots("/home/u"));
    EXPECT_EQ(remaster::steam_roots(nullptr, "/home/u"), remaster::default_steam_roots("/home/u"));
}

TEST(RemasterLookup, FindThroughTheGivenFiles) {
    FakeFiles fake;
    // The root has no install of its own, so the search goes on to the libraries its list names.
    // lib1 comes first but has a windata without hdmap, so it is passed over. lib2 has hdmap
    // directly inside, which makes the install and data folders the same.
    fake.files["/steam/steamapps/libraryfolders.vdf"] = "\"path\" \"/lib1\"\n\"path\" \"/lib2\"\n";
    fake.folders = {"/lib2/steamapps/common/Song of Veyl/hdmap", "/lib1/steamapps/common/Song of Veyl/windata"};
    const std::optional<remaster::Found> found = remaster::find({"/steam"}, fake.is_folder(), fake.read());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->install, "/lib2/steamapps/common/Song of Veyl");
    EXPECT_EQ(found->data, "/lib2/steamapps/common/Song of Veyl");

    // The root's own install now beats the one in lib2, although the library list is still there.
    // Here the data folder is the windata below the install.
    fake.folders.insert("/steam/steamapps/common/Song of Veyl/windata/hdmap");
    const std::optional<remaster::Found> root_first = remaster::find({"/steam"}, fake.is_folder(), fake.read());
    ASSERT_TRUE(root_first);
    EXPECT_EQ(root_first->data, "/steam/steamapps/common/Song of Veyl/windata");

    fake.files.clear();
    fake.folders.clear();
    EXPECT_FALSE(remaster::find({"/steam"}, fake.is_folder(), fake.read()));
}
