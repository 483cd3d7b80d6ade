// Walking game-encoded strings, and the choice options that the scene scripts rely on: a script
// branches on the option number, so the edition's yes/no options must come in the disc's order
// and a string must keep its number of options.
#include <cstring>

#include "remaster/remaster_text_strings.h"

namespace {

// Answer words of the options, yes then no; the text's ASCII letters are compared in lower case.
constexpr const char* kYes[] = {"yes", "aye", "ja", "oui", "sí", "si", "はい", "예", "是", "好"};
constexpr const char* kNo[] = {"no", "nein", "non", "いいえ", "아니요", "아니오", "否", "不"};

constexpr const char* kChoiceMark = "\xE2\x97\x8E";  // U+25CE, the edition's choice mark
// What ends an option's text in the edition's markup besides NUL and a line feed.
constexpr const char* kOptionEnds[] = {kChoiceMark, "\xE2\x97\x86", "\xE2\x86\x93", "\xE2\x96\xB2", "\xE2\x96\xBC"};

constexpr std::size_t kWorkBytes = 4096;

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The argument bytes that follow a code of the disc's strings.
int argument_bytes(std::uint8_t code) {
    if (code == 0x12) return 2;
    if (code == 0x0B || code == 0x0D || code == 0x0E || code == 0x10 || (code >= 0x19 && code <= 0x1F)) return 1;
    return 0;
}

bool matches(const char* s, int n, const char* word) {
    const int length = static_cast<int>(std::strlen(word));
    if (length > n) return false;
    for (int i = 0; i < length; ++i)
        if (lower(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(word[i])) return false;
    return length == n || !is_letter(static_cast<unsigned char>(s[length]));
}

// The end of the option text that starts at `s`.
const char* option_end(const char* s) {
    for (; *s && *s != '\n'; ++s)
        for (const char* end : kOptionEnds)
            if (std::strncmp(s, end, std::strlen(end)) == 0) return s;
    return s;
}

}  // namespace

int remaster_text_ps1_length(const std::uint8_t* s, const std::uint8_t* limit) {
    const std::uint8_t* p = s;
    while (p < limit) {
        const std::uint8_t code = *p++;
        if (code == 0x00 || code == 0x06) break;
        const int skip = argument_bytes(code);
        p = limit - p < skip ? limit : p + skip;
    }
    return static_cast<int>(p - s);
}

namespace remaster_text {

int yes_or_no(const char* s, int n) {
    while (n > 0 && (*s == '_' || *s == ' ')) {
        ++s;
        --n;
    }
    for (const char* word : kYes)
        if (matches(s, n, word)) return 1;
    for (const char* word : kNo)
        if (matches(s, n, word)) return 2;
    return 0;
}

int disc_choice_order(const std::uint8_t* s, int length) {
    int answers[2] = {};
    int options = 0;
    for (int i = 0; i < length;) {
        const std::uint8_t code = s[i];
        if (code == 0x00 || code == 0x06) break;
        if (code == 0x07) {
            int n = 0;
            while (i + 1 + n < length && n < 32 && s[i + 1 + n] >= 0x20 && s[i + 1 + n] <= 0x7E) ++n;
            const int answer = yes_or_no(reinterpret_cast<const char*>(s + i + 1), n);
            if (answer == 0 || options == 2) return 0;
            answers[options++] = answer;
            ++i;
            continue;
        }
        i += 1 + argument_bytes(code);
    }
    if (options != 2) return 0;
    if (answers[0] == 1 && answers[1] == 2) return 12;
    if (answers[0] == 2 && answers[1] == 1) return 21;
    return 0;
}

const char* order_choices(const char* candidate, int order, char* out) {
    const char* marks[2] = {};
    int count = 0;
    for (const char* p = std::strstr(candidate, kChoiceMark); p; p = std::strstr(p + 3, kChoiceMark)) {
        if (count == 2) return candidate;
        marks[count++] = p;
    }
    if (count != 2) return candidate;
    const char* first = marks[0] + 3;
    const char* first_end = option_end(first);
    const char* second = marks[1] + 3;
    const char* second_end = option_end(second);
    const int a = yes_or_no(first, static_cast<int>(first_end - first));
    const int b = yes_or_no(second, static_cast<int>(second_end - second));
    const std::size_t length = std::strlen(candidate);
    if (a * 10 + b == order || b * 10 + a != order || length >= kWorkBytes) return candidate;
    // The options trade places; the marks and everything around them stay where they were.
    char* o = out;
    const auto append = [&o](const char* from, const char* to) {
        std::memcpy(o, from, static_cast<std::size_t>(to - from));
        o += to - from;
    };
    append(candidate, first);
    append(second, second_end);
    append(first_end, second);
    append(first, first_end);
    append(second_end, candidate + length);
    *o = '\0';
    return out;
}

int count_choices(const std::uint8_t* s, int length) {
    int choices = 0;
    for (int i = 0; i < length;) {
        const std::uint8_t code = s[i++];
        if (code == 0x07) ++choices;
        if (code == 0x0B || code == 0x0D || code == 0x0E || code == 0x10 || (code >= 0x19 && code <= 0x1E)) i += 1;
        else if (code == 0x12) i += 2;
        // 0x1F followed by 0x20 or more is the extended glyph escape.
        else if (code == 0x1F) i += (i < length && s[i] >= 0x20) ? 2 : 1;
    }
    return choices;
}

}  // namespace remaster_text
