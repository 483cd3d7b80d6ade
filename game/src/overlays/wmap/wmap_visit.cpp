// One visit of the world map: the result the game-state machine gets, the frame buffers, and the
// entry that rebuilds the map from the saved game, replays its pending land events and reads the
// visit's pictures, sound banks and music before the frame loop starts.
#include "overlays/wmap/wmap_visit.h"

#include <cstring>

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "gpu/graphics_calls.h"
#include "libgte.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_extents.h"
#include "main/controller/controller.h"
#include "overlays/wmap/wmap.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_loop.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_state.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "overlays/wmap_host.h"

namespace {

// Results that run_world_map hands to its caller. A soft reset comes from the frame loop, while
// the two attract results replace the loop's own result when a replayed event has requested them.
constexpr std::int32_t k_soft_reset = 2;
constexpr std::int32_t k_attract_1 = 9;
constexpr std::int32_t k_attract_2 = 10;

// Disc resource numbers. An entry ending in BASE is the first of a run and gets an index added:
// tier 2 reads loading picture 5205 and tier image 4304, and layout 3 reads image 5345.
enum WmapEntryResource : std::int32_t {
    WMAP_INTERFACE_IMAGE_RESOURCE = 4292,
    WMAP_LAND_IMAGE_PACK_RESOURCE = 4293,
    WMAP_RESIDENT_LAND_IMAGE_RESOURCE = 4294,
    WMAP_RESIDENT_LAND_ANIMATION_RESOURCE = 4295,
    WMAP_MAP_OVERLAY_IMAGE_RESOURCE = 4296,
    WMAP_TIER_IMAGE_RESOURCE_BASE = 4302,
    WMAP_LOADING_IMAGE_RESOURCE_BASE = 5203,
    WMAP_NORMAL_SOUND_BANK_RESOURCE = 5214,
    WMAP_EVENT_SOUND_BANK_RESOURCE = 5215,
    WMAP_SHARED_SOUND_BANK_RESOURCE = 5216,
    WMAP_MUSIC_RESOURCE = 5217,
    WMAP_LAYOUT_IMAGE_RESOURCE_BASE = 5342,
};

constexpr std::int32_t k_resident_land = 31;
// Mode value that hide_map_ui gives to both the status panel and the screen fade.
constexpr std::int32_t k_hidden = 3;
constexpr std::int32_t k_full_fade = 255;

// Runs on both sides of the frame loop in run_world_map, so the visit starts with no song or
// effect left over and leaves none playing.
void silence(void) {
    sov_sound_stop_all_songs();
    sov_sound_release_all_effects();
}

// Hides the map's interface while an event plays.
void hide_map_ui(void) {
    g_wmap_party_visible = 0;
    // Has to be cleared during the replay: enter tests it after loading the sound and then skips
    // starting the song.
    g_wmap_entry_music_enabled = 0;
    g_wmap_event_active = 1;
    g_wmap_status_panel_mode = k_hidden;
    g_wmap_carousel_mode = WMAP_CAROUSEL_HIDDEN;
    g_wmap_screen_fade_mode = k_hidden;
    // Brightness and its target are zeroed together, so there is no difference left to fade
    // across.
    g_wmap_spirit_brightness = 0;
    g_wmap_spirit_target_brightness = 0;
}

// Shared by the replayed events that open with the transition mesh. It relies on
// wmap_init_transition_mesh, which enter calls before the replay.
void mesh(void) {
    wmap_select_mesh_motion(1);
    wmap_start_mesh_transition(1);
}

// Level and target start out equal, so the overlay stands at its goal from the first frame: fully
// faded for events 9 and 10, at zero for event 27.
void overlay_fade(std::int32_t level) {
    g_wmap_overlay_fade_target = level;
    g_wmap_overlay_fade_level = level;
    wmap_install_callback(wmap_run_overlay_fade);
}

// The flag is passed by reference so that events 12, 13 and 24 can share these steps and still
// mark different globals.
void event_with_mesh(std::int32_t& pending) {
    mesh();
    hide_map_ui();
    pending = 1;
}

// Applies one replayed event; false when it suppresses the loading picture.
bool replay(std::int32_t event) {
    // Events with no case here change nothing and keep the loading picture. The special events 4
    // to 8 are handled by replay_pending_events and do not reach this switch.
    switch (event) {
        case 0:
        case 28:
            g_wmap_input_script = event == 0 ? 1 : 3;
            g_wmap_party_visible = 0;
            g_wmap_attract_1_requested = 1;
            return true;
        case 1: g_wmap_input_script = 2; return true;
        case 9:
        case 10:
            mesh();
            overlay_fade(k_full_fade);
            g_wmap_overlay_fade_depth = 1;
            g_wmap_entry_fade_level = 0;
            g_wmap_transition_mesh_hidden = 1;
            hide_map_ui();
            (event == 9 ? g_wmap_land_event_09_pending : g_wmap_land_event_10_active) = 1;
            return false;
        case 11:
            g_wmap_entry_music_enabled = 0;
            g_wmap_land_event_11_pending = 1;
            return false;
        case 12:
        case 13:
            event_with_mesh(event == 12 ? g_wmap_land_event_12_pending : g_wmap_land_event_13_pending);
            // The call stores the hero's starting cell through the two pointers and returns the
            // hero type.
            g_wmap_hero_type = wmap_get_starting_cell(&g_wmap_travelers[0].cell_x, &g_wmap_travelers[0].cell_y);
            return false;
        case 15: g_wmap_land_event_15_pending = 1; return true;
        case 16: g_wmap_land_event_16_pending = 1; return true;
        case 21: g_wmap_land_event_21_pending = 1; return true;
        case 17:
        case 18:
        case 19:
        // Events 17 to 20 set slots 1 to 4; slot 0 belongs to event 25.
        case 20: g_wmap_pending_arrival_events[event - 16] = 1; return true;
        case 25: g_wmap_pending_arrival_events[0] = 1; return true;
        case 22: g_wmap_third_traveler_enabled = 1; return true;
        case 23: g_wmap_second_traveler_enabled = 1; return true;
        case 24: event_with_mesh(g_wmap_land_event_24_pending); return false;
        case 27:
            mesh();
            overlay_fade(0);
            g_wmap_land_event_27_pending = 1;
            hide_map_ui();
            g_wmap_attract_2_requested = 1;
            return false;
        default: return true;
    }
}

// Replays the saved game's pending land events; whether the loading picture shows. A special
// event (4-8) locks input and starts special effect 34; on the NTSC-U disc it also ends the replay
// and discards the events after it, on the NTSC-J disc the replay goes on.
bool replay_pending_events(void) {
    bool picture = true;
    // Each call takes the next pending event, and -1 marks the end. The count kept here is read
    // again by enter, which leaves input locked if it is not zero.
    for (std::int32_t event = wmap_next_land_event(); event != -1; event = wmap_next_land_event()) {
        g_wmap_last_land_event = event;
        ++g_wmap_pending_event_count;
        if (event >= 4 && event <= 8) {
            g_wmap_special_land_event = event;
            g_wmap_input_locked = 1;
            // Clears buttons already registered, so that a press from before the lock is not
            // carried into the effect.
            g_wmap_buttons_held = 0;
            g_wmap_buttons_repeat = 0;
            if (SOV_JP) {
                wmap_install_callback(wmap_special_effect_34_run);
                continue;
            }
            // The special event counts as one however many came before it. The value must stay
            // above zero, or enter would unlock input at its end while the effect runs.
            g_wmap_pending_event_count = 1;
            // Draws the queue down to -1 so that the remaining events are consumed and not
            // applied.
            while (wmap_next_land_event() != -1) {}
            wmap_install_callback(wmap_special_effect_34_run);
            break;
        }
        // One suppressing event is enough: a later event that allows the picture does not bring it
        // back.
        if (!replay(event)) picture = false;
    }
    return picture;
}

// Draws the loading picture at `grey` straight into both frame buffers. The quad's word count is
// the image's: the draw reads no further than the quad.
void draw_loading_picture(std::uint8_t grey) {
    wmap_fit_packet(&g_wmap_loading_quad, sizeof g_wmap_loading_quad);
    g_wmap_loading_quad.r0 = g_wmap_loading_quad.g0 = g_wmap_loading_quad.b0 = grey;
    // Both buffers get the picture, so it shows whichever of them is on display.
    for (WmapFrame& frame : g_wmap_frames) {
        sov_graphics_set_display(&frame.disp_env);
        sov_graphics_set_drawing(&frame.draw_env);
        // Set again before each draw so that the packet stands alone, linked to no other.
        g_wmap_loading_quad.tag = RUZE_OT_END;
        sov_graphics_draw_packet(&g_wmap_loading_quad);
    }
}

// Sound files: the driver reads the banks and the song only as far as the bytes read.
void read_sound(std::int32_t resource, void* destination, std::size_t room) {
    const std::int32_t size = cdrom_queue_read(resource, destination);
    // The read is queued, so the buffer may be used only after the queue has drained.
    cdrom_wait_queue_empty();
    // A zero or negative size counts as no bytes, and a size above the destination's room is cut
    // to that room. A result of -1 therefore declares 0 valid bytes and does not turn into a huge
    // unsigned number.
    const std::size_t bytes = size > 0 ? static_cast<std::size_t>(size) : 0;
    sov_native_zemo_declare_data(destination, room, bytes < room ? bytes : room);
}

void load_sound(void) {
    // Choosing the bank depends on the event 11 flag, so the replay has to come first. Both banks
    // pass through the same load buffer, which means the first must be uploaded before the second
    // is read over it. The song has its own buffer, where wmap_music_handle later finds its id.
    read_sound(g_wmap_land_event_11_pending ? WMAP_EVENT_SOUND_BANK_RESOURCE : WMAP_NORMAL_SOUND_BANK_RESOURCE,
               g_wmap_load_buffer, sizeof g_wmap_load_buffer);
    sov_sound_upload_bank(g_wmap_load_buffer, 1);
    read_sound(WMAP_SHARED_SOUND_BANK_RESOURCE, g_wmap_load_buffer, sizeof g_wmap_load_buffer);
    sov_sound_upload_bank(g_wmap_load_buffer, 1);
    read_sound(WMAP_MUSIC_RESOURCE, g_wmap_music_buffer, sizeof g_wmap_music_buffer);
}

// Splits 15-bit colours into three values of 0 to 31, dropping bit 15. For example 0x1234 gives
// 20, 17 and 4. The fourth byte of each row is left as it was.
void split_entry_palette(void) {
    for (int i = 0; i < 16; ++i) {
        const std::uint16_t colour = g_wmap_entry_palette[i];
        g_wmap_entry_palette_channels[i][0] = colour & 0x1F;
        g_wmap_entry_palette_channels[i][1] = (colour >> 5) & 0x1F;
        g_wmap_entry_palette_channels[i][2] = (colour >> 10) & 0x1F;
    }
}

// Copies a rectangle within video memory; the target keeps the source's width and height.
void copy_vram(short x, short y, short w, short h, int to_x, int to_y) {
    RECT area{x, y, w, h};
    sov_graphics_copy(&area, to_x, to_y);
}

void load_resident_land(void) {
    wmap_stream_tim_file(WMAP_RESIDENT_LAND_IMAGE_RESOURCE);
    cdrom_queue_read(WMAP_RESIDENT_LAND_ANIMATION_RESOURCE, g_wmap_resident_land_animation_data);
    // The cache entry for the resident slot names land 31 and points at the animation buffer,
    // which the queued read above fills.
    g_wmap_land_image_cache[wmap_resident_image_slot] = {wmap_resident_image_slot, k_resident_land, 0, 0,
                                                         g_wmap_resident_land_animation_data};
    wmap_load_tim_file(WMAP_MAP_OVERLAY_IMAGE_RESOURCE);
    g_wmap_land_display[k_resident_land].animation_index = 0;
    // With -1 as the previous index, it differs from the current index 0 at the start of the
    // visit.
    g_wmap_land_display[k_resident_land].previous_animation_index = -1;
}

// The view's scroll cell keeps the hero's cell inside the 3 x 3 window; the cursor marks where
// in the window the hero stands.
std::int32_t scroll_cell(std::int32_t cell, std::int32_t& cursor) {
    // With one cell wanted on either side of the hero, cell 3 gives scroll 2 and cursor 1. At the
    // grid's ends the scroll stops and the cursor moves instead: cell 0 gives scroll 0 and cursor
    // 0, cell 5 gives scroll 3 and cursor 2.
    const std::int32_t wanted = cell - 1;
    cursor = wanted < 0 ? 0 : wanted > 3 ? 2 : 1;
    return wanted < 0 ? 0 : wanted > 3 ? 3 : wanted;
}

// The travel setup runs first because all that follows is derived from the hero's cell. The view
// counts 48 units to a cell and the position 160, with cell 1 at the origin: a hero in cell 2 gets
// view 48 and position 160. The next cell equals the current one, so the party starts at rest.
void place_party(void) {
    wmap_init_party_travel();
    WmapTraveler& hero = g_wmap_travelers[0];
    g_wmap_view.x = scroll_cell(hero.cell_x, g_wmap_cursor_column) * 48;
    g_wmap_view.y = scroll_cell(hero.cell_y, g_wmap_cursor_row) * 48;
    hero.next_cell_x = static_cast<std::int16_t>(hero.cell_x);
    hero.next_cell_y = static_cast<std::int16_t>(hero.cell_y);
    hero.position_x = static_cast<std::int16_t>(160 * hero.cell_x - 160);
    hero.position_y = static_cast<std::int16_t>(160 * hero.cell_y - 160);
}

// The map's palette row with every entry semi-transparent, for the shaded copies.
void make_translucent_palette(void) {
    std::uint16_t row[256];
    RECT from{704, 511, 256, 1};
    sov_graphics_download(&from, row);
    // The download must be complete before the row is changed in memory. Bit 15 of a PlayStation
    // colour is the one that marks it semi-transparent.
    sov_graphics_wait(0);
    for (std::uint16_t& entry : row) entry |= 0x8000;
    RECT to{0, 511, 256, 1};
    sov_graphics_upload(&to, row);
}

// The order matters. Layout and state are set up before the replay, because the replay's flags
// would be lost if the state were initialised after it. The replay in turn decides on the loading
// picture, the sound bank and the music. The picture is redrawn at 0x20, 0x40 and 0x80, so it
// brightens as the loading proceeds.
void enter(void) {
    g_wmap_layout_id = g_wmap_entry_layout_id = wmap_load_land_layout();
    wmap_init_state();
    wmap_init_transition_mesh();
    const bool picture = replay_pending_events();
    const std::int32_t tier = wmap_get_land_count_tier();
    if (picture) {
        wmap_load_tim_file(WMAP_LOADING_IMAGE_RESOURCE_BASE + tier);
        sov_graphics_show(1);
        draw_loading_picture(0x20);
    }
    load_sound();
    if (picture) draw_loading_picture(0x40);
    if (g_wmap_entry_music_enabled) {
        sov_sound_play_song(g_wmap_music_buffer);
        sov_sound_set_tempo(0);
        sov_sound_fade_song_volume_from(wmap_music_handle(), 30, 1, 127);
    }
    wmap_stream_tim_file(WMAP_LAYOUT_IMAGE_RESOURCE_BASE + g_wmap_layout_id);
    // The palette split and the three copies sit between two image loads. Moving them across
    // either load can change the colours or pixels they pick up.
    split_entry_palette();
    copy_vram(632, 0, 16, 384, 688, 0);
    copy_vram(576, 224, 96, 64, 576, 448);
    copy_vram(632, 224, 16, 64, 688, 448);
    wmap_stream_tim_file(WMAP_INTERFACE_IMAGE_RESOURCE);
    g_wmap_backdrop_target_level = 8;
    wmap_install_callback(wmap_draw_backdrop);
    cdrom_queue_read(WMAP_LAND_IMAGE_PACK_RESOURCE, g_wmap_land_image_pack);
    if (picture) draw_loading_picture(0x80);
    wmap_install_callback(wmap_update_map_view);
    g_wmap_tint_blending = 1;
    g_wmap_tint_speed = 16;
    wmap_start_map_tint(0x808080);
    load_resident_land();
    place_party();
    wmap_clear_framebuffers();
    make_translucent_palette();
    wmap_load_tim_file(WMAP_TIER_IMAGE_RESOURCE_BASE + tier);
    wmap_install_callback(wmap_update_screen_fade);
    g_wmap_backdrop_target_level = 16;
    g_wmap_map_shadow_level = 1;
    // Input stays locked if any event was replayed.
    if (g_wmap_pending_event_count == 0) g_wmap_input_locked = 0;
    update_controllers();
    g_wmap_frame_count = 0;
}

// Sets up one of the two frames. The drawing area starts 8 lines into its 240-line buffer and is
// 224 lines high. The clip leaves out the leftmost 8 of the 320 columns, and isbg 0 means that
// setting the environment does not clear the background.
void set_frame(WmapFrame& frame, int draw_y, int display_y) {
    sov_graphics_default_drawing(&frame.draw_env, 0, draw_y, 320, 224);
    sov_graphics_default_display(&frame.disp_env, 0, display_y, 320, 240);
    frame.draw_env.clip.x = 8;
    frame.draw_env.clip.w = 312;
    frame.draw_env.isbg = 0;
    sov_native_wmap_ClearOTagR(frame.ordering_table, wmap_ordering_table_entries);
}

}  // namespace

