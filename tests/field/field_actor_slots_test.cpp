// The read queue and the animation slots: streamed animations read from a test disc through the
// real CD queue, builtin starts from a fixture table, slot searches, stops and binding releases.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field_actor_resource_builder.h"
#include "field_actor_resource_fixture.h"
#include "main/controller/controller.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/world/field_collision.h"
#include "overlays/field/render/field_draw_state.h"

namespace {
// The marker that the collision query below reports; -1 stands for no marker.
std::int32_t g_marker = -1;
std::vector<std::int32_t> g_interactions;
int g_walked_in = 0;
}  // namespace

// Answers the marker query with g_marker, and on each call checks that the query is centred on the
// player's x with the expected extents.
std::int32_t field_collision_hit_markers(const FieldCollisionQuery* query) {
    EXPECT_EQ((std::vector<int>{query->x, query->width, query->height_tolerance, query->depth}),
              (std::vector<int>{g_field_actors[0].x, 8, 16, 5}));
    return g_marker;
}
std::int32_t field_start_interaction(std::int32_t actor, std::int32_t script) {
    EXPECT_EQ(actor, 0);
    g_interactions.push_back(script);
    return 0;
}
void sov_quick_rooms_walked_in(void) { ++g_walked_in; }

namespace {

using resource_fixture::Spec;

class FieldResourceQueue : public resource_fixture::HeapTest {};

// A request returns 0 when it is queued and 1 when it is refused. The seventeenth is refused
// without replacing an entry, so place 15 still holds 915.
TEST_F(FieldResourceQueue, HoldsSixteenAndAnEmptyIssueClearsTheLoadingNumber) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(field_request_resource_read(900 + i), 0);
    EXPECT_EQ(field_request_resource_read(999), 1);
    EXPECT_EQ(g_field_resource_queue_count, 16);
    EXPECT_EQ(g_field_resource_queue[15], 915);
    field_clear_resource_queue();
    // Preset to a real number, so the -1 read back shows that issuing from an empty queue clears
    // it.
    g_field_loading_resource = 735;
    field_issue_next_resource_read();
    EXPECT_EQ(field_get_loading_resource(), -1);
}

class FieldStreamedAnimations : public resource_fixture::DiscTest {
protected:
    // The texture brings a palette and a picture, so one finished unpack can be counted as two
    // uploads.
    static std::vector<std::uint8_t> resource(std::uint8_t parts) {
        Spec spec;
        spec.texture = true;
        spec.parts = parts;
        return resource_fixture::build(spec);
    }
    static FieldActorSlot& slot_of(int binding) { return g_field_actor_slots[g_field_actor_bindings[binding].slot]; }
};

TEST_F(FieldStreamedAnimations, AReadIsIssuedThenUnpackedIntoTheReservedSlot) {
    write_animation(3, resource(4));
    // The start copies the owner's current action into the slot's hit_reaction, which is checked
    // below.
    g_field_object_states[0].action = 6;
    ASSERT_EQ(field_start_streamed_animation(0, 3), 1);
    const FieldActorBinding& b = g_field_actor_bindings[0];
    // State 1 means that the read is still pending. The load number is 732 + 3 = 735, while
    // resource_id keeps the animation number 3.
    EXPECT_EQ((std::vector<int>{b.state, b.load_id, b.resource_id, b.owner, b.slot}), (std::vector<int>{1, 735, 3, 0, 0}));
    FieldActorSlot& slot = slot_of(0);
    EXPECT_EQ(slot.active, 1);
    // Bits 1 to 4 are set at once; bit 0 joins them only after the unpack, so a reserved slot can
    // be told from one with its data in place.
    EXPECT_EQ(slot.status & 0xFF, 0x1Eu);
    EXPECT_EQ(slot.hit_reaction, 6);
    EXPECT_EQ(field_find_free_actor_slot(0, 1), -1) << "owner 0's binding is busy";

    // The first poll issues the read and the second unpacks it. The binding and slot are held by
    // reference, so the checks after each poll see their current state.
    field_poll_streamed_animations();
    EXPECT_EQ(field_get_loading_resource(), 735);
    EXPECT_TRUE(resource_fixture::uploads().empty()) << "read, not yet unpacked";
    field_poll_streamed_animations();
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.load_id, 0);
    EXPECT_EQ(slot.part_count, 4);
    EXPECT_EQ(slot.status & 1, 1u);
    EXPECT_EQ(resource_fixture::uploads().size(), 2u);
}

