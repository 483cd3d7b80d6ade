// Sprite stepping, slot animations over target columns, parameter tracks and sound pan.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_package_fakes.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// Sprite data: animation 0 has long frames (image, duration, height, step), animation 1 short ones.
struct SpriteData {
    std::vector<std::uint8_t> bytes;
    // The little-endian word at byte 2 gives the image table. Its first two bytes are skipped,
    // then two bytes per image hold an offset from the start of the data. With the table at 28,
    // image 1 reads bytes 32 and 33, which hold 44.
    std::uintptr_t image(int n) const {
        const std::size_t table = bytes[2] | (bytes[3] << 8);
        const std::size_t offset = bytes[table + 2 + 2 * n] | (bytes[table + 3 + 2 * n] << 8);
        return reinterpret_cast<std::uintptr_t>(bytes.data() + offset);
    }
};

// Builds 52 bytes: a six-byte head, two animation offsets, the animations at 10 and 23, the image
// table at 28 and filler from 36 on, where the images at 40, 44 and 48 lie. Byte 4 is the
// animation count. Byte 5 packs the wide bit below the default step 5, giving 10 or 11.
SpriteData sprite_data(bool wide) {
    std::vector<std::uint8_t> d = {0, 0, 0, 0, 2, static_cast<std::uint8_t>((wide ? 1 : 0) | (5 << 1))};
    d.push_back(10);
    d.push_back(0x80);  // animation 0 at 10, long frames
    d.push_back(23);
    d.push_back(0);  // animation 1 at 23, short frames
    d.resize(10);
    // The leading 3 is the frame count, and 1 + 3 * 4 = 13 bytes make this animation end at 23,
    // the offset already written for animation 1. A change in the number of frames must change
    // that offset too.
    const std::uint8_t long_frames[] = {3, 0, 2, 8, 3, 1, 0, 16, 4, 2, 1, 0xFE, 5};
    d.insert(d.end(), long_frames, long_frames + sizeof long_frames);
    const std::uint8_t short_frames[] = {2, 1, 1, 2, 1};
    d.insert(d.end(), short_frames, short_frames + sizeof short_frames);
    const std::size_t table = d.size();
    d[2] = static_cast<std::uint8_t>(table);
    d.insert(d.end(), {0, 0, 40, 0, 44, 0, 48, 0});
    d.resize(52, 0xEE);
    return {d};
}

class FieldSpriteAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = sprite_data(false);
        // Calls that take just the actor reach the sprite through resource_index and this entry,
        // so the start is taken after data has its final buffer.
        g_field_resource_entries[0].start = data.bytes.data();
        actor = FieldActor{};
        actor.animation_active = 1;
        actor.resource_index = 0;
    }
    // Ticks until the frame changes; the number of ticks it took.
    int ticks_to_change(void) {
        // A change shows as bit 0 of frame_status being clear after a tick. The cap turns a frame
        // that never changes into -1 instead of an endless loop.
        for (int n = 1; n < 100; ++n) {
            field_advance_actor_animation_frame(&actor);
            if (!(actor.frame_status & 1)) return n;
        }
        return -1;
    }
    SpriteData data;
    FieldActor actor;
};

// Beginning loads the first frame's fields at once and looks one frame ahead: frame 0 is {0, 2, 8,
// 3}, giving timer 2, height 8 and step 3, while the 16 in next_height comes from frame 1.
TEST_F(FieldSpriteAnimationTest, BeginForwardSetsTheFirstFrame) {
    EXPECT_EQ(field_begin_actor_animation_forward(&actor, data.bytes.data()), data.image(0));
    EXPECT_EQ(actor.frame_timer, 2);
    EXPECT_EQ(actor.height, 8);
    EXPECT_EQ(actor.next_height, 16);
    EXPECT_EQ(actor.speed_accumulator, 3);

    SpriteData wide = sprite_data(true);
    actor.animation = 0x80 | 5;  // past the count: animation 0, mirror kept
    EXPECT_EQ(field_begin_actor_animation_forward(&actor, wide.bytes.data()), wide.image(0) | field_frame_wide_tag);
    EXPECT_EQ(actor.animation, 0x80);

    actor.animation = 1;
    field_begin_actor_animation_forward(&actor, data.bytes.data());
    EXPECT_EQ(actor.speed_accumulator, 5) << "short frames take the default step";
    EXPECT_EQ(actor.height, 0);
}

