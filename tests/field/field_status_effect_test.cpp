// Status bits turned into body-slot animations and handler calls, one bit per frame, and the hit
// tint, on the real actor arrays; the animation starts and effect clearing are recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/effects/field_status_effects.h"

namespace {

std::vector<std::string> s_calls;
std::string n(std::int64_t v) { return std::to_string(v); }

}  // namespace

std::int32_t field_start_builtin_animation(std::int32_t object, std::int32_t slot, std::int32_t animation) {
    s_calls.push_back("builtin " + n(object) + " " + n(slot) + " " + n(animation));
    return 1;
}
// The third argument is left out of the log, so tests cannot see which object list was passed.
void field_start_actor_animation(std::int32_t slot, std::int32_t count, const std::int32_t*) {
    s_calls.push_back("start " + n(slot) + " " + n(count));
}
void* field_restart_actor_animation(FieldActor* actor) {
    s_calls.push_back("restart " + n(actor->animation));
    return nullptr;
}
// Slots are logged by index, so g_field_actor_slots + 69 gives "clear 69".
void field_clear_actor_effects(FieldActorSlot* slot) { s_calls.push_back("clear " + n(slot - g_field_actor_slots)); }
void field_update_actor_record(std::int32_t key) { s_calls.push_back("record " + n(key)); }

namespace {

FieldObjectFlagHandler animation(std::uint32_t number) {
    FieldObjectFlagHandler h;
    // Setting animation alone could leave stray bytes elsewhere in the entry, so the whole entry
    // is zeroed first.
    std::memset(&h, 0, sizeof h);
    h.animation = number;
    return h;
}
FieldObjectFlagHandler handler(void (*f)(FieldActor*, std::int32_t)) {
    FieldObjectFlagHandler h;
    h.function = f;
    return h;
}

std::vector<std::string> s_handled;
// Logs is_set as received, which shows that the handler gets the masked bit, such as 512 for bit
// 9, and not a plain 1.
void note_handler(FieldActor* actor, std::int32_t is_set) {
    s_handled.push_back("handler " + n(actor - g_field_actors) + " " + n(is_set));
}

class StatusEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_object_parts, 0, sizeof g_field_object_parts);
        std::memset(g_field_actor_slots, 0, sizeof g_field_actor_slots);
        // 255 marks a bit as having no handling, so a test only has to fill in the entries it is
        // about.
        for (auto& entry : g_field_object_flag_handlers) entry = animation(255);
        for (int i = 0; i < field_actor_count; ++i) g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
        s_calls.clear();
        s_handled.clear();
    }
    FieldObjectState& state(int i) { return g_field_object_states[i]; }
    // Object i has its body slot at 64 + i, which is why object 4 appears in the log as slot 68.
    FieldActorSlot& body(int i) { return g_field_actor_slots[64 + i]; }
};

// Bits 1, 3 and 5 are set. Bit 5 is passed over because its entry is 255, so bit 3 wins with
// animation 8, and previous_flags keeps that one bit, not the whole flag word.
TEST_F(StatusEffectTest, OnlyTheHighestHandledBitEachFrame) {
    g_field_object_flag_handlers[3] = animation(8);
    g_field_object_flag_handlers[1] = animation(6);
    g_field_object_flag_handlers[9] = handler(note_handler);
    state(4).flags = (1u << 1) | (1u << 3) | (1u << 5);  // bit 5 has no handling
    field_update_object_effects(4);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"builtin 4 68 8", "start 68 0"}));
    EXPECT_EQ(state(4).previous_flags, 1 << 3);

    // The body slot fell idle: the lasting status replays; bit 1 waits.
    s_calls.clear();
    field_update_object_effects(4);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"builtin 4 68 8", "start 68 0"}));

    // A handler above them takes the frame, and once cleared it hears of it once.
    state(4).flags |= 1u << 9;
    // The first of these frames calls the handler with 1 << 9 = 512 and the second, with the bit
    // gone, with 0. The third must not call it again, and by then previous_flags is back at bit 3.
    field_update_object_effects(4);
    state(4).flags &= ~(1u << 9);
    field_update_object_effects(4);
    field_update_object_effects(4);
    EXPECT_EQ(s_handled, (std::vector<std::string>{"handler 4 512", "handler 4 0"}));
    EXPECT_EQ(state(4).previous_flags, 1 << 3);
}

// The upper half of a slot's status holds its animation number. While the slot shows 5, the end of
// bit 3 must leave it alone; once it shows 8, the number registered for bit 3, the slot is cut.
TEST_F(StatusEffectTest, EndedStatusCutsOnlyItsOwnAnimation) {
    g_field_object_flag_handlers[3] = animation(8);
    body(5).active = 1;
    body(5).track_mask = 0xFF;
    body(5).status = 5u << 16;  // animation 5 shows bit 0, not bit 3
    state(5).previous_flags = 1 << 3;
    field_update_object_effects(5);
    EXPECT_EQ(body(5).active, 1);
    EXPECT_TRUE(s_calls.empty());

    body(5).status = 8u << 16;  // bit 3's animation
    // The upper half of contact names the slot that hid the actor, 69 = 64 + 5, its own body slot.
    // Cutting that slot has to undo the hiding too, or the actor would stay at presence 254 with
    // nothing left to bring it back.
    state(5).contact = 1u | (69u << 16);  // hidden by its body slot
    g_field_actors[5].presence = 254;
    field_update_object_effects(5);
    EXPECT_EQ(body(5).active, 0);
    EXPECT_EQ(body(5).track_mask, 0);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"clear 69"}));
    EXPECT_EQ(g_field_actors[5].presence, 0);
    EXPECT_EQ(state(5).contact & 1, 0u);
    EXPECT_EQ(state(5).previous_flags, 1 << 3) << "handed over on the next idle frame";

    s_calls.clear();
    field_update_object_effects(5);
    EXPECT_TRUE(s_calls.empty()) << "an animation entry starts nothing for a cleared bit";
    EXPECT_EQ(state(5).previous_flags, 0);
}

