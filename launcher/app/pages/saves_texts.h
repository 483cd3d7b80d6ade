#pragma once
// The catalogue texts of the saves flow: key and English wording; the window translates them.

namespace sov::launcher::saves_text {

struct Text {
    const char* key;
    const char* english;
};

inline constexpr Text busy_body{"busy_body", "Close the game before changing game data or saves."};
inline constexpr Text save_slot_title{"save_slot_title", "Choose the save folder itself"};
inline constexpr Text save_slot_body{"save_slot_body", "You selected a slot folder. Use its parent folder instead?\n%1"};
inline constexpr Text save_folder_label{"save_folder_label", "Save folder"};
inline constexpr Text back{"back", "Back"};
inline constexpr Text save_problem_title{"save_problem_title", "This save folder can't be used"};
inline constexpr Text save_kept{"save_kept", "Your previous save folder is still selected."};
inline constexpr Text choose_folder{"choose_folder", "Choose folder..."};
inline constexpr Text save_not_writable{"save_not_writable", "It is read-only, so the game could not save there."};
inline constexpr Text save_game_cannot_read{"save_game_cannot_read", "The game could not read it: %1"};
inline constexpr Text save_other_region{
    "save_other_region",
    "It contains saves from another edition of the game. Keep NTSC-U and NTSC-J saves in separate folders."};
inline constexpr Text card_unsupported_title{"card_unsupported_title", "This memory card can't be read"};
inline constexpr Text card_import_title{"card_import_title", "Import memory card"};
inline constexpr Text card_no_saves{"card_no_saves", "This memory card has no Song of Veyl saves."};
inline constexpr Text card_imported{"card_imported", "Imported %1 save(s) into:\n%2"};
inline constexpr Text card_nothing{"card_nothing", "Nothing was imported. Your existing saves were kept."};
inline constexpr Text save_locked{"save_locked", "Another copy of the game is already using this save folder."};
inline constexpr Text saves_import_note{"saves_import_note",
                                        "Imported saves go to Memory card 1 or 2 in this folder."};
inline constexpr Text saves_mods_note{
    "saves_mods_note",
    "While mods that change the game are on, it uses its own memory cards in a mods- folder inside this one, so "
    "imported saves show up when those mods are off."};

}  // namespace sov::launcher::saves_text
