#pragma once
// The one live owner of the settings: it loads preferences.ini, pushes the stored values into the
// modules that act on them, and lets the store rewrite the file whenever a value differs.
#include "settings/preferences.h"

namespace sov::settings {

class SettingsService {
public:
    SettingsService() = default;

    /// Loads the file at `path` (nullptr: "preferences.ini" in the per-user folder "sov-native")
    /// and applies it; later calls do nothing.
    void enable(const char* path);
    bool enabled() const { return enabled_; }
    /// The live record; host audio levels, bindings and pause-when-unfocused are kept right here.
    Preferences& values() { return values_; }
    const Preferences& values() const { return values_; }
    const PreferenceStore& store() const { return store_; }
    /// Refreshes the record from the modules that keep their own state; gives what belongs on disk.
    Preferences persistence_snapshot();
    /// Updates in a row a changed snapshot must come out the same before `update` writes it.
    static constexpr int settle_updates = 30;

    /// The routine per-frame save: only new values are written, once they have settled.
    void update();
    /// Saves now, retrying a save that failed before (menu closed, quit confirmed, shut-down).
    void flush();
    /// Saves a changed snapshot that `update` took and is still letting settle; for stops of the
    /// program that pass neither the menu nor its shut-down. Takes no new snapshot, so it is safe
    /// once the modules it reads have gone.
    void save_settling();

private:
    /// Has `save_settling` run when the program exits.
    static void save_settling_at_exit();

    Preferences values_;
    PreferenceStore store_;
    bool enabled_ = false;
    Preferences settling_;  ///< the changed snapshot waiting to settle
    int settled_ = 0;       ///< updates it has come out the same
    bool unsaved_ = false;  ///< `settling_` has not been handed to the store yet
};

/// The one settings service.
SettingsService& settings();

}  // namespace sov::settings
