#pragma once
// The game's controller records: receive packets, decoded samples and the per-port state.
#include <cstddef>
#include <cstdint>

/// One pad's packet as the port delivers it (buttons active-low, sticks centred at 0x80).
struct ControllerPacket {
    std::uint8_t status;  ///< 0 = valid
    std::uint8_t id;      ///< high nibble: packet type, low nibble: data length
    std::uint16_t buttons;
    std::uint8_t right_stick_x;
    std::uint8_t right_stick_y;
    std::uint8_t left_stick_x;
    std::uint8_t left_stick_y;
};
static_assert(sizeof(ControllerPacket) == 8);

struct ControllerMultitapPacket {
    std::uint16_t id;  ///< 0x8000 for a multitap
    ControllerPacket slots[4];
};
static_assert(sizeof(ControllerMultitapPacket) == 34);

union ControllerReceiveBuffer {
    std::uint8_t bytes[34];
    struct {
        std::uint8_t status;
        std::uint8_t packet_id;
    };
    ControllerPacket direct;
    ControllerMultitapPacket multitap;
};
static_assert(sizeof(ControllerReceiveBuffer) == 34);

enum ControllerPacketType : std::uint8_t {
    CONTROLLER_PACKET_DIGITAL = 4,
    CONTROLLER_PACKET_ANALOG_JOYSTICK = 5,
    CONTROLLER_PACKET_DUALSHOCK = 7,
};

enum ControllerDeviceType : std::uint8_t {
    CONTROLLER_DEVICE_DIGITAL = 0,
    CONTROLLER_DEVICE_ANALOG_JOYSTICK = 1,
    CONTROLLER_DEVICE_ANALOG = 2,
    CONTROLLER_SUPPORTED_DEVICE_TYPE_COUNT = 3,
    CONTROLLER_DEVICE_CONFIGURING = 254,
    CONTROLLER_DEVICE_DISCONNECTED = 255,
};

// Game button bits (1 = on).
enum ControllerButton : std::uint16_t {
    CONTROLLER_SELECT = 1u << 0,
    CONTROLLER_L3 = 1u << 1,
    CONTROLLER_R3 = 1u << 2,
    CONTROLLER_START = 1u << 3,
    CONTROLLER_UP = 1u << 4,
    CONTROLLER_RIGHT = 1u << 5,
    CONTROLLER_DOWN = 1u << 6,
    CONTROLLER_LEFT = 1u << 7,
    CONTROLLER_L2 = 1u << 8,
    CONTROLLER_R2 = 1u << 9,
    CONTROLLER_L1 = 1u << 10,
    CONTROLLER_R1 = 1u << 11,
    CONTROLLER_TRIANGLE = 1u << 12,
    CONTROLLER_CIRCLE = 1u << 13,
    CONTROLLER_CROSS = 1u << 14,
    CONTROLLER_SQUARE = 1u << 15,
};

struct ControllerSample {
    std::uint8_t device_type;
    /// Low nibble: left-stick directions held (Up 1, Right 2, Down 4, Left 8); high nibble: the
    /// directions newly pushed or repeating.
    std::uint8_t analog_direction_bits;
    std::uint16_t held_buttons;
    std::uint16_t pressed_buttons;
    std::uint16_t repeat_buttons;
    std::int16_t right_stick_x;  ///< -8 to 7
    std::int16_t right_stick_y;
    std::int16_t left_stick_x;
    std::int16_t left_stick_y;
};
static_assert(sizeof(ControllerSample) == 16);

// actuator_control bits.
constexpr std::uint16_t controller_large_motor_mask = 0x00FF;
constexpr std::uint16_t controller_seen_disconnected = 0x0100;
constexpr std::uint16_t controller_phase_mask = 0x0600;
constexpr int controller_phase_shift = 9;
constexpr std::uint16_t controller_fixed_centres = 0x0800;

struct ControllerPortState {
    ControllerSample published_sample;
    ControllerSample accumulated_sample;
    ControllerSample current_sample;
    ControllerSample frame_samples[3];
    ControllerSample vsync_samples[3];
    std::uint8_t actuators_enabled;
    std::uint8_t small_motor_command;  ///< bit 0: small motor on
    std::uint16_t actuator_control;    ///< large-motor level, disconnected bit, set-up phase, fixed centres
    /// The legacy vibration bytes are registered as actuator data together with the first
    /// actuator value, so the two stay adjacent.
    std::uint8_t legacy_vibration_device_id;
    std::uint8_t actuator_values[3];
    std::uint8_t actuator_alignment[6];
    std::uint8_t face_repeat_timer_up;
    std::uint8_t face_repeat_timer_right;
    std::uint8_t face_repeat_timer_down;
    std::uint8_t face_repeat_timer_left;
    std::uint8_t direction_repeat_timer_up;
    std::uint8_t direction_repeat_timer_right;
    std::uint8_t direction_repeat_timer_down;
    std::uint8_t direction_repeat_timer_left;
    std::uint8_t right_stick_center_x;
    std::uint8_t right_stick_center_y;
    std::uint8_t left_stick_center_x;
    std::uint8_t left_stick_center_y;
    std::uint8_t actuator_count;
    std::uint8_t small_motor_current;
    std::uint8_t large_motor_current;
    std::uint8_t port_id;  ///< 0x00 for port 1, 0x10 for port 2
};
static_assert(offsetof(ControllerPortState, actuator_values) ==
              offsetof(ControllerPortState, legacy_vibration_device_id) + 1);

using ControllerVSyncCallback = void (*)(void);

struct ControllerState {
    ControllerPortState ports[2];
    ControllerReceiveBuffer receive_buffers[2];
    std::uint8_t published_sample_count;
    std::uint8_t pending_sample_count;
    std::uint8_t vsync_accumulation_count;
    std::uint8_t vsync_accumulation_interval;
    ControllerVSyncCallback previous_vsync_callback;
    std::uint8_t fast_button_repeat;
    std::uint8_t actuator_cycle;  ///< counts 0 to 15 per new sample
    std::uint8_t sample_unavailable;
};
