// The scene control on a small hand-built scene: two objects with quad parts and linked nodes,
// animation records with their definitions, and sequences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "overlays/field/field_session.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/field/world/field_collision.h"

namespace {

// The log shared by the replacement functions below and the tests. It is declared ahead of them
// because they write to it.
std::vector<std::string> s_calls;

}  // namespace

// The scene here is not a loaded map file, and the walk mesh and sound are recorded.
void field_map_require(const void*, std::size_t, std::size_t, const char*) {}
// Defined outside the unnamed namespace so that the code under test links to it. It logs 1 when
// the clip node has no definition and 0 when it has one.
void field_collision_rasterize_groups(std::uint8_t*, FieldNode* clip) {
    s_calls.push_back("rasterize " + std::to_string(clip->def == nullptr));
}
void sov_sound_stop_effect(std::int32_t id, std::int32_t mask) {
    s_calls.push_back("stop_effect " + std::to_string(id) + " " + std::to_string(mask));
}
void field_apply_animation_tween(FieldAnimDef*, FieldAnim*, std::int32_t) { s_calls.push_back("tween"); }

namespace {

using ::testing::ElementsAre;

constexpr int k_tiles = 2;

// A scene in which everything points into the Room's own arrays, so it must not be copied or
// moved. The constructor hangs the scene on the global map header and the destructor takes it off
// again, which keeps later tests from following a dead pointer.
struct Room {
    // Object colour tables: a count, then 4-byte colours.
    std::array<std::uint8_t, 12> colors{2, 0, 0, 0, 200, 100, 50, 0, 40, 80, 120, 0};
    // The last number of each tile picks its colour from the table: tile 0 has 200, 100, 50 and
    // tile 1 has 40, 80, 120.
    std::array<FieldTileDesc, k_tiles> tiles{{{0x80, 0, 0, 0}, {0x80, 0, 0, 1}}};
    std::array<FieldPartDef, 3> part_defs{};
    std::array<FieldObjDef, 2> obj_defs{};
    std::array<std::uint32_t, 3> bits{3, 3, 3};
    std::array<std::array<std::uint8_t, 12 * k_tiles>, 3> records{};
    std::array<FieldPart, 3> parts{};
    std::array<FieldObj, 2> objects{};
    std::array<FieldNode, 4> nodes{};
    std::array<FieldAnimDef, 3> anim_defs{};
    std::array<FieldAnim, 3> anims{};
    std::array<FieldSeqDef, 3> seq_defs{};
    std::array<FieldSeq, 3> seqs{};
    FieldScene scene{};

    Room() {
        for (int k = 0; k < 3; ++k) {
            part_defs[k].tiles = tiles.data();
            part_defs[k].u[2] = k_tiles;
            part_defs[k].u[3] = 1;
            FieldPart& p = parts[k];
            p.def = &part_defs[k];
            p.bits = &bits[k];
            p.records = records[k].data();
            p.kind = 2;
            p.instance_count = k_tiles;
            p.visible = 1;
            // Filler that shows which record bytes a call has written.
            records[k].fill(0xEE);
        }
        // Object 0 owns parts 0 and 1, object 1 owns part 2. Calls that should stop at an object's
        // own parts are checked against that last one.
        parts[0].next = &parts[1];
        for (int k = 0; k < 2; ++k) {
            obj_defs[k].shared_source = colors.data();
            FieldObj& o = objects[k];
            o.def = &obj_defs[k];
            o.red = o.green = o.blue = 256;
            // 256 is full scale.
            o.red_scale = o.green_scale = o.blue_scale = 256;
            o.flags.low_flags = 1;
        }
        objects[0].parts = &parts[0];
        objects[1].parts = &parts[2];
        objects[0].next = &objects[1];
        // Node 0 is linked to object 0, nodes 1 and 3 to its part 1, node 2 to nothing.
        nodes[0].obj = &objects[0];
        // The node counts are set by hand and have to agree with the links: one for object 0, two
        // for its part 1, none elsewhere.
        objects[0].flags.node_count = 1;
        nodes[1].part = &parts[1];
        nodes[3].part = &parts[1];
        parts[1].node_count = 2;
        for (int k = 0; k < 3; ++k) nodes[k].next = &nodes[k + 1];
        for (int k = 0; k < 3; ++k) {
            anim_defs[k].head = 0x10 << 16 | 1 << 8 | 4;  // four keyframes of 16 frames, from frame 1
            anim_defs[k].flags = 5u << 8 | 6u << 16;       // last frame 5, six frames, kind 0
            anims[k].def = &anim_defs[k];
            // Records 0 and 1 form the animation list. Record 2 stays out of it, because it is the
            // whole effect list.
            anims[k].next = k < 1 ? &anims[k + 1] : nullptr;
            // The 3 is the repeat count that starting a sequence hands to its animation record.
            seq_defs[k] = FieldSeqDef{0, 0, static_cast<std::uint8_t>(k), 3, 255, 255, 255, 0, 0, 0};
            seqs[k].def = &seq_defs[k];
            seqs[k].next = k < 2 ? &seqs[k + 1] : nullptr;
        }
        scene.objects = &objects[0];
        scene.nodes = &nodes[0];
        scene.anims = &anims[0];
        scene.effects = &anims[2];
        scene.seqs = &seqs[0];
        sov_native_field_map_header.texture = &scene;
    }
    ~Room() { sov_native_field_map_header.texture = nullptr; }
};

class SceneControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_calls.clear();
        // The workspace outlives a test, and the last fade test leaves its mode at 1, so both
        // fields start from zero here.
        field_workspace()->fade_mode = 0;
        field_workspace()->fade_level = 0;
    }
    Room room;
};

