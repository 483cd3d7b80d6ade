// Decoding one port: the pad state's set-up steps, the packet, button repeat, sticks and the
// left stick's directions.
#include "main/controller/controller_poll.h"

#include <cstring>

#include "main/controller/pad_library.h"

namespace {

// Delays and intervals count polls of the port, not game frames. The fast pair applies while
// fast_button_repeat is set.
constexpr int kRepeatDelay = 22;
constexpr int kRepeatInterval = 6;
constexpr int kFastRepeatDelay = 11;
constexpr int kFastRepeatInterval = 3;
constexpr int kStickDeadZone = 56;

// What each port's last poll decoded. A frame without a new sample clears the current sample
// (so that the published one is not counted twice), but a press is measured against the last
// poll, or every held button would read as newly pressed after such a frame.
struct LastPoll {
    std::uint16_t held;
    std::uint8_t directions;
};
// One entry per port, kept apart from the samples so that clearing a sample does not erase it;
// controller_poll_reset empties both.
LastPoll s_last[2];

int phase_of(const ControllerPortState& p) {
    return (p.actuator_control & controller_phase_mask) >> controller_phase_shift;
}

// Replaces only the two phase bits, since the same word holds the large-motor level, the
// disconnected bit and the fixed-centres bit.
void set_phase(ControllerPortState& p, int phase) {
    p.actuator_control = static_cast<std::uint16_t>((p.actuator_control & ~controller_phase_mask) |
                                                    (phase << controller_phase_shift));
}

// Leaves the device type and the direction bits alone; callers that need those changed do it
// themselves.
void clear_inputs(ControllerSample& s) {
    s.held_buttons = s.pressed_buttons = s.repeat_buttons = 0;
    s.right_stick_x = s.right_stick_y = s.left_stick_x = s.left_stick_y = 0;
}

// The placeholder type matters later: the first packet decoded afterwards differs from it, so
// decode_packet treats the pad as new and takes its stick centres again.
void configuring(ControllerSample& s) {
    s.device_type = CONTROLLER_DEVICE_CONFIGURING;
    clear_inputs(s);
}

// Turns a raw position into -8 to 7 around the centre. With centre 128, raw 200 gives 72 / 16 = 4
// and raw 0 gives -8, while raw 184 is still in the dead zone. The smallest result outside the
// zone is 3 either way, from 57 / 16.
std::int16_t stick(std::uint8_t raw, std::uint8_t centre) {
    int d = raw - centre;
    if (d >= -kStickDeadZone && d <= kStickDeadZone) return 0;
    // An off-centre rest position can push the difference past a signed byte: raw 255 with centre
    // 100 gives 155, limited to 127, which becomes 7.
    if (d > 127) d = 127;
    if (d < -128) d = -128;
    return static_cast<std::int16_t>(d / 16);  // towards zero
}

// A timer that fires at 1 or 0 and then restarts at the interval.
bool tick(std::uint8_t& timer, int interval) {
    if (timer > 1) {
        --timer;
        return false;
    }
    timer = static_cast<std::uint8_t>(interval);
    return true;
}

// Adds repeats to the presses decode_packet has already put in repeat_buttons. A press loads the
// delay of 22; the next 21 polls count down to 1 and the 22nd fires, then every sixth poll does.
void repeat_direction_buttons(ControllerState& st, ControllerPortState& p, bool fresh) {
    ControllerSample& s = p.current_sample;
    const int delay = st.fast_button_repeat ? kFastRepeatDelay : kRepeatDelay;
    const int interval = st.fast_button_repeat ? kFastRepeatInterval : kRepeatInterval;
    // The order must match the button bits, because CONTROLLER_UP << i steps through Up, Right,
    // Down and Left.
    std::uint8_t* timers[4] = {&p.face_repeat_timer_up, &p.face_repeat_timer_right, &p.face_repeat_timer_down,
                               &p.face_repeat_timer_left};
    for (int i = 0; i < 4; ++i) {
        const std::uint16_t bit = static_cast<std::uint16_t>(CONTROLLER_UP << i);
        if (!(s.held_buttons & bit)) continue;
        // A press reloads the timer only on a fresh sample. Otherwise it counts down like a held
        // button.
        if ((s.pressed_buttons & bit) && fresh)
            *timers[i] = static_cast<std::uint8_t>(delay);
        else if (tick(*timers[i], interval))
            s.repeat_buttons |= bit;
    }
}

// Gives the stick its own directions and repeat timers. A new push fires at once and loads the
// delay. Here the timer is lowered before it is tested, so repeats come one poll sooner than for
// buttons: after 21 polls, then every 5, at the normal speed.
void left_stick_directions(ControllerState& st, ControllerPortState& p, bool fresh) {
    ControllerSample& s = p.current_sample;
    const int delay = st.fast_button_repeat ? kFastRepeatDelay : kRepeatDelay;
    const int interval = st.fast_button_repeat ? kFastRepeatInterval : kRepeatInterval;
    std::uint8_t now = 0;
    // Negative y is up and positive x is right. Two bits are set on a diagonal, and each runs on
    // its own timer.
    if (s.left_stick_y < 0) now |= 1;
    if (s.left_stick_x > 0) now |= 2;
    if (s.left_stick_y > 0) now |= 4;
    if (s.left_stick_x < 0) now |= 8;
    // Only the low nibble says what was held; the high nibble holds the directions that fired in
    // the last poll.
    const std::uint8_t before = s.analog_direction_bits & 0x0F;
    std::uint8_t fired = 0;
    std::uint8_t* timers[4] = {&p.direction_repeat_timer_up, &p.direction_repeat_timer_right,
                               &p.direction_repeat_timer_down, &p.direction_repeat_timer_left};
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << i);
        if (!(now & bit)) continue;
        if ((before & bit) || !fresh) {
            if (*timers[i] > 0) --*timers[i];
            if (*timers[i] < 2) {
                fired |= bit;
                *timers[i] = static_cast<std::uint8_t>(interval);
            }
        } else {
            fired |= bit;
            *timers[i] = static_cast<std::uint8_t>(delay);
        }
    }
    // A new push to the right gives 0x22, held and fired; the next poll gives 0x02 until a repeat
    // is due.
    s.analog_direction_bits = static_cast<std::uint8_t>(now | (fired << 4));
}

