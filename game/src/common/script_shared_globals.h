#pragma once
// Globals that the field and world-map images both hold at the same console addresses: these are
// the field image's; the world-map image decodes into its own copies, so streaming one image
// leaves the other's values as they were.
#include <cstdint>

struct SavedGameLayout;

extern std::int32_t g_active_script;
extern std::uint32_t g_pad_input;
extern std::uint32_t g_pad_input_inject;
extern std::int32_t g_script_repeat_count;
extern SavedGameLayout* g_saved_game_ctx;
