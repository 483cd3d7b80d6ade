#pragma once
// Builds synthetic field scene files for the readers' tests, fuzzer seeds and benchmark: the
// header and sections, layout records, event-script sections and the resources of the records
// section (battles, shop lists, item templates).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace scene_fixture {

using Bytes = std::vector<std::uint8_t>;

Bytes le16(std::uint32_t value);
Bytes le32(std::uint32_t value);
/// The pieces one after another.
Bytes cat(std::initializer_list<Bytes> pieces);

/// A whole scene file: the ten offsets, then the sections in order, each padded to 4 bytes
/// except the last (a file may end unaligned).
struct SceneBuilder {
    std::array<Bytes, 10> sections;

    SceneBuilder& section(int index, Bytes bytes);
    Bytes build() const;
};

struct LayoutRecordSpec {
    std::uint32_t control = 0;
    std::uint16_t condition_variable = 0;
    std::uint8_t condition_minimum = 0;
    std::uint8_t condition_maximum = 0;
    std::uint32_t position = 0;
    std::uint16_t source = 0;
    std::uint16_t enabled_events = 0;
    std::array<std::uint16_t, 16> scripts = filled(0xFFFF);

    static std::array<std::uint16_t, 16> filled(std::uint16_t value);
};

/// A chest (kind 7, source 5, every event enabled) holding contents 0x42, id 3 facing the other
/// way, whose own script is directory slot `own_slot`.
LayoutRecordSpec chest_record(std::uint16_t own_slot);

/// Record count, then the 48-byte records.
Bytes layout_section(const std::vector<LayoutRecordSpec>& records);

/// A directory with one entry per script (entry j = start of script j), the scripts after it.
Bytes event_scripts_section(const std::vector<Bytes>& scripts);
/// A directory of the given relative offsets, then `code` right after it.
Bytes event_scripts_raw(const std::vector<std::uint16_t>& directory, const Bytes& code);
/// The 24 bytes every chest's own script begins with.
Bytes chest_prologue();

/// A records section: its directory, then each resource padded to 4 bytes.
Bytes records_section(const std::vector<Bytes>& resources);

struct MonsterSpec {
    std::string name;
    std::uint8_t id = 0;
    std::array<std::uint8_t, 16> drops{};  ///< handler, value for each of the 8 slots
    std::uint32_t actions = 0;
};
struct RewardSpec {
    std::uint32_t key = 0;
    std::string name;
};
/// A battle resource (kind 1): header, monster table and templates, then the rewards.
Bytes battle_resource(const std::vector<MonsterSpec>& monsters, const std::vector<RewardSpec>& rewards,
                      std::uint16_t marker = 0);
/// A shop-lists resource (kind 10) holding these lists of words.
Bytes shop_lists_resource(const std::vector<std::vector<std::uint32_t>>& lists);
/// An item-templates resource (kind 5) with `count` zeroed templates.
Bytes item_templates_resource(std::uint16_t count);
/// A resource of another kind with `size` bytes in all.
Bytes plain_resource(std::uint16_t kind, std::uint32_t size);

/// Whole scenes that touch every reader: chests, doors, artifacts, shops, every opcode family.
std::vector<Bytes> sample_scenes();

}  // namespace scene_fixture
