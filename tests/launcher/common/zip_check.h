#pragma once
// Judges archives with the real unzip and zipinfo programs (tests only).
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace zip_check {

// unzip decodes UTF-8 entry names only under a UTF-8 locale.
inline const std::vector<std::string> utf8_locale{"LC_ALL=C.UTF-8"};

/// Output of `unzip -t`; `ok` when it found no error.
struct Verdict {
    bool ok = false;
    std::string output;
};

inline Verdict test_archive(const std::filesystem::path& zip) {
    const ProcessResult result = run_process("/usr/bin/unzip", {"-t", zip.string()}, utf8_locale);
    return {result.exit_code == 0, result.out + result.err};
}

/// Entry names in archive order, from `zipinfo -1`.
inline std::vector<std::string> names(const std::filesystem::path& zip) {
    const ProcessResult result = run_process("/usr/bin/zipinfo", {"-1", zip.string()}, utf8_locale);
    std::vector<std::string> lines;
    std::string line;
    for (const char c : result.out) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    return lines;
}

/// One entry's data as unzip extracts it.
inline std::string entry(const std::filesystem::path& zip, const std::string& name) {
    return run_process("/usr/bin/unzip", {"-p", zip.string(), name}, utf8_locale).out;
}

/// The `zipinfo` listing (one line per entry with method and time).
inline std::string listing(const std::filesystem::path& zip) {
    return run_process("/usr/bin/zipinfo", {zip.string()}, utf8_locale).out;
}

}  // namespace zip_check
