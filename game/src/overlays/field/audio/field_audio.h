#pragma once
// The field's songs, sound effects, effect sets, weapon effect tables and streamed song.
#include <cstdint>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_stream.h"
#include "overlays/field/field_world.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/screens/screen_field_calls.h"

/// The copied effect tables of the scene's effect set.
struct FieldSfxTableBuffer {
    std::int32_t active_table_offset;  ///< from the buffer start; 0 none
    std::int32_t reserved_0;
    std::int32_t reserved_1;
    std::uint8_t table_data[8180];
};
static_assert(sizeof(FieldSfxTableBuffer) == 8192, "the console's effect-table buffer");

/// The head of a song resource: the sequence is [song_offset, bank_offset), the bank the rest.
struct FieldMusicStreamHeader {
    std::int32_t section_count;
    std::int32_t song_offset;
    std::int32_t bank_offset;
};

constexpr std::int32_t field_song_bytes = 16384;
constexpr std::int32_t field_weapon_table_bytes = 6656;

/// Handles of the field song (0) and the second song (1).
extern std::int32_t g_field_song_handles[2];
extern FieldSfxTableBuffer g_field_sfx_tables;
extern std::uint8_t g_field_sound_tables[2][field_weapon_table_bytes];
/// Per effect set: non-zero when its banks go to the upper bank slots.
extern std::uint8_t g_field_sfx_set_uses_slots[44];
extern std::uint8_t g_field_second_song[field_song_bytes];
extern std::int32_t g_field_song_volume;

// Songs.
void field_play_second_song(void);
void field_stop_field_song(void);
void field_stop_second_song(void);

// Sound effects.
void field_play_sound_half_pan(std::int32_t sound_id, std::int32_t pan);
/// Plays effect data in voice group `group` (voices 3g to 3g + 2): the first free voice, else none.
void field_play_in_voice_group(const void* data, std::int32_t pan, std::int32_t group);
void field_release_sfx_group(std::int32_t channel_group);

// Streamed song.
void field_reset_music_stream(void);
