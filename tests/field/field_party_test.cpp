// Guests and pets joining and leaving the party, the pet records' own operations, the slot groups'
// results and ripeness, and the pets' pending effects.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "field_golem_party_fixture.h"
#include "core/game_random.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_menu_slots.h"
#include "overlays/field/records/field_party.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

using golem_party::world;

// Reads at most 21 bytes, so a name without a terminating zero cannot run on into the next member.
std::string text(const std::uint8_t* bytes) { return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), 21)); }

// The name is copied without a length check and must fit pet.name with its zero; the other members
// stay zero.
PetRecord pet_named(const char* name, std::uint8_t species) {
    PetRecord pet{};
    std::strcpy(reinterpret_cast<char*>(pet.name), name);
    pet.species = species;
    return pet;
}

// Builds a resource table: a 4-byte header with the record count as 16 bits at offset 2, then the
// records back to back. Two records give a count of 2 and start at byte 4.
std::vector<std::uint8_t> counted_table(const std::vector<std::vector<std::uint8_t>>& records) {
    std::vector<std::uint8_t> bytes(4, 0);
    put16(bytes, 2, static_cast<std::uint16_t>(records.size()));
    for (const auto& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}

// Gives a value's bytes as they lie in memory, so the type must be trivially copyable; a 32-bit id
// becomes four bytes.
template <class T>
std::vector<std::uint8_t> bytes_of(const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    return std::vector<std::uint8_t>(p, p + sizeof value);
}

// Supplies small guest, pet, weapon and armour tables, with values chosen so that a test can tell
// which record and which bank a member came from.
class FieldPartyTest : public FieldGolemPartyTest {
protected:
    void SetUp() override {
        FieldGolemPartyTest::SetUp();
        std::vector<std::vector<std::uint8_t>> guests;
        for (const std::int32_t id : {4, 7}) {
            // A guest's entry is its 32-bit id followed by four full character records, one for
            // each bank. The name spells both numbers: "G7B2" is guest 7 from bank 2.
            std::vector<std::uint8_t> t = bytes_of(id);
            for (int bank = 0; bank < 4; ++bank) {
                FieldCharacterRecord r{};
                const std::string name = "G" + std::to_string(id) + "B" + std::to_string(bank);
                std::strcpy(reinterpret_cast<char*>(r.name), name.c_str());
                r.info.actions.type = FIELD_CHARACTER_GUEST;
                r.info.actions.variant = static_cast<std::uint8_t>(id);
                r.progress.level = 99;
                r.hp = static_cast<std::uint16_t>(100 + bank);
                const auto rb = bytes_of(r);
                t.insert(t.end(), rb.begin(), rb.end());
            }
            guests.push_back(t);
        }
        FieldItemRecord fang = item_of(FIELD_ITEM_WEAPON, 3);
        fang.derived.weapon.power = 1;
        FieldItemRecord hide = item_of(FIELD_ITEM_ARMOR, 2);
        // Filled with ones so that a join which kept the template's flags, instead of taking the
        // pet's own immunities, would show.
        hide.status_flags = 0xFF;
        PetRecord templ = pet_named("Egg", 9);
        templ.status.flags.egg = 1;
        templ.hatch_counter = 3;
        templ.unique_id = 0x11111111;
        // The weapon table has ids 0 and 1 and the armour table just id 0, so higher ids lie past
        // the end.
        resources_ = {{FIELD_RESOURCE_GUEST_TEMPLATES, counted_table(guests)},
                      {FIELD_RESOURCE_PET_TEMPLATES, counted_table({bytes_of(templ)})},
                      {FIELD_RESOURCE_PET_WEAPONS, counted_table({bytes_of(item_of(FIELD_ITEM_WEAPON, 1)), bytes_of(fang)})},
                      {FIELD_RESOURCE_PET_ARMOR, counted_table({bytes_of(hide)})}};
        set_resources(resources_);
        // Entry k is 1000 * (k + 1), from 1000 to 32000, which lets the expected sums be read off
        // directly.
        for (int k = 0; k < 32; ++k) g_field_level_experience[k] = 1000 * (k + 1);
        // Word 104 + id holds the experience that guest brings along; guest 4 starts with 250.
        game().words[104 + 4] = 250;
    }
    // Leaves one value as the result of a script's choice, which the companion calls read to find
    // the pet; a count of 0 stands for no choice.
    static void choose(std::int32_t value) {
        g_gosub_result_count = 1;
        g_gosub_result_values[0] = value;
    }
    std::map<int, std::vector<std::uint8_t>> resources_;
};

TEST_F(FieldPartyTest, TheGuestsBankFollowsThePlacedLands) {
    struct Case {
        int lands;
        const char* name;
        std::uint32_t experience;
    };
    // The bank changes at each sixth land and stays at 3 from 18 on. The experience is the guest's
    // own 250 plus the table value for the number of lands: 5 lands give 5000 + 250, and 200 lands
    // use the last entry, 32000 + 250.
    const Case cases[] = {{0, "G4B0", 250},     {5, "G4B0", 5250},    {6, "G4B1", 6250},
                          {11, "G4B1", 11250},  {12, "G4B2", 12250},  {17, "G4B2", 17250},
                          {18, "G4B3", 18250},  {200, "G4B3", 32250}};
    for (const Case& c : cases) {
        game().control.placed_land_count = static_cast<std::uint8_t>(c.lands);
        // Set before the join because the template record is copied over the slot, and this bit
        // has to outlive the copy.
        game().characters[1].info.kind.pad_controlled = 1;
        EXPECT_EQ(field_join_guest(4), -1) << c.lands;
        const FieldCharacterRecord& guest = game().characters[1];
        EXPECT_EQ(text(guest.name), c.name) << c.lands << " lands";
        EXPECT_EQ(guest.progress.experience, c.experience) << c.lands << " lands";
        EXPECT_EQ(guest.progress.level, 99u);
        EXPECT_EQ(guest.info.kind.pad_controlled, 1) << "the pad bit stays";
        EXPECT_EQ(g_field_object_states[1].maximum_hp, guest.hp) << "the member is refreshed";
    }
    // Each guest has its own script variable at 0xF87 + 8 * id, which is set while it is in the
    // party.
    EXPECT_EQ(var(0, 0xF87 + 8 * 4), 1);
}

TEST_F(FieldPartyTest, GuestExperienceIsCappedAndUnknownGuestsAreRefused) {
    game().control.placed_land_count = 12;
    game().words[104 + 7] = 20'000'000;
    ASSERT_EQ(field_join_guest(7), -1);
    // 20,012,000 taken as 24 bits is 3,234,784.
    EXPECT_EQ(game().characters[1].progress.experience, (20'012'000u & 0xFFFFFFu));
    // 9,999,000 plus 12,000 for the twelve lands is 10,011,000. That still fits in 24 bits, so
    // here the cap of 9,999,999 decides; the sum above was cut to 24 bits first and came out below
    // the cap.
    game().words[104 + 7] = 9'999'000;
    ASSERT_EQ(field_join_guest(7), -1);
    EXPECT_EQ(game().characters[1].progress.experience, 9'999'999u);

    // The template table has guests 4 and 7 only. Both refusals answer 0 and leave the requested
    // id in the diagnostic.
    EXPECT_EQ(field_join_guest(12), 0);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 109, 12, 1}));
    EXPECT_EQ(field_join_guest(5), 0);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 109, 5, 0}));
}

