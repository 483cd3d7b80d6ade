#pragma once
// Globals of the field session that its entry, frame body and scene change read or write. Most
// are globals of the field image (storage and codecs generated from its table); the rest belong to
// the native field alone.
#include <cstdint>

#include "common/screen_fade_kit.h"

struct FieldRenderHalf;


/// The part of the room that a battle group's camera keeps in view, in whole units.
struct FieldGroupBounds {
    std::uint16_t left;
    std::uint16_t width;
};
static_assert(sizeof(FieldGroupBounds) == 4, "FieldGroupBounds is the console's record");

/// One step in a direction octant, 24.8.
struct FieldDirectionOffset {
    std::int16_t dx;
    std::int16_t dz;
};
static_assert(sizeof(FieldDirectionOffset) == 4, "FieldDirectionOffset is the console's record");

constexpr int field_group_bounds_capacity = 16;

// Frame-state words the frame body tests (zero: off).
extern std::int32_t g_field_active_group;
extern std::int32_t g_field_hide_actor_panels;
extern std::int32_t g_field_timed_panel_active;
extern std::int32_t g_field_gover_load_countdown;
extern std::int32_t g_field_text_session_active;
extern std::int32_t g_field_ring_menu_state;

// Zeroed when the field is entered.
extern std::int32_t g_field_dialog_screen_mode;
extern std::int32_t g_field_return_to_title_prompt_state;
extern std::int32_t g_field_return_to_title_prompt_delay;
extern std::int32_t g_field_actions_limited;
extern std::int32_t g_field_niki_state;
extern std::int32_t g_field_gosub_state;
extern std::int32_t g_field_interaction_active;
extern std::int32_t g_field_party_routes_stale;
extern std::int32_t g_field_actor_text_count;
extern std::int32_t g_field_card_clock_valid;

// The field's fixed buffers and the render buffers the host handed to the entry.
extern std::uint8_t* g_field_cd_buffer;
extern std::uint8_t* g_field_actor_heap;
extern FieldRenderHalf* g_field_render_context;

// Per-frame words.
extern std::int32_t g_field_pickup_sound_played;
/// Low byte: the action context kept across frames; bits 8-31 are cleared each frame.
extern std::int32_t g_field_action_context;
/// Set while a movie plays inside the scene; the draw step then services the movie's video.
extern std::uint8_t g_field_movie_video_active;

// The scene request (the pending words).
/// Bit 15: the scene's mode bit (a battle or duel scene); bits 0-14: the scene id.
extern std::int32_t g_field_pending_scene_id;
extern std::int32_t g_field_pending_object_id;
extern std::int32_t g_field_pending_spawn_id;
/// -1 keeps the running song, -2 is the fixed song.
extern std::int32_t g_field_pending_music_id;
extern std::int32_t g_field_pending_sound_bank_id;
extern std::int32_t g_field_pending_secondary_music_id;

// The current scene.
extern std::int32_t g_field_scene_mode_bit;  ///< 0 or 0x8000
/// Keeps the world map's song running into the first scene.
extern std::int32_t g_field_preserve_entry_music;
extern std::int32_t g_field_song_volume;
extern std::int32_t g_field_previous_song_volume;
extern std::int32_t g_field_party_palette_index;
extern std::uint16_t g_field_party_palettes[6];
extern FieldGroupBounds g_field_group_bounds[field_group_bounds_capacity];
extern std::int32_t g_field_group_bounds_count;
extern std::int32_t g_field_loaded_actor_count;
extern std::int32_t g_field_last_actor_multi_image;
extern std::int32_t g_field_dialog_item_count;
extern std::int32_t g_field_scene_contact_latched;

// The sections kept from the scene file.
extern std::uint8_t g_field_scene_data_buffer[SOV_JP ? 18472 : 30760];
extern std::uint8_t* g_field_scene_strings;
extern std::uint16_t* g_field_event_scripts;
extern std::uint16_t* g_field_actor_scripts;
extern std::uint32_t* g_field_scene_record_table;
extern std::uint8_t* g_field_scene_portraits;
extern std::int32_t g_field_scene_portrait_count;
extern std::int32_t g_field_scene_data_size;

// The loading indicator: two 32 x 32 frames of 16-bit pixels and the frame shown next.
extern std::uint16_t g_field_transition_tiles[2 * 1024];
extern std::int32_t g_field_transition_tile_bank;

// Tables of the field image and the screen fade's target.
extern ScreenFade g_field_fade_target;
extern FieldDirectionOffset g_field_direction_offsets[8];
/// Per direction octant: bit 7 mirrors, the rest is the standing view.
extern std::uint32_t g_field_direction_animation_modes[8];
extern std::uint8_t g_field_chest_geometry[60];
/// The map pixel lookup: one table of 32 console colours, by a pixel's brightest channel.
extern std::uint16_t g_field_pixel_lookup_tables[32];

// The camera's followed point and its target (24.8).
extern std::int32_t g_field_camera_follow_x;
extern std::int32_t g_field_camera_follow_z;
extern std::int32_t g_field_camera_target_x;
extern std::int32_t g_field_camera_target_z;
