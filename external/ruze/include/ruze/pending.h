#pragma once

/// Reports, once per name, that an SDK unit is not built yet.
void Ruze_NotBuilt(const char* name);
