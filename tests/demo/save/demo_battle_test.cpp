// The demo disc's battle resource read back by the field's own readers from a records section
// laid out as a scene file holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "demodisc/demo_battle.h"
#include "overlays/field/actors/field_monster_templates.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_resource.h"

namespace {

TEST(DemoBattle, TheFieldFindsTheMonsterTemplateInTheRoomsBattleResource) {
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
    EXPECT_EQ(battle.template_count, 1u);
    const std::uint8_t* bytes = field_find_actor_template(battle.templates, demo_disc::k_demo_monster_template);
    ASSERT_NE(bytes, nullptr);
    const FieldActorTemplate monster = field_read_actor_template(bytes);
    EXPECT_EQ(monster.hp_base, demo_disc::k_demo_monster_hp);
    EXPECT_EQ(monster.hp_growth, 0);
    EXPECT_EQ(monster.action_count, 0);
    EXPECT_EQ(std::memcmp(monster.leading, "BLOB", 5), 0);

    g_field_scene_record_table = nullptr;
    g_field_scene_portraits = nullptr;
}

}  // namespace
