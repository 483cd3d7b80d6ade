// The world-select, name-entry, game-over, shop, diary and add-partner screens are not
// built yet: each leaves at once as a screen with nothing to show would.
#include "core/pending.h"
#include "overlays/screens/screens.h"

int wsel_main(RenderContext*) {
    sov_native_not_built("the world-select screen");
    return -1;
}
int gname_run(RenderContext*, const char*, char*, int, int, const char*, int) {
    sov_native_not_built("the name-entry screen");
    return -1;
}
void gover_show_screen(void*, int, int, int) { sov_native_not_built("the game-over screen"); }
void shop_init(void*, int, int, void*, void*, int) { sov_native_not_built("the shop screen"); }
void niki_init(void*, int) { sov_native_not_built("the diary screen"); }
void sov_native_addhero_init(void*, int) { sov_native_not_built("the add-partner screen"); }
