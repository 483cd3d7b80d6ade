// Encyclopedia pages in the revised text: the edition's page text, with or without its
// cross-reference section, broken into the page's 12 rows in the game font's widths. A page that
// doesn't fit keeps the disc's own lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cd/cd_disc.h"
#include "remaster/remaster.h"
#include "remaster/remaster_page_text.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_markup.h"

namespace {

constexpr int kLineBytes = 256;
constexpr int kTextBytes = 4096;
constexpr int kParagraphBytes = 2048;  // longer paragraphs fail the attempt
constexpr const char kMark[] = "\xE2\x96\xBC";  // ▼, the paragraph mark
constexpr const char kIdeographicSpace[] = "\xE3\x80\x80";
constexpr const char* kSeeAlso[] = {"See:", "Siehe:", "Voir_:", "Voir :", "Ver:"};

int s_page_resource = -1, s_page_language = -1, s_page_hd = -1;
int s_page_ok = 0;
char s_page_lines[kPageRows][kLineBytes];
char s_short[kTextBytes];

bool edition_font(int language) {
    return language >= SOV_REMASTER_TEXT_JAPANESE && language <= SOV_REMASTER_TEXT_CHINESE_TRADITIONAL;
}
bool starts(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// The code point at s and its length in bytes (a stray byte stands for itself).
std::uint32_t utf8_at(const char* s, int* length) {
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    if (u[0] >= 0xF0 && u[1] && u[2] && u[3]) {
        *length = 4;
        return (u[0] & 7u) << 18 | (u[1] & 0x3Fu) << 12 | (u[2] & 0x3Fu) << 6 | (u[3] & 0x3Fu);
    }
    if (u[0] >= 0xE0 && u[1] && u[2]) {
        *length = 3;
        return (u[0] & 0xFu) << 12 | (u[1] & 0x3Fu) << 6 | (u[2] & 0x3Fu);
    }
    if (u[0] >= 0xC0 && u[1]) {
        *length = 2;
        return (u[0] & 0x1Fu) << 6 | (u[1] & 0x3Fu);
    }
    *length = 1;
    return u[0];
}

// The edition text of disc page `page`, filtered to its "[ps4]" variant; nullptr when there is none.
const char* page_text(int page) {
    static char s_one[kTextBytes];
    const int remaster = sov_remaster_page_number(page);
    if (remaster <= 0) return nullptr;
    std::size_t jt = 0, member = 0;
    char name[32];
    std::snprintf(name, sizeof name, "jt%04d.mes", remaster);
    if (sov_psb_member(&remaster_text_psb, remaster_text_psb.root, "jt", &jt) != 0 ||
        sov_psb_member(&remaster_text_psb, jt, name, &member) != 0)
        return nullptr;
    const char* text = sov_psb_string(&remaster_text_psb, member);
    return text != nullptr ? remaster_text_one_platform(text, s_one, sizeof s_one) : nullptr;
}

// The text without a closing cross-reference section, in s_short; the text itself when it has none.
const char* short_text(const char* text) {
    std::size_t end = std::strlen(text);
    for (;;) {
        if (end > 0 && text[end - 1] == '\n') {
            --end;
        } else if (end >= 3 && std::memcmp(text + end - 3, kMark, 3) == 0) {
            end -= 3;
        } else {
            break;
        }
    }
    // A text without a paragraph mark left is one section: no cross-reference is told apart.
    std::size_t mark = end;
    while (mark >= 3 && std::memcmp(text + mark - 3, kMark, 3) != 0) --mark;
    if (mark < 3) return text;
    std::size_t section = mark;
    while (section < end && text[section] == '\n') ++section;
    for (const char* word : kSeeAlso) {
        if (starts(text + section, word) && section < kTextBytes) {
            std::memcpy(s_short, text, section);
            s_short[section] = '\0';
            return s_short;
        }
    }
    return text;
}

// One laying-out of a text into the rows; false when it doesn't fit.
class Layout {
public:
    Layout(const PageRow* rows, int language, bool blank_rows) : rows_(rows), language_(language), blank_(blank_rows) {
        for (int r = 0; r < kPageRows; ++r)
            if (rows[r].width > widest_) widest_ = rows[r].width;
    }

    bool run(const char* text) {
        std::memset(s_page_lines, 0, sizeof s_page_lines);
        const char* p = text;
        while (*p != '\0') {
            char paragraph[kParagraphBytes];
            bool at_line_feed = false;
            const char* next = cut(p, paragraph, &at_line_feed);
            if (next == nullptr || !lay(paragraph, at_line_feed)) return false;
            p = next;
        }
        return used_ >= 1;
    }

private:
    // Copies the paragraph at p; the text after its end mark, or nullptr when it is too long.
    const char* cut(const char* p, char* out, bool* at_line_feed) const {
        const char* line = p;
        const char* q = p;
        for (; *q != '\0'; ++q) {
            if (starts(q, kMark)) break;
            if (*q == '\n' && edition_font(language_) && ends_paragraph(p, line, q)) {
                *at_line_feed = true;
                break;
            }
            if (*q == '\n') line = q + 1;
        }
        const std::size_t length = static_cast<std::size_t>(q - p);
        if (length >= kParagraphBytes) return nullptr;
        std::memcpy(out, p, length);
        out[length] = '\0';
        if (*q == '\0') return q;
        return *at_line_feed ? q + 1 : q + 3;
    }
    // Whether the line feed at q, ending the line from `line`, ends the paragraph from p.
    static bool ends_paragraph(const char* p, const char* line, const char* q) {
        if (q == p || q[1] == '\n' || q[1] == '<' || starts(q + 1, kIdeographicSpace)) return true;
        for (const char* c = line; c < q; ++c)
            if (starts(c, kIdeographicSpace)) return true;
        return false;
    }

    // The next row at or after `from` that takes text; kPageRows when none.
    int row_from(int from) const {
        while (from < kPageRows && rows_[from].width == 0) ++from;
        return from;
    }

    bool finish(int r, const char* text) {
        const int indent = rows_[r].indent < kLineBytes - 1 ? rows_[r].indent : kLineBytes - 1;
        std::memset(s_page_lines[r], 0x20, static_cast<std::size_t>(indent));
        auto* out = reinterpret_cast<unsigned char*>(s_page_lines[r] + indent);
        return remaster_text_convert(text, out, kLineBytes - indent) >= 0;
    }

    // The end of the word at p: tags and name placeholders whole, and line-break points of the
    // languages with an edition font.
    const char* word_end(const char* p) const {
        std::uint32_t previous = 0;
        while (*p != '\0' && *p != ' ') {
            if (*p == '<' || starts(p, "\xE3\x80\x90")) {
                const char* close = *p == '<' ? std::strchr(p, '>') : std::strstr(p, "\xE3\x80\x91");
                p = close != nullptr ? close + (*p == '<' ? 1 : 3) : p + std::strlen(p);
                previous = 0;
                continue;
            }
            int length = 0;
            const std::uint32_t c = utf8_at(p, &length);
            if (previous != 0 && edition_font(language_) && (remaster_text_char_breaks(previous) & 2) &&
                (remaster_text_char_breaks(c) & 1))
                break;
            previous = c;
            p += length;
        }
        return p;
    }

    bool lay(char* paragraph, bool at_line_feed) {
        char* p = paragraph;
        while (*p == '\n') ++p;
        if (*p == '\0') {
            if (blank_ && used_ >= 1 && used_ <= 11 && (at_line_feed || !edition_font(language_))) ++used_;
            return true;
        }
        // Line feeds inside a paragraph are spaces, or nothing in the scripts without spaces.
        const bool drop = language_ == SOV_REMASTER_TEXT_JAPANESE ||
                          language_ == SOV_REMASTER_TEXT_CHINESE_SIMPLIFIED ||
                          language_ == SOV_REMASTER_TEXT_CHINESE_TRADITIONAL;
        char* w = p;
        for (const char* r = p; *r != '\0'; ++r) {
            if (*r != '\n') *w++ = *r;
            else if (!drop) *w++ = ' ';
        }
        *w = '\0';

        static char row[kParagraphBytes], candidate[kParagraphBytes + 1];
        row[0] = '\0';
        int filled = 0;
        bool any_word = false;
        const char* q = p;
        for (;;) {
            const char* start = q;
            while (*q == ' ') ++q;
            if (*q == '\0') {
                if (!any_word) return false;
                break;
            }
            any_word = true;
            const bool spaced = q != start;
            const char* end = word_end(q);
            const int r = row_from(used_ + filled);
            if (r >= kPageRows) return false;
            const bool empty = row[0] == '\0';
            std::snprintf(candidate, sizeof candidate, "%s%s%.*s", row, !empty && spaced ? " " : "",
                          static_cast<int>(end - q), q);
            unsigned char converted[kLineBytes];
            if (remaster_text_convert(candidate, converted, kLineBytes) < 0) return false;
            const int width = text_width(reinterpret_cast<const char*>(converted));
            if (width > rows_[r].width && !empty) {
                if (!finish(r, row)) return false;
                row[0] = '\0';
                filled = r + 1 - used_;
                q = start;  // the word again, on the next row
                continue;
            }
            if (width > rows_[r].width && rows_[r].width < widest_) {
                filled = r + 1 - used_;
                q = start;
                continue;
            }
            std::strcpy(row, candidate);
            q = end;
        }
        if (row[0] != '\0') {
            const int r = row_from(used_ + filled);
            if (r >= kPageRows || !finish(r, row)) return false;
            filled = r + 1 - used_;
        }
        if (filled == 0) return false;
        used_ += filled;
        return true;
    }

    const PageRow* rows_;
    int language_;
    bool blank_;
    int widest_ = 0;
    int used_ = 0;
};

void log_kept(int page, const char* reason) {
    const char* log = std::getenv("SOV_REMASTER_TEXT_LOG");
    if (log == nullptr || log[0] == '\0' || std::strcmp(log, "0") == 0) return;
    std::fprintf(stderr, "[sov-native] Encyclopedia page %d keeps the PS1's: %s\n", page, reason);
}

// The disc page number from the resource's file name ("/JT%4d"), -1 when it has none.
int disc_page(int resource) {
    const char* name = sov_native_cd_resource_name(resource);
    const char* slash = name != nullptr ? std::strrchr(name, '/') : nullptr;
    int page = -1;
    if (slash == nullptr || std::sscanf(slash, "/JT%4d", &page) != 1) return -1;
    return page;
}

void lay_out_page(int resource, const char* const* ps1, int language) {
    const int page = disc_page(resource);
    const char* text = page >= 0 ? page_text(page) : nullptr;
    PageRow loose[kPageRows], tight[kPageRows];
    const int widest = page_rows(resource, ps1, 0, loose);
    page_rows(resource, ps1, 1, tight);
    if (text == nullptr) return log_kept(page, "no Remaster page for it");
    if (widest <= 0) return log_kept(page, "its PS1 lines have no width");
    const char* shorter = short_text(text);
    const struct {
        const char* text;
        const PageRow* rows;
        bool blank_rows;
    } attempts[4] = {{text, loose, true}, {text, loose, false}, {shorter, loose, false}, {shorter, tight, false}};
    for (const auto& a : attempts) {
        if (Layout(a.rows, language, a.blank_rows).run(a.text)) {
            s_page_ok = 1;
            return;
        }
    }
    log_kept(page, "it doesn't fit in 12 lines");
}

}  // namespace

int sov_native_text_encyclopedia(int resource, const char* const* ps1, const char** lines) {
    const int language = sov_native_remaster_text_in_use();
    if (language == 0 || !remaster_text_open(language)) return 0;
    const int hd = sov_native_remaster_uses(SOV_REMASTER_SWITCH_ENCYCLOPEDIA);
    if (resource != s_page_resource || language != s_page_language || hd != s_page_hd) {
        s_page_resource = resource, s_page_language = language, s_page_hd = hd;
        s_page_ok = 0;
        lay_out_page(resource, ps1, language);
    }
    if (!s_page_ok || lines == nullptr) return 0;
    for (int r = 0; r < kPageRows; ++r) lines[r] = s_page_lines[r];
    return 1;
}

void sov_remaster_page_text_reset(void) {
    s_page_resource = s_page_language = s_page_hd = -1;
    s_page_ok = 0;
}
