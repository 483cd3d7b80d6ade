// The menu's drawing is not built yet: the open menu draws nothing over the dimmed game.
#include "settings/settings_menu.h"

void sov_native_menu_draw(SDL_GPUCommandBuffer*, SDL_GPUTexture*, Uint32, Uint32) {}
