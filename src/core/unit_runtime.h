#pragma once
#include <cstddef>
#include <cstdint>

/// Bytes from a pointer inside a loaded unit's global to the end of that global; 0 elsewhere.
std::size_t sov_unit_host_bytes_left(const void* host);
/// Told after every streamed resource; loads the overlay's unit for program images.
void sov_native_unit_streamed(int32_t resource, void* destination, int32_t size);
