// What a map animation plays rather than draws: the sound keys, placed on screen by their object and
// part, and the in-scene movies streamed into two tile rectangles.
#include "cd/cd_queue.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_stream.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "movie/movie_scene.h"
#include "overlays/field/scene/field_map_animation.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/scene/field_scene_state.h"

namespace {

// With this bit clear, the key stops its effect or channel instead of playing it.
constexpr std::uint16_t k_key_play = 0x8000;
// With this bit set, pan and volume come from the key itself and the place of the object is
// ignored.
constexpr std::uint16_t k_key_fixed = 0x4000;
constexpr std::uint16_t k_sound_continuous = 0x8000;
constexpr std::int32_t k_movie_bin = 11;
constexpr std::int32_t k_movie_first_resource = 5798;

// Held in the record's flags.state. While it is below k_movie_stream, field_get_animation_state
// reports the movie as still starting.
enum MovieStep : std::uint8_t { k_movie_load = 0, k_movie_start = 1, k_movie_stream = 2 };

// Turns a screen x into a pan from 0 to 255. The span -32 to 352 maps onto 64 to 191; outside it
// the pan moves one step per four pixels until it reaches an end. For x = 160 the sum is 20320 +
// 4064 = 24384, which gives 63 + 64 = 127. The sum peaks at 48768 for x = 352, so it fits the
// 16-bit cast.
std::int32_t sound_pan(std::int32_t x) {
    if (x < -283) return 0;
    if (x <= -33) return 63 - ((-32 - x) >> 2);
    if (x <= 352) return static_cast<std::uint16_t>(127 * x + 4064) / 384 + 64;
    if (x <= 607) return ((x - 352) >> 2) + 192;
    return 255;
}

// Volume is untouched for y from -32 to 256 and loses one step per four pixels beyond that, down
// to 0. At y = 296 the loss is 40 >> 2 = 10.
std::int32_t sound_volume(std::int32_t v, std::int32_t y) {
    if (y <= -33) v -= (-32 - y) >> 2;
    else if (y >= 257) v -= (y - 256) >> 2;
    return v < 0 ? 0 : v;
}

// The screen place of a sound from its object and part, in the camera's view.
void sound_place(const FieldAnim* anim, std::int32_t* x, std::int32_t* y) {
    const auto* o = static_cast<const FieldObj*>(anim->owner);
    const auto* p = static_cast<const FieldPart*>(anim->cels);
    std::int32_t cx = 0, cy = 224;
    // An object with this flag ignores the camera and keeps the fixed offset 0, 224. Positions
    // carry 8 fraction bits, and z counts half as much as y, hence the division by 512.
    if (!(o->def->flags[0] & 2)) {
        const SceneState* state = field_scene_state();
        cx = state->camera_x / 256;
        cy = state->camera_y / 256 - state->camera_z / 512 + 224;
    }
    const std::int32_t cols = p->def ? p->def->u[2] : 0;
    const std::int32_t rows = p->def ? p->def->u[3] : 0;
    *x = cx + (o->x + p->x) / 256 + cols * 8;
    *y = ((p->y + o->y) * 2 - p->z - o->z) / 512 + cy - rows * 8;
}

FieldPart* second_cel(FieldPart* first) { return first ? first->next : nullptr; }

// Shows one of the two cels and hides the other, by the chunk index. Clearing frame_ready keeps
// the same frame from being handled again on the next step.
void show_movie_frame(FieldAnim* anim) {
    auto* first = static_cast<FieldPart*>(anim->cels);
    FieldPart* second = second_cel(first);
    const std::uint8_t shown = g_movie_state.chunk_idx == 1 ? 1 : 0;
    if (first) first->visible = shown;
    if (second) second->visible = shown ^ 1;
    g_movie_state.frame_ready = 0;
}

// The closing picture: large movies carry their own size, small ones fill the rectangle last shown.
void show_closing_picture(FieldScene* scene, FieldAnim* anim, std::int32_t movie) {
    auto* first = static_cast<FieldPart*>(anim->cels);
    FieldPart* second = second_cel(first);
    if (movie > 1) {
        // The table buffer holds the picture by now: width and height as two 16-bit words, then
        // the pixels.
        const auto* words = reinterpret_cast<const std::uint16_t*>(scene->vlc_table);
        RECT rect{320, 256, static_cast<short>(words[0]), static_cast<short>(words[1])};
        sov_graphics_upload(&rect, words + 2);
        if (first) first->visible = 0;
        if (second) second->visible = 0;
    } else {
        const std::uint8_t was = first ? first->visible : 0;
        // The rectangle is picked from the visibility before the swap: if the first cel was
        // visible, rects[1] is filled and the second cel takes over.
        sov_graphics_upload(&g_movie_state.rects[was ? 1 : 0], scene->vlc_table);
        if (first) first->visible = was ? 0 : 1;
        if (second) second->visible = was ? 1 : 0;
    }
}

}  // namespace

