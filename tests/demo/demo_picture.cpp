/*
 * Decodes kept replay files from whole-file strings, setting a picture's sizes and pixels only
 * once the length is known to suffice.
 */
#include "demo/demo_picture.h"

#include <cstring>
#include <sstream>

#include "support/test_files.h"

namespace demo_play {

KeptPicture read_kept_picture(const std::filesystem::path& path) {
    const std::string bytes = slurp(path);
    KeptPicture p;
    if (bytes.size() < 4) return p;
    std::uint16_t size[2];
    std::memcpy(size, bytes.data(), sizeof size);
    const std::size_t count = static_cast<std::size_t>(size[0]) * size[1];
    // A 4 x 3 picture needs 4 + 24 bytes; extra bytes are ignored.
    if (bytes.size() < 4 + 2 * count) return p;
    p.w = size[0];
    p.h = size[1];
    p.words.resize(count);
    std::memcpy(p.words.data(), bytes.data() + 4, 2 * count);
    return p;
}

// Reading stops at the first malformed pair, and a repeated key keeps its last value.
std::map<std::string, int> read_kept_labels(const std::filesystem::path& path) {
    std::map<std::string, int> out;
    std::istringstream in(slurp(path));
    std::string key;
    int value = 0;
    while (in >> key >> value) out[key] = value;
    return out;
}

}  // namespace demo_play
