// The field commands, calculations and miscellaneous commands on the runtime context and a saved
// game, with the actors, staging, records and screens they call recorded by stand-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_item_staging.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/world/field_camera.h"

namespace {

std::vector<std::string> s_calls;
std::map<int, Vec3i> s_positions;
std::map<int, FieldStatusRecord*> s_status;
std::map<int, FieldObjectState*> s_states;
const std::int32_t* s_sequence = nullptr;
int s_random = 0;
// A header of 4 bytes and two rows of 48 cells, 100 bytes in all. Each byte holds two values, one
// in each half.
std::vector<std::uint8_t> s_nibbles(4 + 48 * 2);

// Writes a call as its name and argument, such as "lower 2", so that tests can compare both at
// once.
void note(const std::string& what, int value) { s_calls.push_back(what + " " + std::to_string(value)); }

}  // namespace

// Stand-ins for the actors, staging, records and screens.
FieldObjectState* field_find_object_state(std::int32_t key) {
    // Looks the key up with `find` because indexing the map would insert a null entry for an
    // unknown actor.
    const auto it = s_states.find(key);
    return it == s_states.end() ? nullptr : it->second;
}
std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position) {
    const auto it = s_positions.find(key);
    // An unknown actor gives -1 and leaves the caller's position untouched.
    if (it == s_positions.end()) return -1;
    *position = it->second;
    return key;
}
void field_lower_staged_level(std::int32_t level) { note("lower", level); }
void field_raise_staged_level(std::int32_t level) { note("raise", level); }
FieldStatusRecord* field_find_status_record(std::int32_t key) {
    const auto it = s_status.find(key);
    return it == s_status.end() ? nullptr : it->second;
}
// Adds the two differences instead of taking a root. The query test places its actors along x
// only, where both ways give the same order.
std::int32_t field_distance_xz(const Vec3i* a, const Vec3i* b) { return std::abs(a->x - b->x) + std::abs(a->z - b->z); }
std::int32_t field_sort_keyed_list(FieldKeyedList* list) {
    // Sorts nearest first, and pairs at equal distance keep the order in which they were listed.
    std::stable_sort(list->pairs, list->pairs + list->count,
                     [](const FieldKeyedPair& a, const FieldKeyedPair& b) { return a.distance < b.distance; });
    return list->count;
}
void field_open_gosub_screen_sequence(const std::int32_t* sequence) { s_sequence = sequence; }
void field_create_item_from_gosub_unchecked(std::int32_t kind) { note("create", kind); }
// Returns a fixed number, so the result of the random calculation can be worked out beforehand.
int sov_native_rand(void) { return s_random; }
// Resource 19 is the only one that exists here, the one the nibble command looks up.
void* field_find_resource(std::int32_t id) { return id == 19 ? s_nibbles.data() : nullptr; }
// The end is one past the last byte. It gives the command a limit to test a cell against before
// reading it.
const std::uint8_t* field_script_resource_end(const void* resource) {
    return resource == s_nibbles.data() ? s_nibbles.data() + s_nibbles.size() : nullptr;
}

