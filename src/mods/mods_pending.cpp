#include "core/pending.h"
#include "mods/mods_host.h"

void sov_native_mods_start(const char*) { sov_native_not_built("mods"); }
