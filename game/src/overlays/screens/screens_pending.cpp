// The shop screen is not built yet: it leaves at once as a screen with nothing to show would.
#include "core/pending.h"
#include "overlays/screens/screens.h"

void shop_init(void*, int, int, void*, void*, int) { sov_native_not_built("the shop screen"); }
