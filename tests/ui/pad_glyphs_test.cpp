// Controller families, face-button glyphs and the names of pad bindings.
#include <gtest/gtest.h>

#include <string>

#include "input/control_bindings.h"
#include "ui/pad_glyphs.h"

namespace {

using sov::settings::face_glyph;
using sov::settings::pad_binding_name;
using sov::settings::pad_family;
using sov::settings::PadFamily;
using sov::settings::PadGlyph;

// Checks how a gamepad type and a button turn into what the player sees: the controller family,
// the glyph of a face button and the name of a binding. Button codes stand for positions, so the
// same code is labelled differently from one controller to the next. The tests are tables of
// expected results, with types and codes outside the known range among them, which must give a
// generic answer rather than fail.
constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Red lies in the lowest byte and the opaque alpha in the highest: rgb(110, 190, 100) is
    // 0xFF64BE6E. With the alpha set the result is never 0, so a 0 in the tables cannot be
    // mistaken for black.
    return r | g << 8 | b << 16 | 0xFF000000u;
}

TEST(PadGlyphs, EastButtonIsNamedAndColouredAsTheControllerLabelsIt) {
    struct Case {
        SDL_GamepadType type;
        PadGlyph::Shape shape;
        const char* letter;
        std::uint32_t color;
        const char* name;
    };
    // The east position reads "B" on an Xbox pad and "A" on a Nintendo one. The standard type
    // shows that glyph and name may differ: its glyph has the letter B, but its name gives the
    // position, "Right face".
    const Case cases[] = {
        {SDL_GAMEPAD_TYPE_PS4, PadGlyph::Shape::Circle, "", rgb(236, 112, 112), "Circle"},
        {SDL_GAMEPAD_TYPE_XBOXONE, PadGlyph::Shape::Letter, "B", rgb(228, 102, 92), "B"},
        {SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO, PadGlyph::Shape::Letter, "A", 0, "A"},
        {SDL_GAMEPAD_TYPE_STANDARD, PadGlyph::Shape::Letter, "B", 0, "Right face"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const PadGlyph glyph = face_glyph(c.type, SDL_GAMEPAD_BUTTON_EAST);
        EXPECT_EQ(glyph.shape, c.shape);
        EXPECT_EQ(glyph.letter, c.letter);
        EXPECT_EQ(glyph.color, c.color);
        EXPECT_EQ(pad_binding_name(c.type, SDL_GAMEPAD_BUTTON_EAST), c.name);
    }
    EXPECT_EQ(face_glyph(SDL_GAMEPAD_TYPE_XBOX360, SDL_GAMEPAD_BUTTON_SOUTH).color, rgb(110, 190, 100));
    EXPECT_EQ(face_glyph(SDL_GAMEPAD_TYPE_PS5, SDL_GAMEPAD_BUTTON_NORTH).shape, PadGlyph::Shape::Triangle);
    // An unknown type still gets a letter to draw.
    EXPECT_EQ(face_glyph(SDL_GAMEPAD_TYPE_UNKNOWN, SDL_GAMEPAD_BUTTON_NORTH).letter, "Y");
}

TEST(PadGlyphs, BindingNamesFollowTheFamily) {
    struct Case {
        // A plain int, since the Steam type comes from the settings code and not from SDL's
        // enumeration.
        int type;
        // Holds a button, one of the two trigger codes, which SDL counts as axes and not as
        // buttons, or a value that names no input.
        int code;
        const char* name;
    };
    // The back button alone has three names within the PlayStation family (Select, Share, Create),
    // so the family is not enough and the exact type has to be looked at. The codes -1, -2 and 28
    // name no input and read "Unbound".
    const Case cases[] = {
        {SDL_GAMEPAD_TYPE_PS3, SDL_GAMEPAD_BUTTON_BACK, "Select"},
        {SDL_GAMEPAD_TYPE_PS5, SDL_GAMEPAD_BUTTON_BACK, "Create"},
        {SDL_GAMEPAD_TYPE_PS4, SDL_GAMEPAD_BUTTON_BACK, "Share"},
        {SDL_GAMEPAD_TYPE_PS3, SDL_GAMEPAD_BUTTON_START, "Start"},
        {SDL_GAMEPAD_TYPE_PS4, SDL_GAMEPAD_BUTTON_START, "Options"},
        {SDL_GAMEPAD_TYPE_UNKNOWN, SDL_GAMEPAD_BUTTON_SOUTH, "Bottom face"},
        {SDL_GAMEPAD_TYPE_UNKNOWN, SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, "Left bumper"},
        {SDL_GAMEPAD_TYPE_XBOX360, sov::settings::right_trigger, "RT"},
        {SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, sov::settings::left_trigger, "ZL"},
        {SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO, SDL_GAMEPAD_BUTTON_RIGHT_STICK, "R stick"},
        {sov::settings::gamepad_type_steam, SDL_GAMEPAD_BUTTON_BACK, "View"},
        {SDL_GAMEPAD_TYPE_PS4, SDL_GAMEPAD_BUTTON_SOUTH, "Cross"},
        {SDL_GAMEPAD_TYPE_XBOXONE, SDL_GAMEPAD_BUTTON_DPAD_LEFT, "D-pad left"},
        {SDL_GAMEPAD_TYPE_PS4, SDL_GAMEPAD_BUTTON_TOUCHPAD, "touchpad"},
        {SDL_GAMEPAD_TYPE_PS4, SDL_GAMEPAD_BUTTON_GUIDE, "guide"},
        {SDL_GAMEPAD_TYPE_PS4, -1, "Unbound"},
        {SDL_GAMEPAD_TYPE_PS4, 28, "Unbound"},
        {SDL_GAMEPAD_TYPE_PS4, -2, "Unbound"},
    };
    for (const Case& c : cases) EXPECT_EQ(pad_binding_name(c.type, c.code), c.name) << c.type << " code " << c.code;
}

TEST(PadGlyphs, FamiliesOfTheGamepadTypes) {
    EXPECT_EQ(pad_family(SDL_GAMEPAD_TYPE_UNKNOWN), PadFamily::Generic);
    EXPECT_EQ(pad_family(SDL_GAMEPAD_TYPE_STANDARD), PadFamily::Generic);
    EXPECT_EQ(pad_family(SDL_GAMEPAD_TYPE_XBOX360), PadFamily::Xbox);
    EXPECT_EQ(pad_family(SDL_GAMEPAD_TYPE_PS3), PadFamily::PlayStation);
    EXPECT_EQ(pad_family(sov::settings::gamepad_type_gamecube), PadFamily::Nintendo);
    EXPECT_EQ(pad_family(sov::settings::gamepad_type_steam), PadFamily::Steam);
    // One past the Steam type and one below zero fall back to Generic, so a type number unknown to
    // the table still has a family.
    EXPECT_EQ(pad_family(sov::settings::gamepad_type_steam + 1), PadFamily::Generic);
    EXPECT_EQ(pad_family(-1), PadFamily::Generic);
    EXPECT_STREQ(sov::settings::pad_family_name(PadFamily::Nintendo), "Switch controller");
}

}  // namespace
