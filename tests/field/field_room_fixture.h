#pragma once
// A synthetic built room for the background drawing: objects and parts made in memory with their
// tile bitmasks and records, installed as the field's current scene, and a reader of the packets
// that a draw linked into an ordering table.
#include <cstdint>
#include <deque>
#include <vector>

#include "libgpu.h"
#include "overlays/field/field_scene.h"

namespace room_test {

/// One packet found in the ordering table: the entry it hangs from and its words.
struct Packet {
    int entry;
    std::uint64_t len;
    const std::uint8_t* bytes;
    std::uint8_t code() const { return bytes[19]; }
    std::int16_t x(int vertex = 0) const;
    std::int16_t y(int vertex = 0) const;
    std::uint32_t word(int index) const;  ///< packed word `index` after the head
};

struct PartSpec {
    int kind = 0;  ///< 0 sprite grid, 2 quad grid
    int cols = 1, rows = 1;
    std::int32_t x = 0, y = 0, z = 0;  ///< whole pixels
    std::int16_t corners[4] = {10, 10, 10, 10};  ///< bl, tl, br, tr
    int pivot_mode = 0;
    /// 0: every record its own colour and page words; else these uniform words.
    std::uint32_t code_word = 0, tpage_word = 0;
    /// Per tile: the record's u, v (row r, column c); the texture page word of quads.
    std::uint16_t quad_page = 21;
    std::uint32_t draw_mode = 0xE1000415;
    std::uint32_t colour = 0x7C808080;  ///< per-record colour and code
};

class Room {
public:
    Room();
    /// Adds a visible object with definition flags (bit 0 visible is added) and scroll scales.
    FieldObj& object(std::uint8_t flags, std::uint8_t scroll_x = 16, std::uint8_t scroll_y = 16);
    /// Adds a part to the last object; every tile present, u = 16 x column, v = 16 x row.
    FieldPart& part(const PartSpec& spec);
    /// Makes this room the field's current scene with the camera (24.8).
    void install(std::int32_t camera_x = 0, std::int32_t camera_y = 0, std::int32_t camera_z = 0);
    FieldScene scene{};
    FieldMapObject header{};

private:
    struct ObjectStore {
        FieldObjDef def{};
        FieldObj obj{};
    };
    struct PartStore {
        FieldPartDef def{};
        FieldPart part{};
        std::vector<std::uint32_t> bits;
        std::vector<std::uint8_t> records;
    };
    std::deque<ObjectStore> objects_;
    std::deque<PartStore> parts_;
};

/// A cleared reverse ordering table of the field's 4112 entries.
struct Table {
    Table();
    OT_TYPE entries[4112];
    /// The background's base entry.
    OT_TYPE* base() { return &entries[16]; }
    void clear();
    std::vector<Packet> packets();

private:
    u_long end_ = 0;  ///< entry 0's terminator
};

/// Sprites (16 x 16, 3 words) and quads (9 words) among the packets.
std::vector<Packet> sprites(const std::vector<Packet>& all);
std::vector<Packet> quads(const std::vector<Packet>& all);

}  // namespace room_test