TEST_F(FieldSpriteAnimationTest, FramesAdvanceAndADurationOfZeroLastsOneTick) {
    actor.frame_data = field_begin_actor_animation_forward(&actor, data.bytes.data());
    EXPECT_EQ(ticks_to_change(), 2);
    EXPECT_EQ(actor.animation_frame, 1);
    EXPECT_EQ(actor.frame_length, 1) << "duration 0";
    EXPECT_EQ(ticks_to_change(), 1);
    EXPECT_EQ(actor.animation_frame, 2);
    // The stored byte 0xFE is read as signed for height, giving -2, while next_height holds it as
    // 254.
    EXPECT_EQ(actor.height, -2);
    EXPECT_EQ(actor.next_height, 0xFE) << "the last frame's own height";
    EXPECT_EQ(ticks_to_change(), 1);
    EXPECT_EQ(actor.animation_frame, 0) << "loops";
}

// Play-once takes animation_state as the number of passes, with 0 counting as one. Both frames
// last 1 tick, so three passes need about 6 ticks and the rest of the 40 check that the hold
// lasts.
TEST_F(FieldSpriteAnimationTest, PlayOnceHoldsTheLastFrameAfterItsPasses) {
    struct Case {
        std::uint16_t state;
        int passes_before_hold;
    };
    for (const Case c : {Case{0, 1}, Case{3, 3}}) {
        actor = FieldActor{};
        actor.animation_active = 1;
        actor.animation = 1;
        actor.animation_state = c.state;
        actor.control = field_control_play_once;
        actor.frame_data = field_begin_actor_animation_forward(&actor, data.bytes.data());
        int passes = 0;
        for (int tick = 0; tick < 40; ++tick) {
            const std::uint8_t before = actor.animation_frame;
            actor.frame_data = field_advance_actor_animation_frame(&actor);
            if (actor.animation_frame == 0 && before == 1) ++passes;
        }
        EXPECT_EQ(passes + 1, c.passes_before_hold) << "state " << c.state;
        EXPECT_EQ(actor.animation_frame, 1);
        EXPECT_EQ(actor.frame_data, data.image(2));
        EXPECT_EQ(actor.frame_status & 1, 1);
        EXPECT_EQ(actor.speed_accumulator, 0);
    }
}

TEST_F(FieldSpriteAnimationTest, ReverseJumpsToTheLastFrame) {
    field_restart_actor_animation_reverse(&actor);
    EXPECT_EQ(actor.animation_frame, 2);
    EXPECT_EQ(actor.frame_data, data.image(2));
    EXPECT_EQ(actor.next_height, 0);
    EXPECT_NE(actor.control & field_control_play_once, 0u);
    // With animation 0 current the result matches the two frames of animation 1. Nothing follows
    // animation 1, so asking from there gives 0.
    EXPECT_EQ(field_get_next_animation_frame_count(&actor), 2);
    actor.animation = 1;
    EXPECT_EQ(field_get_next_animation_frame_count(&actor), 0);
}

// A motion record steps like an actor but keeps its state in other fields: facing_or_reward_kind
// picks the animation, saved_state is the frame index and motion_divisor the ticks left. The part
// of the owning slot decides what happens at the end.
TEST_F(FieldSpriteAnimationTest, EffectRecordsRetireAtTheEndUnlessTheirPartLoops) {
    package_fakes::reset();
    FieldObjectPart part{};
    FieldActorSlot& slot = g_field_actor_slots[7];
    slot.parts = &part;
    FieldMotionRecord record{};
    record.owner_slot = 7;
    record.animation_active = 1;
    record.facing_or_reward_kind = 1;  // two short frames of 1 tick
    field_advance_actor_part_animation_frame(&record, data.bytes.data());
    EXPECT_EQ(record.frame_ticks, 1);
    EXPECT_EQ(record.motion_divisor, -1) << "begun with a zero timer, it runs round the 16-bit range";

    record.motion_divisor = 1;
    g_field_modal_state = 1;
    field_advance_actor_part_animation_frame(&record, data.bytes.data());
    EXPECT_EQ(record.motion_divisor, 1) << "paused under a modal screen";
    g_field_modal_state = 0;
    // Frame 1 is the last and has 1 tick left, so this call finishes the animation. With no end
    // mode set the record is retired, and 0 is returned because there is no frame to show.
    record.saved_state = 1;
    EXPECT_EQ(field_advance_actor_part_animation_frame(&record, data.bytes.data()), 0u);
    EXPECT_EQ(package_fakes::world().log, std::vector<std::string>{"retire"});

    part.behavior_flags = 1 << 4;
    record.saved_state = 1;
    record.motion_divisor = 1;
    EXPECT_EQ(field_advance_actor_part_animation_frame(&record, data.bytes.data()), data.image(1));
    EXPECT_EQ(record.saved_state, 0) << "end mode 1 loops";
    // The slot is global and points to a part on this test's stack, so it has to be cleared before
    // the test returns.
    slot = FieldActorSlot{};
}

