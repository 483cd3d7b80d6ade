// The game's start routine and the state machine over `g_game_state`: each state streams the
// overlay it needs, runs it until it decides the next state, and returns.
#include <cstdint>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "core/frame_wait.h"
#include "core/game_random.h"
#include "core/ps1_memory.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/audio/sound_calls.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "main/saved_game_fields.h"
#include "overlays/cload/cload.h"
#include "overlays/field/field_world.h"
#include "overlays/overlay_loading.h"
#include "overlays/wmap/wmap.h"

std::uint32_t g_game_state = 0;
std::uint16_t g_current_land = 0;
std::int32_t g_field_entry_scene = 0;

namespace {

// Fixed places in the console's address space. The lower overlay area's images load 0x168 bytes
// higher on the Japanese disc; the places that follow an image's end move with it.
#if SOV_JP
constexpr std::uint32_t k_overlay_load_base = 0x8004FDD8;
// The shift differs per place, so no single offset converts one set to the other: this one lies
// 0xC0 higher than its counterpart below, the world map's end 0xC8 higher, and the field's render
// buffers 0x3578 lower.
constexpr std::uint32_t k_title_menu_buffers = 0x80102790;
constexpr std::uint32_t k_field_render_buffers = 0x80120A60;
constexpr std::uint32_t k_world_map_overlay_end = 0x801B33A0;
#else
constexpr std::uint32_t k_overlay_load_base = 0x8004FC70;
constexpr std::uint32_t k_title_menu_buffers = 0x801026D0;
constexpr std::uint32_t k_field_render_buffers = 0x80123FD8;
constexpr std::uint32_t k_world_map_overlay_end = 0x801B32D8;
#endif
// GNAME, CLOAD and MOVIE take turns here, which leaves FIELD in place in the lower area. TITLE,
// FIELD, WSEL and WMAP all load at the lower base, so each of them replaces the one before.
constexpr std::uint32_t k_secondary_overlay_base = 0x80140000;
constexpr std::uint32_t k_name_entry_render = 0x80160000;
constexpr std::uint32_t k_world_select_render = 0x80170000;
constexpr std::uint32_t k_field_font = 0x801E1200;

// Overlay id words checked here.
constexpr std::uint32_t k_field_id = 4;
constexpr std::uint32_t k_world_map_id = 15;
constexpr std::uint32_t k_gname_id = 5;

// The compatibility tag of saves that this program writes and accepts.
constexpr std::uint32_t k_save_compatibility_tag = 7;
constexpr std::int32_t k_resumed_spawn = 6;
constexpr std::uint8_t k_no_song = 255;

// Gives the host pointer for a console address. sov_overlay_load takes the console address itself,
// while the run and check calls take the pointer.
void* at(std::uint32_t address) { return sov_native_fixed_address(address); }

void end_frame(void) {
    sov_graphics_wait(0);
    sov_time_wait(0);
}

void silence(void) {
    sov_sound_stop_all_songs();
    sov_sound_release_all_effects();
}

// Also serves the attract states and a loaded game. main_enter_field runs inside the call and
// reads g_game_state, which holds the dispatched state until the assignment after the return. The
// previous state becomes FIELD in all these cases.
void run_field_arm(void) {
    g_game_state = static_cast<std::uint32_t>(sov_overlay_run_field(main_enter_field));
    silence();
    sov_sound_set_song_volume(0, 127);
    g_previous_game_state = GAME_STATE_FIELD;
}

void run_world_map_arm(void) {
    const auto next = static_cast<std::uint32_t>(sov_overlay_run_world_map(main_enter_world_map));
    g_game_state = next;
    silence();
    // The title and both attract states start without a land song. For other states the table has
    // 64 one-byte entries, so land 63 is the last with a song and land 64 gets 255.
    if (next != GAME_STATE_TITLE && next != GAME_STATE_ATTRACT_MOVIE_1 && next != GAME_STATE_ATTRACT_MOVIES_2_TO_4) {
        // A land beyond the song table has no song of its own (the console read past the table).
        const std::uint8_t song = g_current_land < sizeof g_land_songs ? g_land_songs[g_current_land] : k_no_song;
        load_and_play_song(song);
        sov_overlay_check_reads();
    }
    // An ordinary field entry doesn't set this value, so the next scene starts with -1 unless a
    // loaded game overwrites it.
    g_field_secondary_music_id = -1;
    g_previous_game_state = GAME_STATE_WORLD_MAP;
}

void run_title_arm(void) {
    void* menu = get_title_menu_buffers();
    cdrom_stop();
    sov_overlay_load(CD_RES_TITLE_BIN, k_overlay_load_base);
    // The load is requested before the transition, whose frames keep the CD queue moving, so
    // streaming can overlap the fade. The wait afterwards must stay ahead of the overlay's run.
    screen_transition(0);
    sov_overlay_wait();
    g_game_state = static_cast<std::uint32_t>(sov_overlay_run_title(get_overlay_load_base(), menu));
    end_frame();
    g_previous_game_state = GAME_STATE_TITLE;
}

void run_name_entry_arm(void) {
    sov_overlay_load(CD_RES_FIELD_BIN, k_overlay_load_base);
    sov_overlay_load(CD_RES_GNAME_BIN, k_secondary_overlay_base);
    screen_transition(0);
    sov_overlay_wait();
    sov_overlay_check(at(k_secondary_overlay_base), k_gname_id, "GNAME");
    field_restore_entry_music();
    // Name entry has no field frames to draw, so the reset gets no render halves.
    field_scene_reset(nullptr);
    g_field_audio_timer = 0;
    char* hero = saved_game::character_name(0);
    // The top bit of the byte is dropped before the offset is added: 0x83 gives 3 + 4 = 7.
    const int source_mode = (saved_game::character_info_byte(0) & 0x7F) + 4;
    auto* render = static_cast<RenderContext*>(at(k_name_entry_render));
    g_game_state = static_cast<std::uint32_t>(sov_overlay_run_gname(render, hero, hero, source_mode, 0, hero, 1));
    end_frame();
    g_previous_game_state = GAME_STATE_NAME_ENTRY;
}

void run_world_select_arm(void) {
    sov_overlay_load(CD_RES_WSEL_BIN, k_overlay_load_base);
    screen_transition(0);
    sov_overlay_wait();
    auto* render = static_cast<RenderContext*>(at(k_world_select_render));
    g_game_state = static_cast<std::uint32_t>(sov_overlay_run_wsel(get_overlay_load_base(), render));
    end_frame();
    g_previous_game_state = GAME_STATE_WORLD_SELECT;
}

// Has three outcomes: a nonzero menu result goes back to the title, a save with both option bits
// goes to world select, and any other save enters the field within this same dispatch. The first
// two set the next state and return to the dispatcher.
void run_load_menu_arm(void) {
    sov_overlay_load(CD_RES_FIELD_BIN, k_overlay_load_base);
    sov_overlay_check(get_overlay_load_base(), k_field_id, "FIELD");
    sov_overlay_load(CD_RES_CLOAD_BIN, k_secondary_overlay_base);
    screen_transition(0);
    sov_overlay_wait();
    field_scene_reset(nullptr);
    g_save_compatibility_tag = k_save_compatibility_tag;
    const int result = cload_main();
    sov_overlay_stop_if_quitting();
    if (result != 0) {
        g_game_state = GAME_STATE_TITLE;
        g_previous_game_state = GAME_STATE_FIELD;
        return;
    }
    // The saved location is read as 32 bits and only its low 16 are kept, so 0x00010005 becomes
    // land 5.
    g_current_land = static_cast<std::uint16_t>(saved_game::read<std::uint32_t>(saved_game::location));
    const std::uint32_t options = saved_game::read<std::uint32_t>(saved_game::options);
    // Both bits must be set: options 0xE selects the world select, while 0x8 alone continues into
    // the field.
    if ((options & 0xC) == 0xC) {
        g_game_state = GAME_STATE_WORLD_SELECT;
        g_previous_game_state = GAME_STATE_FIELD;
        return;
    }
    // The field's enter routine still sees state 7 and resumes the saved position.
    screen_transition(0);
    run_field_arm();
}

void run_intro_movie_arm(void) {
    sov_overlay_load(CD_RES_MOVIE_BIN, k_secondary_overlay_base);
    screen_transition(0);
    sov_overlay_wait();
    sov_overlay_play_movie(0);
    g_game_state = GAME_STATE_TITLE;
    end_frame();
    g_previous_game_state = GAME_STATE_INTRO_MOVIE;
}

// A loaded game resumes at spawn point 6 of its saved scene, with its saved music and bank.
void resume_saved_position(void) {
    // The top 7 bits of the word are kept and the low 25 replaced by the spawn point: 0x82000013
    // becomes 0x82000006.
    const std::uint32_t spawn = saved_game::read<std::uint32_t>(saved_game::spawn);
    saved_game::write<std::uint32_t>(saved_game::spawn,
                                     (spawn & 0xFE000000u) | static_cast<std::uint32_t>(k_resumed_spawn));
    g_field_entry_scene = saved_game::read<std::uint16_t>(saved_game::scene_id);
    g_field_music_id = saved_game::read<std::uint8_t>(saved_game::music_id);
    g_field_sound_bank_id = saved_game::read<std::int16_t>(saved_game::sound_bank_id);
    // The signed read matters: a stored 0xFF becomes -1, the same value that the world map's run
    // leaves here.
    g_field_secondary_music_id = saved_game::read<std::int8_t>(saved_game::secondary_music_id);
    g_field_spawn_id = k_resumed_spawn;
    g_field_object_id = saved_game::read<std::uint8_t>(saved_game::object_id);
}

}  // namespace

