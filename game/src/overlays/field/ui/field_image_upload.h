#pragma once
// TIM images with a palette uploaded to video memory at places the caller picks, from memory or
// read from the disc (`field_load_vram_resource`, declared in field_world.h).
#include <cstddef>
#include <cstdint>

#include "libgpu.h"

/// Uploads the image to (rect[0], rect[1]) and its palette to (rect[2], rect[3]) (as one row when
/// `mode` is non-zero), then leaves the image's width and height in rect[0] and rect[1]; returns the
/// resource's word at byte 500. Nothing is uploaded (and 0 returned) when a block's stored size
/// reaches past `size` bytes.
std::uint32_t field_upload_image_resource_sized(RECT* rect, const void* resource, std::size_t size, std::int32_t mode);
/// The same for an image in memory whose size the caller vouches for.
std::uint32_t field_upload_image_resource(RECT* rect, const void* resource, std::int32_t mode);
