// The map animation engine on hand-built records: the keyframe clock, spans, tweens, the tile kinds,
// sequences and sound keys; the palette strips, retargets, tints and blits; and the effect paths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field_map_animation_fixture.h"
#include "libgte.h"
#include "overlays/field/actors/field_path.h"

namespace {

struct SoundCall {
    char op;
    std::int32_t id, mask, a, b;
};
// Outlives a single test, so the fixture empties it in SetUp; otherwise the indices into it would
// shift.
std::vector<SoundCall> g_sounds;

}  // namespace

// The sound driver as the sound keys call it.
void sov_sound_play_effect(std::int32_t id, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    // For a play, the mask field carries the tag, a the pan and b the volume.
    g_sounds.push_back({'p', id, tag, pan, volume});
}
void sov_sound_stop_effect(std::int32_t id, std::int32_t mask) { g_sounds.push_back({'s', id, mask, 0, 0}); }
void sov_sound_fade_effect_volume(std::int32_t id, std::int32_t mask, std::int32_t ticks, std::int32_t volume) {
    // For both fades, a is the length in ticks and b the value to reach.
    g_sounds.push_back({'v', id, mask, ticks, volume});
}
void sov_sound_fade_effect_pan(std::int32_t id, std::int32_t mask, std::int32_t ticks, std::int32_t pan) {
    g_sounds.push_back({'n', id, mask, ticks, pan});
}

namespace {

using Def = FieldTestAnimDef;
// The fourth argument after the definition is the index of the last keyframe, not a count: 4 there
// means five keyframes.
constexpr auto set_def = field_set_test_anim_def;

// Packs a table entry as the engine reads it: count in the low byte, first mapped frame in the
// next, duration in the upper half.
std::uint32_t span(std::uint8_t count, std::uint8_t range_start, std::uint16_t duration) {
    return count | static_cast<std::uint32_t>(range_start) << 8 | static_cast<std::uint32_t>(duration) << 16;
}

// A tile grid of one cel column and `rows` rows whose frames are all `fill`, blitted by a definition
// that targets it.
struct CelGrid {
    FieldPartDef grid{};
    // One bit per tile of the grid; a set bit means the tile has a 12-byte record.
    std::uint32_t bits = 0;
    // Room for two tile records, so a grid built here may have at most two tiles present.
    std::uint8_t records[24]{};
    FieldPart part{};
    std::uint8_t frames[12]{};
    Def d;
    FieldAnim anim{};

