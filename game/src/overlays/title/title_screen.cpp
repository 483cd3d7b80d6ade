// The title menu: sound loading, the menu cycle with its fade-in and idle countdown, and the
// choice between a new game, the continue screen and the intro movie.
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "core/game_random.h"
#include "core/ps1_memory.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "libgte.h"
#include "main/audio/zemo_state.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/screens/screen_sound.h"
#include "overlays/title/title_menu.h"
#include "overlays/title_frames.h"

// The asm labels bind these three names to the title unit's own symbols, so a write through them
// changes the same words that the rest of the title image reads.
extern std::int32_t title_last_input_state __asm__("sov_unit_title_g_last_input_state");
extern std::int32_t title_input_repeat_timer __asm__("sov_unit_title_g_input_repeat_timer");
extern std::int32_t title_debounced_input __asm__("sov_unit_title_g_debounced_input");

namespace {

constexpr int k_item_count = 16;
constexpr std::int32_t k_idle_frames = 3600;
// The sound-effect definitions sit at 0x4f0000 of the console RAM image, below the overlay
// images loaded at 0x500000.
constexpr std::size_t k_effect_definitions = 0x4f0000;
// This comes to 0x10000, or 65536 bytes. It is handed to the copy as its limit, because a larger
// effect set would run into the overlay images above it.
constexpr std::size_t k_effect_definitions_room = 0x500000 - k_effect_definitions;
// The field camera's position record: a flag and x, y, z.
constexpr std::size_t k_field_camera = 0x7b5200;
constexpr int k_sound_confirm = 124;
constexpr int k_sound_cursor = 125;
constexpr int k_centre = 128;

// The table keeps two bytes per item, which is how 32 bytes serve 16 items. The even byte decides
// whether the item is shown, so item 1 is decided by byte 2.
bool item_shown(int i) { return g_title_menu_item_flags[2 * i] != 0; }

// Previous states after which the effects are still registered.
bool effects_still_loaded(std::int32_t state) {
    return state == GAME_STATE_TITLE || state == GAME_STATE_NAME_ENTRY || state == GAME_STATE_WORLD_SELECT ||
           state == 6 || state == GAME_STATE_LOAD_MENU;
}

// Picture `which` (1: A, 2: B) of the title's picture block, or null when its offset is outside it.
const std::uint8_t* title_picture(int which) {
    // The offsets of pictures 1 and 2 are the words at bytes 4 and 8 of the block, so 12 bytes
    // have to be present before either one is read.
    const std::size_t block = title_image_bytes_left(g_title_menu_tim_table);
    if (block < 12) return nullptr;
    const std::uint32_t offset = screen_u32_at(g_title_menu_tim_table + 4 * which);
    // Offsets count from the start of the block. This test covers the first byte of the picture,
    // not its length.
    return offset < block ? g_title_menu_tim_table + offset : nullptr;
}

}  // namespace

// Hands out one shared set of references to the three input words. Since the members are
// references, callers can clear or update the words even though the struct itself is const.
const MenuRepeatWords& title_menu_input(void) {
    static const MenuRepeatWords words{title_last_input_state, title_input_repeat_timer, title_debounced_input};
    return words;
}

// Reads the effect set in sections, copies the first to the fixed definitions area and registers
// it there, then uploads the second. If reading or copying fails, it returns before anything is
// registered.
void load_title_audio_bank(void) {
    if (effects_still_loaded(g_previous_game_state)) return;
    g_title_audio_bank_base = sov_native_ram + k_effect_definitions;
    ScreenSoundSections sections{};
    if (!screen_sound_read(CD_RES_SOUND_EFFECT_SET, &sections)) return;
    if (!screen_sound_copy_first(CD_RES_SOUND_EFFECT_SET, sections, g_title_audio_bank_base,
                                 k_effect_definitions_room))
        return;
    sov_sound_register_bank(g_title_audio_bank_base);
    sov_sound_upload_bank(sections.second, 1);
}

void load_title_seq(int seq_variant) {
    screen_load_song(seq_variant, g_resident_song_buffer, sizeof g_resident_song_buffer);
}