TEST_F(FieldPartyTest, AGuestLeavingClearsItsFlagAndTheSlot) {
    game().control.placed_land_count = 1;
    field_join_guest(4);
    // The argument counts from the member after the leader: 0 empties characters[1], and 1 empties
    // characters[2].
    field_leave_party(0);
    EXPECT_EQ(var(0, 0xF87 + 8 * 4), 0);
    EXPECT_EQ(var(0, FIELD_VAR_GUEST_LEFT), 255);
    EXPECT_EQ(game().characters[1].name[0], 0);
    EXPECT_EQ(game().characters[1].info.kind.type, FIELD_CHARACTER_EMPTY);
    EXPECT_EQ(world().log, (std::vector<std::string>{"release 0"}));
}

TEST_F(FieldPartyTest, APetJoinsWithItsGearAndLeavesWithWhatItGained) {
    // A reference into the saved game, so the checks after the pet has left read the stored record
    // itself.
    PetRecord& pet = game().pets[2] = pet_named("Wooly", 6);
    pet.progress.level = 10;
    pet.progress.experience = 500;
    pet.hp = 80;
    pet.power = 33;
    // Weapon id 1 selects the second weapon record, item type 3, whose power of 1 must give way to
    // the pet's own 33.
    pet.weapon_id = 1;
    pet.armor_ids[0] = 0;
    pet.armor_ids[1] = 5;  // past the armour table: the record stays
    pet.equipment_totals[2] = 12;
    pet.status_immunities = 0x0C;
    pet.stats[3].base = 40;
    choose(2);
    // A value other than 0, so that the check below shows the join clearing it.
    g_field_gosub_state = 4;
    // A successful join answers the pet's species, here 6, not its slot.
    EXPECT_EQ(field_join_companion(), 6);
    EXPECT_EQ(g_field_gosub_state, 0);
    EXPECT_EQ(game().joined_pet, 2);
    EXPECT_EQ(var(0, FIELD_VAR_JOINED_PET), 2);
    FieldCharacterRecord& member = game().characters[2];
    EXPECT_EQ(text(member.name), "Wooly");
    EXPECT_EQ(member.info.actions.type, FIELD_CHARACTER_PET);
    EXPECT_EQ(member.info.actions.variant, 6);
    EXPECT_EQ(member.button_actions[7], 7);
    EXPECT_EQ(member.equipment[0].info.item_type, 3u);
    EXPECT_EQ(member.equipment[0].derived.weapon.power, 33);
    EXPECT_EQ(member.equipment[1].derived.armor_values[2], 12);
    // Both the armour value and the flags come from the pet's totals and immunities; only the item
    // itself is taken from the armour table.
    EXPECT_EQ(member.equipment[1].status_flags, 0x0C);
    EXPECT_EQ(member.equipment[1].info.item_type, 2u);

    // What it gains in the party goes home with it.
    member.progress.experience = 900;
    member.progress.level = 11;
    member.hp = 95;
    member.stats[3].base = 44;
    field_leave_party(1);
    EXPECT_EQ(pet.progress.experience, 900u);
    EXPECT_EQ(pet.progress.level, 11u);
    EXPECT_EQ(pet.hp, 95);
    EXPECT_EQ(pet.stats[3].base, 44);
    EXPECT_EQ(game().joined_pet, FIELD_NO_PET);
    EXPECT_EQ(member.name[0], 0);
    EXPECT_EQ(member.info.kind.type, FIELD_CHARACTER_EMPTY);
    EXPECT_EQ(var(0, FIELD_VAR_COMPANION_LEFT), 255);
    EXPECT_EQ(world().log, (std::vector<std::string>{"release 1"}));

    // Rejoining takes the pet in the variable.
    EXPECT_EQ(field_rejoin_companion(), 6);
    EXPECT_EQ(game().joined_pet, 2);
}