void main_game_start(void) {
    sov_overlay_load(CD_RES_FIELD_FONT, k_field_font);
    // The fixed seed starts the random sequence from the same point on each start.
    sov_native_srand(1);
    g_save_compatibility_tag = k_save_compatibility_tag;
#if !SOV_JP
    g_startup_unused_a = 11;
    g_startup_unused_b = 19;
#endif
    g_game_state = GAME_STATE_INTRO_MOVIE;
    end_frame();
    g_previous_game_state = 255;
}

// Each arm stores the next state in g_game_state before it returns, so the following call
// dispatches on it.
void main_game_run_state(void) {
    // Rejects 11 and above; 6, the one unused number within the range, reaches the default case
    // instead.
    if (g_game_state > GAME_STATE_ATTRACT_MOVIES_2_TO_4) sov_overlay_unsupported_state(g_game_state);
    switch (g_game_state) {
    case GAME_STATE_FIELD:
    case GAME_STATE_ATTRACT_MOVIE_1:
    case GAME_STATE_ATTRACT_MOVIES_2_TO_4:
        run_field_arm();
        return;
    case GAME_STATE_WORLD_MAP:
        run_world_map_arm();
        return;
    case GAME_STATE_RETURN_TO_TITLE:
        // State 4 is rewritten first, so code that runs under the title sees state 2.
        g_game_state = GAME_STATE_TITLE;
        run_title_arm();
        return;
    case GAME_STATE_TITLE:
        run_title_arm();
        return;
    case GAME_STATE_NAME_ENTRY:
        run_name_entry_arm();
        return;
    case GAME_STATE_WORLD_SELECT:
        run_world_select_arm();
        return;
    case GAME_STATE_LOAD_MENU:
        run_load_menu_arm();
        return;
    case GAME_STATE_INTRO_MOVIE:
        run_intro_movie_arm();
        return;
    default:
        sov_overlay_unsupported_state(g_game_state);
    }
}

