/*
 * Gathers what a scene's layout records, event scripts and resources say about chests, doors,
 * artifacts and shops. sov_scene_facts_read runs the steps in order: the reaching lists need the
 * doors and artifacts found before them, and shop openers need the shop lists. Chest givers and
 * directory entries share facts->list, where each record keeps a first index and a count, since
 * growing may move the array. A step returns null or an error text, SOV_DATA_STOPPED when the work
 * meter refuses; what was built by then stays in facts for sov_scene_facts_free.
 */
#include "data/scene_facts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/data_grow.h"

// Finding what reaches what walks the scripts from every directory entry: work that grows with
// entries times instructions, each walk paid for to the meter before the next.
namespace {

constexpr const char* k_out_of_memory = "out of memory";

// Every chest's own script starts by clearing 0xC020 and reading two bit fields of its owner's
// record into 0xE040 (the contents) and 0xE050.
constexpr std::uint8_t k_chest_prologue[24] = {
    0x40, 0x84, 0x20, 0xC0, 0x0C, 0x01, 0x02, 0xFF, 0x10, 0x00, 0x08, 0x40,
    0x40, 0xE0, 0x0C, 0x01, 0x02, 0xFF, 0x10, 0x00, 0x09, 0x40, 0x50, 0xE0,
};

// Script entries 4 and 5 of a chest hold its contents and id, not scripts. These events run
// whether or not the entry's flag bit is set; the others (and event 0) only with it.
constexpr std::uint16_t k_events_without_flag = (1u << 2) | (1u << 3) | (1u << 8) | (1u << 13) | (1u << 14) | (1u << 15);

// The working state of one read. It owns reached and stack, which its destructor frees on every
// way out, and only borrows facts and scripts. The capacity of facts->list is kept here, so the
// list can't be grown once the builder is gone.
struct Builder {
    SovSceneFacts* facts;
    const SovEventScripts* scripts;
    std::uint32_t list_capacity = 0;
    // One flag per instruction, for the latest walk only: use them before calling reach again.
    std::uint8_t* reached = nullptr;
    std::uint32_t* stack = nullptr;

    ~Builder() {
        std::free(reached);
        std::free(stack);
    }

    /// The instructions reachable from `entry` marked in `reached`, or none when the meter stops
    /// the read: the walk is paid for once it is known.
    bool reach(std::uint32_t entry, std::uint32_t* count) {
        *count = sov_event_reach(scripts, entry, reached, stack);
        // The first charge covers the flags for all instructions, however short the walk was; the
        // second covers the instructions it reached.
        return sov_data_work(SOV_DATA_CLEARED, scripts->instruction_count) && sov_data_work(SOV_DATA_WALKED, *count);
    }

