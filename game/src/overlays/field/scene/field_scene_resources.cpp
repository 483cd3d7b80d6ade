// The scene's typed resources: the records section is a table of u32 offsets from its start (the
// first offset is the table's own size), each resource beginning with its u16 kind.
#include <cstring>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_missing_resource = 107;
constexpr std::int32_t k_diag_bad_directory = 0x121;  ///< an offset outside the records section

std::uint32_t word_at(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

void* field_find_resource(std::int32_t resource_id) {
    // The records section runs up to the portraits kept right behind it.
    auto* section = reinterpret_cast<std::uint8_t*>(g_field_scene_record_table);
    const std::uint8_t* end = g_field_scene_portraits;
    if (section != nullptr && end != nullptr && end - section >= 4) {
        const auto size = static_cast<std::size_t>(end - section);
        const std::uint32_t table_bytes = word_at(section);
        const std::size_t entries = (table_bytes <= size ? table_bytes : size) / 4;
        for (std::size_t i = 0; i < entries; ++i) {
            const std::uint32_t offset = word_at(section + 4 * i);
            if (offset > size - 2) {
                record_game_diagnostic(k_bad_data, k_diag_bad_directory, resource_id, static_cast<std::int32_t>(i));
                continue;
            }
            std::uint16_t kind;
            std::memcpy(&kind, section + offset, sizeof kind);
            if (kind == static_cast<std::uint16_t>(resource_id)) return section + offset;
        }
    }
    record_game_diagnostic(k_bad_data, k_diag_missing_resource, resource_id, 0);
    return nullptr;
}

FieldSceneResource field_scene_resource(std::int32_t kind) {
    FieldSceneResource r;
    const auto* base = static_cast<const std::uint8_t*>(field_find_resource(kind));
    const std::uint8_t* end = field_script_resource_end(base);
    if (base == nullptr || end == nullptr) return r;
    r.base = base;
    r.size = static_cast<std::size_t>(end - base);
    return r;
}
