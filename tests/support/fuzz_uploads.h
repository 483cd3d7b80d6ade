#pragma once
// The fuzz targets' VRAM upload: every byte of the rectangle's pixels is read, so that an upload
// from past the fuzzed data is caught.
#include <cstddef>
#include <cstdint>

#include "libgpu.h"

namespace fuzz {

inline int read_upload(const RECT* r, const void* pixels) {
    static volatile std::uint32_t sink = 0;
    const auto* p = static_cast<const std::uint8_t*>(pixels);
    const std::size_t bytes = static_cast<std::size_t>(r->w) * static_cast<std::size_t>(r->h) * 2;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes; ++i) sum += p[i];
    sink = sink + sum;
    return 0;
}

}  // namespace fuzz
