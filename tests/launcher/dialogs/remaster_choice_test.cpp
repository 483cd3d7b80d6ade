/*
 * Checks how the launcher picks the Remaster's folder and what it tells the player about it. The
 * tests point SOV_STEAM_ROOT at a temporary Steam tree through SteamRoot, create folders step by
 * step, and after a step compare the folder, the status text and the dialog's line. The order of
 * the steps matters, because later expectations rely on folders made earlier and on the same
 * dialog being filled again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>

#include "dialogs/game_files_dialog.h"
#include "dialogs/remaster_choice.h"
#include "launcher/common/temp_folder.h"
#include "launcher/mods/mod_fixture.h"
#include "pages/wrapping_text.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Sets SOV_STEAM_ROOT (or unsets it) for one test and brings the old value back.
class SteamRoot {
public:
    // qgetenv gives an empty array both for an unset and for an empty variable, so had_ keeps the
    // two apart for the destructor.
    explicit SteamRoot(const QByteArray* value) : had_(qEnvironmentVariableIsSet("SOV_STEAM_ROOT")),
                                                  old_(qgetenv("SOV_STEAM_ROOT")) {
        if (value) qputenv("SOV_STEAM_ROOT", *value);
        else qunsetenv("SOV_STEAM_ROOT");
    }
    ~SteamRoot() {
        if (had_) qputenv("SOV_STEAM_ROOT", old_);
        else qunsetenv("SOV_STEAM_ROOT");
    }

private:
    bool had_;
    QByteArray old_;
};

QString where(GameFilesDialog& dialog) {
    return dialog.findChild<WrappingText*>(GameFilesDialog::remaster_where_name)->text();
}

}  // namespace

TEST(RemasterChoice, SteamRootsFollowTheVariable) {
    const QByteArray root("/somewhere/steam");
    {
        SteamRoot scope(&root);
        EXPECT_EQ(steam_roots(), std::vector<fs::path>{"/somewhere/steam"});
    }
    // Empty but not null, so the variable is set to nothing rather than unset. It must not yield
    // an empty path as a root.
    const QByteArray empty;
    SteamRoot scope(&empty);
    EXPECT_GE(steam_roots().size(), 1u);
    EXPECT_NE(steam_roots().front(), fs::path());
}

TEST(RemasterChoice, FolderStatusAndDialogLine) {
    TempFolder temp;
    const fs::path steam = temp / "steam";
    const fs::path game = steam / "steamapps" / "common" / "Song of Veyl";
    const QByteArray root(steam.string().c_str());
    SteamRoot scope(&root);
    GameFilesDialog dialog({}, "", "/games", false);

    EXPECT_EQ(remaster_folder(false, {}), fs::path());
    EXPECT_EQ(remaster_status(false, {}), "");
    EXPECT_EQ(remaster_folder(true, {}), fs::path());
    EXPECT_EQ(remaster_status(true, {}), "Own the Song of Veyl Remaster? Link it in Game files.");
    show_remaster(dialog, true, {});
    EXPECT_EQ(where(dialog), "Not found in Steam. If it's installed somewhere else, choose its folder.");

    fs::create_directories(game / "windata" / "hdmap");
    EXPECT_EQ(remaster_folder(true, {}), game);
    EXPECT_EQ(remaster_status(true, {}), "With the Remaster's art, music and text");
    // Switching the Remaster off clears the box, yet the line still reports the copy found in
    // Steam.
    show_remaster(dialog, false, {});
    EXPECT_EQ(where(dialog), QString::fromStdString("Found in " + game.string()));
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(GameFilesDialog::use_remaster_name)->isChecked());

    // A chosen folder wins over Steam, and one that isn't the edition gives nothing.
    const fs::path chosen = temp / "chosen";
    fs::create_directories(chosen / "windata");
    // The Steam copy made above is still there, so an empty result shows there is no falling back
    // to it.
    EXPECT_EQ(remaster_folder(true, chosen), fs::path());
    show_remaster(dialog, true, chosen);
    EXPECT_EQ(where(dialog), QString::fromStdString(chosen.string() +
                                                    " doesn't look like the Remaster's folder: it should have "
                                                    "windata/hdmap in it."));
    fs::create_directories(chosen / "hdmap");
    EXPECT_EQ(remaster_folder(true, chosen), chosen);
    show_remaster(dialog, true, chosen);
    EXPECT_EQ(where(dialog), QString::fromStdString("Using " + chosen.string()));
}
