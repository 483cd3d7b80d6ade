/*
 * Builds a field scene in memory, makes it current and reads back the packets that a draw linked
 * into an ordering table. Objects are chained onto the scene in call order and a part goes on the
 * last object, so an object has to exist before its first part. Installing hands out pointers into
 * the room, which must therefore outlive the draw. On the reading side, the table walk yields
 * packets that still point at the drawn bytes, and two filters pick from them by length and code.
 */
#include "field_room_fixture.h"

#include <cstring>

#include "field/field_map.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/scene/field_scene_state.h"

namespace room_test {

// Vertices lie 8 bytes apart from byte 20, so vertex 2 has its x at byte 36 and its y at 38.
std::int16_t Packet::x(int vertex) const {
    std::int16_t v;
    std::memcpy(&v, bytes + 20 + 8 * vertex, 2);
    return v;
}
std::int16_t Packet::y(int vertex) const {
    std::int16_t v;
    std::memcpy(&v, bytes + 22 + 8 * vertex, 2);
    return v;
}
// Word 0 starts at byte 16 and its top byte is code(); word 1 holds the first x and y.
std::uint32_t Packet::word(int index) const {
    std::uint32_t v;
    std::memcpy(&v, bytes + 16 + 4 * index, 4);
    return v;
}

Room::Room() {
    header.width = 320;
    header.depth = 224;
    scene.header = &header;
}

FieldObj& Room::object(std::uint8_t flags, std::uint8_t scroll_x, std::uint8_t scroll_y) {
    // A deque keeps its elements in place as it grows, so the pointers linked into the scene below
    // stay valid.
    ObjectStore& store = objects_.emplace_back();
    store.def.flags[0] = static_cast<std::uint8_t>(flags | 1);
    store.def.motion[0] = scroll_x;
    store.def.motion[1] = scroll_y;
    store.obj.def = &store.def;
    store.obj.flags.low_flags = 1;
    FieldObj** link = &scene.objects;
    while (*link) link = &(*link)->next;
    *link = &store.obj;
    return store.obj;
}

FieldPart& Room::part(const PartSpec& spec) {
    PartStore& store = parts_.emplace_back();
    const int tiles = spec.cols * spec.rows;
    store.def.u[0] = static_cast<std::uint8_t>(1 | (spec.kind << 1));
    store.def.u[1] = static_cast<std::uint8_t>(spec.pivot_mode << 4);
    store.def.u[2] = static_cast<std::uint8_t>(spec.cols);
    store.def.u[3] = static_cast<std::uint8_t>(spec.rows);
    FieldPart& part = store.part;
    part.def = &store.def;
    part.kind = static_cast<std::uint8_t>(spec.kind);
    part.visible = 1;
    part.instance_count = tiles;
    part.x = spec.x * 256;
    part.y = spec.y * 256;
    part.z = spec.z * 256;
    part.scale_x = part.scale_y = 4096;
    part.clut_bl = spec.corners[0], part.clut_tl = spec.corners[1];
    part.clut_br = spec.corners[2], part.clut_tr = spec.corners[3];
    part.code_word = spec.code_word;
    part.tpage_word = spec.tpage_word;
    // One word more than tiles / 32 covers the remainder: 33 tiles need two words, while 32 leave
    // the second one zero.
    store.bits.assign(static_cast<std::size_t>(tiles / 32 + 1), 0);
    for (int i = 0; i < tiles; ++i) store.bits[static_cast<std::size_t>(i / 32)] |= 1u << (i % 32);
    const std::size_t stride = static_cast<std::size_t>(field_record_bytes(&part));
    store.records.assign(stride * static_cast<std::size_t>(tiles), 0);
    for (int i = 0; i < tiles; ++i) {
        std::uint8_t* rec = &store.records[stride * static_cast<std::size_t>(i)];
        const auto u = static_cast<std::uint8_t>(16 * (i % spec.cols));
        const auto v = static_cast<std::uint8_t>(16 * (i / spec.cols));
        rec[0] = u;
        rec[1] = v;
        const std::uint16_t clut = 0x7600;
        std::memcpy(rec + 2, &clut, 2);
        std::uint8_t* at = rec + 4;
        // The page data follows the colour only when the record has one; with a uniform code word
        // it starts at byte 4.
        if (spec.code_word == 0) {
            std::memcpy(at, &spec.colour, 4);
            at += 4;
        }
        if (spec.tpage_word == 0) {
            if (spec.kind == 0) {
                std::memcpy(at, &spec.draw_mode, 4);
            } else {
                at[0] = static_cast<std::uint8_t>(u + 15);
                at[1] = v;
                std::memcpy(at + 2, &spec.quad_page, 2);
            }
        }
    }
    part.bits = store.bits.data();
    part.records = store.records.data();
    // An object must have been added first, because the walk reads the head's next at once.
    FieldObj* object = scene.objects;
    while (object->next) object = object->next;
    FieldPart** link = &object->parts;
    while (*link) link = &(*link)->next;
    *link = &part;
    return part;
}

void Room::install(std::int32_t camera_x, std::int32_t camera_y, std::int32_t camera_z) {
    sov_native_field_map_header.texture = &scene;
    SceneState* state = field_scene_state();
    state->camera_x = camera_x;
    state->camera_y = camera_y;
    state->camera_z = camera_z;
}

Table::Table() { clear(); }

void Table::clear() {
    ClearOTagR(entries, 4112);
    // The reverse clear chains each entry to the one below it, so entry 0 holds the mark that ends
    // the whole list.
    end_ = entries[0].tag;
}

std::vector<Packet> Table::packets() {
    std::vector<Packet> found;
    const auto* first = reinterpret_cast<const std::uint8_t*>(entries);
    const auto* last = reinterpret_cast<const std::uint8_t*>(entries + 4112);
    for (int e = 0; e < 4112; ++e) {
        u_long next = entries[e].tag;
        for (int guard = 0; guard < 100000 && next != RUZE_OT_END && next != end_; ++guard) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(next);
            // An address inside the table is the link to the next entry, so this entry has no more
            // packets.
            if (p >= first && p < last) break;
            const auto* head = reinterpret_cast<const OT_TYPE*>(p);
            found.push_back(Packet{e, head->len, p});
            next = head->tag;
        }
    }
    return found;
}

std::vector<Packet> sprites(const std::vector<Packet>& all) {
    std::vector<Packet> out;
    for (const Packet& p : all)
        if (p.len == 3 && (p.code() & 0xFC) == 0x7C) out.push_back(p);
    return out;
}
std::vector<Packet> quads(const std::vector<Packet>& all) {
    std::vector<Packet> out;
    for (const Packet& p : all)
        if (p.len == 9) out.push_back(p);
    return out;
}

}  // namespace room_test
