#pragma once
// The scene's battle resource (records kind 1) as the battle records read it: the monster template
// table and the reward table, each at a signed offset stored in the resource's head. The offsets
// and the table's entries come from the scene file, so every one is checked against the end of the
// kept records section before it is followed.
#include <cstdint>

/// Bytes of a monster template that these records read: its id and its flags (bit 7 boss).
constexpr int FIELD_TEMPLATE_ID = 24;
constexpr int FIELD_TEMPLATE_FLAGS = 63;

struct FieldBattleResource {
    const std::uint8_t* base;       ///< null when the scene has none
    const std::uint8_t* templates;  ///< the template table; null when its offset leaves the section
    void* rewards;                  ///< the reward table; null likewise
    const std::uint8_t* end;        ///< the end of the kept records section
    std::uint32_t template_count;   ///< entries whose offsets lie in the section
};

/// The current scene's battle resource; all null after the lookup's diagnostic when it has none.
FieldBattleResource field_battle_resource(void);
/// Template `index` of the table; null when it does not lie whole in the section.
const std::uint8_t* field_battle_template(const FieldBattleResource& resource, std::uint32_t index);
