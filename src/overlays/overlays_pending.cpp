#include "core/pending.h"
#include "overlays/overlay_entries.h"

namespace {
SovNativeTitleEntry s_title_entry = nullptr;
SovNativeWselEntry s_wsel_entry = nullptr;
SovNativeGnameEntry s_gname_entry = nullptr;
}  // namespace

void sov_native_overlay_set_title_entry(SovNativeTitleEntry entry) { s_title_entry = entry; }
void sov_native_overlay_set_wsel_entry(SovNativeWselEntry entry) { s_wsel_entry = entry; }
void sov_native_overlay_set_gname_entry(SovNativeGnameEntry entry) { s_gname_entry = entry; }

int sov_native_run_title(void*) {
    sov_native_not_built("the title overlay");
    return -1;
}
int sov_native_run_wsel(RenderContext*) {
    sov_native_not_built("the world-select overlay");
    return -1;
}
int sov_native_run_gname(RenderContext*, const char*, char*, int, int, const char*, int) {
    sov_native_not_built("the name-entry overlay");
    return -1;
}
void sov_native_title_test_reset(void) {}
