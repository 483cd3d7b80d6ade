/*
 * Defines the field image's shared script globals, which all start at zero.
 */
#include "common/script_shared_globals.h"

std::int32_t g_active_script;
std::uint32_t g_pad_input;
std::uint32_t g_pad_input_inject;
std::int32_t g_script_repeat_count;
SavedGameLayout* g_saved_game_ctx;
