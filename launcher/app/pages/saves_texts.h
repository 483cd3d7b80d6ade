#pragma once
// The saves flow's notes on where imported saves go, by key with their English wording; the window
// translates them.

namespace sov::launcher::saves_text {

struct Text {
    const char* key;
    const char* english;
};

inline constexpr Text saves_import_note{"saves_import_note",
                                        "Imported saves go to Memory card 1 or 2 in this folder."};
inline constexpr Text saves_mods_note{
    "saves_mods_note",
    "While mods that change the game are on, it uses its own memory cards in a mods- folder inside this one, so "
    "imported saves show up when those mods are off."};

}  // namespace sov::launcher::saves_text
