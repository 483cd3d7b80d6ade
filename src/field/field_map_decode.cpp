// Decoding a field map file into native records. Every address found is followed once: a record
// reached again returns the record already decoded, so shared definitions and chains that lead
// back end. Every read is checked against the file's size as well as the console's rules, and every
// point a node names against the vertex table's part of the records.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "field/field_map.h"

// Turns the map file's 32-bit console records into native structures with host pointers.
// sov_field_map_try_decode resets the shared state in s_map, checks the header, fixes where the
// records end and then walks down from the map object list. The record decoders share one pattern:
// look the address up, check its range, take a slot, fill it, then follow its links. Records live
// in a static arena, while tiles, images and other data blocks stay pointers into the file, so the
// file's bytes must outlive the records, and the next decode overwrites them. The first failure
// sticks in s_map and unwinds every level through null returns.
FieldMapDecodedHeader sov_native_field_map_header;

namespace {

constexpr std::uint32_t k_base = 0x80180000;
constexpr std::uint32_t k_window_end = 0x80200000;  // one past the 512 KiB load window
// The header is nine words: 16 raw bytes, one plain word, then the addresses of the texture,
// sequence definitions, points and map object list. No record may start inside it.
constexpr std::uint32_t k_records_start = k_base + 36;
constexpr std::size_t k_arena_bytes = 131072;
constexpr int k_max_slots = 4096;
constexpr int k_max_list = 256;
constexpr int k_max_spans = 256;

enum RecordType : std::int32_t {
    RECORD_LIST = 0,
    RECORD_MAP_OBJECT = 1,
    RECORD_OBJ_DEF = 2,
    RECORD_PART_DEF = 3,
    RECORD_NODE_DEF = 4,
    RECORD_MARKER_DEF = 5,
    RECORD_ANIM_DEF = 6,
    RECORD_HEADER_REC = 7,
};

// Ties a console address to its native record. The type is kept so that a later lookup can't hand
// back a record of another kind.
struct RecordSlot {
    std::uint32_t address;
    RecordType type;
    void* record;
};

// All state of one decode. The arena and slot table are static because the finished records are
// used after the decode returns.
struct DecoderState {
    const std::uint8_t* file = nullptr;
    std::uint32_t file_end = k_base;     // one past the file's last byte, as a console address
    std::uint32_t records_end = k_base;  // the texture address, never past the file
    std::uint32_t points = 0;            // the vertex table's address, 0 when the map has none
    std::size_t arena_used = 0;
    int slot_count = 0;
    FieldMapDecodeFailure failure{};
    alignas(16) std::uint8_t arena[k_arena_bytes];
    RecordSlot slots[k_max_slots];
};

DecoderState s_map;

// Success is a null text, so fail must be given a real string.
bool failed(void) { return s_map.failure.text != nullptr; }

// Keeps the first failure, which is the one nearest the cause; later ones raised while unwinding
// are dropped. The null pointer result lets a decoder of any record type write return fail(...).
std::nullptr_t fail(const char* text, std::uint32_t address) {
    if (!failed()) s_map.failure = FieldMapDecodeFailure{text, address};
    return nullptr;
}

// Builds the word byte by byte, so neither host alignment nor host byte order matters. There is no
// range check here: the caller must have shown that all four bytes are in the file.
std::uint32_t word_at(std::uint32_t address) {
    const std::uint8_t* p = s_map.file + (address - k_base);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

const std::uint8_t* bytes_at(std::uint32_t address) { return s_map.file + (address - k_base); }

// A record of `bytes` bytes at `address` lies wholly inside the records area.
bool inside_records(std::uint32_t address, std::uint32_t bytes) {
    // Compares by subtraction because address + bytes could wrap past 32 bits. With records_end at
    // 0x80180100, a record at 0x801800F0 has 16 bytes left, so 12 bytes pass and 32 fail.
    return address >= k_records_start && address <= s_map.records_end && bytes <= s_map.records_end - address;
}

// A data block is only pointed to: it must start inside the load window and inside the file.
bool data_ok(std::uint32_t address, const char* text, const void** out) {
    *out = nullptr;
    // A zero address is a legal "no data": the result stays null and the call succeeds.
    if (address == 0) return true;
    // Only the start is checked, since the block's length isn't known here. Whoever reads through
    // the pointer has to keep to its end.
    if (address < k_base || address >= k_window_end || address >= s_map.file_end) {
        fail(text, address);
        return false;
    }
    *out = bytes_at(address);
    return true;
}

// Has three outcomes: a record with found set, null with found clear for a new address, and null
// with a failure set for a type clash. Callers therefore test found || failed() before going on to
// decode.
void* find(std::uint32_t address, RecordType type, bool* found) {
    *found = false;
    for (int i = 0; i < s_map.slot_count; ++i) {
        if (s_map.slots[i].address != address) continue;
        // The caller casts the result to its own type, so returning a list as, say, a part
        // definition would misread it.
        if (s_map.slots[i].type != type) return fail("an address reached as two kinds of record", address);
        *found = true;
        return s_map.slots[i].record;
    }
    return nullptr;
}

// Cuts a zero-filled record from the arena and registers it before its contents are decoded.
void* take(std::uint32_t address, RecordType type, std::size_t bytes) {
    // Rounds up to 16 so the next record stays aligned: 40 bytes take 48, and 32 stay 32.
    bytes = (bytes + 15) & ~static_cast<std::size_t>(15);
    // arena_used can't exceed the arena size, so the subtraction doesn't wrap.
    if (bytes > k_arena_bytes - s_map.arena_used) return fail("the map's records don't fit the arena", 0);
    if (s_map.slot_count >= k_max_slots) return fail("more records than the decoder keeps", address);
    void* record = s_map.arena + s_map.arena_used;
    // The arena still holds the previous map's bytes. Decoders rely on the zeros for list
    // terminators and for fields they don't fill.
    std::memset(record, 0, bytes);
    s_map.arena_used += bytes;
    // Registering now is what ends loops. If A links to B and B back to A, the second visit to A
    // finds this slot and returns the same pointer, and A's own link is filled in as the calls
    // return.
    s_map.slots[s_map.slot_count++] = RecordSlot{address, type, record};
    return record;
}

// Reads as many bytes as the native field is wide, so changing a field's type changes how much of
// the file is read. The bytes are copied in file order, which needs a little-endian host. The
// caller has already checked the range.
template <typename T>
void copy_field(T* field, std::uint32_t address) {
    std::memcpy(field, bytes_at(address), sizeof(T));
}

using ElementDecoder = void* (*)(std::uint32_t address);

// Turns a zero-terminated array of addresses into a null-terminated array of native pointers. It
// measures the list first, because the record's size must be known when it is taken, and then
// decodes each entry through the given element decoder.
void** decode_list(std::uint32_t address, const char* text, ElementDecoder element) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_LIST, &found);
    if (found || failed()) return static_cast<void**>(known);
    int count = 0;
    while (count < k_max_list) {
        const std::uint32_t at = address + 4u * static_cast<std::uint32_t>(count);
        // The first test catches an address that wrapped past 32 bits. The zero word ending the
        // list must lie inside the records too, as it is read here.
        if (at < address || !inside_records(at, 4)) return static_cast<void**>(fail(text, at));
        if (word_at(at) == 0) break;
        ++count;
    }
    // The extra entry stays zero and ends the native list: three entries take four pointers.
    auto** list = static_cast<void**>(take(address, RECORD_LIST, sizeof(void*) * (static_cast<std::size_t>(count) + 1)));
    if (!list) return nullptr;
    for (int i = 0; i < count; ++i) {
        list[i] = element(word_at(address + 4u * static_cast<std::uint32_t>(i)));
        if (failed()) return nullptr;
    }
    return list;
}

