// The game's controller module: samples both ports once per vertical blank, keeps the samples
// of the blanks between two game frames and publishes one sample per player and frame.
#include "main/controller/controller.h"

#include <cstring>

#include "core/boundary.h"
#include "core/frame_wait.h"
#include "main/controller/controller_poll.h"
#include "main/controller/pad_library.h"

namespace {

ControllerState s_controllers;

// Shared by the vertical-blank callback and update_controllers. Without new pad data the inputs
// are cleared, so one sample is never counted twice, while the device type stays and still tells
// the merging code which fields apply.
void new_sample_or_clear() {
    ControllerState& st = s_controllers;
    if (sov_native_PadChkVsync()) {
        st.actuator_cycle = static_cast<std::uint8_t>((st.actuator_cycle + 1) & 15);
        poll_controller_port(st, 0, true);
        poll_controller_port(st, 1, true);
        st.sample_unavailable = 0;
    } else {
        controller_sample_clear_keep_type(st.ports[0].current_sample);
        controller_sample_clear_keep_type(st.ports[1].current_sample);
        st.sample_unavailable = 1;
    }
}

void controller_vsync_callback() {
    ControllerState& st = s_controllers;
    // Zero means collection is off; update_controllers turns it on by setting the count to 1.
    if (st.vsync_accumulation_count == 0) return;
    new_sample_or_clear();
    for (ControllerPortState& p : st.ports) {
        // Three samples at most are kept one by one; later blanks still enter the accumulated
        // sample below.
        if (st.pending_sample_count < 3) p.vsync_samples[st.pending_sample_count] = p.current_sample;
        // Count 1 marks the first blank after an update, so the previous frame's sums are dropped
        // here.
        if (st.vsync_accumulation_count == 1) controller_sample_clear_keep_type(p.accumulated_sample);
        controller_sample_accumulate(p.accumulated_sample, p.current_sample, p.current_sample.device_type);
    }
    if (st.pending_sample_count < 3) ++st.pending_sample_count;
    // Collection ends after interval - 1 blanks. With interval 3 the count goes 1, 2, then 3
    // exceeds the limit 2 and it becomes 0. Interval 0 wraps the limit to 255, which leaves
    // collection running for up to 255 blanks.
    const int next = st.vsync_accumulation_count + 1;
    st.vsync_accumulation_count =
        static_cast<std::uint8_t>(((st.vsync_accumulation_interval - 1) & 0xFF) < next ? 0 : next);
}

// A port is settled once it was seen empty or its set-up phase reached 2, the point from which
// packets are decoded.
bool port_settled(const ControllerPortState& p) {
    return (p.actuator_control & controller_seen_disconnected) ||
           ((p.actuator_control & controller_phase_mask) >> controller_phase_shift) == 2;
}

}  // namespace

void initialize_controllers(int enable_actuators) {
    ControllerState& st = s_controllers;
    sov_native_PadInitDirect(st.receive_buffers[0].bytes, st.receive_buffers[1].bytes);
    // Removes the current callback during start-up and keeps it for shutdown_controllers to put
    // back.
    st.previous_vsync_callback = sov_native_VSyncCallback(nullptr);
    for (int i = 0; i < 2; ++i) {
        ControllerPortState& p = st.ports[i];
        controller_sample_clear_keep_type(p.published_sample);
        controller_sample_clear_keep_type(p.accumulated_sample);
        controller_sample_clear_keep_type(p.current_sample);
        for (ControllerSample& s : p.frame_samples) controller_sample_clear_keep_type(s);
        for (ControllerSample& s : p.vsync_samples) controller_sample_clear_keep_type(s);
        // Set after the clears, which preserve whatever type was there before.
        p.current_sample.device_type = CONTROLLER_DEVICE_DISCONNECTED;
        p.published_sample.device_type = CONTROLLER_DEVICE_DISCONNECTED;
        p.actuators_enabled = static_cast<std::uint8_t>(enable_actuators);
        p.small_motor_command = 0;
        p.actuator_control = 0;  // large-motor level and bits 8-11
        p.legacy_vibration_device_id = 0x40;
        std::memset(p.actuator_values, 0, sizeof p.actuator_values);
        p.actuator_count = p.small_motor_current = p.large_motor_current = 0;
        p.port_id = static_cast<std::uint8_t>(i * 0x10);
    }
    controller_poll_reset();
    st.fast_button_repeat = st.actuator_cycle = 0;
    st.published_sample_count = st.pending_sample_count = 0;
    st.sample_unavailable = 0;
    sov_native_PadStartCom();
    // Blocks until both ports settle. The set-up steps advance only through these polls, so each
    // port is polled whenever new pad data has arrived.
    while (!port_settled(st.ports[0]) || !port_settled(st.ports[1])) {
        sov_time_wait(0);
        if (sov_native_PadChkVsync()) {
            poll_controller_port(st, 0, true);
            poll_controller_port(st, 1, true);
        }
    }
    st.vsync_accumulation_count = st.vsync_accumulation_interval = 0;
}

