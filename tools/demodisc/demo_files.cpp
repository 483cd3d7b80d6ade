/*
 * Moves whole files between the disc folder and byte vectors, reporting failure as false or an
 * empty vector.
 */
#include "demodisc/demo_files.h"

#include <fstream>
#include <iterator>

#include "cd/cd_decompress.h"
#include "cd/cd_disc.h"
#include "core/unit.h"
#include "support/unit_image.h"

namespace demo_disc {

std::vector<std::uint8_t> read_disc_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields no bytes, so a missing file looks the same as an empty
    // one.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_disc_file(const std::filesystem::path& disc_root, const std::string& relative,
                     const std::vector<std::uint8_t>& bytes) {
    // An empty name would join to the root folder itself.
    if (relative.empty()) return false;
    const std::filesystem::path path = disc_root / relative;
    std::error_code ec;
    // With `ec` a failure here doesn't throw; the result rests on the write alone.
    std::filesystem::create_directories(path.parent_path(), ec);
    return test_write_file(path.string(), bytes);
}

bool write_disc_resource(const std::filesystem::path& disc_root, int resource, const std::vector<std::uint8_t>& bytes) {
    const char* name = sov_native_cd_resource_name(resource);
    // The null test must come first, as a `std::string` can't be built from null.
    return name != nullptr && write_disc_file(disc_root, name, bytes);
}

bool read_disc_image(const std::filesystem::path& path, const SovUnit& unit, std::vector<std::uint8_t>& image) {
    const std::vector<std::uint8_t> packed = read_disc_file(path);
    // Sized before unpacking because `image.size()` is the room passed on; the old contents are
    // lost even on failure.
    image.assign(unit.image_size, 0);
    std::size_t length = 0;
    return !packed.empty() && sov_cd_unpack(packed.data(), packed.size(), image.data(), image.size(), &length) == 0;
}

}  // namespace demo_disc
