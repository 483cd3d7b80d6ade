#pragma once
// A files provider that serves the current fuzz input as every file of the edition.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "remaster/remaster_files.h"

namespace fuzz_input {

inline std::vector<std::uint8_t>& bytes() {
    static std::vector<std::uint8_t> input;
    return input;
}

inline void* read(void*, const char*, std::size_t* size) {
    const std::vector<std::uint8_t>& input = bytes();
    void* copy = std::malloc(input.empty() ? 1 : input.size());
    if (!input.empty()) std::memcpy(copy, input.data(), input.size());
    *size = input.size();
    return copy;
}
inline int exists(void*, const char*) { return 1; }
inline int not_folder(void*, const char*) { return 0; }

inline const SovRemasterFilesProvider kProvider = {read, exists, not_folder, nullptr};

}  // namespace fuzz_input