void decode_packet(ControllerState& st, ControllerPortState& p, const ControllerReceiveBuffer& buffer, bool fresh,
                   LastPoll& last) {
    ControllerSample& s = p.current_sample;
    // The current sample may have been cleared since the last poll, so the comparison values come
    // from the port's own memory.
    s.held_buttons = last.held;
    s.analog_direction_bits = last.directions;
    // From a multitap only the first slot is read.
    const ControllerPacket& packet = buffer.multitap.id == 0x8000 ? buffer.multitap.slots[0] : buffer.direct;
    // An invalid packet leaves the device type but forgets the last poll, so buttons still down in
    // the next valid packet count as newly pressed.
    if (packet.status != 0) {
        s.analog_direction_bits = 0;
        clear_inputs(s);
        last = LastPoll{};
        return;
    }
    std::uint8_t type;
    switch (packet.id >> 4) {
    case CONTROLLER_PACKET_DIGITAL: type = CONTROLLER_DEVICE_DIGITAL; break;
    case CONTROLLER_PACKET_ANALOG_JOYSTICK: type = CONTROLLER_DEVICE_ANALOG_JOYSTICK; break;
    case CONTROLLER_PACKET_DUALSHOCK: type = CONTROLLER_DEVICE_ANALOG; break;
    // An unknown packet type returns before the buttons are read. What the sample still holds is
    // not published, because the copy and accumulate functions skip this type.
    default: s.device_type = CONTROLLER_DEVICE_DISCONNECTED; return;
    }
    // The pad sends 0 for a pressed button, so 0xFFFF on the wire becomes 0, nothing held.
    const std::uint16_t held = static_cast<std::uint16_t>(~packet.buttons);
    // On a change of type there is no earlier state to compare with, so every held button counts
    // as pressed.
    if (type != s.device_type) {
        s.pressed_buttons = s.repeat_buttons = held;
        if (type != CONTROLLER_DEVICE_DIGITAL) {
            // Only an analog pad that went through set_up_actuators uses the fixed centre 0x80.
            // For others the present position becomes the centre, so this first poll reads 0 on
            // every axis and the sticks should be at rest.
            const bool fixed = type == CONTROLLER_DEVICE_ANALOG && (p.actuator_control & controller_fixed_centres);
            p.right_stick_center_x = fixed ? 0x80 : packet.right_stick_x;
            p.right_stick_center_y = fixed ? 0x80 : packet.right_stick_y;
            p.left_stick_center_x = fixed ? 0x80 : packet.left_stick_x;
            p.left_stick_center_y = fixed ? 0x80 : packet.left_stick_y;
            s.analog_direction_bits = 0;
        }
    } else {
        // Keeps only buttons that were up before: held 0x0030 after 0x0010 gives 0x0020.
        s.pressed_buttons = s.repeat_buttons = static_cast<std::uint16_t>(held & ~s.held_buttons);
    }
    s.device_type = type;
    s.held_buttons = held;
    last.held = held;
    // Runs after the held and pressed fields are set, since it reads both.
    repeat_direction_buttons(st, p, fresh);
    if (type == CONTROLLER_DEVICE_DIGITAL) return;
    s.right_stick_x = stick(packet.right_stick_x, p.right_stick_center_x);
    s.right_stick_y = stick(packet.right_stick_y, p.right_stick_center_y);
    s.left_stick_x = stick(packet.left_stick_x, p.left_stick_center_x);
    s.left_stick_y = stick(packet.left_stick_y, p.left_stick_center_y);
    left_stick_directions(st, p, fresh);
    last.directions = s.analog_direction_bits;
}