TEST_F(FieldStreamedAnimations, OneUnpackPerFrameAndTheNextReadWaitsForIt) {
    write_animation(1, resource(1));
    write_animation(2, resource(2));
    ASSERT_EQ(field_start_streamed_animation(0, 1), 1);
    ASSERT_EQ(field_start_streamed_animation(1, 2), 1);
    // A slot is reserved when the animation starts, not when its data arrives, so two pending
    // starts must not receive the same one.
    EXPECT_NE(g_field_actor_bindings[0].slot, g_field_actor_bindings[1].slot);
    std::vector<std::vector<int>> frames;
    for (int frame = 0; frame < 4; ++frame) {
        field_poll_streamed_animations();
        frames.push_back({field_get_loading_resource(), g_field_actor_bindings[0].state, g_field_actor_bindings[1].state});
    }
    // Each row is the loading number and the two states after one poll. The second row still shows
    // 733 although binding 0 is already unpacked: the poll that unpacks does not issue the next
    // read, which follows in the third row.
    EXPECT_EQ(frames, (std::vector<std::vector<int>>{{733, 1, 1}, {733, 2, 1}, {734, 2, 1}, {734, 2, 2}}));
    EXPECT_EQ(slot_of(1).part_count, 2);
}

TEST_F(FieldStreamedAnimations, OwnersFromTwoShareOneBindingAndAPartlessResourceEndsAtOnce) {
    write_animation(0, resource(0));
    ASSERT_EQ(field_start_streamed_animation(5, 0), 1);
    // Owners 5 and 9 both map to tag 2, and a pending binding already counts as taken. The refused
    // start must not queue a read either, hence the count of 1.
    EXPECT_EQ(field_start_streamed_animation(9, 0), 0) << "tag 2 is taken in the same frame";
    EXPECT_EQ(g_field_resource_queue_count, 1);
    // Remembered before the polls, because the binding is given up when the resource turns out to
    // have no parts.
    const int slot = g_field_actor_bindings[2].slot;
    field_poll_streamed_animations();
    field_poll_streamed_animations();
    EXPECT_EQ(g_field_actor_slots[slot].active, 0);
    EXPECT_EQ(g_field_actor_bindings[2].state, 0);
    EXPECT_EQ(resource_fixture::blocks_of_tag(2), 0);
    EXPECT_EQ(field_start_streamed_animation(9, 0), 1) << "the binding is free again";
}

TEST_F(FieldStreamedAnimations, AResourceMissingFromTheDiscStaysFirstAndHoldsBackTheRest) {
    write_animation(1, resource(1));
    ASSERT_EQ(field_start_streamed_animation(0, 4), 1);  // animation 4 has no file
    ASSERT_EQ(field_start_streamed_animation(1, 1), 1);
    for (int frame = 0; frame < 3; ++frame) {
        // Each poll tries the missing resource 736 again and leaves it at the head, so the read
        // for binding 1 is never reached.
        field_poll_streamed_animations();
        EXPECT_EQ(g_field_resource_queue_count, 2) << frame;
        EXPECT_EQ(g_field_resource_queue[0], 736) << frame;
        EXPECT_EQ(g_field_actor_bindings[1].state, 1) << frame;
    }
}

