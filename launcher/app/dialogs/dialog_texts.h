#pragma once
// The dialogs' wording, by catalogue key. With the launcher's UI text catalogue built in, these are
// its texts (translated); without it each text converts to its English wording.
#include <QString>

#if __has_include("window/ui_text.h")
#include "window/ui_text.h"
namespace sov::launcher {
namespace dialog_text = ui_text;
}
#else
namespace sov::launcher::dialog_text {

struct Text {
    const char* key;
    const char* english;
    operator QString() const { return QString::fromUtf8(english); }
};

inline constexpr Text close{"close", "Close"};
inline constexpr Text change_folder{"change_folder", "Change folder..."};
inline constexpr Text game_files{"game_files", "Game files"};
inline constexpr Text game_discs_label{"game_discs_label", "Game discs (at least one is required)"};
inline constexpr Text game_discs_note{
    "game_discs_note",
    "Set up the North American version, the Japanese version, or both, then choose which one you want to play."};
inline constexpr Text play_edition{"play_edition", "Play the %1"};
inline constexpr Text set_up{"set_up", "Set up..."};
inline constexpr Text set_up_again{"set_up_again", "Set up again..."};
inline constexpr Text show_files{"show_files", "Show files"};
inline constexpr Text not_set_up{"not_set_up", "Not set up yet."};
inline constexpr Text files_at{"files_at", "Files: %1"};
inline constexpr Text folder_at{"folder_at", "Folder: %1"};
inline constexpr Text games_folder_label{"games_folder_label", "Game files folder"};
inline constexpr Text games_root_note{
    "games_root_note",
    "Setting up from a disc image copies its files into this folder. Changing it doesn't move a game that's "
    "already set up, and an extracted folder is used where it is."};
inline constexpr Text verify_selected{"verify_selected", "Verify the selected game's files"};
inline constexpr Text remaster_optional_label{"remaster_optional_label", "Song of Veyl Remaster (optional)"};
inline constexpr Text remaster_in_use{"remaster_in_use", "With the Remaster's art, music and text"};
inline constexpr Text remaster_hint{"remaster_hint", "Own the Song of Veyl Remaster? Link it in Game files."};
inline constexpr Text use_remaster{"use_remaster", "Use the Remaster's art, music and text"};
inline constexpr Text remaster_note{
    "remaster_note",
    "If you own the Remaster, the game can use its repainted backgrounds and pictures, its soundtracks and its "
    "text in eight languages, read from where it's installed. Turn them on in the game's menu (F1)."};
inline constexpr Text remaster_found{"remaster_found", "Found in %1"};
inline constexpr Text remaster_chosen{"remaster_chosen", "Using %1"};
inline constexpr Text remaster_not_found{"remaster_not_found",
                                         "Not found in Steam. If it's installed somewhere else, choose its folder."};
inline constexpr Text remaster_not_it{
    "remaster_not_it", "%1 doesn't look like the Remaster's folder: it should have windata/hdmap in it."};
inline constexpr Text choose_remaster{"choose_remaster", "Choose folder..."};
inline constexpr Text find_remaster{"find_remaster", "Look in Steam"};
inline constexpr Text mods_title{"mods_title", "Mods"};
inline constexpr Text mods_note{
    "mods_note", "Mods load when the game starts. When two mods set the same thing, the one lower in the list wins."};
inline constexpr Text mods_empty{"mods_empty",
                                 "No mods yet. Add a mod's folder here, or copy it into the mods folder."};
inline constexpr Text mod_add{"mod_add", "Add mod..."};
inline constexpr Text mod_remove{"mod_remove", "Remove"};
inline constexpr Text mod_up{"mod_up", "Move up"};
inline constexpr Text mod_down{"mod_down", "Move down"};
inline constexpr Text mod_open_folder{"mod_open_folder", "Open mods folder"};
inline constexpr Text mod_by{"mod_by", "by %1"};
inline constexpr Text mod_example{
    "mod_example", "It comes with sov-native as an example, so you can turn it on and off but not remove it."};
inline constexpr Text mod_refused{"mod_refused", "The game won't load it: %1."};
inline constexpr Text mod_changes_gameplay{"mod_changes_gameplay",
                                           "It changes how the game plays, so it keeps its own saves."};
inline constexpr Text mod_sets_switches{"mod_sets_switches", "It sets: %1."};
inline constexpr Text mod_overridden{"mod_overridden", "A mod lower in the list overrides its %1."};
inline constexpr Text mod_overrides{"mod_overrides", "It overrides %1, higher in the list."};
inline constexpr Text mod_in_game_toggle{
    "mod_in_game_toggle", "While it's on, you can also turn it off and on in the game's menu (F1), under Mods."};
inline constexpr Text mod_row_clash{"mod_row_clash", "(can't be on with another mod)"};
inline constexpr Text mod_row_unmet{"mod_row_unmet", "(won't run)"};
inline constexpr Text mod_row_off_in_game{"mod_row_off_in_game", "(off in the game's menu)"};
inline constexpr Text mod_off_in_game{
    "mod_off_in_game",
    "It's turned off in the game's menu (F1), under Mods, so it does nothing for now. Turn it back on there."};
inline constexpr Text mod_clashes{"mod_clashes",
                                  "It can't be on with %1. Turn one of them off; Play waits until you do."};
inline constexpr Text mod_unmet{"mod_unmet", "It won't run: %1."};
inline constexpr Text mod_warning{"mod_warning", "Note: %1."};
inline constexpr Text mod_remove_title{"mod_remove_title", "Remove %1?"};
inline constexpr Text mod_remove_body{"mod_remove_body", "This deletes its folder from the mods folder."};
inline constexpr Text mod_replace_title{"mod_replace_title", "Replace %1?"};
inline constexpr Text mod_replace_body{"mod_replace_body",
                                       "A mod with the same id is already installed. Replace it with the one you chose?"};
inline constexpr Text mod_add_failed{"mod_add_failed", "That mod couldn't be added: %1."};
inline constexpr Text mod_remove_failed{"mod_remove_failed", "That mod couldn't be removed: %1."};
inline constexpr Text mod_save_failed{"mod_save_failed", "Which mods are on couldn't be saved: %1"};
inline constexpr Text mod_seed{"mod_seed", "Seed:"};
inline constexpr Text mod_seed_placeholder{"mod_seed_placeholder", "A new one for each new game"};
inline constexpr Text mod_seed_help{
    "mod_seed_help",
    "A mod that's on uses a seed. A new game starts with this one, or a new one if it's empty, so you can play a "
    "seed someone gave you. A game keeps its seed in its saves, so changing it here doesn't change a game you've "
    "started. The game's menu (F1) shows the seed you're playing, under Mods."};
inline constexpr Text mod_seed_invalid{"mod_seed_invalid", "A seed is a whole number from 0 to 4294967295."};

}  // namespace sov::launcher::dialog_text
#endif
