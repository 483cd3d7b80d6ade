// A recording renderer for the effect-script tests: each sprite and model call is kept with the
// world-map frame it came in, and nothing is drawn; the particle primitives are the real ones.
#include "wmap_effect_fakes.h"

#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "ruze/gte.h"

namespace wmap_test {
std::vector<EffectCall>& effect_calls() {
    static std::vector<EffectCall> calls;
    return calls;
}
}  // namespace wmap_test

using wmap_test::effect_calls;
using wmap_test::EffectCall;

std::int32_t wmap_step_actor_animation(WmapSpriteActor*, WmapAnimationSlot*) { return -1; }

void wmap_draw_actor_sprite(WmapSpriteActor* actor, std::uint32_t at, std::int32_t texture, std::int32_t depth,
                            std::int32_t) {
    // A trail copy carries its head's whole record, so the actor is named by its place in the table.
    const std::int32_t place = static_cast<std::int32_t>(actor - g_wmap_sprite_actors);
    effect_calls().push_back(
        {EffectCall::sprite, g_wmap_frame_count, place, texture, depth, static_cast<std::int32_t>(at), actor->shade});
}

void wmap_draw_model(const void* pack, std::int32_t model, std::int32_t depth, std::int32_t tpage, std::int32_t clut,
                     std::int32_t blend, std::int32_t scale, std::int32_t, std::int32_t y_offset,
                     std::int32_t divisor) {
    const std::uint8_t* const packs[] = {g_wmap_load_buffer,         g_wmap_effect_model_pack_1,
                                         g_wmap_effect_model_pack_2, g_wmap_effect_model_pack_3,
                                         g_wmap_effect_model_pack_4, g_wmap_effect_model_pack_5};
    std::int32_t which = -1;
    for (std::int32_t k = 0; k < 6 && which < 0; ++k)
        if (pack == packs[k]) which = k;
    constexpr std::uint32_t k_trz = 7;
    effect_calls().push_back({EffectCall::model, g_wmap_frame_count, which, tpage, depth, divisor, scale, model, blend,
                              pack, clut, y_offset, static_cast<std::int32_t>(Ruze_GteCtrlRead(k_trz))});
}
