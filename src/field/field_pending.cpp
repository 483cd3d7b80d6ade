#include "field/field_host.h"

namespace {
void (*s_frame_hook)(void) = nullptr;
}

void sov_native_field_set_frame_hook(void (*hook)(void)) { s_frame_hook = hook; }
