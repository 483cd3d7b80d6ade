/*
 * Turns the actuator bytes registered for each of two ports into motor strengths for the host
 * gamepad. Registering a buffer and accepting an alignment fill the port's record, and the regular
 * sample reads that buffer and sends it on. Either call may come first, but a change of gamepad
 * seen by the sample clears both, so they have to be made again. The queries answer from the same
 * record and from the pad kind the pad layer reports.
 */
#include "input/rumble.h"

#include <cstring>

#include "ruze/pads.h"

namespace {

constexpr int kMaxData = 6;
constexpr std::uint32_t kRumbleMs = 100;

struct RumblePort {
    std::uint32_t device_id = 0;
    // Borrowed, not copied: the sample reads it anew each time, so the buffer must live until it
    // is replaced or the record is cleared.
    const std::uint8_t* data = nullptr;
    std::uint8_t alignment[kMaxData] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int length = 0;
    int changed = 0;
    int aligned = 0;
};

struct RumbleState {
    RumblePort ports[2];
};

RumbleState s_rumble;

bool valid_index(int index) { return index == 0 || index == 1; }

int kind_of(int index) { return Ruze_PadsSetKind(index, 0, RUZE_CTRL_QUERY_KIND); }

bool rumble_kind(int kind) { return kind == RUZE_CTRL_ANALOG_PAD || kind == RUZE_CTRL_DIGITAL_PAD; }

// The device id is the one the last sample stored, so this stays false until a sample has seen the
// gamepad.
bool can_rumble(int index) {
    return valid_index(index) && s_rumble.ports[index].device_id != 0 && rumble_kind(kind_of(index)) &&
           sov_native_ruze_pad_has_rumble(index);
}

void stop_port(int index) { sov_native_ruze_pad_rumble(index, 0, 0, 0); }

}  // namespace

void sov_native_controller_rumble_stop(void) {
    stop_port(0);
    stop_port(1);
}

void sov_native_controller_rumble_reset(void) {
    sov_native_controller_rumble_stop();
    // With the ids back at 0, the next sample takes a connected gamepad for a new one and sets its
    // changed flag.
    s_rumble = RumbleState{};
}

void sov_native_controller_rumble_sample(void) {
    for (int index = 0; index < 2; ++index) {
        RumblePort& port = s_rumble.ports[index];
        const std::uint32_t id = sov_native_ruze_pad_device_id(index);
        // A change to 0 comes through here too, so a lost gamepad is also reported once as a
        // change.
        if (id != port.device_id) {
            stop_port(index);
            port = RumblePort{};
            port.device_id = id;
            port.changed = 1;
        }
        if (id == 0 || !can_rumble(index) || !port.aligned || !port.data || port.length == 0) continue;
        int large = 0, small = 0;
        for (int i = 0; i < port.length; ++i) {
            // Alignment 1 takes the whole byte, 0 only the lowest bit, and 0xFF is passed over.
            if (port.alignment[i] == 1) large = port.data[i];
            else if (port.alignment[i] == 0) small = port.data[i] & 1;
        }
        // 257 stretches a byte over the full 16 bits: 255 gives 65535 and 128 gives 32896.
        sov_native_ruze_pad_rumble(index, static_cast<std::uint16_t>(large * 257), small ? 0xFFFF : 0, kRumbleMs);
    }
}

int sov_native_controller_rumble_state(int index, int kind) {
    if (!valid_index(index)) return -1;
    RumblePort& port = s_rumble.ports[index];
    if (port.changed) {
        port.changed = 0;
        return 1;
    }
    return rumble_kind(kind) && can_rumble(index) ? 6 : -1;
}

int sov_native_controller_rumble_info_mode(int index, int term, int offset) {
    if (!can_rumble(index)) return 0;
    const bool analog = kind_of(index) == RUZE_CTRL_ANALOG_PAD;
    switch (term) {
    case 1: return analog ? 7 : 4;
    case 2: return 7;
    case 3: return analog ? 1 : 0;
    case 4: return offset == -1 ? 2 : offset == 0 ? 4 : offset == 1 ? 7 : 0;
    default: return 0;
    }
}

int sov_native_controller_rumble_info_act(int index, int actuator, int term) {
    if (!can_rumble(index)) return 0;
    if (actuator == -1) return 2;
    if (actuator < 0 || actuator > 1) return 0;
    switch (term) {
    case 1: return 1;         // function: vibration
    case 3: return actuator;  // data size: one bit for the small motor, a byte for the large one
    case 4: return 10;        // current drawn
    default: return 0;
    }
}

int sov_native_controller_rumble_set_mode(int index, int mode, int lock) {
    if (!valid_index(index) || s_rumble.ports[index].device_id == 0 || !rumble_kind(kind_of(index))) return 0;
    if (lock != 0 || (mode != 0 && mode != 1) || !sov_native_ruze_pad_has_rumble(index)) return 0;
    Ruze_PadsSetKind(index, 0, mode == 1 ? RUZE_CTRL_ANALOG_PAD : RUZE_CTRL_DIGITAL_PAD);
    return 1;
}

int sov_native_controller_rumble_align(int index, const std::uint8_t* alignment) {
    if (!valid_index(index)) return 0;
    RumblePort& port = s_rumble.ports[index];
    // Cleared before the checks, so a refused alignment leaves the port silent until a valid one
    // arrives.
    port.aligned = 0;
    stop_port(index);
    if (!can_rumble(index) || !alignment) return 0;
    bool used[2] = {false, false};
    for (int i = 0; i < kMaxData; ++i) {
        const std::uint8_t motor = alignment[i];
        if (motor == 0xFF) continue;
        // Each motor may appear once: 0, 1 and four 0xFF pass, two entries of 1 don't.
        if (motor > 1 || used[motor]) return 0;
        used[motor] = true;
    }
    std::memcpy(port.alignment, alignment, kMaxData);
    port.aligned = 1;
    return 1;
}

void sov_native_controller_rumble_register(int index, const std::uint8_t* data, int length) {
    if (!valid_index(index)) return;
    RumblePort& port = s_rumble.ports[index];
    stop_port(index);
    // A null buffer or a length outside 1 to 6 unregisters the port.
    port.data = nullptr;
    port.length = 0;
    if (data && length >= 1 && length <= kMaxData) {
        port.data = data;
        port.length = length;
    }
}
