// The field runtime context: set-up from layout records, record lookups, trigger regions, events,
// interactions, the talk window and the scene transition.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "field/field_script_fakes.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr std::uint8_t k_widths[8] = {32, 8, 8, 32, 32, 32, 16, 32};
using Log = std::vector<std::string>;

// Packs the control word from its parts: layout(0, 4) gives 0x00040500. The 5 at bit 8 is what the
// tests later expect as the record's selector. The limits 0 to 255 and the full event mask let a
// layout install unless a test narrows them, and every script starts as none because 0 is a valid
// script number.
FieldLayoutRecord layout(std::uint32_t kind, std::uint32_t locals = 0) {
    FieldLayoutRecord r{};
    r.control = (kind << 4) | (locals << 16) | (5u << 8);
    r.maximum = 255;
    r.enabled_events = 0xffff;
    for (std::uint16_t& s : r.scripts) s = FIELD_SCRIPT_NONE;
    return r;
}

// The runtime context, the saved game and the fakes' world are globals shared by all the tests
// here, so each test starts by rebuilding them.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        script_fakes::reset(k_widths);
        // Cleared before the installation, which checks a layout's conditions against the saved
        // words.
        g_saved_game.layout = SavedGameLayout{};
        // This layout becomes actor record 3, after the three party records, so each test begins
        // with four records and 4 locals given to the last of them.
        FieldLayoutRecord first = layout(0, 4);
        field_install_actor_action(&first, 0);
    }
    std::uint32_t actor_count() const { return field_runtime_actor_count(); }
    /// A trigger table of (min x, min z, max x, max z, command) regions.
    void triggers(const std::vector<std::array<std::uint16_t, 5>>& regions) {
        // Writes a 4-byte head with the region count in its third byte, then 12 bytes a region:
        // five little-endian halfwords and two zero bytes. The count is cut to one byte, so a
        // table can describe at most 255 regions.
        std::vector<std::uint8_t> bytes = {6, 0, static_cast<std::uint8_t>(regions.size()), 0};
        for (const auto& r : regions) {
            for (std::uint16_t v : r) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
            bytes.insert(bytes.end(), {0, 0});
        }
        g_field_runtime->trigger_table = script_fakes::load_record(bytes);
    }
    // Positions are in 1/256 units, so x = 50 is stored as 12800; actor 0 is the leader.
    void leader_at(std::int32_t x, std::int32_t z) { script_fakes::world().positions[0] = {x * 256, 0, z * 256}; }
};

TEST_F(RuntimeTest, SetUpBindsThePartyAndTheEventRecords) {
    FieldRuntimeContext& runtime = *g_field_runtime;
    EXPECT_EQ(g_field_runtime, &g_field_runtime_context);
    EXPECT_EQ(g_field_game_state, &g_saved_game.layout);
    EXPECT_EQ(actor_count(), 4u);
    const std::int32_t bases[] = {48, 49, 56, 64};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(runtime.actors[k].id, k);
        EXPECT_TRUE(runtime.actors[k].flags & FIELD_RECORD_ACTIVE);
        EXPECT_EQ(field_script_local_base(&runtime.actors[k].script), bases[k]) << k;
    }
    EXPECT_EQ(runtime.actors[0].selector, 0x80);
    EXPECT_EQ(runtime.actors[3].selector, 5);
    EXPECT_EQ(runtime.actors[3].event, 15) << "installation queues event 15";
    EXPECT_EQ(field_script_local_base(&runtime.actors[5].script), 125);
    // The next free local follows record 3's block: its base 64 plus the 4 locals asked for in
    // SetUp.
    EXPECT_EQ(runtime.locals[0], 68);
    EXPECT_EQ(runtime.events[1].id, 129);
    EXPECT_EQ(runtime.fade_timer, 16);
    EXPECT_EQ(runtime.scene_entry, -1);
}

