// The host devices behind the ports: the keyboard and up to sixteen gamepads, read through the
// player's bindings into the 34-byte frames a PlayStation controller port delivers.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "libpad.h"
#include "ruze/log.h"
#include "ruze/pads.h"
#include "ruze/video_clock.h"

namespace {

// Turns keyboard and gamepad state into controller frames and hands them to the ports. The place
// in the shared gamepad table decides the port: the first two entries serve ports 0 and 1, later
// ones wait and move up when an earlier pad is removed. Ruze_PadsPoll pumps events, builds a frame
// for both ports and passes it to Ruze_PadsSet. PadInit has to succeed before buttons are read or
// added pads are opened. An optional provider can replace key bindings and gamepad reading, or
// block input.
struct Gamepad {
    SDL_JoystickID id = 0;
    SDL_Gamepad* dev = nullptr;
    char name[128] = {};
};

// The entries own their open SDL gamepads; the provider is a borrowed pointer.
struct DeviceState {
    Gamepad gamepads[ruze_max_gamepads];
    bool is_pads_init = false;
    const RuzePadInputProvider* provider = nullptr;
};

DeviceState s_dev;

// Default keys by button index (L2, R2, L1, R1, Triangle, Circle, Cross, Square, Select, L3, R3,
// Start, Up, Right, Down, Left), as SDL scancodes.
constexpr int keyb_p1[ruze_pad_button_count] = {26, 8, 20, 21, 22, 7, 27, 29, 42, 30, 31, 40, 82, 79, 81, 80};
constexpr int keyb_p2[ruze_pad_button_count] = {77, 78, 74, 75, 95, 97, 91, 89, 98, 93, 99, 88, 96, 94, 90, 92};

// A stick byte: the axis as unsigned 16 bits, high byte, centre at 0x80.
std::uint8_t stick_byte(Sint16 axis) { return static_cast<std::uint8_t>((static_cast<std::uint16_t>(axis) >> 8) ^ 0x80); }

// SDL reports triggers as axes, so a threshold turns them into buttons.
bool trigger_down(SDL_Gamepad* pad, SDL_GamepadAxis axis) { return SDL_GetGamepadAxis(pad, axis) > ruze_trigger_threshold; }

// Gives null for a bad port, an empty entry, or a pad that is unplugged but whose removal event
// hasn't been handled yet. Callers rely on this one check before using the device.
SDL_Gamepad* port_gamepad(int port) {
    if (port < 0 || port > 1) return nullptr;
    const Gamepad& g = s_dev.gamepads[port];
    return g.id != 0 && g.dev && SDL_GamepadConnected(g.dev) ? g.dev : nullptr;
}

// Every provider hook may be null; without this one, input is never blocked.
bool input_blocked() { return s_dev.provider && s_dev.provider->input_blocked && s_dev.provider->input_blocked(); }

int bound_key(int port, int button) {
    if (s_dev.provider && s_dev.provider->key) return s_dev.provider->key(port, button);
    return sov_native_controls_default_key(port, button);
}

// Returns one bit per button index, set when pressed. Keyboard and gamepad are combined, so both
// can drive the same port.
std::uint16_t SinglePadRead(int port) {
    if (!s_dev.is_pads_init) {
        RUZE_LOG(RUZE_LOG_WARN, "PadInit not called");
        return 0;
    }
    if (input_blocked()) return 0;
    std::uint16_t mask = 0;
    if (SDL_HasKeyboard()) {
        int count = 0;
        const bool* keys = SDL_GetKeyboardState(&count);
        for (int b = 0; b < ruze_pad_button_count; ++b) {
            const int key = bound_key(port, b);
            // Key 0 means unbound, and the upper limit keeps a bad binding from reading past SDL's
            // array.
            if (key > 0 && key < count && keys[key]) mask |= static_cast<std::uint16_t>(1u << b);
        }
    }
    SDL_Gamepad* pad = port_gamepad(port);
    std::uint16_t bits = 0;
    // The provider is asked even when pad is null, so it can supply buttons without a gamepad. If
    // it declines, the default mapping is used for a connected pad.
    if (s_dev.provider && s_dev.provider->read_gamepad && s_dev.provider->read_gamepad(port, pad, &bits))
        mask |= bits;
    else if (pad)
        mask |= Ruze_PadsDefaultGamepadMask(pad);
    return mask;
}

void BuildPadFrame(int port, std::uint8_t frame[ruze_pad_frame_bytes]) {
    std::memset(frame, 0, ruze_pad_frame_bytes);
    const int kind = Ruze_PadsSetKind(port, 0, RUZE_CTRL_QUERY_KIND);
    // A port is absent when its channel is set to disconnected, or when it has neither a gamepad
    // entry nor a keyboard. All bytes 0xFF then mean no controller, where byte 0 would otherwise
    // be 0.
    if (kind == RUZE_CTRL_DISCONNECTED || (!s_dev.gamepads[port].id && !SDL_HasKeyboard())) {
        std::memset(frame, 0xFF, ruze_pad_frame_bytes);
        return;
    }
    frame[0] = 0;
    frame[1] = static_cast<std::uint8_t>(kind);
    switch (kind) {
    case RUZE_CTRL_DIGITAL_PAD:
    case RUZE_CTRL_ANALOG_STICK:
    case RUZE_CTRL_ANALOG_PAD: {
        std::uint16_t mask = SinglePadRead(port);
        // Bits 9 and 10 are L3 and R3, which this controller kind doesn't report.
        if (kind == RUZE_CTRL_ANALOG_STICK) mask &= static_cast<std::uint16_t>(~((1u << 9) | (1u << 10)));
        // Frames are active low, with buttons 8 to 15 in the first byte. Cross alone is mask
        // 0x0040 and gives 0xFF, 0xBF.
        frame[2] = static_cast<std::uint8_t>(~(mask >> 8));
        frame[3] = static_cast<std::uint8_t>(~(mask & 0xFF));
        if (kind != RUZE_CTRL_DIGITAL_PAD) {
            // Blocked input must centre the sticks too, since SinglePadRead clears just the
            // buttons. Without a pad the bytes also rest at 0x80.
            SDL_Gamepad* pad = input_blocked() ? nullptr : port_gamepad(port);
            frame[4] = pad ? stick_byte(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHTX)) : 0x80;
            frame[5] = pad ? stick_byte(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHTY)) : 0x80;
            frame[6] = pad ? stick_byte(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX)) : 0x80;
            frame[7] = pad ? stick_byte(SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTY)) : 0x80;
        }
        break;
    }
    case RUZE_CTRL_MOUSE:
        // No host mouse is read: the frame is fixed, and the remaining bytes stay zero from the
        // memset.
        frame[2] = 0xFF;
        frame[3] = 0xFC;
        break;
    case RUZE_CTRL_KEYBOARD:
        break;
    default:
        RUZE_LOG(RUZE_LOG_WARN, "unknown controller kind 0x%02X", kind);
        break;
    }
}