// Puts the menu back to its opening state and uploads its two pictures. It has to run after the
// video memory has been filled, or the pictures would be wiped again.
void init_title_menu_state(void) {
    std::memset(g_title_menu_item_flags, 0, sizeof g_title_menu_item_flags);
    // Four bytes of 1 cover the byte pairs of items 0 and 1, so those two are shown and items 2 to
    // 15 stay hidden.
    std::memset(g_title_menu_item_flags, 1, 4);
    g_title_selected_item = 0;
    g_title_visible_item_rank = 0;
    g_title_anim_frame = 0;
    const MenuRepeatWords& input = title_menu_input();
    input.last_input_state = 0;
    input.input_repeat_timer = 0;
    input.debounced_input = 0;
    g_title_idle_countdown = k_idle_frames;
    // Picture A: menu texts and cursor (4-bit, palettes on row 480); B: the 16-bit backdrop.
    upload_tim(title_picture(1), 320, 0, 0, 480);
    upload_tim(title_picture(2), 320, 256, 0, 481);
    // From the field or the continue screen the menu opens on Continue.
    if (g_previous_game_state == 0) menu_cursor_down();
}

// Prepares display, fade and menu state for one pass through the menu. run_title calls it again
// when the player backs out of the hero selection.
void init_title_display(TitleMenuContext* ctx_base) {
    ControllerPortState* ports = sov_input_ports();
    for (int i = 0; i < 2; ++i) {
        ports[i].small_motor_command = 0;
        ports[i].actuator_control = 0;
    }
    sov_sound_set_mono(0);
    SetGeomScreen(1500);
    // The projection centre is the middle of the 320 by 240 picture.
    SetGeomOffset(160, 120);
    ScreenFrame& a = ctx_base->frames[0];
    ScreenFrame& b = ctx_base->frames[1];
    a.clear_rect = RECT{0, 0, 320, 240};
    b.clear_rect = RECT{0, 232, 320, 240};
    sov_graphics_wait(0);
    sov_time_wait(0);
    // This covers the whole video memory, textures and palettes included, which is why
    // init_title_menu_state and its uploads come later.
    RECT vram{0, 0, 1024, 512};
    sov_graphics_fill(&vram, 0, 0, 0);
    screen_set_up_environments(&a.disp_env, &a.draw_env, &b.disp_env, &b.draw_env);
    // Starting from 0 with a target of 256 on all three channels makes the menu fade in from
    // black.
    g_fade_current = {0, 0, 0};
    set_fade_target(256, 256, 256, 20);
    init_title_menu_state();
    g_title_menu_exit_state = 0;
}

// Moves to the next shown item, or back to item 0 when there is none. The rank is the number of
// shown items before the selected one, so it changes by one per move, however many hidden items
// are skipped.
void menu_cursor_down(void) {
    for (int i = g_title_selected_item + 1; i < k_item_count; ++i) {
        if (!item_shown(i)) continue;
        g_title_selected_item = static_cast<std::uint8_t>(i);
        ++g_title_visible_item_rank;
        return;
    }
    g_title_selected_item = 0;
    g_title_visible_item_rank = 0;
}

// Moves to the previous shown item, or wraps to the last shown one. With items 0 and 1 shown,
// going up from 0 skips the first loop; the second ends on item 1 with two items counted, which
// gives rank 1.
void menu_cursor_up(void) {
    for (int i = g_title_selected_item - 1; i >= 0; --i) {
        if (!item_shown(i)) continue;
        g_title_selected_item = static_cast<std::uint8_t>(i);
        --g_title_visible_item_rank;
        return;
    }
    int shown = 0;
    for (int i = 0; i < k_item_count; ++i) {
        if (!item_shown(i)) continue;
        g_title_selected_item = static_cast<std::uint8_t>(i);
        ++shown;
    }
    g_title_visible_item_rank = static_cast<std::uint8_t>(shown - 1);
}

void handle_title_menu_input(void) {
    update_menu_input(title_menu_input());
    // The countdown runs whatever the player does: the movie starts 3600 frames after the menu opened.
    if (g_title_idle_countdown == 0) {
        g_title_menu_exit_state = 1;
        g_title_selected_item = title_item_countdown_over;
        return;
    }
    --g_title_idle_countdown;
    // An if chain handles one action per frame: confirm wins over up or left, and those win over
    // down, right or select.
    const std::int32_t pressed = title_menu_input().debounced_input;
    if ((pressed & MENU_PAD_CONFIRM) != 0) {
        play_sfx(k_sound_confirm, k_centre);
        g_title_menu_exit_state = 1;
    } else if ((pressed & (MENU_PAD_UP | MENU_PAD_LEFT)) != 0) {
        menu_cursor_up();
        play_sfx(k_sound_cursor, k_centre);
    } else if ((pressed & (MENU_PAD_DOWN | MENU_PAD_RIGHT | MENU_PAD_SELECT)) != 0) {
        menu_cursor_down();
        play_sfx(k_sound_cursor, k_centre);
    }
}

