// The actors' drawing: visibility, shake, flash and colour-scale tracks of the slot animations, the
// per-actor sprite frames and the render-state calls, with the tracks, effect records, colour scale,
// actor lookup, widescreen margin and frame renderer recorded by stand-ins defined here.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gpu/widescreen.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/render/field_draw_state.h"

namespace {

struct Fakes {
    std::map<std::pair<int, int>, int> tracks;  ///< (curve, track index) -> value; others 0
    std::vector<std::string> log;
    std::map<int, int> actor_keys;
    int margin = 0;
};
Fakes s_fakes;

void note(const std::string& s) { s_fakes.log.push_back(s); }

}  // namespace

// Reads the global track index at the moment of the call, so a value keyed by column is found only
// if the drawing code has selected that column first. The slot is ignored: two slots naming the
// same curve read the same value.
std::int32_t field_evaluate_parameter_track(FieldActorSlot*, std::int32_t curve) {
    const auto it = s_fakes.tracks.find({curve, g_field_track_index});
    return it == s_fakes.tracks.end() ? 0 : it->second;
}
int sov_native_widescreen_margin(void) { return s_fakes.margin; }
void field_render_effects(FieldRenderHalf*) { note("effects"); }
void field_set_color_scale(std::int32_t index, std::int32_t r, std::int32_t g, std::int32_t b) {
    note("scale " + std::to_string(index) + " " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
}
std::int32_t field_lookup_actor(std::int32_t key) {
    const auto it = s_fakes.actor_keys.find(key);
    return it == s_fakes.actor_keys.end() ? -1 : it->second;
}
namespace {
// Actors are drawn through the effect renderers, which take a motion record, so the pointer is
// turned back into an actor to find its index. Reading data[0] shows that the address arrived
// without the wide tag. The cursor moves on 8 bytes per frame, which drawn() then adds up.
void* frame(const char* kind, FieldMotionRecord* record, void* cursor, const std::uint8_t* data, FieldObjectPart* part) {
    const auto* actor = reinterpret_cast<FieldActor*>(record);
    note(std::string(kind) + " " + std::to_string(actor - g_field_actors) + " " + std::to_string(data[0]) + " " +
         std::to_string(part - g_field_object_parts));
    return static_cast<std::uint8_t*>(cursor) + 8;
}
}  // namespace
void* field_render_effect_frame8(FieldMotionRecord* record, void* cursor, OT_TYPE*, const std::uint8_t* data, std::int32_t,
                                 FieldObjectPart* part) {
    return frame("frame8", record, cursor, data, part);
}
void* field_render_effect_frame16(FieldMotionRecord* record, void* cursor, OT_TYPE*, const std::uint8_t* data, std::int32_t,
                                  FieldObjectPart* part) {
    return frame("frame16", record, cursor, data, part);
}

namespace {

class FieldActorDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_fakes = Fakes{};
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_object_parts, 0, sizeof g_field_object_parts);
        std::memset(g_field_actor_slots, 0, sizeof g_field_actor_slots);
        for (int i = 0; i < 80; ++i) g_field_actor_slots[i].slot_index = static_cast<std::uint8_t>(i);
        // Presence 0 would mean shown, so the actors start as absent and a test brings in just
        // those it needs.
        for (FieldActor& a : g_field_actors) a.presence = 255;
        for (int i = 0; i < 4; ++i) defs[i] = FieldAnimationDef{};
        field_reset_draw_state();
        half = std::make_unique<FieldRenderHalf>();
        // ClearOTagR links the entries to one another, so an empty entry's tag points back into
        // the table; head() relies on that.
        ClearOTagR(half->ordering_table, field_ordering_table_entries);
        half->primitive_cursor = half->primitive_arena;
    }


    FieldActorSlot& play(int slot, int def, int owner) {
        FieldActorSlot& s = g_field_actor_slots[slot];
        s.animation = &defs[def];
        s.track_mask = 1;
        s.active = 1;
        s.owner_object_index = static_cast<std::uint8_t>(owner);
        return s;
    }
    void prepare() { field_prepare_actor_render_commands(half.get(), 0); }
    std::size_t drawn() const { return static_cast<std::size_t>(half->primitive_cursor - half->primitive_arena); }
    // Gives the packet at the front of an entry, or null if the tag still points into the table,
    // meaning that nothing was added there.
    const std::uint8_t* head(int entry) const {
        const auto* p = reinterpret_cast<const std::uint8_t*>(half->ordering_table[entry].tag);
        const auto* table = reinterpret_cast<const std::uint8_t*>(half->ordering_table);
        return p >= table && p < table + sizeof half->ordering_table ? nullptr : p;
    }

    FieldAnimationDef defs[4];
    std::unique_ptr<FieldRenderHalf> half;
};