// Can be called again: AddGamepad ignores pads that are already open. If SDL fails to start, the
// flag stays false and button reads keep returning 0.
void MyPadInit() {
    if (!SDL_WasInit(SDL_INIT_GAMEPAD) && !SDL_InitSubSystem(SDL_INIT_GAMEPAD)) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to initialize SDL_INIT_GAMEPAD");
        return;
    }
    int count = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    for (int i = 0; ids && i < count; ++i) AddGamepad(ids[i]);
    // SDL hands over ownership of the id array, so it is freed here; SDL_free accepts null.
    SDL_free(ids);
    s_dev.is_pads_init = true;
}

}  // namespace

void PadInit(int) { MyPadInit(); }

void AddGamepad(std::uint32_t joystick_id) {
    Gamepad* free_entry = nullptr;
    for (Gamepad& g : s_dev.gamepads) {
        // A pad can be seen twice, once in the initial list and once through its added event. The
        // scan continues past the first free entry so that a duplicate further on is still found.
        if (g.id == joystick_id) return;
        if (!free_entry && g.id == 0) free_entry = &g;
    }
    if (!free_entry) {
        RUZE_LOG(RUZE_LOG_ERROR, "too many gamepads connected");
        return;
    }
    SDL_Gamepad* dev = SDL_OpenGamepad(joystick_id);
    if (!dev) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to open gamepad %d", static_cast<int>(joystick_id));
        return;
    }
    // The entry is filled only after the open succeeds, so a failed open leaves it free.
    free_entry->id = joystick_id;
    free_entry->dev = dev;
    const char* name = SDL_GetGamepadName(dev);
    std::snprintf(free_entry->name, sizeof free_entry->name, "%s", name ? name : "");
    RUZE_LOG(RUZE_LOG_INFO, "connected %s", free_entry->name);
}

