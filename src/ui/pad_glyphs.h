#pragma once
// Gamepad buttons named and drawn the way the connected controller labels them.
#include <SDL3/SDL_gamepad.h>

#include <cstdint>
#include <string>

namespace sov::settings {

enum class PadFamily { Generic = 0, Xbox = 1, PlayStation = 2, Nintendo = 3, Steam = 4 };

/// Gamepad types that SDL 3.2's headers do not name yet; later SDL numbers them after the Joy-Con pair.
constexpr int gamepad_type_gamecube = SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR + 1;
constexpr int gamepad_type_steam = SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR + 2;

struct PadGlyph {
    enum class Shape { Letter = 0, Cross = 1, Circle = 2, Square = 3, Triangle = 4 };
    Shape shape = Shape::Letter;
    std::string letter;       ///< shown when the shape is Letter
    std::uint32_t color = 0;  ///< ImGui packed colour; 0: the caller's text colour
};

/// The controller family of an SDL gamepad type (Generic for unknown and standard pads).
PadFamily pad_family(int type);
/// The family's translated device name ("Xbox controller", ...).
const char* pad_family_name(PadFamily family);
/// The face button's glyph as SDL labels it on that gamepad type.
PadGlyph face_glyph(int type, SDL_GamepadButton button);
/// The display name of a pad binding code (-1 none, 0-25 buttons, 26 and 27 the triggers).
std::string pad_binding_name(int type, int code);

}  // namespace sov::settings
