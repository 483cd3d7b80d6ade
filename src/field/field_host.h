#pragma once

/// Installs (nullptr removes) the hook the field calls once per frame.
void sov_native_field_set_frame_hook(void (*hook)(void));
/// Stops the field because of `service` (a short reason); never returns.
[[noreturn]] void sov_native_field_fail(const char* service);
