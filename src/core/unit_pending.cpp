// The program image units are not built yet: the runtime knows no globals.
#include "core/pending.h"
#include "core/unit_runtime.h"

std::size_t sov_unit_host_bytes_left(const void*) { return 0; }
void sov_native_unit_streamed(int32_t resource, void*, int32_t size) {
    if (resource >= 2 && resource <= 18 && size > 0) sov_native_not_built("the program image units");
}
