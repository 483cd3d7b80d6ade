#pragma once
// The room left in the render half's packet arena, asked before a packet is written.
#include <cstddef>
#include <cstdint>

/// Stops the field ("FIELD packet arena exhausted") when `bytes` from `cursor` would pass the end of
/// the packet arena that holds `cursor`; a cursor outside every arena is left to the frame's check.
void field_require_packet_room(const void* cursor, std::size_t bytes);

/// The packet at `cursor` once there is room for it; the cursor moves past it.
template <class Packet>
Packet* field_take_packet(std::uint8_t*& cursor) {
    field_require_packet_room(cursor, sizeof(Packet));
    auto* packet = reinterpret_cast<Packet*>(cursor);
    cursor += sizeof(Packet);
    return packet;
}
