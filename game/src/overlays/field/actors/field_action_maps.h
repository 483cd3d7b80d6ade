#pragma once
// The tables that tie players' actions to action commands and weapons to action parameters.
#include <cstdint>

/// Per player: the action command of actions 0 to 10 (0 none) and their off switches.
struct FieldActionCommandMap {
    std::uint16_t commands[11];
    std::uint8_t disabled[11];
    std::uint8_t pad;
};
static_assert(sizeof(FieldActionCommandMap) == 34, "FieldActionCommandMap is the console's record");

/// Both maps (the image reserves their 68 bytes; the field entry fills them).
extern FieldActionCommandMap g_field_action_command_maps[2];
/// The five action slots whose parameter depends on the weapon, and their parameter sets.
extern std::uint8_t g_field_weapon_action_slots[5];
extern std::uint8_t g_field_weapon_action_default_params[5];
extern std::uint8_t g_field_weapon_action_blunt_params[5];
extern std::uint8_t g_field_weapon_action_bow_params[5];

/// The command word of action `action`: the action number over the action command.
constexpr std::uint16_t field_action_command_word(std::int32_t action) {
    return static_cast<std::uint16_t>((action << 8) | 0x85);
}
/// Map `map_index`'s defaults, both maps' commands and the party rows' fixed slots.
void field_reset_action_command_map(std::int32_t map_index);
/// Per button binding position, its bit in the action-button byte.
extern std::uint8_t g_field_binding_buttons[8];
/// Per action 0 to 7, the binding code the saved game uses for it.
extern std::uint8_t g_field_action_binding_codes[8];
/// A pad's held buttons as the action-button byte: the shoulders in bits 0-3, the faces above.
std::int32_t field_action_button_byte(std::uint16_t held_buttons);