namespace {

using ::testing::ElementsAre;

// The actor that owns the script. The status test addresses it as 255, which stands for the owner.
constexpr std::int32_t k_owner = 7;

class ScriptCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_calls.clear();
        s_positions.clear();
        s_status.clear();
        s_states.clear();
        s_sequence = nullptr;
        // The context is cleared before the owner is set, because the script lives inside it and
        // clearing later would wipe the owner again.
        std::memset(&g_field_runtime_context, 0, sizeof g_field_runtime_context);
        g_field_runtime = &g_field_runtime_context;
        g_field_script = &g_field_runtime_context.script;
        field_script_set_owner(g_field_script, k_owner);
        g_field_script_var_widths[0] = 32;
        g_field_script_var_widths[7] = 32;
        saved = SavedGameLayout{};
        g_field_game_state = &saved;
        g_saved_game_ctx = &saved;  // the inventory utilities read the same saved game through it
        // Clears the last diagnostic, so a report from an earlier test cannot pass for one made in
        // this test.
        record_game_diagnostic(0, 0, 0, 0);
        // The position in this list is the command number: `run(5)` reaches the area test and
        // `run(8)` the items. With 17 entries, 17 is the first number without a handler.
        static constexpr FieldScriptCommandHandler k_commands[17] = {
            field_command_clear_params, field_command_actor_status, field_command_script_party,
            field_command_end_interaction, field_command_set_fade, field_command_test_area,
            field_command_read_nibble_table, field_command_get_part_position, field_command_items,
            field_command_query_records, field_command_scroll_camera, field_command_award_land_artifacts,
            field_command_set_actor_position, field_command_set_render_state, field_command_script_pad_party,
            field_command_spawn_monster, field_command_get_actor_position};
        // Ordered by operation number in the same way, from 0 for add to 11, which does nothing.
        static constexpr FieldScriptCalcOp k_calcs[12] = {
            field_script_calc_add, field_script_calc_sub, field_script_calc_mul, field_script_calc_div,
            field_script_calc_mod, field_script_calc_and, field_script_calc_or,  field_script_calc_xor,
            field_script_calc_random, field_script_calc_max, field_script_calc_min, field_script_calc_nop};
        // The tables store untyped pointers, so the compiler does not check a handler's signature
        // here. The typed arrays above do that before the cast.
        for (int i = 0; i < 17; ++i) g_field_script_commands[i] = reinterpret_cast<void*>(k_commands[i]);
        for (int i = 0; i < 12; ++i) g_field_script_calc_ops[i] = reinterpret_cast<void*>(k_calcs[i]);
        // Only query 0 is given a handler; the query test relies on number 1 having none.
        g_field_record_queries[0] = reinterpret_cast<void*>(&field_query_records_by_side);
    }
    void TearDown() override { g_field_game_state = nullptr; }

    FieldCommandParams* block(void) { return reinterpret_cast<FieldCommandParams*>(g_field_runtime_context.command_params); }
    // The commands share one parameter block, and each reads it through a layout of its own.
    // Filling one view therefore overwrites what the previous command left there.
    template <typename View>
    View* view(void) {
        return reinterpret_cast<View*>(block());
    }
    // The results come back in the same block, so a test reads them from the view it filled.
    void run(std::int32_t command) { field_script_command(command, g_field_runtime_context.command_params); }
    // Word 8 of the context, at byte 32, directly before the command parameters, which start at
    // word 9.
    std::int32_t result_variable(void) { return reinterpret_cast<std::int32_t*>(&g_field_runtime_context)[8]; }

    SavedGameLayout saved{};
};

TEST_F(ScriptCommandTest, AreaTestByMode) {
    struct Case {
        std::uint16_t mode;
        // Positions count 256 to a map unit, while the areas are given in whole units. In mode 2,
        // x holds an actor key instead.
        std::int32_t x, z;
        std::int32_t area[4];
        std::uint16_t inside;
    };
    // Mode 1 takes a centre and half sizes: 100 + 10 reaches 110, which is inside, and 111 is not.
    // Mode 0 takes a corner and sizes: 10 + 10 reaches 20, and 20 * 256 + 255 still counts as 20
    // because the fraction is dropped. An unknown mode such as 9 reports inside.
    const Case cases[] = {
        {1, 110 * 256, 55 * 256, {100, 50, 10, 5}, 1},   // centred, on the corner
        {1, 111 * 256, 55 * 256, {100, 50, 10, 5}, 0},   // one unit right of it
        {0, 20 * 256 + 255, 30 * 256, {10, 30, 10, 0}, 1},
        {0, -256, 30 * 256, {0, 30, 10, 5}, 0},          // unsigned: a point left of 0 lies far right
        {2, 4, 0, {50, 60, 70, 80}, 1},                   // actor 4 at (60, 70)
        {2, 4, 0, {61, 60, 70, 80}, 0},
        {9, 0, 0, {0, 0, 0, 0}, 1},
    };
    // The extra 128 is half a unit and must be dropped, leaving x at 60. The height of -999 must
    // play no part.
    s_positions[4] = {60 * 256 + 128, -999, 70 * 256};
    for (const Case& c : cases) {
        FieldAreaTestParams* p = view<FieldAreaTestParams>();
        *p = FieldAreaTestParams{};
        p->mode = c.mode;
        p->x = c.x;
        p->z = c.z;
        std::copy(c.area, c.area + 4, p->area);
        run(5);
        EXPECT_EQ(p->result, c.inside) << "mode " << c.mode << " x " << c.x;
    }
}