// The callback is installed with the count at zero, so it returns at once until the first
// update_controllers.
void initialize_controller_vsync(void) {
    sov_time_wait(0);
    sov_native_VSyncCallback(controller_vsync_callback);
    s_controllers.pending_sample_count = 0;
    s_controllers.vsync_accumulation_count = 0;
}

void update_controllers(void) {
    ControllerState& st = s_controllers;
    // The update takes one sample of its own, which is merged with those of the blanks since the
    // last update.
    new_sample_or_clear();
    for (ControllerPortState& p : st.ports) {
        // No blank has run since the last update, so the accumulated sample may still hold data
        // that was already published.
        if (st.pending_sample_count == 0) controller_sample_clear_keep_type(p.accumulated_sample);
        // Only the fields of the current type are published.
        ControllerSample& out = p.published_sample;
        out = ControllerSample{};
        controller_sample_copy_by_type(out, p.current_sample);
        // Buttons are combined and sticks are summed: two blanks and this sample with a stick
        // value of 3 each publish 9, so the range is wider than that of a single sample.
        controller_sample_accumulate(out, p.accumulated_sample, p.current_sample.device_type);
        for (int i = 0; i < st.pending_sample_count && i < 3; ++i) controller_sample_copy_by_type(p.frame_samples[i], p.vsync_samples[i]);
    }
    // Tells how many entries of frame_samples belong to this frame; the entries after them may be
    // older.
    st.published_sample_count = st.pending_sample_count;
    st.pending_sample_count = 0;
    // Restarts collection, with no limit until set_controller_vsync_interval gives one.
    st.vsync_accumulation_count = 1;
    st.vsync_accumulation_interval = 0;
    sov_input_published();
}

// If the count has already reached the interval, collection stops now. Directly after an update
// the count is 1, so interval 1 collects no blanks at all.
void set_controller_vsync_interval(int interval) {
    if (s_controllers.vsync_accumulation_count < interval)
        s_controllers.vsync_accumulation_interval = static_cast<std::uint8_t>(interval);
    else
        s_controllers.vsync_accumulation_count = 0;
}

void reset_controller_vsync_state(void) {
    s_controllers.vsync_accumulation_count = 0;
    s_controllers.published_sample_count = 0;
    s_controllers.pending_sample_count = 0;
    s_controllers.sample_unavailable = 0;
}

void shutdown_controllers(void) {
    sov_time_wait(0);
    sov_native_PadStopCom();
    sov_native_VSyncCallback(s_controllers.previous_vsync_callback);
    s_controllers.sample_unavailable = 0;
}

ControllerPortState* sov_input_ports(void) { return s_controllers.ports; }

const ControllerSample* sov_input_sample(int player) {
    // Any player other than 0 or 1 gets null, which callers must check.
    return player == 0 || player == 1 ? &s_controllers.ports[player].published_sample : nullptr;
}

void sov_input_published(void) {
    for (int i = 0; i < 2; ++i) {
        const ControllerSample& s = s_controllers.ports[i].published_sample;
        // Packs two 16-bit values into each argument: type 2 with held buttons 0x0010 becomes
        // 0x20010.
        sov_native_boundary_event(SOV_BOUNDARY_INPUT, i, (s.device_type << 16) | s.held_buttons,
                                  (s.pressed_buttons << 16) | s.repeat_buttons);
    }
}

ControllerState* sov_controller_state(void) { return &s_controllers; }
