/*
 * Assembles a map file image in memory. Each writer appends a zero-filled block to the shared
 * bytes and returns its address, k_base plus its offset, for the caller to store in a later block.
 * Data is therefore written before whatever points to it, and build() comes last to fill in the
 * header. Fields that no writer sets stay 0, which also serves as the null address.
 */
#include "field_map_builder.h"

#include <cstring>

namespace map_test {

// Page takes bits 0-3, blend bits 4-5 and semi bit 6, so a page above 15 or a blend above 3 would
// spill into its neighbour. Page 3, blend 1, semi gives 0x53. Bit 7 of the slot marks the tile as
// present.
FieldTileDesc tile(int page, int color, bool semi, int blend, int u_cell, int slot) {
    return FieldTileDesc{static_cast<std::uint8_t>(0x80 | slot),
                         static_cast<std::uint8_t>(page | blend << 4 | (semi ? 0x40 : 0)),
                         static_cast<std::uint8_t>(u_cell), static_cast<std::uint8_t>(color)};
}

// All zeros leave bit 7 of the slot clear, which makes the tile absent.
FieldTileDesc no_tile(void) { return FieldTileDesc{}; }

// Sizes are rounded up to 8, so 12 bytes use 16. Growing may move the storage, so callers keep
// addresses, never pointers into bytes. A size of 0 reserves nothing, and the next block gets the
// same address.
std::uint32_t MapFileBuilder::alloc(std::uint32_t size) {
    const std::uint32_t at = next;
    next += (size + 7) & ~7u;
    if (bytes.size() < next - k_base) bytes.resize(next - k_base, 0);
    return at;
}

// The address must lie in a block that alloc() has already returned or in the header.
void MapFileBuilder::put16(std::uint32_t address, std::uint16_t value) {
    std::memcpy(&bytes[address - k_base], &value, sizeof value);
}

void MapFileBuilder::put32(std::uint32_t address, std::uint32_t value) {
    std::memcpy(&bytes[address - k_base], &value, sizeof value);
}

std::uint32_t MapFileBuilder::block(const void* data, std::uint32_t size) {
    const std::uint32_t at = alloc(size);
    // An empty block may sit just past the end of bytes, where indexing is not allowed.
    if (size != 0) std::memcpy(&bytes[at - k_base], data, size);
    return at;
}

// The list ends at its first 0, so a null address among the words would cut it short.
std::uint32_t MapFileBuilder::list(const std::vector<std::uint32_t>& words) {
    std::vector<std::uint32_t> terminated = words;
    terminated.push_back(0);
    return block(terminated.data(), static_cast<std::uint32_t>(4 * terminated.size()));
}

std::uint32_t MapFileBuilder::tiles(const std::vector<FieldTileDesc>& tiles) {
    return block(tiles.data(), static_cast<std::uint32_t>(4 * tiles.size()));
}

// The count is in the first two bytes and the entries start at offset 4. Each takes four bytes, of
// which the last stays 0.
std::uint32_t MapFileBuilder::colors(const std::vector<std::array<std::uint8_t, 3>>& entries) {
    const std::uint32_t at = alloc(4 + 4 * static_cast<std::uint32_t>(entries.size()));
    put16(at, static_cast<std::uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        std::memcpy(&bytes[at - k_base + 4 + 4 * i], entries[i].data(), 3);
    return at;
}

std::uint32_t MapFileBuilder::part(const PartSpec& s) {
    const std::uint32_t at = alloc(32);
    put32(at, s.tiles);
    const std::uint8_t u[4] = {s.flags, s.shape, s.cols, s.rows};
    std::memcpy(&bytes[at - k_base + 8], u, 4);
    put16(at + 12, static_cast<std::uint16_t>(s.x));
    put16(at + 14, static_cast<std::uint16_t>(s.y));
    put16(at + 16, static_cast<std::uint16_t>(s.z));
    put16(at + 18, s.sweep);
    // The casts keep the bit pattern of negative values: -5 is stored as 0xFFFB.
    for (int i = 0; i < 4; ++i) put16(at + 24 + 2 * i, static_cast<std::uint16_t>(s.corners[i]));
    return at;
}

std::uint32_t MapFileBuilder::object(const ObjSpec& s) {
    // Without parts the field is a null address, not the address of an empty list.
    const std::uint32_t parts = s.parts.empty() ? 0 : list(s.parts);
    const std::uint32_t at = alloc(32);
    put32(at, parts);
    put32(at + 4, s.colors);
    bytes[at - k_base + 12] = s.flags;
    for (int i = 0; i < 3; ++i) put16(at + 16 + 2 * i, s.scale[i]);
    put16(at + 22, static_cast<std::uint16_t>(s.x));
    put16(at + 24, static_cast<std::uint16_t>(s.y));
    put16(at + 26, static_cast<std::uint16_t>(s.z));
    std::memcpy(&bytes[at - k_base + 28], s.motion.data(), 4);
    return at;
}

std::uint32_t MapFileBuilder::nodes(const std::vector<NodeSpec>& specs) {
    std::uint32_t following = 0;
    // Goes from last to first, so that each record can store the address of the one after it. The
    // result is the first record, or 0 when there are none.
    for (auto it = specs.rbegin(); it != specs.rend(); ++it) {
        // One run more than given is reserved and left 0, which closes the list of runs.
        const std::uint32_t at = alloc(24 + 4 * static_cast<std::uint32_t>(it->runs.size() + 1));
        put32(at, following);
        put32(at + 4, it->flags);
        bytes[at - k_base + 8] = it->obj;
        bytes[at - k_base + 9] = it->part;
        for (std::size_t r = 0; r < it->runs.size(); ++r) {
            put16(at + 24 + 4 * static_cast<std::uint32_t>(r), it->runs[r].first);
            put16(at + 26 + 4 * static_cast<std::uint32_t>(r), it->runs[r].second);
        }
        following = at;
    }
    return following;
}

std::uint32_t MapFileBuilder::markers(const std::vector<std::array<std::uint16_t, 6>>& corners) {
    std::uint32_t following = 0;
    for (auto it = corners.rbegin(); it != corners.rend(); ++it) {
        const std::uint32_t at = alloc(24);
        put32(at, following);
        // The six values follow the link directly; the block's last 8 bytes stay 0.
        for (int i = 0; i < 6; ++i) put16(at + 4 + 2 * i, (*it)[i]);
        following = at;
    }
    return following;
}

std::uint32_t MapFileBuilder::header_records(const std::vector<std::array<std::int16_t, 4>>& bodies) {
    std::uint32_t following = 0;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const std::uint32_t at = alloc(12);
        put32(at, following);
        for (int i = 0; i < 4; ++i) put16(at + 4 + 2 * i, static_cast<std::uint16_t>((*it)[i]));
        following = at;
    }
    return following;
}

std::uint32_t MapFileBuilder::anims(const std::vector<AnimSpec>& specs) {
    std::uint32_t following = 0;
    for (auto it = specs.rbegin(); it != specs.rend(); ++it) {
        const std::uint32_t at = alloc(24 + 4 * static_cast<std::uint32_t>(it->spans.size()));
        put32(at, it->head);
        put32(at + 4, it->flags);
        // Here the link is the third word, not the first as in the other chains.
        put32(at + 8, following);
        std::memcpy(&bytes[at - k_base + 12], it->param.data(), 4);
        put32(at + 16, it->target);
        put32(at + 20, it->data);
        // The spans follow the fixed part with neither a count nor an end mark written for them.
        for (std::size_t i = 0; i < it->spans.size(); ++i) put32(at + 24 + 4 * static_cast<std::uint32_t>(i), it->spans[i]);
        following = at;
    }
    return following;
}

std::uint32_t MapFileBuilder::map_object(const MapObjSpec& s) {
    const std::uint32_t objects = s.objects.empty() ? 0 : list(s.objects);
    const std::uint32_t at = alloc(52);
    put32(at, objects);
    put32(at + 4, s.image);
    put32(at + 8, s.nodes);
    put32(at + 12, s.markers);
    put32(at + 16, s.records);
    for (int i = 0; i < 4; ++i) put32(at + 20 + 4 * i, s.anims[i]);
    // This counts 16-bit palette entries, not bytes: 600 for a block of 1200.
    put16(at + 40, s.image_size);
    put16(at + 42, s.pixel_count);
    std::memcpy(&bytes[at - k_base + 44], s.background.data(), 4);
    put16(at + 48, s.width);
    put16(at + 50, s.depth);
    return at;
}

std::vector<std::uint8_t> MapFileBuilder::build(const std::vector<std::uint32_t>& map_objects, int columns,
                                                const std::vector<FieldSeqDef>& seqs,
                                                const std::vector<std::int16_t>& points) {
    put16(k_base, version);
    put32(k_base + 16, static_cast<std::uint32_t>(seqs.size()));
    // The inner call finishes, and any growth of bytes with it, before put32() takes its own
    // reference. Without sequences the address stays 0.
    if (!seqs.empty()) put32(k_base + 24, block(seqs.data(), static_cast<std::uint32_t>(12 * seqs.size())));
    if (!points.empty()) put32(k_base + 28, block(points.data(), static_cast<std::uint32_t>(2 * points.size())));
    put32(k_base + 32, list(map_objects));
    const std::uint32_t texture_bytes =
        this->texture.empty() ? 512u * static_cast<std::uint32_t>(columns) : static_cast<std::uint32_t>(this->texture.size());
    // The local address hides the member of the same name, hence this-> for the pixel data. If the
    // member is empty, 512 bytes per column are made up, each holding its column number: bytes 512
    // to 1023 are 1. Otherwise columns is ignored.
    const std::uint32_t texture = alloc(texture_bytes);
    for (std::uint32_t i = 0; i < texture_bytes; ++i)
        bytes[texture - k_base + i] = this->texture.empty() ? static_cast<std::uint8_t>(i / 512) : this->texture[i];
    put32(k_base + 12, texture_bytes);
    put32(k_base + 20, texture);
    return bytes;
}

}  // namespace map_test
