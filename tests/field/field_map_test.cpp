// Field map decoding on small synthetic map files laid out as if loaded at 0x80180000.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "field/field_map.h"

namespace {

// Load address the synthetic maps pretend to have. The tests write console-style addresses into a
// MapFile's byte vector, run the decoder over it, then compare the global header, record count and
// arena size, or the failure's text and address, with values worked out by hand. An address minus
// this base is an offset into the vector, so 0x80188000 is byte 0x8000.
constexpr std::uint32_t k_base = 0x80180000;

// A map file under construction: records are placed from 0x80180100 on; the texture (records end)
// goes where the test says.
struct MapFile {
    // 64 KiB, zero-filled. The builders rely on the zeros: a word that is never written ends a
    // list, a run list or a chain, and stands for an absent address.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(0x10000, 0);
    std::uint32_t next = k_base + 0x100;
    std::uint32_t spare_object = 0;  // placed first, so a test may move the records end behind it

    // Puts the records end at 0x80188000, leaving bytes 0x100 to 0x7FFF for records. The spare
    // object takes the first 52 bytes of them, so a test's own first record starts at 0x80180134.
    MapFile() {
        texture(k_base + 0x8000);
        spare_object = map_object();
    }
    // Stores the word low byte first, whatever the host's byte order. The address isn't checked
    // against the vector, so a test that needs more room must resize `bytes` before writing.
    void put32(std::uint32_t address, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[address - k_base + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void put16(std::uint32_t address, std::uint16_t value) {
        bytes[address - k_base] = static_cast<std::uint8_t>(value);
        bytes[address - k_base + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    // Hands out consecutive space and never reuses it. Sizes are rounded up to whole words, so two
    // allocations in a row are adjacent whenever the first size is a multiple of 4; several tests
    // depend on that to know what follows a record.
    std::uint32_t alloc(std::uint32_t size) {
        const std::uint32_t at = next;
        next += (size + 3) & ~3u;
        return at;
    }
    void texture(std::uint32_t address) { put32(k_base + 20, address); }
    void map_objects(std::uint32_t list) { put32(k_base + 32, list); }
    // The terminator is reserved but not written, since the bytes are already zero. Without it,
    // the next allocation directly continues the list, which is how the tests build lists that run
    // on into other data.
    std::uint32_t list(const std::vector<std::uint32_t>& words, bool terminate = true) {
        const std::uint32_t at = alloc(4 * static_cast<std::uint32_t>(words.size() + (terminate ? 1 : 0)));
        for (std::size_t i = 0; i < words.size(); ++i) put32(at + 4 * static_cast<std::uint32_t>(i), words[i]);
        return at;
    }
    // A 52-byte record with just its object list and its size filled in. The fields tests patch
    // later are the image at +4, nodes at +8, markers at +12, header records at +16 and the four
    // animation lists at +20 to +32.
    std::uint32_t map_object(std::uint32_t obj_defs = 0) {
        const std::uint32_t at = alloc(52);
        put32(at, obj_defs);
        put16(at + 48, 640);
        put16(at + 50, 480);
        return at;
    }
    // 0xFFF0 at +22 is read back as x = -16, which shows both that the field is signed and that
    // the record was decoded from the right place.
    std::uint32_t obj_def(std::uint32_t part_defs = 0) {
        const std::uint32_t at = alloc(32);
        put32(at, part_defs);
        put16(at + 22, 0xFFF0);
        return at;
    }
    std::uint32_t part_def() {
        const std::uint32_t at = alloc(32);
        put16(at + 30, 0x1234);
        return at;
    }
    // The spans follow the 24-byte head with no count or terminator. How many are decoded depends
    // on the coverage in `head` and the limit in byte 1 of `flags`, so words lying after the
    // record can be taken as spans too.
    std::uint32_t anim(std::uint32_t head, std::uint32_t flags, const std::vector<std::uint32_t>& spans) {
        const std::uint32_t at = alloc(24 + 4 * static_cast<std::uint32_t>(spans.size()));
        put32(at, head);
        put32(at + 4, flags);
        for (std::size_t i = 0; i < spans.size(); ++i) put32(at + 24 + 4 * static_cast<std::uint32_t>(i), spans[i]);
        return at;
    }
    // One map object whose field at `offset` (a node, marker, header or animation list) is `first`.
    FieldMapObject* decode_with(std::uint32_t offset, std::uint32_t first, FieldMapDecodeFailure* failure) {
        // Patches the spare object, not a new one, so its address stays below any records end a
        // test has chosen. The one-entry list is allocated here, after everything the caller has
        // placed, and must itself lie before the texture.
        put32(spare_object + offset, first);
        map_objects(list({spare_object}));
        if (!decode(failure)) return nullptr;
        return sov_native_field_map_header.map_objects[0];
    }
    // A successful decode leaves pointers into `bytes` in the global header, so the MapFile must
    // stay alive and must not be resized while a test inspects the result. The next decode
    // replaces that result.
    bool decode(FieldMapDecodeFailure* failure) {
        return sov_field_map_try_decode(bytes.data(), bytes.size(), failure);
    }
};

// A failure that was never filled in has a null text, and building a std::string from null is
// undefined.
std::string text_of(const FieldMapDecodeFailure& f) { return f.text ? f.text : ""; }

TEST(FieldMap, SharedObjectDefinitionIsDecodedOnce) {
    MapFile map;
    const std::uint32_t part = map.part_def();
    const std::uint32_t def = map.obj_def(map.list({part}));
    const std::uint32_t a = map.map_object(map.list({def}));
    const std::uint32_t b = map.map_object(map.list({def}));
    map.map_objects(map.list({a, b}));
    FieldMapDecodeFailure failure{};
    ASSERT_TRUE(map.decode(&failure)) << text_of(failure);
    FieldMapObject** objects = sov_native_field_map_header.map_objects;
    ASSERT_NE(objects[0], nullptr);
    ASSERT_NE(objects[1], nullptr);
    EXPECT_EQ(objects[2], nullptr);
    // Compares pointers, not contents: both map objects must lead to the same decoded record, so a
    // change made through one is seen through the other.
    EXPECT_EQ(objects[0]->object_defs[0], objects[1]->object_defs[0]);
    EXPECT_EQ(objects[0]->width, 640);
    EXPECT_EQ(objects[1]->depth, 480);
    FieldObjDef* shared = objects[0]->object_defs[0];
    EXPECT_EQ(shared->x, -16);
    EXPECT_EQ(shared->part_defs[0]->clut_tr, 0x1234);
    // Map object list, two objects, their two lists, the definition, its part list and the part.
    EXPECT_EQ(sov_native_field_map_record_count(), 8);
}

TEST(FieldMap, ListsEndAtZeroOrAfter256Words) {
    {
        MapFile map;
        map.map_objects(map.list({}));
        ASSERT_TRUE(map.decode(nullptr));
        EXPECT_EQ(sov_native_field_map_header.map_objects[0], nullptr);
        EXPECT_EQ(sov_native_field_map_record_count(), 1);
        // An empty list still takes one null host pointer: 8 bytes, rounded up to the arena's
        // 16-byte step.
        EXPECT_EQ(sov_native_field_map_arena_bytes(), 16u);
    }
    {
        MapFile map;
        const std::uint32_t object = map.map_object();
        map.map_objects(map.list(std::vector<std::uint32_t>(256, object), false));
        // The unterminated list is 1,024 bytes long, so this word lands right behind its last
        // entry.
        map.put32(map.alloc(4), object);  // a 257th word that must not be read as part of the list
        FieldMapDecodeFailure failure{};
        ASSERT_TRUE(map.decode(&failure)) << text_of(failure);
        FieldMapObject** objects = sov_native_field_map_header.map_objects;
        EXPECT_EQ(objects[255], objects[0]);
        EXPECT_EQ(objects[256], nullptr);
        EXPECT_EQ(sov_native_field_map_record_count(), 2);
        // 256 entries and the added null make 257 pointers, 2,056 bytes rounded up to 2,064. The
        // object named 256 times is decoded once, for 96 bytes.
        EXPECT_EQ(sov_native_field_map_arena_bytes(), 2064u + 96u);
    }
    {
        // A list that runs into the texture is refused at the first word outside the records.
        MapFile map;
        const std::uint32_t object = map.map_object();
        const std::uint32_t list = map.list({object, object}, false);
        // Ends the records right behind the second word, so looking for a third entry or the
        // terminator means reading at list + 8.
        map.texture(list + 8);
        map.map_objects(list);
        FieldMapDecodeFailure failure{};
        EXPECT_FALSE(map.decode(&failure));
        EXPECT_EQ(text_of(failure), "the map object list");
        EXPECT_EQ(failure.address, list + 8);
    }
}

TEST(FieldMap, HeaderAddressesAreChecked) {
    struct Case {
        std::uint32_t offset, value;
        const char* text;
    };
    // The first texture address falls inside the map's head, the second is 512 KiB above the base,
    // and the third is one byte past the end of the 0x10000-byte file. 0x8017FFFC is the word just
    // below the buffer.
    const Case cases[] = {
        {20, 0x80180020, "a map whose texture isn't in the load buffer"},
        {20, 0x80200000, "a map whose texture isn't in the load buffer"},
        {20, 0x80190001, "a map whose texture isn't in the load buffer"},  // past the end of the file
        {24, 0x8017FFFC, "sequence definitions"},
        {28, 0x80200000, "points"},
    };
    for (const Case& c : cases) {
        MapFile map;
        map.map_objects(map.list({}));
        map.put32(k_base + c.offset, c.value);
        FieldMapDecodeFailure failure{};
        EXPECT_FALSE(map.decode(&failure)) << c.value;
        EXPECT_EQ(text_of(failure), c.text);
        EXPECT_EQ(failure.address, c.value);
    }
    MapFile map;
    map.map_objects(map.list({}));
    map.put32(k_base + 12, 0x4000);
    // Sequence definitions may lie beyond the texture's start at 0x8000: as a raw data block they
    // are bounded by the file, not by the records end.
    map.put32(k_base + 24, k_base + 0x9000);
    ASSERT_TRUE(map.decode(nullptr));
    const std::uint8_t* file = map.bytes.data();
    // Data blocks are not copied; the header points straight into the file's bytes. The points
    // address was left zero and becomes null.
    EXPECT_EQ(sov_native_field_map_header.texture, file + 0x8000);
    EXPECT_EQ(sov_native_field_map_header.sequence_defs, file + 0x9000);
    EXPECT_EQ(sov_native_field_map_header.points, nullptr);
    std::uint32_t texture_bytes = 0;
    std::memcpy(&texture_bytes, sov_native_field_map_header.head + 12, 4);
    EXPECT_EQ(texture_bytes, 0x4000u);
}

TEST(FieldMap, RecordsAndDataBlocksAreBounded) {
    {
        MapFile map;
        const std::uint32_t object = map.map_object();
        map.put32(object + 4, 0x80200000);
        map.map_objects(map.list({object}));
        FieldMapDecodeFailure failure{};
        EXPECT_FALSE(map.decode(&failure));
        EXPECT_EQ(text_of(failure), "map object image");
    }
    {
        // A part definition that straddles the records end.
        MapFile map;
        // A part definition is 32 bytes, so this one has 16 bytes before the records end at 0x8000
        // and 16 after it.
        const std::uint32_t def = map.obj_def(map.list({k_base + 0x7FF0}));
        FieldMapDecodeFailure failure{};
        EXPECT_EQ(map.decode_with(0, map.list({def}), &failure), nullptr);
        EXPECT_EQ(text_of(failure), "a part definition outside the records");
        EXPECT_EQ(failure.address, k_base + 0x7FF0);
    }
    {
        // A map file cut short: the records area ends with the file, never past it.
        MapFile map;
        const std::uint32_t object = map.map_object();
        map.map_objects(map.list({object}));
        map.texture(k_base + 0x200);
        FieldMapDecodeFailure failure{};
        // The file is passed as 0x1F0 bytes long although the vector is larger, so the texture at
        // 0x200 lies past its end.
        EXPECT_FALSE(sov_field_map_try_decode(map.bytes.data(), 0x1F0, &failure));
        EXPECT_EQ(text_of(failure), "a map whose texture isn't in the load buffer");
        // 20 bytes stop just before the texture word at +20, so the head itself is incomplete.
        EXPECT_FALSE(sov_field_map_try_decode(map.bytes.data(), 20, &failure));
    }
}

TEST(FieldMap, ChainsAndTheirArenaSizes) {
    MapFile map;
    map.put32(k_base + 28, map.alloc(4 * 5));  // the points the second node's runs name
    const std::uint32_t node = map.alloc(28);  // runs: just the zero word
    const std::uint32_t node2 = map.alloc(40);  // runs: three words and the zero word
    map.put32(node, node2);
    map.put32(node2, node);  // back to the first: the chain ends where it was decoded
    // Each word holds a count in its low half and a first point in its high half: 2, 3 and 4
    // points from point 1 on. The highest point named is 1 + 4 - 1 = 4, the last of the five
    // allocated.
    for (std::uint32_t i = 0; i < 3; ++i) map.put32(node2 + 24 + 4 * i, 0x00010002u + i);
    map.put16(node2 + 14, 77);
    FieldMapDecodeFailure failure{};
    FieldMapObject* object = map.decode_with(8, node, &failure);
    ASSERT_NE(object, nullptr) << text_of(failure);
    FieldNodeDef* first = object->node_defs;
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->next, first);
    EXPECT_EQ(first->next->vertex_a, 77);
    EXPECT_EQ(first->next->runs[0].first, 1);
    // List 16, object 96, first node 32, second node 28 + 16 rounded to 48.
    EXPECT_EQ(sov_native_field_map_arena_bytes(), 16u + 96u + 32u + 48u);

    MapFile twice;
    const std::uint32_t shared = twice.alloc(24);
    const std::uint32_t object2 = twice.map_object();
    twice.put32(object2 + 12, shared);
    // The same address now serves as a marker and as a header record. A decoded record is found
    // again by its address, and handing it out as another type would misread it.
    twice.put32(object2 + 16, shared);
    twice.map_objects(twice.list({object2}));
    EXPECT_FALSE(twice.decode(&failure));
    EXPECT_EQ(text_of(failure), "an address reached as two kinds of record");
    EXPECT_EQ(failure.address, shared);
}

// A node names points by number and the table has no count: each run and a slope's plane vertices
// must lie in the table's bytes before the texture, where the scene is later built.
TEST(FieldMap, NodesNameOnlyPointsBeforeTheTexture) {
    struct Case {
        const char* name;
        std::int32_t table;  ///< the table's offset from the texture (its 4 points end there), or 1: none
        std::vector<std::uint32_t> runs;  ///< count | first << 16
        std::uint32_t flags;
        std::uint16_t vertex_a;
        const char* failure;  ///< "" when the map decodes
    };
    const char* const k_run = "a node run past the map's points";
    const char* const k_slope = "a slope vertex past the map's points";
    const Case cases[] = {
        {"the last point ends at the texture", -16, {4}, 0, 0, ""},
        {"a marked run counts without its mark", -16, {0x8004}, 0, 0, ""},
        {"one point more", -16, {5}, 0, 0, k_run},
        {"a later run past the table", -16, {2, 1 | 4u << 16}, 0, 0, k_run},
        {"the highest vertex number", -16, {1 | 0xFFFFu << 16}, 0, 0, k_run},
        {"a table in the texture", 0, {1}, 0, 0, k_run},
        {"a table at an odd address", -17, {1}, 0, 0, k_run},
        {"no table", 1, {1}, 0, 0, k_run},
        {"no runs need no table", 1, {}, 0, 0, ""},
        {"a flat node's plane vertices are not read", -16, {4}, 0, 4, ""},
        {"a slope's plane vertex past the table", -16, {4}, 1, 4, k_slope},
        {"a slope's plane inside the table", -16, {4}, 1, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapFile map;
        const std::uint32_t texture = k_base + 0x8000;
        // The cast lets a negative offset wrap: -16 gives 0x80187FF0, room for four 4-byte points,
        // numbered 0 to 3, before the texture.
        if (c.table != 1) map.put32(k_base + 28, texture + static_cast<std::uint32_t>(c.table));
        // 24 bytes of fixed fields, the runs, and one zero word that ends them.
        const std::uint32_t node = map.alloc(28 + 4 * static_cast<std::uint32_t>(c.runs.size()));
        map.put32(node + 4, c.flags);
        map.put16(node + 14, c.vertex_a);
        for (std::size_t r = 0; r < c.runs.size(); ++r) map.put32(node + 24 + 4 * static_cast<std::uint32_t>(r), c.runs[r]);
        FieldMapDecodeFailure failure{};
        FieldMapObject* object = map.decode_with(8, node, &failure);
        EXPECT_EQ(text_of(failure), c.failure);
        if (*c.failure == 0) {
            ASSERT_NE(object, nullptr);
            EXPECT_NE(object->node_defs, nullptr);
            // The four points up to the texture are all a vertex number may name.
            EXPECT_EQ(sov_native_field_map_header.point_count, c.table == 1 ? 0u : 4u);
        } else {
            // The address reported is the node's, not that of the run or the vertex number at
            // fault.
            EXPECT_EQ(failure.address, node);
        }
    }
}

TEST(FieldMap, AnimationSpansFollowTheCoverage) {
    // Spans are taken while the coverage is not above the limit, starting from the head's low
    // byte. In the second case it goes 2, 3, 4, 7, and 7 passes 5, so the fourth span is left out.
    // In list 0 with kind 4 the limit is 7 and the coverage goes 2, 4, 6, 8, taking three spans;
    // in list 3 the limit is 3, and 2, 4 takes one.
    struct Case {
        int list;
        std::uint32_t head, flags;
        std::vector<std::uint32_t> spans;
        int expected;
    };
    const Case cases[] = {
        {0, 9, 5u << 8, {1, 1}, 0},               // head coverage already past the limit
        {0, 2, 5u << 8, {1, 1, 0x83, 9}, 3},      // 2+1+1+3 passes 5 at the third span
        {0, 0, 0, {1}, 1},                        // a limit of 0 still takes the span that passes it
        {0, 2 | (7u << 8), 4 | (3u << 8), {2, 2, 2, 2}, 3},  // kind 4 in list 0: the head's byte 1 is larger
        {3, 2 | (7u << 8), 4 | (3u << 8), {2, 2, 2, 2}, 1},  // elsewhere only the flags' limit counts
    };
    for (const Case& c : cases) {
        MapFile map;
        const std::uint32_t anim = map.anim(c.head, c.flags, c.spans);
        FieldMapDecodeFailure failure{};
        FieldMapObject* object = map.decode_with(20 + 4 * static_cast<std::uint32_t>(c.list), anim, &failure);
        ASSERT_NE(object, nullptr) << text_of(failure);
        const FieldAnimDef* def = object->anim_defs[c.list];
        // List 16, object 96, then the animation: 40 bytes and 4 per span, rounded up to 16. Three
        // spans make 52 and so 64; none or one gives 48.
        EXPECT_EQ(sov_native_field_map_arena_bytes(), 16u + 96u + ((40u + 4u * c.expected + 15u) & ~15u))
            << c.list << " " << c.head;
        if (c.expected > 0) {
            EXPECT_EQ(sov_field_anim_spans(def)[c.expected - 1], c.spans[c.expected - 1]);
        }
    }
    {
        MapFile map;
        // Spans of 0 never raise the coverage towards the limit of 255, so it is the cap on the
        // number of spans that must end the walk.
        const std::uint32_t anim = map.anim(0, 0xFF00, std::vector<std::uint32_t>(257, 0));
        FieldMapDecodeFailure failure{};
        EXPECT_EQ(map.decode_with(20, anim, &failure), nullptr);
        EXPECT_EQ(text_of(failure), "an animation with more spans than any map has");
        EXPECT_EQ(failure.address, anim);
    }
    {
        MapFile map;
        const std::uint32_t anim = map.anim(0, 0xFF00, {});
        // The animation takes 24 bytes and the list added by `decode_with` the next 8, so the
        // records end exactly behind that list. The walk reads those two words as spans and then
        // has nothing left before the coverage passes 255.
        map.texture(anim + 32);
        FieldMapDecodeFailure failure{};
        EXPECT_EQ(map.decode_with(20, anim, &failure), nullptr);
        EXPECT_EQ(text_of(failure), "an animation's spans run past the records");
        EXPECT_EQ(failure.address, anim);
    }
}

TEST(FieldMap, AnimationTargetsAndDataByList) {
    MapFile map;
    const std::uint32_t part = map.part_def();
    const std::uint32_t def = map.obj_def();
    const std::uint32_t tiles = map.alloc(16);
    // List 0 kind 6 targets an object definition; list 1 kind 0 decodes its data as a part.
    const std::uint32_t a0 = map.anim(100, 6, {});
    map.put32(a0 + 16, def);
    map.put32(a0 + 20, tiles);
    const std::uint32_t a1 = map.anim(100, 0, {});
    map.put32(a1 + 12, 0x44332211);
    map.put32(a1 + 16, 0x88776655);
    map.put32(a1 + 20, part);
    const std::uint32_t object = map.map_object();
    map.put32(object + 20, a0);
    map.put32(object + 24, a1);
    map.map_objects(map.list({object}));
    FieldMapDecodeFailure failure{};
    ASSERT_TRUE(map.decode(&failure)) << text_of(failure);
    FieldMapObject* o = sov_native_field_map_header.map_objects[0];
    EXPECT_EQ(static_cast<const FieldObjDef*>(o->anim_defs[0]->u.target.target)->x, -16);
    // For this kind the data stays a raw block inside the file, whereas the list 1 animation below
    // has its data turned into a decoded part definition.
    EXPECT_EQ(o->anim_defs[0]->data, map.bytes.data() + (tiles - k_base));
    EXPECT_EQ(static_cast<const FieldPartDef*>(o->anim_defs[1]->data)->clut_tr, 0x1234);
    // The eight bytes at +12 keep their file order: 0x44332211 is stored as 11 22 33 44, and byte
    // 7 is the top byte of the second word.
    EXPECT_EQ(o->anim_defs[1]->u.bytes[0], 0x11);
    EXPECT_EQ(o->anim_defs[1]->u.bytes[7], 0x88);

    MapFile bad;
    const std::uint32_t tint = bad.anim(100, 0, {});
    bad.put32(tint + 20, 0x7FFFFFFF);
    EXPECT_EQ(bad.decode_with(28, tint, &failure), nullptr);
    EXPECT_EQ(text_of(failure), "tint animation data");
}

TEST(FieldMap, ArenaAndSlotTableLimits) {
    {
        // 4,097 header records: the 4,097th record has no slot.
        MapFile map;
        // 4,096 records of 12 bytes need 49,152 bytes, more than the space before the default
        // texture address, so both the file and the records end move up.
        map.bytes.resize(0x20000);
        map.texture(k_base + 0x1F000);
        std::uint32_t first = 0;
        std::uint32_t previous = 0;
        // The map object list and the map object take slots as well, so this chain brings the
        // total to 4,098 records.
        for (int i = 0; i < 4096; ++i) {
            const std::uint32_t at = map.alloc(12);
            if (previous) map.put32(previous, at);
            else first = at;
            previous = at;
        }
        FieldMapDecodeFailure failure{};
        EXPECT_EQ(map.decode_with(16, first, &failure), nullptr);
        EXPECT_EQ(text_of(failure), "more records than the decoder keeps");
    }
    {
        // Nodes with long run lists fill the 128 KiB arena first.
        MapFile map;
        map.bytes.resize(0x30000);
        map.texture(k_base + 0x2F000);
        map.put32(k_base + 28, map.alloc(4));  // the one point the runs name
        std::uint32_t first = 0;
        std::uint32_t previous = 0;
        for (int i = 0; i < 12; ++i) {
            // In the arena a node takes 28 bytes and 4 for each run word, the zero included: 28 +
            // 12,004 = 12,032. Ten nodes use 120,320 of the 131,072 bytes and the eleventh no
            // longer fits, long before the slots run out.
            const std::uint32_t at = map.alloc(24 + 4 * 3000 + 4);
            for (std::uint32_t r = 0; r < 3000; ++r) map.put32(at + 24 + 4 * r, 1);
            if (previous) map.put32(previous, at);
            else first = at;
            previous = at;
        }
        FieldMapDecodeFailure failure{};
        EXPECT_EQ(map.decode_with(8, first, &failure), nullptr);
        EXPECT_EQ(text_of(failure), "the map's records don't fit the arena");
        // Running out of arena isn't tied to one place in the file, so the address stays 0.
        EXPECT_EQ(failure.address, 0u);
    }
}

// Covers the entry point that ends the process where the `try` variant returns false. EXPECT_DEATH
// runs the call in a child process and matches its error output against a regular expression,
// which is why the brackets are escaped.
TEST(FieldMapDeathTest, BrokenRuleAbortsWithItsMessage) {
    MapFile map;
    map.texture(0x80180020);
    EXPECT_DEATH(sov_native_field_decode_map(map.bytes.data(), map.bytes.size()),
                 "\\[sov-native\\] field map decode: a map whose texture isn't in the load buffer at 0x80180020");
}

}  // namespace
