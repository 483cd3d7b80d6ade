#include "game_fakes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cd/cd_queue.h"
#include "core/game_lifecycle.h"
#include "core/ps1_memory.h"
#include "core/game_loop.h"
#include "field/field_host.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_boundary.h"
#include "gpu/graphics_calls.h"
#include "gpu/widescreen.h"
#include "libgpu.h"
#include "main/audio/sound_calls.h"
#include "main/render_buffers.h"
#include "mods/mods_host.h"
#include "movie/movie.h"
#include "overlays/cload/cload.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/overlay_entries.h"
#include "overlays/title_frames.h"
#include "overlays/wmap/wmap.h"
#include "overlays/screens/screens.h"
#include "overlays/wmap_host.h"

namespace fakes {

namespace {
World s_world;
void note(const std::string& event) { s_world.events.push_back(event); }
void note(const char* what, long long value) { note(std::string(what) + " " + std::to_string(value)); }

// The field's work area for the fakes: two packet arenas of equal size.
constexpr std::size_t k_arena_bytes = 4096;
alignas(16) std::uint8_t s_field_work[2 * k_arena_bytes];
}  // namespace

World& world(void) { return s_world; }
void reset(void) { s_world = World{}; }
int count(const std::string& name) {
    return static_cast<int>(std::count(s_world.events.begin(), s_world.events.end(), name));
}

}  // namespace fakes

using fakes::note;

