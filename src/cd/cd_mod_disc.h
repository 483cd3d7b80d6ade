#pragma once
// Read-only access to the extracted disc folder for mods' scripts. Paths are relative to the
// disc root and never leave it.
#include <cstddef>
#include <cstdint>

/// Relative path of a field scene's resource, or none.
const char* sov_native_mod_disc_scene_path(int scene);
/// A new buffer (free()) with the file's bytes and its size, or none.
void* sov_native_mod_disc_read(const char* path, std::size_t* size);
/// Calls found(relative path, context) for every regular file below folder ("" = the root); 0 or -1.
int sov_native_mod_disc_list(const char* folder, void (*found)(const char* path, void* context), void* context);
/// A new buffer (free()) with a whole resource file decompressed and its size, or none.
void* sov_native_mod_disc_unpack(const void* data, std::size_t size, std::size_t* unpacked_size);
