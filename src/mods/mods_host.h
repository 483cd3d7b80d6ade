#pragma once

/// Starts the mods for the edition with this catalogue number.
void sov_native_mods_start(const char* catalogue_number);
