/*
 * Declares the shared state through which the world map's parts work together, along with the
 * enums and array sizes it needs. The frame loop filters the pad through the locks and masks here,
 * lets the exit counter replace the map's work with the exit's drawing, and hands the ring's slide
 * to the carousel mode. The values outlive a frame, so one written after the input was read
 * affects the buttons only from the next frame. Apart from one inline accessor there is no code
 * here, and the array bounds must agree with the storage defined elsewhere.
 */
#pragma once
// Globals of the world-map image that the layout, land images, state reset and sequence runtime
// read and write (their storage is generated from the image's table).
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_map_records.h"
#include "overlays/wmap/wmap_records.h"

// Named only so that pointers to them can be declared; code that looks inside needs the full
// definitions.
struct SavedGameLayout;
struct ZemoHeader;

// The drawing code ends SLIDE_IN by itself, setting VISIBLE once the ring is in place. SLIDE_OUT
// has no such step: it remains set after the ring is out of sight, and nothing is drawn then, just
// as with HIDDEN.
enum WmapCarouselMode : std::int32_t {
    WMAP_CAROUSEL_VISIBLE = 0,
    WMAP_CAROUSEL_SLIDE_OUT = 1,
    WMAP_CAROUSEL_SLIDE_IN = 2,
    WMAP_CAROUSEL_HIDDEN = 3,
};

// The order of the values matters: the frame loop reads the pad for phases up to ARTIFACTS and
// blanks the buttons for SHOW_ARTIFACTS and SHOW_MAP.
enum WmapSelectionPhase : std::int32_t {
    WMAP_SELECTION_MAP = 0,
    WMAP_SELECTION_OPENING = 1,
    WMAP_SELECTION_ARTIFACTS = 2,
    WMAP_SELECTION_SHOW_ARTIFACTS = 3,
    WMAP_SELECTION_SHOW_MAP = 4,
};

// Three bytes without padding, unlike the packed 32-bit colours used for the tint and the exit
// panels.
struct WmapColor3 {
    std::uint8_t r, g, b;
};

constexpr int wmap_sequence_slots = 14;
constexpr int wmap_callback_slots = 8;
constexpr int wmap_actor_count = 256;
constexpr int wmap_land_image_slots = 16;
/// The slot that holds land 31's picture for the whole visit.
constexpr int wmap_resident_image_slot = 16;
constexpr int wmap_land_image_ids = 37;
constexpr std::size_t wmap_land_image_pack_bytes = 285696;
// 262144 bytes. The exit reads a whole 320 by 240 picture of 16-bit pixels into this buffer, so it
// may not shrink below 153600.
constexpr std::size_t wmap_load_buffer_bytes = 256 * 1024;
constexpr int wmap_spirit_sprite_entries = 57;

/// The world map's copy of the saved-game pointer (the field image holds its own).
extern SavedGameLayout* g_wmap_saved_game_ctx __asm__("sov_unit_wmap_g_saved_game_ctx");

// Land layout and placement.
extern WmapLayout g_wmap_layout_buffer;
extern WmapLayout* g_wmap_layout;
extern std::uint16_t* g_wmap_land_scenes;
extern std::uint8_t* g_wmap_land_music_ids;
// Shares its bound with the spirit proposals, the count tiers and the land display, so a change to
// wmap_land_records resizes all four together.
extern WmapLandAttributes g_wmap_land_attributes[wmap_land_records];
extern std::uint8_t g_wmap_land_lookup[wmap_cell_count];
extern std::int32_t g_wmap_proposed_spirits[wmap_land_records][wmap_spirit_count];
extern std::int32_t g_wmap_land_count_tiers[wmap_land_records];
extern std::int32_t g_wmap_spirit_sprites[wmap_spirit_sprite_entries];
extern std::int32_t g_wmap_event_cursor;

// Land images and resources.
extern WmapCacheEntry g_wmap_land_image_cache[wmap_land_image_slots + 1];
// One more than the 16 ordinary slots: index 16 belongs to the picture that stays for the whole
// visit.
extern WmapTextureInfo g_wmap_land_image_uploads[wmap_land_image_slots + 1];
extern std::int32_t g_wmap_land_image_indices[wmap_land_image_ids];
extern std::uint8_t g_wmap_land_image_pack[wmap_land_image_pack_bytes];
// Cleared at the end of every finished frame, so a miss is remembered for no longer than the frame
// that noted it.
extern std::int32_t g_wmap_land_image_cache_missed;
// Scratch space with no lasting owner: the exit overwrites its start with the saved picture, so
// data loaded here must have been used by then.
extern std::uint8_t g_wmap_load_buffer[wmap_load_buffer_bytes];
extern ZemoHeader* g_wmap_sfx_buffers[63];
extern RECT g_wmap_framebuffer_rect;
extern WmapLandDisplay g_wmap_land_display[wmap_land_records];
// Switched off after a slow frame and back on at every 32nd one. The ring then still draws its
// artifacts, only without their shadows.
extern std::int32_t g_wmap_artifact_shadows_enabled;

