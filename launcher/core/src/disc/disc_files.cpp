/*
 * Wraps std::filesystem and binary streams so that a file that is missing or unreadable shows up
 * as false, an empty optional, a short list or a failed stream rather than a filesystem exception.
 * Each call stands alone and keeps no state.
 */
#include "disc/disc_files.h"

#include <fstream>
#include <system_error>

namespace sov::launcher::disc_files {

namespace fs = std::filesystem;

bool exists(const fs::path& path) {
    std::error_code code;
    return fs::exists(path, code);
}

bool is_regular(const fs::path& path) {
    std::error_code code;
    return fs::is_regular_file(path, code);
}

std::optional<std::uint64_t> size(const fs::path& path) {
    std::error_code code;
    const std::uintmax_t bytes = fs::file_size(path, code);
    if (code) return std::nullopt;
    return bytes;
}

std::optional<fs::file_time_type> modified(const fs::path& path) {
    std::error_code code;
    const fs::file_time_type time = fs::last_write_time(path, code);
    if (code) return std::nullopt;
    return time;
}

std::unique_ptr<std::istream> open(const fs::path& path) {
    return std::make_unique<std::ifstream>(path, std::ios::binary);
}

std::vector<fs::path> entry_names(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code code;
    // An error while advancing ends the loop and keeps the names gathered so far.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
        names.push_back(it->path().filename());
    return names;
}

std::optional<std::string> read_all(const fs::path& path, std::string* error) {
    const auto bytes = size(path);
    std::ifstream in(path, std::ios::binary);
    std::string text(bytes.value_or(0), '\0');
    // A file that shrank after its size was taken ends the read early and sets the fail state, so
    // the check below returns nothing. An empty file reads zero bytes and gives an empty string.
    if (bytes && in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!bytes || !in) {
        if (error) *error = "cannot read " + utf8(path);
        return std::nullopt;
    }
    return text;
}

std::string upper(std::string_view text) {
    std::string out(text);
    // Only ASCII letters change, whatever the locale, so multi-byte UTF-8 sequences stay intact.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path from_utf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

}  // namespace sov::launcher::disc_files