// A nonzero track hides the owner with presence 254 and a zero one shows it again with 0. Under
// commands 144 and 148 the owner stays hidden, though for 144 bit 0x200 of the object's flags
// lifts that.
TEST_F(FieldActorDrawTest, VisibilityTrackHidesAndShowsTheOwnerButKeepsTheDefeatedDown) {
    struct Case {
        std::int16_t command;
        std::uint32_t flags;
        std::uint8_t shown;
    } cases[] = {{0, 0, 0}, {144, 0, 254}, {148, 0, 254}, {144, 0x200, 0}, {12, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        // Bit 1 turns the owner's track on and the curve number sits from bit 8 up, so this reads
        // curve 5.
        defs[0].sync_flags = 0x02 | (5 << 8);
        play(7, 0, 3);
        g_field_actors[3].presence = 0;
        g_field_actors[3].command = c.command;
        g_field_object_states[3].flags = c.flags;
        s_fakes.tracks[{5, 0}] = 9;
        prepare();
        EXPECT_EQ(g_field_actors[3].presence, 254);
        // Bits 8 to 15 take the number of the slot that hid the actor, 7, and bit 0 is set with
        // it.
        EXPECT_EQ(g_field_object_states[3].contact & 0xFF01u, 0x0701u);
        s_fakes.tracks[{5, 0}] = 0;
        prepare();
        EXPECT_EQ(g_field_actors[3].presence, c.shown) << "command " << c.command << " flags " << c.flags;
    }
    EXPECT_EQ(s_fakes.log.front(), "effects");
}

TEST_F(FieldActorDrawTest, TargetColumnsHideTheirTargetsAndMarkTheSlot) {
    // Bit 2 turns the targets' track on, with the curve number from bit 12 up. Targets read curve
    // 6 under their own column: column 0 hides actor 4, column 1 belongs to the 255 that names no
    // actor, and column 2 has no value, so actor 5 stays shown.
    defs[0].sync_flags = 0x04 | (6 << 12);
    FieldActorSlot& s = play(9, 0, 0);
    s.target_count = 3;
    s.targets[0] = 4;
    s.targets[1] = 255;
    s.targets[2] = 5;
    g_field_actors[4].presence = g_field_actors[5].presence = 0;
    g_field_actors[5].command = 144;  // targets come back whether defeated or not
    s_fakes.tracks[{6, 0}] = 1;
    s_fakes.tracks[{6, 1}] = 1;
    prepare();
    EXPECT_EQ(g_field_actors[4].presence, 254);
    EXPECT_EQ((g_field_object_states[4].contact >> 8) & 0xFF, 9u);
    EXPECT_EQ(g_field_actors[5].presence, 0);
    EXPECT_EQ((s.status >> 8) & 0xFF, 1u);
    EXPECT_EQ(g_field_track_index, 0);
    g_field_actors[5].presence = 254;
    s_fakes.tracks.clear();
    prepare();
    EXPECT_EQ(g_field_actors[4].presence, 0);
    EXPECT_EQ(g_field_actors[5].presence, 0);
}

TEST_F(FieldActorDrawTest, ShakeModesSetTheCameraOffsets) {
    struct Case {
        int mode;
        int x, y;
    } cases[] = {{0, 7, 0}, {1, 0, 7}, {2, 7, 7}, {3, 7, -3}};
    for (const Case& c : cases) {
        SetUp();
        defs[0].flags = static_cast<std::uint16_t>(0x1000 | (c.mode << 13) | 0xFF);  // no flash
        // The curve number is the top nibble here, and mode 3 takes y from the one after it, (15 +
        // 1) & 15 = 0. Modes 0 and 1 move one axis, and mode 2 uses the same value for both.
        defs[0].palette_animation = 15 << 12;
        play(2, 0, 0);
        s_fakes.tracks[{15, 0}] = 7;
        s_fakes.tracks[{0, 0}] = -3;  // the next track wraps to 0
        prepare();
        EXPECT_EQ(g_field_camera_offset_x, c.x) << c.mode;
        EXPECT_EQ(g_field_camera_offset_y, c.y) << c.mode;
    }
}

TEST_F(FieldActorDrawTest, FlashRectangleFollowsTheWidescreenMargin) {
    for (int wide = 0; wide < 2; ++wide) {
        SetUp();
        defs[0].flags = 0x200 | 4;  // subtractive, red from track 4
        s_fakes.margin = wide ? SOV_WIDESCREEN_MARGIN : 0;
        play(11, 0, 0);
        // Only the low byte counts, so 0x1A0 gives 0xA0, and with bit 8 of the flags clear that
        // one value fills green and blue too.
        s_fakes.tracks[{4, 0}] = 0x1A0;
        prepare();
        // A packet added to an entry goes to its front, so the mode is added after the tile in
        // order to run before it, and its tag leads on to the tile. Bits 5 and 6 of the mode word
        // pick the blend: 0x45 holds 2, subtractive.
        const auto* mode = reinterpret_cast<const DR_TPAGE*>(head(16));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->code[0], 0xE1000045u);
        const auto* tile = reinterpret_cast<const TILE*>(mode->tag);
        EXPECT_EQ(tile->code, 0x62);
        EXPECT_EQ(tile->r0, 0xA0);
        EXPECT_EQ(tile->g0, 0xA0);
        EXPECT_EQ(tile->b0, 0xA0);
        const int margin = sov_native_widescreen_margin();
        EXPECT_EQ(margin, wide ? 53 : 0);
        // With a margin of 53 the tile starts at -106 and is 320 + 212 = 532 wide.
        EXPECT_EQ(tile->x0, -2 * margin);
        EXPECT_EQ(tile->y0, 0);
        EXPECT_EQ(tile->w, 320 + 4 * margin);
        EXPECT_EQ(tile->h, 240);
        EXPECT_EQ(drawn(), sizeof(TILE) + sizeof(DR_TPAGE));
    }
}

