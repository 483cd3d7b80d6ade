#pragma once
// Every setting that outlives the run, and preferences.ini, the file that keeps them.
#include <map>
#include <string>
#include <string_view>

#include "input/control_bindings.h"
#include "settings/audio_settings.h"

namespace sov::settings {

struct DisplaySettings {
    int filter = 0;      ///< scaling mode 0 to 3
    int resolution = 0;  ///< internal resolution step 0 to 2 (1x, 2x, 4x)
    bool fullscreen = false;
    bool widescreen = false;
    bool operator==(const DisplaySettings&) const = default;
};

/// The persisted settings. The member initialisers are the service's defaults, bindings aside.
struct Preferences {
    DisplaySettings display;
    AudioSettings audio;
    ControlBindings controls;
    bool pause_unfocused = false;
    bool remaster = true;
    bool hd_backgrounds = true;
    bool hd_faces = true;
    bool hd_encyclopedia = true;
    bool hd_title = true;
    bool hd_name_entry = true;
    bool hd_world_select = true;
    bool hd_world_map = true;
    bool hd_menu = true;
    bool hd_saves = true;
    bool hd_hero_select = true;
    bool hd_dialog = true;
    bool hd_shop = true;
    bool hd_movies = true;
    bool remaster_music = true;
    bool arranged_music = false;
    bool remaster_effects = true;
    bool remaster_text = true;
    int text_language = 1;  ///< 1 to 8, 1 English
    /// "mod id:option id" to choice id, kept for mods absent in this run too.
    std::map<std::string, std::string> mod_options;
    bool operator==(const Preferences&) const = default;
};

/// Applies one line of preferences.ini to `preferences`; false for lines that match no key, or whose
/// value is refused, which change nothing. A valid binding marks its slot in `keys_read` or `pads_read`.
bool apply_preference_line(std::string_view line, Preferences& preferences, BindingPresence& keys_read,
                           BindingPresence& pads_read);
/// The whole text of preferences.ini for these values.
std::string compose_preferences(const Preferences& preferences);

/// Reads and writes preferences.ini; it never decides on its own when to write.
class PreferenceStore {
public:
    enum class SaveReason { Changed = 0, ExplicitRetry = 1 };

    /// Starts from `defaults` and applies the file at `path` when it can be read; never fails. A
    /// file that is there but cannot be read is not saved over while it is there; one that gives
    /// no setting at all (another encoding, garbage) is moved aside by the first save.
    Preferences load(const std::string& path, const Preferences& defaults);
    /// True when the file holds these values afterwards; else `error()` says why. A failed
    /// routine save is not repeated for the same values, even after other values came between;
    /// `ExplicitRetry` always tries again.
    bool save(const Preferences& preferences, SaveReason reason);
    /// What the file holds as far as the store knows.
    const Preferences& persisted() const { return persisted_; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    /// What the player should know about the file itself: that it could not be made sense of and
    /// was kept under another name. Empty unless that happened in this run; it then stays.
    const std::string& notice() const { return notice_; }

private:
    /// Before the first write over a file that gave no setting: moves it aside. False, with
    /// `failure`, when it is still in the way.
    bool set_aside_unusable(std::string& failure);

    std::string path_;
    std::string error_;
    std::string attempt_error_;  ///< what the last attempt left in `error_`
    std::string unreadable_;     ///< why the file could not be read at load, when it is there
    std::string notice_;
    bool unusable_ = false;  ///< the file read at load gave no setting and is still in its place
    Preferences persisted_;
    Preferences attempted_;
    bool attempted_save_ = false;
};

}  // namespace sov::settings
