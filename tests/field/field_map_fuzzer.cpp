// Feeds arbitrary bytes to the field map decoder as a map file of exactly that size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "field/field_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so any read past the file is caught by the sanitizer.
    std::vector<std::uint8_t> file(data, data + size);
    FieldMapDecodeFailure failure{};
    sov_field_map_try_decode(file.data(), file.size(), &failure);
    return 0;
}