TEST_F(ScriptCommandTest, CommandNumbersPastTheTableReportKind3) {
    for (const int command : {17, 255}) {
        run(command);
        // The status is a signed 16 bit value, so 0x8001 is stored as -32767. Without the cast it
        // would be compared with 32769 and never match.
        EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
        EXPECT_EQ(g_game_diagnostic_code, 3);
        EXPECT_EQ(g_game_diagnostic_arg0, command);
        EXPECT_EQ(g_game_diagnostic_arg1, 0);
    }
    // Command 0 clears the eight words, not the halves.
    block()->half[0] = 9;
    // Sets all eight words first, so that each of them has something to clear.
    std::fill(block()->words, block()->words + 8, 5);
    run(0);
    EXPECT_EQ(block()->half[0], 9);
    EXPECT_EQ(g_field_runtime_context.actor_positions[0], 0);  // word 7
}

TEST_F(ScriptCommandTest, NibbleTableCellsInsideTheResourceOnly) {
    // Byte 57 is column 5 of the second stored row. The command calls that row 3, so row 2 is the
    // first one stored. The byte 0xa7 splits into 7 for the low half and 10 for the high half.
    s_nibbles[4 + 48 + 5] = 0xa7;
    FieldNibbleTableParams* p = view<FieldNibbleTableParams>();
    *p = FieldNibbleTableParams{5, 3, -1, -1, {}};
    run(6);
    EXPECT_EQ(p->low, 7);
    EXPECT_EQ(p->high, 10);
    // Row 0 would start two rows ahead of the table. Row 4 would start at cell 96, exactly where
    // the 96 cells end.
    for (const std::uint16_t row : {0, 4}) {  // before the table, past its end
        *p = FieldNibbleTableParams{0, row, -1, -1, {}};
        run(6);
        EXPECT_EQ(p->low, -1) << "row " << row;
    }
}