// Field world (its globals are the field session's own).
void field_restore_entry_music(void) { note("field_restore_entry_music"); }
void field_scene_reset(FieldRenderHalf* halves) { note(halves ? "field_scene_reset" : "field_scene_reset none"); }
void field_initialize_subsystems(FieldRenderHalf*) {
    note("field_initialize_subsystems");
    FieldWorkspace* block = field_workspace();
    block->primitive_buffers[0] = fakes::s_field_work;
    block->primitive_buffers[1] = fakes::s_field_work + fakes::k_arena_bytes;
    block->top = fakes::s_field_work + 2 * fakes::k_arena_bytes;
}
void field_set_scene_parameters(int scene, int object, int spawn, int music, int bank, int secondary) {
    note("field_set_scene_parameters");
    const int values[6] = {scene, object, spawn, music, bank, secondary};
    std::copy(values, values + 6, fakes::world().scene_parameters);
}
void field_update_scene(void) {
    fakes::World& w = fakes::world();
    if (++w.field_frames_run >= w.field_frames) g_pending_game_state = w.field_exit_state;
}
#if SOV_JP
void field_clear_node_accumulators(int) {}
#else
void field_clear_node_accumulators(int, int) {}
#endif
void field_build_frame_commands(FieldRenderHalf*, int) {}
#if SOV_JP
void field_draw_frame(int half, FieldRenderHalf* current, int) {
#else
void field_draw_frame(int half, FieldRenderHalf* current, int, int) {
#endif
    note("field_draw_frame", half);
    current->primitive_cursor += fakes::world().field_draw_bytes;
}
void field_flush_vram_uploads(void) {}
void field_stop_song(void) { note("field_stop_song"); }
void field_set_fade_target(int r, int g, int b, int frames) {
    note("fade " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " + std::to_string(frames));
}
void field_skip_battle(void) {}
std::int32_t field_load_vram_resource(int, RECT*, int) { return 0; }

// World map and continue screen.
int run_world_map(void) {
    note("run_world_map");
    return fakes::world().world_map_next;
}
int cload_main(void) {
    note("cload_main");
    return fakes::world().cload_result;
}

// Movies, sound and mods.
SovNativeMovieStatus sov_native_movie_play(unsigned index) {
    note("movie", index);
    return static_cast<SovNativeMovieStatus>(fakes::world().movie_result);
}
void sov_sound_stop_all_songs(void) {}
void sov_sound_release_all_effects(void) {}
void sov_sound_set_song_volume(int song, int volume) { note("song volume " + std::to_string(song) + " " + std::to_string(volume)); }
void load_and_play_song(int index) {
    note("song", index);
    if (fakes::world().song_read >= 0) {
        cdrom_queue_read(fakes::world().song_read, sov_native_ram);
        cdrom_wait_queue_empty();
    }
}
void sov_native_mods_game_start(std::uint32_t id, std::uint32_t seed) { fakes::world().game_starts.emplace_back(id, seed); }
void sov_native_mods_hook(int hook, int) { note("mods hook", hook); }

// The field's host services: the guard runs enter directly.
void sov_native_field_set_frame_hook(void (*)(void)) {}
void sov_native_field_fail(const char* service) {
    std::fprintf(stderr, "[sov-native] FIELD stopped: %s\n", service);
    sov_native_game_stop(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}
int sov_native_field_run_entry(int (*enter)(void), int* next_state) {
    note("field run");
    *next_state = enter();
    return 0;
}
void sov_native_field_frame_begin(void) {}
void sov_native_field_frame_end(void) {}
void sov_native_field_show_frame(FieldRenderHalf*, int half) { note("show field frame", half); }
int sov_native_field_widescreen_begin_frame(void) { return 0; }
void sov_native_field_widescreen_end(void) { note("field widescreen end"); }

// Graphics.
int sov_native_gpu_init(void) { return 0; }
void sov_native_gpu_shutdown(void) {}
bool sov_native_gpu_quit_requested(void) { return fakes::world().quit; }
void sov_native_ruze_set_quit_hook(void (*)(void)) {}
void sov_native_draw_labels_next_frame(void) {}
void sov_native_draw_labels_clear(void) {}
int sov_draw_fade(std::uint32_t* code, int brightness, int x, int, int w, int) {
    fakes::World& w_ = fakes::world();
    note("draw fade " + std::to_string(brightness) + " " + std::to_string(x) + " " + std::to_string(w));
    if (w_.remaster_fade_passes <= 0) return 0;
    --w_.remaster_fade_passes;
    code[0] = 0xFADE0000u;
    return 1;
}
int sov_native_widescreen_margin(void) { return fakes::world().margin; }
int sov_native_widescreen_enabled(void) { return fakes::world().margin > 0 ? 1 : 0; }
int sov_native_widescreen_begin_frame(int wide) { return wide ? fakes::world().margin : 0; }
void sov_native_draw_labels_check(const char* screen, OT_TYPE*) { note(std::string("labels ") + screen); }
void sov_draw_cards_end(void) { note("cards end"); }
void sov_native_gpu_present(void) { sov_native_frame_done(); }
int sov_crossfade_hold(void) { return 0; }
void sov_crossfade_release(void) {}
void sov_native_widescreen_reset(void) { note("widescreen reset"); }
int sov_graphics_wait(int) { return 0; }
int sov_graphics_copy(RECT* r, int x, int y) {
    note("copy " + std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" +
         std::to_string(r->h) + " to " + std::to_string(x) + "," + std::to_string(y));
    return 0;
}
int sov_graphics_fill(RECT* r, int, int, int) {
    note("fill " + std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" +
         std::to_string(r->h));
    return 0;
}
void sov_graphics_show(int on) { note("show", on); }
DISPENV* sov_graphics_default_display(DISPENV* d, int x, int y, int w, int h) {
    *d = DISPENV{};
    d->disp = RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    return d;
}
DRAWENV* sov_graphics_default_drawing(DRAWENV* d, int x, int y, int w, int h) {
    *d = DRAWENV{};
    d->clip = RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    d->dtd = 1;
    return d;
}
void* sov_graphics_clear_list(void* list, int count) {
    auto* ot = static_cast<OT_TYPE*>(list);
    for (int i = 0; i < count; ++i) ot[i] = OT_TYPE{i == 0 ? RUZE_OT_END : reinterpret_cast<u_long>(&ot[i - 1]), 0};
    return list;
}

// Title, world-select and name-entry glue.
int sov_native_run_title(void*) { return -1; }
int sov_native_run_wsel(RenderContext*) { return -1; }
int sov_native_run_gname(RenderContext*, const char* initial, char* active, int source, int history,
                         const char* custom, int allow_empty_cancel) {
    fakes::world().gname_calls.push_back({initial, active, custom, source, history, allow_empty_cancel});
    return fakes::world().gname_next;
}

// The graphics library: tables are cleared and walked from the entry drawn first; every drawn
// packet's first word and word count are recorded.
OT_TYPE* ClearOTagR(OT_TYPE* ot, int count) {
    sov_graphics_clear_list(ot, count);
    return ot;
}
void DrawOTag(OT_TYPE* ot) {
    fakes::World& w = fakes::world();
    ++w.draw_ot_count;
    for (u_long p = reinterpret_cast<u_long>(ot); p != RUZE_OT_END;) {
        auto* head = reinterpret_cast<P_TAG*>(p);
        if (head->len > 0) {
            std::uint32_t word;
            std::memcpy(&word, &head->r0, sizeof word);
            w.drawn.emplace_back(word, static_cast<int>(head->len));
        }
        p = head->addr;
    }
}
DISPENV* PutDispEnv(DISPENV* env) {
    note("disp", env->disp.y);
    return env;
}
DRAWENV* PutDrawEnv(DRAWENV* env) {
    note("draw", env->clip.y);
    return env;
}
int DrawSync(int) { return 0; }
DISPENV* SetDefDispEnv(DISPENV* env, int x, int y, int w, int h) { return sov_graphics_default_display(env, x, y, w, h); }
int MoveImage(RECT*, int, int) { return 0; }
int SetGraphDebug(int) { return 0; }

// The screens of the title and secondary overlays.
int run_title(void*) { return fakes::world().title_next; }
int wsel_main(RenderContext*) { return fakes::world().wsel_next; }
int gname_run(RenderContext*, const char*, char*, int, int, const char*, int) { return fakes::world().gname_next; }
void gover_show_screen(void*, int image, int music, int sound) {
    note("gover " + std::to_string(image) + " " + std::to_string(music) + " " + std::to_string(sound));
}
void shop_init(void*, int buying, int count, void* entries, void* items, int title) {
    note("shop " + std::to_string(buying) + " " + std::to_string(count) + " " + (entries ? "entries" : "none") + " " +
         (items ? "items" : "none") + " " + std::to_string(title));
}
void niki_init(void*, int mode) { note("niki", mode); }
void sov_native_addhero_init(void*, int mode) { note("addhero", mode); }
