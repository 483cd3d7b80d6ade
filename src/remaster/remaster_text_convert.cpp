// The edition's markup in the game's text encoding. Page and wait marks, colours, spaces,
// buttons, name macros and word choices become the game's control codes; the game's typesetter
// then draws the result as if it came from the disc. Nothing is kept between calls.
#include <cstring>

#include "main/main_globals.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_text_output.h"

using remaster_text::decode;
using remaster_text::Output;
using remaster_text::put;
using remaster_text::put_char;
using remaster_text::put_text;
using remaster_text::put_word_choice;

namespace {

constexpr const char* tags[] = {"[ps4]", "[switch]", "[pc]"};
constexpr int kKeptTag = 0;
constexpr std::size_t kWorkBytes = 4096;

struct Button {
    const char* tag;
    unsigned char glyph;  ///< a button icon of the game font, 0 for a text
    const char* text;
};

constexpr Button s_buttons[] = {
    {"<btn_decide>", 0xE1, nullptr}, {"<btn_attack>", 0xE1, nullptr}, {"<btn_cancel>", 0xE0, nullptr},
    {"<btn_artifact>", 0xE2, nullptr}, {"<btn_menu>", 0, "START"},     {"<btn_pause>", 0, "START"},
    {"<btn_help>", 0, "START"},        {"<btn_l1>", 0, "L1"},          {"<btn_l2>", 0, "L2"},
    {"<btn_r1>", 0, "R1"},             {"<btn_r2>", 0, "R2"},          {"<btn_p_attack>", 0xE3, nullptr},
    {"<btn_skill_1>", 0, "L1"},        {"<btn_skill_2>", 0, "L2"},     {"<btn_skill_3>", 0, "R1"},
    {"<btn_skill_4>", 0, "R2"},
};

struct Field {
    const char* placeholder;
    unsigned char macro;  ///< the game's text macro: party names 0-4, day 0x0C, speaker 0x0E, hero 0x0F
};

constexpr Field fields[] = {
    {"【名前０】", 0}, {"【名前１】", 1}, {"【名前２】", 2},       {"【名前３】", 3},       {"【名前４】", 4},
    {"【名字０】", 0}, {"【主人公】", 0x0F}, {"【ＮＰＣ】", 0x0E}, {"【曜日】", 0x0C},
};
constexpr const char* kNumberPlaceholder = "【数字】";
constexpr const char* kLeftBracket = "\xE3\x80\x90";

// Word 127 bit 0 of the saved game: the new game began with the second hero template.
constexpr int kHeroTemplateWord = 127;

// Marks after or before which the edition's line feeds are dropped: the game's page and wait
// codes break the line themselves.
bool is_page_mark(std::uint32_t c) {
    return c == 0x25A0 || c == 0x25B2 || c == 0x25BC || c == 0x25BD || c == 0x25C6 || c == 0x2193;
}

// The game control code of a symbol of every language, 0 for none.
unsigned char symbol_code(std::uint32_t c) {
    switch (c) {
    case 0x2193: return 0x01;
    case 0x2200: return 0x13;
    case 0x25A0: return 0x04;
    case 0x25B2: return 0x03;
    case 0x25BD: return 0x02;
    case 0x25C6: return 0x06;
    case 0x25CE: return 0x07;
    case 0x25CF: return 0x05;
    case 0x2605: return 0x0C;
    default: return 0;
    }
}

bool starts(const char* p, const char* text) { return std::strncmp(p, text, std::strlen(text)) == 0; }

// The nearest platform tag at or after `from`; `next` caches each tag's next occurrence so that
// every tag's search only moves forward.
const char* next_tag(const char* from, const char* next[3], int* which) {
    const char* best = nullptr;
    for (int i = 0; i < 3; ++i) {
        if (next[i] && next[i] < from) next[i] = std::strstr(from, tags[i]);
        if (next[i] && (!best || next[i] < best)) {
            best = next[i];
            *which = i;
        }
    }
    return best;
}

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "<prefix%d>" covering the whole tag: the number's low byte, and its value (saturated far
// beyond any range a tag checks).
bool tag_number(const char* tag, int length, const char* prefix, unsigned char* low, long long* value) {
    const auto prefix_length = static_cast<int>(std::strlen(prefix));
    if (length < prefix_length + 2 || std::memcmp(tag, prefix, static_cast<std::size_t>(prefix_length)) != 0)
        return false;
    const char* q = tag + prefix_length;
    const char* close = tag + length - 1;
    while (q < close && is_blank(*q)) ++q;
    bool negative = false;
    if (q < close && (*q == '+' || *q == '-')) negative = *q++ == '-';
    if (q == close) return false;
    unsigned byte = 0;
    long long magnitude = 0;
    for (; q < close; ++q) {
        if (*q < '0' || *q > '9') return false;
        const int digit = *q - '0';
        byte = (byte * 10 + static_cast<unsigned>(digit)) & 0xFF;
        if (magnitude < (1LL << 40)) magnitude = magnitude * 10 + digit;
    }
    *low = static_cast<unsigned char>(negative ? (0x100 - byte) & 0xFF : byte);
    *value = negative ? -magnitude : magnitude;
    return true;
}

bool is_word_choice(const char* tag, int length) {
    if (length >= 5 && std::memcmp(tag, "<MFN_", 5) == 0) return true;
    return length >= 5 && tag[1] == 'S' && tag[2] == 'P' && tag[3] >= '0' && tag[3] <= '9' && tag[4] == '_';
}

// A tag from '<' to its first '>'; its length in *length, false when it fails.
bool put_tag(Output* o, const char* p, const char* end, int* length) {
    const char* close = static_cast<const char*>(std::memchr(p, '>', static_cast<std::size_t>(end - p)));
    if (!close) return false;
    const int n = static_cast<int>(close - p) + 1;
    *length = n;
    auto is = [&](const char* tag) { return static_cast<int>(std::strlen(tag)) == n && std::memcmp(p, tag, n) == 0; };
    unsigned char low = 0;
    long long value = 0;
    if (n >= 5 && std::memcmp(p, "<WIDE", 5) == 0) return true;
    if (is("<color_clear>")) return put(o, 0x11);
    if (tag_number(p, n, "<color_", &low, &value)) return put(o, 0x10) && put(o, low);
    if (tag_number(p, n, "<SPACE_H_", &low, &value)) return value == 3 ? put(o, 0x13) : put(o, 0x0B) && put(o, low);
    if (tag_number(p, n, "<SPACE_Z_", &low, &value) && value >= 1 && value <= 99)
        return put(o, 0x0B) && put(o, static_cast<unsigned char>(2 * value));
    for (const Button& button : s_buttons)
        if (is(button.tag)) return button.text ? put_text(o, button.text) : put(o, button.glyph);
    if (is_word_choice(p, n)) {
        const int plural = p[1] == 'M' ? g_saved_game.layout.words[kHeroTemplateWord] & 1 : 1;
        return put_word_choice(o, p, n, plural) == 0;
    }
    return false;
}

// A name placeholder at a left lenticular bracket; its length in *length.
bool put_placeholder(Output* o, const char* p, int* length) {
    for (const Field& field : fields) {
        if (!starts(p, field.placeholder)) continue;
        *length = static_cast<int>(std::strlen(field.placeholder));
        return put(o, 0x0E) && put(o, field.macro);
    }
    if (!starts(p, kNumberPlaceholder)) return false;
    *length = static_cast<int>(std::strlen(kNumberPlaceholder));
    return put(o, 0x0F);
}

// In Japanese text ×, ○ and △ name pad buttons beside "ボタン", or after "はい" or "いいえ".
bool is_japanese_button(const char* text, const char* p, int length) {
    if (starts(p + length, "ボタン")) return true;
    const auto before = p - text;
    return (before >= 6 && std::memcmp(p - 6, "はい", 6) == 0) || (before >= 9 && std::memcmp(p - 9, "いいえ", 9) == 0);
}

unsigned char japanese_button(std::uint32_t c) {
    switch (c) {
    case 0x00D7: return 0xE0;
    case 0x25CB: return 0xE1;
    case 0x25B3: return 0xE3;
    default: return 0;
    }
}

}  // namespace

