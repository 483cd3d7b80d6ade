#pragma once
// Fakes and fixtures of the name entry, home-land selection and game-over tests, on top of the
// title tests' recording fakes: the field's pad word, sounds and text, and small GNAME and WSEL
// images.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libgpu.h"
#include "support/unit_image.h"

namespace newgame_test {

/// What the field fakes saw and answer.
struct Field {
    /// The field's pad word (menu layout) of each frame, counted from 0 by its input updates.
    std::function<std::uint32_t(int frame)> pad;
    int frames = 0;
    /// Called by the world-select draw wrapper after each frame; true asks the host to quit.
    std::function<bool(void)> quit;
    /// The drawing area (clip rectangle) put before each frame's table is drawn, in order.
    std::vector<RECT> drawing_areas;
};
/// Where the drawing-area packets of a frame's words ("E3" top-left corners) reach outside `area`
/// ("" when none does).
std::string drawing_packets_outside(const std::string& frame, const RECT& area);
Field& field(void);

/// Sound ids the field played, in order.
std::vector<int> sounds(void);

/// The fixture GNAME image: 39 glyphs, 13 cursor records, panels of 43, 50 and 60 cells (cell k of
/// panel p is the letter 'A' + k % 26, panel 0's cell 1 a two-byte glyph), five kanji categories
/// "K0" to "K4" of which 0, 2 and 4 hold 3, 2 and 1 two-byte kanji 0x19 0x60 on, history names "Hn" with
/// endings "-e", random names "Rn"; history 5 and random 7 are longer than any name buffer.
TestUnitImage gname_image(void);
/// The fixture WSEL image: eight small pictures, sprite records, every cell free except cell 201.
TestUnitImage wsel_image(void);

/// An effect bank: section at 16 with count 2; its u32 at byte 8 is the effect table's length.
/// Effect 0 starts 12 bytes into the table with the bytes "EFX0".
std::vector<std::uint8_t> effect_bank(std::uint32_t table_length, std::size_t file_size);
/// A TIM with a 16 x 16 palette (colour i = i, so colour 0 stays 0) and a 4 x 2 image.
std::vector<std::uint8_t> test_tim(std::uint32_t flags);

}  // namespace newgame_test
