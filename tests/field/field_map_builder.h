#pragma once
// Synthetic field map files laid out as the console loaded them at 0x80180000: records from
// 0x80180100 on, the texture last.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "overlays/field/field_scene.h"

namespace map_test {

constexpr std::uint32_t k_base = 0x80180000;

struct PartSpec {
    std::uint32_t tiles = 0;
    std::uint8_t flags = 1;  ///< bit 0 visible, bits 1-3 kind, 4-5 depth, 6 relative depths, 7 never shared
    std::uint8_t shape = 0;  ///< low nibble 1: one sprite; high nibble: sweep
    std::uint8_t cols = 1, rows = 1;
    std::int16_t x = 0, y = 0, z = 0;
    std::uint16_t sweep = 0;
    std::array<std::int16_t, 4> corners{};
};

struct ObjSpec {
    std::vector<std::uint32_t> parts;
    std::uint32_t colors = 0;
    std::uint8_t flags = 1;
    std::array<std::uint16_t, 3> scale{100, 100, 100};
    std::int16_t x = 0, y = 0, z = 0;
    std::array<std::uint8_t, 4> motion{16, 16, 0, 0};
};

struct NodeSpec {
    std::uint32_t flags = 0x80;
    std::uint8_t obj = 255, part = 255;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> runs;  ///< (count, first)
};

struct AnimSpec {
    std::uint32_t head = 0;
    std::uint32_t flags = 0;
    std::array<std::uint8_t, 4> param{};
    std::uint32_t target = 0;
    std::uint32_t data = 0;
    std::vector<std::uint32_t> spans;
};

struct MapObjSpec {
    std::vector<std::uint32_t> objects;
    std::uint32_t image = 0;
    std::uint16_t image_size = 0, pixel_count = 0;
    std::uint32_t nodes = 0, markers = 0;
    std::uint32_t records = 0;  ///< header records (spawn points)
    std::array<std::uint32_t, 4> anims{};
    std::array<std::uint8_t, 4> background{};
    std::uint16_t width = 320, depth = 240;
};

/// A tile descriptor: present, page, blend, semi-transparent, u cell, v, colour, palette slot.
FieldTileDesc tile(int page, int color = 0, bool semi = false, int blend = 0, int u_cell = 0, int slot = 0);
FieldTileDesc no_tile(void);

struct MapFileBuilder {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(0x100, 0);
    std::uint32_t next = k_base + 0x100;
    std::uint16_t version = 18;
    /// The texture's pixels, 16-column strips of 256 rows one after the other; when empty, `build`
    /// writes a texture whose every column holds its own number.
    std::vector<std::uint8_t> texture;

    std::uint32_t alloc(std::uint32_t size);
    void put16(std::uint32_t address, std::uint16_t value);
    void put32(std::uint32_t address, std::uint32_t value);
    std::uint32_t block(const void* data, std::uint32_t size);
    std::uint32_t list(const std::vector<std::uint32_t>& words);
    std::uint32_t tiles(const std::vector<FieldTileDesc>& tiles);
    /// A colour table of (r, g, b) entries.
    std::uint32_t colors(const std::vector<std::array<std::uint8_t, 3>>& entries);
    std::uint32_t part(const PartSpec& spec);
    std::uint32_t object(const ObjSpec& spec);
    /// Node definitions chained in the given order.
    std::uint32_t nodes(const std::vector<NodeSpec>& specs);
    /// Marker definitions (x0, y0, x1, y1, offset_x, offset_y) chained in order.
    std::uint32_t markers(const std::vector<std::array<std::uint16_t, 6>>& corners);
    /// Header records (x, y, z, direction and flags) chained in order.
    std::uint32_t header_records(const std::vector<std::array<std::int16_t, 4>>& bodies);
    /// Animation definitions chained in order.
    std::uint32_t anims(const std::vector<AnimSpec>& specs);
    std::uint32_t map_object(const MapObjSpec& spec);
    /// The finished file: the map objects, the sequences and points, and a texture of `columns`.
    std::vector<std::uint8_t> build(const std::vector<std::uint32_t>& map_objects, int columns = 16,
                                    const std::vector<FieldSeqDef>& seqs = {},
                                    const std::vector<std::int16_t>& points = {});
};

}  // namespace map_test
