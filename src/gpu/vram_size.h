#pragma once
// The console's VRAM: 1024 by 512 sixteen-bit words. No picture, palette or transfer is larger.
constexpr int SOV_VRAM_WIDTH = 1024;
constexpr int SOV_VRAM_HEIGHT = 512;