// A part definition is 32 bytes in the file but takes 48 here, as its one address becomes a host
// pointer and moves the fields after it. That is why the fields are copied one by one from file
// offsets.
void* decode_part_def(std::uint32_t address) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_PART_DEF, &found);
    if (found || failed()) return known;
    if (!inside_records(address, 32)) return fail("a part definition outside the records", address);
    auto* def = static_cast<FieldPartDef*>(take(address, RECORD_PART_DEF, 48));
    if (!def) return nullptr;
    if (!data_ok(word_at(address), "part definition tiles", &def->tiles)) return nullptr;
    copy_field(&def->u, address + 8);
    copy_field(&def->x, address + 12);
    copy_field(&def->y, address + 14);
    copy_field(&def->z, address + 16);
    copy_field(&def->sweep_period, address + 18);
    copy_field(&def->clut_bl, address + 24);
    copy_field(&def->clut_tl, address + 26);
    copy_field(&def->clut_br, address + 28);
    copy_field(&def->clut_tr, address + 30);
    return def;
}

// Decodes the part list before the definition's own fields. Objects that name the same part list
// share one native list through the slot table.
void* decode_obj_def(std::uint32_t address) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_OBJ_DEF, &found);
    if (found || failed()) return known;
    if (!inside_records(address, 32)) return fail("an object definition outside the records", address);
    auto* def = static_cast<FieldObjDef*>(take(address, RECORD_OBJ_DEF, 48));
    if (!def) return nullptr;
    def->part_defs = reinterpret_cast<FieldPartDef**>(
        decode_list(word_at(address), "a part definition list", decode_part_def));
    // A null list is legal when the address is zero, so only the failure state tells the two cases
    // apart.
    if (failed()) return nullptr;
    if (!data_ok(word_at(address + 4), "object definition palette", &def->shared_source)) return nullptr;
    copy_field(&def->flags, address + 12);
    copy_field(&def->scale_x, address + 16);
    copy_field(&def->scale_y, address + 18);
    copy_field(&def->scale_z, address + 20);
    copy_field(&def->x, address + 22);
    copy_field(&def->y, address + 24);
    copy_field(&def->z, address + 26);
    copy_field(&def->motion, address + 28);
    return def;
}

