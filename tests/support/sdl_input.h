#pragma once
// Drives SDL's real keyboard and gamepad paths in tests: a keyboard registered with SDL and keys
// sent through it, and virtual gamepads attached to SDL's joystick layer.
#include <SDL3/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

/// Starts SDL's events, video (offscreen) and gamepad subsystems once per process.
void sdl_test_init();
/// Registers a keyboard with SDL, so that SDL reports one.
void sdl_test_add_keyboard();
void sdl_test_remove_keyboard();
/// Presses or releases a key through SDL's keyboard state.
void sdl_test_key(SDL_Scancode key, bool down);
/// Releases every key.
void sdl_test_release_keys();
/// A key-down event for `window`, as SDL queues one for a key press.
SDL_Event sdl_test_key_down(SDL_Scancode key, SDL_Window* window);

/// A virtual gamepad with the standard buttons and axes; rumble is recorded when enabled.
class VirtualGamepad {
public:
    explicit VirtualGamepad(bool rumble = true, const char* name = "Test Pad");
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    SDL_JoystickID id() const { return id_; }
    void button(SDL_GamepadButton b, bool down);
    void axis(SDL_GamepadAxis a, Sint16 value);
    /// Unplugs the device (the destructor does it too).
    void detach();

    struct Rumble {
        std::uint16_t low, high;
    };
    std::vector<Rumble> rumbles;

private:
    static bool on_rumble(void* self, Uint16 low, Uint16 high);
    SDL_JoystickID id_ = 0;
    SDL_Joystick* joystick_ = nullptr;
};

/// Lets SDL read the virtual devices and deliver their events.
void sdl_test_pump();

/// Collects SDL log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& text) const;
    std::vector<std::string> lines;

private:
    SDL_LogOutputFunction previous_ = nullptr;
    void* previous_data_ = nullptr;
};
