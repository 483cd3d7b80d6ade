#pragma once
// What the effect-script tests' recording renderer saw.
#include <cstdint>
#include <vector>

namespace wmap_test {

struct EffectCall {
    enum Kind { sprite, model } kind;
    std::uint32_t frame;
    /// sprite: actor (its place in the actor table), texture, depth, position, shade; model: pack
    /// (0 the load buffer's, 1 to 5 packs 1 to 5, -1 another), page, depth, divisor, colour scale.
    std::int32_t a, b, c, d, e;
    /// model: the model's index and blend mode.
    std::int32_t index = 0, blend = 0;
    /// model: the pack's address, its palette, the rows it is drawn lower by and the depth of the
    /// translation loaded when it was drawn.
    const void* pack = nullptr;
    std::int32_t clut = 0, y_offset = 0, tz = 0;
};
std::vector<EffectCall>& effect_calls();

}  // namespace wmap_test
