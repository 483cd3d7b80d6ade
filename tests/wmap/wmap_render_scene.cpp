/*
 * Builds a small sprite bank and a one-model pack from generated data, then plays and draws them
 * through the world map's own actor and model functions. build_render_scene has to run first,
 * since it fills the texture and scale tables and sets the two pointers that the other functions
 * read. An actor is started before it is drawn, because starting it ties its animation slot to the
 * bank, and each draw then advances that animation one step.
 */
#include "wmap_render_scene.h"

#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "wmap_render_fixtures.h"

namespace wmap_test {

namespace {

std::uint8_t* s_bank = nullptr;
std::uint8_t* s_pack = nullptr;

WmapSpritePart scene_part(int i) {
    WmapSpritePart p{};
    p.x = static_cast<std::uint8_t>(-24 + 6 * (i % 5));
    p.x_high = -1;
    p.y = static_cast<std::uint8_t>(-16 + 4 * (i % 4));
    // The rows are -16, -12, -8 and -4, so y stays negative and its high byte is the sign: -16 is
    // stored as 0xF0 under -1.
    p.y_high = -1;
    p.u = static_cast<std::uint8_t>(16 * (i % 4));
    p.v = 0;
    p.width = 32;
    p.height = 24;
    p.flags = static_cast<std::int8_t>(i % 2);
    if (i == 1) {
        p.angle = 32;  // an eighth of a turn
        p.blend = 1;
        p.x = 8, p.x_high = 0;
        p.y = 0, p.y_high = 0;
    }
    return p;
}

// A fan of faces about the centre, each kind in turn (z rises so some depths divide).
ModelSpec fan(int faces) {
    ModelSpec model;
    model.vertices.push_back({0, 0, 0, 0});
    // Runs one past the face count because face i joins rim points 1 + i and 2 + i; the last rim
    // point lies at 4096, a full turn, and closes the fan. With no faces the divisor becomes 1 and
    // a single rim point is left.
    for (int i = 0; i <= faces; ++i) {
        const int angle = i * 4096 / (faces > 0 ? faces : 1);
        model.vertices.push_back({static_cast<std::int16_t>(rcos(angle) * 90 / 4096),
                                  static_cast<std::int16_t>(rsin(angle) * 70 / 4096), static_cast<std::int16_t>(i % 7 * 20), 0});
    }
    static constexpr std::uint8_t kinds[] = {0x20, 0x24, 0x30, 0x34, 0x28, 0x2C, 0x38, 0x3C};
    for (int i = 0; i < faces; ++i) {
        Face face{};
        face.code = kinds[i % 8];
        face.semi = static_cast<std::uint8_t>(i % 3 == 0);
        const auto a = static_cast<std::int16_t>(1 + i), b = static_cast<std::int16_t>(2 + i);
        face.v[0] = 0, face.v[1] = a, face.v[2] = b, face.v[3] = b;
        // The corners become b, 0, a, b, so the quad's two halves, b-0-a and 0-a-b, cover the same
        // triangle.
        if (face.code & 0x08) face.v[2] = a, face.v[1] = 0, face.v[0] = b;  // a folded quad
        for (int k = 0; k < 4; ++k) {
            face.attributes.uv[k] = static_cast<std::uint16_t>((k & 1 ? 60 : 4) | (k & 2 ? 60 : 4) << 8);
            face.attributes.colors[k] = {static_cast<std::uint8_t>(40 + 30 * k), static_cast<std::uint8_t>(200 - 5 * i % 150),
                                         static_cast<std::uint8_t>(90 + 20 * (i % 5)), 0};
        }
        model.faces.push_back(face);
    }
    return model;
}

}  // namespace

void build_render_scene(int parts, int faces) {
    for (int i = 0; i < wmap_sprite_texture_count; ++i) {
        g_wmap_sprite_textures[i] = WmapTextureInfo{};
        g_wmap_sprite_textures[i].tpage_x = k_scene_tpage;
        for (int c = 0; c < 8; ++c) g_wmap_sprite_textures[i].clut[c] = static_cast<std::uint16_t>(k_scene_clut + c);
    }
    for (auto& row : g_wmap_land_quad_scales)
        for (WmapQuadScale& s : row) s = {256, 256, 240, 256, 256, 272, 240, 272};
    BankSpec spec;
    spec.sequences = {{{0, 255}}};
    spec.frames.emplace_back();
    for (int i = 0; i < parts; ++i) spec.frames[0].push_back(scene_part(i));
    s_bank = write_bank(spec);
    s_pack = write_pack({fan(faces)}, 128 * 1024);
    flat_camera();
}

void start_scene_actor(int index, std::int16_t shade) {
    WmapSpriteActor& actor = g_wmap_sprite_actors[index];
    actor = WmapSpriteActor{};
    actor.previous_sequence = -1;
    actor.scale_index = static_cast<std::int8_t>(index % 16);
    actor.shade = actor.target_shade = shade;
    g_wmap_actor_animations[index] = {index, s_bank};
    wmap_step_actor_animation(&actor, &g_wmap_actor_animations[index]);
}

void draw_scene_actor(int index, int x, int y) {
    wmap_step_actor_animation(&g_wmap_sprite_actors[index], &g_wmap_actor_animations[index]);
    // x is cut to 16 bits so that a negative one cannot spill into y's half: (70, 150) packs to
    // 0x00960046.
    wmap_draw_actor_sprite(&g_wmap_sprite_actors[index], std::uint32_t(std::uint16_t(x)) | std::uint32_t(y) << 16, 0, 8,
                           index % 3);
}

void draw_scene_model(std::int32_t blend_mode) {
    flat_camera();  // a turned sprite part leaves its own rotation in the engine
    wmap_draw_model(s_pack, 0, 12, k_scene_tpage, k_scene_clut + 1, blend_mode, 160, 60, 10, 2);
}

std::uint8_t* scene_bank(void) { return s_bank; }
std::uint8_t* scene_pack(void) { return s_pack; }

}  // namespace wmap_test
