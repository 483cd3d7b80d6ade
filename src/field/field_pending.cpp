// The field's widescreen view is not built yet.
#include "field/field_host.h"

int sov_native_field_widescreen_begin_frame(void) { return 0; }
void sov_native_field_widescreen_end(void) {}
