// The field image's battle tables as the demo disc holds them: the drop handlers, the ability rule
// the first battle meets, the panels' hit-point bar colours, and the builtin animations that show
// a defeated monster's drop until the party picks it up; and the unlock names file the results
// screen reads.
#include <cstring>
#include <string>

#include "demodisc/demo_battle.h"
#include "demodisc/demo_bytes.h"
#include "demodisc/demo_effect_parts.h"
#include "demodisc/demo_strings.h"
#include "demodisc/demo_texts.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/records/field_item_drops.h"

extern const SovUnit sov_unit_field;

namespace demo_disc {

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace effect;

const char* const k_drop_handlers[FIELD_DROP_HANDLERS] = {"field_drop_pickups", "field_drop_restore", "field_drop_counter",
                                                          "field_drop_template_item"};

// An ability rule: two {ability, proficiency} prerequisites (ability 255: none) and the ability it
// grants. The first rule has none, so the first battle won teaches its ability.
constexpr std::uint8_t k_no_ability = 255;

// The builtin animation table (the field image's resource blob): entry n at 16 n holds the offsets
// of its parts, curves and curve segments, its duration and its part count (byte 8). Word 1 of the
// table locates the sprite track data and word 2 the definitions: a byte per animation from 2 on
// naming its definition, the definitions 254 bytes further on, past the entries of all 256 ids.
constexpr std::uint32_t k_entry_bytes = 16;
constexpr std::uint32_t k_definitions_at = 256 * k_entry_bytes;
// The animation that marks where an item dropped from the field's item drop list falls: a short
// glint (the item itself lies hidden until it is picked up).
constexpr std::int32_t k_lying_item = 175;
constexpr std::uint16_t k_glint_frames = 90;
constexpr std::uint32_t k_definition_records = k_definitions_at + 254;
// Definitions: 0 the drops', 1 the glint's, 2 the slam's.
constexpr std::uint32_t k_definitions = 3;
// The parts are read as records of words: they start on a word boundary.
constexpr std::uint32_t k_parts_at = (k_definition_records + k_definitions * sizeof(FieldAnimationDef) + 3) & ~3u;
// A drop lies for twenty seconds at most.
constexpr std::uint16_t k_drop_frames = 1200;

// The drops' look: a glowing six-pointed star for the pickups, a glowing ring for an item, each
// turning in the screen's plane (about z, three 256ths of a turn each frame) where the monster stood.
constexpr std::uint32_t k_about_z = 2u << k_spin_axis_shift;
constexpr std::uint32_t k_spin = 3;
// Placement bit 8 with four alternatives and motion flag 0: one record for each reward the owner's
// four counters hold, its reward kind 22 + the counter's number.
constexpr std::uint32_t k_alternatives = 1u << 8;
constexpr std::uint32_t k_four_counters = 4u << 24;
constexpr std::uint32_t k_from_counters = 1u << 16;
constexpr std::uint8_t k_reward_base = 22;
// Sized by curve 0 on every axis: a constant, about a sixth of the shapes' 64-unit reach.
constexpr std::int16_t k_drop_size = 44;

FieldObjectPart drop_part(std::uint8_t kind, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    FieldObjectPart p{};
    p.track_flags = k_quarter_about_x | k_spin_by_age | k_about_z | k_spin << k_spin_shift;
    p.behavior_flags = k_semitransparent | k_curve_scale | k_attached | k_scale_all | k_additive;
    p.effect_kind = kind;
    p.effect_count = 1;
    p.tint_red = red;
    p.tint_green = green;
    p.tint_blue = blue;
    p.motion_scale = 256;
    p.appearance = std::uint32_t{k_unit_scale} << 16;
    p.scale_y = k_unit_scale;
    // On the ground where the monster stood, where the party walks over it.
    p.placement_flags = k_at_owner | k_literal_count | k_spawn_limit;
    return p;
}

// The slam's ring of dust: it appears as the monster lands, flat on the floor around its feet, and
// spreads from well inside its shape's size to seven times it as it fades. Sized by curve 1 and
// coloured by curves 2 to 4.
enum SlamCurve : std::uint8_t { k_slam_size = 1, k_slam_red, k_slam_green, k_slam_blue, k_slam_curves };
// The inner edge at half the outer; one ring a slam.
FieldObjectPart slam_ring_part(void) {
    return floor_ring_part(k_slam_size, k_slam_red, k_slam_green, k_slam_blue, 128, k_demo_slam_landing + 1,
                           k_demo_slam_frames, true);
}

// The slam's hit part: it draws nothing (no records), and while the ring lives its hit sphere
// around the monster's feet reaches `k_demo_slam_reach` units. A part's extent (eighths in its
// low byte) is also how far from its anchor its records would stand, so the ring has none.
constexpr std::uint32_t k_extent_eighths = 3;
FieldObjectPart slam_hit_part(void) {
    FieldObjectPart p = slam_ring_part();
    p.effect_count = 0;
    p.rotation_extent = k_demo_slam_reach >> k_extent_eighths;
    return p;
}
static_assert((k_demo_slam_reach >> k_extent_eighths) << k_extent_eighths == k_demo_slam_reach && k_demo_slam_reach < 512,
              "the slam's reach is a whole number of eighths below 64 of them");

// The slam's definition: it lasts as long as its ring and tests its hit part's sphere (mode 2,
// part 0) against the other side.
constexpr std::uint8_t k_sphere_hits = 2;
FieldAnimationDef slam_definition(void) {
    FieldAnimationDef d{};
    d.vibration_curves[0] = d.vibration_curves[1] = k_no_curve;
    d.flags = k_extension | k_no_flash;
    d.duration = static_cast<std::uint16_t>(k_demo_slam_landing + 1 + k_demo_slam_frames);
    d.hit_test_mode = k_sphere_hits;
    d.hit_test_part = 0;
    return d;
}

FieldAnimationDef drop_definition(std::uint16_t frames) {
    FieldAnimationDef d{};
    d.vibration_curves[0] = d.vibration_curves[1] = k_no_curve;
    d.flags = k_extension | k_no_flash;
    d.duration = frames;
    return d;
}

}  // namespace