    bool append(std::uint32_t value) {
        // Adding one in 64 bits keeps a full 32-bit count from wrapping to zero.
        if (!sov_data_grow(reinterpret_cast<void**>(&facts->list), &list_capacity, std::uint64_t(facts->list_count) + 1,
                           sizeof(std::uint32_t), 64)) {
            return false;
        }
        facts->list[facts->list_count++] = value;
        return true;
    }
};

/// A copy of the instruction's operand called `name`; all zero when it has none.
SovEventOperand operand_named(const SovEventScripts* scripts, const SovEventInstruction& instruction, const char* name) {
    for (std::uint32_t i = 0; i < instruction.operand_count; ++i) {
        const SovEventOperand& operand = scripts->operands[instruction.first_operand + i];
        if (std::strcmp(operand.name, name) == 0) return operand;
    }
    // Zero flags mean neither a value nor a reference, so callers that test the flags treat a
    // missing operand as unknown.
    return SovEventOperand{};
}

// Accepts a null text, as an instruction may lack a command or subcommand name.
bool is(const char* text, const char* expected) {
    return text && std::strcmp(text, expected) == 0;
}

// Walks the chest's enabled event scripts and records the instructions that hand out its contents,
// then adds the chest itself. A chest without such instructions is still recorded, as a quest
// chest.
const char* read_chest(Builder* builder, const SovLayoutRecord& record, std::uint32_t index) {
    SovSceneFacts* facts = builder->facts;
    const SovEventScripts* scripts = builder->scripts;
    const std::uint32_t first = facts->list_count;
    bool gives_item = false;
    bool gives_money = false;
    for (int k = 0; k < SOV_LAYOUT_SCRIPT_COUNT; ++k) {
        if (k == 4 || k == 5) continue;
        const std::uint16_t entry = record.scripts[k];
        // 0xFFFF stands for no script. It also has the flag bit set, so without this test it would
        // be walked as entry 0x7FFF.
        if (entry == 0xFFFF) continue;
        const bool flagged = (entry & 0x8000) != 0;
        // Event 2 with entry 0x0005 passes, while event 1 needs 0x8005 to get its entry 5 walked.
        if ((k == 0 || !(k_events_without_flag & (1u << k))) && !flagged) continue;
        // Event 0 is on when either of the two lowest bits is set, the others only by their own
        // bit: a mask of 0x0002 enables events 0 and 1.
        const bool enabled = k == 0 ? (record.enabled_events & 3) != 0 : ((record.enabled_events >> k) & 1) != 0;
        if (!enabled) continue;
        std::uint32_t reached = 0;
        if (!builder->reach(entry & 0x7FFF, &reached)) return SOV_DATA_STOPPED;
        if (reached == 0) continue;
        if (!sov_data_work(SOV_DATA_SCANNED, scripts->instruction_count)) return SOV_DATA_STOPPED;
        for (std::uint32_t i = 0; i < scripts->instruction_count; ++i) {
            const SovEventInstruction& instruction = scripts->instructions[i];
            if (!builder->reached[i] || instruction.opcode != 0x44) continue;
            const bool item = is(instruction.subcommand, "receive_item");
            if (!item && !is(instruction.subcommand, "receive_money")) continue;
            const SovEventOperand argument = operand_named(scripts, instruction, "argument");
            // Only an argument taken from the contents variable counts. A script that gives a
            // fixed item says nothing about what this chest holds.
            if (!(argument.flags & SOV_OPERAND_REFERENCE) || argument.reference != SOV_CHEST_CONTENTS_VARIABLE) continue;
            // Several events can reach the same instruction, so duplicates are expected here and
            // dropped after the loop.
            if (!builder->append(instruction.offset)) return k_out_of_memory;
            (item ? gives_item : gives_money) = true;
        }
    }
    // Taken only now because append may have moved the list. Without givers the range is empty,
    // which the calls below accept.
    std::uint32_t* givers = facts->list + first;
    // unique drops only neighbouring duplicates, so the offsets must be sorted first: 0x120, 0x80,
    // 0x120 ends as 0x80, 0x120. Givers of earlier chests lie before first and aren't touched.
    std::sort(givers, givers + (facts->list_count - first));
    facts->list_count = static_cast<std::uint32_t>(std::unique(givers, givers + (facts->list_count - first)) - facts->list);

    // Needs no bounds check: the array has room for every layout record, and each adds at most one
    // chest.
    SovChest& chest = facts->chests[facts->chest_count++];
    chest = SovChest{};
    chest.record = index;
    chest.record_offset = record.offset;
    chest.contents = record.scripts[4];
    // The script entries start 16 bytes into the record at two bytes each, so a record at 0x200
    // has its contents at 0x218 and its setting at 0x21A.
    chest.contents_offset = record.offset + 16 + 2 * 4;
    // One word holds the id in its low 15 bits and the facing in the top bit: 0x8012 is id 0x12
    // with the alternate facing.
    chest.chest_id = record.scripts[5] & 0x7FFF;
    chest.alternate_facing = (record.scripts[5] >> 15) & 1;
    chest.setting_offset = record.offset + 16 + 2 * 5;
    chest.first_giver = first;
    chest.giver_count = facts->list_count - first;
    chest.kind = chest.giver_count > 0 ? SOV_CHEST_LOOT : SOV_CHEST_QUEST;
    chest.reward = static_cast<std::uint8_t>((gives_item ? SOV_REWARD_ITEM : 0) | (gives_money ? SOV_REWARD_MONEY : 0));
    return nullptr;
}

// Adds without bounds checks, since both arrays have a slot for every instruction and one
// instruction adds at most one element. Both lists come out in instruction order.
void find_doors_and_artifacts(SovSceneFacts* facts, const SovEventScripts* scripts) {
    for (std::uint32_t i = 0; i < scripts->instruction_count; ++i) {
        const SovEventInstruction& instruction = scripts->instructions[i];
        if (is(instruction.command, "change_scene")) {
            SovDoor& door = facts->doors[facts->door_count++];
            door = SovDoor{};
            door.instruction = i;
            door.offset = instruction.offset;
            door.scene_id = operand_named(scripts, instruction, "scene_id");
            door.object_id = operand_named(scripts, instruction, "object_id");
            door.audio = operand_named(scripts, instruction, "audio");
            door.spawn_id = operand_named(scripts, instruction, "spawn_id");
        } else if (is(instruction.subcommand, "make_land_available")) {
            SovArtifact& artifact = facts->artifacts[facts->artifact_count++];
            artifact = SovArtifact{};
            artifact.instruction = i;
            artifact.offset = instruction.offset;
            artifact.land = operand_named(scripts, instruction, "argument");
        }
    }
}

/// One directory entry's walk for list_reaching_entries: false when the meter stops the read.
bool walk_entry(Builder* builder, std::uint32_t entry, std::uint32_t targets, bool* reaches) {
    std::uint32_t reached = 0;
    if (!builder->reach(entry, &reached)) return false;
    *reaches = reached != 0;
    // An entry that reaches nothing costs no scan, because the callers skip it.
    return !*reaches || sov_data_work(SOV_DATA_SCANNED, targets);
}

/// Lists, for each door and then each artifact, the directory entries that reach it. Two passes
/// (count, then fill) keep every range contiguous without a table of entries by targets.
const char* list_reaching_entries(Builder* builder) {
    SovSceneFacts* facts = builder->facts;
    const SovEventScripts* scripts = builder->scripts;
    const std::uint32_t targets = facts->door_count + facts->artifact_count;
    if (targets == 0) return nullptr;
    // Targets are numbered doors first, then artifacts: with 3 doors, target 3 is artifact 0.
    auto instruction_of = [facts](std::uint32_t t) {
        return t < facts->door_count ? facts->doors[t].instruction : facts->artifacts[t - facts->door_count].instruction;
    };
    // The sums can grow to entries times targets, so they stay 64 bits wide until the list has
    // been grown to the total.
    std::uint64_t* counts = sov_data_array<std::uint64_t>(targets, true);
    if (!counts) return k_out_of_memory;
    for (std::uint32_t e = 0; e < scripts->entry_count; ++e) {
        bool reaches = false;
        if (!walk_entry(builder, e, targets, &reaches)) {
            std::free(counts);
            return SOV_DATA_STOPPED;
        }
        if (!reaches) continue;
        // Adds the flag itself, so reached must hold exactly 0 or 1; a larger value would reserve
        // more slots than the second pass fills.
        for (std::uint32_t t = 0; t < targets; ++t) counts[t] += builder->reached[instruction_of(t)];
    }
    // Starts behind the chest givers already in the list.
    std::uint64_t total = facts->list_count;
    for (std::uint32_t t = 0; t < targets; ++t) {
        const std::uint64_t first = total;
        // With 5 givers and counts of 2, 0 and 3, the targets start at 5, 7 and 7 and the total is
        // 10.
        total += counts[t];
        counts[t] = first;  // from here on: where the next entry of target t goes
    }
    if (!sov_data_grow(reinterpret_cast<void**>(&facts->list), &builder->list_capacity, total, sizeof(std::uint32_t), 64)) {
        std::free(counts);
        return k_out_of_memory;
    }
    // The ranges must be stored before the second pass, which moves the counts forward. A range
    // ends where the next one starts, so a target that no entry reaches gets a count of 0.
    for (std::uint32_t t = 0; t < targets; ++t) {
        const auto first = static_cast<std::uint32_t>(counts[t]);
        const auto end = static_cast<std::uint32_t>(t + 1 < targets ? counts[t + 1] : total);
        if (t < facts->door_count) {
            facts->doors[t].first_entry = first;
            facts->doors[t].entry_count = end - first;
        } else {
            facts->artifacts[t - facts->door_count].first_entry = first;
            facts->artifacts[t - facts->door_count].entry_count = end - first;
        }
    }
    // Walks every entry again, and pays for it again, because reached keeps one walk at a time.
    // The scripts haven't changed, so the marks match the first pass, and each range lists its
    // entries in ascending order.
    for (std::uint32_t e = 0; e < scripts->entry_count; ++e) {
        bool reaches = false;
        if (!walk_entry(builder, e, targets, &reaches)) {
            std::free(counts);
            return SOV_DATA_STOPPED;
        }
        if (!reaches) continue;
        for (std::uint32_t t = 0; t < targets; ++t) {
            if (builder->reached[instruction_of(t)]) facts->list[counts[t]++] = e;
        }
    }
    // Set only after every slot is filled; if the meter stops the second pass, list_count still
    // covers just the givers.
    facts->list_count = static_cast<std::uint32_t>(total);
    std::free(counts);
    return nullptr;
}

// Each resource is optional: one that isn't found leaves its part of facts zeroed and is no error.
const char* read_resources(const std::uint8_t* data, const SovSceneHeader* header, SovSceneFacts* facts) {
    if (const char* error = sov_scene_resources_read(data, header, &facts->resources)) return error;
    if (const SovSceneResource* battle = sov_scene_resource_find(&facts->resources, SOV_RESOURCE_BATTLE)) {
        if (const char* error = sov_battle_read(data, battle, &facts->battle)) return error;
    }
    if (const SovSceneResource* shops = sov_scene_resource_find(&facts->resources, SOV_RESOURCE_SHOP_LISTS)) {
        if (const char* error = sov_shop_lists_read(data, shops, &facts->shops)) return error;
    }
    if (const SovSceneResource* templates = sov_scene_resource_find(&facts->resources, SOV_RESOURCE_ITEM_TEMPLATES)) {
        facts->item_templates_offset = templates->offset;
        if (const char* error = sov_item_templates_count(data, templates, &facts->item_template_count)) return error;
    }
    return nullptr;
}

// Must run after read_resources, whose shop list count decides which list numbers are valid.
bool find_shop_openers(SovSceneFacts* facts, const SovEventScripts* scripts) {
    std::uint32_t capacity = 0;
    for (std::uint32_t i = 0; i < scripts->instruction_count; ++i) {
        const SovEventInstruction& instruction = scripts->instructions[i];
        if (!is(instruction.command, "open_shop")) continue;
        if (!sov_data_grow(reinterpret_cast<void**>(&facts->shop_openers), &capacity,
                           std::uint64_t(facts->shop_opener_count) + 1, sizeof(SovShopOpener), 16)) {
            return false;
        }
        SovShopOpener& opener = facts->shop_openers[facts->shop_opener_count++];
        opener = SovShopOpener{};
        opener.offset = instruction.offset;
        opener.opcode = instruction.opcode;
        opener.list_index = operand_named(scripts, instruction, "list_index");
        opener.price_scale = operand_named(scripts, instruction, "price_scale");
        // Only a fixed number within the shop lists is known: with 3 lists, 2 is kept and 3 is
        // not. A missing operand reads as value 0 but lacks the flag, so it isn't mistaken for
        // list 0. The test for negative values comes before the cast, which would make them huge.
        const bool known = (opener.list_index.flags & SOV_OPERAND_VALUE) && opener.list_index.value >= 0 &&
                           opener.list_index.value < facts->shops.list_count;
        opener.list = known ? static_cast<std::uint32_t>(opener.list_index.value) : SOV_SHOP_LIST_UNKNOWN;
    }
    return true;
}

}  // namespace

