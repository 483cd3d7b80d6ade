// The map load and the scene build on synthetic map files read from the small disc: uploads, the
// scene's records and tile records, sharing, node links, markers, animation timers and sequences.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "field_map_builder.h"
#include "field_map_build_test.h"
#include "main/render_buffers.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/scene/field_scene_state.h"

namespace map_test {
namespace {

using field_fakes::count;
using field_fakes::logged;

// Copies the bytes because a record is a plain byte array, with no promise of alignment for a
// wider read.
std::uint16_t u16_at(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
std::uint32_t u32_at(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// One map object with one object of one part.
std::vector<std::uint8_t> one_part_map(MapFileBuilder& m, const std::vector<FieldTileDesc>& tiles, std::uint8_t flags,
                                       std::uint8_t cols, std::uint8_t rows) {
    // The colours and scale are chosen so that scaled results are easy to recognise. The scale
    // works as percentages: colour 1 becomes 10 * 50%, 20 * 100%, 30 * 200% = 5, 20, 60, the low
    // bytes 0x3C1405 of a colour word, and colour 0 becomes 100, 100, 100, or 0x646464.
    PartSpec part;
    part.tiles = m.tiles(tiles);
    part.flags = flags;
    part.cols = cols;
    part.rows = rows;
    ObjSpec object;
    object.parts = {m.part(part)};
    object.colors = m.colors({{200, 100, 50}, {10, 20, 30}});
    object.scale = {50, 100, 200};
    MapObjSpec map;
    map.objects = {m.object(object)};
    return m.build({m.map_object(map)});
}

TEST_F(MapBuildTest, TextureGoesUpInStripsAndTheObjectsPalettesInRows) {
    MapFileBuilder m;
    MapObjSpec first, second;
    // 600 palette entries take 1200 bytes. A row holds 256 of them, so they go up as 256 + 256 +
    // 88 from row 472 on.
    std::vector<std::uint16_t> palette(600, 0x1234);
    second.image = m.block(palette.data(), 1200);
    second.image_size = 600;
    second.background = {3, 10, 20, 30};
    second.width = 512;
    second.depth = 384;
    // 40 columns of 256 pixels are cut into strips of at most 16 columns: 16 + 16 + 8, starting at
    // x 320.
    write_map(3, m.build({m.map_object(first), m.map_object(second)}, 40));

    ASSERT_EQ(load(3, 1), 0) << stopped;
    const std::vector<std::string> uploads = field_fakes::starting_with("upload");
    // The order matters as well as the rectangles: the texture strips come before the palette
    // rows.
    const std::vector<std::string> expected = {"upload 320,256 16x256", "upload 336,256 16x256", "upload 352,256 8x256",
                                               "upload 0,472 256x1",    "upload 0,473 256x1",    "upload 0,474 88x1"};
    EXPECT_EQ(uploads, expected);
    const FieldMapBounds* bounds = field_map_bounds();
    EXPECT_EQ(bounds->width, 512);
    EXPECT_EQ(bounds->depth, 384);
    // The file stores 3 in the background's first byte, yet both the bounds and the drawing
    // environments hold 1.
    EXPECT_EQ(bounds->background_flag, 1);
    for (int half = 0; half < 2; ++half) {
        const DRAWENV& env = halves[half].draw_env;
        EXPECT_EQ(env.isbg, 1);
        // Joins the three colour bytes into one number, so that one comparison covers them: each
        // is below 1000 and keeps its own digits, here 30020010.
        EXPECT_EQ(env.r0 + env.g0 * 1000 + env.b0 * 1000000, 10 + 20000 + 30000000);
    }
    EXPECT_EQ(field_current_scene()->header, sov_native_field_map_header.map_objects[1]);
    // Only the selected map object is marked as built; the other one stays untouched.
    EXPECT_EQ(sov_native_field_map_header.map_objects[1]->built, 1);
    EXPECT_EQ(sov_native_field_map_header.map_objects[0]->built, 0);
}

TEST_F(MapBuildTest, ObjectIndexBeyondTheListSelectsTheLastObject) {
    MapFileBuilder m;
    std::vector<std::uint32_t> objects;
    // Each object gets its own width, which tells below which of them was selected. Index 9 with
    // three objects has to give the last, 300.
    for (std::uint16_t w : {100, 200, 300}) {
        MapObjSpec spec;
        spec.width = w;
        objects.push_back(m.map_object(spec));
    }
    write_map(3, m.build(objects));
    ASSERT_EQ(load(3, 9), 0) << stopped;
    EXPECT_EQ(field_map_bounds()->width, 300);
    EXPECT_EQ(field_current_scene()->header->width, 300);
}

// Tile records: u, v and palette word always; the colour word unless every present tile shares
// it; a sprite grid's draw mode (a quad's u, v and page) unless every present tile shares it.
TEST_F(MapBuildTest, UniformWordsDecideTheRecordSize) {
    // A word is kept in the part when its tiles agree on it and is 0 there when each record
    // carries its own. A sprite record is 4 bytes plus 4 for each word that differs; a quad record
    // always holds its second u, v and page, so it starts at 8 and reaches 12 with two colours.
    // The semi bit belongs to the colour word, so a difference in it alone costs 4 bytes.
    const struct {
        const char* name;
        std::uint8_t flags;  // bit 0 visible, bits 1-3 kind
        std::vector<FieldTileDesc> tiles;
        std::uint32_t tpage_word, code_word;
        int record_bytes;
    } cases[] = {
        {"uniform sprite grid", 0x01, {tile(3, 1, false, 1), no_tile(), tile(3, 1, false, 1)},
         0xE1000438, 0x7C3C1405, 4},
        {"sprite grid of two pages", 0x01, {tile(3, 1), tile(4, 1)}, 0, 0x7C3C1405, 8},
        {"semi bit differs", 0x01, {tile(3, 1, true), tile(3, 1)}, 0xE1000418, 0, 8},
        {"quad part of one page", 0x05, {tile(3, 0, true), tile(3, 0, true)}, 0, 0x2E646464, 8},
        {"quad part, two colours", 0x05, {tile(3, 0), tile(3, 1)}, 0, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapFileBuilder m;
        // The grid is one row as wide as the tile list, so a tile's index is also its column.
        write_map(3, one_part_map(m, c.tiles, c.flags, static_cast<std::uint8_t>(c.tiles.size()), 1));
        ASSERT_EQ(load(3, 0), 0) << stopped;
        const FieldPart* part = field_get_object_part(0, 0);
        EXPECT_EQ(part->tpage_word, c.tpage_word);
        EXPECT_EQ(part->code_word, c.code_word);
        EXPECT_EQ(field_record_bytes(part), c.record_bytes);
        int present = 0;
        // Bit 7 of clut_slot marks a tile as present. Missing ones take a place in the grid but
        // are not counted as instances.
        for (const FieldTileDesc& t : c.tiles) present += (t.clut_slot & 0x80) ? 1 : 0;
        EXPECT_EQ(part->instance_count, present);
        // One bit per grid cell, lowest first: present, missing, present gives binary 101 = 5, and
        // two present tiles give 11 = 3.
        EXPECT_EQ(part->bits[0], c.tiles.size() == 3 ? 5u : 3u);
    }
}

// Palette words, page words and draw modes of single tiles, by depth and page.
TEST_F(MapBuildTest, PageAndPaletteWordsBelowAndFromPageTen) {
    // For quads, pages below ten become page + 21 and later ones page - 2: 3 gives 24, 12 gives
    // 10. Blend adds 32 per step, so page 3 with blend 1 is 56, and depth adds 128 per step. A
    // palette word is row * 64 + column from row 472: at depth 0 slot 0x13 is row 473, column 3,
    // or 0x7643. At depth 1 slots 0x21 and 0x01 both give 0x7640, and at depth 2 the word is 0.
    const struct {
        FieldTileDesc desc;
        int depth;
        std::uint8_t u;
        std::uint16_t clut;
        std::uint32_t draw_mode;  // sprite tail
        std::uint16_t quad_page;  // quad tail
    } cases[] = {
        {tile(3, 0, false, 1, 2, 0x13), 0, 32, 0x7643, 0xE1000438, 56},
        {tile(9, 0, false, 0, 15, 0x05), 0, 240, 0x7605, 0xE100041E, 30},
        {tile(12, 0, false, 0, 2, 0x05), 0, 160, 0x7605, 0xE1000408, 10},
        {tile(10, 0, false, 2, 0, 0x00), 0, 0, 0x7600, 0xE1000448, 72},
        {tile(9, 0, false, 0, 8, 0x21), 1, 64, 0x7640, 0xE1000488, 128 + 30},
        {tile(2, 0, false, 0, 4, 0x01), 1, 64, 0x7640, 0xE1000497, 128 + 23},
        {tile(2, 0, false, 0, 4, 0x01), 2, 64, 0, 0xE1000517, 256 + 23},
    };
    for (const auto& c : cases) {
        std::uint8_t sprite[12] = {}, quad[12] = {};
        // The uniform flag leaves the colour word out, which is why the tail is read at offset 4
        // in both kinds of record.
        field_build_sprite_tile_record(&c.desc, sprite, c.depth, field_record_code_uniform);
        field_build_quad_tile_record(&c.desc, quad, c.depth, field_record_code_uniform);
        // A sprite's u comes from the table because it is not always cell * 16: page 12 with cell
        // 2 gives 160 and page 8 in the draw mode, while the quad keeps u 32 and page 10.
        EXPECT_EQ(sprite[0], c.u) << int(c.desc.texture_attrs);
        EXPECT_EQ(sprite[1], c.desc.packed_uv & 0xF0);
        EXPECT_EQ(u16_at(sprite + 2), c.clut);
        EXPECT_EQ(u32_at(sprite + 4), c.draw_mode);
        EXPECT_EQ(quad[0], (c.desc.packed_uv & 0x0F) * 16);
        EXPECT_EQ(u16_at(quad + 2), c.clut);
        // The right edge is the last texel of the 16-wide cell, not one past it: cell 15 runs from
        // 240 to 255 and so still fits in a byte.
        EXPECT_EQ(quad[4], static_cast<std::uint8_t>(quad[0] + 15));
        EXPECT_EQ(u16_at(quad + 6), c.quad_page);
    }
    const FieldTileDesc missing = no_tile();
    std::uint8_t record[12] = {};
    field_build_sprite_tile_record(&missing, record, 0, 0);
    // A missing tile's record begins with a word of all ones, which tells it apart from a present
    // one.
    EXPECT_EQ(u32_at(record), 0xFFFFFFFFu);
}

TEST_F(MapBuildTest, PartsShareRecordsOnlyAmongLikeObjectsAndWithoutBitSeven) {
    const struct {
        const char* name;
        bool same_definition, same_colour;
        std::uint8_t first_flags, second_flags;
        bool shared;
    } cases[] = {
        {"same definition", true, true, 0x01, 0x01, true},
        {"same colour table and colour", false, true, 0x01, 0x01, true},
        {"another colour", false, false, 0x01, 0x01, false},
        {"bit 7 in the first", true, true, 0x81, 0x01, false},
        {"bit 7 in the second", true, true, 0x01, 0x81, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapFileBuilder m;
        const std::uint32_t tiles = m.tiles({tile(1, 0), tile(1, 0)});
        const std::uint32_t colors = m.colors({{1, 2, 3}});
        PartSpec a, b;
        // Both parts point at the same tile block and have the same size, so a refusal to share
        // can only come from the flags or the colour.
        a.tiles = b.tiles = tiles;
        a.cols = b.cols = 2;
        a.flags = c.first_flags;
        b.flags = c.second_flags;
        ObjSpec first, second;
        first.colors = second.colors = colors;
        first.parts = {m.part(a)};
        second.parts = {m.part(b)};
        // The colour table stays common to both objects; the scale alone makes the resulting
        // colour differ.
        if (!c.same_colour) second.scale = {50, 50, 50};
        const std::uint32_t first_def = m.object(first);
        MapObjSpec map;
        map.objects = {first_def, c.same_definition ? first_def : m.object(second)};
        if (c.same_definition) {
            // One definition twice: the second bit-7 case needs its own part, so both parts sit in it.
            ObjSpec both = first;
            both.parts = {m.part(a), m.part(b)};
            map.objects = {m.object(both), m.object(both)};
        }
        write_map(3, m.build({m.map_object(map)}));
        ASSERT_EQ(load(3, 0), 0) << stopped;
        const FieldPart* original = field_get_object_part(0, 0);
        // The part built from second_flags is the second part of the second object in the
        // same_definition cases, and the first part of that object otherwise.
        const FieldPart* other = c.same_definition ? field_get_object_part(1, 1) : field_get_object_part(1, 0);
        // Sharing shows in two places: the link to the original part and the use of its record
        // memory. The instance count is filled in either way.
        EXPECT_EQ(other->shared == original, c.shared);
        EXPECT_EQ(other->records == original->records, c.shared);
        EXPECT_EQ(other->instance_count, 2);
    }
}

TEST_F(MapBuildTest, NodeLinksFromFormatEighteenOn) {
    for (const std::uint16_t version : {std::uint16_t{17}, std::uint16_t{18}}) {
        SCOPED_TRACE(version);
        MapFileBuilder m;
        m.version = version;
        PartSpec part;
        part.shape = 0x20;  // sweeps
        ObjSpec object;
        object.parts = {m.part(part), m.part(PartSpec{})};
        // The fields are flags, object index, part index and runs of point count and first point.
        // 255 means no link: the first node names object 0 but no part, the second names part 0 of
        // object 0, and the third names no object, so its part index has no effect.
        NodeSpec follows_object{0x80, 0, 255, {{3, 0}}};
        NodeSpec follows_sweep{0x00, 0, 0, {{2, 1}}};
        NodeSpec unlinked{0x80, 255, 0, {{1, 2}}};
        MapObjSpec map;
        map.objects = {m.object(object)};
        map.nodes = m.nodes({follows_object, follows_sweep, unlinked});
        // The values are x, y pairs: (10, -5), (-20, 40), (7, 3). The run {3, 0} covers all three,
        // giving x -20 to 10 and rows -5 to 40; {2, 1} covers the last two, so its first row is 3.
        write_map(3, m.build({m.map_object(map)}, 16, {}, {10, -5, -20, 40, 7, 3}));
        ASSERT_EQ(load(3, 0), 0) << stopped;
        const FieldScene* scene = field_current_scene();
        const FieldNode* node = scene->nodes;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->active, 1);
        EXPECT_EQ(node->x_min, -20);
        EXPECT_EQ(node->x_max, 10);
        EXPECT_EQ(node->row_start, -5);
        EXPECT_EQ(node->row_end, 40);
        EXPECT_EQ(node->next->active, 0);
        EXPECT_EQ(node->next->x_min, -20);
        EXPECT_EQ(node->next->row_start, 3);
        // Before format 18 the link indices are ignored, while the bounds and the active flag
        // above are the same in both formats.
        const bool linked = version >= 18;
        EXPECT_EQ(node->obj, linked ? scene->objects : nullptr);
        // The count stays at 1 although two nodes name object 0: a node that also names a part is
        // counted on that part instead.
        EXPECT_EQ(scene->objects->flags.node_count, linked ? 1 : 0);
        EXPECT_EQ(node->next->part, linked ? scene->objects->parts : nullptr);
        EXPECT_EQ(scene->objects->parts->node_count, linked ? 1 : 0);
        // The second node becomes the scene's sweep node because the part it follows is the one
        // with the sweeping shape.
        EXPECT_EQ(scene->sweep_node, linked ? node->next : nullptr);
        EXPECT_EQ(node->next->next->obj, nullptr);
        EXPECT_EQ(node->next->next->part, nullptr);
    }
}

// Markers: opposite corners and the side and edge slabs; a vertical side or edge takes the x range.
TEST_F(MapBuildTest, MarkerSlabsWithAVerticalSideNeedNoDivision) {
    MapFileBuilder m;
    MapObjSpec map;
    // Each entry is a corner, the corner at the other end of the edge, and the side as an offset
    // from both. The first has the edge (40, 20) and the side (0, 30), so its other corners are
    // (100, 80) and (140, 100).
    map.markers = m.markers({{100, 50, 140, 70, 0, 30}, {100, 50, 100, 90, 20, 10}, {10, 20, 30, 60, 8, 4}});
    write_map(3, m.build({m.map_object(map)}));
    ASSERT_EQ(load(3, 0), 0) << stopped;
    const FieldMarker* vertical_side = field_current_scene()->markers;
    ASSERT_NE(vertical_side, nullptr);
    EXPECT_EQ(vertical_side->x2, 100);
    EXPECT_EQ(vertical_side->y3, 100);
    // A vertical line has no slope to divide by, so the slab is given by the x of its two lines,
    // 100 and 140.
    EXPECT_EQ(vertical_side->side_lo, 100);
    EXPECT_EQ(vertical_side->side_hi, 140);
    // Edge (40, 20): 50 - 100 * 20 / 40 = 0 and 80 - 100 * 20 / 40 = 30.
    EXPECT_EQ(vertical_side->edge_lo, 0);
    EXPECT_EQ(vertical_side->edge_hi, 30);
    const FieldMarker* vertical_edge = vertical_side->next;
    EXPECT_EQ(vertical_edge->edge_lo, 100);
    EXPECT_EQ(vertical_edge->edge_hi, 120);
    // Side (20, 10): 50 - 100 * 10 / 20 = 0 and 90 - 100 * 10 / 20 = 40.
    EXPECT_EQ(vertical_edge->side_lo, 0);
    EXPECT_EQ(vertical_edge->side_hi, 40);
    const FieldMarker* plain = vertical_edge->next;
    EXPECT_EQ(plain->x_min, 10);
    // The bounding box includes the offset corners: 30 + 8 = 38 and, below, 60 + 4 = 64.
    EXPECT_EQ(plain->x_max, 38);
    EXPECT_EQ(plain->y_min, 20);
    EXPECT_EQ(plain->y_max, 64);
    // Side (8, 4): 20 - 10 * 4 / 8 = 15 and 60 - 30 * 4 / 8 = 45; edge (20, 40): 20 - 10 * 2 = 0, 24 - 18 * 2 = -12.
    EXPECT_EQ(plain->side_lo, 15);
    EXPECT_EQ(plain->side_hi, 45);
    // The smaller value is stored as the low one, even though it comes from the offset corner (18,
    // 24) and not from the first.
    EXPECT_EQ(plain->edge_lo, -12);
    EXPECT_EQ(plain->edge_hi, 0);
}

// Without kind-flags bit 5 the starts of one list are staggered: timers 1, 2, 3 ... but never past
// a definition's own duration, after which the count starts again at 1.
TEST_F(MapBuildTest, AnimationStartsAreStaggeredAndCappedByDurations) {
    MapFileBuilder m;
    std::vector<AnimSpec> anims;
    // The duration sits in the upper half of the head word. The count runs 1, 2, 3, 4; the second
    // entry's duration of 2 is just reached and does not reset it. The fifth would get 5 but lasts
    // only 1, so it gets 1 and the sixth begins again at 1.
    for (std::uint32_t duration : {10u, 2u, 10u, 10u, 1u, 10u}) anims.push_back(AnimSpec{1 | duration << 16, 0, {}, 0, 0, {}});
    // With bit 5 set the timer starts at the entry's own duration, 7, outside the count.
    anims.push_back(AnimSpec{1 | 7u << 16, 0x20, {}, 0, 0, {}});
    MapObjSpec map;
    map.anims[0] = m.anims(anims);
    map.anims[3] = m.anims({AnimSpec{1 | 9u << 16, 0, {}, 0, 0, {}}, AnimSpec{1 | 9u << 16, 0, {}, 0, 0, {}}});
    write_map(3, m.build({m.map_object(map)}));
    ASSERT_EQ(load(3, 0), 0) << stopped;
    std::vector<int> timers;
    for (const FieldAnim* a = field_current_scene()->anims; a; a = a->next) timers.push_back(a->timer);
    EXPECT_EQ(timers, (std::vector<int>{1, 2, 3, 4, 1, 1, 7}));
    timers.clear();
    for (const FieldAnim* a = field_current_scene()->effects; a; a = a->next) timers.push_back(a->timer);
    // Entries of the fourth list end up among the effects and both start at 1, without the stagger
    // seen in the first list.
    EXPECT_EQ(timers, (std::vector<int>{1, 1}));
    // The group equals the index of the list the entry was put in, although the head word's low
    // half is 1 in every list here.
    EXPECT_EQ(field_anim_group(field_current_scene()->effects->def), 3);
}

TEST_F(MapBuildTest, SequencesStartWhenTheirMaskNamesTheSelectedObject) {
    for (const int selected : {0, 2}) {
        SCOPED_TRACE(selected);
        MapFileBuilder m;
        std::vector<std::uint32_t> objects;
        for (int i = 0; i < 3; ++i) objects.push_back(m.map_object(MapObjSpec{}));
        FieldSeqDef on_two{}, on_zero{}, on_both{};
        // Bit n of the mask stands for map object n: 0x04 starts with object 2, 0x01 with object 0
        // and 0x05 with either.
        on_two.start_mask = 0x04;
        on_zero.start_mask = 0x01;
        on_both.start_mask = 0x05;
        write_map(3, m.build(objects, 16, {on_two, on_zero, on_both}));
        // Empties the log, so that starts recorded in the previous round are not matched again.
        field_fakes::reset();
        ASSERT_EQ(load(3, static_cast<std::uint16_t>(selected)), 0) << stopped;
        const std::vector<std::string> expected =
            selected == 2 ? std::vector<std::string>{"start seq 0", "start seq 2"}
                          : std::vector<std::string>{"start seq 1", "start seq 2"};
        EXPECT_EQ(field_fakes::starting_with("start seq"), expected);
        int seqs = 0;
        for (const FieldSeq* s = field_current_scene()->seqs; s; s = s->next) ++seqs;
        // The scene lists every sequence, including the one whose mask did not match and which was
        // not started.
        EXPECT_EQ(seqs, 3);
    }
}

}  // namespace
}  // namespace map_test
