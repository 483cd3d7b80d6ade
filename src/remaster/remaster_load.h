#pragma once
// Reading an edition file, unwrapped from its "mdf" envelope (a tag, the unpacked size and a zlib
// stream) when it carries one.
#include <cstddef>

/// The file read through the edition's files provider, unpacked when wrapped: a malloc'd buffer
/// (the caller frees it) with its length in *size, or nullptr (size untouched).
void* sov_remaster_load(const char* path, std::size_t* size);