TEST_F(FieldActorDrawTest, AFlashWithoutRoomForItsTileAndModeStopsTheField) {
    defs[0].flags = 4;
    play(11, 0, 0);
    s_fakes.tracks[{4, 0}] = 0x80;
    // Leaves room for the tile but none for the mode, so the check has to cover both packets.
    half->primitive_cursor = half->primitive_arena + field_primitive_arena_bytes - sizeof(TILE);
    EXPECT_DEATH(prepare(), "FIELD packet arena exhausted");
}

TEST_F(FieldActorDrawTest, FlashNeedsRedUnlessColoured) {
    // Bit 8 clear: a zero red draws nothing whatever the other tracks say.
    defs[0].flags = 3;
    play(0, 0, 0);
    // Red would come from track 3, which has no value here and reads 0; tracks 4 and 5 are green
    // and blue.
    s_fakes.tracks[{4, 0}] = 50;
    s_fakes.tracks[{5, 0}] = 50;
    prepare();
    EXPECT_EQ(drawn(), 0u);
    EXPECT_EQ(head(16), nullptr);
    // Bit 8 set: green alone draws, additive, with its own colour.
    defs[0].flags = 0x100 | 3;
    prepare();
    const auto* mode = reinterpret_cast<const DR_TPAGE*>(head(16));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->code[0], 0xE1000025u);
    const auto* tile = reinterpret_cast<const TILE*>(mode->tag);
    EXPECT_EQ(tile->r0, 0);
    EXPECT_EQ(tile->g0, 50);
    EXPECT_EQ(tile->b0, 50);
    // An inactive slot or a definition whose low byte is past 15 draws nothing.
    SetUp();
    defs[0].flags = 3;
    s_fakes.tracks[{3, 0}] = 50;
    play(0, 0, 0).active = 0;
    defs[1].flags = 16;
    play(1, 1, 0);
    // Tracks 16 and 0 both carry a value, so neither reading past 15 nor wrapping round to 0 would
    // go unnoticed.
    s_fakes.tracks[{16, 0}] = 50;
    s_fakes.tracks[{0, 0}] = 50;
    prepare();
    EXPECT_EQ(drawn(), 0u);
}

