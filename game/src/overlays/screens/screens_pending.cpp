// The shop and add-partner screens are not built yet: each leaves at once as a screen
// with nothing to show would.
#include "core/pending.h"
#include "overlays/screens/screens.h"

void shop_init(void*, int, int, void*, void*, int) { sov_native_not_built("the shop screen"); }
void sov_native_addhero_init(void*, int) { sov_native_not_built("the add-partner screen"); }
