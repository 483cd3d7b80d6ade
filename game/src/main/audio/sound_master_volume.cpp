// The master volume: a gain on the game's output stream and on the movie stream, which SDL applies
// on its own thread. The level itself lives in the settings record.
#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>

#include "main/audio/sound_host.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"

namespace {

SDL_AudioStream* s_output_stream = nullptr;
SDL_AudioStream* s_movie_stream = nullptr;
// Whether the movie's device ran when the menu paused it, so that un-pausing leaves a movie the
// game had paused itself alone.
bool s_movie_resume = false;

sov::settings::AudioLevel& master_level() { return sov::settings::settings().values().audio.master; }

void apply_gain(SDL_AudioStream* stream) {
    if (!stream) return;
    const sov::settings::AudioLevel& level = master_level();
    const float gain =
        level.muted ? 0.0f : static_cast<float>(level.volume) / sov::settings::AudioLevel::maximum_volume;
    if (!SDL_SetAudioStreamGain(stream, gain))
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Could not set master volume: %s", SDL_GetError());
}

}  // namespace

int sov_native_audio_volume(void) { return master_level().volume; }

int sov_native_audio_muted(void) { return master_level().muted ? 1 : 0; }

void sov_native_audio_set(int volume, bool muted) {
    if (volume < 0 || volume > sov::settings::AudioLevel::maximum_volume) return;
    master_level() = {volume, muted};
    apply_gain(s_output_stream);
    apply_gain(s_movie_stream);
}

void sov_native_menu_audio_stream(SDL_AudioStream* stream) {
    s_output_stream = stream;
    apply_gain(stream);
}

void sov_native_menu_movie_stream(SDL_AudioStream* stream) {
    s_movie_stream = stream;
    s_movie_resume = false;
    apply_gain(stream);
}

void sov_native_menu_pause_movie(bool paused) {
    if (!s_movie_stream) return;
    if (paused) {
        s_movie_resume = !SDL_AudioStreamDevicePaused(s_movie_stream);
        SDL_PauseAudioStreamDevice(s_movie_stream);
        return;
    }
    if (s_movie_resume) SDL_ResumeAudioStreamDevice(s_movie_stream);
    s_movie_resume = false;
}
