#pragma once
// Small kits that the secondary screens (shop, crafting, encyclopedia, golem workshop, card and
// title screens) share: game-encoded text copies, the full-screen fade, the panel outline and the
// TIM upload. Each screen keeps its own fade pair in its program image and passes it in.
#include <cstddef>
#include <cstdint>

#include "common/overlay_kit_calls.h"
#include "common/screen_fade_kit.h"
#include "common/tim_upload_kit.h"

struct LINE_F2;
struct OT_TYPE;

/// Copies `src` (bytes up to `src_end`) into `dst` of `room` bytes, always terminated; stops before
/// a two-byte code that would not fit or whose second byte lies past `src_end`. Bytes written
/// without the terminator; nothing is written when `room` is 0.
std::size_t encoded_text_copy_bounded(std::uint8_t* dst, std::size_t room, const std::uint8_t* src,
                                      const std::uint8_t* src_end);
/// Appends `src` (up to `src_end`) to the text in `dst` of `room` bytes with the same rules.
std::size_t encoded_text_append_bounded(std::uint8_t* dst, std::size_t room, const std::uint8_t* src,
                                        const std::uint8_t* src_end);

struct TimDimensions {
    std::uint16_t width;  ///< in 16-bit VRAM units
    std::uint16_t height;
};
/// One block of a TIM: its byte length with the 12-byte head, the stored place (unused), its size.
struct TimBlock {
    std::uint32_t bnum;
    std::uint16_t dx, dy;
    TimDimensions dimensions;
};
static_assert(sizeof(TimBlock) == 12, "TimBlock is the console's record");
/// The head of a TIM picture; `clut_data` is only there when bit 3 of `flags` is set.
struct TimPrefix {
    std::uint32_t magic;
    std::uint32_t flags;
    TimBlock clut_block;
    std::uint16_t clut_data[1];
};
