#include "core/pending.h"
#include "overlays/cload/cload.h"

// Without the continue screen no game is ever loaded.
int cload_main(void) {
    sov_native_not_built("the continue screen");
    return 1;
}