// The first `count` points of the vertex table lie before the texture. The table carries no count
// of its own: the node runs and slope vertices name its points. The scene is built over the texture
// once it is uploaded, so points there would be read back as the scene's own records. The points
// are 16-bit pairs: the table starts at an even address.
bool points_inside(std::uint32_t count) {
    // A point takes 4 bytes, so a table 256 bytes before the texture holds 64 points: a count of
    // 64 passes and 65 fails. Dividing the space avoids overflow in count * 4. Without a table
    // this is false even for a count of zero.
    return s_map.points >= k_base && s_map.points < s_map.records_end && s_map.points % 2 == 0 &&
           count <= (s_map.records_end - s_map.points) / 4;
}

// Decodes a node, its variable-length runs and then the rest of the chain by recursion. Each level
// takes a slot before going deeper, so the depth is bounded by k_max_slots even when the chain is
// circular.
FieldNodeDef* decode_node_def(std::uint32_t address) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_NODE_DEF, &found);
    if (found || failed()) return static_cast<FieldNodeDef*>(known);
    if (!inside_records(address, 28)) return fail("a node definition outside the records", address);
    // Counts run words including the zero that ends them. The 28 bytes checked above cover the
    // first word at offset 24. With two runs, the words at 24 and 28 are nonzero and the one at 32
    // is zero, giving 3.
    std::uint32_t runs = 1;
    while (word_at(address + 20 + 4 * runs) != 0) {
        // The next word is checked before the loop condition reads it.
        const std::uint32_t next = address + 24 + 4 * runs;
        if (!inside_records(next, 4)) return fail("a node run outside the records", next);
        ++runs;
    }
    auto* def = static_cast<FieldNodeDef*>(take(address, RECORD_NODE_DEF, 28 + 4 * static_cast<std::size_t>(runs)));
    if (!def) return nullptr;
    copy_field(&def->flags, address + 4);
    copy_field(&def->obj_index, address + 8);
    copy_field(&def->part_index, address + 9);
    copy_field(&def->vertex_c, address + 10);
    copy_field(&def->vertex_b, address + 12);
    copy_field(&def->vertex_a, address + 14);
    copy_field(&def->height0, address + 16);
    copy_field(&def->height1, address + 18);
    copy_field(&def->id_min, address + 20);
    // Copies the terminator as well, which is what stops the loop below.
    std::memcpy(reinterpret_cast<std::uint8_t*>(def) + offsetof(FieldNodeDef, runs), bytes_at(address + 24), 4 * runs);
    // Only the low 15 bits of count are a number of points; the top bit is masked off. A run with
    // first 10 and count 0x8005 uses points 10 to 14, so the table must hold 15.
    for (const FieldNodeRun* run = def->runs; (run->count & 0x7FFF) != 0; ++run)
        if (!points_inside(static_cast<std::uint32_t>(run->first) + (run->count & 0x7FFFu)))
            return fail("a node run past the map's points", address);
    // Vertices are indices, so the highest one needs one more point than its value: vertex 7 needs
    // 8 points. Nodes whose low two flag bits aren't 1 skip this test.
    if ((def->flags & 3) == 1 && !points_inside(std::max({def->vertex_a, def->vertex_b, def->vertex_c}) + 1u))
        return fail("a slope vertex past the map's points", address);  // read by every height query
    // Comes last, so this node is complete except for its link if the chain leads back to it.
    def->next = decode_node_def(word_at(address));
    return failed() ? nullptr : def;
}

