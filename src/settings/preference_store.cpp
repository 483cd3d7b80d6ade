#include <SDL3/SDL.h>

#include "settings/preferences.h"

namespace sov::settings {

namespace {

constexpr const char* no_directory_error = "Preferences could not be saved: no settings directory.";
constexpr const char* write_error = "Preferences could not be saved. Changes still work this session.";

// Writes the whole text beside the file, then renames it over the file, so the file is always
// either the old or the new one.
bool write_atomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    if (SDL_SaveFile(temporary.c_str(), text.data(), text.size()) && SDL_RenamePath(temporary.c_str(), path.c_str()))
        return true;
    const std::string reason = SDL_GetError();
    // Only a file is ours to remove; something else in that place was not written here.
    SDL_PathInfo info;
    if (SDL_GetPathInfo(temporary.c_str(), &info) && info.type == SDL_PATHTYPE_FILE) SDL_RemovePath(temporary.c_str());
    SDL_SetError("%s", reason.c_str());
    return false;
}

}  // namespace

Preferences PreferenceStore::load(const std::string& path, const Preferences& defaults) {
    path_ = path;
    persisted_ = defaults;
    attempted_save_ = false;
    error_.clear();
    std::size_t size = 0;
    char* data = path.empty() ? nullptr : static_cast<char*>(SDL_LoadFile(path.c_str(), &size));
    if (!data) return persisted_;
    BindingPresence keys_read{};
    BindingPresence pads_read{};
    std::string_view text(data, size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        apply_preference_line(text.substr(0, end), persisted_, keys_read, pads_read);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    SDL_free(data);
    normalize_bindings(persisted_.controls, keys_read, pads_read);
    return persisted_;
}

bool PreferenceStore::save(const Preferences& preferences, SaveReason reason) {
    if (preferences == persisted_) {
        error_.clear();
        attempted_save_ = false;
        return true;
    }
    if (reason == SaveReason::Changed && attempted_save_ && preferences == attempted_) return error_.empty();
    attempted_ = preferences;
    attempted_save_ = true;
    if (path_.empty()) {
        error_ = no_directory_error;
        return false;
    }
    if (!write_atomically(path_, compose_preferences(preferences))) {
        error_ = write_error;
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s %s", error_.c_str(), SDL_GetError());
        return false;
    }
    persisted_ = preferences;
    error_.clear();
    return true;
}

}  // namespace sov::settings
