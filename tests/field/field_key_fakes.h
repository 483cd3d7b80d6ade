#pragma once
// Recording stand-ins for what the key operations and motion scripts call of hit reactions, battle
// rules, the path search, slots, streamed animations, sprites, sound and VRAM, with the answers
// each test sets.
#include <cstdint>
#include <string>
#include <vector>

#include "overlays/field/actors/field_key_calls.h"

namespace key_fakes {

struct World {
    std::vector<std::string> log;
    std::vector<FieldBattleAction> blows;  ///< every action handed to the battle rules
    std::int32_t resolve_result = 0;
    std::int32_t evasion_result = -1;
    std::vector<FieldPathPoint> path;  ///< the search's answer; empty: no path
    std::int32_t free_slot = 40;
    std::int32_t builtin_starts = 1;
    std::int32_t streamed_starts = 1;
    std::int32_t bound_starts = 1;
    std::int32_t active_tracks = 0;
    std::int32_t free_slot_count = 8;
    std::int32_t next_frame_count = 4;
    const std::uint8_t* pages[3] = {nullptr, nullptr, nullptr};
    FieldActorRecord* allocated = nullptr;  ///< the record allocation's answer
};

World& world(void);
void reset(void);
/// Log entries that start with `prefix`.
std::vector<std::string> starting_with(const std::string& prefix);

}  // namespace key_fakes