// Covers the ways a join can fail: no choice at all, a slot without a named pet, and slots past
// the five that exist. Each answers 255 and joins nobody.
TEST_F(FieldPartyTest, JoiningAnAbsentOrBadPetRefuses) {
    g_gosub_result_count = 0;
    EXPECT_EQ(field_join_companion(), 255);
    choose(1);
    EXPECT_EQ(field_join_companion(), 255);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 110, 1, 0}));
    choose(9);
    EXPECT_EQ(field_join_companion(), 255);
    // Slots run from 0 to 4, so 5 is the first one out of range.
    field_set_script_var(0, FIELD_VAR_JOINED_PET, 5);
    EXPECT_EQ(field_rejoin_companion(), 255);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 110, 5, 1}));
    EXPECT_EQ(game().joined_pet, FIELD_NO_PET);
}

TEST_F(FieldPartyTest, ReleasingThePetInThePartyAnswers5AndChangesNothing) {
    game().pets[1] = pet_named("Spot", 2);
    game().pets[3] = pet_named("Rex", 4);
    game().joined_pet = 1;
    // The refusal still puts the pet's name into text macro 0, so a message can name it. Releasing
    // a pet outside the party answers its slot number and clears its name.
    choose(1);
    EXPECT_EQ(field_release_stored_companion(), 5);
    EXPECT_EQ(text(game().pets[1].name), "Spot");
    EXPECT_EQ(text(g_field_text_macros[0].text), "Spot");
    choose(3);
    EXPECT_EQ(field_release_stored_companion(), 3);
    EXPECT_EQ(game().pets[3].name[0], 0);
    choose(7);
    EXPECT_EQ(field_release_stored_companion(), 255);
    g_gosub_result_count = 0;
    EXPECT_EQ(field_release_stored_companion(), 255);
}

