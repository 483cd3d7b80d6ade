#pragma once
// The catalogue texts of the install and verify flows: key and English wording; the window
// translates them.

namespace sov::launcher::install_text {

struct Text {
    const char* key;
    const char* english;
};

inline constexpr Text checking_image{"checking_image", "Checking disc image..."};
inline constexpr Text extracting{"extracting", "Extracting game files..."};
inline constexpr Text checking_folder{"checking_folder", "Checking all game files..."};
inline constexpr Text checking_installed{"checking_installed", "Checking your game files..."};
inline constexpr Text recognized_edition{"recognized_edition", "Recognized: %1"};
inline constexpr Text choose_another{"choose_another", "Choose another source"};
inline constexpr Text back{"back", "Back"};
inline constexpr Text retry{"retry", "Try again"};
inline constexpr Text change_folder{"change_folder", "Change folder..."};
inline constexpr Text runtime_title{"runtime_title", "This edition can't be played yet"};
inline constexpr Text runtime_body{"runtime_body",
                                   "%1 was verified, but this build does not include a game runtime for it yet."};
inline constexpr Text region_title{"region_title", "This edition can't be verified yet"};
inline constexpr Text region_body{
    "region_body",
    "%1 was recognized, but there is no trusted file list for it yet, so its files cannot be verified."};
inline constexpr Text folder_changed_title{"folder_changed_title", "Your game files have changed"};
inline constexpr Text folder_changed_body{
    "folder_changed_body",
    "The game files at\n%1\nno longer match the supported game. Choose the source again to repair them."};
inline constexpr Text settings_save_failed{"settings_save_failed", "Your settings could not be saved"};
inline constexpr Text wrong_edition_title{"wrong_edition_title", "That's the other version"};
inline constexpr Text wrong_edition_body{
    "wrong_edition_body",
    "That's the %1, and this is setting up the %2. Choose the %2's disc, or go back and set the %1 up in its own "
    "row."};
inline constexpr Text destination_body{
    "destination_body",
    "The launcher could not write to the game files folder:\n%1\n\nChoose another folder or try again."};

}  // namespace sov::launcher::install_text
