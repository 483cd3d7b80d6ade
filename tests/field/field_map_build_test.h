#pragma once
// Map loads on the small disc with the real map load and scene build; the scene control, walk-mesh
// and map-animation calls the build makes are recorded.
#include <cstdint>

#include "field_scene_test.h"

namespace map_test {

class MapBuildTest : public scene_test::FieldSceneTest {
protected:
    void SetUp() override;
    /// Loads map `id` and selects `object` inside a field run: 0, or -2 with the stop in `stopped`.
    int load(int id, std::uint16_t object, std::uint32_t pixel_lookup_selector = 0);
    /// The same, then the work area's text configs and arenas as a scene change sets them up.
    int load_with_work_area(int id, std::uint16_t object);
};

}  // namespace map_test
