#include "mods/mod_log.h"

#include <cstdio>

namespace sov::mods {

std::string mod_log_lines(std::string_view prefix, std::string_view text) {
    std::string lines(prefix);
    lines.reserve(prefix.size() + text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            lines += '\n';
            lines += prefix;
        } else if (byte < 0x20 || byte == 0x7F) {
            const bool digit_follows = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, digit_follows ? "\\%03d" : "\\%d", byte);
            lines += escaped;
        } else {
            lines += text[i];
        }
    }
    lines += '\n';
    return lines;
}

void write_mod_log(std::string_view prefix, std::string_view text) {
    const std::string lines = mod_log_lines(prefix, text);
    std::fwrite(lines.data(), 1, lines.size(), stderr);
}

}  // namespace sov::mods
