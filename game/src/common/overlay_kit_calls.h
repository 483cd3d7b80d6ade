#pragma once
// The shared kits' entry points as the program images' function tables name them; the records
// they take are in common/overlay_kits.h.
#include <cstddef>
#include <cstdint>

struct LINE_F2;
struct OT_TYPE;
struct TimUploadDestination;

/// Bytes of a game-encoded text before its terminator; a lead byte 0x19-0x1F takes the next byte
/// with it, even a 0.
std::int32_t encoded_text_byte_length(const std::uint8_t* text);
/// `src` and a terminator into `dst`; the caller guarantees the room.
void encoded_text_copy(std::uint8_t* dst, const std::uint8_t* src);
/// `src` behind the text in `dst` and a new terminator; the caller guarantees the room.
void encoded_text_append(std::uint8_t* dst, const std::uint8_t* src);
/// Four opaque lines round (x, y, width, height) in `color` (red in the low byte), linked at `entry`;
/// returns the place after them.
LINE_F2* emit_panel_outline(LINE_F2* line, OT_TYPE* entry, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::int32_t color);
/// Uploads the palette (always 256 x 1) and the pixel block of a TIM of `tim_bytes` bytes; a block
/// whose rectangle would read past those bytes is left out.
void upload_tim_to_vram(const TimUploadDestination* destinations, const std::uint8_t* tim, std::size_t tim_bytes);