TEST_F(RuntimeTest, LayoutConditionsAndAFullPool) {
    g_saved_game.layout.words[1] = 2;
    FieldLayoutRecord low = layout(0);
    low.variable_ref = 0x0020;
    low.minimum = 3;
    // Set beforehand so that the check below shows the installation clearing the bit: saved word 1
    // holds 2, under the minimum of 3.
    low.control |= FIELD_RECORD_ACTIVE;
    field_install_actor_action(&low, 1);
    EXPECT_FALSE(low.control & FIELD_RECORD_ACTIVE);
    EXPECT_EQ(actor_count(), 4u);
    // The loop ends on the record count and not on k; from 4 records it takes 12 more layouts to
    // fill the pool of 16.
    for (int k = 2; actor_count() < 16; ++k) {
        FieldLayoutRecord r = layout(0);
        field_install_actor_action(&r, k);
    }
    EXPECT_EQ(script_fakes::last_diagnostic().status, 0);
    // With the pool full, one more layout must report a diagnostic and leave the count at 16.
    FieldLayoutRecord extra = layout(6);
    field_install_actor_action(&extra, 30);
    const auto d = script_fakes::last_diagnostic();
    EXPECT_EQ(d.code, 1);
    EXPECT_EQ(d.first, 1);
    EXPECT_EQ(d.second, 1);
    EXPECT_EQ(actor_count(), 16u);
}

TEST_F(RuntimeTest, OwnerIdsOutsideTheRecordsGetTheDefaultRecord) {
    FieldRuntimeContext& runtime = *g_field_runtime;
    // Only 128 reaches the first event record. The other ids, whether past the event records or an
    // actor id that was never installed such as 100, fall back to the second one, whose own id is
    // 129.
    for (const int id : {128, 129, 130, 200, 254, 255, 100}) {
        FieldActorRecord* expected = id == 128 ? &runtime.events[0] : &runtime.events[1];
        EXPECT_EQ(field_find_actor_record_or_default(id), expected) << id;
    }
    // The plain lookup has no fallback: the same unknown id 130 that got a default record above
    // gives null here.
    EXPECT_EQ(field_find_actor_record(130), nullptr);
    EXPECT_EQ(field_find_actor_record(3), &runtime.actors[3]);
}

TEST_F(RuntimeTest, TriggerRegionsFireOncePerFrameInTableOrder) {
    leader_at(50, 60);
    // The leader at (50, 60) is inside the first two regions and outside the third.
    triggers({{40, 50, 60, 70, 3}, {0, 0, 100, 100, 4}, {200, 200, 300, 300, 5}});
    for (int frame = 0; frame < 3; ++frame) field_runtime_update();
    EXPECT_EQ(script_fakes::entries("battle"), (Log{"battle 3", "battle 4"}));
    // Bits 0 and 1 mark the two regions that fired. The log holds each of them once although three
    // updates ran with the leader standing still.
    EXPECT_EQ(g_field_runtime->triggered_regions, 3u);
}

TEST_F(RuntimeTest, NoRegularBattlesStartsOnlyBossGroups) {
    sov_native_switch_set_setting(SOV_SWITCH_NO_REGULAR_BATTLES, 1);
    script_fakes::world().boss_group = 6;
    leader_at(10, 10);
    // Both regions hold the leader, so only the command decides: 5 is dropped and 6, the boss
    // group, starts its battle.
    triggers({{0, 0, 20, 20, 5}, {0, 0, 20, 20, 6}});
    field_runtime_update();
    field_runtime_update();
    EXPECT_EQ(script_fakes::entries("battle"), (Log{"battle 6"}));
}

TEST_F(RuntimeTest, RegionsPastTheThirtySecondNeverTrigger) {
    leader_at(10, 10);
    // The 34 regions all lie away from the leader except index 33, which is replaced below. An
    // empty log thus shows that this one is passed over.
    std::vector<std::array<std::uint16_t, 5>> regions(34, {500, 500, 600, 600, 1});
    regions[33] = {0, 0, 20, 20, 9};
    triggers(regions);
    for (int frame = 0; frame < 3; ++frame) field_runtime_update();
    EXPECT_TRUE(script_fakes::entries("battle").empty());
}