// The query changes the record: the first call on an egg whose counter is 0 answers 1, and the
// next answers 3. Code that asks twice in one frame would therefore miss the hatching.
TEST_F(FieldPartyTest, AnEggAtZeroReportsHatchedOnceThenItsState) {
    PetRecord& egg = game().pets[0] = pet_named("Egg", 1);
    egg.status.flags.egg = 1;
    egg.hatch_counter = 2;
    EXPECT_EQ(field_get_stored_companion_status(0), 0);
    egg.hatch_counter = 0;
    EXPECT_EQ(field_get_stored_companion_status(0), 1);
    EXPECT_EQ(field_get_stored_companion_status(0), 3);
    egg.status.flags.grazing = 1;
    // Grazing takes precedence over the plain hatched state, 2 instead of 3.
    EXPECT_EQ(field_get_stored_companion_status(0), 2);
    // Slot 4 exists but has no pet and answers 255; slot 5 does not exist and answers an error
    // code with a diagnostic.
    EXPECT_EQ(field_get_stored_companion_status(4), 255);
    EXPECT_EQ(field_get_stored_companion_status(5), static_cast<std::int32_t>(0x80040000));
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 118, 5, 0}));
}

TEST_F(FieldPartyTest, ASixthPetAnswers5AndLeavesTheFiveAlone) {
    // The low bytes of the two words, 0xB2 and 0xD4, become bytes 0 and 2 of every new id, which
    // gives 0x00D400B2 under the mask. As those bytes are equal for all five pets, the other two
    // must keep the ids apart.
    game().identity = {0xA1B2, 0xC3D4};
    std::vector<std::int32_t> slots;
    for (int k = 0; k < 5; ++k) slots.push_back(field_add_stored_companion(0));
    EXPECT_EQ(slots, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    for (int k = 0; k < 5; ++k) {
        const PetRecord& pet = game().pets[k];
        EXPECT_EQ(text(pet.name), "Egg");
        EXPECT_EQ(pet.hatch_counter, 3);
        const auto id = static_cast<std::uint32_t>(pet.unique_id);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(id & 0x00FF00FFu, 0x00D400B2u) << "bytes 0 and 2 from the identity";
        for (int other = 0; other < k; ++other) EXPECT_NE(pet.unique_id, game().pets[other].unique_id);
    }
    EXPECT_EQ(text(g_field_text_macros[1].text), "Egg");
    SavedGameLayout before;
    std::memcpy(&before, &game(), sizeof before);
    // With all five slots taken the answer is 5, one past the last slot, so a caller must test it
    // before using it as an index.
    EXPECT_EQ(field_add_stored_companion(0), 5);
    EXPECT_EQ(std::memcmp(&before.pets, &game().pets, sizeof before.pets), 0);
    // A missing template or resource answers 255.
    g_field_runtime->scene_entry = 31;
    EXPECT_EQ(field_add_stored_companion(1), 255);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 120, 1, 31}));
    set_resources({});
    EXPECT_EQ(field_add_stored_companion(0), 255);
}

