#pragma once
// What the field's recording stand-ins share: the entries of a call log that start with a prefix,
// and the actor arrays cleared for a fresh room.
#include <cstring>
#include <string>
#include <vector>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"

inline std::vector<std::string> field_log_starting_with(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& e : log)
        if (e.rfind(prefix, 0) == 0) found.push_back(e);
    return found;
}

/// Zeroes the actors, their states, parts, resource entries, party records, bindings and action rows.
inline void field_clear_actor_arrays(void) {
    std::memset(g_field_actors, 0, sizeof g_field_actors);
    std::memset(g_field_object_states, 0, sizeof g_field_object_states);
    std::memset(g_field_object_parts, 0, sizeof g_field_object_parts);
    std::memset(g_field_resource_entries, 0, sizeof g_field_resource_entries);
    std::memset(g_field_player_records, 0, sizeof g_field_player_records);
    std::memset(g_field_actor_bindings, 0, sizeof g_field_actor_bindings);
    std::memset(g_field_resource_actions, 0, sizeof g_field_resource_actions);
}