const char* remaster_text_one_platform(const char* s, char* out, std::size_t room) {
    const char* next[3];
    bool tagged = false;
    for (int i = 0; i < 3; ++i) {
        next[i] = std::strstr(s, tags[i]);
        tagged = tagged || next[i];
    }
    if (!tagged) return s;
    std::size_t n = 0;
    // Keeps n + 1 <= room, so the terminator always fits.
    auto copy = [&](const char* from, std::size_t count) {
        if (room - n < count + 1) return false;
        std::memcpy(out + n, from, count);
        n += count;
        return true;
    };
    if (room < 1) return nullptr;
    const char* p = s;
    while (*p) {
        int which = -1;
        const char* tag = next_tag(p, next, &which);
        if (tag != p) {
            const char* stop = tag ? tag : p + std::strlen(p);
            if (!copy(p, static_cast<std::size_t>(stop - p))) return nullptr;
            p = stop;
            continue;
        }
        // A variant runs to the next tag, or through its first line feed, or to the end.
        const char* body = p + std::strlen(tags[which]);
        int following_which = -1;
        const char* following = next_tag(body, next, &following_which);
        const char* limit = following ? following : body + std::strlen(body);
        const auto* feed = static_cast<const char*>(std::memchr(body, '\n', static_cast<std::size_t>(limit - body)));
        const char* section_end = feed ? feed + 1 : limit;
        if (which == kKeptTag && !copy(body, static_cast<std::size_t>(section_end - body))) return nullptr;
        p = section_end;
    }
    out[n] = 0;
    return out;
}

