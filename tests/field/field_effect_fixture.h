#pragma once
// A slot with its own parts and owner for the effect records, and recording stand-ins for the
// target position, extent, range search, sounds and rewards the effects ask of other parts.
#include <cstdint>
#include <vector>

#include "libgte.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_system.h"

namespace effect_fakes {

struct World {
    bool has_target = false;
    VECTOR target{};
    std::uint32_t extent = 0;
    std::int32_t range_result = -1;
    std::vector<std::int32_t> sounds;
    std::vector<std::int32_t> rewards;
};

World& world(void);

/// Slot `slot_index` owned by object 2, 16 blank parts, one empty animation definition, a clean pool.
struct EffectSlot {
    FieldObjectPart parts[16]{};
    FieldAnimationDef definition{};
    FieldActorSlot* slot = nullptr;
    explicit EffectSlot(std::int32_t slot_index = 5);
    /// A live record of part `part` at index `index`, moving by `motion_kind`.
    FieldMotionRecord& record(std::int32_t index, std::int32_t part, std::uint32_t motion_kind);
};

}  // namespace effect_fakes
