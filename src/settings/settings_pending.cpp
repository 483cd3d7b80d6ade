// The host volumes and the menu's drawing are not built yet: the stored volumes are only kept in
// the settings record, and the open menu draws nothing over the dimmed game.
#include "core/pending.h"
#include "settings/audio_settings.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"

namespace {
sov::settings::AudioSettings& audio() { return sov::settings::settings().values().audio; }
bool known_category(int category) { return category == sov::settings::audio_music || category == sov::settings::audio_effects; }
}  // namespace

void sov_native_menu_audio_stream(SDL_AudioStream* stream) {
    if (stream) sov_native_not_built("the master volume of the audio output");
}
void sov_native_audio_set(int, bool) {}
void sov_native_audio_apply_categories(void) {}
int sov_native_audio_volume(void) { return audio().master.volume; }
int sov_native_audio_muted(void) { return audio().master.muted ? 1 : 0; }
int sov_native_audio_category_volume(int category) {
    return known_category(category) ? audio().categories[static_cast<std::size_t>(category)].volume
                                    : sov::settings::AudioLevel::maximum_volume;
}
int sov_native_audio_category_muted(int category) {
    return known_category(category) && audio().categories[static_cast<std::size_t>(category)].muted ? 1 : 0;
}
void sov_native_audio_category_set(int category, int volume, int muted) {
    if (!known_category(category) || volume < 0 || volume > sov::settings::AudioLevel::maximum_volume) return;
    audio().categories[static_cast<std::size_t>(category)] = {volume, muted != 0};
}

void sov_native_menu_draw(SDL_GPUCommandBuffer*, SDL_GPUTexture*, Uint32, Uint32) {}