TEST_F(RuntimeTest, InteractionsAreRefusedForScriptOnlyRecordsAndWhileOneRuns) {
    FieldLayoutRecord only = layout(6);
    field_install_actor_action(&only, 1);
    // Ids run on from the party's three, so layout index 1 becomes id 4.
    const std::int32_t id = 4;
    ASSERT_NE(field_find_actor_record(id), nullptr);
    field_find_actor_record(id)->flags |= 9u << 4;
    // A refused interaction returns 0 and a started one returns -1, as the second half of this
    // test shows.
    EXPECT_EQ(field_start_interaction(id, 0x8000), 0);
    EXPECT_TRUE(script_fakes::entries("unlock").empty());

    script_fakes::load_section({2, 0, 0x06, 0x00});
    EXPECT_EQ(field_start_interaction(3, 0x8000), -1);
    EXPECT_EQ(g_field_interaction_active, 1);
    // The same call that has just succeeded is refused while the interaction flag is still set.
    EXPECT_EQ(field_start_interaction(3, 0x8000), 0);
}

TEST_F(RuntimeTest, EventsRunTheirScriptsAndRefuseWhatTheyMust) {
    // Event script 0 writes the event argument into saved word 0.
    script_fakes::load_section({2, 0, 0x0b, 0x05, 0xff, 0x00, 0xd0, 0x00, 0x00, 0x00, 0x00});
    FieldActorRecord& record = g_field_runtime->actors[3];
    // Installation left event 15 waiting, and a record holds one pending event at a time, so the
    // slot is emptied before the events under test.
    record.event = FIELD_EVENT_NONE;
    record.scripts[4] = 0;
    const FieldActorRecord before = record;
    // Event numbers select an entry of the record's scripts, and 16 is past the last. The byte
    // comparison proves that the refusal changed nothing in the record.
    EXPECT_EQ(field_run_actor_event(3, 16, 1), -1);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    EXPECT_EQ(field_run_actor_event(3, 5, 1), -1) << "no script for event 5";
    // Running an event returns its number and passes the argument on: 33 ends up in saved word 0.
    // It bypasses the queue, so no event is left pending.
    EXPECT_EQ(field_run_actor_event(3, 4, 33), 4);
    EXPECT_EQ(g_saved_game.layout.words[0], 33);
    EXPECT_EQ(record.event, FIELD_EVENT_NONE);
    EXPECT_EQ(field_queue_actor_event(3, 4, 1), 4);
    EXPECT_EQ(field_queue_actor_event(3, 5, 1), -1) << "one event pending";
    // The pending event is emptied along with the mask, so that only the disabled event can
    // explain the refusal.
    record.enabled_events = 0;
    record.event = FIELD_EVENT_NONE;
    EXPECT_EQ(field_queue_actor_event(3, 4, 1), -1);
}

TEST_F(RuntimeTest, ATalkOpensTheWindowAndItsCloseNotifiesTheRecords) {
    script_fakes::world().positions[3] = {0, 0, 0};
    // A waiting event would keep the talk's own notification out, so the slot is emptied before
    // each step that should send one.
    g_field_runtime->actors[3].event = FIELD_EVENT_NONE;
    EXPECT_EQ(field_start_interaction(3, 0x0012), -1);
    EXPECT_EQ(script_fakes::entries("open_window"), (Log{"open_window 0 0 3 5"}));
    // The interaction value 0x0012 arrives as string 18; the tests that start scripts pass 0x8000
    // instead.
    EXPECT_EQ(script_fakes::entries("string"), (Log{"string 0 18 1"}));
    EXPECT_EQ(g_field_runtime->actors[3].event_argument, 131);
    g_field_runtime->actors[3].event = FIELD_EVENT_NONE;
    // A status of 1 keeps the talk open through the update, while the -1 set further down closes
    // it and queues event 13.
    script_fakes::world().text_status[0] = 1;
    field_runtime_update();
    EXPECT_TRUE(static_cast<std::uint32_t>(g_field_runtime->state) & FIELD_STATE_TALKING);
    script_fakes::world().text_status[0] = -1;
    g_field_runtime->actors[3].event = FIELD_EVENT_NONE;
    field_runtime_update();
    EXPECT_FALSE(static_cast<std::uint32_t>(g_field_runtime->state) & FIELD_STATE_TALKING);
    EXPECT_EQ(g_field_runtime->actors[3].event, 13);
    EXPECT_EQ(g_field_runtime->actors[3].event_argument, 133);
}