// Closes the pad and moves the later ones up a place, which can change the pad behind a port.
void RemoveGamepad(std::uint32_t joystick_id) {
    int index = -1;
    for (int i = 0; i < ruze_max_gamepads; ++i)
        if (s_dev.gamepads[i].id != 0 && s_dev.gamepads[i].id == joystick_id) index = i;
    if (index < 0) {
        RUZE_LOG(RUZE_LOG_WARN, "gamepad already removed");
        return;
    }
    // Rumble stops on both ports before pads change places, otherwise a motor started for one port
    // could keep running on a pad that now serves another or none.
    if (index <= 1)
        for (int port = 0; port < 2; ++port)
            if (s_dev.gamepads[port].dev) SDL_RumbleGamepad(s_dev.gamepads[port].dev, 0, 0, 0);
    // Must come before the shift, which overwrites this handle.
    SDL_CloseGamepad(s_dev.gamepads[index].dev);
    // With pads A, B and C, removing A leaves B on port 0 and C on port 1.
    for (int i = index; i + 1 < ruze_max_gamepads; ++i) s_dev.gamepads[i] = s_dev.gamepads[i + 1];
    // The last entry was copied down, so clearing it keeps two entries from owning one handle.
    s_dev.gamepads[ruze_max_gamepads - 1] = Gamepad{};
}

SDL_Gamepad* Ruze_PadsGamepad(int port) { return port_gamepad(port); }

void Ruze_PadsHandleEvent(const SDL_Event* event) {
    if (event->type == SDL_EVENT_GAMEPAD_ADDED) {
        // Pads added before PadInit are skipped, because its own listing will find them.
        if (s_dev.is_pads_init) AddGamepad(event->gdevice.which);
    } else if (event->type == SDL_EVENT_GAMEPAD_REMOVED) {
        RemoveGamepad(event->gdevice.which);
    }
}

// Takes just the gamepad added and removed events from SDL's queue and leaves the others for their
// own reader. The loop drains batches of 16 and also ends on SDL's negative error result.
void Ruze_PadsPumpGamepadEvents(void) {
    SDL_PumpEvents();
    SDL_Event events[16];
    int n;
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_EVENT_GAMEPAD_ADDED, SDL_EVENT_GAMEPAD_REMOVED)) > 0)
        for (int i = 0; i < n; ++i) Ruze_PadsHandleEvent(&events[i]);
}

// Events come first so that the key and pad states are current, then the provider's capture, which
// may decide whether input is blocked.
void Ruze_PadsPoll(void) {
    Ruze_VideoPumpEvents();
    if (s_dev.provider && s_dev.provider->refresh_capture) s_dev.provider->refresh_capture();
    for (int port = 0; port < 2; ++port) {
        std::uint8_t frame[ruze_pad_frame_bytes];
        BuildPadFrame(port, frame);
        Ruze_PadsSet(port, frame, ruze_pad_frame_bytes);
    }
}