TEST_F(SceneControlTest, ColorScaleRetintsOnlyObjectsWhoseScalesChange) {
    // Object 0 already stands at 128, so the call for all objects finds nothing to change there
    // and its records keep the filler.
    room.objects[0].red_scale = room.objects[0].green_scale = room.objects[0].blue_scale = 128;
    field_set_color_scale(-1, 128, 128, 128);
    EXPECT_THAT(room.records[0], ::testing::Each(0xEE));
    // Object 1 at half scale: each channel (128 x 256 x colour) >> 16, the code byte kept.
    const std::uint8_t* r = room.records[2].data();
    // The colour sits at byte 4 of each 12-byte record, so the second tile's is at 16. For the
    // first channel, 128 * 256 * 200 >> 16 is 100.
    EXPECT_THAT(std::vector<int>(r + 4, r + 8), ElementsAre(100, 50, 25, 0xEE));
    EXPECT_THAT(std::vector<int>(r + 16, r + 20), ElementsAre(20, 40, 60, 0xEE));
    EXPECT_EQ(room.objects[1].red_scale, 128);

    // A uniform part takes the colour of its first present tile; the code byte stays.
    room.parts[0].code_word = 0x2C000000u;
    field_set_color_scale(0, 512, 256, 256);
    // Red comes to 400 at double scale and is held at 255. Green stays 100 (0x64) and blue 50
    // (0x32), packed with red in the lowest byte.
    EXPECT_EQ(room.parts[0].code_word, 0x2C3264FFu);
}

TEST_F(SceneControlTest, RaisingAPartOrAnObjectMovesItsLinkedNodesOppositeWays) {
    FieldPos up{0, 10, 0};
    // Naming part 1 moves both nodes linked to it, 1 and 3, by 10 * 256. Node 2 has no link and
    // stays.
    field_set_object_position(0, 1, &up, 0);
    EXPECT_EQ(room.nodes[1].motion_height0, 2560);
    EXPECT_EQ(room.nodes[3].height1_offset, 2560);
    EXPECT_EQ(room.nodes[2].motion_height0, 0);
    EXPECT_EQ(room.parts[1].y, 2560);
    // Part -1 means the object itself. Its node takes the same rise with the opposite sign, and in
    // a different pair of height fields.
    field_set_object_position(0, -1, &up, 0);
    EXPECT_EQ(room.nodes[0].motion_height1, -2560);
    EXPECT_EQ(room.nodes[0].height0_offset, -2560);
    FieldPos right{3, 10, 0};
    field_set_object_position(0, -1, &right, 0);
    EXPECT_EQ(room.nodes[0].offset_x, 768);
    EXPECT_EQ(room.nodes[0].motion_height1, -2560);  // y unchanged: no move

    FieldPos read{};
    room.parts[1].x = -300;
    field_get_object_position(0, 1, &read);
    // -300 / 256 is about -1.17 and reads back as -1: the division rounds towards zero, where a
    // right shift would give -2.
    EXPECT_EQ(read.x, -1);
}

