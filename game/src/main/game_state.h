#pragma once
#include <cstdint>

struct FieldRenderHalf;

// Globals of the resident image that the host watches.
extern std::uint32_t g_game_state;
extern std::uint16_t g_current_land;
extern std::int32_t g_field_entry_scene;

/// Game states (`g_game_state`).
enum GameState : std::uint32_t {
    GAME_STATE_FIELD = 0,
    GAME_STATE_WORLD_MAP = 1,
    GAME_STATE_TITLE = 2,
    GAME_STATE_NAME_ENTRY = 3,
    GAME_STATE_RETURN_TO_TITLE = 4,
    GAME_STATE_WORLD_SELECT = 5,
    GAME_STATE_LOAD_MENU = 7,
    GAME_STATE_INTRO_MOVIE = 8,
    GAME_STATE_ATTRACT_MOVIE_1 = 9,
    GAME_STATE_ATTRACT_MOVIES_2_TO_4 = 10,
};

/// The game's start routine, run once during initialisation.
void main_game_start(void);
/// Runs one state of the game-state machine.
void main_game_run_state(void);
/// The start routine followed by the state machine forever (kept for the resident image's table).
[[noreturn]] void main_game_loop(void);
/// The enter routines that the field's and the world map's runs execute inside their guards.
int main_enter_field(void);
int main_enter_world_map(void);

/// The field's scene loop; the next state.
int run_field_scene(void);
void field_init_display(FieldRenderHalf* halves);
void field_run_frame_loop(FieldRenderHalf* halves);
void field_init_text_renderer(FieldRenderHalf* halves);
/// The screen transition between states: a fade out (skip_fade 0) or a hold of the last picture.
void screen_transition(int skip_fade);

/// Host addresses of the fixed places in emulated memory.
void* get_overlay_load_base(void);
FieldRenderHalf* get_field_render_buffers(void);
void* get_title_menu_buffers(void);
void* get_world_map_overlay_end(void);
