// The effect-script services: the land-cell search order, the shared particle settings handed to
// the particle system, the focus reset and the model transform relative to the map camera.
#include <cstring>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;

std::int32_t* g_seen_params = nullptr;
std::int32_t g_seen_mode = -1;

}  // namespace

// The particle system belongs to the effect scripts; the test sees what it is handed.
void wmap_update_particle_system(WmapSpriteActor*, WmapAnimationSlot*, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t mode, std::int32_t* params) {
    g_seen_params = params;
    g_seen_mode = mode;
}

namespace {

class WmapEffectServicesTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        for (auto& column : g_wmap_cells)
            for (WmapCell& cell : column) cell.land_id = 255;
    }
};

TEST_F(WmapEffectServicesTest, FindLandCellSearchesRowZeroFirst) {
    g_wmap_cells[4][0].land_id = 9;
    g_wmap_cells[0][1].land_id = 9;
    std::int32_t x = -1, y = -1;
    EXPECT_EQ(wmap_find_land_cell(9, &x, &y), 1);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 0);
    x = y = 77;
    EXPECT_EQ(wmap_find_land_cell(12, &x, &y), 0);
    EXPECT_EQ(x, 77) << "nothing is written when no cell holds the land";
    EXPECT_EQ(y, 77);
}

TEST_F(WmapEffectServicesTest, ParticleSettingsAreCopiedAfterTheUnusedWord) {
    std::int32_t config[11];
    std::fill(std::begin(config), std::end(config), -5);
    g_wmap_effect_params = config;
    std::int32_t* settings[] = {&g_wmap_particle_velocity_min,   &g_wmap_particle_velocity_range,
                                &g_wmap_particle_lifetime_min,   &g_wmap_particle_lifetime_range,
                                &g_wmap_particle_spawn_interval, &g_wmap_particle_radial_step,
                                &g_wmap_particle_first_motion,   &g_wmap_particle_texture_index,
                                &g_wmap_particle_sequence,       &g_wmap_particle_radius};
    for (int i = 0; i < 10; ++i) *settings[i] = 100 + i;
    wmap_update_particles_from_settings(nullptr, nullptr, 4, 128, 0, 8, 5);
    EXPECT_EQ(g_seen_params, config);
    EXPECT_EQ(g_seen_mode, 5);
    EXPECT_EQ(config[0], -5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(config[1 + i], 100 + i);
    wmap_update_default_particles_from_settings(nullptr, nullptr, 4, 128, 0, 8);
    EXPECT_EQ(g_seen_mode, 0);
    g_wmap_effect_params = nullptr;
}

TEST_F(WmapEffectServicesTest, FocusResetAndCameraModelTransform) {
    wmap_reset_focus_screen_position();
    EXPECT_EQ(g_wmap_focus_screen_position, 164u | 105u << 16);

    // A camera turned a quarter about z and a model turned back: the model's points keep their
    // direction and sit at the translation.
    g_wmap_models_use_effect_camera = 0;
    g_wmap_zero_translation = VECTOR{};
    g_wmap_camera_rotation = SVECTOR{0, 0, 1024, 0};
    VECTOR translation{10, 20, 30, 0};
    SVECTOR rotation{0, 0, -1024, 0};
    wmap_set_model_transform(&translation, &rotation);
    MATRIX loaded{};
    ReadRotMatrix(&loaded);
    EXPECT_EQ(loaded.m[0][0], 4096);
    EXPECT_EQ(loaded.m[1][1], 4096);
    EXPECT_EQ(loaded.m[0][1], 0);
    EXPECT_EQ(loaded.t[0], 10);
    EXPECT_EQ(loaded.t[2], 30);

    SVECTOR turn{0, 0, 1024, 0};
    wmap_set_map_rotation(&turn);
    ReadRotMatrix(&loaded);
    EXPECT_EQ(loaded.m[0][0], 0);
    EXPECT_EQ(loaded.t[0], 0);
}

}  // namespace
