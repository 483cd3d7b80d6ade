/*
 * Reads and writes the small fields packed into a panel record's bytes: both functions take the
 * field's first bit and width from one table, indexed by the field's enum value, and go through
 * the bits lowest first.
 */
#include "overlays/golem/golem.h"

namespace {

struct Span {
    std::uint8_t first, width;
};
// Bits 19-34 and 67-79 are unused.
constexpr Span k_spans[] = {{0, 2}, {2, 1}, {3, 4}, {7, 4}, {11, 8}, {35, 8}, {43, 6}, {49, 9}, {58, 9}};

}  // namespace

std::uint32_t golem_panel_get(const GolemPanelRecord& record, GolemPanelField field) {
    const Span s = k_spans[static_cast<int>(field)];
    std::uint32_t value = 0;
    for (int i = 0; i < s.width; ++i) {
        const int bit = s.first + i;
        // Going bit by bit lets a field cross a byte boundary: the one at bit 7, 4 wide, takes bit
        // 7 of byte 0 and bits 0-2 of byte 1.
        value |= static_cast<std::uint32_t>((record.bits[bit / 8] >> (bit % 8)) & 1u) << i;
    }
    return value;
}

void golem_panel_set(GolemPanelRecord& record, GolemPanelField field, std::uint32_t value) {
    const Span s = k_spans[static_cast<int>(field)];
    // Bits of the value above the field's width are dropped: 17 in a 4-bit field stores 1.
    for (int i = 0; i < s.width; ++i) {
        const int bit = s.first + i;
        const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
        if (((value >> i) & 1u) != 0) record.bits[bit / 8] |= mask;
        else record.bits[bit / 8] &= static_cast<std::uint8_t>(~mask);
    }
}
