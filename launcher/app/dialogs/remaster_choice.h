#pragma once
// Which remastered-edition folder the game gets, from the two launcher settings that choose it,
// and how the launcher tells the user about it.
#include <QString>
#include <filesystem>
#include <vector>

namespace sov::launcher {

class GameFilesDialog;

/// SOV_STEAM_ROOT alone when set and not empty; otherwise Steam's usual places under the home folder.
std::vector<std::filesystem::path> steam_roots();
/// The edition's folder in use, or empty: off, the chosen folder when it holds the edition, else Steam's.
std::filesystem::path remaster_folder(bool use_remaster, const std::filesystem::path& remaster_root);
/// The ready page's line about the edition; empty hides it.
QString remaster_status(bool use_remaster, const std::filesystem::path& remaster_root);
/// Fills the dialog's remastered-edition check box and line.
void show_remaster(GameFilesDialog& dialog, bool use_remaster, const std::filesystem::path& remaster_root);

}  // namespace sov::launcher