TEST_F(RuntimeTest, ATransitionWithTimer255FinishesAtOnceAndLeavesNextUpdate) {
    g_field_runtime->fade_timer = 255;
    // The low half holds the scene, 0x45 or 69, followed by 2 at bit 16 and 3 at bit 24. The scene
    // entry in the log shows the three in that order.
    g_field_runtime->transition = static_cast<std::int32_t>(FIELD_TRANSITION_REQUESTED | (3u << 24) | (2u << 16) | 0x45);
    field_runtime_update();
    // The first update only marks the transition finished. The scene change is not logged until
    // the update after it, so a single update is not enough to leave.
    EXPECT_TRUE(static_cast<std::uint32_t>(g_field_runtime->transition) & FIELD_TRANSITION_FINISHED);
    EXPECT_TRUE(script_fakes::entries("scene").empty());
    EXPECT_EQ(script_fakes::entries("control").size(), 3u);
    field_runtime_update();
    EXPECT_EQ(script_fakes::entries("scene"), (Log{"scene 69 2 3 -1 0 0"}));
}

TEST_F(RuntimeTest, LeavingForTheWorldMapOrTheTitle) {
    g_pending_game_state = 0;
    // Setting the finished bit directly skips the fade. The two highest scene numbers are not
    // scenes: 0xffff asks for game state 1 and 0xfffe for state 4.
    g_field_runtime->transition = static_cast<std::int32_t>(FIELD_TRANSITION_FINISHED | 0xffff);
    field_runtime_update();
    EXPECT_EQ(g_pending_game_state, 1);
    EXPECT_EQ(g_field_runtime->scene_entry, 0xffff);
    g_field_runtime->transition = static_cast<std::int32_t>(FIELD_TRANSITION_FINISHED | 0xfffe);
    field_runtime_update();
    EXPECT_EQ(g_pending_game_state, 4);
    // The pending state is a global that SetUp does not reset, so it is put back here.
    g_pending_game_state = 0;
}

TEST_F(RuntimeTest, LayoutKindsInstallTheirRecords) {
    FieldRuntimeContext& runtime = *g_field_runtime;
    // Kind 1: event record 128 starts the layout's event-script interaction with the party scripted.
    script_fakes::load_section({2, 0, 0x06, 0x00});
    g_saved_game.layout.characters[0].name[0] = 'H';
    FieldLayoutRecord scene_event = layout(1);
    scene_event.scripts[15] = 0x8000;
    field_install_actor_action(&scene_event, 1);
    // Installation takes the script out of the layout once it has started the interaction.
    EXPECT_EQ(scene_event.scripts[15], FIELD_SCRIPT_NONE);
    EXPECT_EQ(field_runtime_party_mode(), 3);
    EXPECT_EQ(g_field_interaction_active, 1);
    EXPECT_NE(runtime.script.frames[0].pc, nullptr);
    EXPECT_EQ(field_script_status_owner(&runtime.script), 128);
    EXPECT_EQ(script_fakes::entries("control"), (Log{"control 0 2"}));
    EXPECT_EQ(runtime.events[0].selector, 5);
    // Kind 3 installs party record 1; kind 6 a script-only record; kind 7 a golem-coloured record.
    FieldLayoutRecord partner = layout(3);
    partner.scripts[2] = 9;
    field_install_actor_action(&partner, 2);
    EXPECT_EQ(runtime.actors[1].scripts[2], 9);
    // The partner is written into a party record that already exists, so the count does not grow.
    EXPECT_EQ(actor_count(), 4u);
    FieldLayoutRecord only = layout(6);
    field_install_actor_action(&only, 3);
    EXPECT_TRUE(runtime.actors[4].flags & FIELD_RECORD_SCRIPT_ONLY);
    // The id follows the layout index, 3 + 3 = 6, while the record takes the next free place, 4;
    // the two differ because the layouts before it added no actor.
    EXPECT_EQ(runtime.actors[4].id, 6);
    // Kind 7: the trigger group is cleared like kind 0's; a colourless layout takes the colour of
    // the golem that last left ((0x20 >> 4) + 1) & 3 = 3, a coloured one keeps its own.
    g_saved_game.layout.golem_count = 0x20;
    FieldLayoutRecord golem = layout(7);
    golem.control |= 0xa;
    field_install_actor_action(&golem, 4);
    // The group 0xa moves from the layout to the record: the layout's low four bits are cleared
    // and the record keeps the value.
    EXPECT_EQ(golem.control & 0xf, 0u);
    EXPECT_EQ((golem.control >> 28) & 3, 3u);
    EXPECT_EQ(runtime.actors[5].flags & FIELD_RECORD_TRIGGER_GROUP, 0xau);
    FieldLayoutRecord coloured = layout(7);
    coloured.control |= 1u << 28;
    field_install_actor_action(&coloured, 5);
    EXPECT_EQ((coloured.control >> 28) & 3, 1u);
    EXPECT_EQ(coloured.control & 0xf, 0u);
}

