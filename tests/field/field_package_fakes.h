#pragma once
// Sprite packages for a test disc, a recorder of VRAM uploads and recording stand-ins for what the
// slot animations call of effects, contacts and sound.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace package_fakes {

struct Upload {
    int x, y, w, h;
};

struct World {
    std::map<std::int32_t, std::vector<std::uint8_t>> disc;
    std::vector<Upload> uploads;
    std::vector<std::string> log;
};

World& world(void);
void reset(void);
/// A package of `sections` sections (TIM pictures, then `sprite_data`); section 1's picture is
/// `picture_w` × `picture_h`.
std::vector<std::uint8_t> package(int sections, const std::vector<std::uint8_t>& sprite_data, int picture_w = 64,
                                  int picture_h = 256);

}  // namespace package_fakes
