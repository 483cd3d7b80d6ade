#pragma once
// The two controller ports and the host devices behind them.
#include <cstdint>

struct SDL_Gamepad;
union SDL_Event;

/// The kind of device emulated on a port channel.
enum RuzeControllerKind : std::uint8_t {
    RUZE_CTRL_ERROR = 0,
    RUZE_CTRL_QUERY_KIND = 0,
    RUZE_CTRL_MOUSE = 0x12,
    RUZE_CTRL_DIGITAL_PAD = 0x41,
    RUZE_CTRL_ANALOG_STICK = 0x53,
    RUZE_CTRL_ANALOG_PAD = 0x73,
    RUZE_CTRL_KEYBOARD = 0x96,
    RUZE_CTRL_DISCONNECTED = 0xFF,
};

constexpr int ruze_pad_frame_bytes = 34;
constexpr int ruze_pad_button_count = 16;
constexpr int ruze_max_gamepads = 16;

/// One port: its last frame and the kinds of its four channels.
struct ControllerPort {
    std::uint8_t frame[ruze_pad_frame_bytes];
    std::uint8_t kinds[4];
};

/// Copies min(length, 34) bytes of a port's frame, polling the devices once per vertical blank.
void Ruze_PadsGet(int port, std::uint8_t* destination, int length);
/// Replaces a port's frame (min(length, 34) bytes); the devices are not polled again this blank.
void Ruze_PadsSet(int port, const std::uint8_t* source, int length);
/// Stores a channel's kind unless kind is 0 (which only asks); the previous kind, 0 out of range.
int Ruze_PadsSetKind(int port, int channel, int kind);
/// Builds both ports' frames from the keyboard and gamepads and stores them.
void Ruze_PadsPoll(void);
/// A new vertical blank: the devices may be polled again.
void Ruze_PadsNewBlank(void);
/// Registers the buffers that every vertical blank fills (nullptr or length <= 0: none).
void Ruze_PadsRegisterBuffers(std::uint8_t* a, int length_a, std::uint8_t* b, int length_b);
/// Copies both ports' frames into the registered buffers (polling once).
void Ruze_PadsDeliverBuffers(void);

/// Opens a gamepad that the system reports as added; removal compacts the list.
void AddGamepad(std::uint32_t joystick_id);
/// Opens an added gamepad or closes a removed one (other events are ignored).
void Ruze_PadsHandleEvent(const SDL_Event* event);
/// Handles only the pending gamepad events (when no window pumps the events).
void Ruze_PadsPumpGamepadEvents(void);
void RemoveGamepad(std::uint32_t joystick_id);
/// The gamepad driving a port, or nullptr.
SDL_Gamepad* Ruze_PadsGamepad(int port);

/// Where the pad layer reads the player's bindings and whether the in-game menu takes the input.
/// Without a provider the default keys and the default gamepad mapping apply.
struct RuzePadInputProvider {
    /// The key bound to a button of a port, 0 for none.
    int (*key)(int port, int button);
    /// Reads the gamepad through the bindings into `pressed`; false to use the default mapping.
    bool (*read_gamepad)(int port, SDL_Gamepad* pad, std::uint16_t* pressed);
    /// True while the in-game menu takes the input.
    bool (*input_blocked)(void);
    /// Lets the menu update a binding capture before the pads are read.
    void (*refresh_capture)(void);
};
void Ruze_PadsSetInputProvider(const RuzePadInputProvider* provider);

/// The SDL joystick id of the port's connected gamepad, or 0.
std::uint32_t sov_native_ruze_pad_device_id(int port);
/// 1 when the port's gamepad is connected and can rumble.
int sov_native_ruze_pad_has_rumble(int port);
/// Runs rumble on the port's gamepad; 1 on success; (0, 0, 0) stops it.
int sov_native_ruze_pad_rumble(int port, std::uint16_t low, std::uint16_t high, std::uint32_t duration_ms);
/// The default key (SDL scancode) of a button of a port; 0 out of range.
int sov_native_controls_default_key(int port, int button);
/// The default gamepad mapping: the 16-bit button mask of a gamepad.
std::uint16_t Ruze_PadsDefaultGamepadMask(SDL_Gamepad* pad);
/// Trigger axis values above this count as pressed.
constexpr int ruze_trigger_threshold = 8000;

/// Forgets every gamepad and frame and the pad subsystem's start (tests).
void Ruze_PadsReset(void);
/// Puts both ports back to their start: no frame, channel 0 a digital pad.
void Ruze_PadsResetPorts(void);
