#include "core/pending.h"
#include "ruze/audio_output.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"

void sov_native_menu_audio_stream(SDL_AudioStream* stream) {
    if (stream) sov_native_not_built("the master volume of the audio output");
}

void sov_native_menu_enable(const char*) {
    sov_native_not_built("the settings service");
    Ruze_AudioSetStreamListener(sov_native_menu_audio_stream);
}
void sov_native_menu_set_circle_confirms(bool) {}
const char* sov_native_menu_settings_path(void) { return nullptr; }
SDL_GPUDevice* sov_native_menu_gpu_device(void) { return nullptr; }

bool sov_native_menu_blocks_input(void) { return false; }
void sov_native_menu_init(SDL_Window*, SDL_GPUDevice*, SDL_GPUTextureFormat) {}
void sov_native_menu_destroy(void) {}
void sov_native_menu_update(void) {}
bool sov_native_menu_open(void) { return false; }
bool sov_native_menu_paused(void) { return false; }
bool sov_native_menu_event(const SDL_Event*) { return false; }
void sov_native_menu_draw(SDL_GPUCommandBuffer*, SDL_GPUTexture*, Uint32, Uint32) {}
void sov_native_menu_refresh_capture(void) {}

namespace sov::settings {
SettingsService& settings() {
    static SettingsService service;
    return service;
}
}  // namespace sov::settings
