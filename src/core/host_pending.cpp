// Services of the host runtime that are not built yet.
#include "core/diagnostics.h"
#include "core/pending.h"
#include "core/session.h"
#include "core/user_folders.h"

void sov_native_diagnostics_start(void) { sov_native_not_built("crash reporting"); }
// Does nothing with the addresses, so start-up can register its state without asking whether
// diagnostics exist.
void sov_native_diagnostics_watch_state(const void*, const void*, const void*) {}
void sov_native_diagnostics_describe_system(const char*, const char*) { sov_native_not_built("the system report"); }
void sov_native_diagnostics_describe_platform(SDL_GPUDevice*) {}
// Null on every call, so callers need a path for having no portable folder.
const char* sov_native_portable_folder(void) { return nullptr; }
void sov_native_session_record_start(const char*) {}
void sov_native_session_finish(const char*) {}