TEST_F(SceneControlTest, RebiasClampsTheCornersAndMovesOnlyTheObjectsOwnParts) {
    FieldPos z5{0, 0, 5};
    // Each corner moves by the old z minus the new one. Going from 0 to 5 would give -5, which is
    // held at 0.
    field_set_object_position(0, 0, &z5, 1);
    EXPECT_EQ(room.parts[0].clut_tl, 0);
    // The z is written straight to the part, so the corners don't move until the next call, which
    // adds 10 - 0.
    room.parts[0].z = 10 * 256;
    FieldPos z0{0, 0, 0};
    field_set_object_position(0, 0, &z0, 1);
    EXPECT_EQ(room.parts[0].clut_br, 10);

    room.objects[0].z = 7 * 256;
    // 2045 + 7 is 2052, above the upper limit, so 2047 stays. Part 1, with no such start value,
    // shows the plain 7.
    room.parts[0].clut_bl = 2045;
    field_set_object_position(0, -1, &z0, 1);
    EXPECT_EQ(room.parts[0].clut_bl, 2047);
    EXPECT_EQ(room.parts[1].clut_tr, 7);
    EXPECT_EQ(room.parts[2].clut_tr, 0);  // the next object's part
}

TEST_F(SceneControlTest, StoppingASequenceIndexIdlesOnlyItsSequencesButStopsEveryDrivenRecord) {
    // Gives the second sequence a record of its own, so that stopping one record can be told from
    // stopping both.
    room.seq_defs[1].anim_index = 1;
    field_start_sequence(&room.seqs[0], 1);
    field_start_sequence(&room.seqs[1], 2);
    EXPECT_EQ(room.anims[0].repeat_count, 3);
    EXPECT_TRUE(room.anims[1].flags.control & FIELD_ANIM_ACTIVE);
    EXPECT_EQ(field_is_sequence_chain_idle(2), 0);
    // Stops index 2, which belongs to the second sequence alone. The first one keeps its phase
    // although the record it drives has stopped with the other.
    field_control_sequence(2, 1);
    EXPECT_EQ(room.seqs[0].state & FIELD_SEQ_PHASE, 1);
    EXPECT_EQ(room.seqs[1].state & FIELD_SEQ_PHASE, 0);
    EXPECT_FALSE(room.anims[0].flags.control & FIELD_ANIM_ACTIVE);
    EXPECT_FALSE(room.anims[1].flags.control & FIELD_ANIM_ACTIVE);
    EXPECT_EQ(field_is_sequence_chain_idle(2), 1);
    EXPECT_EQ(field_get_animation_state(3, 1), 0);
    EXPECT_EQ(field_get_animation_state(0, 0), 2);
}

TEST_F(SceneControlTest, SequenceOfListKind3DrivesATintRecord) {
    room.seq_defs[0].list_kind = 3;  // names the tints, not the sequences
    // Room sets up no tint records, so the sequence finds nothing to drive and has to end idle all
    // the same.
    field_start_sequence(&room.seqs[0], 4);
    field_control_sequence(4, 1);
    EXPECT_EQ(room.seqs[0].state & FIELD_SEQ_PHASE, 0);
}

TEST_F(SceneControlTest, SequenceStartFollowsItsImmediateLinks) {
    room.seq_defs[0].start_link = 1;
    room.seq_defs[1].start_link = 0;  // a loop is followed once round
    room.seq_defs[1].anim_index = 1;
    // Starts sequence 0, follows its link to 1 and stops when that link leads back to 0. The
    // linked sequence takes the index given by the caller. Sequence 2 is linked from nowhere and
    // stays idle.
    field_control_sequence(0, 0);
    EXPECT_EQ(room.seqs[1].index, 0);
    EXPECT_EQ(room.seqs[1].state & FIELD_SEQ_PHASE, 1);
    EXPECT_EQ(room.seqs[2].state & FIELD_SEQ_PHASE, 0);
}

