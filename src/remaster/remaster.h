#pragma once

/// Looks for the user's remastered edition; later calls do nothing.
void sov_native_remaster_initialize(void);
/// Starts the remastered music when the edition was found.
void sov_native_remaster_start_music(void);
/// The remastered edition's root folder, or nullptr when it was not found.
const char* sov_native_remaster_root(void);
