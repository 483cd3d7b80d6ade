// The game-over screen: its picture fades in with its own music and effects, waits for Cross,
// Circle or L3, fades out and sends the game to the world map.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "core/ps1_memory.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_extents.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/screens/screen_sound.h"
#include "overlays/screens/screen_tim.h"
#include "overlays/screens/screens.h"
#include "overlays/title_frames.h"

extern std::uint32_t g_pad_input;

/// One of the screen's two halves.
struct GoverFrameHalf {
    OT_TYPE ordering_table[8];
    DISPENV display_environment;
    DRAWENV draw_environment;
    RECT vram_rect;
    u_long primitives[128];
    std::uint8_t* allocation_cursor;
};

std::int32_t g_fade_level;
std::int32_t g_fade_step;

namespace {

GoverFrameHalf s_halves[2];

constexpr int k_ot_entries = 8;
constexpr std::int32_t k_picture_resource = 4092;
constexpr std::int32_t k_bank_resource = 81;
constexpr int k_no_music = -1;
constexpr int k_keep_effects = -1;
constexpr int k_field_effects = -2;
constexpr std::int32_t k_shown = 128;
constexpr std::int32_t k_fade = 4;
constexpr std::uint32_t k_leave_buttons = 0x260;  // Cross, Circle, L3
constexpr int k_full_volume = 127;
constexpr std::size_t k_bank_scratch = 0x600000;
// The scratch area ends where the field camera's record begins.
constexpr std::size_t k_bank_room = 0x7b5200 - k_bank_scratch;
// 8-bit, texture page x 320 and x 448.
constexpr std::uint32_t k_left_mode = 0xE10000A5;
constexpr std::uint32_t k_right_mode = 0xE10000A7;

void set_up_halves(void) {
    GoverFrameHalf& a = s_halves[0];
    GoverFrameHalf& b = s_halves[1];
    a.vram_rect = RECT{0, 0, 320, 240};
    b.vram_rect = RECT{0, 232, 320, 240};
    RECT vram{0, 0, 1024, 512};
    sov_graphics_fill(&vram, 0, 0, 0);
    screen_set_up_environments(&a.display_environment, &a.draw_environment, &b.display_environment,
                               &b.draw_environment);
}

void load_picture(void* image_buffer, int image_index) {
    const std::int32_t size = cdrom_queue_read(k_picture_resource + image_index, image_buffer);
    cdrom_wait_queue_empty();
    ScreenTim tim{};
    if (size <= 0 ||
        !screen_tim_read(static_cast<const std::uint8_t*>(image_buffer), static_cast<std::size_t>(size), &tim)) {
        std::fprintf(stderr, "[sov-native] Game-over picture %d is missing or not a picture; skipped.\n", image_index);
        return;
    }
    screen_upload_tim(tim, 320, 0, 0, 480);
}

// The bank's section starts with a count n; its u32 at byte 4n is the length of the effect table,
// which the sample bank follows. False when the file is missing or the table leaves the file.
bool find_effect_table(const std::uint8_t* file, std::int32_t read, std::uint64_t* section, std::uint64_t* length) {
    if (read < 8 || static_cast<std::uint64_t>(read) > k_bank_room) return false;
    const auto size = static_cast<std::uint64_t>(read);
    const std::uint64_t start = screen_u32_at(file + 4);
    if (start + 4 > size) return false;
    const std::uint64_t length_at = start + 4 * std::uint64_t{screen_u32_at(file + start)};
    if (length_at + 4 > size) return false;
    *section = start;
    *length = screen_u32_at(file + length_at);
    return *length <= size - start;
}

// The bank's effect table goes into the field's own table buffer, from which the field's effect
// calls play; a bank that can't be used leaves the field with no effect table.
void load_effect_bank(int sfx_bank_index) {
    g_field_sfx_tables.active_table_offset = 0;
    g_field_sfx_tables.reserved_0 = 0;
    g_field_sfx_tables.reserved_1 = 0;
    const std::int32_t resource = k_bank_resource + sfx_bank_index;
    std::uint8_t* file = sov_native_ram + k_bank_scratch;
    const std::int32_t read = cdrom_queue_read(resource, file);
    cdrom_wait_queue_empty();
    std::uint64_t section = 0, length = 0;
    if (!find_effect_table(file, read, &section, &length) || length > sizeof g_field_sfx_tables.table_data) {
        std::fprintf(stderr,
                     "[sov-native] Sound-effect bank %d is missing or its effect table does not fit; skipped.\n",
                     resource);
        return;
    }
    std::memcpy(g_field_sfx_tables.table_data, file + section, length);
    g_field_sfx_tables.active_table_offset = offsetof(FieldSfxTableBuffer, table_data);
    // The sound driver reads the table and the bank only as far as they were read.
    sov_native_zemo_declare_data(&g_field_sfx_tables, sizeof g_field_sfx_tables,
                                 offsetof(FieldSfxTableBuffer, table_data) + length);
    sov_native_zemo_declare_data(file, static_cast<std::size_t>(read), static_cast<std::size_t>(read));
    sov_sound_upload_bank(file + section + length, 1);
    field_play_set_sfx(0, 128, 0, 0);
}

void start_sound(int music_index, int sfx_bank_index) {
    sov_sound_stop_all_songs();
    sov_sound_release_all_effects();
    sov_sound_set_all_effects_volume(k_full_volume);
    if (sfx_bank_index == k_field_effects) {
        field_play_set_sfx(0, 128, 0, 0);
    } else if (sfx_bank_index != k_keep_effects) {
        load_effect_bank(sfx_bank_index);
    }
    if (music_index == k_no_music) return;
    field_load_song(music_index, 0);
    g_field_song_volume = k_full_volume;
    field_play_song();
    sov_sound_set_song_volume(0, k_full_volume);
}

void picture_sprite(GoverFrameHalf& half, int x, int w, std::uint32_t mode) {
    SPRT* s = screen_take<SPRT>(half.allocation_cursor);
    SetSprt(s);
    const auto level = static_cast<u_char>(g_fade_level);
    s->r0 = s->g0 = s->b0 = level;
    s->x0 = static_cast<short>(x);
    s->w = static_cast<short>(w);
    s->h = 224;
    s->clut = screen_clut(0, 480);
    AddPrim(&half.ordering_table[0], s);
    AddPrim(&half.ordering_table[0], screen_draw_mode(half.allocation_cursor, mode));
}

}  // namespace

