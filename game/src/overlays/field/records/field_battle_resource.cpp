/*
 * Finds the battle resource of the scene and hands out pointers into it only after checking them
 * against the end of the records section. One call gathers the base, the end, both tables and a
 * usable template count into a plain value, leaving null or zero for whatever fails a check. The
 * template lookup then works from that value alone, so it must be given one whose pointers still
 * refer to loaded data.
 */
#include "overlays/field/records/field_battle_resource.h"

#include <cstring>

#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_battle_kind = 1;
constexpr std::ptrdiff_t k_template_offset = 4;
constexpr std::ptrdiff_t k_reward_offset = 8;
/// Bytes up to and including the template's flags.
constexpr std::ptrdiff_t k_template_bytes = FIELD_TEMPLATE_FLAGS + 1;

std::uint32_t read32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

/// The signed offset stored at `field` when both the word and its target lie before `end`, else -1.
std::ptrdiff_t follow(const std::uint8_t* base, std::ptrdiff_t field, const std::uint8_t* end) {
    // Compares lengths instead of forming a pointer past the end.
    if (end - base < field + 4) return -1;
    const auto offset = static_cast<std::int32_t>(read32(base + field));
    return offset >= 0 && offset < end - base ? offset : -1;
}

}  // namespace

FieldBattleResource field_battle_resource(void) {
    FieldBattleResource resource{};
    auto* base = static_cast<std::uint8_t*>(field_find_resource(k_battle_kind));
    const std::uint8_t* end = field_script_resource_end(base);
    if (base == nullptr) return resource;
    resource.base = base;
    if (end == nullptr) return resource;
    resource.end = end;
    if (const std::ptrdiff_t at = follow(base, k_template_offset, end); at >= 0) resource.templates = base + at;
    if (const std::ptrdiff_t at = follow(base, k_reward_offset, end); at >= 0) resource.rewards = base + at;
    if (resource.templates != nullptr && end - resource.templates >= 4) {
        // The stored count is cut to the entries that fit: with 42 bytes left, (42 - 4) / 4 gives
        // 9, so a count of 500 becomes 9.
        const std::uint64_t room = static_cast<std::uint64_t>(end - resource.templates - 4) / 4;
        const std::uint32_t count = read32(resource.templates);
        resource.template_count = static_cast<std::uint32_t>(count < room ? count : room);
    }
    return resource;
}

const std::uint8_t* field_battle_template(const FieldBattleResource& resource, std::uint32_t index) {
    if (resource.templates == nullptr || index >= resource.template_count) return nullptr;
    // Entries follow the 4-byte count, so index 2 is read at byte 12. The offset runs from the
    // template table, not from the resource's base.
    const std::uint32_t offset = read32(resource.templates + 4 + 4 * static_cast<std::ptrdiff_t>(index));
    if (offset >= static_cast<std::uint64_t>(resource.end - resource.templates)) return nullptr;
    const std::uint8_t* found = resource.templates + offset;
    return resource.end - found >= k_template_bytes ? found : nullptr;
}