// Cheap tests on the record come first, then the bytes of its script 15 are compared with the
// chest prologue. It reads the section directly, without the decoded scripts.
int sov_layout_record_is_chest(const std::uint8_t* data, const SovSceneHeader* header, const SovLayoutRecord* record) {
    const std::uint32_t kind = (record->control >> 4) & 15;
    if (kind != 0 && kind != 7) return 0;
    if ((record->source & 7) != 5) return 0;
    const std::uint16_t entry = record->scripts[15];
    if (!(entry & 0x8000) || entry == 0xFFFF) return 0;
    const std::uint64_t slot = entry & 0x7FFF;
    const SovSceneSection& section = header->sections[SOV_SCENE_EVENT_SCRIPTS];
    const std::uint64_t length = section.end - section.start;
    // The directory word itself must lie inside the section before it is read.
    if (2 * slot + 2 > length) return 0;
    const std::uint64_t start = sov_data_u16(data + section.start + 2 * slot);
    // A script can't start before the end of its own directory word, so slot 3 needs at least 8.
    // The subtraction comes after the test against length, or it would wrap; in a section of 100
    // bytes the last start that fits the prologue is 76.
    if (start < 2 * slot + 2 || start > length || length - start < sizeof k_chest_prologue) return 0;
    return std::memcmp(data + section.start + start, k_chest_prologue, sizeof k_chest_prologue) == 0;
}

