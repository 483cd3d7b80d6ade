// Fakes of the field's services and the frame wrappers that the name entry, the home-land
// selection and the game-over screen call; the sound driver, disc, pads and frames come from the
// title tests' fakes. The field's effect set and song calls are its own, over these driver fakes.
// These definitions come first on the link line and win.
#include <string>

#include "core/frame_wait.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/audio/sound_calls.h"
#include "newgame_support.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_sound.h"
#include "overlays/screens/screens.h"
#include "overlays/title_frames.h"
#include "title_test_support.h"

extern std::uint32_t g_pad_input;

using title_test::note;
using title_test::world;

namespace {

constexpr int k_glyph_width = 8;

// One sprite per glyph: u = the glyph's byte, x advancing by 8.
std::uint8_t* glyph_sprites(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, int x, int y, int* count) {
    int n = 0;
    for (const std::uint8_t* p = text; *p != 0; ++p, ++n) {
        auto* s = reinterpret_cast<SPRT*>(prim);
        *s = SPRT{};
        SetSprt(s);
        s->x0 = static_cast<short>(x + k_glyph_width * n);
        s->y0 = static_cast<short>(y);
        s->u0 = *p;
        s->w = k_glyph_width;
        s->h = 12;
        if (ot != nullptr) AddPrim(ot, s);
        prim += sizeof(SPRT);
    }
    *count = n;
    return prim;
}

}  // namespace

// Field input, sounds and text.
void field_update_input_repeat(void) {
    newgame_test::Field& f = newgame_test::field();
    g_pad_input = f.pad ? f.pad(f.frames) : 0;
    ++f.frames;
}
void field_reset_input_repeat(void) { note("reset input"); }
void field_play_sound(int sound, int pan) {
    note("sound " + std::to_string(sound) + (pan == 128 ? "" : " off-centre"));
}
void field_text_reset_scratch(void) {}
void field_text_upload_immediate_cache(void) {}
std::uint8_t* field_draw_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, int, int x, int y, int flags) {
    int n = 0;
    // Centred text starts half its width to the left.
    int width = 0;
    glyph_sprites(prim, nullptr, text, 0, 0, &width);
    const int left = flags == 2 ? x - width * k_glyph_width / 2 : x;
    return glyph_sprites(prim, ot, text, left, y, &n);
}
int field_text_build_sprites(std::uint8_t* prim, const std::uint8_t* text, int) {
    int n = 0;
    glyph_sprites(prim, nullptr, text, 0, 0, &n);
    return n;
}
void field_update_audio_timer(void) {}
void field_load_song(std::int32_t id, std::int32_t slot) {
    note("field song " + std::to_string(id) + " " + std::to_string(slot));
}

// Sound driver calls of the game-over screen.
void sov_sound_stop_all_songs(void) { note("stop all songs"); }
void sov_sound_release_all_effects(void) { note("release effects"); }
void sov_sound_set_all_effects_volume(int volume) { note("effects volume " + std::to_string(volume)); }
void sov_sound_fade_song_volume(int song, int ticks, int volume) {
    note("fade " + std::to_string(song) + " " + std::to_string(ticks) + " " + std::to_string(volume));
}
// Effect data as its first four bytes: the field's effect calls play through these.
void sov_sound_play_effect_data(const void* data, std::int32_t, std::int32_t pan, std::int32_t) {
    note("effect data " + std::string(static_cast<const char*>(data), 4) + " " + std::to_string(pan));
}
std::int32_t sov_sound_effect_playing(std::int32_t) { return 0; }
void sov_sound_set_master_volume(std::int32_t) {}
void sov_sound_set_tempo(std::int32_t) {}

// Frames of the three screens.
int sov_time_wait_menu(int) { return 0; }
DISPENV* sov_graphics_set_display(DISPENV* display) { return display; }
DRAWENV* sov_graphics_set_drawing(DRAWENV* drawing) {
    newgame_test::field().drawing_areas.push_back(drawing->clip);
    return drawing;
}
void sov_native_gname_ClearOTagR(OT_TYPE* ot, int count) { ClearOTagR(ot, count); }
void sov_native_gname_DrawOTag(OT_TYPE* ot) { world().frames.push_back(title_test::frame_words(ot)); }
void sov_native_wsel_ClearOTagR(OT_TYPE* ot, int count) { ClearOTagR(ot, count); }
void sov_native_wsel_DrawOTag(OT_TYPE* ot) {
    world().frames.push_back(title_test::frame_words(ot));
    newgame_test::Field& f = newgame_test::field();
    if (f.quit && f.quit()) g_wsel_exit_state = 2;
}
void sov_native_gover_ClearOTagR(OT_TYPE* ot, int count) { ClearOTagR(ot, count); }
void sov_native_gover_PutDrawEnv(DRAWENV*) {}
void sov_native_gover_DrawOTag(OT_TYPE* ot) { world().frames.push_back(title_test::frame_words(ot)); }