// A chained record like the node, but of fixed size: the link, then ten 16-bit values that start
// at offset 4.
FieldMarkerDef* decode_marker_def(std::uint32_t address) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_MARKER_DEF, &found);
    if (found || failed()) return static_cast<FieldMarkerDef*>(known);
    if (!inside_records(address, 24)) return fail("a marker definition outside the records", address);
    auto* def = static_cast<FieldMarkerDef*>(take(address, RECORD_MARKER_DEF, 32));
    if (!def) return nullptr;
    // These six values sit in the file in this order, two bytes apart from offset 4, so reordering
    // the array would swap fields.
    std::uint16_t* const values[6] = {&def->x0, &def->y0, &def->x1, &def->y1, &def->offset_x, &def->offset_y};
    for (int i = 0; i < 6; ++i) copy_field(values[i], address + 4 + 2 * static_cast<std::uint32_t>(i));
    copy_field(&def->depth_bias, address + 16);
    copy_field(&def->band_height, address + 18);
    copy_field(&def->label, address + 20);
    copy_field(&def->label_tail, address + 22);
    def->next = decode_marker_def(word_at(address));
    return failed() ? nullptr : def;
}

// The simplest chain: a link word, then the body copied unchanged from offset 4.
FieldHeaderRec* decode_header_rec(std::uint32_t address) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_HEADER_REC, &found);
    if (found || failed()) return static_cast<FieldHeaderRec*>(known);
    if (!inside_records(address, 12)) return fail("a header record outside the records", address);
    auto* rec = static_cast<FieldHeaderRec*>(take(address, RECORD_HEADER_REC, 16));
    if (!rec) return nullptr;
    copy_field(&rec->body, address + 4);
    rec->next = decode_header_rec(word_at(address));
    return failed() ? nullptr : rec;
}

// The spans run until the coverage they add exceeds the limit; the head's own coverage counts first.
bool count_spans(std::uint32_t address, std::uint32_t head, std::uint32_t limit, std::uint32_t* count) {
    // With a head coverage of 10, a limit of 30 and spans covering 8, 12 and 5, the sum goes 10,
    // 18, 30, 35. Reaching the limit exactly isn't enough, so three spans are counted. A head
    // already above the limit gives none.
    std::uint32_t coverage = head & 0x7F;
    *count = 0;
    while (coverage <= limit) {
        // A span may cover zero and add nothing, so the sum alone doesn't guarantee an end; this
        // bound does.
        if (*count == k_max_spans) {
            fail("an animation with more spans than any map has", address);
            return false;
        }
        const std::uint32_t at = address + 24 + 4 * *count;
        if (!inside_records(at, 4)) {
            fail("an animation's spans run past the records", address);
            return false;
        }
        coverage += word_at(at) & 0x7F;
        ++*count;
    }
    return true;
}

