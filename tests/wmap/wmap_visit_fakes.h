#pragma once
// What the visit tests script and observe around the world map's frame loop: pad 1, the disc's
// error status, when an exit starts, and what each drawn frame held.
#include <cstdint>
#include <functional>
#include <vector>

#include "main/controller/controller_types.h"

namespace wmap_test {

struct DrawnFrame {
    std::uint32_t frame_count;
    std::uint32_t held, repeat;  ///< the map's button words as the frame's work saw them
    std::vector<std::uint8_t> entry_1_codes;
};

struct Visit {
    ControllerSample pad{};
    /// Runs at the map's per-frame work with the frame count (after its increment).
    std::function<void(std::uint32_t)> on_frame;
    int cd_error = 0;
    std::vector<DrawnFrame> drawn;
    std::uint32_t held = 0, repeat = 0;
};
Visit& visit();
/// Keeps what the frame being drawn holds (called by the draw step's fake).
void record_drawn_frame(void);

}  // namespace wmap_test