TEST_F(RuntimeTest, MenuSlotLayoutsTakeTheirSlotsEntry) {
    // Slot 5 matches the 5 that layout() packs at bit 8.
    FieldMenuSlot& slot = g_saved_game.layout.menu_slots[0].slots[5];
    FieldLayoutRecord empty = layout(5);
    // An entry index of 255 stands for an empty slot, which installs no record.
    slot.entry.index = 255;
    slot.handle = 2;
    field_install_actor_action(&empty, 1);
    EXPECT_EQ(actor_count(), 4u);
    slot.entry.index = 100;
    // The result type becomes the layout's source, and the index 100 reaches event 15 as 100 - 48
    // = 52.
    slot.entry.result_type = 3;
    FieldLayoutRecord ripe = layout(5);
    field_install_actor_action(&ripe, 2);
    EXPECT_EQ(actor_count(), 5u);
    EXPECT_EQ(ripe.source, 3);
    EXPECT_TRUE(ripe.control & FIELD_RECORD_ACTIVE);
    EXPECT_EQ(g_field_runtime->actors[4].event, 15);
    EXPECT_EQ(g_field_runtime->actors[4].event_argument, 52) << "entry index - 48";
}

TEST_F(RuntimeTest, TheTalkWindowResolvesPlanePortraitAndFacing) {
    script_fakes::world().positions[3] = {0, 0, 0};
    struct Case {
        std::uint32_t actor;
        std::int32_t plane, portrait, z, direction;
        std::uint8_t mask;
        std::int32_t want_plane, want_portrait;
        std::uint32_t want_actor;
    };
    // Plane 255 is worked out from the actor's z, where 0xc000 gives plane 1 and 0xbfff plane 0;
    // otherwise the low two bits count, so 0x82 gives 2. Portrait 254 becomes the actor's selector
    // 5, with 0x40 added in some facings. Portrait 255, a mask without the plane's bit, or an
    // unknown actor gives -1.
    const Case cases[] = {
        {3, 255, 254, 0xc000, 100, 0xff, 1, 5 | 0x40, 3},
        {3, 255, 254, 0xbfff, 64, 0xff, 0, 5, 3},
        {3, 0x82, 254, 0, 100, 0xff, 2, 5, 3},
        {3, 0x41, 254, 0, 0, 0xff, 1, 5 | 0x40, 3},
        {3, 0x01, 255, 0, 100, 0xff, 1, -1, 3},
        {3, 0x01, 254, 0, 0, 0x01, 1, -1, 3},
        {200, 0x00, 254, 0, 0, 0xff, 0, -1, 0},
    };
    for (const Case& c : cases) {
        g_field_actors[3].z = c.z;
        g_field_actors[3].direction = static_cast<std::uint8_t>(c.direction);
        g_field_talk_plane_masks[0] = c.mask;
        // The resolver writes its answers back through these pointers, so each case works on
        // copies.
        std::uint32_t actor = c.actor;
        std::int32_t plane = c.plane, portrait = c.portrait, selector = 255;
        field_resolve_talk_window(&actor, &plane, &portrait, &selector);
        EXPECT_EQ(plane, c.want_plane) << c.plane << " " << c.z;
        EXPECT_EQ(portrait, c.want_portrait) << c.plane << " " << c.direction;
        EXPECT_EQ(actor, c.want_actor);
        // The chosen plane is also kept in bits 8 and 9 of the talk window word.
        EXPECT_EQ((g_field_runtime->talk_window >> 8) & 3, c.want_plane);
    }
}