// A pad with actuators: switch it to analog mode, then align its two motors.
bool set_up_actuators(ControllerPortState& p) {
    const int phase = phase_of(p);
    if (phase == 0) {
        set_phase(p, 1);
        const int count = sov_native_PadInfoMode(p.port_id, 4, -1);
        const int current = sov_native_PadInfoMode(p.port_id, 3, 0);
        for (int i = 0; i < count; ++i)
            if (sov_native_PadInfoMode(p.port_id, 4, i) == 7 && i != current) {
                sov_native_PadSetMainMode(p.port_id, i, 0);
                configuring(p.current_sample);
                return true;
            }
    }
    // From phase 2 on, poll_controller_port decodes packets instead of calling this function
    // again.
    set_phase(p, 2);
    p.actuator_control |= controller_fixed_centres;
    // 0xFF marks an unassigned position; the loop below fills in the motors it finds.
    std::memset(p.actuator_alignment, 0xFF, sizeof p.actuator_alignment);
    p.actuator_count = static_cast<std::uint8_t>(sov_native_PadInfoAct(p.port_id, -1, 0));
    // The port is given the buffer itself, which poll_controller_port rewrites on each later poll.
    sov_native_PadSetAct(p.port_id, p.actuator_values, p.actuator_count);
    p.small_motor_current = p.large_motor_current = 0;
    bool large_done = false, small_done = false;
    for (int a = 0; a < p.actuator_count; ++a) {
        if (sov_native_PadInfoAct(p.port_id, a, 1) != 1) continue;
        const int size = sov_native_PadInfoAct(p.port_id, a, 3);
        const int current = sov_native_PadInfoAct(p.port_id, a, 4);
        // The first large motor takes position 1 and the first small one position 0, matching
        // actuator_values[1] and actuator_values[0]. Further motors of the same size are ignored.
        if (size == 1 && !large_done) {
            p.large_motor_current = static_cast<std::uint8_t>(current);
            p.actuator_alignment[1] = static_cast<std::uint8_t>(a);
            large_done = true;
        } else if (size == 0 && !small_done) {
            p.small_motor_current = static_cast<std::uint8_t>(current);
            p.actuator_alignment[0] = static_cast<std::uint8_t>(a);
            small_done = true;
        }
    }
    sov_native_PadSetActAlign(p.port_id, p.actuator_alignment);
    configuring(p.current_sample);
    return true;
}

}  // namespace

