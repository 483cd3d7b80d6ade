#pragma once

/// Reports, once per name, that a service of the program is not built yet. Placeholders call it so
/// that a run shows plainly which parts are missing.
void sov_native_not_built(const char* name);
