/*
 * Builds scene files in memory for the tests and benchmarks, from single little-endian numbers up
 * to whole scenes. The section and resource functions each return a byte vector with its own
 * directory or count in front, and SceneBuilder joins the sections behind a header of offsets.
 * Offsets count from the start of the piece that holds them, so a finished piece can be placed
 * anywhere without patching. Sizes and indexes are the caller's responsibility: values too big for
 * their field are cut to its low bits.
 */
#include "data/scene_builder.h"

#include <algorithm>

namespace scene_fixture {

// Keeps the low 16 bits only: 0x18003 is written as 03 80.
Bytes le16(std::uint32_t value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8)};
}

Bytes le32(std::uint32_t value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
}

Bytes cat(std::initializer_list<Bytes> pieces) {
    Bytes out;
    for (const Bytes& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

namespace {

void pad4(Bytes* bytes) {
    while (bytes->size() % 4 != 0) bytes->push_back(0);
}

// Overwrites bytes in place and grows the vector, zero-filled, when the value runs past its end.
// It never shrinks it.
void put(Bytes* bytes, std::size_t at, const Bytes& value) {
    if (bytes->size() < at + value.size()) bytes->resize(at + value.size());
    std::copy(value.begin(), value.end(), bytes->begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

// Replaces what the section held before and returns the builder for chaining. The index isn't
// range-checked.
SceneBuilder& SceneBuilder::section(int index, Bytes bytes) {
    sections[static_cast<std::size_t>(index)] = std::move(bytes);
    return *this;
}

// The offsets start at 40 because the header is ten 4-byte offsets; another number of sections
// needs another constant. Padding after each section but the last keeps the offsets multiples of
// 4: a 5-byte section 0 puts section 1 at 48. An empty section gets the same offset as the one
// after it, and the file ends at the last section's exact size.
Bytes SceneBuilder::build() const {
    Bytes body;
    Bytes header;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Bytes offset = le32(static_cast<std::uint32_t>(40 + body.size()));
        header.insert(header.end(), offset.begin(), offset.end());
        body.insert(body.end(), sections[i].begin(), sections[i].end());
        if (i + 1 < sections.size()) pad4(&body);
    }
    return cat({header, body});
}

std::array<std::uint16_t, 16> LayoutRecordSpec::filled(std::uint16_t value) {
    std::array<std::uint16_t, 16> scripts;
    scripts.fill(value);
    return scripts;
}

LayoutRecordSpec chest_record(std::uint16_t own_slot) {
    LayoutRecordSpec record;
    record.control = 0x70;
    record.source = 5;
    record.enabled_events = 0xFFFF;
    record.scripts[4] = 0x0042;
    record.scripts[5] = 0x8003;
    // Slot 1 becomes 0x8001. Script entries not set here keep the defaults of LayoutRecordSpec.
    record.scripts[15] = static_cast<std::uint16_t>(0x8000 | own_slot);
    return record;
}

// A u32 count, then 48 bytes for each record: 16 of fields and sixteen u16 scripts. With no
// records just the zero count remains.
Bytes layout_section(const std::vector<LayoutRecordSpec>& records) {
    Bytes out = le32(static_cast<std::uint32_t>(records.size()));
    for (const LayoutRecordSpec& r : records) {
        Bytes record = cat({le32(r.control), le16(r.condition_variable), {r.condition_minimum, r.condition_maximum},
                            le32(r.position), le16(r.source), le16(r.enabled_events)});
        for (std::uint16_t script : r.scripts) record = cat({record, le16(script)});
        out = cat({out, record});
    }
    return out;
}

// Computes each script's offset from the section's start, so the first one equals the directory's
// size: scripts of 128 and 30 bytes after a three-entry directory start at 6 and 134, and a third
// at 164. Offsets are u16, so scripts have to start below 64 KiB.
Bytes event_scripts_section(const std::vector<Bytes>& scripts) {
    std::vector<std::uint16_t> directory;
    std::size_t at = 2 * std::max<std::size_t>(scripts.size(), 1);
    Bytes code;
    for (const Bytes& script : scripts) {
        directory.push_back(static_cast<std::uint16_t>(at));
        code.insert(code.end(), script.begin(), script.end());
        at += script.size();
    }
    // An empty list still gets one entry, 2, which points at the section's end.
    if (directory.empty()) directory.push_back(2);
    return event_scripts_raw(directory, code);
}

// Writes the directory unchecked, so a test can repeat entries or point them anywhere. The offsets
// have to include the directory's own 2 bytes per entry.
Bytes event_scripts_raw(const std::vector<std::uint16_t>& directory, const Bytes& code) {
    Bytes out;
    for (std::uint16_t entry : directory) out = cat({out, le16(entry)});
    return cat({out, code});
}

// Has no end instruction, so the caller appends the rest of the script.
Bytes chest_prologue() {
    return {0x40, 0x84, 0x20, 0xC0, 0x0C, 0x01, 0x02, 0xFF, 0x10, 0x00, 0x08, 0x40,
            0x40, 0xE0, 0x0C, 0x01, 0x02, 0xFF, 0x10, 0x00, 0x09, 0x40, 0x50, 0xE0};
}

// Like the script directory, but with u32 offsets and each resource padded to 4 bytes. Without
// resources, the single entry 4 points at the end.
Bytes records_section(const std::vector<Bytes>& resources) {
    const auto directory = static_cast<std::uint32_t>(4 * std::max<std::size_t>(resources.size(), 1));
    Bytes head;
    Bytes body;
    for (const Bytes& resource : resources) {
        head = cat({head, le32(directory + static_cast<std::uint32_t>(body.size()))});
        body.insert(body.end(), resource.begin(), resource.end());
        pad4(&body);
    }
    if (resources.empty()) head = le32(directory);
    return cat({head, body});
}

// Two kinds of offset meet here. Those in the header count from the resource's start, those in the
// monster table from the table's start. Two monsters with one action each take 92 bytes apiece:
// the table holds 12 and 104, the monster part is 196 bytes and the rewards begin at 12 + 196 =
// 208.
Bytes battle_resource(const std::vector<MonsterSpec>& monsters, const std::vector<RewardSpec>& rewards,
                      std::uint16_t marker) {
    const auto count = static_cast<std::uint32_t>(monsters.size());
    Bytes table = le32(count);
    Bytes templates;
    const std::uint32_t first = 4 + 4 * count;
    for (const MonsterSpec& monster : monsters) {
        table = cat({table, le32(first + static_cast<std::uint32_t>(templates.size()))});
        // 84 fixed bytes, the last four being the action count, then 8 zero bytes per action. The
        // name has the 24 bytes before the id.
        Bytes one(84 + 8 * monster.actions, 0);
        put(&one, 0, Bytes(monster.name.begin(), monster.name.end()));
        one[24] = monster.id;
        put(&one, 64, Bytes(monster.drops.begin(), monster.drops.end()));
        put(&one, 80, le32(monster.actions));
        templates = cat({templates, one});
    }
    const Bytes monster_part = cat({table, templates});
    const auto templates_at = std::uint32_t(12);
    const auto rewards_at = templates_at + static_cast<std::uint32_t>(monster_part.size());
    Bytes reward_part = cat({le16(marker), le16(static_cast<std::uint32_t>(rewards.size()))});
    for (const RewardSpec& reward : rewards) {
        Bytes item(64, 0);
        put(&item, 0, Bytes(reward.name.begin(), reward.name.end()));
        reward_part = cat({reward_part, le32(reward.key), item});
    }
    return cat({le16(1), le16(0), le32(templates_at), le32(rewards_at), monster_part, reward_part});
}

// Each list is a u32 count and its words, so an empty list still takes 4 bytes. Two lists make the
// directory end at 12, where the first list starts.
Bytes shop_lists_resource(const std::vector<std::vector<std::uint32_t>>& lists) {
    const auto directory = static_cast<std::uint32_t>(4 + 4 * std::max<std::size_t>(lists.size(), 1));
    Bytes head = cat({le16(10), le16(0)});
    Bytes body;
    for (const auto& list : lists) {
        head = cat({head, le32(directory + static_cast<std::uint32_t>(body.size()))});
        body = cat({body, le32(static_cast<std::uint32_t>(list.size()))});
        for (std::uint32_t word : list) body = cat({body, le32(word)});
    }
    if (lists.empty()) head = cat({head, le32(directory)});
    return cat({head, body});
}

Bytes item_templates_resource(std::uint16_t count) {
    Bytes out = cat({le16(5), le16(count)});
    out.resize(4 + 64 * std::size_t(count), 0);
    return out;
}

Bytes plain_resource(std::uint16_t kind, std::uint32_t size) {
    Bytes out = le16(kind);
    // The size includes the kind, and the minimum of 2 keeps a smaller size from cutting it off.
    out.resize(std::max<std::uint32_t>(size, 2), 0);
    return out;
}

// Jumps in the tour depend on byte positions, so inserting or removing an instruction can mean
// recomputing them. The call at byte 97 holds 9 and reaches the 0x2E at 106; the branch at 103
// holds 7 and reaches the switch at 110.
std::vector<Bytes> sample_scenes() {
    // Script 0: every instruction family and special decoder, ending in a switch.
    const Bytes tour = cat({
        {0x03, 0x08},                                    // field_command items
        {0x11, 0xFF, 0x05, 0x00, 0x01, 0x02, 0x03},      // talk, speaker is the owner
        {0x0A, 0x01, 0x1E},                              // wait_frames u8
        {0x2D, 0x40, 0xFF, 0x00, 0x10},                  // face_actor u8 owner, variable
        {0x40, 0x05, 0x34, 0x12, 0x07},                  // set_variable u16_high destination
        {0x52, 0x11, 0x01, 0x10, 0x02, 0x10},            // copy_variable numbers as variables
        {0x44, 0x30, 0x13, 0x40, 0xE0},                  // receive_item from the contents variable
        {0x44, 0x30, 0x39, 0x40, 0xE0},                  // receive_money from the contents variable
        {0x44, 0x00, 0x0F, 0x03},                        // make_land_available 3
        {0x84, 0xA0, 0x98, 0x01},                        // change_battle_entry, four operands
        {0x08, 0x09, 0x00, 0x20, 0x01, 0x02, 0x00},      // test_unsigned_range
        {0x0B, 0x05, 0xFF, 0x00, 0x30, 0x00, 0x00, 0x01, 0x00, 0x31},  // copy_owner_variable
        {0x0D, 0x05, 0x01, 0xFF, 0x10, 0x00, 0x08, 0x40, 0x07},        // write_record_bits
        {0x1B, 0x00, 0x32, 0x00, 0x33, 0x00},            // write_variable
        {0x1C, 0x15, 0x01, 0x02, 0x34, 0x00},            // calculate subtract
        {0x1D, 0x01, 0xFF, 0x35, 0x00},                  // read_actor_position
        {0x37, 0x50, 0x00, 0x64},                        // open_shop list 0
        {0x4F, 0x00, 0x01, 0x02},                        // open_shop list 1 (not there)
        {0x02, 0x09, 0x00},                              // call the stalled_nop
        {0x10, 0x36, 0x00},                              // call_event_variable
        {0x05, 0x07, 0x00},                              // branch_if_false to the switch
        {0x2E},                                          // stalled
        {0x0E, 0x37, 0x00},                              // indexed_jump
        {0x09, 0x01, 0x04, 0x01, 0x06, 0x00, 0xFF, 0x00, 0x00},  // switch
        {0x85, 0x01, 0x00, 0x01, 0x00, 0x02, 0x03, 0x04},        // change_scene
        {0x00},
    });
    const Bytes chest = cat({chest_prologue(), {0x44, 0x30, 0x13, 0x40, 0xE0, 0x00}});
    const Bytes broken = {0x40, 0xB0, 0x00, 0x17, 0x90, 0x01, 0x00, 0x00};

    LayoutRecordSpec box = chest_record(1);
    box.scripts[0] = 0x8000;
    LayoutRecordSpec person;
    person.control = 0x80000010;
    person.scripts[2] = 0;

    // The sixteen drop bytes exactly fill the space from byte 64 to the action count at 80.
    MonsterSpec slime{"SLIME", 2, {0, 0x21, 2, 9, 3, 3, 1, 50, 4, 0, 0, 0, 0, 0, 0, 0}, 1};
    const Bytes records = records_section({
        battle_resource({slime, slime}, {{35, "POTION"}, {36, "HERB"}}),
        shop_lists_resource({{0x0000C801, 0x00019102}, {}}),
        item_templates_resource(2),
        plain_resource(12, 6),
    });

    // Three shapes of scene: one with layout, scripts, records and a 3-byte last section, one with
    // just an empty layout, and one whose scripts have no records to refer to.
    std::vector<Bytes> scenes;
    SceneBuilder full;
    full.section(0, layout_section({box, person}))
        .section(1, event_scripts_section({tour, chest, broken}))
        .section(4, records)
        .section(9, {1, 2, 3});
    scenes.push_back(full.build());
    scenes.push_back(SceneBuilder{}.section(0, layout_section({})).build());
    SceneBuilder scripts_only;
    scripts_only.section(0, layout_section({})).section(1, event_scripts_section({tour}));
    scenes.push_back(scripts_only.build());
    return scenes;
}

}  // namespace scene_fixture
