/*
 * Checks how an installed remaster is found: Steam roots lead to library folders, read from each
 * root's libraryfolders.vdf, and those are searched for a game folder with the expected layout.
 * The tests build small folder trees in a temporary directory.
 */
#include <gtest/gtest.h>

#include "launcher/common/temp_folder.h"
#include "launcher/mods/mod_fixture.h"
#include "mods/remaster_install.h"

namespace fs = std::filesystem;
using sov::launcher::RemasterInstall;

TEST(RemasterInstall, LooksLike) {
    TempFolder temp;
    fs::create_directories(temp / "direct" / "hdmap");
    fs::create_directories(temp / "wrapped" / "windata" / "hdmap");
    fs::create_directories(temp / "only" / "windata");
    // Here hdmap is a file, not a folder, so the name alone must not be enough.
    write_text(temp / "file" / "hdmap", "");
    EXPECT_TRUE(RemasterInstall::looks_like(temp / "direct"));
    EXPECT_TRUE(RemasterInstall::looks_like(temp / "wrapped"));
    EXPECT_FALSE(RemasterInstall::looks_like(temp / "only"));
    EXPECT_FALSE(RemasterInstall::looks_like(temp / "file"));
    EXPECT_FALSE(RemasterInstall::looks_like(fs::path()));
}

TEST(RemasterInstall, ParseLibraryFolders) {
    // Two paths come from the well-formed lines, with their escapes undone, and /first from the
    // line with two pairs, where the second is ignored. The key Path, the empty value, the values
    // without a closing quote and the final key without a value give nothing.
    const std::string text =
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n"
        "\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\r\n"
        "\t\t\"label\"\t\t\"\"\n"
        "\t}\n"
        "\t\t\"path\"\t\t\"/games/lib \\\"two\\\"\"\n"
        "\t\t\"Path\"\t\t\"/ignored/case\"\n"
        "\t\t\"path\"\t\t\"/unclosed\n"
        "\t\t\"path\"\t\t\"\"\n"
        "\t\t\"path\"\t\t\"/ends/with\\\n"
        "\t\t\"path\" \"/first\" \"path\" \"/second\"\n"
        "\"path\"";
    const auto folders = RemasterInstall::parse_library_folders(text);
    EXPECT_EQ(folders, (std::vector<fs::path>{"C:\\Program Files (x86)\\Steam", "/games/lib \"two\"", "/first"}));
}

TEST(RemasterInstall, LibrariesAndFind) {
    TempFolder temp;
    const fs::path root = temp / "steam";
    const fs::path lib1 = temp / "lib1", lib2 = temp / "lib2";
    write_text(root / "steamapps" / "libraryfolders.vdf",
               "\"path\" \"" + lib1.string() + "\"\n\"path\" \"" + lib2.string() + "\"\n\"path\" \"" + root.string() + "\"\n");
    const auto libraries = RemasterInstall::steam_libraries({root, root, root / "", temp / "nothing"});
    // Roots come first, then the libraries in file order. The repeated root is dropped, also when
    // the list file names it, but root / "" stays because its trailing separator makes it a
    // different path. A folder that doesn't exist is kept.
    EXPECT_EQ(libraries, (std::vector<fs::path>{root, root / "", temp / "nothing", lib1, lib2}));

    EXPECT_FALSE(RemasterInstall::find({root}));
    fs::create_directories(lib2 / "steamapps" / "common" / "Song of Veyl" / "hdmap");
    EXPECT_EQ(RemasterInstall::find({root}), lib2 / "steamapps" / "common" / "Song of Veyl");
    fs::create_directories(lib1 / "steamapps" / "common" / "Song of Veyl" / "windata" / "hdmap");
    // Both libraries now match and lib1 wins, being listed first. The result is the game folder,
    // not the windata inside it.
    EXPECT_EQ(RemasterInstall::find({root}), lib1 / "steamapps" / "common" / "Song of Veyl");
    // A root without a list file: only it is searched.
    EXPECT_FALSE(RemasterInstall::find({temp / "nothing"}));
}

TEST(RemasterInstall, DefaultRootsOnThisSystem) {
    const auto roots = RemasterInstall::default_steam_roots("/home/someone");
#if defined(__linux__)
    EXPECT_EQ(roots, (std::vector<fs::path>{"/home/someone/.steam/steam", "/home/someone/.local/share/Steam"}));
#endif
    // Systems other than Linux are held just to giving at least one root.
    EXPECT_FALSE(roots.empty());
}
