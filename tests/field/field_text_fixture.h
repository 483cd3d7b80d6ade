#pragma once
// The text windows on a synthetic field font, with the upload queue, the sound calls and pad 1
// recorded or fed by the test.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "libgpu.h"
#include "main/controller/controller_types.h"
#include "overlays/field/text/field_text.h"

namespace text_test {

/// One queued upload with a copy of its pixels.
struct Upload {
    RECT rect;
    std::vector<std::uint16_t> words;
};

struct Recorder {
    std::vector<Upload> uploads;          ///< through the field's upload queue
    std::vector<Upload> direct_uploads;   ///< straight to VRAM
    std::vector<int> sounds;
    ControllerSample pad{};
    std::vector<std::uint8_t> window_textures;  ///< resource 177 as the disc gives it
    int waits = 0;
    std::vector<RECT> fills;                  ///< VRAM rectangles filled
    std::vector<std::pair<RECT, RECT>> copies;  ///< VRAM copies: from, to (x, y)
};
Recorder& recorder(void);

// Fixture glyphs: 'I' one column wide, 'M' a filled 8 x 12 block, '-' a single pixel at row 0,
// 'W' 10 wide; every other code 0x21-0x7F is 6 wide with a 5 x 12 box; 0x20 is blank and 4 wide.
constexpr int k_width_I = 3;
constexpr int k_width_M = 9;
constexpr int k_width_W = 10;
constexpr int k_width_other = 6;
constexpr int k_width_space = 4;

/// Resets the windows, the raster, the recorder and installs the fixture font.
void reset(void);
/// Sets the open configuration.
void configure(int x, int y, int width, int height, std::uint32_t flags = 0, const FieldPortrait* portrait = nullptr,
               FieldTextAnchorWord anchor = {0, 0});
/// Opens fixed window `slot` and runs its first frame (its clear), so that it types from then on.
FieldTextState* open_ready(int slot, const char* text, std::uint32_t options = 0);
/// The same for a message that may hold 0x00 bytes of its own.
FieldTextState* open_ready(int slot, const std::string& text, std::uint32_t options = 0);
/// Runs `frames` updates into a scratch packet area.
void frames(int count, std::int32_t draw_count = 0);
/// A message as stored bytes (the terminator added).
const std::uint8_t* message(const std::string& bytes);
/// Nibble of raster pixel (u, v).
int pixel(int u, int v);
/// The raster row `v` as one character per pixel (hex digit, '.' for 0) over u from `from` to `to`.
std::string row(int v, int from, int to);
/// The packet area the updates build into, and its ordering entries.
std::uint8_t* packets(void);
FieldOrderingTags* tags(void);

}  // namespace text_test
