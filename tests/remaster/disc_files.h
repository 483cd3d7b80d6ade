/*
 * Tests fill a map from path to bytes and hand out the provider, whose callbacks find the map
 * again through the context pointer.
 */
#pragma once
// The extracted disc's files served from memory through the disc files provider.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cd/cd_disc.h"

namespace remaster_test {

struct DiscFiles {
    std::map<std::string, std::vector<std::uint8_t>> files;
    // The context is this object's own address, so it must outlive the provider's use, and a
    // copied DiscFiles would still read the original's map.
    SovDiscFilesProvider provider = {read, exists, size, this};

    static void* read(void* context, const char* path, std::size_t* size) {
        auto& self = *static_cast<DiscFiles*>(context);
        const auto it = self.files.find(path);
        if (it == self.files.end()) return nullptr;
        // The extra byte keeps the request above zero, so an empty file isn't mistaken for a
        // missing one.
        void* copy = std::malloc(it->second.size() + 1);
        std::memcpy(copy, it->second.data(), it->second.size());
        *size = it->second.size();
        return copy;
    }
    static int exists(void* context, const char* path) { return static_cast<DiscFiles*>(context)->files.count(path); }
    static long long size(void* context, const char* path) {
        auto& self = *static_cast<DiscFiles*>(context);
        const auto it = self.files.find(path);
        return it == self.files.end() ? -1 : (long long)it->second.size();
    }
};

}  // namespace remaster_test
