#pragma once
// The TITLE overlay: the title menu and the hero and weapon selection, their frame buffers and the
// image's globals they use (storage and codecs are generated from the image's table).
#include <cstdint>

#include "overlays/field/records/saved_game_records.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/screens/screen_menu_input.h"
#include "overlays/title/title_records.h"

/// The title's two frame buffers, A then B, in the title menu buffers of the console RAM image.
struct TitleMenuContext {
    ScreenFrame frames[2];
};
// The buffers start at offset 0x409b40 and must end before the effect definitions at 0x4f0000.
static_assert(sizeof(TitleMenuContext) <= 0x4f0000 - 0x409b40);

// Title menu state.
extern std::uint8_t g_title_menu_tim_table[];
extern std::uint8_t g_cursor_blink_u_offsets[4];
extern std::int32_t g_title_menu_exit_state;
extern std::uint8_t g_title_menu_item_flags[32];
extern std::uint8_t g_title_visible_item_rank;
extern std::uint8_t g_title_anim_frame;
extern std::uint8_t g_title_selected_item;
extern std::int32_t g_title_idle_countdown;
extern std::uint8_t* g_title_audio_bank_base;
// The resident image's play-time origin (frames).
extern std::uint32_t g_playtime_vsync_origin;

// Hero and weapon selection: disc tables and state.
extern SaveLayoutEntry g_save_layout_table[27];
extern SaveLayoutTex g_save_layout_tex_table[11];
extern SlotUvRect g_save_slot_panel_uv_table[12];
extern SlotUvRect g_save_slot_sprite_uv_table[12];
extern FieldCharacterRecord g_hero_template_type_0;
extern FieldCharacterRecord g_hero_template_type_1;
extern FieldItemRecord g_starting_weapon_records[11];
extern std::uint8_t g_new_game_template[SOV_JP ? 13180 : 14740];
extern std::int32_t g_slot_slide_x, g_slot_slide_y;
extern std::int32_t g_slot_slide_x_lerped, g_slot_slide_y_lerped;
extern std::int32_t g_slot_slide_frames;
extern std::int32_t g_slot_selected_index;
extern std::int32_t g_weapon_list_scroll, g_weapon_list_scroll_target, g_weapon_list_scroll_frames;

/// The title image's own pad repeat words.
const MenuRepeatWords& title_menu_input(void);

/// Title results: the next game state.
enum TitleResult : std::int32_t {
    TITLE_RESULT_NAME_ENTRY = 3,
    TITLE_RESULT_CONTINUE = 7,
    TITLE_RESULT_INTRO_MOVIE = 8,
};
/// The selected item when the idle countdown ran out.
constexpr std::uint8_t title_item_countdown_over = 255;

int run_title(void* menu_context);
void init_title_display(TitleMenuContext* ctx_base);
void init_title_menu_state(void);
void render_menu(TitleMenuContext* context);
/// Starts drawing into the two buffers: a black picture, cleared tables, A's display, the pads.
void title_open_frames(TitleMenuContext* context, bool wait_before_display);
/// Ends a frame: waits, puts the other buffer's environments and draws this frame's table.
void title_draw_frame(ScreenFrame* frame, ScreenFrame* other);
void handle_title_menu_input(void);
void menu_cursor_up(void);
void menu_cursor_down(void);
/// Reads and registers the sound effects unless the previous state left them loaded.
void load_title_audio_bank(void);
/// Reads song `seq_variant` into the resident song buffer without playing it.
void load_title_seq(int seq_variant);
void render_title_backdrop(ScreenFrame* frame);
void render_title_menu_items(ScreenFrame* frame);
/// Uploads a TIM's palette (when it has one) as one row at (clut_x, clut_y) and its image at (x, y).
void upload_tim(const std::uint8_t* tim, int x, int y, int clut_x, int clut_y);
/// One 16-pixel-high textured quad of the menu on texture page 5, linked at `ot_head`.
std::uint8_t* emit_menu_item_quad(OT_TYPE* ot_head, std::uint8_t* prim, int tex_row, int x, int y, int u0_base,
                                  int width, int clut_index);

/// Copies the new-game template into the live saved game and sets the field's start values.
void load_saved_game_template(int field_start);
/// The hero and weapon selection: 1 confirmed, 2 backed out.
int run_save_slot_menu(TitleMenuContext* ctx_base);
void init_save_slot_menu(void);
void upload_save_layout_textures(void);
void render_save_slot_menu(ScreenFrame* frame);
/// The layout table's parts from `cursor` on, linked at `ot`, none of them past `end`; the cursor after them.
std::uint8_t* render_save_layout_prims(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* ot);
void handle_save_slot_input(void);
void animate_save_slot_panel(void);
void reset_save_slot_panel(void);
/// The confirm step's copy of a hero's template, without setting its type.
void load_hero_template(int hero_type);
