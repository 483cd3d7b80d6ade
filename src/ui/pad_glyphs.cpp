/*
 * Names and draws gamepad controls the way the connected pad labels them. The SDL gamepad type
 * selects a family, and the family selects a set of printed names for bumpers, triggers, sticks
 * and menu buttons; face buttons instead go through SDL's label for that type and position. Types
 * outside the family table get translated descriptions. pad_binding_name joins these paths and
 * calls face_glyph, so a binding's name and its picture agree for pads in a known family.
 */
#include "ui/pad_glyphs.h"

#include <array>

#include "input/control_bindings.h"
#include "ui/menu_texts.h"

namespace sov::settings {
namespace {

using ui::MenuText;

// Copies the text in the language current at the call, so the string does not follow a later
// language change.
std::string tr(const MenuText& text) { return static_cast<const char*>(text); }

constexpr int kFirstFamilyType = SDL_GAMEPAD_TYPE_XBOX360;
// Indexed by type minus kFirstFamilyType, so the order must follow SDL's type values.
// SDL_GAMEPAD_TYPE_PS3 is 4 and the first type is 2, which gives index 2, PlayStation.
constexpr std::array<PadFamily, 11> kFamilies = {
    PadFamily::Xbox,     PadFamily::Xbox,     PadFamily::PlayStation, PadFamily::PlayStation,
    PadFamily::PlayStation, PadFamily::Nintendo, PadFamily::Nintendo, PadFamily::Nintendo,
    PadFamily::Nintendo, PadFamily::Nintendo, PadFamily::Steam};
// Stops the build when the table's last entry no longer falls on gamepad_type_steam, since
// family_type uses that value as the upper bound for indexing.
static_assert(kFirstFamilyType + static_cast<int>(kFamilies.size()) - 1 == gamepad_type_steam);

// Left bumper, right bumper, left trigger, right trigger, start, back, left stick, right stick.
enum Name { LeftBumper, RightBumper, LeftTrigger, RightTrigger, StartName, BackName, LeftStick, RightStick };
using Names = std::array<const char*, 8>;
constexpr Names kXboxNames = {"LB", "RB", "LT", "RT", "Menu", "View", "LS", "RS"};
constexpr Names kPlayStationNames = {"L1", "R1", "L2", "R2", "Options", "Share", "L3", "R3"};
constexpr Names kNintendoNames = {"L", "R", "ZL", "ZR", "Plus", "Minus", "L stick", "R stick"};
constexpr Names kSteamNames = {"L1", "R1", "L2", "R2", "Menu", "View", "L3", "R3"};

// Built anew on each call because these names are translated; the family sets above are fixed and
// can be constants.
Names generic_names() {
    return {ui::pad_left_bumper, ui::pad_right_bumper, ui::pad_left_trigger, ui::pad_right_trigger,
            ui::pad_start,       ui::pad_back,         ui::pad_left_stick,   ui::pad_right_stick};
}

bool family_type(int type) { return type >= kFirstFamilyType && type <= gamepad_type_steam; }

Names family_names(int type) {
    if (!family_type(type)) return generic_names();
    switch (pad_family(type)) {
        case PadFamily::Xbox: return kXboxNames;
        case PadFamily::PlayStation: return kPlayStationNames;
        case PadFamily::Nintendo: return kNintendoNames;
        case PadFamily::Steam: return kSteamNames;
        case PadFamily::Generic: break;
    }
    return generic_names();
}

// Packs red into the lowest byte and full alpha into the highest: rgb(110, 190, 100) gives
// 0xFF64BE6E. Each part must stay within 0 to 255, or it spills into the next one.
constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | g << 8 | b << 16 | 0xFFu << 24;
}

bool xbox(int type) { return type == SDL_GAMEPAD_TYPE_XBOX360 || type == SDL_GAMEPAD_TYPE_XBOXONE; }

PadGlyph letter(const char* text, std::uint32_t color) { return {PadGlyph::Shape::Letter, text, color}; }

}  // namespace

PadFamily pad_family(int type) {
    return family_type(type) ? kFamilies[static_cast<std::size_t>(type - kFirstFamilyType)] : PadFamily::Generic;
}

const char* pad_family_name(PadFamily family) {
    switch (family) {
        case PadFamily::Xbox: return ui::device_xbox;
        case PadFamily::PlayStation: return ui::device_playstation;
        case PadFamily::Nintendo: return ui::device_switch;
        case PadFamily::Steam: return ui::device_steam;
        case PadFamily::Generic: break;
    }
    return ui::device_gamepad;
}