TEST_F(FieldStreamedAnimations, AFullQueueRefusesTheStartButKeepsTheLoadNumber) {
    // With all 16 places taken the start fails at the request. By then the load number 732 + 2 =
    // 734 is already stored, while the state and the slot stay free.
    for (int i = 0; i < 16; ++i) field_request_resource_read(800 + i);
    EXPECT_EQ(field_start_streamed_animation(1, 2), 0);
    EXPECT_EQ(g_field_actor_bindings[1].state, 0);
    EXPECT_EQ(g_field_actor_bindings[1].load_id, 734);
    EXPECT_EQ(g_field_actor_slots[0].active, 0);
}

// Adds a small table of builtin animations and known actors to the empty heap. Actor i refers to
// object i, so tests can use one number for both.
class FieldActorSlots : public resource_fixture::HeapTest {
protected:
    void SetUp() override {
        HeapTest::SetUp();
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        for (FieldActor& a : g_field_actors) a.presence = 3;
        for (int i = 0; i < field_actor_count; ++i) g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
        std::memset(table, 0, sizeof table);
        g_field_builtin_animations = table;
    }
    /// Builtin entry `id` with `parts` parts, its definition index and that definition's flags.
    void builtin(int id, std::uint8_t parts, std::uint8_t index, std::uint16_t flags, std::uint16_t entry_duration,
                 std::uint16_t def_duration) {
        // Entries are 16 bytes long. Bytes 0, 2 and 4 start offsets from the beginning of the
        // table, with the parts at 0x10 and the curve segments at 0x30. Only the low byte of the
        // duration is written, so it must stay below 256.
        std::uint8_t* e = table + 16 * id;
        e[0] = 0x10;
        e[2] = 0x20;
        e[4] = 0x30;
        e[6] = static_cast<std::uint8_t>(entry_duration);
        e[8] = parts;
        // Bytes 8 and 9 belong to entry 0 and hold the offset D of the definition area, low byte
        // first.
        table[8] = 0x00;
        table[9] = 0x10;  // D = 4096
        // The index bytes begin at D for id 2, so id 7 has its byte at 4096 + 5 = 4101.
        table[4096 + id - 2] = index;
        def(index)->flags = flags;
        def(index)->duration = def_duration;
    }
    // The definitions follow 254 index bytes and are 28 bytes each: index 2 is at 4096 + 254 + 56
    // = 4406.
    FieldAnimationDef* def(int index) { return reinterpret_cast<FieldAnimationDef*>(table + 4096 + 254 + 28 * index); }
    alignas(8) std::uint8_t table[8192];
};

TEST_F(FieldActorSlots, BuiltinStartsFromTheTable) {
    builtin(7, 3, 2, 0x0800, 90, 15);
    g_field_object_states[4].action = 9;
    FieldActorSlot& slot = g_field_actor_slots[10];
    // Leftovers of an earlier streamed animation: bit 0 and the hiding byte. The start must
    // replace the whole status, with the id in the upper half and 0x1E below.
    slot.status = 0x0301;
    ASSERT_EQ(field_start_builtin_animation(4, 10, 7), 1);
    EXPECT_EQ(slot.active, 1);
    EXPECT_EQ(slot.part_count, 3);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(slot.parts), table + 0x10);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(slot.curve_segments), table + 0x30);
    EXPECT_EQ(slot.status, (7u << 16) | 0x1Eu) << "streamed bit and hiding byte cleared";
    EXPECT_EQ(slot.animation, def(2));
    EXPECT_EQ(slot.duration, 90) << "no extension: the entry's duration";
    EXPECT_EQ(def(2)->flags, 0) << "alternates cleared in the table";
    // The start writes to the table itself and not to a copy, so a later start of the same
    // definition finds the flag already cleared.
    EXPECT_EQ(slot.owner_object_index, 4);
    EXPECT_EQ(slot.hit_reaction, 9);

    builtin(8, 1, 3, 0x8000, 90, 15);
    ASSERT_EQ(field_start_builtin_animation(4, 11, 8), 1);
    EXPECT_EQ(g_field_actor_slots[11].duration, 15) << "bit 15: the definition's own duration";

    // An entry's part count reaches 255; the slot binds the 16 its per-part arrays hold.
    builtin(10, 255, 3, 0, 90, 15);
    ASSERT_EQ(field_start_builtin_animation(4, 13, 10), 1);
    EXPECT_EQ(g_field_actor_slots[13].part_count, 16);
    EXPECT_EQ(g_field_actor_slots[13].parts[15].part_index, 15);

    // Entry 9 has no parts and id 0 is the entry that holds D. Both starts must fail and set a
    // stale part count to zero.
    builtin(9, 0, 3, 0, 0, 0);
    for (int id : {0, 9}) {
        g_field_actor_slots[12].part_count = 5;
        EXPECT_EQ(field_start_builtin_animation(4, 12, id), 0) << id;
        EXPECT_EQ(g_field_actor_slots[12].part_count, 0) << id;
        EXPECT_EQ(g_field_actor_slots[12].active, 0) << id;
    }
}

