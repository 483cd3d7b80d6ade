// The resident sine and root tables are disc data: the library's own rotation and an exact normal
// stand in for the field's table-driven routines.
#include <cmath>
#include <cstdint>

#include "field/field_routines.h"

MATRIX* RotMatrix_gte(SVECTOR* angles, MATRIX* matrix) { return RotMatrix(angles, matrix); }

std::int32_t sov_native_vector_normal(VECTOR* input, SVECTOR* output) {
    const double length = std::sqrt(double(input->vx) * input->vx + double(input->vy) * input->vy + double(input->vz) * input->vz);
    auto scale = [&](std::int32_t v) { return static_cast<std::int16_t>(length > 0 ? std::lround(v * 4096.0 / length) : 0); };
    *output = SVECTOR{scale(input->vx), scale(input->vy), scale(input->vz), 0};
    return 0;
}
