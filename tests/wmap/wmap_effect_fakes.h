#pragma once
// What the effect-script tests' recording renderer saw.
#include <cstdint>
#include <vector>

namespace wmap_test {

struct EffectCall {
    enum Kind { sprite, model } kind;
    std::uint32_t frame;
    /// sprite: actor, texture, depth, position, shade; model: pack (0 load buffer, 1, 2), page,
    /// depth, divisor, colour scale.
    std::int32_t a, b, c, d, e;
};
std::vector<EffectCall>& effect_calls();

}  // namespace wmap_test
