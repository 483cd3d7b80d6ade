/*
 * Declares the state that the world map's entry shares with its frame loop: replayed event flags,
 * fades, buttons, party, view, and the buffers for music, palettes and resident animation. The
 * entry sets these before the first frame, and the event flags among them steer its own later
 * loading steps. Storage is defined elsewhere, so the array sizes here must agree with it.
 */
#pragma once
// Globals of the world-map image that the visit's entry and frame loop read and write (their
// storage is generated from the image's table).
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"
#include "overlays/wmap/wmap_map_records.h"

struct ControllerPortState;

// Traveler 0 is the hero, whose cell places the view at entry.
constexpr int wmap_traveler_count = 4;
constexpr std::size_t wmap_music_buffer_bytes = 5000;
constexpr std::size_t wmap_resident_land_animation_bytes = 8192;

enum WmapExitMode : std::int32_t {
    WMAP_EXIT_SCREEN_PANELS = 0,
    WMAP_EXIT_FADE_OVERLAY = 1,
    WMAP_EXIT_DIRECT = 2,
};

extern std::int32_t g_wmap_loop_result;
// The entry sets this and the entry layout id from the same load.
extern std::int32_t g_wmap_layout_id;
extern std::int32_t g_wmap_entry_layout_id;
extern std::int32_t g_wmap_last_land_event;
extern std::int32_t g_wmap_land_event_12_pending;
extern std::int32_t g_wmap_land_event_13_pending;
extern std::int32_t g_wmap_land_event_27_pending;
// Replayed events fill slots 0 to 4.
extern std::uint8_t g_wmap_pending_arrival_events[8];
extern std::int32_t g_wmap_hero_type;
extern std::int32_t g_wmap_overlay_fade_target;
extern std::int32_t g_wmap_overlay_fade_level;
extern std::int32_t g_wmap_overlay_fade_depth;
extern std::uint32_t g_wmap_buttons_held;
extern std::uint32_t g_wmap_buttons_repeat;
extern std::int32_t g_wmap_script_wait;
extern ControllerPortState* g_wmap_controller_ports;
extern WmapTraveler g_wmap_travelers[wmap_traveler_count];
extern std::int32_t g_wmap_view_mode;
extern std::uint32_t g_wmap_exit_panel_color;
extern RECT g_wmap_vram_clear_rect;
extern POLY_FT4 g_wmap_loading_quad;
extern SPRT g_wmap_prompt_sprite_template;
// Bytes 4 and 5 hold the song id.
extern std::uint8_t g_wmap_music_buffer[wmap_music_buffer_bytes];
extern std::uint8_t g_wmap_resident_land_animation_data[wmap_resident_land_animation_bytes];
extern std::uint16_t g_wmap_entry_palette[16];
// Bytes 0 to 2 of a row hold 5-bit channels.
extern std::uint8_t g_wmap_entry_palette_channels[16][4];
extern std::uint16_t g_wmap_pending_palette[16];
extern SVECTOR g_wmap_effect_model_b_rotation;
extern SVECTOR g_wmap_effect_model_c_rotation;
extern SVECTOR g_wmap_effect_model_d_rotation;
extern VECTOR g_wmap_effect_model_b_position;
extern VECTOR g_wmap_effect_model_c_position;
extern VECTOR g_wmap_effect_model_d_position;