TEST_F(RuntimeTest, PartyScriptControlByMode) {
    SavedGameLayout& game = g_saved_game.layout;
    game.characters[0].name[0] = 'H';
    game.characters[0].info.kind.pad_controlled = 1;
    game.characters[1].name[0] = 'P';
    struct Case {
        std::int32_t mode;
        Log begin, end;
    };
    // Mode 2 takes over the leader alone, and mode 1 the second character too. On release the
    // leader, marked as pad controlled, gets 0 and the others 1; mode 1 releases actor 2 as well,
    // although it was not taken.
    const Case cases[] = {
        {2, {"control 0 2"}, {"control 0 0"}},
        {1, {"control 0 2", "control 1 2"}, {"control 0 0", "control 1 1", "control 2 1"}},
    };
    for (const Case& c : cases) {
        script_fakes::world().log.clear();
        field_begin_party_script_control(c.mode);
        EXPECT_EQ(script_fakes::entries("control"), c.begin) << c.mode;
        EXPECT_EQ(field_runtime_party_mode(), c.mode);
        EXPECT_EQ(g_field_interaction_active, 1);
        // Cleared between the two halves so that the entries from the beginning are not compared
        // with those of the end.
        script_fakes::world().log.clear();
        // Any non-null address serves here, since the test only checks that ending the control
        // clears it.
        g_field_runtime->actors[0].script.frames[0].pc = reinterpret_cast<const std::uint8_t*>(&game);
        field_end_party_script_control();
        EXPECT_EQ(script_fakes::entries("control"), c.end) << c.mode;
        EXPECT_EQ(g_field_runtime->actors[0].script.frames[0].pc, nullptr);
        EXPECT_EQ(field_runtime_party_mode(), 0);
        EXPECT_EQ(g_field_interaction_active, 0);
    }
}

TEST_F(RuntimeTest, TextMacrosFromAResourceAndTheSetUp) {
    // Resource 12: a 4-byte head, then offsets (from +4) of its text entries.
    std::uint8_t* resource = script_fakes::load_record({0, 0, 0, 0, 4, 0, 6, 0, 'A', 0, 'B', 'C', 0});
    script_fakes::world().resources[12] = resource;
    std::vector<std::uint8_t> code = {0x86, 0x00, 0x00, 3, 12, 1, 20, 0x86, 0x00, 0x00, 4, 12, 9, 20, 0x00};
    std::uint8_t* section = script_fakes::load_section(code);
    // The runtime's own script is started at the loaded section by setting the bottom frame's
    // position.
    g_field_runtime->script.frames[0].pc = section;
    field_script_run(&g_field_runtime->script);
    // Entry 1 has offset 6, counted from byte 4, which leads to byte 10, the B.
    EXPECT_EQ(g_field_text_macros[3].text, resource + 10);
    EXPECT_EQ(g_field_text_macros[3].character_limit, 20);
    EXPECT_EQ(g_field_text_macros[4].text, nullptr) << "entry 9 lies past the resource";
    // No script set this macro: the set-up binds number 15 to the first character's name.
    EXPECT_EQ(g_field_text_macros[15].text, g_saved_game.layout.characters[0].name);
    EXPECT_EQ(g_field_text_macros[15].character_limit, 21);
}

}  // namespace
