#pragma once
// The player's keys and gamepad buttons bound to the sixteen pad buttons of each player.
#include <array>
#include <cstdint>

struct SDL_Gamepad;

namespace sov::settings {

constexpr int player_count = 2;
constexpr int button_count = 16;
constexpr int trigger_threshold = 8000;
/// Pad codes for the trigger axes; 0-25 are SDL gamepad buttons, -1 is unbound.
constexpr int left_trigger = 26;
constexpr int right_trigger = 27;

/// Two players × sixteen codes, by pad button index (L2, R2, L1, R1, Triangle, Circle, Cross,
/// Square, Select, L3, R3, Start, Up, Right, Down, Left).
using Bindings = std::array<std::array<std::int32_t, button_count>, player_count>;
/// Which bindings the preferences file actually held.
using BindingPresence = std::array<std::array<bool, button_count>, player_count>;

struct ControlBindings {
    Bindings keys{};  ///< SDL scancodes, 0 = unbound
    Bindings pads{};  ///< SDL gamepad buttons or trigger codes, -1 = unbound
    bool operator==(const ControlBindings&) const = default;
};

ControlBindings default_bindings();
/// False for the keys the window keeps for itself (Escape, F1, F2, F4-F7) and unknown codes.
bool valid_key(int key);
/// -1 to 27 except the guide button.
bool valid_pad(int button);
/// Removes duplicates after loading: keys are unique across both players, pad codes within one.
void normalize_bindings(ControlBindings& bindings, const BindingPresence& keys, const BindingPresence& pads);
/// The pad buttons a gamepad holds through the port's bindings.
std::uint16_t read_gamepad(const ControlBindings& bindings, int port, SDL_Gamepad* pad);
/// True while any key, gamepad button, trigger or stick is held.
bool physical_inputs_held();

}  // namespace sov::settings

/// The key bound to a button of a port (the default key while settings are off); 0 out of range.
int sov_native_controls_key(int port, int button);
/// Reads a gamepad through the current bindings; false when settings are off (default mapping).
bool sov_native_controls_read_gamepad(int port, SDL_Gamepad* pad, std::uint16_t* pressed);
/// Connects the pad layer to the bindings and the in-game menu.
void sov_native_input_start(void);