void field_play_sound_key(FieldAnim* anim, bool first_trigger) {
    const auto* keys = static_cast<const FieldSfxKey*>(anim->def->data);
    if (keys == nullptr) return;
    const FieldSfxKey& key = keys[anim->flags.state];
    if ((key.control & 7) != 1) return;
    // Channels count from 1, and 0 means the sound is addressed by effect id. Channel 3 gives
    // effect 0 and mask 1 << 2 = 4.
    const std::int32_t channel = (key.control >> 8) & 0x1F;
    const std::int32_t effect = channel != 0 ? 0 : key.sfx_id & 0x3FF;
    const std::int32_t mask = channel != 0 ? 1 << (channel - 1) : 0;
    if (!(key.control & k_key_play)) {
        sov_sound_stop_effect(effect, mask);
        return;
    }
    // The sound word packs pan in bits 0 to 7, volume in bits 8 to 14 and the continuous flag in
    // bit 15: 0xC040 is continuous with volume 64 and pan 64.
    const std::int32_t v = (key.sound >> 8) & 0x7F;
    const bool continuous = (key.sound & k_sound_continuous) != 0;
    std::int32_t pan = key.sound & 0xFF, volume = v;
    if (!(key.control & k_key_fixed)) {
        std::int32_t x = 0, y = 0;
        sound_place(anim, &x, &y);
        pan = sound_pan(x);
        volume = sound_volume(v, y);
    }
    // A one-shot sound plays on every call. A continuous one starts on the first trigger only;
    // later keys fade it to the new place, unless its pan and volume are fixed.
    if (!continuous) {
        sov_sound_play_effect(effect, mask, pan, volume);
    } else if (first_trigger) {
        sov_sound_play_effect(effect, mask, pan, volume);
        anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_FIRST_TRIGGER);
    } else if (!(key.control & k_key_fixed)) {
        sov_sound_fade_effect_volume(effect, mask, anim->timer * 2, volume);
        sov_sound_fade_effect_pan(effect, mask, anim->timer * 2, pan);
    }
}

void field_step_scene_movie(FieldScene* scene, FieldAnim* anim) {
    const std::int32_t movie = static_cast<std::uint8_t>(anim->def->head >> 8);
    // Each movie owns two neighbouring resources, the stream and its closing picture: movie 1 uses
    // 5800 and 5801.
    const std::int32_t stream = k_movie_first_resource + 2 * movie;
    const std::int32_t picture = stream + 1;
    auto* first = static_cast<FieldPart*>(anim->cels);
    // A reference, so each assignment to step is kept in the record for the next call.
    std::uint8_t& step = anim->flags.state;
    // The table must be requested before the stream starts. The step then moves on, and the start
    // test below already runs in this same call.
    if (step == k_movie_load && cdrom_process_state() == 0) {
        cdrom_stream(k_movie_bin, scene->vlc_table);
        cdrom_queue_seek(stream);
        step = k_movie_start;
    }
    if (step == k_movie_start && cdrom_can_queue_resource(stream)) {
        g_movie_state.rects[0] = field_anim_tile_rect(anim->def);
        if (movie > 1) movie_init(stream, 1, 302, 0);
        else movie_init(stream, 1, static_cast<std::uint8_t>(anim->def->flags >> 8) - 2, first ? first->visible : 0);
        step = k_movie_stream;
    } else if (step == k_movie_stream) {
        if (g_movie_state.end_state < 3) {
            if (movie <= 1) set_controller_vsync_interval(2);
            movie_update();
            movie_service_video_ops();
            if (g_movie_state.frame_ready == 1) show_movie_frame(anim);
            // The picture is read into the buffer that held the table, so this waits until the
            // movie has reached its end state. State 3 then waits for the read and state 4 closes
            // the record on a later call.
            if (g_movie_state.end_state == 2) {
                cdrom_reset();
                cdrom_queue_read(picture, scene->vlc_table);
                g_movie_state.end_state = 3;
            }
        } else if (g_movie_state.end_state == 3) {
            if (cdrom_can_queue_resource(picture)) {
                show_closing_picture(scene, anim, movie);
                g_movie_state.end_state = 4;
            }
        } else if (g_movie_state.end_state == 4) {
            if (movie > 1) field_begin_scene_fade_in();
            anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_ACTIVE);
            field_reset_actor_resources();
        }
    }
    anim->timer = 1;
}
