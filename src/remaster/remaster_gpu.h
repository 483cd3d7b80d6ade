#pragma once
// Picture matcher hooks of the remastered edition, called by the graphics back end.
#include <cstdint>

/// A picture was uploaded to VRAM at (x, y).
void sov_gpu_image_loaded(int x, int y, int w, int h, const std::uint16_t* pixels);
/// A VRAM rectangle was copied to (dst_x, dst_y).
void sov_gpu_image_moved(int src_x, int src_y, int w, int h, int dst_x, int dst_y);
/// Offered every textured four-point polygon and textured rectangle; a positive result is the
/// number of queue entries it drew in another way.
int sov_gpu_prim_filter(const std::uint32_t* words, int count, std::uint32_t texpage);