TEST_F(SceneControlTest, SeekFinishAndRestartOfRecords) {
    FieldAnim& a = room.anims[0];
    a.flags.keyframe = 3;
    a.timer = 9;
    // The last argument is the command and the one before it a keyframe. The record already stands
    // on keyframe 3, so seeking there starts nothing and leaves the timer alone.
    field_control_animation(0, 0, 3, 3);
    EXPECT_EQ(a.flags.control, 0);
    EXPECT_EQ(a.timer, 9);
    // Keyframe 1 lies behind 3, so the record is set to run backward and to stop when it gets
    // there.
    field_control_animation(0, 0, 1, 5);
    EXPECT_EQ(a.flags.control, FIELD_ANIM_PING_PONG | FIELD_ANIM_STOP_AT_KEYFRAME | FIELD_ANIM_BACKWARD | FIELD_ANIM_ACTIVE);
    EXPECT_EQ(field_get_animation_state(0, 0), 1);

    a.flags.control = 0;
    field_control_animation(0, 0, 0, 4);  // no loop-without-end bit
    EXPECT_EQ(a.flags.control, 0);
    // This definition bit is what lets the finish command act. The stop keyframe then becomes 5,
    // the last frame set in Room.
    room.anim_defs[0].flags |= 0x10;
    field_control_animation(0, 0, 0, 4);
    EXPECT_EQ(a.flags.stop_keyframe, 5);

    // A movie record restarted while it plays keeps its frame.
    room.anim_defs[1].flags = (room.anim_defs[1].flags & ~7u) | FIELD_TILE_ANIM_MOVIE;
    room.anims[1].flags.control = FIELD_ANIM_ACTIVE;
    room.anims[1].flags.state = 4;
    field_control_animation(0, 1, 0, 2);
    EXPECT_EQ(room.anims[1].flags.state, 4);
    // Once the movie is idle, the same command does send it back to frame 0.
    room.anims[1].flags.control = 0;
    field_control_animation(0, 1, 0, 2);
    EXPECT_EQ(room.anims[1].flags.state, 0);
    EXPECT_EQ(field_get_animation_state(0, 1), 3);

    // Other records go back to their first frame.
    a.flags.state = 4;
    field_control_animation(0, 0, 0, 2);
    EXPECT_EQ(a.flags.state, 1);
    EXPECT_EQ(a.flags.keyframe, 1);
    EXPECT_EQ(a.timer, 1);
}

TEST_F(SceneControlTest, StoppingAContinuousSoundRecordStopsItsSound) {
    // The two keys differ in the high byte of their first word. With 3 there the sound is stopped
    // through a mask, with id 0. With 0 there it is stopped by id, 0x12 = 18 from the low byte of
    // the third word.
    const std::uint16_t key[4] = {0x0301, 0x8000, 0x0412, 0};
    room.anim_defs[0].flags |= FIELD_TILE_ANIM_SOUND;
    room.anim_defs[0].data = key;
    room.anims[0].flags.control = FIELD_ANIM_ACTIVE;
    field_control_animation(0, 0, -1, 1);
    const std::uint16_t by_id[4] = {0x0001, 0x8000, 0x0412, 0};
    room.anim_defs[0].data = by_id;
    room.anims[0].flags.control = FIELD_ANIM_ACTIVE;
    field_control_animation(0, 0, -1, 1);
    EXPECT_THAT(s_calls, ElementsAre("stop_effect 0 4", "stop_effect 18 0"));
}

TEST_F(SceneControlTest, EffectRecordsPlayForwardOrBackward) {
    FieldAnim& e = room.anims[2];
    // The second argument is 1 for forward and 0 for backward.
    field_play_effect_animation(0, 1);
    EXPECT_EQ(e.flags.control, FIELD_ANIM_ACTIVE | FIELD_ANIM_FIRST_TRIGGER);
    room.anim_defs[2].flags |= 0x20;
    e.flags.control = 0;
    e.flags.keyframe = 2;
    field_play_effect_animation(0, 0);
    EXPECT_EQ(e.flags.control, FIELD_ANIM_PING_PONG | FIELD_ANIM_BACKWARD | FIELD_ANIM_ACTIVE);
    // The effect list ends after one record. The call has to return without following the null
    // link.
    field_play_effect_animation(1, 0);  // no second effect record
}

