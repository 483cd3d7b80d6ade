/*
 * Builds the demo disc's text tables and archives as bytes, and supplies the names that fill them.
 * Both builders reserve the offset area first, then append the data, taking the buffer's current
 * size as the next entry's offset. The name functions are fixed lookups that keep no state between
 * calls.
 */
#include "demodisc/demo_strings.h"

#include <map>

#include "demodisc/demo_bytes.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_town.h"

namespace demo_disc {

namespace {

const char* const k_kinds[] = {"Herb", "Tonic", "Elixir", "Stone", "Feather", "Shell", "Seed", "Cloth",
                               "Bell", "Ore",   "Scale",  "Horn",  "Pearl",   "Gem",   "Bone", "Leaf"};

}  // namespace

std::vector<std::uint8_t> text_table_bytes(const std::vector<std::string>& texts, const TextTableForm& form) {
    std::vector<std::uint8_t> out(2 * texts.size(), 0);
    std::map<std::string, std::size_t> placed;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Without sharing, the lookup counts as a miss, so each text gets its own copy. With it,
        // "A", "B", "A" stores offsets 6, 8 and 6, and the third text adds no bytes.
        const auto found = form.share_repeats ? placed.find(texts[i]) : placed.end();
        const std::size_t at = found != placed.end() ? found->second : out.size();
        // Testing i + 2 instead of subtracting 2 from the size avoids unsigned wraparound in
        // tables of fewer than two texts. With a base of 144, a text at byte 200 is stored as 56.
        const std::size_t offset = at - (i + 2 >= texts.size() ? form.base_of_last_two : 0);
        out[2 * i] = static_cast<std::uint8_t>(offset);
        out[2 * i + 1] = static_cast<std::uint8_t>(offset >> 8);
        if (found != placed.end()) continue;
        if (form.share_repeats) placed.emplace(texts[i], at);
        out.insert(out.end(), texts[i].begin(), texts[i].end());
        out.push_back(0);
    }
    while (form.padded && out.size() % 4 != 0) out.push_back(0);
    return out;
}

std::vector<std::string> numbered(std::size_t count, std::initializer_list<std::pair<std::size_t, const char*>> texts) {
    std::vector<std::string> out(count);
    // A number at or past the count throws std::out_of_range; a repeated number keeps its last
    // text.
    for (const auto& [n, text] : texts) out.at(n) = text;
    return out;
}

std::vector<std::uint8_t> archive_bytes(std::uint32_t count, const std::vector<std::vector<std::uint8_t>>& sections,
                                        std::size_t first_at) {
    // A nonzero first_at must leave room for the count and all the offsets, since the sections
    // start there.
    std::vector<std::uint8_t> out(first_at != 0 ? first_at : 4 + 4 * sections.size(), 0);
    set32(out, 0, count);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // No padding goes between sections: with two sections, the first 10 bytes long, the
        // offsets are 12 and 22.
        set32(out, 4 + 4 * s, static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), sections[s].begin(), sections[s].end());
    }
    return out;
}

std::string demo_item_kind_name(int kind) {
    // Kinds 0-63 are the materials equipment is made of.
    static const char* const k_materials[] = {"Copper", "Bronze", "Oak", "Reed", "Bone", "Iron", "Silver", "Jade"};
    // The named kinds are matched before the cycling lists. Otherwise kind 10 gives entry 2,
    // "Oak", and kind 70 entry 6, "Seed".
    switch (kind) {
    case k_demo_produce_kind: return "Herb";
    case k_demo_tonic_kind: return "Tonic";
    default: return kind >= 0 && kind < 64 ? k_materials[kind % 8] : k_kinds[static_cast<unsigned>(kind) % 16];
    }
}

std::string demo_item_kind_description(int kind) {
    switch (kind) {
    case k_demo_material_kind: return "Iron for the forge.";
    case 1: return "A bronze of the hills.";
    case k_demo_produce_kind: return "Heals a little.";
    case k_demo_tonic_kind: return "Heals more.";
    default: return "A thing of the land.";
    }
}

std::vector<std::string> demo_equipment_type_names(void) {
    std::vector<std::string> names = {"Sword", "Axe", "Spear", "Bow", "Staff", "Club", "Claw", "Whip", "Mace", "Rod", "Fan",
                                      "Mail",  "Robe", "Cap",  "Helm", "Boots", "Ring", "Cape", "Belt", "Glove", "Shield",
                                      "Charm", "Band", "Flute", "Harp", "Drum", "Horn"};
    // The 27 names above fill indexes 0 to 26; 27 to 39 all become "Tool".
    names.resize(40, "Tool");
    return names;
}

std::vector<std::string> demo_spell_names(void) {
    std::vector<std::string> names;
    // The order fixes the index: "Moon song 3" is at 1 * 14 + 2 = 16, of 112 names.
    const char* const spirits[] = {"Sun", "Moon", "Fire", "Water", "Wood", "Gold", "Wind", "Earth"};
    for (const char* spirit : spirits)
        for (int spell = 0; spell < 14; ++spell) names.push_back(std::string(spirit) + " song " + std::to_string(spell + 1));
    return names;
}

}  // namespace demo_disc
