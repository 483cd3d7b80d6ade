// sov.scenes: scene files read into plain Lua tables, and the scene numbers of the disc.
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>

#include "cd/cd_mod_disc.h"
#include "data/data_meter.h"
#include "data/event_scripts.h"
#include "data/scene_facts.h"
#include "data/scene_file.h"
#include "mods/api/script_data.h"
#include "mods/api/script_data_lua.h"
#include "mods/mod_costs.h"
#include "mods/mod_scripts.h"
#include "mods/script_api.h"

namespace sov::mods {
namespace {

using namespace script_data;

struct LayoutField {
    const char* name;
    int offset;
};
// The names are the keys push_layout sets on each record. Added to a record's offset they give the
// place of the field: the position of a record at 2048 lies at 2056.
constexpr LayoutField k_layout_fields[] = {
    {"control", 0},   {"condition_variable", 4}, {"condition_minimum", 6}, {"condition_maximum", 7},
    {"position", 8},  {"source", 12},            {"enabled_events", 14},   {"scripts", 16},
};

// All that one decode call holds. The data is borrowed from the Lua string argument, while the
// scripts and facts hold the readers' arrays, which decode frees.
struct Scene {
    const std::uint8_t* data;
    std::size_t size;
    SovSceneHeader header;
    std::int32_t layout_count;
    SovEventScripts scripts;
    SovSceneFacts facts;
    // False leaves the size, sections, layout and scripts out of the Lua table.
    bool whole;
};

// Stores the values as a list from 1 in the table on top of the stack; a count of 0 gives an empty
// list, not nil.
void set_list(lua_State* state, const char* key, const std::uint32_t* values, std::uint32_t count) {
    lua_createtable(state, static_cast<int>(count), 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        lua_pushinteger(state, values[i]);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, key);
}

// `key` = the operand's value when known, `key_at` = its bytes, for an operand the code has.
void set_operand(lua_State* state, const char* key, const char* key_at, const SovEventOperand& operand) {
    if (!operand.name) return;
    // The value can be unknown while its place is known, so a door may have `spawn_at` without
    // `spawn`.
    if (operand.flags & SOV_OPERAND_VALUE) set_integer(state, key, operand.value);
    set_span(state, key_at, operand.offset, operand.size);
}

// Adds to the table on top of the stack. The low 16 bits are x and the next 11 are z, with the top
// five dropped: 0x01230045 gives x 69 and z 291.
void push_position(lua_State* state, std::uint32_t position) {
    set_integer(state, "x", position & 0xFFFF);
    set_integer(state, "z", (position >> 16) & 0x7FF);
}

// Leaves the list on the stack for push_scene to name, unlike the door, battle, shop and resource
// functions, which store theirs in the scene table themselves.
void push_chests(lua_State* state, const Scene& s) {
    const SovSceneFacts& f = s.facts;
    lua_createtable(state, static_cast<int>(f.chest_count), 0);
    for (std::uint32_t i = 0; i < f.chest_count; ++i) {
        const SovChest& c = f.chests[i];
        SovLayoutRecord record{};
        // The chest keeps only the number of its layout record, so the record is read again for
        // the position.
        sov_layout_record_read(s.data, &s.header, c.record, &record);
        lua_createtable(state, 0, 14);
        set_integer(state, "record", c.record);
        set_integer(state, "offset", c.record_offset);
        push_position(state, record.position);
        set_integer(state, "contents", c.contents);
        // The same number appears again under a key that tells its meaning; every reward code but
        // money, mixed and none included, files it under `item`.
        set_integer(state, c.reward == SOV_REWARD_MONEY ? "money" : "item", c.contents);
        set_span(state, "contents_at", c.contents_offset, 2);
        set_integer(state, "chest_id", c.chest_id);
        set_boolean(state, "alternate_facing", c.alternate_facing != 0);
        set_span(state, "setting_at", c.setting_offset, 2);
        set_string(state, "kind", c.kind == SOV_CHEST_QUEST ? "quest" : "loot");
        // Indexed by the reward code, so the order must follow the SOV_REWARD_ values; the check
        // below skips SOV_REWARD_NONE and codes past SOV_REWARD_MIXED.
        static const char* const k_rewards[] = {nullptr, "item", "money", "mixed"};
        if (c.reward != SOV_REWARD_NONE && c.reward <= SOV_REWARD_MIXED) set_string(state, "reward", k_rewards[c.reward]);
        // Givers are a slice of one list shared by all facts; the entries of doors and artifacts
        // are cut from it in the same way.
        set_list(state, "givers", f.list + c.first_giver, c.giver_count);
        lua_rawseti(state, -2, i + 1);
    }
}

void push_doors_and_artifacts(lua_State* state, const Scene& s) {
    const SovSceneFacts& f = s.facts;
    lua_createtable(state, static_cast<int>(f.door_count), 0);
    for (std::uint32_t i = 0; i < f.door_count; ++i) {
        const SovDoor& d = f.doors[i];
        lua_createtable(state, 0, 12);
        set_integer(state, "offset", d.offset);
        // The top bit marks a battle and the other 15 are the scene number: 0x8012 is scene 18
        // with `battle` true. The undivided value stays available as `scene_id`.
        if (d.scene_id.name && (d.scene_id.flags & SOV_OPERAND_VALUE)) {
            set_integer(state, "scene", d.scene_id.value & 0x7FFF);
            set_boolean(state, "battle", (d.scene_id.value & 0x8000) != 0);
        }
        set_operand(state, "scene_id", "scene_at", d.scene_id);
        set_operand(state, "spawn", "spawn_at", d.spawn_id);
        set_operand(state, "object", "object_at", d.object_id);
        set_operand(state, "audio", "audio_at", d.audio);
        set_list(state, "entries", f.list + d.first_entry, d.entry_count);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "doors");
    lua_createtable(state, static_cast<int>(f.artifact_count), 0);
    for (std::uint32_t i = 0; i < f.artifact_count; ++i) {
        const SovArtifact& a = f.artifacts[i];
        lua_createtable(state, 0, 4);
        set_integer(state, "offset", a.offset);
        set_operand(state, "land", "land_at", a.land);
        set_list(state, "entries", f.list + a.first_entry, a.entry_count);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "artifacts");
}

void set_ascii_name(lua_State* state, const std::uint8_t* bytes, std::uint32_t size) {
    // Must hold the longest name asked for and its end; the callers pass 20 and 21 bytes. Bytes
    // that don't make a name leave the key out.
    char name[32];
    if (sov_ascii_name(bytes, size, name)) set_string(state, "name", name);
}

// `rewards` is the stack index of the finished reward list, so that a drop can point at one of its
// tables.
void push_drop(lua_State* state, const Scene& s, const SovMonster& m, int slot, int rewards) {
    const SovMonsterDrop& drop = m.drops[slot];
    // Drops are pairs of a handler byte and a value byte from byte 64 of the monster. Slot 3 of a
    // monster at 1000 lies at 1070, with its value at 1071.
    const std::uint32_t offset = m.offset + 64 + 2 * static_cast<std::uint32_t>(slot);
    lua_createtable(state, 0, 7);
    set_integer(state, "slot", slot);
    set_integer(state, "offset", offset);
    set_integer(state, "handler", drop.handler);
    set_integer(state, "value", drop.value);
    set_string(state, "kind", sov_drop_handler_name(drop.handler));
    switch (drop.handler) {
    case 0:
        // Two counts share the byte: 0x35 means 3 experience pickups and 5 money pickups.
        set_integer(state, "experience_pickups", drop.value >> 4);
        set_integer(state, "money_pickups", drop.value & 15);
        break;
    case 1:
        set_integer(state, "half_restore_chance", drop.value);
        break;
    case 2:
        set_integer(state, "item", drop.value);
        set_span(state, "item_at", offset + 1, 1);
        break;
    case 3: {
        // The monster's id and the value together make the reward key: id 18 with value 3 gives
        // 291. The sum is made in 64 bits so that a large id can't overflow it.
        set_integer(state, "key", std::int64_t{m.id} * 16 + drop.value);
        ModScripts::of(state).charge(state, cost::times(s.facts.battle.reward_count, cost::k_scanned_element));
        const std::int32_t reward = sov_battle_reward_for(&s.facts.battle, &m, drop.value);
        // A negative answer means that no reward matches, and the drop then shows its key without
        // a `reward`.
        if (reward >= 0) {
            lua_rawgeti(state, rewards, reward + 1);  // the very table of sov.scenes' rewards
            lua_setfield(state, -2, "reward");
        }
        break;
    }
    default:
        break;
    }
}

// Rewards are built before monsters because the drops refer to their tables, so a mod sees one
// shared table and not two copies.
void push_battle(lua_State* state, const Scene& s) {
    const SovBattle& b = s.facts.battle;
    lua_createtable(state, static_cast<int>(b.reward_count), 0);
    // An absolute index, since the stack grows by a different amount at each place that uses it.
    const int rewards = lua_gettop(state);
    for (std::uint32_t i = 0; i < b.reward_count; ++i) {
        const SovBattleReward& r = b.rewards[i];
        lua_createtable(state, 0, 6);
        set_integer(state, "index", i);
        set_integer(state, "offset", r.offset);
        set_integer(state, "key", r.key);
        set_span(state, "key_at", r.offset, 4);
        // A reward is a 4-byte key followed by a 64-byte item, whose first 20 bytes are tried as
        // the name. Widening the offset keeps the sum from wrapping.
        set_span(state, "item_at", std::uint64_t{r.offset} + 4, 64);
        set_ascii_name(state, s.data + r.offset + 4, 20);
        lua_rawseti(state, -2, i + 1);
    }
    lua_createtable(state, static_cast<int>(b.monster_count), 0);
    for (std::uint32_t i = 0; i < b.monster_count; ++i) {
        const SovMonster& m = b.monsters[i];
        lua_createtable(state, 0, 7);
        set_integer(state, "index", i);
        set_integer(state, "offset", m.offset);
        set_integer(state, "size", m.size);
        set_integer(state, "id", m.id);
        set_ascii_name(state, s.data + m.offset, 21);
        set_span(state, "name_at", m.offset, 21);
        lua_createtable(state, SOV_MONSTER_DROP_COUNT, 0);
        for (int slot = 0; slot < SOV_MONSTER_DROP_COUNT; ++slot) {
            push_drop(state, s, m, slot, rewards);
            lua_rawseti(state, -2, slot + 1);
        }
        lua_setfield(state, -2, "drops");
        lua_rawseti(state, -2, i + 1);
    }
    // Below the reward list lies the scene table: when push_scene calls, the scene is at 2, the
    // rewards at 3 and the monsters at 4. Storing the monsters first leaves the rewards on top for
    // the next line.
    lua_setfield(state, rewards - 1, "monsters");
    lua_setfield(state, -2, "rewards");
}

void push_shops(lua_State* state, const Scene& s) {
    const SovSceneFacts& f = s.facts;
    const SovShopLists& shops = f.shops;
    lua_createtable(state, static_cast<int>(shops.list_count), 0);
    for (std::uint32_t l = 0; l < shops.list_count; ++l) {
        const SovShopList& list = shops.lists[l];
        lua_createtable(state, 0, 5);
        set_integer(state, "index", l);
        set_integer(state, "offset", list.offset);
        set_integer(state, "count", list.count);
        lua_createtable(state, static_cast<int>(list.count), 0);
        for (std::uint32_t e = 0; e < list.count; ++e) {
            // The entries of all lists lie in one array, and each list knows its first one and its
            // count.
            const SovShopEntry& entry = shops.entries[list.first_entry + e];
            // The word packs the item in bits 0-7, the generated flag in bit 8 and the price above
            // them: 0xC905 is item 5, generated, at a price of 100.
            const std::uint32_t item = entry.word & 0xFF;
            const bool generated = (entry.word >> 8) & 1;
            lua_createtable(state, 0, 9);
            set_integer(state, "index", e);
            set_integer(state, "offset", entry.offset);
            set_integer(state, "size", 4);
            set_integer(state, "word", entry.word);
            set_integer(state, "item", item);
            set_boolean(state, "generated", generated);
            set_integer(state, "price", entry.word >> 9);
            set_span(state, "item_at", entry.offset, 1);
            // For a generated entry the item number picks a template, and a number past the last
            // template gets no `template_at`. Templates are 64 bytes each after a 4-byte start, so
            // number 5 begins 324 bytes into the table.
            if (generated && item < f.item_template_count) {
                set_span(state, "template_at", std::uint64_t{f.item_templates_offset} + 4 + 64 * item, 64);
            }
            lua_rawseti(state, -2, e + 1);
        }
        lua_setfield(state, -2, "items");
        // Every list goes through all openers again, so the scan is paid for once per list and
        // before it runs.
        ModScripts::of(state).charge(state, cost::times(f.shop_opener_count, cost::k_scanned_element));
        lua_newtable(state);
        int opened = 0;
        for (std::uint32_t o = 0; o < f.shop_opener_count; ++o) {
            const SovShopOpener& opener = f.shop_openers[o];
            // The openers aren't grouped by list; counting only the matches keeps `opened_by` free
            // of gaps.
            if (opener.list != l) continue;
            lua_createtable(state, 0, 4);
            set_integer(state, "offset", opener.offset);
            set_integer(state, "opcode", opener.opcode);
            set_operand(state, "price_scale", "price_scale_at", opener.price_scale);
            lua_rawseti(state, -2, ++opened);
        }
        lua_setfield(state, -2, "opened_by");
        lua_rawseti(state, -2, l + 1);
    }
    lua_setfield(state, -2, "shops");
}

void push_resources(lua_State* state, const Scene& s) {
    const SovSceneResources& r = s.facts.resources;
    lua_createtable(state, static_cast<int>(r.resource_count), 0);
    for (std::uint32_t i = 0; i < r.resource_count; ++i) {
        const SovSceneResource& resource = r.resources[i];
        lua_createtable(state, 0, 5);
        set_integer(state, "offset", resource.offset);
        set_integer(state, "size", resource.size);
        // An empty resource has no `id`, but its kind is still named.
        if (resource.id != SOV_RESOURCE_EMPTY) set_integer(state, "id", resource.id);
        set_string(state, "kind", sov_resource_kind_name(resource.id));
        ModScripts::of(state).charge(state, cost::times(r.slot_count, cost::k_scanned_element));
        lua_newtable(state);
        int slots = 0;
        for (std::uint32_t slot = 0; slot < r.slot_count; ++slot) {
            // Several slots can name the same resource, so each one is compared. The slot numbers
            // stored are counted from 0, their places in the Lua list from 1.
            if (r.slots[slot].resource != i) continue;
            lua_pushinteger(state, slot);
            lua_rawseti(state, -2, ++slots);
        }
        lua_setfield(state, -2, "slots");
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "resources");
}

void push_layout(lua_State* state, const Scene& s) {
    lua_createtable(state, s.layout_count, 0);
    for (std::int32_t i = 0; i < s.layout_count; ++i) {
        SovLayoutRecord r{};
        sov_layout_record_read(s.data, &s.header, static_cast<std::uint32_t>(i), &r);
        lua_createtable(state, 0, 14);
        set_integer(state, "index", i);
        set_integer(state, "offset", r.offset);
        set_integer(state, "control", r.control);
        // Bits 4-7 of the control value: 0x35 is kind 3.
        set_integer(state, "kind", (r.control >> 4) & 15);
        set_integer(state, "condition_variable", r.condition_variable);
        set_integer(state, "condition_minimum", r.condition_minimum);
        set_integer(state, "condition_maximum", r.condition_maximum);
        set_integer(state, "position", r.position);
        // Adds x and z beside the packed `position`, which keeps the bits that these two leave
        // out.
        push_position(state, r.position);
        set_integer(state, "source", r.source);
        set_integer(state, "enabled_events", r.enabled_events);
        lua_createtable(state, SOV_LAYOUT_SCRIPT_COUNT, 0);
        for (int e = 0; e < SOV_LAYOUT_SCRIPT_COUNT; ++e) {
            lua_pushinteger(state, r.scripts[e]);
            lua_rawseti(state, -2, e + 1);
        }
        lua_setfield(state, -2, "scripts");
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "layout");
}

// Fills the table on top of the stack, because a switch case mixes these fields with its own while
// a plain successor has nothing else.
void push_successor_fields(lua_State* state, const SovEventSuccessor& s) {
    set_string(state, "kind", sov_successor_kind_name(s.kind));
    if (s.has_target) {
        set_integer(state, "target", s.target);
        set_boolean(state, "resolved", s.resolved != 0);
    }
    // A return has a `condition` only when it depends on another kind of branch; a plain return
    // would merely repeat its own kind.
    if (s.kind == SOV_SUCCESSOR_RETURN && s.condition != SOV_SUCCESSOR_RETURN) {
        set_string(state, "condition", sov_successor_kind_name(s.condition));
    }
    if (s.kind == SOV_SUCCESSOR_INDEXED_JUMP) set_integer(state, "table_offset", s.table_offset);
}

void push_instruction(lua_State* state, const SovEventScripts& sc, const SovEventInstruction& in) {
    lua_createtable(state, 0, 12);
    set_integer(state, "offset", in.offset);
    set_integer(state, "size", in.size);
    set_integer(state, "opcode", in.opcode);
    // Names that the decoder left null are omitted, so a mod must expect nil for these three.
    if (in.command) set_string(state, "command", in.command);
    if (in.subcommand) set_string(state, "subcommand", in.subcommand);
    if (in.calculation) set_string(state, "calculation", in.calculation);
    // The count doubles as the size in bytes, one for each descriptor.
    if (in.descriptor_count > 0) set_span(state, "descriptor", in.descriptor_offset, in.descriptor_count);
    lua_createtable(state, 0, static_cast<int>(in.operand_count));
    for (std::uint32_t o = 0; o < in.operand_count; ++o) {
        // Operands, cases and successors each lie in one array for the whole script, and an
        // instruction holds its first index and count in each.
        const SovEventOperand& op = sc.operands[in.first_operand + o];
        if (!op.name) continue;
        lua_createtable(state, 0, 8);
        set_string(state, "encoding", sov_operand_encoding_name(op.encoding));
        set_integer(state, "offset", op.offset);
        set_integer(state, "size", op.size);
        if (op.flags & SOV_OPERAND_VALUE) set_integer(state, "value", op.value);
        if (op.flags & SOV_OPERAND_REFERENCE) set_integer(state, "reference", op.reference);
        // These flags appear only when set, so an absent one reads as nil and not as false.
        if (op.flags & SOV_OPERAND_OWNER) set_boolean(state, "owner", true);
        if (op.flags & SOV_OPERAND_OWNER_WHEN_255) set_boolean(state, "owner_when_255", true);
        if (op.flags & SOV_OPERAND_KEEP_TOP_BIT) set_boolean(state, "keep_top_bit", true);
        // Operands are keyed by name, so their order in the code shows only in their offsets.
        lua_setfield(state, -2, op.name);
    }
    lua_setfield(state, -2, "operands");
    // Unlike `successors`, which is there even when empty, `cases` is missing from an instruction
    // without any.
    if (in.case_count > 0) {
        lua_createtable(state, static_cast<int>(in.case_count), 0);
        for (std::uint32_t c = 0; c < in.case_count; ++c) {
            const SovEventCase& k = sc.cases[in.first_case + c];
            lua_createtable(state, 0, 8);
            push_successor_fields(state, k.successor);
            set_integer(state, "offset", k.offset);
            set_integer(state, "key", k.key);
            set_integer(state, "delta", k.delta);
            set_boolean(state, "default", k.is_default != 0);
            lua_rawseti(state, -2, c + 1);
        }
        lua_setfield(state, -2, "cases");
    }
    lua_createtable(state, static_cast<int>(in.successor_count), 0);
    for (std::uint32_t i = 0; i < in.successor_count; ++i) {
        lua_createtable(state, 0, 4);
        push_successor_fields(state, sc.successors[in.first_successor + i]);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "successors");
}

void push_scripts(lua_State* state, const SovEventScripts& sc) {
    lua_createtable(state, 0, 8);
    set_integer(state, "offset", sc.offset);
    set_integer(state, "size", sc.size);
    set_integer(state, "directory_size", sc.directory_size);
    lua_createtable(state, static_cast<int>(sc.entry_count), 0);
    // Follows the order of the SOV_ENTRY_ values; a kind above the last of them is shown as
    // `not_code`.
    static const char* const k_entry_kinds[] = {"code", "empty", "not_code"};
    for (std::uint32_t i = 0; i < sc.entry_count; ++i) {
        const SovEventEntry& e = sc.entries[i];
        lua_createtable(state, 0, 5);
        set_integer(state, "index", e.index);
        set_integer(state, "relative_offset", e.relative_offset);
        set_string(state, "kind", k_entry_kinds[e.kind <= SOV_ENTRY_NOT_CODE ? e.kind : 2]);
        // Only code entries lead anywhere, so the others have neither `target` nor `resolved`.
        if (e.kind == SOV_ENTRY_CODE) {
            set_integer(state, "target", e.target);
            set_boolean(state, "resolved", e.resolved != 0);
        }
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "entries");
    lua_createtable(state, static_cast<int>(sc.instruction_count), 0);
    for (std::uint32_t i = 0; i < sc.instruction_count; ++i) {
        push_instruction(state, sc, sc.instructions[i]);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "instructions");
    lua_createtable(state, static_cast<int>(sc.diagnostic_count), 0);
    for (std::uint32_t i = 0; i < sc.diagnostic_count; ++i) {
        const SovEventDiagnostic& d = sc.diagnostics[i];
        lua_createtable(state, 0, 4);
        set_integer(state, "offset", d.offset);
        set_string(state, "reason", d.reason);
        // -1 marks a diagnostic without an opcode or an instruction, and the key is then left out.
        if (d.opcode != -1) set_integer(state, "opcode", d.opcode);
        if (d.instruction_offset != -1) set_integer(state, "instruction_offset", d.instruction_offset);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "diagnostics");
    lua_createtable(state, static_cast<int>(sc.undecoded_count), 0);
    for (std::uint32_t i = 0; i < sc.undecoded_count; ++i) {
        push_span(state, sc.undecoded[i].offset, sc.undecoded[i].size);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "undecoded");
    lua_createtable(state, static_cast<int>(sc.variable_count), 0);
    for (std::uint32_t i = 0; i < sc.variable_count; ++i) {
        lua_pushinteger(state, sc.variables[i]);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "variables");
    lua_setfield(state, -2, "scripts");
}

// Runs under decode's lua_pcall: a spent budget or a failed allocation in any of the functions
// below ends here, and decode can still free the readers' arrays. Its one argument is a pointer to
// the Scene on decode's own stack.
int push_scene(lua_State* state) {
    const Scene& s = *static_cast<const Scene*>(lua_touserdata(state, 1));
    lua_createtable(state, 0, 12);
    push_chests(state, s);
    lua_setfield(state, -2, "chests");
    push_doors_and_artifacts(state, s);
    push_battle(state, s);
    push_shops(state, s);
    push_resources(state, s);
    if (s.whole) {
        set_integer(state, "size", static_cast<lua_Integer>(s.size));
        lua_createtable(state, 0, SOV_SCENE_SECTION_COUNT);
        for (int i = 0; i < SOV_SCENE_SECTION_COUNT; ++i) {
            const SovSceneSection& section = s.header.sections[i];
            // The end is exclusive, so the difference is the size.
            set_span(state, sov_scene_section_name(i), section.start, section.end - section.start);
        }
        lua_setfield(state, -2, "sections");
        push_layout(state, s);
        push_scripts(state, s.scripts);
    }
    return 1;
}

// The readers' work and native memory, paid for from the calling mod's budget and memory while they
// run; they stop when either is spent, and the mod's error is raised once they have freed theirs.
struct ReadMeter {
    lua_State* state;
    ModScripts* scripts;
    // The sum of the grants so far, which decode gives back in one piece after freeing the arrays.
    std::size_t reserved;
    bool collected;
    // Tells decode that memory stopped the reader, so that it raises a memory error instead of
    // returning the reader's message.
    bool refused;
};

bool pay_reading(void* context, int kind, std::uint64_t count) {
    // Indexed by the kind of work, so the costs must stay in the order of the data meter's kinds.
    static constexpr std::int64_t k_costs[SOV_DATA_WORK_KINDS] = {
        cost::k_decoded_instruction, cost::k_walked_instruction, cost::k_scanned_element, cost::k_cleared_byte};
    // Answers false instead of raising, because the reader that asks still holds native memory.
    return static_cast<ReadMeter*>(context)->scripts->pay(cost::times(count, k_costs[kind]));
}

// As Lua does before it refuses memory, one whole collection makes what garbage holds free first.
bool hold_memory(void* context, std::uint64_t bytes) {
    auto* meter = static_cast<ReadMeter*>(context);
    // A request above the whole limit is refused at once, since no collection could make room for
    // it.
    bool held = bytes <= ModScripts::k_memory_limit && meter->scripts->reserve(bytes);
    if (!held && bytes <= ModScripts::k_memory_limit && !meter->collected) {
        meter->collected = true;
        // Lua counts in units of 1024 bytes, so 3000 stands for 3072000. The collection is paid
        // for by the size of the heap before it runs.
        const std::int64_t heap = cost::times(std::size_t(lua_gc(meter->state, LUA_GCCOUNT)) * 1024, cost::k_collected_byte);
        // Leaves `refused` unset, so that decode reports the spent budget and not a lack of
        // memory.
        if (!meter->scripts->pay(heap)) return false;
        lua_gc(meter->state, LUA_GCCOLLECT);
        held = meter->scripts->reserve(bytes);
    }
    if (!held) {
        meter->refused = true;
        return false;
    }
    meter->reserved += bytes;
    return true;
}

// Each step needs the results of those before it, so the first error skips the rest. `stage` is
// set ahead of every step and names the one that failed.
const char* read_scene(Scene& s, const char** stage) {
    *stage = "its header";
    const char* error = sov_scene_header_read(s.data, s.size, &s.header);
    if (!error) {
        *stage = "its layout";
        error = sov_layout_count(s.data, &s.header, &s.layout_count);
    }
    if (!error) {
        *stage = "its event scripts";
        error = sov_event_scripts_read(s.data, &s.header, &s.scripts);
    }
    if (!error) {
        *stage = "its facts";
        error = sov_scene_facts_read(s.data, &s.header, &s.scripts, &s.facts);
    }
    return error;
}

// Reads a scene in four phases: metered reading, building the table in a protected call, freeing,
// and only then reporting. Nothing between the first grant of memory and the release may raise.
int decode(lua_State* state, bool whole) {
    // Zeroed so that the two free calls below can run even when the reader stopped before filling
    // the scripts or facts.
    Scene s{};
    // The string stays at stack index 1 for the whole call, which keeps the data pointer valid. A
    // wrong argument raises here, before anything is held.
    s.data = reinterpret_cast<const std::uint8_t*>(luaL_checklstring(state, 1, &s.size));
    ModScripts& self = ModScripts::of(state);
    self.charge(state, cost::times(s.size, cost::k_read_byte));
    s.whole = whole;
    ReadMeter meter{state, &self, 0, false, false};
    const SovDataMeter data_meter{&meter, pay_reading, hold_memory};
    // Returns the meter in use before, which is put back after reading. Leaving this one set would
    // keep a pointer to a local of a finished call.
    const SovDataMeter* outer = sov_data_meter_use(&data_meter);
    const char* stage = nullptr;
    const char* error = read_scene(s, &stage);
    sov_data_meter_use(outer);
    int status = LUA_OK;
    if (!error) {
        // The table is built while the readers' arrays still count against the memory.
        lua_pushcfunction(state, push_scene);
        lua_pushlightuserdata(state, &s);
        status = lua_pcall(state, 1, 1, 0);
    }
    sov_event_scripts_free(&s.scripts);
    sov_scene_facts_free(&s.facts);
    self.release(meter.reserved);
    // A refusal by the meter also reaches `error` as a reader's failure, so memory and budget are
    // checked before it; otherwise a mod would be told that its scene data is bad.
    if (meter.refused) raise_memory_error(state);
    if (self.budget_spent()) ModScripts::raise_budget(state);
    if (status == LUA_ERRMEM) raise_memory_error(state);
    // Any other error from push_scene goes on unchanged, with its value still on top of the stack.
    if (status != LUA_OK) return lua_error(state);
    if (error) {
        char message[128];
        // The result reads like `its layout: ` and the reader's message, cut to fit the buffer.
        // fail copies it into a Lua string, so the local array may go.
        std::snprintf(message, sizeof message, "%s: %s", stage, error);
        return fail(state, message);
    }
    return 1;
}

int scenes_read(lua_State* state) { return decode(state, true); }
// Reads and pays for the same stages as a full read; only the Lua table is smaller.
int scenes_facts(lua_State* state) { return decode(state, false); }

int scenes_path(lua_State* state) {
    const lua_Integer scene = luaL_checkinteger(state, 1);
    // The range is checked before narrowing, as 4294967296 could otherwise turn into scene 0.
    // Numbers out of range and scenes without a path both give nil.
    const char* path = scene >= 0 && scene <= std::numeric_limits<std::int32_t>::max()
                           ? sov_native_mod_disc_scene_path(static_cast<int>(scene))
                           : nullptr;
    if (path) {
        lua_pushstring(state, path);
    } else {
        lua_pushnil(state);
    }
    return 1;
}

// The reverse of scenes_path, ignoring case. It tries the numbers from 0 and stops at the first
// without a path, so it relies on their having no gaps.
int scenes_number(lua_State* state) {
    const char* wanted = luaL_checkstring(state, 1);
    for (int scene = 0;; ++scene) {
        const char* path = sov_native_mod_disc_scene_path(scene);
        if (!path) break;
        if (strcasecmp(path, wanted) == 0) {
            lua_pushinteger(state, scene);
            return 1;
        }
    }
    lua_pushnil(state);
    return 1;
}

int scenes_paths(lua_State* state) {
    lua_newtable(state);
    for (int scene = 0;; ++scene) {
        const char* path = sov_native_mod_disc_scene_path(scene);
        if (!path) break;
        lua_pushstring(state, path);
        // Lua lists start at 1, so scene 0 is at index 1 and a scene's number is its index less
        // one.
        lua_rawseti(state, -2, scene + 1);
    }
    return 1;
}

}  // namespace

void push_scenes_api(lua_State* state) {
    luaL_checkversion(state);
    const luaL_Reg functions[] = {{"read", scenes_read},     {"facts", scenes_facts}, {"path", scenes_path},
                                  {"number", scenes_number}, {"paths", scenes_paths}, {nullptr, nullptr}};
    lua_createtable(state, 0, static_cast<int>(std::size(functions)));
    for (const luaL_Reg* entry = functions; entry->name; ++entry) {
        // The game number is passed as 0 because none of these functions reads it.
        push_function(state, entry->func, 0);
        lua_setfield(state, -2, entry->name);
    }
    int count = 0;
    while (sov_native_mod_disc_scene_path(count)) ++count;
    // Counted once while the table is built, by the same walk to the first missing path that
    // `paths` and `number` make on every call.
    set_integer(state, "count", count);
    lua_createtable(state, 0, static_cast<int>(std::size(k_layout_fields)));
    for (const LayoutField& field : k_layout_fields) set_integer(state, field.name, field.offset);
    lua_setfield(state, -2, "layout_fields");
}

// Written out by hand, so a function or field added to push_scenes_api has to be added here as
// well.
std::vector<std::string> scenes_api_surface() {
    return {"sov.scenes.read",  "sov.scenes.facts", "sov.scenes.path",         "sov.scenes.number",
            "sov.scenes.paths", "sov.scenes.count", "sov.scenes.layout_fields"};
}

}  // namespace sov::mods
