/*
 * Runs map loads for the tests and records the build's outside calls. load() stores its arguments
 * in the scene state and in s_request, since run() is handed a function without parameters;
 * load_entry() reads them back. The replaced calls only append a line to the shared log, which the
 * tests then search by prefix.
 */
#include <string>

#include "field_map_build_test.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/runtime/field_entry.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/scene/field_scene_state.h"

namespace {

void note(const std::string& entry) { field_fakes::world().log.push_back(entry); }

struct Request {
    std::uint16_t map = 0;
    std::uint16_t object = 0;
    FieldRenderHalf* halves = nullptr;
    bool work_area = false;
};
Request s_request;

// The map is loaded before an object is selected from it. The two selecting calls take the object
// and the halves in opposite orders.
int load_entry(void) {
    field_load_map(s_request.map);
    if (s_request.work_area) field_init_ctx(s_request.halves, s_request.object);
    else field_select_object(s_request.object, s_request.halves);
    return 0;
}

}  // namespace

// The services of other parts of the field that the build calls.
void field_apply_pixel_lookup(std::uint16_t* pixels, std::int32_t count, std::int32_t table) {
    note("pixel lookup " + std::to_string(reinterpret_cast<std::uintptr_t>(pixels)) + " " + std::to_string(count) +
         " " + std::to_string(table));
}
void field_start_sequence(FieldSeq*, std::uint8_t index) { note("start seq " + std::to_string(index)); }
void field_apply_animation_tween(FieldAnimDef*, FieldAnim*, std::int32_t apply) {
    note("tween " + std::to_string(apply));
}
void field_blit_animation_frame(FieldAnimDef*, FieldAnim*, std::int32_t frame) {
    note("blit frame " + std::to_string(frame));
}
void sov_movie_prepare_decoder(void*) { note("movie decoder"); }

namespace map_test {

void MapBuildTest::SetUp() {
    scene_test::FieldSceneTest::SetUp();
    SceneState* state = field_scene_state();
    state->map_id = 0;
    state->pixel_lookup_selector = 0;
}

// The flag must be cleared afterwards, or the next plain load() would also take the work-area
// path.
int MapBuildTest::load_with_work_area(int id, std::uint16_t object) {
    s_request.work_area = true;
    const int status = load(id, object);
    s_request.work_area = false;
    return status;
}

int MapBuildTest::load(int id, std::uint16_t object, std::uint32_t pixel_lookup_selector) {
    SceneState* state = field_scene_state();
    state->map_id = static_cast<std::uint16_t>(id);
    state->pixel_lookup_selector = pixel_lookup_selector;
    // The old work_area is read before the assignment, so load_with_work_area()'s setting
    // survives.
    s_request = Request{static_cast<std::uint16_t>(id), object, halves, s_request.work_area};
    return run(load_entry);
}

}  // namespace map_test
