/*
 * Decides which key and gamepad codes can be bound, removes duplicates from a set of bindings, and
 * reads a gamepad through its bindings into a 16-bit mask. sov_native_input_start registers a
 * table of callbacks that ask the settings service for the bindings at each call. While the
 * service is disabled, keys come from the defaults and the gamepad callback declines.
 * physical_inputs_held ignores bindings and looks at the devices directly, which is what a capture
 * needs while it waits for release.
 */
#include "input/control_bindings.h"

#include <SDL3/SDL.h>

#include <set>

#include "ruze/pads.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"

namespace sov::settings {

namespace {

// Pad codes by button index: triggers, shoulders, face buttons, back, stick presses, start, D-pad.
constexpr std::int32_t kDefaultPads[button_count] = {left_trigger, right_trigger, 9, 10, 3, 1, 0, 2,
                                                      4,            7,             8, 6, 11, 14, 12, 13};

bool trigger_held(SDL_Gamepad* pad, SDL_GamepadAxis axis) { return SDL_GetGamepadAxis(pad, axis) > trigger_threshold; }

}  // namespace

// Keys differ by player as the default lookup decides; both players get the same gamepad codes.
ControlBindings default_bindings() {
    ControlBindings b;
    for (int p = 0; p < player_count; ++p)
        for (int i = 0; i < button_count; ++i) {
            b.keys[p][i] = sov_native_controls_default_key(p, i);
            b.pads[p][i] = kDefaultPads[i];
        }
    return b;
}

// Accepts 0 as unbound. Escape, F1, F2 and F4 to F7 are refused, as are scancodes SDL has no name
// for.
bool valid_key(int key) {
    if (key == 0) return true;
    if (key < 0 || key >= 512) return false;
    if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_F1 || key == SDL_SCANCODE_F2) return false;
    if (key >= SDL_SCANCODE_F4 && key <= SDL_SCANCODE_F7) return false;
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    return name && *name;
}

// The range runs from -1, meaning unbound, through the SDL buttons to the two trigger codes.
bool valid_pad(int button) { return button >= -1 && button <= right_trigger && button != SDL_GAMEPAD_BUTTON_GUIDE; }

void normalize_bindings(ControlBindings& bindings, const BindingPresence& keys, const BindingPresence& pads) {
    // Keys: the file's bindings win over defaults, player 1 over player 2.
    std::set<std::int32_t> used_keys;
    // Two passes give the file priority across players: if player 2's file entry equals a default
    // of player 1, the first pass claims the key and the second sets player 1's default to 0.
    for (const bool from_file : {true, false})
        for (int p = 0; p < player_count; ++p)
            for (int i = 0; i < button_count; ++i) {
                if (keys[p][i] != from_file) continue;
                std::int32_t& key = bindings.keys[p][i];
                // Unbound entries are skipped, since any number of buttons may be unbound.
                if (key == 0) continue;
                if (!used_keys.insert(key).second) key = 0;
            }
    // Pads: both players may share gamepad buttons; within one player the file wins.
    for (int p = 0; p < player_count; ++p) {
        // A fresh set for each player is what allows both to use the same button.
        std::set<std::int32_t> used;
        for (const bool from_file : {true, false})
            for (int i = 0; i < button_count; ++i) {
                if (pads[p][i] != from_file) continue;
                std::int32_t& code = bindings.pads[p][i];
                if (code < 0) continue;
                if (!used.insert(code).second) code = -1;
            }
    }
}

// Bit i stands for button index i, so holding just button 3 gives 0x0008. A null gamepad or a bad
// port reads as nothing pressed.
std::uint16_t read_gamepad(const ControlBindings& bindings, int port, SDL_Gamepad* pad) {
    if (!pad || port < 0 || port >= player_count) return 0;
    std::uint16_t mask = 0;
    for (int i = 0; i < button_count; ++i) {
        const std::int32_t code = bindings.pads[port][i];
        bool held = false;
        // Trigger codes are tested first because they are not SDL buttons and must not reach
        // SDL_GetGamepadButton. A code of -1 matches no branch and stays unpressed.
        if (code == left_trigger) held = trigger_held(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER);
        else if (code == right_trigger) held = trigger_held(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
        else if (code >= 0) held = SDL_GetGamepadButton(pad, static_cast<SDL_GamepadButton>(code));
        if (held) mask |= static_cast<std::uint16_t>(1u << i);
    }
    return mask;
}

bool physical_inputs_held() {
    int count = 0;
    // SDL owns this array, so it is not freed, unlike the gamepad list below.
    const bool* keys = SDL_GetKeyboardState(&count);
    for (int i = 0; keys && i < count; ++i)
        if (keys[i]) return true;
    int pads = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&pads);
    bool held = false;
    for (int n = 0; ids && n < pads && !held; ++n) {
        SDL_Gamepad* pad = SDL_GetGamepadFromID(ids[n]);
        // SDL finds only opened gamepads by id; the others are skipped and cannot hold up a
        // release.
        if (!pad || !SDL_GamepadConnected(pad)) continue;
        for (int b = 0; b < SDL_GAMEPAD_BUTTON_COUNT && !held; ++b)
            held = SDL_GetGamepadButton(pad, static_cast<SDL_GamepadButton>(b));
        held = held || trigger_held(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) || trigger_held(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
        for (SDL_GamepadAxis a : {SDL_GAMEPAD_AXIS_LEFTX, SDL_GAMEPAD_AXIS_LEFTY, SDL_GAMEPAD_AXIS_RIGHTX,
                                  SDL_GAMEPAD_AXIS_RIGHTY}) {
            // Sticks count in both directions, with the threshold serving as a dead zone around
            // the centre.
            const int v = SDL_GetGamepadAxis(pad, a);
            held = held || v > trigger_threshold || v < -trigger_threshold;
        }
    }
    SDL_free(ids);
    return held;
}

}  // namespace sov::settings

int sov_native_controls_key(int port, int button) {
    // Out-of-range arguments give 0, the same value as an unbound key.
    if (port < 0 || port >= sov::settings::player_count || button < 0 || button >= sov::settings::button_count) return 0;
    auto& service = sov::settings::settings();
    if (!service.enabled()) return sov_native_controls_default_key(port, button);
    return service.values().controls.keys[port][button];
}

bool sov_native_controls_read_gamepad(int port, SDL_Gamepad* pad, std::uint16_t* pressed) {
    auto& service = sov::settings::settings();
    // A false return leaves pressed unwritten. With the service enabled, a null gamepad still
    // returns true, with a mask of 0.
    if (port < 0 || port >= sov::settings::player_count || !service.enabled() || !pressed) return false;
    *pressed = sov::settings::read_gamepad(service.values().controls, port, pad);
    return true;
}

namespace {
bool menu_blocks_input() { return sov_native_menu_blocks_input(); }
// Filled by position, so the order must follow the fields of RuzePadInputProvider. Its static
// lifetime keeps the registered pointer valid.
const RuzePadInputProvider kProvider = {sov_native_controls_key, sov_native_controls_read_gamepad, menu_blocks_input,
                                        sov_native_menu_refresh_capture};
}  // namespace

void sov_native_input_start(void) { Ruze_PadsSetInputProvider(&kProvider); }
