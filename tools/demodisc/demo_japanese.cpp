#include "demo_japanese.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace demo_japanese {

namespace {

constexpr const char* kResidentNames[] = {"SLUS_047.29", "SLPS_039.58"};

}  // namespace

std::string to_shift_jis(std::string_view utf8) {
    iconv_t convert = iconv_open("SHIFT_JIS", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(utf8);
    std::vector<char> out(in.size() * 2 + 1);
    char* from = in.data();
    std::size_t from_left = in.size();
    char* to = out.data();
    std::size_t to_left = out.size();
    const std::size_t converted = iconv(convert, &from, &from_left, &to, &to_left);
    iconv_close(convert);
    if (converted == static_cast<std::size_t>(-1)) return {};
    return std::string(out.data(), out.size() - to_left);
}

bool name_resident(const std::filesystem::path& disc_root, const char* resident_name) {
    std::error_code error;
    for (const char* name : kResidentNames) {
        if (std::string_view(name) == resident_name) continue;
        const std::filesystem::path from = disc_root / name;
        if (!std::filesystem::is_regular_file(from, error)) continue;
        std::filesystem::rename(from, disc_root / resident_name, error);
        return !error;
    }
    return std::filesystem::is_regular_file(disc_root / resident_name, error);
}

}  // namespace demo_japanese