// Acts on the pad library's state for the port. States 2 and 6 can deliver input; the others leave
// a sample marked disconnected or configuring.
void poll_controller_port(ControllerState& st, int port, bool fresh) {
    ControllerPortState& p = st.ports[port];
    ControllerSample& s = p.current_sample;
    const std::uint8_t large_level = p.actuator_control & controller_large_motor_mask;
    switch (sov_native_PadGetState(p.port_id)) {
    case 0:
        s.device_type = CONTROLLER_DEVICE_DISCONNECTED;
        // Phase 0 makes the next pad plugged in go through the whole set-up, and the disconnected
        // bit lets the start-up wait finish with an empty port.
        p.actuator_control = static_cast<std::uint16_t>((p.actuator_control | controller_seen_disconnected) &
                                                        ~controller_phase_mask);
        return;
    case 1:
        p.actuator_control &= static_cast<std::uint16_t>(~controller_seen_disconnected);
        // A pad that had passed phase 0 falls back to 1, so its motors are aligned again without
        // another mode search; phase 0 stays, and the search still runs.
        if (phase_of(p) != 0) set_phase(p, 1);
        configuring(s);
        return;
    case 2:
        p.legacy_vibration_device_id = 0x40;
        // This pad has a single on/off motor, so a large-motor level also switches it on: command
        // 0 with level 0x60 gives 1.
        p.actuator_values[0] = !p.actuators_enabled              ? 0
                               : (p.small_motor_command & 1)     ? p.small_motor_command
                               : large_level != 0               ? 1
                                                                 : 0;
        if (phase_of(p) != 2) {
            // Registers two bytes starting at the device id, so the second is actuator_values[0];
            // the layout assertion on ControllerPortState protects this. Done once, until the
            // phase is reset.
            sov_native_PadSetAct(p.port_id, &p.legacy_vibration_device_id, 2);
            p.small_motor_current = 10;
            set_phase(p, 2);
        }
        decode_packet(st, p, st.receive_buffers[port], fresh, s_last[port]);
        return;
    case 6:
        // Refreshed on each poll: the large motor takes its full level of 0 to 255, the small one
        // just on or off, and both are 0 with actuators disabled.
        p.actuator_values[1] = p.actuators_enabled ? large_level : 0;
        p.actuator_values[0] = p.actuators_enabled ? (p.small_motor_command & 1) : 0;
        if (phase_of(p) >= 2) decode_packet(st, p, st.receive_buffers[port], fresh, s_last[port]);
        else set_up_actuators(p);
        return;
    default:  // 4 and 5: the pad is still being set up
        configuring(s);
        return;
    }
}

void controller_poll_reset(void) {
    s_last[0] = s_last[1] = LastPoll{};
}

void controller_sample_clear_keep_type(ControllerSample& sample) {
    const std::uint8_t type = sample.device_type;
    sample = ControllerSample{};
    sample.device_type = type;
}

// Sticks add up while buttons and directions are combined, so a press in any one blank survives.
// The type comes from the caller and the one in `into` is not touched; types outside the supported
// ones add nothing.
void controller_sample_accumulate(ControllerSample& into, const ControllerSample& from, std::uint8_t type) {
    if (type == CONTROLLER_DEVICE_ANALOG_JOYSTICK || type == CONTROLLER_DEVICE_ANALOG) {
        into.right_stick_x = static_cast<std::int16_t>(into.right_stick_x + from.right_stick_x);
        into.right_stick_y = static_cast<std::int16_t>(into.right_stick_y + from.right_stick_y);
        into.left_stick_x = static_cast<std::int16_t>(into.left_stick_x + from.left_stick_x);
        into.left_stick_y = static_cast<std::int16_t>(into.left_stick_y + from.left_stick_y);
        into.analog_direction_bits |= from.analog_direction_bits;
    }
    if (type < CONTROLLER_SUPPORTED_DEVICE_TYPE_COUNT) {
        into.held_buttons |= from.held_buttons;
        into.pressed_buttons |= from.pressed_buttons;
        into.repeat_buttons |= from.repeat_buttons;
    }
}

// Fields the type does not have keep their old value in `into`, which is why update_controllers
// empties the published sample first.
void controller_sample_copy_by_type(ControllerSample& into, const ControllerSample& from) {
    into.device_type = from.device_type;
    if (from.device_type == CONTROLLER_DEVICE_ANALOG_JOYSTICK || from.device_type == CONTROLLER_DEVICE_ANALOG) {
        into.right_stick_x = from.right_stick_x;
        into.right_stick_y = from.right_stick_y;
        into.left_stick_x = from.left_stick_x;
        into.left_stick_y = from.left_stick_y;
        into.analog_direction_bits = from.analog_direction_bits;
    }
    if (from.device_type < CONTROLLER_SUPPORTED_DEVICE_TYPE_COUNT) {
        into.held_buttons = from.held_buttons;
        into.pressed_buttons = from.pressed_buttons;
        into.repeat_buttons = from.repeat_buttons;
    }
}
