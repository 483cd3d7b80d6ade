#pragma once
// The menu pad word of the title and new-game screens (the field's logical pad word with the upper
// byte repeated in bits 16-23) and its press-and-repeat rule. Each screen overlay keeps its own
// three repeat words; the routines take them by reference.
#include <cstdint>

/// Confirm (Cross, Start, L3), cancel (Circle) and the directions of the menu pad word.
enum MenuPadBits : std::int32_t {
    MENU_PAD_CONFIRM = 0xA20,
    MENU_PAD_CANCEL = 0x40,
    MENU_PAD_UP = 0x1000,
    MENU_PAD_RIGHT = 0x2000,
    MENU_PAD_DOWN = 0x4000,
    MENU_PAD_LEFT = 0x8000,
    MENU_PAD_SELECT = 0x100,
};

struct MenuRepeatWords {
    std::int32_t& last_input_state;  ///< the word that started the current hold
    std::int32_t& input_repeat_timer;
    std::int32_t& debounced_input;  ///< this frame's result
};

/// Port 1's menu pad word at this moment; 0 without a pad.
std::int32_t read_pad_buttons(void);
/// Starts the repeat with the buttons held now counted as held, not as new presses.
void init_pad_repeat(const MenuRepeatWords& words);
/// One repeat step per screen frame; leaves the result in `debounced_input`.
void update_menu_input(const MenuRepeatWords& words);