TEST_F(FieldActorDrawTest, ColourScaleTrackIsHandedToTheObjectsUntilNeutralAgain) {
    // Bit 0x400 sends the three tracks to the colour scale instead of a rectangle. They are
    // doubled, 64, 128 and 100 becoming 128, 256 and 200, which makes 128 the neutral value.
    defs[0].flags = 0x400 | 0x100 | 2;
    play(5, 0, 0);
    s_fakes.tracks[{2, 0}] = 64;
    s_fakes.tracks[{3, 0}] = 128;
    s_fakes.tracks[{4, 0}] = 100;
    prepare();
    EXPECT_EQ(drawn(), 0u);
    EXPECT_EQ(g_field_color_scale_active, 1);
    // The return to neutral is applied once, to undo the earlier scale, and clears the active
    // flag. That cleared flag keeps the third call from applying it again.
    s_fakes.tracks[{2, 0}] = s_fakes.tracks[{3, 0}] = s_fakes.tracks[{4, 0}] = 128;
    prepare();
    EXPECT_EQ(g_field_color_scale_active, 0);
    prepare();  // neutral and inactive: nothing more to apply
    const std::vector<std::string> expected = {"effects", "scale -1 128 256 200", "effects", "scale -1 256 256 256",
                                               "effects"};
    EXPECT_EQ(s_fakes.log, expected);
}

TEST_F(FieldActorDrawTest, ActorsDrawTheirFrameByPresence) {
    static const std::uint8_t narrow[1] = {8};
    static const std::uint8_t wide[1] = {16};
    g_field_actors[0].presence = 0;
    g_field_actors[0].frame_data = reinterpret_cast<std::uintptr_t>(narrow);
    g_field_actors[2].presence = 253;
    g_field_actors[2].frame_data = reinterpret_cast<std::uintptr_t>(wide) | field_frame_wide_tag;
    // Presence 0 and 253 are drawn. 254 isn't, yet its object gets a new collision word and bounds
    // in place of the pattern set here, while 255 has its collision cleared.
    g_field_actors[4].presence = 254;
    g_field_object_states[4].collision = 0x12345678;
    g_field_object_states[5].collision = 0x12345678;  // presence 255
    field_render_actor_objects(half.get());
    const std::vector<std::string> expected = {"frame8 0 8 0", "frame16 2 16 2"};
    EXPECT_EQ(s_fakes.log, expected);
    EXPECT_EQ(drawn(), 16u);
    EXPECT_EQ(g_field_object_states[4].collision, 16u << 16);
    const std::int16_t bounds[4] = {-8, -15, 8, 0};
    EXPECT_EQ(std::memcmp(g_field_object_states[4].bounds, bounds, sizeof bounds), 0);
    EXPECT_EQ(g_field_object_states[5].collision, 0u);
}

TEST_F(FieldActorDrawTest, RenderStateSetsTintBlendAndSemitransparency) {
    s_fakes.actor_keys[40] = 6;
    // Bits 22 and 23 start clear. The blend 6 is kept to two bits, 6 & 3 = 2, which sets bit 23
    // alone and gives 0xFFBFFFFF. Red is cut to a byte as well, 0x180 to 0x80.
    g_field_object_parts[6].behavior_flags = 0xFF3FFFFF;
    EXPECT_EQ(field_set_actor_render_state(0x180, 20, 30, 3, 6, 40), 0);
    EXPECT_EQ(g_field_object_states[6].tint_red, 0x80);
    EXPECT_EQ(g_field_object_parts[6].tint_green, 20);
    EXPECT_EQ(g_field_object_parts[6].tint_blue, 30);
    EXPECT_EQ(g_field_object_parts[6].behavior_flags, 0xFFBFFFFFu);
    EXPECT_EQ(g_field_actors[6].control, 1u << 23);

    const FieldObjectState before = g_field_object_states[7];
    // Key 41 has no actor, so the call fails with -1 and object 7 must stay as it was, byte for
    // byte.
    EXPECT_EQ(field_set_actor_render_state(1, 2, 3, 0, 0, 41), -1);
    EXPECT_EQ(std::memcmp(&before, &g_field_object_states[7], sizeof before), 0);

    // The 0 for semitransparency has to clear control bit 23, which actor 6 still has from the
    // first call.
    field_set_all_actor_render_state(9, 8, 7, 0, 1);
    for (int i = 0; i < field_actor_count; ++i) {
        EXPECT_EQ(g_field_object_states[i].tint_blue, 7);
        EXPECT_EQ((g_field_object_parts[i].behavior_flags >> 22) & 3, 1u);
        EXPECT_EQ(g_field_actors[i].control & (1u << 23), 0u);
    }
}

}  // namespace