TEST_F(FieldActorSlots, SearchesSkipSlotsTheBindingsHold) {
    for (int i = 0; i < 48; ++i) g_field_actor_slots[i].active = 1;
    g_field_actor_slots[5].active = 0;
    g_field_actor_slots[9].active = 0;
    for (int state : {1, 2}) {
        // Binding 2 belongs to owner 6 and holds slot 5, which is inactive itself, so only the
        // binding can keep the search away from it. Both the pending and the unpacked state have
        // to do so.
        g_field_actor_bindings[2] = FieldActorBinding{state, 0, 0, 6, {}, 5};
        EXPECT_EQ(field_find_free_actor_slot(0, 0), 9) << state;
        EXPECT_EQ(field_find_free_actor_slot(7, 1), -1) << "tag 2 busy";
        EXPECT_EQ(field_count_free_actor_slots(3), 2) << "held but inactive counts as free";
    }
    g_field_actor_bindings[2].state = 0;
    // With the binding free, owner 7 may stream again and gets slot 5, the lowest inactive one.
    EXPECT_EQ(field_find_free_actor_slot(7, 1), 5);
    g_field_actor_slots[9].active = 1;
    g_field_actor_slots[5].active = 1;
    g_field_actor_slots[60].active = 0;
    EXPECT_EQ(field_find_free_actor_slot(0, 0), -1) << "slots past 47 are not searched";

    g_field_actor_slots[20].owner_object_index = 4;
    EXPECT_EQ(field_object_has_active_actor_tracks(4), 0);
    // Being active is not enough: the slot counts for object 4 only once its track mask has a bit
    // set.
    g_field_actor_slots[20].track_mask = 2;
    EXPECT_EQ(field_object_has_active_actor_tracks(4), 1);
}

TEST_F(FieldActorSlots, StoppingUndoesTheDefinitionAndReleasesStreamedBindings) {
    FieldAnimationDef d{};
    // The values set from here on are what a playing animation leaves behind: moved camera,
    // changed colour scale, hidden actors, contact and a running motor. One stop without force has
    // to undo them together.
    d.flags = 0x1400;
    d.sync_flags = 0x6;
    d.vibration_curves[0] = 3;
    // 255 means that there is no curve for this motor, so the stop must leave the large motor's
    // command as it is.
    d.vibration_curves[1] = 255;
    FieldActorSlot& slot = g_field_actor_slots[2];
    slot.active = 1;
    slot.animation = &d;
    slot.owner_object_index = 1;
    slot.status = 0x01;
    slot.track_mask = 3;
    slot.target_count = 2;
    slot.targets[0] = 6;
    // 255 is a target without an object, so the stop may use only the first of the two targets.
    slot.targets[1] = 255;
    g_field_actors[1].presence = 254;
    g_field_actors[6].presence = 254;
    g_field_object_states[6].contact = 1;
    g_field_camera_offset_y = 40;
    g_field_color_scale[1] = 77;
    ControllerPortState* ports = sov_input_ports();
    ports[0].small_motor_command = 9;
    ports[1].actuator_control = 0x00FF;
    // The status has its streamed bit set and this binding holds slot 2 for owner 1, so the stop
    // must free the binding and the heap block of tag 1 too.
    g_field_actor_bindings[1] = FieldActorBinding{2, 0, 0, 1, {}, 2};
    field_block_alloc(g_field_actor_heap, 64, 1);

    field_stop_actor_slot(&g_field_actors[1], &slot, 0);
    EXPECT_EQ(slot.active, 0);
    EXPECT_EQ(slot.track_mask, 0);
    EXPECT_EQ(g_field_camera_offset_y, 0);
    // 256 is the neutral value the stop restores, not the value from before the animation.
    EXPECT_EQ(g_field_color_scale[1], 256);
    EXPECT_EQ(g_field_actors[1].presence, 0);
    EXPECT_EQ(g_field_actors[6].presence, 0);
    EXPECT_EQ(g_field_object_states[6].contact & 1, 0u);
    EXPECT_EQ(ports[0].small_motor_command, 0);
    EXPECT_EQ(ports[1].actuator_control, 0x00FF) << "no large-motor curve: left running";
    EXPECT_EQ(g_field_actor_bindings[1].state, 0);
    EXPECT_EQ(resource_fixture::blocks_of_tag(1), 0);
}

