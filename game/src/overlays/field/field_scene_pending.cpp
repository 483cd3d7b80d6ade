// The field's camera and actors are not built yet.
#include "core/pending.h"
#include "overlays/field/field_scene.h"

std::int32_t* field_camera_x(void) {
    static std::int32_t camera = 0;
    return &camera;
}
void field_prepare_actor_render_commands(FieldRenderHalf*, int) { sov_native_not_built("the field's actors"); }
void field_render_actor_objects(FieldRenderHalf*) {}
