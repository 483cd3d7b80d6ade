#pragma once
// An in-memory files provider for the edition's readers: files by path, with a count of reads
// (atomic: the edition's loader threads read at the same time).
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "remaster/remaster_files.h"

namespace remaster_test {

struct MemoryFiles {
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::atomic<int> reads{0};
    SovRemasterFilesProvider provider = {read, exists, is_folder, this};

    static void* read(void* context, const char* path, std::size_t* size) {
        auto& self = *static_cast<MemoryFiles*>(context);
        ++self.reads;
        const auto it = self.files.find(path);
        if (it == self.files.end()) return nullptr;
        void* copy = std::malloc(it->second.empty() ? 1 : it->second.size());
        if (!it->second.empty()) std::memcpy(copy, it->second.data(), it->second.size());
        *size = it->second.size();
        return copy;
    }
    static int exists(void* context, const char* path) {
        return static_cast<MemoryFiles*>(context)->files.count(path) ? 1 : 0;
    }
    static int is_folder(void*, const char*) { return 0; }
};

}  // namespace remaster_test