// With the entry's end known, an animation whose record or frames lie past the sprite data, or a
// frame whose image does, shows no frame.
TEST_F(FieldSpriteAnimationTest, DataPastTheEntrysEndShowsNoFrame) {
    FieldResourceEntry& entry = g_field_resource_entries[0];
    data.bytes[40] = 0;  // frame image 0: no items
    struct Case {
        std::size_t end;
        bool shown;
        const char* what;
    };
    // Animation 0 fills bytes 10 to 22 and image 0 begins at 40. An end of 20 cuts the frame
    // records, and the timer falls back to 1. An end of 40 leaves them whole, so the duration 2 is
    // loaded and just the image is refused.
    for (const Case c : {Case{52, true, "all of it loaded"}, Case{20, false, "animation 0's frames cut"},
                         Case{40, false, "the frame image lies at the end"}}) {
        entry.end = data.bytes.data() + c.end;
        actor.animation = 0;
        actor.animation_frame = 0;
        EXPECT_EQ(field_begin_actor_animation_forward(&actor, data.bytes.data()), c.shown ? data.image(0) : 0u) << c.what;
        if (!c.shown) EXPECT_EQ(actor.frame_timer, c.end == 20 ? 1 : 2) << c.what;
    }
    entry.end = data.bytes.data() + 5;
    EXPECT_EQ(field_begin_actor_animation_forward(&actor, data.bytes.data()), 0u) << "no whole head";
    EXPECT_EQ(field_get_next_animation_frame_count(&actor), 0);
    // A null end means the size isn't known. The entry is global and SetUp sets only its start, so
    // an end left here would carry over into later tests.
    entry.end = nullptr;
}

class FieldSlotAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        package_fakes::reset();
        for (FieldActorSlot& s : g_field_actor_slots) s = FieldActorSlot{};
        for (int i = 0; i < 80; ++i) g_field_actor_slots[i].slot_index = static_cast<std::uint8_t>(i);
        for (FieldActor& a : g_field_actors) a = FieldActor{};
        def = FieldAnimationDef{};
        def.vibration_curves[0] = def.vibration_curves[1] = 16;
        def.flags = 16;
        def.duration = 50;
        parts[0] = FieldObjectPart{};
        parts[0].start_frame = 254;
        // Curve 0: two segments of 10 frames at levels 16 and 32 between 0 and 64.
        curves[0] = {2, 0, 64, 0};
        // A segment packs its length into the low 10 bits and its level into the 6 bits above.
        // Level 16 comes out as 32 and level 32 as 64.
        segments[0] = static_cast<std::uint16_t>(10 | (16 << 10));
        segments[1] = static_cast<std::uint16_t>(10 | (32 << 10));
        slot = &g_field_actor_slots[50];
        slot->parts = parts;
        slot->part_count = 1;
        slot->animation = &def;
        slot->curves = curves;
        slot->curve_segments = segments;
        slot->duration = def.duration;
        slot->active = 1;
        slot->owner_object_index = 3;
        g_field_track_index = 0;
        g_field_text_session_active = 0;
    }
    FieldAnimationDef def;
    FieldObjectPart parts[1];
    FieldParameterCurve curves[2];
    std::uint16_t segments[4];
    FieldActorSlot* slot;
};

