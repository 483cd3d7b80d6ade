#include "mods/mod_log.h"

#include <cstdio>

namespace sov::mods {

namespace {

// The length of the well-formed UTF-8 sequence of more than one byte at `at`, or 0: no overlong
// forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the byte after the lead
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

void escape(std::string& lines, std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool digit_follows = at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9';
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, digit_follows ? "\\%03d" : "\\%d", byte);
    lines += escaped;
}

}  // namespace

std::string mod_log_lines(std::string_view prefix, std::string_view text) {
    std::string lines(prefix);
    lines.reserve(prefix.size() + text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            lines += '\n';
            lines += prefix;
        } else if (byte < 0x20 || byte == 0x7F) {
            escape(lines, text, i);
        } else if (byte >= 0x80) {
            const std::size_t length = utf8_sequence(text, i);
            // The C1 controls U+0080 to U+009F (0xC2 0x80 to 0xC2 0x9F) act on a terminal as the
            // controls below 0x20 do.
            const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
            if (length == 0 || c1) {
                escape(lines, text, i);
                if (c1) escape(lines, text, ++i);
            } else {
                lines.append(text.substr(i, length));
                i += length - 1;
            }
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
