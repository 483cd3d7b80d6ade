#pragma once
// The demo disc's title screens in the TITLE image: the title menu's picture with its words, and
// the hero and weapon selection's layout, pictures and texture slots.
#include <cstdint>
#include <vector>

namespace demo_disc {

/// Writes them into `title_image` (the TITLE image's bytes).
void put_demo_title_screens(std::vector<std::uint8_t>& title_image);

}  // namespace demo_disc