TEST_F(FieldSlotAnimationTest, ParameterCurveIsPiecewiseLinear) {
    // Frame 5 is halfway through the first segment, from 0 to 32, so 16. Frame 15 is halfway
    // through the second, from 32 to 64, so 48. At 20 both lengths are used up, and the curve
    // reads 0 rather than holding 64.
    const int expected[][2] = {{0, 0}, {5, 16}, {10, 32}, {15, 48}, {20, 0}, {25, 0}};
    for (const auto& e : expected) EXPECT_EQ(field_evaluate_parameter_track_at_time(slot, 0, e[0]), e[1]) << "frame " << e[0];
    curves[1] = {0, 0, 64, 7};
    EXPECT_EQ(field_evaluate_parameter_track_at_time(slot, 1, 3), 7) << "no segments: the start value";
}

// A streamed animation's slot knows how many curves and segments it carries: a track naming a
// curve past them reads 0, a curve's walk stops at the last segment, and a hit test on a part past
// its parts finds nothing.
TEST_F(FieldSlotAnimationTest, TracksAndHitsStayInsideWhatTheSlotHolds) {
    curves[1] = {0, 0, 64, 7};
    EXPECT_EQ(field_evaluate_parameter_track_at_time(slot, 0, 15), 48) << "bounds not known";
    slot->bounds_known = 1;
    slot->curve_count = 1;
    // Curve 0 still names two segments, but the slot's count of 1 wins, so frame 15 reads 0 where
    // it read 48 above.
    slot->segment_count = 1;
    EXPECT_EQ(field_evaluate_parameter_track_at_time(slot, 1, 3), 0) << "curve 1 lies past the one held";
    EXPECT_EQ(field_evaluate_parameter_track_at_time(slot, 0, 5), 16);
    EXPECT_EQ(field_evaluate_parameter_track_at_time(slot, 0, 15), 0) << "the second segment isn't held";

    def.hit_test_mode = 2;
    def.hit_test_part = 5;
    field_start_actor_animation(50, 0, nullptr);
    field_update_actor_animations();
    for (const std::string& line : package_fakes::world().log) EXPECT_NE(line.rfind("hits", 0), 0u) << line;
    slot->bounds_known = 0;
}

TEST_F(FieldSlotAnimationTest, StartWithoutTargetsOrWithANegativeCount) {
    // With no targets the slot still gets one column, marked by target 255, so that column 0 has a
    // track to run.
    field_start_actor_animation(50, 0, nullptr);
    EXPECT_EQ(slot->target_count, 1);
    EXPECT_EQ(slot->targets[0], 255);
    EXPECT_EQ(slot->pending_track_mask, 1);
    EXPECT_EQ(slot->duration, 50);

    field_start_actor_animation(50, -1, nullptr);
    EXPECT_EQ(slot->duration, 0) << "ended at once";
    EXPECT_EQ(slot->active, 0);
    EXPECT_EQ(slot->pending_track_mask, 0);

    // More targets than the slot's nine columns: only nine are kept.
    slot->duration = 50;
    std::int32_t targets[12] = {};
    for (int i = 0; i < 12; ++i) targets[i] = 0x100 + i;
    field_start_actor_animation(50, 12, targets);
    // A target is stored as its low byte, 0x108 becoming 8, while target_count still reads the 12
    // asked for.
    EXPECT_EQ(slot->targets[8], 8);
    EXPECT_EQ(slot->target_count, 9 + 3);
}

TEST_F(FieldSlotAnimationTest, TargetColumnsStartOneIntervalApart) {
    slot->track_interval = 10;
    const std::int32_t targets[3] = {4, 5, 6};
    field_start_actor_animation(50, 3, targets);
    int started[3] = {-1, -1, -1};
    for (int frame = 0; frame < 30; ++frame) {
        field_update_actor_animations();
        for (int c = 0; c < 3; ++c)
            if (started[c] < 0 && (slot->track_mask & (1 << c))) started[c] = slot->frame_counter;
    }
    EXPECT_EQ(started[0], 1) << "column 0 runs from the first frame";
    EXPECT_EQ(started[1], 10);
    EXPECT_EQ(started[2], 20);
    EXPECT_EQ(slot->track_frames[0], 30);
    EXPECT_EQ(slot->track_frames[2], 10);
}