    // The members point at one another, so the object must stay where it was built: a copy would
    // still point into the original.
    CelGrid(std::uint8_t rows, std::uint32_t row_bits, std::uint8_t fill) {
        grid.u[2] = 1;
        grid.u[3] = rows;
        bits = row_bits;
        part.def = &grid;
        part.bits = &bits;
        part.records = records;
        std::memset(frames, fill, sizeof frames);
        d.def.u.target.param[2] = 1;
        d.def.u.target.param[3] = 1;
        d.def.u.target.target = &grid;
        anim.cels = &part;
        anim.frame_data = frames;
        anim.frame_tile_count = 1;
    }
};

// A record with its upload request and palette scratch.
struct Record {
    // The tests never link these members, yet expect the engine to queue this req for this anim.
    // It is found by its place behind the animation, so the order of the members matters.
    FieldAnim anim{};
    FieldImageReq req{};
    std::uint16_t scratch[512]{};
};

class FieldMapAnimation : public FieldAnimSceneTest {
protected:
    void SetUp() override {
        // The base sets up the zeroed scene and installs it, which has to come before a test links
        // anything into it.
        FieldAnimSceneTest::SetUp();
        g_sounds.clear();
    }
};

// One row of the table. The two lists are read with the same index, so they must have equal
// length.
struct AdvanceCase {
    const char* name;
    std::uint8_t kind_flags, last, group, control, repeat, keyframe;
    std::vector<std::uint8_t> keyframes;  // after each advance
    std::vector<bool> active;
};

TEST_F(FieldMapAnimation, AdvanceWalksKeyframesAndStopsByTheRules) {
    constexpr std::uint8_t on = FIELD_ANIM_ACTIVE, pp = FIELD_ANIM_PING_PONG;
    // In kind_flags, 0x10 loops, and rows that run back and forth set 0x08 along with the control
    // bit. Plain animations stop on their last keyframe, while interpolating ones go back to 0 and
    // stop there. With last 1 and one repeat, a tween gives 1, 0, 1, 0: the first wrap spends the
    // repeat and the second one stops it.
    const AdvanceCase cases[] = {
        {"single keyframe stops at once", 0, 0, 0, on, 0, 0, {0}, {false}},
        {"single keyframe counts a repeat per advance", 0, 0, 0, on, 1, 0, {0, 0}, {true, false}},
        {"forward stops on the last keyframe", 0, 2, 0, on, 0, 0, {1, 2}, {true, false}},
        {"forward loops", 0x10, 2, 0, on, 0, 0, {1, 2, 0, 1}, {true, true, true, true}},
        {"ping-pong single keyframe stops", 0x08, 0, 0, on | pp, 0, 0, {0}, {false}},
        {"ping-pong single keyframe loops 0/1", 0x18, 0, 0, on | pp, 0, 0, {1, 0, 1, 0}, {true, true, true, true}},
        {"ping-pong turns and stops at 0", 0x08, 2, 0, on | pp, 0, 0, {1, 2, 1, 0}, {true, true, true, false}},
        {"tween wraps then stops with no repeats", 0x05, 1, 0, on, 0, 0, {1, 0}, {true, false}},
        {"tween counts a repeat at the wrap", 0x05, 1, 0, on, 1, 0, {1, 0, 1, 0}, {true, true, true, false}},
        {"palette blend is interpolating", 0x05, 1, 1, on, 0, 0, {1, 0}, {true, false}},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Def d;
        set_def(d, 8, 3, c.kind_flags, c.last, c.group);
        FieldAnim anim{};
        anim.flags.control = c.control;
        anim.flags.keyframe = c.keyframe;
        anim.repeat_count = c.repeat;
        for (std::size_t i = 0; i < c.keyframes.size(); ++i) {
            field_advance_animation_keyframe(&d.def, &anim);
            EXPECT_EQ(anim.flags.keyframe, c.keyframes[i]) << "advance " << i;
            EXPECT_EQ((anim.flags.control & FIELD_ANIM_ACTIVE) != 0, c.active[i]) << "advance " << i;
            // The timer is reloaded with the duration even on the advance that stops the
            // animation.
            EXPECT_EQ(anim.timer, 3);
        }
    }
}

TEST_F(FieldMapAnimation, StopRequestWaitsForTheRepeats) {
    Def d;
    set_def(d, 8, 1, 0, 4, 0);
    FieldAnim anim{};
    anim.flags.control = FIELD_ANIM_ACTIVE | FIELD_ANIM_STOP_AT_KEYFRAME;
    anim.flags.stop_keyframe = 3;
    anim.repeat_count = 2;
    // Counting up to a limit of 40 makes a stop that never comes fail the checks below instead of
    // hanging the test.
    std::int32_t advances = 0;
    // Five keyframes: each pass over keyframe 4 uses a repeat; keyframe 3 stops it only after both.
    while ((anim.flags.control & FIELD_ANIM_ACTIVE) && advances < 40) {
        field_advance_animation_keyframe(&d.def, &anim);
        ++advances;
    }
    EXPECT_EQ(anim.repeat_count, 0);
    EXPECT_EQ(anim.flags.keyframe, 3);
    // The keyframes run 1 2 3 4 0, 1 2 3 4 0, 1 2 3, which is 5 + 5 + 3 = 13 advances. Keyframe 3
    // is passed twice while repeats remain.
    EXPECT_EQ(advances, 13);
}

TEST_F(FieldMapAnimation, SpansGiveDurationsAndMappedFrames) {
    Def d;
    // The head counts as the first span: 2 keyframes of duration 5. The table adds 1 and 3 more,
    // so keyframes 0-1, 2 and 3-5 make up the three spans, with 5 as the last. Bit 0x40 turns on
    // the mapped frames.
    set_def(d, 2, 5, 0x40, 5, 0);
    d.spans[0] = span(1, 20, 7);
    d.spans[1] = span(3, 40, 9);
    // A value no span starts at, so a lookup that fails to write it is noticed.
    std::uint8_t first = 99;
    EXPECT_EQ(field_find_count_table_span(&d.def, 1, &first)->duration, 5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(field_find_count_table_span(&d.def, 2, &first)->duration, 7);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(field_find_count_table_span(&d.def, 4, &first)->duration, 9);
    EXPECT_EQ(first, 3);
    // Beyond the last keyframe the walk stays on the table.
    EXPECT_EQ(field_find_count_table_span(&d.def, 200, &first), reinterpret_cast<FieldTweenSpan*>(&d.spans[1]));

    FieldAnim anim{};
    anim.flags.control = FIELD_ANIM_ACTIVE;
    anim.flags.keyframe = 3;
    field_advance_animation_keyframe(&d.def, &anim);
    // Keyframe 4 is the second of the span that starts at 3, and that span's frames start at 40,
    // so frame 41 is shown.
    EXPECT_EQ(anim.flags.state, 4 - 3 + 40);
    EXPECT_EQ(anim.timer, 9);
}

TEST_F(FieldMapAnimation, TweenSpreadsEachKeyOverItsDurationAndZeroDurationLandsAtOnce) {
    Def d;
    set_def(d, 1, 4, FIELD_TILE_ANIM_TWEEN_PART, 2, 0);
    // Key 0 takes its duration of 4 from the head; these two entries give key 1 a duration of 0
    // and key 2 a duration of 2.
    d.spans[0] = span(1, 0, 0);
    d.spans[1] = span(1, 0, 2);
    // A key holds whole-unit offsets for x, y and z, then a word whose bit 0x8000 makes the part
    // visible.
    const FieldTweenKey keys[3] = {{4, 0, -8, 0x8000}, {1, 2, 0, 0x8000}, {0, 0, 2, 0}};
    d.def.data = keys;
    FieldPart part{};
    FieldObj obj{};
    obj.parts = &part;
    FieldAnim anim{};
    anim.def = &d.def;
    anim.cels = &part;
    anim.flags.control = FIELD_ANIM_ACTIVE;
    // The update does not load the first timer here, so it starts at key 0's full duration.
    anim.timer = 4;
    scene.anims = &anim;
    scene.objects = &obj;
    std::vector<std::int32_t> xs;
    for (int frame = 0; frame < 3; ++frame) {
        field_update_scene_animations();
        xs.push_back(part.x);
    }
    // Key 0 moves x by 4 units, or 1024 in 24.8, over 4 frames: 256 a frame.
    EXPECT_EQ(xs, (std::vector<std::int32_t>{256, 512, 768}));
    EXPECT_EQ(part.visible, 1);
    // Frame 4 ends key 0 and runs key 1, of duration 0, whole in the same frame.
    field_update_scene_animations();
    // Key 0's full 4 units plus key 1's 1 unit. Offsets add up from key to key rather than
    // replacing each other.
    EXPECT_EQ(part.x, 4 * 256 + 256);
    EXPECT_EQ(part.y, 512);
    EXPECT_EQ(part.z, -8 * 256);
    EXPECT_EQ(anim.flags.keyframe, 2);
    EXPECT_EQ(anim.timer, 2);
    field_update_scene_animations();
    // Key 2 moves z by 2 units over 2 frames, so its first frame adds 256. Its last word lacks
    // 0x8000, which hides the part.
    EXPECT_EQ(part.z, -8 * 256 + 256);
    EXPECT_EQ(part.visible, 0);
}

TEST_F(FieldMapAnimation, TileKindsBlitOnChangeCycleCelsAndUpload) {
    // Kind 0 with a ping-pong of one keyframe loop: frames alternate, each change blits.
    FieldPartDef grid{};
    grid.u[2] = 2;
    grid.u[3] = 1;
    std::uint32_t bits = 3;
    std::uint8_t records[24] = {};
    FieldPart part{};
    part.def = &grid;
    part.bits = &bits;
    part.records = records;
    part.kind = 0;
    // Two frames of two tiles at 12 bytes each. With every byte equal to its index, frame 1 must
    // show as 24 to 47.
    std::uint8_t frames[2 * 2 * 12];
    for (std::size_t i = 0; i < sizeof frames; ++i) frames[i] = static_cast<std::uint8_t>(i);
    Def blit;
    set_def(blit, 2, 1, FIELD_TILE_ANIM_BLIT | 0x10, 1, 0);
    blit.def.u.target.param[2] = 2;
    blit.def.u.target.param[3] = 1;
    blit.def.u.target.target = &grid;
    Record r0;
    r0.anim.def = &blit.def;
    r0.anim.cels = &part;
    r0.anim.frame_data = frames;
    r0.anim.frame_tile_count = 2;
    r0.anim.flags.control = FIELD_ANIM_ACTIVE;
    r0.anim.timer = 1;
    scene.anims = &r0.anim;
    field_update_scene_animations();
    EXPECT_EQ(records[0], 24);
    EXPECT_EQ(records[23], 47);
    // A fill that neither frame starts with, so a blit that did not happen can be told from one
    // that wrote zeros.
    std::memset(records, 0xEE, sizeof records);
    r0.anim.timer = 1;
    r0.anim.flags.keyframe = 1;  // the loop goes back to 0: a change, blitted
    // The state holds the frame last shown. It has to be 1 here for the step back to 0 to count as
    // a change.
    r0.anim.flags.state = 1;
    field_update_scene_animations();
    EXPECT_EQ(records[0], 0);
    // Same frame again (a definition of one looping keyframe): no blit.
    set_def(blit, 2, 1, FIELD_TILE_ANIM_BLIT | 0x10, 0, 0);
    std::memset(records, 0xEE, sizeof records);
    r0.anim.timer = 1;
    r0.anim.flags.keyframe = 0;
    // With 0 as the last keyframe, the loop comes back to the frame already shown, so the records
    // must keep their fill.
    r0.anim.flags.state = 0;
    field_update_scene_animations();
    EXPECT_EQ(records[0], 0xEE);

    // Kind 2: the old cel hides, the new one shows; kind 3 queues the frame's rectangle.
    FieldPart cels[3]{};
    // Cels are found by following next, so the links decide which one is shown for a keyframe.
    cels[0].next = &cels[1];
    cels[1].next = &cels[2];
    cels[0].visible = 1;
    Def cycle;
    set_def(cycle, 4, 2, FIELD_TILE_ANIM_CEL_CYCLE | 0x10, 2, 0);
    Record r1;
    r1.anim.def = &cycle.def;
    r1.anim.cels = cels;
    r1.anim.flags.control = FIELD_ANIM_ACTIVE;
    r1.anim.timer = 1;
    // Three frames of 256 bytes: 128 bytes per tile, two tiles wide and one high.
    static const std::uint8_t pixels[3 * 128 * 2 * 1] = {};
    Def upload;
    set_def(upload, 4, 3, FIELD_TILE_ANIM_UPLOAD | 0x10, 2, 0);
    upload.def.u.target.param[0] = 1;
    upload.def.u.target.param[1] = 2;
    upload.def.u.target.param[2] = 2;
    upload.def.u.target.param[3] = 1;
    upload.def.data = pixels;
    Record r2;
    r2.anim.def = &upload.def;
    r2.anim.flags.control = FIELD_ANIM_ACTIVE;
    r2.anim.timer = 1;
    // Both records hang on one list, so a single update runs the cel change and the upload.
    r1.anim.next = &r2.anim;
    scene.anims = &r1.anim;
    field_update_scene_animations();
    EXPECT_EQ(cels[0].visible, 0);
    EXPECT_EQ(cels[1].visible, 1);
    ASSERT_EQ(scene.uploads, &r2.req);
    // Each tile is 4 wide in VRAM and 16 high, so column 1, row 2 gives 320 + 4 and 256 + 32, and
    // a size of 2 by 1 tiles gives 8 by 16.
    EXPECT_EQ(r2.req.rect.x, 324);
    EXPECT_EQ(r2.req.rect.y, 288);
    EXPECT_EQ(r2.req.rect.w, 8);
    EXPECT_EQ(r2.req.rect.h, 16);
    // The update moved from keyframe 0 to 1, so the data starts one 256-byte frame in.
    EXPECT_EQ(r2.req.data, pixels + 256);
}

TEST_F(FieldMapAnimation, EffectBlitsCopyOnEveryAdvance) {
    CelGrid g(1, 1, 7);
    // Duration 1 and a single looping keyframe: the frame number never changes, yet each update
    // counts as an advance. A tile animation would skip the copy in this case.
    set_def(g.d, 1, 1, 0x10, 0, 3);
    g.anim.def = &g.d.def;
    g.anim.flags.control = FIELD_ANIM_ACTIVE;
    g.anim.timer = 1;
    scene.effects = &g.anim;
    field_update_scene_animations();
    EXPECT_EQ(g.records[5], 7);
    // Clearing the records between the updates shows that the second one copies again.
    std::memset(g.records, 0, sizeof g.records);
    field_update_scene_animations();
    EXPECT_EQ(g.records[5], 7);
}

TEST_F(FieldMapAnimation, SequenceEndingOnItselfRestartsAndStaysRunning) {
    Def d;
    set_def(d, 1, 1, 0x80, 0, 0);
    FieldAnim anim{};
    anim.def = &d.def;
    scene.anims = &anim;
    // The seventh value names the sequence to go on with: 0 is this sequence itself, and 255 means
    // none.
    const FieldSeqDef def{0, 1, 0, 0, 255, 255, 0, 0, 0, 0};
    FieldSeq seq{};
    seq.def = &def;
    scene.seqs = &seq;
    field_start_sequence(&seq, 0);
    for (int frame = 0; frame < 6; ++frame) {
        field_update_scene_animations();
        EXPECT_EQ(seq.state & FIELD_SEQ_PHASE, 1) << frame;
    }
    // Without the link it ends when its animation stops.
    const FieldSeqDef once{0, 1, 0, 0, 255, 255, 255, 0, 0, 0};
    seq.def = &once;
    // Started again because the first run is still in its running phase. The animation has one
    // keyframe of duration 1, so one update is enough to end it.
    field_start_sequence(&seq, 0);
    field_update_scene_animations();
    EXPECT_EQ(seq.state & FIELD_SEQ_PHASE, 0);
}

TEST_F(FieldMapAnimation, SoundKeysStopPlayPlaceAndFade) {
    FieldObjDef odef{};
    odef.flags[0] = 2;  // screen-fixed: no camera terms
    FieldObj obj{};
    obj.def = &odef;
    FieldPartDef pdef{};
    FieldPart part{};
    part.def = &pdef;
    // The first word holds the channel in its second byte, with 0x8000 to play and 0x4000 for a
    // fixed position. The second holds volume in the high byte and pan in the low one, with 0x8000
    // for a continuous sound. The third is the sound id.
    const FieldSfxKey keys[4] = {
        {1 | 3 << 8, 0, 0, 0},                  // stop channel 3
        {1 | 0x8000 | 0x4000, 0x20 << 8 | 0x40, 17, 0},  // fixed play
        {1 | 0x8000, 0x8000 | 0x30 << 8, 5, 0},  // placed continuous
        {1 | 0x8000, 0x8000 | 0x30 << 8, 5, 0},
    };
    Def d;
    set_def(d, 4, 3, FIELD_TILE_ANIM_SOUND | 0x10, 3, 0);
    d.def.data = keys;
    FieldAnim anim{};
    anim.def = &d.def;
    anim.cels = &part;
    anim.owner = &obj;
    anim.flags.control = FIELD_ANIM_ACTIVE;
    // Starting on the last key of a loop makes the first advance land on key 0.
    anim.flags.keyframe = 3;
    anim.timer = 1;
    scene.anims = &anim;
    field_update_scene_animations();  // key 0
    // Keys last 3 frames, so the timer is cut to 1 before each update to reach the next key at
    // once.
    anim.timer = 1;
    field_update_scene_animations();  // key 1
    anim.flags.control |= FIELD_ANIM_FIRST_TRIGGER;
    anim.timer = 1;
    field_update_scene_animations();  // a first trigger stays on key 1 and plays it again
    anim.timer = 1;
    field_update_scene_animations();  // key 2: a continuous sound already playing fades
    anim.timer = 1;
    field_update_scene_animations();  // key 3: fades again
    // One stop, two plays of key 1, then a volume fade and a pan fade for each of keys 2 and 3.
    ASSERT_EQ(g_sounds.size(), 7u);
    EXPECT_EQ(g_sounds[0].op, 's');
    EXPECT_EQ(g_sounds[0].id, 0);
    // Channel 3 becomes bit 2 of the mask, as channels count from 1.
    EXPECT_EQ(g_sounds[0].mask, 4);
    EXPECT_EQ(g_sounds[1].op, 'p');
    EXPECT_EQ(g_sounds[1].id, 17);
    EXPECT_EQ(g_sounds[1].a, 0x40);
    EXPECT_EQ(g_sounds[1].b, 0x20);
    EXPECT_EQ(g_sounds[2].op, 'p');
    // Placed at x 0, y 224 over the new key's duration doubled: pan (4064 / 384) + 64, volume unchanged.
    EXPECT_EQ(g_sounds[3].op, 'v');
    // The fade takes twice the key's duration: 2 x 3 = 6 ticks.
    EXPECT_EQ(g_sounds[3].a, 6);
    EXPECT_EQ(g_sounds[3].b, 0x30);
    EXPECT_EQ(g_sounds[4].op, 'n');
    // 4064 / 384 is cut to 10, and 64 is the middle, giving 74.
    EXPECT_EQ(g_sounds[4].b, 74);
}

TEST_F(FieldMapAnimation, SwayWithoutPeriodKeepsStill) {
    FieldPartDef pdef{};
    // Bit 0x10 marks the part as swaying; the period then decides whether it moves.
    pdef.u[1] = 0x10;
    FieldPart part{};
    part.def = &pdef;
    FieldObj obj{};
    obj.parts = &part;
    scene.objects = &obj;
    part.sweep_phase = 5;
    field_update_scene_animations();
    // With a period of 0 there is no cycle to step through, so the phase must keep its value.
    EXPECT_EQ(part.sweep_phase, 5);
    part.sweep_period = 8;
    part.sweep_phase = 2;  // phase 1 of 8: an eighth of a turn
    field_update_scene_animations();
    EXPECT_EQ(part.sweep_phase, 1);
    // The phase counts down to 1 before the angle is taken. An eighth of a turn has a sine of 2896
    // on a scale where 4096 is 1, and 2896 / 289 is cut to 10.
    EXPECT_EQ(part.rotation_angle, 2896 / 289);
    field_update_scene_animations();
    // After 1 the phase goes back to the full period, so it runs from 8 down to 1 and is not seen
    // at 0.
    EXPECT_EQ(part.sweep_phase, 8);
}

// A flat node of a swaying part may name vertices past the map's point table (only slopes are
// checked when the map is decoded): it keeps still, and its neighbour inside the table sways.
TEST_F(FieldMapAnimation, SwayReadsNoPointOutsideTheTable) {
    // The header is global and is about to point at a local vector, so it is put back at the end.
    // The copy still has the test scene as its texture, which TearDown then replaces.
    const FieldMapDecodedHeader saved = sov_native_field_map_header;
    const std::vector<DVECTOR> points = {{0, 0}, {16, 0}};  // 16 units left of the origin at 32
    sov_native_field_map_header.points = points.data();
    sov_native_field_map_header.point_count = 2;
    FieldMapObject map{};
    map.width = 64;
    scene.header = &map;
    FieldPartDef pdef{};
    pdef.u[1] = 0x10;
    FieldPart part{};
    part.def = &pdef;
    part.sweep_period = 8;
    part.sweep_phase = 2;
    FieldObj obj{};
    obj.parts = &part;
    scene.objects = &obj;
    FieldNodeDef inside{}, past{};
    // Both vertices use point 1 at x 16. A width of 64 puts the origin at 32, so the distance is
    // 16.
    inside.vertex_c = inside.vertex_b = 1;
    past.vertex_c = 1;
    // Far past the two points in the table, so reading it would leave the array.
    past.vertex_b = 40000;
    FieldNode nodes[2]{};
    nodes[0].def = &inside;
    nodes[1].def = &past;
    nodes[0].part = nodes[1].part = &part;
    nodes[0].next = &nodes[1];
    scene.nodes = &nodes[0];
    part.node_count = 2;
    field_update_scene_animations();
    const std::int32_t s = rsin(2896 / 289);  // an eighth of the period, mode 1
    // The distance of 16 divided by 16 is 1, so the offset equals the sine itself.
    EXPECT_EQ(nodes[0].height0_offset, s * (32 - 16) / 16);
    EXPECT_EQ(nodes[0].height1_offset, s * (32 - 16) / 16);
    EXPECT_EQ(nodes[1].height0_offset, 0);
    EXPECT_EQ(nodes[1].height1_offset, 0);
    sov_native_field_map_header = saved;
}

// Palette strips.
class FieldPaletteAnimation : public FieldMapAnimation {
protected:
    void SetUp() override {
        FieldMapAnimation::SetUp();
        // Entries equal their own index, so a value in an uploaded palette tells where it was
        // read.
        for (int i = 0; i < 64; ++i) pixels[i] = static_cast<std::uint16_t>(i);
        header.image = pixels;
        // Puts the frames that follow the base palettes at entry 32, which the blend test relies
        // on.
        header.image_size = 32;
        scene.header = &header;
    }
    std::uint16_t pixels[256]{};
    FieldMapObject header{};
};

TEST_F(FieldPaletteAnimation, CycleRotatesTheBasePalette) {
    for (const bool reverse : {false, true}) {
        Def d;
        set_def(d, 4, 1, FIELD_PALETTE_ANIM_CYCLE, 3, 1);
        d.def.u.bytes[1] = reverse;
        d.def.u.bytes[2] = 1;  // slot 1: entries 16 on
        d.def.u.bytes[3] = 0;
        d.def.u.bytes[4] = 1;
        Record r;
        r.anim.def = &d.def;
        r.anim.flags.state = 1;
        // The animation is not active; the refresh bit alone makes the update queue an upload, and
        // it is cleared once that is done.
        r.anim.flags.control = FIELD_ANIM_REFRESH;
        scene.strips = &r.anim;
        // The record lives for one pass of the loop, so a request left from the previous pass
        // would point at a dead object.
        scene.uploads = nullptr;
        field_update_scene_animations();
        ASSERT_EQ(scene.uploads, &r.req);
        const auto* out = static_cast<const std::uint16_t*>(r.req.data);
        const std::vector<std::uint16_t> row(out, out + 4);
        // State 1 rotates the four entries by one place: forward starts at entry 17, reverse
        // brings 19 to the front.
        EXPECT_EQ(row, reverse ? (std::vector<std::uint16_t>{19, 16, 17, 18}) : (std::vector<std::uint16_t>{17, 18, 19, 16}));
        EXPECT_EQ(r.req.rect.x, 16);
        EXPECT_EQ(r.req.rect.y, 472);
        EXPECT_EQ(r.req.rect.w, 4);
        EXPECT_EQ(r.anim.flags.control & FIELD_ANIM_REFRESH, 0);
    }
}

TEST_F(FieldPaletteAnimation, BlendLeavesEqualEntriesAndMixesTheOthers) {
    // Frame 0 is slot 0's base palette; frame 1 follows the image at the stride.
    pixels[0] = 0x801F;
    pixels[1] = 0x0000;
    pixels[32] = 0x801F;  // same entry, bit 15 included
    pixels[33] = 0x801F;
    // The remaining entries are made equal in both frames, leaving entry 1 as the one that has to
    // be mixed.
    for (int i = 2; i < 16; ++i) pixels[32 + i] = pixels[i];
    Def d;
    set_def(d, 2, 4, FIELD_PALETTE_ANIM_BLEND, 1, 1);
    d.def.u.bytes[4] = 1;
    Record r;
    r.anim.def = &d.def;
    r.anim.flags.control = FIELD_ANIM_ACTIVE;
    r.anim.timer = 4;
    scene.strips = &r.anim;
    field_update_scene_animations();  // timer 3: the blend is queued next frame
    // Two updates are needed: the first moves the timer from 4 to 3, and the second builds the
    // palette for that weight.
    field_update_scene_animations();
    const auto* out = static_cast<const std::uint16_t*>(r.req.data);
    EXPECT_EQ(out[0], 0x801F);
    // r 3 of D 4 at the first refresh: red (0 x 3 + 31) / 4 = 7, bit 15 from the next frame.
    EXPECT_EQ(out[1], 0x8000 | 7);
    EXPECT_EQ(r.req.rect.w, 16);
    EXPECT_EQ(r.req.rect.h, 1);
}

TEST_F(FieldPaletteAnimation, RetargetAndTintFollowDepthAndSharedCodeWord) {
    const FieldTileDesc tiles[2] = {{0x80 | 2, 0, 0, 1}, {0x80 | 3, 0, 0, 2}};
    FieldPartDef pdef{};
    pdef.tiles = tiles;
    pdef.u[2] = 2;
    pdef.u[3] = 1;
    std::uint32_t bits = 3;
    std::uint8_t records[24] = {};
    FieldPart part{};
    part.def = &pdef;
    part.bits = &bits;
    part.records = records;
    Def d;
    d.def.u.bytes[2] = 2;
    d.def.u.bytes[4] = 2;
    // The definition covers two palette slots from slot 2. Frame 1 moves a tile on by one such
    // pair, so slot 2 becomes 4 and slot 3 becomes 5.
    field_retarget_cel_cluts(&d.def, &part, 1);
    std::uint16_t id0, id1;
    std::memcpy(&id0, records + 2, 2);
    std::memcpy(&id1, records + 14, 2);
    // 0x7600 is the palette id of VRAM row 472 (472 x 64), the row the cycle test uploads to; the
    // slot is added to it.
    EXPECT_EQ(id0, 0x7600 + 4);
    EXPECT_EQ(id1, 0x7600 + 5);
    d.def.u.bytes[0] = 1;  // 256-entry definition on a 16-entry part
    std::memset(records, 0, sizeof records);
    field_retarget_cel_cluts(&d.def, &part, 1);
    // The colour depths differ, so the tile's palette id must stay untouched.
    EXPECT_EQ(records[2], 0);

    // Four header bytes, then four bytes per colour. The tiles use colours 1 and 2, so their red
    // values are 40 and 70.
    const std::uint8_t palette[4 + 3 * 4] = {3, 0, 0, 0, 10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
    // A factor of 256 stands for 1, so the colours come through unscaled.
    FieldTintSrc src{palette, 256, 256, 256, 256, 256, 256};
    Def t;
    t.def.u.bytes[0] = 1;
    t.def.u.bytes[1] = 1;
    field_tint_animation_cel(&t.def, &part, &src, 0);
    EXPECT_EQ(records[4], 40);
    EXPECT_EQ(records[16], 70);
    // A non-zero code word means the part shares one colour: the tint goes into its low 24 bits,
    // and the top byte 0xAB is kept.
    part.code_word = 0xAB000001;
    field_tint_animation_cel(&t.def, &part, &src, 0);
    EXPECT_EQ(part.code_word, 0xAB000000u | 40 | 50 << 8 | 60 << 16);
}

TEST_F(FieldPaletteAnimation, BlitBelowTheGridCopiesNothing) {
    CelGrid g(2, 3, 9);
    // The grid has rows 0 and 1, so row 2 lies just below it.
    g.d.def.u.target.param[1] = 2;
    field_blit_animation_frame(&g.d.def, &g.anim, 0);
    for (std::uint8_t b : g.records) EXPECT_EQ(b, 0);
    g.d.def.u.target.param[1] = 1;
    field_blit_animation_frame(&g.d.def, &g.anim, 0);
    // With target row 1, the first record stays as it was and the second, 12 bytes on, gets the
    // frame.
    EXPECT_EQ(g.records[0], 0);
    EXPECT_EQ(g.records[12], 9);
}

// Effect paths.
TEST(FieldPath, ARecordOnAPathNeverLaidStaysWhereItIs) {
    // These globals keep what an earlier test laid, so they are zeroed here to stand for no path.
    // The update must return before it uses them as a divisor.
    g_field_path_segment_steps = 0;
    g_field_path_length = 0;
    FieldMotionRecord record{};
    record.x = 123, record.z = -45;
    std::uint8_t time = 7;
    EXPECT_EQ(field_update_path_position(&time, &record, 0), &record.x);
    EXPECT_EQ(record.x, 123);
    EXPECT_EQ(record.z, -45);
}

TEST(FieldPath, TimeWrapsOnceAndTheLoopCloses) {
    FieldMotionRecord center{};
    center.x = 100 * 256;
    center.z = -50 * 256;
    EXPECT_EQ(field_init_path(&center, 40, 0, 3), 201);
    const std::int16_t* points = field_path_group_points(3);
    for (int i = 0; i < 10; ++i) {
        // X values come first and z values start 11 entries later, in whole units. Rounding to
        // whole units is why the squared radius of 1600 gets a margin.
        const std::int32_t dx = points[i] - 100, dz = points[11 + i] + 50;
        EXPECT_NEAR(dx * dx + dz * dz, 1600, 160) << i;
    }
    FieldMotionRecord record{};
    std::uint8_t time = 201;
    field_update_path_position(&time, &record, 3);
    // The path lasts 201, so time 201 is the start again.
    EXPECT_EQ(time, 0);
    // The weights are 1/6, 2/3 and 1/6 of 4096, those of a cubic B-spline at a control point.
    // Point 9 comes before point 0, which is what closes the loop.
    const std::int32_t x = (points[9] * 683 >> 12) + (points[0] * 2731 >> 12) + (points[1] * 683 >> 12);
    EXPECT_NEAR(record.x / 256, x, 1);
    time = 255;
    EXPECT_EQ(field_update_path_position(&time, &record, 3), &record.x);
    // 255 - 201 = 54. One subtraction is enough, because a byte cannot reach twice 201.
    EXPECT_EQ(time, 54);
}

}  // namespace
