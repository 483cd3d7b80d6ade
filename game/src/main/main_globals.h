#pragma once
// Globals of the resident image that the game-state machine reads or writes (storage and codecs
// are generated from the image's table).
#include <cstdint>

#include "overlays/field/records/saved_game_layout.h"

struct FieldRenderHalf;

/// The state that the last dispatch ran (0 after a field run or the load menu; 255 at start).
extern std::int32_t g_previous_game_state;
extern std::int32_t g_field_spawn_id;
extern std::int32_t g_field_sound_bank_id;
extern std::int32_t g_field_audio_timer;
extern std::int32_t g_field_force_two_primitives;
extern std::uint32_t g_save_compatibility_tag;
#if !SOV_JP
/// Set at start and read nowhere; the Japanese resident image has neither.
extern std::uint32_t g_startup_unused_a;
extern std::uint32_t g_startup_unused_b;
#endif
/// The frame count from which play time is counted.
extern std::uint32_t g_playtime_vsync_origin;
/// Song number per land.
extern std::uint8_t g_land_songs[64];
extern std::int32_t g_field_music_id;
extern std::int32_t g_field_object_id;
extern std::uint8_t* g_field_primitive_cursor;
extern FieldRenderHalf* g_field_current_render_half;
/// The live saved game.
extern SavedGame g_saved_game;