TEST_F(FieldPartyTest, RenamingRunsTheNameEntryOnThePetsName) {
    game().pets[2] = pet_named("Wooly", 6);
    field_rename_stored_companion_unchecked(2);
    EXPECT_EQ(world().log, (std::vector<std::string>{"name entry Wooly 3 6"}));
    EXPECT_EQ(text(game().pets[2].name), "Renamed");
    // The call is refused before the name entry opens, so the log keeps its single line.
    field_rename_stored_companion_unchecked(5);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 119, 5, 0}));
    EXPECT_EQ(world().log.size(), 1u);
}

// The golem's name is edited in the party member and copied back to golem record 2 on leaving.
// Afterwards joined_golem is 3, and the high four bits of golem_count hold 2, here the number of
// the golem that left.
TEST_F(FieldPartyTest, AGolemLeavingCommitsItsNameBack) {
    game().joined_golem = 2;
    std::strcpy(reinterpret_cast<char*>(game().characters[2].name), "Stone");
    game().characters[2].info.kind.type = FIELD_CHARACTER_GOLEM;
    field_leave_party(1);
    EXPECT_EQ(text(game().golem_records[2].name), "Stone");
    EXPECT_EQ(game().joined_golem, 3);
    EXPECT_EQ(game().golem_count >> 4, 2);
}

// Builds the three effect tables byte by byte with easily recognised values, so that each result
// can be worked out from the input.
class FieldMenuSlotsTest : public FieldGolemPartyTest {
protected:
    void SetUp() override {
        FieldGolemPartyTest::SetUp();
        // Slot effects: item kind 90 picks bit (n mod 8) for column n; each pick value codes itself.
        slot_effects_.assign(4 + 128 + 256, 0);
        for (int n = 0; n < 16; ++n) slot_effects_[4 + 16 * 2 + n] = static_cast<std::uint8_t>(1u << (n % 8));
        for (int n = 0; n < 16; ++n) slot_effects_[4 + 16 * 5 + n] = 0x80;
        for (int v = 0; v < 256; ++v) slot_effects_[4 + 128 + v] = static_cast<std::uint8_t>(v);
        // Ripeness: threshold 1 is {2, 5}; result 96 uses it for every counter, result 97 threshold 0 {0, 0}.
        ripeness_.assign(4 + 16 + 40 * 8, 0);
        ripeness_[4 + 2] = 2;
        ripeness_[4 + 3] = 5;
        for (int k = 0; k < 8; ++k) ripeness_[20 + k] = 1;
        // Pet effects: code 96 grows and sets a flag, 104 clears it, 112 changes the gear.
        pet_effects_.assign(4 + 40 * 20, 0);
        std::uint8_t* grow = &pet_effects_[4];
        // Each growth byte has the gain in its low four bits and the loss in its high four, so
        // 0x21 adds 1 and takes 2.
        grow[0] = 0x03;               // stat 0: gain 3
        grow[1] = 0x40;               // stat 1: lose 4
        grow[8] = 0x21;               // total 0: gain 1, lose 2
        // For flag actions the second byte is the chance: 255 against a draw of 0 takes effect,
        // and 0 does not. Action 2 sets bit 2, and action 10 clears it.
        grow[12] = 2, grow[13] = 255;  // set flag bit 2
        grow[14] = 5, grow[15] = 0;    // never
        std::uint8_t* clear = &pet_effects_[4 + 20 * 8];
        clear[12] = 10, clear[13] = 255;  // clear flag bit 2
        std::uint8_t* gear = &pet_effects_[4 + 20 * 16];
        // For actions 240 and 241 the second byte is not a chance but the new weapon or armour id.
        gear[12] = 240, gear[13] = 7;
        gear[14] = 241, gear[15] = 9;
        install();
    }
    // Publishes the tables to the code under test; passing false leaves out the ripeness table to
    // show what happens without it.
    void install(bool with_ripeness = true) {
        std::map<int, std::vector<std::uint8_t>> r{{FIELD_RESOURCE_SLOT_EFFECTS, slot_effects_},
                                                   {FIELD_RESOURCE_PET_EFFECTS, pet_effects_}};
        if (with_ripeness) r[FIELD_RESOURCE_RIPENESS] = ripeness_;
        set_resources(r);
    }
    std::vector<std::uint8_t> slot_effects_, ripeness_, pet_effects_;
};