void main_game_loop(void) {
    main_game_start();
    for (;;) main_game_run_state();
}

// Runs inside the guard of sov_overlay_run_field and returns the state that follows the field. The
// display goes off and sound stops before FIELD is loaded over the lower area.
int main_enter_field(void) {
    sov_graphics_show(0);
    sov_time_wait(0);
    sov_graphics_wait(0);
    silence();
    sov_overlay_load(CD_RES_FIELD_BIN, k_overlay_load_base);
    sov_overlay_check(get_overlay_load_base(), k_field_id, "FIELD");
    sov_overlay_wait();
    // State 9 plays movie 1 and state 10 plays movies 2, 3 and 4 in order, then both go on into
    // the field scene. MOVIE loads at the secondary base, so FIELD remains loaded.
    if (g_game_state == GAME_STATE_ATTRACT_MOVIE_1 || g_game_state == GAME_STATE_ATTRACT_MOVIES_2_TO_4) {
        sov_overlay_load(CD_RES_MOVIE_BIN, k_secondary_overlay_base);
        sov_overlay_wait();
        if (g_game_state == GAME_STATE_ATTRACT_MOVIE_1) {
            sov_overlay_play_movie(1);
        } else {
            for (int movie = 2; movie <= 4; ++movie) sov_overlay_play_movie(movie);
        }
    }
    // State 7 comes here through run_load_menu_arm. Other entries reset only the spawn point and
    // object; the scene and music numbers stay as they were set earlier.
    if (g_game_state == GAME_STATE_LOAD_MENU) {
        resume_saved_position();
    } else {
        g_field_spawn_id = 0;
        g_field_object_id = 0;
    }
    return run_field_scene();
}

int main_enter_world_map(void) {
    screen_transition(0);
    RECT screen{0, 0, 320, 480};
    sov_graphics_fill(&screen, 0, 0, 0);
    end_frame();
    silence();
    sov_overlay_load(CD_RES_WMAP_BIN, k_overlay_load_base);
    sov_overlay_check(get_overlay_load_base(), k_world_map_id, "WMAP");
    sov_overlay_wait();
    return run_world_map();
}

void* get_overlay_load_base(void) { return at(k_overlay_load_base); }
FieldRenderHalf* get_field_render_buffers(void) { return static_cast<FieldRenderHalf*>(at(k_field_render_buffers)); }
void* get_title_menu_buffers(void) { return at(k_title_menu_buffers); }
void* get_world_map_overlay_end(void) { return at(k_world_map_overlay_end); }
