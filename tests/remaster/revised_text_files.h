#pragma once
// The edition's revised-text files for tests and fuzz targets: text containers per language and
// synthetic "A8" fonts made with the PSB test writer, at their paths under "/edition".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "remaster/psb_writer.h"
#include "remaster/remaster_text_markup.h"

namespace remaster_test {

/// One letter of a synthetic font: its UTF-8 key, page, box, vertical offset and advance.
struct FontLetter {
    std::string key;
    std::int64_t x = 0, y = 0, w = 0, h = 0, a = 0, advance = 0;
    std::int64_t id = 0;
};

/// One coverage page of a synthetic font: `width` x `height` bytes, rows top to bottom.
struct FontPage {
    std::int64_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

/// A font of `pages` holding `letters`.
inline std::vector<std::uint8_t> a8_font(const std::vector<FontPage>& pages, const std::vector<FontLetter>& letters) {
    using namespace psb_test;
    std::vector<Member> code;
    for (const FontLetter& l : letters)
        code.push_back({l.key, object({{"id", integer(l.id)},
                                       {"x", integer(l.x)},
                                       {"y", integer(l.y)},
                                       {"w", integer(l.w)},
                                       {"h", integer(l.h)},
                                       {"a", integer(l.a)},
                                       {"width", integer(l.advance)}})});
    std::vector<Value> source;
    for (const FontPage& page : pages)
        source.push_back(object({{"type", string("A8")},
                                 {"width", integer(page.width)},
                                 {"height", integer(page.height)},
                                 {"pixel", chunk(page.pixels)}}));
    return write(object({{"code", object(std::move(code))}, {"source", list(std::move(source))}})).bytes;
}

/// Members of a text set (key, UTF-8 string), and sets by name, in the order given.
using TextMembers = std::vector<std::pair<std::string, std::string>>;
using TextSets = std::vector<std::pair<std::string, TextMembers>>;

/// A text container holding `sets`.
inline std::vector<std::uint8_t> text_container(const TextSets& sets) {
    using namespace psb_test;
    std::vector<Member> root;
    for (const auto& [name, members] : sets) {
        std::vector<Member> strings;
        for (const auto& [key, text] : members) strings.push_back({key, string(text)});
        root.push_back({name, object(std::move(strings))});
    }
    return write(object(std::move(root))).bytes;
}

/// A text container with one set; the converter needs only that it opens.
inline std::vector<std::uint8_t> text_container() {
    using namespace psb_test;
    return write(object({{"field", object({{"0", string("text")}})}})).bytes;
}

inline std::string container_path(int language) {
    return std::string("/edition/text/") + remaster_text_languages[language] + ".psb.m";
}

inline std::string font_path(const char* font) { return std::string("/edition/system/font/font_") + font + ".psb.m"; }

}  // namespace remaster_test
