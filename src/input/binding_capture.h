#pragma once
// Interactive capture of a new binding, driven by the in-game settings menu.
#include <string>

#include "input/control_bindings.h"

union SDL_Event;

namespace sov::settings {

struct BindingCapture {
    enum class Phase { Idle = 0, WaitingForRelease = 1, Listening = 2 };
    int port = -1;
    int button = -1;
    bool pad = false;          ///< capturing a gamepad binding, else a key
    std::uint32_t device = 0;  ///< the port's gamepad when the capture began
    Phase phase_ = Phase::Idle;

    bool active() const { return phase_ != Phase::Idle; }
    bool waiting() const { return phase_ == Phase::WaitingForRelease; }
    bool listening() const { return phase_ == Phase::Listening; }
};

class HostControls {
public:
    explicit HostControls(ControlBindings& bindings) : bindings_(bindings) {}

    const ControlBindings& bindings() const { return bindings_; }
    const BindingCapture& capture() const { return capture_; }
    const std::string& message() const { return message_; }
    bool navigation_blocked() const { return navigation_blocked_; }
    /// Returns whether the menu should forget held input, and clears the request.
    bool take_input_reset();

    /// Starts capturing a new key (or gamepad button) for a button of a port.
    void begin(int port, int button, bool pad);
    void cancel();
    void reset_session();
    /// Per-frame step: waits until every input is released before listening.
    void update();
    void handle_capture_event(const SDL_Event& event);
    /// Unbinds the captured button.
    void clear();
    /// Restores one player's defaults.
    void restore(int port);

private:
    void assign(int value);
    void end_for_new_controller();
    std::uint32_t port_device() const;

    ControlBindings& bindings_;
    BindingCapture capture_;
    std::string message_;
    bool navigation_blocked_ = false;
    bool reset_input_ = false;
};

}  // namespace sov::settings
