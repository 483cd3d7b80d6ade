#pragma once
// The map mini-game: held L1 on an idle map whose view shows nine lands turns the map into a game
// of hitting lands as they pop up (their globals' storage is generated from the image's table).
#include <cstdint>

#include "libgpu.h"

enum WmapGamePhase : std::int32_t {
    WMAP_GAME_PROMPT = 0,
    WMAP_GAME_COUNTDOWN = 1,
    WMAP_GAME_ROUND = 2,
};

constexpr std::int32_t wmap_game_idle_delay = 60;

extern std::int32_t g_wmap_game_phase;
extern std::int32_t g_wmap_game_round;
extern std::int32_t g_wmap_game_hits;
extern std::int32_t g_wmap_game_score;
extern std::int32_t g_wmap_game_displayed_score;
extern std::int32_t g_wmap_game_timer;
extern std::int32_t g_wmap_game_spawn_timer;
extern std::int32_t g_wmap_game_origin_x;
extern std::int32_t g_wmap_game_origin_y;
/// 9 bytes a round, one per window cell row by row; round r's pattern starts at byte 9r.
extern std::uint8_t g_wmap_game_spawn_patterns[64];
extern SPRT g_wmap_game_continue_prompt;
extern SPRT g_wmap_game_exit_prompt;
extern SPRT g_wmap_game_countdown_sprite;
extern SPRT g_wmap_game_score_label;
extern SPRT g_wmap_game_score_digit;
extern SPRT g_wmap_game_round_label;
extern SPRT g_wmap_game_round_digit;

void wmap_update_map_game(void);
void wmap_update_map_game_prompt(void);
void wmap_update_map_game_countdown(void);
void wmap_update_map_game_round(void);
void wmap_update_map_game_spawns(void);
/// Raises lands of the window after the spawn timer runs out.
void wmap_spawn_map_game_lands(std::int32_t delay_min, std::int32_t delay_range, std::int32_t up_min,
                               std::int32_t up_range);