TEST_F(FieldSlotAnimationTest, AnimationEndsOrLoopsAtItsDuration) {
    def.duration = slot->duration = 3;
    field_start_actor_animation(50, 0, nullptr);
    for (int i = 0; i < 3; ++i) field_update_actor_animations();
    EXPECT_EQ(slot->duration, 3);
    // The end is noticed on the update after the last frame, so a duration of 3 survives three
    // updates and the fourth sets it to 0.
    field_update_actor_animations();
    EXPECT_EQ(slot->duration, 0);

    def.sync_flags = 1 << 5;
    slot->duration = 3;
    slot->active = 1;
    field_start_actor_animation(50, 0, nullptr);
    for (int i = 0; i < 4; ++i) field_update_actor_animations();
    EXPECT_EQ(slot->duration, 3) << "a looping definition never ends";
    EXPECT_EQ(slot->track_frames[0], 1) << "restarted, then stepped";
}

// Entries 2 and 3 of sound_events hold the sounds of events 0 and 1, with the kind above the low
// 10 bits: (1 << 10) | 7 is kind 1, sound 7. The slot's sound_flags keep what has already played.
TEST_F(FieldSlotAnimationTest, SoundEventsPlayOncePerFlag) {
    def.sound_events[0] = 1;
    def.sound_events[2] = 40;              // kind 0, sound 40
    def.sound_events[1] = 5;
    def.sound_subtypes[1] = 2;
    def.sound_events[3] = (1 << 10) | 7;  // kind 1: weapon sound 7 for owners 0 and 1
    slot->owner_object_index = 1;
    g_field_actors[1].x = 0;
    field_start_actor_animation(50, 0, nullptr);
    field_dispatch_actor_audio_event(slot, 5, 1);
    field_dispatch_actor_audio_event(slot, 5, 2);
    // Repeats the call before it, and must add nothing to the log.
    field_dispatch_actor_audio_event(slot, 5, 2);
    EXPECT_EQ(package_fakes::world().log, (std::vector<std::string>{"sound 40 pan 127", "weapon 7 pan 127 owner 1"}));
    EXPECT_EQ(slot->sound_flags[1], 0x81);
}

TEST_F(FieldSlotAnimationTest, PaletteTrackBlendsBetweenNamedPalettes) {
    std::uint16_t table[3 * 16] = {};
    for (int i = 0; i < 16; ++i) {
        table[16 + i] = 0x8000;                      // palette 1: black, bit 15 set
        table[32 + i] = (20 << 10) | (10 << 5) | 30;  // palette 2
    }
    std::uint16_t out[16] = {};
    slot->track_frames[0] = 5;
    // The word names curve 0 in its low nibble, the first palette 1 in the next and the second
    // palette 2 from bit 8. At frame 5 the curve gives 16, a weight of 16 / 32, so channels of 20,
    // 10 and 30 come out as 10, 5 and 15. Bit 15 is carried over from palette 1.
    field_interpolate_palette_track(slot, (2 << 8) | (1 << 4) | 0, table, out);
    EXPECT_EQ(out[3], 0x8000 | (10 << 10) | (5 << 5) | 15) << "halfway from palette 1 to palette 2";
    slot->track_frames[0] = 25;
    out[0] = 0x1234;
    field_interpolate_palette_track(slot, (2 << 8) | (1 << 4), table, out);
    EXPECT_EQ(out[0], 0x1234) << "past the last segment nothing is written";
}

TEST(FieldSoundPanTest, PanFollowsTheScreenX) {
    g_field_view_offset_x = 0;
    // The pan lies between 96 and 159 with 127 in the middle. Its ends are already reached at 16
    // and 304, and positions further out stay there.
    const int cases[][2] = {{160, 127}, {0, 96}, {400, 159}, {16, 96}, {304, 159}, {305, 159}};
    for (const auto& c : cases) {
        // Positions count 256 to the pixel, and with the view offset at 0 an x of 0 lies at screen
        // 160.
        g_field_actors[2].x = c[0] * 256 - 160 * 256;
        EXPECT_EQ(field_get_actor_sound_pan(2), c[1]) << "screen x " << c[0];
    }
}

}  // namespace