TEST_F(FieldMenuSlotsTest, OneItemIsRolledTwiceAndThePicksCombined) {
    FieldMenuSlotGroup& group = game().menu_slots[1];
    group.items[0] = 90;
    group.flags.item_count = 1;
    group.slots[3].counters[4] = 9;
    sov_native_srand(77);
    // The test draws the two columns itself, then seeds again with the same number so that the
    // roll sees the same draws. Changing how many numbers the roll takes, or their order, breaks
    // this check.
    const int first = sov_native_rand() & 15, second = sov_native_rand() & 15;
    sov_native_srand(77);
    field_roll_menu_slot_effect(1, 3);
    // The picks are joined with OR, so drawing the same bit twice counts once. Columns 3 and 9
    // would give 8 | 2 = 10, stored as index 106 and result type 0.
    const std::uint32_t v = (1u << (first % 8)) | (1u << (second % 8));
    EXPECT_EQ(group.slots[3].entry.index, (v & 63) + 96);
    EXPECT_EQ(group.slots[3].entry.result_type, v >> 6);
    // A new roll starts the slot's counters over, so the 9 set above must be gone.
    EXPECT_EQ(group.slots[3].counters[4], 0);
}

TEST_F(FieldMenuSlotsTest, MoreItemsEachAddTheirOwnPick) {
    FieldMenuSlotGroup& group = game().menu_slots[0];
    group.items[0] = 90;
    group.items[1] = 93;
    group.flags.item_count = 2;
    sov_native_srand(5);
    const int first = sov_native_rand() & 15;
    sov_native_srand(5);
    field_roll_menu_slot_effect(0, 0);
    // Kind 93 has 0x80 in each column, so its draw need not be predicted. The top two bits then
    // give result type 2, unless the first item's pick is bit 6, which the seed must avoid.
    const std::uint32_t v = (1u << (first % 8)) | 0x80;
    EXPECT_EQ(group.slots[0].entry.index, (v & 63) + 96);
    EXPECT_EQ(group.slots[0].entry.result_type, 2u);
    // An item kind without picks adds none; a bad group or slot changes nothing.
    group.items[1] = 12;
    field_roll_menu_slot_effect(0, 1);
    EXPECT_EQ(diagnostic()[0], 0x8001);
    field_roll_menu_slot_effect(4, 0);
    field_roll_menu_slot_effect(0, 8);
    EXPECT_EQ(diagnostic()[3], 8);
}

// A slot's class is 0 while all its counters are 0, whatever the thresholds. Otherwise each
// counter must reach its own threshold: 2 needs all the lower ones, 3 all the upper ones, and 1 is
// what remains. Seven counters at 5 and one at 4 thus still give 2.
TEST_F(FieldMenuSlotsTest, RipenessClasses) {
    struct Case {
        int index;
        std::vector<std::uint8_t> counters;
        std::int32_t expected;
    };
    const Case cases[] = {
        {96, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {97, {0, 0, 0, 0, 0, 0, 0, 0}, 0},  // zero thresholds and untouched counters
        {97, {1, 0, 0, 0, 0, 0, 0, 0}, 3},
        {96, {1, 0, 0, 0, 0, 0, 0, 0}, 1},
        {96, {2, 2, 2, 2, 2, 2, 2, 2}, 2},
        {96, {5, 5, 5, 5, 5, 5, 5, 4}, 2},
        {96, {5, 5, 5, 5, 5, 5, 5, 5}, 3},
        {255, {5, 5, 5, 5, 5, 5, 5, 5}, -7},  // an empty slot is left alone
        {200, {5, 5, 5, 5, 5, 5, 5, 5}, -7},  // a result code outside the table
    };
    // A group has eight slots and there are nine cases, so the last one, result 200, is tried in
    // slot 7 after the loop.
    for (int s = 0; s < 8 && s < static_cast<int>(std::size(cases)); ++s) {
        FieldMenuSlot& slot = game().menu_slots[2].slots[s];
        // A value that is no class, so a slot that was skipped can be told from one classified as
        // 0.
        slot.handle = -7;
        slot.entry.index = static_cast<std::uint32_t>(cases[s].index);
        std::memcpy(slot.counters, cases[s].counters.data(), 8);
    }
    field_classify_menu_slots(2);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(game().menu_slots[2].slots[s].handle, cases[s].expected) << "case " << s;
    FieldMenuSlot& bad = game().menu_slots[2].slots[7];
    bad.entry.index = 200;
    field_classify_menu_slots(2);
    EXPECT_EQ(bad.handle, -7);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 0x13B, 200, 2}));

    // With no ripeness table the handles stay as they were and the diagnostic carries 999.
    install(false);
    game().menu_slots[2].slots[0].handle = -7;
    field_classify_menu_slots(2);
    EXPECT_EQ(game().menu_slots[2].slots[0].handle, -7);
    EXPECT_EQ(diagnostic()[1], 999);
}