// Two kinds of slot resist a stop without force: builtin 33 and a slot that hides objects. The id
// is in the status from bit 16 up, and bit 0 marks it as streamed, so a streamed 33 gets no such
// protection.
TEST_F(FieldActorSlots, ForceDecidesForTheChainBreakAndHidingSlots) {
    FieldAnimationDef d{};
    struct Case {
        const char* what;
        std::uint32_t status;
        std::int32_t force;
        std::uint8_t active_after;
    } cases[] = {
        {"builtin 33 without force", 33u << 16, 0, 1},
        {"builtin 33 with force", 33u << 16, 1, 0},
        {"streamed animation 33 without force", (33u << 16) | 1, 0, 0},
        {"hiding objects without force", 0x0100, 0, 1},
        {"hiding objects with force", 0x0100, 1, 0},
    };
    for (const Case& c : cases) {
        FieldActorSlot& slot = g_field_actor_slots[3];
        // Reset for each case, since a stop in an earlier case has already changed the slot.
        slot = FieldActorSlot{};
        slot.active = 1;
        slot.animation = &d;
        slot.status = c.status;
        slot.owner_object_index = 8;
        field_stop_actor_slot(&g_field_actors[8], &slot, c.force);
        EXPECT_EQ(slot.active, c.active_after) << c.what;
    }
}

TEST_F(FieldActorSlots, AlternatesReleaseTheBindingEvenForABuiltinStatus) {
    FieldAnimationDef d{};
    // The status stays 0, which reads as builtin. The alternates flag alone must lead to the
    // release.
    d.flags = 0x0800;
    FieldActorSlot& slot = g_field_actor_slots[4];
    slot.active = 1;
    slot.animation = &d;
    slot.owner_object_index = 0;
    slot.sequence_active = 1;
    g_field_actor_bindings[0] = FieldActorBinding{2, 0, 0, 0, {}, 4};
    field_stop_actor_slot(&g_field_actors[0], &slot, 0);
    EXPECT_EQ(g_field_actor_bindings[0].state, 0);
    EXPECT_EQ(slot.sequence_active, 0);

    // A binding of another owner, or one whose slot still plays, is kept.
    g_field_actor_bindings[2] = FieldActorBinding{2, 0, 0, 6, {}, 7};
    // Owner 8 shares tag 2 with owner 6, so the right binding is found, but its stored owner
    // differs and it is kept. Slot 7 is inactive here, which leaves the owner as the only reason.
    field_release_actor_binding(8);
    EXPECT_EQ(g_field_actor_bindings[2].state, 2);
    // Now the owner matches and the active slot is the only thing that keeps the binding.
    g_field_actor_slots[7].active = 1;
    field_release_actor_binding(6);
    EXPECT_EQ(g_field_actor_bindings[2].state, 2);
}

