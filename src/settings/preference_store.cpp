#include <SDL3/SDL.h>

#include <ctime>

#include "core/user_file.h"
#include "settings/preferences.h"

namespace sov::settings {

namespace {

constexpr const char* no_directory_error = "Preferences could not be saved: no settings directory.";
constexpr const char* write_error = "Preferences could not be saved. Changes still work this session.";

}  // namespace

Preferences PreferenceStore::load(const std::string& path, const Preferences& defaults) {
    path_ = path;
    persisted_ = defaults;
    attempted_save_ = false;
    error_.clear();
    attempt_error_.clear();
    unreadable_.clear();
    notice_.clear();
    unusable_ = false;
    if (path.empty()) return persisted_;
    std::string data;
    std::string reason;
    const UserFileRead read = read_user_file(path, data, &reason);
    // A file that is there but could not be read may still hold the player's settings: it is kept
    // as it is, and saving over it fails.
    if (read == UserFileRead::Failed) unreadable_ = reason;
    if (read != UserFileRead::Read) return persisted_;
    BindingPresence keys_read{};
    BindingPresence pads_read{};
    bool understood = false;
    std::string_view text(data);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        understood = apply_preference_line(text.substr(0, end), persisted_, keys_read, pads_read) || understood;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    normalize_bindings(persisted_.controls, keys_read, pads_read);
    // Not one setting in it (an editor saved it in another encoding, or it is something else
    // altogether): whatever it holds may still matter to the player, so it is not written over.
    unusable_ = !understood && !data.empty();
    return persisted_;
}

bool PreferenceStore::save(const Preferences& preferences, SaveReason reason) {
    if (preferences == persisted_) {
        // The failed attempt is kept: values that come and go (a display change still pending)
        // must not turn one failure into a write, and a warning, on every return.
        error_.clear();
        return true;
    }
    if (reason == SaveReason::Changed && attempted_save_ && preferences == attempted_) {
        error_ = attempt_error_;
        return error_.empty();
    }
    attempted_ = preferences;
    attempted_save_ = true;
    if (path_.empty()) {
        error_ = attempt_error_ = no_directory_error;
        return false;
    }
    std::string failure;
    // Once nothing is in its place any more there is nothing left to lose.
    if (!unreadable_.empty() && !user_file_exists(path_)) unreadable_.clear();
    if (!unreadable_.empty()) {
        failure = "it could not be read at start-up (" + unreadable_ + "), so it is not saved over";
    } else if (set_aside_unusable(failure) &&
               // sov and sov-jp share the file, and each write has a temporary file of its own.
               replace_user_file(path_, path_ + ".tmp", compose_preferences(preferences), &failure)) {
        persisted_ = preferences;
        error_.clear();
        attempt_error_.clear();
        return true;
    }
    error_ = attempt_error_ = write_error;
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s %s", error_.c_str(), failure.c_str());
    return false;
}

bool PreferenceStore::set_aside_unusable(std::string& failure) {
    if (!unusable_) return true;
    std::string kept;
    std::string reason;
    switch (set_aside_user_file(path_, static_cast<long long>(std::time(nullptr)), &kept, &reason)) {
    case UserFileAside::Missing: break;
    case UserFileAside::Moved: {
        const std::size_t slash = kept.find_last_of('/');
        notice_ = "Your preferences file could not be understood and was kept as " +
                  kept.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Preferences file %s held no setting that could be read; kept as %s",
                    path_.c_str(), kept.c_str());
        break;
    }
    case UserFileAside::Failed:
        failure = "it held no setting that could be read and could not be kept aside (" + reason +
                  "), so it is not saved over";
        return false;
    }
    unusable_ = false;
    return true;
}

}  // namespace sov::settings
