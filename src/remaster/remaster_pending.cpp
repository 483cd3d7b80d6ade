#include "remaster/remaster.h"

void sov_native_remaster_initialize(void) {}
void sov_native_remaster_start_music(void) {}
const char* sov_native_remaster_root(void) { return nullptr; }
