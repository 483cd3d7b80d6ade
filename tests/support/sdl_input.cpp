/*
 * Feeds made-up input into SDL at the level of its devices, so that SDL's own state follows it.
 * Keys go through SDL's keyboard calls, while gamepads are virtual joysticks whose changes show
 * after a joystick update, which is why each gamepad change ends in a pump. sdl_test_init must run
 * before the devices are used. LogCapture swaps SDL's log output for as long as it lives.
 */
#include "support/sdl_input.h"

// SDL's own keyboard entry points: the static library keeps them linkable, and they are the same
// calls SDL's video drivers make when a real key moves.
extern "C" {
bool SDL_AddKeyboard(SDL_KeyboardID keyboard_id, const char* name, bool send_event);
void SDL_RemoveKeyboard(SDL_KeyboardID keyboard_id, bool send_event);
bool SDL_SendKeyboardKey(Uint64 timestamp, SDL_KeyboardID keyboard_id, int rawcode, SDL_Scancode scancode, bool down);
void SDL_ResetKeyboard(void);
}

namespace {
constexpr SDL_KeyboardID kTestKeyboard = 0x7E57;
}

void sdl_test_init() {
    static bool done = false;
    if (done) return;
    done = true;
    // The hint must precede SDL_Init, which picks the video driver.
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD | SDL_INIT_EVENTS);
}

void sdl_test_add_keyboard() { SDL_AddKeyboard(kTestKeyboard, "test keyboard", false); }

void sdl_test_remove_keyboard() { SDL_RemoveKeyboard(kTestKeyboard, false); }

void sdl_test_key(SDL_Scancode key, bool down) { SDL_SendKeyboardKey(0, kTestKeyboard, 0, key, down); }

void sdl_test_release_keys() { SDL_ResetKeyboard(); }

// Only builds the event: nothing is queued and SDL's keyboard state stays as it was.
SDL_Event sdl_test_key_down(SDL_Scancode key, SDL_Window* window) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = key;
    e.key.down = true;
    e.key.windowID = SDL_GetWindowID(window);
    return e;
}

VirtualGamepad::VirtualGamepad(bool rumble, const char* name) {
    SDL_VirtualJoystickDesc desc;
    // Clears the description and sets its version, so it must come before the other fields;
    // callbacks not set below stay null.
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    desc.name = name;
    // SDL hands this pointer back to on_rumble, so the object must keep its address while
    // attached.
    desc.userdata = this;
    if (rumble) desc.Rumble = on_rumble;
    id_ = SDL_AttachVirtualJoystick(&desc);
    joystick_ = SDL_OpenJoystick(id_);
    sdl_test_pump();
}

VirtualGamepad::~VirtualGamepad() { detach(); }

void VirtualGamepad::detach() {
    // A zero id marks a detached pad, so the destructor does nothing after an explicit detach.
    if (!id_) return;
    SDL_CloseJoystick(joystick_);
    SDL_DetachVirtualJoystick(id_);
    joystick_ = nullptr;
    id_ = 0;
    sdl_test_pump();
}

void VirtualGamepad::button(SDL_GamepadButton b, bool down) {
    SDL_SetJoystickVirtualButton(joystick_, b, down);
    sdl_test_pump();
}

void VirtualGamepad::axis(SDL_GamepadAxis a, Sint16 value) {
    SDL_SetJoystickVirtualAxis(joystick_, a, value);
    sdl_test_pump();
}

bool VirtualGamepad::on_rumble(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualGamepad*>(self)->rumbles.push_back({low, high});
    return true;
}

void sdl_test_pump() { SDL_UpdateJoysticks(); }

namespace {
void capture_line(void* data, int, SDL_LogPriority, const char* message) {
    static_cast<LogCapture*>(data)->lines.emplace_back(message);
}
}  // namespace

LogCapture::LogCapture() {
    // The old function is saved first and put back by the destructor, so nested captures must end
    // in reverse order.
    SDL_GetLogOutputFunction(&previous_, &previous_data_);
    SDL_SetLogOutputFunction(capture_line, this);
}

LogCapture::~LogCapture() { SDL_SetLogOutputFunction(previous_, previous_data_); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