void title_open_frames(TitleMenuContext* context, bool wait_before_display) {
    sov_graphics_wait(0);
    sov_time_wait(0);
    // The 472 lines hold both pictures. The menu palettes on rows 480 and 481 and the textures
    // from x 320 on lie outside and survive the clear.
    RECT both{0, 0, 320, 472};
    sov_graphics_fill(&both, 0, 0, 0);
    sov_native_title_ClearOTagR(context->frames[0].ordering_table, screen_ordering_table_entries);
    sov_native_title_ClearOTagR(context->frames[1].ordering_table, screen_ordering_table_entries);
    if (wait_before_display) sov_time_wait(0);
    sov_native_title_PutDispEnv(&context->frames[0].disp_env);
    update_controllers();
    sov_graphics_show(1);
}

void title_draw_frame(ScreenFrame* frame, ScreenFrame* other) {
    sov_graphics_wait(0);
    set_controller_vsync_interval(2);
    sov_time_wait(2);
    sov_native_title_PutDispEnv(&other->disp_env);
    sov_native_title_PutDrawEnv(&other->draw_env);
    // ClearOTagR links the table from its last entry down to its first, so drawing has to start at
    // the last entry.
    sov_native_title_DrawOTag(&frame->ordering_table[screen_ordering_table_entries - 1]);
    update_controllers();
    cdrom_process_state();
}

// Builds and draws frames in turn in the two buffers until the input handler sets the exit state.
// The caller then finds the choice in g_title_selected_item.
void render_menu(TitleMenuContext* context) {
    title_open_frames(context, false);
    for (int current = 0;; current ^= 1) {
        ScreenFrame& frame = context->frames[current];
        ScreenFrame& other = context->frames[current ^ 1];
        sov_native_title_ClearOTagR(frame.ordering_table, screen_ordering_table_entries);
        sov_native_title_begin_frame(1);
        // Rewinds the buffer's primitive storage. This is done after the table is cleared, so that
        // no link to last time's primitives remains.
        frame.primitive_cursor = reinterpret_cast<std::uint8_t*>(frame.primitives);
        // The random sequence advances once per menu frame.
        sov_native_rand();
        sov_time_wait(1);
        update_and_draw_fade(&frame);
        render_title_backdrop(&frame);
        render_title_menu_items(&frame);
        sov_native_draw_label_part("TITLE", 0, frame.primitives, frame.primitive_cursor);
        handle_title_menu_input();
        // The frame that ends the menu is not drawn.
        if (g_title_menu_exit_state != 0) break;
        title_draw_frame(&frame, &other);
    }
    reset_controller_vsync_state();
    sov_time_wait(0);
    sov_graphics_wait(0);
}

int run_title(void* menu_context) {
    auto* context = static_cast<TitleMenuContext*>(menu_context);
    load_title_audio_bank();
    // Loading the song ahead of the loop keeps it from being read again when the player returns
    // from the hero selection.
    if (screen_load_song(0, g_resident_song_buffer, sizeof g_resident_song_buffer))
        screen_play_song(g_resident_song_buffer);
    for (;;) {
        init_title_display(context);
        std::memset(sov_native_ram + k_field_camera, 0, 4 * sizeof(std::uint32_t));
        render_menu(context);
        // Play time is counted from here.
        g_playtime_vsync_origin = static_cast<std::uint32_t>(sov_time_frames());
        if (g_title_selected_item == 0) {
            load_saved_game_template(0);
            // The menu left this at 1, so it is cleared before the hero selection runs.
            g_title_menu_exit_state = 0;
            if (run_save_slot_menu(context) != 2) return TITLE_RESULT_NAME_ENTRY;
            screen_transition(0);
            continue;
        }
        if (g_title_selected_item == 1) return TITLE_RESULT_CONTINUE;
        // Reached by any item other than 0 and 1, including the value 255 that the idle countdown
        // sets.
        stop_song();
        return TITLE_RESULT_INTRO_MOVIE;
    }
}
