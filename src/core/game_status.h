/*
 * Zero keeps the game loop stepping; any other value ends it as the final status.
 */
#pragma once
#include <cstdint>

/// The game program's run status.
enum SovNativeGameStatus : int32_t {
    SOV_NATIVE_GAME_RUNNING = 0,
    SOV_NATIVE_GAME_QUIT = 1,
    SOV_NATIVE_GAME_ERROR = -1,
    SOV_NATIVE_GAME_UNSUPPORTED_STATE = -2,
    SOV_NATIVE_GAME_GRAPHICS_UNAVAILABLE = -3,
};
