#pragma once
// The host audio levels kept in the settings record, and the host volume functions that apply them.
#include <array>

namespace sov::settings {

struct AudioLevel {
    static constexpr int maximum_volume = 100;
    int volume = maximum_volume;  ///< 0 to 100
    bool muted = false;
    bool operator==(const AudioLevel&) const = default;
};

/// The categories of the game's sound with a level of their own.
enum AudioCategory : int { audio_music = 0, audio_effects = 1, audio_category_count = 2 };

struct AudioSettings {
    AudioLevel master;
    std::array<AudioLevel, audio_category_count> categories{};
    bool operator==(const AudioSettings&) const = default;
};

}  // namespace sov::settings

/// Stores the master level in the settings record and sets the output streams' gain (volumes
/// above 100 are ignored).
void sov_native_audio_set(int volume, bool muted);
/// Hands the music and sound-effect levels of the settings record to the sound driver (at once,
/// or once the driver is there to take them).
void sov_native_audio_apply_categories(void);