// The grid view.
extern WmapCell g_wmap_cells[wmap_grid_size][wmap_grid_size];
extern WmapEffectCell g_wmap_cell_effects[wmap_grid_size][wmap_grid_size];
extern std::int32_t g_wmap_land_5_appearance_override;
extern std::int32_t g_wmap_land_1_appearance_override;
// -1 means that no artifact is selected; 0 is a valid artifact number, so it must not be used as
// the empty value.
extern std::int32_t g_wmap_selected_artifact;
extern std::int32_t g_wmap_travel_day;

// Sequence runtime.
extern WmapSequenceCallback g_wmap_sequences[16];
extern std::int32_t g_wmap_sequence_active[16];
extern WmapSequenceCallback g_wmap_callbacks[wmap_callback_slots];
extern std::int32_t g_wmap_callback_active[wmap_callback_slots];
// While this is not zero the pad's buttons are blanked, so a count that does not return to zero
// leaves the player without control.
extern std::int32_t g_wmap_sequence_count;
extern std::int32_t g_wmap_sequence_busy;
extern WmapSequenceStep g_wmap_land_entry_steps[4];
extern std::int32_t g_wmap_land_entry_step;
extern std::int32_t g_wmap_land_entry_timer;
extern WmapSequenceStep g_wmap_land_focus_steps[10];
extern std::int32_t g_wmap_land_focus_step;
extern std::int32_t g_wmap_land_focus_timer;
extern WmapSpriteActor g_wmap_sprite_actors[wmap_actor_count];
extern WmapAnimationSlot g_wmap_actor_animations[wmap_actor_count];
/// 256 motions of 20 bytes; a motion's first 16-bit word is its state (0 free).
extern std::uint8_t g_wmap_actor_motions[wmap_actor_count * 20];
/// Motion i of `g_wmap_actor_motions`.
inline WmapMotion& wmap_motion(int i) { return reinterpret_cast<WmapMotion*>(g_wmap_actor_motions)[i]; }

// View, cursor and focus.
extern WmapView g_wmap_view;
extern SVECTOR g_wmap_camera_rotation;
extern VECTOR g_wmap_camera_translation;
extern SVECTOR g_wmap_effect_camera_rotation_offset;
extern VECTOR g_wmap_effect_camera_translation_offset;
extern std::int32_t g_wmap_projection_distance;
extern std::int32_t g_wmap_cursor_column;
extern std::int32_t g_wmap_cursor_row;
/// x, y pairs by cursor row and column.
extern std::int16_t g_wmap_cell_focus_offsets[3][3][2];
// Any value but zero blanks the pad's buttons until the scroll is over.
extern std::int32_t g_wmap_view_scroll_mode;
extern std::int32_t g_wmap_view_scroll_enabled;
extern std::int32_t g_wmap_scroll_remaining_x;
extern std::int32_t g_wmap_scroll_remaining_y;
extern std::int32_t g_wmap_focus_origin_x;
extern std::int32_t g_wmap_focus_origin_y;
extern std::int32_t g_wmap_focus_cell_x;
extern std::int32_t g_wmap_focus_cell_y;
extern std::uint32_t g_wmap_focus_screen_position;
extern std::int32_t g_wmap_land_display_limit;

