#pragma once
// Steps shared by the disc layer's files (not for use outside src/cd).
#include <cstddef>
#include <cstdint>

#include "cd/cd_disc.h"

namespace sov_cd {

constexpr std::size_t kPathBytes = 4096;

void set_error(SovNativeCdError error);
/// The row of a resource: the whole number compared, or only its low 16 bits.
const SovNativeCdResourcePath* find_resource(int resource, bool low16);
/// Looks a resource up and forms its full path; prints the "not mapped" line and sets
/// INVALID_RESOURCE, or sets IO when the path does not fit.
bool resource_path(int resource, bool low16, char (&path)[kPathBytes], const SovNativeCdResourcePath** row);

/// A whole resource file read through the files provider (malloc'd).
struct LoadedFile {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
};
/// Reads a resource whole; on failure sets NOT_FOUND or IO and returns an empty file.
LoadedFile load_resource_file(int resource, bool low16);

/// Room for the replacement hook and the streams: emulated RAM, units' globals, declared buffers.
std::size_t known_room(const void* destination);
/// Offers a finished read to mods and the replacement; returns the size it now has.
int32_t finish_read(int resource, void* destination, int32_t size);
void call_before(SovNativeCdCall call, int32_t resource);
void call_after(SovNativeCdCall call, int32_t resource, int32_t result);
bool hooks_installed(void);
/// Replacement when installed and the size is positive; else the size unchanged.
int32_t apply_replacement(int resource, void* destination, int32_t size);

/// Pumps the queue until it is empty; false with the error set when it fails or blocks.
bool drain_queue(void);
/// Closes every queued file, clears the ring and moves the generation and reset epoch on.
void empty_queue(void);

}  // namespace sov_cd
