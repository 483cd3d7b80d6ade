// The plain entry points through which the host loop reaches the settings service and the menu.
#include "core/session.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"
#include "ui/menu.h"
#include "ui/menu_runtime.h"

namespace {
bool circle_confirms_setting = false;
}  // namespace

using sov::settings::menu;
using sov::settings::menu_runtime;
using sov::settings::settings;

void sov_native_menu_set_circle_confirms(bool circle_confirms) { circle_confirms_setting = circle_confirms; }
bool sov_native_menu_circle_confirms(void) { return circle_confirms_setting; }

bool sov_native_menu_open(void) { return menu_runtime().open(); }
bool sov_native_menu_pause_unfocused(void) { return settings().values().pause_unfocused; }
bool sov_native_menu_paused(void) { return menu_runtime().paused(); }
void sov_native_menu_quit_unconfirmed(void) { menu_runtime().quit_unconfirmed(); }
bool sov_native_menu_blocks_input(void) { return menu_runtime().blocks_input(); }
void sov_native_menu_refresh_capture(void) { menu_runtime().update(); }

void sov_native_menu_update(void) {
    menu_runtime().update();
    settings().update();
}

void sov_native_menu_init(SDL_Window* window, SDL_GPUDevice* device, SDL_GPUTextureFormat format) {
    menu().initialize(window, device, format);
}
SDL_GPUDevice* sov_native_menu_gpu_device(void) { return menu().device(); }
void sov_native_menu_destroy(void) { menu().shutdown(); }
// A replay's quit was confirmed when it was recorded: it passes to the host as an approved quit does.
bool sov_native_menu_event(const SDL_Event* event) {
    if (event && event->type == SDL_EVENT_QUIT && sov_native_session_replaying()) return false;
    return event && menu().handle_event(*event);
}
void sov_native_menu_draw(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 w, Uint32 h) {
    menu().draw(cmd, target, w, h);
}