// Decodes one animation and the rest of its chain. The list number, 0 to 3, decides how the words
// from offset 12 on are read, so it must be passed unchanged down the chain.
FieldAnimDef* decode_anim_def(std::uint32_t address, int list) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_ANIM_DEF, &found);
    if (found || failed()) return static_cast<FieldAnimDef*>(known);
    if (!inside_records(address, 24)) return fail("an animation definition outside the records", address);
    const std::uint32_t head = word_at(address);
    const std::uint32_t flags = word_at(address + 4);
    const std::uint32_t kind = flags & 7;
    // The limit is the second byte of the flags: 0x1E00 gives 30.
    std::uint32_t limit = (flags >> 8) & 0xFF;
    // For this kind in list 0 the head's second byte can raise the limit, and more spans are then
    // kept. With 30 in the flags and 45 in the head the limit is 45.
    if (list == 0 && kind == 4) limit = std::max(limit, (head >> 8) & 0xFF);
    std::uint32_t spans = 0;
    if (!count_spans(address, head, limit, &spans)) return nullptr;
    // The spans have no field of their own. They go straight after the structure, where
    // sov_field_anim_spans looks for them.
    auto* def = static_cast<FieldAnimDef*>(take(address, RECORD_ANIM_DEF, sizeof(FieldAnimDef) + 4 * spans));
    if (!def) return nullptr;
    def->head = head;
    def->flags = flags;
    const std::uint32_t data = word_at(address + 20);
    // In list 1 the eight bytes at offset 12 are kept raw and the word at 20 is an object
    // definition, a part definition or plain data, depending on the kind. In the other lists
    // offset 12 holds a four-byte parameter, 16 the target record and 20 plain data.
    if (list == 1) {
        std::memcpy(def->u.bytes, bytes_at(address + 12), 8);
        if (kind == 1)
            def->data = decode_obj_def(data);
        else if (kind == 0)
            def->data = decode_part_def(data);
        else
            data_ok(data, "palette animation data", &def->data);
    } else {
        std::memcpy(def->u.target.param, bytes_at(address + 12), 4);
        const std::uint32_t target = word_at(address + 16);
        // Only these two pairs of list and kind target an object definition; the remaining ones,
        // list 3 included, target a part definition.
        const bool object = (list == 0 && kind == 6) || (list == 2 && kind == 1);
        def->u.target.target = object ? decode_obj_def(target) : decode_part_def(target);
        if (failed()) return nullptr;
        data_ok(data, list == 2 ? "tint animation data" : "tile animation data", &def->data);
    }
    // Catches failures from the decoders and data_ok calls in both branches, whose results aren't
    // tested there.
    if (failed()) return nullptr;
    std::memcpy(def + 1, bytes_at(address + 24), 4 * spans);
    def->next = decode_anim_def(word_at(address + 8), list);
    return failed() ? nullptr : def;
}

// The root of each object's records. Its parts are decoded in a fixed order, with a failure check
// between them so that nothing more is decoded once something went wrong.
void* decode_map_object(std::uint32_t address) {
    if (address == 0) return nullptr;
    bool found = false;
    void* known = find(address, RECORD_MAP_OBJECT, &found);
    if (found || failed()) return known;
    if (!inside_records(address, 52)) return fail("a map object outside the records", address);
    auto* object = static_cast<FieldMapObject*>(take(address, RECORD_MAP_OBJECT, 96));
    if (!object) return nullptr;
    object->object_defs =
        reinterpret_cast<FieldObjDef**>(decode_list(word_at(address), "an object definition list", decode_obj_def));
    if (failed() || !data_ok(word_at(address + 4), "map object image", &object->image)) return nullptr;
    object->node_defs = decode_node_def(word_at(address + 8));
    if (!failed()) object->edge_defs = decode_marker_def(word_at(address + 12));
    if (!failed()) object->records = decode_header_rec(word_at(address + 16));
    // The four chain heads are consecutive words at offsets 20, 24, 28 and 32, and the index
    // doubles as the list number that decode_anim_def needs.
    for (int list = 0; list < 4 && !failed(); ++list)
        object->anim_defs[list] = decode_anim_def(word_at(address + 20 + 4 * static_cast<std::uint32_t>(list)), list);
    if (failed()) return nullptr;
    copy_field(&object->built, address + 38);
    copy_field(&object->image_size, address + 40);
    copy_field(&object->pixel_count, address + 42);
    copy_field(&object->background, address + 44);
    copy_field(&object->width, address + 48);
    copy_field(&object->depth, address + 50);
    return object;
}

}  // namespace