int remaster_text_convert(const char* s, unsigned char* out, int room) {
    if (!s || room < 0 || (room > 0 && !out)) return -1;
    char work[kWorkBytes];
    const char* text = remaster_text_one_platform(s, work, sizeof work);
    if (!text) return -1;
    const char* end = text + std::strlen(text);
    Output o{out, 0, room};
    std::uint32_t previous = 0;
    for (const char* p = text; p < end;) {
        int length = 0;
        const std::uint32_t c = decode(p, end, &length);
        if (c == 0x25BC) break;
        bool ok = true;
        if (c == 0x2606) {
            // The game's character delay in steps of 25 frames' worth.
            if (p + length >= end || p[length] < '1' || p[length] > '9') return -1;
            ok = put(&o, 0x0D) && put(&o, static_cast<unsigned char>(25 * (p[length] - '0')));
            ++length;
        } else if (c == '\n') {
            // The run is of decoded characters, so an overlong form of a line feed joins it too.
            const char* after = p + length;
            std::uint32_t following = 0x25BC;
            while (after < end) {
                int next_length = 0;
                following = decode(after, end, &next_length);
                if (following != '\n') break;
                after += next_length;
                following = 0x25BC;
            }
            length = static_cast<int>(after - p);
            if (is_page_mark(previous) || is_page_mark(following)) {
                p = after;
                continue;
            }
            ok = put(&o, 0x01);
        } else if (c == '<') {
            ok = put_tag(&o, p, end, &length);
        } else if (starts(p, kLeftBracket)) {
            ok = put_placeholder(&o, p, &length);
        } else if (c == '~' && p + 1 < end) {
            int mark_length = 0;
            ok = decode(p + 1, end, &mark_length) == 0x25CE ? put(&o, 0x13) : put_char(&o, c) == 0;
        } else if (const unsigned char code = symbol_code(c)) {
            ok = put(&o, code);
        } else if (remaster_text_language == 5 && japanese_button(c) && is_japanese_button(text, p, length)) {
            ok = put(&o, japanese_button(c));
        } else {
            ok = put_char(&o, c) == 0;
        }
        if (!ok) return -1;
        previous = c;
        p += length;
    }
    if (o.n > 0 && out[o.n - 1] == 0x06) return o.n;
    if (room - o.n < 1) return -1;
    out[o.n++] = 0;
    return o.n;
}
