#pragma once
// Seeds for a fuzz target: written into the corpus folder named on its command line when that
// folder is empty, so that a first run starts from well-formed inputs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline void write_seeds_if_empty(int argc, char** argv, const std::vector<std::vector<std::uint8_t>>& seeds) {
    namespace fs = std::filesystem;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        std::error_code error;
        const fs::path corpus = argv[i];
        if (!fs::is_directory(corpus, error) || !fs::is_empty(corpus, error)) return;
        for (std::size_t n = 0; n < seeds.size(); ++n) {
            std::ofstream out(corpus / ("seed-" + std::to_string(n)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[n].data()), std::streamsize(seeds[n].size()));
        }
        return;
    }
}
