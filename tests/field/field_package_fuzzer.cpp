// Feeds arbitrary bytes to the sprite-package unpacker as a package of exactly that size, with the
// resource cursor anywhere in the buffer: every upload's bytes are read (so a read past the package
// is caught) and the sprite data must stay inside the resource buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "field/field_fuzz_uploads.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_resource_package.h"

int sov_graphics_upload(RECT* r, const void* pixels) { return field_fuzz_read_upload(r, pixels); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t cursor = (static_cast<std::size_t>(data[0]) | (data[1] << 8)) * 2 % sizeof g_field_resource_buffer;
    const int place = data[2] & 15;
    std::vector<std::uint8_t> package(data + 3, data + size);
    g_field_resource_cursor = g_field_resource_buffer + (cursor & ~std::size_t{3});
    const std::uint8_t* before = g_field_resource_cursor;
    field_unpack_resource_package(package.empty() ? nullptr : package.data(), static_cast<std::int32_t>(package.size()),
                                  place, place);
    if (g_field_resource_cursor < before || g_field_resource_cursor > g_field_resource_buffer + sizeof g_field_resource_buffer)
        std::abort();
    return 0;
}