TEST_F(FieldMenuSlotsTest, APendingEffectAppliesOnceAndAccumulatorsStayIn0To15) {
    PetRecord& pet = game().pets[3] = pet_named("Moss", 1);
    // Three effects can be pending at a time; 255 marks an unused place, so bit 1 of
    // applied_effects stays clear below.
    pet.status.effects[0] = 96;
    pet.status.effects[1] = 255;
    pet.status.effects[2] = 112;
    // The first number is the rate, which effects leave alone, and the second is the accumulator
    // they move within 0 to 15.
    pet.stat_growth[0] = FieldGrowth{6, 15};
    pet.stat_growth[1] = FieldGrowth{2, 1};
    pet.total_growth[0] = FieldGrowth{1, 5};
    PetRecord& nameless = game().pets[4];
    // This pet has an effect but no name, so it counts as an empty slot and must be passed over.
    nameless.status.effects[0] = 96;
    // Fixes the draw at 0, the value most likely to trigger an action, so that the chance of 0 is
    // shown never to succeed.
    next_random(0);
    field_apply_pending_region_effects();
    EXPECT_EQ(pet.stat_growth[0].accumulator, 15) << "15 + 3 stays 15";
    EXPECT_EQ(pet.stat_growth[1].accumulator, 0) << "1 - 4 gives 0";
    EXPECT_EQ(pet.stat_growth[0].rate, 6);
    // 5 + 1 - 2 = 4: the gain and the loss in one byte both apply.
    EXPECT_EQ(pet.total_growth[0].accumulator, 4);
    EXPECT_EQ(pet.companion_flags & 0xFF, 0x04);
    EXPECT_EQ(pet.weapon_id, 7);
    EXPECT_EQ(pet.armor_ids[0], 9);
    EXPECT_EQ(pet.status.flags.applied_effects, 0b101u);
    EXPECT_EQ(nameless.status.flags.applied_effects, 0u);

    // A second pass finds the bits set and changes nothing.
    PetRecord before = pet;
    field_apply_pending_region_effects();
    EXPECT_EQ(std::memcmp(&before, &pet, sizeof pet), 0);

    // A new pending code clears the flag.
    pet.status.effects[1] = 104;
    next_random(0);
    field_apply_pending_region_effects();
    EXPECT_EQ(pet.companion_flags & 0xFF, 0);
    EXPECT_EQ(pet.status.flags.applied_effects, 0b111u);
}

TEST_F(FieldMenuSlotsTest, WithoutTheEffectTableTheEffectsStayPending) {
    PetRecord& pet = game().pets[0] = pet_named("Moss", 1);
    pet.status.effects[0] = 96;
    pet.status.effects[1] = pet.status.effects[2] = 255;
    set_resources({});
    field_apply_pending_region_effects();
    // The bits stay clear, so the effect is still pending for a later call that finds the table.
    EXPECT_EQ(pet.status.flags.applied_effects, 0u);
}

}  // namespace
