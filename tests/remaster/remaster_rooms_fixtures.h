#pragma once
// Fixtures for HD room backgrounds: disc and HD maps written into the field's map area, map packs,
// page picture sets and the map-name list, over the recording HD renderer and in-memory files.
#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "remaster/remaster_rooms.h"
#include "remaster/remaster_ui_fixtures.h"

namespace rooms_test {

using ui_test::Bytes;
constexpr std::uint32_t kBase = sov_rooms::kMapAddress;

inline void put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

/// A map: `head` ("SKmapDat" for HD maps), the object list at 0x40 and one 0x40-byte object per
/// size word after it, padded to `size` bytes.
inline Bytes map_bytes(const std::vector<std::uint32_t>& words, const char* head = "SKmapDat", std::size_t size = 0) {
    const std::size_t objects = 0x40 + 4 * (words.size() + 1);
    Bytes b(std::max(size, objects + 0x40 * words.size()), 0);
    std::memcpy(b.data(), head, std::strlen(head));
    put32(b, 0x20, kBase + 0x40);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t object = objects + 0x40 * i;
        put32(b, 0x40 + 4 * i, kBase + std::uint32_t(object));
        put32(b, object + 0x30, words[i]);
    }
    return b;
}

inline std::uint32_t size_word(int width, int depth) {
    return std::uint32_t(std::uint16_t(width)) | std::uint32_t(std::uint16_t(depth)) << 16;
}

/// A page of 1024 x 1024 pixels, every pixel `pixel` (bytes 0 to 3 in order).
inline Bytes page(std::uint32_t pixel) {
    Bytes b(sov_rooms::kPageBytes);
    for (std::size_t i = 0; i < b.size(); i += 4) std::memcpy(b.data() + i, &pixel, 4);
    return b;
}

struct Pack {
    Bytes mpd;
    std::vector<std::string> labels;
    std::vector<psb_test::Value> offsets;  // one per room: an integer array or a list
};

inline Bytes pack_file(const Pack& pack) {
    using namespace psb_test;
    std::vector<Value> tex;
    for (const std::string& label : pack.labels) tex.push_back(object({{"label", string(label)}}));
    return write(object({{"mpd", chunk(pack.mpd)}, {"tex", list(tex)}, {"offset", list(pack.offsets)}})).bytes;
}

/// A picture set of pages by label.
inline Bytes images_file(const std::vector<std::pair<std::string, Bytes>>& pages, const std::string& type = "RGBA8") {
    using namespace psb_test;
    std::vector<Value> items;
    for (const auto& [label, pixels] : pages) {
        items.push_back(object({{"label", string(label)},
                                {"texture", list({object({{"image", object({{"pixel", chunk(pixels)},
                                                                            {"type", string(type)}})}})})}}));
    }
    return write(object({{"imageList", list(items)}})).bytes;
}

struct LangName {
    std::string map;
    int mask;
    std::string name;
};

inline Bytes name_list(const std::vector<LangName>& names) {
    using namespace psb_test;
    std::vector<Member> members;
    for (const LangName& n : names)
        members.push_back({n.map, object({{"mask", integer(n.mask)}, {"name", string(n.name)}})});
    return write(object({{"LangMap", object(members)}})).bytes;
}

}  // namespace rooms_test