// Keeps the pointer without copying, so the provider must stay alive until it is replaced or set
// to null.
void Ruze_PadsSetInputProvider(const RuzePadInputProvider* provider) { s_dev.provider = provider; }

std::uint16_t Ruze_PadsDefaultGamepadMask(SDL_Gamepad* pad) {
    if (!pad) return 0;
    struct Map {
        int bit;
        SDL_GamepadButton button;
    };
    // Face buttons are mapped by position, not by label: north is Triangle and south is Cross on
    // any make of pad. Bits 0 and 1 are missing here because they come from the trigger axes.
    static constexpr Map kButtons[] = {
        {2, SDL_GAMEPAD_BUTTON_LEFT_SHOULDER}, {3, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER}, {4, SDL_GAMEPAD_BUTTON_NORTH},
        {5, SDL_GAMEPAD_BUTTON_EAST},          {6, SDL_GAMEPAD_BUTTON_SOUTH},          {7, SDL_GAMEPAD_BUTTON_WEST},
        {8, SDL_GAMEPAD_BUTTON_BACK},          {9, SDL_GAMEPAD_BUTTON_LEFT_STICK},     {10, SDL_GAMEPAD_BUTTON_RIGHT_STICK},
        {11, SDL_GAMEPAD_BUTTON_START},        {12, SDL_GAMEPAD_BUTTON_DPAD_UP},       {13, SDL_GAMEPAD_BUTTON_DPAD_RIGHT},
        {14, SDL_GAMEPAD_BUTTON_DPAD_DOWN},    {15, SDL_GAMEPAD_BUTTON_DPAD_LEFT},
    };
    std::uint16_t mask = 0;
    if (trigger_down(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER)) mask |= 1u << 0;
    if (trigger_down(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER)) mask |= 1u << 1;
    for (const Map& m : kButtons)
        if (SDL_GetGamepadButton(pad, m.button)) mask |= static_cast<std::uint16_t>(1u << m.bit);
    return mask;
}

// Returns SDL's joystick id, which is never 0 for a real device, so 0 can mean none.
std::uint32_t sov_native_ruze_pad_device_id(int port) { return port_gamepad(port) ? s_dev.gamepads[port].id : 0; }

int sov_native_ruze_pad_has_rumble(int port) {
    SDL_Gamepad* pad = port_gamepad(port);
    if (!pad) return 0;
    return SDL_GetBooleanProperty(SDL_GetGamepadProperties(pad), SDL_PROP_GAMEPAD_CAP_RUMBLE_BOOLEAN, false) ? 1 : 0;
}

int sov_native_ruze_pad_rumble(int port, std::uint16_t low, std::uint16_t high, std::uint32_t duration_ms) {
    // This check also proves that the port is valid and its pad connected, so the entry can be
    // used directly below.
    if (!sov_native_ruze_pad_has_rumble(port)) return 0;
    return SDL_RumbleGamepad(s_dev.gamepads[port].dev, low, high, duration_ms) ? 1 : 0;
}

int sov_native_controls_default_key(int port, int button) {
    // 0 is the unbound key, which SinglePadRead skips.
    if (port < 0 || port > 1 || button < 0 || button >= ruze_pad_button_count) return 0;
    return port == 0 ? keyb_p1[button] : keyb_p2[button];
}

void Ruze_PadsReset(void) {
    for (Gamepad& g : s_dev.gamepads)
        if (g.dev) SDL_CloseGamepad(g.dev);
    // The provider belongs to the host and survives the reset. The init flag doesn't, so PadInit
    // must run again before pads are read.
    const RuzePadInputProvider* provider = s_dev.provider;
    s_dev = DeviceState{};
    s_dev.provider = provider;
    Ruze_PadsResetPorts();
}
