// The field's camera is not built yet.
#include "overlays/field/field_scene.h"

std::int32_t* field_camera_x(void) {
    static std::int32_t camera = 0;
    return &camera;
}
