#pragma once
// Recording stand-ins for what actor control calls of the walk mesh, contacts, action buttons,
// slots, sound and text, with the answers each test sets.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libgte.h"
#include "overlays/field/scene/field_collision_mover.h"

namespace control_fakes {

struct World {
    std::vector<std::string> log;
    std::vector<FieldCollisionMover> movers;  ///< every mover as it was handed in
    std::vector<VECTOR> moves;                ///< every displacement the movement resolution got
    std::int32_t mover_result = 32;
    std::int32_t mover_height = 0;             ///< the height a resolve leaves
    std::int32_t mover_resolved_height = 0;
    bool mover_blocks = false;                 ///< the mover keeps x and z
    bool refuse_moves = false;                 ///< the movement resolution holds the actor back
    std::int32_t marker = -1;
    bool leaves_screen = false;
    /// The overlap search at a position: 0 or 0x8000 | index.
    std::function<std::int32_t(const VECTOR&)> overlap = [](const VECTOR&) { return 0; };
    std::int32_t action_command = 0;
    std::int32_t held_action_buttons = 0;
    std::vector<std::int32_t> targets;
    std::int32_t text_status = -1;
    std::int32_t free_slots = 8;
    std::int32_t streamed_starts = 1;
    std::int32_t combined_ability = 255;
};

World& world(void);
void reset(void);
/// Log entries that start with `prefix`.
std::vector<std::string> starting_with(const std::string& prefix);

}  // namespace control_fakes
