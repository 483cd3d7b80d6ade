// Views of the actor arrays on a synthetic field image: the native elements, elements decoded from
// the console bytes after the arrays, the read rings and the write-back of committed elements.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/unit.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/actors/field_motion_record.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/script/field_script.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_field;

namespace {

constexpr std::uint32_t k_actor_bytes = 84;

class FieldActorViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_unit_reset();
        sov_unit_load(&sov_unit_slus, resident_.bytes.data(), resident_.bytes.data());
        // The image's bytes where actors 13 and 14 would be: x, y and z of the first, x of the second.
        for (std::uint32_t k = 0; k < 3; ++k) put_after_actors(4 * k, 111 * (k + 1));
        put_after_actors(k_actor_bytes, 444);
        sov_unit_load(&sov_unit_field, image_.bytes.data(), image_.bytes.data());
    }

    void put_after_actors(std::uint32_t offset, std::uint32_t value) {
        const std::uint32_t at = image_.address("g_field_actors") + 13 * k_actor_bytes + offset;
        std::memcpy(image_.bytes.data() + (at - sov_unit_field.vram), &value, sizeof value);
    }
    void TearDown() override { sov_unit_reset(); }

    /// The console bytes of the actor array and the three elements after it.
    static std::vector<std::uint8_t> actor_area(void) {
        std::vector<std::uint8_t> bytes(16 * k_actor_bytes);
        sov_unit_read_ps1(sov_unit_ps1_address(g_field_actors), bytes.data(), bytes.size());
        return bytes;
    }

    TestUnitImage resident_ = TestUnitImage(sov_unit_slus);
    TestUnitImage image_ = TestUnitImage(sov_unit_field);
};

TEST_F(FieldActorViewsTest, IndicesPastTheArrayDecodeTheBytesAfterIt) {
    EXPECT_EQ(sov_native_field_actor_view(12), &g_field_actors[12]);
    EXPECT_EQ(sov_native_field_motion_view(4), reinterpret_cast<FieldMotionRecord*>(&g_field_actors[4]));
    EXPECT_EQ(sov_native_field_object_state_view(0), &g_field_object_states[0]);
    EXPECT_EQ(sov_native_field_object_part_view(12), &g_field_object_parts[12]);

    const FieldActor* actor = sov_native_field_actor_view(13);
    EXPECT_EQ(actor->x, 111);
    EXPECT_EQ(actor->y, 222);
    EXPECT_EQ(actor->z, 333);
    EXPECT_EQ(sov_native_field_actor_view(14)->x, 444);
    const FieldMotionRecord* motion = sov_native_field_motion_view(13);
    EXPECT_EQ(motion->x, 111);
    EXPECT_EQ(motion->z, 333);
    // Negative indices are not native: they read what lies before the array.
    const FieldActor* before = sov_native_field_actor_view(-1);
    EXPECT_TRUE(before < &g_field_actors[0] || before > &g_field_actors[12]);
}

TEST_F(FieldActorViewsTest, TheFifthOutOfRangeReadReusesTheFirstScratchElement) {
    const FieldActor* first = sov_native_field_actor_view(13);
    const FieldActor* seen[3] = {sov_native_field_actor_view(14), sov_native_field_actor_view(15),
                                 sov_native_field_actor_view(16)};
    for (const FieldActor* p : seen) EXPECT_NE(p, first);
    EXPECT_EQ(first->x, 111);  // still valid after three more reads
    EXPECT_EQ(sov_native_field_actor_view(14), first);
    EXPECT_EQ(first->x, 444);
    // Native reads and other families do not advance the ring: the sixth read takes the second.
    EXPECT_NE(sov_native_field_object_state_view(13), nullptr);
    EXPECT_EQ(sov_native_field_actor_view(3), &g_field_actors[3]);
    EXPECT_EQ(sov_native_field_actor_view(15), seen[0]);
}

TEST_F(FieldActorViewsTest, CommitsWriteOnlyTheElementsOutsideTheArray) {
    const std::vector<std::uint8_t> before = actor_area();
    FieldActor* native = sov_native_field_actor_for_write(5);
    EXPECT_EQ(native, &g_field_actors[5]);
    sov_native_field_actor_commit(5, native);
    EXPECT_EQ(actor_area(), before);

    FieldActor* view = sov_native_field_actor_for_write(13);
    EXPECT_EQ(view->y, 222);
    view->x = 999;
    sov_native_field_actor_commit(13, view);
    const std::vector<std::uint8_t> after = actor_area();
    std::int32_t x, y;
    std::memcpy(&x, after.data() + 13 * k_actor_bytes, sizeof x);
    std::memcpy(&y, after.data() + 13 * k_actor_bytes + 4, sizeof y);
    EXPECT_EQ(x, 999);
    EXPECT_EQ(y, 222);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool element_13 = i >= 13 * k_actor_bytes && i < 14 * k_actor_bytes;
        if (!element_13) EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
    EXPECT_NE(std::memcmp(after.data() + 13 * k_actor_bytes, before.data() + 13 * k_actor_bytes, 4), 0);
}

TEST_F(FieldActorViewsTest, WalkMeshMarksSurviveViewsAndWriteBacks) {
    FieldObjectState* view = sov_native_field_object_state_for_write(14);
    view->collision_node = field_collision_node_none;
    sov_native_field_object_state_commit(14, view);
    EXPECT_EQ(sov_native_field_object_state_view(14)->collision_node, field_collision_node_none);
    // A write into the native array re-codes the whole array: the other states keep their marks.
    g_field_object_states[2].collision_node = field_collision_node_unknown;
    g_field_object_states[3].collision_node = field_collision_node_none;
    const std::uint32_t hp = 77;
    ASSERT_EQ(sov_unit_write_ps1(sov_unit_ps1_address(&g_field_object_states[0]), &hp, sizeof hp), 1);
    EXPECT_EQ(g_field_object_states[0].maximum_hp, 77u);
    EXPECT_EQ(g_field_object_states[2].collision_node, field_collision_node_unknown);
    EXPECT_EQ(g_field_object_states[3].collision_node, field_collision_node_none);
}

TEST_F(FieldActorViewsTest, BytesAnEncoderLeavesUnwrittenReadAsZero) {
    // Reading the actors leaves -1 at scratch bytes 260-263 (actor 3's z); the runtime context's
    // encoder does not write those bytes, so they must not show through.
    g_field_actors[3].z = -1;
    std::vector<std::uint8_t> actors(13 * k_actor_bytes);
    sov_unit_read_ps1(sov_unit_ps1_address(g_field_actors), actors.data(), actors.size());
    std::uint8_t bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    sov_unit_read_ps1(sov_unit_ps1_address(&g_field_runtime_context) + 260, bytes, sizeof bytes);
    for (std::uint8_t b : bytes) EXPECT_EQ(b, 0);
}

}  // namespace
