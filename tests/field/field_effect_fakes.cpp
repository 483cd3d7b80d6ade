// Stand-ins for the effect geometry, the range search, sounds and rewards (the test's objects come
// first on the link line, so these win).
#include "field_effect_fixture.h"
#include "overlays/field/effects/field_effects.h"

using effect_fakes::world;

void field_resolve_effect_position(FieldMotionRecord*, FieldObjectPart*, VECTOR* out) {
    if (world().has_target) *out = world().target;
}
std::uint32_t field_resolve_effect_extent(FieldActorSlot*, FieldObjectPart*) { return world().extent; }
std::int32_t field_find_actor_in_range(const VECTOR*, std::int32_t, const FieldActorSlot*, std::int32_t) {
    return world().range_result;
}
void field_play_sound(int sound, int) { world().sounds.push_back(sound); }
void field_grant_reward(std::int32_t, std::int32_t, std::int32_t kind) { world().rewards.push_back(kind); }
