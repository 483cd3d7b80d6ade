// A field session on a small disc: the game-state machine enters the field, the first frame
// loads the scene and later frames are drawn within the host's packet arenas.
#include <gtest/gtest.h>

#include <cstring>

#include "field_scene_test.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_workspace.h"

namespace scene_test {
namespace {

TEST_F(FieldSceneTest, StateMachineEntersTheFieldLoadsTheSceneAndDrawsFrames) {
    SceneFile s;
    s.strings = {'h', 'i', 0, 0};
    s.layout = {actor_record(0, 40, 0, 40)};
    s.descriptions.resize(1);
    write_scene(5, s.build());
    const int status = run_session(5);
    ASSERT_EQ(status, k_session_done) << field_fakes::world().log.size();
    EXPECT_EQ(g_game_state, GAME_STATE_WORLD_MAP);
    EXPECT_EQ(field_fakes::count("mods hook 0 5"), 1);
    EXPECT_EQ(std::memcmp(g_field_scene_strings, "hi", 3), 0);
    EXPECT_EQ(g_field_loaded_actor_count, 4);
    // The first frame performs the change; each later one is drawn and passes the arena check.
    EXPECT_LT(field_fakes::position("mods hook 0 5"), field_fakes::position("show frame 0"));
    EXPECT_EQ(field_fakes::count("show frame 0") + field_fakes::count("show frame 1"), 3);
    EXPECT_EQ(field_fakes::count("field_draw_scene_objects 0"), 3);
    const FieldWorkspace* workspace = field_workspace();
    EXPECT_EQ(workspace->primitive_buffers[1] - workspace->primitive_buffers[0], 3 * 73728);
}

}  // namespace
}  // namespace scene_test