void gover_show_screen(void* image_buffer, int image_index, int music_index, int sfx_bank_index) {
    sov_time_wait_menu(0);
    sov_graphics_wait(0);
    set_up_halves();
    load_picture(image_buffer, image_index);
    start_sound(music_index, sfx_bank_index);

    g_fade_level = k_fade;
    g_fade_step = k_fade;
    field_reset_input_repeat();
    sov_native_gover_ClearOTagR(s_halves[0].ordering_table, k_ot_entries);
    sov_native_gover_ClearOTagR(s_halves[1].ordering_table, k_ot_entries);
    sov_time_wait_menu(0);
    sov_graphics_set_display(&s_halves[0].display_environment);
    update_controllers();
    sov_graphics_show(1);

    for (int current = 0;; current ^= 1) {
        GoverFrameHalf& half = s_halves[current];
        GoverFrameHalf& other = s_halves[current ^ 1];
        sov_native_gover_ClearOTagR(half.ordering_table, k_ot_entries);
        half.allocation_cursor = reinterpret_cast<std::uint8_t*>(half.primitives);
        field_update_input_repeat();
        if (g_fade_step != 0) {
            g_fade_level += g_fade_step;
            if (g_fade_level == k_shown) g_fade_step = 0;
        }
        // Linked last, drawn first: each sprite after its draw mode, the left part first.
        picture_sprite(half, 256, 64, k_right_mode);
        picture_sprite(half, 0, 256, k_left_mode);
        sov_native_draw_label_part("GOVER", 0, half.primitives, half.allocation_cursor);
        sov_graphics_wait(0);
        set_controller_vsync_interval(2);
        sov_time_wait_menu(2);
        if (g_fade_level == k_shown && (g_pad_input & k_leave_buttons) != 0) {
            sov_sound_fade_song_volume(0, 32, 0);
            g_fade_step = -k_fade;
        }
        if (g_fade_level == 0) break;
        sov_graphics_set_display(&other.display_environment);
        sov_native_gover_PutDrawEnv(&other.draw_environment);
        sov_native_gover_DrawOTag(&half.ordering_table[k_ot_entries - 1]);
        update_controllers();
        cdrom_process_state();
    }
    sov_graphics_wait(0);
    sov_time_wait_menu(0);
    reset_controller_vsync_state();
    sov_sound_stop_all_songs();
    sov_sound_release_all_effects();
    sov_graphics_show(0);
    g_field_entry_scene = 0;
    field_reset_input_repeat();
    g_pending_game_state = GAME_STATE_WORLD_MAP;
}
