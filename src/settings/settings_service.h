#pragma once
// The settings service as the host layers see it: whether it is on, and its current values.
#include "input/control_bindings.h"

namespace sov::settings {

struct SettingsValues {
    ControlBindings controls = default_bindings();
};

class SettingsService {
public:
    /// True once start-up enabled the settings menu with its preferences file.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    SettingsValues& values() { return values_; }

private:
    bool enabled_ = false;
    SettingsValues values_;
};

/// The one settings service.
SettingsService& settings();

}  // namespace sov::settings