// Bit 6 removes bits 14 and 15 from flags in a single frame, but previous_flags gives them up one
// per frame, bit 15 before bit 14.
TEST_F(StatusEffectTest, ChainingAndDashAreCutWhenTheyEndOrAStatusStopsThem) {
    body(2).active = 1;
    state(2).previous_flags = (1 << 15) | (1 << 14);
    state(2).flags = (1u << 14) | (1u << 15) | (1u << 6);  // bit 6 stops both
    field_update_object_effects(2);
    EXPECT_EQ(state(2).flags, 1u << 6);
    EXPECT_EQ(state(2).previous_flags, 1 << 14) << "chaining first";
    // The first cut is expected to have stopped the slot, so it is made active again to give bit
    // 14 something to cut. That accounts for the two "clear 66" entries.
    body(2).active = 1;
    field_update_object_effects(2);
    EXPECT_EQ(state(2).previous_flags, 0);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"clear 66", "clear 66"}));
}

// On the hit frame red keeps its 100 instead of taking the part's 90, while green and blue drop to
// 32. The flag is used up at once, so the next frame copies all three values from the part.
TEST_F(StatusEffectTest, HitTintsOneFrame) {
    g_field_object_parts[1].tint_red = 90, g_field_object_parts[1].tint_green = 80, g_field_object_parts[1].tint_blue = 70;
    g_field_actors[1].tint_red = 100;
    state(1).flags = 1u << 28;
    field_update_object_effects(1);
    EXPECT_EQ(g_field_actors[1].tint_red, 100);
    EXPECT_EQ(g_field_actors[1].tint_green, 32);
    EXPECT_EQ(g_field_actors[1].tint_blue, 32);
    EXPECT_EQ(state(1).flags, 0u);
    field_update_object_effects(1);
    EXPECT_EQ((std::vector<int>{g_field_actors[1].tint_red, g_field_actors[1].tint_green, g_field_actors[1].tint_blue}),
              (std::vector<int>{90, 80, 70}));
}

// The handlers run in sequence on one actor, and contact and the link to object 6 are set up for
// the freeze step, which must clear the held object's bit 13. Later steps set the animation they
// need themselves.
TEST_F(StatusEffectTest, Handlers) {
    FieldActor& a = g_field_actors[1];
    FieldObjectState& s = state(1);
    s.contact = 2;  // holds object 6
    s.linked_object_index = 6;
    state(6).flags = 1u << 13;

    field_handle_object_mini(&a, 1);
    EXPECT_EQ((g_field_object_parts[1].appearance >> 16) & 0xFF, 32u);
    EXPECT_EQ(g_field_object_parts[1].scale_y, 32);
    field_handle_object_mini(&a, 0);
    EXPECT_EQ((g_field_object_parts[1].appearance >> 16) & 0xFF, 64u);
    EXPECT_EQ(g_field_object_parts[1].scale_y, 64);

    field_handle_object_freeze(&a, 1);
    EXPECT_EQ(a.presence, 254);
    EXPECT_EQ(state(6).flags, 0u) << "the held object is let go";
    field_handle_object_freeze(&a, 0);
    EXPECT_EQ(a.presence, 0);

    // Bit 7 of the animation must survive the change of number: 0x85 becomes 0x80 | 20. Setting
    // the status also clears both movement bits, 11 and 12, and ending it takes control bit 18
    // away again.
    a.animation = 0x85;
    s.movement = 3u << 11;
    field_handle_object_petrification(&a, 1);
    EXPECT_EQ(a.animation, 0x80 | 20);
    EXPECT_EQ(a.control & ((1u << 11) | (1u << 18)), (1u << 11) | (1u << 18));
    EXPECT_EQ(s.movement & (3u << 11), 0u);
    field_handle_object_petrification(&a, 0);
    EXPECT_EQ(a.control & (1u << 18), 0u);

    s_calls.clear();
    // Animation 27 is the sleeping pose, so the handler starts just the status animation on slot
    // 65. From 0x83 it has to switch, keeping bit 7: 0x80 | 27 = 155, the number in the restart
    // entry.
    a.animation = 27;
    field_handle_object_sleep(&a, 1);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"builtin 1 65 9", "start 65 0"})) << "already asleep: no restart";
    a.animation = 0x83;
    field_handle_object_sleep(&a, 1);
    EXPECT_EQ(a.animation, 0x80 | 27);
    EXPECT_NE(a.control & (1u << 11), 0u);
    EXPECT_EQ(s_calls.back(), "restart 155");
}

// SetUp gave actor 7 object index 7, so the key comes from state 7; 0x1234 is logged in decimal as
// 4660. The global still points at the actor after the call.
TEST_F(StatusEffectTest, SpawnedActorRunsItsObjectsRecord) {
    state(7).key = 0x1234;
    field_update_spawned_actor(&g_field_actors[7]);
    EXPECT_EQ(g_field_updating_actor, &g_field_actors[7]);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"record 4660"}));
}

}  // namespace