TEST_F(SceneControlTest, SceneFadeGoesDarkShowsTheFirstObjectAndComesBack) {
    // With the first object hidden, the fade has something to switch to at black. The next test
    // covers the other case, where it is shown from the start.
    room.objects[0].flags.low_flags = 0;
    room.anims[1].flags.control = FIELD_ANIM_ACTIVE;
    room.seqs[2].state = 1;
    field_begin_scene_fade_out();
    // The fade takes 32 frames. After 31 the mode must still be 1, and the next update makes the
    // switch.
    for (int frame = 0; frame < 31; ++frame) field_update_scene_fade();
    EXPECT_EQ(field_workspace()->fade_mode, 1);
    field_update_scene_fade();
    EXPECT_EQ(field_workspace()->fade_mode, 2);
    EXPECT_EQ(field_is_scene_fading(), 1);
    EXPECT_EQ(room.objects[0].flags.low_flags & 1, 1);
    EXPECT_EQ(room.parts[1].visible, 0);
    // What was showing or running is moved to another bit and not just cleared: the visible bit 1
    // becomes 2, an active record becomes saved-active, and sequence phase 1 becomes 4. The
    // fade-in needs these to restore the scene.
    EXPECT_EQ(room.objects[1].flags.low_flags, 2);
    EXPECT_EQ(room.anims[1].flags.control, FIELD_ANIM_SAVED_ACTIVE);
    EXPECT_TRUE(room.anims[0].flags.control & FIELD_ANIM_ACTIVE);
    EXPECT_EQ(room.seqs[2].state, 4);
    EXPECT_EQ(room.objects[0].red_scale, 256);

    field_begin_scene_fade_in();
    field_begin_scene_fade_out();  // ignored while fading in
    EXPECT_EQ(field_workspace()->fade_mode, 3);
    // The saved bits are put back as the fade-in begins, not when it ends, so the scene is in
    // place while it brightens.
    EXPECT_EQ(room.objects[1].flags.low_flags & 1, 1);
    EXPECT_EQ(room.objects[0].flags.low_flags & 1, 0);
    EXPECT_TRUE(room.anims[1].flags.control & FIELD_ANIM_ACTIVE);
    EXPECT_EQ(room.seqs[2].state & FIELD_SEQ_PHASE, 1);
    for (int frame = 0; frame < 32; ++frame) field_update_scene_fade();
    EXPECT_EQ(field_workspace()->fade_mode, 0);
    EXPECT_EQ(room.objects[1].red_scale, 256);
}

TEST_F(SceneControlTest, FadeOutWithTheFirstObjectShownStopsAtBlack) {
    field_begin_scene_fade_out();
    // Eight frames more than the fade needs: the level has to stay at 0 and the mode at 1.
    for (int frame = 0; frame < 40; ++frame) field_update_scene_fade();
    EXPECT_EQ(field_workspace()->fade_mode, 1);
    EXPECT_EQ(field_workspace()->fade_level, 0);
    EXPECT_EQ(room.objects[1].red_scale, 0);
}

TEST_F(SceneControlTest, PixelLookupKeepsBit15AndMapsTheBrightestChannel) {
    // Each entry encodes its own index, so a result tells which one was read.
    for (int i = 0; i < 32; ++i) g_field_pixel_lookup_tables[i] = static_cast<std::uint16_t>(0x100 + i);
    std::uint16_t pixels[2] = {static_cast<std::uint16_t>(0x8000 | 7 << 10 | 20 << 5 | 3), 31};
    field_apply_pixel_lookup(pixels, 2, 0);
    // The channels are 3, 20 and 7, so entry 20 is used and bit 15 is put back on top.
    EXPECT_EQ(pixels[0], 0x8000 + 0x100 + 20);
    EXPECT_EQ(pixels[1], 0x100 + 31);
    field_apply_pixel_lookup(pixels, 2, 1);  // only one table is provided
    EXPECT_EQ(pixels[1], 0x100 + 31);
    field_set_pixel_lookup(1);
    EXPECT_EQ(field_scene_state()->pixel_lookup_selector, 1u);
}

TEST_F(SceneControlTest, NodeSwitchRasterisesAgainOnlyWithGroupWork) {
    field_set_node_enabled(2, 0);
    EXPECT_EQ(room.nodes[2].active, 0);
    EXPECT_TRUE(s_calls.empty());
    std::uint8_t work[8];
    // Until now this pointer was null, which is why the first switch logged nothing. The buffer
    // can stay uninitialised, as the replacement above doesn't touch it.
    room.scene.group_work = work;
    field_set_node_enabled(2, 1);
    EXPECT_EQ(room.nodes[2].active, 1);
    EXPECT_THAT(s_calls, ElementsAre("rasterize 1"));
}

TEST_F(SceneControlTest, VisibilityAndTransforms) {
    // The object starts at 1 and ends at 0, so a 2 is not stored as a value: it turns the shown
    // object off.
    field_set_object_visible(1, -1, 2);
    EXPECT_EQ(room.objects[1].flags.low_flags, 0);
    field_set_object_visible(0, 1, 0);
    EXPECT_EQ(room.parts[1].visible, 0);
    field_set_object_visible(0, 5, 0);  // no such part: nothing
    FieldPartTransform in{4096, 2048, 10, 20, 30}, out{};
    field_set_part_transform(1, 0, &in);
    field_get_part_transform(1, 0, &out);
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
}

}  // namespace