// Overwrites facts without freeing it, so an earlier result must be freed first. After an error,
// facts still owns what was allocated and needs sov_scene_facts_free.
const char* sov_scene_facts_read(const std::uint8_t* data, const SovSceneHeader* header,
                                 const SovEventScripts* scripts, SovSceneFacts* facts) {
    *facts = SovSceneFacts{};
    std::int32_t layout_count = 0;
    if (const char* error = sov_layout_count(data, header, &layout_count)) return error;

    Builder builder{facts, scripts};
    const std::uint32_t instructions = scripts->instruction_count;
    builder.reached = sov_data_array<std::uint8_t>(instructions);
    builder.stack = sov_data_array<std::uint32_t>(instructions);
    facts->chests = sov_data_array<SovChest>(std::uint64_t(layout_count));
    // One slot per instruction is the upper limit, which lets the later scan fill doors and
    // artifacts without growing them.
    facts->doors = sov_data_array<SovDoor>(instructions);
    facts->artifacts = sov_data_array<SovArtifact>(instructions);
    if (!builder.reached || !builder.stack || !facts->chests || !facts->doors || !facts->artifacts) {
        return k_out_of_memory;
    }

    if (!sov_data_work(SOV_DATA_SCANNED, std::uint64_t(layout_count))) return SOV_DATA_STOPPED;
    for (std::int32_t r = 0; r < layout_count; ++r) {
        SovLayoutRecord record;
        sov_layout_record_read(data, header, static_cast<std::uint32_t>(r), &record);
        if (!sov_layout_record_is_chest(data, header, &record)) continue;
        if (const char* error = read_chest(&builder, record, static_cast<std::uint32_t>(r))) return error;
    }
    // Pays at once for two scans of all instructions: the one for doors and artifacts and the one
    // for shop openers.
    if (!sov_data_work(SOV_DATA_SCANNED, 2 * std::uint64_t(instructions))) return SOV_DATA_STOPPED;
    find_doors_and_artifacts(facts, scripts);
    if (const char* error = list_reaching_entries(&builder)) return error;
    if (const char* error = read_resources(data, header, facts)) return error;
    if (!find_shop_openers(facts, scripts)) return k_out_of_memory;
    return nullptr;
}

// Also works on a partly filled result, since unused pointers are null. The reset at the end
// leaves no pointer behind, so a second call frees nothing twice.
void sov_scene_facts_free(SovSceneFacts* facts) {
    std::free(facts->chests);
    std::free(facts->doors);
    std::free(facts->artifacts);
    std::free(facts->list);
    std::free(facts->shop_openers);
    sov_scene_resources_free(&facts->resources);
    sov_battle_free(&facts->battle);
    sov_shop_lists_free(&facts->shops);
    *facts = SovSceneFacts{};
}