// Screen state the resets set.
extern std::int32_t g_wmap_special_land_event;
extern std::int32_t g_wmap_attract_1_requested;
extern std::int32_t g_wmap_attract_2_requested;
extern std::int32_t g_wmap_land_event_09_pending;
extern std::int32_t g_wmap_land_event_10_active;
extern std::int32_t g_wmap_land_event_11_pending;
extern std::int32_t g_wmap_land_event_15_pending;
extern std::int32_t g_wmap_land_event_16_pending;
extern std::int32_t g_wmap_land_event_21_pending;
extern std::int32_t g_wmap_land_event_24_pending;
extern std::int32_t g_wmap_special_return_pending;
// A positive count locks input at once, but the event is not started before frame 51.
extern std::int32_t g_wmap_pending_event_count;
// Zero means that no script runs; otherwise the script's wait and delay decide each frame whether
// it steps.
extern std::int32_t g_wmap_input_script;
extern std::int32_t g_wmap_script_word;
// Frames until the script's next step, lowered before it is tested: 1 steps in the current frame.
extern std::int32_t g_wmap_script_delay;
// Applied to both button words on every successful pad read, so a zero here blocks all buttons.
extern std::uint32_t g_wmap_script_button_mask;
// Applies on top of the script's mask, and only while g_wmap_map_controls_active is set.
extern std::uint32_t g_wmap_map_button_mask;
// Set by the exit and by pending events. The frame loop only sets it, so releasing the lock is
// left to other code.
extern std::int32_t g_wmap_input_locked;
extern std::int32_t g_wmap_vehicle_flap_sound_enabled;
extern std::int32_t g_wmap_second_traveler_enabled;
extern std::int32_t g_wmap_third_traveler_enabled;
extern std::int32_t g_wmap_party_visible;
extern std::int32_t g_wmap_forced_animated_land_id;
extern std::int32_t g_wmap_exit_mode;
// Zero when no exit runs. Setting it to 1 starts one: the land is committed at 11 and the visit
// ends at 120, or already at 11 for a direct exit.
extern std::int32_t g_wmap_exit_frame;
// A copy of the disc's error status from the end of the previous frame; any value but zero blocks
// the pad and shows the message strip.
extern std::int32_t g_wmap_cd_error;
extern std::int32_t g_wmap_last_effect_resource_set;
extern std::int32_t g_wmap_entry_music_enabled;
extern std::int32_t g_wmap_tint_blending;
extern std::int32_t g_wmap_tint_speed;
extern std::uint32_t g_wmap_tint;
extern std::int32_t g_wmap_entry_fade_level;
extern std::int32_t g_wmap_land_label_updates_enabled;
extern std::int32_t g_wmap_information_groups;
extern std::int32_t* g_wmap_effect_params;
// Rewritten by the frame loop in view modes 0 and 1: 1 in mode 1, and in mode 0 3 with an artifact
// selected, 2 with the ring open, else 0. A value set elsewhere lasts only until the next map
// update in those modes.
extern std::int32_t g_wmap_auxiliary_label_mode;
extern std::int32_t g_wmap_auxiliary_label_draw_mode;
extern std::int32_t g_wmap_auxiliary_labels_hidden;
// Zero holds back both the artifact selection and the drawing of the lands.
extern std::int32_t g_wmap_game_start_delay;
extern std::int32_t g_wmap_map_shadow_level;
extern std::int32_t g_wmap_party_cell_dirty;
extern std::int32_t g_wmap_spirit_brightness;
extern std::int32_t g_wmap_spirit_target_brightness;
// One byte per spirit, so a timer wraps to 0 after 255.
extern std::uint8_t g_wmap_spirit_timers[wmap_spirit_count];
extern std::uint8_t g_wmap_spirit_frames[wmap_spirit_count];
extern std::uint8_t g_wmap_spirit_sequence_bounds[64];
extern std::int32_t g_wmap_map_controls_active;
extern std::int32_t g_wmap_script_prompt_visible;
extern std::int32_t g_wmap_menu_selection;
extern std::int32_t g_wmap_menu_cursor_y;
extern std::int32_t g_wmap_menu_page;
extern std::int32_t g_wmap_loaded_menu_page;
extern WmapColor3 g_wmap_backdrop_tint;
extern std::int32_t g_wmap_backdrop_level;
extern std::int32_t g_wmap_backdrop_target_level;
// Blanks the pad's buttons while it is not zero, so no input arrives during a mesh move.
extern std::int32_t g_wmap_mesh_transition_frames;
extern std::int32_t g_wmap_mesh_previous_selection;
extern std::int32_t g_wmap_mesh_transition_selection;
extern std::int32_t g_wmap_mesh_transition_direction;
extern std::int32_t g_wmap_selection_phase;
extern std::int32_t g_wmap_event_active;
extern std::int32_t g_wmap_placement_overlay_hidden;
extern std::int32_t g_wmap_preview_travel_frame_bounds[10];
extern std::int32_t g_wmap_preview_travel_frame;
extern std::int32_t g_wmap_preview_travel_end;
extern std::int32_t g_wmap_screen_fade_mode;
// Holds a WmapCarouselMode in a plain 32-bit word; a value outside the enum is drawn like VISIBLE,
// without sliding.
extern std::int32_t g_wmap_carousel_mode;
extern std::int32_t g_wmap_carousel_position;
extern std::int32_t g_wmap_preview_artifact_visible;
extern std::int32_t g_wmap_artifact_transfer_frame;
extern std::int32_t g_wmap_artifact_transfer_end;
extern std::int32_t g_wmap_artifact_placement_active;
extern std::int32_t g_wmap_artifact_placement_frame;
extern std::int32_t g_wmap_placement_preview_locked;
extern std::int32_t g_wmap_preview_shape;
extern std::int32_t g_wmap_preview_texture;
extern std::int32_t g_wmap_preview_draw_x;
extern std::int32_t g_wmap_preview_draw_y;
extern std::int32_t g_wmap_preview_x;
extern std::int32_t g_wmap_preview_y;
extern std::int32_t g_wmap_status_panel_mode;
