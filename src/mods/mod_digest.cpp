#include "mods/mod_digest.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/sha256.h"
#include "mods/mod_files_provider.h"

namespace sov::mods {

namespace fs = std::filesystem;

namespace {

// The path as UTF-8 with "/" between parts, whatever the host writes, so that one folder gives
// one digest on every system.
std::string path_key(const fs::path& relative) {
    const std::u8string text = relative.u8string();
    std::string key(text.begin(), text.end());
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// Byte order as unsigned values with a prefix first: "a.b" before "a/c", "B" before "a".
bool sorts_before(const std::string& first, const std::string& second) {
    return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(),
                                        [](char a, char b) {
                                            return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
                                        });
}

}  // namespace

std::string mod_digest(const fs::path& folder) {
    ModFilesProvider& provider = mod_files_provider();
    std::vector<fs::path> files;
    if (!provider.files_under(folder, files)) return {};

    std::vector<std::pair<std::string, fs::path>> ordered;
    ordered.reserve(files.size());
    for (fs::path& file : files) ordered.emplace_back(path_key(file), std::move(file));
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return sorts_before(a.first, b.first); });

    sov::launcher::Sha256 sha;
    for (const auto& [key, relative] : ordered) {
        std::string bytes;
        if (!provider.read(folder / relative, bytes)) return {};
        // Name and size framed with zero bytes: renaming a file or moving bytes between files
        // changes the input even when the concatenated contents stay the same.
        std::string header = key;
        header.push_back('\0');
        header += std::to_string(bytes.size());
        header.push_back('\0');
        sha.update(header.data(), header.size());
        sha.update(bytes.data(), bytes.size());
    }
    return sha.hex_digest();
}

}  // namespace sov::mods
