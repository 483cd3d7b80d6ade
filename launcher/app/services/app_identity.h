#pragma once
// Who the launcher is: its version, display name and the reverse-domain identifier that the
// desktop file and the game's SDL_APP_ID share, so the desktop groups the game with the launcher.

namespace sov::launcher::app_identity {

inline constexpr const char* version = "1.7.0";
inline constexpr const char* display_name = "Song of Veyl Native";
/// The deployment's reverse-domain application identifier (a build setting).
const char* application_id();

}  // namespace sov::launcher::app_identity