void put_demo_battle_tables(TestUnitImage& field) {
    put_demo_battle_actions(field);
    for (int h = 0; h < FIELD_DROP_HANDLERS; ++h)
        field.put32("g_field_drop_handlers", static_cast<std::uint32_t>(4 * h), test_unit_function(*field.unit, k_drop_handlers[h]));
    const std::uint8_t first_rule[5] = {k_no_ability, 0, k_no_ability, 0, k_demo_unlocked_ability};
    std::memcpy(field.at("g_field_ability_unlock_rules"), first_rule, sizeof first_rule);
    // The battle panels' hit-point bars, a colour (0x00BBGGRR) for each bar's worth of hit points:
    // green for the first, then gold, orange, rose and violet.
    const std::uint32_t bar_colours[5] = {0x0040D050, 0x0030C0E0, 0x002880F0, 0x006060F0, 0x00E060B0};
    for (std::uint32_t n = 0; n < 5; ++n) field.put32("g_field_hud_hp_colors", 4 * n, bar_colours[n]);

    // The pickups' star: one record for each reward counted (up to four), its points' colour cyan.
    FieldObjectPart pickups = drop_part(k_star, 90, 200, 255);
    pickups.effect_count = 4;
    pickups.effect_animation_active = 6;
    pickups.placement_flags |= k_alternatives;
    pickups.appearance |= k_four_counters;
    pickups.spawn_flags = k_from_counters;
    pickups.facing_or_reward_kind = k_reward_base;
    // The item's ring: one record, rose, its inner edge at half the outer.
    FieldObjectPart item = drop_part(k_ring, 255, 120, 170);
    item.effect_animation_active = 128;

    const FieldObjectPart slam[2] = {slam_hit_part(), slam_ring_part()};

    Bytes table(test_unit_row(*field.unit, "g_field_resource_blob").size, 0);
    // After the parts, the curves and their segment words, then the (empty) sprite track data.
    // Curve 0 is the drops' constant size (one segment, start and end alike); curves 1 to 4 the
    // slam's size and colour, each one straight segment a little longer than the ring lives (past
    // its end a curve reads its start).
    const std::uint32_t curves = k_parts_at + 5 * sizeof(FieldObjectPart);
    const std::uint32_t segments = curves + 6 * k_slam_curves;
    const std::int16_t ends[k_slam_curves][2] = {
        {k_drop_size, k_drop_size}, {40, 460}, {230, 0}, {200, 0}, {150, 0}};
    for (std::uint32_t c = 0; c < k_slam_curves; ++c) {
        table[curves + 6 * c] = 1;
        table[curves + 6 * c + 1] = static_cast<std::uint8_t>(c == 0 ? 0 : 1);
        set16(table, curves + 6 * c + 2, static_cast<std::uint16_t>(ends[c][1]));
        set16(table, curves + 6 * c + 4, static_cast<std::uint16_t>(ends[c][0]));
    }
    constexpr std::uint32_t k_full_level = 32u << 10;
    set16(table, segments, 1000u | k_full_level);
    set16(table, segments + 2, static_cast<std::uint32_t>(k_demo_slam_frames + 4) | k_full_level);
    const std::uint32_t track_data = segments + 4;
    set32(table, 4, track_data);
    set32(table, 8, k_definitions_at);
    // Definition 0 lasts as long as a battle's drops lie, definition 1 as long as the glint;
    // definition 2 is the slam's.
    const FieldAnimationDef definitions[k_definitions] = {drop_definition(k_drop_frames), drop_definition(k_glint_frames),
                                                          slam_definition()};
    std::memcpy(table.data() + k_definition_records, definitions, sizeof definitions);
    const struct {
        std::int32_t id;
        const FieldObjectPart* parts;
        std::uint8_t part_count, definition;
    } animations[] = {{FIELD_DROP_PICKUPS, &pickups, 1, 0}, {FIELD_DROP_ITEM, &item, 1, 0}, {k_lying_item, &item, 1, 1},
                      {k_demo_slam_effect, slam, 2, 2}};
    std::uint32_t parts = k_parts_at;
    for (const auto& animation : animations) {
        const std::uint32_t entry = k_entry_bytes * static_cast<std::uint32_t>(animation.id);
        std::memcpy(table.data() + parts, animation.parts, animation.part_count * sizeof(FieldObjectPart));
        set16(table, entry, parts);
        set16(table, entry + 2, curves);
        set16(table, entry + 4, segments);
        set16(table, entry + 6, definitions[animation.definition].duration);
        table[entry + 8] = animation.part_count;
        table[k_definitions_at + static_cast<std::uint32_t>(animation.id) - 2] = animation.definition;
        parts += animation.part_count * sizeof(FieldObjectPart);
    }
    std::memcpy(field.at("g_field_resource_blob"), table.data(), table.size());
}

std::vector<std::uint8_t> unlock_names(void) {
    // A 16-byte head: a count of 2, then word 1 locating the ability names and word 2 the
    // technique names, each a table of 16-bit offsets from its own start.
    std::vector<std::string> abilities(96, "-");
    abilities[k_demo_unlocked_ability] = k_demo_unlocked_ability_name;
    const Bytes ability_table = text_table_bytes(abilities);
    const Bytes technique_table = text_table_bytes(std::vector<std::string>(1, "-"));
    constexpr std::size_t k_head = 16;
    return archive_bytes(2, {ability_table, technique_table}, k_head);
}

}  // namespace demo_disc
