// Recording stand-ins of the services around the carousel and the party's travel: sounds, labels,
// the transition mesh, effect launches, pictures and actor drawing.
#include <cstddef>
#include <string>

#include "libgpu.h"

#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_party_travel.h"
#include "overlays/wmap/wmap_state.h"
#include "wmap_test_support.h"
#include "wmap_visit_fakes.h"

using wmap_test::note;

// Tests compare whole log strings, such as "sound 51 127", so the wording, spacing and argument
// order here are part of what they expect.
void wmap_play_sound(std::int32_t sound, std::int32_t pan) {
    note("sound " + std::to_string(sound) + " " + std::to_string(pan));
}
void sov_sound_release_all_effects(void) { note("release"); }
void wmap_set_map_label(std::int32_t selection) { note("label " + std::to_string(selection)); }
std::int32_t wmap_start_mesh_transition(std::int32_t selection) {
    note("mesh " + std::to_string(selection));
    return 0;
}
void wmap_select_mesh_motion(std::int32_t use_second) { note("mesh motion " + std::to_string(use_second)); }
void wmap_queue_effect_resources(std::int32_t effect_index) { note("queue effect " + std::to_string(effect_index)); }
void wmap_start_land_effect(std::uint32_t selection) { note("land effect " + std::to_string(selection)); }
void wmap_load_tim_file(std::int32_t resource) { note("tim " + std::to_string(resource)); }
std::int32_t wmap_start_map_tint(std::uint32_t color) {
    note("tint " + std::to_string(color));
    return 1;
}
void wmap_reset_after_transition(void) { note("reset after transition"); }
namespace wmap_test {
// The frame that the animation fake reports. WmapTest::SetUp does not reset it, so a value stays
// until a test writes another; the flap sound test ends its list on -1, which restores the
// starting value.
std::int32_t g_fake_animation_frame = -1;
}  // namespace wmap_test
// Leaves the actor and its slot untouched, so animation time does not advance unless the test sets
// a new frame.
std::int32_t wmap_step_actor_animation(WmapSpriteActor*, WmapAnimationSlot*) { return wmap_test::g_fake_animation_frame; }
void wmap_draw_actor_sprite(WmapSpriteActor* actor, std::uint32_t, std::int32_t texture_index, std::int32_t ot_index,
                            std::int32_t variant) {
    // Logs actor index, texture, depth and variant in that order and leaves out the second
    // parameter. "draw 255 40 60 2" is actor 255 with texture 40 at depth 60, variant 2.
    note("draw " + std::to_string(actor->index) + " " + std::to_string(texture_index) + " " + std::to_string(ot_index) +
         " " + std::to_string(variant));
}

// These tests draw no whole frames.
namespace wmap_test {
// Empty, but still defined because the draw step's fake calls it.
void record_drawn_frame(void) {}
}  // namespace wmap_test

// Primitives are noted by depth, code and first corner.
void* wmap_add_packet(std::int32_t depth, const void* packet, std::size_t, std::int32_t) {
    const auto* tag = static_cast<const P_TAG*>(packet);
    // The corner is read at POLY_FT4's offset whatever the primitive is, so the two numbers are a
    // position only for packets that keep their first corner there.
    const auto* corner = reinterpret_cast<const std::int16_t*>(static_cast<const std::uint8_t*>(packet) + offsetof(POLY_FT4, x0));
    note("packet " + std::to_string(depth) + " " + std::to_string(tag->code) + " " + std::to_string(corner[0]) + "," +
         std::to_string(corner[1]));
    // Nothing is copied or linked, so there is no packet to hand back.
    return nullptr;
}
void wmap_queue_texture_page(std::int32_t page, std::int32_t depth) {
    note("page " + std::to_string(page) + " " + std::to_string(depth));
}