TEST_F(ScriptCommandTest, Calculations) {
    struct Case {
        std::int32_t op, left, right;
        std::uint32_t expected;
    };
    // Operands count as unsigned: -2 / 2 is 0xfffffffe / 2 = 0x7fffffff, 4294967295 % 10 is 5, and
    // -1 is the larger value in max. Dividing by 0 gives all ones and its remainder 0. A product
    // keeps its low 32 bits, so 0x10000 * 0x10001 leaves 0x10000. Operations 12 and 15 lie past
    // the table and give 0.
    const Case cases[] = {
        {0, -1, 2, 1u},           {1, 0, 1, 0xffffffffu},   {2, 0x10000, 0x10001, 0x10000u},
        {3, 7, 0, 0xffffffffu},   {3, -2, 2, 0x7fffffffu},  {4, 7, 0, 0u},
        {4, -1, 10, 5u},          {9, -1, 5, 0xffffffffu},  {10, -1, 5, 5u},
        {7, 6, 3, 5u},            {11, 4, 5, 0u},           {12, 4, 5, 0u},
        {15, 4, 5, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(field_script_calc(c.op, c.left, c.right)), c.expected) << "op " << c.op;
    s_random = 32767;
    // The left operand is the highest result wanted, so the random number is taken modulo 5 + 1,
    // which gives 1. The right operand is ignored.
    EXPECT_EQ(field_script_calc(8, 5, 99), 32767 % 6);
    // Here -1 + 1 would make the divisor 0, so the random number comes back unchanged.
    EXPECT_EQ(field_script_calc(8, -1, 0), 32767);
}

TEST_F(ScriptCommandTest, ItemStagingOperationsCheckTheirArguments) {
    FieldItemCommandParams* p = view<FieldItemCommandParams>();
    *p = FieldItemCommandParams{0, 3, {2, 20, 0}, {}};
    run(8);
    EXPECT_EQ(s_calls.size(), 15u);
    EXPECT_EQ(s_calls.front(), "lower 2");
    EXPECT_EQ(g_field_item_staging, &g_field_runtime_context.item_staging);

    struct Case {
        std::uint16_t operation;
        std::int32_t args[3];
        std::uint16_t result;
    };
    // A record counts as in use when its name is not empty. Item 4 can be tempered, item 5 exists
    // but cannot be, and item 3 stays empty.
    std::strcpy(reinterpret_cast<char*>(saved.items[4].name), "Axe");
    saved.items[5].name[0] = 'B';
    std::memset(&saved.items[5].info, 0x02, 2);  // info byte 1 bit 1: cannot be tempered
    // The results tell the refusals apart: 255 for an argument or operation out of range, 254 for
    // an unsuitable material, 253 for a material of which none is held, and 251 for an item that
    // is empty or cannot be tempered. The order of the checks matters, since a call can fail in
    // more than one way.
    const Case cases[] = {
        {3, {8, 1, 0}, 255},  {4, {0, -1, 0}, 255}, {2, {100, 64, 0}, 255}, {2, {3, 64, 0}, 251},
        {2, {5, 64, 0}, 251}, {2, {4, 63, 0}, 254}, {2, {4, 70, 0}, 253},  {1, {2, 0, 0}, 255},
        {1, {1, 3, 5}, 253},  {7, {0, 0, 0}, 255},
    };
    for (const Case& c : cases) {
        *p = FieldItemCommandParams{0, c.operation, {c.args[0], c.args[1], c.args[2]}, {}};
        run(8);
        EXPECT_EQ(p->result, c.result) << "operation " << c.operation << " args " << c.args[0] << " " << c.args[1];
    }
    // A full inventory has no record to create the item in.
    SavedGameLayout kept = saved;
    // Gives every record a name, so no free one is left.
    for (FieldItemRecord& item : saved.items) item.name[0] = 'X';
    // One piece of material 5 is now held. Without it the call would be refused with 253, as in
    // the table above, before the full inventory came into play.
    saved.item_counts[5] = 1;
    *p = FieldItemCommandParams{0, 1, {1, 3, 5}, {}};
    run(8);
    EXPECT_EQ(p->result, 250);
    saved = kept;
    // The check reads the track's level byte, not the interleaved byte at the track's number: track
    // 1 at level 16 refuses, while track 0 at level 16 (byte 1) and track 1's cost of 20 do not.
    FieldItemStaging& staging = g_field_runtime_context.item_staging;
    field_staging_level(staging, 1) = 16;
    *p = FieldItemCommandParams{0, 4, {1, 1, 0}, {}};
    run(8);
    EXPECT_EQ(p->result, 255);
    field_staging_level(staging, 1) = 2;
    field_staging_cost(staging, 1) = 20;
    field_staging_level(staging, 0) = 16;
    *p = FieldItemCommandParams{0, 3, {1, 1, 0}, {}};
    run(8);
    EXPECT_EQ(p->result, 0);
    field_staging_level(staging, 0) = 0;

    // The same call gave 253 while none of material 70 was held. Now it succeeds, returns the
    // item's number, 4, and uses up one of the two pieces.
    saved.item_counts[70] = 2;
    *p = FieldItemCommandParams{0, 2, {4, 70, 0}, {}};
    run(8);
    EXPECT_EQ(p->result, 4);
    EXPECT_EQ(saved.item_counts[70], 1);
}

TEST_F(ScriptCommandTest, CameraScrollTargets) {
    FieldScrollParams* p = view<FieldScrollParams>();
    field_map_bounds()->width = 1000;
    field_map_bounds()->depth = 900;
    s_positions[3] = {150 * 256, -40 * 256, 160 * 256};  // (z - y) = 200 units
    *p = FieldScrollParams{3, 2, 0, 0, 12, {}};
    run(10);
    // The actor at 150 stands too close to the left edge for the view to be centred on it, so the
    // target stays at 0 and does not go negative.
    EXPECT_EQ(g_field_scripted_scroll_target_x, 0);
    EXPECT_EQ(g_field_scripted_scroll_target_z, 1);
    EXPECT_EQ(g_field_scripted_scroll_frames, 12);
    s_positions[3] = {900 * 256, 0, 800 * 256};
    run(10);
    // Near the far corner the target is held at 680, which is 320 short of the map's width of
    // 1000. Along z the scale is halved: 900 / 2 is 450, and 226 is 224 short of that.
    EXPECT_EQ(g_field_scripted_scroll_target_x, 680);
    EXPECT_EQ(g_field_scripted_scroll_target_z, 226);

    // The camera is stored negated and scaled, by 256 along x and by 512 along z, so these values
    // stand for the target 300, 100.
    field_scene_state()->camera_x = -300 * 256;
    field_scene_state()->camera_z = -100 * 512;
    *p = FieldScrollParams{0, 0, 0, 0, 0, {}};
    run(10);
    *p = FieldScrollParams{0, 3, 0, 0, 20, {}};
    run(10);
    EXPECT_EQ(g_field_scripted_scroll_target_x, 300);
    EXPECT_EQ(g_field_scripted_scroll_target_z, 100);
    EXPECT_EQ(g_field_scripted_scroll_frames, 20);
}

TEST_F(ScriptCommandTest, RecordQueryPicksTheNearestOrFarthestOnTheSides) {
    FieldObjectState states[4]{};
    FieldBattleContext battle{};
    g_field_battle = &battle;
    const int keys[4] = {1, 2, 3, 4};
    const int x[4] = {0, 50, 10, 30};
    for (int i = 0; i < 4; ++i) {
        states[i].key = keys[i];
        states[i].maximum_hp = i == 3 ? 0 : 10;  // record 3 has no HP: never listed
        battle.records[i].state = &states[i];
        // Actor 1 is alone on side 1 and does the asking; the others are on side 2.
        battle.records[i].side = i == 0 ? 1 : 2;
        s_positions[keys[i]] = {x[i] * 256, 0, 0};
    }
    // The asking actor is found through its status record, so it needs an entry here as well as
    // its place in the battle.
    s_status[1] = &battle.records[0];
    FieldRecordQueryParams* p = view<FieldRecordQueryParams>();
    *p = FieldRecordQueryParams{1, 0, 2, {}};
    run(9);
    // With side 2 asked for, actor 3 is the nearest at a distance of 10. The top bit of the query
    // word, 0x8000, turns the choice round, and the next query gives actor 2 at 50.
    EXPECT_EQ(p->actor, 3);
    *p = FieldRecordQueryParams{1, 0x8000, 2, {}};
    run(9);
    EXPECT_EQ(p->actor, 2);
    *p = FieldRecordQueryParams{1, 0, 4, {}};
    run(9);
    // No record is on side 4, and 0xffff reports an empty list. A query without a handler gives 0
    // instead, so the two outcomes can be told apart.
    EXPECT_EQ(p->actor, 0xffff);
    *p = FieldRecordQueryParams{1, 1, 2, {}};  // no handler for query 1
    run(9);
    EXPECT_EQ(p->actor, 0);
    // The battle is a local of this test, so the global pointer must be cleared before it goes out
    // of scope.
    g_field_battle = nullptr;
}

TEST_F(ScriptCommandTest, MiscellaneousCommandsOnTheSavedGame) {
    saved.control.weekday = 5;
    field_script_misc_command(60, 0);
    // The weekday runs from 0 to 5, so the day after 5 is 0.
    EXPECT_EQ(saved.control.weekday, 0);
    field_script_misc_command(60, 0);
    EXPECT_EQ(saved.control.weekday, 1);

    g_current_land = 3;
    field_script_misc_command(59, 64);
    // Land 64 is refused: the current land stays as it was, and the diagnostic carries the
    // rejected number as its second argument.
    EXPECT_EQ(g_current_land, 3);
    EXPECT_EQ(g_game_diagnostic_code, 1);
    EXPECT_EQ(g_game_diagnostic_arg0, 44);
    EXPECT_EQ(g_game_diagnostic_arg1, 64);
    field_script_misc_command(59, 12);
    EXPECT_EQ(g_current_land, 12);

    field_script_misc_command(6, 9);
    EXPECT_EQ(saved.lands[9].flags.cleared, 1);
    field_script_misc_command(76, 1234);
    EXPECT_EQ(saved.money, 1234u);
    field_script_misc_command(75, 42);
    EXPECT_EQ(g_gosub_result_count, 1);
    EXPECT_EQ(g_gosub_result_values[0], 42);
    field_script_misc_command(43, 0x0040);  // saved word 2
    EXPECT_EQ(saved.words[2], 1);
    field_script_misc_command(79, 0);  // past the table: nothing
    field_script_misc_command(-1, 0);
}

TEST_F(ScriptCommandTest, ScreenSequenceTakesOnlyAWordOfTheRuntimeContext) {
    field_script_misc_command(12, 9);
    // The argument is an index in 32 bit words from the start of the context, and word 9 is where
    // the command parameters begin.
    EXPECT_EQ(s_sequence, g_field_runtime_context.command_params);
    // Cleared so that the pointer from the accepted call cannot hide what the two refused calls
    // do.
    s_sequence = nullptr;
    // The size in words is the first index past the end, so this is the smallest index that must
    // be refused.
    field_script_misc_command(12, static_cast<std::int32_t>(sizeof(FieldRuntimeContext) / 4));
    field_script_misc_command(12, -1);
    EXPECT_EQ(s_sequence, nullptr);
}

TEST_F(ScriptCommandTest, WorkshopResultsMustFitTheKind) {
    struct Case {
        std::int32_t kind, count, v0, v1, v2;
        bool fits;
    };
    // Item 7 is in use and item 8 is not, which is why kind 3 accepts the first and refuses the
    // second.
    std::strcpy(reinterpret_cast<char*>(saved.items[7].name), "Rod");
    // Several pairs sit on either side of a limit: for kind 2 a last value of 79 fits and 80 does
    // not.
    const Case cases[] = {
        {0, 2, 15, 63, 0, true}, {1, 2, 16, 0, 0, false}, {2, 3, 3, 10, 79, true}, {2, 3, 3, 10, 80, false},
        {3, 2, 7, 64, 0, true},  {3, 2, 8, 64, 0, false}, {4, 2, 0, 0, 0, false},  {5, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        s_calls.clear();
        // Starts from a value other than 0, so that the reset after a refusal can be seen.
        g_field_gosub_state = 9;
        g_gosub_result_count = c.count;
        g_gosub_result_values[0] = c.v0;
        g_gosub_result_values[1] = c.v1;
        g_gosub_result_values[2] = c.v2;
        field_script_misc_command(13, c.kind);
        // Results that fit lead to exactly one create call, and refused ones to none. A refusal
        // also hands 255 to the script in its result variable.
        EXPECT_EQ(s_calls.size(), c.fits ? 1u : 0u) << "kind " << c.kind;
        if (!c.fits) {
            EXPECT_EQ(g_field_gosub_state, 0);
            EXPECT_EQ(result_variable(), 255);
        }
    }
}

TEST_F(ScriptCommandTest, NewWorldResetsTheLandsAndKeepsTheParty) {
    // Every value set here differs from what the new world must hold, except the character's name,
    // which has to survive.
    saved.words[5] = 9;
    saved.control.placed_land_count = 4;
    saved.lands[40].flags.placed = 1;
    saved.characters[0].name[0] = 'H';
    field_script_misc_command(78, 0);
    EXPECT_EQ(saved.options.game_cleared, 1u);
    EXPECT_EQ(saved.options.world_select_pending, 1u);
    EXPECT_EQ(saved.words[5], 0);
    EXPECT_EQ(saved.control.artifact_count, 1);
    EXPECT_EQ(saved.control.placed_land_count, 0);
    // The whole word is compared, so bit 28 must be the only flag left set.
    EXPECT_EQ(saved.flag_bits[0], 1u << 28);
    // A cell of 0xff marks a land that is not placed on the map.
    EXPECT_EQ(saved.lands[40].cell, 0xff);
    EXPECT_EQ(saved.lands[40].flags.placed, 0);
    // Land 0 is the one land that starts with its artifact, which accounts for the artifact count
    // of 1 above.
    EXPECT_EQ(saved.lands[0].artifact_order, 1);
    EXPECT_EQ(saved.lands[0].flags.artifact_obtained, 1);
    EXPECT_EQ(saved.lands[32].flags.cleared, 1);
    EXPECT_EQ(saved.lands[7].flags.cleared, 0);
    EXPECT_EQ(saved.characters[0].name[0], 'H');
}

TEST_F(ScriptCommandTest, ActorStatusReadsAndWritesTheObjectState) {
    FieldObjectState state{};
    state.maximum_hp = 40;
    state.current_hp = 30;
    state.technique_gauge = 12;
    state.action_charge = 3;
    state.hud = 0x81;
    state.flags = 0xf0;
    s_states[k_owner] = &state;
    FieldActorStatusParams* p = view<FieldActorStatusParams>();
    *p = FieldActorStatusParams{255, 5, {}, {}, 0};
    run(1);
    // The third value is the share of HP in eighths: 30 of 40 gives 6.
    EXPECT_THAT(p->values, ElementsAre(30, 40, 6));
    // A maximum of 0 must give a share of 0 and not lead to a division by it.
    state.maximum_hp = 0;
    run(1);
    EXPECT_EQ(p->values[2], 0);
    *p = FieldActorStatusParams{255, 4, {}, {}, 0};
    run(1);
    EXPECT_THAT(p->values, ElementsAre(12, 3, 1));
    *p = FieldActorStatusParams{255, 6, {}, {0x101, 2, 3, 0x1ff}, 0};
    run(1);
    // Each signal keeps only the low byte of its word: 0x101 becomes 1 and 0x1ff becomes 0xff.
    EXPECT_THAT(state.signal, ElementsAre(1, 2, 3, 0xff));
    *p = FieldActorStatusParams{255, 3, {0x30, 0, 0}, {}, 0};
    run(1);
    EXPECT_EQ(state.flags, 0x30u);
    *p = FieldActorStatusParams{9, 7, {0x12345, 0, 0}, {}, 0};  // no such actor: nothing
    run(1);
    // Actor 9 has no state, so the write is dropped and must not land on the owner's state
    // instead.
    EXPECT_EQ(state.technique_gauge, 12);
}

}  // namespace
