// The in-game menu is not built yet: it never opens, and its frame step is only the settings'
// routine save.
#include "gpu/gpu_platform.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"

void sov_native_menu_set_circle_confirms(bool) {}
SDL_GPUDevice* sov_native_menu_gpu_device(void) { return nullptr; }

bool sov_native_menu_blocks_input(void) { return false; }
// Fullscreen can only be entered once the window exists.
void sov_native_menu_init(SDL_Window*, SDL_GPUDevice*, SDL_GPUTextureFormat) {
    const auto& service = sov::settings::settings();
    if (!service.enabled()) return;
    const sov::settings::DisplaySettings& display = service.values().display;
    sov_native_display_set(display.filter, display.resolution, display.fullscreen);
}
void sov_native_menu_destroy(void) {}
void sov_native_menu_update(void) { sov::settings::settings().update(); }
bool sov_native_menu_open(void) { return false; }
bool sov_native_menu_paused(void) { return false; }
bool sov_native_menu_event(const SDL_Event*) { return false; }
void sov_native_menu_draw(SDL_GPUCommandBuffer*, SDL_GPUTexture*, Uint32, Uint32) {}
void sov_native_menu_refresh_capture(void) {}