// Valid once load_sound has filled the music buffer. The 16-bit id is copied from byte 4 with
// memcpy, which needs no alignment of the byte buffer.
std::int32_t wmap_music_handle(void) {
    std::uint16_t id = 0;
    std::memcpy(&id, g_wmap_music_buffer + 4, sizeof id);
    return id;
}

void wmap_init_frame_buffers(void) {
    // The projection centre is the middle of the 320 x 240 screen.
    SetGeomOffset(160, 120);
    g_wmap_projection_distance = 16384;
    SetGeomScreen(g_wmap_projection_distance);
    sov_graphics_show(1);
    set_frame(g_wmap_frames[0], 8, 240);
    set_frame(g_wmap_frames[1], 248, 0);
}

int run_world_map(void) {
    silence();
    wmap_init_frame_buffers();
    g_wmap_frames[0].draw_env.isbg = 0;
    g_wmap_frames[1].draw_env.isbg = 0;
    g_wmap_loop_result = wmap_run_loop();
    silence();
    // A soft reset wins over the attract requests. Drawing is waited for before the display goes
    // off, the graphics are reset and the video memory rectangle is filled with black.
    if (g_wmap_loop_result == k_soft_reset) {
        sov_graphics_wait(0);
        sov_time_wait(0);
        sov_graphics_show(0);
        sov_graphics_reset(0);
        sov_graphics_fill(&g_wmap_vram_clear_rect, 0, 0, 0);
        return k_soft_reset;
    }
    // Events 0 and 28 request the first attract result and event 27 the second; if both are set,
    // the first wins.
    if (g_wmap_attract_1_requested) return k_attract_1;
    if (g_wmap_attract_2_requested) return k_attract_2;
    return g_wmap_loop_result;
}

std::int32_t wmap_run_loop(void) {
    enter();
    for (;;) {
        // A negative result means that the visit goes on with another frame.
        const std::int32_t result = wmap_run_frame();
        if (result >= 0) return result;
    }
}
