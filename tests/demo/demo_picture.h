#pragma once
// The pictures and labels a replay kept ("<name>.bin": two u16 sizes, then 15-bit pixels row by
// row; "<name>.labels": "key value" pairs), as the play-through's checks read them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace demo_play {

struct KeptPicture {
    int w = 0, h = 0;
    std::vector<std::uint16_t> words;
    std::uint16_t at(int x, int y) const { return static_cast<std::uint16_t>(words[static_cast<std::size_t>(y) * w + x] & 0x7FFF); }
};

/// The picture at `path`; empty (0 x 0) when it can't be read whole.
KeptPicture read_kept_picture(const std::filesystem::path& path);
/// The labels at `path` by key.
std::map<std::string, int> read_kept_labels(const std::filesystem::path& path);

}  // namespace demo_play
