#pragma once
// The room left in the render half's packet arena, asked before a packet is written.
#include <cstddef>
#include <cstdint>

struct FieldRenderHalf;

/// Stops the field ("FIELD packet arena exhausted") when `bytes` from `cursor` would pass the end of
/// the arena being drawn into: the one a `FieldPacketArena` scope opened, else the arena that holds
/// `cursor`; a cursor outside every arena is left to the frame's check.
void field_require_packet_room(const void* cursor, std::size_t bytes);

/// While alive, packets are checked against the end of the arena that held the half's cursor when
/// the scope began (its own arena or a workspace half), so a cursor that reaches that end exactly is
/// still caught. Scopes nest.
class FieldPacketArena {
public:
    explicit FieldPacketArena(const FieldRenderHalf* half);
    ~FieldPacketArena();
    FieldPacketArena(const FieldPacketArena&) = delete;
    FieldPacketArena& operator=(const FieldPacketArena&) = delete;

private:
    const std::uint8_t* previous_end_;
};

/// The packet at `cursor` once there is room for it; the cursor moves past it.
template <class Packet>
Packet* field_take_packet(std::uint8_t*& cursor) {
    field_require_packet_room(cursor, sizeof(Packet));
    auto* packet = reinterpret_cast<Packet*>(cursor);
    cursor += sizeof(Packet);
    return packet;
}

/// The entry of the field's 4,096-entry ordering table for a depth in 1/256 pixel: depth >> 7,
/// kept to the table.
inline std::int32_t field_depth_entry(std::int32_t depth) {
    const std::int32_t entry = depth >> 7;
    return entry < 0 ? 0 : entry > 4095 ? 4095 : entry;
}
