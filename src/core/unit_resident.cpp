/*
 * Brings program images into the unit registry: the resident executable, read once from the disc
 * folder into the emulated RAM window, and the overlays, which are decoded where they were
 * streamed. Both paths hand the image to the checked load. A bad resident image is reported to the
 * caller as -1, while a bad overlay stops the game.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/edition.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "core/unit_runtime.h"

namespace {

constexpr std::size_t k_exe_header_bytes = 2048;

// Built byte by byte, so neither the host's byte order nor alignment matters: 00 00 01 80 gives
// 0x80010000. The casts come before the shifts because shifting a promoted int by 24 could reach
// its sign bit.
std::uint32_t read_le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Overlay resources and the images they hold.
struct OverlayResource {
    std::int32_t resource;
    const char* unit;
};

// Resources without an entry, such as 11 and 15, load no unit. Each name must match the unit's own
// name exactly, since sov_unit_find compares the text.
constexpr OverlayResource k_overlays[] = {
    {2, "field"}, {3, "wmap"},  {4, "title"},  {5, "gname"}, {6, "menu"},  {7, "shop"},
    {8, "zukan"}, {9, "golem"}, {10, "gover"}, {12, "carda"}, {13, "gosub"}, {14, "wsel"},
    {16, "cload"}, {17, "niki"}, {18, "addhero"},
};

// Reads the image after the header into the emulated RAM window; -1 with the line printed on failure.
int read_resident(const char* path, std::uint8_t** position) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "[sov-native] Unable to open resident executable: %s\n", path);
        return -1;
    }
    std::uint8_t header[k_exe_header_bytes];
    // Reading the whole header also leaves the file positioned at the first byte of the image.
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    if (got < sizeof header || std::memcmp(header, "PS-X EXE", 8) != 0) {
        std::fclose(file);
        std::fprintf(stderr, "[sov-native] Invalid PS-X EXE header in %s\n", path);
        return -1;
    }
    const SovUnit& unit = sov_unit_slus;
    const std::uint32_t load = read_le32(header + 0x18);
    const std::uint32_t size = read_le32(header + 0x1C);
    // The address must match exactly, because the unit's globals are described by absolute
    // addresses. A larger size is accepted, and only the first image_size bytes are read.
    if (load != unit.vram || size < unit.image_size) {
        std::fclose(file);
        std::fprintf(stderr, "[sov-native] %s loads at 0x%08X, %u bytes; this build expects 0x%08X, %u bytes.\n", path,
                     load, size, unit.vram, unit.image_size);
        return -1;
    }
    auto* target = static_cast<std::uint8_t*>(sov_native_fixed_address(unit.vram));
    const std::size_t read = std::fread(target, 1, unit.image_size, file);
    std::fclose(file);
    // The window may already be partly overwritten here, but `position` isn't set and nothing gets
    // decoded.
    if (read < unit.image_size) {
        std::fprintf(stderr, "[sov-native] Failed to read %s.\n", path);
        return -1;
    }
    *position = target;
    return 0;
}

}  // namespace

// Repeat calls return 0 at once. The flag is set only after a successful decode, so a failed load
// can be tried again.
int sov_native_load_resident(const char* disc_root) {
    SovUnitRuntime& units = sov_unit_runtime();
    if (units.resident_loaded) return 0;
    char path[4096];
    const int length = std::snprintf(path, sizeof path, "%s/%s", disc_root, sov_edition_boot_executable);
    // snprintf returns the length it needed, so a value of 4096 or more means the path was cut off
    // and would name another file.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return -1;
    std::uint8_t* position = nullptr;
    if (read_resident(path, &position) != 0) return -1;
    // The image is already in its window, so the same pointer serves as the decode source and as
    // the window.
    if (sov_unit_load_checked(&sov_unit_slus, position, position) != 0) {
        std::fprintf(stderr, "[sov-native] The resident program image in %s can't be decoded; the file may be damaged or modified.\n",
                     path);
        return -1;
    }
    units.resident_loaded = true;
    return 0;
}

// Must be called once the bytes are at `destination`, since it decodes them from there.
void sov_native_unit_streamed(std::int32_t resource, void* destination, std::size_t size) {
    if (size == 0) return;
    for (const OverlayResource& overlay : k_overlays) {
        if (overlay.resource != resource) continue;
        // Images whose tables this build doesn't have yet load no unit.
        if (const SovUnit* unit = sov_unit_find(overlay.unit)) {
            auto* image = static_cast<std::uint8_t*>(destination);
            // Bytes past image_size are ignored.
            if (size >= unit->image_size) {
                sov_unit_load(unit, image, image);
            } else {
                // A short file (a mod's, or a damaged one) must not be decoded past its end: the
                // missing tail reads as zeros, like the program's zero-initialised data.
                int status = 0;
                {
                    std::vector<std::uint8_t> whole(unit->image_size, 0);
                    // A file of 0x2800 bytes for an image of 0x3000 leaves 0x800 zeros at the end
                    // of the copy. The slot still gets the real destination as its window.
                    std::memcpy(whole.data(), image, size);
                    status = sov_unit_load_checked(unit, whole.data(), image);
                }
                // The stop leaves through the running guard without unwinding: the copy goes first.
                if (status != 0) sov_unit_stop_refused(unit);
                // Has to come after the load, which records a full window; without it
                // sov_unit_read_table would return bytes the file never supplied.
                sov_unit_limit_window(unit, size);
            }
        }
        return;
    }
}