// Decodes a file without stopping the program on bad input. Any earlier map's records become
// invalid on entry, even if this decode fails. After a failure the global header may be partly
// filled, so callers must go by the result.
bool sov_field_map_try_decode(const void* file, std::size_t size, FieldMapDecodeFailure* failure) {
    s_map.file = static_cast<const std::uint8_t*>(file);
    s_map.arena_used = 0;
    s_map.slot_count = 0;
    s_map.failure = FieldMapDecodeFailure{};
    sov_native_field_map_header = FieldMapDecodedHeader{};
    const std::size_t window = k_window_end - k_base;
    // Bytes past the load window are ignored: a file of 600,000 bytes ends at 0x80200000, as one
    // of 524,288 does.
    s_map.file_end = k_base + static_cast<std::uint32_t>(size < window ? size : window);
    // Until the texture address is accepted, the records area is empty and inside_records refuses
    // every address.
    s_map.records_end = k_base;
    s_map.points = 0;
    if (!file || size < 36) {
        fail("a map file shorter than its header", k_base);
    } else {
        std::memcpy(sov_native_field_map_header.head, s_map.file, 16);
        sov_native_field_map_header.word16 = word_at(k_base + 16);
        const std::uint32_t texture = word_at(k_base + 20);
        // The texture may start right after the header, which leaves no room for records, or
        // exactly at the file's end, but not beyond it.
        if (texture < k_records_start || texture >= k_window_end || texture > s_map.file_end) {
            fail("a map whose texture isn't in the load buffer", texture);
        } else {
            // Must be set before the object list is decoded, since the record and point checks
            // measure against it.
            s_map.records_end = texture;
            sov_native_field_map_header.texture = bytes_at(texture);
            if (data_ok(word_at(k_base + 24), "sequence definitions", &sov_native_field_map_header.sequence_defs) &&
                data_ok(word_at(k_base + 28), "points", &sov_native_field_map_header.points)) {
                // Must be stored before the list is decoded: nodes check their runs and slope
                // vertices against it.
                s_map.points = word_at(k_base + 28);
                // Asking for zero points tests only whether the table's place is usable. If not,
                // the count stays 0, and the decode still succeeds as long as no node names a
                // point.
                if (points_inside(0)) sov_native_field_map_header.point_count = (s_map.records_end - s_map.points) / 4;
                // A zero list address is accepted and leaves map_objects null, so a successful
                // decode doesn't promise any objects.
                sov_native_field_map_header.map_objects = reinterpret_cast<FieldMapObject**>(
                    decode_list(word_at(k_base + 32), "the map object list", decode_map_object));
            }
        }
    }
    // Written on success too, with a null text. Callers that only need the result may pass null.
    if (failure) *failure = s_map.failure;
    return !failed();
}

// For callers that can't go on without a map: a failure is printed and ends the program. The flush
// comes before the abort, so the message isn't lost.
void sov_native_field_decode_map(const void* file, std::size_t size) {
    FieldMapDecodeFailure failure{};
    if (sov_field_map_try_decode(file, size, &failure)) return;
    std::fprintf(stderr, "[sov-native] field map decode: %s at 0x%08X\n", failure.text, failure.address);
    std::fflush(stderr);
    std::abort();
}

// Counts every slot, lists as well as records, of the latest decode. After a failed one it covers
// what was taken up to that point.
int sov_native_field_map_record_count(void) { return s_map.slot_count; }

std::size_t sov_native_field_map_arena_bytes(void) { return s_map.arena_used; }

// Valid only for definitions made by decode_anim_def, which puts the spans there. No count is
// stored with them, so a reader finds the end by adding up coverage as count_spans does.
const std::uint32_t* sov_field_anim_spans(const FieldAnimDef* def) {
    return reinterpret_cast<const std::uint32_t*>(def + 1);
}
