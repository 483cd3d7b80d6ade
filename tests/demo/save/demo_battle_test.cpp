// The demo disc's battle and field effect read back by the field's own code: the battle resource
// from a records section laid out as a scene file holds it, the drops' builtin animations from the
// field image's tables, and the shrine's streamed animation through the resource unpacker.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "demodisc/demo_battle.h"
#include "demodisc/demo_field_effect.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/actors/field_monster_templates.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_battle_resource.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/runtime/field_battle_rules.h"
#include "overlays/field/world/field_contact_calls.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_field;
extern std::uint8_t g_field_resource_blob[16384];

namespace {

TEST(DemoBattle, TheFieldFindsBothMonstersAndTheirDropsInTheRoomsBattleResource) {
    const std::vector<std::uint8_t> resource = demo_disc::demo_battle_resource();
    // A records section with one entry: the table's size, then the resource.
    std::vector<std::uint32_t> section(1 + (resource.size() + 3) / 4, 0);
    section[0] = 4;
    std::memcpy(&section[1], resource.data(), resource.size());
    g_field_scene_record_table = section.data();
    g_field_scene_portraits = reinterpret_cast<std::uint8_t*>(section.data()) + 4 + resource.size();

    const FieldBattleResource battle = field_battle_resource();
    ASSERT_NE(battle.templates, nullptr);
    EXPECT_EQ(battle.rewards, nullptr);
    EXPECT_EQ(battle.template_count, 2u);
    const struct {
        std::uint8_t id, handler, value;
    } monsters[] = {{demo_disc::k_demo_monster_template, demo_disc::k_demo_item_drop_handler, demo_disc::k_demo_dropped_item},
                    {demo_disc::k_demo_orb_monster_template, demo_disc::k_demo_pickup_drop_handler,
                     demo_disc::k_demo_pickup_drop_value}};
    for (const auto& m : monsters) {
        const std::uint8_t* bytes = field_find_actor_template(battle.templates, m.id);
        ASSERT_NE(bytes, nullptr) << int(m.id);
        const FieldActorTemplate monster = field_read_actor_template(bytes);
        EXPECT_EQ(monster.id, m.id);
        EXPECT_EQ(monster.hp_base, demo_disc::k_demo_monster_hp);
        // One action, the slam, right after the template's 84 bytes.
        ASSERT_EQ(monster.action_count, 1);
        FieldActionDescriptor slam;
        std::memcpy(&slam, bytes + sizeof(FieldActorTemplate), sizeof slam);
        EXPECT_EQ(slam.power, demo_disc::k_demo_slam_power) << int(m.id);
        EXPECT_EQ(slam.flags & 15, 0) << "a plain hit";
        EXPECT_EQ(std::memcmp(monster.leading, "BLOB", 5), 0);
        // With no drop slots by level, a level-0 roll takes slot 0: the template's first pair.
        EXPECT_EQ(bytes[FIELD_TEMPLATE_DROPS], m.handler) << int(m.id);
        EXPECT_EQ(bytes[FIELD_TEMPLATE_DROPS + 1], m.value) << int(m.id);
    }

    g_field_scene_record_table = nullptr;
    g_field_scene_portraits = nullptr;
}

// The field image's builtin table bound as the field binds it: each drop's animation starts on a
// slot with its one part, its own definition's duration and no screen flash.
TEST(DemoBattle, TheDropsAnimationsStartFromTheFieldImagesTable) {
    TestUnitImage image(sov_unit_field);
    demo_disc::put_demo_battle_tables(image);
    std::memcpy(g_field_resource_blob, image.at("g_field_resource_blob"), sizeof g_field_resource_blob);
    field_bind_builtin_animations();
    const struct {
        std::int32_t animation;
        std::uint8_t kind;
    } drops[] = {{FIELD_DROP_PICKUPS, 251}, {FIELD_DROP_ITEM, 250}};
    for (const auto& drop : drops) {
        FieldActorSlot& slot = g_field_actor_slots[5];
        slot = FieldActorSlot{};
        ASSERT_EQ(field_start_builtin_animation(5, 5, drop.animation), 1) << drop.animation;
        EXPECT_EQ(slot.part_count, 1) << drop.animation;
        EXPECT_EQ(slot.parts[0].effect_kind, drop.kind) << drop.animation;
        EXPECT_EQ(slot.duration, 1200) << drop.animation;
        EXPECT_EQ(slot.status >> 16, static_cast<std::uint32_t>(drop.animation));
        const auto* def = static_cast<const FieldAnimationDef*>(slot.animation);
        EXPECT_EQ(def->flags & 0xFF, 0xFF) << drop.animation << ": it would flash the screen";
        EXPECT_EQ(def->vibration_curves[0], 0xFF);
        EXPECT_EQ(def->vibration_curves[1], 0xFF);
    }
    // Their neighbours start nothing.
    for (std::int32_t other : {30, 33}) EXPECT_EQ(field_start_builtin_animation(5, 5, other), 0) << other;
    g_field_actor_slots[5] = FieldActorSlot{};
}

// The monsters' slam as the field binds it: a hit part that draws nothing but reaches the slam's
// reach from the monster's feet, and the ring of dust it shows, from the landing for as long as
// the ring lives; its definition tests the hit part's sphere.
TEST(DemoBattle, TheSlamStartsWithAHitSphereOfItsReachAndARing) {
    TestUnitImage image(sov_unit_field);
    demo_disc::put_demo_battle_tables(image);
    std::memcpy(g_field_resource_blob, image.at("g_field_resource_blob"), sizeof g_field_resource_blob);
    field_bind_builtin_animations();
    constexpr std::int32_t k_monster = 4;
    FieldActorSlot& slot = g_field_actor_slots[5];
    slot = FieldActorSlot{};
    ASSERT_EQ(field_start_builtin_animation(k_monster, 5, demo_disc::k_demo_slam_effect), 1);
    ASSERT_EQ(slot.part_count, 2);
    const auto* def = static_cast<const FieldAnimationDef*>(slot.animation);
    EXPECT_EQ(def->hit_test_mode, 2) << "hit spheres";
    EXPECT_EQ(def->hit_test_part, 0);
    EXPECT_EQ(def->sync_flags & 1u, 0u) << "it would hit the monsters' own side";
    EXPECT_EQ(def->flags & 0xFF, 0xFF) << "it would flash the screen";
    const FieldObjectPart& hit = slot.parts[0];
    const FieldObjectPart& ring = slot.parts[1];
    EXPECT_EQ(hit.effect_count, 0) << "the hit part draws nothing";
    EXPECT_EQ(ring.effect_kind, 250);
    EXPECT_EQ(ring.effect_count, 1);
    for (const FieldObjectPart* part : {&hit, &ring}) {
        EXPECT_EQ(part->start_frame, demo_disc::k_demo_slam_landing + 1);
        EXPECT_EQ(part->active_frames, demo_disc::k_demo_slam_frames);
    }
    EXPECT_GE(slot.duration, demo_disc::k_demo_slam_landing + 1 + demo_disc::k_demo_slam_frames);
    EXPECT_EQ(field_resolve_effect_extent(&slot, &slot.parts[0]), static_cast<std::uint32_t>(demo_disc::k_demo_slam_reach));
    EXPECT_EQ(field_resolve_effect_extent(&slot, &slot.parts[1]), 0u) << "the ring would stand off the floor";
    slot = FieldActorSlot{};
}

alignas(8) std::uint8_t s_heap[field_actor_heap_bytes];

// The shrine's animation as the unpacker leaves it in the slot of an owner past the party: the
// ring and the crystal, the crystal's mesh, the chime, the definition that plays once and the texture's
// pixel depth for tag 2.
TEST(DemoFieldEffect, TheShrinesAnimationUnpacksWhole) {
    g_field_actor_heap = s_heap;
    field_block_pool_init(s_heap, sizeof s_heap);
    std::memset(g_field_mesh_texture_parts, 0, sizeof g_field_mesh_texture_parts);
    const std::vector<std::uint8_t> bytes = demo_disc::shrine_animation();
    FieldActorSlot slot{};
    constexpr std::int32_t k_owner = 3;
    field_unpack_actor_resource_bytes(bytes.data(), static_cast<std::int32_t>(bytes.size()), k_owner, &slot);

    ASSERT_EQ(slot.part_count, 2);
    EXPECT_EQ(slot.parts[demo_disc::k_demo_ring_part].effect_kind, 250);
    EXPECT_EQ(slot.parts[demo_disc::k_demo_crystal_part].effect_kind, 249);
    EXPECT_EQ(slot.parts[demo_disc::k_demo_ring_part].start_frame, demo_disc::k_demo_ring_start);
    ASSERT_NE(slot.meshes, nullptr);
    const auto* mesh = static_cast<const FieldMeshResource*>(slot.meshes);
    EXPECT_EQ(mesh->face_count, 8);
    EXPECT_EQ(mesh->faces[0].kind, 0) << "textured faces";
    EXPECT_NE(slot.sound_data[0], nullptr);
    const auto* def = static_cast<const FieldAnimationDef*>(slot.animation);
    EXPECT_EQ(slot.duration, demo_disc::k_demo_shrine_frames);
    EXPECT_EQ(def->sync_flags & (1u << 5), 0u) << "loops, so the room's battles would never start";
    EXPECT_EQ(def->flags & 0xFF, 0xFF) << "it would flash the screen";
    EXPECT_EQ(def->sound_events[0], 2) << "sounds when a record spawns";
    EXPECT_EQ(def->sound_subtypes[0], demo_disc::k_demo_ring_part);
    EXPECT_EQ(g_field_texture_slot_flags[field_owner_tag(k_owner)], 0x08) << "4-bit pixels with a palette";

    field_free_owner_resources(field_owner_tag(k_owner));
}

}  // namespace
