#pragma once
// The WSEL overlay: placing the home land on a 19 by 19 grid of the world map. The image's
// pictures and tables and the screen's state are generated globals.
#include <cstdint>

#include "overlays/screens/screen_frame.h"
#include "overlays/screens/screen_menu_input.h"

/// One render buffer of the screen; the caller hands over two back to back.
struct WselRenderBuffer {
    ScreenFrame frame;
    std::uint8_t spare[16];
};
// The buffers start at console address 0x80170000 and must end before the effect definitions at
// 0x804f0000.
static_assert(2 * sizeof(WselRenderBuffer) <= 0x4f0000 - 0x170000);

/// One picture of the screen (24 bytes in the image).
struct WselSprite {
    std::uint8_t tpage_mode;  ///< 0 4-bit, 1 8-bit, 2 16-bit
    std::uint8_t blend_mode;
    std::uint8_t semi_trans;
    std::uint8_t brightness;  ///< the sprite's grey colour
    std::uint16_t tpage_x, tpage_y, clut_x, clut_y;
    std::uint16_t u, v, width, height;
    std::int16_t x, y;
};
static_assert(sizeof(WselSprite) == 24);

/// A hero pose: rectangle and offset in units of 8 pixels.
struct WselHeroPose {
    std::uint8_t u, v, width, height, x_offset, y_offset;
};
static_assert(sizeof(WselHeroPose) == 6);

enum WselSpriteIndex : int {
    WSEL_SPRITE_LAND_MAP = 0,
    WSEL_SPRITE_WORLD_MAP = 1,
    WSEL_SPRITE_CURSOR = 2,
    WSEL_SPRITE_WORLD_OVERLAY = 3,
    WSEL_SPRITE_HERO = 4,
    WSEL_SPRITE_HERO_ALTERNATE = 5,
    WSEL_SPRITE_HERO_SHADOW = 6,
    WSEL_SPRITE_PROMPT = 7,
};

/// `g_wsel_state`.
enum WselState : std::int32_t {
    WSEL_WORLD_VIEW = 0,
    WSEL_CHOOSING = 1,
    WSEL_ZOOMING_IN = 2,
    WSEL_CONFIRMING = 3,
    WSEL_ZOOMING_OUT = 4,
    WSEL_ZOOMED_IN = 5,
};
/// Results: the next game state.
enum WselResult : std::int32_t { WSEL_RESULT_WORLD_MAP = 1, WSEL_RESULT_QUIT = 2, WSEL_RESULT_NAME_ENTRY = 3 };

constexpr int wsel_grid_cells = 19;
constexpr int wsel_cell_count = wsel_grid_cells * wsel_grid_cells;
constexpr int wsel_edge_bytes = 36;

// Pictures and tables of the WSEL image.
extern std::uint8_t g_wsel_land_map_tim[132128];
extern std::uint8_t g_wsel_world_map_tim[77344];
extern std::uint8_t g_wsel_cursor_tim[4640];
extern std::uint8_t g_wsel_world_overlay_tim[77344];
extern std::uint8_t g_wsel_hero_tim_default[16928];
extern std::uint8_t g_wsel_hero_tim_alternate[16928];
extern std::uint8_t g_wsel_hero_shadow_tim[4640];
extern std::uint8_t g_wsel_prompt_tim[16928];
extern std::uint8_t g_wsel_sprites[192];
extern std::uint8_t g_wsel_hero_poses_default[72];
extern std::uint8_t g_wsel_hero_poses_alternate[72];
extern std::uint8_t g_wsel_cell_occupied[364];
extern std::uint8_t g_wsel_cell_edges[12996];

// Screen state.
extern std::int32_t g_wsel_state;
extern std::int32_t g_wsel_exit_state;
extern std::int16_t g_wsel_map_scroll[2], g_wsel_map_scroll_target[2];
extern std::int32_t g_wsel_map_scroll_frames;
extern std::int16_t g_wsel_cursor[2], g_wsel_cursor_target[2];
extern std::int32_t g_wsel_cursor_frames;
extern std::int16_t g_wsel_zoom_rect[4], g_wsel_zoom_target[4];
extern std::int32_t g_wsel_transition_timer;
extern std::int32_t g_wsel_mask_shade;
extern std::int32_t g_wsel_buttons_held;
extern std::int32_t g_wsel_buffer_index;
extern void* g_wsel_render_context;

/// The image's sprite records, edited in place while the screen runs.
WselSprite* wsel_sprites(void);
/// The image's own pad repeat words.
const MenuRepeatWords& wsel_menu_input(void);
/// The cell under the cursor (row-major, 19 a row).
int wsel_cursor_cell(void);

/// The drawing environment the frame being built is drawn under: the other buffer's (the loop
/// shows the one while it draws into the other).
const DRAWENV& wsel_frame_draw_env(void);
/// Whether `bytes` more of sprite record `index`'s pieces from `cursor` stay within the share of
/// the frame being built that its pictures may take (one line names the record the first time
/// one doesn't in a run of the screen).
bool wsel_frame_sprite_room(const std::uint8_t* cursor, std::size_t bytes, int index);
/// Draws sprite `index` as a grid of sprites at most 128 by 256 linked at `ot`; the next free primitive.
std::uint8_t* wsel_draw_sprite(std::uint8_t* prim, OT_TYPE* ot, int index);
/// Draws the hero of type `alternate` with its shadow; the next free primitive.
std::uint8_t* wsel_draw_hero(std::uint8_t* poly, OT_TYPE* ot, int alternate);
/// The occupied cell's shade or, while Square is held, the free cell's placement preview.
std::uint8_t* wsel_draw_cell_shading(std::uint8_t* prim, OT_TYPE* ot);
/// The world map's zoom rectangle as a quad of colour `shade`, additive when `fading`.
std::uint8_t* wsel_draw_zoom_quad(std::uint8_t* prim, OT_TYPE* ot, int shade, bool fading);
/// The side margins of a widescreen frame.
std::uint8_t* wsel_draw_margins(std::uint8_t* prim, OT_TYPE* ot);
/// The darkening around the chosen cell while it is confirmed.
std::uint8_t* wsel_draw_mask(std::uint8_t* prim, OT_TYPE* ot);

/// One frame of the current state: its drawing, then (after the pad is read) its input.
void wsel_draw_state(ScreenFrame& frame);
void wsel_state_input(void);
/// Scroll and cursor back to their start: cell 200.
void wsel_reset_position(void);