PadGlyph face_glyph(int type, SDL_GamepadButton button) {
    // Stands for no colour of its own. It cannot be mistaken for a real one, as rgb() always sets
    // the alpha byte and even black is 0xFF000000.
    const std::uint32_t none = 0;
    // The label depends on the pad as well as the position: the south button is A on an Xbox pad,
    // B on a Switch Pro pad and a cross on a PlayStation pad.
    switch (SDL_GetGamepadButtonLabelForType(static_cast<SDL_GamepadType>(type), button)) {
        case SDL_GAMEPAD_BUTTON_LABEL_A: return letter("A", xbox(type) ? rgb(110, 190, 100) : none);
        case SDL_GAMEPAD_BUTTON_LABEL_B: return letter("B", xbox(type) ? rgb(228, 102, 92) : none);
        case SDL_GAMEPAD_BUTTON_LABEL_X: return letter("X", xbox(type) ? rgb(92, 150, 230) : none);
        case SDL_GAMEPAD_BUTTON_LABEL_Y: return letter("Y", xbox(type) ? rgb(236, 200, 80) : none);
        case SDL_GAMEPAD_BUTTON_LABEL_CROSS: return {PadGlyph::Shape::Cross, {}, rgb(130, 170, 236)};
        case SDL_GAMEPAD_BUTTON_LABEL_CIRCLE: return {PadGlyph::Shape::Circle, {}, rgb(236, 112, 112)};
        case SDL_GAMEPAD_BUTTON_LABEL_SQUARE: return {PadGlyph::Shape::Square, {}, rgb(218, 148, 218)};
        case SDL_GAMEPAD_BUTTON_LABEL_TRIANGLE: return {PadGlyph::Shape::Triangle, {}, rgb(100, 204, 170)};
        default: break;
    }
    // Reached when SDL has none of these labels for the type. Letters then go by position in the
    // Xbox layout, without colour, and a button other than south, east or west gives Y.
    switch (button) {
        case SDL_GAMEPAD_BUTTON_SOUTH: return letter("A", none);
        case SDL_GAMEPAD_BUTTON_EAST: return letter("B", none);
        case SDL_GAMEPAD_BUTTON_WEST: return letter("X", none);
        default: return letter("Y", none);
    }
}

std::string pad_binding_name(int type, int code) {
    const Names names = family_names(type);
    switch (code) {
        case SDL_GAMEPAD_BUTTON_SOUTH:
        case SDL_GAMEPAD_BUTTON_EAST:
        case SDL_GAMEPAD_BUTTON_WEST:
        case SDL_GAMEPAD_BUTTON_NORTH: {
            if (!family_type(type)) {
                // Ordered like SDL's south, east, west and north, which are 0 to 3, so the code is
                // the index. The array keeps pointers to the texts, not their wording, so being
                // static does not freeze the language.
                static const std::array<const MenuText*, 4> faces = {&ui::pad_bottom_face, &ui::pad_right_face,
                                                                     &ui::pad_left_face, &ui::pad_top_face};
                return tr(*faces[static_cast<std::size_t>(code)]);
            }
            const PadGlyph glyph = face_glyph(type, static_cast<SDL_GamepadButton>(code));
            switch (glyph.shape) {
                case PadGlyph::Shape::Cross: return tr(ui::pad_cross);
                case PadGlyph::Shape::Circle: return tr(ui::pad_circle);
                case PadGlyph::Shape::Square: return tr(ui::pad_square);
                case PadGlyph::Shape::Triangle: return tr(ui::pad_triangle);
                case PadGlyph::Shape::Letter: break;
            }
            // The four shapes carry no letter and need a translated word; what remains here is the
            // printed letter itself.
            return glyph.letter;
        }
        case SDL_GAMEPAD_BUTTON_BACK:
            // These two types differ from their family's set, which would give "Share".
            if (type == SDL_GAMEPAD_TYPE_PS3) return "Select";
            if (type == SDL_GAMEPAD_TYPE_PS5) return "Create";
            return names[BackName];
        case SDL_GAMEPAD_BUTTON_START: return type == SDL_GAMEPAD_TYPE_PS3 ? "Start" : names[StartName];
        case SDL_GAMEPAD_BUTTON_LEFT_STICK: return names[LeftStick];
        case SDL_GAMEPAD_BUTTON_RIGHT_STICK: return names[RightStick];
        case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: return names[LeftBumper];
        case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: return names[RightBumper];
        case SDL_GAMEPAD_BUTTON_DPAD_UP: return tr(ui::pad_dpad_up);
        case SDL_GAMEPAD_BUTTON_DPAD_DOWN: return tr(ui::pad_dpad_down);
        case SDL_GAMEPAD_BUTTON_DPAD_LEFT: return tr(ui::pad_dpad_left);
        case SDL_GAMEPAD_BUTTON_DPAD_RIGHT: return tr(ui::pad_dpad_right);
        // SDL reports triggers as axes, not buttons, so bindings use two extra codes for them. As
        // case labels they must differ from the button values above.
        case left_trigger: return names[LeftTrigger];
        case right_trigger: return names[RightTrigger];
        default: break;
    }
    // Guide and the buttons from MISC1 upwards have no entry in the name sets, so SDL's own
    // untranslated name is used. The upper bound keeps codes that are not SDL buttons out of the
    // call; they end as the unbound text, as does a button without a name.
    if (code == SDL_GAMEPAD_BUTTON_GUIDE || (code >= SDL_GAMEPAD_BUTTON_MISC1 && code < SDL_GAMEPAD_BUTTON_COUNT)) {
        const char* sdl = SDL_GetGamepadStringForButton(static_cast<SDL_GamepadButton>(code));
        if (sdl && *sdl) return sdl;
    }
    return tr(ui::pad_unbound);
}

}  // namespace sov::settings