TEST_F(FieldActorSlots, AMarkerStartsItsInteractionOncePerVisit) {
    FieldActor& player = g_field_actors[0];
    player.x = 4096;
    g_interactions.clear();
    g_walked_in = 0;
    g_field_scene_contact_latched = 0;
    g_field_scene_request_pending = 0;
    const struct {
        const char* what;
        std::int32_t marker;
        std::int16_t command;
        std::int32_t request;
        std::int32_t latched;
        std::size_t interactions;
    } frames[] = {
        {"steps in", 3, 0, 0, 1, 1},
        {"stays", 3, 0, 0, 1, 1},
        {"a pending command keeps the latch", -1, 133, 0, 1, 1},
        {"leaves", -1, 0, 0, 0, 1},
        {"steps in again", -2, 0, 0, 1, 2},
        {"a scene request clears the latch", -2, 0, 1, 0, 2},
    };
    for (const auto& f : frames) {
        g_marker = f.marker;
        player.command = f.command;
        g_field_scene_request_pending = f.request;
        field_check_marker_contact(&player);
        EXPECT_EQ(g_field_scene_contact_latched, f.latched) << f.what;
        EXPECT_EQ(g_interactions.size(), f.interactions) << f.what;
    }
    // The script is the marker with bit 15 set: 3 becomes 0x8003, while -2 has that bit already
    // and stays -2. Any answer other than -1 tried here counts as a contact.
    EXPECT_EQ(g_interactions, (std::vector<std::int32_t>{0x8003, -2 | 0x8000}));
    EXPECT_EQ(g_walked_in, 2);
    // The fixture's SetUp does not reset this request, so it is cleared here for the tests that
    // follow.
    g_field_scene_request_pending = 0;
}

TEST_F(FieldActorSlots, ResourceResetEmptiesTheHeapBindingsAndQueue) {
    g_field_actor_bindings[1] = FieldActorBinding{2, 900, 5, 1, {}, 7};
    field_request_resource_read(800);
    field_block_alloc(g_field_actor_heap, 500, 1);
    field_reset_actor_resources();
    EXPECT_EQ(g_field_actor_bindings[1].state, 0);
    EXPECT_EQ(g_field_actor_bindings[1].load_id, 0);
    EXPECT_EQ(g_field_actor_bindings[1].slot, 7) << "slots are left alone";
    EXPECT_EQ(g_field_resource_queue_count, 0);
    EXPECT_EQ(resource_fixture::blocks_of_tag(1), 0);
    // The reset does not leave the heap empty: it sets up the pool again and then allocates three
    // buffers of tag 4.
    EXPECT_EQ(resource_fixture::blocks_of_tag(4), 3) << "the mesh work buffers";
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(g_field_mesh_transformed_normals), g_field_actor_heap + 4);
    // Each block has a 4-byte header. The first buffer starts at byte 4 and is 6144 bytes long, so
    // the second starts at 4 + 6144 + 4 = 6152.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(g_field_mesh_screen_vertices), g_field_actor_heap + 4 + 6144 + 4);
}

TEST_F(FieldActorSlots, TheCommonTextureGoesUpFromTheResourceBuffer) {
    std::memset(g_field_resource_buffer, 0, sizeof g_field_resource_buffer);
    // The palette block starts after the 8-byte TIM head and its length covers its own 12-byte
    // head, so the picture block begins at 8 + 14 = 22, with its width at byte 30 and its height
    // at byte 32.
    g_field_resource_buffer[8] = 12 + 2;  // a palette block of one entry
    g_field_resource_buffer[8 + 14 + 8] = 16;
    g_field_resource_buffer[8 + 14 + 10] = 32;
    field_upload_common_texture();
    // The palette goes up as 256 by 4 although the block declares a single entry, so that size is
    // fixed. The picture takes its size from the block but not its position, which is stored as
    // zero.
    EXPECT_EQ(resource_fixture::uploads(),
              (std::vector<resource_fixture::Upload>{{0, 490, 256, 4}, {384, 0, 16, 32}}));
}

}  // namespace
